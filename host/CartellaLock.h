#pragma once
// The embedded engine keeps its lock files in the folder FIREBIRD_LOCK
// names; without it a user other than root is refused by the system-wide
// folder. Every process that opens the installation's archives must use the
// same folder, so the host and the demo builder both point it at the
// installation's own "lock" folder before the first attachment, unless the
// caller already chose one.
#include <QByteArray>
#include <QDir>
#include <QFile>
#include <QString>

namespace warfhost {

// Sets FIREBIRD_LOCK to `cartella` (created when missing) unless it is
// already set; answers the folder in force.
inline QString ImpostaCartellaLock(const QString& cartella)
{
    const QByteArray attuale = qgetenv("FIREBIRD_LOCK");
    if (!attuale.isEmpty()) return QFile::decodeName(attuale);
    QDir().mkpath(cartella);
    qputenv("FIREBIRD_LOCK", QFile::encodeName(cartella));
    return cartella;
}

} // namespace warfhost
