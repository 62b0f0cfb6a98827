#pragma once
// The print tables of retail receipts: ST_CORR_T (one row per printed page,
// every page with the same header values) and ST_CORR_R (the receipt's rows
// spread over the pages, then the blank rows that fill the last page). The
// dialog creates what is missing when it opens; a table already there is
// used as it is, never altered.
#include "framework/db/Schema.h"

namespace warf {

const TableDecl& TabellaStCorrTestate();
const TableDecl& TabellaStCorrRighe();

// The pair, for an archive's schema.
void DichiaraSchemaStampaCorr(Schema& s);

// The statement of the rows the print reads (parameters ID, the receipt,
// and CLIENTE, its customer's code): each row with its VAT rate, its
// article's extra data and the customer's description of the article.
QString IstruzioneRigheStampaCorr();

} // namespace warf
