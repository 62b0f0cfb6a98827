#pragma once
// The demo's locations at work: storage locations with classes in both
// warehouses, an article with stock on a location and outside every
// location, the repositioning settings with the non-located tag, serials of
// a garment placed and not placed, one already gone, and a carton of three
// of them for the scanner inventory.
namespace plat {
class Database;
}

namespace warfdemo {

// In one transaction (committed; nothing kept and plat::DbError raised when
// a statement fails). An archive that already holds the article "RIP-VITI-M6",
// or lacks the demo warehouse 1, is left as it is; settings and locations
// that exist are kept.
void CaricaRiposizionamentoDemo(plat::Database& ditta);

} // namespace warfdemo
