#pragma once
// The print tables of supplier orders: the standard pair ST_ORDF_T (one row
// per printed page, every page with the same header values) and ST_ORDF_R
// (the order's rows over the pages, then the blank rows of the last page),
// and the second layout's pair ST_ORDF_2_T / ST_ORDF_2_R (one line per
// article with its 24 size slots, no blank rows). The dialog makes what is
// missing when it opens; an older standard header gets a longer order
// number and the QR image, an older second header a longer number and
// payment; an existing rows table is used as it is. The numbered print of
// KELV2012 has its pair ST_ORDF_3_T / ST_ORDF_3_R (one header row, one line
// per article and carton type); an older pair gets the delivery date, the
// total pieces, the carton type and a longer number.
#include <QString>
#include <vector>

#include "framework/db/Schema.h"

namespace warf {

const TableDecl& TabellaStOrdFTestate();
const TableDecl& TabellaStOrdFRighe();
const TableDecl& TabellaStOrdF2Testate();
const TableDecl& TabellaStOrdF2Righe();
const TableDecl& TabellaStOrdF3Testate();
const TableDecl& TabellaStOrdF3Righe();

// The four tables, for an archive's schema.
void DichiaraSchemaStampaOrdF(Schema& s);

} // namespace warf
