#pragma once
// The demo's material for the price-list synchronisation, the quick
// maintenance of the discount lists and the price procedure's test bench:
// two articles with a usual supplier and no price-list row, purchase
// movements of them from two suppliers (and one of an article the list
// already holds), two unnamed discount lists on one price band, and a
// customer of that band.
#include <QDate>

namespace plat {
class Database;
}

namespace warfdemo {

// Adds the columns the discount-list maintenance reads, then the rows, in
// one transaction (committed; nothing kept and plat::DbError raised when a
// statement fails). An archive that already holds the articles is left as
// it is.
void CaricaSincListiniDemo(plat::Database& ditta, const QDate& data);

} // namespace warfdemo
