#include <gtest/gtest.h>

#include "framework/db/tests/PrintQt.h"

#include "framework/db/TransazioneBreve.h"
#include "platform/db/Statement.h"
#include "testing/core/TempArchive.h"

using testing_support::TempArchive;
using warf::TransazioneLettura;

namespace {

QVariant valore(plat::Database& db, plat::Transaction* tr, const QString& sql)
{
    plat::Statement s(&db, tr);
    s.setSql(sql);
    s.execQuery();
    const QVariant v = s.eof() ? QVariant() : s.field(0).v;
    s.close();
    return v;
}

} // namespace

// Both kinds see what others commit while they last; the read-only one is
// one for the engine (it refuses a write), the other writes and forgets.
TEST(TransazioneLettura, SeesWhatOthersCommitAndTheReadOnlyOneRefusesWrites)
{
    TempArchive a;
    a.exec(QStringLiteral("CREATE TABLE T (ID INTEGER NOT NULL PRIMARY KEY)"));
    for (const bool soloLetture : {false, true}) {
        SCOPED_TRACE(soloLetture ? "read-only" : "read-write");
        a.exec(QStringLiteral("DELETE FROM T"));
        TransazioneLettura t(&a.db(), soloLetture);
        const QString conta = QStringLiteral("SELECT COUNT(*) FROM T");
        EXPECT_EQ(valore(a.db(), t.get(), conta).toInt(), 0);
        a.exec(QStringLiteral("INSERT INTO T (ID) VALUES (1)"));
        EXPECT_EQ(valore(a.db(), t.get(), conta).toInt(), 1) << "a commit made meanwhile is seen";
        EXPECT_EQ(valore(a.db(), t.get(),
                         QStringLiteral("SELECT MON$READ_ONLY FROM MON$TRANSACTIONS WHERE MON$TRANSACTION_ID = "
                                        "CURRENT_TRANSACTION"))
                      .toInt(),
                  soloLetture ? 1 : 0);
        plat::Statement scrivi(&a.db(), t.get());
        scrivi.setSql(QStringLiteral("UPDATE T SET ID = ID"));
        if (soloLetture) EXPECT_THROW(scrivi.execQuery(), plat::DbError);
        else EXPECT_NO_THROW(scrivi.execQuery());
    }
}

// A row looked up reads what is committed when it runs: a commit of another
// attachment made after the attachment's read transaction began, not the
// caller's own uncommitted update of the row (which does not make it wait);
// and the look-up starts no transaction of its own.
TEST(LeggiRiga, ReadsWhatIsCommittedWhenItRunsAndStartsNoTransaction)
{
    TempArchive a;
    a.exec(QStringLiteral("CREATE TABLE T (ID INTEGER NOT NULL PRIMARY KEY, V VARCHAR(10))"));
    a.exec(QStringLiteral("INSERT INTO T VALUES (1, 'uno')"));
    plat::Database& db = a.db();
    const std::unique_ptr<plat::Database> altra = a.attachAgain();
    const auto leggi = [&db](int id) {
        QString v = QStringLiteral("<nessuna>");
        warf::LeggiRiga(db, QStringLiteral("SELECT V FROM T WHERE ID = :ID"), {{QStringLiteral("ID"), id}},
                        [&v](const plat::Statement& s) { v = warf::TestoCampo(s, "V"); });
        return v;
    };
    const auto prossima = [&db] {
        plat::Transaction t(&db);
        return valore(db, &t, QStringLiteral("SELECT MON$NEXT_TRANSACTION FROM MON$DATABASE")).toLongLong();
    };
    EXPECT_EQ(leggi(1), QStringLiteral("uno"));
    {
        plat::Transaction t(altra.get());
        plat::Statement s(altra.get(), &t);
        s.setSql(QStringLiteral("UPDATE T SET V = 'due' WHERE ID = 1"));
        s.execQuery();
        t.commit();
    }
    plat::Transaction propria(&db);
    propria.params = {QStringLiteral("isc_tpb_concurrency"), QStringLiteral("isc_tpb_nowait")};
    plat::Statement s(&db, &propria);
    s.setSql(QStringLiteral("UPDATE T SET V = 'tre' WHERE ID = 1"));
    s.execQuery();
    const qint64 prima = prossima();
    EXPECT_EQ(leggi(1), QStringLiteral("due"));
    EXPECT_EQ(leggi(2), QStringLiteral("<nessuna>"));
    EXPECT_FALSE(warf::LeggiRiga(db, QStringLiteral("SELECT V FROM T WHERE ID = 2"), {}));
    // Only the counter's own reading.
    EXPECT_EQ(prossima() - prima, 1);
    propria.commit();
    EXPECT_EQ(leggi(1), QStringLiteral("tre"));
}
