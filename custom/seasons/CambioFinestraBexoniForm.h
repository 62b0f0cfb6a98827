#pragma once
// A season order moved to another tier and delivery window of its season:
// the order named by its number shows its season's tiers and the chosen
// tier's windows, its own selected; "Cambia" rewrites the tier and the
// window of every row of that number in one commit, asked only once the
// order exists and a tier and a window are chosen.
#include <QComboBox>
#include <QLineEdit>
#include <QPushButton>

#include "custom/frame/StrumentiCliente.h"

namespace warf {

// The number of a list item: the text before its first "-", trimmed.
QString NumeroVoce(const QString& voce);

class TCambioFinestraBexoniForm : public TFinestraStrumento {
    Q_OBJECT
public:
    TCambioFinestraBexoniForm(TDataModuleBase** slotDataModule, const TStrumentoCliente& strumento, QWidget* parent = nullptr);

    QLineEdit* EditNumero;
    QPushButton *ButtonNumero, *ButtonCambia, *ButtonChiudi;
    QComboBox *ComboBoxScaglione, *ComboBoxFinestra;

    void ButtonNumeroClick();
    void EditNumeroChange();
    // Leaving the number: a number that names no order is told.
    void EditNumeroExit();
    void ComboBoxScaglioneChange();
    void ButtonCambiaFinestraClick();

private:
    // Season, tier and window of the order of the number typed (empty
    // texts when there is none).
    QStringList ordine();
    QString numeroAvvisato_;
};

TFinestraModulo* CreaCambioFinestraBexoni(TDataModuleBase** slot, const TStrumentoCliente& s);

} // namespace warf
