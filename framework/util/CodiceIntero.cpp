/*
 * Turns trimmed decimal text into an int, digit by digit.
 */
#include "framework/util/CodiceIntero.h"

#include <limits>

std::optional<int> CodiceIntero(const QString& testo)
{
    const QString t = testo.trimmed();
    if (t.isEmpty()) return std::nullopt;
    qint64 v = 0;
    for (const QChar c : t) {
        if (c < QLatin1Char('0') || c > QLatin1Char('9')) return std::nullopt;
        v = v * 10 + (c.unicode() - '0');
        // Checked after each digit, so v never comes near overflowing its 64 bits.
        if (v > std::numeric_limits<int>::max()) return std::nullopt;
    }
    return int(v);
}
