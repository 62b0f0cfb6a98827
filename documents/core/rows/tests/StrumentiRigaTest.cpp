// The arithmetic and texts of the row-writing commands, without archive:
// band gift quantities, one discount over three, the discount of a target
// amount, free text cut at the field's length, the second-unit tags and the
// invoice reference.
#include <gtest/gtest.h>

#include "documents/core/rows/StrumentiRiga.h"

using namespace warf;

namespace {

// Each test calls free functions with literal arguments and compares what they return, so the
// cases share no state and run in any order. The helper q decodes UTF-8, which the degree sign in
// the invoice reference needs.
QString q(const char* s) { return QString::fromUtf8(s); }

TEST(StrumentiRiga, BandGiftQuantity)
{
    // The gift is given once for each whole threshold reached, up to the allowed multiples: 13
    // holds 6 twice and gives 2 x 2 = 4, while 30 holds it five times and still gives 4.
    const struct {
        const char* quantita;
        double soglia, omaggio;
        int multipli;
        double attesa;
    } casi[] = {
        {"5", 6, 2, 2, 0},  {"6", 6, 2, 2, 2},   {"13", 6, 2, 2, 4}, {"30", 6, 2, 2, 4},
        {"9", 10, 1, 3, 0}, {"35", 10, 1, 3, 3}, {"45", 10, 1, 3, 3},
        {"50", 10, 2, -1, 2}, {"50", 10, 2, 0, 2},   // no multiples count as one
        {"6,5", 6, 2, 2, 0}, {"", 6, 2, 2, 0},      // not a whole number: 0
        {"60", 0, 2, 2, 0},                          // no threshold
    };
    for (const auto& c : casi)
        EXPECT_DOUBLE_EQ(QuantitaOmaggio(q(c.quantita), c.soglia, c.omaggio, c.multipli), c.attesa)
            << c.quantita << " / " << c.soglia << " x" << c.multipli;
}

TEST(StrumentiRiga, DiscountToolsOnTheThreeDiscounts)
{
    // The new discount goes into the first of the three that is zero, even when a later one is
    // filled.
    EXPECT_EQ(ApplicaSconto({20, 0, 0}, 10), (TScontiRiga{20, 10, 0}));
    EXPECT_EQ(ApplicaSconto({0, 5, 0}, 10), (TScontiRiga{10, 5, 0}));
    // With no free place the third discount absorbs the new one in cascade: 1 - 0.95 x 0.90 =
    // 0.145, so 14.5 and not 15.
    EXPECT_DOUBLE_EQ(ApplicaSconto({20, 10, 5}, 10).S3, 14.5);

    // The start value -1 is no expected result, so the first check fails unless the call really
    // writes the discount. The full amount is 10 x 10 = 100, and a target of 90 means 10 percent.
    double sconto = -1;
    ASSERT_TRUE(ScontoDaImporto(q("90"), 10, 10, sconto));
    EXPECT_DOUBLE_EQ(sconto, 10);
    ASSERT_TRUE(ScontoDaImporto(q("87.5"), 10, 10, sconto)) << "the first point is the decimal comma";
    EXPECT_DOUBLE_EQ(sconto, 12.5);
    EXPECT_FALSE(ScontoDaImporto(q("abc"), 10, 10, sconto));
    EXPECT_FALSE(ScontoDaImporto(q("1.000.5"), 10, 10, sconto));
}

TEST(StrumentiRiga, FreeTextCutAtTheFieldLength)
{
    const QString settanta(70, QLatin1Char('a'));
    EXPECT_EQ(LineeTestoLibero(settanta), (QStringList{QString(50, QLatin1Char('a')), QString(20, QLatin1Char('a'))}));
    EXPECT_EQ(LineeTestoLibero(q("uno\r\ndue\ntre")), (QStringList{q("uno"), q("due"), q("tre")}));
    EXPECT_EQ(LineeTestoLibero(q("a\n\nb")), (QStringList{q("a"), q(""), q("b")})) << "an empty line stays a row";
    EXPECT_TRUE(LineeTestoLibero(QString()).isEmpty());
}

TEST(StrumentiRiga, SecondUnitTagsByMode)
{
    // The form with a colon and the one with an equals sign are separate tags, and only this mode
    // writes both, on two lines. The next cases show that an empty unit drops its tag and that an
    // old equals tag is replaced, not doubled.
    EXPECT_EQ(NoteConUdm2(QString(), TModoUdm2::Entrambi, q("3"), q("KG")), q("<Q UDM2:3><UDM2:KG>\r\n<Q UDM2=3>"));
    EXPECT_EQ(NoteConUdm2(q("n"), TModoUdm2::ComandaProduzione, q("2"), QString()), q("n<Q UDM2:2>"));
    EXPECT_EQ(NoteConUdm2(q("x<Q UDM2=1>"), TModoUdm2::StampaDocumento, q("4"), q("KG")), q("x<Q UDM2=4>"));
    EXPECT_EQ(TestoRiferimentoFattura(q("12"), q("03/05/2024")), q("Rif.to a FT n° 12 del 03/05/2024"));
}

} // namespace
