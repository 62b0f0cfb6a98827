// The receipt client through a helper program: the real one against the
// local receipt service, and the stand-in of the failure cases (arguments,
// missing files, a talkative or silent helper, one that never ends).
#include "documents/receipts/ereceipt/tests/ProvaOpenAPI.h"

#include <QElapsedTimer>
#include <QFileInfo>
#include <QJsonArray>
#include <QRegularExpression>
#include <QUrl>

using namespace warf;
using namespace prova_openapi;

namespace {

// Drives TOpenAPIITReceiptsClient end to end: a call names its exchange files, runs the helper,
// reads the response file and fires OnAfterCall, which ascolta records in a Chiamata so that a
// test can compare the event with what the call returned or raised. The tests build a
// CartelleOpenAPI before the client and prepare the client with it. A failure case is chosen with
// caso ahead of the call it concerns. A refusal in a readable response comes back as Success
// false, while the other failures are raised and caught by errore.
struct Chiamata {
    QString messaggio;
    bool successo = true;
    TZynOpenAPIParams params;
    int volte = 0;
};

// The handler keeps a reference to ch, so ch must outlive the calls made through c. Each event
// overwrites the texts and parameters of the one before, while volte adds up.
void ascolta(TOpenAPIClientCustom& c, Chiamata& ch)
{
    c.OnAfterCall = [&ch](TOpenAPIClientCustom&, const TZynOpenAPIParams& p, const QString& m, bool s) {
        ch.messaggio = m;
        ch.successo = s;
        ch.params = p;
        ++ch.volte;
    };
}

const QByteArray kRispostaBuona = "{\"success\":true,\"message\":\"\",\"error\":0,\"data\":{\"id\":\"RC7\",\"status\":\"new\"}}";

TEST(ClientOpenAPI, InvioELetturaAttraversoIlServizio)
{
    openapi_prova::ServizioScontriniProva servizio;
    CartelleOpenAPI cartelle(Programma::Vero, servizio.Indirizzo());
    TOpenAPIITReceiptsClient c;
    cartelle.prepara(c, QString::fromLatin1(servizio.Token()));
    Chiamata ch;
    ascolta(c, ch);
    c.CheckExe();

    const TPOSTReceiptRequestDTO richiesta = scontrinoDiProva();
    const auto inviato = c.PostReceipt(richiesta);
    ASSERT_TRUE(inviato->Success) << inviato->Message.toStdString();
    EXPECT_EQ(inviato->Data()->Id, QStringLiteral("RC000001"));
    EXPECT_EQ(inviato->Data()->StatusCode(), rsNew);
    EXPECT_TRUE(ch.successo);
    EXPECT_EQ(ch.volte, 1);

    // The service got the request file as written, with the token.
    const QList<openapi_prova::RichiestaRicevuta> richieste = servizio.Richieste();
    ASSERT_EQ(richieste.size(), 1);
    EXPECT_EQ(richieste[0].metodo, QByteArray("POST"));
    EXPECT_EQ(richieste[0].percorso, QByteArray("/IT-receipts"));
    EXPECT_EQ(richieste[0].autorizzazione, "Bearer " + servizio.Token());
    // Params() describes the last call, so the request file has to be read before the GetReceipt
    // below, which sends no request and leaves InputJson empty.
    QFile file(c.Params().InputJson);
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    EXPECT_EQ(richieste[0].corpo, file.readAll());
    EXPECT_EQ(richieste[0].corpo, TestoJSONOpenAPI(richiesta));
    // Both files stay in the exchange folder.
    EXPECT_TRUE(QFileInfo::exists(c.Params().OutputJson));

    // The send answered "new"; changing the status at the service shows that the read brings back
    // its present state and not the answer of the send.
    servizio.ImpostaStatus(QStringLiteral("RC000001"), QStringLiteral("ready"));
    const auto letto = c.GetReceipt(QStringLiteral("RC000001"));
    ASSERT_TRUE(letto->Success) << letto->Message.toStdString();
    EXPECT_EQ(letto->Data()->StatusCode(), rsReady);
    ASSERT_EQ(letto->Data()->Items.Count(), 1);
    EXPECT_EQ(letto->Data()->Items.Items(0)->Sku, QStringLiteral("PEN01"));
    EXPECT_EQ(servizio.Richieste().at(1).percorso, QByteArray("/IT-receipts/RC000001"));
    EXPECT_TRUE(c.Params().InputJson.isEmpty());

    // A refusal of the service is returned, not raised.
    c.APIToken = QStringLiteral("token-sbagliato-xyz");
    const auto rifiutato = c.GetReceipt(QStringLiteral("RC000001"));
    EXPECT_FALSE(rifiutato->Success);
    EXPECT_EQ(rifiutato->Error, 403);
    EXPECT_EQ(rifiutato->Message, QStringLiteral("Token non valido"));
    EXPECT_FALSE(ch.successo);
    EXPECT_EQ(ch.messaggio, QStringLiteral("Token non valido"));
}

TEST(ClientOpenAPI, IlProgrammaSpiegaSuStandardErrorQuelloCheNonRisponde)
{
    // A service address where nobody listens, and an environment without one.
    quint16 porta = 0;
    {
        // Started and destroyed within the block just to obtain a port that was free a moment ago
        // and on which nothing listens any more.
        openapi_prova::ServizioScontriniProva chiuso;
        porta = quint16(QUrl(chiuso.Indirizzo()).port());
    }
    CartelleOpenAPI cartelle(Programma::Vero, QStringLiteral("http://127.0.0.1:%1").arg(porta));
    TOpenAPIITReceiptsClient c;
    cartelle.prepara(c, QStringLiteral("token-qualsiasi-1234"));
    Chiamata ch;
    ascolta(c, ch);
    // What the helper writes on standard error becomes the text of the exception, and the event
    // receives the same text.
    const QString irraggiungibile = errore([&] { c.GetReceipt(QStringLiteral("RC1")); });
    EXPECT_TRUE(irraggiungibile.startsWith(QStringLiteral("ZynOpenAPI: servizio non raggiungibile"))) << irraggiungibile.toStdString();
    EXPECT_FALSE(ch.successo);
    EXPECT_EQ(ch.messaggio, irraggiungibile);

    c.Environment = amProduzione;
    EXPECT_TRUE(errore([&] { c.GetReceipt(QStringLiteral("RC1")); })
                    .startsWith(QStringLiteral("ZynOpenAPI: nessun indirizzo del servizio per l'ambiente \"PRODUZIONE\"")));
}

TEST(ClientOpenAPI, ArgomentiENomiDeiFile)
{
    CartelleOpenAPI cartelle(Programma::Guasti);
    TOpenAPIITReceiptsClient c;
    cartelle.prepara(c, QStringLiteral("segreto-\"con virgolette\" e spazi"));
    caso("risposta", kRispostaBuona);

    c.PostReceipt(scontrinoDiProva());
    // Copied before the next call, which replaces the parameters. The arguments are compared as a
    // list: a token with quotes and spaces must reach the helper as one argument, unchanged.
    const QString in = c.Params().InputJson, out = c.Params().OutputJson;
    EXPECT_EQ(cartelle.argomenti(),
              (QStringList{QStringLiteral("Operazione=POST:IT-Receipts"), QStringLiteral("InputJson=") + in,
                           QStringLiteral("OutputJson=") + out,
                           QStringLiteral("APIToken=segreto-\"con virgolette\" e spazi"), QStringLiteral("Ambiente=TEST")}));
    // The colon of the operation becomes an underscore in the file names. Request and response
    // carry the same 17 digits, which is what pairs the two files of one call.
    const QRegularExpression nome(QStringLiteral("^(\\d{17})_POST_IT-Receipts_(Request|Response)\\.json$"));
    const QRegularExpressionMatch a = nome.match(QFileInfo(in).fileName()), b = nome.match(QFileInfo(out).fileName());
    ASSERT_TRUE(a.hasMatch()) << in.toStdString();
    ASSERT_TRUE(b.hasMatch()) << out.toStdString();
    EXPECT_EQ(a.captured(1), b.captured(1));
    EXPECT_EQ(a.captured(2), QStringLiteral("Request"));
    EXPECT_EQ(QFileInfo(in).absolutePath(), QFileInfo(cartelle.scambi).absoluteFilePath());

    c.APIToken.clear();
    // With no token the APIToken argument is left out altogether, and a read passes no InputJson.
    // The receipt's id travels as an argument, blank and slash intact, and stays out of the file
    // name.
    c.GetReceipt(QStringLiteral("RC 7/8"));
    const QString lettura = c.Params().OutputJson;
    EXPECT_TRUE(QFileInfo(lettura).fileName().endsWith(QStringLiteral("_GET_IT-Receipts_Response.json")));
    EXPECT_EQ(cartelle.argomenti(), (QStringList{QStringLiteral("Operazione=GET:IT-Receipts"), QStringLiteral("OutputJson=") + lettura,
                                                 QStringLiteral("Id=RC 7/8"), QStringLiteral("Ambiente=TEST")}));
}

TEST(ClientOpenAPI, FileMancantiEProgrammaMancante)
{
    CartelleOpenAPI cartelle(Programma::Guasti);
    TOpenAPIITReceiptsClient c;
    cartelle.prepara(c, QStringLiteral("token-di-prova-9876"));
    Chiamata ch;
    ascolta(c, ch);

    // The helper writes nothing and says nothing.
    caso("nulla");
    const QString senzaRisposta = errore([&] { c.PostReceipt(scontrinoDiProva()); });
    EXPECT_EQ(senzaRisposta, QStringLiteral("File %1 non trovato").arg(c.Params().OutputJson));
    EXPECT_EQ(ch.volte, 1);
    EXPECT_FALSE(ch.successo);
    EXPECT_EQ(ch.messaggio, senzaRisposta);

    // A response that is no JSON object fails the read, told to the event.
    caso("risposta", "[\"success\"]");
    const QString illeggibile = errore([&] { c.GetReceipt(QStringLiteral("RC1")); });
    EXPECT_TRUE(illeggibile.startsWith(QStringLiteral("Risposta non valida nel file ") + c.Params().OutputJson))
        << illeggibile.toStdString();
    EXPECT_FALSE(ch.successo);

    // The request file gone before the run.
    c.PrepareCall(opPostReceipts, true);
    // PrepareCall names the request file but does not write it, PostReceipt being skipped here, so
    // Execute stops on the absent file.
    EXPECT_EQ(errore([&] { c.Exe.Execute(); }), QStringLiteral("File %1 non trovato").arg(c.Params().InputJson));

    // No helper: CheckExe names it; a call without it fails to start.
    QFile::remove(cartelle.programmi + QStringLiteral("/ZynOpenAPI"));
    EXPECT_EQ(errore([&] { c.CheckExe(); }), QStringLiteral("File %1/ZynOpenAPI non trovato").arg(cartelle.programmi));
    // Resets the record in place: the handler still refers to ch, so volte 1 and successo false
    // below can come only from the call that failed to start.
    ch = Chiamata();
    EXPECT_EQ(errore([&] { c.GetReceipt(QStringLiteral("RC1")); }), QStringLiteral("CreateProcess Error"));
    EXPECT_EQ(ch.volte, 1);
    EXPECT_FALSE(ch.successo);
}

TEST(ClientOpenAPI, UscitaLoquaceOSbagliataEAttesaLimitata)
{
    CartelleOpenAPI cartelle(Programma::Guasti);
    TOpenAPIITReceiptsClient c;
    cartelle.prepara(c, QStringLiteral("token-di-prova-9876"));
    Chiamata ch;
    ascolta(c, ch);

    // 200 KiB on standard output and a non-zero exit: the response counts.
    caso("loquace", kRispostaBuona, 3);
    // More output than a pipe usually buffers: a client that waited for the end without reading
    // would leave the helper blocked. The exit code 3 does not matter once a valid response file
    // exists.
    const auto r = c.GetReceipt(QStringLiteral("RC7"));
    EXPECT_TRUE(r->Success);
    EXPECT_EQ(r->Data()->Id, QStringLiteral("RC7"));
    EXPECT_TRUE(ch.successo);

    // 200 KiB on standard error: reported whole, not cut.
    caso("errore");
    QByteArray atteso;
    // Each line is 21 bytes and the size is tested before adding, so the loop stops after 9753
    // lines, at 204813 bytes. The text is plain ASCII, which lets the event's length in characters
    // be compared with the length in bytes.
    for (int i = 0; atteso.size() < 200 * 1024; ++i)
        atteso += "riga " + QByteArray::number(i).rightJustified(5, '0') + " di errore\n";
    const QString lungo = errore([&] { c.GetReceipt(QStringLiteral("RC7")); });
    EXPECT_EQ(lungo.toUtf8(), atteso);
    EXPECT_EQ(ch.messaggio.size(), atteso.size());

    // A helper that never ends is stopped at the limit.
    caso("appeso");
    // 1000 ms gives the singular "1 secondo" in the message. The ten seconds allowed below are
    // slack for a slow machine, far under the default wait.
    c.Exe.AttesaMassimaMs = 1000;
    QElapsedTimer t;
    t.start();
    EXPECT_EQ(errore([&] { c.GetReceipt(QStringLiteral("RC7")); }),
              QStringLiteral("Il programma ZynOpenAPI non ha risposto entro 1 secondo"));
    EXPECT_LT(t.elapsed(), 10000);
    EXPECT_FALSE(ch.successo);
    // A fresh object is asked because the limit belongs to the instance: the change made on c.Exe
    // does not touch the default of two minutes.
    EXPECT_EQ(TZynOpenAPIExe().AttesaMassimaMs, 2 * 60 * 1000);
    EXPECT_EQ(TZynOpenAPIExe::TestoTempoScaduto(2 * 60 * 1000),
              QStringLiteral("Il programma ZynOpenAPI non ha risposto entro 2 minuti"));
}

} // namespace
