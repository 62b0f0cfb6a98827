#pragma once
// The customer and the earliest due date of an unpaid-bill registration,
// asked before the instalment query opens in unpaid-bill mode; the due
// date is remembered for the user.
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QString>
#include <QTimer>

#include "platform/ui/Form.h"

namespace warf {

class TDataModuleContabF;
class TEditData;
class TTabXForm;

class TInsolutForm : public plat::Dialog {
    Q_OBJECT
public:
    TInsolutForm(QWidget* owner, TDataModuleContabF** moduloContabile);

    TDataModuleContabF** ModuloContabile;
    TTabXForm** TabX;

    QLineEdit* EditCliente;
    QPushButton* ButtonCliente;
    QPlainTextEdit* MemoRagSoc;
    QPushButton* ButtonDataScadInizio;
    TEditData* EditDataScadInizio;
    QPushButton* ButtonOk;
    QPushButton* ButtonCancel;
    QTimer* TimerCliente;

    // Shows the name of the customer of that code; false for an empty or
    // unknown code.
    bool AgganciaCliente(const QString& codice);

    void ButtonClienteClick();
    void ButtonDataScadInizioClick();
    void EditClienteChange();
    void TimerClienteTimer();
    void EditClienteKeyUp(int tasto);
    void ButtonOkClick();

protected:
    bool eventFilter(QObject* o, QEvent* e) override;
};

} // namespace warf
