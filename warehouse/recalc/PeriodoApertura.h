#pragma once
// The period of an opening of a warehouse: the dates over which the
// progressive rows of that opening are computed. It starts at the opening's
// date (no lower bound for opening 0, the stock before any recorded
// opening) and ends where the next opening's closing took its stock: the
// linked closing date of the next opening (the one with the earliest date
// among those with a higher id), else the day before that opening's date;
// the newest opening ends today. Opening 0 follows the same rule against the
// first opening, so a gap that a closing left between its closing and
// opening dates is counted in neither period.
#include <QDate>
#include <vector>

namespace plat {
class Database;
class Transaction;
}

namespace warf {

struct AperturaMagazzino {
    int id = 0;
    QDate dataApertura;            // null: undated
    QDate dataChiusuraCollegata;   // null: no closing produced it
};

struct PeriodoApertura {
    QDate inizio;   // null: no lower bound
    QDate fine;
};

// The period of opening `idApertura` among the openings of one warehouse
// (any order); `oggi` ends the newest.
PeriodoApertura PeriodoDellApertura(const std::vector<AperturaMagazzino>& aperture, int idApertura,
                                    const QDate& oggi);

// The APERTUREMAG rows of the warehouse, read on the transaction (which must
// be running); raises plat::DbError.
std::vector<AperturaMagazzino> LeggiAperture(plat::Database& db, plat::Transaction& tr, int magazzino);

} // namespace warf
