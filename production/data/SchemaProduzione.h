#pragma once
// The tables of production launches, declared as data: the launch headers
// (STOPRODUZ) with the document row that ordered them, their products
// (RSTOPRODUZ), processings (STOPRODUZLAV) and materials (STOPRODUZMATER).
#include "framework/db/Schema.h"

namespace warf {

void DichiaraSchemaProduzione(Schema& schema);

} // namespace warf
