#pragma once
// The supplier price list (LISTINO, price-list archive) kept in line with
// the article register and with the purchase movements (company archive).
//
// Every run reads each side once: the articles, the price-list rows and the
// movements it needs are fetched whole at its start and matched in memory,
// so that no statement runs per article where one read of the other archive
// serves. Each write is one statement with bound values, committed on its
// own (commit retaining) on the price-list transaction; a failed statement
// is written to the statement file, rolled back alone, reported through
// OnErrore and counted as an error only, and the run goes on.
#include <QDate>
#include <QString>
#include <QVariant>
#include <functional>
#include <vector>

#include "framework/db/ErroreSql.h"
#include "pricelists/window/AggAnaMagDaLisForm.h"

namespace plat {
class Database;
class Transaction;
class Statement;
class DbError;
}

namespace warf {

// The three operations of the article page.
enum class OperazioneSincAnagrafica {
    CreaMancanti = 0,         // rows for articles missing from their supplier's list
    CreaEAggiorna = 1,        // the same, and the unfilled columns of the rows found
    AggiornaPerIncrocio = 2,  // the unfilled columns of the list's rows, from any matching article
};

// How a LISTINO column takes an article's value.
enum class FormaValore { Testo, Prezzo, Percentuale, Data, CodiceIva };

// One column of the copy of an article into a price-list row.
struct ColonnaSinc {
    const char* listino;
    const char* anagrafica;
    FormaValore forma;
    // A price column: with "zero as no value" a stored 0 counts as unfilled.
    bool zeroNonValore = false;
};

// The copy of an article into a price-list row, in LISTINO column order.
const std::vector<ColonnaSinc>& ColonneSincListino();

// Whether a stored value of a LISTINO column counts as unfilled: NULL, an
// empty text in a text column, and, with `zeroNonValore`, a 0 in one of the
// price columns that carry the flag.
bool ColonnaNonValorizzata(const ColonnaSinc& c, const QVariant& valore, bool zeroNonValore);

// The article's value in the form of the column: a text as read (empty for
// NULL), a number rounded (prices, INFO4-6 and weight to `decimali`,
// percentages to 2; NULL as 0), the creation date (NULL stays NULL: the
// row is then valid since ever), the VAT code as a number (NULL when empty).
QVariant ValoreSinc(const ColonnaSinc& c, const QVariant& articolo, int decimali);

// The counts of a run.
struct EsitoSinc {
    int Invariati = 0, Inseriti = 0, Aggiornati = 0, Errori = 0, Trovati = 0;
};

// The filters of the movement page: an optional supplier, an optional
// article (code and extension, an absent extension equal to an empty one)
// and an optional limit date (null: no upper bound, and the rows keep
// their validity start).
struct FiltriMovimenti {
    QString Fornitore;
    QString CodiceArticolo;
    QString EstensioneArticolo;
    QDate Limite;
};

class TSincListino {
public:
    TSincListino(plat::Database& ditta, plat::Transaction& trDitta, plat::Database& listino,
                 plat::Transaction& trListino, int decimali);

    // Called after each failed write (statement already saved and rolled
    // back) with the engine's error.
    std::function<void(const plat::DbError&)> OnErrore;
    // The file a failed write goes to (empty: "Errore.sql").
    QString FileErrori;

    // The article page. `fornitore` empty: every article with a usual
    // supplier (operations 1 and 2), every row of the list (operation 3).
    EsitoSinc DaAnagrafica(OperazioneSincAnagrafica op, IncrocioCodice incrocio, const QString& fornitore,
                           bool zeroNonValore);

    // The movement page: the net purchase price of the newest rows of each
    // list key from the latest purchase (Trovati: keys of the list), and
    // the rows missing for bought article and supplier pairs (Trovati:
    // pairs bought).
    EsitoSinc AggiornaDaMovimenti(const FiltriMovimenti& f);
    EsitoSinc InserisciDaMovimenti(const FiltriMovimenti& f);

private:
    // Runs one write and commits it; false after a failure (saved, rolled
    // back, reported).
    bool scrivi(plat::Statement& s, const QString& sql, const ParametriSql& p);

    plat::Database& ditta_;
    plat::Transaction& trDitta_;
    plat::Database& listino_;
    plat::Transaction& trListino_;
    int decimali_;
};

} // namespace warf
