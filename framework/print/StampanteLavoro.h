#pragma once
// The printer of the print jobs of one window, without touching the user's
// default printer nor the program's environment: the chosen queue is kept
// here and handed to the report engine as an argument of each job (the
// request's "Stampante" tag), so that nothing else the program starts sees
// it. Raw jobs name their queue themselves.
//
// A choice is a queue name or a printer descriptor "name,driver,port" (the
// queue is the text before the first ","); an empty choice changes nothing.
#include <QString>

namespace warf {

class TStampanteLavoro {
public:
    TStampanteLavoro() = default;
    explicit TStampanteLavoro(const QString& scelta) { Imposta(scelta); }
    TStampanteLavoro(const TStampanteLavoro&) = delete;
    TStampanteLavoro& operator=(const TStampanteLavoro&) = delete;

    // Names the queue of the choice for the jobs that follow.
    void Imposta(const QString& scelta);
    // Back to the default printer.
    void Ripristina() { coda_.clear(); }
    bool Attiva() const { return !coda_.isEmpty(); }
    // The queue named now, empty when none.
    QString Coda() const { return coda_; }

    // The queue of a choice ("name,driver,port" or a name).
    static QString CodaDi(const QString& scelta);

private:
    QString coda_;
};

} // namespace warf
