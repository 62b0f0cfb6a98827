#pragma once
// A local HTTP service for the tests of the programs that talk to a web
// service: it listens on 127.0.0.1 on a free port in a thread of its own
// (the programs are awaited with or without the test's events), keeps
// every request it gets and answers one request per connection, then
// closes it. Each answer is, in this order: the next scripted one, else
// the handler's (a service's own behaviour, computed from the request),
// else 200 "OK". A silent answer is none at all: the connection stays open,
// unanswered, until the service ends, while the next ones are served (a
// service that hangs, for the clients' time-outs).
#include <QByteArray>
#include <QList>
#include <QMap>
#include <QPair>
#include <QString>

#include <atomic>
#include <functional>
#include <mutex>
#include <thread>

namespace testing_support {

struct RichiestaHttp {
    QByteArray metodo, percorso;                // the path with its query
    QMap<QByteArray, QByteArray> intestazioni;  // names in lower case
    QByteArray corpo;
};

struct RispostaHttp {
    int stato = 200;
    QByteArray corpo = "OK";
    QByteArray tipo;   // Content-Type; none when empty
    bool silenzio = false;   // no answer at all
};

class ServerHttp {
public:
    // Called on the server's thread, one request at a time.
    using Gestore = std::function<RispostaHttp(const RichiestaHttp&)>;

    // `porta` 0: a free port; another: that one (0 from Porta() when it is
    // taken).
    explicit ServerHttp(Gestore gestore = Gestore(), quint16 porta = 0);
    ~ServerHttp();
    ServerHttp(const ServerHttp&) = delete;
    ServerHttp& operator=(const ServerHttp&) = delete;

    quint16 Porta() const { return porta_; }
    // "http://127.0.0.1:<port>" followed by `percorso`.
    QString Indirizzo(const QString& percorso = QStringLiteral("/")) const;
    // The next answers, in order, before the handler's.
    void Rispondi(int stato, const QByteArray& corpo = QByteArray(), const QByteArray& tipo = QByteArray());
    // The next answer, in order with the others, is a silent one.
    void Taci();
    QList<RichiestaHttp> Richieste();

private:
    RispostaHttp risposta(const RichiestaHttp& r);

    Gestore gestore_;
    std::mutex mutex_;
    QList<RichiestaHttp> richieste_;
    QList<RispostaHttp> copione_;
    std::atomic<bool> fine_{false};
    std::atomic<quint16> porta_{0};
    std::thread filo_;
};

} // namespace testing_support
