/*
 * Checks when stamp duty is due on a document. LeggiParametriBollo first turns the three settings
 * texts into two numbers and a code, then BolloDovuto weighs them against the document's own stamp
 * text, the stamp amount already there and the sum of its exempt rows. Each case passes through
 * both steps, so a failure may lie in the reading or in the rule.
 */
#include <gtest/gtest.h>

#include "documents/core/rows/BolloDocumento.h"

using namespace warf;

TEST(BolloDovuto, OnlyWhenTheExemptRowsPassTheMinimum)
{
    struct Caso {
        const char *minimo, *valore, *codice, *bollo;
        double art15a, somma;
        bool dovuto;
    } casi[] = {
        {"77,47", "2,00", "81", "", 0, 77.47, false},       // exactly the minimum
        {"77,47", "2,00", "81", "", 0, 40.0 + 37.47, false}, // the same as a sum of stored amounts
        {"77,47", "2,00", "81", "", 0, 77.48, true},
        {"77.47", "2", "81", "", 0, 100, true},             // a point reads as well
        {"100", "2", "81", "", 0, 100.0005, false},         // within a thousandth of the minimum
        {"100", "2", "81", "", 0, 100.01, true},
        {"77,47", "2", "81", "No Bollo", 0, 100, false},
        {"77,47", "2", "81", " No Bollo ", 0, 100, false},
        {"77,47", "2", "81", "Bollo", 0, 100, true},
        {"77,47", "2", "81", "", 2, 100, false},            // already has one
        {"77,47", "2", "", "", 0, 100, false},              // no exempt code
        {"abc", "2", "81", "", 0, 100, false},              // not a number: 0
        {"0", "2", "81", "", 0, 500, false},
        {"77,47", "0", "81", "", 0, 100, false},
        {"77,47", "", "81", "", 0, 100, false},
    };
    for (const Caso& c : casi) {
        SCOPED_TRACE(std::string(c.minimo) + "/" + c.valore + "/" + c.codice + "/" + c.bollo + "/" +
                     std::to_string(c.art15a) + "/" + std::to_string(c.somma));
        // Text that is no number reads as 0, and a minimum of 0 switches the duty off: with "0"
        // even a sum of 500 owes nothing.
        const TParametriBollo p = LeggiParametriBollo(c.minimo, c.valore, c.codice);
        EXPECT_EQ(BolloDovuto(p, c.bollo, c.art15a, c.somma), c.dovuto);
    }
    // Outer spaces are dropped from numbers and code alike.
    const TParametriBollo p = LeggiParametriBollo(" 77,47 ", "2,00", " 81 ");
    EXPECT_DOUBLE_EQ(p.MinimoPerBollo, 77.47);
    EXPECT_DOUBLE_EQ(p.ValBolli, 2);
    EXPECT_EQ(p.CodiceIVAEsenzione, QStringLiteral("81"));
}
