#pragma once
// The dialog in which the customer page asks for the seven-character
// recipient code of electronic invoices.
#include <QString>

#include "platform/ui/Form.h"

class QLabel;
class QLineEdit;
class QPushButton;

namespace warf {

class TInsSDIForm : public plat::Dialog {
    Q_OBJECT
public:
    // `cartellaProgramma`: where Grafica/CONTACFX.ICO is looked for.
    explicit TInsSDIForm(QWidget* owner = nullptr, const QString& cartellaProgramma = QString());

    QLabel* Label1;
    QLineEdit* EditSDI;
    QPushButton* ButtonOk;
    QPushButton* ButtonCancel;

    void ImpostaSDI(const QString& testo);
    void LeggiSDI(QString& testo) const;
    // Raises std::runtime_error "I caratteri non sono 7" unless the text
    // has exactly seven characters.
    void VerificaSDI() const;
    void ButtonOkClick();
    void ButtonCancelClick();
};

// Shows the dialog on `sdi`; on OK `sdi` takes the typed code.
bool ChiediSDI(QWidget* owner, const QString& cartellaProgramma, QString& sdi);

} // namespace warf
