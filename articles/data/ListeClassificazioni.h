// The classification lists the article pages keep in memory (CLASSIFICAZIONE1
// .. CLASSIFICAZIONE16: the value stored in an article is a row's
// DESCRIZIONE, shown beside its DESCRIZIONE1), read at the opening of a page.
#pragma once

#include <QString>
#include <map>
#include <vector>

namespace warf {

class TTabXForm;

struct TVoceClassificazione {
    QString Codice;         // empty unless asked for
    QString Descrizione;
    QString Descrizione1;
};

// The rows of the lists `numeri`, each ordered by DESCRIZIONE, read in one
// statement on the context's main transaction; `conCodice` also reads
// CODICE. A list whose table cannot be read (missing in an old archive)
// comes back empty, the others whole. Every number asked is in the answer.
std::map<int, std::vector<TVoceClassificazione>> LeggiListeClassificazioni(TTabXForm& ctx, const std::vector<int>& numeri,
                                                                           bool conCodice);

} // namespace warf
