// One prepared statement executed many times keeps its input message
// between executions: these tests bind values of every type, NULLs and
// values of another type in turn, and read back what each execution stored.
#include <gtest/gtest.h>

#include "platform/data/Decimal.h"
#include "platform/db/Statement.h"
#include "testing/core/TempArchive.h"

using namespace plat;
using testing_support::TempArchive;

namespace {

const char* const kColonne[] = {"N184", "I", "D", "V", "C", "DT", "T", "TS", "M"};
constexpr int kNumColonne = int(std::size(kColonne));

void makeTable(TempArchive& a)
{
    a.exec(QStringLiteral("CREATE TABLE R (ID INTEGER NOT NULL PRIMARY KEY, N184 NUMERIC(18,4), I INTEGER, "
                          "D DOUBLE PRECISION, V VARCHAR(200), C CHAR(4), DT DATE, T TIME, TS TIMESTAMP, "
                          "M BLOB SUB_TYPE TEXT)"));
}

QString insertSql()
{
    QStringList cols{QStringLiteral("ID")}, params{QStringLiteral(":ID")};
    for (const char* c : kColonne) {
        cols << QString::fromLatin1(c);
        params << QStringLiteral(":") + QString::fromLatin1(c);
    }
    return QStringLiteral("INSERT INTO R (%1) VALUES (%2)").arg(cols.join(QLatin1Char(',')), params.join(QLatin1Char(',')));
}

} // namespace

TEST(RepeatedExecution, EveryTypeIsBoundRightAcrossNullsAndTypeChanges)
{
    TempArchive a;
    makeTable(a);
    const QString lungo = QString(150, QChar(0x00E9));            // 300 bytes in UTF-8
    const QString nota = QStringLiteral("riga ").repeated(2000);  // a blob of 10,000 bytes
    const QVariant null;
    struct Riga {
        QVariant v[kNumColonne];
        // As read back, "" for NULL; nullptr: the bound value itself.
        const char* atteso[kNumColonne];
    };
    const Riga righe[] = {
        {{12.5, 5, 0.1, QStringLiteral("abc"), QStringLiteral("AB"), QDate(2024, 2, 29), QTime(8, 30, 0),
          QDateTime(QDate(2024, 12, 31), QTime(23, 59, 58)), QStringLiteral("nota")},
         {"12,5", "5", "0,1", "abc", "AB", "29/02/2024", "08:30:00", "31/12/2024 23:59:58", "nota"}},
        // Every value NULL after values of each type.
        {{null, null, null, null, null, null, null, null, null}, {"", "", "", "", "", "", "", "", ""}},
        // Other types in the same places: an exact number, a double into an
        // integer, an integer into a double, a text longer than any before,
        // blank text for a date, bytes into a text blob.
        {{Decimal::fromText(QStringLiteral("1,2345"))->toVariant(), 2.0, 3, lungo, QStringLiteral("WXYZ"),
          QStringLiteral("  "), QTime(23, 59, 58), QDateTime(QDate(2024, 1, 1), QTime(0, 0, 1)), QByteArray("bytes")},
         {"1,2345", "2", "3", nullptr, "WXYZ", "", "23:59:58", "01/01/2024 00:00:01", "bytes"}},
        // Texts for numbers, a short text after the long one, a timestamp
        // for a date, a long blob.
        {{QStringLiteral("7.25"), QStringLiteral("42"), QStringLiteral("0.5"), QStringLiteral("x"), null,
          QDateTime(QDate(2024, 3, 1), QTime(10, 0)), null, null, nota},
         {"7,25", "42", "0,5", "x", "", "01/03/2024", "", "", nullptr}},
        // Back to the first types, with negative numbers.
        {{Q_INT64_C(-3), -7, -2.5, QStringLiteral("abc"), QStringLiteral("A"), QDate(2000, 1, 1), QTime(0, 0, 1),
          QDateTime(QDate(2000, 1, 1), QTime(12, 0)), QStringLiteral("fine")},
         {"-3", "-7", "-2,5", "abc", "A", "01/01/2000", "00:00:01", "01/01/2000 12:00:00", "fine"}},
        // A Decimal of another scale after an integer, an integer into the
        // text column.
        {{Decimal::fromText(QStringLiteral("-0,05"))->toVariant(), null, 1e300, 17, null, null, null, null, null},
         {"-0,05", "", nullptr, "17", "", "", "", "", ""}},
    };

    Statement ins(&a.db(), &a.tr());
    ins.setSql(insertSql());
    ins.prepare();
    for (size_t r = 0; r < std::size(righe); ++r) {
        ins.setParam(QStringLiteral("ID"), int(r) + 1);
        for (int c = 0; c < kNumColonne; ++c) ins.setParam(QString::fromLatin1(kColonne[c]), righe[r].v[c]);
        ins.execute();
        EXPECT_EQ(ins.rowsAffected(), 1);
        EXPECT_TRUE(ins.prepared());
    }

    Statement sel(&a.db(), &a.tr());
    QStringList cols;
    for (const char* c : kColonne) cols << QString::fromLatin1(c);
    sel.setSql(QStringLiteral("SELECT %1 FROM R ORDER BY ID").arg(cols.join(QLatin1Char(','))));
    sel.execQuery();
    for (size_t r = 0; r < std::size(righe); ++r) {
        SCOPED_TRACE("row " + std::to_string(r + 1));
        ASSERT_FALSE(sel.eof());
        for (int c = 0; c < kNumColonne; ++c) {
            SCOPED_TRACE(kColonne[c]);
            const Value v = sel.field(c);
            const char* atteso = righe[r].atteso[c];
            if (!atteso && righe[r].v[c].typeId() == QMetaType::Double) {
                EXPECT_DOUBLE_EQ(v.asFloat(), righe[r].v[c].toDouble());
            } else if (!atteso) {
                EXPECT_EQ(v.asString(), righe[r].v[c].toString());
            } else {
                EXPECT_EQ(v.asString(), QString::fromUtf8(atteso));
                EXPECT_EQ(v.isNull(), *atteso == 0);
            }
        }
        sel.next();
    }
    EXPECT_TRUE(sel.eof());
}

TEST(RepeatedExecution, PreparedSelectMatchesTextsOfEveryLengthInTurn)
{
    TempArchive a;
    makeTable(a);
    const QString lungo = QString(150, QChar(0x00E9));
    int id = 0;
    for (const QString& v : {lungo, QStringLiteral("x"), QStringLiteral("abc"), QStringLiteral("abc")})
        a.exec(QStringLiteral("INSERT INTO R (ID, V) VALUES (%1, '%2')").arg(++id).arg(v));

    // A short text after a long one compares by its own length, never by
    // the bytes the longer one left in the message; a NULL matches nothing
    // and the texts after it match again.
    Statement conta(&a.db(), &a.tr());
    conta.setSql(QStringLiteral("SELECT COUNT(*) FROM R WHERE V = :V"));
    const std::pair<QVariant, int> casi[] = {
        {lungo, 1}, {QStringLiteral("x"), 1}, {QStringLiteral("abc"), 2}, {QVariant(), 0},
        {QStringLiteral("ab"), 0}, {QStringLiteral("abc"), 2}, {lungo + QStringLiteral("!"), 0}, {lungo, 1},
    };
    for (const auto& [valore, attesi] : casi) {
        SCOPED_TRACE(valore.toString().left(20).toStdString());
        conta.setParam(QStringLiteral("V"), valore);
        conta.execQuery();
        ASSERT_FALSE(conta.eof());
        EXPECT_EQ(conta.field(0).asInteger(), attesi);
        conta.close();
    }

    // A text longer than the parameter's own column (trailing blanks of a
    // CHAR compare as nothing) and than any text before it.
    a.exec(QStringLiteral("UPDATE R SET C = 'AB' WHERE ID = 1"));
    Statement perC(&a.db(), &a.tr());
    perC.setSql(QStringLiteral("SELECT COUNT(*) FROM R WHERE C = :C"));
    for (const auto& [valore, attesi] : {std::pair{QStringLiteral("AB"), 1}, {QStringLiteral("AB") + QString(60, QLatin1Char(' ')), 1},
                                         {QStringLiteral("A"), 0}, {QStringLiteral("AB "), 1}}) {
        SCOPED_TRACE(valore.size());
        perC.setParam(QStringLiteral("C"), valore);
        perC.execQuery();
        ASSERT_FALSE(perC.eof());
        EXPECT_EQ(perC.field(0).asInteger(), attesi);
        perC.close();
    }
}

TEST(RepeatedExecution, ARefusedValueLeavesTheStatementReadyForTheNext)
{
    TempArchive a;
    makeTable(a);
    Statement ins(&a.db(), &a.tr());
    ins.setSql(QStringLiteral("INSERT INTO R (ID, V, DT) VALUES (:ID, :V, :DT)"));
    ins.setParam(QStringLiteral("ID"), 1);
    ins.setParam(QStringLiteral("V"), QStringLiteral("primo"));
    ins.setParam(QStringLiteral("DT"), QDate(2024, 5, 6));
    ins.execute();

    // Too long for any text parameter: refused before it reaches the engine.
    ins.setParam(QStringLiteral("ID"), 2);
    ins.setParam(QStringLiteral("V"), QString(40000, QLatin1Char('a')));
    EXPECT_THROW(ins.execute(), DbError);
    // Too long for the column: the engine refuses it.
    ins.setParam(QStringLiteral("V"), QString(201, QLatin1Char('b')));
    EXPECT_THROW(ins.execute(), DbError);

    ins.setParam(QStringLiteral("V"), QStringLiteral("terzo"));
    ins.setParam(QStringLiteral("DT"), QVariant());
    ins.execute();
    EXPECT_EQ(a.scalar(QStringLiteral("SELECT COUNT(*) FROM R")), QStringLiteral("2"));
    EXPECT_EQ(a.scalar(QStringLiteral("SELECT V || '/' || COALESCE(DT, 'null') FROM R WHERE ID = 2")),
              QStringLiteral("terzo/null"));
    EXPECT_EQ(a.scalar(QStringLiteral("SELECT V FROM R WHERE ID = 1")), QStringLiteral("primo"));
}

TEST(RepeatedExecution, AKeptPreparationIsMadeAgainOnANewAttachment)
{
    TempArchive a;
    makeTable(a);
    a.exec(QStringLiteral("INSERT INTO R (ID, V) VALUES (1, 'uno')"));
    Statement sel(&a.db(), &a.tr());
    sel.setSql(QStringLiteral("SELECT V FROM R WHERE ID = :ID"));
    sel.setParam(QStringLiteral("ID"), 1);
    sel.execQuery();
    ASSERT_FALSE(sel.eof());
    EXPECT_EQ(sel.field(0).asString(), QStringLiteral("uno"));
    sel.close();

    // The same database object attached again: the statement kept from the
    // first attachment is prepared on the new one and reads what it sees.
    a.db().disconnect();
    a.db().connect();
    a.exec(QStringLiteral("INSERT INTO R (ID, V) VALUES (2, 'due')"));
    sel.setParam(QStringLiteral("ID"), 2);
    sel.execQuery();
    ASSERT_FALSE(sel.eof());
    EXPECT_EQ(sel.field(0).asString(), QStringLiteral("due"));
    sel.close();
}

TEST(RepeatedExecution, ValuesByPositionWinOverNamesAndCountEachMark)
{
    TempArchive a;
    makeTable(a);
    Statement ins(&a.db(), &a.tr());
    // :V twice: its two marks are positions 1 and 3.
    ins.setSql(QStringLiteral("INSERT INTO R (ID, V, C, I) VALUES (:ID, :V, :V, :I)"));
    ins.setParam(QStringLiteral("V"), QStringLiteral("nome"));
    ins.setParam(QStringLiteral("I"), 9);
    ins.setParamAt(0, 1);
    ins.setParamAt(2, QStringLiteral("POS"));
    ins.setParamAt(3, QVariant());   // NULL by position, over the name's 9
    ins.execute();
    ins.clearParams();
    ins.setParamAt(0, 2);            // the rest unset: NULL
    ins.execute();

    Statement sel(&a.db(), &a.tr());
    sel.setSql(QStringLiteral("SELECT V, C, I FROM R ORDER BY ID"));
    sel.execQuery();
    ASSERT_FALSE(sel.eof());
    EXPECT_EQ(sel.field(0).asString(), QStringLiteral("nome"));
    EXPECT_EQ(sel.field(1).asString(), QStringLiteral("POS"));
    EXPECT_TRUE(sel.field(2).isNull());
    sel.next();
    ASSERT_FALSE(sel.eof());
    EXPECT_TRUE(sel.field(0).isNull() && sel.field(1).isNull() && sel.field(2).isNull());
    EXPECT_THROW(ins.setParamAt(-1, 1), DbError);
}

TEST(RepeatedExecution, AListOfValuesBindsTheSameByPositionAsByName)
{
    TempArchive a;
    makeTable(a);
    Statement ins(&a.db(), &a.tr());
    // Run again with the names in the text's order (bound by position),
    // in another order, with a name twice in the text, and missing one.
    struct Caso {
        const char* sql;
        std::vector<std::pair<QString, QVariant>> valori;
        const char* atteso;   // V and I as read back
    };
    const Caso casi[] = {
        {"INSERT INTO R (ID, V, I) VALUES (:ID, :V, :I)", {{"ID", 1}, {"V", "a"}, {"I", 1}}, "a|1"},
        {"INSERT INTO R (ID, V, I) VALUES (:ID, :V, :I)", {{"id", 2}, {"v", "b"}, {"i", 2}}, "b|2"},
        {"INSERT INTO R (ID, V, I) VALUES (:ID, :V, :I)", {{"I", 3}, {"ID", 3}, {"V", "c"}}, "c|3"},
        {"INSERT INTO R (ID, V, I) VALUES (:ID, :V, :I)", {{"ID", 4}, {"V", "d"}}, "d|"},
        {"INSERT INTO R (ID, V, C) VALUES (:ID, :V, :V)", {{"ID", 5}, {"V", "e"}, {"V", "f"}}, "f|"},
        {"INSERT INTO R (ID, V, C) VALUES (:ID, :V, :V)", {{"ID", 6}, {"V", "g"}, {"V", "h"}}, "h|"},
    };
    for (const Caso& c : casi) {
        ins.close();
        ins.setSql(QString::fromLatin1(c.sql));
        ins.clearParams();
        ins.setParams(c.valori);
        ins.execute();
    }
    Statement sel(&a.db(), &a.tr());
    sel.setSql(QStringLiteral("SELECT V, I FROM R ORDER BY ID"));
    sel.execQuery();
    for (const Caso& c : casi) {
        ASSERT_FALSE(sel.eof());
        EXPECT_EQ(sel.field(0).asString() + QLatin1Char('|') + sel.field(1).asString(), QString::fromLatin1(c.atteso))
            << c.sql;
        sel.next();
    }
}

TEST(RepeatedExecution, AValueByNameAfterOnesByPositionIsTheOneThatRuns)
{
    TempArchive a;
    makeTable(a);
    Statement ins(&a.db(), &a.tr());
    const std::vector<std::pair<QString, QVariant>> primi = {{"ID", 1}, {"V", "a"}, {"I", 1}};
    ins.setSql(QStringLiteral("INSERT INTO R (ID, V, I) VALUES (:ID, :V, :I)"));
    ins.prepare();
    ins.setParams(primi);   // by position: the names follow the marks
    ins.execute();
    // The loop's way: the same statement, two values changed by name.
    ins.setParam(QStringLiteral("ID"), 2);
    ins.setParam(QStringLiteral("v"), QStringLiteral("b"));
    ins.execute();
    // Another text: no position of the old one is left behind.
    ins.setSql(QStringLiteral("INSERT INTO R (I, ID, V) VALUES (:I, :ID, :V)"));
    ins.setParam(QStringLiteral("ID"), 3);
    ins.setParam(QStringLiteral("V"), QStringLiteral("c"));
    ins.setParam(QStringLiteral("I"), 3);
    ins.execute();

    Statement sel(&a.db(), &a.tr());
    sel.setSql(QStringLiteral("SELECT ID, V, I FROM R ORDER BY ID"));
    sel.execQuery();
    QStringList righe;
    for (; !sel.eof(); sel.next())
        righe << sel.field(0).asString() + QLatin1Char('|') + sel.field(1).asString() + QLatin1Char('|') + sel.field(2).asString();
    EXPECT_EQ(righe, (QStringList{"1|a|1", "2|b|1", "3|c|3"}));
}

TEST(RepeatedExecution, ValuesByNameAreFoundWhateverTheOrderAndCaseTheyAreBoundIn)
{
    TempArchive a;
    a.exec(QStringLiteral("CREATE TABLE N (ID INTEGER NOT NULL PRIMARY KEY, A VARCHAR(10), B VARCHAR(10), Z VARCHAR(10), "
                          "A2 VARCHAR(10), QTA VARCHAR(10))"));
    Statement ins(&a.db(), &a.tr());
    // The marks out of the names' order, :A twice, a name past the ASCII
    // letters; each run binds its names in its own order and case, with
    // names the text does not hold between them, after a clear or on top
    // of the run before.
    ins.setSql(QStringLiteral("INSERT INTO N (ID, Z, A, B, A2, QTA) VALUES (:ID, :Z, :A, :B_1, :A, :QTÀ)"));
    struct Caso {
        bool pulisci;
        std::vector<std::pair<QString, QVariant>> valori;
        const char* atteso;   // Z|A|B|A2|QTA as read back, "-" for NULL
    };
    const Caso casi[] = {
        {true, {{"ID", 1}, {"Z", "z"}, {"A", "a"}, {"B_1", "b"}, {"QTÀ", "q"}}, "z|a|b|a|q"},
        {true, {{"qtà", "q2"}, {"b_1", "b2"}, {"AA", "x"}, {"a", "a2"}, {"Y", "x"}, {"z", "z2"}, {"id", 2}}, "z2|a2|b2|a2|q2"},
        {true, {{"ID", 3}, {"B", "x"}, {"A1", "x"}, {"Z", "z3"}}, "z3|-|-|-|-"},
        {false, {{"ID", 4}, {"A", "a4"}}, "z3|a4|-|a4|-"},
        {true, {{"ID", 5}, {"0", "x"}, {"ZZ", "x"}}, "-|-|-|-|-"},
    };
    for (const Caso& c : casi) {
        if (c.pulisci) ins.clearParams();
        for (const auto& [nome, valore] : c.valori) ins.setParam(nome, valore);
        ins.execute();
    }
    Statement sel(&a.db(), &a.tr());
    sel.setSql(QStringLiteral("SELECT Z, A, B, A2, QTA FROM N ORDER BY ID"));
    sel.execQuery();
    for (const Caso& c : casi) {
        ASSERT_FALSE(sel.eof());
        QStringList letti;
        for (int i = 0; i < 5; ++i) letti << (sel.field(i).isNull() ? QStringLiteral("-") : sel.field(i).asString());
        EXPECT_EQ(letti.join(QLatin1Char('|')), QString::fromLatin1(c.atteso));
        sel.next();
    }
}

// A text bound to a text blob is stored as its UTF-8 bytes, whatever its
// length and however the statement sends it (a short one in the message,
// for the engine to make the blob; a long one as a blob of the client's),
// one prepared insert taking short, long and NULL texts in turn; a blob of
// another kind or character set takes the same bytes.
TEST(RepeatedExecution, ATextIntoABlobIsStoredAsItsBytesShortOrLong)
{
    TempArchive a;
    a.exec(QStringLiteral("CREATE TABLE B (ID INTEGER NOT NULL PRIMARY KEY, M BLOB SUB_TYPE TEXT, "
                          "N BLOB SUB_TYPE TEXT CHARACTER SET NONE, X BLOB SUB_TYPE 0)"));
    const QString emoji = QString::fromUtf8("\xF0\x9F\x98\x80");   // four bytes, two UTF-16 units
    const QString testi[] = {
        QStringLiteral("Nota <Q UDM2=1,5>"),
        QString::fromUtf8("Perch\xC3\xA9 l'\xC3\xA8 cos\xC3\xAC ") + emoji,
        QStringLiteral(" "),
        emoji.repeated(1024),                          // 4,096 bytes
        emoji.repeated(1025),                          // 4,100 bytes
        QStringLiteral("riga ").repeated(8000),        // 40,000 bytes
        QString(),                                     // NULL
        QString(4096, QLatin1Char('a')),
        QString(4097, QLatin1Char('b')),
        QString::fromUtf8("\xC3\xA9").repeated(2048),  // 4,096 bytes in 2,048 units
        QStringLiteral("corta"),
    };
    Statement ins(&a.db(), &a.tr());
    ins.setSql(QStringLiteral("INSERT INTO B (ID, M, N, X) VALUES (:ID, :M, :N, :X)"));
    int id = 0;
    for (const QString& t : testi) {
        ins.setParam(QStringLiteral("ID"), ++id);
        for (const char* c : {"M", "N", "X"}) ins.setParam(QString::fromLatin1(c), t.isNull() ? QVariant() : QVariant(t));
        ins.execute();
    }
    Statement sel(&a.db(), &a.tr());
    sel.setSql(QStringLiteral("SELECT M, OCTET_LENGTH(M), N, OCTET_LENGTH(N), X, OCTET_LENGTH(X) FROM B ORDER BY ID"));
    sel.execQuery();
    for (const QString& t : testi) {
        SCOPED_TRACE(t.left(10).toStdString() + " of " + std::to_string(t.size()));
        ASSERT_FALSE(sel.eof());
        for (int c : {0, 2, 4}) {
            if (t.isNull()) {
                EXPECT_TRUE(sel.field(c).isNull()) << c;
                continue;
            }
            EXPECT_EQ(sel.field(c + 1).asInt64(), t.toUtf8().size()) << c;
            const QVariant letto = sel.field(c).v;
            EXPECT_EQ(letto.typeId() == QMetaType::QByteArray ? letto.toByteArray() : letto.toString().toUtf8(), t.toUtf8()) << c;
        }
        sel.next();
    }
    EXPECT_TRUE(sel.eof());
}
