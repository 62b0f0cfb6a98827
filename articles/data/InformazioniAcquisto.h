// What the article pages show beside the prices: the last purchase's
// charges and currency, its price plus charges, the stock usefulness and
// the opening quantity and average price of the current warehouse; and the
// stock over all warehouses.
#pragma once

#include <QString>

class TDataModuleWarf;
namespace plat {
class Dataset;
}

namespace warf {

struct TInformazioniAcquisto {
    double PercOneri = 0;
    // The last purchase price plus charges; without a purchase, the
    // article's own NETTOPIUONERI.
    double PrezzoPiuOneri = 0;
    QString Valuta;
    QString QUtile;
    double GiacenzaIniziale = 0;      // rounded to the module's decimals
    double PrezzoMedioIniziale = 0;   // rounded to the module's decimals
};

// Reads them for the article in the module's current warehouse and opening;
// `articolo` is the page's article row (NETTOPIUONERI), or null. Throws what
// the reads throw.
TInformazioniAcquisto LeggiInformazioniAcquisto(TDataModuleWarf& dm, const QString& codice, const QString& estensione,
                                                plat::Dataset* articolo);

// The present and usable quantity of the article summed over every
// warehouse, each at its newest opening (a warehouse without openings counts
// with opening 0 and no start date); a usable quantity that is not a number
// adds nothing. Both article pages show them with "QPresenteTuttiMag". Runs
// on the context's main transaction; throws what the reads throw.
struct TQuantitaTuttiMag {
    double Presente = 0;
    double Utile = 0;
};
TQuantitaTuttiMag LeggiQuantitaTuttiMagazzini(TDataModuleWarf& dm, const QString& codice, const QString& estensione);

} // namespace warf
