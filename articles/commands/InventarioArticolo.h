#pragma once
// The last inventory and last sale beside the stock of the detail page, and
// the confirmation of the present quantity as a new inventory count.
#include <QLineEdit>
#include <QPushButton>

#include "platform/ui/Form.h"

namespace warf {

class TMagForm;
class TFrameMagEdit1;

// "Conferma quantità presente": the current inventory's name and the
// quantity about to be logged, read only.
class TConfermaQtaPresenteForm : public plat::Dialog {
    Q_OBJECT
public:
    explicit TConfermaQtaPresenteForm(QWidget* owner = nullptr);
    void SettaNomeInventario(const QString& nome);
    void SettaQtaPresente(double quantita);
    QLineEdit* EditNomeInventario;
    QLineEdit* EditQtaPresente;
    QPushButton* ButtonOk;
    QPushButton* ButtonCancel;
};

// The set-up of both displays (the company switches): creates the finders,
// shows the fields and follows every change of article.
void ImpostaUltimiInventarioVendita(TMagForm* f);
void MostraUltimoInventario(TFrameMagEdit1& fr);
void MostraUltimaVendita(TFrameMagEdit1& fr);
// "Ultimo inventario" and "Ultima vendita": the present quantity logged
// under the current inventory's name, after a confirmation.
void ButtonUltimoInventarioClick(TMagForm& f);

} // namespace warf
