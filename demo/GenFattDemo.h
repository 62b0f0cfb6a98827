#pragma once
// The demo's deferred invoicing: invoiceable transport notes of the demo
// customer C0002 on DDT1 (one of this month, one of last month, one of
// another bank), freight terms that require transport charges, a document
// type rule and an empty invoice of FT1 of today to fill with them.
#include <QDate>

namespace plat {
class Database;
}

namespace warfdemo {

// Writes everything in one transaction, only while GENTIPODOCFATT is empty
// and the lines DDT1 and FT1 and the customer exist. Raises plat::DbError
// when a statement fails (nothing is kept then).
void CaricaGenFattDemo(plat::Database& ditta, const QDate& data);

} // namespace warfdemo
