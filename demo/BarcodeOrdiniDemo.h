#pragma once
// The demo's data for the barcode check of the customer orders: an order
// of ten pieces in three articles (one of them scanned by its third code)
// with a description row, to verify by scanning on its "Barcode Ver" page.
namespace plat {
class Database;
}

namespace warfdemo {

// Written once (the order is looked for by its customer's reference); committed.
void CaricaBarcodeOrdiniDemo(plat::Database& ditta);

} // namespace warfdemo
