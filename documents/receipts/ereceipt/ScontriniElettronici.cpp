/*
 * Gives the receipt operations their common ground: the settings of an environment, the running of
 * a step with its outcome, and the log of the service calls. Verifica and Esegui pass through
 * esegui, which turns an exception into an error outcome. A client handed to ImpostaClient reports
 * back to RegistraChiamata, which has CreaLogData build the row and ScriviLog insert and commit
 * it. The log has a transaction of its own, so its rows stay when the caller rolls back the
 * receipt, and a failed log write ends as a warning.
 */
#include "documents/receipts/ereceipt/ScontriniElettronici.h"

#include <QVariant>

#include "framework/context/TabXForm.h"
#include "framework/db/StrutturaDB.h"
#include "framework/util/Avviso.h"
#include "framework/util/File.h"
#include "platform/db/Database.h"
#include "platform/db/Statement.h"

namespace warf {

namespace {

const QString kCrLf = QStringLiteral("\r\n");

QVariant testoONullo(const QString& t) { return t.isEmpty() ? QVariant() : QVariant(t); }

QString testoErrore(const std::exception& e) { return TestoEccezioneOpenAPI(e); }

} // namespace

// EAvviso and DbError carry their message as text(), so they are tried first; another exception
// gives only what(), read as UTF-8.
QString TestoEccezioneOpenAPI(const std::exception& e)
{
    if (const auto* a = dynamic_cast<const EAvviso*>(&e)) return a->text();
    if (const auto* d = dynamic_cast<const plat::DbError*>(&e)) return d->text();
    return QString::fromUtf8(e.what());
}

// ---- TOpenAPIIniData

void TOpenAPIIniData::CaricaDaRiga(const plat::Statement& riga)
{
    auto t = [&](const char* n) { return riga.fieldByName(QLatin1String(n)).asString(); };
    AMBIENTE = t("AMBIENTE");
    AZIENDA_NOME = t("AZIENDA_NOME");
    AZIENDA_FISCALID = t("AZIENDA_FISCALID");
    AZIENDA_MAIL = t("AZIENDA_MAIL");
    AZIENDA_ADE_TAXCODE = t("AZIENDA_ADE_TAXCODE");
    AZIENDA_ADE_PASSWORD = t("AZIENDA_ADE_PASSWORD");
    AZIENDA_ADE_PIN = t("AZIENDA_ADE_PIN");
    ACCOUNT_MAIL = t("ACCOUNT_MAIL");
    ACCOUNT_APIKEY = t("ACCOUNT_APIKEY");
    APITOKEN_VALORE = t("APITOKEN_VALORE");
    const plat::Value scadenza = riga.fieldByName(QStringLiteral("APITOKEN_SCADENZA"));
    APITOKEN_SCADENZA = scadenza.isNull() ? QDateTime() : scadenza.asDateTime();
}

// An expiry equal to now already counts as expired: with the expiry at 10:00:00, one second
// earlier msecsTo gives 1000 and the token holds, at 10:00:00 it gives 0. A null column becomes an
// invalid date in CaricaDaRiga, hence a token that does not expire.
bool TOpenAPIIniData::TokenScaduto(const QDateTime& adesso) const
{
    return APITOKEN_SCADENZA.isValid() && adesso.msecsTo(APITOKEN_SCADENZA) <= 0;
}

// ---- TOpenAPIIniDataAccess

TOpenAPIIniDataAccess::TOpenAPIIniDataAccess(plat::Database& database, plat::Transaction& transazione)
    : database_(database), transazione_(transazione)
{
}

TOpenAPIIniDataAccess::~TOpenAPIIniDataAccess() = default;

// Answers false, with dati untouched, both for an environment without a text and for one without a
// row.
bool TOpenAPIIniDataAccess::LeggiAmbiente(int ambiente, TOpenAPIIniData& dati)
{
    const QString testo = AmbienteText(ambiente);
    if (testo.isEmpty()) return false;
    if (!lettura_) {
        lettura_ = std::make_unique<plat::Statement>(&database_, &transazione_);
        lettura_->setSql(QStringLiteral("SELECT * FROM OPENAPI_INI WHERE AMBIENTE=:AMBIENTE"));
    }
    transazione_.startIfNeeded();
    lettura_->setParam(QStringLiteral("AMBIENTE"), testo);
    struct Chiudi {
        plat::Statement& s;
        ~Chiudi() { s.close(); }
    } chiudi{*lettura_};
    lettura_->execQuery();
    if (lettura_->eof()) return false;
    dati.CaricaDaRiga(*lettura_);
    return true;
}

bool TOpenAPIIniDataAccess::LeggiAmbiente(const QString& ambiente, TOpenAPIIniData& dati)
{
    return LeggiAmbiente(AmbienteFromText(ambiente), dati);
}

// ---- TOpenAPILogData

int TOpenAPILogData::Lunghezza(TTesto campo)
{
    // Indexed by TTesto, so the order must follow the enum. Imposta cuts longer text to these
    // widths, since the engine would refuse a value too long for its column.
    static const int lunghezze[tlConteggio] = {16, 32, 10, 32, 128, 128};
    return lunghezze[campo];
}

void TOpenAPILogData::Imposta(TTesto campo, const QString& valore) { testi_[campo] = valore.left(Lunghezza(campo)); }

// A token of 12 characters keeps its last four behind the asterisks; one of 8 or fewer shows none.
QString TOpenAPILogData::TokenMascherato(const QString& token)
{
    if (token.isEmpty()) return QString();
    // A short token would show too much of itself.
    return token.size() <= 8 ? QStringLiteral("****") : QStringLiteral("****") + token.right(4);
}

// The names must match the placeholders in Inserisci. A CORRISP_ID of 0 stands for a call tied to
// no receipt and goes in as null, as do empty texts.
void TOpenAPILogData::ScriviParametri(plat::Statement& s) const
{
    s.setParam(QStringLiteral("ID"), ID);
    s.setParam(QStringLiteral("CORRISP_ID"), CORRISP_ID == 0 ? QVariant() : QVariant(CORRISP_ID));
    s.setParam(QStringLiteral("FISCAL_ID"), testoONullo(testi_[tlFiscalId]));
    s.setParam(QStringLiteral("APITOKEN"), testoONullo(testi_[tlApiToken]));
    s.setParam(QStringLiteral("DATAORA"), DATAORA.isValid() ? QVariant(DATAORA) : QVariant());
    s.setParam(QStringLiteral("OPERATORE"), OPERATORE);
    s.setParam(QStringLiteral("AMBIENTE"), testoONullo(testi_[tlAmbiente]));
    s.setParam(QStringLiteral("OPERAZIONE"), testoONullo(testi_[tlOperazione]));
    s.setParam(QStringLiteral("FILEJSON_REQUEST"), testoONullo(testi_[tlFileRequest]));
    s.setParam(QStringLiteral("FILEJSON_RESPONSE"), testoONullo(testi_[tlFileResponse]));
    s.setParam(QStringLiteral("ESITO_CODICE"), ESITO_CODICE);
    s.setParam(QStringLiteral("ESITO_MESSAGGIO"), testoONullo(ESITO_MESSAGGIO));
}

// ---- TOpenAPILogDataAccess

TOpenAPILogDataAccess::TOpenAPILogDataAccess(plat::Database& database)
    : database_(database), transazione_(NuovaTransazioneNoWait(database))
{
}

TOpenAPILogDataAccess::~TOpenAPILogDataAccess()
{
    // The statement was built on transazione_, so it goes before the transaction is ended.
    inserimento_.reset();
    if (transazione_ && transazione_->inTransaction()) transazione_->forceEnd();
}

void TOpenAPILogDataAccess::Inserisci(TOpenAPILogData& riga)
{
    // A row that already has an ID keeps it. Generator values are not given back on a rollback, so
    // gaps in the IDs are normal.
    if (riga.ID == 0) riga.ID = IncrementaGeneratore(database_, QStringLiteral("ID_OPENAPI_LOG_COUNTER"), 1);
    if (!inserimento_) {
        inserimento_ = std::make_unique<plat::Statement>(&database_, transazione_.get());
        inserimento_->setSql(QStringLiteral(
            "INSERT INTO OPENAPI_LOG(ID, CORRISP_ID, FISCAL_ID, APITOKEN, DATAORA, OPERATORE, AMBIENTE, OPERAZIONE, "
            "FILEJSON_REQUEST, FILEJSON_RESPONSE, ESITO_CODICE, ESITO_MESSAGGIO) "
            "VALUES(:ID, :CORRISP_ID, :FISCAL_ID, :APITOKEN, :DATAORA, :OPERATORE, :AMBIENTE, :OPERAZIONE, "
            ":FILEJSON_REQUEST, :FILEJSON_RESPONSE, :ESITO_CODICE, :ESITO_MESSAGGIO)"));
    }
    riga.ScriviParametri(*inserimento_);
    inserimento_->execQuery();
}

// ---- TOpenAPIClientWrapper

TOpenAPIClientWrapper::TOpenAPIClientWrapper() = default;

TOpenAPIClientWrapper::~TOpenAPIClientWrapper() = default;

int TOpenAPIClientWrapper::esegui(void (TOpenAPIClientWrapper::*passo)())
{
    // Reset first, so that a step which reports nothing ends as done and no message of the
    // previous step remains.
    esito_ = eoFatto;
    messaggio_.clear();
    try {
        (this->*passo)();
    } catch (const std::exception& e) {
        SetErrore(testoErrore(e));
    }
    return esito_;
}

int TOpenAPIClientWrapper::Verifica() { return esegui(&TOpenAPIClientWrapper::DoVerifica); }
int TOpenAPIClientWrapper::Esegui() { return esegui(&TOpenAPIClientWrapper::DoEsegui); }

void TOpenAPIClientWrapper::SetErrore(const QString& testo)
{
    esito_ = eoErrore;
    messaggio_ = testo;
}

void TOpenAPIClientWrapper::SetAvviso(const QString& testo)
{
    esito_ = eoAvviso;
    messaggio_ = testo;
}

// Takes ownership and drops the former client; a null just removes it. The hook captures this
// object, which must therefore stay at its address while the client lives.
void TOpenAPIClientWrapper::ImpostaClient(std::unique_ptr<TOpenAPIClientCustom> client)
{
    client_ = std::move(client);
    if (client_)
        client_->OnAfterCall = [this](TOpenAPIClientCustom& sender, const TZynOpenAPIParams& params,
                                      const QString& message, bool success) {
            RegistraChiamata(sender, params, message, success);
        };
}

TOpenAPILogDataAccess& TOpenAPIClientWrapper::LogAccess()
{
    if (!log_) {
        if (!tabX_) throw EAvviso(QStringLiteral("Contesto di chiamata non impostato"));
        log_ = std::make_unique<TOpenAPILogDataAccess>(tabX_->IBDatabase1);
    }
    return *log_;
}

std::unique_ptr<TOpenAPILogData> TOpenAPIClientWrapper::CreaLogData(const TZynOpenAPIParams& params)
{
    auto riga = std::make_unique<TOpenAPILogData>();
    riga->DATAORA = QDateTime::currentDateTime();
    riga->Imposta(TOpenAPILogData::tlFiscalId, params.FiscalId);
    riga->OPERATORE = tabX_ ? tabX_->GetNumUser() : 0;
    riga->Imposta(TOpenAPILogData::tlAmbiente, params.Ambiente);
    riga->Imposta(TOpenAPILogData::tlOperazione, params.Operazione);
    riga->Imposta(TOpenAPILogData::tlFileRequest, params.InputJson);
    // The name is recorded only if the file is there; invioNonRegistrato answers "?" for a send
    // logged without it.
    if (!params.OutputJson.isEmpty() && TFile::Esiste(params.OutputJson))
        riga->Imposta(TOpenAPILogData::tlFileResponse, params.OutputJson);
    // The token of the call, never in the clear.
    riga->SetAPIToken(params.APIToken);
    return riga;
}

void TOpenAPIClientWrapper::RegistraChiamata(TOpenAPIClientCustom&, const TZynOpenAPIParams& params,
                                             const QString& message, bool success)
{
    // The service call is over when this runs. An exception let through could make a receipt the
    // service took look like a failed send, so a log error becomes a warning, which a later
    // SetErrore or SetAvviso of the step replaces.
    try {
        std::unique_ptr<TOpenAPILogData> riga = CreaLogData(params);
        riga->SetEsito(success);
        riga->ESITO_MESSAGGIO = message;
        ScriviLog(*riga);
    } catch (const std::exception& e) {
        SetAvviso(QStringLiteral("Segnalazione non bloccante") + kCrLf + testoErrore(e));
    }
}

void TOpenAPIClientWrapper::ScriviLog(TOpenAPILogData& riga)
{
    QString errore;
    try {
        plat::Transaction& tr = LogAccess().Transaction();
        tr.startIfNeeded();
        try {
            LogAccess().Inserisci(riga);
        } catch (const std::exception& e) {
            errore = testoErrore(e);
        }
        // Tried even after a failed insert, so the transaction does not stay open for the next
        // call. If the commit fails too, the insert's error is the one kept, as it came first.
        try {
            tr.commit();
        } catch (const std::exception& e) {
            tr.forceEnd();
            if (errore.isEmpty()) errore = testoErrore(e);
        }
    } catch (const std::exception& e) {
        errore = testoErrore(e);
    }
    if (!errore.isEmpty()) throw EAvviso(QStringLiteral("Fallita storicizzazione log") + kCrLf + errore);
}

} // namespace warf
