#pragma once
// The processing acquisition of the notes' rows, switched on: a processing and two
// production work steps with their barcodes, one whose material has more
// stock than is left to work and one whose material is short of it.
namespace plat {
class Database;
}

namespace warfdemo {

// In one transaction (committed; nothing kept and plat::DbError raised when
// a statement fails). What exists is kept; articles missing from the
// register get no step.
void CaricaAcqLavorazioniDemo(plat::Database& ditta);

} // namespace warfdemo
