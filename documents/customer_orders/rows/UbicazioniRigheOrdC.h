#pragma once
// The locations proposal of the customer-order rows: every article row
// without a location takes the location of the order's warehouse its goods
// are picked from.
//
// Two passes over the in-memory rows. The first reads, once for each article
// of the rows, the locations of the warehouse holding it (for a row that has
// a location, that location only, at each such row), heavier picking class
// first, then the larger stock, into a working list of free quantities in
// the order they were first read; a row that already has a location takes
// its quantity off that location at once, so rows placed by hand are served
// first. The second pass gives each row without a location the first
// location of its article that still has free stock and takes the row's
// quantity off it; a location that does not cover the row is still given,
// the proposal then stops with the error naming the row and what the
// location held.
#include <QString>
#include <functional>
#include <memory>
#include <vector>

namespace plat {
class Database;
class MemTable;
class Statement;
class Transaction;
}

namespace warf {

// A location holding an article, as the reader gives it.
struct TGiacenzaUbicazione {
    QString Ubicazione;
    double Quantita = 0;
};

// The locations of an article (extension empty when none) with stock, in
// order of preference; with `ubicazione` not empty, that location only.
using TLetturaUbicazioni =
    std::function<std::vector<TGiacenzaUbicazione>(const QString& articolo, const QString& estensione,
                                                   const QString& ubicazione)>;

// The reader of the warehouse `magazzino` on the archive and transaction:
// one prepared statement run once per call, every value bound, the stock
// found by the article's index (not the warehouse's, which walks the whole
// warehouse's stock); the transaction is started when it is not. Raises
// plat::DbError.
class TLettoreUbicazioniMagazzino {
public:
    TLettoreUbicazioniMagazzino(plat::Database& db, plat::Transaction& tr, const QString& magazzino);
    ~TLettoreUbicazioniMagazzino();
    TLettoreUbicazioniMagazzino(const TLettoreUbicazioniMagazzino&) = delete;
    TLettoreUbicazioniMagazzino& operator=(const TLettoreUbicazioniMagazzino&) = delete;

    std::vector<TGiacenzaUbicazione> operator()(const QString& articolo, const QString& estensione,
                                                const QString& ubicazione);
    TLetturaUbicazioni Lettura() { return [this](const QString& a, const QString& e, const QString& u) { return (*this)(a, e, u); }; }

private:
    plat::Transaction& tr_;
    QString magazzino_;
    std::unique_ptr<plat::Statement> tutte_, una_;
};

// The outcome of a proposal.
struct TEsitoUbicazioni {
    int Assegnate = 0;      // rows that took a location
    QString Errore;         // the stop of a location short of the row's quantity; empty otherwise
};

// The error of a row that took a location holding less than its quantity.
QString TestoUbicazioneInsufficiente(const QString& nriga, double disponibile);

// Runs the proposal on the rows (NRIGA, CODICEARTICOLO, ESTENSIONECODICE,
// QUANTITAINCIFRE, UBICAZIONE); a row being edited is posted first. The
// grid is not updated meanwhile; the first row is current at the end.
// Every read comes before the first change: a failed read raises what the
// reader raises with the rows unchanged.
TEsitoUbicazioni ProponiUbicazioniRighe(plat::MemTable& righe, const TLetturaUbicazioni& leggi);

} // namespace warf
