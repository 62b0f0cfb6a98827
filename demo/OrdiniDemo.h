#pragma once
// The demo's customer orders: a second order line with a warehouse and
// its type, the order causal on the order types that lack one, orders of
// the demo customers with their rows on both lines, and one order
// committed to stock with its order movements, so that an article's
// history lists it and opens it in the order editor.
#include <QDate>

namespace plat {
class Database;
}

namespace warfdemo {

// Writes the demo orders dated `data`, numbered on their lines after the
// orders of that year, in one transaction (committed; nothing is kept when
// a statement fails, and plat::DbError is raised). Rows take description,
// price and VAT code from the articles; an article the archive lacks
// leaves its row out. The caller calls it only on an archive without
// order rows.
void CaricaOrdiniDemo(plat::Database& ditta, const QDate& data);

} // namespace warfdemo
