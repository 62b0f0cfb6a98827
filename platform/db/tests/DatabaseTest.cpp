/*
 * Exercises the database layer against a real temporary archive, from creation and typed
 * parameters to transactions, savepoints, kept read statements and editable queries. Each test
 * builds its own TempArchive, creates the tables it needs, writes through bound statements or
 * plain SQL, and compares what comes back with what went in. Tests about visibility or locking
 * attach to the same archive a second time, since the effect shows only between attachments.
 * Expected texts follow the library's format, with a decimal comma and day/month/year dates.
 */
#include <gtest/gtest.h>

#include <QFile>

#include "platform/data/Decimal.h"
#include "platform/db/Query.h"
#include "platform/db/Statement.h"
#include "testing/core/TempArchive.h"

using namespace plat;
using testing_support::TempArchive;

namespace {
// The columns cover the conversions the tests look at: a scaled number, a double, a date, a
// timestamp, a text blob, a blank-padded CHAR and a 64-bit integer. Only ID is required, so a test
// may insert just the columns it uses.
void makeTable(TempArchive& a)
{
    a.exec(QStringLiteral("CREATE TABLE ART (ID INTEGER NOT NULL PRIMARY KEY, CODICE VARCHAR(30), "
                          "PREZZO NUMERIC(15,2), QTA DOUBLE PRECISION, DATA DATE, ORA TIMESTAMP, "
                          "NOTE BLOB SUB_TYPE TEXT, SIGLA CHAR(4), BIG BIGINT)"));
}
} // namespace

TEST(Database, CreateRefusesExistingFileAndCharsetIsUtf8)
{
    TempArchive a;
    EXPECT_TRUE(QFile::exists(a.path()));
    EXPECT_EQ(a.scalar(QStringLiteral("SELECT TRIM(RDB$CHARACTER_SET_NAME) FROM RDB$DATABASE")), QStringLiteral("UTF8"));
    EXPECT_EQ(a.scalar(QStringLiteral("SELECT MON$PAGE_SIZE FROM MON$DATABASE")), QStringLiteral("4096"));
    EXPECT_EQ(a.scalar(QStringLiteral("SELECT MON$SQL_DIALECT FROM MON$DATABASE")), QStringLiteral("3"));
    // A second Database object is pointed at the path of the archive that exists already; create()
    // has to raise rather than overwrite it.
    Database again;
    again.databaseName = a.path();
    EXPECT_THROW(again.create(), DbError);
}

TEST(Database, TypedValuesRoundTripThroughBoundParameters)
{
    TempArchive a;
    makeTable(a);
    Statement ins(&a.db(), &a.tr());
    ins.setSql(QStringLiteral("INSERT INTO ART (ID, CODICE, PREZZO, QTA, DATA, ORA, NOTE, SIGLA, BIG) "
                              "VALUES (:ID, :CODICE, :PREZZO, :QTA, :DATA, :ORA, :NOTE, :SIGLA, :BIG)"));
    // Mixes both kinds of quote with accented letters and the euro sign, which takes three bytes
    // in UTF-8. It would break if values were pasted into the SQL text or if bytes were counted as
    // characters.
    const QString text = QStringLiteral("Caffè ´l'ordine´ \"x\" àèìòù €");
    // Bound in lower case against :ID in the text, which checks that parameter names ignore case.
    ins.setParam(QStringLiteral("id"), 1);
    ins.setParam(QStringLiteral("CODICE"), text);
    ins.setParam(QStringLiteral("PREZZO"), 1234.5);
    ins.setParam(QStringLiteral("QTA"), 0.1);
    ins.setParam(QStringLiteral("DATA"), QDate(2024, 3, 5));
    ins.setParam(QStringLiteral("ORA"), QDateTime(QDate(2024, 12, 31), QTime(23, 59, 58)));
    // Long enough to go well past what the VARCHAR columns here could hold, so it travels as a
    // blob in both directions.
    ins.setParam(QStringLiteral("NOTE"), QString(text).repeated(3000));
    ins.setParam(QStringLiteral("SIGLA"), QStringLiteral("AB"));
    // Beyond the 32-bit limit of 2147483647, so a conversion through int anywhere on the way would
    // show.
    ins.setParam(QStringLiteral("BIG"), Q_INT64_C(9000000000));
    ins.execQuery();
    EXPECT_EQ(ins.rowsAffected(), 1);
    a.tr().commit();

    Statement sel(&a.db(), &a.tr());
    // Two colons here are not parameters: one inside a quoted literal, one in a trailing comment.
    // Only C may be reported, and the literal must come back untouched as column L.
    sel.setSql(QStringLiteral("SELECT A.*, 'lit:eral' AS L FROM ART A WHERE CODICE = :C -- :NOTAPARAM"));
    EXPECT_EQ(sel.paramNames(), QStringList{QStringLiteral("C")});
    sel.setParam(QStringLiteral("C"), text);
    sel.execQuery();
    ASSERT_FALSE(sel.eof());
    EXPECT_EQ(sel.fieldByName(QStringLiteral("CODICE")).asString(), text);
    EXPECT_EQ(sel.fieldByName(QStringLiteral("PREZZO")).asString(), QStringLiteral("1234,5"));
    EXPECT_DOUBLE_EQ(sel.fieldByName(QStringLiteral("QTA")).asFloat(), 0.1);
    EXPECT_EQ(sel.fieldByName(QStringLiteral("DATA")).asDate(), QDate(2024, 3, 5));
    EXPECT_EQ(sel.fieldByName(QStringLiteral("DATA")).asString(), QStringLiteral("05/03/2024"));
    EXPECT_EQ(sel.fieldByName(QStringLiteral("ORA")).asDateTime(), QDateTime(QDate(2024, 12, 31), QTime(23, 59, 58)));
    EXPECT_EQ(sel.fieldByName(QStringLiteral("NOTE")).asString(), QString(text).repeated(3000));
    // SIGLA is CHAR(4), stored as "AB" and two blanks; the value read has lost the padding.
    EXPECT_EQ(sel.fieldByName(QStringLiteral("SIGLA")).asString(), QStringLiteral("AB"));
    EXPECT_EQ(sel.fieldByName(QStringLiteral("BIG")).asInt64(), Q_INT64_C(9000000000));
    EXPECT_EQ(sel.fieldByName(QStringLiteral("L")).asString(), QStringLiteral("lit:eral"));
    // The size is in characters, 30 as declared, although a UTF-8 column may need up to four bytes
    // for each of them.
    EXPECT_EQ(sel.fieldDef(sel.fieldIndex(QStringLiteral("CODICE"))).size, 30);
    EXPECT_EQ(sel.fieldDef(sel.fieldIndex(QStringLiteral("PREZZO"))).type, FieldType::Numeric);
    sel.next();
    EXPECT_TRUE(sel.eof());
}

TEST(Database, NowaitTransactionOfAnotherAttachmentConflictsAtOnce)
{
    TempArchive a;
    makeTable(a);
    a.exec(QStringLiteral("INSERT INTO ART (ID, CODICE) VALUES (1, 'A')"));

    Transaction lockTr(&a.db());
    lockTr.params = QStringList{QStringLiteral("isc_tpb_concurrency"), QStringLiteral("isc_tpb_nowait")};
    Statement lock(&a.db(), &lockTr);
    // Sets ID to itself: the data stay the same, but the open transaction now holds the row, which
    // is all the lock needs.
    lock.setSql(QStringLiteral("UPDATE ART SET ID = ID WHERE ID = 1"));
    lock.execQuery();

    auto other = a.attachAgain();
    Transaction otherTr(other.get());
    // The same options as above without the "isc_tpb_" prefix; both spellings are accepted. With
    // nowait the second update fails at once instead of waiting for the first transaction to end.
    otherTr.params = QStringList{QStringLiteral("concurrency"), QStringLiteral("nowait")};
    Statement upd(other.get(), &otherTr);
    upd.setSql(QStringLiteral("UPDATE ART SET CODICE = 'B' WHERE ID = 1"));
    try {
        upd.execQuery();
        FAIL() << "the update should have met the lock";
    } catch (const DbError& e) {
        // A lock conflict has to be recognisable by code, since a caller may want to retry it,
        // unlike other errors; the engine's number and a readable text come with it.
        EXPECT_TRUE(e.isLockConflict()) << e.text().toStdString();
        EXPECT_NE(e.gdsCode(), 0);
        EXPECT_FALSE(e.text().isEmpty());
    }
    // Both sides are undone before the last check, so the row must still hold its first value,
    // "A".
    otherTr.rollback();
    lockTr.rollback();
    EXPECT_EQ(a.scalar(QStringLiteral("SELECT CODICE FROM ART WHERE ID = 1")), QStringLiteral("A"));
}

TEST(Database, UnknownTransactionParameterIsRefused)
{
    EXPECT_THROW(transactionParameterBlock({QStringLiteral("isc_tpb_bogus")}), DbError);
    // An empty list gives an empty block with no header of its own, while two options give three
    // bytes, one more than the options named.
    EXPECT_EQ(transactionParameterBlock({}).size(), 0);
    EXPECT_EQ(transactionParameterBlock({QStringLiteral("read_committed"), QStringLiteral("isc_tpb_rec_version")}).size(), 3);
}

TEST(Query, FetchesLazilyAndCommitRetainingKeepsItOpen)
{
    TempArchive a;
    makeTable(a);
    a.exec(QStringLiteral("EXECUTE BLOCK AS DECLARE I INTEGER = 1; BEGIN WHILE (I <= 1000) DO BEGIN "
                          "INSERT INTO ART (ID, CODICE) VALUES (:I, 'C' || :I); I = I + 1; END END"));
    Query q(&a.db(), &a.tr());
    q.fetchBatch = 50;
    q.setSql(QStringLiteral("SELECT ID, CODICE FROM ART ORDER BY ID"));
    q.open();
    // With a batch of 50 the open must not read all 1000 rows. If it did, the checks after the
    // commit would prove nothing, because no cursor would be needed any more.
    EXPECT_LT(q.recordCount(), 1000);
    EXPECT_FALSE(q.allFetched());
    EXPECT_EQ(q.fieldByName(QStringLiteral("ID")).asInteger(), 1);
    EXPECT_EQ(q.fieldByName(QStringLiteral("CODICE")).origin(), QStringLiteral("ART.CODICE"));
    // A retaining commit keeps the cursor alive. The loop below then has to fetch the remaining
    // rows through it and count all 1000 from the first.
    a.tr().commitRetaining();
    ASSERT_TRUE(q.active());
    int n = 0;
    for (q.first(); !q.eof(); q.next()) ++n;
    EXPECT_EQ(n, 1000);
    EXPECT_TRUE(q.allFetched());
    // A plain commit ends the transaction, which closes its clients' cursors, so the query is no
    // longer active even though every row had been read.
    a.tr().commit();
    EXPECT_FALSE(q.active()) << "a hard commit ends the query's cursor";
}

TEST(Query, OpenReadsTheFirstPageItIsGivenAndTheRestAsItGoes)
{
    TempArchive a;
    makeTable(a);
    a.exec(QStringLiteral("EXECUTE BLOCK AS DECLARE I INTEGER = 1; BEGIN WHILE (I <= 300) DO BEGIN "
                          "INSERT INTO ART (ID, CODICE) VALUES (:I, 'C' || :I); I = I + 1; END END"));
    Query q(&a.db(), &a.tr());
    // openFetch sets how many rows the open itself reads, apart from fetchBatch. With DA = 10 the
    // first page holds IDs 11 to 17.
    q.openFetch = 7;
    q.setSql(QStringLiteral("SELECT ID, CODICE FROM ART WHERE ID > :DA ORDER BY ID"));
    q.setParam(QStringLiteral("DA"), 10);
    q.open();
    EXPECT_EQ(q.recordCount(), 7) << "the open reads the first page only";
    EXPECT_EQ(q.fieldByName(QStringLiteral("ID")).asInteger(), 11);
    int n = 0;
    for (q.first(); !q.eof(); q.next()) ++n;
    // IDs 11 to 300 make 290 rows: the seven of the first page are neither lost nor read twice
    // when the walk goes on.
    EXPECT_EQ(n, 290);
    q.close();
    // Zero switches the first page off and the open falls back to fetchBatch. DA is not bound
    // again, so its value of 10 has to survive the close.
    q.openFetch = 0;
    q.fetchBatch = 50;
    q.open();
    EXPECT_EQ(q.recordCount(), 50) << "without a first page the open reads one batch";
}

TEST(Query, EditsThroughModifyInsertAndDeleteStatements)
{
    TempArchive a;
    makeTable(a);
    a.exec(QStringLiteral("INSERT INTO ART (ID, CODICE) VALUES (1, 'A')"));
    Query q(&a.db(), &a.tr());
    q.setSql(QStringLiteral("SELECT ID, CODICE, PREZZO FROM ART ORDER BY ID"));
    // The key itself may change, so the row is found by :OLD_ID, the value before the edit, while
    // :ID carries the new one. With ID going from 1 to 10, a WHERE on :ID would match no row.
    q.modifySql = QStringLiteral("UPDATE ART SET ID = :ID, CODICE = :CODICE, PREZZO = :PREZZO WHERE ID = :OLD_ID");
    q.insertSql = QStringLiteral("INSERT INTO ART (ID, CODICE, PREZZO) VALUES (:ID, :CODICE, :PREZZO)");
    q.deleteSql = QStringLiteral("DELETE FROM ART WHERE ID = :OLD_ID");
    q.open();
    q.edit();
    q.fieldByName(QStringLiteral("ID")).setValue(10);
    // The thousands dot is taken out first, so the text handed over is "1234,5" with its decimal
    // comma.
    q.fieldByName(QStringLiteral("PREZZO")).setAsString(QStringLiteral("1.234,5").remove(QLatin1Char('.')));
    q.post();
    q.append();
    q.fieldByName(QStringLiteral("ID")).setValue(2);
    q.fieldByName(QStringLiteral("CODICE")).setValue(QStringLiteral("B"));
    q.post();
    a.tr().commitRetaining();
    EXPECT_EQ(a.scalar(QStringLiteral("SELECT PREZZO FROM ART WHERE ID = 10")), QStringLiteral("1234,5"));
    EXPECT_EQ(a.scalar(QStringLiteral("SELECT COUNT(*) FROM ART")), QStringLiteral("2"));
    q.close();
    q.open();
    // Opened again, the query must hold the row under its new key 10. Removing it leaves only the
    // appended row, hence "2" at the end.
    ASSERT_TRUE(q.locate(QStringLiteral("ID"), 10));
    q.remove();
    a.tr().commit();
    EXPECT_EQ(a.scalar(QStringLiteral("SELECT LIST(ID) FROM ART")), QStringLiteral("2"));
}

namespace {
// A column of every type the module stores, read back through a statement.
void makeTypedTable(TempArchive& a)
{
    // Only ID is NOT NULL, so a test can fill one column for each row and leave the others null.
    // N42, N92 and N184 are named after their precision and scale: N184 is NUMERIC(18,4).
    a.exec(QStringLiteral("CREATE TABLE TIPI (ID INTEGER NOT NULL PRIMARY KEY, N42 NUMERIC(4,2), "
                          "N92 NUMERIC(9,2), N184 NUMERIC(18,4), I INTEGER, S SMALLINT, B BIGINT, "
                          "D DOUBLE PRECISION, V VARCHAR(20), C CHAR(3), DT DATE, T TIME, TS TIMESTAMP, "
                          "M BLOB SUB_TYPE TEXT)"));
}
} // namespace

TEST(Database, EachColumnTypeReadsBackWhatWasBound)
{
    TempArchive a;
    makeTypedTable(a);
    // One case: the column written, the value bound to it and the text it must read back as. An
    // empty text stands for a null.
    struct Caso {
        const char* column;
        QVariant bound;
        const char* asString;  // library format, "" for NULL
    };
    // The order matters: each case takes the next ID from 1, and the exact copy below reads the
    // fourth one by its ID. A case added before that one would shift it. The 18-digit values are
    // bound as text or Decimal because a double holds only 15 to 17 significant digits.
    const Caso casi[] = {
        {"N42", 12.34, "12,34"},
        {"N42", -0.05, "-0,05"},
        {"N92", 1234567.89, "1234567,89"},
        {"N184", QStringLiteral("12345678901234.5678"), "12345678901234,5678"},
        {"N184", Decimal::fromText(QStringLiteral("-99999999999999,9999"))->toVariant(), "-99999999999999,9999"},
        {"N184", Decimal::fromText(QStringLiteral("1,50"))->toVariant(), "1,5"},
        {"N184", 0.1, "0,1"},
        {"I", 2147483647, "2147483647"},
        {"S", -32768, "-32768"},
        {"B", Q_INT64_C(-9000000000000000000), "-9000000000000000000"},
        {"D", 0.1, "0,1"},
        {"V", QStringLiteral("àè"), "àè"},
        {"C", QStringLiteral("A"), "A"},
        {"DT", QDate(2024, 2, 29), "29/02/2024"},
        {"T", QTime(23, 59, 58, 123), "23:59:58"},
        {"TS", QDateTime(QDate(2024, 12, 31), QTime(23, 59, 58, 123)), "31/12/2024 23:59:58"},
        // Empty dates and times are NULL, never a date of their own.
        {"DT", QDate(), ""},
        {"DT", QStringLiteral(""), ""},
        {"T", QTime(), ""},
        {"TS", QDateTime(), ""},
    };
    Statement ins(&a.db(), &a.tr());
    Statement sel(&a.db(), &a.tr());
    int id = 0;
    for (const Caso& c : casi) {
        const QString col = QString::fromLatin1(c.column);
        SCOPED_TRACE(col.toStdString() + " " + c.bound.toString().toStdString());
        // A column name cannot be a parameter, so it is put into the text and both statements get
        // a new one for each case. The values are still bound, with a QVariant type that changes
        // from case to case.
        ins.setSql(QStringLiteral("INSERT INTO TIPI (ID, %1) VALUES (:ID, :X)").arg(col));
        ins.setParam(QStringLiteral("ID"), ++id);
        ins.setParam(QStringLiteral("X"), c.bound);
        ins.execQuery();
        sel.setSql(QStringLiteral("SELECT %1 FROM TIPI WHERE ID = :ID").arg(col));
        sel.setParam(QStringLiteral("ID"), id);
        sel.execQuery();
        ASSERT_FALSE(sel.eof());
        const Value v = sel.field(0);
        EXPECT_EQ(v.asString(), QString::fromUtf8(c.asString));
        // Null exactly when the expected text is empty. This is what tells an empty date stored as
        // NULL from one stored as some default day.
        EXPECT_EQ(v.isNull(), *c.asString == 0);
        // The text form stops at the seconds, so the 123 milliseconds are checked on the value
        // itself, here and for the timestamp.
        if (col == QLatin1String("T")) EXPECT_EQ(v.v.toTime(), c.bound.toTime());
        if (col == QLatin1String("TS")) EXPECT_EQ(v.asDateTime(), c.bound.toDateTime());
        if (col == QLatin1String("N42") || col == QLatin1String("N92")) EXPECT_DOUBLE_EQ(v.asFloat(), c.bound.toDouble());
    }
    // An exact value read is bound back exactly.
    Statement copy(&a.db(), &a.tr());
    // Row 4 holds 12345678901234.5678. Its value is bound again just as it was read, and the
    // comparison is left to the engine, so a digit lost in either direction would make the count
    // 0.
    copy.setSql(QStringLiteral("SELECT N184 FROM TIPI WHERE ID = 4"));
    copy.execQuery();
    ins.setSql(QStringLiteral("INSERT INTO TIPI (ID, N184) VALUES (100, :X)"));
    ins.setParam(QStringLiteral("X"), copy.field(0).v);
    ins.execQuery();
    EXPECT_EQ(a.scalar(QStringLiteral("SELECT COUNT(*) FROM TIPI WHERE ID = 100 AND N184 = 12345678901234.5678")),
              QStringLiteral("1"));
}

TEST(Database, NullReadsBackAsNullFromEveryTypedColumn)
{
    TempArchive a;
    makeTypedTable(a);
    a.exec(QStringLiteral("INSERT INTO TIPI (ID) VALUES (1)"));
    Statement sel(&a.db(), &a.tr());
    sel.setSql(QStringLiteral("SELECT * FROM TIPI"));
    sel.execQuery();
    ASSERT_FALSE(sel.eof());
    // Starts at 1 to skip ID, the only column with a value. A null has to read as an empty text, 0
    // and an invalid date whatever the column's type, with no exception.
    for (int i = 1; i < int(sel.fieldDefs().size()); ++i) {
        SCOPED_TRACE(sel.fieldDef(i).name.toStdString());
        const Value v = sel.field(i);
        EXPECT_TRUE(v.isNull());
        EXPECT_EQ(v.asString(), QString());
        EXPECT_EQ(v.asInt64(), 0);
        EXPECT_FALSE(v.asDate().isValid());
    }
}

TEST(Database, RowsReadWithoutDecodingGiveWhatTheDecodedFieldsGive)
{
    TempArchive a;
    makeTypedTable(a);
    // The first row fills every selected column, with awkward values among them: a VARCHAR ending
    // in a blank that must stay, a CHAR(3) whose padding must go, integers at or near their limits
    // and a negative fraction.
    a.exec(QStringLiteral("INSERT INTO TIPI (ID, N42, N92, N184, I, S, B, D, V, C, DT, TS, M) VALUES (1, -0.05, "
                          "1234567.89, 12345678901234.5678, 2147483647, -32768, -9000000000000000000, 0.1, 'àè ', 'A', "
                          "DATE '1899-12-30', TIMESTAMP '2024-02-29 23:59:58', 'nota è')"));
    // The empty memo is a blob without content, not a null, so both ways of reading must keep the
    // two apart. The third row is null in every column but ID.
    a.exec(QStringLiteral("INSERT INTO TIPI (ID, N184, DT, M) VALUES (2, 0.1, DATE '2024-02-29', '')"));
    a.exec(QStringLiteral("INSERT INTO TIPI (ID) VALUES (3)"));
    const QString sql = QStringLiteral("SELECT N42, N92, N184, I, S, B, D, V, C, DT, TS, M FROM TIPI ORDER BY ID");
    // Two statements run the same text side by side, one decoding its rows and one reading the raw
    // message. They need separate cursors because decodeRows applies to a whole execution.
    Statement decodificata(&a.db(), &a.tr()), grezza(&a.db(), &a.tr());
    decodificata.setSql(sql);
    grezza.setSql(sql);
    grezza.decodeRows = false;
    decodificata.execQuery();
    grezza.execQuery();
    int righe = 0;
    // Both cursors move in step, so row n of one is always compared with row n of the other; the
    // ORDER BY makes that pairing certain.
    for (; !grezza.eof(); grezza.next(), decodificata.next()) {
        ASSERT_FALSE(decodificata.eof());
        // The trace also counts the row. Without it the check for three rows after the loop would
        // fail.
        SCOPED_TRACE(++righe);
        EXPECT_TRUE(grezza.row().empty());
        for (int i = 0; i < grezza.fieldCount(); ++i) {
            SCOPED_TRACE(grezza.fieldDef(i).name.toStdString());
            const Value v = decodificata.field(i);
            EXPECT_EQ(grezza.isNullAt(i), v.isNull());
            // The tests on i follow the order of the SELECT: 0 to 2 are scaled numbers, 3 to 5
            // integers, 6 the double, 7 and 8 texts, 9 the date. The timestamp and the memo are
            // read through valueAt only.
            if (i < 7) EXPECT_EQ(grezza.numberAt(i), v.asFloat());   // the same double, bit for bit
            if (i >= 3 && i < 6) EXPECT_EQ(grezza.integerAt(i), v.asInt64());
            if (i >= 7 && i < 9) EXPECT_EQ(grezza.textAt(i), v.isNull() ? QByteArray() : v.asString().toUtf8());
            if (i == 9) EXPECT_EQ(grezza.dateAt(i), v.asDate());
            // Any column, a memo's blob too, decoded alone.
            EXPECT_EQ(grezza.valueAt(i), v.v);
            // QVariant equality converts between numeric types, so an int 1 equals a double 1.0.
            // Comparing the types as well makes sure both paths build the same kind of value.
            EXPECT_EQ(grezza.valueAt(i).metaType(), v.v.metaType());
        }
    }
    EXPECT_EQ(righe, 3);
    EXPECT_TRUE(decodificata.eof());
    // A column read as what it is not is refused, and so is a read past
    // the last row.
    grezza.execQuery();
    // Column 0 is N42, which has decimals: integerAt is refused rather than cutting -0.05 down to
    // 0.
    EXPECT_THROW(grezza.integerAt(0), DatasetError);
    EXPECT_THROW(grezza.textAt(3), DatasetError);
    EXPECT_THROW(grezza.numberAt(7), DatasetError);
    EXPECT_THROW(grezza.numberAt(9), DatasetError);
    EXPECT_THROW(grezza.dateAt(7), DatasetError);
    grezza.close();
    // With the cursor closed there is no current row, so even the null test raises instead of
    // answering from the old message.
    EXPECT_THROW(grezza.isNullAt(0), DatasetError);
}

TEST(Database, LongTextsAreStoredWholeOrRefused)
{
    TempArchive a;
    a.exec(QStringLiteral("CREATE TABLE TESTI (ID INTEGER NOT NULL PRIMARY KEY, CORTO VARCHAR(8000), "
                          "MEMO BLOB SUB_TYPE TEXT)"));
    Statement ins(&a.db(), &a.tr());
    Statement sel(&a.db(), &a.tr());
    int id = 0;
    // The lengths run from exactly what CORTO holds up past 65536, where a length kept in 16 bits
    // would wrap. 65540 characters take 65542 bytes, which would be read as 6.
    for (int len : {8000, 32765, 65535, 65536, 65540, 70000}) {
        SCOPED_TRACE(len);
        // Two-byte characters at the end: the length in bytes is not the one in characters.
        const QString text = QString(len - 2, QLatin1Char('x')) + QStringLiteral("èù");
        ins.setSql(QStringLiteral("INSERT INTO TESTI (ID, MEMO) VALUES (:ID, :T)"));
        ins.setParam(QStringLiteral("ID"), ++id);
        ins.setParam(QStringLiteral("T"), text);
        ins.execQuery();
        sel.setSql(QStringLiteral("SELECT MEMO FROM TESTI WHERE ID = :ID"));
        sel.setParam(QStringLiteral("ID"), id);
        sel.execQuery();
        EXPECT_EQ(sel.field(0).asString(), text);

        // Only ID is bound again: T keeps the text bound for the memo, since setSql does not drop
        // values bound by name.
        ins.setSql(QStringLiteral("INSERT INTO TESTI (ID, CORTO) VALUES (:ID, :T)"));
        ins.setParam(QStringLiteral("ID"), ++id);
        // 8000 characters fit although they take 8002 bytes. This first round uses ID 1 for the
        // memo and ID 2 for CORTO, and the updates in the later rounds rely on that row 2.
        if (len == 8000) {
            ins.execQuery();
            // Bound before the text is replaced: the value must carry over to the new statement,
            // which names :ID too.
            sel.setParam(QStringLiteral("ID"), id);
            sel.setSql(QStringLiteral("SELECT CORTO FROM TESTI WHERE ID = :ID"));
            sel.execQuery();
            EXPECT_EQ(sel.field(0).asString(), text);
            continue;
        }
        // A text too long for the column has to raise, and no row may remain, not even one with a
        // shortened value.
        EXPECT_THROW(ins.execQuery(), DbError);
        EXPECT_EQ(a.scalar(QStringLiteral("SELECT COUNT(*) FROM TESTI WHERE ID = %1").arg(id)), QStringLiteral("0"));
        // An update of an existing row leaves it as it was.
        Statement upd(&a.db(), &a.tr());
        upd.setSql(QStringLiteral("UPDATE TESTI SET CORTO = :T WHERE ID = 2"));
        upd.setParam(QStringLiteral("T"), text);
        EXPECT_THROW(upd.execQuery(), DbError);
        // Still the 8000 characters of the first round: the refused update has changed nothing.
        EXPECT_EQ(a.scalar(QStringLiteral("SELECT CHAR_LENGTH(CORTO) FROM TESTI WHERE ID = 2")), QStringLiteral("8000"));
    }
}

TEST(Database, TransactionDestroyedWhileActiveRollsBack)
{
    TempArchive a;
    makeTable(a);
    {
        Transaction tr(&a.db());
        // Declared after its transaction and therefore destroyed before it, so the transaction
        // ends with no statement left on it.
        Statement ins(&a.db(), &tr);
        ins.setSql(QStringLiteral("INSERT INTO ART (ID, CODICE) VALUES (1, 'A')"));
        ins.execQuery();
        ASSERT_TRUE(tr.inTransaction());
    }
    // The count is taken from a second attachment in a transaction of its own, and the insert must
    // not be visible there.
    auto other = a.attachAgain();
    Transaction otherTr(other.get());
    Statement cnt(other.get(), &otherTr);
    cnt.setSql(QStringLiteral("SELECT COUNT(*) FROM ART"));
    cnt.execQuery();
    EXPECT_EQ(cnt.field(0).asInt64(), 0);
    otherTr.rollback();
}

TEST(Query, ScaledNumericKeepsEveryDigitThroughEditing)
{
    TempArchive a;
    makeTypedTable(a);
    a.exec(QStringLiteral("INSERT INTO TIPI (ID, N184, V) VALUES (1, 12345678901234.5678, 'a')"));
    Query q(&a.db(), &a.tr());
    q.setSql(QStringLiteral("SELECT ID, N184, V FROM TIPI"));
    // Writes N184 on every post, also when only V was edited. The number therefore makes the full
    // trip from the engine to the field and back, and a detour through a double would alter its
    // last digits.
    q.modifySql = QStringLiteral("UPDATE TIPI SET N184 = :N184, V = :V WHERE ID = :OLD_ID");
    q.open();
    EXPECT_EQ(q.fieldByName(QStringLiteral("N184")).asString(), QStringLiteral("12345678901234,5678"));
    EXPECT_DOUBLE_EQ(q.fieldByName(QStringLiteral("N184")).asFloat(), 12345678901234.5678);
    // Converting to an integer rounds to the nearest: ,5678 lifts 12345678901234 to
    // 12345678901235.
    EXPECT_EQ(q.fieldByName(QStringLiteral("N184")).asInt64(), Q_INT64_C(12345678901235));
    // Another field changed: the number goes back as it was read.
    q.edit();
    q.fieldByName(QStringLiteral("V")).setValue(QStringLiteral("b"));
    q.post();
    EXPECT_EQ(a.scalar(QStringLiteral("SELECT N184 FROM TIPI WHERE V = 'b'")), QStringLiteral("12345678901234,5678"));
    q.close();
    q.open();
    q.edit();
    // Eighteen digits entered as text with a decimal comma. They must reach the column exactly,
    // just like a value that was read from it.
    q.fieldByName(QStringLiteral("N184")).setAsString(QStringLiteral("-98765432109876,5431"));
    q.post();
    EXPECT_EQ(a.scalar(QStringLiteral("SELECT N184 FROM TIPI")), QStringLiteral("-98765432109876,5431"));
}

TEST(Database, SavepointUndoesOnlyWhatFollowsIt)
{
    TempArchive a;
    makeTable(a);
    auto insert = [&](int id) {
        Statement s(&a.db(), &a.tr());
        s.setSql(QStringLiteral("INSERT INTO ART (ID) VALUES (:ID)"));
        s.setParam(QStringLiteral("ID"), id);
        s.execQuery();
    };
    insert(1);
    {
        Savepoint p(a.tr(), QStringLiteral("PROVA"));
        insert(2);
        // Takes back row 2 alone: row 1 was written earlier in the same transaction and stays. The
        // savepoint is then over, so its destructor has nothing left to undo and the name can be
        // used again.
        p.rollback();
        EXPECT_FALSE(p.active());
    }
    {
        Savepoint p(a.tr(), QStringLiteral("PROVA"));
        insert(3);
        p.release();
    }
    try {
        Savepoint p(a.tr(), QStringLiteral("PROVA"));
        insert(4);
        // Leaves the scope with neither release nor rollback, so the destructor undoes row 4 while
        // the exception unwinds. Of the four inserts 1 and 3 remain.
        throw std::runtime_error("failure after the savepoint");
    } catch (const std::runtime_error&) {
    }
    // The name becomes part of the SQL text, so anything but a plain identifier has to raise
    // DbError. ART is still there for the query that follows.
    EXPECT_THROW(Savepoint(a.tr(), QStringLiteral("X; DROP TABLE ART")), DbError);
    EXPECT_EQ(a.scalar(QStringLiteral("SELECT LIST(ID, ',') FROM (SELECT ID FROM ART ORDER BY ID)")), QStringLiteral("1,3"));
}

// The shared read transaction: one for the attachment, each read in it sees
// what another attachment committed after it started (a layout saved in the
// meantime), it refuses writes, and it ends with the attachment and starts
// again at the next use.
TEST(Database, SharedReadTransactionSeesLaterCommitsAndRefusesWrites)
{
    TempArchive a;
    makeTable(a);
    // Makes a new statement for each read on the same shared transaction, so a changed result
    // comes from what the transaction can see and not from a statement run again.
    auto leggi = [&] {
        Statement st(&a.db(), &a.db().readTransaction());
        st.setSql(QStringLiteral("SELECT COUNT(*) FROM ART"));
        st.execQuery();
        return st.field(0).asInt64();
    };
    EXPECT_EQ(leggi(), 0);
    Transaction& tr = a.db().readTransaction();
    EXPECT_EQ(&tr, &a.db().readTransaction());
    auto other = a.attachAgain();
    {
        Transaction w(other.get());
        Statement ins(other.get(), &w);
        ins.setSql(QStringLiteral("INSERT INTO ART (ID, CODICE) VALUES (1, 'A')"));
        ins.execQuery();
        w.commit();
    }
    // The count goes from 0 to 1 without the shared transaction having been ended or restarted in
    // between.
    EXPECT_EQ(leggi(), 1);
    {
        Statement upd(&a.db(), &tr);
        upd.setSql(QStringLiteral("UPDATE ART SET CODICE = 'B' WHERE ID = 1"));
        EXPECT_THROW(upd.execQuery(), DbError);
    }
    // The refused write fails alone and the transaction stays open for other readers. The
    // disconnect below is what ends it.
    EXPECT_TRUE(tr.inTransaction());
    a.db().disconnect();
    EXPECT_FALSE(tr.inTransaction());
    // Asking for the transaction does not attach by itself: while disconnected it raises, and it
    // works again only after connect().
    EXPECT_THROW(a.db().readTransaction(), DbError);
    a.db().connect();
    EXPECT_EQ(leggi(), 1);
}

// A statement kept for the short reads: the same one, prepared once, for
// every read of its text, each seeing what another attachment committed in
// the meantime; one of another text apart; gone with the attachment and
// prepared again at the next use.
TEST(Database, KeptReadStatementIsPreparedOnceAndSeesLaterCommits)
{
    TempArchive a;
    makeTable(a);
    const QString sql = QStringLiteral("SELECT COUNT(*) FROM ART WHERE ID >= :DA");
    // Fetches the kept statement by its text each time, binds DA and closes the cursor once the
    // value is read, which leaves the statement ready for the next caller.
    auto leggi = [&](int da) {
        Statement& st = a.db().readStatement(sql);
        st.setParam(QStringLiteral("DA"), da);
        st.execQuery();
        const qint64 n = st.field(0).asInt64();
        st.close();
        return n;
    };
    EXPECT_EQ(leggi(0), 0);
    // Its address is kept to show that later requests for the same text get the same object, also
    // after another attachment has committed. It is compared only while still connected.
    Statement* prima = &a.db().readStatement(sql);
    EXPECT_TRUE(prima->prepared());
    EXPECT_EQ(prima->transaction(), &a.db().readTransaction());
    EXPECT_NE(&a.db().readStatement(QStringLiteral("SELECT COUNT(*) FROM ART")), prima);
    auto other = a.attachAgain();
    {
        Transaction w(other.get());
        Statement ins(other.get(), &w);
        ins.setSql(QStringLiteral("INSERT INTO ART (ID, CODICE) VALUES (5, 'A')"));
        ins.execQuery();
        w.commit();
    }
    EXPECT_EQ(leggi(0), 1);
    EXPECT_EQ(leggi(6), 0);   // the value bound this time, not the last one
    EXPECT_EQ(&a.db().readStatement(sql), prima);
    a.db().disconnect();
    EXPECT_THROW(a.db().readStatement(sql), DbError);
    a.db().connect();
    // The row with ID 5 is counted by a bound of 5, through a statement prepared anew on the new
    // attachment.
    EXPECT_EQ(leggi(5), 1);
}

// A list composed again at each opening: its text first without the sort,
// then with the same sort again. The preparation of the whole text serves
// the reopening; any other text is prepared afresh, and an emptied statement
// lets go of the tables it read.
TEST(Query, ListComposedAgainWithItsSortReusesThePreparation)
{
    TempArchive a;
    makeTable(a);
    a.exec(QStringLiteral("INSERT INTO ART (ID, CODICE) VALUES (1, 'B')"));
    a.exec(QStringLiteral("INSERT INTO ART (ID, CODICE) VALUES (2, 'A')"));
    const QString base = QStringLiteral("SELECT ID, CODICE FROM ART WHERE ID >= :DA");
    Query q(&a.db(), &a.tr());
    q.setSql(base);
    // The text is composed in two steps, so between them sql() is only the beginning of what will
    // be prepared.
    q.addSql(QStringLiteral("ORDER BY CODICE"));
    q.setParam(QStringLiteral("DA"), 1);
    q.open();
    // Sorted by CODICE, "A" comes first, and that is the row with ID 2.
    EXPECT_EQ(q.fieldByName(QStringLiteral("ID")).asInteger(), 2);

    q.setSql(base);
    EXPECT_FALSE(q.active());
    // The preparation may be kept inside, but the query must not claim it while the text is
    // incomplete: running the base text with it would use the wrong statement, and its fields
    // would describe another text.
    EXPECT_FALSE(q.prepared()) << "the start of the text is not what was prepared";
    EXPECT_TRUE(q.preparedFields().empty());
    q.addSql(QStringLiteral("ORDER BY CODICE"));
    EXPECT_TRUE(q.prepared()) << "the whole text again: the kept preparation";
    // Reusing the preparation must not reuse the old value: from DA = 2 only the row with ID 2 is
    // left.
    q.setParam(QStringLiteral("DA"), 2);
    q.open();
    EXPECT_EQ(q.recordCount(), 1) << "the new parameter value is bound";
    EXPECT_EQ(q.fieldByName(QStringLiteral("CODICE")).asString(), QStringLiteral("A"));

    q.setSql(base);
    q.addSql(QStringLiteral("ORDER BY ID DESC"));
    EXPECT_FALSE(q.prepared());
    q.setParam(QStringLiteral("DA"), 1);
    q.open();
    EXPECT_EQ(q.fieldByName(QStringLiteral("ID")).asInteger(), 2) << "another sort is prepared afresh";
    ASSERT_EQ(q.paramNames(), QStringList{QStringLiteral("DA")});

    // Emptying the text gives up the preparation. The engine refuses to drop a table that a
    // prepared statement still uses, so the DROP below works only if nothing was kept; the commit
    // ends the transaction that read the table.
    q.setSql(QString());
    a.tr().commit();
    a.exec(QStringLiteral("DROP TABLE ART"));
    EXPECT_EQ(a.scalar(QStringLiteral("SELECT COUNT(*) FROM RDB$RELATIONS WHERE RDB$RELATION_NAME = 'ART'")), QStringLiteral("0"));
}

// Columns are found by name in any letter case; of a repeated name the first
// column answers; a reopening on other columns finds the new ones.
TEST(Query, FieldsAreFoundByNameAcrossReopeningsOnOtherColumns)
{
    TempArchive a;
    makeTable(a);
    a.exec(QStringLiteral("INSERT INTO ART (ID, CODICE, SIGLA) VALUES (7, 'X', 'AB')"));
    Query q(&a.db(), &a.tr());
    // ID appears twice, as the column itself and as the computed ID * 2. The first one must
    // answer, so the value is 7 and not 14.
    q.setSql(QStringLiteral("SELECT ID, CODICE, ID * 2 AS ID FROM ART"));
    q.open();
    EXPECT_EQ(q.fieldIndex(QStringLiteral("id")), 0);
    EXPECT_EQ(q.fieldByName(QStringLiteral("Id")).asInteger(), 7);
    EXPECT_EQ(q.fieldIndex(QStringLiteral("SIGLA")), -1);
    // The new columns share only CODICE with the old ones. SIGLA must now be found at 0 and ID not
    // at all, so no position from the first opening may linger.
    q.setSql(QStringLiteral("SELECT SIGLA, CODICE FROM ART"));
    q.open();
    EXPECT_EQ(q.fieldIndex(QStringLiteral("sigla")), 0);
    EXPECT_EQ(q.fieldIndex(QStringLiteral("CODICE")), 1);
    EXPECT_EQ(q.fieldIndex(QStringLiteral("ID")), -1);
}
