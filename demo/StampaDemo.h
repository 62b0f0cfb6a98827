#pragma once
// The demo's note print: the copies of a note with and without a carrier,
// the second print's layout, the cartons required before a print, the
// outgoing line moving its notes when printed, and a note ready for it
// (its rows split by location, a carrier, under the charge threshold).
namespace plat {
class Database;
}

namespace warfdemo {

// Writes the settings and the note once (the copies setting is looked
// for); committed, running it again changes nothing.
void CaricaStampaDemo(plat::Database& ditta);

} // namespace warfdemo
