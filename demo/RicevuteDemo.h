#pragma once
// The demo's received electronic invoices: two files in the company's
// received folder (one of them already moved into its year/month folder,
// as the reception does with older files), their rows in the received
// log, and the settings the import reads (import line, supplier ledger
// groups, received folder).
#include <QDate>
#include <QString>

namespace plat {
class Database;
}

namespace warfdemo {

// Writes the files under `cartellaRicevute` and the rows in one
// transaction, only while LOGFEFORN is empty. Raises plat::DbError when a
// statement fails (nothing is kept then).
void CaricaRicevuteDemo(plat::Database& ditta, const QString& cartellaRicevute, const QDate& data);

} // namespace warfdemo
