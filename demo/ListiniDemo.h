#pragma once
// The demo's supplier price list: rows of the price-list archive for a few
// articles of the company archive, so that the price-list window, its
// picker and the duplicate of a row can be tried. One article has a current
// row from each of two suppliers and an older row of the first supplier
// that has already ended.
#include <QDate>

namespace plat {
class Database;
}

namespace warfdemo {

// The article with rows of two suppliers.
inline const char* ArticoloListiniDemo() { return "MAGL001"; }

// Writes the rows, dated around `data`, taking descriptions, units and VAT
// codes from the articles of `ditta` (an article that is not there gets no
// row), and brings CONTATOREIDLISTINO up to the highest ID written; one
// transaction on `listino`, committed (nothing is kept when a statement
// fails, and plat::DbError is raised). The caller calls it only on a price
// list without rows.
void CaricaListiniDemo(plat::Database& ditta, plat::Database& listino, const QDate& data);

} // namespace warfdemo
