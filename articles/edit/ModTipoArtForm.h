#pragma once
// "Modifica tipo articolo": the list of article types, OK and Cancel; and
// the type codes with their captions and colours on the edit page.
#include <QColor>
#include <QPushButton>
#include <QString>

#include "framework/ui/register/Registro.h"
#include "platform/ui/Form.h"

namespace warf {

// The type code of item i of the dialog's list ("" for "Da definire"), and
// the item of a code (0 for a code none of the eight).
QString CodiceTipoArticolo(int voce);
int VoceTipoArticolo(const QString& codice);

class TModTipoArtForm : public plat::Dialog {
    Q_OBJECT
public:
    explicit TModTipoArtForm(QWidget* parent = nullptr);
    TGruppoScelte* RadioTipoArticolo;
    QPushButton* ButtonOk;
    QPushButton* ButtonCancel;
    void ButtonOkClick() { setModalResult(plat::mrOk); }
    void ButtonCancelClick() { setModalResult(plat::mrCancel); }
};

} // namespace warf
