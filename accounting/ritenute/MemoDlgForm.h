#pragma once
// A read-only list of findings under a title, closed with "&Chiudi"; the
// Yes/No buttons are there for a caller that asks instead.
#include <QLabel>
#include <QPlainTextEdit>
#include <QPushButton>

#include "platform/ui/Form.h"

namespace warf {

class TMemoDlgForm : public plat::Dialog {
    Q_OBJECT
public:
    explicit TMemoDlgForm(QWidget* owner = nullptr);

    QLabel* LabelTitolo;
    QPlainTextEdit* MemoTesto;
    QPushButton* ButtonChiudi;
    QPushButton* ButtonSi;  // hidden; answers mrYes
    QPushButton* ButtonNo;  // hidden; answers mrNo
};

} // namespace warf
