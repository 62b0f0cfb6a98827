#pragma once
// The tables of production launches, declared as data: the launch headers
// (STOPRODUZ) with the document that ordered them, their products
// (RSTOPRODUZ), processings (STOPRODUZLAV) and materials (STOPRODUZMATER),
// the kit elaborations (STOKIT), and the generators of launch codes, launch
// groups, detail rows and elaborations.
#include "framework/db/Schema.h"

namespace warf {

void DichiaraSchemaProduzione(Schema& schema);

// The serial movements MOVSERMAG alone, with their generator: one row per
// unit moved by a stock movement, tied back to it by CODMOVAGGREGATO. Its
// columns keep this order: rows are copied into it by position.
void DichiaraMovimentiSeriali(Schema& schema);

// The shop floor of customer orders: the launch rows LANCI (IDLANCICOUNTER),
// the work units UNITALAV (CODICEUNITALAVCOUNTER), the rest of the work
// steps BARCODEUNICILAV (BARCODELAVUNITACOUNTER for work-unit steps), the
// cost centres CDCOSTO and the operators' supplier links. Part of
// DichiaraSchemaProduzione.
void DichiaraSchemaLavorazioni(Schema& schema);
// LANCI as the launch window creates it on an archive that lacks it, and
// the statement it runs.
TableDecl TabellaLanci();
QString TestoCreazioneLanci();

} // namespace warf
