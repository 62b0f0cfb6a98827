/*
 * Works out selling prices, reads typed weights, dates the end of duplicate rows and lists the
 * recalculation periods. The price, weight and date functions depend on their arguments alone. The
 * two readers run on the caller's database and transaction and neither commit nor roll back, so
 * the caller decides when that transaction ends.
 */
#include "inventory/regularisation/CalcoliRegolarizzazione.h"

#include <cmath>
#include <map>

#include "framework/util/Testo.h"
#include "platform/db/Database.h"
#include "platform/db/Statement.h"
#include "platform/format/Format.h"
#include "warehouse/recalc/PeriodoApertura.h"

namespace warf {

namespace {

// One discount of the cascade on a price: nothing left of a price at 0.
double sconta(double prezzo, double sconto)
{
    if (prezzo <= 0) return 0;
    return sconto > 0 ? prezzo * (100 - sconto) / 100 : prezzo;
}

} // namespace

PrezzoVenditaRicalcolato PrezzoVenditaDaSconti(double listino, double netto, double ricarico, double sconto1,
                                               double sconto2, double sconto3, int decimali)
{
    PrezzoVenditaRicalcolato r;
    if (sconto1 > 0) {
        const double p1 = listino > 0 ? listino * (100 - sconto1) / 100 : 0;
        const double p = sconta(sconta(p1, sconto2), sconto3);
        r.prezzo = Arrotonda(decimali, p);
        // The mark-up comes from the unrounded p, not from r.prezzo. A list price of 100 with
        // discounts 10, 5 and 0 goes to 90 and then 85.5; over a net cost of 60 that is a mark-up
        // of 42.5.
        r.ricarico = Arrotonda(decimali, netto > 0 ? p * 100 / netto - 100 : 0);
        return r;
    }
    double p = 0;
    // On this path r.ricarico stays unset. A net cost of 80 with a mark-up of 25 gives 100; a
    // mark-up of 0 or less leaves the net cost as the price.
    if (netto > 0) p = ricarico > 0 ? netto * (100 + ricarico) / 100 : netto;
    r.prezzo = Arrotonda(decimali, p);
    return r;
}

std::optional<double> LeggiPesoFisso(const QString& testo)
{
    const QString t = testo.trimmed();
    // A dot anywhere refuses the text before the conversion, so "1.5" gives nullopt however
    // strToFloat would read it.
    if (t.isEmpty() || t.contains(QLatin1Char('.'))) return std::nullopt;
    double v = 0;
    if (!plat::strToFloat(t, v)) return std::nullopt;
    // ANAMAG.PESO keeps eleven digits before the comma and four after: a
    // larger weight has no place in the column.
    if (!std::isfinite(v) || std::abs(v) >= 1e11 - 5e-5) return std::nullopt;
    return v;
}

std::vector<QDate> FiniAssegnazioniMultiple(const std::vector<QDate>& inizi)
{
    std::vector<QDate> fini(inizi.size());
    // Starting at 1 leaves the newest row's end null and keeps i - 1 in range on empty input.
    // Starts of 10 March and 1 February end the second row on 9 March; a null start just before a
    // row leaves that row open.
    for (size_t i = 1; i < inizi.size(); ++i)
        if (inizi[i - 1].isValid()) fini[i] = inizi[i - 1].addDays(-1);
    return fini;
}

std::optional<std::pair<int, int>> AperturaNonCodificata(plat::Database& db, plat::Transaction& tr)
{
    plat::Statement s(&db, &tr);
    s.setSql(QStringLiteral(
        "SELECT FIRST 1 P.MAGAZZINO, P.IDAPERTURA FROM (SELECT DISTINCT MAGAZZINO, IDAPERTURA FROM PROGMAG "
        "WHERE IDAPERTURA > 0) P WHERE NOT EXISTS (SELECT 1 FROM APERTUREMAG A WHERE A.MAGAZZINO = P.MAGAZZINO "
        "AND A.IDAPERTURA = P.IDAPERTURA) ORDER BY P.MAGAZZINO, P.IDAPERTURA"));
    s.execQuery();
    std::optional<std::pair<int, int>> r;
    if (!s.eof()) r = std::make_pair(s.field(0).asInteger(), s.field(1).asInteger());
    s.close();
    return r;
}

std::vector<PeriodoRicalcoloTotale> PeriodiRicalcoloTotale(plat::Database& db, plat::Transaction& tr,
                                                           const QDate& oggi)
{
    std::vector<std::pair<int, int>> coppie;
    {
        plat::Statement s(&db, &tr);
        s.setSql(QStringLiteral("SELECT DISTINCT MAGAZZINO, IDAPERTURA FROM PROGMAG ORDER BY MAGAZZINO, IDAPERTURA"));
        for (s.execQuery(); !s.eof(); s.next()) coppie.emplace_back(s.field(0).asInteger(), s.field(1).asInteger());
        s.close();
    }
    std::map<int, std::vector<AperturaMagazzino>> aperture;
    std::vector<PeriodoRicalcoloTotale> r;
    for (const auto& [magazzino, id] : coppie) {
        auto it = aperture.find(magazzino);
        // Each warehouse's openings are read once and kept for its other pairs.
        if (it == aperture.end()) it = aperture.emplace(magazzino, LeggiAperture(db, tr, magazzino)).first;
        const PeriodoApertura p = PeriodoDellApertura(it->second, id, oggi);
        // Opening 0 gets a null start whatever period was found for it.
        r.push_back({magazzino, id, id == 0 ? QDate() : p.inizio, p.fine});
    }
    return r;
}

} // namespace warf
