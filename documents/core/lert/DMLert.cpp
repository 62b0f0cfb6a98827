#include "documents/core/lert/DMLert.h"

#include "framework/context/parametri/TabXDati.h"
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

} // namespace

QString FormattaConZeri(qint64 numero, int cifre)
{
    const QString testo = QString::number(numero < 0 ? -numero : numero);
    const QString r = testo.rightJustified(qMax(0, cifre - (numero < 0 ? 1 : 0)), QLatin1Char('0'));
    return numero < 0 ? QLatin1Char('-') + r : r;
}

const std::vector<int>& TDataModuleLert::CodiciSituazione()
{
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
    QueryAux3.setTransaction(&Transazione2);
    StockAudioPlayer.VolumeLeft = 100;
    StockAudioPlayer.VolumeRight = 100;
    StockAudioPlayer.BufferLength = 100;

    ModuloMagazzino = new TDataModuleWarf(slotContesto, this);

    struct Ultima {
        const char* parametro;
        QString* linea;
        QString* tipo;
    };
    const Ultima ultime[] = {
        {"UltimaLineaDDT", &UltimaLineaDDT, &TipoDocDefaultDDT},
        {"UltimaLineaDDTCar", &UltimaLineaDDTCar, &TipoDocDefaultDDTCar},
        {"UltimaLineaFT", &UltimaLineaFT, &TipoDocDefaultFT},
        {"UltimaLineaFTCar", &UltimaLineaFTCar, &TipoDocDefaultFTCar},
        {"UltimaLineaORDF", &UltimaLineaORDF, &TipoDocDefaultORDF},
        {"UltimaLineaORDC", &UltimaLineaORDC, &TipoDocDefaultORDC},
        {"UltimaLineaCorrisp", &UltimaLineaCorrisp, &TipoDocDefaultCorrisp},
    };
    for (const Ultima& u : ultime) {
        *u.linea = ctx->CaricaParametro(QString::fromLatin1(u.parametro));
        *u.tipo = TipoDocDefaultLinea(*u.linea);
    }
    TipoDocCorrente = TipoDocDefaultDDT;
    TipoDocCorrenteCar = TipoDocDefaultDDTCar;
    TipoDocFT = TipoDocDefaultFT;
    TipoDocFTCar = TipoDocDefaultFTCar;

    ModelloPersonalizzazioni = ValoreTabX(QStringLiteral("ModelloPersonalizzazioni"), false);
    DescrStdArticoliComposti = ValoreTabX(QStringLiteral("DescrStdArticoliComposti"), false);
    CodCompNulloInDistinta = ValoreTabX(QStringLiteral("CodCompNulloInDistinta"), false);
    EstCompNulloInDistinta = ValoreTabX(QStringLiteral("EstCompNulloInDistinta"), false);
    AbilitaSegnEcc = ValoreTabX(QStringLiteral("AbilitaSegnEcc"), false) == QLatin1String("1");
    AbilitaTagSpecialiDistinte = ValoreTabX(QStringLiteral("AbilitaTagSpecialiDistinte"), false) == QLatin1String("1");
}

TDataModuleLert::~TDataModuleLert()
{
    // The hold on a line ends with the module.
    semaforo_.reset();
    QueryAux1.close();
    QueryAux2.close();
    QueryAux3.close();
    delete ModuloMagazzino;
    ModuloMagazzino = nullptr;
}

// ---------------------------------------------------------------- company settings

QString TDataModuleLert::ValoreTabX(const QString& nome, bool perUtente)
{
    TTabXForm* ctx = Contesto();
    ctx->IBTransaction1.startIfNeeded();
    return LeggiTabX(ctx->IBDatabase1, ctx->IBTransaction1, ctx->GetNumUser(), QStringLiteral("TESTO"), nome, perUtente,
                     &istruzioni_);
}

QString TDataModuleLert::ValoreMTabX(const QString& nome, bool perUtente)
{
    TTabXForm* ctx = Contesto();
    ctx->IBTransaction1.startIfNeeded();
    return LeggiTabX(ctx->IBDatabase1, ctx->IBTransaction1, ctx->GetNumUser(), QStringLiteral("MEMO"), nome, perUtente,
                     &istruzioni_);
}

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

QString TDataModuleLert::TipoDocDefaultLinea(const QString& linea)
{
    if (linea.isEmpty()) return QString();
    Contesto()->IBTransaction1.startIfNeeded();
    QueryAux1.close();
    QueryAux1.setSql(QStringLiteral("SELECT TIPODOCDEF FROM LINEE WHERE NOME = :NOME"));
    QueryAux1.setParam(QStringLiteral("NOME"), linea);
    QueryAux1.open();
    const QString r = QueryAux1.eof() ? QString() : QueryAux1.field(0)->asString();
    QueryAux1.close();
    return r;
}

} // namespace warf
