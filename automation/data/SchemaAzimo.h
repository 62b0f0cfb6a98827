#pragma once
// The document robot's configuration table AZIMO, declared as data: one
// row per configured action, keyed by the origin document type. The robot
// only reads it; the table is kept outside the module, and the demo and
// the tests create and fill it from this declaration.
#include "framework/db/Schema.h"

namespace warf {

void DichiaraSchemaAzimo(Schema& schema);

// The robot's own record of its runs, AZIMOESECUZIONI: one row per chain
// (its mode and origin type), action (its AZIMO row) and origin document of
// the chain, written with the document the action made in the action's
// own commit; COMPLETA 1 once the action's later steps (the serials of an
// order, the load of a note) are done too.
void DichiaraEsecuzioniAzimo(Schema& schema);

} // namespace warf
