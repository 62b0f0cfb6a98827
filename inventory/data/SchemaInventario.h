#pragma once
// The storage locations of each warehouse (UBICAZIONI), declared as data:
// a location is the pair warehouse and location code; and the inventory
// count log (LOGINVENTARIO).
#include "framework/db/Schema.h"

namespace warf {

void DichiaraSchemaInventario(Schema& schema);

} // namespace warf
