#pragma once
// The demo's row entry: an Enter sequence for the sales notes (code to
// quantity, linking the article; quantity to price; price back to the code
// of a new row) and a sales unit on one article, so that a quantity that
// is not a multiple warns.
namespace plat {
class Database;
}

namespace warfdemo {

// Writes the sequence when the archive has none for the sales notes, and
// the sales unit; committed, running it again changes nothing.
void CaricaRigheDemo(plat::Database& ditta);

} // namespace warfdemo
