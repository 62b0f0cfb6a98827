/*
 * Judges a price-list row's dates against one day; the in-force rule adds a start check to the
 * still-current rule.
 */
#include "pricelists/window/ValiditaListino.h"

namespace warf {

bool ListinoInVigore(const QDate& inizio, const QDate& fine, const QDate& giorno)
{
    return (inizio.isNull() || inizio <= giorno) && ListinoAncoraCorrente(fine, giorno);
}

bool ListinoAncoraCorrente(const QDate& fine, const QDate& oggi) { return fine.isNull() || fine > oggi; }

} // namespace warf
