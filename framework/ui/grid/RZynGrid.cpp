/*
 * Builds a titled box of radio buttons and a search dialog that uses two such boxes. A change of
 * the texts or of the column count recreates the buttons in one place, each with its text's
 * position as its id in the button group. The chosen index is therefore read straight from that
 * group and survives the recreation. The dialog's constructor creates and places the controls and
 * sets their starting state, but connects no signals.
 */
#include "framework/ui/grid/RZynGrid.h"

#include <QButtonGroup>
#include <QCheckBox>
#include <QGridLayout>
#include <QLabel>
#include <QLineEdit>
#include <QRadioButton>

#include "framework/ui/dialogs/EditData.h"

namespace warf {

TRadioGroup::TRadioGroup(const QString& caption, const QStringList& items, int columns, QWidget* parent)
    : QGroupBox(caption, parent), items_(items), columns_(columns), group_(new QButtonGroup(this)),
      layout_(new QGridLayout(this))
{
    layout_->setContentsMargins(4, 2, 4, 2);
    rebuild();
}

void TRadioGroup::rebuild()
{
    // Read before the buttons go: deleting them loses the choice.
    const int keep = itemIndex();
    for (QAbstractButton* b : group_->buttons()) {
        group_->removeButton(b);
        delete b;
    }
    // Zero or negative counts as one column, which keeps the divisions below valid; columns()
    // still returns the number given.
    const int cols = columns_ > 0 ? columns_ : 1;
    for (int i = 0; i < items_.size(); ++i) {
        auto* r = new QRadioButton(items_[i], this);
        group_->addButton(r, i);
        // Filled row by row: with 3 columns, item 4 goes to row 1, column 1.
        layout_->addWidget(r, i / cols, i % cols);
    }
    // If the new list is too short for the old index, no button is chosen.
    setItemIndex(keep);
}

void TRadioGroup::setItems(const QStringList& items)
{
    items_ = items;
    rebuild();
}

void TRadioGroup::setColumns(int c)
{
    columns_ = c;
    rebuild();
}

int TRadioGroup::itemIndex() const { return group_ ? group_->checkedId() : -1; }

// An index without a button, such as -1, clears the choice.
void TRadioGroup::setItemIndex(int i)
{
    if (QAbstractButton* b = group_->button(i)) {
        b->setChecked(true);
    } else if (QAbstractButton* c = group_->checkedButton()) {
        // An exclusive group refuses to uncheck its checked button, so exclusivity is lifted for
        // that one call.
        group_->setExclusive(false);
        c->setChecked(false);
        group_->setExclusive(true);
    }
}

TRZynGridForm::TRZynGridForm(QWidget* owner) : plat::Dialog(owner)
{
    // The controls sit at fixed coordinates with no layout, so the size is fixed too.
    setFixedSize(262, 183);
    Label1 = new QLabel(QStringLiteral("Stringa di ricerca"), this);
    Label1->setGeometry(8, 4, 240, 16);
    EditStringa = new QLineEdit(this);
    EditStringa->setGeometry(8, 20, 209, 21);
    ButtonAggRete = new plat::SpeedButton(this);
    ButtonAggRete->setText(QStringLiteral("&+"));
    ButtonAggRete->setGeometry(222, 20, 30, 21);
    Label2 = new QLabel(QStringLiteral("e (facoltativo):"), this);
    Label2->setGeometry(8, 44, 100, 16);
    // Hidden together with EditData2, which shares its row.
    Label2->hide();
    EditData1 = new TEditData(this);
    EditData1->hide();
    EditData2 = new TEditData(this);
    EditData2->setGeometry(110, 44, 100, 21);
    EditData2->hide();
    EditTipoRicerca = new TRadioGroup(QStringLiteral(" Tipo ricerca "),
                                      {QStringLiteral(">="), QStringLiteral("LIKE %%"), QStringLiteral("LIKE %")}, 3, this);
    EditTipoRicerca->setGeometry(8, 66, 246, 38);
    EditTipoRicerca->setItemIndex(0);
    EditOrdinamento = new TRadioGroup(QStringLiteral(" Tipo ordinamento "),
                                      {QStringLiteral("No"), QStringLiteral("Cresc."), QStringLiteral("Decres.")}, 3, this);
    EditOrdinamento->setGeometry(8, 106, 246, 38);
    // Starts on "Cresc.", the item at index 1.
    EditOrdinamento->setItemIndex(1);
    EditUpper = new QCheckBox(QStringLiteral("Upper"), this);
    EditUpper->setGeometry(8, 150, 60, 20);
    EditUpper->setChecked(true);
    EditGenerica = new QCheckBox(QStringLiteral("Generica"), this);
    EditGenerica->setGeometry(80, 150, 80, 20);
    EditGenerica->setEnabled(false);
    ButtonEsegui = new plat::SpeedButton(this);
    ButtonEsegui->setText(QStringLiteral("Esegui"));
    ButtonEsegui->setGeometry(180, 150, 70, 22);
    ButtonEsegui->setEnabled(false);
}

} // namespace warf
