#pragma once
// The options of the registration data proposal of purchase invoices, per
// user: how the registration date is chosen ("PropostaDataRegistrazCarico":
// 0 today, 1 the reception time of the electronic invoice, 2 the date used
// most recently) and whether the registration data are assigned when the
// purchase invoices are acquired from a list ("AssDatiRegCaricoDaLista").
#include <QCheckBox>
#include <QPushButton>
#include <QRadioButton>
#include <array>

#include "platform/ui/Form.h"

namespace warf {

class TTabXForm;

class TOpzioniPropDatiRegForm : public plat::Dialog {
    Q_OBJECT
public:
    explicit TOpzioniPropDatiRegForm(QWidget* parent = nullptr);

    // "Tipo data registrazione": the item index is the setting's value.
    int TipoDataReg() const;
    void SettaTipoDataReg(int indice);

    std::array<QRadioButton*, 3> RadioGroupTipoDataReg{};
    QCheckBox* CheckAssDatiRegCaricoDaLista;
    QPushButton* Buttonok;
};

// The dialog on the user's settings of `contesto`: "1" selects the second
// item, "2" the third, anything else the first; OK stores both settings.
// True when confirmed.
bool ModificaOpzioniPropDatiReg(TTabXForm* contesto, QWidget* padre);

} // namespace warf
