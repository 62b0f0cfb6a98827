#pragma once
// Sample data for the demo installation: two warehouses with an opening
// each, the usual stock and order causals, a dozen articles with their
// opening stock (movements and progressive rows that agree), a few customers
// and suppliers. The archive must already hold the tables of every
// subsystem (the schema declarations applied); the rows go in in one
// transaction, committed, and the key generators are moved past them.
// Raises plat::DbError on failure (nothing is kept then).

namespace plat {
class Database;
}

namespace warf {

void CaricaDatiDemoMagazzino(plat::Database& db);

} // namespace warf
