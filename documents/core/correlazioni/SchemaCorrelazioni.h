#pragma once
// What the serial links between supplier-order and customer-order rows
// write: the serial register's columns of a link, the serial of the order
// rows, and the index the candidate search reads the commitments by (the
// serial generators belong to the serial management).
#include "framework/db/Schema.h"

namespace warf {

void DichiaraSchemaCorrelazioni(Schema& schema);

} // namespace warf
