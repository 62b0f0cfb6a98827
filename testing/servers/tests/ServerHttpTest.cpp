// The shared local HTTP service, reached by a plain socket so that the
// chunks a request is sent in are the test's to choose.
#include "testing/servers/ServerHttp.h"

#include <gtest/gtest.h>

#include <QTcpSocket>

#include <chrono>
#include <thread>

namespace {

using testing_support::RichiestaHttp;
using testing_support::RispostaHttp;
using testing_support::ServerHttp;

// Sends `pezzi` one after the other, a pause between them, and gives back
// the whole answer (the service closes the connection after it).
QByteArray chiedi(const ServerHttp& s, const QList<QByteArray>& pezzi)
{
    QTcpSocket c;
    c.connectToHost(QStringLiteral("127.0.0.1"), s.Porta());
    EXPECT_TRUE(c.waitForConnected(5000));
    for (const QByteArray& p : pezzi) {
        c.write(p);
        c.waitForBytesWritten(5000);
        // The pause lets the service read each piece before the next is sent; otherwise the pieces
        // could arrive joined.
        std::this_thread::sleep_for(std::chrono::milliseconds(30));
    }
    QByteArray risposta;
    while (c.state() == QAbstractSocket::ConnectedState && c.waitForReadyRead(5000)) risposta += c.readAll();
    // Bytes that came together with the close are still in the buffer once the loop has seen the
    // connection end.
    return risposta + c.readAll();
}

QByteArray get(const QByteArray& percorso)
{
    // There is no Content-Length, so the service answers right after the blank line.
    return "GET " + percorso + " HTTP/1.1\r\nHost: 127.0.0.1\r\n\r\n";
}

TEST(ServerHttp, RichiestaLettaAncheQuandoArrivaAPezzi)
{
    ServerHttp s;
    // The first cut falls inside a header name, so the blank line comes only with the second
    // piece. The second cut leaves 5 of the 10 body bytes to be read after the headers.
    const QByteArray risposta =
        chiedi(s, {"POST /invio?lotto=7 HTTP/1.1\r\nX-Ambiente: TEST\r\nCont", "ent-Length: 10\r\n\r\n01234", "56789"});

    // The default answer has no type, hence no Content-Type line.
    EXPECT_EQ(risposta, QByteArray("HTTP/1.1 200 OK\r\nConnection: close\r\nContent-Length: 2\r\n\r\nOK"));
    ASSERT_EQ(s.Richieste().size(), 1);
    const RichiestaHttp r = s.Richieste().first();
    EXPECT_EQ(r.metodo, QByteArray("POST"));
    EXPECT_EQ(r.percorso, QByteArray("/invio?lotto=7"));
    EXPECT_EQ(r.intestazioni.value("x-ambiente"), QByteArray("TEST"));
    EXPECT_EQ(r.corpo, QByteArray("0123456789"));
}

TEST(ServerHttp, CopioneAvantiAlGestoreEIlGestoreAvantiAllaRispostaFissa)
{
    ServerHttp conGestore([](const RichiestaHttp& r) { return RispostaHttp{404, "manca " + r.percorso, "text/plain"}; });
    // One scripted answer for two requests: "/a" uses it up although there is a handler, and "/b"
    // falls to the handler, whose body "manca /b" is 8 bytes long.
    conGestore.Rispondi(503, "occupato");
    EXPECT_EQ(chiedi(conGestore, {get("/a")}),
              QByteArray("HTTP/1.1 503 Service Unavailable\r\nConnection: close\r\nContent-Length: 8\r\n\r\noccupato"));
    EXPECT_EQ(chiedi(conGestore, {get("/b")}), QByteArray("HTTP/1.1 404 Not Found\r\nContent-Type: text/plain\r\n"
                                                           "Connection: close\r\nContent-Length: 8\r\n\r\nmanca /b"));
    EXPECT_EQ(conGestore.Richieste().size(), 2);

    ServerHttp senza;
    // This takes the first request only. The second finds the script empty and no handler, and
    // gets the default answer.
    senza.Rispondi(500);
    EXPECT_TRUE(chiedi(senza, {get("/")}).startsWith("HTTP/1.1 500 Internal Server Error\r\n"));
    EXPECT_TRUE(chiedi(senza, {get("/")}).endsWith("\r\n\r\nOK"));
    EXPECT_EQ(senza.Indirizzo(QStringLiteral("/x")), QStringLiteral("http://127.0.0.1:%1/x").arg(senza.Porta()));
}

TEST(ServerHttp, UnaRispostaMutaTieneApertaLaConnessioneESiServonoLeAltre)
{
    ServerHttp s;
    s.Taci();
    QTcpSocket muta;
    muta.connectToHost(QStringLiteral("127.0.0.1"), s.Porta());
    ASSERT_TRUE(muta.waitForConnected(5000));
    muta.write(get("/muta"));
    muta.waitForBytesWritten(5000);
    // A closed connection would also make this false, so the state is checked next to tell silence
    // from a close.
    EXPECT_FALSE(muta.waitForReadyRead(300));
    EXPECT_EQ(muta.state(), QAbstractSocket::ConnectedState);

    // The next request is answered while the silent one is still open.
    EXPECT_TRUE(chiedi(s, {get("/dopo")}).endsWith("\r\n\r\nOK"));
    EXPECT_FALSE(muta.waitForReadyRead(50));
    ASSERT_EQ(s.Richieste().size(), 2);
    // Silent requests are recorded too, in the order in which they were served.
    EXPECT_EQ(s.Richieste().first().percorso, QByteArray("/muta"));
}

} // namespace
