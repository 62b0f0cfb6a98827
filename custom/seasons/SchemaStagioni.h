#pragma once
// The season tables of the customer group's portal, declared as data: the
// seasons, their tiers of order agreements, the delivery windows of each
// tier, the standard windows a new one can be filled from, the season
// orders' columns the tools read, and the two tables that keep a copy of
// every cancelled season or store order.
#include "framework/db/Schema.h"

namespace warf {

void DichiaraSchemaStagioni(Schema& schema);

} // namespace warf
