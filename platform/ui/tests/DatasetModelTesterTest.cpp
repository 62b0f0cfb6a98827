// The dataset model under every grid, checked by Qt's own model tester
// while the dataset goes through what the windows do with it: rows fetched
// as the view scrolls, a row inserted, edited, posted, cancelled and
// deleted, the query closed and reopened, and reopened sorted. The tester
// fails the test at the first notification that breaks Qt's model rules.
#include <gtest/gtest.h>

#include <algorithm>

#include <QAbstractItemModelTester>
#include <QApplication>
#include <QTableView>

#include "platform/data/MemTable.h"
#include "platform/db/Query.h"
#include "platform/ui/DatasetModel.h"
#include "testing/core/TempArchive.h"

using namespace plat;

namespace {

struct Tester {
    explicit Tester(DatasetModel* m) : tester(m, QAbstractItemModelTester::FailureReportingMode::Fatal) {}
    QAbstractItemModelTester tester;
};

TEST(DatasetModelTester, QueryFetchEditInsertDeleteReopenAndSort)
{
    testing_support::TempArchive arch;
    QStringList sql{QStringLiteral("CREATE TABLE RIGHE (ID INTEGER NOT NULL PRIMARY KEY, NOME VARCHAR(20))")};
    for (int i = 1; i <= 250; ++i) sql << QStringLiteral("INSERT INTO RIGHE VALUES (%1, 'R%1')").arg(i);
    arch.execAll(sql);
    Query q(&arch.db(), &arch.tr());
    q.setSql(QStringLiteral("SELECT ID, NOME FROM RIGHE ORDER BY ID"));
    q.modifySql = QStringLiteral("UPDATE RIGHE SET NOME = :NOME WHERE ID = :OLD_ID");
    q.insertSql = QStringLiteral("INSERT INTO RIGHE (ID, NOME) VALUES (:ID, :NOME)");
    q.deleteSql = QStringLiteral("DELETE FROM RIGHE WHERE ID = :OLD_ID");
    DatasetModel model(&q);
    model.setFetchBatch(40);
    Tester t(&model);
    QTableView view;
    view.resize(400, 300);
    bindTableView(&view, &model);
    view.show();
    q.open();
    // Fetch on demand: the view asks for rows as it scrolls to the end.
    const int primi = model.rowCount();
    while (model.canFetchMore(QModelIndex())) model.fetchMore(QModelIndex());
    EXPECT_GT(model.rowCount(), primi);
    EXPECT_EQ(model.rowCount(), 250);
    view.scrollToBottom();
    // Edit and post, edit and cancel.
    q.moveTo(10);
    q.edit();
    q.fieldByName(QStringLiteral("NOME")).setAsString(QStringLiteral("Cambiato"));
    EXPECT_EQ(model.data(model.index(10, 1)).toString(), QStringLiteral("Cambiato"));
    q.post();
    q.moveTo(11);
    q.edit();
    q.fieldByName(QStringLiteral("NOME")).setAsString(QStringLiteral("Annullato"));
    q.cancel();
    EXPECT_EQ(model.data(model.index(11, 1)).toString(), QStringLiteral("R12"));
    // Insert: cancelled, then posted.
    q.moveTo(5);
    q.insert();
    EXPECT_EQ(model.rowCount(), 251);
    q.cancel();
    EXPECT_EQ(model.rowCount(), 250);
    q.append();
    q.fieldByName(QStringLiteral("ID")).setValue(1000);
    q.fieldByName(QStringLiteral("NOME")).setAsString(QStringLiteral("Nuovo"));
    q.post();
    EXPECT_EQ(model.rowCount(), 251);
    // Delete.
    q.moveTo(0);
    q.remove();
    EXPECT_EQ(model.rowCount(), 250);
    // Reopen, and reopen sorted the other way (rows fetched on demand again).
    q.close();
    EXPECT_EQ(model.rowCount(), 0);
    q.open();
    EXPECT_LT(model.rowCount(), 250);
    q.close();
    q.setSql(QStringLiteral("SELECT ID, NOME FROM RIGHE ORDER BY ID DESC"));
    q.open();
    EXPECT_EQ(model.data(model.index(0, 0)).toInt(), 1000);
    while (model.canFetchMore(QModelIndex())) model.fetchMore(QModelIndex());
    EXPECT_EQ(model.rowCount(), 250);
    // A column hidden and shown again.
    q.fieldByName(QStringLiteral("NOME")).visible = false;
    model.refreshColumns();
    EXPECT_EQ(model.columnCount(), 1);
    q.fieldByName(QStringLiteral("NOME")).visible = true;
    model.refreshColumns();
    EXPECT_EQ(model.columnCount(), 2);
    q.close();
}

TEST(DatasetModelTester, MemoryTableInsertAppendDeleteAndEmpty)
{
    MemTable m;
    m.addField(QStringLiteral("CODICE"), FieldType::Integer);
    m.addField(QStringLiteral("TESTO"), FieldType::Text, 10);
    DatasetModel model(&m);
    Tester t(&model);
    m.open();
    for (int i = 0; i < 5; ++i) {
        m.append();
        m.field(0)->setValue(i);
        m.field(1)->setAsString(QStringLiteral("T%1").arg(i));
        m.post();
    }
    EXPECT_EQ(model.rowCount(), 5);
    m.moveTo(2);
    m.insert();
    m.field(0)->setValue(99);
    m.post();
    EXPECT_EQ(model.rowCount(), 6);
    m.moveTo(0);
    m.remove();
    m.emptyTable();
    EXPECT_EQ(model.rowCount(), 0);
    m.close();
    model.setDataset(nullptr);
    EXPECT_EQ(model.columnCount(), 0);
}


// The width a column's texts need: the widest text, wherever it stands among
// repeated, empty or several-line ones, as if it were the only one.
// The fitting width of a text column holding `testi`, one a row.
int larghezza(const QStringList& testi)
{
    MemTable m;
    m.addField(QStringLiteral("T"), FieldType::Text, 40);
    m.open();
    for (const QString& t : testi) {
        m.append();
        m.field(0)->setAsString(t);
        m.post();
    }
    DatasetModel model(&m);
    QTableView vista;
    TableViewLink* link = bindTableView(&vista, &model);
    const int w = link->fittingWidth(0, 1000);
    m.close();
    return w;
}

TEST(DatasetModelTester, FittingWidthIsTheWidestTextsWhateverStandsAroundIt)
{
    const int sola = larghezza({QStringLiteral("ABCDEFGHIJ")});
    EXPECT_GT(sola, larghezza({QStringLiteral("A")}));
    const QList<QStringList> casi = {
        {QStringLiteral("AB"), QStringLiteral("AB"), QString(), QStringLiteral("ABCDEFGHIJ"), QStringLiteral("AB")},
        {QStringLiteral("ABCDEFGHIJ"), QStringLiteral("ABCDEFGHIJ"), QStringLiteral("A")},
        {QStringLiteral("A\nABCDEFGHIJ"), QStringLiteral("A\nABCDEFGHIJ"), QStringLiteral("AB")},
        {QString(), QString(), QStringLiteral("ABCDEFGHIJ")},
    };
    for (const QStringList& testi : casi) EXPECT_EQ(larghezza(testi), sola) << testi.join(QLatin1Char('|')).toStdString();
}

// Texts numbered alike (codes, numbers, prices, descriptions with a
// number) give the width of the widest of them, as each one's own measure
// says, also where several share the digits' mould and where letters beside
// the digits differ.
TEST(DatasetModelTester, TextsNumberedAlikeGiveTheWidestOfThem)
{
    const auto serie = [](const QString& forma, int da, int a) {
        QStringList l;
        for (int i = da; i <= a; ++i) l << forma.arg(i);
        return l;
    };
    const QList<QStringList> casi = {
        serie(QStringLiteral("Articolo %1"), 1, 200),
        serie(QStringLiteral("E%1"), 100001, 100200),
        serie(QStringLiteral("%1"), 7, 206),
        {QStringLiteral("9,50"), QStringLiteral("11,59"), QStringLiteral("1.234,50"), QStringLiteral("7,00"), QStringLiteral("8.888,88")},
        {QStringLiteral("I1"), QStringLiteral("W1"), QStringLiteral("I11"), QStringLiteral("i.1"), QStringLiteral("W.1")},
        {QStringLiteral("10/03/2026"), QStringLiteral("01/01/2027"), QStringLiteral("Lotto 4 è"), QStringLiteral("Lotto 40 à")},
    };
    QTableView vista;
    const QFontMetrics fm(vista.font());
    for (const QStringList& testi : casi) {
        const QString piuLargo = *std::max_element(testi.begin(), testi.end(), [&](const QString& x, const QString& y) {
            return fm.horizontalAdvance(x) < fm.horizontalAdvance(y);
        });
        EXPECT_EQ(larghezza(testi), larghezza({piuLargo})) << piuLargo.toStdString();
        // In another order the same.
        QStringList rovescio = testi;
        std::reverse(rovescio.begin(), rovescio.end());
        EXPECT_EQ(larghezza(rovescio), larghezza({piuLargo})) << piuLargo.toStdString();
    }
}

TEST(DatasetModelTester, AnEmptyDateColumnIsAsWideAsTheDatesItWillShow)
{
    // A list that opens empty, or with the column empty in every row, keeps
    // the widths it opened with when dated rows come: a date must not be cut
    // then.
    const struct {
        FieldType tipo;
        QVariant valore;
    } casi[] = {
        {FieldType::Date, QDate(2027, 8, 28)},
        {FieldType::Timestamp, QDateTime(QDate(2027, 8, 28), QTime(20, 48, 58))},
        {FieldType::Time, QTime(20, 48, 58)},
    };
    for (const auto& c : casi) {
        MemTable m;
        m.addField(QStringLiteral("D"), c.tipo);
        m.open();
        DatasetModel model(&m);
        QTableView vista;
        TableViewLink* link = bindTableView(&vista, &model);
        const int vuota = link->fittingWidth(0, 1000);
        // Rows whose date is not there yet.
        m.append();
        m.post();
        const int senzaDate = link->fittingWidth(0, 1000);
        m.append();
        m.field(0)->setValue(c.valore);
        m.post();
        const int conDate = link->fittingWidth(0, 1000);
        EXPECT_GE(vuota, conDate) << int(c.tipo);
        EXPECT_GE(senzaDate, conDate) << int(c.tipo);
        m.close();
    }
}

} // namespace
