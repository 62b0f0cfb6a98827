#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "bench/Precisione.h"

using namespace banco;

// The ranks that bound the median with 95 % confidence, as the binomial
// tables give them: none below six runs, the least and the greatest at six
// and seven.
TEST(Precisione, TheIntervalsRanksAreTheBinomialTables)
{
    struct Caso {
        int corse, rango;
    };
    for (const Caso& c : std::vector<Caso>{{0, 0}, {5, 0}, {6, 1}, {7, 1}, {25, 8}, {80, 31}, {100, 40}, {200, 86}})
        EXPECT_EQ(RangoIntervallo(c.corse), c.rango) << c.corse << " runs";
}

// The interval takes the iterations' own ratios in order of size, whatever
// order they ran in, leaves out an iteration whose floor took no time, as
// the figure does, and is none for sides not paired or too few runs.
TEST(Precisione, TheIntervalIsTheRatiosOfItsRanks)
{
    // 25 iterations, ratios 0.88, 0.89, ... 1.12, run in reverse order.
    std::vector<double> lavoro, pavimento;
    for (int i = 24; i >= 0; --i) {
        pavimento.push_back(10);
        lavoro.push_back(10 * (0.88 + 0.01 * i));
    }
    IntervalloMediana r = Intervallo(lavoro, pavimento);
    ASSERT_TRUE(r.valido());
    EXPECT_EQ(r.Corse, 25);
    EXPECT_NEAR(r.Basso, 0.95, 1e-12);   // rank 8
    EXPECT_NEAR(r.Alto, 1.05, 1e-12);    // rank 18

    // A floor of no time is not a run: 24 left, ranks 7 and 18.
    pavimento[0] = 0;
    r = Intervallo(lavoro, pavimento);
    EXPECT_EQ(r.Corse, 24);
    EXPECT_EQ(r.Rango, 7);
    EXPECT_NEAR(r.Basso, 0.94, 1e-12);
    EXPECT_NEAR(r.Alto, 1.05, 1e-12);

    pavimento.pop_back();
    EXPECT_FALSE(Intervallo(lavoro, pavimento).valido());
    EXPECT_FALSE(Intervallo({1, 1, 1, 1, 1}, {1, 1, 1, 1, 1}).valido());
}

// What the error stream says of a figure: whether every ratio in its
// interval reads within the goal, above it, or on both sides, and whether
// the figure's second decimal holds across the interval.
TEST(Precisione, TheIntervalSaysWhetherTheGoalAndTheSecondDecimalHold)
{
    struct Caso {
        const char* nome;
        double basso, alto, goal;
        const char* esito;
        bool decimale;
    };
    const std::vector<Caso> casi = {
        {"narrow at the floor", 0.996, 1.004, 1, "every ratio in it reads within the goal", true},
        {"a hundredth wide", 0.996, 1.006, 1, "both sides of the goal", false},
        {"its lower bound a hundredth below", 0.994, 1.004, 1, "every ratio in it reads within the goal", false},
        {"below the goal", 0.97, 0.99, 1, "every ratio in it reads within the goal", false},
        {"above the goal", 1.006, 1.03, 1, "every ratio in it reads above the goal", false},
        {"just above 1.01 of a goal 1.3", 1.28, 1.31, 1.3, "both sides of the goal", false},
    };
    for (const Caso& c : casi) {
        // 25 iterations: the interval's two ranks (8 and 18) at its bounds,
        // the figure (the median, rank 13) halfway between.
        Banco::Esito e;
        for (int i = 0; i < 25; ++i) {
            const double r = i < 8 ? c.basso : i >= 17 ? c.alto : (c.basso + c.alto) / 2;
            e.Pavimenti.push_back(4);
            e.Lavori.push_back(4 * r);
        }
        e.Appaiato = (c.basso + c.alto) / 2;
        testing::internal::CaptureStderr();
        const IntervalloMediana i = DettaglioIntervallo("prova", e, c.goal);
        const std::string detto = testing::internal::GetCapturedStderr();
        EXPECT_NEAR(i.Basso, c.basso, 1e-12) << c.nome;
        EXPECT_NEAR(i.Alto, c.alto, 1e-12) << c.nome;
        EXPECT_NE(detto.find(c.esito), std::string::npos) << c.nome << ": " << detto;
        EXPECT_EQ(detto.find("second decimal holds") != std::string::npos, c.decimale) << c.nome << ": " << detto;
    }
}
