/*
 * Builds and tears down the documents data module, and reads and writes the settings it works
 * with. The constructor ties the auxiliary queries to the context's database, makes the warehouse
 * module, then loads the user's last lines, the default types of those lines and the general
 * settings, each group in one call. The last lines are skipped when a TDocumentiSenzaUltimeLinee
 * lives on the thread, so that scope must be opened before the module is made. Later reads and
 * writes of settings go through the context, and the setters share its IBTransaction1.
 */
#include "documents/core/lert/DMLert.h"

#include "documents/core/lert/CostruzioneDocumenti.h"

#include "framework/context/parametri/TabXDati.h"
#include "framework/context/ParametriUtente.h"
#include "framework/context/TabXForm.h"
#include "framework/db/ErroreSql.h"
#include "framework/db/Semafori.h"
#include "warehouse/data/DMWarf.h"

namespace warf {

namespace {

// Settings written by the documents module: a new row with an empty text
// stores NULL.
const OpzioniScritturaTabX kScritturaDocumenti{true};

// The ranges of situation codes of the document windows, both ends included.
const std::pair<int, int> kIntervalliSituazione[] = {
    {1, 12},    {15, 20},   {35, 38},   {43, 44},   {49, 50},   {53, 54},   {57, 58},   {61, 71},   {74, 80},
    {85, 89},   {92, 100},  {105, 113}, {125, 134}, {139, 187}, {194, 231}, {234, 243}, {245, 251}, {256, 264},
};

// The scopes of TDocumentiSenzaUltimeLinee living on this thread.
thread_local int senzaUltimeLinee = 0;

} // namespace

// A count and not a flag, so that scopes can nest: with two alive, the end of the inner one leaves
// 1 and Attivo() still answers true.
TDocumentiSenzaUltimeLinee::TDocumentiSenzaUltimeLinee() { ++senzaUltimeLinee; }
TDocumentiSenzaUltimeLinee::~TDocumentiSenzaUltimeLinee() { --senzaUltimeLinee; }
bool TDocumentiSenzaUltimeLinee::Attivo() { return senzaUltimeLinee > 0; }

// The minus sign takes one of the `cifre` places: -7 on 4 gives "-007", 7 gives "0007". A number
// longer than the width is kept whole: 12345 on 3 stays "12345".
QString FormattaConZeri(qint64 numero, int cifre)
{
    const QString testo = QString::number(numero < 0 ? -numero : numero);
    const QString r = testo.rightJustified(qMax(0, cifre - (numero < 0 ? 1 : 0)), QLatin1Char('0'));
    return numero < 0 ? QLatin1Char('-') + r : r;
}

const std::vector<int>& TDataModuleLert::CodiciSituazione()
{
    // Expanded from the ranges at the first call and kept for the life of the program, so the
    // returned reference stays valid. The codes come out ascending because the ranges are listed
    // so: after 12 comes 15.
    static const std::vector<int> codici = [] {
        std::vector<int> c;
        for (const auto& [da, a] : kIntervalliSituazione)
            for (int i = da; i <= a; ++i) c.push_back(i);
        return c;
    }();
    return codici;
}

TDataModuleLert::TDataModuleLert(TTabXForm** slotContesto, QObject* owner) : TDataModuleBase(slotContesto, owner)
{
    TTabXForm* ctx = Contesto();
    QueryAux1.setDatabase(&ctx->IBDatabase1);
    QueryAux1.setTransaction(&ctx->IBTransaction1);
    QueryAux2.setDatabase(&ctx->IBDatabase1);
    QueryAux2.setTransaction(&ctx->IBTransaction1);
    QueryAux3.setDatabase(&ctx->IBDatabase1);
    // On a transaction of its own, so a commit or rollback of IBTransaction1 does not end what
    // this query is reading.
    QueryAux3.setTransaction(&Transazione2);
    StockAudioPlayer.VolumeLeft = 100;
    StockAudioPlayer.VolumeRight = 100;
    StockAudioPlayer.BufferLength = 100;

    ModuloMagazzino = new TDataModuleWarf(slotContesto, this);

    // The windows' last lines and their default types (none in a
    // processing call's module).
    if (!TDocumentiSenzaUltimeLinee::Attivo()) {
        struct Ultima {
            const char* parametro;
            QString* linea;
            QString* tipo;
        };
        // Ties each parameter to the two fields it fills, so the loops below serve every kind of
        // document alike.
        const Ultima ultime[] = {
            {"UltimaLineaDDT", &UltimaLineaDDT, &TipoDocDefaultDDT},
            {"UltimaLineaDDTCar", &UltimaLineaDDTCar, &TipoDocDefaultDDTCar},
            {"UltimaLineaFT", &UltimaLineaFT, &TipoDocDefaultFT},
            {"UltimaLineaFTCar", &UltimaLineaFTCar, &TipoDocDefaultFTCar},
            {"UltimaLineaORDF", &UltimaLineaORDF, &TipoDocDefaultORDF},
            {"UltimaLineaORDC", &UltimaLineaORDC, &TipoDocDefaultORDC},
            {"UltimaLineaCorrisp", &UltimaLineaCorrisp, &TipoDocDefaultCorrisp},
        };
        // The default types of the lines by one read.
        QStringList nomi, linee;
        for (const Ultima& u : ultime) nomi << QString::fromLatin1(u.parametro);
        const std::map<QString, QString> parametri = CaricaParametriUtente(*ctx, nomi);
        // at() throws on a missing name, so this relies on the map holding an entry for each name
        // asked. Lines shared by several kinds are asked once: with "A" for both DDT and FT,
        // `linee` holds one "A" and the next loop gives its type to both.
        for (const Ultima& u : ultime) {
            *u.linea = parametri.at(QString::fromLatin1(u.parametro));
            if (!u.linea->isEmpty() && !linee.contains(*u.linea)) linee << *u.linea;
        }
        const std::map<QString, QString> tipi = TipiDocDefaultLinee(linee);
        for (const Ultima& u : ultime)
            if (auto t = tipi.find(*u.linea); t != tipi.end()) *u.tipo = t->second;
        // Must follow the loop above: the current types start as copies of the defaults just
        // filled in.
        TipoDocCorrente = TipoDocDefaultDDT;
        TipoDocCorrenteCar = TipoDocDefaultDDTCar;
        TipoDocFT = TipoDocDefaultFT;
        TipoDocFTCar = TipoDocDefaultFTCar;
    }

    // The module's settings by one read, each the company's row first.
    std::map<QString, QString> v = ctx->ValoriTabX(
        {QStringLiteral("ModelloPersonalizzazioni"), QStringLiteral("DescrStdArticoliComposti"),
         QStringLiteral("CodCompNulloInDistinta"), QStringLiteral("EstCompNulloInDistinta"), QStringLiteral("AbilitaSegnEcc"),
         QStringLiteral("AbilitaTagSpecialiDistinte")});
    // A name absent from the map reads as an empty string, which leaves the two switches below
    // off: only the exact text "1" turns them on.
    auto tabx = [&v](const char* nome) { return v[QString::fromLatin1(nome)]; };
    ModelloPersonalizzazioni = tabx("ModelloPersonalizzazioni");
    DescrStdArticoliComposti = tabx("DescrStdArticoliComposti");
    CodCompNulloInDistinta = tabx("CodCompNulloInDistinta");
    EstCompNulloInDistinta = tabx("EstCompNulloInDistinta");
    AbilitaSegnEcc = tabx("AbilitaSegnEcc") == QLatin1String("1");
    AbilitaTagSpecialiDistinte = tabx("AbilitaTagSpecialiDistinte") == QLatin1String("1");
}

TDataModuleLert::~TDataModuleLert()
{
    // The hold on a line ends with the module.
    semaforo_.reset();
    QueryAux1.close();
    QueryAux2.close();
    QueryAux3.close();
    // Deleted by hand while this module's own members still exist; left to the base class, it
    // would outlive them.
    delete ModuloMagazzino;
    ModuloMagazzino = nullptr;
}

// ---------------------------------------------------------------- company settings

QString TDataModuleLert::ValoreTabX(const QString& nome, bool perUtente)
{
    // The context's statements: prepared once for every window.
    return Contesto()->ValoreTabX(nome, perUtente);
}

// Reads inside IBTransaction1, the one SettaValoreMTabX writes in, so a value written there is
// seen before its commit. Unlike in the setters, a failure to start the transaction reaches the
// caller as an exception.
QString TDataModuleLert::ValoreMTabX(const QString& nome, bool perUtente)
{
    TTabXForm* ctx = Contesto();
    ctx->IBTransaction1.startIfNeeded();
    return LeggiTabX(ctx->IBDatabase1, ctx->IBTransaction1, ctx->GetNumUser(), QStringLiteral("MEMO"), nome, perUtente,
                     &istruzioni_);
}

// False when the transaction cannot be started, otherwise the outcome of ScriviTabX, whose
// exceptions are not caught here. This method does not commit.
bool TDataModuleLert::SettaValoreTabX(const QString& nome, const QString& testo, bool perUtente)
{
    TTabXForm* ctx = Contesto();
    try {
        ctx->IBTransaction1.startIfNeeded();
    } catch (const std::exception&) {
        return false;
    }
    return ScriviTabX(ctx->IBDatabase1, ctx->IBTransaction1, ctx->GetNumUser(), QStringLiteral("TESTO"), nome, testo,
                      perUtente, kScritturaDocumenti);
}

bool TDataModuleLert::SettaValoreMTabX(const QString& nome, const QString& testo, bool perUtente)
{
    TTabXForm* ctx = Contesto();
    try {
        ctx->IBTransaction1.startIfNeeded();
    } catch (const std::exception&) {
        return false;
    }
    return ScriviTabX(ctx->IBDatabase1, ctx->IBTransaction1, ctx->GetNumUser(), QStringLiteral("MEMO"), nome, testo,
                      perUtente, kScritturaDocumenti);
}

// Returns an entry for each name asked, empty when LINEE has no such line. The names are bound as
// parameters and never written into the text: two lines give "IN (:L0,:L1)".
std::map<QString, QString> TDataModuleLert::TipiDocDefaultLinee(const QStringList& linee)
{
    std::map<QString, QString> r;
    // An empty list would give "IN ()", which is not valid SQL.
    if (linee.isEmpty()) return r;
    QStringList segnaposti;
    ParametriSql parametri;
    for (int i = 0; i < linee.size(); ++i) {
        segnaposti << QStringLiteral(":L%1").arg(i);
        parametri.emplace_back(QStringLiteral("L%1").arg(i), linee[i]);
        // The bare subscript creates the empty entry that a line not found keeps.
        r[linee[i]];
    }
    QueryAux1.close();
    // Read at each window's opening, on the archive's shared read-only
    // transaction: kept prepared (one text per count of lines asked).
    plat::Statement& st = Contesto()->IBDatabase1.readStatement(
        QStringLiteral("SELECT NOME, TIPODOCDEF FROM LINEE WHERE NOME IN (") + segnaposti.join(QLatin1Char(',')) +
        QLatin1Char(')'));
    st.setParams(parametri);
    // A name is equal to the one asked as the engine compares them:
    // trailing blanks aside.
    auto senzaCoda = [](QString t) {
        while (t.endsWith(QLatin1Char(' '))) t.chop(1);
        return t;
    };
    for (st.execQuery(); !st.eof(); st.next()) {
        const QString nome = senzaCoda(st.field(0).asString());
        // Stored under the caller's spelling, not the row's, and without stopping at the first
        // match: if both "A" and "A " were asked, the one row "A" fills both.
        for (const QString& l : linee)
            if (senzaCoda(l) == nome) r[l] = st.field(1).asString();
    }
    st.close();
    return r;
}

// The subscript finds its entry even for an unknown line, since the map holds each name asked; the
// result is then empty.
QString TDataModuleLert::TipoDocDefaultLinea(const QString& linea)
{
    if (linea.isEmpty()) return QString();
    return TipiDocDefaultLinee({linea})[linea];
}

} // namespace warf
