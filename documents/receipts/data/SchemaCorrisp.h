#pragma once
// The columns of the receipt headers (CORRISP) that the receipt window
// lists and stores beside those of the document core: destination,
// transport, invoicing and payment data, the fiscal-print marks, the
// lottery code and the electronic-receipt state. Declared as data.
#include "framework/db/Schema.h"

namespace warf {

void DichiaraSchemaCorrisp(Schema& schema);

} // namespace warf
