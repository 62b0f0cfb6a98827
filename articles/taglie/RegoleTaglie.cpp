/*
 * Turns size rows into at most 24 boxes of label and stock text, and works out how far a sale
 * price lies above its net price; nothing here keeps state between calls.
 */
#include "articles/taglie/RegoleTaglie.h"

#include <cmath>

#include "framework/util/Testo.h"
#include "platform/format/Format.h"

namespace warf::taglie {

QString TestoGiacenza(double giacenza) { return RiempiSinistra(plat::floatToStr(giacenza), 5); }

std::vector<TCasellaTaglia> CaselleTaglie(const std::vector<TRigaTaglia>& righe)
{
    std::vector<TCasellaTaglia> r;
    for (const TRigaTaglia& t : righe) {
        if (int(r.size()) == kCaselleTaglie) break;
        r.push_back({t.Etichetta, TestoGiacenza(t.Giacenza)});
    }
    return r;
}

double RicaricoVendita(double netto, double vendita, int decimali)
{
    // The tolerance keeps a tiny netto out of the division below: 1e-13 gives 0, not an enormous
    // percentage.
    if (std::abs(netto) <= 1e-12 || std::abs(vendita) <= 1e-12) return 0;
    return ArrotondaMetaPari(decimali, (static_cast<long double>(vendita) - netto) / netto * 100);
}

} // namespace warf::taglie
