#pragma once
// The demo's articles kept in sizes: a size set of eight sizes linked to a
// classification-5 row, a jacket and trousers in those sizes (the jacket
// with bill rows on two sizes only), their fabric and button components
// with the macro-families of classification 7, and the second article page
// switched on.
namespace plat {
class Database;
}

namespace warfdemo {

// In one transaction (committed; nothing kept and plat::DbError raised when
// a statement fails). An archive that already holds them is left as it is.
void CaricaArticoliTaglieDemo(plat::Database& ditta);

} // namespace warfdemo
