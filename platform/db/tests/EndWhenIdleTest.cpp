// A transaction kept for the life of a window or a data module ends by
// itself between one use and the next, unless what it did needs it: the
// engine then no longer counts it among the active ones, and the row
// versions others delete meanwhile can be collected.
#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QEventLoop>
#include <QTimer>
#include <functional>

#include "platform/db/IdleEnd.h"
#include "platform/db/Query.h"
#include "platform/db/Statement.h"
#include "testing/core/Schermate.h"
#include "testing/core/TempArchive.h"

namespace {

// Runs the event loop's pending work for a while, as control back in the
// event loop between two user actions does.
void turnoEventi(int ms = 250)
{
    QElapsedTimer t;
    t.start();
    while (t.elapsed() < ms) QCoreApplication::processEvents(QEventLoop::AllEvents, 20);
}

// Runs the events until the transaction has ended by itself (true), as it
// does once control is back in the event loop.
bool finita(const plat::Transaction& tr)
{
    return testing_support::AttendiChe([&tr] { return !tr.inTransaction(); });
}

qint64 numero(plat::Database& db, plat::Transaction& tr, const QString& sql)
{
    plat::Statement s(&db, &tr);
    s.setSql(sql);
    s.execQuery();
    return s.field(0).asInt64();
}

// Whether transaction `id` is still active, as the engine's monitoring
// seen by a fresh transaction of the same attachment tells.
bool attiva(plat::Database& db, qint64 id)
{
    plat::Transaction t(&db);
    plat::Statement s(&db, &t);
    s.setSql(QStringLiteral("SELECT COUNT(*) FROM MON$TRANSACTIONS WHERE MON$TRANSACTION_ID = :ID"));
    s.setParam(QStringLiteral("ID"), id);
    s.execQuery();
    const bool r = s.field(0).asInteger() > 0;
    s.close();
    t.commit();
    return r;
}

struct Archivio {
    testing_support::TempArchive a;
    std::unique_ptr<plat::Database> modulo = a.attachAgain();
    plat::Transaction tr{modulo.get()};
    Archivio()
    {
        a.exec(QStringLiteral("CREATE TABLE T (ID INTEGER NOT NULL PRIMARY KEY, V VARCHAR(10))"));
        a.exec(QStringLiteral("EXECUTE BLOCK AS DECLARE I INTEGER = 1; BEGIN WHILE (I <= 200) DO BEGIN "
                              "INSERT INTO T VALUES (:I, 'v'); I = I + 1; END END"));
        tr.params = QStringList{QStringLiteral("isc_tpb_concurrency"), QStringLiteral("isc_tpb_nowait")};
        plat::setEndWhenIdle(tr);
    }
    qint64 id() { return numero(*modulo, tr, QStringLiteral("SELECT CURRENT_TRANSACTION FROM RDB$DATABASE")); }
};

} // namespace

TEST(EndWhenIdle, AReadingTransactionEndsOnceControlIsBackInTheEventLoopAndTheOldestActiveMovesOn)
{
    Archivio x;
    plat::Query q(x.modulo.get(), &x.tr);
    q.setSql(QStringLiteral("SELECT ID FROM T ORDER BY ID"));
    q.open();
    q.fetchAll();
    const qint64 id = x.id();
    EXPECT_TRUE(attiva(*x.modulo, id));

    // Rows deleted and committed elsewhere while the module waits.
    x.a.exec(QStringLiteral("DELETE FROM T WHERE ID > 100"));
    EXPECT_TRUE(finita(x.tr));
    EXPECT_FALSE(attiva(*x.modulo, id));
    // The oldest active transaction the engine keeps versions for is past it.
    x.a.exec(QStringLiteral("UPDATE T SET V = 'w' WHERE ID = 1"));
    EXPECT_GT(x.a.scalar(QStringLiteral("SELECT MON$OLDEST_ACTIVE FROM MON$DATABASE")).toLongLong(), id);

    // The query read whole keeps its rows; the next use sees the delete.
    EXPECT_EQ(q.recordCount(), 200);
    q.last();
    EXPECT_EQ(q.fieldByName(QStringLiteral("ID")).asInteger(), 200);
    x.tr.restart();
    EXPECT_FALSE(q.active());
    q.open();
    q.fetchAll();
    EXPECT_EQ(q.recordCount(), 100);
    // Ending it again is no error: it only closes its queries.
    EXPECT_NO_THROW(x.tr.commit());
    EXPECT_FALSE(q.active());
    EXPECT_NO_THROW(x.tr.commitRetaining());
    EXPECT_NO_THROW(x.tr.rollbackRetaining());
    EXPECT_NO_THROW(x.tr.rollback());

    // A selectable block said to write nothing, read whole, ends as a
    // select does.
    plat::Query blocco(x.modulo.get(), &x.tr);
    blocco.setReadOnly();
    blocco.setSql(QStringLiteral("EXECUTE BLOCK RETURNS (ID INTEGER) AS BEGIN "
                                 "FOR SELECT ID FROM T INTO :ID DO SUSPEND; END"));
    blocco.open();
    blocco.fetchAll();
    EXPECT_EQ(blocco.recordCount(), 100);
    const qint64 idBlocco = x.id();
    EXPECT_TRUE(finita(x.tr));
    EXPECT_FALSE(attiva(*x.modulo, idBlocco));

    // A query kept that way closes when its transaction goes, as it did
    // when the transaction was still open.
    plat::Query tenuta;
    {
        plat::Transaction breve(x.modulo.get());
        plat::setEndWhenIdle(breve);
        tenuta.setDatabase(x.modulo.get());
        tenuta.setTransaction(&breve);
        tenuta.setSql(QStringLiteral("SELECT ID FROM T"));
        tenuta.open();
        tenuta.fetchAll();
        turnoEventi();
        EXPECT_FALSE(breve.inTransaction());
        EXPECT_TRUE(tenuta.active());
    }
    EXPECT_FALSE(tenuta.active());
}

TEST(EndWhenIdle, WhatWroteLockedOrStillReadsKeepsTheTransactionUntilItsOwnerEndsIt)
{
    struct Caso {
        const char* nome;
        // Runs the work; returns what must go before the transaction may end.
        std::function<std::function<void()>(Archivio&)> lavoro;
    };
    const std::vector<Caso> casi{
        {"an insert not yet committed",
         [](Archivio& x) {
             plat::Statement s(x.modulo.get(), &x.tr);
             s.setSql(QStringLiteral("INSERT INTO T VALUES (1000, 'n')"));
             s.execQuery();
             return std::function<void()>([&x] { x.tr.commitRetaining(); });
         }},
        {"a row lock by self-update",
         [](Archivio& x) {
             plat::Statement s(x.modulo.get(), &x.tr);
             s.setSql(QStringLiteral("UPDATE T SET ID = ID WHERE ID = 5"));
             s.execQuery();
             return std::function<void()>([&x] { x.tr.rollbackRetaining(); });
         }},
        {"a select with lock",
         [](Archivio& x) {
             plat::Statement s(x.modulo.get(), &x.tr);
             s.setSql(QStringLiteral("SELECT ID FROM T WHERE ID = 6 WITH LOCK"));
             s.execQuery();
             s.next();
             return std::function<void()>([&x] { x.tr.rollbackRetaining(); });
         }},
        {"a selectable block that writes before its rows",
         [](Archivio& x) {
             plat::Statement s(x.modulo.get(), &x.tr);
             s.setSql(QStringLiteral("EXECUTE BLOCK RETURNS (N INTEGER) AS BEGIN "
                                     "INSERT INTO T VALUES (1001, 'b'); N = 1; SUSPEND; END"));
             s.execQuery();
             while (!s.eof()) s.next();
             return std::function<void()>([&x] { x.tr.commitRetaining(); });
         }},
        {"a hold",
         [](Archivio& x) {
             auto h = std::make_shared<plat::TransactionHold>(x.tr);
             x.id();
             return std::function<void()>([h]() mutable { h.reset(); });
         }},
        {"a savepoint",
         [](Archivio& x) {
             auto sp = std::make_shared<plat::Savepoint>(x.tr, QStringLiteral("SP1"));
             return std::function<void()>([sp, &x] {
                sp->release();
                x.tr.commitRetaining();
            });
         }},
        {"a query read whole whose row is being edited",
         [](Archivio& x) {
             auto q = std::make_shared<plat::Query>(x.modulo.get(), &x.tr);
             q->setSql(QStringLiteral("SELECT ID, V FROM T WHERE ID = 7"));
             q->modifySql = QStringLiteral("UPDATE T SET V = :V WHERE ID = :OLD_ID");
             q->open();
             q->fetchAll();
             q->edit();
             return std::function<void()>([q] { q->cancel(); });
         }},
        {"a query not read to its end",
         [](Archivio& x) {
             auto q = std::make_shared<plat::Query>(x.modulo.get(), &x.tr);
             q->fetchBatch = 10;
             q->setSql(QStringLiteral("SELECT ID FROM T ORDER BY ID"));
             q->open();
             return std::function<void()>([q] {
                 q->fetchAll();
                 EXPECT_EQ(q->recordCount(), 200);
             });
         }},
    };
    for (const Caso& c : casi) {
        SCOPED_TRACE(c.nome);
        Archivio x;
        const std::function<void()> libera = c.lavoro(x);
        const qint64 id = x.id();
        turnoEventi();
        EXPECT_TRUE(x.tr.inTransaction());
        EXPECT_TRUE(attiva(*x.modulo, id));
        libera();
        EXPECT_TRUE(finita(x.tr));
    }
}

TEST(EndWhenIdle, ADialogOpenedByTheWorkDoesNotEndItUnderTheWork)
{
    Archivio x;
    x.id();
    bool duranteDialogo = false;
    QEventLoop dialogo;
    QTimer::singleShot(300, &dialogo, [&] {
        duranteDialogo = x.tr.inTransaction();
        dialogo.quit();
    });
    dialogo.exec();
    EXPECT_TRUE(duranteDialogo);
    EXPECT_TRUE(finita(x.tr));

    // One left to itself (the default) stays as before.
    plat::Transaction sempre(x.modulo.get());
    numero(*x.modulo, sempre, QStringLiteral("SELECT COUNT(*) FROM T"));
    turnoEventi(100);
    EXPECT_TRUE(sempre.inTransaction());
    EXPECT_THROW(plat::Transaction(x.modulo.get()).commit(), plat::DbError);
}

// Long work that lets the window process its events (a progress window)
// makes a look at the transaction wait for a retry; once the work is over
// and the window waits for the user, the transaction ends at the next turn
// of the event loop, not when the retry comes: one started before the
// retry was asked for, one started again during the work, one started
// again after it while the retry still waits.
TEST(EndWhenIdle, AfterLongWorkTheTransactionEndsAtTheNextTurnWhenEverItStarted)
{
    Archivio x;
    const auto turno = [] {
        for (int i = 0; i < 3; ++i) QCoreApplication::processEvents();
    };
    enum class Avvio { Prima, DuranteIlLavoro, DopoIlLavoro };
    for (const Avvio avvio : {Avvio::Prima, Avvio::DuranteIlLavoro, Avvio::DopoIlLavoro}) {
        SCOPED_TRACE(int(avvio));
        const qint64 primo = x.id();
        qint64 nuovo = primo;
        const auto diNuovo = [&] {
            x.tr.commit();
            nuovo = x.id();
            EXPECT_NE(nuovo, primo);
        };
        QElapsedTimer orologio;
        {
            plat::IdleEndsPaused lavoro;
            turno();   // the look finds it busy: a retry is asked for
            orologio.start();
            EXPECT_TRUE(x.tr.inTransaction());
            if (avvio == Avvio::DuranteIlLavoro) {
                diNuovo();
                turno();
                // The work still runs: nothing ends under it.
                EXPECT_TRUE(x.tr.inTransaction());
            }
        }
        if (avvio == Avvio::DopoIlLavoro) diNuovo();
        turno();
        // Told apart from the retry only if it has not come yet.
        ASSERT_LT(orologio.elapsed(), 100);
        EXPECT_FALSE(x.tr.inTransaction());
        EXPECT_FALSE(attiva(*x.modulo, nuovo));
        // The retry asked for during the work, when it comes, finds nothing.
        turnoEventi(150);
        EXPECT_FALSE(x.tr.inTransaction());
    }
}
