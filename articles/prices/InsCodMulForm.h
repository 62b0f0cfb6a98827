#pragma once
// "Inserimento multiplo articoli": the first and last price-list row id of a
// range of new articles and their type ("Componente" C, "Prod. finito" F).
#include <QLineEdit>
#include <QPushButton>

#include "platform/ui/Form.h"

namespace warf {

class TGruppoScelte;

class TInsCodMulForm : public plat::Dialog {
    Q_OBJECT
public:
    explicit TInsCodMulForm(QWidget* owner = nullptr);
    QLineEdit *EditIDIniz, *EditIDFinale;
    QPushButton *ButtonIDIniz, *ButtonIDFinale, *ButtonOk, *ButtonCancel;
    TGruppoScelte* RadioTipoArticolo;
    // "C" or "F".
    QString Tipo() const;
    // OK is refused with a warning naming the field when a bound is not a
    // whole number.
    bool Controlla();
    qint64 IDIniziale() const { return EditIDIniz->text().trimmed().toLongLong(); }
    qint64 IDFinale() const { return EditIDFinale->text().trimmed().toLongLong(); }
};

} // namespace warf
