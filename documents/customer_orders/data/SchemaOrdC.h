#pragma once
// The columns of the customer-order headers (ORDC) and rows (RIGHEORDC)
// that the order editor lists, shows and writes, beside the ones the
// document core declares (those keep their declaration), and the two
// information-code tables of the orders (INFO1ORDC, INFO2ORDC).
#include "framework/db/Schema.h"

namespace warf {

void DichiaraSchemaOrdC(Schema& schema);

} // namespace warf
