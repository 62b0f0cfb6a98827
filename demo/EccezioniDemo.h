#pragma once
// The demo's price exceptions: two exceptions for everybody on one article
// (a net price and a quantity discount), so that the article page flags
// the article and lists them, and the company setting that turns the flag
// on.
#include <QDate>

namespace plat {
class Database;
}

namespace warfdemo {

// The article the demo exceptions are on.
inline const char* ArticoloEccezioniDemo() { return "MAGL001"; }

// Writes the two exceptions, valid from 30 days before `data` with no end,
// and sets "AbilitaSegnEcc" to "1" when the company has no value for it, in
// one transaction (committed; nothing is kept when a statement fails, and
// plat::DbError is raised). An archive without the article gets none. The
// caller calls it only on an archive without customer exceptions.
void CaricaEccezioniDemo(plat::Database& ditta, const QDate& data);

} // namespace warfdemo
