#pragma once
// The bar of row commands under the rows grid of the supplier-order window
// (the row core's bar, TBarraRighe, with the order's commands), and what
// the window needs to open the rows: the padlock's default checks and the
// read-only reason of the rows. The window handles the clicks.
#include <QLineEdit>
#include <QPushButton>
#include <QString>
#include <vector>

#include "documents/core/editor/LucchettoRighe.h"
#include "documents/core/rows/BarraRighe.h"

namespace warf {

class TFrameOrdFTestoButton : public TBarraRighe {
    Q_OBJECT
public:
    explicit TFrameOrdFTestoButton(QWidget* parent = nullptr);

    void Inizializza() {}
    // The row commands follow the window's page; the virtual serials'
    // button shows when the company has them ("AbilitaSerialiVirtuali").
    void AbilitaControlli(bool abilita);
    // The row commands follow the rows opened for reading or editing; the
    // close stays enabled.
    void ControlliSolaLettura(bool abilita);

    static QString TestoAiutoLucchetto();

    QPushButton *ButtonTrasporto, *ButtonWizFor, *ButtonBarcode, *ButtonDuplica, *ButtonSerialiVirtuali;
    QLineEdit* EditBarcode;
    QPushButton *ButtonBarcodeFile, *ButtonBarcodeFileHelp;
};

// What makes the padlock of a supplier order's rows proposed closed, in
// order: the order printed, customer-order rows pointing at it, rows whose
// serial is in the serial register.
const std::vector<TControlloLucchetto>& ControlliLucchettoOrdF();

// The facts of an order the rows page opens read-only for.
struct TFattiAperturaOrdF {
    bool Bloccato = false;     // the lock was taken (false: another user holds it)
    QString Scaricato;         // ORDF.SCARICATO
    QString Info1;             // ORDF.INFO1
    bool ConScadenze = false;  // instalments checked on and the order has them
    bool EditazioneDisabilitata = false;
};

// The rows are read-only, and the reason shown, the later reason winning:
// held elsewhere; committed ("not 0 and not empty": the commitment stores
// the warehouse code) with the load or the commitment label by INFO1; and
// only when not yet read-only, instalments, then the window's own switch
// (no label of its own).
struct TSolaLetturaOrdF {
    bool SolaLettura = false;
    QString Motivo;
};
TSolaLetturaOrdF SolaLetturaRigheOrdF(const TFattiAperturaOrdF& f);

} // namespace warf
