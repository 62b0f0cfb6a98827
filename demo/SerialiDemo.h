#pragma once
// The demo's row serials: three units of an incoming note's rows (one of
// them with a lot), one of them sold on an invoice, another used as the
// material of a production launch whose product has its own serial; each
// with the stock movements that carry it, so that the serial search, its
// history, ancestry and dependants have something to show.
namespace plat {
class Database;
}

namespace warfdemo {

// Writes the serials in one transaction (committed; nothing is kept when a
// statement fails, and plat::DbError is raised). An archive without an
// incoming note row gets none. The caller calls it only on an archive
// without serials.
void CaricaSerialiDemo(plat::Database& ditta);

} // namespace warfdemo
