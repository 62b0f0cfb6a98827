#include "platform/db/IdleEnd.h"

#include <QCoreApplication>
#include <QThread>
#include <QTimer>

#include <set>
#include <unordered_map>
#include <unordered_set>
#include <vector>

#include "platform/db/Query.h"
#include "platform/db/Statement.h"

namespace plat {

namespace {

struct Stato {
    bool wrote = false;
    // A look at the next turn of the event loop is pending; a later look
    // (a retry while the transaction was busy) is pending. Each is asked
    // for apart: a transaction started again while a retry waits is looked
    // at on the next turn, as one started before, not at the retry.
    bool scheduled = false;
    bool retry = false;
    int holds = 0;
    int loopLevel = 0;   // of the event loop the transaction started from
    std::set<TransactionClient*> clients;
};

std::unordered_map<const Transaction*, Stato>& tabella()
{
    static std::unordered_map<const Transaction*, Stato> t;
    return t;
}

std::unordered_set<const Statement*>& soloLettura()
{
    static std::unordered_set<const Statement*> s;
    return s;
}

int pausa = 0;

Stato* stato(const Transaction* t)
{
    auto it = tabella().find(t);
    return it == tabella().end() ? nullptr : &it->second;
}

int livello() { return QThread::currentThread()->loopLevel(); }

bool lasciabile(TransactionClient* c)
{
    if (auto* q = dynamic_cast<Query*>(c))
        return !q->active() || (q->allFetched() && q->state() == Dataset::Browse);
    if (auto* s = dynamic_cast<Statement*>(c)) return s->eof();
    return false;
}

void terminaSeInattiva(Transaction* t);

// A look at the transaction on the next turn of the event loop, or after
// `ritardoMs` (a retry) when it is busy now.
void programma(Transaction* t, int ritardoMs = 0)
{
    Stato* s = stato(t);
    if (!s || !t->inTransaction() || !QCoreApplication::instance()) return;
    const bool riprova = ritardoMs > 0;
    bool& inAttesa = riprova ? s->retry : s->scheduled;
    if (inAttesa) return;
    inAttesa = true;
    QTimer::singleShot(ritardoMs, t, [t, riprova] {
        if (Stato* s = stato(t)) (riprova ? s->retry : s->scheduled) = false;
        terminaSeInattiva(t);
    });
}

void terminaSeInattiva(Transaction* t)
{
    Stato* s = stato(t);
    // Whatever wrote stays until its owner ends it; a commit or rollback
    // retaining looks again.
    if (!s || !t->inTransaction() || s->wrote || s->holds > 0) return;
    // Inside a dialog's loop opened by the work that uses it, during long
    // work, or with a cursor still being read: later.
    bool occupata = pausa > 0 || livello() > s->loopLevel;
    for (TransactionClient* c : s->clients)
        if (!occupata && !lasciabile(c)) occupata = true;
    if (occupata) {
        programma(t, 100);
        return;
    }
    std::vector<Query*> tenute;
    std::vector<Statement*> lette;
    for (TransactionClient* c : s->clients) {
        if (auto* q = dynamic_cast<Query*>(c)) tenute.push_back(q);
        else if (auto* st = dynamic_cast<Statement*>(c)) lette.push_back(st);
    }
    for (Statement* st : lette) st->close();
    // A query read whole keeps its rows: out of the end, then registered
    // again, so that the next hard end or restart closes it.
    for (Query* q : tenute) t->removeClient(q);
    try {
        t->rollback();
    } catch (const std::exception&) {
        t->forceEnd();
    }
    for (Query* q : tenute) t->addClient(q);
}

} // namespace

void setEndWhenIdle(Transaction& t, bool on)
{
    if (!on) {
        tabella().erase(&t);
        return;
    }
    if (stato(&t)) return;
    Stato& s = tabella()[&t];
    s.loopLevel = livello();
    programma(&t);
}

bool endsWhenIdle(const Transaction& t) { return stato(&t) != nullptr; }

void keepUntilEnded(Transaction& t)
{
    if (Stato* s = stato(&t)) s->wrote = true;
}

bool usable(const Transaction& t) { return t.database() && t.database()->connected(); }

void setReadOnly(Statement& s, bool on)
{
    if (on) soloLettura().insert(&s);
    else soloLettura().erase(&s);
}

TransactionHold::TransactionHold(Transaction& t) : t_(t) { idle_detail::hold(t_); }
TransactionHold::~TransactionHold() { idle_detail::letGo(t_); }

IdleEndsPaused::IdleEndsPaused() { ++pausa; }
IdleEndsPaused::~IdleEndsPaused()
{
    // What the long work kept is looked at on the next turn of the event
    // loop, not at a retry asked for while it ran.
    if (--pausa > 0) return;
    for (const auto& voce : tabella()) programma(const_cast<Transaction*>(voce.first));
}

namespace idle_detail {

void started(Transaction* t)
{
    Stato* s = stato(t);
    if (!s) return;
    s->wrote = false;
    s->loopLevel = livello();
    programma(t);
}

void retained(Transaction* t)
{
    Stato* s = stato(t);
    if (!s) return;
    s->wrote = false;
    programma(t);
}

void destroyed(Transaction* t) { tabella().erase(t); }

void wrote(Transaction* t, const Statement* st)
{
    Stato* s = stato(t);
    if (s && !soloLettura().count(st)) s->wrote = true;
}

void clientAdded(Transaction* t, TransactionClient* c)
{
    if (Stato* s = stato(t)) s->clients.insert(c);
}

void clientRemoved(Transaction* t, TransactionClient* c)
{
    if (Stato* s = stato(t)) s->clients.erase(c);
}

void statementGone(const Statement* s) { soloLettura().erase(s); }

void hold(Transaction& t)
{
    if (Stato* s = stato(&t)) ++s->holds;
}

void letGo(Transaction& t)
{
    Stato* s = stato(&t);
    if (s && s->holds > 0 && --s->holds == 0) programma(&t);
}

} // namespace idle_detail

} // namespace plat
