#pragma once
// The columns of the invoice headers (FATTURE, FATTURECAR) and rows (RIGHE,
// RIGHEFATTURECAR) that the invoice editor lists, shows and writes, beside
// the ones the document core and the ledger declare (those keep their
// declaration).
#include "framework/db/Schema.h"

namespace warf {

void DichiaraSchemaFatture(Schema& schema);

// The two halves, each in its own file.
void DichiaraSchemaTestateFatture(Schema& schema);
void DichiaraSchemaRigheFatture(Schema& schema);
// What the list page's tools read beside the invoices: the log of received
// electronic invoices, the payment's paid instalments, the line's posting
// after the electronic invoice.
void DichiaraSchemaStrumentiFatture(Schema& schema);

} // namespace warf
