#pragma once
// What the posting of invoices reads and marks, declared as data: the
// exceptions of the effects causal (ECCCAUEFFETTI) and the columns of the
// invoices, their rows, document types, lines, parties and payment types
// the posting uses. The columns other subsystems declare too keep the same
// types, so that an archive of the accounting alone posts as a full one.
#include "framework/db/Schema.h"

namespace warf {

void DichiaraSchemaContabilizzazione(Schema& schema);

} // namespace warf
