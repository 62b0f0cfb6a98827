#pragma once
// The receipt service's settings (OPENAPI_INI, one row per environment,
// read only) and the log of every helper call (OPENAPI_LOG, rows inserted
// only, each committed at once in a transaction of its own), and the base
// of the receipt operations: its outcome (Esito, Messaggio) and the log row
// written after every call of its client. Neither table is created here.
#include <QDateTime>
#include <QString>
#include <exception>
#include <memory>

#include "documents/receipts/ereceipt/ClientOpenAPI.h"

namespace plat {
class Database;
class Statement;
class Transaction;
}

namespace warf {

class TTabXForm;

// ---- settings

class TOpenAPIIniData {
public:
    QString AMBIENTE;            // "PRODUZIONE" or "TEST"
    QString AZIENDA_NOME;
    QString AZIENDA_FISCALID;    // the "fiscal_id" of every receipt sent
    QString AZIENDA_MAIL;
    QString AZIENDA_ADE_TAXCODE;
    QString AZIENDA_ADE_PASSWORD;
    QString AZIENDA_ADE_PIN;
    QString ACCOUNT_MAIL;
    QString ACCOUNT_APIKEY;
    QString APITOKEN_VALORE;     // the token of every call
    QDateTime APITOKEN_SCADENZA; // null: no expiry

    // Copies the columns of the statement's current row by name.
    void CaricaDaRiga(const plat::Statement& riga);
    // The expiry is set and not later than `adesso` (to the millisecond).
    bool TokenScaduto(const QDateTime& adesso = QDateTime::currentDateTime()) const;
};

class TOpenAPIIniDataAccess {
public:
    // Reads in the caller's transaction.
    TOpenAPIIniDataAccess(plat::Database& database, plat::Transaction& transazione);
    ~TOpenAPIIniDataAccess();

    // The row of the environment copied into `dati`; false when the
    // environment is none or has no row (no statement runs for none).
    bool LeggiAmbiente(int ambiente, TOpenAPIIniData& dati);
    // The environment by its text, compared without regard to case.
    bool LeggiAmbiente(const QString& ambiente, TOpenAPIIniData& dati);

private:
    plat::Database& database_;
    plat::Transaction& transazione_;
    std::unique_ptr<plat::Statement> lettura_;
};

// ---- log

class TOpenAPILogData {
public:
    // The text columns, cut to their lengths when set.
    enum TTesto { tlFiscalId, tlApiToken, tlAmbiente, tlOperazione, tlFileRequest, tlFileResponse, tlConteggio };
    static int Lunghezza(TTesto campo);

    qint64 ID = 0;          // 0: from the generator when inserted
    int CORRISP_ID = 0;     // 0: null
    QDateTime DATAORA;
    int OPERATORE = 0;
    int ESITO_CODICE = 1;   // 1 done, -1 failed
    QString ESITO_MESSAGGIO;

    void Imposta(TTesto campo, const QString& valore);
    QString Testo(TTesto campo) const { return testi_[campo]; }
    // The token as the log keeps it: "****" and its last four characters
    // (only "****" for a token of 8 characters or fewer); empty for none.
    static QString TokenMascherato(const QString& token);
    void SetAPIToken(const QString& token) { Imposta(tlApiToken, TokenMascherato(token)); }
    void SetEsito(bool success) { ESITO_CODICE = success ? 1 : -1; }

    // Binds the insert's parameters: empty texts and a zero receipt as null.
    void ScriviParametri(plat::Statement& istruzione) const;

private:
    QString testi_[tlConteggio];
};

class TOpenAPILogDataAccess {
public:
    explicit TOpenAPILogDataAccess(plat::Database& database);
    ~TOpenAPILogDataAccess();

    plat::Database& Database() const { return database_; }
    // Its own no-wait transaction, started and ended by the caller.
    plat::Transaction& Transaction() const { return *transazione_; }
    // Gives the row its ID when it has none (-1 when the generator cannot
    // be read) and inserts it.
    void Inserisci(TOpenAPILogData& riga);

private:
    plat::Database& database_;
    std::unique_ptr<plat::Transaction> transazione_;
    std::unique_ptr<plat::Statement> inserimento_;
};

// ---- the base of the operations

// The text of a failure: a warning's or the engine's own, else what() as
// UTF-8.
QString TestoEccezioneOpenAPI(const std::exception& e);

enum TEsitoOpenAPI : int { eoFatto = 0, eoAvviso = 1, eoErrore = 255 };

class TOpenAPIClientWrapper {
public:
    TOpenAPIClientWrapper();
    virtual ~TOpenAPIClientWrapper();
    TOpenAPIClientWrapper(const TOpenAPIClientWrapper&) = delete;
    TOpenAPIClientWrapper& operator=(const TOpenAPIClientWrapper&) = delete;

    // The call context (not owned).
    virtual void SetTabX(TTabXForm* tabX) { tabX_ = tabX; }
    TTabXForm* TabX() const { return tabX_; }

    int Esito() const { return esito_; }
    QString Messaggio() const { return messaggio_; }

    // Clear the outcome, run the step, answer the outcome code. Nothing is
    // raised: a failure the step lets through becomes the error.
    int Verifica();
    int Esegui();

    void SetErrore(const QString& testo);
    void SetAvviso(const QString& testo);

    // The client's after-call handler: one log row per call; a row that
    // cannot be written turns into a warning and the operation goes on.
    void RegistraChiamata(TOpenAPIClientCustom& sender, const TZynOpenAPIParams& params, const QString& message,
                          bool success);
    // Inserts the row in the log's own transaction and commits it; a
    // failure raises "Fallita storicizzazione log" and the engine's text.
    void ScriviLog(TOpenAPILogData& riga);

protected:
    // The log row of a call: moment, user, environment, operation, files
    // (the response only when it exists), the masked token.
    virtual std::unique_ptr<TOpenAPILogData> CreaLogData(const TZynOpenAPIParams& params);
    virtual void DoVerifica() = 0;
    virtual void DoEsegui() = 0;

    // The client, made by the descendant; its OnAfterCall is bound here.
    void ImpostaClient(std::unique_ptr<TOpenAPIClientCustom> client);
    TOpenAPIClientCustom* Client() const { return client_.get(); }
    TOpenAPILogDataAccess& LogAccess();

private:
    int esegui(void (TOpenAPIClientWrapper::*passo)());

    TTabXForm* tabX_ = nullptr;
    std::unique_ptr<TOpenAPIClientCustom> client_;
    std::unique_ptr<TOpenAPILogDataAccess> log_;
    int esito_ = eoFatto;
    QString messaggio_;
};

} // namespace warf
