#pragma once
// Writes the rows of a kit explosion (articles/bom/EsplosioneRigheKit.h)
// into an editor's in-memory rows through the editor's own row steps
// (TScritturaRighe): the typed row rewritten or deleted, the rows appended,
// each linked to its article as the explosion asks, its amount recomputed
// and posted. The code field's change handler stays detached while rows are
// written, so that no deferred decoding of a typed code fires. A failing
// link shows the editor's own message and the row is completed and posted
// all the same; the explosion goes on with the next row.
#include <QString>
#include <functional>
#include <vector>

#include "articles/bom/EsplosioneRigheKit.h"
#include "documents/core/rows/StrumentiRiga.h"

namespace warf {

// The editor's link of an article by code and extension to the current row
// (false: not found or blocked).
using TAgganciaPerCodice = std::function<bool(const QString& codice, const QString& estensione)>;

// Writes the rows in order; the rows are left on the last one written (the
// empty row for the next entry when the explosion appends one). Raises
// plat::DatasetError or plat::DbError from the editor's steps.
void ScriviRigheKit(const TScritturaRighe& s, const std::vector<distinta::TRigaEsplosa>& righe,
                    const TAgganciaPerCodice& agganciaPerCodice);

} // namespace warf
