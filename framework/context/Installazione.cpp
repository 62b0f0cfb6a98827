/*
 * Looks up the administrator password afresh at each call; a variable that is set but empty counts
 * as missing and the ini file decides.
 */
#include "framework/context/Installazione.h"

#include "platform/ini/IniFile.h"
#include "platform/siblings/SiblingLibrary.h"

namespace warf {

QString PasswordAmministratore()
{
    const QByteArray env = qgetenv("WARF_SYSDBA_PASSWORD");
    if (!env.isEmpty()) return QString::fromUtf8(env);
    return plat::IniFile(plat::programFolder() + QStringLiteral("Warf.ini"))
        .readString(QStringLiteral("Database"), QStringLiteral("PasswordAmministratore"), QString());
}

} // namespace warf
