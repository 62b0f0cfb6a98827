#pragma once
// The serial links of the supplier-order rows in the demo: links enabled
// for the company and three customer orders committing an article of the
// first demo supplier order (CAMI001 size M, 12 pieces on ORDF1) in the
// head office, 4, 8 and 20 pieces, so that its row can be linked with a
// split on either side and with the same quantity.
#include <QDate>

namespace plat {
class Database;
}

namespace warfdemo {

// Once: nothing is written when the company already has the setting.
void CaricaCorrelazioniDemo(plat::Database& ditta, const QDate& data);

} // namespace warfdemo
