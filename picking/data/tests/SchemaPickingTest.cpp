// The serial register keyed by the unit's code: a kit unit without barcode
// is stored, a barcode stays unique, and a register keyed by its barcode
// moves to the code with every unit numbered.
#include <gtest/gtest.h>

#include "picking/data/SchemaPicking.h"
#include "platform/db/Database.h"
#include "testing/core/TempArchive.h"

using testing_support::TempArchive;

namespace {

warf::Schema SchemaPicking()
{
    warf::Schema s;
    warf::DichiaraSchemaPicking(s);
    return s;
}

} // namespace

TEST(RegistroSeriali, KitUnitsNeedNoBarcodeAndBarcodesStayUnique)
{
    TempArchive a;
    warf::applySchema(a.db(), SchemaPicking());
    // On a new database the generator hands out 1, 2 and 3, so the component's CODICEKIT of 1
    // points to the kit unit of the first insert.
    a.execAll({
        QStringLiteral("INSERT INTO ANASERMAG (CODICESERIALE, CODICEARTICOLO, TIPOARTICOLO, PRESENTE, RIFLCREAZIONE) VALUES "
                       "(GEN_ID(CODICEANASERMAGCOUNTER, 1), 'KIT', 'K', 1, 7)"),
        QStringLiteral("INSERT INTO ANASERMAG (CODICESERIALE, CODICEARTICOLO, TIPOARTICOLO, PRESENTE, CODICEKIT) VALUES "
                       "(GEN_ID(CODICEANASERMAGCOUNTER, 1), 'COMP', 'C', 0, 1)"),
        QStringLiteral("INSERT INTO ANASERMAG (CODICESERIALE, CODICEBARCODE, CODICEARTICOLO) VALUES "
                       "(GEN_ID(CODICEANASERMAGCOUNTER, 1), 'ABC0000000000000000001', 'ART')"),
    });
    EXPECT_EQ(a.scalar(QStringLiteral("SELECT COUNT(*) FROM ANASERMAG WHERE CODICEBARCODE IS NULL")), QStringLiteral("2"));
    // The generator gives a code not yet used, so the refusal can come just from the repeated
    // barcode.
    EXPECT_THROW(a.exec(QStringLiteral("INSERT INTO ANASERMAG (CODICESERIALE, CODICEBARCODE) VALUES "
                                       "(GEN_ID(CODICEANASERMAGCOUNTER, 1), 'ABC0000000000000000001')")),
                 plat::DbError);
    // Code 1 belongs to the kit unit and a missing barcode is allowed, which leaves the primary
    // key as the reason for the refusal.
    EXPECT_THROW(a.exec(QStringLiteral("INSERT INTO ANASERMAG (CODICESERIALE, CODICEARTICOLO) VALUES (1, 'X')")), plat::DbError);
}

TEST(RegistroSeriali, ARegisterKeyedByBarcodeMovesToTheCode)
{
    TempArchive a;
    // With the barcode as key, CODICESERIALE may be empty or repeated. The three rows cover a
    // missing code, a good one and a duplicate of it.
    a.execAll({
        QStringLiteral("CREATE TABLE ANASERMAG (CODICEBARCODE VARCHAR(40) NOT NULL, CODICEARTICOLO VARCHAR(30), "
                       "CODICESERIALE INTEGER, CONSTRAINT ANASERMAG_CHIAVEPRIMARIA PRIMARY KEY (CODICEBARCODE))"),
        QStringLiteral("INSERT INTO ANASERMAG VALUES ('B1', 'A', NULL)"),
        QStringLiteral("INSERT INTO ANASERMAG VALUES ('B2', 'A', 5)"),
        QStringLiteral("INSERT INTO ANASERMAG VALUES ('B3', 'A', 5)"),
    });
    const warf::SchemaChanges c = warf::applySchema(a.db(), SchemaPicking());
    ASSERT_EQ(c.maintenanceLines.size(), 1);
    EXPECT_EQ(c.maintenanceLines[0],
              QString::fromUtf8("Registro seriali chiavato per codice seriale: 2 unità numerate dal generatore "
                                "CODICEANASERMAGCOUNTER"));
    // B2 keeps its 5; B1 (none) and B3 (a repeated 5) follow it.
    EXPECT_EQ(a.scalar(QStringLiteral("SELECT CODICESERIALE FROM ANASERMAG WHERE CODICEBARCODE = 'B2'")), QStringLiteral("5"));
    // Numbering goes on above the highest code present, 5, so the two units numbered here get 6
    // and 7. Which of them gets 6 is not checked.
    EXPECT_EQ(a.scalar(QStringLiteral("SELECT LIST(CODICESERIALE, ',') FROM (SELECT CODICESERIALE FROM ANASERMAG ORDER BY 1)")),
              QStringLiteral("5,6,7"));
    // The generator was left at 7, so a plain insert gets 8 and does not run into a unit numbered
    // by the move.
    a.exec(QStringLiteral("INSERT INTO ANASERMAG (CODICESERIALE, CODICEARTICOLO) VALUES (GEN_ID(CODICEANASERMAGCOUNTER, 1), 'KIT')"));
    EXPECT_EQ(a.scalar(QStringLiteral("SELECT MAX(CODICESERIALE) FROM ANASERMAG")), QStringLiteral("8"));
    // 99 is free, so the failure shows that the barcode stays unique after it stops being the
    // primary key.
    EXPECT_THROW(a.exec(QStringLiteral("INSERT INTO ANASERMAG (CODICESERIALE, CODICEBARCODE) VALUES (99, 'B1')")), plat::DbError);
    // A second run finds the register already keyed by the code and reports no maintenance.
    EXPECT_TRUE(warf::applySchema(a.db(), SchemaPicking()).maintenanceLines.isEmpty());
}
