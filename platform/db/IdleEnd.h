#pragma once
// Transactions that end between one use and the next.
//
// A transaction kept for the life of a window or a data module, started
// once and left open while its owner waits for the user, keeps the engine
// from collecting every row version deleted or replaced since it started,
// for every user of the archive. Set to end when idle, such a transaction
// starts at its first use (a statement, start or restart) and is rolled
// back once control is back in the event loop it was started from,
// provided that
//  - it wrote nothing: no statement but selects ran in it since it started
//    or since its last commit or rollback retaining (a write, a savepoint, a
//    row lock by self-update or WITH LOCK keep it until its owner ends it);
//  - no TransactionHold or IdleEndsPaused keeps it;
//  - every cursor on it was read to its end: a query read whole keeps its
//    rows (and is closed by the next hard end or restart, as before).
// Once it has ended by itself, committing or rolling it back only closes
// its queries, as a hard end does; the retaining ends do nothing.
#include "platform/db/Database.h"

namespace plat {

class Statement;

void setEndWhenIdle(Transaction& t, bool on = true);
bool endsWhenIdle(const Transaction& t);
// Its database is connected, so that a statement can run in it (and start
// it): what to ask of a transaction that ends when idle, rather than
// whether it is active now.
bool usable(const Transaction& t);
// Keeps the transaction until its owner ends it, as a write does: one that
// stands for something it holds (a lock kept as a committed row naming
// it) although it wrote nothing itself.
void keepUntilEnded(Transaction& t);
// The statement writes nothing (a procedure that only computes, a
// selectable block that only reads): running it does not keep a transaction
// that ends when idle open as a write does.
void setReadOnly(Statement& s, bool on = true);

// Keeps a transaction that ends when idle open across event-loop turns
// while it lives: a sequence of statements that must see one picture of
// the archive.
class TransactionHold {
public:
    explicit TransactionHold(Transaction& t);
    ~TransactionHold();
    TransactionHold(const TransactionHold&) = delete;
    TransactionHold& operator=(const TransactionHold&) = delete;

private:
    Transaction& t_;
};

// While one lives no transaction ends by itself: long work that lets the
// user interface process its events between its steps (a progress window)
// does it inside one, so that nothing it uses ends under it.
class IdleEndsPaused {
public:
    IdleEndsPaused();
    ~IdleEndsPaused();
    IdleEndsPaused(const IdleEndsPaused&) = delete;
    IdleEndsPaused& operator=(const IdleEndsPaused&) = delete;
};

// What the transactions, statements and queries report.
namespace idle_detail {
void started(Transaction* t);
void retained(Transaction* t);
void destroyed(Transaction* t);
void wrote(Transaction* t, const Statement* s);
void clientAdded(Transaction* t, TransactionClient* c);
void clientRemoved(Transaction* t, TransactionClient* c);
void statementGone(const Statement* s);
void hold(Transaction& t);
void letGo(Transaction& t);
} // namespace idle_detail

} // namespace plat
