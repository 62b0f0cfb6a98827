#pragma once
// The bar of row commands under the rows grid of the customer-order
// window (the row core's bar, TBarraRighe, with the order's commands). The
// window handles the clicks; the bar switches its buttons with the page
// and the read-only state and keeps the delete padlock.
//
// On an order whose rows carry serials on a serial-order line the rows are
// emptied one by one instead of deleted, and "Elimina" stays usable while
// the rest of the bar is read-only.
#include <QLineEdit>
#include <QPushButton>

#include "documents/core/rows/BarraRighe.h"

namespace warf {

class TFrameOrdCTestoButton : public TBarraRighe {
    Q_OBJECT
public:
    explicit TFrameOrdCTestoButton(QWidget* parent = nullptr);

    // The rows of the open order carry serials on a serial-order line.
    bool RigheConSeriali = false;

    // Shows the barcode-file buttons for the personalisation that has them;
    // clears RigheConSeriali.
    void Inizializza();
    // The row commands follow the window's page.
    void AbilitaControlli(bool abilita);
    // The row commands follow the rows opened for reading or editing; the
    // close stays enabled.
    void ControlliSolaLettura(bool abilita);
    // True when the padlock is closed: a deletion keeps its history.
    bool EliminaConStorico() const { return LucchettoChiuso(); }

    static QString TestoAiutoLucchetto();

    QPushButton *ButtonWizCli, *ButtonBarcode, *ButtonBarcodeFile, *ButtonBarcodeFileHelp, *ButtonProponiUbicazioni,
        *ButtonDuplica, *ButtonBarcodeVer, *ButtonAssociaBarcode;
    QLineEdit* EditBarcode;
};

} // namespace warf
