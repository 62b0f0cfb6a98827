#pragma once
// The demo's articles for the article tools in bulk: flagged articles for
// the mass operations, articles marked "+" with abbreviations in their
// classifications (one with a bill of materials and two steps) for the
// duplication, a classification-4 variant with its active articles to
// block, a chain of three codes and a self reference for the chains, and
// a customer's articles with notes for the maintenance jobs.
namespace plat {
class Database;
}

namespace warfdemo {

// In one transaction (committed; nothing kept and plat::DbError raised when
// a statement fails). An archive that already holds them is left as it is.
void CaricaArticoliMassiviDemo(plat::Database& ditta);

} // namespace warfdemo
