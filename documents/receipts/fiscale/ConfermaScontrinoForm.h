#pragma once
// The confirmation before a receipt is issued: it warns when the receipt
// was issued before, tells whether it carries a lottery code, and, when the
// receipt's payment is not one the channel can use (no cash-register key
// for the fiscal printer, no payment mode for the electronic service),
// offers the first six usable payments by description in place of the
// confirmation.
#include <QString>

#include "platform/ui/Form.h"

class QLabel;
class QPushButton;
class QWidget;

namespace warf {

class TDataModuleLert;

// The receipt channel of the company setting "TipoScontrini": 0 (also when
// empty or not a number) the fiscal-printer file, 1 the electronic service.
int CanaleScontrini(TDataModuleLert* dm);

class TConfermaScontrinoForm : public plat::Dialog {
    Q_OBJECT
public:
    // Reads the receipt `idCorrisp` and the payments on the data module's
    // context. Raises plat::DbError when they cannot be read.
    TConfermaScontrinoForm(QWidget* owner, TDataModuleLert** cellaModulo, const QString& idCorrisp);

    static constexpr int NumeroPagamenti = 6;

    QWidget* PanelClient;
    QLabel* LabelMessaggio;
    QLabel* LabelPagamento;
    QPushButton* ButtonPagamento[NumeroPagamenti];
    QPushButton* ButtonOk;
    QPushButton* ButtonCancel;

    // The message as composed, its lines parted by "\r" (the label shows
    // them one a line).
    QString Messaggio;
    int Canale = 0;
    QString IDCorrisp;
    // The code of the payment pressed; empty when none was.
    QString CodicePagamentoScelto;

    void ButtonOkClick() { setModalResult(plat::mrOk); }
    void ButtonCancelClick() { setModalResult(plat::mrCancel); }
    void ButtonPagamentoClick(int i);

private:
    void costruisci();
    void leggi(TDataModuleLert* dm);
};

} // namespace warf
