#pragma once
// The demo's material for the KELV article model's tools: the files they
// import, in a "kelv" folder beside the company archive (Windows code
// page, CR LF), and the size set "K003" (S, M, L) their articles take.
// The tools are used on a copy of the installation whose company names the
// KELV personalisation model; the demo company itself does not.
#include <QString>

namespace plat {
class Database;
}

namespace warfdemo {

// The folder of the files, beside the company archive.
QString CartellaKelvDemo(const plat::Database& ditta);

// Adds the size set once and writes each file that is missing. One
// transaction, committed.
void CaricaKelvDemo(plat::Database& ditta);

} // namespace warfdemo
