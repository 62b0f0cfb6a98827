/*
 * Builds temporary Firebird archives from the declared schema and reads the outcome back from the
 * engine's RDB$ system tables. The upgrade tests share one path: bring an archive to an older
 * shape, apply the declarations, check that the reported changes name just what was lacking, then
 * apply them again to see that nothing is left to do. Where an index is concerned they also
 * prepare the read it serves and look for the index name in the plan, so a reworded condition can
 * fail here even though its rows are right. Each test owns its archive, and no state passes
 * between them.
 */
#include <gtest/gtest.h>

#include "framework/context/SchemaFramework.h"
#include "framework/context/parametri/SchemaParametri.h"
#include "platform/db/Database.h"
#include "platform/db/Statement.h"
#include "testing/core/TempArchive.h"
#include "warehouse/data/RiversaListino.h"
#include "warehouse/data/SchemaMagazzino.h"

using namespace warf;
using testing_support::TempArchive;

namespace {

// Gathers the framework, parameter and warehouse declarations into one schema. Declaring touches
// no archive: a test has to pass the result to applySchema, and can pass the same object again to
// check that a second run finds nothing to do.
Schema schemaCompleto()
{
    Schema s;
    DichiaraSchemaFramework(s);
    DichiaraSchemaParametri(s);
    DichiaraSchemaMagazzino(s);
    return s;
}

// Turns a declared name into an SQL text literal in upper case, because Firebird stores unquoted
// identifiers that way: ProgMag becomes 'PROGMAG'. Apostrophes inside the name are not doubled, so
// it suits schema names and not free text.
QString q(const QString& s) { return QLatin1Char('\'') + s.toUpper() + QLatin1Char('\''); }

} // namespace

TEST(SchemaMagazzino, NewArchiveGetsEveryTableColumnKeyIndexAndGenerator)
{
    TempArchive a;
    const Schema s = schemaCompleto();
    applySchema(a.db(), s);

    // Walks the declaration rather than a fixed list, so a table added to the schema is checked
    // without touching this test. A count of 0 means that applySchema left something out.
    for (const TableDecl& t : s.tables()) {
        EXPECT_EQ(a.scalar(QStringLiteral("SELECT COUNT(*) FROM RDB$RELATIONS WHERE RDB$RELATION_NAME = %1").arg(q(t.name))),
                  QStringLiteral("1"))
            << t.name.toStdString();
        for (const ColumnDecl& c : t.columns)
            EXPECT_EQ(a.scalar(QStringLiteral("SELECT COUNT(*) FROM RDB$RELATION_FIELDS WHERE RDB$RELATION_NAME = %1 "
                                              "AND RDB$FIELD_NAME = %2")
                                   .arg(q(t.name), q(c.name))),
                      QStringLiteral("1"))
                << (t.name + QLatin1Char('.') + c.name).toStdString();
        // A table may be declared without a key, in which case there is no constraint to look for.
        if (!t.primaryKey.isEmpty())
            EXPECT_EQ(a.scalar(QStringLiteral("SELECT COUNT(*) FROM RDB$RELATION_CONSTRAINTS WHERE RDB$RELATION_NAME = %1 "
                                              "AND RDB$CONSTRAINT_TYPE = 'PRIMARY KEY'")
                                   .arg(q(t.name))),
                      QStringLiteral("1"))
                << t.name.toStdString();
        // The index must carry the declared name and also sit on the declared table: the same name
        // on another table gives 0.
        for (const IndexDecl& i : t.indexes)
            EXPECT_EQ(a.scalar(QStringLiteral("SELECT COUNT(*) FROM RDB$INDICES WHERE RDB$INDEX_NAME = %1 AND "
                                              "RDB$RELATION_NAME = %2")
                                   .arg(q(i.name), q(t.name))),
                      QStringLiteral("1"))
                << i.name.toStdString();
    }
    for (const GeneratorDecl& g : s.generators())
        EXPECT_EQ(a.scalar(QStringLiteral("SELECT COUNT(*) FROM RDB$GENERATORS WHERE RDB$GENERATOR_NAME = %1").arg(q(g.name))),
                  QStringLiteral("1"))
            << g.name.toStdString();

    // The keys and indexes the stock computations rely on, by name.
    for (const char* n : {"PROGMAG_CHIAVEPRIMARIA", "APERTUREMAG_CHIAVEPRIMARIA", "PROGMAG_CODEST", "PROGMAG_UBICAZIONE",
                          "PROGMAG_RICERCA"})
        EXPECT_EQ(a.scalar(QStringLiteral("SELECT COUNT(*) FROM RDB$INDICES WHERE RDB$INDEX_NAME = '%1'").arg(QLatin1String(n))),
                  QStringLiteral("1"))
            << n;
    // Searches the declaration and not the archive. The loop above has already shown that every
    // declared generator exists, so being declared is enough here.
    for (const char* g : {"IDPROGMAGCOUNTER", "IDMOVMAGCOUNTER", "IDMOVORDCOUNTER", "IDRANDOMCODE"})
        EXPECT_NE(s.generators().end(), std::find_if(s.generators().begin(), s.generators().end(),
                                                     [&](const GeneratorDecl& d) { return d.name == QLatin1String(g); }))
            << g;

    // The opening key covers warehouse and opening, in that order.
    EXPECT_EQ(a.scalar(QStringLiteral("SELECT LIST(TRIM(RDB$FIELD_NAME), ',') FROM (SELECT RDB$FIELD_NAME FROM "
                                      "RDB$INDEX_SEGMENTS WHERE RDB$INDEX_NAME = 'APERTUREMAG_CHIAVEPRIMARIA' "
                                      "ORDER BY RDB$FIELD_POSITION)")),
              QStringLiteral("MAGAZZINO,IDAPERTURA"));

    // A second run changes nothing.
    const SchemaChanges seconda = applySchema(a.db(), s);
    EXPECT_TRUE(seconda.empty()) << seconda.createdTables.join(QLatin1Char(',')).toStdString()
                                 << seconda.addedColumns.join(QLatin1Char(',')).toStdString();
}

// Compares the whole column list as one string in position order, so a column that is added,
// renamed or moved in the declaration fails here until the expected text is changed with it. Only
// the warehouse declarations are applied, which shows that they stand without the framework's.
TEST(SchemaMagazzino, ProgressiveColumnsInTableOrderWithTheirTypes)
{
    TempArchive a;
    Schema s;
    DichiaraSchemaMagazzino(s);
    applySchema(a.db(), s);
    EXPECT_EQ(a.scalar(QStringLiteral("SELECT LIST(TRIM(RDB$FIELD_NAME), ',') FROM (SELECT RDB$FIELD_NAME FROM "
                                      "RDB$RELATION_FIELDS WHERE RDB$RELATION_NAME = 'PROGMAG' ORDER BY RDB$FIELD_POSITION)")),
              QStringLiteral("ID,MAGAZZINO,IDAPERTURA,CODICE,ESTENSIONE,QUANTITAPRESENTE,GIACENZAINIZIALE,"
                             "PREZZOMEDIOINIZIALE,DATAAPERTURA,PREZZOMEDIO,STATUSNEGATIVITA,ORDINICLI,ORDINIFOR,"
                             "QACQUISTATA,QVENDUTA,QALTRICARICHI,QALTRISCARICHI,SCORTAMINIMA,QUANTITADIRIPRISTINO,"
                             "UBICAZIONE,QUANTITADIFETT,ULTIMOPREZZOACQUISTO,ULTIMADATAACQUISTO,ULTIMADATAVENDITA,"
                             "QPRECARICATA,QPRESCARICATA,PREZZOMEDIOPONDERATO,GIACENZAINIZIALEDIF,QNOECOMMERCECLI,"
                             "QNOECOMMERCEFOR"));
    // Scale and precision of a quantity and a price, a text length.
    a.exec(QStringLiteral("INSERT INTO PROGMAG (ID, CODICE, QUANTITAPRESENTE, PREZZOMEDIO, UBICAZIONE) "
                          "VALUES (1, 'A', 1.234, 2.3456, 'ABCDEFGHIJKL')"));
    // The engine rounds to the column's scale: 1.234 is kept with two decimals as 1.23, and below
    // 2.3456 with three as 2.346. The expected texts have a decimal comma because that is how
    // scalar() hands numbers back.
    EXPECT_EQ(a.scalar(QStringLiteral("SELECT QUANTITAPRESENTE FROM PROGMAG")), QStringLiteral("1,23"));
    EXPECT_EQ(a.scalar(QStringLiteral("SELECT PREZZOMEDIO FROM PROGMAG")), QStringLiteral("2,346"));
    // The twelve letters inserted above fit the location column; thirteen are refused with an
    // error instead of being cut.
    EXPECT_THROW(a.exec(QStringLiteral("INSERT INTO PROGMAG (ID, UBICAZIONE) VALUES (2, 'ABCDEFGHIJKLM')")), plat::DbError);
    // ID 1 is taken by the row inserted above, so this one breaks the primary key.
    EXPECT_THROW(a.exec(QStringLiteral("INSERT INTO PROGMAG (ID) VALUES (1)")), plat::DbError) << "ID is the key";
    a.exec(QStringLiteral("INSERT INTO APERTUREMAG (MAGAZZINO, IDAPERTURA) VALUES (1, 1)"));
    // Repeats the same pair of warehouse and opening. The pair is the key, so the second row is
    // refused.
    EXPECT_THROW(a.exec(QStringLiteral("INSERT INTO APERTUREMAG (MAGAZZINO, IDAPERTURA) VALUES (1, 1)")), plat::DbError);
}

// Drops one column from each of two tables and expects those two back and no other change.
TEST(SchemaMagazzino, TableMissingOneColumnGetsJustThatColumn)
{
    TempArchive a;
    const Schema s = schemaCompleto();
    applySchema(a.db(), s);
    // The row goes in before the columns are dropped, so that the last check can show that adding
    // a column to a filled table leaves its data alone.
    a.exec(QStringLiteral("INSERT INTO MOVMAG (ID, CAUSALE, QUANTITA) VALUES (1, 'CA', 5)"));
    a.exec(QStringLiteral("ALTER TABLE MOVMAG DROP UBICAZIONE"));
    a.exec(QStringLiteral("ALTER TABLE PROGMAG DROP QNOECOMMERCEFOR"));
    const SchemaChanges c = applySchema(a.db(), s);
    // The expected order differs from the order of the two drops above: PROGMAG comes first
    // although MOVMAG lost its column first. The comparison is on the list, so the order counts.
    EXPECT_EQ(c.addedColumns, (QStringList{QStringLiteral("PROGMAG.QNOECOMMERCEFOR"), QStringLiteral("MOVMAG.UBICAZIONE")}));
    EXPECT_TRUE(c.createdTables.isEmpty());
    EXPECT_TRUE(c.createdIndexes.isEmpty());
    EXPECT_TRUE(c.createdGenerators.isEmpty());
    EXPECT_EQ(a.scalar(QStringLiteral("SELECT QUANTITA FROM MOVMAG WHERE ID = 1")), QStringLiteral("5"));
}

// An archive made before the sixth classification list had its index on
// the description (the labels read it by it) gains it, once, and the
// description's read goes by it.
TEST(SchemaMagazzino, TheSixthClassificationListGainsItsDescriptionIndexOnce)
{
    TempArchive a;
    const Schema s = schemaCompleto();
    applySchema(a.db(), s);
    const QString lettura = QStringLiteral("SELECT FIRST 1 COALESCE(DESCRIZIONE1, DESCRIZIONE) FROM CLASSIFICAZIONE6 WHERE DESCRIZIONE = 'X'");
    // Puts the archive back in its older shape by taking away just the index under test.
    a.exec(QStringLiteral("DROP INDEX CLASSIFICAZIONE6_DESCR"));
    const SchemaChanges c = applySchema(a.db(), s);
    EXPECT_EQ(c.createdIndexes, QStringList{QStringLiteral("CLASSIFICAZIONE6_DESCR")});
    EXPECT_TRUE(applySchema(a.db(), s).empty());
    plat::Transaction tr(&a.db());
    tr.start();
    plat::Statement st(&a.db(), &tr);
    st.setSql(lettura);
    // The closing bracket belongs to the searched text: a plan that combined this index with a
    // second one would list both inside the brackets and fail the check.
    EXPECT_TRUE(st.plan().contains(QStringLiteral("INDEX (CLASSIFICAZIONE6_DESCR)"))) << st.plan().toStdString();
    tr.rollback();
}

// A price list of an older installation, indexed only by article and by
// supplier, gets the look-up indexes when a window of the module opens on
// it, once. The list is one supplier's (a quarter of its rows, the others
// spread over many suppliers), so that the supplier alone looks selective
// to the engine: the look-ups of a file import and of an order row still
// read by their codes, with the figures the upgrade leaves and with the
// figures a restore computes.
TEST(SchemaMagazzino, OlderPriceListGainsTheLookUpIndexesOnce)
{
    TempArchive a;
    // The table is created by hand, not from a declaration, so that it has only the columns and
    // indexes of an older installation.
    a.exec(QStringLiteral("CREATE TABLE LISTINO (ID INTEGER NOT NULL PRIMARY KEY, CODICE VARCHAR(20), ESTENSIONE "
                          "VARCHAR(20), CODICEART2 VARCHAR(20), CODICEART3 VARCHAR(20), CODICEFORN VARCHAR(10))"));
    a.exec(QStringLiteral("CREATE INDEX LISTINO_CODICE ON LISTINO (CODICE)"));
    a.exec(QStringLiteral("CREATE INDEX LISTINO_FORNITORE ON LISTINO (CODICEFORN)"));
    // Rows 1 to 800 take the codes A0 to A199 four times over. Rows 1 to 200 belong to supplier
    // 2100 and each later one to a supplier of its own, which makes 601 suppliers against 200
    // codes. On average a supplier therefore looks rarer than a code, although a read of supplier
    // 2100 alone brings 200 rows.
    a.exec(QStringLiteral("EXECUTE BLOCK AS DECLARE I INTEGER = 1; BEGIN WHILE (I <= 800) DO BEGIN "
                          "INSERT INTO LISTINO (ID, CODICE, CODICEART2, CODICEFORN) VALUES (:I, 'A' || MOD(:I - 1, 200), "
                          "'F' || MOD(:I - 1, 200), IIF(:I <= 200, '2100', 'X' || :I)); I = I + 1; END END"));
    AggiornaArchivioListino(a.db());
    for (const char* i : {"LISTINO_CODICE2", "LISTINO_CODICE3", "LISTINO_CODICE_FORNITORE", "LISTINO_CODICE2_FORNITORE"})
        EXPECT_EQ(a.scalar(QStringLiteral("SELECT COUNT(*) FROM RDB$INDICES WHERE RDB$INDEX_NAME = '%1'").arg(QLatin1String(i))),
                  QStringLiteral("1"))
            << i;
    // The upgrade adds columns as well as indexes; this one stands for them.
    EXPECT_EQ(a.scalar(QStringLiteral("SELECT COUNT(*) FROM RDB$RELATION_FIELDS WHERE RDB$RELATION_NAME = 'LISTINO' AND "
                                      "RDB$FIELD_NAME = 'DESCRIZIONE1'")),
              QStringLiteral("1"));
    // One look-up: the condition as SQL text, and the index name its plan has to contain.
    struct Ricerca {
        const char* filtro;
        const char* indice;
    };
    const Ricerca ricerche[] = {
        {"CODICEFORN = :FORNITORE AND CODICE = :CODICE AND ESTENSIONE IS NULL", "LISTINO_CODICE_FORNITORE"},
        {"CODICEFORN = :FORNITORE AND CODICE = :CODICE AND ESTENSIONE = :ESTENSIONE", "LISTINO_CODICE_FORNITORE"},
        {"CODICEFORN = :FORNITORE AND CODICE = :CODICE AND COALESCE(ESTENSIONE, '') = :ESTENSIONE",
         "LISTINO_CODICE_FORNITORE"},
        {"CODICEART2 = :CODICE AND CODICEFORN = :FORNITORE", "LISTINO_CODICE2_FORNITORE"},
        {"CODICEART2 = :CODICE AND ESTENSIONE IS NOT DISTINCT FROM :ESTENSIONE AND CODICEFORN = :FORNITORE",
         "LISTINO_CODICE2"},
    };
    // The round with the figures left by the upgrade has to come first, since SET STATISTICS
    // overwrites them and they could not be had again.
    for (const bool ricalcolate : {false, true}) {
        const char* statistiche = ricalcolate ? "as a restore computes them" : "as the upgrade leaves them";
        // LISTINO_CODICE and LISTINO_FORNITORE were created while the table was still empty, and
        // inserting rows does not make Firebird recompute an index's figures. This step gives them
        // values that match the 800 rows.
        if (ricalcolate)
            for (const char* i : {"LISTINO_CODICE", "LISTINO_FORNITORE", "LISTINO_CODICE2", "LISTINO_CODICE3"})
                a.exec(QStringLiteral("SET STATISTICS INDEX %1").arg(QLatin1String(i)));
        plat::Transaction tr(&a.db());
        tr.start();
        for (const Ricerca& r : ricerche) {
            plat::Statement st(&a.db(), &tr);
            // Ordering by ID + 0 instead of ID keeps the engine from walking the primary key to
            // get the order, which would hide the index chosen for the condition.
            st.setSql(QStringLiteral("SELECT ID FROM LISTINO WHERE ") + QLatin1String(r.filtro) +
                      QStringLiteral(" ORDER BY ID + 0"));
            const QString piano = st.plan();
            // The name is matched as a part of the plan's text, so the last look-up, which asks
            // for LISTINO_CODICE2, is also met by LISTINO_CODICE2_FORNITORE. The index on the
            // supplier alone must not appear, not even combined with another.
            EXPECT_TRUE(piano.contains(QLatin1String(r.indice)) && !piano.contains(QStringLiteral("LISTINO_FORNITORE")))
                << r.filtro << ", statistics " << statistiche << ": " << piano.toStdString();
        }
        tr.commit();
    }
    // Applies the price list's declarations directly, without the upgrade function, to show that
    // nothing declared was left undone.
    Schema s;
    DichiaraAggiunteListino(s);
    EXPECT_TRUE(applySchema(a.db(), s).empty());
    EXPECT_EQ(a.scalar(QStringLiteral("SELECT COUNT(*) FROM LISTINO")), QStringLiteral("800"));
}

// An archive whose order movements lack the index by order and article
// gains it in the upkeep, once; an order's read of one article goes by it,
// with the figures the upgrade leaves and with those a restore computes,
// however many orders of the article the archive holds.
TEST(SchemaMagazzino, TheOrderMovementsGainTheirOrderAndArticleIndexOnce)
{
    TempArchive a;
    const Schema s = schemaCompleto();
    applySchema(a.db(), s);
    a.exec(QStringLiteral("DROP INDEX MOVORD_ORDINEARTICOLO"));
    a.exec(QStringLiteral("EXECUTE BLOCK AS DECLARE I INTEGER = 0; BEGIN WHILE (I < 600) DO BEGIN "
                          "INSERT INTO MOVORD (ID, CODICEARTICOLO, CAUSALE, MAGAZZINO, RIFLINEADOC, RIFIDDOC, QUANTITAORDINATA) "
                          "VALUES (:I + 1, IIF(MOD(:I, 3) = 0, 'B', 'A'), 'OCL', 2, 'OC', 1 + :I / 3, 1); I = I + 1; END END"));
    const SchemaChanges c = applySchema(a.db(), s);
    EXPECT_EQ(c.createdIndexes, QStringList{QStringLiteral("MOVORD_ORDINEARTICOLO")});
    EXPECT_TRUE(applySchema(a.db(), s).empty());
    // Checks the order of the key's columns as well: with the order first, the index also serves
    // reads that name the order alone.
    EXPECT_EQ(a.scalar(QStringLiteral("SELECT LIST(TRIM(RDB$FIELD_NAME), ',') FROM (SELECT RDB$FIELD_NAME FROM "
                                      "RDB$INDEX_SEGMENTS WHERE RDB$INDEX_NAME = 'MOVORD_ORDINEARTICOLO' ORDER BY "
                                      "RDB$FIELD_POSITION)")),
              QStringLiteral("RIFIDDOC,CODICEARTICOLO"));
    // The first round uses the figures from the index's creation, the second recomputes them. The
    // plan must be the same in both.
    for (const bool restauro : {false, true}) {
        if (restauro)
            for (const char* i : {"MOVORD_ARTICOLO", "MOVORD_RIFDOC", "MOVORD_ORDINEARTICOLO"})
                a.exec(QStringLiteral("SET STATISTICS INDEX %1").arg(QLatin1String(i)));
        plat::Transaction tr(&a.db());
        tr.start();
        plat::Statement st(&a.db(), &tr);
        st.setSql(QStringLiteral("SELECT COUNT(*) FROM MOVORD WHERE RIFIDDOC = :ORDINE AND CAUSALE = :CAUSALE AND "
                                 "CODICEARTICOLO = :ARTICOLO"));
        // The plan is known once the statement is prepared, so the three parameters need no
        // values.
        EXPECT_TRUE(st.plan().contains(QStringLiteral("MOVORD INDEX (MOVORD_ORDINEARTICOLO)"))) << st.plan().toStdString();
        tr.rollback();
    }
}

// An archive whose order movements lack the index of the open ones by
// article gains it in the upkeep, once; a read of an article's open
// movements through its key goes by it and finds the open ones alone (less
// or more fulfilled than ordered), never a fulfilled or cancelled one.
TEST(SchemaMagazzino, TheOrderMovementsGainTheIndexOfTheOpenOnesOnce)
{
    TempArchive a;
    const Schema s = schemaCompleto();
    applySchema(a.db(), s);
    a.exec(QStringLiteral("DROP INDEX MOVORD_APERTIARTICOLO"));
    // Ordered, fulfilled, cancelled: open 1, fulfilled, over-fulfilled,
    // cancelled, nothing ordered, open 3 (of another article: B).
    a.exec(QStringLiteral("EXECUTE BLOCK AS BEGIN "
                          "INSERT INTO MOVORD (ID, CODICEARTICOLO, MAGAZZINO, QUANTITAORDINATA, QUANTITAEVASA, "
                          "QUANTITAANNULLATA) VALUES (1, 'A', 2, 3, 2, NULL); "
                          "INSERT INTO MOVORD (ID, CODICEARTICOLO, MAGAZZINO, QUANTITAORDINATA, QUANTITAEVASA) VALUES (2, 'A', 2, 3, 3); "
                          "INSERT INTO MOVORD (ID, CODICEARTICOLO, MAGAZZINO, QUANTITAORDINATA, QUANTITAEVASA) VALUES (3, 'A', 2, 3, 5); "
                          "INSERT INTO MOVORD (ID, CODICEARTICOLO, MAGAZZINO, QUANTITAORDINATA, QUANTITAEVASA, "
                          "QUANTITAANNULLATA) VALUES (4, 'A', 2, 3, 1, 2); "
                          "INSERT INTO MOVORD (ID, CODICEARTICOLO, MAGAZZINO) VALUES (5, 'A', 2); "
                          "INSERT INTO MOVORD (ID, CODICEARTICOLO, MAGAZZINO, QUANTITAORDINATA) VALUES (6, 'B', 2, 3); END"));
    const SchemaChanges c = applySchema(a.db(), s);
    EXPECT_EQ(c.createdIndexes, QStringList{QStringLiteral("MOVORD_APERTIARTICOLO")});
    EXPECT_TRUE(applySchema(a.db(), s).empty());
    a.exec(QStringLiteral("SET STATISTICS INDEX MOVORD_APERTIARTICOLO"));
    plat::Transaction tr(&a.db());
    tr.start();
    plat::Statement st(&a.db(), &tr);
    // Firebird uses an index on an expression only when the condition repeats that expression, so
    // the text comes from ChiaveOrdineAperto, with the alias of this query, and is not written out
    // here.
    st.setSql(QStringLiteral("SELECT LIST(ID, ',') FROM (SELECT O.ID FROM MOVORD O WHERE ") + ChiaveOrdineAperto("O") +
              QStringLiteral(" = :ARTICOLO ORDER BY O.ID)"));
    EXPECT_TRUE(st.plan().contains(QStringLiteral("INDEX (MOVORD_APERTIARTICOLO)"))) << st.plan().toStdString();
    st.setParam(QStringLiteral("ARTICOLO"), QStringLiteral("A"));
    st.execQuery();
    // Ordered less fulfilled less cancelled gives 1 for row 1, 0 for row 2, -2 for row 3, 0 for
    // row 4 and 0 for row 5. The rows other than zero are 1 and 3; row 6 is open but belongs to
    // article B.
    EXPECT_EQ(st.field(0).asString().toStdString(), "1,3");
    st.close();
    tr.rollback();
}
