// A list opened at one of its rows reads the rows around it, not every row
// before it, and still gives every row of the list once, in its order, as
// the user scrolls back to its start or on to its end.
#include <gtest/gtest.h>

#include <QCoreApplication>

#include "platform/db/ListWindow.h"
#include "platform/db/Query.h"
#include "platform/db/Statement.h"
#include "testing/core/TempArchive.h"

namespace {

TEST(ListWindowSql, ASelectSortedFirstOnAColumnGainsTheTwoStatementsAnyOtherIsReadFromItsStart)
{
    const struct {
        const char* sql;
        bool finestra;
        const char* tabella;
        const char* colonna;
        bool discendente;
    } casi[] = {
        {"SELECT T.ID, T.V FROM T ORDER BY T.ID", true, "T", "ID", false},
        {"select id from t where (v = :V) order by id desc", true, "", "ID", true},
        {"SELECT ID FROM T ORDER BY T.ID ASC NULLS FIRST, V", true, "T", "ID", false},
        {"SELECT ID, (SELECT MAX(X) FROM U WHERE U.ID = T.ID ORDER BY 1) FROM T ORDER BY ID", true, "", "ID", false},
        {"SELECT ID FROM T WHERE V = 'ORDER BY X' ORDER BY ID", true, "", "ID", false},
        // Nulls placed elsewhere than the engine's default.
        {"SELECT ID FROM T ORDER BY ID NULLS LAST", false},
        // Sorted on an expression, by position, or not at all.
        {"SELECT ID FROM T ORDER BY UPPER(V), ID", false},
        {"SELECT ID FROM T ORDER BY 1", false},
        {"SELECT ID FROM T", false},
        // What two statements of the same text cannot read in parts.
        {"SELECT DISTINCT ID FROM T ORDER BY ID", false},
        {"SELECT FIRST 10 ID FROM T ORDER BY ID", false},
        {"SELECT ID FROM T GROUP BY ID ORDER BY ID", false},
        {"SELECT ID FROM T UNION SELECT ID FROM U ORDER BY 1", false},
        {"SELECT ID FROM T ORDER BY ID ROWS 5", false},
        {"SELECT ID FROM T ORDER BY ID FOR UPDATE", false},
        {"SELECT \"Id\" FROM T ORDER BY \"Id\"", false},
    };
    for (const auto& c : casi) {
        SCOPED_TRACE(c.sql);
        const auto w = plat::listWindowSql(QString::fromLatin1(c.sql));
        ASSERT_EQ(w.has_value(), c.finestra);
        if (!w) continue;
        EXPECT_EQ(w->keyTable, QLatin1String(c.tabella));
        EXPECT_EQ(w->keyColumn, QLatin1String(c.colonna));
        EXPECT_EQ(w->descending, c.discendente);
    }
}

TEST(ListWindowSql, TheListsConditionStaysWholeBesideTheKeysBound)
{
    const auto w = plat::listWindowSql(QStringLiteral("SELECT T.ID FROM T\nWHERE T.A = :A OR T.B = 1\nORDER BY T.ID, T.V"));
    ASSERT_TRUE(w);
    EXPECT_EQ(w->forward, QStringLiteral("SELECT T.ID FROM T\nWHERE (T.A = :A OR T.B = 1)\nAND (T.ID >= :WARF_FINESTRA_CHIAVE)\n"
                                         "ORDER BY T.ID, T.V"));
    EXPECT_EQ(w->backward, QStringLiteral("SELECT T.ID FROM T\nWHERE (T.A = :A OR T.B = 1)\nAND (T.ID < :WARF_FINESTRA_CHIAVE)\n"
                                          "ORDER BY T.ID DESC\nROWS :WARF_FINESTRA_RIGHE"));
    // A column that may be null: its nulls come first, or last when descending.
    const auto n = plat::listWindowSql(QStringLiteral("SELECT ID FROM T ORDER BY ID"), true);
    ASSERT_TRUE(n);
    EXPECT_EQ(n->backward, QStringLiteral("SELECT ID FROM T\nWHERE ID < :WARF_FINESTRA_CHIAVE OR ID IS NULL\nORDER BY ID DESC\n"
                                          "ROWS :WARF_FINESTRA_RIGHE"));
    const auto d = plat::listWindowSql(QStringLiteral("SELECT ID FROM T ORDER BY ID DESC"), true);
    ASSERT_TRUE(d);
    EXPECT_EQ(d->forward, QStringLiteral("SELECT ID FROM T\nWHERE ID <= :WARF_FINESTRA_CHIAVE OR ID IS NULL\nORDER BY ID DESC"));
}

// 500 documents of two lines, A (the even IDs) and B; the list of line A.
struct Lista {
    testing_support::TempArchive a;
    Lista()
    {
        a.exec(QStringLiteral("CREATE TABLE DOC (ID INTEGER NOT NULL PRIMARY KEY, LINEA VARCHAR(5), NUMERO VARCHAR(10))"));
        a.exec(QStringLiteral("CREATE DESCENDING INDEX DOC_ID_D ON DOC (ID)"));
        a.exec(QStringLiteral("EXECUTE BLOCK AS DECLARE I INTEGER = 1; BEGIN WHILE (I <= 500) DO BEGIN "
                              "INSERT INTO DOC VALUES (:I, IIF(MOD(:I, 2) = 0, 'A', 'B'), 'N' || :I); I = I + 1; END END"));
    }
    static constexpr const char* kSql = "SELECT DOC.ID, DOC.NUMERO FROM DOC WHERE (DOC.LINEA = :LINEA) ORDER BY DOC.ID";
    void prepara(plat::Query& q, const char* sql = kSql)
    {
        q.setSql(QString::fromLatin1(sql));
        q.setParam(QStringLiteral("LINEA"), QStringLiteral("A"));
        q.openFetch = 20;
    }
    // Every ID of the list, as a plain reading gives them.
    std::vector<qint64> tutti(const char* sql = kSql)
    {
        plat::Query q(&a.db(), &a.tr());
        prepara(q, sql);
        q.open();
        q.fetchAll();
        return ids(q);
    }
    static std::vector<qint64> ids(plat::Dataset& q)
    {
        std::vector<qint64> v;
        const int c = q.fieldIndex(QStringLiteral("ID"));
        for (int r = 0; r < q.recordCount(); ++r) v.push_back(q.rowValue(r, c).toLongLong());
        return v;
    }
};

qint64 corrente(plat::Query& q) { return q.fieldByName(QStringLiteral("ID")).asInt64(); }

TEST(ListWindow, AListOpenedAtItsFirstMiddleOrLastRowHoldsAPageAroundItAndGivesEveryRowOnceInOrder)
{
    Lista l;
    const std::vector<qint64> tutti = l.tutti();
    ASSERT_EQ(tutti.size(), 250u);
    for (const qint64 id : {qint64(2), qint64(250), qint64(500)}) {
        SCOPED_TRACE(id);
        plat::Query q(&l.a.db(), &l.a.tr());
        l.prepara(q);
        ASSERT_TRUE(q.openAt(QStringLiteral("ID"), id));
        EXPECT_EQ(corrente(q), id);
        // A page from the row on and a page before it, not the rows from
        // the list's start.
        EXPECT_LE(q.recordCount(), 40);
        EXPECT_EQ(q.rowsBefore(), id != 2);
        EXPECT_EQ(q.bof(), id == 2);
        // Back to the start a row at a time, as the grid scrolls up.
        std::vector<qint64> indietro;
        for (;;) {
            indietro.insert(indietro.begin(), corrente(q));
            q.prior();
            if (q.bof()) break;
        }
        const std::vector<qint64> attese(tutti.begin(), std::find(tutti.begin(), tutti.end(), id) + 1);
        EXPECT_EQ(indietro, attese);
        EXPECT_FALSE(q.rowsBefore());
        q.fetchAll();
        EXPECT_EQ(Lista::ids(q), tutti);
    }
}

TEST(ListWindow, FirstAndFetchAllReadTheRowsBeforeAndALocateFindsARowAmongThem)
{
    Lista l;
    const std::vector<qint64> tutti = l.tutti();
    plat::Query q(&l.a.db(), &l.a.tr());
    l.prepara(q);
    ASSERT_TRUE(q.openAt(QStringLiteral("ID"), 400));
    ASSERT_TRUE(q.rowsBefore());
    ASSERT_TRUE(q.locate(QStringLiteral("ID"), 4));
    EXPECT_EQ(corrente(q), 4);
    EXPECT_FALSE(q.rowsBefore());

    ASSERT_TRUE(q.openAt(QStringLiteral("ID"), 400));
    q.first();
    EXPECT_EQ(corrente(q), 2);
    EXPECT_TRUE(q.bof());

    ASSERT_TRUE(q.openAt(QStringLiteral("ID"), 400));
    q.fetchAll();
    EXPECT_EQ(corrente(q), 400);
    EXPECT_EQ(Lista::ids(q), tutti);
}

// A list reopened for its row alone (no grid shows it) reads nothing
// before the row until it is asked for: the row is the first one held,
// and moving back from it reads the rows before it as the grid would.
TEST(ListWindow, AListOpenedAtARowWithoutItsPageBeforeReadsThoseRowsWhenAskedFor)
{
    Lista l;
    const std::vector<qint64> tutti = l.tutti();
    plat::Query q(&l.a.db(), &l.a.tr());
    l.prepara(q);
    q.openFetchBefore = false;
    ASSERT_TRUE(q.openAt(QStringLiteral("ID"), 250));
    EXPECT_EQ(corrente(q), 250);
    EXPECT_EQ(q.recNo(), 0);
    EXPECT_EQ(Lista::ids(q).front(), 250);
    EXPECT_TRUE(q.rowsBefore());
    EXPECT_FALSE(q.bof());
    q.prior();
    EXPECT_EQ(corrente(q), 248);
    EXPECT_GT(q.recNo(), 0);
    q.fetchAll();
    EXPECT_EQ(Lista::ids(q), tutti);
    // By default the page before comes with the opening.
    q.openFetchBefore = true;
    ASSERT_TRUE(q.openAt(QStringLiteral("ID"), 250));
    EXPECT_GT(q.recNo(), 0);
    EXPECT_EQ(corrente(q), 250);
}

TEST(ListWindow, ARowOutsideTheListOrAListSortedOtherwiseIsFoundByReadingFromTheStart)
{
    Lista l;
    plat::Query q(&l.a.db(), &l.a.tr());
    l.prepara(q);
    // An ID of line B, and one that is not there at all.
    for (const qint64 id : {qint64(301), qint64(9999)}) {
        EXPECT_FALSE(q.openAt(QStringLiteral("ID"), id));
        EXPECT_FALSE(q.rowsBefore());
        EXPECT_EQ(corrente(q), 2);
    }
    // Sorted on the number, then changed back: the row is found either way.
    const char* perNumero = "SELECT DOC.ID, DOC.NUMERO FROM DOC WHERE (DOC.LINEA = :LINEA) ORDER BY DOC.NUMERO";
    l.prepara(q, perNumero);
    ASSERT_TRUE(q.openAt(QStringLiteral("ID"), 250));
    EXPECT_EQ(corrente(q), 250);
    EXPECT_FALSE(q.rowsBefore());
    l.prepara(q);
    ASSERT_TRUE(q.openAt(QStringLiteral("ID"), 250));
    EXPECT_TRUE(q.rowsBefore());
    q.fetchAll();
    EXPECT_EQ(Lista::ids(q), l.tutti());
}

TEST(ListWindow, ARowAnotherUserDeletesBetweenTheWindowsReadingsIsLeftOutAndNoRowComesTwice)
{
    Lista l;
    // The list in a transaction that sees what others commit (one that
    // ends between readings, as the windows' do, sees it too).
    plat::Transaction tr(&l.a.db());
    tr.params = QStringList{QStringLiteral("isc_tpb_read_committed"), QStringLiteral("isc_tpb_rec_version"),
                            QStringLiteral("isc_tpb_nowait")};
    plat::Query q(&l.a.db(), &tr);
    l.prepara(q);
    ASSERT_TRUE(q.openAt(QStringLiteral("ID"), 450));
    const qint64 primaTenuta = q.rowValue(0, 0).toLongLong();
    // Another user deletes the row just before those held and one far
    // before, and adds a row of the list before them.
    {
        auto altro = l.a.attachAgain();
        plat::Transaction t(altro.get());
        t.start();
        plat::Statement s(altro.get(), &t);
        s.setSql(QStringLiteral("DELETE FROM DOC WHERE ID IN (:A, 10)"));
        s.setParam(QStringLiteral("A"), primaTenuta - 2);
        s.execute();
        s.setSql(QStringLiteral("UPDATE DOC SET LINEA = 'A' WHERE ID = 11"));
        s.execute();
        t.commit();
    }
    q.fetchAll();
    std::vector<qint64> attese;
    for (qint64 id = 2; id <= 500; id += 2)
        if (id != primaTenuta - 2 && id != 10) attese.push_back(id);
    attese.insert(std::find(attese.begin(), attese.end(), 12), 11);
    EXPECT_EQ(Lista::ids(q), attese);
    EXPECT_EQ(corrente(q), 450);
    q.close();
    tr.commit();
}

// A query keeps the two statements it worked out for its text: opened again
// at a row on the same text it reads by them, on another text (the sort
// turned round, then back) by that text's own, and a key that may be null
// keeps its nulls in the list at every opening.
TEST(ListWindow, AListOpenedAgainAtARowReadsByTheStatementsOfItsTextOfTheMoment)
{
    Lista l;
    const char* discendente = "SELECT DOC.ID, DOC.NUMERO FROM DOC WHERE (DOC.LINEA = :LINEA) ORDER BY DOC.ID DESC";
    plat::Query q(&l.a.db(), &l.a.tr());
    for (const char* sql : {Lista::kSql, Lista::kSql, discendente, discendente, Lista::kSql}) {
        SCOPED_TRACE(sql);
        l.prepara(q, sql);
        ASSERT_TRUE(q.openAt(QStringLiteral("ID"), 250));
        EXPECT_EQ(corrente(q), 250);
        EXPECT_TRUE(q.rowsBefore());
        q.next();
        EXPECT_EQ(corrente(q), sql == discendente ? 248 : 252);
        q.fetchAll();
        EXPECT_EQ(Lista::ids(q), l.tutti(sql));
    }

    l.a.exec(QStringLiteral("CREATE TABLE DOCN (ID INTEGER, LINEA VARCHAR(5), NUMERO VARCHAR(10))"));
    l.a.exec(QStringLiteral("INSERT INTO DOCN SELECT ID, LINEA, NUMERO FROM DOC"));
    l.a.exec(QStringLiteral("INSERT INTO DOCN VALUES (NULL, 'A', 'NULLO')"));
    const char* nullabile = "SELECT DOCN.ID, DOCN.NUMERO FROM DOCN WHERE (DOCN.LINEA = :LINEA) ORDER BY DOCN.ID";
    plat::Query n(&l.a.db(), &l.a.tr());
    for (int volta = 0; volta < 2; ++volta) {
        SCOPED_TRACE(volta);
        l.prepara(n, nullabile);
        ASSERT_TRUE(n.openAt(QStringLiteral("ID"), 250));
        EXPECT_EQ(corrente(n), 250);
        n.fetchAll();
        EXPECT_EQ(n.recordCount(), 251);
        EXPECT_TRUE(n.rowValue(0, 0).isNull());
    }
}

} // namespace
