#pragma once
// The demo's data for the document barcode box of the note list: a
// committed customer order of line "ORDC2" whose barcode becomes a new
// note, and a note of line "DDT1" that carries its own barcode.
namespace plat {
class Database;
}

namespace warfdemo {

// Written once (the order is looked for by its customer's reference, "DEMO
// SERDOC"); committed.
void CaricaSerDocDemo(plat::Database& ditta);

} // namespace warfdemo
