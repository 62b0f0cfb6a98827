#pragma once
#include <QString>

namespace plat {
class Database;
}

namespace warfdemo {

// The courier's settings (exchange folder in the installation, labels raw
// on `stampante`), a note and an invoice with cash on delivery to ship.
void CaricaGlsDemo(plat::Database& ditta, const QString& cartellaInstallazione, const QString& stampante);

} // namespace warfdemo
