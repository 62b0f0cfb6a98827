#pragma once
// Supplier orders from the reorder proposals ("Crea &Ord."): one order per
// supplier of the proposals, or one order for the supplier preselected by
// the last calculation, one row per proposal, priced by the configured
// order of price sources. Each order is stored whole or not at all.
#include <QDate>
#include <QString>
#include <QStringList>
#include <functional>
#include <map>
#include <optional>
#include <vector>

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

// The price sources of the articles of one order, read for the whole order
// by a few statements (blocks of codes) instead of one look-up per row,
// with the results each look-up would give.
class TPrezziOrdineRiordino {
public:
    // `listino` runs on the supplier price list (null: there is none),
    // `movimenti` on the company archive; both are kept for the run, so that
    // their preparation serves every order. `dal`: purchases from that day
    // on only (invalid: any day).
    TPrezziOrdineRiordino(plat::Statement* listino, plat::Statement& movimenti, const QDate& dal);

    // Reads what the look-ups below answer for the articles `codici` of the
    // order to `fornitore`, forgetting the previous order's: the price-list
    // rows, and the purchases (read only for the articles whose price the
    // sources before it did not give).
    void LeggiListino(const QString& fornitore, const QStringList& codici);
    void LeggiAcquisti(const QString& fornitore, const QStringList& codici);

    // The supplier's article code of the first price-list row (by ID) of the
    // article, its extension compared with none as empty; empty when none.
    QString CodiceListino(const QString& codice, const QString& estensione) const;
    // The price list's price on the first row (by ID) of the article, its
    // extension (empty: none) and the supplier's article code (`codiceCliFor`,
    // empty matching rows without one): a list price other than 0 with its
    // three discounts, else a net purchase price other than 0 (discounts
    // untouched); false when neither.
    bool DaListino(const QString& codice, const QString& estensione, const QString& codiceCliFor, double& prezzo,
                   double& sconto1, double& sconto2, double& sconto3) const;
    // The price of the newest purchase (date, then ID) from the supplier:
    // causals of supplier movements, any warehouse, price above 0; false
    // when none.
    bool DaMovMag(const QString& codice, const QString& estensione, double& prezzo) const;

private:
    struct RigaListino {
        std::optional<QString> Estensione;   // without trailing blanks; none: null
        QString CodiceCliFor;
        qint64 Id = 0;
        double Netto = 0, Listino = 0, Sconto1 = 0, Sconto2 = 0, Sconto3 = 0;
    };
    plat::Statement* listino_;
    plat::Statement& movimenti_;
    QDate dal_;
    // By article code without trailing blanks, the rows in ID order.
    std::map<QString, std::vector<RigaListino>> righe_;
    // By code and extension (none: null), the newest purchase's price.
    std::map<std::pair<QString, std::optional<QString>>, double> acquisti_;
};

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
