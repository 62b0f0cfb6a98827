#pragma once
// The settings of the repositioning moves: the log's name, the movements'
// name, the two causals and the customer and supplier of the movements,
// each with the description of its code decoded a moment after typing.
#include <QLineEdit>
#include <QPushButton>
#include <QTimer>

#include "framework/entry/Apertura.h"

namespace warf {

class TDataModuleWarf;

class TImpoInventarioRiposizForm : public TFinestraModulo {
    Q_OBJECT
public:
    explicit TImpoInventarioRiposizForm(TDataModuleBase** slotDataModule, QWidget* parent = nullptr);

    TDataModuleWarf* DM() const;

    // By setting, in the order of ChiaviRiposiz.
    QPushButton* Pulsanti[6];
    QLineEdit* Edit[6];
    // The decodes of the causals, the customer and the supplier (settings
    // 2 to 5).
    QLineEdit* Descrizioni[6];
    QTimer Timer[6];
    QPushButton *ButtonOk, *ButtonCancel;

    // Read-only: the settings shown, not typed nor searched.
    void DisabilitaEditazione() override;
    void Inizializzazione();
    void Decodifica(int indice);
    void CercaCausale(int indice);
    void CercaCliente();
    void CercaFornitore();
    // Saves every setting in order; the first failure stops with its
    // message and the window stays open.
    void ButtonOkClick();

protected:
    // Escape is Cancel; Enter outside a button is Ok.
    bool keyPressed(QKeyEvent* e) override;
};

} // namespace warf
