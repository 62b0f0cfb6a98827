/*
 * Runs the label client and its settings object against a local HTTP server that records every
 * request and answers as the test scripts. Settings come from impostazioni, point at that server
 * through indirizzo and reach the client by pointer, while the copies test prints straight from
 * the settings object. Failures come back as exceptions that erroreDi turns into text, so an empty
 * string stands for success throughout. The tests of the settings checks and of the Base64 text
 * need no server.
 */
#include <QElapsedTimer>
#include <QJsonDocument>
#include <QJsonObject>
#include <QRegularExpression>
#include <QTimer>
#include <gtest/gtest.h>

#include "framework/print/label/ErroreStampaEtichetta.h"
#include "framework/print/label/SireloVykPrint.h"
#include "testing/servers/ServerHttp.h"

using testing_support::RichiestaHttp;
using testing_support::RispostaHttp;
using testing_support::ServerHttp;

namespace {

// The text raised by `f`, empty when nothing is raised.
template <typename F> QString erroreDi(F f)
{
    // Other exception types are not caught here: they reach GoogleTest, which reports the test as
    // failed.
    try {
        f();
    } catch (const ErroreStampaEtichetta& e) {
        return e.text();
    }
    return QString();
}

// The two numbers pass through the chained setters, so negative ones are already normalised in the
// returned object: -5 is held as -1.
TSireloVykPrintConf impostazioni(const QString& url, int operatore, int stampante)
{
    TSireloVykPrintConf c;
    c.URL = url;
    c.Ditta = QStringLiteral("Ditta Prova");
    c.SetOperatore(operatore).SetNumeroStampante(stampante);
    return c;
}

// The label service's answer: printed, unless the test scripts another.
RispostaHttp stampato(const RichiestaHttp&)
{
    // The request is ignored, so any number of posts gets the same answer; the copies test relies
    // on this for its three labels.
    return RispostaHttp{200, "{\"Status\":1,\"Messaggio\":\"\"}", "application/json"};
}

// The next answer of the label service, as JSON.
void rispondi(ServerHttp& s, int stato, const QByteArray& corpo)
{
    // Answers are used up in the order they are scripted: the first call answers the first post,
    // the second call the next one.
    s.Rispondi(stato, corpo, "application/json");
}

// The local service listens on a free port; the settings want ":8080" in the
// address, which a path segment supplies as well as a port would.
QString indirizzo(const ServerHttp& s)
{
    // The segment stays in the address the client extends, which is why the post test expects a
    // path starting with /servizio:8080.
    return s.Indirizzo(QStringLiteral("/servizio:8080"));
}

// Only the first problem is reported: the URL is checked first, then the operator, then the
// printer.
TEST(SireloVykPrintConf, ChecksGiveEachMessageInOrder)
{
    struct Caso {
        const char* url;
        int operatore;
        int stampante;
        const char* atteso;
    };
    // The first row has all three settings unusable and gets the URL's message. With a good URL, 0
    // and 0 give the operator's message, so the printer comes last. A negative number is "non
    // valido" while zero is "non impostato". The upper-case row gets as far as the printer, so the
    // URL check disregards case.
    const Caso casi[] = {
        {"", 0, 0, "URL non impostato"},
        {"http://srv:9090", 1, 1, "URL non valido"},
        {"ftp://srv:8080", 1, 1, "URL non valido"},
        {"http://srv:8080", -5, 1, "Operatore non valido"},
        {"http://srv:8080", 0, 0, "Operatore non impostato"},
        {"HTTP://SRV:8080", 3, -1, "Stampante non valido"},
        {"http://srv:8080", 3, 0, "Stampante non impostato"},
        {"http://srv:8080", 3, 2, ""},
    };
    for (const Caso& c : casi) {
        const TSireloVykPrintConf conf = impostazioni(QString::fromUtf8(c.url), c.operatore, c.stampante);
        // The operator is added to the failure text because several rows share the same URL.
        EXPECT_EQ(erroreDi([&] { conf.Verifica(); }), QString::fromUtf8(c.atteso)) << c.url << " " << c.operatore;
    }
}

TEST(SireloVykPrintConf, NegativeNumbersAreStoredAsInvalidAndCopied)
{
    TSireloVykPrintConf a;
    EXPECT_EQ(a.Operatore(), 0);
    EXPECT_EQ(a.NumeroStampante(), 0);
    EXPECT_TRUE(a.URL.isEmpty() && a.Ditta.isEmpty());
    // Different negatives collapse to the same -1, which keeps "invalid" apart from 0, "not set";
    // Verifica has a message for each.
    a.SetOperatore(-5).SetNumeroStampante(-70);
    EXPECT_EQ(a.Operatore(), -1);
    EXPECT_EQ(a.NumeroStampante(), -1);

    const TSireloVykPrintConf b = impostazioni(QStringLiteral("http://x:8080"), 7, 9);
    // The argument is the target. It still holds -1 in both numbers, so 7 and 9 can only come from
    // the copy.
    b.CopiaIn(a);
    EXPECT_EQ(a.URL, QStringLiteral("http://x:8080"));
    EXPECT_EQ(a.Ditta, QStringLiteral("Ditta Prova"));
    EXPECT_EQ(a.Operatore(), 7);
    EXPECT_EQ(a.NumeroStampante(), 9);

    TSireloVykPrintClient client;
    // The timeout is in milliseconds, as the elapsed times of the silent service test show.
    EXPECT_EQ(client.Timeout(), 5000);
    client.Impostazioni(&b);
    EXPECT_EQ(client.Operatore(), 7);
    EXPECT_EQ(client.NumeroStampante(), 9);
    // Passing null clears what the earlier settings gave: the URL is empty and the operator 0
    // again, not 7.
    client.Impostazioni(nullptr);
    EXPECT_TRUE(client.URL().isEmpty());
    EXPECT_EQ(client.Operatore(), 0);
}

TEST(SireloVykPrintClient, LabelTextIsBase64InLinesOf76)
{
    struct Caso {
        QString etichetta;
        QString atteso;
    };
    const QString lunga100(100, QLatin1Char('A'));
    // 100 bytes make 34 groups of three, the last one padded, and so 34 * 4 = 136 Base64
    // characters.
    const QString b100 = QString::fromLatin1(lunga100.toLatin1().toBase64());
    const QString lunga57(57, QLatin1Char('B'));   // 76 Base64 characters exactly
    // A line break follows each full 76 characters, even when nothing comes after it: 57 bytes
    // give 57 / 3 * 4 = 76 characters and the text ends with CR LF. A shorter last line gets none,
    // and an empty label stays empty.
    const Caso casi[] = {
        {QString(), QString()},
        {lunga100, b100.left(76) + QStringLiteral("\r\n") + b100.mid(76)},
        {lunga57, QString::fromLatin1(lunga57.toLatin1().toBase64()) + QStringLiteral("\r\n")},
        {QStringLiteral("à"), QStringLiteral("w6A=")},   // UTF-8 bytes C3 A0
    };
    for (const Caso& c : casi) EXPECT_EQ(TSireloVykPrintClient::StringaEtichetta(c.etichetta), c.atteso);
    // Confirms the numbers of the long case: 136 - 76 = 60, so its second line is a short one and
    // ends without a break.
    EXPECT_EQ(b100.mid(76).size(), 60);
}

TEST(SireloVykPrintClient, PostsTheLabelWithTheServiceHeadersAndBody)
{
    ServerHttp servizio(stampato);
    // With Status 1 the message does not matter: a text in it does not turn the answer into an
    // error.
    rispondi(servizio, 200, "{\"Status\":1,\"Messaggio\":\"qualunque\"}");
    TSireloVykPrintConf conf = impostazioni(indirizzo(servizio), 12, 3);
    // Quotes and an ampersand in the company name make the JSON escaping count; the name must come
    // back unchanged after parsing.
    conf.Ditta = QStringLiteral("Rossi \"& Figli\"");
    TSireloVykPrintClient client;
    client.Impostazioni(&conf);
    const QString etichetta(100, QLatin1Char('Z'));
    EXPECT_EQ(erroreDi([&] { client.InviaEtichetta(etichetta); }), QString());

    const QList<RichiestaHttp> richieste = servizio.Richieste();
    // An assertion that stops the test, since first() on an empty list is not allowed.
    ASSERT_EQ(richieste.size(), 1);
    const RichiestaHttp& r = richieste.first();
    EXPECT_EQ(r.metodo, QByteArray("POST"));
    EXPECT_EQ(r.percorso, QByteArray("/servizio:8080/zplprint/zplprint"));
    // The recorded header names are looked up in lower case.
    EXPECT_EQ(r.intestazioni.value("content-type"), QByteArray("application/json"));
    EXPECT_EQ(r.intestazioni.value("accept"),
              QByteArray("text/html,application/xhtml+xml,application/xml;q=0.9,image/avif,image/webp,*/*;q=0.8"));
    EXPECT_EQ(r.intestazioni.value("accept-charset"), QByteArray("utf-8"));
    EXPECT_EQ(r.intestazioni.value("user-agent"),
              QByteArray("Mozilla/5.0 (Windows NT 10.0; WOW64) AppleWebKit/537.36 (KHTML, like Gecko) "
                         "Chrome/52.0.2743.116 Safari/537.36"));
    EXPECT_FALSE(r.intestazioni.contains("authorization"));

    // Members in the service's order, with their JSON types.
    const QRegularExpression ordine(QStringLiteral(
        "^\\{\"Operatore\":12,\"Ditta\":\".*\",\"NumeroStampante\":3,\"StringaEtichetta\":\".*\","
        "\"SalvaJSon\":false,\"SalvaZPL\":false\\}$"));
    // The order is matched on the raw text because QJsonObject sorts its keys and would hide it.
    // The pattern also wants 12 and 3 without quotes and real booleans. Its dot does not match a
    // line feed, so the breaks inside the label text must travel escaped.
    EXPECT_TRUE(ordine.match(QString::fromUtf8(r.corpo)).hasMatch()) << r.corpo.constData();
    const QJsonObject o = QJsonDocument::fromJson(r.corpo).object();
    EXPECT_EQ(o.value(QLatin1String("Ditta")).toString(), conf.Ditta);
    const QString testo = o.value(QLatin1String("StringaEtichetta")).toString();
    const QString b64 = QString::fromLatin1(etichetta.toLatin1().toBase64());
    // 100 letters again give two lines, this time after the round trip through JSON.
    EXPECT_EQ(testo, b64.left(76) + QStringLiteral("\r\n") + b64.mid(76));
}

TEST(SireloVykPrintClient, AnswersGiveThePrintedResultOrTheError)
{
    const QString sconosciuto = QStringLiteral("Stampa non riuscita a causa di un errore sconosciuto");
    struct Caso {
        int stato;
        QByteArray corpo;
        QString atteso;   // empty: printed
    };
    // Printed means a numeric Status equal to 1, where 1.0 counts but the text "1" does not,
    // together with a Messaggio that is a text. With another Status a non-empty message becomes
    // the error; the remaining cases, including a body that is not a JSON object, end in the
    // generic text.
    const Caso casi[] = {
        {200, "{\"Status\":1,\"Messaggio\":\"Carta quasi finita\"}", QString()},
        {200, "{\"Status\":1.0,\"Messaggio\":\"\"}", QString()},
        {200, "{\"Status\":0,\"Messaggio\":\"Stampante 3 spenta\"}", QStringLiteral("Stampante 3 spenta")},
        {200, "{\"Status\":2,\"Messaggio\":\"\"}", sconosciuto},
        {200, "{\"Status\":\"1\",\"Messaggio\":\"\"}", sconosciuto},
        {200, "{\"Status\":1}", sconosciuto},
        {200, "{\"Messaggio\":\"x\"}", sconosciuto},
        {200, "{\"Status\":1,\"Messaggio\":7}", sconosciuto},
        {200, "[1,\"x\"]", sconosciuto},
        {200, "stampato", sconosciuto},
        {200, "", sconosciuto},
    };
    for (const Caso& c : casi) {
        // Each row has its own server and client, so an answer left unused by one row cannot reach
        // the next.
        ServerHttp servizio(stampato);
        rispondi(servizio, c.stato, c.corpo);
        TSireloVykPrintClient client;
        const TSireloVykPrintConf conf = impostazioni(indirizzo(servizio), 1, 1);
        client.Impostazioni(&conf);
        EXPECT_EQ(erroreDi([&] { client.InviaEtichetta(QStringLiteral("^XA^XZ")); }), c.atteso) << c.corpo.constData();
    }

    // An HTTP error status reaches the caller with the HTTP layer's text.
    ServerHttp servizio(stampato);
    // The body alone would mean "printed", so the error can only come from the status 500.
    rispondi(servizio, 500, "{\"Status\":1,\"Messaggio\":\"\"}");
    TSireloVykPrintClient client;
    const TSireloVykPrintConf conf = impostazioni(indirizzo(servizio), 1, 1);
    client.Impostazioni(&conf);
    const QString e = erroreDi([&] { client.InviaEtichetta(QStringLiteral("x")); });
    EXPECT_FALSE(e.isEmpty());
    EXPECT_NE(e, sconosciuto);
}

TEST(SireloVykPrintClient, SettingsProblemsStopThePost)
{
    ServerHttp servizio(stampato);
    TSireloVykPrintClient client;
    // The printer is the only setting missing and the address works, so an empty request list
    // shows that the check runs before the post.
    const TSireloVykPrintConf conf = impostazioni(indirizzo(servizio), 1, 0);
    client.Impostazioni(&conf);
    EXPECT_EQ(erroreDi([&] { client.InviaEtichetta(QStringLiteral("x")); }), QStringLiteral("Stampante non impostato"));
    EXPECT_TRUE(servizio.Richieste().isEmpty());
}

TEST(SireloVykPrintClient, SilentServiceTimesOutWhileTheEventLoopRuns)
{
    ServerHttp servizio(stampato);
    // The server takes the request but sends no answer, so only the client's own timeout can end
    // the call.
    servizio.Taci();
    TSireloVykPrintClient client;
    client.SetTimeout(300);
    const TSireloVykPrintConf conf = impostazioni(indirizzo(servizio), 1, 1);
    client.Impostazioni(&conf);
    int battiti = 0;
    QTimer battito;
    // This timer fires only if events are processed inside InviaEtichetta. A blocking wait would
    // leave the counter at 0, while 300 ms at one beat every 20 gives up to about 15.
    QObject::connect(&battito, &QTimer::timeout, [&] { ++battiti; });
    battito.start(20);
    QElapsedTimer t;
    t.start();
    const QString e = erroreDi([&] { client.InviaEtichetta(QStringLiteral("x")); });
    EXPECT_FALSE(e.isEmpty());
    // The upper bound lies below the default of 5000, so it shows that SetTimeout took effect; the
    // lower one leaves some tolerance under 300.
    EXPECT_LT(t.elapsed(), 3000);
    EXPECT_GE(t.elapsed(), 250);
    EXPECT_GT(battiti, 3);   // the window kept being served meanwhile
    // One request means that it did arrive and that the client did not try again after the
    // timeout.
    EXPECT_EQ(servizio.Richieste().size(), 1);
}

TEST(SireloVykPrintConf, CopiesPostOneLabelEachAndStopAtTheFirstFailure)
{
    {
        ServerHttp servizio(stampato);
        const TSireloVykPrintConf conf = impostazioni(indirizzo(servizio), 1, 1);
        EXPECT_EQ(erroreDi([&] { conf.StampaEtichetta(QStringLiteral("E"), 3); }), QString());
        EXPECT_EQ(servizio.Richieste().size(), 3);
        // Zero copies are not an error and post nothing, so the count stays at 3.
        EXPECT_EQ(erroreDi([&] { conf.StampaEtichetta(QStringLiteral("E"), 0); }), QString());
        EXPECT_EQ(servizio.Richieste().size(), 3);
    }
    ServerHttp servizio(stampato);
    rispondi(servizio, 200, "{\"Status\":1,\"Messaggio\":\"\"}");
    rispondi(servizio, 200, "{\"Status\":0,\"Messaggio\":\"Rotolo finito\"}");
    const TSireloVykPrintConf conf = impostazioni(indirizzo(servizio), 1, 1);
    // The first copy prints and the second fails, so the third and fourth are not sent. Had the
    // loop gone on, the default answer would have accepted them and the count would be 4.
    EXPECT_EQ(erroreDi([&] { conf.StampaEtichetta(QStringLiteral("E"), 4); }), QStringLiteral("Rotolo finito"));
    EXPECT_EQ(servizio.Richieste().size(), 2);
}

} // namespace
