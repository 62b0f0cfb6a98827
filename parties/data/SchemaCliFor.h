#pragma once
// Customers (CLIENTI), suppliers (FORNITO), agents (AGENTI) and the
// suppliers' houses (CASEFORN), declared as data.
#include "framework/db/Schema.h"

namespace warf {

void DichiaraSchemaCliFor(Schema& schema);

} // namespace warf
