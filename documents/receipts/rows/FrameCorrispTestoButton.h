#pragma once
// The bar of row commands under the rows grid of the receipt editor: the
// common row commands, the transport data, the barcode entry and its
// hidden panel of amounts. The window handles the clicks (and the keys of
// EditBarcode); the bar only enables the buttons.
#include <QFrame>
#include <QLineEdit>
#include <QPushButton>

#include "documents/core/rows/BarraRighe.h"

namespace warf {

class TFrameCorrispTestoButton : public TBarraRighe {
    Q_OBJECT
public:
    explicit TFrameCorrispTestoButton(QWidget* parent = nullptr);

    void Inizializza() {}
    // Every command of the bar follows `abilita`.
    void AbilitaControlli(bool abilita);
    // The same, but Chiudi stays enabled: a read-only receipt can still be
    // closed.
    void ControlliSolaLettura(bool abilita);

    // The bar's commands, the common ones first.
    QList<QPushButton*> Comandi() const;

    static QString TestoAiutoLucchetto();

    QPushButton *ButtonTrasporto, *ButtonBarcode;
    QFrame* PanelBarcode;
    QPushButton *ButtonBarcodeQuantita, *ButtonBarcodeSconto, *ButtonBarcodeImporto;
    QLineEdit* EditBarcode;

private:
    QList<QWidget*> propri() const;
};

} // namespace warf
