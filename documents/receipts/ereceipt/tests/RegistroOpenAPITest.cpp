// The receipt service's settings read from the company archive, and the log
// row every call leaves, committed on its own whatever the operation does.
#include "documents/receipts/ereceipt/tests/ProvaOpenAPI.h"

#include <memory>

#include "documents/receipts/ereceipt/ScontriniElettronici.h"
#include "documents/receipts/ereceipt/SchemaOpenAPI.h"
#include "framework/context/TabXForm.h"
#include "framework/db/Schema.h"
#include "framework/db/StrutturaDB.h"
#include "platform/db/Statement.h"
#include "testing/fw/TestInstallation.h"

using namespace warf;
using namespace prova_openapi;
using testing_support::TestInstallation;

namespace {

// The word in the middle lets a query find a token that leaked into the log, while the last four
// characters are what a masked value may still show.
const QString kToken = QStringLiteral("tok-segreto-ABCDEFGH-7x9Q");

// An operation that sends a receipt, or reads one with an id, through the
// stand-in helper; a refusal of the service becomes its error.
class OperazioneProva : public TOpenAPIClientWrapper {
public:
    // Without a transaction the operation only calls the helper. With one, DoEsegui also inserts a
    // row through it, and the caller keeps both ownership and the choice to commit or roll back.
    OperazioneProva(const CartelleOpenAPI& cartelle, plat::Transaction* transazione = nullptr)
        : transazione_(transazione)
    {
        auto c = std::make_unique<TOpenAPIITReceiptsClient>();
        cartelle.prepara(*c, kToken);
        // The raw pointer is taken before the move, because c is empty once ImpostaClient has
        // received it.
        client_ = c.get();
        ImpostaClient(std::move(c));
    }
    QString Id;            // empty: a send
    QString IdRicevuto;
    TOpenAPIITReceiptsClient& client() { return *client_; }

protected:
    void DoVerifica() override {}
    void DoEsegui() override
    {
        // Work of the operation in the caller's transaction, as the send does.
        if (transazione_) {
            plat::Statement s(&TabX()->IBDatabase1, transazione_);
            s.setSql(QStringLiteral("INSERT INTO OPENAPI_INI (AMBIENTE) VALUES ('PROVA')"));
            s.execQuery();
        }
        // Both calls give the same response type, so the outcome is handled once below. Setting Id
        // between runs turns the same object from a send into a read.
        std::unique_ptr<TReceiptResponseDTO> r;
        if (Id.isEmpty()) r = client_->PostReceipt(scontrinoDiProva());
        else r = client_->GetReceipt(Id);
        // A refusal returns before Data() is read, so IdRicevuto keeps the value of the previous
        // run.
        if (!r->Success) return SetErrore(r->Message);
        // A reply with success but no data, as in TestiTagliatiEGettoneCorto, also gets here and
        // must still end as eoFatto, so Data() has to give an object even then.
        IdRicevuto = r->Data()->Id;
    }

private:
    TOpenAPIITReceiptsClient* client_;
    // Borrowed and possibly null; it must outlive every Esegui of this object.
    plat::Transaction* transazione_;
};

class RegistroOpenAPI : public ::testing::Test {
protected:
    void SetUp() override
    {
        Schema s;
        DichiaraTabelleOpenAPI(s);
        // The tables are created before the context opens, so every test starts with both of them
        // present and empty.
        inst.applyCompanySchema(s);
        utente = inst.addUser(QStringLiteral("cassa"));
        ctx = *inst.openContext(utente);
    }
    QString sql(const QString& s) { return inst.companyScalar(s); }
    QString colonna(const QString& c, int id = 1)
    {
        // The cast lets numbers and text be compared alike as strings, and COALESCE turns a null
        // into the visible text <null>, which keeps it apart from an empty string.
        return sql(QStringLiteral("SELECT COALESCE(CAST(%1 AS VARCHAR(300)), '<null>') FROM OPENAPI_LOG WHERE ID = %2").arg(c).arg(id));
    }

    TestInstallation inst;
    int utente = 0;
    TTabXForm* ctx = nullptr;
};

TEST_F(RegistroOpenAPI, ImpostazioniPerAmbienteEScadenzaDelToken)
{
    // The expiry column is left out here, so it is null and must be read back as an invalid date.
    inst.companyExec(QStringLiteral(
        "INSERT INTO OPENAPI_INI (AMBIENTE, AZIENDA_FISCALID, APITOKEN_VALORE) VALUES ('TEST', '01234567897', 'tok-test')"));
    inst.companyExec(QStringLiteral("INSERT INTO OPENAPI_INI (AMBIENTE, AZIENDA_FISCALID, APITOKEN_VALORE, APITOKEN_SCADENZA) "
                                    "VALUES ('PRODUZIONE', '09876543210', 'tok-prod', '2026-03-01 10:30:00.250')"));
    ctx->IBTransaction1.startIfNeeded();
    TOpenAPIIniDataAccess accesso(ctx->IBDatabase1, ctx->IBTransaction1);
    TOpenAPIIniData d;
    // The lower-case name has to find the row stored as TEST, and the record then carries the
    // stored spelling.
    ASSERT_TRUE(accesso.LeggiAmbiente(QStringLiteral("test"), d));
    EXPECT_EQ(d.AMBIENTE, QStringLiteral("TEST"));
    EXPECT_EQ(d.APITOKEN_VALORE, QStringLiteral("tok-test"));
    EXPECT_FALSE(d.APITOKEN_SCADENZA.isValid());
    EXPECT_FALSE(d.TokenScaduto(QDateTime(QDate(2999, 1, 1), QTime(0, 0))));  // no expiry: never

    // The same record is filled again, so values of the TEST row must not survive in it.
    ASSERT_TRUE(accesso.LeggiAmbiente(amProduzione, d));
    EXPECT_EQ(d.AZIENDA_FISCALID, QStringLiteral("09876543210"));
    const QDateTime scadenza(QDate(2026, 3, 1), QTime(10, 30, 0, 250));
    EXPECT_EQ(d.APITOKEN_SCADENZA, scadenza);
    // The limit is inclusive: with an expiry at 10:30:00.250 the token is good at .249 and expired
    // at .250 and .251. This also needs the milliseconds to survive the read.
    EXPECT_TRUE(d.TokenScaduto(scadenza));
    EXPECT_FALSE(d.TokenScaduto(scadenza.addMSecs(-1)));
    EXPECT_TRUE(d.TokenScaduto(scadenza.addMSecs(1)));

    for (const QString& nessuno : {QString(), QStringLiteral("PROVA")}) EXPECT_FALSE(accesso.LeggiAmbiente(nessuno, d));
    EXPECT_FALSE(accesso.LeggiAmbiente(amNessuno, d));
    inst.companyExec(QStringLiteral("DELETE FROM OPENAPI_INI WHERE AMBIENTE = 'TEST'"));
    // The read after the delete needs a new transaction, since one that keeps its snapshot would
    // go on seeing the TEST row.
    ctx->IBTransaction1.commit();
    ctx->IBTransaction1.start();
    EXPECT_FALSE(accesso.LeggiAmbiente(amTest, d));
}

TEST_F(RegistroOpenAPI, UnaRigaPerChiamataColTokenMascherato)
{
    CartelleOpenAPI cartelle(Programma::Guasti);
    OperazioneProva op(cartelle);
    op.SetTabX(ctx);

    caso("risposta", "{\"success\":true,\"message\":\"Accettato\",\"data\":{\"id\":\"RC5\"}}");
    EXPECT_EQ(op.Esegui(), eoFatto) << op.Messaggio().toStdString();
    EXPECT_EQ(op.IdRicevuto, QStringLiteral("RC5"));
    // A copy, so that it goes on describing this first run when the object is used again below.
    const TZynOpenAPIParams invio = op.client().Params();
    EXPECT_EQ(sql(QStringLiteral("SELECT COUNT(*) FROM OPENAPI_LOG")), QStringLiteral("1"));
    EXPECT_EQ(colonna(QStringLiteral("APITOKEN")), QStringLiteral("****7x9Q"));
    EXPECT_EQ(colonna(QStringLiteral("OPERATORE")), QString::number(utente));
    EXPECT_EQ(colonna(QStringLiteral("AMBIENTE")), QStringLiteral("TEST"));
    EXPECT_EQ(colonna(QStringLiteral("OPERAZIONE")), QStringLiteral("POST:IT-Receipts"));
    EXPECT_EQ(colonna(QStringLiteral("FILEJSON_REQUEST")), invio.InputJson);
    EXPECT_EQ(colonna(QStringLiteral("FILEJSON_RESPONSE")), invio.OutputJson);
    EXPECT_EQ(colonna(QStringLiteral("ESITO_CODICE")), QStringLiteral("1"));
    EXPECT_EQ(colonna(QStringLiteral("ESITO_MESSAGGIO")), QStringLiteral("Accettato"));
    EXPECT_EQ(colonna(QStringLiteral("CORRISP_ID")), QStringLiteral("<null>"));
    // The receipt sent does carry a fiscal id, but the log column stays null: it is not filled
    // from the request.
    EXPECT_EQ(colonna(QStringLiteral("FISCAL_ID")), QStringLiteral("<null>"));
    EXPECT_EQ(sql(QStringLiteral("SELECT COUNT(*) FROM OPENAPI_LOG WHERE ID = 1 AND DATAORA IS NOT NULL")), QStringLiteral("1"));

    // A read whose helper left no response: both files null, failed.
    caso("nulla");
    op.Id = QStringLiteral("RC5");
    EXPECT_EQ(op.Esegui(), eoErrore);
    // The client still names the response path it expected, and the error quotes it, while the log
    // row below holds null for that file.
    const QString mancante = QStringLiteral("File %1 non trovato").arg(op.client().Params().OutputJson);
    EXPECT_EQ(op.Messaggio(), mancante);
    EXPECT_EQ(colonna(QStringLiteral("FILEJSON_REQUEST"), 2), QStringLiteral("<null>"));
    EXPECT_EQ(colonna(QStringLiteral("FILEJSON_RESPONSE"), 2), QStringLiteral("<null>"));
    EXPECT_EQ(colonna(QStringLiteral("ESITO_CODICE"), 2), QStringLiteral("-1"));
    EXPECT_EQ(colonna(QStringLiteral("ESITO_MESSAGGIO"), 2), mancante);

    // The token itself is nowhere in the log.
    EXPECT_EQ(sql(QStringLiteral("SELECT COUNT(*) FROM OPENAPI_LOG WHERE APITOKEN CONTAINING 'segreto' "
                                 "OR ESITO_MESSAGGIO CONTAINING 'segreto'")),
              QStringLiteral("0"));
}

TEST_F(RegistroOpenAPI, TestiTagliatiEGettoneCorto)
{
    // A response path of 140 characters is logged as its first 128.
    CartelleOpenAPI cartelle(Programma::Guasti);
    // The file name with its slash takes 48 characters, leaving 92 for the folder. The digits only
    // stand for a timestamp of the same length.
    const int resto = 140 - int(QStringLiteral("/20260101000000000_GET_IT-Receipts_Response.json").size());
    QString lunga = cartelle.scambi + QLatin1Char('/');
    // The temporary folder must leave room for at least one filler character, otherwise the length
    // of 140 can't be built.
    ASSERT_GT(resto, int(lunga.size()));
    lunga += QString(resto - int(lunga.size()), QLatin1Char('c'));
    ASSERT_TRUE(QDir().mkpath(lunga));
    OperazioneProva op(cartelle);
    op.client().JsonFolder = lunga;
    op.SetTabX(ctx);
    caso("risposta", "{\"success\":true}");
    op.Id = QStringLiteral("RC1");
    EXPECT_EQ(op.Esegui(), eoFatto) << op.Messaggio().toStdString();
    const QString percorso = op.client().Params().OutputJson;
    // Checked first, since a path of 128 characters or fewer would pass the next comparison
    // without any cut.
    ASSERT_EQ(percorso.size(), 140);
    EXPECT_EQ(colonna(QStringLiteral("FILEJSON_RESPONSE")), percorso.left(128));

    struct Caso {
        QString token, atteso;
    } casi[] = {{QString(), QString()}, {QStringLiteral("12345678"), QStringLiteral("****")},
                {QStringLiteral("123456789"), QStringLiteral("****6789")}};
    // Eight characters are still hidden entirely, nine show the last four, and an empty token
    // stays empty instead of becoming asterisks.
    for (const Caso& c : casi) EXPECT_EQ(TOpenAPILogData::TokenMascherato(c.token), c.atteso) << c.token.toStdString();
    TOpenAPILogData riga;
    riga.Imposta(TOpenAPILogData::tlOperazione, QString(40, QLatin1Char('x')));
    riga.Imposta(TOpenAPILogData::tlAmbiente, QStringLiteral("PRODUZIONE-2"));
    // Imposta cuts each field to its own width: 40 characters become 32, and the 12 of
    // PRODUZIONE-2 become 10.
    EXPECT_EQ(riga.Testo(TOpenAPILogData::tlOperazione).size(), 32);
    EXPECT_EQ(riga.Testo(TOpenAPILogData::tlAmbiente), QStringLiteral("PRODUZIONE"));
}

TEST_F(RegistroOpenAPI, LaRigaDelLogRestaDopoIlRollbackDelChiamante)
{
    CartelleOpenAPI cartelle(Programma::Guasti);
    caso("risposta", "{\"success\":true,\"data\":{\"id\":\"RC9\"}}");
    std::unique_ptr<plat::Transaction> tr = NuovaTransazioneNoWait(ctx->IBDatabase1);
    tr->start();
    // The transaction is declared before the operation, so it is destroyed after the object that
    // points to it.
    OperazioneProva op(cartelle, tr.get());
    op.SetTabX(ctx);
    EXPECT_EQ(op.Esegui(), eoFatto) << op.Messaggio().toStdString();
    // This undoes the row DoEsegui inserted in OPENAPI_INI. The log row remains only if it was
    // committed outside this transaction.
    tr->rollback();
    EXPECT_EQ(sql(QStringLiteral("SELECT COUNT(*) FROM OPENAPI_INI")), QStringLiteral("0"));
    EXPECT_EQ(sql(QStringLiteral("SELECT COUNT(*) FROM OPENAPI_LOG")), QStringLiteral("1"));
}

TEST_F(RegistroOpenAPI, SenzaTabellaDelLogLOperazioneProsegueConLAvviso)
{
    inst.companyExec(QStringLiteral("DROP TABLE OPENAPI_LOG"));
    CartelleOpenAPI cartelle(Programma::Guasti);
    caso("risposta", "{\"success\":true,\"data\":{\"id\":\"RC9\"}}");
    OperazioneProva op(cartelle);
    op.SetTabX(ctx);
    // The receipt has already been accepted when the log write fails, so the run ends with a
    // warning and the received id is kept.
    EXPECT_EQ(op.Esegui(), eoAvviso);
    EXPECT_EQ(op.IdRicevuto, QStringLiteral("RC9"));
    // Only the fixed beginning is compared exactly; the rest is checked just for the table name.
    const QString prefisso = QStringLiteral("Segnalazione non bloccante\r\nFallita storicizzazione log\r\n");
    EXPECT_TRUE(op.Messaggio().startsWith(prefisso)) << op.Messaggio().toStdString();
    EXPECT_TRUE(op.Messaggio().contains(QStringLiteral("OPENAPI_LOG"))) << op.Messaggio().toStdString();

    // A later error of the same run replaces the warning.
    caso("risposta", "{\"success\":false,\"message\":\"Scontrino rifiutato\",\"error\":422}");
    // The log table is still missing in this run, yet the refusal wins and its message stands
    // alone, without the warning text.
    EXPECT_EQ(op.Esegui(), eoErrore);
    EXPECT_EQ(op.Messaggio(), QStringLiteral("Scontrino rifiutato"));
    // The next step starts from a clear outcome.
    EXPECT_EQ(op.Verifica(), eoFatto);
    EXPECT_TRUE(op.Messaggio().isEmpty());
}

} // namespace
