#pragma once
// The confirmation of a single withholding giro with the date of the
// payment to the tax office.
#include <QDate>
#include <QLabel>
#include <QPushButton>

#include "platform/ui/Form.h"

namespace warf {

class TEditData;

class TConfGiroRitAccForm : public plat::Dialog {
    Q_OBJECT
public:
    // Shows `data` when it is a date, an empty edit otherwise.
    TConfGiroRitAccForm(QWidget* owner, const QDate& data);

    QLabel* LabelConferma;
    TEditData* EditDataVersamento;
    QPushButton* ButtonOk;
    QPushButton* ButtonCancel;

    // The entered date; null when the edit holds none.
    QDate DataVersamento() const;
    // Closes with Ok only on a valid date, otherwise warns and stays open.
    void OkClick();
};

// The window icon of the withholding dialogs, when the installation has it.
void ImpostaIconaRitenute(QWidget& w);

} // namespace warf
