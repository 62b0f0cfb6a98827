#pragma once
// The demo's lot link of incoming notes: a finished article with a bill of
// materials for every extension, its component, and two incoming notes of
// DCAR1 with one row each (the article with lot "LF-2024-01", the
// component with lot "LC-2024-07"), not moved; with prices for the
// cost-deviation sheet.
namespace plat {
class Database;
}

namespace warfdemo {

// Writes the articles, the bill and the notes once (the finished article
// is looked for); committed, running it again changes nothing.
void CaricaLottiDemo(plat::Database& ditta);

} // namespace warfdemo
