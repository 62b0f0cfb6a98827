#pragma once
// The catalogue comparisons (CAT_COMPARAZIONI): for an article code of the
// register, the comparable codes of other makers with their brand. The
// module only reads the table (the equivalent-article wizard); it is
// filled from outside. Also the index of the article register on the
// group key of equivalent articles (INFO2).
#include "framework/db/Schema.h"

namespace warf {

void DichiaraSchemaEquivalenze(Schema& schema);

} // namespace warf
