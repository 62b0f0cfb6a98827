#pragma once
// The bar of row commands under the rows grid of the invoice window (the
// row core's bar, TBarraRighe): the row commands every editor has, the
// location proposal and the barcode verification. Deletions are plain:
// the bar keeps no padlock. The window handles the clicks; the bar
// switches its buttons with the page and the read-only state.
#include <QPushButton>

#include "documents/core/rows/BarraRighe.h"

namespace warf {

class TFrameFattureTestoButton : public TBarraRighe {
    Q_OBJECT
public:
    explicit TFrameFattureTestoButton(QWidget* parent = nullptr);

    // Set by the window before Inizializza.
    bool Acquisto = false;

    // The duplication's caption and the location proposal's visibility
    // follow "GestioneUbicazioni".
    void Inizializza();
    // The row commands follow the window's page.
    void AbilitaControlli(bool abilita);
    // The row commands follow the rows opened for reading or editing; the
    // close stays enabled.
    void ControlliSolaLettura(bool abilita);

    QPushButton *ButtonProponiUbicazioni, *ButtonBarcodeVer, *ButtonDuplica;
};

} // namespace warf
