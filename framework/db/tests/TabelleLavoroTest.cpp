// Shared work tables: created from their declaration, emptied, dropped,
// and held against a second user by their semaphore.
#include <gtest/gtest.h>

#include "framework/db/tests/PrintQt.h"

#include "framework/db/AmbitoScrittura.h"
#include "framework/db/TabelleLavoro.h"
#include "testing/core/TempArchive.h"

using testing_support::TempArchive;

namespace {

// Exercises TTabellaLavoro on a temporary archive, with two table shapes. The first two tests use
// a plain table and check its life cycle and its holding by one user number at a time. The others
// run on the Sessioni fixture, whose table keeps the rows of several runs side by side, told apart
// by a session code. There scrivi inserts through ScriviSessione and righe reads the outcome back
// with plain SQL, independently of the object under test.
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

    // A name that is not a plain identifier is refused by the constructor, so no object exists on
    // which Crea or Elimina could run it.
    warf::TableDecl cattivo = dichiarazione();
    cattivo.name = QStringLiteral("T; DROP TABLE X");
    EXPECT_THROW(warf::TTabellaLavoro(a.db(), cattivo, 1), std::exception);
}

TEST(TTabellaLavoro, ASecondUserIsRefusedWhileTheFirstHoldsIt)
{
    TempArchive a;
    // The second user works through its own attachment to the same archive, so the hold must be
    // visible across connections.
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

namespace {

warf::TableDecl dichiarazioneSessioni()
{
    warf::TableDecl t;
    t.name = QStringLiteral("TMP_SESSIONI");
    t.columns = {warf::Colonna("SESSIONE", "INTEGER", true), warf::Colonna("NRIGA", "INTEGER", true),
                 warf::Colonna("TESTO", "VARCHAR(5)"), warf::Colonna("DATA", "DATE")};
    return t;
}

struct Sessioni : ::testing::Test {
    void SetUp() override { t.Crea(); }   // the table with its generator
    QString righe() { return a.scalar(QStringLiteral("SELECT LIST(SESSIONE || ':' || NRIGA, ' ') FROM "
                                                     "(SELECT SESSIONE, NRIGA FROM TMP_SESSIONI ORDER BY 1, 2)")); }
    // Declared before t: the table object is built on a.db() and must be destroyed before the
    // archive.
    TempArchive a;
    warf::TTabellaLavoro t{a.db(), dichiarazioneSessioni(), 1,
                           warf::TChiaveSessione{QStringLiteral("SESSIONE"), QStringLiteral("TMP_SESSIONI_COUNTER")}};
};

// Row i gets NRIGA i + 1. Only the second row binds TESTO, and DATA is never bound, so with n = 1
// the testo argument has no effect.
void scrivi(warf::TTabellaLavoro& t, qint64 sessione, int n, const QString& testo = QStringLiteral("x"))
{
    t.ScriviSessione(sessione, {QStringLiteral("NRIGA"), QStringLiteral("TESTO"), QStringLiteral("DATA")}, n,
                     [&](int i, warf::ParametriSql& v) {
                         v = {{QStringLiteral("NRIGA"), i + 1}};
                         if (i == 1) v.emplace_back(QStringLiteral("TESTO"), testo);
                     });
}

TEST_F(Sessioni, EachRunTakesItsCodeAndDeletingOneLeavesTheOthers)
{
    const qint64 primo = t.NuovaSessione(), secondo = t.NuovaSessione();
    EXPECT_EQ(secondo, primo + 1);
    scrivi(t, primo, 2);
    scrivi(t, secondo, 1);
    EXPECT_EQ(righe(), QStringLiteral("1:1 1:2 2:1"));
    EXPECT_EQ(a.scalar(QStringLiteral("SELECT COUNT(*) FROM TMP_SESSIONI WHERE TESTO IS NULL AND DATA IS NULL")), "2")
        << "a value left unbound is written as null";
    t.EliminaSessione(primo);
    EXPECT_EQ(righe(), QStringLiteral("2:1"));
}

TEST_F(Sessioni, ThePurgeReachesSessionsThatManyCodesOlder)
{
    for (qint64 s : {100, 499, 500, 501, 1000}) scrivi(t, s, 1);
    // The limit is 1000 - 500 = 500, inclusive: 100, 499 and 500 go, 501 stays.
    t.EliminaSessione(1000, 500);
    EXPECT_EQ(righe(), QStringLiteral("501:1")) << "1000 itself and every code up to 500 go";
}

TEST_F(Sessioni, AFailingRowLeavesNoRowOfTheSession)
{
    scrivi(t, 7, 1);
    // Row 1 binds no text and is valid; row 2 puts 12 characters into VARCHAR(5) and fails. Row 1
    // must vanish with it, while session 7 stays.
    EXPECT_THROW(scrivi(t, 8, 3, QStringLiteral("troppo lungo")), warf::ErroreScrittura);
    EXPECT_EQ(righe(), QStringLiteral("7:1"));
}

} // namespace
