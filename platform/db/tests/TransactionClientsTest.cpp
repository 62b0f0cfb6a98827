// A query open on a transaction is one of its clients until it closes: the
// transaction's end closes it. It leaves the transaction it joined when it
// opened, whatever its statement names by the time it closes, and a query
// or transaction destroyed in any order leaves nothing behind that the other
// would touch later (a memory error under AddressSanitizer, a query closed
// by a transaction it no longer reads on in any build).
#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <stdexcept>

#include "platform/db/Query.h"
#include "platform/db/Statement.h"
#include "testing/core/TempArchive.h"

namespace {

struct Archivio {
    testing_support::TempArchive a;
    std::unique_ptr<plat::Database> db = a.attachAgain();
    std::unique_ptr<plat::Transaction> prima = std::make_unique<plat::Transaction>(db.get());
    plat::Transaction seconda{db.get()};
    Archivio()
    {
        a.exec(QStringLiteral("CREATE TABLE T (ID INTEGER NOT NULL PRIMARY KEY, V VARCHAR(10))"));
        a.exec(QStringLiteral("EXECUTE BLOCK AS DECLARE I INTEGER = 1; BEGIN WHILE (I <= 300) DO BEGIN "
                              "INSERT INTO T VALUES (:I, 'v'); I = I + 1; END END"));
        db->defaultTransaction = prima.get();
    }
    // A query on `tr` (none: the database's default transaction), read in
    // part (its cursor stays open), as a list stands.
    std::unique_ptr<plat::Query> lista(plat::Transaction* tr = nullptr,
                                       const std::function<void(plat::Query&)>& apri = {})
    {
        auto q = std::make_unique<plat::Query>(db.get(), tr);
        q->setSql(QStringLiteral("SELECT ID, V FROM T ORDER BY ID"));
        q->fetchBatch = 20;
        if (apri) apri(*q);
        else q->open();
        return q;
    }
};

void aperta(plat::Query& q) { q.open(); }
void apertaAllaRiga(plat::Query& q) { ASSERT_TRUE(q.openAt(QStringLiteral("ID"), 150)); }

} // namespace

TEST(TransactionClients, AQueryLeavesTheTransactionItJoinedWhateverItsStatementNamesAtItsClose)
{
    // Opened from the start or around a row (its two statements of the
    // list's parts), each on the default transaction, which changes while
    // the query is open.
    const struct {
        const char* nome;
        void (*apri)(plat::Query&);
    } casi[] = {{"from its start", aperta}, {"around a row", apertaAllaRiga}};
    for (const auto& c : casi) {
        SCOPED_TRACE(c.nome);
        Archivio x;
        std::unique_ptr<plat::Query> q = x.lista(nullptr, c.apri);
        ASSERT_TRUE(q->active());
        x.db->defaultTransaction = &x.seconda;
        q->close();
        // Opened again, now on the other transaction: the end of the one it
        // left closes it no longer.
        q->open();
        x.prima->commit();
        EXPECT_TRUE(q->active());
        q->next();
        EXPECT_FALSE(q->eof());
        x.seconda.commit();
        EXPECT_FALSE(q->active());

        // Destroyed while open after the change: the first transaction's
        // end and destruction touch nothing of it.
        x.db->defaultTransaction = x.prima.get();
        q = x.lista(nullptr, c.apri);
        x.db->defaultTransaction = &x.seconda;
        q.reset();
        EXPECT_NO_THROW(x.prima->commit());
        x.prima.reset();
    }
}

TEST(TransactionClients, EveryOrderOfDestructionLeavesNothingBehind)
{
    // A query whose close raises (its hook refuses) is destroyed: it leaves
    // its transaction all the same.
    {
        Archivio x;
        std::unique_ptr<plat::Query> q = x.lista();
        q->beforeClose = [](plat::Dataset&) { throw std::runtime_error("rifiutata"); };
        q.reset();
        EXPECT_NO_THROW(x.prima->commit());
    }
    // One query's end destroys another of the same transaction: the
    // transaction's end does not reach the one destroyed.
    for (int fine = 0; fine < 3; ++fine) {
        SCOPED_TRACE(fine);
        Archivio x;
        std::unique_ptr<plat::Query> a = x.lista(), b = x.lista();
        plat::Query* primo = a.get() < b.get() ? a.get() : b.get();
        std::unique_ptr<plat::Query>& altro = primo == a.get() ? b : a;
        primo->afterClose = [&altro](plat::Dataset&) { altro.reset(); };
        if (fine == 0) x.prima->commit();
        else if (fine == 1) x.prima->rollback();
        else x.prima.reset();
        EXPECT_FALSE(primo->active());
        EXPECT_EQ(altro, nullptr);
    }
    // The transaction destroyed first, with a query on it whose close
    // raises: the destruction ends the transaction without raising, and the
    // query, destroyed later, touches nothing of it.
    {
        Archivio x;
        std::unique_ptr<plat::Query> q = x.lista(x.prima.get());
        q->beforeClose = [](plat::Dataset&) { throw std::runtime_error("rifiutata"); };
        x.prima.reset();
        q->beforeClose = nullptr;
        q->setTransaction(&x.seconda);
        q->open();
        EXPECT_TRUE(q->active());
        q.reset();
        EXPECT_NO_THROW(x.seconda.commit());
    }
    // The transaction destroyed first with a query open on it (closed by
    // the end), then the query opened on another and destroyed.
    {
        Archivio x;
        std::unique_ptr<plat::Query> q = x.lista(x.prima.get());
        x.prima.reset();
        EXPECT_FALSE(q->active());
        q->setTransaction(&x.seconda);
        q->open();
        EXPECT_TRUE(q->active());
        q.reset();
        EXPECT_NO_THROW(x.seconda.commit());
    }
}
