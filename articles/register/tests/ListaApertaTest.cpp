// The article register left open at its first page while another user
// works: its list holds back none of the engine's collection, shows what
// the other user committed once refreshed, and its later rows as stored
// when they are fetched.
#include <gtest/gtest.h>

#include "articles/register/MagForm.h"
#include "platform/ui/Messages.h"
#include "testing/articles/ArticoliProva.h"
#include "testing/core/Schermate.h"

using namespace warf;

namespace {

QString descrizione(TMagForm& f, const QString& codice)
{
    if (!f.QueryMag.locate(QStringLiteral("CODICE"), codice)) return QStringLiteral("(assente)");
    return f.QueryMag.fieldByName(QStringLiteral("DESCRIZIONE1")).asString();
}

} // namespace

TEST(ListaAperta, TheRegisterLeftAtItsFirstPageHoldsNoSnapshotAndShowsAnotherUsersChangeAfterAggiorna)
{
    testing_support::ArticoliProva a;
    a.exec(QStringLiteral("EXECUTE BLOCK AS DECLARE I INTEGER = 1; BEGIN WHILE (I <= 600) DO BEGIN "
                          "INSERT INTO ANAMAG (ID, CODICE, DESCRIZIONE1) VALUES (1000 + :I, 'Z' || LPAD(:I, 4, '0'), "
                          "'Prima'); I = I + 1; END END"));
    plat::ScriptedMessages msg;
    std::unique_ptr<TMagForm> f(TMagForm::CreateConModulo(a.modulo()));
    f->show();
    testing_support::ProcessaEventi();
    ASSERT_TRUE(f->QueryMag.active());
    ASSERT_FALSE(f->QueryMag.allFetched()) << "the list stands at its first page, its cursor open";
    const QString primo = f->QueryMag.fieldByName(QStringLiteral("CODICE")).asString();

    // Another user changes the first article and keeps working.
    const qint64 prima = a.sql(QStringLiteral("SELECT CURRENT_TRANSACTION FROM RDB$DATABASE")).toLongLong();
    a.exec(QStringLiteral("UPDATE ANAMAG SET DESCRIZIONE1 = 'Cambiata' WHERE CODICE = '%1'").arg(primo));
    a.exec(QStringLiteral("UPDATE ANAMAG SET DESCRIZIONE1 = 'Dopo' WHERE CODICE = 'Z0600'"));
    for (int i = 0; i < 30; ++i) a.exec(QStringLiteral("UPDATE ANAMAG SET DESCRIZIONE1 = 'Giro %1' WHERE CODICE = 'Z0599'").arg(i));
    testing_support::ProcessaEventi();
    EXPECT_GT(a.sql(QStringLiteral("SELECT MON$OLDEST_SNAPSHOT FROM MON$DATABASE")).toLongLong(), prima)
        << "no transaction of the open window keeps the oldest snapshot";
    EXPECT_FALSE(f->QueryMag.allFetched());

    // Rows fetched later are read as stored then; the row shown is
    // refreshed by "Aggiorna".
    EXPECT_EQ(descrizione(*f, QStringLiteral("Z0600")), QStringLiteral("Dopo"));
    ASSERT_NE(f->Frame1->ButtonAggiorna, nullptr);
    f->QueryMag.first();
    f->Frame1->ButtonAggiorna->click();
    EXPECT_EQ(descrizione(*f, primo), QStringLiteral("Cambiata"));
    EXPECT_TRUE(msg.texts().isEmpty()) << msg.texts().join(QLatin1Char('|')).toStdString();
}
