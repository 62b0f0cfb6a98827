#pragma once
// Payment terms (PAGAMENT) and the instalment tables of documents and orders
// (SCADCLI, SCADFOR, SCADCLIO, SCADFORO), declared as data, with the demo
// payment terms.
#include "framework/db/Schema.h"

namespace plat {
class Statement;
}

namespace warf {

void DichiaraSchemaScadenze(Schema& schema);
// The demo payment terms, on the caller's statement and transaction.
void CaricaPagamentiDemo(plat::Statement& st);

} // namespace warf
