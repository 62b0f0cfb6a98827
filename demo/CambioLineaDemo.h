#pragma once
// The demo's picking-list conversion and leather labels: a picking list of
// the outgoing line waiting to become a transport note, and the incoming
// line marked for the leather labels (its note with a serial prints one).
namespace plat {
class Database;
}

namespace warfdemo {

// Writes the picking list and the mark once (the mark is looked for);
// committed, running it again changes nothing.
void CaricaCambioLineaDemo(plat::Database& ditta);

} // namespace warfdemo
