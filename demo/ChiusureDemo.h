#pragma once
// The demo's year closing: the closing causal "CH", the warehouse settings
// that name the opening ("GI") and closing ("CH") causals, and movements of
// 2024 in the main warehouse with its progressive rows brought up to date,
// so that the demo's first year can be closed on 31/12/2024 and opened on
// 01/01/2025.
namespace plat {
class Database;
}

namespace warfdemo {

// Writes it all in one transaction (committed; nothing is kept when a
// statement fails, and plat::DbError is raised). An archive that already
// holds the causal "CH", or lacks the warehouse's opening of 01/01/2024,
// is left as it is: running it again changes nothing.
void CaricaChiusureDemo(plat::Database& ditta);

} // namespace warfdemo
