// A fresh archive takes a launch as a conversion from a document writes it:
// codes and groups from their generators, detail ids taken inside the
// insert, every column of the header, products, materials and processings.
#include <gtest/gtest.h>

#include "production/data/SchemaProduzione.h"
#include "testing/core/TempArchive.h"
#include "platform/db/Database.h"

using namespace warf;
using testing_support::TempArchive;

TEST(SchemaProduzione, AFreshArchiveTakesALaunchFromADocument)
{
    // The archive starts empty, so the schema has to bring every table, column and generator the
    // inserts below name; a missing one would make an insert fail.
    TempArchive a;
    Schema s;
    DichiaraSchemaProduzione(s);
    applySchema(a.db(), s);

    const QString titolo(50, QLatin1Char('T')); // the longest title a document gives
    // Each generator is at 0 on a fresh archive, so the first GEN_ID gives 1. The rows rely on
    // that: they name the launch as '1' and the product row as IDLANCIO 1 instead of reading the
    // numbers back.
    a.execAll({
        QStringLiteral("INSERT INTO STOPRODUZ (CODICE, DATA, TITOLO, LINEADOC, IDDOC, DATADOC, NUMERODOC, CODICE_FOR, "
                       "CODICE_CLI, OPERATORE, TIPO, MAGAZZINO, STATUS, SINCROSERIALICONCOMANDA) VALUES "
                       "(GEN_ID(CODICESTOPRODUZCOUNTER, 1), '2024-07-01', '%1', 'DDT1', 12, '2024-07-01', '7', "
                       "'F001', 'C001', 3, NULL, 1, NULL, 1)")
            .arg(titolo),
        QStringLiteral("INSERT INTO RSTOPRODUZ (CODICEPRODUZ, NRIGA, ARTICOLO, ESTENSIONE, QUANTITARICHIESTA, "
                       "QUANTITAPRODOTTA, UDM, IDLANCIOMATER, NRIGADOC, VALORE_UNITARIO_DA_COMANDA, LOTTO, SERIALE) "
                       "VALUES ('1', 1, 'P', NULL, 2, 0, 'PZ', GEN_ID(IDLANCIOPRODUZ, 1), 1, 21.125, NULL, NULL)"),
        QStringLiteral("INSERT INTO STOPRODUZMATER (ID, IDLANCIO, DATAORA, OPERATORE, CLASSIFICAZIONE, CODICEPRODUZ, "
                       "CODICEMATER, QUANTITA, UDM, LOTTO, SERIALE, PRODUZ_MULTI, VALORE) VALUES "
                       "(GEN_ID(IDSTOPRODUZMATERCOUNTER, 1), 1, CURRENT_TIMESTAMP, 3, NULL, '1', 'A1', 3, 'KG', "
                       "'00001', '00001X', 1, 12.5)"),
        QStringLiteral("INSERT INTO STOPRODUZLAV (ID, IDLANCIO, DATAORA, OPERATORE, CODICEPRODUZ, CODICELAV, QUANTITA, "
                       "UDM, VALORE) VALUES (GEN_ID(IDSTOPRODUZLAVCOUNTER, 1), 1, CURRENT_TIMESTAMP, 3, '1', 'L1', 2, "
                       "'H', 5)"),
    });
    // The joins give a row only if header, product, material and processing refer to each other
    // correctly, so one string checks the references and the ids together. The value 21.125 comes
    // back as 21.1250 because the column keeps four decimals, and the length 50 shows that the
    // title was not cut.
    EXPECT_EQ(a.scalar(QStringLiteral("SELECT P.CODICE || '|' || R.IDLANCIOMATER || '|' || M.ID || '|' || L.ID || '|' || "
                                      "CAST(R.VALORE_UNITARIO_DA_COMANDA AS VARCHAR(20)) || '|' || CHAR_LENGTH(P.TITOLO) "
                                      "FROM STOPRODUZ P JOIN RSTOPRODUZ R ON R.CODICEPRODUZ = P.CODICE "
                                      "JOIN STOPRODUZMATER M ON M.IDLANCIO = R.IDLANCIOMATER "
                                      "JOIN STOPRODUZLAV L ON L.IDLANCIO = R.IDLANCIOMATER")),
              QStringLiteral("1|1|1|1|21.1250|50"));

    // A second run finds everything in place.
    EXPECT_TRUE(applySchema(a.db(), s).empty());
}

namespace {

// The launch tables as archives made before launch codes were numbers hold
// them: text codes, products without a row number, materials without an id.
void ArchivioConCodiciTesto(TempArchive& a)
{
    // Each row stands for a case of the upgrade: a numeric code to keep, two text codes to
    // replace, two product rows with the same number 1, two with none, materials with and without
    // an id, and one that names no launch. MOVMAG holds the code behind the prefix RIFL, ANASERMAG
    // holds it bare in two columns.
    a.execAll({
        QStringLiteral("CREATE TABLE STOPRODUZ (CODICE VARCHAR(20) NOT NULL PRIMARY KEY, DATA DATE, TITOLO VARCHAR(50))"),
        QStringLiteral("CREATE TABLE RSTOPRODUZ (CODICEPRODUZ VARCHAR(20), NRIGA INTEGER, ARTICOLO VARCHAR(30))"),
        QStringLiteral("CREATE TABLE STOPRODUZMATER (ID INTEGER, IDLANCIO INTEGER, CODICEPRODUZ VARCHAR(20))"),
        QStringLiteral("CREATE TABLE STOPRODUZLAV (ID INTEGER, IDLANCIO INTEGER, CODICEPRODUZ VARCHAR(20))"),
        QStringLiteral("CREATE TABLE MOVMAG (ID INTEGER, INFO1 VARCHAR(30))"),
        QStringLiteral("CREATE TABLE ANASERMAG (CODICESERIALE INTEGER, RIFLCREAZIONE VARCHAR(20), RIFLSCARICAMENTO VARCHAR(20))"),
        QStringLiteral("INSERT INTO STOPRODUZ (CODICE, TITOLO) VALUES ('12', 'numerico')"),
        QStringLiteral("INSERT INTO STOPRODUZ (CODICE, TITOLO) VALUES ('LANC0001', 'serie')"),
        QStringLiteral("INSERT INTO STOPRODUZ (CODICE, TITOLO) VALUES ('DEMO-DCAR1', 'demo')"),
        QStringLiteral("INSERT INTO RSTOPRODUZ VALUES ('12', 1, 'A')"),
        QStringLiteral("INSERT INTO RSTOPRODUZ VALUES ('12', 1, 'B')"),
        QStringLiteral("INSERT INTO RSTOPRODUZ VALUES ('LANC0001', NULL, 'C')"),
        QStringLiteral("INSERT INTO RSTOPRODUZ VALUES ('LANC0001', NULL, 'D')"),
        QStringLiteral("INSERT INTO STOPRODUZMATER VALUES (NULL, 1, 'LANC0001')"),
        QStringLiteral("INSERT INTO STOPRODUZMATER VALUES (7, 2, 'DEMO-DCAR1')"),
        QStringLiteral("INSERT INTO STOPRODUZMATER VALUES (NULL, 3, NULL)"),
        QStringLiteral("INSERT INTO STOPRODUZLAV VALUES (NULL, 1, 'LANC0001')"),
        QStringLiteral("INSERT INTO MOVMAG VALUES (1, 'RIFLLANC0001')"),
        QStringLiteral("INSERT INTO MOVMAG VALUES (2, 'RIFL12')"),
        QStringLiteral("INSERT INTO ANASERMAG VALUES (1, 'LANC0001', 'DEMO-DCAR1')"),
    });
}

// Builds the same declaration anew for each applySchema call, so a repeated run is compared
// against an equal schema.
Schema SchemaLanci()
{
    Schema s;
    DichiaraSchemaProduzione(s);
    return s;
}

} // namespace

// Numeric codes are kept, the others take numbers above them everywhere a
// launch is named, with a maintenance-log line each; the codes become
// integers, the detail rows their keys.
TEST(SchemaProduzione, AnOlderArchiveGetsNumericLaunchCodes)
{
    TempArchive a;
    ArchivioConCodiciTesto(a);
    // This one call does the whole upgrade; the checks below only read what it left behind.
    const warf::SchemaChanges c = applySchema(a.db(), SchemaLanci());
    EXPECT_TRUE(c.widenedColumns.contains(QStringLiteral("STOPRODUZ.CODICE")));

    // The highest numeric code is 12, so the text codes take 13 and 14. They are numbered in the
    // order of their text, not of insertion: DEMO-DCAR1 comes before LANC0001 although it was
    // inserted after it.
    EXPECT_EQ(a.scalar(QStringLiteral("SELECT LIST(CODICE || '=' || TITOLO, ' ') FROM (SELECT CODICE, TITOLO FROM "
                                      "STOPRODUZ ORDER BY CODICE)")),
              QStringLiteral("12=numerico 13=demo 14=serie"));
    // Which of two rows alike takes which number is the engine's choice.
    EXPECT_EQ(a.scalar(QStringLiteral("SELECT LIST(CODICEPRODUZ || '/' || NRIGA, ' ') FROM (SELECT * FROM RSTOPRODUZ "
                                      "ORDER BY CODICEPRODUZ, NRIGA)")),
              QStringLiteral("12/1 12/2 14/1 14/2"));
    // Id 7 is kept and the two missing ids follow it as 8 and 9. The material without a launch
    // gets an id too, but its reference stays null; COALESCE makes it visible, since a null would
    // turn the whole concatenation into null and LIST would skip the row.
    EXPECT_EQ(a.scalar(QStringLiteral("SELECT LIST(ID || ':' || COALESCE(CODICEPRODUZ, '-'), ' ') FROM (SELECT * FROM "
                                      "STOPRODUZMATER ORDER BY ID)")),
              QStringLiteral("7:13 8:14 9:-"));
    // No processing had an id, so the numbering starts from 1.
    EXPECT_EQ(a.scalar(QStringLiteral("SELECT ID || ':' || CODICEPRODUZ FROM STOPRODUZLAV")), QStringLiteral("1:14"));
    // Only the part after RIFL changes, and RIFL12 stays because code 12 was kept. Cancelling a
    // launch finds its movements by this exact text, so a reference left with the old code would
    // no longer be found.
    EXPECT_EQ(a.scalar(QStringLiteral("SELECT LIST(INFO1, ' ') FROM (SELECT INFO1 FROM MOVMAG ORDER BY ID)")),
              QStringLiteral("RIFL14 RIFL12"));
    EXPECT_EQ(a.scalar(QStringLiteral("SELECT RIFLCREAZIONE || '/' || RIFLSCARICAMENTO FROM ANASERMAG")), QStringLiteral("14/13"));
    // Three product rows were numbered: the second row of launch 12, which repeated number 1, and
    // the two rows of LANC0001 that had none. The first row of launch 12 kept its 1 and is not
    // counted.
    EXPECT_EQ(a.scalar(QStringLiteral("SELECT LIST(TESTO, ' | ') FROM (SELECT TESTO FROM LOGMANUTENZIONE ORDER BY ID)")),
              QStringLiteral("Lancio \"DEMO-DCAR1\" rinumerato 13: il codice di un lancio è un numero | "
                             "Lancio \"LANC0001\" rinumerato 14: il codice di un lancio è un numero | "
                             "Righe di prodotto numerate nel loro lancio: 3 | "
                             "Righe numerate dal generatore IDSTOPRODUZMATERCOUNTER: 2 | "
                             "Righe numerate dal generatore IDSTOPRODUZLAVCOUNTER: 1"));
    // Two renumbered launches, one line for the product rows and one for each of the two
    // generators.
    EXPECT_EQ(c.maintenanceLines.size(), 5);

    // The next launch follows, a product row or a material id cannot repeat.
    EXPECT_EQ(a.scalar(QStringLiteral("SELECT GEN_ID(CODICESTOPRODUZCOUNTER, 1) FROM RDB$DATABASE")), QStringLiteral("15"));
    // Row 14/2 was numbered by the upgrade, so the key on code and row number rejects it.
    EXPECT_THROW(a.exec(QStringLiteral("INSERT INTO RSTOPRODUZ (CODICEPRODUZ, NRIGA) VALUES (14, 2)")), plat::DbError);
    // Id 8 went to a material that had none.
    EXPECT_THROW(a.exec(QStringLiteral("INSERT INTO STOPRODUZMATER (ID) VALUES (8)")), plat::DbError);
    // The column is an integer now, and X1 cannot be converted to one.
    EXPECT_THROW(a.exec(QStringLiteral("INSERT INTO STOPRODUZ (CODICE) VALUES ('X1')")), plat::DbError);

    // Running it again must neither renumber nor log anything, otherwise codes would change at
    // each run.
    const warf::SchemaChanges again = applySchema(a.db(), SchemaLanci());
    EXPECT_TRUE(again.empty());
    EXPECT_TRUE(again.maintenanceLines.isEmpty());
}

// A renumbering that fails half way leaves every code, reference and log
// line as it was: the archive is never half renumbered.
TEST(SchemaProduzione, AFailedRenumberingChangesNothing)
{
    TempArchive a;
    ArchivioConCodiciTesto(a);
    a.exec(QStringLiteral("CREATE EXCEPTION BLOCCO 'movimento bloccato'"));
    // The trigger refuses any update of MOVMAG, so the renumbering breaks when it reaches the
    // reference RIFLLANC0001.
    a.exec(QStringLiteral("CREATE TRIGGER MOVMAG_BLOCCO FOR MOVMAG BEFORE UPDATE AS BEGIN EXCEPTION BLOCCO; END"));
    EXPECT_THROW(applySchema(a.db(), SchemaLanci()), plat::DbError);
    // The codes are still text and sort as text, with the digits before the letters.
    EXPECT_EQ(a.scalar(QStringLiteral("SELECT LIST(CODICE, ' ') FROM (SELECT CODICE FROM STOPRODUZ ORDER BY CODICE)")),
              QStringLiteral("12 DEMO-DCAR1 LANC0001"));
    EXPECT_EQ(a.scalar(QStringLiteral("SELECT COUNT(*) FROM RSTOPRODUZ WHERE CODICEPRODUZ = 'LANC0001'")), QStringLiteral("2"));
    // The log table itself is there, as the count would fail otherwise; only its lines were taken
    // back with the renumbering.
    EXPECT_EQ(a.scalar(QStringLiteral("SELECT COUNT(*) FROM LOGMANUTENZIONE")), QStringLiteral("0"));

    a.exec(QStringLiteral("DROP TRIGGER MOVMAG_BLOCCO"));
    // With the trigger gone the same call completes. The new code is looked up by the title
    // 'serie' and not compared with 14, because the failed run may have moved the generator on,
    // and a rollback does not bring a generator back.
    applySchema(a.db(), SchemaLanci());
    // (The numbers the failed run drew from the generator are not given again.)
    EXPECT_EQ(a.scalar(QStringLiteral("SELECT INFO1 FROM MOVMAG WHERE ID = 1")),
              QStringLiteral("RIFL") + a.scalar(QStringLiteral("SELECT CODICE FROM STOPRODUZ WHERE TITOLO = 'serie'")));
}
