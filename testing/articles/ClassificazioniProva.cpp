/*
 * Copies one list's Descrizione values into a plain string list, skipping null entries and keeping
 * their order.
 */
#include "testing/articles/ClassificazioniProva.h"

#include "articles/codes/CatenaClassificazioni.h"

namespace testing_support {

QStringList DescrizioniOfferte(warf::TCatenaClassificazioni& liste, int n)
{
    QStringList d;
    for (const auto& v : liste.lista(n).Voci)
        if (v) d << v->Descrizione;
    return d;
}

} // namespace testing_support
