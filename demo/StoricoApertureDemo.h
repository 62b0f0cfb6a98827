#pragma once
// The demo's interrupted closing, to mend from the opening history: the
// external depot (warehouse 2) has loads and a sale in 2024, the closing
// movements of 31/12/2024 and the progressives of its opening 2 of
// 01/01/2025, but no opening movements (the closing stopped before
// writing them); and the depot's opening movements of 01/07/2023, loaded
// before its history began, for the forced first opening.
namespace plat {
class Database;
}

namespace warfdemo {

// Writes it all in one transaction (committed; nothing is kept when a
// statement fails, and plat::DbError is raised). An archive whose depot
// lacks its opening of 01/01/2024, or already has an opening 2, or lacks
// the closing causal "CH", is left as it is: running it again changes
// nothing.
void CaricaStoricoApertureDemo(plat::Database& ditta);

} // namespace warfdemo
