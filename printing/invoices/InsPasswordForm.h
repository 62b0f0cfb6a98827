#pragma once
// The prompt for the user's password: a masked edit with Ok and Cancel.
// The caller reads the typed text once, through PrendiPassword, which
// empties the edit.
#include "platform/ui/Form.h"

class QLineEdit;
class QPushButton;

namespace warf {

class TInsPasswordForm : public plat::Dialog {
    Q_OBJECT
public:
    explicit TInsPasswordForm(QWidget* owner);
    ~TInsPasswordForm() override;

    QLineEdit* EditPassword;
    QPushButton* ButtonOk;
    QPushButton* ButtonCancel;

    // The typed text; the edit is left empty.
    QString PrendiPassword();
};

} // namespace warf
