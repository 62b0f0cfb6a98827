#pragma once
// The three base sale discounts of an article: the band procedure
// TROVAPREZZICONSCONTI for the band, the article (extension "0" when it has
// none), quantity 1 and today. Shown by the detail page and the edit page.
#include <QString>
#include <array>

namespace plat {
class Query;
}

namespace warf {

class TTabXForm;

// True with the discounts when the band prices the article (PREZZOSCONTATO
// not -1); false when it does not, when the band is not a number or when
// the procedure fails (the caller's fields then keep what they showed).
bool LeggiScontiVendita(TTabXForm* ctx, plat::Query& query, const QString& fascia, const QString& codice,
                        const QString& estensione, std::array<double, 3>& sconti);

} // namespace warf
