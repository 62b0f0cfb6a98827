#pragma once
// The printer of one print job of the in-process report engine, without
// touching the user's default printer: for the lifetime of the object the
// spooler's client library is told to take the chosen queue as the default
// (the LPDEST variable of the process, which it reads before the user's and
// the system's options), and the destructor puts the variable back as it
// was, also when the job failed or raised. Raw jobs never need this: they
// name their queue.
//
// A choice is a queue name or a printer descriptor "name,driver,port" (the
// queue is the text before the first ","); an empty choice changes nothing.
#include <QByteArray>
#include <QString>

namespace warf {

class TStampanteLavoro {
public:
    TStampanteLavoro() = default;
    explicit TStampanteLavoro(const QString& scelta) { Imposta(scelta); }
    ~TStampanteLavoro() { Ripristina(); }
    TStampanteLavoro(const TStampanteLavoro&) = delete;
    TStampanteLavoro& operator=(const TStampanteLavoro&) = delete;

    // Names the queue of the choice for the jobs that follow (the first
    // state is kept for Ripristina).
    void Imposta(const QString& scelta);
    // Back to the state before the first Imposta; nothing when none ran.
    void Ripristina();
    bool Attiva() const { return attiva_; }
    // The queue named now, empty when none.
    QString Coda() const { return coda_; }

    // The queue of a choice ("name,driver,port" or a name).
    static QString CodaDi(const QString& scelta);

private:
    bool attiva_ = false;
    bool cera_ = false;
    QByteArray prima_;
    QString coda_;
};

} // namespace warf
