#pragma once
// The size columns of a size-grid print: one function that turns an
// article's smallest and largest size (article extensions) and, when the
// article names one, its operative size set into a fixed number of slots,
// each with the size code the rows are matched on and the label printed
// above the column. No archive, no widget: the caller reads the sizes and
// the set, shows the warnings and sums the pieces of each slot.
//
// What differs between the prints that use it (how many slots, the step of
// the ladder, how wide it may be, how codes and labels are cut and written,
// the texts of the warnings) is a policy; a print with another ladder gives
// its own policy, never a second builder.
#include <QString>
#include <QStringList>
#include <vector>

namespace warf {

// One size of an operative size set, in the set's order: the size code
// (the article extension) and its label.
struct TTagliaOperativa {
    QString Codice;
    QString Etichetta;
};

// One slot of the grid; both empty for an empty slot.
struct TSlotTaglia {
    QString Codice;
    QString Etichetta;
    bool Vuoto() const { return Codice.isEmpty() && Etichetta.isEmpty(); }
};

struct TPoliticaTaglie {
    int Slot = 24;
    // The ladder of numeric sizes: a step, the widest span from the first
    // to the last size, the size digit that marks a half size and the
    // divisor that turns a whole size into its label.
    int Passo = 5;
    int AmpiezzaMassima = 115;
    int CifraMezzaTaglia = 5;
    int Divisore = 10;
    QString EtichettaMezzaTaglia = QStringLiteral("1/2");
    // Cuts of the size code and the label.
    int LunghezzaCodice = 3;
    int LunghezzaEtichetta = 10;
    // Every size that is not a whole one (not a multiple of the divisor)
    // is a half size, and a low size that is not whole starts the ladder
    // one step lower; otherwise only the half-size digit does.
    bool MezzaSeNonIntera = false;
    // The ladder fills every slot from the low size, whatever the high
    // one; too wide a span only warns. Otherwise the ladder ends at the
    // high size (a whole one taking one more step) and is cut to the span.
    bool ScalaPiena = false;
    // The span is checked only for an article without one operative set.
    bool AmpiezzaSoloSenzaSet = false;
    // A set with sizes is always used: a low size below the set's first
    // one only warns (the high size is not checked). Otherwise a size
    // outside the set's range drops the set for the ladder.
    bool SetSempreUsato = false;
    // Both bounds of the set are checked, each with its warning, before the
    // set is dropped; otherwise the check stops at the first one exceeded.
    bool EntrambiLimiti = false;
    // Warnings: %1 the article, %2 the set; an empty text warns nothing.
    QString AvvisoSetMultipli, AvvisoSetNonTrovato, AvvisoOltreMassima, AvvisoSottoMinima, AvvisoAmpiezza, AvvisoNonNumeriche;
};

// The ladder of the transport-note size grid: 24 slots, sizes in tenths
// stepping by 5 (a size ending in 5 is a half size), at most 115 apart.
const TPoliticaTaglie& PoliticaTaglieDDT();
// The ladder of the orders' size grids: the note's, both bounds of an
// operative set checked (an article may exceed both, and is told both).
const TPoliticaTaglie& PoliticaTaglieOrdini();

struct TGrigliaTaglie {
    std::vector<TSlotTaglia> Slot;   // always the policy's number of slots
    QStringList Avvisi;              // in the order they arose
    // False when no grid can be made (sizes that are not numbers): the
    // last warning says why.
    bool Riuscita = true;
};

// The grid of an article. `elencoSet` is the list of the distinct
// operative sets of the article's rows as read (several joined by ","),
// `taglieSet` the sizes of that set (empty when it has none, or when
// there is no set). A set gives the slots when there is exactly one, it
// has sizes and the article's sizes lie within them; otherwise (after its
// warning) the numeric ladder from the smallest to the largest size.
TGrigliaTaglie ComponiGrigliaTaglie(const QString& articolo, const QString& minima, const QString& massima,
                                    const QString& elencoSet, const std::vector<TTagliaOperativa>& taglieSet,
                                    const TPoliticaTaglie& politica = PoliticaTaglieDDT());

} // namespace warf
