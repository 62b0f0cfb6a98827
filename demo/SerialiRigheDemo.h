#pragma once
// What the serial commands of the note rows need in the demo archive: the
// serial number generator, six-digit serials, the virtual-serials button,
// and the head office as the warehouse of the outgoing notes' line (the
// serial proposal looks for serials in the warehouse of the note's line).
// The demo's notes stay as the note loader writes them.
namespace plat {
class Database;
}

namespace warfdemo {

// Adds what is missing in one transaction (committed; plat::DbError when a
// statement fails). Run again, it adds nothing.
void CaricaSerialiRigheDemo(plat::Database& ditta);

} // namespace warfdemo
