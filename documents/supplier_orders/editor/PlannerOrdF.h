#pragma once
// "Inserimento ordine fornitore nel planner": the shared planner dialog on
// the supplier order's policy (the date is the order's delivery date).
#include "documents/core/ordini/PlannerOrdine.h"

namespace warf {

class TInsOrdFPlannerForm : public TInsOrdPlannerForm {
public:
    TInsOrdFPlannerForm(QWidget* owner, const QString& idOrdine, TDataModuleLert* modulo)
        : TInsOrdPlannerForm(owner, PartitaPlannerOrdF(), idOrdine, modulo) {}
};

} // namespace warf
