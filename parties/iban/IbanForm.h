#pragma once
// The IBAN dialog of the customer and supplier pages: the user types an
// IBAN, the dialog checks it and derives the bank code, branch code and
// check character that the caller stores as ABI, CAB and CIN. The caller
// fills the four boxes, shows the dialog modally and on OK copies them back;
// the dialog touches no table.
#include <QString>

#include "platform/ui/Form.h"

class QLineEdit;
class QPushButton;

namespace warf {

class TIbanForm : public plat::Dialog {
    Q_OBJECT
public:
    explicit TIbanForm(QWidget* parent = nullptr, const QString& cartellaProgramma = QString());

    QLineEdit* EditCodiceBancaABI;
    QLineEdit* EditCodiceSportelloCAB;
    QLineEdit* EditCIN;
    QLineEdit* EditCodIBAN;
    QPushButton* ButtonIBAN;
    QPushButton* ButtonOk;
    QPushButton* ButtonCancel;

    void ButtonOkClick();
    // Checks the typed IBAN and fills ABI, CAB and CIN from it; false (after
    // its message) when the dialog must stay open.
    bool ConfermaIban();

protected:
    bool eventFilter(QObject* watched, QEvent* e) override;

private:
    bool confermando_ = false;
};

} // namespace warf
