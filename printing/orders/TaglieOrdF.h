#pragma once
// The size grid of the supplier order's second layout: one printed line per
// article, its 24 size slots from the shared size-slot builder
// (printing/core/GrigliaTaglie.h) under this print's ladder policy, the
// pieces of each slot and the article's total. No archive, no widget: the
// filler reads the rows and the operative set, and shows the anomalies.
#include <QString>
#include <optional>
#include <utility>
#include <vector>

#include "printing/core/GrigliaTaglie.h"

namespace warf {

// The ladder of this print: 24 slots from the lowest size (lowered by 5
// when it is not a whole size), steps of 5, every slot filled; a span over
// 120 between the lowest and the highest size is an anomaly of an article
// without one operative set; a set with sizes is always used, its first
// size above the lowest one being an anomaly.
const TPoliticaTaglie& PoliticaTaglieOrdF();

// The size an order row without extension stands for in the range.
inline constexpr int kTagliaSenzaEstensione = 350;

// One order row of the article: its extension (empty: none) and quantity.
struct TRigaTagliaOrdF {
    QString Estensione;
    double Quantita = 0;
};

struct TSlotStampaOrdF {
    QString Etichetta;          // empty: an empty slot
    std::optional<int> Pezzi;   // whole pieces, none below 1
};

struct TGrigliaOrdF {
    std::vector<TSlotStampaOrdF> Slot;   // always the policy's number
    double Totale = 0;                   // every row of the article
    QStringList Anomalie;                // their texts, in the order noted
};

// The line of an article. `elencoSet` is the list of the distinct operative
// sets of its variants ("," between several, empty for none), `taglieSet`
// the sizes of the one set (codes are size values) as read; a set that
// could not be read is passed with no sizes. A set's slot takes the rows
// whose extension is its size value; a ladder slot the rows of that size.
// An extension that is not a number is one more anomaly, the slots stay
// empty and the total still counts.
TGrigliaOrdF ComponiGrigliaOrdF(const std::vector<TRigaTagliaOrdF>& righe, const QString& elencoSet,
                                const std::vector<TTagliaOperativa>& taglieSet);

// The warning of the anomalies of a fill: the heading, then one
// `- "article": text` line each; empty when there is none.
QString TestoAnomalieTaglie(const std::vector<std::pair<QString, QString>>& anomalie);

// The total as printed: the system's number with a decimal comma, no
// trailing zeros ("12", "7,5").
QString TestoTotalePezzi(double totale);

} // namespace warf
