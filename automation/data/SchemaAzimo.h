#pragma once
// The document robot's configuration table AZIMO, declared as data: one
// row per configured action, keyed by the origin document type. The robot
// only reads it; the table is kept outside the module, and the demo and
// the tests create and fill it from this declaration.
#include "framework/db/Schema.h"

namespace warf {

void DichiaraSchemaAzimo(Schema& schema);

} // namespace warf
