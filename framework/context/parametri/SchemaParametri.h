#pragma once
// The company archive's settings table (TABX, with its key generator
// CODICETABXCOUNTER) and the table of the company's hooks
// (CHIAMATEESTERNE), declared as data.
#include "framework/db/Schema.h"

namespace warf {

void DichiaraSchemaParametri(Schema& schema);

} // namespace warf
