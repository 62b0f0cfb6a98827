#include "warehouse/recalc/RicalcoloProgMag.h"

#include <algorithm>
#include <cstring>
#include <initializer_list>
#include <string>
#include <unordered_map>
#include <vector>

#include "framework/context/TabXForm.h"
#include "framework/db/StrutturaDB.h"
#include "warehouse/recalc/PeriodoApertura.h"

namespace warf {

using namespace ricalcolo;

TRicalcoloProgMag::TRicalcoloProgMag(QObject* owner, TTabXForm* contesto, plat::Transaction* transazione)
    // Its settings read on the transaction it runs on when that is under way:
    // the context's main transaction is not started (and left open) for
    // them. One not started yet is left for its caller to start.
    : TRicalcoloProgMag(owner,
                        transazione && transazione->inTransaction()
                            ? Impostazioni::Leggi(contesto->IBDatabase1, *transazione)
                                    : Impostazioni::Leggi(*contesto),
                        transazione)
{
}

TRicalcoloProgMag::TRicalcoloProgMag(QObject* owner, const ricalcolo::Impostazioni& impostazioni,
                                     plat::Transaction* transazione)
    : QObject(owner), tr_(transazione), istruzioni_(Politica::Motore(), impostazioni)
{
}

std::unique_ptr<TRicalcoloProgMag> TRicalcoloProgMag::CreateConTransazionePropria(QObject* owner, TTabXForm* contesto)
{
    auto tr = std::make_unique<plat::Transaction>(&contesto->IBDatabase1);
    tr->params = QStringList{QStringLiteral("isc_tpb_concurrency"), QStringLiteral("isc_tpb_nowait")};
    tr->start();
    auto motore = std::make_unique<TRicalcoloProgMag>(owner, contesto, tr.get());
    motore->propria_ = std::move(tr);
    return motore;
}

std::shared_ptr<TRicalcoloProgMag> TRicalcoloProgMag::Tenuto(std::shared_ptr<TRicalcoloProgMag> tenuto,
                                                         const ricalcolo::Impostazioni& impostazioni,
                                                         plat::Transaction& tr)
{
    if (!tenuto || !(tenuto->Impostazioni() == impostazioni))
        tenuto = std::make_shared<TRicalcoloProgMag>(nullptr, impostazioni, &tr);
    tenuto->ImpostaTransazione(&tr);
    return tenuto;
}

TRicalcoloProgMag::~TRicalcoloProgMag()
{
    stApertura_.reset();
    stAperturaAllaData_.reset();
    stRiga_.reset();
    stAggregato_.reset();
    stMovimenti_.reset();
    stUbicazione_.reset();
    stGeneratore_.reset();
    stMemorizza_.reset();
    stMemorizzaNuova_.reset();
    stContaRighe_.reset();
    stContaRigheMagazzino_.reset();
    stRigheInsieme_.reset();
    stScansioneInsieme_.reset();
    stOrdiniInsieme_.reset();
    stCausaliInsieme_.reset();
    stGeneratoreBlocco_.reset();
    stRigheElenco_.reset();
    stScansioneElenco_.reset();
    stOrdiniElenco_.reset();
    stCausaliOrdini_.reset();
    stInserisci_.reset();
    stRighePassaggio_.reset();
    stRigheConValori_.reset();
    stOrdiniPassaggio_.reset();
    stScansioneDopo_.reset();
    stInserisciApertura_.reset();
    if (propria_) propria_->forceEnd();
}

QString TRicalcoloProgMag::IstruzioneMemorizza()
{
    return QStringLiteral(
            "UPDATE OR INSERT INTO PROGMAG (ID, MAGAZZINO, IDAPERTURA, CODICE, ESTENSIONE, QUANTITAPRESENTE, "
            "QACQUISTATA, QVENDUTA, QALTRICARICHI, QALTRISCARICHI, QPRECARICATA, QPRESCARICATA, QUANTITADIFETT, "
            "ULTIMOPREZZOACQUISTO, ULTIMADATAACQUISTO, ULTIMADATAVENDITA, ORDINICLI, ORDINIFOR, PREZZOMEDIO, "
            "PREZZOMEDIOPONDERATO, QNOECOMMERCECLI, QNOECOMMERCEFOR, STATUSNEGATIVITA, UBICAZIONE) VALUES (:ID, :MAG, "
            ":IDAP, :COD, :EST, :QP, :QA, :QV, :QAC, :QAS, :QPC, :QPS, :QD, :UPA, :UDA, :UDV, :OCLI, :OFOR, :PM, "
            ":PMP, :NECLI, :NEFOR, :NEG, :UBI) MATCHING (ID)");
}

namespace {

// The columns of a stored row: name, parameter, type.
const char* const kColonneMemorizzate[][3] = {
    {"ID", "ID", "INTEGER"},
    {"MAGAZZINO", "MAG", "INTEGER"},
    {"IDAPERTURA", "IDAP", "INTEGER"},
    {"CODICE", "COD", "VARCHAR(30)"},
    {"ESTENSIONE", "EST", "VARCHAR(3)"},
    {"QUANTITAPRESENTE", "QP", "DOUBLE PRECISION"},
    {"QACQUISTATA", "QA", "DOUBLE PRECISION"},
    {"QVENDUTA", "QV", "DOUBLE PRECISION"},
    {"QALTRICARICHI", "QAC", "DOUBLE PRECISION"},
    {"QALTRISCARICHI", "QAS", "DOUBLE PRECISION"},
    {"QPRECARICATA", "QPC", "DOUBLE PRECISION"},
    {"QPRESCARICATA", "QPS", "DOUBLE PRECISION"},
    {"QUANTITADIFETT", "QD", "DOUBLE PRECISION"},
    {"ULTIMOPREZZOACQUISTO", "UPA", "DOUBLE PRECISION"},
    {"ULTIMADATAACQUISTO", "UDA", "DATE"},
    {"ULTIMADATAVENDITA", "UDV", "DATE"},
    {"ORDINICLI", "OCLI", "DOUBLE PRECISION"},
    {"ORDINIFOR", "OFOR", "DOUBLE PRECISION"},
    {"PREZZOMEDIO", "PM", "DOUBLE PRECISION"},
    {"PREZZOMEDIOPONDERATO", "PMP", "DOUBLE PRECISION"},
    {"QNOECOMMERCECLI", "NECLI", "DOUBLE PRECISION"},
    {"QNOECOMMERCEFOR", "NEFOR", "DOUBLE PRECISION"},
    {"STATUSNEGATIVITA", "NEG", "SMALLINT"},
    {"UBICAZIONE", "UBI", "VARCHAR(20)"},
};

} // namespace

QString TRicalcoloProgMag::IstruzioneMemorizzaNuova()
{
    // The new row's values once, typed; the key as the unique index
    // compares it (a null extension equals a null one).
    QStringList valori, aggiornate, inserite, nuove;
    for (const auto& c : kColonneMemorizzate) {
        const QString colonna = QString::fromLatin1(c[0]), param = QString::fromLatin1(c[1]);
        valori << QStringLiteral("CAST(:%1 AS %2) AS %3").arg(param, QString::fromLatin1(c[2]), colonna);
        inserite << colonna;
        nuove << QStringLiteral("N.") + colonna;
        // The row found keeps its ID and its location when none is given.
        if (colonna == QLatin1String("UBICAZIONE"))
            aggiornate << QStringLiteral("UBICAZIONE = COALESCE(N.UBICAZIONE, P.UBICAZIONE)");
        else if (colonna != QLatin1String("ID") && colonna != QLatin1String("MAGAZZINO") &&
                 colonna != QLatin1String("IDAPERTURA") && colonna != QLatin1String("CODICE") &&
                 colonna != QLatin1String("ESTENSIONE"))
            aggiornate << colonna + QStringLiteral(" = N.") + colonna;
    }
    return QStringLiteral("MERGE INTO PROGMAG P USING (SELECT ") + valori.join(QStringLiteral(", ")) +
           QStringLiteral(" FROM RDB$DATABASE) N ON P.MAGAZZINO = N.MAGAZZINO AND P.IDAPERTURA = N.IDAPERTURA AND "
                          "P.CODICE = N.CODICE AND P.ESTENSIONE IS NOT DISTINCT FROM N.ESTENSIONE "
                          "WHEN MATCHED THEN UPDATE SET ") +
           aggiornate.join(QStringLiteral(", ")) + QStringLiteral(" WHEN NOT MATCHED THEN INSERT (") +
           inserite.join(QStringLiteral(", ")) + QStringLiteral(") VALUES (") + nuove.join(QStringLiteral(", ")) +
           QStringLiteral(")");
}

namespace {

// The insert of a stored row's columns, then of `altre` (column and mark).
QString inserimento(std::initializer_list<std::pair<const char*, const char*>> altre = {})
{
    QStringList colonne, parametri;
    for (const auto& c : kColonneMemorizzate) {
        colonne << QString::fromLatin1(c[0]);
        parametri << QLatin1Char(':') + QString::fromLatin1(c[1]);
    }
    for (const auto& [colonna, marca] : altre) {
        colonne << QString::fromLatin1(colonna);
        parametri << QLatin1Char(':') + QString::fromLatin1(marca);
    }
    return QStringLiteral("INSERT INTO PROGMAG (") + colonne.join(QStringLiteral(", ")) + QStringLiteral(") VALUES (") +
           parametri.join(QStringLiteral(", ")) + QStringLiteral(")");
}

} // namespace

QString TRicalcoloProgMag::IstruzioneInserisci() { return inserimento(); }

QString TRicalcoloProgMag::IstruzioneMovimentiDaRighe()
{
    return QStringLiteral(
        "INSERT INTO MOVMAG (ID, MAGAZZINO, CAUSALE, DATA, NOMEOPERAZIONE, CODICEARTICOLO, ESTENSIONECODICEART, "
        "QUANTITA, PREZZO) SELECT GEN_ID(IDMOVMAGCOUNTER, 1), :MAG, :CAU, :DATA, :NOME, CODICE, ESTENSIONE, "
        "QUANTITAPRESENTE, PREZZOMEDIO FROM PROGMAG WHERE MAGAZZINO = :MAG AND IDAPERTURA = :IDAP AND "
        "ABS(QUANTITAPRESENTE) > 0 ORDER BY CODICE, ESTENSIONE");
}

QString TRicalcoloProgMag::IstruzioneInserisciApertura()
{
    return inserimento({{"GIACENZAINIZIALE", "GI"},
                        {"PREZZOMEDIOINIZIALE", "PMI"},
                        {"DATAAPERTURA", "DATA"},
                        {"SCORTAMINIMA", "SM"},
                        {"QUANTITADIRIPRISTINO", "QR"},
                        {"GIACENZAINIZIALEDIF", "GID"}});
}

bool TRicalcoloProgMag::Istantanea(const plat::Transaction& tr)
{
    for (QString p : tr.params) {
        p = p.trimmed().toLower();
        if (p.startsWith(QLatin1String("isc_tpb_"))) p = p.mid(8);
        if (p == QLatin1String("read_committed")) return false;
    }
    return true;
}

plat::Statement& TRicalcoloProgMag::istruzione(std::unique_ptr<plat::Statement>& s, const QString& sql)
{
    if (!s) {
        s = std::make_unique<plat::Statement>(tr_->database(), tr_);
        s->setSql(sql);
        s->prepare();
    } else if (s->transaction() != tr_) {
        s->setTransaction(tr_);
    }
    return *s;
}

void TRicalcoloProgMag::ImpostaPeriodo(int magazzino, int idApertura, const QDateTime& dataInizio,
                                       const QDateTime& dataFine)
{
    periodo_.magazzino = magazzino;
    periodo_.idApertura = idApertura;
    periodo_.inizio = dataInizio;
    periodo_.fine = dataFine;
}

void TRicalcoloProgMag::ImpostaApertura(int magazzino, int idApertura, const QDateTime& dataFine)
{
    const QDateTime inizio = DataApertura(istruzione(stApertura_, SqlDataApertura), magazzino, idApertura);
    ImpostaPeriodo(magazzino, idApertura, inizio, dataFine);
}

void TRicalcoloProgMag::ImpostaAperturaAllaData(int magazzino, const QDateTime& data)
{
    int id = 0;
    QDateTime inizio;
    AperturaAllaData(istruzione(stAperturaAllaData_, SqlAperturaAllaData), magazzino, data, id, inizio);
    ImpostaPeriodo(magazzino, id, inizio, data);
}

void TRicalcoloProgMag::CaricaArticolo(const QString& codice, const QString& estensione)
{
    codice_ = codice;
    estensione_ = estensione;
    id_ = 0;
    ubicazione_.clear();
    giacenzaInizialeDif_ = 0;
    valori_ = TValoriProgMag{};
    plat::Statement& s = istruzione(stRiga_, [&] { return istruzioni_.RigaProgressivo(false); });
    s.setParam(QStringLiteral("MAG"), periodo_.magazzino);
    s.setParam(QStringLiteral("IDAP"), periodo_.idApertura);
    s.setParam(QStringLiteral("COD"), codice);
    s.setParam(QStringLiteral("EST"), estensione);
    s.execQuery();
    if (s.eof()) {
        s.close();
        return;
    }
    id_ = s.field(0).asInteger();
    ubicazione_ = s.field(1).isNull() ? QString() : s.field(1).asString();
    giacenzaInizialeDif_ = s.field(2).isNull() ? 0.0 : s.field(2).asFloat();
    // The stored figures, so that a reader sees the row as it is until
    // Calcola replaces them.
    auto n = [&s](int i) { return s.field(i).isNull() ? 0.0 : s.field(i).asFloat(); };
    auto d = [&s](int i) { return s.field(i).isNull() ? QDate() : s.field(i).asDate(); };
    TValoriProgMag& v = valori_;
    v.QUANTITAPRESENTE = n(3);
    v.QACQUISTATA = n(4);
    v.QVENDUTA = n(5);
    v.QALTRICARICHI = n(6);
    v.QALTRISCARICHI = n(7);
    v.QPRECARICATA = n(8);
    v.QPRESCARICATA = n(9);
    v.QUANTITADIFETT = n(10);
    v.ORDINICLI = n(11);
    v.ORDINIFOR = n(12);
    v.QNOECOMMERCECLI = n(13);
    v.QNOECOMMERCEFOR = n(14);
    v.ULTIMOPREZZOACQUISTO = n(15);
    v.PREZZOMEDIO = n(16);
    v.PREZZOMEDIOPONDERATO = n(17);
    v.ULTIMADATAACQUISTO = d(18);
    v.ULTIMADATAVENDITA = d(19);
    v.STATUSNEGATIVITA = !s.field(20).isNull() && s.field(20).asInteger() == 1;
    s.close();
}

void TRicalcoloProgMag::recuperaUbicazione()
{
    plat::Statement& s = istruzione(
        stUbicazione_,
        QStringLiteral("SELECT FIRST 1 P.UBICAZIONE FROM PROGMAG P JOIN APERTUREMAG A ON A.MAGAZZINO = P.MAGAZZINO AND "
                       "A.IDAPERTURA = P.IDAPERTURA WHERE P.MAGAZZINO = :MAG AND P.CODICE = :COD AND "
                       "COALESCE(P.ESTENSIONE, '') = :EST AND P.UBICAZIONE IS NOT NULL AND P.UBICAZIONE <> '' AND "
                       "A.DATAAPERTURA < CAST(:DATA AS TIMESTAMP) ORDER BY A.DATAAPERTURA DESC"));
    s.setParam(QStringLiteral("MAG"), periodo_.magazzino);
    s.setParam(QStringLiteral("COD"), codice_);
    s.setParam(QStringLiteral("EST"), estensione_);
    s.setParam(QStringLiteral("DATA"), periodo_.inizio.isValid() ? periodo_.inizio : periodo_.fineEffettiva());
    s.execQuery();
    if (!s.eof() && !s.field(0).isNull()) ubicazione_ = s.field(0).asString();
    s.close();
}

void TRicalcoloProgMag::Calcola()
{
    istruzioni_.Calcola(istruzione(stAggregato_, [&] { return istruzioni_.Aggregato(false); }),
                        istruzione(stMovimenti_, [&] { return istruzioni_.Movimenti(false); }), periodo_, codice_,
                        estensione_, giacenzaInizialeDif_, valori_);
    if (ubicazione_.isEmpty() && istruzioni_.impostazioni().recuperoUbicazioni) recuperaUbicazione();
}

void TRicalcoloProgMag::CalcolaEMemorizza(bool commit)
{
    Calcola();
    nuova_ = id_ == 0;
    if (id_ == 0) {
        plat::Statement& g =
            istruzione(stGeneratore_, QStringLiteral("SELECT GEN_ID(IDPROGMAGCOUNTER, 1) FROM RDB$DATABASE"));
        g.execQuery();
        id_ = int(g.field(0).asInt64());
        g.close();
    }
    memorizza();
    if (commit && tr_->inTransaction()) tr_->commitRetaining();
}

void TRicalcoloProgMag::memorizza(bool inserisci)
{
    plat::Statement& s = !nuova_     ? istruzione(stMemorizza_, IstruzioneMemorizza)
                         : inserisci ? istruzione(stInserisci_, IstruzioneInserisci)
                                     : istruzione(stMemorizzaNuova_, IstruzioneMemorizzaNuova);
    // In the order of the marks of the texts: bound by position.
    s.setParams(valoriMemorizzati());
    s.execute();
}

std::vector<std::pair<QString, QVariant>> TRicalcoloProgMag::valoriMemorizzati() const
{
    const TValoriProgMag& v = valori_;
    auto testo = [](const QString& t) { return t.isEmpty() ? QVariant() : QVariant(t); };
    auto data = [](const QDate& d) { return d.isValid() ? QVariant(d) : QVariant(); };
    return {{QStringLiteral("ID"), id_},
            {QStringLiteral("MAG"), periodo_.magazzino},
            {QStringLiteral("IDAP"), periodo_.idApertura},
            {QStringLiteral("COD"), codice_},
            {QStringLiteral("EST"), testo(estensione_)},
            {QStringLiteral("QP"), v.QUANTITAPRESENTE},
            {QStringLiteral("QA"), v.QACQUISTATA},
            {QStringLiteral("QV"), v.QVENDUTA},
            {QStringLiteral("QAC"), v.QALTRICARICHI},
            {QStringLiteral("QAS"), v.QALTRISCARICHI},
            {QStringLiteral("QPC"), v.QPRECARICATA},
            {QStringLiteral("QPS"), v.QPRESCARICATA},
            {QStringLiteral("QD"), v.QUANTITADIFETT},
            {QStringLiteral("UPA"), v.ULTIMOPREZZOACQUISTO},
            {QStringLiteral("UDA"), data(v.ULTIMADATAACQUISTO)},
            {QStringLiteral("UDV"), data(v.ULTIMADATAVENDITA)},
            {QStringLiteral("OCLI"), v.ORDINICLI},
            {QStringLiteral("OFOR"), v.ORDINIFOR},
            {QStringLiteral("PM"), v.PREZZOMEDIO},
            {QStringLiteral("PMP"), v.PREZZOMEDIOPONDERATO},
            {QStringLiteral("NECLI"), v.QNOECOMMERCECLI},
            {QStringLiteral("NEFOR"), v.QNOECOMMERCEFOR},
            {QStringLiteral("NEG"), v.STATUSNEGATIVITA ? 1 : 0},
            {QStringLiteral("UBI"), testo(ubicazione_)}};
}

// The set path against article by article, measured with bench_recalc on
// 10,000 articles of 50 movements each (500,000 movements, one warehouse, a
// 15-core machine at load 18 to 27): article by article costs 0.63 to 0.76
// ms per article; the set path 3.6 to 5.4 s for the whole warehouse (2.1 to
// 3.6 times the floor of 1.1 to 2.0 s, median 2.6 to 2.9), of which 0.3 to
// 0.6 s for storing the rows and the rest for the two reads (the aggregate
// 1.5 to 2.5 s; the scan in date order 1.0 to 2.2 s, of which 0.5 to 0.9 s
// for the engine's sort and the rest for fetching half a million rows),
// which read every movement of the warehouse however few articles the batch
// holds. The figures scatter with the load; the set path pays off from
// about 60 % of the warehouse's articles and is chosen from 70 %; the
// period's progressive rows stand for them (a period without rows yet, as
// after a closing, counts as small). Under 1,000 articles the set path is
// taken when the warehouse's rows of every period, and so the articles it
// has ever moved, are that share of the listed ones (a small warehouse
// whose articles a large document touches: three reads instead of three
// per chunk of codes). Counting every period keeps a new period with few
// rows yet off the set path, whose scan would read the warehouse's whole
// history; a warehouse without rows stays on the chunks. The rows are
// counted only up to the first one past the share, so that the count never
// reads more rows than the set path would.
namespace {
constexpr qsizetype kMinimoInsieme = 1000;
constexpr double kQuotaInsieme = 0.7;
constexpr qsizetype kMinimoElenco = 8;
} // namespace

bool TRicalcoloProgMag::InsiemeConviene(qsizetype articoli, qint64 righe)
{
    return articoli >= kMinimoInsieme && double(articoli) >= kQuotaInsieme * double(righe);
}

TRicalcoloProgMag::Percorso TRicalcoloProgMag::scegliPercorso(qsizetype articoli, Percorso percorso)
{
    if (percorso != Percorso::Automatico) return percorso;
    // A few articles are read one by one: a chunk's statements cost more
    // than a handful of single reads.
    if (articoli < kMinimoElenco) return Percorso::PerArticolo;
    const qint64 tetto = qint64(double(articoli) / kQuotaInsieme) + 1;
    const bool grande = articoli >= kMinimoInsieme;
    const QString righeContate = grande ? QStringLiteral("MAGAZZINO = :MAG AND IDAPERTURA = :IDAP")
                                        : QStringLiteral("MAGAZZINO = :MAG");
    plat::Statement& s = istruzione(grande ? stContaRighe_ : stContaRigheMagazzino_,
                                    QStringLiteral("SELECT COUNT(*) FROM (SELECT FIRST (CAST(:N AS INTEGER)) 1 AS UNO "
                                                   "FROM PROGMAG WHERE ") +
                                        righeContate + QStringLiteral(")"));
    s.setParam(QStringLiteral("N"), tetto);
    s.setParam(QStringLiteral("MAG"), periodo_.magazzino);
    if (grande) s.setParam(QStringLiteral("IDAP"), periodo_.idApertura);
    s.execQuery();
    const qint64 righe = s.field(0).asInt64();
    s.close();
    const bool quota = double(articoli) >= kQuotaInsieme * double(righe);
    return quota && (grande || righe > 0) ? Percorso::Insieme : Percorso::Elenco;
}

void TRicalcoloProgMag::CalcolaEMemorizzaArticoli(const QStringList& codici, const QStringList& estensioni,
                                                  Percorso percorso)
{
    const Percorso scelto = scegliPercorso(codici.size(), percorso);
    if (scelto != Percorso::PerArticolo) {
        calcolaInsieme(codici, estensioni, nullptr, scelto == Percorso::Elenco);
        return;
    }
    for (qsizetype i = 0; i < codici.size(); ++i) {
        CaricaArticolo(codici[i], estensioni[i]);
        CalcolaEMemorizza(false);
    }
}

bool TRicalcoloProgMag::CalcolaArticoli(const QStringList& codici, const QStringList& estensioni, const Lotto& lotto,
                                        Percorso percorso)
{
    const Percorso scelto = scegliPercorso(codici.size(), percorso);
    if (scelto != Percorso::PerArticolo) return calcolaInsieme(codici, estensioni, &lotto, scelto == Percorso::Elenco);
    const qsizetype totale = codici.size();
    const qsizetype passo = std::max<qsizetype>(1, lotto.passo);
    for (qsizetype i = 0; i < totale; ++i) {
        if (i % passo == 0 && lotto.avanza && !lotto.avanza(i, totale)) return false;
        CaricaArticolo(codici[i], estensioni[i]);
        if (lotto.memorizza)
            CalcolaEMemorizza(false);
        else
            Calcola();
        if (lotto.consegna && !lotto.consegna(i)) return false;
    }
    return !lotto.avanza || lotto.avanza(totale, totale);
}

bool TRicalcoloProgMag::calcolaInsieme(const QStringList& codici, const QStringList& estensioni, const Lotto* lotto,
                                       bool elenco)
{
    const bool memorizzare = !lotto || lotto->memorizza;
    const qsizetype totale = codici.size();
    const qsizetype passo = lotto ? std::max<qsizetype>(1, lotto->passo) : totale + 1;
    // While the warehouse is read the caller is called every few thousand
    // rows, so that the user can still cancel.
    constexpr qint64 kRighePerChiamata = 20000;
    qint64 lette = 0;
    auto durante = [&](plat::Statement& s) {
        if (!lotto || !lotto->avanza || ++lette % kRighePerChiamata != 0) return true;
        if (lotto->avanza(0, totale)) return true;
        s.close();
        return false;
    };

    // One entry per article (by key), whatever the times it is listed: its
    // figures as they are read, then computed, and its row as read, then as
    // stored.
    struct Articolo {
        AccumuloArticolo accumulo;
        bool conRiga = false, calcolato = false;
        int id = 0;
        QString ubicazione;
        double giacenzaInizialeDif = 0;
        TValoriProgMag valori;
    };
    std::vector<Articolo> articoli;
    articoli.reserve(size_t(codici.size()));
    std::unordered_map<std::string, size_t> indice;
    indice.reserve(size_t(codici.size()));
    std::vector<size_t> posizioni;
    posizioni.reserve(size_t(codici.size()));
    std::string k;
    for (qsizetype i = 0; i < codici.size(); ++i) {
        ChiaveArticolo(codici[i].toUtf8(), estensioni[i].toUtf8(), k);
        const auto [it, nuovo] = indice.try_emplace(k, articoli.size());
        if (nuovo) articoli.emplace_back();
        posizioni.push_back(it->second);
    }
    // The article of a row's key; the last one found answers again for a
    // next row of the same code and extension as read (a warehouse's
    // movements come mostly in runs of one article or of one document),
    // with no key made and no look-up.
    struct Ultimo {
        std::string codice, estensione;
        bool letto = false;
        Articolo* articolo = nullptr;
    } ultimo;
    auto stesso = [](const std::string& s, QByteArrayView t) {
        return s.size() == size_t(t.size()) && (t.isEmpty() || std::memcmp(s.data(), t.data(), s.size()) == 0);
    };
    auto cerca = [&](const plat::Statement& s, int colonnaCodice) -> Articolo* {
        const QByteArrayView codice = s.textAt(colonnaCodice), estensione = s.textAt(colonnaCodice + 1);
        if (ultimo.letto && stesso(ultimo.codice, codice) && stesso(ultimo.estensione, estensione)) return ultimo.articolo;
        ChiaveArticolo(codice, estensione, k);
        const auto it = indice.find(k);
        ultimo.articolo = it == indice.end() ? nullptr : &articoli[it->second];
        ultimo.codice.assign(codice.data(), size_t(codice.size()));
        ultimo.estensione.assign(estensione.data(), size_t(estensione.size()));
        ultimo.letto = true;
        return ultimo.articolo;
    };

    // The causals by code as the database matches them; a movement of
    // another causal, or without one, counts nowhere but, when its code is
    // the opening causal's, in the opening.
    CausaliPerCodice causali;
    plat::Statement& cs = istruzione(stCausaliInsieme_, [&] { return istruzioni_.CausaliInsieme(); });
    istruzioni_.Lega(cs, periodo_, QString(), QString());
    causali.Leggi(cs, istruzioni_.impostazioni());
    CausaliOrdini causaliOrdini;
    causaliOrdini.Leggi(istruzione(stCausaliOrdini_, [] { return Istruzioni::CausaliOrdiniInsieme(); }));
    const AccumuloArticolo::Giorni giorni = AccumuloArticolo::Giorni::DelPeriodo(periodo_);
    // An article's figures, computed once from what its reads gave (the
    // movements of its averages then forgotten).
    auto calcola = [&](Articolo& a) {
        CalcoloArticolo calcolo;
        calcolo.Inizia(istruzioni_, periodo_, a.accumulo.Riga(), a.giacenzaInizialeDif);
        a.accumulo.ConsegnaMedie(calcolo);
        calcolo.Concludi(a.valori);
        a.calcolato = true;
    };

    // Reads the articles of one pass: the whole warehouse, or one chunk of
    // listed codes (each article's rows all fall in the chunk of its code);
    // then computes the articles of the pass, `daCalcolare` (none for the
    // whole warehouse: each is computed as it is stored, its memory touched
    // once more only then).
    auto leggi = [&](plat::Statement& righe, plat::Statement& scansione, plat::Statement& ordini,
                     const QStringList* blocco, const std::vector<size_t>& daCalcolare) {
        auto lega = [&](plat::Statement& st) {
            istruzioni_.Lega(st, periodo_, QString(), QString());
            if (blocco) Istruzioni::LegaElenco(st, *blocco);
        };
        // The rows of the period: of each article the one of the lowest ID,
        // as CaricaArticolo takes it (straight from the fetched messages).
        lega(righe);
        righe.decodeRows = false;
        for (righe.execQuery(); !righe.eof(); righe.next()) {
            if (!durante(righe)) return false;
            Articolo* a = cerca(righe, 3);
            if (!a) continue;
            const int id = int(righe.integerAt(0));
            if (a->conRiga && id >= a->id) continue;
            a->conRiga = true;
            a->id = id;
            a->ubicazione = righe.isNullAt(1) ? QString() : QString::fromUtf8(righe.textAt(1));
            a->giacenzaInizialeDif = righe.numberAt(2);
        }
        righe.close();

        // Every stock movement once, in no order, straight from the fetched
        // messages: the article's totals, dates, last price and opening
        // values add up as they come, the movements of the averages are
        // kept until the article is computed (one read of half a million
        // movements instead of a grouping and a sorted scan of them).
        lega(scansione);
        scansione.decodeRows = false;
        // The causal of the last movement answers again for the next of the
        // same code as read (a document's movements share theirs).
        std::string ultimaCausale;
        bool conCausale = false, ultimaApertura = false;
        const CausaleInsieme* causaleUltima = nullptr;
        for (scansione.execQuery(); !scansione.eof(); scansione.next()) {
            if (!durante(scansione)) return false;
            Articolo* a = cerca(scansione, 0);
            if (!a) continue;
            const bool causaleNulla = scansione.isNullAt(2);
            const QByteArrayView codiceCausale = scansione.textAt(2);
            if (!conCausale || causaleNulla || !stesso(ultimaCausale, codiceCausale)) {
                causaleUltima = causali.Trova(scansione, 2, ultimaApertura);
                // A missing causal is looked up each time (it is no code).
                conCausale = !causaleNulla;
                ultimaCausale.assign(codiceCausale.data(), size_t(codiceCausale.size()));
            }
            const bool apertura = ultimaApertura;
            const CausaleInsieme* c = causaleUltima;
            a->accumulo.Movimento(giorni, c, apertura, scansione.isNullAt(3), GiornoDi(scansione, 3),
                                  scansione.integerAt(4), scansione.isNullAt(5), scansione.integerAt(5),
                                  scansione.isNullAt(6), scansione.numberAt(6), scansione.isNullAt(7),
                                  GiornoDi(scansione, 7), scansione.isNullAt(8), scansione.integerAt(8));
        }
        scansione.close();

        // The open orders per article, causal and no-e-commerce mark, each
        // group by its causal's multipliers.
        lega(ordini);
        ordini.decodeRows = false;
        for (ordini.execQuery(); !ordini.eof(); ordini.next()) {
            if (!durante(ordini)) return false;
            Articolo* a = cerca(ordini, 0);
            if (!a || ordini.isNullAt(4)) continue;
            if (const CausaleOrdine* k = causaliOrdini.Trova(ordini, 2))
                a->accumulo.Ordini(ordini.integerAt(4), OrdineSenzaEcommerce(ordini, 3), *k);
        }
        ordini.close();

        for (size_t i : daCalcolare) calcola(articoli[i]);
        return true;
    };

    if (!elenco) {
        if (!leggi(istruzione(stRigheInsieme_, [&] { return istruzioni_.RigheProgressivoMagazzino(); }),
                   istruzione(stScansioneInsieme_, [&] { return istruzioni_.ScansioneMagazzino(); }),
                   istruzione(stOrdiniInsieme_, [&] { return istruzioni_.OrdiniMagazzino(); }), nullptr, {}))
            return false;
    } else {
        // The distinct codes in chunks, each chunk with the articles of its
        // codes (every extension of a code in the code's chunk).
        std::unordered_map<std::string, size_t> blocchiPerCodice;
        std::vector<QStringList> blocchi;
        std::vector<std::vector<size_t>> articoliPerBlocco;
        std::vector<bool> visto(articoli.size(), false);
        for (qsizetype i = 0; i < codici.size(); ++i) {
            const size_t art = posizioni[size_t(i)];
            if (visto[art]) continue;
            visto[art] = true;
            ChiaveArticolo(codici[i].toUtf8(), {}, k);
            auto [it, nuovo] = blocchiPerCodice.try_emplace(k, blocchi.size());
            if (nuovo) {
                if (blocchi.empty() || blocchi.back().size() >= Istruzioni::kCodiciElenco) {
                    blocchi.emplace_back();
                    articoliPerBlocco.emplace_back();
                }
                it->second = blocchi.size() - 1;
                blocchi.back() << codici[i];
            }
            articoliPerBlocco[it->second].push_back(art);
        }
        plat::Statement& righe = istruzione(stRigheElenco_, [&] { return istruzioni_.RigheProgressivoElenco(); });
        plat::Statement& scansione = istruzione(stScansioneElenco_, [&] { return istruzioni_.ScansioneElenco(); });
        plat::Statement& ordini = istruzione(stOrdiniElenco_, [&] { return istruzioni_.OrdiniElenco(); });
        for (size_t b = 0; b < blocchi.size(); ++b)
            if (!leggi(righe, scansione, ordini, &blocchi[b], articoliPerBlocco[b])) return false;
    }

    // New ids in one draw, handed out in list order as article by article
    // would draw them.
    qint64 nuovi = 0;
    if (memorizzare)
        for (const Articolo& a : articoli)
            if (a.id == 0) ++nuovi;
    qint64 prossimo = 0;
    if (nuovi > 0) {
        plat::Statement& g = istruzione(stGeneratoreBlocco_,
                                        QStringLiteral("SELECT GEN_ID(IDPROGMAGCOUNTER, CAST(:N AS BIGINT)) FROM RDB$DATABASE"));
        g.setParam(QStringLiteral("N"), nuovi);
        g.execQuery();
        prossimo = g.field(0).asInt64() - nuovi + 1;
        g.close();
    }

    // The rows, in list order, as CalcolaEMemorizza stores them. On a
    // snapshot the key of a row new to the read above cannot be found by
    // the store either (no other row of it is seen, and the article is
    // stored once): inserted as the MERGE would insert it.
    const bool inserisci = memorizzare && Istantanea(*tr_);
    for (qsizetype i = 0; i < totale; ++i) {
        if (lotto && lotto->avanza && i % passo == 0 && !lotto->avanza(i, totale)) return false;
        Articolo& a = articoli[posizioni[size_t(i)]];
        codice_ = codici[i];
        estensione_ = estensioni[i];
        id_ = a.id;
        ubicazione_ = a.ubicazione;
        giacenzaInizialeDif_ = a.giacenzaInizialeDif;
        if (!a.calcolato) calcola(a);
        valori_ = a.valori;
        if (memorizzare) {
            if (ubicazione_.isEmpty() && istruzioni_.impostazioni().recuperoUbicazioni) recuperaUbicazione();
            nuova_ = id_ == 0;
            if (id_ == 0) id_ = int(prossimo++);
            memorizza(inserisci);
            a.id = id_;
            a.ubicazione = ubicazione_;
        }
        if (lotto && lotto->consegna && !lotto->consegna(i)) return false;
    }
    return !lotto || !lotto->avanza || lotto->avanza(totale, totale);
}

} // namespace warf

namespace warf {

QString UnisciProgressiviDoppi(plat::Database& db)
{
    plat::Transaction tr(&db);
    tr.params = QStringList{QStringLiteral("isc_tpb_concurrency"), QStringLiteral("isc_tpb_nowait")};
    tr.start();
    try {
        // Every key that repeats, with the row the recalculation reads (the
        // lowest ID). A key without warehouse or opening belongs to no
        // period and is left as it is.
        struct Chiave {
            int magazzino = 0, apertura = 0, primo = 0, righe = 0;
            QString codice;
            QVariant estensione;
        };
        std::vector<Chiave> chiavi;
        {
            plat::Statement st(&db, &tr);
            st.setSql(QStringLiteral("SELECT MAGAZZINO, IDAPERTURA, CODICE, ESTENSIONE, MIN(ID), COUNT(*) FROM PROGMAG "
                                     "WHERE MAGAZZINO IS NOT NULL AND IDAPERTURA IS NOT NULL AND CODICE IS NOT NULL "
                                     "GROUP BY MAGAZZINO, IDAPERTURA, CODICE, ESTENSIONE HAVING COUNT(*) > 1"));
            for (st.execQuery(); !st.eof(); st.next()) {
                Chiave c;
                c.magazzino = st.field(0).asInteger();
                c.apertura = st.field(1).asInteger();
                c.codice = st.field(2).asString();
                c.estensione = st.field(3).isNull() ? QVariant() : QVariant(st.field(3).asString());
                c.primo = st.field(4).asInteger();
                c.righe = int(st.field(5).asInt64());
                chiavi.push_back(std::move(c));
            }
            st.close();
        }
        if (chiavi.empty()) {
            tr.rollback();
            return QString();
        }
        // An archive without settings recalculates by the defaults.
        ricalcolo::Impostazioni impostazioni;
        if (EsisteTabella(QStringLiteral("TABX"), db, &tr)) impostazioni = ricalcolo::Impostazioni::Leggi(db, tr);
        TRicalcoloProgMag motore(nullptr, impostazioni, &tr);
        plat::Statement elimina(&db, &tr);
        elimina.setSql(QStringLiteral("DELETE FROM PROGMAG WHERE MAGAZZINO = :MAG AND IDAPERTURA = :IDAP AND CODICE = :COD "
                                      "AND ESTENSIONE IS NOT DISTINCT FROM :EST AND ID <> :ID"));
        int tolte = 0;
        for (const Chiave& c : chiavi) {
            elimina.setParam(QStringLiteral("MAG"), c.magazzino);
            elimina.setParam(QStringLiteral("IDAP"), c.apertura);
            elimina.setParam(QStringLiteral("COD"), c.codice);
            elimina.setParam(QStringLiteral("EST"), c.estensione);
            elimina.setParam(QStringLiteral("ID"), c.primo);
            elimina.execute();
            tolte += c.righe - 1;
            // The opening's period as the full recalculation takes it.
            const PeriodoApertura p = PeriodoDellApertura(LeggiAperture(db, tr, c.magazzino), c.apertura, QDate::currentDate());
            motore.ImpostaPeriodo(c.magazzino, c.apertura, p.inizio.isValid() ? QDateTime(p.inizio, QTime(0, 0)) : QDateTime(),
                                  QDateTime(p.fine, QTime(0, 0)));
            motore.CaricaArticolo(c.codice, c.estensione.toString());
            motore.CalcolaEMemorizza(false);
        }
        tr.commit();
        return QStringLiteral("Unite %1 righe doppie in %2 righe (magazzino, apertura, codice, estensione), "
                              "ricalcolate dai movimenti")
            .arg(tolte + int(chiavi.size()))
            .arg(chiavi.size());
    } catch (...) {
        if (tr.inTransaction()) tr.forceEnd();
        throw;
    }
}

} // namespace warf
