// A grid over a list opened at one of its rows: the user scrolling above
// the rows held, by the keys or the wheel, reads the rows before them and
// sees the rows shown stay where they were; Ctrl+Home reaches the list's
// first row. Rows show no number until the rows before them are all read;
// a grid made smaller keeps the row in view. A click on any row shown, cut
// at the bottom or not, marks the row the list stands on.
#include <gtest/gtest.h>

#include <algorithm>
#include <tuple>

#include <QAbstractItemModelTester>
#include <QApplication>
#include <QHeaderView>
#include <QScrollBar>
#include <QTableView>
#include <QTest>
#include <QWheelEvent>

#include "platform/data/MemTable.h"
#include "platform/db/Query.h"
#include "platform/ui/Messages.h"
#include "platform/ui/DatasetModel.h"
#include "testing/core/TempArchive.h"

using namespace plat;

namespace {

struct Griglia {
    testing_support::TempArchive arch;
    Query q{&arch.db(), &arch.tr()};
    DatasetModel model{&q};
    QAbstractItemModelTester tester{&model, QAbstractItemModelTester::FailureReportingMode::Fatal};
    QTableView view;
    Griglia()
    {
        arch.exec(QStringLiteral("CREATE TABLE R (ID INTEGER NOT NULL PRIMARY KEY, NOME VARCHAR(20))"));
        arch.exec(QStringLiteral("CREATE DESCENDING INDEX R_ID_D ON R (ID)"));
        arch.exec(QStringLiteral("EXECUTE BLOCK AS DECLARE I INTEGER = 1; BEGIN WHILE (I <= 3000) DO BEGIN "
                                 "INSERT INTO R VALUES (:I, 'R' || :I); I = I + 1; END END"));
        q.setSql(QStringLiteral("SELECT ID, NOME FROM R ORDER BY ID"));
        q.openFetch = 20;
        model.setFetchBatch(50);
        view.resize(400, 300);
        bindTableView(&view, &model);
        view.show();
        QApplication::processEvents();
    }
    qint64 id(int riga) { return model.data(model.index(riga, 0)).toLongLong(); }
    qint64 corrente() { return id(view.currentIndex().row()); }
    qint64 primaVisibile() { return id(view.rowAt(0)); }
    QString numero(int riga) { return model.headerData(riga, Qt::Vertical).toString(); }
};

TEST(DatasetModelWindow, KeysAboveTheRowsHeldReadThoseBeforeAndCtrlHomeReachesTheFirstRow)
{
    Griglia g;
    ASSERT_TRUE(g.q.openAt(QStringLiteral("ID"), 2990));
    QApplication::processEvents();
    EXPECT_EQ(g.corrente(), 2990);
    EXPECT_EQ(g.numero(0), QString());
    // Up at the first row held: the row before it, read and made current.
    g.view.setFocus();
    const int tenute = g.model.rowCount();
    g.view.setCurrentIndex(g.model.index(0, 0));
    const qint64 primaTenuta = g.corrente();
    QTest::keyClick(&g.view, Qt::Key_Up);
    EXPECT_EQ(g.corrente(), primaTenuta - 1);
    EXPECT_EQ(g.q.fieldByName(QStringLiteral("ID")).asInt64(), primaTenuta - 1);
    EXPECT_GT(g.model.rowCount(), tenute);
    // Page up walks on through the rows before.
    for (int i = 0; i < 20; ++i) QTest::keyClick(&g.view, Qt::Key_PageUp);
    EXPECT_LT(g.corrente(), primaTenuta - 100);
    QTest::keyClick(&g.view, Qt::Key_Home, Qt::ControlModifier);
    EXPECT_EQ(g.corrente(), 1);
    EXPECT_FALSE(g.q.rowsBefore());
    EXPECT_EQ(g.numero(0), QStringLiteral("1"));
    EXPECT_EQ(g.model.rowCount(), 3000);
}

TEST(DatasetModelWindow, TheWheelAtTheTopReadsTheRowsBeforeAndTheRowsShownStayInPlace)
{
    Griglia g;
    ASSERT_TRUE(g.q.openAt(QStringLiteral("ID"), 1500));
    QApplication::processEvents();
    g.view.scrollToTop();
    QApplication::processEvents();
    const qint64 primaTenuta = g.id(0);
    // One notch of the wheel up at the top of the rows held.
    QWheelEvent ruota(QPointF(50, 50), g.view.viewport()->mapToGlobal(QPointF(50, 50)), QPoint(), QPoint(0, 120),
                      Qt::NoButton, Qt::NoModifier, Qt::NoScrollPhase, false);
    QApplication::sendEvent(g.view.viewport(), &ruota);
    QApplication::processEvents();
    EXPECT_EQ(g.id(0), primaTenuta - 50);
    EXPECT_EQ(g.primaVisibile(), primaTenuta);
    // The current row stays the one the list was opened at.
    EXPECT_EQ(g.q.fieldByName(QStringLiteral("ID")).asInt64(), 1500);
    EXPECT_EQ(g.corrente(), 1500);
}

TEST(DatasetModelWindow, AGridMadeSmallerKeepsTheRowItWasOpenedAtInView)
{
    Griglia g;
    g.view.resize(400, 600);
    ASSERT_TRUE(g.q.openAt(QStringLiteral("ID"), 2000));
    QApplication::processEvents();
    g.view.resize(400, 120);
    QApplication::processEvents();
    const QRect r = g.view.visualRect(g.view.currentIndex());
    EXPECT_TRUE(g.view.viewport()->rect().contains(r)) << r.y() << " in " << g.view.viewport()->height();
    EXPECT_EQ(g.corrente(), 2000);
}


// A list of 30 rows in a grid showing two rows and half of a third.
struct GrigliaBassa {
    MemTable t;
    DatasetModel model{&t};
    QTableView view;
    int altezza = 20;
    GrigliaBassa()
    {
        t.addField(QStringLiteral("ID"), FieldType::Integer);
        t.addField(QStringLiteral("NOME"), FieldType::Text, 10);
        t.open();
        for (int i = 1; i <= 30; ++i) {
            t.append();
            t.fieldByName(QStringLiteral("ID")).setValue(i);
            t.fieldByName(QStringLiteral("NOME")).setValue(QStringLiteral("R%1").arg(i));
            t.post();
        }
        t.first();
        view.setSelectionMode(QAbstractItemView::SingleSelection);
        view.setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
        view.verticalHeader()->setMinimumSectionSize(altezza);
        view.verticalHeader()->setDefaultSectionSize(altezza);
        bindTableView(&view, &model);
        view.resize(300, 200);
        view.show();
        QApplication::processEvents();
        view.resize(300, 200 - view.viewport()->height() + altezza * 5 / 2);
        QApplication::processEvents();
    }
    // The rows the list stands on: the view's current, the marked one (-1:
    // none, -2: more than one) and the dataset's.
    std::tuple<int, int, int> righe() const
    {
        const QModelIndexList segnate = view.selectionModel()->selectedIndexes();
        const int segnata = segnate.isEmpty() ? -1 : segnate.size() > 1 ? -2 : segnate[0].row();
        return {view.currentIndex().row(), segnata, t.recNo()};
    }
    void clic(int riga, bool doppio = false)
    {
        const QPoint punto(view.columnViewportPosition(1) + 5, view.rowViewportPosition(riga) + 3);
        if (doppio) QTest::mouseDClick(view.viewport(), Qt::LeftButton, {}, punto);
        else QTest::mouseClick(view.viewport(), Qt::LeftButton, {}, punto);
    }
};

TEST(DatasetModelWindow, AClickOnAnyRowShownMarksTheRowTheListStandsOnAndTheKeysGoOnFromIt)
{
    struct Caso {
        const char* nome;
        int prima;    // the first row shown before the click
        int visibile; // the row clicked, among those shown (2: the one cut at the bottom)
        int tasto;    // then pressed (0: none)
        bool doppio = false;   // a double click
    };
    const Caso casi[] = {
        {"first row", 0, 0, 0},           {"second row", 0, 1, 0},          {"row cut at the bottom", 0, 2, 0},
        {"cut row, then Down", 0, 2, Qt::Key_Down}, {"cut row, then Up", 0, 2, Qt::Key_Up},
        {"second row, then Down", 0, 1, Qt::Key_Down},
        {"after scrolling, first row", 10, 0, 0}, {"after scrolling, cut row", 10, 2, 0},
        {"after scrolling, cut row, then Down", 10, 2, Qt::Key_Down},
        {"after scrolling, first row, then Up", 10, 0, Qt::Key_Up},
        {"last row of the list", 27, 2, Qt::Key_Down},
        {"double click on the cut row", 0, 2, 0, true}, {"double click on the second row", 0, 1, 0, true},
    };
    // The view brings a clicked row into view a double click's time after
    // the press.
    const int intervallo = QApplication::doubleClickInterval();
    QApplication::setDoubleClickInterval(100);
    for (const Caso& c : casi) {
        GrigliaBassa g;
        ASSERT_LT(g.view.viewport()->height(), g.altezza * 3) << c.nome;
        ASSERT_GT(g.view.viewport()->height(), g.altezza * 2) << c.nome;
        g.view.verticalScrollBar()->setValue(c.prima);
        QApplication::processEvents();
        ASSERT_EQ(g.view.rowAt(0), c.prima) << c.nome;
        const int cliccata = c.prima + c.visibile;
        g.clic(cliccata, c.doppio);
        EXPECT_EQ(g.righe(), std::make_tuple(cliccata, cliccata, cliccata)) << c.nome;
        EXPECT_EQ(g.t.fieldByName(QStringLiteral("ID")).asInteger(), cliccata + 1) << c.nome;
        // The row cut at the bottom comes whole into view once the press is
        // over.
        if (c.visibile == 2) {
            QTest::qWait(QApplication::doubleClickInterval() + 150);
            EXPECT_EQ(g.righe(), std::make_tuple(cliccata, cliccata, cliccata)) << c.nome;
            EXPECT_TRUE(g.view.viewport()->rect().contains(g.view.visualRect(g.view.currentIndex()))) << c.nome;
        }
        if (!c.tasto) continue;
        QTest::keyClick(&g.view, c.tasto);
        const int dopo = std::clamp(cliccata + (c.tasto == Qt::Key_Down ? 1 : -1), 0, 29);
        EXPECT_EQ(g.righe(), std::make_tuple(dopo, dopo, dopo)) << c.nome;
        EXPECT_TRUE(g.view.viewport()->rect().contains(g.view.visualRect(g.view.currentIndex()))) << c.nome;
    }
    QApplication::setDoubleClickInterval(intervallo);
}

TEST(DatasetModelWindow, AClickRefusedByAPendingEditLeavesTheMarkOnTheEditedRow)
{
    GrigliaBassa g;
    g.t.moveTo(1);
    g.t.edit();
    g.t.fieldByName(QStringLiteral("NOME")).setValue(QString());
    g.t.beforePost = [](Dataset& d) {
        if (d.fieldByName(QStringLiteral("NOME")).asString().isEmpty())
            throw DatasetError(QStringLiteral("Attenzione: nome mancante"));
    };
    ScriptedMessages msgs;
    for (int riga : {0, 2}) {
        g.clic(riga);
        QApplication::processEvents();
        EXPECT_EQ(g.righe(), std::make_tuple(1, 1, 1)) << riga;
        EXPECT_EQ(g.t.state(), Dataset::Edit);
    }
    EXPECT_EQ(msgs.texts().size(), 2);
}

} // namespace
