#pragma once
// The demo's material for the reorder inquiry: the reorder tables, the
// order and stock causals the calculation reads, the settings of the
// supplier orders made from the proposals, saved inquiries (one of a
// supplier, one classified, extended ones of each kind), an old article
// code replaced by a current one, customer-order movements of the last
// months and a year of counter sales and purchases for a few articles.
namespace plat {
class Database;
}

namespace warfdemo {

// One transaction (committed; nothing kept and plat::DbError raised when a
// statement fails). An archive that already holds inquiries is left as it is.
void CaricaRiordinoDemo(plat::Database& ditta);

} // namespace warfdemo
