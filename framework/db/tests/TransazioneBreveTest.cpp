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
