#pragma once
// What the tests read of a page's classification lists.
#include <QStringList>

namespace warf { class TCatenaClassificazioni; }

namespace testing_support {

// The stored values (DESCRIZIONE) list n offers, in its order, its empty
// entry left out.
QStringList DescrizioniOfferte(warf::TCatenaClassificazioni& liste, int n);

} // namespace testing_support
