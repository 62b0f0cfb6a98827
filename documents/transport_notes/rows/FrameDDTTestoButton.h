#pragma once
// The bar of row commands under the rows grid of the transport-note
// editor. The window handles the clicks; the bar decides which buttons are
// shown and enabled, shows its two help texts, and keeps the delete lock: a
// padlock beside "Elimina" that, closed, turns deleting rows into a
// deletion with history. Once closed by the user the padlock opens again
// only when the window presets it for newly opened rows.
#include <QFrame>
#include <QHBoxLayout>
#include <QLineEdit>
#include <QPushButton>

#include "platform/ui/Form.h"

namespace warf {

class TDataModuleLert;
class TTabXForm;

class TFrameDDTTestoButton : public plat::Frame {
    Q_OBJECT
public:
    explicit TFrameDDTTestoButton(QWidget* parent = nullptr);

    // Set by the window before Inizializza.
    TTabXForm** SlotContesto = nullptr;
    TDataModuleLert* ModuloDocumenti = nullptr;
    bool ModoCarico = false;

    // Arranges the buttons for the kind and the company's settings (once).
    void Inizializza();
    // The row commands follow the window's page.
    void AbilitaControlli(bool abilita);
    // The row commands follow the rows being opened for reading or editing;
    // with `inclusaVerificaBarcode` the barcode check button follows too
    // (without it, it follows only outside the "VORNA" model).
    void ControlliSolaLettura(bool abilita, bool inclusaVerificaBarcode = false);
    // Sets the delete lock open or closed.
    void ImpostaLucchetto(bool aperto);
    bool LucchettoChiuso() const;
    // The window tells the bar that another user holds the note.
    void SegnalaOccupatoDaAltroUtente(bool occupato) { occupato_ = occupato; }
    bool OccupatoDaAltroUtente() const { return occupato_; }

    void ButtonEliminaUnLockClick();
    void ButtonEliminaHelpClick();
    void ButtonBarcodeFileHelpClick();

    // The texts of the two help buttons.
    static QString TestoAiutoLucchetto();
    static QString TestoAiutoFileBarcode();

    QPushButton *ButtonNuovo, *ButtonInserisci, *ButtonMemorizza, *ButtonAnnulla, *ButtonElimina, *ButtonAzzera,
        *ButtonFrasi, *ButtonChiudi, *ButtonTrasporto, *ButtonBarcode, *ButtonBarcodeVer, *ButtonDuplica,
        *ButtonSerialiVirt, *ButtonCod2Seriale, *ButtonUbicazione, *ButtonProponiUbicazioni, *ButtonAcqLavorazioni;
    QPushButton *ButtonEliminaLock, *ButtonEliminaUnLock, *ButtonEliminaHelp;
    QFrame* PanelBarcode;
    QPushButton *ButtonBarcodeCodiceFornArt, *ButtonImpostaQta, *ButtonBarcodeFile, *ButtonBarcodeFileHelp;
    QLineEdit* EditBarcodeCodiceFornArt;

private:
    // The row commands that follow both enabling steps.
    QList<QWidget*> comandi() const;
    QString parametro(const QString& nome, bool perUtente = false) const;
    bool occupato_ = false;
    QHBoxLayout* riga2_ = nullptr;
};

} // namespace warf
