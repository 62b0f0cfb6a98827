#pragma once
// Settings of the installation the module runs in: the administrator
// password for database logins. The password is never part of the code.
#include <QString>

namespace warf {

// The administrator password of the database server: the environment
// variable WARF_SYSDBA_PASSWORD when set, else key "PasswordAmministratore"
// of section "Database" in "Warf.ini" in the program folder; empty when
// neither has it (the embedded engine needs none).
QString PasswordAmministratore();

// The administrator's user name.
inline QString UtenteAmministratore() { return QStringLiteral("SYSDBA"); }

} // namespace warf
