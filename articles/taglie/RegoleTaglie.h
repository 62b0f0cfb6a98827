#pragma once
// The rules of the register of articles kept in sizes that need no window:
// its caption, the size boxes of the detail page, the search criteria and
// the macro-family items of the clothing bill.
#include <QString>
#include <vector>

#include "articles/register/ListaMag.h"

namespace warf::taglie {

// The register's caption: user, company, warehouse code and description.
QString TitoloRegistro(const QString& utente, const QString& ditta, const QString& magazzino,
                       const QString& descrizioneMagazzino);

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

// The search of the register: parts of the code, of the first
// description and of the supplier code, each a bound containment condition
// on ANAMAG, with the readable summary.
TFrammentoSql CriteriRicerca(const QString& codice, const QString& descrizione, const QString& fornitore);

// A macro-family item of the clothing bill: the code filled with blanks to
// 10, " - ", the description; and the code back from an item.
QString VoceMacrofamiglia(const QString& codice, const QString& descrizione);
QString CodiceMacrofamiglia(const QString& voce);

} // namespace warf::taglie
