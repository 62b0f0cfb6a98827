#pragma once
// The demo's data for the rows page of the customer orders: the row
// columns the order's deleted-rows log keeps, the check of quantities
// without price on closing, and an order of five rows (one without price)
// to delete from, clear, sort and close.
namespace plat {
class Database;
}

namespace warfdemo {

// Written once (the order is looked for by its customer's reference); committed.
void CaricaRigheOrdiniDemo(plat::Database& ditta);

} // namespace warfdemo
