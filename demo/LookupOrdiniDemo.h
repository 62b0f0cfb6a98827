#pragma once
// The demo of the order rows' look-ups: an article whose linked article
// links another one in turn ("DAMIGIANA" -> "CESTO" -> "VUOTODAM"), so
// that picking it asks both quantities.
namespace plat {
class Database;
}

namespace warfdemo {

// Loads what is missing, in one transaction (committed; nothing is kept
// when a statement fails, and plat::DbError is raised).
void CaricaLookupOrdiniDemo(plat::Database& ditta);

} // namespace warfdemo
