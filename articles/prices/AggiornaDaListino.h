#pragma once
// The article's purchase side copied from a supplier's price-list row: the
// net price, surcharges, net-plus-surcharges, sale markup and the supplier's
// article code, the first discount recomputed so that the article's list
// price yields the row's net price, the other two discounts zeroed and, when
// the row is of another supplier and the user agrees, that supplier made the
// article's main one. Used by the price-list window embedded in the article
// window and by the alternative-suppliers page.
#include <QString>
#include <QVariant>
#include <functional>

namespace plat {
class Dataset;
}

namespace warf {

class TDataModuleWarf;

// The source row; null values are written as NULL.
struct TRigaAcquistoListino {
    QVariant CODICEFORN, CODICEART2, PRACQNETTO, PERCONERI, NETPIUONER, PERCRICVEN;
};

// The source row from the current row of a list of price-list rows; false
// when the list is closed or empty.
bool LeggiRigaAcquistoListino(plat::Dataset& lista, TRigaAcquistoListino& riga);

// Asks "Confermare aggiornamento articolo in anagrafica?" and, when the
// supplier differs, the second question; writes one statement with every
// value bound. On success commits, runs `riposiziona` (the caller reopens its
// list on the article) and shows "Aggiornamento effettuato"; on failure the
// statement goes to "Errore.sql", the article is left as it was and the
// error is shown. `idArticolo` 0 means no current article, `riga` null no
// source row. Answers true when the article was updated.
bool AggiornaAnagraficaDaListino(TDataModuleWarf* dm, qint64 idArticolo, const TRigaAcquistoListino* riga,
                                 const std::function<void()>& riposiziona = {});

} // namespace warf
