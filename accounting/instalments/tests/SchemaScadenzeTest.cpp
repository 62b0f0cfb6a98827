// An archive of the earlier instalment tables and letter-coded demo terms
// brought to the current declarations, once.
#include <gtest/gtest.h>

#include "accounting/data/SchemaScadenze.h"
#include "parties/data/SchemaCliFor.h"
#include "platform/db/Database.h"
#include "testing/core/TempArchive.h"

using namespace warf;
using testing_support::TempArchive;

// The archive is built by hand under the old names: keys in ID, amounts in IMPORTO, terms coded by
// letters. ConvertiSegnapostoScadenze runs first and applySchema second, and the checks read the
// state the two leave together, mostly from Firebird's system tables, since a wrong name or type
// would not show in the data alone.
TEST(SchemaScadenze, EarlierTablesAreConvertedOnceKeepingEveryRow)
{
    TempArchive a;
    // The numbers are picked so that the two sources of the next key disagree. SCADCLI has keys 3
    // and 9 with its generator at 7, so the key must win; SCADFOR has no rows with its generator
    // at 40, so the generator must win.
    a.execAll({
        QStringLiteral("CREATE TABLE PAGAMENT (CODICE VARCHAR(10) NOT NULL, DESCRIZIONE VARCHAR(60), NUMERORATE INTEGER, "
                       "CONSTRAINT PAGAMENT_CHIAVEPRIMARIA PRIMARY KEY (CODICE))"),
        QStringLiteral("INSERT INTO PAGAMENT VALUES ('RD', 'Rimessa diretta', 1)"),
        QStringLiteral("INSERT INTO PAGAMENT VALUES ('RB3060', 'Ricevuta bancaria 30/60 gg', 2)"),
        QStringLiteral("INSERT INTO PAGAMENT VALUES ('4', 'Bonifico', 1)"),
        QStringLiteral("CREATE TABLE SCADCLI (ID INTEGER NOT NULL, DATADOCUMENTO DATE, NUMERODOCUMENTO VARCHAR(12), "
                       "LINEADOCUMENTO VARCHAR(10), CODICEPERSONA VARCHAR(10), DATASCADENZA DATE, IMPORTO DECIMAL(15,2), "
                       "CONSTRAINT SCADCLI_CHIAVEPRIMARIA PRIMARY KEY (ID))"),
        QStringLiteral("CREATE INDEX SCADCLI_DOCUMENTO ON SCADCLI (DATADOCUMENTO, NUMERODOCUMENTO)"),
        QStringLiteral("INSERT INTO SCADCLI VALUES (3, '2024-05-02', '0012', 'NO LINEA', 'C1', '2024-06-30', 60.5)"),
        QStringLiteral("INSERT INTO SCADCLI VALUES (9, '2024-05-02', '0012', 'NO LINEA', 'C1', '2024-07-31', 39.5)"),
        QStringLiteral("CREATE SEQUENCE IDSCADCLICOUNTER"),
        QStringLiteral("SET GENERATOR IDSCADCLICOUNTER TO 7"),
        // A generator that gave more than the highest key left.
        QStringLiteral("CREATE TABLE SCADFOR (ID INTEGER NOT NULL PRIMARY KEY, IMPORTO DECIMAL(15,2))"),
        QStringLiteral("CREATE SEQUENCE IDSCADFORCOUNTER"),
        QStringLiteral("SET GENERATOR IDSCADFORCOUNTER TO 40"),
    });

    Schema s;
    DichiaraSchemaCliFor(s);
    DichiaraSchemaScadenze(s);
    ConvertiSegnapostoScadenze(a.db());
    applySchema(a.db(), s);

    // The inner ORDER BY fixes the order in which LIST joins the rows. Keys 3 and 9 must come
    // through unchanged, as must the amounts and due dates: 60.5 reads back as 60.50 from a column
    // with two decimals.
    EXPECT_EQ(a.scalar(QStringLiteral("SELECT LIST(CODICEINTERNO || ':' || IMPORTORATA || ':' || DATASCADENZA, ' ') FROM "
                                      "(SELECT * FROM SCADCLI ORDER BY CODICEINTERNO)")),
              QStringLiteral("3:60.50:2024-06-30 9:39.50:2024-07-31"));
    // GEN_ID with step 1 advances the generator and returns the new value, so this is the next key
    // a new row would get. Carrying over the old 7 would give 8 and then 9, which is taken.
    EXPECT_EQ(a.scalar(QStringLiteral("SELECT GEN_ID(CODICEINTERNOSCADCLICOUNTER, 1) FROM RDB$DATABASE")), QStringLiteral("10"))
        << "past the highest key";
    EXPECT_EQ(a.scalar(QStringLiteral("SELECT GEN_ID(CODICEINTERNOSCADFORCOUNTER, 1) FROM RDB$DATABASE")), QStringLiteral("41"))
        << "past what the old generator gave";
    // STARTING matches a prefix. Both old generators begin with IDSCAD and the new ones with
    // CODICEINTERNO, so one left behind would be counted.
    EXPECT_EQ(a.scalar(QStringLiteral("SELECT COUNT(*) FROM RDB$GENERATORS WHERE RDB$GENERATOR_NAME STARTING 'IDSCAD'")),
              QStringLiteral("0"));
    EXPECT_EQ(a.scalar(QStringLiteral("SELECT COUNT(*) FROM RDB$RELATION_FIELDS WHERE RDB$RELATION_NAME = 'SCADCLI' AND "
                                      "RDB$FIELD_NAME IN ('ID', 'IMPORTO')")),
              QStringLiteral("0"));
    // The key's columns are reached through the index that backs the constraint. LIST would show a
    // second column if the key had gained one, and TRIM removes the padding of system names.
    EXPECT_EQ(a.scalar(QStringLiteral("SELECT LIST(TRIM(S.RDB$FIELD_NAME)) FROM RDB$RELATION_CONSTRAINTS C JOIN "
                                      "RDB$INDEX_SEGMENTS S ON S.RDB$INDEX_NAME = C.RDB$INDEX_NAME WHERE "
                                      "C.RDB$RELATION_NAME = 'SCADCLI' AND C.RDB$CONSTRAINT_TYPE = 'PRIMARY KEY'")),
              QStringLiteral("CODICEINTERNO"));
    // The archive above has no SCADCLIO, so this query would fail outright, rather than count
    // zero, if applySchema had not created it.
    EXPECT_EQ(a.scalar(QStringLiteral("SELECT COUNT(*) FROM SCADCLIO")), QStringLiteral("0")) << "a missing table is made";

    // The two letter codes get numbers, RD becoming 1 and RB3060 becoming 3, while a code that
    // already is a number keeps its value: '4' becomes 4.
    EXPECT_EQ(a.scalar(QStringLiteral("SELECT LIST(CODICE || '=' || DESCRIZIONE, '; ') FROM (SELECT * FROM PAGAMENT ORDER BY CODICE)")),
              QStringLiteral("1=Rimessa diretta; 3=Ricevuta bancaria 30/60 gg; 4=Bonifico"));
    // A column's type is not kept with the column but in RDB$FIELDS, under the name in
    // RDB$FIELD_SOURCE.
    EXPECT_EQ(a.scalar(QStringLiteral("SELECT F.RDB$FIELD_TYPE FROM RDB$RELATION_FIELDS RF JOIN RDB$FIELDS F ON "
                                      "F.RDB$FIELD_NAME = RF.RDB$FIELD_SOURCE WHERE RF.RDB$RELATION_NAME = 'PAGAMENT' AND "
                                      "RF.RDB$FIELD_NAME = 'CODICE'")),
              QStringLiteral("8"))
        << "an INTEGER";
    EXPECT_EQ(a.scalar(QStringLiteral("SELECT COUNT(*) FROM RDB$RELATION_CONSTRAINTS WHERE RDB$RELATION_NAME = 'PAGAMENT' "
                                      "AND RDB$CONSTRAINT_TYPE = 'PRIMARY KEY'")),
              QStringLiteral("1"))
        << "the term keeps its key";
    // A second run finds nothing to do.
    ConvertiSegnapostoScadenze(a.db());
    // The same declarations are applied again, so an empty result means the first run left no
    // difference. On failure the lists are joined to name what was still changed.
    const SchemaChanges ancora = applySchema(a.db(), s);
    EXPECT_TRUE(ancora.empty()) << (ancora.createdTables + ancora.addedColumns + ancora.addedKeys + ancora.widenedColumns)
                                       .join(QStringLiteral(", "))
                                       .toStdString();
}

// A code of the user that is no number stops the conversion before
// anything changed, the demo codes beside it included.
TEST(SchemaScadenze, LetterCodeOfTheUserStopsTheConversion)
{
    TempArchive a;
    // RD is a code the conversion can number, as the test above shows, and BB is not. Both are
    // needed: RD shows whether a refusal comes before or after the first row is rewritten.
    a.execAll({QStringLiteral("CREATE TABLE PAGAMENT (CODICE VARCHAR(10) NOT NULL PRIMARY KEY, DESCRIZIONE VARCHAR(60))"),
               QStringLiteral("INSERT INTO PAGAMENT VALUES ('RD', 'Rimessa')"),
               QStringLiteral("INSERT INTO PAGAMENT VALUES ('BB', 'Bonifico')")});
    Schema s;
    DichiaraSchemaScadenze(s);
    // Both calls stand inside the try, so the refusal may come from either. ADD_FAILURE does not
    // leave the test, and the check of the rows below runs in any case.
    try {
        ConvertiSegnapostoScadenze(a.db());
        applySchema(a.db(), s);
        ADD_FAILURE() << "BB is no number";
    } catch (const plat::DbError& e) {
        EXPECT_TRUE(e.text().contains(QStringLiteral("PAGAMENT.CODICE"))) << e.text().toStdString();
    }
    // RD still reads RD and not 1, so nothing was half converted.
    EXPECT_EQ(a.scalar(QStringLiteral("SELECT LIST(CODICE) FROM (SELECT CODICE FROM PAGAMENT ORDER BY CODICE)")),
              QStringLiteral("BB,RD"));
}
