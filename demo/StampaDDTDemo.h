#pragma once
// The demo's transport-note print: the three layouts of the report library
// (outgoing, with carrier, incoming) in the program's Report folder, and a
// note of 40 rows that prints on three pages.
#include <QString>

namespace plat {
class Database;
}

namespace warfdemo {

// Writes bin/Report/DDT.LST, DDTV.LST and DDTCAR.LST when missing, and the
// 40-row note once (looked for by its number); committed.
void CaricaStampaDDTDemo(plat::Database& ditta, const QString& cartellaBin);

} // namespace warfdemo
