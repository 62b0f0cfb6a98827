#pragma once
// The demo's kit: an article of type "K" whose bill of materials holds three
// components of two suppliers, and a customer whose technical notes name
// the explosion mode that its documents take by default.
namespace plat {
class Database;
}

namespace warfdemo {

// The kit "KIT001" with its bill (the knitwear "MAGL001" and "MAGL002" of
// the supplier "F0001", the belt "CINT001" of "F0002") and the notes of the
// customer "C0002" naming mode 3, in one transaction (committed; nothing is
// kept when a statement fails, and plat::DbError is raised). Needs the demo
// articles and parties; the caller calls it only on an archive without bill
// rows.
void CaricaDistinteDemo(plat::Database& ditta);

} // namespace warfdemo
