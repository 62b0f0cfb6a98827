#pragma once
// The customers' vehicles (VEICOLI), the contacts with customers and
// suppliers (CONTATT) and their change log (CONTATT_LOG), the operators
// (OPERATOR) and work orders (ORDLAV), and the vehicle columns of the sales
// documents (CODICEVEICOLO and KM of FATTURE and CORRISP), declared as data.
#include "framework/db/Schema.h"

namespace plat {
class Database;
}

namespace warf {

void DichiaraSchemaVeicoli(Schema& schema);

// Demo data on an archive without vehicles: a few vehicles of the demo
// customers "1000" and "1001".
void CaricaDatiDemoVeicoli(plat::Database& db);

} // namespace warf
