#pragma once
// The shop floor of customer orders in the demo: cost centres and
// processings, a uniform kit of three steps (the middle one without
// components, the last terminal) and an order of two kits on ORDC1 to
// launch; a jacket order whose cloth is made in two steps, for the work
// units; two operators of the supplier F0001 (one under the other) and a
// launched order whose terminal steps they closed or suspended, for the
// note's component wizard; the launch, requirement and work-unit layouts
// and the launch label template in the program's Report folder.
#include <QString>

namespace plat {
class Database;
}

namespace warfdemo {

// In one transaction (committed; nothing kept and plat::DbError raised when
// a statement fails); what exists is kept.
void CaricaLanciOrdiniDemo(plat::Database& ditta, const QString& cartellaBin);

} // namespace warfdemo
