#pragma once
// The two header lines of one kind of accounting print (INTSTMP): shown as
// stored, stored again by OK; a failed save keeps the dialog open with what
// was typed.
#include "accounting/contab/TipiContab.h"
#include "platform/ui/Form.h"

class QLineEdit;
class QPushButton;

namespace warf {

class TDataModuleContabF;

class TIntStmpForm : public plat::Dialog {
    Q_OBJECT
public:
    TIntStmpForm(QWidget* owner, TTipoIntestazioneStampa tipo, TDataModuleContabF** moduloContabile);

    TTipoIntestazioneStampa Tipo;
    TDataModuleContabF** ModuloContabile;

    QLineEdit* EditRiga1;   // "Riga 1:", 120 characters
    QLineEdit* EditRiga2;   // "Riga 2:", 120 characters
    QPushButton* ButtonOk;
    QPushButton* ButtonCancel;

    // Stores both lines and closes with OK; a failure is shown and the
    // dialog stays open.
    void ButtonOkClick();
};

} // namespace warf
