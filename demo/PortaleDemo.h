#pragma once
// What the portal order window of the demo works on: the article "PORT001"
// "Giacca portale" with twelve units in warehouse 1 (PRT0001 ... PRT0012) loaded
// by the first incoming note of DCAR1,
// the order series of warehouse 1 for portal orders (LINEEORDINI: ORDC1
// with type OCL as the standard, ORDCB with type OCLB as the B series of
// the web settings, warehouse 1), and four sessions "CONFERMA AGE" of
// warehouse 1 by agent 7 for the customer C0001 with their outside order
// data: three with free units (the first with a removed barcode, a price
// and notes with a quote), one with PRT0007 already committed to a customer
// order, which the check repairs with a free unit.
namespace plat {
class Database;
}

namespace warfdemo {

// In one transaction (committed; nothing kept and plat::DbError raised when
// a statement fails); once: a demo that has the article is left as it is.
void CaricaPortaleDemo(plat::Database& ditta);

} // namespace warfdemo
