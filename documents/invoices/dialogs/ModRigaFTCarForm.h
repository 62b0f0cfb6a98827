#pragma once
// "Modifica riga": the new price and quantity of a purchase-invoice row and
// the kind of change the row's notes will record ("Modifica light" or
// "Modifica critica"). OK closes only with both values given as numbers;
// the caller reads them back.
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <array>

#include "platform/ui/Form.h"

namespace warf {

class TModRigaFTCarForm : public plat::Dialog {
    Q_OBJECT
public:
    explicit TModRigaFTCarForm(QWidget* owner = nullptr);

    // The kind chosen: 0 light, 1 critical.
    int TipoModifica() const;
    // The typed values; meaningful after an OK.
    double Prezzo() const;
    double Quantita() const;

    void ButtonOkClick();
    void ButtonCancelClick() { reject(); }
    void ButtonHelpClick();

    QPushButton *ButtonPrezzo, *ButtonQuantita;
    QLineEdit *EditPrezzo, *EditQuantita;
    // RadioTipoModifica: item 0 "Modifica light", item 1 "Modifica critica".
    std::array<QRadioButton*, 2> RadioTipoModifica{};
    QPushButton *ButtonHelp, *ButtonOk, *ButtonCancel;
};

} // namespace warf
