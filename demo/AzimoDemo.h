#pragma once
// What the document robot of the demo works on: the agents' virtual-order
// type OVIRTA ("Ordine virtuale con acquisto", series ORDVIRT, so the quick
// simulation opens its orders) whose committed orders the robot turns into
// a supplier order of type OFO for the supplier F0001, each row with a new
// serial, and that order into an incoming note of type DDTA loaded into
// warehouse 1; the jacket ROBO01 size 048, whose classifications compose
// serials, with four free units (RBT0001 ... RBT0004); and the virtual order
// 2/ORDVIRT of the customer C0001 by agent 7: two rows of ROBO01 (2 and 1)
// around a description row.
namespace plat {
class Database;
}

namespace warfdemo {

// In one transaction (committed; nothing kept and plat::DbError raised when
// a statement fails); once: a demo that has the chain is left as it is.
// After CaricaOrdiniWebDemo, whose series and agent it uses.
void CaricaAzimoDemo(plat::Database& ditta);

} // namespace warfdemo
