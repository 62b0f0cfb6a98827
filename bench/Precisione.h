#pragma once
// How far a figure can be trusted: the interval that holds the true median
// of an iteration's own ratio (work over floor, run back to back) with 95 %
// confidence, read from the runs alone. The count of runs below the true
// median is binomial (n, 1/2) whatever the runs' distribution, so the
// ratios of ranks j and n + 1 - j, j the largest rank with at most 2.5 % of
// that count below it, bound it (at least 95 %, six runs at least). A goal
// of 1 for a work equal to its floor is read as met only where every ratio
// in the interval reads 1.00: a figure whose interval holds 1.00 and 1.01
// says nothing of its second decimal, however many runs it took.
#include <algorithm>
#include <cmath>
#include <vector>

#include "bench/Banco.h"

namespace banco {

struct IntervalloMediana {
    double Basso = 0, Alto = 0;   // the two bounds, 0 when there is none
    int Rango = 0, Corse = 0;     // j (from 1) and n: the bounds are the ratios of ranks j and n + 1 - j
    bool valido() const { return Rango > 0; }
};

// The rank j of the lower bound among `n` sorted values (from 1): the
// largest j whose binomial tail P(count < j) stays within 2.5 %; 0 when
// even the least value leaves more (fewer than six values).
inline int RangoIntervallo(int n)
{
    if (n < 1) return 0;
    const double logMezzo = n * std::log(0.5);
    double coda = 0;
    int j = 0;
    for (int i = 0; i < n; ++i) {
        // P(count = i) = C(n, i) / 2^n, from its logarithm.
        const double p = std::exp(std::lgamma(n + 1.0) - std::lgamma(i + 1.0) - std::lgamma(n - i + 1.0) + logMezzo);
        if (coda + p > 0.025) break;
        coda += p;
        j = i + 1;
    }
    return j;
}

// The interval of the median of the iterations' own ratios, `lavoro[i]`
// over `pavimento[i]` (the iterations whose floor took no time left out,
// as the figure leaves them out); none when the two sides are not paired.
inline IntervalloMediana Intervallo(const std::vector<double>& lavoro, const std::vector<double>& pavimento)
{
    IntervalloMediana r;
    if (lavoro.size() != pavimento.size()) return r;
    std::vector<double> rapporti;
    for (size_t i = 0; i < lavoro.size(); ++i)
        if (pavimento[i] > 0) rapporti.push_back(lavoro[i] / pavimento[i]);
    std::sort(rapporti.begin(), rapporti.end());
    r.Corse = int(rapporti.size());
    r.Rango = RangoIntervallo(r.Corse);
    if (!r.valido()) return r;
    r.Basso = rapporti[size_t(r.Rango - 1)];
    r.Alto = rapporti[size_t(r.Corse - r.Rango)];
    return r;
}

// The reading of a ratio as a figure prints it: its hundredths.
inline long Lettura(double rapporto) { return std::lround(rapporto * 100); }

// The interval of the figure `nome` (Banco::Misure's runs) on the error
// stream, beside what it says of the figure as printed (two decimals):
// whether every ratio in the interval reads as the figure does, and
// whether every one reads within the goal, none does, or the interval
// holds readings on both sides of it (the runs do not decide the goal).
inline IntervalloMediana DettaglioIntervallo(const char* nome, const Banco::Esito& e, double goal)
{
    const IntervalloMediana i = Intervallo(e.Lavori, e.Pavimenti);
    if (!i.valido()) {
        Banco::Dettaglio("%s: too few runs (%d) for the interval of its figure", nome, i.Corse);
        return i;
    }
    const long obiettivo = Lettura(goal);
    const char* esito = Lettura(i.Alto) <= obiettivo  ? "every ratio in it reads within the goal"
                        : Lettura(i.Basso) > obiettivo ? "every ratio in it reads above the goal"
                                                       : "it holds readings on both sides of the goal: the runs do not "
                                                         "decide it";
    const bool letto = Lettura(i.Basso) == Lettura(e.Appaiato) && Lettura(i.Alto) == Lettura(e.Appaiato);
    Banco::Dettaglio("%s: 95 %% interval of the figure %.3f to %.3f (the runs' ratios of ranks %d and %d of %d); %s; "
                     "%s",
                     nome, i.Basso, i.Alto, i.Rango, i.Corse + 1 - i.Rango, i.Corse, esito,
                     letto ? "the figure's second decimal holds across it" : "the figure's second decimal is not its own");
    return i;
}

} // namespace banco
