#pragma once
// The document tables the warehouse and the document core read: lines
// (LINEE) and the lines excluded per user, document types (TIPIDOC),
// currencies (DIVISE) and the document headers (DDT, DDTCAR, FATTURE,
// FATTURECAR, ORDF, ORDC, CORRISP) with their key generators, declared as
// data. The document editors add the columns of their own.
#include "framework/db/Schema.h"

namespace warf {

void DichiaraSchemaDocumenti(Schema& schema);

} // namespace warf
