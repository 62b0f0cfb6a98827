#pragma once
// The demo's counting from a hand-held terminal: articles whose codes are
// the barcodes the terminal reads (an EAN-like code, a 14-character code,
// a code with an extension, a "STAR-" catalogue code), their stock in the
// head office's current opening, open customer and supplier orders, the
// adjustment movements of the inventory causals with the export settings,
// and the last-sale box of the terminal.
namespace plat {
class Database;
}

namespace warfdemo {

// In one transaction (committed; nothing kept and plat::DbError raised when
// a statement fails). An archive that already holds the "STAR-1234"
// article, or lacks the demo warehouse 1, is left as it is.
void CaricaTerminaleDemo(plat::Database& ditta);

} // namespace warfdemo
