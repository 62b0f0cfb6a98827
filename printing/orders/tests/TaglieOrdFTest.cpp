// The size grid of the supplier order's second layout, builder alone: the
// ladder, the operative set, the anomalies and their warning, as tables.
#include <gtest/gtest.h>

#include "printing/orders/TaglieOrdF.h"

using namespace warf;

namespace {

// The slots as "label:pieces" joined by "|" up to the last filled one;
// no pieces show as "-", an empty slot as "".
QString slot(const TGrigliaOrdF& g)
{
    QStringList l;
    for (const TSlotStampaOrdF& s : g.Slot)
        l << (s.Etichetta.isEmpty() && !s.Pezzi ? QString() : s.Etichetta + QLatin1Char(':') + (s.Pezzi ? QString::number(*s.Pezzi) : QStringLiteral("-")));
    while (!l.isEmpty() && l.back().isEmpty()) l.removeLast();
    return l.join(QLatin1Char('|'));
}

std::vector<TRigaTagliaOrdF> righe(std::initializer_list<std::pair<const char*, double>> r)
{
    std::vector<TRigaTagliaOrdF> v;
    for (const auto& [e, q] : r) v.push_back({QLatin1String(e), q});
    return v;
}

} // namespace

TEST(TaglieOrdF, TheLadderRunsTwentyFourSlotsFromTheLowestSize)
{
    struct Caso {
        std::vector<TRigaTagliaOrdF> righe;
        const char* inizio;   // the first slots
        const char* ultima;   // the label of slot 24
        const char* anomalia; // empty: none
        double totale;
    };
    const Caso casi[] = {
        // 375 is not a whole size: the ladder starts at 370.
        {righe({{"375", 2}, {"380", 3.6}, {"395", 1}}), "37:-|1/2:2|38:3|1/2:-|39:-|1/2:1|40:-", "1/2", "", 6.6},
        // No extension: from 350, no pieces in any slot, the total counts.
        {righe({{"", 4}}), "35:-|1/2:-|36:-", "1/2", "", 4},
        // Spread 130: told; the ladder still stops at slot 24 (515).
        {righe({{"400", 1}, {"530", 1}}), "40:1|1/2:-|41:-", "1/2",
         "L'articolo presenta una differenza troppo grande tra la taglia minima e la massima, quindi in stampa comparirà solo "
         "parzialmente",
         2},
        // A spread of exactly 120 is no anomaly; a size of 0 pieces prints none.
        {righe({{"380", 0}, {"500", 0.5}}), "38:-|1/2:-", "1/2", "", 0.5},
    };
    for (const Caso& c : casi) {
        SCOPED_TRACE(c.inizio);
        const TGrigliaOrdF g = ComponiGrigliaOrdF(c.righe, QString(), {});
        ASSERT_EQ(g.Slot.size(), 24u);
        EXPECT_TRUE(slot(g).startsWith(QString::fromUtf8(c.inizio))) << slot(g).toStdString();
        // Every slot has its size, the 24th 115 above the first.
        EXPECT_EQ(g.Slot.back().Etichetta, QLatin1String(c.ultima));
        EXPECT_EQ(slot(g).count(QLatin1Char('|')), 23);
        EXPECT_EQ(g.Anomalie, *c.anomalia ? QStringList{QString::fromUtf8(c.anomalia)} : QStringList{});
        EXPECT_DOUBLE_EQ(g.Totale, c.totale);
    }
    // The spread case prints 400 to 515: the piece of 530 has no slot.
    const TGrigliaOrdF g = ComponiGrigliaOrdF(righe({{"400", 1}, {"530", 1}}), QString(), {});
    int pezzi = 0;
    for (const TSlotStampaOrdF& s : g.Slot) pezzi += s.Pezzi.value_or(0);
    EXPECT_EQ(pezzi, 1);
}

TEST(TaglieOrdF, AnOperativeSetIsUsedWheneverItHasSizes)
{
    const std::vector<TTagliaOperativa> set{{QStringLiteral("400"), QStringLiteral("S")},
                                            {QStringLiteral("410"), QStringLiteral("M")},
                                            {QStringLiteral("420"), QStringLiteral("L")}};
    struct Caso {
        const char* elenco;
        std::vector<TTagliaOperativa> taglie;
        std::vector<TRigaTagliaOrdF> righe;
        const char *slot, *anomalia;
    };
    const Caso casi[] = {
        {"TG1", set, righe({{"410", 2}, {"420", 1}}), "S:-|M:2|L:1", ""},
        // Its first size above the lowest row: told, the set still prints, without the 380.
        {"TG1", set, righe({{"380", 5}, {"400", 1}}), "S:1|M:-|L:-",
         "L'articolo ha una taglia operativa minima impostata più grande della numerata minima da stampare"},
        // Two sets among the variants: told, the ladder instead.
        {"TG1,TG2", set, righe({{"380", 1}}), "38:1|1/2:-|39:-", "Articolo con taglia operativa non omogenea per le varie numerate"},
        // A set without sizes (or not read): the ladder, no anomaly, no spread check.
        {"TG9", {}, righe({{"380", 1}, {"530", 1}}), "38:1|1/2:-", ""},
    };
    for (const Caso& c : casi) {
        SCOPED_TRACE(c.slot);
        const TGrigliaOrdF g = ComponiGrigliaOrdF(c.righe, QLatin1String(c.elenco), c.taglie);
        EXPECT_TRUE(slot(g).startsWith(QLatin1String(c.slot))) << slot(g).toStdString();
        EXPECT_EQ(g.Anomalie, *c.anomalia ? QStringList{QString::fromUtf8(c.anomalia)} : QStringList{});
    }
    EXPECT_EQ(slot(ComponiGrigliaOrdF(righe({{"410", 2}}), QStringLiteral("TG1"), set)), QStringLiteral("S:-|M:2|L:-"));
}

TEST(TaglieOrdF, AnExtensionThatIsNoNumberLeavesTheSlotsEmptyAndIsOneAnomaly)
{
    const TGrigliaOrdF g = ComponiGrigliaOrdF(righe({{"380", 1}, {"XL", 2}}), QString(), {});
    EXPECT_EQ(slot(g), QString());
    EXPECT_EQ(g.Anomalie, QStringList{QStringLiteral("Controllare il range taglie inserite nel documento")});
    EXPECT_DOUBLE_EQ(g.Totale, 3);

    EXPECT_EQ(TestoAnomalieTaglie({}), QString());
    EXPECT_EQ(TestoAnomalieTaglie({{QStringLiteral("GIACCA"), QStringLiteral("uno")}, {QStringLiteral("PANT"), QStringLiteral("due")}}),
              QStringLiteral("Attenzione sono state rilevate delle anomalie:\n- \"GIACCA\": uno\n- \"PANT\": due\n"));
    EXPECT_EQ(TestoTotalePezzi(7.5), QStringLiteral("7,5"));
    EXPECT_EQ(TestoTotalePezzi(12), QStringLiteral("12"));
}
