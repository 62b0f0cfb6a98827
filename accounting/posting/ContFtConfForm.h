#pragma once
// The confirmation of an invoice posting: the user says yes or no, picks
// what is posted (documents and effects, documents only, effects only) and
// whether the instalments must add up to the amount to pay. The dialog
// reads its defaults from the user's company settings and stores nothing.
#include "platform/ui/Form.h"

class QCheckBox;
class QLabel;
class QPushButton;

namespace warf {

class TTabXForm;
class TRadioGroup;

class TContFtConfForm : public plat::Dialog {
    Q_OBJECT
public:
    // `slotContesto`: the cell of the caller's call context; `acquisto`
    // reads the purchase invoices' defaults instead of the sales ones.
    TContFtConfForm(QWidget* owner, TTabXForm** slotContesto, bool acquisto);

    QLabel* Label1;
    TRadioGroup* RadioTipoContabilizzazione;  // item index = posting mode
    QCheckBox* CheckEscludiControlloTotaleRate;
    QPushButton* ButtonSi;
    QPushButton* ButtonNo;

    void ButtonSiClick();
    void ButtonNoClick();

    // The chosen mode (0, 1, 2) and tick.
    int TipoContabilizzazione() const;
    bool EscludiControlloTotaleRate() const;

protected:
    void keyPressEvent(QKeyEvent* e) override;

private:
    TTabXForm** slot_;
};

} // namespace warf
