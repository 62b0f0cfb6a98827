#pragma once
// The demo's negative stock: a sale of the belt CINT001 in the main
// warehouse beyond its stock, with its progressive row brought down to
// -3, so that the negative-stock adjustment has an article to show and
// adjust, and the inventories a negative row to value.
namespace plat {
class Database;
}

namespace warfdemo {

// In one transaction (committed; nothing kept and plat::DbError raised
// when a statement fails). An archive that already holds the sale, or
// lacks the article's row of opening 1, is left as it is.
void CaricaRettNegDemo(plat::Database& ditta);

} // namespace warfdemo
