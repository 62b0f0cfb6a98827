#pragma once
// The preferred suppliers of the articles, recomputed from the purchases
// recorded since the current opening, the article's present suppliers and
// the supplier price list, and written into the article register
// (FORNITORE, then INFO1, INFO2, INFO3), with one LOGRICFORNPREF row per
// run.
//
// A run reads each source once, before it writes: the suppliers, the
// chosen articles, the purchases since the opening (one statement, summed
// in memory) and the price list (one aggregate statement on the price-list
// archive); it then writes
// one update per article and the log row in one transaction, committed at
// the end. An update the database refuses is reported and its article
// skipped; a failed read, or a cancel, leaves nothing written.
#include <QDate>
#include <QString>
#include <QStringList>
#include <array>
#include <functional>
#include <vector>

namespace plat {
class Database;
class Transaction;
}

namespace warf {

class Schema;

// The log table and its generator, created by the window when missing (the
// supplier block FORNITO.BLOCCO is added to the existing supplier table).
void DichiaraSchemaFornitoriPref(Schema& s);

// The purchases of one article from one supplier: the quantity bought and
// the latest purchase (its date, and the ID of that day's last movement).
struct AcquistiFornitore {
    QString fornitore;
    double quantita = 0;
    QDate ultimaData;
    qint64 ultimoId = 0;
};

// One supplier of the article's price-list rows, with its lowest list
// price (`conPrezzo` false when none of its rows states one).
struct PrezzoFornitore {
    QString fornitore;
    double prezzo = 0;
    bool conPrezzo = false;
};

// The candidates of one article, as they are offered.
struct CandidatiFornitori {
    bool primoUltimoAcquisto = false;
    std::vector<AcquistiFornitore> acquisti;   // any order
    QStringList attuali;                       // usable present suppliers, FORNITORE first
    std::vector<PrezzoFornitore> listino;      // any order, blocked ones already left out
};

using SlotFornitori = std::array<QString, 4>;

// The four slots: with `primoUltimoAcquisto` the supplier of the latest
// purchase (latest date, then that day's last-recorded movement), then the
// purchase suppliers by quantity (largest first; equal quantities: the
// later purchase first, then the code), then the present suppliers in
// order, then the price-list suppliers by lowest price (suppliers without a
// price after those with one; equal prices by code). A supplier goes into
// the first empty slot once; an empty code is never offered.
SlotFornitori ClassificaFornitori(const CandidatiFornitori& c);

// The choices of a run.
struct ParametriRicalcolo {
    int numeroFornitori = 1;             // N, 1 to 4: the slots written
    QString causali;                     // the causal text as typed
    bool primoUltimoAcquisto = false;
    std::array<QString, 3> classificazioni;  // DESCRIZIONE filters, empty: none
    QString magazzino;                   // current warehouse and opening
    QString idApertura;
    QDate data;                          // date of the run (log row)
};

struct EsitoRicalcolo {
    int articoli = 0, aggiornati = 0, errori = 0, senzaFornitore = 0;
    bool logScritto = false;
    bool annullato = false;
};

class TRicalcoloFornitoriPref {
public:
    TRicalcoloFornitoriPref(plat::Database& ditta, plat::Database* listino);

    // Lines for the window's run log ("Errore: ...", "Articolo: ... nessun
    // fornitore trovato").
    std::function<void(const QString&)> Registra;
    // Called after each article with the articles done and their total;
    // false cancels the run (nothing is written).
    std::function<bool(qint64, qint64)> Avanzamento;
    // The statement file of a failed write (empty: "Errore.sql").
    QString FileErrori;

    // The run on a transaction of its own (concurrency, no wait): a
    // conflict with another user's change fails at once. Raises
    // plat::DbError when a read fails (nothing written).
    EsitoRicalcolo Esegui(const ParametriRicalcolo& p);

    // The article filter's statement, for diagnosis and tests.
    static QString TestoArticoli(const std::array<QString, 3>& classificazioni);

private:
    plat::Database& ditta_;
    plat::Database* listino_;
};

} // namespace warf
