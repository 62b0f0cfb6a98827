#pragma once
// The demo's supplier-order print: the layouts of the report library (the
// order, the order with locations, and the second layout on size-grid
// lines, named by "ReportStampa2ORDF") in the program's Report folder, and
// an order of F0001 with a second-unit row, a row whose supplier code comes
// from the price list, a row bound by serial to customer order 9030, and
// the sizes 385 to 400 of one article.
#include <QString>

namespace plat {
class Database;
}

namespace warfdemo {

// Writes the layouts when missing, the order once (by its number "9040"),
// its price-list row and the second layout's setting; committed.
void CaricaStampaOrdFDemo(plat::Database& ditta, plat::Database& listino, const QString& cartellaBin);

} // namespace warfdemo
