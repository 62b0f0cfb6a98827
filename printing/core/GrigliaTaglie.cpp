/*
 * Builds the slots of a size grid from an article's smallest and largest size.
 * ComponiGrigliaTaglie first offers the operative set to daSet and, when that returns false, falls
 * back on the numeric ladder of scala. Both work on one TGrigliaTaglie whose slots are already
 * sized and blank; daSet replaces them only when it accepts the set, so a refused set leaves
 * nothing behind for the ladder but its warning. Warnings therefore add up across the two steps.
 */
#include "printing/core/GrigliaTaglie.h"

#include <cstdlib>

namespace warf {

namespace {

TPoliticaTaglie politicaDDT()
{
    TPoliticaTaglie p;
    p.AvvisoSetMultipli = QStringLiteral("Attenzione: l'articolo %1 ha una taglia operativa non omogenea per tutte le taglie: "
                                         "verrà dunque calcolato un elenco standard di taglie");
    p.AvvisoSetNonTrovato = QStringLiteral("Attenzione: l'articolo %1 ha la taglia operativa %2 che non è stata trovata");
    p.AvvisoOltreMassima = QStringLiteral("Attenzione: l'articolo %1 nel testo del documento eccede il limite superiore previsto "
                                          "per la sua taglia operativa");
    p.AvvisoSottoMinima = QStringLiteral("Attenzione: l'articolo %1 nel testo del documento eccede il limite inferiore previsto "
                                         "per la sua taglia operativa");
    p.AvvisoAmpiezza = QStringLiteral("Attenzione: l'articolo %1 ha troppa differenza tra la taglia minima e massima quindi "
                                      "non comparirà interamente nel report!");
    p.AvvisoNonNumeriche = QStringLiteral("Attenzione: per l'articolo %1 non è possibile calcolare un elenco standard di taglie "
                                          "(rilevati valori non numerici)");
    return p;
}

// A size as a whole number; `ok` false when it is not one.
int numeroTaglia(const QString& t, bool* ok)
{
    return t.trimmed().toInt(ok);
}

// Plain replacement instead of QString::arg, because most texts carry no %2: arg would log a
// missing-marker warning for them.
QString conArticolo(const QString& modello, const QString& articolo, const QString& set = QString())
{
    QString t = modello;
    t.replace(QStringLiteral("%1"), articolo);
    t.replace(QStringLiteral("%2"), set);
    return t;
}

// Notes a warning of the policy (none when its text is empty).
void avvisa(TGrigliaTaglie& g, const QString& modello, const QString& articolo, const QString& set = QString())
{
    if (!modello.isEmpty()) g.Avvisi << conArticolo(modello, articolo, set);
}

// Whether a size is a half one under the policy.
bool mezza(int t, const TPoliticaTaglie& p)
{
    // With the default digit 5 and divisor 10, 385 is a half size and 383 is not; with
    // MezzaSeNonIntera 383 is one too.
    return p.MezzaSeNonIntera ? t % p.Divisore != 0 : t % p.Divisore == p.CifraMezzaTaglia;
}

// True only once the set's sizes stand in the grid; each false return has passed through avvisa
// first and sends the caller to the ladder.
bool daSet(TGrigliaTaglie& g, const QString& articolo, const QString& minima, const QString& massima, const QString& elenco,
           const std::vector<TTagliaOperativa>& taglie, const TPoliticaTaglie& p)
{
    if (elenco.contains(QLatin1Char(','))) {
        avvisa(g, p.AvvisoSetMultipli, articolo);
        return false;
    }
    if (taglie.empty()) {
        avvisa(g, p.AvvisoSetNonTrovato, articolo, elenco.trimmed());
        return false;
    }
    std::vector<TSlotTaglia> slot(size_t(p.Slot));
    int bassa = 0, alta = 0;
    bool prima = true;
    // The range is taken over the whole set, even the sizes past the last slot, while only the
    // first p.Slot sizes get a column.
    for (size_t i = 0; i < taglie.size(); ++i) {
        bool ok = false;
        int n = numeroTaglia(taglie[i].Codice, &ok);
        // A code that is not a number counts as 0. A set S, M, L so has the range 0 to 0, and an
        // article sized S to L, read as 0 as well, lies within it and keeps the set.
        if (!ok) n = 0;
        if (prima || n < bassa) bassa = n;
        if (prima || n > alta) alta = n;
        prima = false;
        if (i < slot.size()) slot[i] = {taglie[i].Codice.trimmed().left(p.LunghezzaCodice), taglie[i].Etichetta.left(p.LunghezzaEtichetta)};
    }
    bool ok = false;
    if (p.SetSempreUsato) {
        // The set's first size above the article's lowest: told, still used.
        const int prima = numeroTaglia(taglie.front().Codice, &ok);
        bool okMinima = false;
        const int n = numeroTaglia(minima, &okMinima);
        if (ok && okMinima && prima > n) avvisa(g, p.AvvisoSottoMinima, articolo);
        g.Slot = std::move(slot);
        return true;
    }
    // For a set from 350 to 420 and an article from 340 to 430, the transport-note policy warns of
    // the upper bound and stops; the orders' policy goes on and warns of the lower one too. Either
    // way the set is dropped.
    bool fuori = false;
    if (numeroTaglia(massima, &ok) > alta) {
        avvisa(g, p.AvvisoOltreMassima, articolo);
        fuori = true;
        if (!p.EntrambiLimiti) return false;
    }
    if (numeroTaglia(minima, &ok) < bassa) {
        avvisa(g, p.AvvisoSottoMinima, articolo);
        fuori = true;
    }
    if (fuori) return false;
    g.Slot = std::move(slot);
    return true;
}

// With the default policy, 360 to 420 gives 14 slots: 360 "36", 365 "1/2" and so on up to 425
// "1/2"; the other ten stay blank.
void scala(TGrigliaTaglie& g, const QString& articolo, const QString& minima, const QString& massima, bool controllaAmpiezza,
           const TPoliticaTaglie& p)
{
    bool okBassa = false, okAlta = false;
    int bassa = numeroTaglia(minima, &okBassa);
    int alta = numeroTaglia(massima, &okAlta);
    // A size of 0 is refused like a text; the slots stay blank and Riuscita tells the caller so.
    if (!okBassa || !okAlta || bassa == 0 || alta == 0) {
        avvisa(g, p.AvvisoNonNumeriche, articolo);
        g.Riuscita = false;
        return;
    }
    // A low size of 365 starts the ladder at 360, so that the first "1/2" has its whole size
    // before it.
    if (mezza(bassa, p)) bassa -= p.Passo;
    if (p.ScalaPiena) {
        // Tested before `alta` is overwritten with the end of the full ladder, otherwise the
        // article's own span would be lost.
        if (controllaAmpiezza && std::abs(alta - bassa) > p.AmpiezzaMassima) avvisa(g, p.AvvisoAmpiezza, articolo);
        alta = bassa + p.Passo * (p.Slot - 1);
    } else {
        // The closing half size is added before the span is measured: 300 to 410 becomes 415 and
        // just fits in 115, while 300 to 420 becomes 425 and is cut back to 415. The cut is made
        // even when the warning is not wanted.
        if (alta % p.Divisore == 0) alta += p.Passo;
        if (alta - bassa > p.AmpiezzaMassima) {
            alta = bassa + p.AmpiezzaMassima;
            if (controllaAmpiezza) avvisa(g, p.AvvisoAmpiezza, articolo);
        }
    }
    for (int i = 0; i < p.Slot; ++i) {
        const int t = bassa + p.Passo * i;
        if (t > alta) break;
        const QString etichetta = mezza(t, p) ? p.EtichettaMezzaTaglia : QString::number(t / p.Divisore);
        g.Slot[size_t(i)] = {QString::number(t).left(p.LunghezzaCodice), etichetta.left(p.LunghezzaEtichetta)};
    }
}

} // namespace

const TPoliticaTaglie& PoliticaTaglieDDT()
{
    static const TPoliticaTaglie p = politicaDDT();
    return p;
}

const TPoliticaTaglie& PoliticaTaglieOrdini()
{
    // Starts from the transport-note policy, so a change made there reaches the orders as well.
    static const TPoliticaTaglie p = [] {
        TPoliticaTaglie o = politicaDDT();
        o.EntrambiLimiti = true;
        return o;
    }();
    return p;
}

TGrigliaTaglie ComponiGrigliaTaglie(const QString& articolo, const QString& minima, const QString& massima,
                                    const QString& elencoSet, const std::vector<TTagliaOperativa>& taglieSet,
                                    const TPoliticaTaglie& politica)
{
    TGrigliaTaglie g;
    // Sized before anything else because scala writes the slots by index.
    g.Slot.assign(size_t(politica.Slot < 0 ? 0 : politica.Slot), TSlotTaglia{});
    const QString set = elencoSet.trimmed();
    if (!set.isEmpty() && daSet(g, articolo, minima, massima, elencoSet, taglieSet, politica)) return g;
    // Without one set: none, or several.
    const bool senzaSet = set.isEmpty() || set.contains(QLatin1Char(','));
    // Under AmpiezzaSoloSenzaSet an article whose single set was refused gets the ladder without
    // the span warning.
    scala(g, articolo, minima, massima, senzaSet || !politica.AmpiezzaSoloSenzaSet, politica);
    return g;
}

} // namespace warf
