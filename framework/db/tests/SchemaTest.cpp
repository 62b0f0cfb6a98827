/*
 * Applies declared schemas to temporary archives and reads the engine's system tables to see what
 * was really made. A test usually prepares an archive by hand or leaves it empty, calls
 * applySchema, and compares both the returned list of changes and the catalogue with what it
 * expects. Applying the same schema again must then report no change, since a schema is meant to
 * be applied to archives that already have it. The cases go from an empty archive to one half
 * complete, then to refused names, failing steps, widened columns, unique keys over repeated rows
 * and triggers that wait for their table.
 */
#include <gtest/gtest.h>

#include "framework/db/tests/PrintQt.h"

#include "framework/db/Schema.h"
#include "platform/db/Statement.h"
#include "testing/core/TempArchive.h"

using testing_support::TempArchive;
using warf::Schema;

namespace {

// Returned by value, so a test can add to its own schema or spoil it without touching the others.
Schema sampleSchema()
{
    Schema s;
    warf::TableDecl& art = s.table(QStringLiteral("ARTICOLI"));
    // A column gives its name, type, NOT NULL and default. The default is SQL text pasted as it
    // is, so a string constant carries its own quotes, as 'x' does in REGISTRO.
    art.columns = {
        {QStringLiteral("ID"), QStringLiteral("INTEGER"), true, {}},
        {QStringLiteral("CODICE"), QStringLiteral("VARCHAR(30)"), true, {}},
        {QStringLiteral("PREZZO"), QStringLiteral("NUMERIC(15,2)"), false, QStringLiteral("0")},
        {QStringLiteral("NOTE"), QStringLiteral("BLOB SUB_TYPE TEXT"), false, {}},
    };
    art.primaryKey = {QStringLiteral("ID")};
    art.primaryKeyName = QStringLiteral("ARTICOLI_PK");
    // The last two flags are unique and descending: this index is later read back with a unique
    // flag of 1, the next one with an index type of 1.
    s.addIndex(QStringLiteral("ARTICOLI"), {QStringLiteral("ARTICOLI_CODICE"), {QStringLiteral("CODICE")}, true, false});
    s.addIndex(QStringLiteral("ARTICOLI"), {QStringLiteral("ARTICOLI_PREZZO_DESC"), {QStringLiteral("PREZZO")}, false, true});
    // Another subsystem adds a column, declaring the table again.
    s.addColumns(QStringLiteral("articoli"), {{QStringLiteral("SCORTA"), QStringLiteral("DOUBLE PRECISION"), false, {}},
                                              {QStringLiteral("CODICE"), QStringLiteral("VARCHAR(99)"), false, {}}});
    // A table whose key column is not declared NOT NULL.
    warf::TableDecl& log = s.table(QStringLiteral("REGISTRO"));
    log.columns = {{QStringLiteral("ID"), QStringLiteral("INTEGER"), false, {}},
                   {QStringLiteral("TESTO"), QStringLiteral("VARCHAR(10)"), false, QStringLiteral("'x'")}};
    // The key has to be made all the same: the test on an empty archive finds one primary key on
    // REGISTRO.
    log.primaryKey = {QStringLiteral("ID")};
    s.generator(QStringLiteral("IDARTICOLICOUNTER"), 100);
    s.generator(QStringLiteral("IDREGISTROCOUNTER"));
    s.procedure(QStringLiteral("DOPPIO"),
                QStringLiteral("CREATE PROCEDURE DOPPIO (X INTEGER) RETURNS (Y INTEGER) AS BEGIN Y = :X * 2; SUSPEND; END"));
    return s;
}

} // namespace

TEST(Schema, MergesDeclarationsOfTheSameTable)
{
    Schema s = sampleSchema();
    // The sample names the table once as ARTICOLI and once as articoli; names match without regard
    // to case, so there are two tables with REGISTRO and not three.
    ASSERT_EQ(s.tables().size(), 2u);
    const warf::TableDecl* t = s.findTable(QStringLiteral("Articoli"));
    ASSERT_NE(t, nullptr);
    ASSERT_EQ(t->columns.size(), 5u) << "the repeated CODICE is not added again";
    // The first declaration of a column gives its type: the later VARCHAR(99) for CODICE is
    // dropped, not merged.
    EXPECT_EQ(t->columns[1].type, QStringLiteral("VARCHAR(30)"));
    // An index is known by its name, again without regard to case. This one has another column and
    // other flags, yet it neither replaces the first nor adds a third; `t` points into `s` and
    // shows the result directly.
    s.addIndex(QStringLiteral("ARTICOLI"), {QStringLiteral("articoli_codice"), {QStringLiteral("ID")}, false, false});
    EXPECT_EQ(t->indexes.size(), 2u);
    s.generator(QStringLiteral("IDREGISTROCOUNTER"), 7);  // the later declaration gives what the first lacked
    s.generator(QStringLiteral("IDARTICOLICOUNTER"), 5);  // the first start value stays
    EXPECT_EQ(s.generators()[0].startValue, 100);
    EXPECT_EQ(s.generators()[1].startValue, 7);
}

TEST(Schema, CreatesEverythingOnAnEmptyArchiveAndNothingTheSecondTime)
{
    TempArchive a;
    Schema s = sampleSchema();
    warf::SchemaChanges c = warf::applySchema(a.db(), s);
    EXPECT_EQ(c.createdTables, (QStringList{QStringLiteral("ARTICOLI"), QStringLiteral("REGISTRO")}));
    // SCORTA comes from a second declaration, but the two are merged before anything is created,
    // so it is part of the new table and not an added column.
    EXPECT_TRUE(c.addedColumns.isEmpty());
    EXPECT_EQ(c.createdIndexes, (QStringList{QStringLiteral("ARTICOLI_CODICE"), QStringLiteral("ARTICOLI_PREZZO_DESC")}));
    EXPECT_EQ(c.createdGenerators, (QStringList{QStringLiteral("IDARTICOLICOUNTER"), QStringLiteral("IDREGISTROCOUNTER")}));
    EXPECT_EQ(c.createdProcedures, QStringList{QStringLiteral("DOPPIO")});

    // The catalogue pads names with blanks to a fixed length, hence the TRIM here and in the
    // queries that list names.
    EXPECT_EQ(a.scalar(QStringLiteral("SELECT TRIM(RDB$CONSTRAINT_NAME) FROM RDB$RELATION_CONSTRAINTS "
                                      "WHERE RDB$RELATION_NAME = 'ARTICOLI' AND RDB$CONSTRAINT_TYPE = 'PRIMARY KEY'")),
              QStringLiteral("ARTICOLI_PK"));
    EXPECT_EQ(a.scalar(QStringLiteral("SELECT COUNT(*) FROM RDB$RELATION_CONSTRAINTS "
                                      "WHERE RDB$RELATION_NAME = 'REGISTRO' AND RDB$CONSTRAINT_TYPE = 'PRIMARY KEY'")),
              QStringLiteral("1"));
    // The order is fixed in the inner select because LIST joins the rows as they arrive. SCORTA,
    // declared last, must be the last column.
    EXPECT_EQ(a.scalar(QStringLiteral("SELECT LIST(TRIM(RDB$FIELD_NAME), ',') FROM (SELECT RDB$FIELD_NAME FROM "
                                      "RDB$RELATION_FIELDS WHERE RDB$RELATION_NAME = 'ARTICOLI' ORDER BY RDB$FIELD_POSITION)")),
              QStringLiteral("ID,CODICE,PREZZO,NOTE,SCORTA"));
    // The second declaration of CODICE allowed nulls; the NOT NULL of the first must survive the
    // merge.
    EXPECT_EQ(a.scalar(QStringLiteral("SELECT COALESCE(RDB$NULL_FLAG, 0) FROM RDB$RELATION_FIELDS "
                                      "WHERE RDB$RELATION_NAME = 'ARTICOLI' AND RDB$FIELD_NAME = 'CODICE'")),
              QStringLiteral("1"));
    EXPECT_EQ(a.scalar(QStringLiteral("SELECT RDB$UNIQUE_FLAG FROM RDB$INDICES WHERE RDB$INDEX_NAME = 'ARTICOLI_CODICE'")),
              QStringLiteral("1"));
    EXPECT_EQ(a.scalar(QStringLiteral("SELECT RDB$INDEX_TYPE FROM RDB$INDICES WHERE RDB$INDEX_NAME = 'ARTICOLI_PREZZO_DESC'")),
              QStringLiteral("1"));
    // Defaults apply; the generator starts where declared; the procedure runs.
    a.exec(QStringLiteral("INSERT INTO ARTICOLI (ID, CODICE) VALUES (1, 'A')"));
    a.exec(QStringLiteral("INSERT INTO REGISTRO (ID) VALUES (1)"));
    EXPECT_EQ(a.scalar(QStringLiteral("SELECT PREZZO FROM ARTICOLI")), QStringLiteral("0"));
    EXPECT_EQ(a.scalar(QStringLiteral("SELECT TESTO FROM REGISTRO")), QStringLiteral("x"));
    // GEN_ID with 1 advances the generator and returns the new value: a start of 100 gives 101, so
    // the start value is the last code taken and not the first one given out.
    EXPECT_EQ(a.scalar(QStringLiteral("SELECT GEN_ID(IDARTICOLICOUNTER, 1) FROM RDB$DATABASE")), QStringLiteral("101"));
    EXPECT_EQ(a.scalar(QStringLiteral("SELECT Y FROM DOPPIO(21)")), QStringLiteral("42"));

    warf::SchemaChanges again = warf::applySchema(a.db(), s);
    EXPECT_TRUE(again.empty()) << again.createdTables.join(',').toStdString()
                               << again.addedColumns.join(',').toStdString();
}

TEST(Schema, CompletesExistingTablesWithWhatTheyLack)
{
    TempArchive a;
    // Lacks on purpose the SCORTA column and the primary key, which are the two things the run
    // must add to this table.
    a.exec(QStringLiteral("CREATE TABLE ARTICOLI (ID INTEGER NOT NULL, CODICE VARCHAR(30) NOT NULL, PREZZO NUMERIC(15,2), "
                          "NOTE BLOB SUB_TYPE TEXT)"));
    // A stored row makes the additions run on a table with data; it is read back after them to
    // show that it survived.
    a.exec(QStringLiteral("INSERT INTO ARTICOLI (ID, CODICE) VALUES (1, 'A')"));
    a.exec(QStringLiteral("CREATE TABLE REGISTRO (ID INTEGER NOT NULL PRIMARY KEY, TESTO VARCHAR(10))"));
    // Not unique, although the sample declares it so. An index already present under its name is
    // not created again, and the list of created indexes below does not hold it.
    a.exec(QStringLiteral("CREATE INDEX ARTICOLI_CODICE ON ARTICOLI (CODICE)"));
    a.exec(QStringLiteral("CREATE GENERATOR IDARTICOLICOUNTER"));
    a.exec(QStringLiteral("SET GENERATOR IDARTICOLICOUNTER TO 5"));

    warf::SchemaChanges c = warf::applySchema(a.db(), sampleSchema());
    EXPECT_TRUE(c.createdTables.isEmpty());
    EXPECT_EQ(c.addedColumns, QStringList{QStringLiteral("ARTICOLI.SCORTA")});
    EXPECT_EQ(c.addedKeys, QStringList{QStringLiteral("ARTICOLI")}) << "REGISTRO has a key already";
    EXPECT_EQ(c.createdIndexes, QStringList{QStringLiteral("ARTICOLI_PREZZO_DESC")});
    EXPECT_EQ(c.createdGenerators, QStringList{QStringLiteral("IDREGISTROCOUNTER")});
    // An increment of 0 reads the generator without moving it. The sample declares a start of 100,
    // which would show here if it were applied to a generator already in use.
    EXPECT_EQ(a.scalar(QStringLiteral("SELECT GEN_ID(IDARTICOLICOUNTER, 0) FROM RDB$DATABASE")), QStringLiteral("5"))
        << "an existing generator keeps its value";
    EXPECT_EQ(a.scalar(QStringLiteral("SELECT CODICE FROM ARTICOLI WHERE ID = 1")), QStringLiteral("A"));
    EXPECT_EQ(a.scalar(QStringLiteral("SELECT TRIM(RDB$CONSTRAINT_NAME) FROM RDB$RELATION_CONSTRAINTS "
                                      "WHERE RDB$RELATION_NAME = 'ARTICOLI' AND RDB$CONSTRAINT_TYPE = 'PRIMARY KEY'")),
              QStringLiteral("ARTICOLI_PK"));
    EXPECT_TRUE(warf::applySchema(a.db(), sampleSchema()).empty());
}

TEST(Schema, RefusesNamesThatAreNotPlainIdentifiersBeforeChangingAnything)
{
    struct Case { const char* name; bool ok; };
    // A plain identifier starts with an unaccented letter, goes on with letters, digits, _ or $,
    // and has at most 31 characters: the long accepted name has 31, the long refused one 32.
    const Case cases[] = {
        {"ANAMAG", true}, {"a1_$X", true}, {"X234567890123456789012345678901", true},
        {"", false}, {"1ABC", false}, {"_ABC", false}, {"A B", false}, {"A;DROP", false},
        {"A'B", false}, {"ÀRTICOLI", false}, {"X2345678901234567890123456789012", false},
    };
    for (const Case& k : cases) {
        EXPECT_EQ(warf::isPlainIdentifier(QString::fromUtf8(k.name)), k.ok) << k.name;
        if (!k.ok) {
            EXPECT_THROW(warf::checkedIdentifier(QString::fromUtf8(k.name)), plat::DbError) << k.name;
        }
    }
    // Besides checking, it returns the name in upper case, which is how the engine stores a name
    // written without quotes.
    EXPECT_EQ(warf::checkedIdentifier(QStringLiteral("anaMag")), QStringLiteral("ANAMAG"));

    TempArchive a;
    // Spoils one name in an otherwise good sample and applies it. All four calls share one
    // archive, so a table left by one of them would also fail the next.
    auto tryApply = [&](auto change) {
        Schema s = sampleSchema();
        change(s);
        EXPECT_THROW(warf::applySchema(a.db(), s), plat::DbError);
        // System tables have a $ in their name and are left out of the count. Zero shows that the
        // names are checked before the first statement: a check made step by step would already
        // have created ARTICOLI when it met a wrong generator name.
        EXPECT_EQ(a.scalar(QStringLiteral("SELECT COUNT(*) FROM RDB$RELATIONS WHERE RDB$RELATION_NAME NOT CONTAINING '$'")),
                  QStringLiteral("0"));
    };
    tryApply([](Schema& s) { s.table(QStringLiteral("T; DROP TABLE X")).columns = {{QStringLiteral("A"), QStringLiteral("INTEGER"), false, {}}}; });
    tryApply([](Schema& s) { s.addColumns(QStringLiteral("REGISTRO"), {{QStringLiteral("B C"), QStringLiteral("INTEGER"), false, {}}}); });
    tryApply([](Schema& s) { s.addIndex(QStringLiteral("REGISTRO"), {QStringLiteral("IX"), {QStringLiteral("TESTO)")}}); });
    tryApply([](Schema& s) { s.generator(QStringLiteral("G-1")); });
}

TEST(Schema, AFailingStepKeepsWhatWasCreatedBefore)
{
    TempArchive a;
    Schema s;
    s.table(QStringLiteral("PRIMA")).columns = {{QStringLiteral("A"), QStringLiteral("INTEGER"), false, {}}};
    // The engine does not know this type and refuses the statement. PRIMA, declared before it, is
    // already committed by then, so the error does not take it away.
    s.table(QStringLiteral("SECONDA")).columns = {{QStringLiteral("A"), QStringLiteral("NONTYPE"), false, {}}};
    EXPECT_THROW(warf::applySchema(a.db(), s), plat::DbError);
    EXPECT_EQ(a.scalar(QStringLiteral("SELECT LIST(TRIM(RDB$RELATION_NAME)) FROM RDB$RELATIONS "
                                      "WHERE RDB$RELATION_NAME NOT CONTAINING '$'")),
              QStringLiteral("PRIMA"));
}

// A column declared to widen an existing one: a one-character flag becomes
// an integer keeping its values and its place, a short text grows in
// place, a half-done conversion is finished, and a value that is not a
// whole number stops the conversion with nothing changed.
TEST(Schema, WidensDeclaredColumnsOfExistingTables)
{
    TempArchive a;
    a.exec(QStringLiteral("CREATE TABLE DOC (ID INTEGER NOT NULL PRIMARY KEY, STATO VARCHAR(1), NOME VARCHAR(3), "
                          "ULTIMA INTEGER)"));
    // The four rows cover the contents a flag can have: the digits 0 and 1, a blank, which must
    // become null, and a null, which must stay one.
    a.exec(QStringLiteral("INSERT INTO DOC VALUES (1, '0', 'abc', 7)"));
    a.exec(QStringLiteral("INSERT INTO DOC VALUES (2, '1', NULL, 8)"));
    a.exec(QStringLiteral("INSERT INTO DOC VALUES (3, ' ', 'x', 9)"));
    a.exec(QStringLiteral("INSERT INTO DOC VALUES (4, NULL, 'y', 10)"));

    auto declare = [] {
        Schema s;
        warf::ColumnDecl stato{QStringLiteral("STATO"), QStringLiteral("INTEGER")};
        stato.widenExisting = true;
        warf::ColumnDecl nome{QStringLiteral("NOME"), QStringLiteral("VARCHAR(20)")};
        nome.widenExisting = true;
        // A plain declaration elsewhere does not undo the widening one.
        s.addColumns(QStringLiteral("DOC"), {{QStringLiteral("STATO"), QStringLiteral("VARCHAR(1)")}});
        // Here the later declaration of STATO wins, because it asks for widening; a plain repeated
        // column, as CODICE in the sample, would leave the first type in force.
        s.addColumns(QStringLiteral("DOC"), {stato, nome});
        return s;
    };
    const Schema s = declare();
    const warf::SchemaChanges ch = warf::applySchema(a.db(), s);
    EXPECT_EQ(ch.widenedColumns, (QStringList{QStringLiteral("DOC.STATO"), QStringLiteral("DOC.NOME")}));
    // Adding 100 proves that the column is a number, and COALESCE keeps the nulls in sight, since
    // LIST skips them: 0 gives 100, 1 gives 101, and the blank and the null both give -1 + 100 =
    // 99.
    EXPECT_EQ(a.scalar(QStringLiteral("SELECT LIST(COALESCE(STATO, -1) + 100, ',') FROM (SELECT STATO FROM DOC ORDER BY ID)")),
              QStringLiteral("100,101,99,99"));
    // The conversion goes through a second column, which the engine adds after the last one;
    // unless its position is set back, STATO would end up behind ULTIMA.
    EXPECT_EQ(a.scalar(QStringLiteral("SELECT F.RDB$FIELD_TYPE || '/' || RF.RDB$FIELD_POSITION FROM RDB$RELATION_FIELDS RF "
                                      "JOIN RDB$FIELDS F ON F.RDB$FIELD_NAME = RF.RDB$FIELD_SOURCE "
                                      "WHERE RF.RDB$RELATION_NAME = 'DOC' AND RF.RDB$FIELD_NAME = 'STATO'")),
              QStringLiteral("8/1"))
        << "an INTEGER in the second place";
    // Thirteen characters: too many for the old VARCHAR(3), so the update passes only if the
    // column really grew.
    a.exec(QStringLiteral("UPDATE DOC SET NOME = 'un nome lungo' WHERE ID = 1"));
    EXPECT_TRUE(warf::applySchema(a.db(), s).empty());

    // Stopped after the old column was dropped: the next run renames.
    a.exec(QStringLiteral("CREATE TABLE DOC2 (ID INTEGER, \"W$STATO\" INTEGER)"));
    // The state of an interrupted conversion: the value is in the working column W$STATO and STATO
    // no longer exists. Adding a new empty STATO instead of renaming would lose the 5.
    a.exec(QStringLiteral("INSERT INTO DOC2 VALUES (1, 5)"));
    Schema s2;
    warf::ColumnDecl stato{QStringLiteral("STATO"), QStringLiteral("INTEGER")};
    stato.widenExisting = true;
    s2.addColumns(QStringLiteral("DOC2"), {stato});
    EXPECT_EQ(warf::applySchema(a.db(), s2).widenedColumns, QStringList{QStringLiteral("DOC2.STATO")});
    EXPECT_EQ(a.scalar(QStringLiteral("SELECT STATO FROM DOC2")), QStringLiteral("5"));

    // A letter in the flag: refused, the column keeps its type and values.
    a.exec(QStringLiteral("CREATE TABLE DOC3 (ID INTEGER, STATO VARCHAR(1))"));
    a.exec(QStringLiteral("INSERT INTO DOC3 VALUES (1, 'S')"));
    Schema s3;
    s3.addColumns(QStringLiteral("DOC3"), {stato});
    // Caught by hand because the message matters too: it must name the table and the column, so
    // that the value in the way can be found.
    try {
        warf::applySchema(a.db(), s3);
        ADD_FAILURE() << "a letter cannot become a number";
    } catch (const plat::DbError& e) {
        EXPECT_TRUE(e.text().contains(QStringLiteral("DOC3.STATO"))) << e.text().toStdString();
    }
    EXPECT_EQ(a.scalar(QStringLiteral("SELECT STATO FROM DOC3")), QStringLiteral("S"));
    // Still ID and STATO alone: the refused conversion leaves no working column behind.
    EXPECT_EQ(a.scalar(QStringLiteral("SELECT COUNT(*) FROM RDB$RELATION_FIELDS WHERE RDB$RELATION_NAME = 'DOC3'")),
              QStringLiteral("2"));
}

// A scaled number declared with more decimals grows in place keeping its
// values; one that would lose decimals or integer digits is left alone.
TEST(Schema, WidensScaledNumbersOnlyWhenNothingIsLost)
{
    TempArchive a;
    // What counts is the room on both sides of the point. QTA goes from 15-2 = 13 integer digits
    // to 18-5 = 13 and from 2 decimals to 5, so nothing is lost; PREZZO would go from 6 decimals
    // to 5 and cut the last digit of 1.123456.
    a.exec(QStringLiteral("CREATE TABLE RIGHE (ID INTEGER, QTA DECIMAL(15,2), PREZZO DECIMAL(18,6))"));
    a.exec(QStringLiteral("INSERT INTO RIGHE VALUES (1, 12.25, 1.123456)"));
    Schema s;
    warf::ColumnDecl qta{QStringLiteral("QTA"), QStringLiteral("DECIMAL(18,5)")};
    qta.widenExisting = true;
    warf::ColumnDecl prezzo{QStringLiteral("PREZZO"), QStringLiteral("DECIMAL(18,5)")};
    prezzo.widenExisting = true;
    s.addColumns(QStringLiteral("RIGHE"), {qta, prezzo});
    // A column that cannot be widened without loss is passed over in silence, unlike the letter in
    // a flag, which raises.
    EXPECT_EQ(warf::applySchema(a.db(), s).widenedColumns, QStringList{QStringLiteral("RIGHE.QTA")});
    EXPECT_EQ(a.scalar(QStringLiteral("SELECT CAST(QTA AS VARCHAR(30)) || '/' || CAST(PREZZO AS VARCHAR(30)) FROM RIGHE")),
              QStringLiteral("12.25000/1.123456"));
    // PREZZO still differs from its declaration, but that must not come back as a change at each
    // run.
    EXPECT_TRUE(warf::applySchema(a.db(), s).empty());
}

// A whole-number column declared scaled (a percentage that takes decimals)
// is altered in place when its digits fit; one that would not fit stays.
TEST(Schema, WidensIntegerColumnsToScaledNumbers)
{
    TempArchive a;
    a.exec(QStringLiteral("CREATE TABLE CLI (ID INTEGER, PERC INTEGER, GRANDE BIGINT)"));
    // The type decides, not the stored value. DECIMAL(15,2) leaves 13 integer digits: enough for
    // the 10 of an INTEGER, not for the 19 of a BIGINT, so GRANDE stays although its 12 digits
    // would fit.
    a.exec(QStringLiteral("INSERT INTO CLI VALUES (1, 10, 123456789012)"));
    Schema s;
    warf::ColumnDecl perc{QStringLiteral("PERC"), QStringLiteral("DECIMAL(15,2)")};
    perc.widenExisting = true;
    warf::ColumnDecl grande{QStringLiteral("GRANDE"), QStringLiteral("DECIMAL(15,2)")};
    grande.widenExisting = true;
    s.addColumns(QStringLiteral("CLI"), {perc, grande});
    EXPECT_EQ(warf::applySchema(a.db(), s).widenedColumns, QStringList{QStringLiteral("CLI.PERC")});
    // 10 + 2.5 reads back as 12.50 only from a column with decimals; a whole-number column could
    // not keep the half.
    a.exec(QStringLiteral("UPDATE CLI SET PERC = PERC + 2.5"));
    EXPECT_EQ(a.scalar(QStringLiteral("SELECT CAST(PERC AS VARCHAR(30)) FROM CLI")), QStringLiteral("12.50"));
    EXPECT_TRUE(warf::applySchema(a.db(), s).empty());
}

// A unique key added to a table whose stored rows already repeat it: merged
// first when the declaration can merge, made plain with a line in the
// maintenance log when it cannot; a table without repeats gets its unique
// key and no line.
TEST(Schema, AUniqueKeyOverRepeatedRowsIsMergedOrMadePlainAndLogged)
{
    TempArchive a;
    // RIGHE and ALTRE both repeat the key (1, 1). PULITE holds two rows with a wholly null key,
    // which a unique index accepts, and a single (1, NULL), so it has no repeats.
    a.execAll({QStringLiteral("CREATE TABLE RIGHE (DOC INTEGER, NR INTEGER, QTA INTEGER)"),
               QStringLiteral("INSERT INTO RIGHE VALUES (1, 1, 2)"), QStringLiteral("INSERT INTO RIGHE VALUES (1, 1, 3)"),
               QStringLiteral("INSERT INTO RIGHE VALUES (NULL, NULL, 1)"), QStringLiteral("INSERT INTO RIGHE VALUES (NULL, NULL, 1)"),
               QStringLiteral("CREATE TABLE ALTRE (DOC INTEGER, NR INTEGER)"), QStringLiteral("INSERT INTO ALTRE VALUES (1, 1)"),
               QStringLiteral("INSERT INTO ALTRE VALUES (1, 1)"), QStringLiteral("CREATE TABLE PULITE (DOC INTEGER, NR INTEGER)"),
               QStringLiteral("INSERT INTO PULITE VALUES (1, 1)"), QStringLiteral("INSERT INTO PULITE VALUES (1, NULL)"),
               QStringLiteral("INSERT INTO PULITE VALUES (NULL, NULL)"), QStringLiteral("INSERT INTO PULITE VALUES (NULL, NULL)")});
    // The flag may be null in the catalogue for an index that is not unique; COALESCE turns that
    // into 0, so the checks compare with 0 or 1.
    const auto unico = [](const char* nome) {
        return QStringLiteral("SELECT COALESCE(RDB$UNIQUE_FLAG, 0) FROM RDB$INDICES WHERE RDB$INDEX_NAME = '%1'")
            .arg(QLatin1String(nome));
    };
    Schema s;
    // NR is not declared here although the index uses it: the column is already on the table, and
    // that is enough.
    s.table(QStringLiteral("RIGHE")).columns = {{QStringLiteral("DOC"), QStringLiteral("INTEGER"), false, {}}};
    warf::IndexDecl fusa{QStringLiteral("RIGHE_CHIAVE"), {QStringLiteral("DOC"), QStringLiteral("NR")}, true};
    // Works in a transaction of its own and must commit it, because the index is built afterwards
    // and would still meet the repeated rows. The text returned becomes the line of the
    // maintenance log.
    fusa.mergeDuplicates = [](plat::Database& db) {
        plat::Transaction tr(&db);
        tr.start();
        plat::Statement st(&db, &tr);
        st.setSql(QStringLiteral("DELETE FROM RIGHE WHERE NR = 1 AND QTA = 3"));
        st.execQuery();
        st.close();
        tr.commit();
        return QStringLiteral("Righe ripetute fuse: 1");
    };
    // With both set, merging comes first and the plain index is only the fallback; here the merge
    // is enough, so the key below is unique.
    fusa.plainWhenDuplicated = true;
    s.addIndex(QStringLiteral("RIGHE"), fusa);
    s.table(QStringLiteral("ALTRE")).columns = {{QStringLiteral("DOC"), QStringLiteral("INTEGER"), false, {}}};
    warf::IndexDecl semplice{QStringLiteral("ALTRE_CHIAVE"), {QStringLiteral("DOC"), QStringLiteral("NR")}, true};
    semplice.plainWhenDuplicated = true;
    s.addIndex(QStringLiteral("ALTRE"), semplice);
    s.table(QStringLiteral("PULITE")).columns = {{QStringLiteral("DOC"), QStringLiteral("INTEGER"), false, {}}};
    warf::IndexDecl pulita{QStringLiteral("PULITE_CHIAVE"), {QStringLiteral("DOC"), QStringLiteral("NR")}, true};
    pulita.plainWhenDuplicated = true;
    s.addIndex(QStringLiteral("PULITE"), pulita);

    const warf::SchemaChanges c = warf::applySchema(a.db(), s);
    EXPECT_EQ(a.scalar(unico("RIGHE_CHIAVE")), QStringLiteral("1"));
    // Four rows less the one with QTA 3 that the merge deleted.
    EXPECT_EQ(a.scalar(QStringLiteral("SELECT COUNT(*) FROM RIGHE")), QStringLiteral("3")) << "rows whose whole key is NULL stay";
    EXPECT_EQ(a.scalar(unico("ALTRE_CHIAVE")), QStringLiteral("0"));
    EXPECT_EQ(a.scalar(QStringLiteral("SELECT COUNT(*) FROM ALTRE")), QStringLiteral("2")) << "nothing is lost";
    EXPECT_EQ(a.scalar(unico("PULITE_CHIAVE")), QStringLiteral("1"));
    // One line for the merge in RIGHE and one for the plain index on ALTRE; PULITE adds none.
    EXPECT_EQ(c.maintenanceLines.size(), 2);
    EXPECT_EQ(a.scalar(QStringLiteral("SELECT LIST(TRIM(OGGETTO) || ': ' || TESTO, ' | ') FROM "
                                      "(SELECT OGGETTO, TESTO FROM LOGMANUTENZIONE ORDER BY ID)")),
              QStringLiteral("RIGHE: Righe ripetute fuse: 1 | ALTRE: Indice ALTRE_CHIAVE creato non univoco: la tabella "
                             "ALTRE contiene righe con la stessa chiave (DOC, NR)"));
    // The plain index on ALTRE counts as done: it is not built again as unique, nor logged a
    // second time.
    EXPECT_TRUE(warf::applySchema(a.db(), s).empty()) << "a second run changes nothing";
}

// An exception comes before the procedure raising it, a trigger after it,
// and only once its table and the column it reads are on the archive. The
// exception a lock row raises reads as the engine's own lock conflict.
TEST(Schema, TriggersWaitForTheirTableAndColumnAndALockRowsRefusalIsALockConflict)
{
    TempArchive a;
    // The name is taken from the platform constant because the exception must be told apart from
    // others when it is raised; under another name the refusal at the end would not read as a lock
    // conflict.
    const QString eccezione = QString::fromLatin1(plat::kLockRowException);
    Schema s;
    s.exception(eccezione, QStringLiteral("CREATE EXCEPTION %1 'in uso'").arg(eccezione));
    // The message given when raising replaces the 'in uso' of the declaration, and it is the one
    // the caller reads.
    s.procedure(QStringLiteral("RIFIUTA"), QStringLiteral("CREATE PROCEDURE RIFIUTA (X INTEGER) AS BEGIN IF (X = 7) THEN "
                                                          "EXCEPTION %1 'concurrent transaction number is 12'; END")
                                               .arg(eccezione));
    const QString corpo = QStringLiteral("CREATE TRIGGER %1 FOR %2 ACTIVE BEFORE UPDATE AS BEGIN EXECUTE PROCEDURE "
                                         "RIFIUTA(OLD.%3); END");
    // Besides its text, a trigger names its table and the columns it reads, which is how
    // applySchema can tell whether it may be created yet.
    s.trigger(QStringLiteral("RIFIUTO_DOC"), QStringLiteral("DOC"), {QStringLiteral("K")},
              corpo.arg(QStringLiteral("RIFIUTO_DOC"), QStringLiteral("DOC"), QStringLiteral("K")));
    s.trigger(QStringLiteral("RIFIUTO_ALTRA"), QStringLiteral("ALTRA"), {QStringLiteral("K")},
              corpo.arg(QStringLiteral("RIFIUTO_ALTRA"), QStringLiteral("ALTRA"), QStringLiteral("K")));
    // The two triggers wait for different reasons: DOC does not exist at all, while ALTRA exists
    // but has J and not the K its trigger reads.
    a.exec(QStringLiteral("CREATE TABLE ALTRA (J INTEGER)"));
    warf::SchemaChanges c = warf::applySchema(a.db(), s);
    EXPECT_EQ(c.createdExceptions, QStringList{eccezione});
    EXPECT_EQ(c.createdProcedures, QStringList{QStringLiteral("RIFIUTA")});
    // Waiting is not an error: the exception and the procedure are created in the same run, and
    // the triggers are left for a later one.
    EXPECT_TRUE(c.createdTriggers.isEmpty()) << c.createdTriggers.join(',').toStdString();

    s.table(QStringLiteral("DOC")).columns = {{QStringLiteral("K"), QStringLiteral("INTEGER"), false, {}}};
    c = warf::applySchema(a.db(), s);
    EXPECT_EQ(c.createdTables, QStringList{QStringLiteral("DOC")});
    // Table and trigger arrive in one run, the table first. The trigger for ALTRA is still
    // waiting, and the next check shows that this does not count as a change.
    EXPECT_EQ(c.createdTriggers, QStringList{QStringLiteral("RIFIUTO_DOC")});
    EXPECT_TRUE(c.createdExceptions.isEmpty());
    EXPECT_TRUE(warf::applySchema(a.db(), s).empty());

    a.exec(QStringLiteral("INSERT INTO DOC VALUES (7)"));
    a.exec(QStringLiteral("INSERT INTO DOC VALUES (8)"));
    // The trigger runs here too, but passes the old value 8 to RIFIUTA, which raises only for 7:
    // the update must go through.
    a.exec(QStringLiteral("UPDATE DOC SET K = 9 WHERE K = 8"));
    try {
        a.exec(QStringLiteral("UPDATE DOC SET K = 1 WHERE K = 7"));
        ADD_FAILURE() << "the trigger let the update through";
    } catch (const plat::DbError& e) {
        // Code that already handles a lock conflict of the engine needs no second case for a
        // refused lock row: both the flag and the text take the engine's form, with the raised
        // message after the dash.
        EXPECT_TRUE(e.isLockConflict()) << e.text().toStdString();
        EXPECT_EQ(e.text(), QStringLiteral("lock conflict on no wait transaction\n-concurrent transaction number is 12"));
    }
}
