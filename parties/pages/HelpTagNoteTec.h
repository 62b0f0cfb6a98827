#pragma once
// The help windows of the tags that the technical notes of a party may hold.
#include <QString>

#include "platform/ui/Form.h"

class QPushButton;

namespace warf {

class THelpTagNoteTecCliForm : public plat::Dialog {
    Q_OBJECT
public:
    explicit THelpTagNoteTecCliForm(QWidget* owner = nullptr, const QString& cartellaProgramma = QString());
    QPushButton* ButtonOk;
    void ButtonOkClick() { setModalResult(plat::mrOk); }
};

// The suppliers' tags.
class THelpTagNoteTecForForm : public plat::Dialog {
    Q_OBJECT
public:
    explicit THelpTagNoteTecForForm(QWidget* owner = nullptr, const QString& cartellaProgramma = QString());
    QPushButton* ButtonOk;
    void ButtonOkClick() { setModalResult(plat::mrOk); }
};

} // namespace warf
