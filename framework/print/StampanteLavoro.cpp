/*
 * Cuts a choice such as "Ufficio,driver,porta" to "Ufficio"; a choice like " ,driver" keeps the
 * earlier queue.
 */
#include "framework/print/StampanteLavoro.h"

namespace warf {

QString TStampanteLavoro::CodaDi(const QString& scelta)
{
    return scelta.section(QLatin1Char(','), 0, 0).trimmed();
}

void TStampanteLavoro::Imposta(const QString& scelta)
{
    const QString coda = CodaDi(scelta);
    if (!coda.isEmpty()) coda_ = coda;
}

} // namespace warf
