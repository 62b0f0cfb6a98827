#pragma once
// The demo of the receipt rows' phrase buttons: four phrases in all (one of
// 120 characters that the rows cut at 50, one of lines ended by carriage
// returns), beside the kits, the gift article and its VAT code of the
// other row demos.
namespace plat {
class Database;
}

namespace warfdemo {

// Adds the phrases up to four, in one transaction (committed; nothing is
// kept when a statement fails, and plat::DbError is raised).
void CaricaRicercheCorrispDemo(plat::Database& ditta);

} // namespace warfdemo
