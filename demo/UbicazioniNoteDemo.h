#pragma once
// What the location proposal of the demo notes works on: pallets as the
// bulk-stock class (heaviest picking weight), a belt that lies partly on a
// shelf and partly on a pallet, and a default location for the yarn that
// the incoming notes bring in.
namespace plat {
class Database;
}

namespace warfdemo {

// In one transaction (committed; nothing kept and plat::DbError raised when
// a statement fails). What exists is kept; an archive without the demo
// warehouse 1 is left as it is.
void CaricaUbicazioniNoteDemo(plat::Database& ditta);

} // namespace warfdemo
