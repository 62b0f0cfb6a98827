#pragma once
// The print tables of transport notes: the standard pair ST_DDT_T (one row
// per printed page) and ST_DDT_R (one row per printed line), and the pair
// of the model KELV2012, ST_DDT_2_T and ST_DDT_2_R. The dialog creates
// what is missing when it opens and upgrades the standard pair in place.
#include <vector>

#include "framework/db/Schema.h"

namespace warf {

const TableDecl& TabellaStDDTTestate();
const TableDecl& TabellaStDDTRighe();
const TableDecl& TabellaStDDT2Testate();
const TableDecl& TabellaStDDT2Righe();

// The pair of the dialog: the KELV2012 pair for that model outside the
// second layout, the standard pair in every other case (the model's name
// compared exactly).
std::vector<TableDecl> TabelleStampaDDT(const QString& modello, bool secondoLayout);

// All four, for an archive's schema.
void DichiaraSchemaStampaDDT(Schema& s);

} // namespace warf
