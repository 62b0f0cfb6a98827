#pragma once
// Customers (CLIENTI), suppliers (FORNITO), banks (BANCHE), agents (AGENTI), zones
// (ZONE), legal natures (NATGIU), collection charges (SPESEIN), price types
// (TIPIPR), customer classifications (CLASS1, CLASS2), carriers
// (VETTORI) and the suppliers' houses (CASEFORN), declared as data.
#include "framework/db/Schema.h"

namespace plat {
class Database;
}

namespace warf {

void DichiaraSchemaCliFor(Schema& schema);

// Demo data on an archive without carriers: one carrier.
void CaricaDatiDemoCliFor(plat::Database& db);

} // namespace warf
