#pragma once
// Supplier orders from the reorder proposals ("Crea &Ord."): one order per
// supplier of the proposals, or one order for the supplier preselected by
// the last calculation, one row per proposal, priced by the configured
// order of price sources. Each order is stored whole or not at all.
#include <QDate>
#include <QString>
#include <functional>

class QWidget;

namespace plat {
class Database;
class Statement;
class Transaction;
}

namespace warf {

class TDataModuleWarf;

// The price sources of a row, tried in the configured order.
enum class TFontePrezzoOrdF { Listino = 0, UltimoAcquisto = 1, Anagrafica = 2 };

// A priority setting: a whole number as typed; empty or not a number: the
// default. Values outside the three sources are kept (they end the search
// with price 0).
int PrioritaOrdF(const QString& valore, int predefinita);

// The supplier price list's price of the article (`codiceCliFor` the
// supplier's article code, empty matching rows without one): on the first
// row by ID, a list price other than 0 with its three discounts, else a
// net purchase price other than 0 (discounts untouched); false when neither.
// `s` is a statement on the price list, kept for the run: its preparation
// serves every row.
bool DaListino(plat::Statement& s, const QString& fornitore, const QString& codice, const QString& estensione,
               const QString& codiceCliFor, double& prezzo, double& sconto1, double& sconto2, double& sconto3);

// The price of the newest purchase from the supplier (causals of supplier
// movements, any warehouse, price above 0), from `dal` on when valid; false
// when none. `s` is a statement on the company archive, kept for the run.
bool DaMovMag(plat::Statement& s, const QString& fornitore, const QString& codice, const QString& estensione,
              const QDate& dal, double& prezzo);

struct TOpzioniOrdiniRiordino {
    // One order for the supplier of the last calculation; otherwise one per
    // supplier of the proposals.
    bool Preselezionato = false;
    QString FornitorePreselezionato;
    QDate Oggi = QDate::currentDate();
    // "RiordinoCodRiport" = "1" takes each row's supplier article code from
    // the supplier's price list (else the article's second code stays).
    bool CodiceDaListino = true;

    // The orders of the extended inquiry: one per supplier, the article's
    // second code as the supplier's code whatever "RiordinoCodRiport" says.
    static TOpzioniOrdiniRiordino Estese(const QDate& oggi = QDate::currentDate())
    {
        TOpzioniOrdiniRiordino o;
        o.Oggi = oggi;
        o.CodiceDaListino = false;
        return o;
    }
};

class TOrdiniRiordino {
public:
    // `finestra` owns the progress window (null: none is shown).
    TOrdiniRiordino(TDataModuleWarf& dm, QWidget* finestra);

    // The whole run with its questions and messages; the number of orders
    // stored whole, all committed together at the end of the run. A
    // refusal, a failure or a cancel stops it: the order being filled is
    // undone, header included; the orders finished before it stay.
    int Crea(const TOpzioniOrdiniRiordino& opzioni);

    // Called after each proposal priced, with the proposals done: a test
    // seam; answering false cancels, as the progress window's Annulla does.
    std::function<bool(int fatte)> DopoRiga;

private:
    TDataModuleWarf& dm_;
    QWidget* finestra_;
};

} // namespace warf
