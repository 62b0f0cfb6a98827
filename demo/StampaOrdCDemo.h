#pragma once
// The demo's customer-order print: the two layouts of the report library
// (the order, and the order with locations) in the program's Report folder,
// an order of 30 rows that prints on two pages (delivery "IDEM" with an
// invoice holder, second-unit tags, a row photo) and one of 3 rows; the
// users' article label printer of the orders' raw labels, the test queue.
#include <QString>

namespace plat {
class Database;
}

namespace warfdemo {

// Writes bin/Report/OrdC.LST and ORDU.LST when missing, and the two orders
// once (looked for by a row's description); committed.
void CaricaStampaOrdCDemo(plat::Database& ditta, const QString& cartellaBin);

} // namespace warfdemo
