/*
 * Draws a plain one-line text cell in three layers through the view's style: the item panel, the
 * text, then the focus frame. paint() fills its own copy of the option, lets CellaDiSoloTesto
 * judge it, and hands other cells to QStyledItemDelegate before drawing anything. One case shows
 * itself only after measuring: a text too long for a wrapping cell goes to the base class once the
 * panel is already down. UsaDelegatoCelle puts this painter on a view.
 */
#include "framework/ui/grid/DelegatoCelle.h"

#include <QAbstractItemView>
#include <QApplication>
#include <QPainter>
#include <QStyle>
#include <QTextLayout>
#include <QWidget>

namespace warf {

namespace {

// A cell without a widget gives the same answer as a style sheet, so paint() leaves it to the base
// class before it asks w for its style. The style sheet class is private to Qt, hence the test by
// class name.
bool sottoFoglioStile(const QWidget* w)
{
    return !w || qstrcmp(w->style()->metaObject()->className(), "QStyleSheetStyle") == 0;
}

// Tabs count as well as line breaks. An empty text passes, and its cell gets only the panel and
// any focus frame.
bool testoSuUnaRiga(const QString& t)
{
    for (const QChar c : t)
        if (c == QLatin1Char('\n') || c == QLatin1Char('\r') || c == QLatin1Char('\t') || c == QChar::LineSeparator ||
            c == QChar::ParagraphSeparator)
            return false;
    return true;
}

} // namespace

bool CellaDiSoloTesto(const QStyleOptionViewItem& opt)
{
    constexpr auto altro = QStyleOptionViewItem::HasCheckIndicator | QStyleOptionViewItem::HasDecoration;
    // Reads features and text, so the option must already have been through initStyleOption.
    // Right-to-left cells are left to the style.
    return !(opt.features & altro) && !(opt.state & QStyle::State_Editing) && opt.direction == Qt::LeftToRight &&
           testoSuUnaRiga(opt.text);
}

void TDelegatoCelle::paint(QPainter* painter, const QStyleOptionViewItem& option, const QModelIndex& index) const
{
    QStyleOptionViewItem opt = option;
    initStyleOption(&opt, index);
    const QWidget* w = opt.widget;
    if (sottoFoglioStile(w) || !CellaDiSoloTesto(opt)) {
        // The base class gets the untouched option, since it fills a copy of its own from the
        // index.
        QStyledItemDelegate::paint(painter, option, index);
        return;
    }
    QStyle* stile = w->style();
    // Clipping is needed only when the font is taller than the row: 18 pixels of text in a row of
    // 15 would spill over the neighbours. The save made here needs a restore on each way out
    // below.
    const bool ritaglio = opt.fontMetrics.height() > opt.rect.height();
    if (ritaglio) {
        painter->save();
        painter->setClipRect(opt.rect);
    }
    stile->drawPrimitive(QStyle::PE_PanelItemViewItem, &opt, painter, w);

    if (!opt.text.isEmpty()) {
        // Disabled wins over inactive: an enabled cell in a window that is not active takes the
        // Inactive colours.
        QPalette::ColorGroup gruppo = opt.state & QStyle::State_Enabled ? QPalette::Normal : QPalette::Disabled;
        if (gruppo == QPalette::Normal && !(opt.state & QStyle::State_Active)) gruppo = QPalette::Inactive;
        const QPen prima = painter->pen();
        painter->setPen(opt.palette.color(gruppo, opt.state & QStyle::State_Selected ? QPalette::HighlightedText
                                                                                       : QPalette::Text));
        // Room kept on both sides of the text: a metric of 2 gives 3 pixels a side, so a cell 100
        // wide leaves 94.
        const int margine = stile->pixelMetric(QStyle::PM_FocusFrameHMargin, nullptr, w) + 1;
        const QRect spazio = opt.rect.adjusted(margine, 0, -margine, 0);
        const Qt::Alignment allinea = QStyle::visualAlignment(opt.direction, opt.displayAlignment);
        QTextOption o;
        // Breaks only at explicit separators, which CellaDiSoloTesto has excluded, so a single
        // createLine() takes the whole text and its natural width is the full one.
        o.setWrapMode(QTextOption::ManualWrap);
        o.setTextDirection(opt.direction);
        o.setAlignment(allinea);
        // One layout of the line: its natural width says whether it fits,
        // and the same layout is drawn.
        auto disponi = [&](QTextLayout& riga) {
            riga.setTextOption(o);
            riga.setCacheEnabled(true);
            riga.beginLayout();
            QTextLine linea = riga.createLine();
            linea.setLineWidth(spazio.width());
            riga.endLayout();
            return linea;
        };
        QTextLayout riga(opt.text, opt.font, painter->device());
        QTextLine linea = disponi(riga);
        if (linea.naturalTextWidth() > spazio.width()) {
            if (opt.features & QStyleOptionViewItem::WrapText) {
                // A text too long for a cell that wraps is laid out by the style.
                if (ritaglio) painter->restore();
                else painter->setPen(prima);
                QStyledItemDelegate::paint(painter, option, index);
                return;
            }
            // New text voids the earlier layout, so the line has to be laid out again before
            // drawing.
            riga.setText(opt.fontMetrics.elidedText(opt.text, opt.textElideMode, spazio.width()));
            linea = disponi(riga);
        }
        // The line is as wide as the cell and aligns the text in it; the
        // cell's alignment places it from top to bottom.
        const QRect posto = QStyle::alignedRect(opt.direction, allinea, QSize(spazio.width(), int(linea.height())), spazio);
        // The layout has already aligned the text across the width; only the top comes from posto.
        riga.draw(painter, QPointF(spazio.left(), posto.top()));
        painter->setPen(prima);
    }

    if (opt.state & QStyle::State_HasFocus) {
        QStyleOptionFocusRect f;
        // Copies just the QStyleOption part (state, rectangle, palette, direction); the rectangle
        // and the state are then adjusted for the frame.
        f.QStyleOption::operator=(opt);
        f.rect = opt.showDecorationSelected ? opt.rect : stile->subElementRect(QStyle::SE_ItemViewItemFocusRect, &opt, w);
        f.state |= QStyle::State_KeyboardFocusChange | QStyle::State_Item;
        const QPalette::ColorGroup g = opt.state & QStyle::State_Enabled ? QPalette::Normal : QPalette::Disabled;
        f.backgroundColor = opt.palette.color(g, opt.state & QStyle::State_Selected ? QPalette::Highlight : QPalette::Window);
        stile->drawPrimitive(QStyle::PE_FrameFocusRect, &f, painter, w);
    }
    if (ritaglio) painter->restore();
}

void UsaDelegatoCelle(QAbstractItemView& vista)
{
    // The module's painter tells its meta-object as the style's does: a
    // view that paints by it already keeps it.
    QAbstractItemDelegate* d = vista.itemDelegate();
    // A delegate class with a meta-object of its own fails the comparison and stays. The view is
    // made the parent because setItemDelegate does not take ownership.
    if (d && d->metaObject() == &QStyledItemDelegate::staticMetaObject && !dynamic_cast<TDelegatoCelle*>(d))
        vista.setItemDelegate(new TDelegatoCelle(&vista));
}

} // namespace warf
