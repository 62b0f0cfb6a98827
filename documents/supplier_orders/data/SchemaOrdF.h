#pragma once
// The columns of the supplier-order headers (ORDF) that the order list
// shows, beside the ones the document core declares (those keep their
// declaration).
#include "framework/db/Schema.h"

namespace warf {

void DichiaraSchemaOrdF(Schema& schema);

} // namespace warf
