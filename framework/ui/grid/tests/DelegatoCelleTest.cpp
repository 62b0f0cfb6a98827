#include <gtest/gtest.h>

#include <QHeaderView>
#include <QImage>
#include <QPainter>
#include <QStandardItemModel>
#include <QStyledItemDelegate>
#include <QTableView>

#include "framework/ui/grid/DelegatoCelle.h"

using namespace warf;

namespace {

// A grid of the cells a document list shows: texts left-aligned, numbers
// right-aligned, an empty cell, a text too long for its column, a note of
// two lines; the second row selected and current.
struct Griglia {
    QStandardItemModel modello{3, 4};
    QTableView vista;

    Griglia()
    {
        const char* testi[3][4] = {{"OFB", "12,50", "", "Riga numero 1 con una descrizione lunga"},
                                   {"ART1", "1.234,00", "PZ", "Nota\nsu due righe"},
                                   {"B7", "-3", "KG", "Fornitore numero 12"}};
        for (int r = 0; r < 3; ++r)
            for (int c = 0; c < 4; ++c) {
                auto* i = new QStandardItem(QString::fromUtf8(testi[r][c]));
                if (c == 1) i->setTextAlignment(Qt::AlignRight | Qt::AlignVCenter);
                modello.setItem(r, c, i);
            }
        vista.setModel(&modello);
        vista.resize(420, 140);
        vista.setColumnWidth(3, 90);
        vista.show();
        vista.selectionModel()->setCurrentIndex(modello.index(1, 1),
                                                QItemSelectionModel::ClearAndSelect | QItemSelectionModel::Rows);
    }

    QImage dipinta(QAbstractItemDelegate* d)
    {
        vista.setItemDelegate(d);
        QImage img(vista.viewport()->size(), QImage::Format_ARGB32);
        img.fill(Qt::white);
        vista.viewport()->render(&img);
        return img;
    }
};

// The rectangle of a cell in the viewport's image.
QImage cella(const QImage& img, const QTableView& v, int r, int c) { return img.copy(v.visualRect(v.model()->index(r, c))); }

} // namespace

// With and without word wrap: a wrapping view leaves the long text to the
// style, the other elides it itself.
TEST(DelegatoCelle, PaintsEveryCellAsTheStyleDoes)
{
    for (const bool aCapo : {true, false}) {
        Griglia g;
        g.vista.setWordWrap(aCapo);
        auto* stile = new QStyledItemDelegate(&g.vista);
        auto* nostro = new TDelegatoCelle(&g.vista);
        const QImage attesa = g.dipinta(stile);
        const QImage nostra = g.dipinta(nostro);
        for (int r = 0; r < 3; ++r)
            for (int c = 0; c < 4; ++c)
                EXPECT_EQ(cella(nostra, g.vista, r, c), cella(attesa, g.vista, r, c))
                    << "riga " << r << ", colonna " << c << (aCapo ? ", a capo" : "");
    }
}

TEST(DelegatoCelle, KeepsToItselfOnlyOneLineOfPlainText)
{
    QStyleOptionViewItem o;
    o.text = QStringLiteral("Riga numero 1");
    o.direction = Qt::LeftToRight;
    EXPECT_TRUE(CellaDiSoloTesto(o));
    const struct {
        const char* caso;
        QString testo;
        QStyleOptionViewItem::ViewItemFeatures aggiunte;
        QStyle::State stato;
    } altri[] = {
        {"due righe", QStringLiteral("Nota\nseconda"), {}, {}},
        {"a capo", QStringLiteral("Nota\r"), {}, {}},
        {"tabulazione", QStringLiteral("A\tB"), {}, {}},
        {"spunta", QStringLiteral("A"), QStyleOptionViewItem::HasCheckIndicator, {}},
        {"icona", QStringLiteral("A"), QStyleOptionViewItem::HasDecoration, {}},
        {"in modifica", QStringLiteral("A"), {}, QStyle::State_Editing},
    };
    for (const auto& a : altri) {
        QStyleOptionViewItem x = o;
        x.text = a.testo;
        x.features |= a.aggiunte;
        x.state |= a.stato;
        EXPECT_FALSE(CellaDiSoloTesto(x)) << a.caso;
    }
}

// A rows grid bound again at every opening of a document keeps the one
// painter it was given: no new painter each time.
TEST(DelegatoCelle, AViewBoundAgainKeepsThePainterItWasGiven)
{
    Griglia g;
    UsaDelegatoCelle(g.vista);
    QAbstractItemDelegate* primo = g.vista.itemDelegate();
    ASSERT_NE(dynamic_cast<TDelegatoCelle*>(primo), nullptr);
    const auto figli = g.vista.findChildren<QAbstractItemDelegate*>().size();
    for (int i = 0; i < 3; ++i) UsaDelegatoCelle(g.vista);
    EXPECT_EQ(g.vista.itemDelegate(), primo);
    EXPECT_EQ(g.vista.findChildren<QAbstractItemDelegate*>().size(), figli);
}
