#pragma once
// The print tables of customer orders: the standard pair ST_ORDC_T (one row
// per printed page, every page with the same header values) and ST_ORDC_R
// (the order's rows spread over the pages, then the blank rows that fill
// the last page). The dialog creates what is missing when it opens and
// brings an older pair up to date in place (a longer order number, the
// acceptance date, the QR image, the row photo, a longer e-mail address and
// longer towns); nothing is dropped and no row is touched. The model
// KELV2012 prints on its own pair, ST_ORDC_2_T (one header row) and
// ST_ORDC_2_R (one line per article and carton type, 24 size slots).
#include <QString>
#include <vector>

#include "framework/db/Schema.h"

namespace warf {

const TableDecl& TabellaStOrdCTestate();
const TableDecl& TabellaStOrdCRighe();
const TableDecl& TabellaStOrdC2Testate();
const TableDecl& TabellaStOrdC2Righe();

// The columns the KELV2012 tables of both orders share, in their order:
// the header's document, transport and party columns up to the
// destination block, and a line's article columns with its 24 size slots
// and total (each "NAME TYPE; " ending in "; ").
QString ColonneTestataKelv();
QString ColonneGrigliaKelv();

// The pair a personalisation model prints on: the KELV2012 pair for that
// model, the standard pair for every other.
std::vector<TableDecl> TabelleStampaOrdC(const QString& modello);
// The header and rows table names of a model.
QString TabellaTestateOrdC(const QString& modello);
QString TabellaRigheOrdC(const QString& modello);

// The standard pair, for an archive's schema.
void DichiaraSchemaStampaOrdC(Schema& s);

} // namespace warf
