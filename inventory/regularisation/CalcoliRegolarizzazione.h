#pragma once
// The arithmetic and the reads of the regularisation jobs, apart from any
// window: the selling price from the base sales discounts or from the net
// cost and the mark-up, the fixed weight as the user types it, the closing
// dates of duplicate open rows of a net price list, and the periods of the
// total progressive recalculation.
#include <QDate>
#include <QString>
#include <optional>
#include <utility>
#include <vector>

namespace plat {
class Database;
class Transaction;
}

namespace warf {

// The new selling price of an article and, when the discounts gave it, its
// new mark-up (nullopt: the mark-up is kept).
struct PrezzoVenditaRicalcolato {
    double prezzo = 0;
    std::optional<double> ricarico;
};

// From the supplier's list price, the net cost plus charges, the sales
// mark-up and the three base discounts: with a first discount above 0 the
// list price less the discounts in cascade (0 without a list price) and the
// mark-up over the net cost (0 without one); otherwise the net cost raised
// by the mark-up. Both rounded half away from zero to `decimali`.
PrezzoVenditaRicalcolato PrezzoVenditaDaSconti(double listino, double netto, double ricarico, double sconto1,
                                               double sconto2, double sconto3, int decimali);

// A fixed weight as typed (decimal comma, no grouping); nullopt when it is
// not a number or does not fit the article's weight column.
std::optional<double> LeggiPesoFisso(const QString& testo);

// The end dates of the rows of one article in a net list, the rows given
// newest first by start date: each older row ends the day before the start
// of the row just newer than it; the newest keeps no end (null date).
std::vector<QDate> FiniAssegnazioniMultiple(const std::vector<QDate>& inizi);

// One period of the total recalculation: a warehouse's opening as PROGMAG
// holds it, with its dates (null start: no lower bound).
struct PeriodoRicalcoloTotale {
    int magazzino = 0;
    int idApertura = 0;
    QDate inizio;
    QDate fine;
};

// The first (warehouse, opening) of PROGMAG above opening 0 that has no
// APERTUREMAG row; nullopt when every one has.
std::optional<std::pair<int, int>> AperturaNonCodificata(plat::Database& db, plat::Transaction& tr);

// Every (warehouse, opening) of PROGMAG in order, each with the period of
// its opening among the warehouse's openings (the newest ends `oggi`).
std::vector<PeriodoRicalcoloTotale> PeriodiRicalcoloTotale(plat::Database& db, plat::Transaction& tr,
                                                           const QDate& oggi);

} // namespace warf
