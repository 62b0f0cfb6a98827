#pragma once
// The supplier price list of the price-list archive (LISTINO and its
// generator CONTATOREIDLISTINO), declared as data for archives that the
// module's installations create.
#include "framework/db/Schema.h"

namespace warf {

void DichiaraSchemaListinoFornitori(Schema& schema);

} // namespace warf
