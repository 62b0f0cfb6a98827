#pragma once
// The date of a hand-over of bills to the bank: how many bills and for how
// much, and the registration date (proposed by the caller).
#include <QDate>

#include "framework/ui/dialogs/FinestraDialogo.h"

class QLabel;
class QPushButton;

namespace warf {

class TEditData;

class TInsDataGiroEffettiBancaForm : public TFinestraDialogo {
    Q_OBJECT
public:
    explicit TInsDataGiroEffettiBancaForm(QWidget* owner = nullptr);

    int NumeroEffetti = 0;
    double ValoreEffetti = 0;

    QLabel* LabelMessaggio;
    QLabel* Label2;
    TEditData* EditDataRegistrazione;
    QPushButton* ButtonOk;
    QPushButton* ButtonCancel;

    // The edit read as dd/MM/yyyy (null when it holds no date).
    QDate DataRegistrazione() const;
    void SetDataRegistrazione(const QDate& d);

    // Writes the question from the bills' count and value, then shows the
    // dialog modally.
    int ShowModal();
    void ButtonOkClick();
    void ButtonCancelClick();
};

} // namespace warf
