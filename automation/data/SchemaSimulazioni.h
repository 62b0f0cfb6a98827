#pragma once
// The tables of the bulk fulfilment simulations, declared as data: the
// simulations (SIMULAEVASIONIAT), their rows, one per serial assigned to
// a customer-order row (SIMULAEVASIONIAR), and the summary of the orders
// they produced (SIMULAEVASIONIORD).
#include "framework/db/Schema.h"

namespace warf {

void DichiaraSchemaSimulazioni(Schema& schema);

} // namespace warf
