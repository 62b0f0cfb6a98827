/*
 * Plays the label service inside the test's own thread: bytes gather per socket until a request is
 * complete, which is then recorded and answered. Tests queue answers before the call they check
 * and look at the recorded requests afterwards. Nothing is served unless an event loop runs, as it
 * does while the label client waits.
 */
#pragma once
// A local HTTP service for the label client tests: listens on 127.0.0.1 on a
// free port, records every request and answers each one with the next
// scripted answer (status and body), or not at all when told to stay silent.
#include <QByteArray>
#include <QList>
#include <QMap>
#include <QTcpServer>
#include <QTcpSocket>
#include <deque>

namespace testing_support {

struct RichiestaRicevuta {
    QByteArray metodo;
    QByteArray percorso;
    QMap<QByteArray, QByteArray> intestazioni;   // names in lower case
    QByteArray corpo;
};

struct RispostaProva {
    int stato = 200;
    QByteArray corpo;
    bool silenzio = false;   // never answer
};

class ServizioProva {
public:
    ServizioProva()
    {
        server_.listen(QHostAddress::LocalHost, 0);
        QObject::connect(&server_, &QTcpServer::newConnection, [this] {
            while (QTcpSocket* s = server_.nextPendingConnection()) {
                QObject::connect(s, &QTcpSocket::readyRead, s, [this, s] { leggi(s); });
                QObject::connect(s, &QTcpSocket::disconnected, s, &QObject::deleteLater);
            }
        });
    }

    quint16 porta() const { return server_.serverPort(); }
    void rispondi(const RispostaProva& r) { risposte_.push_back(r); }
    void rispondi(int stato, const QByteArray& corpo) { rispondi(RispostaProva{stato, corpo, false}); }
    const QList<RichiestaRicevuta>& richieste() const { return richieste_; }

private:
    void leggi(QTcpSocket* s)
    {
        // A request may arrive in several pieces, so its bytes are kept per socket, and an
        // incomplete one simply waits for the next readyRead.
        QByteArray& buf = buffer_[s];
        buf += s->readAll();
        const int fineIntestazioni = buf.indexOf("\r\n\r\n");
        if (fineIntestazioni < 0) return;
        RichiestaRicevuta r;
        const QList<QByteArray> righe = buf.left(fineIntestazioni).split('\n');
        const QList<QByteArray> prima = righe.value(0).trimmed().split(' ');
        r.metodo = prima.value(0);
        r.percorso = prima.value(1);
        for (int i = 1; i < righe.size(); ++i) {
            const int dp = righe[i].indexOf(':');
            if (dp > 0) r.intestazioni[righe[i].left(dp).trimmed().toLower()] = righe[i].mid(dp + 1).trimmed();
        }
        const int lunghezza = r.intestazioni.value("content-length").toInt();
        // The 4 is the blank line's CR LF CR LF. With headers ending at 120 and a length of 50,
        // 174 bytes are needed. A missing length counts as 0.
        if (buf.size() < fineIntestazioni + 4 + lunghezza) return;
        r.corpo = buf.mid(fineIntestazioni + 4, lunghezza);
        buf.remove(0, fineIntestazioni + 4 + lunghezza);
        richieste_.append(r);

        RispostaProva risposta;
        // Answers are used up in the order queued. With none left the service reports success, so
        // a test of the good case need not queue one.
        if (!risposte_.empty()) {
            risposta = risposte_.front();
            risposte_.pop_front();
        } else {
            risposta.corpo = "{\"Status\":1,\"Messaggio\":\"\"}";
        }
        // The request is already recorded and the answer used up; the socket stays open, so the
        // client runs into its time-out.
        if (risposta.silenzio) return;
        QByteArray testo = "HTTP/1.1 " + QByteArray::number(risposta.stato)
                           + (risposta.stato == 200 ? " OK" : " Errore") + "\r\n"
                           + "Content-Type: application/json\r\n"
                           + "Content-Length: " + QByteArray::number(risposta.corpo.size()) + "\r\n"
                           + "Connection: close\r\n\r\n" + risposta.corpo;
        s->write(testo);
        // Pending bytes are still written before the socket closes.
        s->disconnectFromHost();
    }

    QTcpServer server_;
    QMap<QTcpSocket*, QByteArray> buffer_;
    std::deque<RispostaProva> risposte_;
    QList<RichiestaRicevuta> richieste_;
};

} // namespace testing_support
