// A grid over a list opened at one of its rows: the user scrolling above
// the rows held, by the keys or the wheel, reads the rows before them and
// sees the rows shown stay where they were; Ctrl+Home reaches the list's
// first row. Rows show no number until the rows before them are all read;
// a grid made smaller keeps the row in view.
#include <gtest/gtest.h>

#include <QAbstractItemModelTester>
#include <QApplication>
#include <QHeaderView>
#include <QScrollBar>
#include <QTableView>
#include <QTest>
#include <QWheelEvent>

#include "platform/db/Query.h"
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

} // namespace
