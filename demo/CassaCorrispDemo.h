#pragma once
// The demo of the receipt's barcode panel: three articles with a barcode
// as their second code (a pen, a notebook and a blocked torch whose scan
// is refused), the barcode of the kit "KIT05" (its scan offers the kit
// explosion).

namespace plat {
class Database;
}

namespace warfdemo {

// Loads what is missing, in one transaction (committed; nothing is kept
// when a statement fails, and plat::DbError is raised). Needs the kits of
// the rows (KitRigheDemo.h).
void CaricaCassaCorrispDemo(plat::Database& ditta);

} // namespace warfdemo
