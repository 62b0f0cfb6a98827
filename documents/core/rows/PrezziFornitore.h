#pragma once
// The price of a row of a supplier-linked document: the supplier's price
// list (by the supplier's own code of the article), the last purchase from
// the supplier, and the article master or the supplier's price band, tried
// in the editor's priority order. A source writes the price and discounts
// of the current row only where the row's value rounds to 0 or the row's
// article is not frozen (its extension can be typed); the price list's net
// purchase price is written whatever the row holds. The price list is read
// from the price-list archive on a transaction of this object, restarted
// before each read so that committed changes are seen.
#include <QString>
#include <functional>

#include "documents/core/rows/ArticoloRiga.h"

namespace plat {
class Transaction;
}

namespace warf {

class TDataModuleLert;
class TRigheDocumento;

class TPrezziFornitore {
public:
    TPrezziFornitore(TRigheDocumento& righe, TDataModuleLert& modulo);
    ~TPrezziFornitore();
    TPrezziFornitore(const TPrezziFornitore&) = delete;
    TPrezziFornitore& operator=(const TPrezziFornitore&) = delete;

    // ---- What the editor gives.
    std::function<QString()> Fornitore;               // the document's supplier
    std::function<QString()> Codice, Estensione;      // the code and extension fields
    std::function<QString()> Quantita;                // the quantity field
    std::function<QString()> CodiceFornitoreArticolo; // the supplier's code shown
    std::function<void(const QString&)> MostraCodiceFornitoreArticolo;
    std::function<bool()> EstensioneModificabile;

    // The supplier's code of the article from today's valid price-list
    // rows into the display; more than one row warns and shows the first by ID.
    void DecodificaCodArtForn();
    // The three sources; true when the source gave the price.
    bool DaListino();
    bool DaMovMag();
    bool DaAnaMag(const TArticolo& articolo);
    // The source of the code (0 price list, 1 purchases, 2 article master);
    // another code does nothing.
    bool Fonte(TFontePrezzoFornitore fonte, const TArticolo& articolo);

    // Whether a source may write a value: it rounds to 0 or the article is
    // not frozen.
    static bool Sovrascrivibile(double valore, bool estensioneModificabile);
    // The priorities from the three settings' texts: a text that is not a
    // whole number gives its position (0, 1, 2).
    static void LeggiPriorita(const QString testi[3], int priorita[3]);

private:
    plat::Transaction& listino();
    void scrivi(const QString& colonna, double valore, bool sempre = false);
    double valore(const QString& colonna) const;
    int decimali() const;

    TRigheDocumento& righe_;
    TDataModuleLert& dm_;
    plat::Transaction* trListino_ = nullptr;
};

} // namespace warf
