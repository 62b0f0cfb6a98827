/*
 * Serves HTTP on the loopback address from one background thread that waits for a connection,
 * reads its request, picks the answer, writes it and closes. The sockets are created, used and
 * deleted on that thread with blocking waits, so no event loop has to run. The recorded requests
 * and the scripted answers are shared with the test's thread under mutex_, while the port and the
 * stop flag are atomics. The constructor returns once the port is published; the destructor raises
 * the flag and joins.
 */
#include "testing/servers/ServerHttp.h"

#include <QTcpServer>
#include <QTcpSocket>

#include <chrono>
#include <memory>
#include <vector>

namespace testing_support {

namespace {

const char* motivo(int stato)
{
    switch (stato) {
    case 200: return "OK";
    case 201: return "Created";
    case 204: return "No Content";
    case 400: return "Bad Request";
    case 401: return "Unauthorized";
    case 403: return "Forbidden";
    case 404: return "Not Found";
    case 422: return "Unprocessable Entity";
    case 500: return "Internal Server Error";
    case 502: return "Bad Gateway";
    case 503: return "Service Unavailable";
    // A status outside the list still gets a complete status line: 418 goes out as "418 Status".
    default: return "Status";
    }
}

// The request read from `s`: the first line and the headers up to the
// blank line, then as much body as Content-Length says.
RichiestaHttp leggi(QTcpSocket* s)
{
    QByteArray dati;
    qsizetype finePrologo = -1;
    while (finePrologo < 0 && s->waitForReadyRead(5000)) {
        dati += s->readAll();
        // Searched in all the bytes so far, because the blank line may be split between two
        // chunks.
        finePrologo = dati.indexOf("\r\n\r\n");
    }
    RichiestaHttp r;
    const QList<QByteArray> righe = dati.left(finePrologo).split('\n');
    const QList<QByteArray> prima = righe.value(0).trimmed().split(' ');
    r.metodo = prima.value(0);
    r.percorso = prima.value(1);
    for (int i = 1; i < righe.size(); ++i) {
        const qsizetype due = righe[i].indexOf(':');
        if (due > 0) r.intestazioni[righe[i].left(due).trimmed().toLower()] = righe[i].mid(due + 1).trimmed();
    }
    // Without the header this is 0 and the body is not waited for.
    const qsizetype lunghezza = r.intestazioni.value("content-length").toLongLong();
    // The chunk that ended the headers may already hold part of the body, which starts after the
    // four bytes of the blank line.
    r.corpo = finePrologo >= 0 ? dati.mid(finePrologo + 4) : QByteArray();
    while (r.corpo.size() < lunghezza && s->waitForReadyRead(5000)) r.corpo += s->readAll();
    return r;
}

void scrivi(QTcpSocket* s, const RispostaHttp& risposta)
{
    QByteArray testo = "HTTP/1.1 " + QByteArray::number(risposta.stato) + ' ' + motivo(risposta.stato) + "\r\n";
    if (!risposta.tipo.isEmpty()) testo += "Content-Type: " + risposta.tipo + "\r\n";
    testo += "Connection: close\r\nContent-Length: " + QByteArray::number(risposta.corpo.size()) + "\r\n\r\n";
    s->write(testo + risposta.corpo);
    s->waitForBytesWritten(5000);
    s->disconnectFromHost();
    if (s->state() != QAbstractSocket::UnconnectedState) s->waitForDisconnected(2000);
}

} // namespace

ServerHttp::ServerHttp(Gestore gestore, quint16 porta) : gestore_(std::move(gestore))
{
    std::atomic<bool> pronto{false};
    filo_ = std::thread([this, &pronto, porta] {
        QTcpServer server;
        server.listen(QHostAddress::LocalHost, porta);
        porta_ = server.serverPort();
        // Set after porta_, so the constructor cannot return with the port unset. The flag is a
        // local of the constructor, and the thread does not touch it again.
        pronto = true;
        // The connections of the silent answers, closed when the service ends.
        std::vector<std::unique_ptr<QTcpSocket>> muti;
        while (!fine_) {
            // The 50 ms limit is how often an idle service looks at fine_.
            if (!server.waitForNewConnection(50)) continue;
            while (QTcpSocket* s = server.nextPendingConnection()) {
                const RispostaHttp r = risposta(leggi(s));
                if (r.silenzio) {
                    // The vector takes the socket over. Being declared after the server it is
                    // destroyed first, which takes the sockets off their parent before the server
                    // would delete them.
                    muti.emplace_back(s);
                    continue;
                }
                scrivi(s, r);
                delete s;
            }
        }
    });
    while (!pronto) std::this_thread::sleep_for(std::chrono::milliseconds(1));
}

ServerHttp::~ServerHttp()
{
    fine_ = true;
    filo_.join();
}

QString ServerHttp::Indirizzo(const QString& percorso) const
{
    return QStringLiteral("http://127.0.0.1:%1%2").arg(porta_.load()).arg(percorso);
}

void ServerHttp::Rispondi(int stato, const QByteArray& corpo, const QByteArray& tipo)
{
    std::lock_guard<std::mutex> l(mutex_);
    copione_.append({stato, corpo, tipo});
}

void ServerHttp::Taci()
{
    std::lock_guard<std::mutex> l(mutex_);
    RispostaHttp r;
    r.silenzio = true;
    copione_.append(r);
}

QList<RichiestaHttp> ServerHttp::Richieste()
{
    std::lock_guard<std::mutex> l(mutex_);
    return richieste_;
}

RispostaHttp ServerHttp::risposta(const RichiestaHttp& r)
{
    {
        std::lock_guard<std::mutex> l(mutex_);
        // Recorded before the answer is written, so a client that has its answer finds its request
        // in Richieste().
        richieste_.append(r);
        if (!copione_.isEmpty()) return copione_.takeFirst();
    }
    // Outside the lock: the handler may ask for the requests itself.
    return gestore_ ? gestore_(r) : RispostaHttp();
}

} // namespace testing_support
