// Bank codes are whole numbers: an archive that kept them as texts of
// digits has its banks converted once, with their key; one holding another
// code is left as it was.
#include <gtest/gtest.h>

#include "framework/db/Schema.h"
#include "parties/data/SchemaCliFor.h"
#include "platform/db/Database.h"
#include "testing/core/AttaccoProva.h"
#include "testing/fw/TestInstallation.h"

using testing_support::TestInstallation;

namespace {

const char* const kBancheTesto =
    "CREATE TABLE BANCHE (CODICE VARCHAR(10) NOT NULL, DESCRIZIONE VARCHAR(55), "
    "CONSTRAINT BANCHE_PK PRIMARY KEY (CODICE))";

warf::Schema schemaCliFor()
{
    warf::Schema s;
    warf::DichiaraSchemaCliFor(s);
    return s;
}

// The renumbering on an attachment of its own, as the installer runs it.
void rinumera(TestInstallation& inst)
{
    plat::Database db;
    testing_support::ApriArchivioProva(db, inst.companyArchive());
    warf::RinumeraBancheDemo(db);
    db.disconnect();
}

QString tipoCodice(TestInstallation& inst)
{
    return inst.companyScalar(QStringLiteral(
        "SELECT F.RDB$FIELD_TYPE FROM RDB$RELATION_FIELDS R JOIN RDB$FIELDS F ON F.RDB$FIELD_NAME = R.RDB$FIELD_SOURCE "
        "WHERE R.RDB$RELATION_NAME = 'BANCHE' AND R.RDB$FIELD_NAME = 'CODICE'"));
}

// From the old archive, and from one whose conversion stopped after the
// work column was made.
TEST(CodiciBanche, TextsOfDigitsBecomeTheIntegerKey)
{
    for (const bool ripresa : {false, true}) {
        SCOPED_TRACE(ripresa ? "taken up again" : "first run");
        TestInstallation inst;
        inst.companyExec(ripresa ? QStringLiteral("CREATE TABLE BANCHE (CODICE VARCHAR(10) NOT NULL, DESCRIZIONE VARCHAR(55), "
                                                  "\"W$CODICE\" INTEGER NOT NULL, CONSTRAINT BANCHE_PK PRIMARY KEY (CODICE))")
                                 : QString::fromLatin1(kBancheTesto));
        for (const char* riga : {"'1', 'Banca Uno'", "' 07', 'Banca Sette'"})
            inst.companyExec(QStringLiteral("INSERT INTO BANCHE VALUES (%1%2)")
                                 .arg(QLatin1String(riga), ripresa ? QStringLiteral(", 0") : QString()));
        inst.applyCompanySchema(schemaCliFor());
        EXPECT_EQ(tipoCodice(inst), QStringLiteral("8"));   // INTEGER
        EXPECT_EQ(inst.companyScalar(QStringLiteral("SELECT LIST(CODICE || '=' || DESCRIZIONE, ';') FROM "
                                                    "(SELECT CODICE, DESCRIZIONE FROM BANCHE ORDER BY CODICE)")),
                  QStringLiteral("1=Banca Uno;7=Banca Sette"));
        // Still the key: a second bank 7 is refused, a bank without a code too.
        EXPECT_THROW(inst.companyExec(QStringLiteral("INSERT INTO BANCHE (CODICE, DESCRIZIONE) VALUES (7, 'Doppia')")),
                     plat::DbError);
        EXPECT_THROW(inst.companyExec(QStringLiteral("INSERT INTO BANCHE (DESCRIZIONE) VALUES ('Senza codice')")), plat::DbError);
        // A second run keeps them.
        inst.applyCompanySchema(schemaCliFor());
        EXPECT_EQ(inst.companyScalar(QStringLiteral("SELECT COUNT(*) FROM BANCHE")), QStringLiteral("2"));
    }
}

// A letter, or a blank where the key needs a value.
TEST(CodiciBanche, AnotherCodeStopsTheConversionBeforeAnythingChanged)
{
    for (const char* altro : {"B02", " "}) {
        TestInstallation inst;
        inst.companyExec(QString::fromLatin1(kBancheTesto));
        inst.companyExec(QStringLiteral("INSERT INTO BANCHE VALUES ('1', 'Banca Uno')"));
        inst.companyExec(QStringLiteral("INSERT INTO BANCHE VALUES ('%1', 'Banca Due')").arg(QLatin1String(altro)));
        try {
            inst.applyCompanySchema(schemaCliFor());
            ADD_FAILURE() << "converted with " << altro;
        } catch (const plat::DbError& e) {
            EXPECT_TRUE(e.text().startsWith(QStringLiteral("La colonna BANCHE.CODICE contiene il valore \"%1\"")
                                                .arg(QLatin1String(altro))))
                << e.text().toStdString();
        }
        EXPECT_EQ(inst.companyScalar(QStringLiteral("SELECT COUNT(*) FROM BANCHE")), QStringLiteral("2"));
        EXPECT_EQ(tipoCodice(inst), QStringLiteral("37")) << altro;   // still VARCHAR
    }
}

// An archive of the earlier demo: its banks take the current demo numbers,
// and the parties naming them follow; a bank of the user's stays.
TEST(CodiciBanche, TheEarlierDemoBanksTakeTheirNumbersFirst)
{
    TestInstallation inst;
    inst.companyExec(QStringLiteral("CREATE TABLE BANCHE (CODICE VARCHAR(10) NOT NULL PRIMARY KEY, DESCRIZIONE VARCHAR(55), "
                                    "CODICENSBANCACOLL VARCHAR(10))"));
    inst.companyExec(QStringLiteral("CREATE TABLE CLIENTI (CODICE VARCHAR(10) NOT NULL PRIMARY KEY, CODICEBANCA VARCHAR(10))"));
    inst.companyExec(QStringLiteral("INSERT INTO BANCHE VALUES ('B01', 'Banca Popolare del Tirreno', NULL)"));
    inst.companyExec(QStringLiteral("INSERT INTO BANCHE VALUES ('B02', 'Cassa di Risparmio di Biella', 'B01')"));
    inst.companyExec(QStringLiteral("INSERT INTO BANCHE VALUES ('7', 'Banca Sette', NULL)"));
    inst.companyExec(QStringLiteral("INSERT INTO CLIENTI VALUES ('1000', 'B02')"));
    inst.companyExec(QStringLiteral("INSERT INTO CLIENTI VALUES ('1001', 'B03')"));
    rinumera(inst);
    inst.applyCompanySchema(schemaCliFor());
    EXPECT_EQ(tipoCodice(inst), QStringLiteral("8"));
    EXPECT_EQ(inst.companyScalar(QStringLiteral("SELECT LIST(CODICE || '=' || COALESCE(CODICENSBANCACOLL, '-'), ';') FROM "
                                                "(SELECT CODICE, CODICENSBANCACOLL FROM BANCHE ORDER BY CODICE)")),
              QStringLiteral("1=-;2=1;7=-"));
    EXPECT_EQ(inst.companyScalar(QStringLiteral("SELECT LIST(CODICE || '=' || CODICEBANCA, ';') FROM "
                                                "(SELECT CODICE, CODICEBANCA FROM CLIENTI ORDER BY CODICE)")),
              QStringLiteral("1000=2;1001=B03"));
    // Once the key is a number there is nothing left to renumber.
    rinumera(inst);
    EXPECT_EQ(inst.companyScalar(QStringLiteral("SELECT COUNT(*) FROM BANCHE")), QStringLiteral("3"));
}

// A number already taken keeps the demo's letter code, which the schema
// then refuses: nothing is merged into another bank.
TEST(CodiciBanche, ATakenNumberLeavesTheLetterCode)
{
    TestInstallation inst;
    inst.companyExec(QString::fromLatin1(kBancheTesto));
    inst.companyExec(QStringLiteral("INSERT INTO BANCHE VALUES ('B01', 'Banca del demo')"));
    inst.companyExec(QStringLiteral("INSERT INTO BANCHE VALUES (' 1', 'Banca dell''utente')"));
    rinumera(inst);
    EXPECT_EQ(inst.companyScalar(QStringLiteral("SELECT LIST(TRIM(CODICE), ';') FROM (SELECT CODICE FROM BANCHE ORDER BY DESCRIZIONE)")),
              QStringLiteral("B01;1"));
    EXPECT_THROW(inst.applyCompanySchema(schemaCliFor()), plat::DbError);
}

} // namespace
