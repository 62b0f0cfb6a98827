/*
 * Turns the order rows of one article into a printed line of size slots and a total.
 * ComponiGrigliaOrdF sums the pieces by size and finds the range, ComponiGrigliaTaglie lays out
 * the slots under this print's policy, and chiave lets the two meet on the same size text. The
 * last two functions write the anomalies and the total as text.
 */
#include "printing/orders/TaglieOrdF.h"

#include <cmath>
#include <map>

namespace warf {

namespace {

TPoliticaTaglie politicaOrdF()
{
    TPoliticaTaglie p;
    p.Slot = 24;
    p.Passo = 5;
    p.AmpiezzaMassima = 120;
    p.Divisore = 10;
    p.LunghezzaCodice = 10;
    p.LunghezzaEtichetta = 10;
    p.MezzaSeNonIntera = true;
    p.ScalaPiena = true;
    p.AmpiezzaSoloSenzaSet = true;
    p.SetSempreUsato = true;
    p.AvvisoSetMultipli = QStringLiteral("Articolo con taglia operativa non omogenea per le varie numerate");
    p.AvvisoSottoMinima =
        QStringLiteral("L'articolo ha una taglia operativa minima impostata più grande della numerata minima da stampare");
    p.AvvisoAmpiezza = QStringLiteral("L'articolo presenta una differenza troppo grande tra la taglia minima e la massima, quindi "
                                      "in stampa comparirà solo parzialmente");
    p.AvvisoNonNumeriche = QStringLiteral("Controllare il range taglie inserite nel documento");
    return p;
}

// A size code as the rows are matched on it: a whole number's text, else
// the text as it is.
QString chiave(const QString& t)
{
    // "36", " 36" and "036" all become "36", while "XL" stays "XL". Rows and slots must both go
    // through here, or equal sizes would miss each other.
    bool ok = false;
    const int n = t.trimmed().toInt(&ok);
    return ok ? QString::number(n) : t.trimmed();
}

} // namespace

const TPoliticaTaglie& PoliticaTaglieOrdF()
{
    static const TPoliticaTaglie p = politicaOrdF();
    return p;
}

TGrigliaOrdF ComponiGrigliaOrdF(const std::vector<TRigaTagliaOrdF>& righe, const QString& elencoSet,
                                const std::vector<TTagliaOperativa>& taglieSet)
{
    const TPoliticaTaglie& p = PoliticaTaglieOrdF();
    TGrigliaOrdF r;
    r.Slot.assign(size_t(p.Slot), TSlotStampaOrdF{});
    // The range: lowest and highest extension compared as texts, a row
    // without one standing for the fixed size.
    QString minima, massima;
    std::map<QString, double> perTaglia;
    bool primo = true;
    for (const TRigaTagliaOrdF& riga : righe) {
        r.Totale += riga.Quantita;
        const QString e = riga.Estensione.trimmed();
        const QString t = e.isEmpty() ? QString::number(kTagliaSenzaEstensione) : e;
        if (primo || t < minima) minima = t;
        if (primo || t > massima) massima = t;
        primo = false;
        // A row without extension stretches the range to 350 and counts in the total, but its
        // pieces go to no slot.
        if (!e.isEmpty()) perTaglia[chiave(e)] += riga.Quantita;
    }
    // With no rows the range is 350 to 350, so the number check below still passes.
    if (primo) minima = massima = QString::number(kTagliaSenzaEstensione);
    // An extension that is no number leaves the line without sizes.
    bool okMinima = false, okMassima = false;
    minima.toInt(&okMinima);
    massima.toInt(&okMassima);
    // The total is already summed at this point and is returned with the empty slots.
    if (!okMinima || !okMassima) {
        r.Anomalie << p.AvvisoNonNumeriche;
        return r;
    }

    const TGrigliaTaglie g = ComponiGrigliaTaglie(QString(), minima, massima, elencoSet, taglieSet, p);
    // Taken before the success check, so a failed layout still reports its reasons.
    r.Anomalie = g.Avvisi;
    if (!g.Riuscita) return r;
    for (size_t i = 0; i < g.Slot.size() && i < r.Slot.size(); ++i) {
        const TSlotTaglia& s = g.Slot[i];
        if (s.Vuoto()) continue;
        r.Slot[i].Etichetta = s.Etichetta;
        const auto it = perTaglia.find(chiave(s.Codice));
        const double q = it == perTaglia.end() ? 0 : it->second;
        // Pieces are cut, not rounded: 2.7 gives 2, and 0.5 leaves the slot without a number.
        if (q >= 1) r.Slot[i].Pezzi = int(std::floor(q));
    }
    return r;
}

QString TestoAnomalieTaglie(const std::vector<std::pair<QString, QString>>& anomalie)
{
    if (anomalie.empty()) return QString();
    QString t = QStringLiteral("Attenzione sono state rilevate delle anomalie:\n");
    for (const auto& [articolo, testo] : anomalie)
        t += QStringLiteral("- \"") + articolo + QStringLiteral("\": ") + testo + QLatin1Char('\n');
    return t;
}

QString TestoTotalePezzi(double totale)
{
    // Fifteen significant digits hide the binary remainder of a sum: 0.1 + 0.2 gives "0,3".
    return QString::number(totale, 'g', 15).replace(QLatin1Char('.'), QLatin1Char(','));
}

} // namespace warf
