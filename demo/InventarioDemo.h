#pragma once
// The demo's stock counts: the inventory settings (the inventory
// "INVENTARIO 2025", the adjustment causals "RN" and "RP", a customer and a
// supplier of the adjustments, reference warehouse 1), and a test warehouse
// 3 with an opening, stock above and below zero and locations, to count
// article by article, by location, and to zero.
namespace plat {
class Database;
}

namespace warfdemo {

// In one transaction (committed; nothing kept and plat::DbError raised when
// a statement fails). Settings already present are left as they are; an
// archive that already holds warehouse 3, or lacks the demo articles, gets
// no test warehouse: running it again changes nothing.
void CaricaInventarioDemo(plat::Database& ditta);

} // namespace warfdemo
