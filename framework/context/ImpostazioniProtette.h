#pragma once
// Passwords held as company settings: written in a protected form (never the
// clear text in TABX), read back from that form or from a plain text stored
// before. The protection hides the value from a casual look at the table;
// whoever can read the archive and this code can recover it.
#include <QString>

namespace warf {

class TTabXForm;

QString ProteggiValore(const QString& nome, const QString& chiaro);
// The clear text of a stored value: the protected form decoded, any other
// text as it is.
QString ChiaroValore(const QString& nome, const QString& memorizzato);

QString ValoreTabXProtetto(TTabXForm* ctx, const QString& nome, bool perUtente = false);
bool SettaValoreTabXProtetto(TTabXForm* ctx, const QString& nome, const QString& chiaro, bool perUtente = false);

} // namespace warf
