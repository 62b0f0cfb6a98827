#pragma once
// The columns of the transport-note headers (DDT, DDTCAR) and rows
// (RIGHEDDT, RIGHEDDTCAR) that the note editor lists, shows and writes,
// declared on the tables the document core declares. Columns declared
// there keep their declaration; this adds what the editor needs besides.
#include "framework/db/Schema.h"

namespace warf {

void DichiaraSchemaDDT(Schema& schema);

} // namespace warf
