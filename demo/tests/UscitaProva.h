#pragma once
// What the host's test libraries report to the test: one line appended to
// the file named by WARF_PROVA_USCITA (nothing when it is not set).
#include <QByteArray>
#include <QFile>
#include <QString>
#include <cstdlib>

namespace prova_host {

inline void scrivi(const QByteArray& riga)
{
    const char* file = std::getenv("WARF_PROVA_USCITA");
    if (!file) return;
    QFile f(QString::fromLocal8Bit(file));
    if (f.open(QIODevice::Append)) f.write(riga + '\n');
}

} // namespace prova_host
