#pragma once
// The demo's data for the customer-order header: departure places, a
// customer with a valid letter of intent and a destination, and the
// warning about a customer's other open orders.
namespace plat {
class Database;
}

namespace warfdemo {

// Written once (the departure places are looked for); committed.
void CaricaTestateOrdiniDemo(plat::Database& ditta);

} // namespace warfdemo
