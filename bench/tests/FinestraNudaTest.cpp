#include <gtest/gtest.h>

#include <QImage>
#include <QStandardItemModel>
#include <QStyledItemDelegate>
#include <QTableView>
#include <QWidget>

#include "bench/FinestraNuda.h"

using namespace banco;

namespace {

// A cell painter with a colour of its own for one column, as the module's
// grids paint a column or a row the user coloured: the model knows nothing
// of it.
class ColoreColonna : public QStyledItemDelegate {
public:
    using QStyledItemDelegate::QStyledItemDelegate;

protected:
    void initStyleOption(QStyleOptionViewItem* o, const QModelIndex& i) const override
    {
        QStyledItemDelegate::initStyleOption(o, i);
        if (i.column() == 2) o->backgroundBrush = QColor(Qt::yellow);
    }
};

// A window with one table of 1000 rows: codes, right-aligned quantities, a
// painter's coloured column with check boxes, empty cells and a row
// coloured by the model, a hidden column, shown from row `prima` on (from
// the end when negative).
struct Finestra {
    QStandardItemModel modello{1000, 5};
    QWidget w;
    QTableView* vista = new QTableView(&w);

    Finestra(int prima, QAbstractItemView::ScrollMode modo)
    {
        for (int r = 0; r < modello.rowCount(); ++r) {
            modello.setItem(r, 0, new QStandardItem(QStringLiteral("ART%1").arg(r)));
            auto* q = new QStandardItem(QStringLiteral("%1,50").arg(r * 7));
            q->setTextAlignment(Qt::AlignRight | Qt::AlignVCenter);
            modello.setItem(r, 1, q);
            auto* spunta = new QStandardItem(r % 3 ? QString() : QStringLiteral("sì"));
            spunta->setCheckable(true);
            spunta->setCheckState(r % 2 ? Qt::Checked : Qt::Unchecked);
            modello.setItem(r, 2, spunta);
            auto* nota = new QStandardItem(QStringLiteral("Nota della riga %1, più lunga della colonna").arg(r));
            if (r % 5 == 0) {
                nota->setBackground(QColor(0xCC, 0xFF, 0xCC));
                nota->setForeground(QColor(Qt::red));
            }
            modello.setItem(r, 3, nota);
            modello.setItem(r, 4, new QStandardItem(QStringLiteral("nascosta")));
        }
        vista->setModel(&modello);
        vista->setItemDelegate(new ColoreColonna(vista));
        vista->setColumnHidden(4, true);
        vista->setColumnWidth(3, 120);
        vista->setWordWrap(false);
        vista->setVerticalScrollMode(modo);
        vista->setFocusPolicy(Qt::NoFocus);
        vista->setGeometry(10, 10, 480, 300);
        w.resize(500, 320);
        w.show();
        QCoreApplication::processEvents();
        if (prima > 0) vista->scrollTo(modello.index(prima, 0), QAbstractItemView::PositionAtTop);
        if (prima < 0) vista->scrollToBottom();
        QCoreApplication::processEvents();
    }
};

QImage Dipinta(QAbstractItemView& v)
{
    QImage img(v.viewport()->size(), QImage::Format_ARGB32);
    img.fill(Qt::white);
    v.viewport()->render(&img);
    return img;
}

} // namespace

// The copy's table shows the rows the window's shows, at its scroll
// position, and paints their cells to the same pixels: texts, alignment,
// check boxes, the model's colours and the painter's own.
TEST(CopiaNuda, PaintsTheWindowsOwnCellsAtItsScrollPosition)
{
    const struct {
        int prima;
        QAbstractItemView::ScrollMode modo;
    } casi[] = {{0, QAbstractItemView::ScrollPerItem},
                {500, QAbstractItemView::ScrollPerItem},
                {733, QAbstractItemView::ScrollPerPixel},
                {-1, QAbstractItemView::ScrollPerItem},
                {-1, QAbstractItemView::ScrollPerPixel}};
    for (const auto& caso : casi) {
        SCOPED_TRACE(caso.prima);
        Finestra f(caso.prima, caso.modo);
        const int prima = f.vista->rowAt(0);
        if (caso.prima >= 0) ASSERT_EQ(prima, caso.prima);
        const Sagoma s = CalcoFinestra(&f.w);
        ASSERT_EQ(s.Figli.size(), 1u);
        const Sagoma& t = s.Figli.front();
        ASSERT_TRUE(t.Celle);
        EXPECT_EQ(t.PrimaRiga, prima);
        const int ultima = f.vista->rowAt(f.vista->viewport()->height() - 1);
        const int mostrate = (ultima < 0 ? 999 : ultima) - prima + 1;
        EXPECT_EQ(t.Celle->size(), size_t(mostrate * 5));

        std::vector<QWidget*> viste, tutti;
        std::unique_ptr<QWidget> copia(dettaglio::Costruisci(s, nullptr, viste, tutti));
        ASSERT_EQ(viste.size(), 1u);
        auto* v = qobject_cast<QTableView*>(viste.front()->parentWidget());
        ASSERT_NE(v, nullptr);
        v->setFocusPolicy(Qt::NoFocus);
        copia->show();
        QCoreApplication::processEvents();
        EXPECT_EQ(v->rowAt(0), prima);
        EXPECT_TRUE(Dipinta(*v) == Dipinta(*f.vista));
        EXPECT_EQ(s.Differenza(CalcoFinestra(copia.get())).toStdString(), "");
    }
}

// The copy's own check says a copy that shows other rows than the window.
TEST(CopiaNuda, TellsACopyShowingOtherRows)
{
    Finestra f(500, QAbstractItemView::ScrollPerItem);
    const Sagoma s = CalcoFinestra(&f.w);
    Sagoma altra = s;
    altra.Figli.front().ScorrimentoVerticale = 0;
    std::vector<QWidget*> viste, tutti;
    std::unique_ptr<QWidget> copia(dettaglio::Costruisci(altra, nullptr, viste, tutti));
    copia->show();
    QCoreApplication::processEvents();
    EXPECT_EQ(s.Differenza(CalcoFinestra(copia.get())).toStdString(),
              "window/QWidget.0/QTableView shows its rows from 500, the copy from 0");
    CopiaAlternata alternata(s);
    for (int i = 0; i < Banco::Volte(1); ++i) alternata.Corsa({}, true);
    const TempoCopia c = alternata.Tempo();
    EXPECT_EQ(c.Differenza.toStdString(), "");
    EXPECT_TRUE(c.Dipinte);
    EXPECT_EQ(c.Corse, Banco::Volte(1));
}

// TestiCelle takes the one table's cells again from its view; an outline
// of two tables is refused.
TEST(CopiaNuda, TestiCelleTakesTheOneTablesCells)
{
    Finestra f(0, QAbstractItemView::ScrollPerItem);
    Sagoma s = CalcoFinestra(&f.w);
    s.Figli.front().Celle.reset();
    ASSERT_TRUE(TestiCelle(s, *f.vista));
    ASSERT_TRUE(s.Figli.front().Celle);
    EXPECT_EQ((*s.Figli.front().Celle)[5].Testo.toString(), QStringLiteral("ART1"));
    s.Figli.push_back(s.Figli.front());
    EXPECT_FALSE(TestiCelle(s, *f.vista));
}
