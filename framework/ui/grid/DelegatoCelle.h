#pragma once
// The cell painter of the module's grids: a cell of one line of text with no
// check box and no icon is painted as the style paints it (background,
// selection, text elided to the cell, focus frame) with the text laid out
// once instead of three times; any other cell (a text that would wrap
// among them), a cell under a style sheet and a cell being edited are left
// to the style itself.
#include <QStyledItemDelegate>

namespace warf {

class TDelegatoCelle : public QStyledItemDelegate {
public:
    using QStyledItemDelegate::QStyledItemDelegate;
    void paint(QPainter* painter, const QStyleOptionViewItem& option, const QModelIndex& index) const override;
};

// Whether the cell's option is one TDelegatoCelle paints itself (a line of
// text with nothing else in the cell).
bool CellaDiSoloTesto(const QStyleOptionViewItem& opt);

// The view's own cell painter (the style's, Qt's default) gives way to
// TDelegatoCelle; a painter of the view's owner, and a TDelegatoCelle
// already set, stay.
void UsaDelegatoCelle(QAbstractItemView& vista);

} // namespace warf
