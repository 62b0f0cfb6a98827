#pragma once
// The order's delivery as an appointment of the contacts planner (the
// shared dialog of documents/core/ordini on the customer's policy), and the
// date on which the customer accepted an order. Both dialogs work on the
// context of the documents data module.
#include <QDate>
#include <QString>
#include <QTime>
#include <QVariant>

#include "documents/core/ordini/PlannerOrdine.h"
#include "platform/ui/Form.h"

class QComboBox;
class QLabel;
class QLineEdit;
class QPlainTextEdit;
class QPushButton;

namespace warf {

class TDataModuleLert;

// The appointment's title for a customer and an order number
// (TitoloPlanner).
inline QString TitoloPlannerOrdC(const QString& ragioneSociale, const QString& numeroDocumento)
{
    return TitoloPlanner(ragioneSociale, numeroDocumento);
}

// "Inserimento ordine cliente nel planner": the shared planner dialog on
// the customer order's policy.
class TInsOrdCPlannerForm : public TInsOrdPlannerForm {
    Q_OBJECT
public:
    TInsOrdCPlannerForm(QWidget* owner, const QString& idOrdine, TDataModuleLert* modulo)
        : TInsOrdPlannerForm(owner, PartitaPlannerOrdC(), idOrdine, modulo) {}
};

// "Accettazione avvenuta": a date box starting with today's date; OK takes
// an empty box (no acceptance) or a valid date, and keeps the dialog open
// with a warning on any other text.
class TOrdCAccettazForm : public plat::Dialog {
    Q_OBJECT
public:
    explicit TOrdCAccettazForm(QWidget* owner);
    QLineEdit* EditDataAccettazione;
    QPushButton *ButtonOk, *ButtonCancel;
    // The date confirmed: null for an empty box.
    QDate DataAccettazione() const { return data_; }
    void ButtonOkClick();

private:
    QDate data_;
};

// The acceptance column's text of a date: "dd.mm.yyyy", null for none.
QVariant TestoAccettazione(const QDate& data);

} // namespace warf
