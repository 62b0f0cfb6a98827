#pragma once
// The print tables of customer orders: the standard pair ST_ORDC_T (one row
// per printed page, every page with the same header values) and ST_ORDC_R
// (the order's rows spread over the pages, then the blank rows that fill
// the last page). The dialog creates what is missing when it opens and
// brings an older pair up to date in place (a longer order number, the
// acceptance date, the QR image, the row photo, a longer e-mail address and
// longer towns); nothing is dropped and no row is touched.
#include <QString>
#include <vector>

#include "framework/db/Schema.h"

namespace warf {

const TableDecl& TabellaStOrdCTestate();
const TableDecl& TabellaStOrdCRighe();

// The pair a personalisation model prints on: the standard pair for every
// model but "KELV2012", whose tables (ST_ORDC_2_T, ST_ORDC_2_R) its own
// filler declares; empty for that model.
std::vector<TableDecl> TabelleStampaOrdC(const QString& modello);
// The header and rows table names of a model.
QString TabellaTestateOrdC(const QString& modello);
QString TabellaRigheOrdC(const QString& modello);

// The standard pair, for an archive's schema.
void DichiaraSchemaStampaOrdC(Schema& s);

} // namespace warf
