#pragma once
// The demo's invoicing of transport notes: the sales-note line flows into
// the demo invoice line and the purchase-note line into the purchase-invoice
// line, each with the reference a note's block opens with in its invoice,
// so that the demo's open sales note can be invoiced from the start.

namespace plat {
class Database;
}

namespace warfdemo {

// Gives the demo note lines ("DDT1", "DCAR1") their invoice line
// (LINEADESTINAZIONE) and reference wording (RIFINFATT) where they hold
// none; a line the user has set keeps its own. Committed; running it again
// changes nothing. Raises plat::DbError when a statement fails.
void PreparaFattureDemo(plat::Database& ditta);

} // namespace warfdemo
