#pragma once
// The robot's fashion chain of the demo: the note type DDTMODA (line DDT1)
// whose unload runs the chain of three actions, the virtual order of the
// note (type OVMODA on ORDVIRT, the agents' type OVIRT as complementary,
// whose warehouse 1 and series give production on ORDC1 type OCL), the
// production order of the virtual order's pieces for agent 7 (type OPMODA
// on the series ORDMODA of warehouse 1), and the note of type DDTV that
// ships it. The jacket MODA01 in sizes M and L, the open
// production order on ORDC1 of three serials of MODA01/M with its portal
// session and the virtual order exported to it, two more units of MODA01/M
// in stock, and the note 1/DDT1 of type DDTMODA of two single pieces of
// MODA01/M for C0001, to be unloaded.
namespace plat {
class Database;
}

namespace warfdemo {

// In one transaction (committed; nothing kept and plat::DbError raised when
// a statement fails); once: a demo that has the type is left as it is.
// After CaricaOrdiniWebDemo, whose series, agent and types it uses.
void CaricaCatenaFashionDemo(plat::Database& ditta);

} // namespace warfdemo
