#pragma once
// A local HTTP service for the tests of the sending programs: it listens on
// 127.0.0.1 in a thread of its own (the programs are awaited with or
// without the test's events), keeps every request it gets and answers each
// with the status and body scripted for it (200 "OK" once the script is
// used up).
#include <QByteArray>
#include <QList>
#include <QMap>
#include <QString>

#include <atomic>
#include <mutex>
#include <thread>

namespace fte_prova {

struct RichiestaHTTP {
    QByteArray metodo, percorso;          // the path with its query
    QMap<QByteArray, QByteArray> intestazioni;  // names in lower case
    QByteArray corpo;
};

class ServizioProva {
public:
    ServizioProva();
    ~ServizioProva();
    ServizioProva(const ServizioProva&) = delete;
    ServizioProva& operator=(const ServizioProva&) = delete;

    quint16 Porta() const { return porta_; }
    QString Indirizzo(const QString& percorso = QStringLiteral("/")) const;
    // The next answers, in order.
    void Rispondi(int stato, const QByteArray& corpo = QByteArray());
    QList<RichiestaHTTP> Richieste();

private:
    void servi();
    std::thread filo_;
    std::atomic<bool> fine_{false};
    std::atomic<quint16> porta_{0};
    std::mutex mutex_;
    QList<RichiestaHTTP> richieste_;
    QList<QPair<int, QByteArray>> risposte_;
};

} // namespace fte_prova
