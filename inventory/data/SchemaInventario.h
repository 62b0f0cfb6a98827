#pragma once
// The storage locations of each warehouse (UBICAZIONI), declared as data:
// a location is the pair warehouse and location code; and the inventory
// count log (LOGINVENTARIO); the label print queue of the locations
// (CODASTETICUBICAZIONI), keyed by user, warehouse and location code.
// Also the repositioning log (LOGRIPOSUBIC) and the look-ups of the
// scanner inventory.
#include "framework/db/Schema.h"

namespace warf {

void DichiaraSchemaInventario(Schema& schema);

} // namespace warf
