// The mark of a job that leaves the house: taken by one user at a time,
// refused at once to a second, taken over (and said so) when its holder
// died without releasing it.
#include "documents/core/incorso/MarcaInCorso.h"

#include <gtest/gtest.h>
#include <memory>

#include "framework/db/Schema.h"
#include "testing/core/TempArchive.h"

using warf::TMarcaInCorso;
using Esito = TMarcaInCorso::TEsito;

namespace {

class MarcaInCorsoTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        warf::Schema s;
        warf::DichiaraTabellaMarche(s);
        warf::applySchema(archivio.db(), s);
        altro = archivio.attachAgain();
    }
    QString righe() { return archivio.scalar(QStringLiteral("SELECT COUNT(*) FROM MARCHEINCORSO")); }

    testing_support::TempArchive archivio;
    std::unique_ptr<plat::Database> altro;
};

TEST_F(MarcaInCorsoTest, OneHolderAtATimeAndTheSecondRefusedAtOnce)
{
    TMarcaInCorso a(archivio.db(), QStringLiteral("FTE"), 7, 1);
    TMarcaInCorso b(*altro, QStringLiteral("FTE"), 7, 2);
    ASSERT_EQ(a.Prendi(QStringLiteral("file.xml")), Esito::Presa);
    // Committed before the job starts: a third attachment sees it.
    EXPECT_EQ(righe(), QStringLiteral("1"));
    EXPECT_EQ(b.Prendi(), Esito::Occupata);
    EXPECT_FALSE(b.Tenuta());
    // Another document, or another job on the same one, is free.
    TMarcaInCorso altroDocumento(*altro, QStringLiteral("FTE"), 8, 2);
    TMarcaInCorso altroLavoro(*altro, QStringLiteral("SCONTRINO"), 7, 2);
    EXPECT_EQ(altroDocumento.Prendi(), Esito::Presa);
    EXPECT_EQ(altroLavoro.Prendi(), Esito::Presa);
    altroDocumento.Rilascia();
    altroLavoro.Rilascia();
    // Released: gone, and the next one takes it as new.
    a.Rilascia();
    EXPECT_EQ(righe(), QStringLiteral("0"));
    EXPECT_EQ(b.Prendi(), Esito::Presa);
    EXPECT_EQ(b.DettaglioPrecedente(), QString());
    EXPECT_EQ(TMarcaInCorso::TestoOccupata(), QStringLiteral("Documento in elaborazione da parte di un altro utente"));
}

// A holder whose attachment ends without releasing (its process killed)
// leaves the row: the next attempt takes it over with what was recorded,
// and from then on holds it against a third.
TEST_F(MarcaInCorsoTest, AMarkLeftByADeadHolderIsTakenOverAndSaidSo)
{
    {
        auto morto = archivio.attachAgain();
        TMarcaInCorso m(*morto, QStringLiteral("FTE"), 7, 3);
        ASSERT_EQ(m.Prendi(QStringLiteral("IT01_00001.xml")), Esito::Presa);
        morto->disconnect();
    }
    EXPECT_EQ(righe(), QStringLiteral("1"));
    TMarcaInCorso b(*altro, QStringLiteral("FTE"), 7, 2);
    ASSERT_EQ(b.Prendi(QStringLiteral("di b")), Esito::Ripresa);
    EXPECT_EQ(b.DettaglioPrecedente(), QStringLiteral("IT01_00001.xml"));
    EXPECT_EQ(b.UtentePrecedente(), 3);
    EXPECT_TRUE(b.DataOraPrecedente().isValid());
    TMarcaInCorso c(archivio.db(), QStringLiteral("FTE"), 7, 1);
    EXPECT_EQ(c.Prendi(), Esito::Occupata);
    b.Rilascia();
    EXPECT_EQ(c.Prendi(), Esito::Presa);
    // A mark still held when its object ends is released with it.
    {
        TMarcaInCorso d(*altro, QStringLiteral("FTE"), 9, 2);
        ASSERT_EQ(d.Prendi(), Esito::Presa);
    }
    TMarcaInCorso e(archivio.db(), QStringLiteral("FTE"), 9, 1);
    EXPECT_EQ(e.Prendi(), Esito::Presa);
}

} // namespace
