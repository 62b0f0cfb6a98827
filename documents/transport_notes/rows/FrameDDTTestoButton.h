#pragma once
// The bar of row commands under the rows grid of the transport-note
// editor (the row core's bar, TBarraRighe, with the note's commands). The
// window handles the clicks; the bar decides which buttons are shown and
// enabled, shows its two help texts, and keeps the delete padlock.
#include <QFrame>
#include <QHBoxLayout>
#include <QLineEdit>
#include <QPushButton>

#include "documents/core/rows/BarraRighe.h"

namespace warf {

class TFrameDDTTestoButton : public TBarraRighe {
    Q_OBJECT
public:
    explicit TFrameDDTTestoButton(QWidget* parent = nullptr);

    // Set by the window before Inizializza.
    bool ModoCarico = false;

    // Arranges the buttons for the kind and the company's settings (once).
    void Inizializza();
    // The row commands follow the window's page.
    void AbilitaControlli(bool abilita);
    // The row commands follow the rows being opened for reading or editing;
    // with `inclusaVerificaBarcode` the barcode check button follows too
    // (without it, it follows only outside the "VORNA" model).
    void ControlliSolaLettura(bool abilita, bool inclusaVerificaBarcode = false);
    // The window tells the bar that another user holds the note.
    void SegnalaOccupatoDaAltroUtente(bool occupato) { occupato_ = occupato; }
    bool OccupatoDaAltroUtente() const { return occupato_; }

    void ButtonBarcodeFileHelpClick();

    // The texts of the two help buttons.
    static QString TestoAiutoLucchetto();
    static QString TestoAiutoFileBarcode();

    QPushButton *ButtonTrasporto, *ButtonBarcode, *ButtonBarcodeVer, *ButtonDuplica, *ButtonSerialiVirt,
        *ButtonCod2Seriale, *ButtonUbicazione, *ButtonProponiUbicazioni, *ButtonAcqLavorazioni;
    QFrame* PanelBarcode;
    QPushButton *ButtonBarcodeCodiceFornArt, *ButtonImpostaQta, *ButtonBarcodeFile, *ButtonBarcodeFileHelp;
    QLineEdit* EditBarcodeCodiceFornArt;

private:
    // The note's own row commands that follow both enabling steps.
    QList<QWidget*> comandi() const;
    bool occupato_ = false;
};

} // namespace warf
