#pragma once
// The article register (ANAMAG, with its generator IDANAMAGCOUNTER), the
// second article record (ANAMAG2) and the processing steps and their
// materials of the bills of materials (DISTLAV, DISTART) and the operative
// sizes of size-grid articles (TAGLIEOPERATIVE), declared as data.
#include "framework/db/Schema.h"

namespace warf {

void DichiaraSchemaArticoli(Schema& schema);

} // namespace warf
