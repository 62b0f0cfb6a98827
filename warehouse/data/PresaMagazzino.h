#pragma once
// The hold of a warehouse's movements: while a closing (or its undo) runs
// on a warehouse nobody writes a stock or order movement of it, and a
// closing does not start while a movement of it is being written.
//
// Each hold is a row of PRESEMAG written by a transaction of its own that
// never waits, reads committed data without record versions and is never
// committed: the row lives exactly as long as that transaction, so the
// end of the hold, the end of the process or the loss of its attachment
// release it alike. A closing writes the warehouse's row 0; a writer
// inserts a row numbered by its own transaction, so that writers never
// meet. Each side writes its row first and then reads the other side's:
// a read that meets a row of a live transaction is refused at once. Of a
// writer and a closing that overlap, at least one sees the other, and the
// one that sees it gives up (both may give up, neither writes then).
//
// A writer takes the hold before its writes and keeps it until they are
// committed or rolled back; a closing takes it before its transaction
// starts (its reads then see every movement of the writers that held the
// warehouse before it) and keeps it until that transaction ended.
#include <QList>
#include <QString>
#include <map>
#include <memory>
#include <stdexcept>

namespace plat {
class Database;
class Transaction;
}

namespace warf {

// A hold refused: the text is the user's message.
class TPresaRifiutata : public std::runtime_error {
public:
    explicit TPresaRifiutata(const QString& testo) : std::runtime_error(testo.toStdString()), testo_(testo) {}
    const QString& testo() const { return testo_; }

private:
    QString testo_;
};

// What a writer is told while a closing or its undo holds the warehouse.
QString TestoChiusuraInCorso();
// What a closing is told while another user writes movements of the
// warehouse.
QString TestoMovimentiInCorso();

// The hold of a movement writer on one or more warehouses.
class TPresaMagazzino {
public:
    // Takes the warehouses (codes <= 0 are left out): TPresaRifiutata while
    // a closing holds one of them, plat::DbError when the archive fails.
    // An archive without the hold table has no closing that could hold it:
    // the hold is then empty.
    TPresaMagazzino(plat::Database& db, int magazzino);
    TPresaMagazzino(plat::Database& db, const QList<int>& magazzini);
    // Releases the hold; never throws.
    ~TPresaMagazzino();
    TPresaMagazzino(const TPresaMagazzino&) = delete;
    TPresaMagazzino& operator=(const TPresaMagazzino&) = delete;

    // Releases the hold before the end of the scope.
    void Rilascia();

    // The hold, or nullptr with the message (the refusal's, or the
    // archive's failure) in `messaggio`; never throws.
    static std::unique_ptr<TPresaMagazzino> Prova(plat::Database& db, int magazzino, QString& messaggio);

private:
    std::unique_ptr<plat::Transaction> tr_;
};

// The holds of a run of writers on one attachment (the library's run of a
// reception's commitments): each warehouse is held from the first writer
// that asks for it to the end of the run, instead of being taken and let
// go again for every document. A closing is refused for the whole run.
class TPreseMagazzino {
public:
    explicit TPreseMagazzino(plat::Database& db) : db_(db) {}
    // Holds the warehouse for the run, taking it now when it is not held
    // yet; raises as TPresaMagazzino, and a refused hold is tried again at
    // the next request.
    void Prendi(int magazzino);
    // Releases every hold; never throws.
    ~TPreseMagazzino() = default;
    TPreseMagazzino(const TPreseMagazzino&) = delete;
    TPreseMagazzino& operator=(const TPreseMagazzino&) = delete;

private:
    plat::Database& db_;
    std::map<int, std::unique_ptr<TPresaMagazzino>> prese_;
};

// The hold of a closing, or of its undo, on its warehouse.
class TPresaChiusura {
public:
    // Takes the warehouse: TPresaRifiutata while another closing holds it
    // or a writer holds it, plat::DbError when the archive fails.
    TPresaChiusura(plat::Database& db, int magazzino);
    // Releases the hold; never throws.
    ~TPresaChiusura();
    TPresaChiusura(const TPresaChiusura&) = delete;
    TPresaChiusura& operator=(const TPresaChiusura&) = delete;

private:
    std::unique_ptr<plat::Transaction> tr_;
};

} // namespace warf
