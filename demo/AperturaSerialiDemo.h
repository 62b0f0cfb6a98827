#pragma once
// The demo's material for the opening tools: opening movements of the main
// warehouse left without a price (a boot with purchases on both sides of
// the opening, a shoe size priced only by the default band, a yarn with
// neither), and in the price-list archive the serial registers of the past
// year and of the new one with the initial stock of three articles.
namespace plat {
class Database;
}

namespace warfdemo {

// Each archive in one transaction (committed; nothing kept and plat::DbError
// raised when a statement fails). An archive that already holds the data,
// or lacks the articles' opening movements, is left as it is.
void CaricaAperturaSerialiDemo(plat::Database& ditta, plat::Database& listino);

} // namespace warfdemo
