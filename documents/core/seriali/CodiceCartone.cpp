/*
 * Cuts carton codes by the mode's article length and carton serials by their counter.
 */
#include "documents/core/seriali/CodiceCartone.h"

namespace warf {

int LunghezzaArticoloCodiceCartone(int modo)
{
    switch (modo) {
    case 0: return 15;
    case 1: return 9;
    case 2:
    case 3: return 12;
    case 4: return 16;
    default: return -1;
    }
}

bool DividiCodiceCartone(int modo, const QString& codice, QString& articolo, QString& resto)
{
    const int n = LunghezzaArticoloCodiceCartone(modo);
    if (n < 0) return false;
    articolo = codice.left(n);
    resto = codice.mid(n);
    return true;
}

QString CodiceDaSerialeCartone(const QString& seriale)
{
    // left() with a negative count returns the whole string, so a serial shorter than the counter
    // is clamped to an empty code.
    return seriale.left(qMax(0, int(seriale.size()) - kCifreContatoreCartone));
}

} // namespace warf
