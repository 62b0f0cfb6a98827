#pragma once
// The bar of row commands under the rows grid of the customer-order
// window. The window handles the clicks; the bar switches its buttons with
// the page and the read-only state, shows the help of the delete padlock
// and keeps the padlock: open, a row is deleted plainly; closed, it is
// deleted with a cause and a log row. The user can only close it; it opens
// again only when the window presets it for newly opened rows.
//
// On an order whose rows carry serials on a serial-order line the rows are
// emptied one by one instead of deleted, and "Elimina" stays usable while
// the rest of the bar is read-only.
#include <QLineEdit>
#include <QPushButton>

#include "platform/ui/Form.h"

namespace warf {

class TDataModuleLert;
class TTabXForm;

class TFrameOrdCTestoButton : public plat::Frame {
    Q_OBJECT
public:
    explicit TFrameOrdCTestoButton(QWidget* parent = nullptr);

    // Set by the window before Inizializza.
    TTabXForm** SlotContesto = nullptr;
    TDataModuleLert* ModuloDocumenti = nullptr;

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
    void ImpostaLucchetto(bool aperto);
    // True when the padlock is closed: a deletion keeps its history.
    bool EliminaConStorico() const;

    void ButtonEliminaUnLockClick();
    void ButtonEliminaHelpClick();
    static QString TestoAiutoLucchetto();

    QPushButton *ButtonMemorizza, *ButtonNuovo, *ButtonInserisci, *ButtonElimina, *ButtonEliminaLock,
        *ButtonEliminaUnLock, *ButtonEliminaHelp, *ButtonAnnulla, *ButtonAzzera, *ButtonFrasi, *ButtonChiudi,
        *ButtonWizCli, *ButtonBarcode, *ButtonBarcodeFile, *ButtonBarcodeFileHelp, *ButtonProponiUbicazioni,
        *ButtonDuplica, *ButtonBarcodeVer, *ButtonAssociaBarcode;
    QLineEdit* EditBarcode;
};

} // namespace warf
