#pragma once
// The demo's matching of a purchase invoice: a purchase invoice of four
// rows from the supplier F0001, an incoming note and a supplier order of
// the same supplier that hold its rows, the match profile 1 of the invoice
// line with both document lines, and an order row already matched with the
// demo's other purchase invoice.
#include <QDate>

namespace plat {
class Database;
}

namespace warfdemo {

// Writes the documents dated `data` (the note and the order a few days
// before, in the same month when there is room) in one transaction, only
// while PROFILIMATCH is empty and the lines FCAR1, DCAR1 and ORDF1 exist.
// Raises plat::DbError when a statement fails (nothing is kept then).
void CaricaMatchDemo(plat::Database& ditta, const QDate& data);

} // namespace warfdemo
