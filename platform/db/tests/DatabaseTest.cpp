#include <gtest/gtest.h>

#include <QFile>

#include "platform/db/Query.h"
#include "platform/db/Statement.h"
#include "testing/core/TempArchive.h"

using namespace plat;
using testing_support::TempArchive;

namespace {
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
    const QString text = QStringLiteral("Caffè ´l'ordine´ \"x\" àèìòù €");
    ins.setParam(QStringLiteral("id"), 1);
    ins.setParam(QStringLiteral("CODICE"), text);
    ins.setParam(QStringLiteral("PREZZO"), 1234.5);
    ins.setParam(QStringLiteral("QTA"), 0.1);
    ins.setParam(QStringLiteral("DATA"), QDate(2024, 3, 5));
    ins.setParam(QStringLiteral("ORA"), QDateTime(QDate(2024, 12, 31), QTime(23, 59, 58)));
    ins.setParam(QStringLiteral("NOTE"), QString(text).repeated(3000));
    ins.setParam(QStringLiteral("SIGLA"), QStringLiteral("AB"));
    ins.setParam(QStringLiteral("BIG"), Q_INT64_C(9000000000));
    ins.execQuery();
    EXPECT_EQ(ins.rowsAffected(), 1);
    a.tr().commit();

    Statement sel(&a.db(), &a.tr());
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
    EXPECT_EQ(sel.fieldByName(QStringLiteral("SIGLA")).asString(), QStringLiteral("AB"));
    EXPECT_EQ(sel.fieldByName(QStringLiteral("BIG")).asInt64(), Q_INT64_C(9000000000));
    EXPECT_EQ(sel.fieldByName(QStringLiteral("L")).asString(), QStringLiteral("lit:eral"));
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
    lock.setSql(QStringLiteral("UPDATE ART SET ID = ID WHERE ID = 1"));
    lock.execQuery();

    auto other = a.attachAgain();
    Transaction otherTr(other.get());
    otherTr.params = QStringList{QStringLiteral("concurrency"), QStringLiteral("nowait")};
    Statement upd(other.get(), &otherTr);
    upd.setSql(QStringLiteral("UPDATE ART SET CODICE = 'B' WHERE ID = 1"));
    try {
        upd.execQuery();
        FAIL() << "the update should have met the lock";
    } catch (const DbError& e) {
        EXPECT_TRUE(e.isLockConflict()) << e.text().toStdString();
        EXPECT_NE(e.gdsCode(), 0);
        EXPECT_FALSE(e.text().isEmpty());
    }
    otherTr.rollback();
    lockTr.rollback();
    EXPECT_EQ(a.scalar(QStringLiteral("SELECT CODICE FROM ART WHERE ID = 1")), QStringLiteral("A"));
}

TEST(Database, UnknownTransactionParameterIsRefused)
{
    EXPECT_THROW(transactionParameterBlock({QStringLiteral("isc_tpb_bogus")}), DbError);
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
    EXPECT_LT(q.recordCount(), 1000);
    EXPECT_FALSE(q.allFetched());
    EXPECT_EQ(q.fieldByName(QStringLiteral("ID")).asInteger(), 1);
    EXPECT_EQ(q.fieldByName(QStringLiteral("CODICE")).origin(), QStringLiteral("ART.CODICE"));
    a.tr().commitRetaining();
    ASSERT_TRUE(q.active());
    int n = 0;
    for (q.first(); !q.eof(); q.next()) ++n;
    EXPECT_EQ(n, 1000);
    EXPECT_TRUE(q.allFetched());
    a.tr().commit();
    EXPECT_FALSE(q.active()) << "a hard commit ends the query's cursor";
}

TEST(Query, EditsThroughModifyInsertAndDeleteStatements)
{
    TempArchive a;
    makeTable(a);
    a.exec(QStringLiteral("INSERT INTO ART (ID, CODICE) VALUES (1, 'A')"));
    Query q(&a.db(), &a.tr());
    q.setSql(QStringLiteral("SELECT ID, CODICE, PREZZO FROM ART ORDER BY ID"));
    q.modifySql = QStringLiteral("UPDATE ART SET ID = :ID, CODICE = :CODICE, PREZZO = :PREZZO WHERE ID = :OLD_ID");
    q.insertSql = QStringLiteral("INSERT INTO ART (ID, CODICE, PREZZO) VALUES (:ID, :CODICE, :PREZZO)");
    q.deleteSql = QStringLiteral("DELETE FROM ART WHERE ID = :OLD_ID");
    q.open();
    q.edit();
    q.fieldByName(QStringLiteral("ID")).setValue(10);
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
    ASSERT_TRUE(q.locate(QStringLiteral("ID"), 10));
    q.remove();
    a.tr().commit();
    EXPECT_EQ(a.scalar(QStringLiteral("SELECT LIST(ID) FROM ART")), QStringLiteral("2"));
}
