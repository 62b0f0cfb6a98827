#pragma once
// A free unit to put in place of a serial that can no longer be sold: the
// first unit of the serial register of the same article, extension and
// incoming series, in stock, loaded by an incoming document row, never
// given to a web order, never committed nor unloaded, on no customer-order
// row and in no portal session. The repairs of portal serials (the
// processing library's and the portal check's) both ask it here.
#include <QString>
#include <QStringList>

namespace plat {
class Database;
class Transaction;
}

namespace warf {

// The substitute of `barcode` read on `tr`; empty when there is none or the
// barcode is not in the register. Units in `esclusi` (substitutes already
// proposed by the same check) are passed over.
QString SerialeSostituto(plat::Database& db, plat::Transaction& tr, const QString& barcode,
                         const QStringList& esclusi = {});

} // namespace warf
