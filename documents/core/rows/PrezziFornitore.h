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
#include <map>
#include <memory>

#include "documents/core/rows/ArticoloRiga.h"

namespace plat {
class Database;
class Statement;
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
    // The document's currency while it is shown in it (empty otherwise): a
    // price-list row then prices the row with its price in currency, and
    // only when its currency is the document's.
    std::function<QString()> ValutaDocumento;
    // "AggancioOrdFValiditaData" limits the last purchase only when it is a
    // whole number above 0 (any whole number when false).
    bool ValiditaSoloPositiva = false;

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
    // The sources in the order of the three priorities, until one prices
    // the row; a priority that names no source does nothing.
    bool Priorita(const int priorita[3], const TArticolo& articolo);
    // The supplier's band price of the code and extension fields for the
    // quantity field (1 when not a number) and today: net price and three
    // discounts rounded to the price decimals. Raises plat::DbError when
    // the band procedure fails.
    void PrezzoFascia(double valori[4]);

    // The discounts in cascade (x then y on what is left, then z).
    static double ScontoTotale(double s1, double s2, double s3);
    // Whether a price-list row of supplier `fornitoreRiga` gives the
    // document of supplier `fornitore` its net purchase price without
    // discounts: both codes occur in the setting's text and the net price
    // is above 0,0009.
    static bool NettoDaListino(const QString& impostazione, const QString& fornitore, const QString& fornitoreRiga,
                               double netto);

    // Whether a source may write a value: it rounds to 0 or the article is
    // not frozen.
    static bool Sovrascrivibile(double valore, bool estensioneModificabile);
    // The priorities from the three settings' texts: a text that is not a
    // whole number gives its position (0, 1, 2).
    static void LeggiPriorita(const QString testi[3], int priorita[3]);

private:
    plat::Transaction& listino();
    // The statement of the text on the archive and transaction, prepared
    // once and kept for the next call.
    plat::Statement& istruzione(plat::Database& db, plat::Transaction& tr, const QString& sql);
    void scrivi(const QString& colonna, double valore, bool sempre = false);
    double valore(const QString& colonna) const;
    int decimali() const;

    TRigheDocumento& righe_;
    TDataModuleLert& dm_;
    std::map<QString, std::unique_ptr<plat::Statement>> istruzioni_;
};

} // namespace warf
