#pragma once
// The validity of a supplier price-list row (LISTINO), from its first and
// last day (DATAINIZIOVALIDITA, DATAFINEVALIDITA; a null date is an open
// end). Every check of a row's validity reads these two rules.
#include <QDate>

namespace warf {

// In force on `giorno`: the start is open or not after the day, and the end
// is open or after the day (the row's last day is the one before its end).
bool ListinoInVigore(const QDate& inizio, const QDate& fine, const QDate& giorno);

// Still current on `oggi`: the end is open or after that day. A current row
// is the one a newer price of the same code and supplier replaces.
bool ListinoAncoraCorrente(const QDate& fine, const QDate& oggi);

} // namespace warf
