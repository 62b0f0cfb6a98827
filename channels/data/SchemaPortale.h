#pragma once
// The tables of the portal sessions, declared as data: the sessions
// (P_STOSESSION), their orders (P_ORDINI), the barcodes scanned into them
// (P_STOINSCAR), and the column of customer-order rows that names the
// session a row was exported to (RIGHEORDC.ID_SESS_ORD_EXP), and the
// stations' locks on the web library's operations (SEMAFORI).
#include "framework/db/Schema.h"

namespace warf {

void DichiaraSchemaPortale(Schema& schema);

} // namespace warf
