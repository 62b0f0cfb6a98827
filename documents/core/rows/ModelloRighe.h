#pragma once
// The grid model of a document's rows: the shared editable grid model
// (framework/ui/grid) over the document kind's column table, so that the
// titles and what the user may edit come from the table and an edit of a
// factor of the amount runs the recompute step.
#include "documents/core/rows/ColonneRighe.h"
#include "framework/ui/grid/ModelloGriglia.h"

namespace warf {

class TModelloRighe : public TModelloGriglia {
    Q_OBJECT
public:
    TModelloRighe(plat::Dataset* righe, TColonneRighe colonne, QObject* parent = nullptr);

    const TColonneRighe& Colonne() const { return colonne_; }

private:
    TColonneRighe colonne_;
};

} // namespace warf
