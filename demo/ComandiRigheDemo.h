#pragma once
// The demo's row commands of the notes: the causes a deletion with the
// padlock closed asks for, and two standard phrases for the rows.
namespace plat {
class Database;
}

namespace warfdemo {

// Writes the causes and the phrases when their tables are empty; committed,
// running it again changes nothing.
void CaricaComandiRigheDemo(plat::Database& ditta);

} // namespace warfdemo
