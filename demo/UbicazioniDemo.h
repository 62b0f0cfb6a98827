#pragma once
// The demo's storage locations for their register and labels: locations
// with both classifications in both warehouses (one code in both), the
// non-located tag of the warehouse settings, and a label queue of the demo
// administrator ready to print.
namespace plat {
class Database;
}

namespace warfdemo {

// In one transaction (committed; nothing kept and plat::DbError raised when
// a statement fails). Locations, classes and settings that exist are kept;
// the queue is filled only when the locations are first created; an archive
// without the demo warehouses 1 and 2 is left as it is.
void CaricaUbicazioniDemo(plat::Database& ditta);

} // namespace warfdemo
