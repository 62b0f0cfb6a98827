// What a fetch reads from the message: dates and times converted in place
// (the same values as the client library's conversions for every date and
// time the engine stores, and what the engine itself reads from them),
// fixed-length texts without their padding, and failures reported call
// after call as a statement made for each reports them.
#include <gtest/gtest.h>

#include <QDateTime>

#include "platform/db/FbApi.h"
#include "platform/db/Statement.h"
#include "testing/core/TempArchive.h"

using namespace plat;
using testing_support::TempArchive;

namespace {

// Dates where a day count goes wrong: the engine's range's ends, the count's
// day zero and its neighbours, the spreadsheets' day zero, the leap days of
// the rules of 4, 100 and 400 years and the days around them, and today.
std::vector<QDate> casiDate()
{
    return {QDate(1, 1, 1),      QDate(1, 12, 31),    QDate(9999, 12, 31), QDate(1858, 11, 16), QDate(1858, 11, 17),
            QDate(1858, 11, 18), QDate(1899, 12, 30), QDate(1900, 2, 28),  QDate(1900, 3, 1),   QDate(2000, 2, 29),
            QDate(2024, 2, 29),  QDate(2100, 2, 28),  QDate(2100, 3, 1),   QDate(1970, 1, 1),   QDate::currentDate()};
}

} // namespace

TEST(Statement, EveryStoredDateConvertsAsTheClientLibraryConvertsIt)
{
    EXPECT_EQ(fb::libraryEncodeDate(QDate(1, 1, 1)), fb::kFirstDay);
    EXPECT_EQ(fb::libraryEncodeDate(QDate(9999, 12, 31)), fb::kLastDay);
    EXPECT_EQ(fb::libraryEncodeDate(QDate(1858, 11, 17)), 0);
    for (const QDate& d : casiDate()) {
        SCOPED_TRACE(d.toString(Qt::ISODate).toStdString());
        const ISC_DATE n = fb::libraryEncodeDate(d);
        EXPECT_EQ(fb::encodeDate(d), n);
        EXPECT_EQ(fb::decodeDate(n), d);
        EXPECT_EQ(fb::decodeDate(n), fb::libraryDecodeDate(n));
    }
    // Every day of the range, both ways.
    int diversi = 0;
    for (ISC_DATE n = fb::kFirstDay; n <= fb::kLastDay; ++n) {
        const QDate d = fb::libraryDecodeDate(n);
        if (fb::decodeDate(n) != d || fb::encodeDate(d) != n || fb::libraryEncodeDate(d) != n) {
            if (++diversi <= 5) ADD_FAILURE() << "day " << n << ": " << d.toString(Qt::ISODate).toStdString();
        }
    }
    EXPECT_EQ(diversi, 0);
    // Beyond the ends the library's own answer, whatever it is.
    for (const ISC_DATE n : {fb::kFirstDay - 1, fb::kLastDay + 1, ISC_DATE(-2000000), ISC_DATE(5000000)})
        EXPECT_EQ(fb::decodeDate(n), fb::libraryDecodeDate(n)) << n;
    for (const QDate& d : {QDate(0, 12, 31), QDate(-1, 12, 31), QDate(10000, 1, 1)})
        EXPECT_EQ(fb::encodeDate(d), fb::libraryEncodeDate(d)) << d.toString(Qt::ISODate).toStdString();
}

TEST(Statement, EveryTimeOfTheDayConvertsAsTheClientLibraryConvertsIt)
{
    // Decoded: ten-thousandths across the day, the last ones of the day and
    // the first one past it.
    int diversi = 0;
    auto decodifica = [&](ISC_TIME t) {
        if (fb::decodeTime(t) != fb::libraryDecodeTime(t) && ++diversi <= 5) ADD_FAILURE() << "time " << t;
    };
    for (ISC_TIME t = 0; t < fb::kTimeUnitsPerDay; t += 997) decodifica(t);
    for (ISC_TIME t = fb::kTimeUnitsPerDay - 20; t < fb::kTimeUnitsPerDay + 20; ++t) decodifica(t);
    for (ISC_TIME t = 0; t < 20; ++t) decodifica(t);
    // Encoded: every second of the day with a millisecond of its own, and
    // the day's ends.
    auto codifica = [&](const QTime& o) {
        if (fb::encodeTime(o) != fb::libraryEncodeTime(o) && ++diversi <= 5)
            ADD_FAILURE() << o.toString(Qt::ISODateWithMs).toStdString();
        if (fb::decodeTime(fb::encodeTime(o)) != o && ++diversi <= 5)
            ADD_FAILURE() << "back " << o.toString(Qt::ISODateWithMs).toStdString();
    };
    for (int s = 0; s < 86400; ++s) codifica(QTime::fromMSecsSinceStartOfDay(s * 1000 + (s * 7919) % 1000));
    for (const QTime& o : {QTime(0, 0), QTime(0, 0, 0, 1), QTime(23, 59, 59, 999), QTime(12, 0)}) codifica(o);
    EXPECT_EQ(diversi, 0);
    EXPECT_EQ(fb::decodeTime(123456789), QTime(3, 25, 45, 678));   // 3:25:45.6789, milliseconds kept
}

TEST(Statement, DatesTimesAndTimestampsRoundTripThroughAnArchive)
{
    TempArchive a;
    a.exec(QStringLiteral("CREATE TABLE TEMPI (ID INTEGER NOT NULL PRIMARY KEY, DT DATE, T TIME, TS TIMESTAMP)"));
    const std::vector<QDate> date = casiDate();
    const QTime ore[] = {QTime(0, 0), QTime(12, 34, 56, 789), QTime(23, 59, 59, 999)};
    Statement ins(&a.db(), &a.tr());
    ins.setSql(QStringLiteral("INSERT INTO TEMPI (ID, DT, T, TS) VALUES (:ID, :DT, :T, :TS)"));
    for (size_t i = 0; i < date.size(); ++i) {
        const QTime& o = ore[i % std::size(ore)];
        ins.setParamAt(0, int(i) + 1);
        ins.setParamAt(1, date[i]);
        ins.setParamAt(2, o);
        ins.setParamAt(3, QDateTime(date[i], o));
        ins.execQuery();
    }
    ins.setParamAt(0, 0);
    for (int k = 1; k <= 3; ++k) ins.setParamAt(k, QVariant());
    ins.execQuery();
    a.tr().commit();

    // The engine's own text of what it stored, beside what the statement
    // reads, decoded and straight from the fetched row.
    const QString sql = QStringLiteral("SELECT ID, DT, T, TS, CAST(DT AS VARCHAR(10)), CAST(T AS VARCHAR(13)), "
                                       "CAST(TS AS VARCHAR(24)) FROM TEMPI ORDER BY ID");
    Statement decodificata(&a.db(), &a.tr()), grezza(&a.db(), &a.tr());
    decodificata.setSql(sql);
    grezza.setSql(sql);
    grezza.decodeRows = false;
    int righe = 0;
    for (decodificata.execQuery(), grezza.execQuery(); !decodificata.eof(); decodificata.next(), grezza.next()) {
        ASSERT_FALSE(grezza.eof());
        ++righe;
        const int id = int(decodificata.field(0).asInt64());
        SCOPED_TRACE(id);
        if (id == 0) {
            for (int k = 1; k <= 3; ++k) {
                EXPECT_TRUE(decodificata.field(k).isNull());
                EXPECT_TRUE(grezza.isNullAt(k));
                EXPECT_FALSE(grezza.valueAt(k).isValid());
            }
            EXPECT_FALSE(grezza.dateAt(1).isValid());
            continue;
        }
        const QDate& d = date[size_t(id - 1)];
        const QTime& o = ore[size_t(id - 1) % std::size(ore)];
        EXPECT_EQ(decodificata.field(4).asString(), d.toString(QStringLiteral("yyyy-MM-dd")));
        EXPECT_EQ(decodificata.field(5).asString(), o.toString(QStringLiteral("HH:mm:ss.zzz0")));
        EXPECT_EQ(decodificata.field(6).asString(), d.toString(QStringLiteral("yyyy-MM-dd ")) +
                                                        o.toString(QStringLiteral("HH:mm:ss.zzz0")));
        EXPECT_EQ(decodificata.field(1).v, QVariant(d));
        EXPECT_EQ(decodificata.field(2).v, QVariant(o));
        EXPECT_EQ(decodificata.field(3).v, QVariant(QDateTime(d, o)));
        EXPECT_EQ(grezza.dateAt(1), d);
        for (int k = 1; k <= 3; ++k) EXPECT_EQ(grezza.valueAt(k), decodificata.field(k).v);
    }
    EXPECT_EQ(righe, int(date.size()) + 1);
    EXPECT_TRUE(grezza.eof());

    // A date the engine writes from its own text reads back as that date.
    Statement letterale(&a.db(), &a.tr());
    letterale.setSql(QStringLiteral("SELECT DATE '0001-01-01', DATE '9999-12-31', TIME '23:59:59.9999', "
                                    "TIMESTAMP '1858-11-17 00:00:00.0001' FROM RDB$DATABASE"));
    letterale.execQuery();
    EXPECT_EQ(letterale.field(0).asDate(), QDate(1, 1, 1));
    EXPECT_EQ(letterale.field(1).asDate(), QDate(9999, 12, 31));
    EXPECT_EQ(letterale.field(2).v, QVariant(QTime(23, 59, 59, 999)));
    EXPECT_EQ(letterale.field(3).v, QVariant(QDateTime(QDate(1858, 11, 17), QTime(0, 0))));
}

TEST(Statement, AFailedFetchReportsItsOwnErrorAndTheStatementServesAgain)
{
    TempArchive a;
    a.exec(QStringLiteral("CREATE TABLE N (ID INTEGER NOT NULL PRIMARY KEY)"));
    a.exec(QStringLiteral("INSERT INTO N (ID) SELECT 1 FROM RDB$DATABASE UNION ALL SELECT 2 FROM RDB$DATABASE "
                          "UNION ALL SELECT 3 FROM RDB$DATABASE"));
    // Fails at a fetch: a text that is no number (:T "x") at the first row,
    // or a division by zero at the row of :Z.
    const QString sql = QStringLiteral(
        "SELECT CAST(CAST(:T AS VARCHAR(5)) || ID AS INTEGER) / (ID - CAST(:Z AS INTEGER)) FROM N ORDER BY ID");
    struct Esito {
        int righe = 0;
        QString testo;
        long gds = 0;
        int sqlCode = 0;
    };
    auto esegui = [](Statement& s, const char* t, int z) {
        Esito e;
        s.setParamAt(0, QString::fromLatin1(t));
        s.setParamAt(1, z);
        try {
            for (s.execQuery(); !s.eof(); s.next()) ++e.righe;
        } catch (const DbError& x) {
            e.testo = x.text(), e.gds = x.gdsCode(), e.sqlCode = x.sqlCode();
        }
        return e;
    };
    struct Caso {
        const char* t;
        int z;
    };
    const Caso casi[] = {{"", 5}, {"", 2}, {"x", 5}, {"", 5}, {"", 3}, {"x", 2}, {"", 2}, {"", 5}};
    // Each case as a statement made for it alone reports it ...
    std::vector<Esito> attesi;
    for (const Caso& c : casi) {
        Statement fresca(&a.db(), &a.tr());
        fresca.setSql(sql);
        attesi.push_back(esegui(fresca, c.t, c.z));
    }
    EXPECT_EQ(attesi[0].righe, 3) << attesi[0].testo.toStdString();
    EXPECT_TRUE(attesi[0].testo.isEmpty());
    EXPECT_NE(attesi[1].gds, 0);
    EXPECT_NE(attesi[2].gds, 0);
    EXPECT_NE(attesi[1].testo, attesi[2].testo);
    // ... and so does one statement running them in turn: nothing of a
    // failure stays for the next call.
    Statement s(&a.db(), &a.tr());
    s.setSql(sql);
    for (size_t i = 0; i < std::size(casi); ++i) {
        SCOPED_TRACE(i);
        const Esito e = esegui(s, casi[i].t, casi[i].z);
        EXPECT_EQ(e.righe, attesi[i].righe);
        EXPECT_EQ(e.testo, attesi[i].testo);
        EXPECT_EQ(e.gds, attesi[i].gds);
        EXPECT_EQ(e.sqlCode, attesi[i].sqlCode);
    }
    // A failed execution, then one that succeeds.
    Statement ins(&a.db(), &a.tr());
    ins.setSql(QStringLiteral("INSERT INTO N (ID) VALUES (:ID)"));
    ins.setParamAt(0, 1);
    EXPECT_THROW(ins.execQuery(), DbError);
    ins.setParamAt(0, 4);
    ins.execQuery();
    EXPECT_EQ(ins.rowsAffected(), 1);
}

TEST(Statement, FixedLengthTextsReadWithoutTheirPadding)
{
    TempArchive a;
    a.exec(QStringLiteral(
        "CREATE TABLE F (ID INTEGER NOT NULL PRIMARY KEY, C CHAR(4), O CHAR(4) CHARACTER SET OCTETS)"));
    struct Caso {
        const char* scritto;
        const char* letto;
    };
    const Caso casi[] = {{"àè", "àè"},  {"€", "€"},       {"", ""},    {" a", " a"},
                         {"a b", "a b"}, {"àèìò", "àèìò"}, {"    ", ""}};
    Statement ins(&a.db(), &a.tr());
    ins.setSql(QStringLiteral("INSERT INTO F (ID, C, O) VALUES (:ID, :C, :O)"));
    for (size_t i = 0; i < std::size(casi); ++i) {
        ins.setParamAt(0, int(i));
        ins.setParamAt(1, QString::fromUtf8(casi[i].scritto));
        ins.setParamAt(2, QByteArray(casi[i].scritto).left(4));
        ins.execQuery();
    }
    Statement decodificata(&a.db(), &a.tr()), grezza(&a.db(), &a.tr());
    const QString sql = QStringLiteral("SELECT ID, C, O FROM F ORDER BY ID");
    decodificata.setSql(sql);
    grezza.setSql(sql);
    grezza.decodeRows = false;
    size_t i = 0;
    for (decodificata.execQuery(), grezza.execQuery(); !decodificata.eof(); decodificata.next(), grezza.next(), ++i) {
        ASSERT_LT(i, std::size(casi));
        SCOPED_TRACE(casi[i].scritto);
        const QVariant c = decodificata.field(1).v;
        EXPECT_EQ(c.typeId(), QMetaType::QString);
        EXPECT_EQ(c.toString(), QString::fromUtf8(casi[i].letto));
        EXPECT_FALSE(c.toString().isNull());
        EXPECT_EQ(grezza.valueAt(1), c);
        EXPECT_EQ(grezza.textAt(1).toByteArray(), QByteArray(casi[i].letto));
        // Octets padded with zeros, cut the same way.
        QString ottetti = QString::fromUtf8(QByteArray(casi[i].scritto).left(4));
        while (ottetti.endsWith(QLatin1Char(' '))) ottetti.chop(1);
        EXPECT_EQ(decodificata.field(2).v, QVariant(ottetti));
        EXPECT_EQ(grezza.valueAt(2), decodificata.field(2).v);
    }
    EXPECT_EQ(i, std::size(casi));
}
