/*
 * Builds article codes out of fixed-width pieces and reads typed decimals, with no database
 * access. ComponiCodice follows the order and widths given by PartiCodice and asks its caller for
 * the text of a part, so the lookup stays outside.
 */
#include "articles/insert/RegoleInserimento.h"

#include <cmath>

#include "framework/util/Testo.h"

namespace warf {

std::vector<TParteCodice> PartiCodice(int standard)
{
    switch (standard) {
    case 1: return {{1, true, 3}, {2, true, 2}, {3, true, 3}, {4, true, 1}};
    case 2: return {{1, false, 2}, {2, false, 2}, {3, false, 4}, {4, false, 4}};
    case 3: return {{1, false, 2}, {2, false, 2}, {3, false, 3}, {4, false, 5}};
    case 4: return {{1, false, 2}, {2, false, 2}, {3, false, 5}, {4, false, 7}};
    case 5: return {{2, false, 3}, {5, false, 3}, {3, false, 3}};
    // Standard 0 and a number outside 1 .. 5 both end here.
    default: return {{1, true, 3}, {2, true, 4}, {3, false, 4}, {4, false, 4}};
    }
}

std::vector<int> ClassificazioniNecessarie(int standard)
{
    if (standard == 5) return {2, 3, 5};
    return {1, 2, 3, 4};
}

QString ComponiCodice(int standard, const std::function<QString(int, bool)>& valore)
{
    QString codice;
    for (const TParteCodice& p : PartiCodice(standard))
        codice += RiempiDestra(valore(p.Classificazione, p.Ricerca), p.Larghezza);
    return codice;
}

QString SecondoCodiceTaglia(const QString& classificazione2, const QString& descrizioneTaglia, const QString& classificazione3)
{
    if (classificazione2.isEmpty() || descrizioneTaglia.isEmpty() || classificazione3.isEmpty()) return QString();
    // "AB", "38" and "XYZW" give "AB /38 XYZ"; the last piece is cut but not filled.
    return RiempiDestra(classificazione2, 3) + QStringLiteral("/") + RiempiDestra(descrizioneTaglia, 3) +
           classificazione3.left(3);
}

bool NumeroDigitato(const QString& testo, double& valore)
{
    QString t = testo.trimmed();
    if (t.isEmpty()) return false;
    const int virgola = int(t.indexOf(QLatin1Char(',')));
    // Only one comma is replaced, so "1,2,3" becomes "1.2,3" and the conversion refuses it.
    if (virgola >= 0) t[virgola] = QLatin1Char('.');
    bool ok = false;
    valore = t.toDouble(&ok);
    return ok && std::isfinite(valore);
}

} // namespace warf
