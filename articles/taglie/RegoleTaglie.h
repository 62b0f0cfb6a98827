#pragma once
// The rules of the register of articles kept in sizes that need no window:
// the size boxes of the detail page and the sale markup.
#include <QString>
#include <vector>

namespace warf::taglie {

// One size row of an article as read (size label, NULL when the size is
// missing from its set, and the present stock).
struct TRigaTaglia {
    QString Etichetta;
    double Giacenza = 0;
};
// The boxes shown: at most this many, in the rows' order.
constexpr int kCaselleTaglie = 24;
struct TCasellaTaglia {
    QString Etichetta, Giacenza;
};
// The boxes of the first 24 rows: the label, and the stock in the plain
// number format right-aligned in 5 characters (a longer text keeps its
// first 5).
std::vector<TCasellaTaglia> CaselleTaglie(const std::vector<TRigaTaglia>& righe);
QString TestoGiacenza(double giacenza);

// The sale markup of a net purchase price and a sale price, in percent,
// rounded to `decimali` decimals with halves to even; 0 when either price
// is zero.
double RicaricoVendita(double netto, double vendita, int decimali);

} // namespace warf::taglie
