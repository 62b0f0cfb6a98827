// Shared work tables: created from their declaration, emptied, dropped,
// and held against a second user by their semaphore.
#include <gtest/gtest.h>

#include "framework/db/tests/PrintQt.h"

#include "framework/db/TabelleLavoro.h"
#include "testing/core/TempArchive.h"

using testing_support::TempArchive;

namespace {

warf::TableDecl dichiarazione()
{
    warf::TableDecl t;
    t.name = QStringLiteral("TMP_LAVORO");
    t.columns = {warf::Colonna("CODICE", "VARCHAR(30)"), warf::Colonna("Q", "DECIMAL(15,2)")};
    return t;
}

TEST(TTabellaLavoro, CreateEmptyDropFromTheDeclaration)
{
    TempArchive a;
    warf::TTabellaLavoro t(a.db(), dichiarazione(), 1);
    EXPECT_EQ(t.Nome(), "TMP_LAVORO");
    EXPECT_FALSE(t.Esiste());
    t.Crea();
    EXPECT_TRUE(t.Esiste());
    a.exec(QStringLiteral("INSERT INTO TMP_LAVORO (CODICE, Q) VALUES ('A', 2.5)"));
    t.Crea();   // already there: kept with its rows
    EXPECT_EQ(a.scalar(QStringLiteral("SELECT COUNT(*) FROM TMP_LAVORO")), "1");
    t.Svuota();
    EXPECT_EQ(a.scalar(QStringLiteral("SELECT COUNT(*) FROM TMP_LAVORO")), "0");
    t.Elimina();
    EXPECT_FALSE(t.Esiste());
    EXPECT_THROW(t.Elimina(), std::exception);

    warf::TableDecl cattivo = dichiarazione();
    cattivo.name = QStringLiteral("T; DROP TABLE X");
    EXPECT_THROW(warf::TTabellaLavoro(a.db(), cattivo, 1), std::exception);
}

TEST(TTabellaLavoro, ASecondUserIsRefusedWhileTheFirstHoldsIt)
{
    TempArchive a;
    auto altra = a.attachAgain();
    warf::TTabellaLavoro primo(a.db(), dichiarazione(), 1);
    warf::TTabellaLavoro secondo(*altra, dichiarazione(), 2);
    QString m;
    ASSERT_TRUE(primo.Occupa(m)) << m.toStdString();
    EXPECT_TRUE(primo.Occupa(m)) << "taken again by its holder";
    EXPECT_FALSE(secondo.Occupa(m));
    EXPECT_EQ(m, QString::fromUtf8("Attenzione: la tabella di appoggio TMP_LAVORO è in uso da un altro utente. "
                                   "Riprovare più tardi."));
    primo.Libera();
    EXPECT_TRUE(secondo.Occupa(m));
    EXPECT_TRUE(secondo.Occupata());
    EXPECT_FALSE(primo.Occupa(m));
}

} // namespace
