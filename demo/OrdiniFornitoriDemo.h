#pragma once
// The demo's supplier orders: a second supplier-order line with a
// warehouse that commits before printing and its type, orders of the demo
// suppliers with their rows on both lines, one committed to stock with its
// order movements (so that an article's history lists it and opens it in
// the supplier-order editor), one with an attachment link, and the base
// folder of the orders' attachments beside the company archive.
#include <QDate>

namespace plat {
class Database;
}

namespace warfdemo {

// Writes the demo supplier orders dated `data`, numbered on their lines
// after the orders of that year, in one transaction (committed; nothing is
// kept when a statement fails, and plat::DbError is raised). Rows take
// description, purchase price and VAT code from the articles; an article
// the archive lacks leaves its row out. The caller calls it only on an
// archive without supplier-order rows.
void CaricaOrdiniFornitoriDemo(plat::Database& ditta, const QDate& data);

} // namespace warfdemo
