// An archive that already holds two progressive rows for one article,
// warehouse and opening gets the unique key of PROGMAG by the upgrade: the
// rows merged into one, whose figures are the full recalculation's, and a
// line in the maintenance log.
#include <gtest/gtest.h>

#include "framework/db/Schema.h"
#include "testing/magazzino/ArchivioStoricoMagazzino.h"
#include "warehouse/data/SchemaMagazzino.h"

using testing_support::ArchivioStoricoMagazzino;

TEST(ProgressiviDoppi, AnArchiveRepeatingAKeyIsUpgradedToOneRowEqualToTheRecalculation)
{
    ArchivioStoricoMagazzino a;
    a.apertura(1, 1, QDate(2023, 1, 1), QDate(2022, 12, 31));
    a.RicalcoloCompleto();
    const ArchivioStoricoMagazzino::Righe attese = a.RigheProgMag();
    // An archive of before the key: a second row of A1 and of A2 "S" in
    // warehouse 1 (opening 0, closed by opening 1), and spoilt figures on
    // the first ones.
    a.esegui(QStringLiteral("DROP INDEX PROGMAG_CHIAVE"));
    a.esegui(QStringLiteral("INSERT INTO PROGMAG (ID, MAGAZZINO, IDAPERTURA, CODICE, ESTENSIONE, QUANTITAPRESENTE, "
                            "PREZZOMEDIO) SELECT GEN_ID(IDPROGMAGCOUNTER, 1), MAGAZZINO, IDAPERTURA, CODICE, ESTENSIONE, "
                            "999, 1 FROM PROGMAG WHERE MAGAZZINO = 1 AND (CODICE = 'A1' OR ESTENSIONE = 'S')"));
    a.esegui(QStringLiteral("UPDATE PROGMAG SET QUANTITAPRESENTE = 5, QVENDUTA = 0 WHERE CODICE = 'A1'"));
    ASSERT_GT(a.scalare(QStringLiteral("SELECT COUNT(*) FROM PROGMAG")).toInt(), int(attese.size()));

    warf::Schema s;
    warf::DichiaraSchemaMagazzino(s);
    const warf::SchemaChanges c = warf::applySchema(a.Connessione(), s);
    EXPECT_TRUE(c.createdIndexes.contains(QStringLiteral("PROGMAG_CHIAVE")));
    EXPECT_EQ(a.scalare(QStringLiteral("SELECT RDB$UNIQUE_FLAG FROM RDB$INDICES WHERE RDB$INDEX_NAME = 'PROGMAG_CHIAVE'")),
              QStringLiteral("1"));
    // The rows of the lowest IDs stay, with the recalculation's figures.
    EXPECT_EQ(ArchivioStoricoMagazzino::Differenza(attese, a.RigheProgMag()), "");
    ASSERT_EQ(c.maintenanceLines.size(), 1);
    EXPECT_EQ(c.maintenanceLines.front(),
              QStringLiteral("Unite 4 righe doppie in 2 righe (magazzino, apertura, codice, estensione), ricalcolate dai movimenti"));
    EXPECT_EQ(a.scalare(QStringLiteral("SELECT OGGETTO || ': ' || TESTO FROM LOGMANUTENZIONE")),
              QStringLiteral("PROGMAG: ") + c.maintenanceLines.front());
    // Once upgraded, a second row of a key is refused.
    EXPECT_ANY_THROW(a.esegui(QStringLiteral("INSERT INTO PROGMAG (ID, MAGAZZINO, IDAPERTURA, CODICE) VALUES "
                                             "(GEN_ID(IDPROGMAGCOUNTER, 1), 1, 0, 'A1')")));
}
