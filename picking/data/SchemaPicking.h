#pragma once
// The tables of picking, packing and serial numbers, declared as data: the
// serial registry (ANASERMAG), the lots (LOTTI), the carton contents of the
// packing lists (PKLISTARTICOLI), the carton types with their size
// distribution (TIPICARTONI, TIPICARTONEDIST), and the columns of the
// serials (SERIALI) that the serial management adds to the warehouse's
// declaration, and the custom serial-label reports (REPORTETICPERS).
#include "framework/db/Schema.h"

namespace warf {

void DichiaraSchemaPicking(Schema& schema);

} // namespace warf
