#pragma once
// "Testo libero": the free-text dialog (above or below the current row,
// wrapped at the field's length or at whole words; below only when there
// are no rows), then the text as description rows (RiportaTesto). One
// command for every editor's rows.
#include "documents/core/rows/StrumentiRiga.h"

namespace warf {

// True when rows were written (the dialog closed with OK).
bool TestoLiberoRighe(const TScritturaRighe& s);

} // namespace warf
