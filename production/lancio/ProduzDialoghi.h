#pragma once
// The two prompts of the production window: a new manual launch ("Nuova
// produzione": date and title) and a launch's new date ("Modifica data").
// Ok is refused, with a warning and the focus on the field, until the
// fields hold what the launch needs.
#include <QDate>
#include <QLineEdit>
#include <QPushButton>

#include "platform/ui/Form.h"

namespace warf {

class TEditData;

class TNProduzForm : public plat::Dialog {
    Q_OBJECT
public:
    explicit TNProduzForm(QWidget* owner = nullptr);
    TEditData* EditData;
    QLineEdit* EditTitolo;
    QPushButton *ButtonData, *ButtonTitolo, *ButtonOk, *ButtonCancel;
    // "Impostare una data", "Impostare una data valida", "Impostare un titolo".
    bool Controlla();
    QDate Data() const;
    QString Titolo() const { return EditTitolo->text().trimmed(); }
};

class TProduzDataForm : public plat::Dialog {
    Q_OBJECT
public:
    TProduzDataForm(const QDate& data, QWidget* owner = nullptr);
    TEditData* EditData;
    QPushButton *ButtonOk, *ButtonCancel;
    // "È necessario indicare la data", "Indicare una data valida".
    bool Controlla();
    QDate Data() const;
};

} // namespace warf
