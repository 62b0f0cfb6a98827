/*
 * Turns typed text and switch states into the QVariant a column stores, where an invalid QVariant
 * stands for NULL.
 */
#include "parties/data/RegoleArchivio.h"

#include "framework/ui/register/Registro.h"

namespace warf {

QVariant ValoreConApici(const QString& testo)
{
    if (testo.isEmpty()) return QVariant();
    return TestoONull(testo);
}

QVariant ValoreCodice(const QString& testo)
{
    if (testo.isEmpty()) return QVariant();
    QString t = testo;
    // Replaces each comma, not just the first: 1,2,3 becomes 1.2.3.
    t.replace(QLatin1Char(','), QLatin1Char('.'));
    return t;
}

QVariant InterruttoreUnoZero(bool acceso) { return acceso ? QStringLiteral("1") : QStringLiteral("0"); }

QVariant InterruttoreUnoNullo(bool acceso) { return acceso ? QVariant(QStringLiteral("1")) : QVariant(); }

} // namespace warf
