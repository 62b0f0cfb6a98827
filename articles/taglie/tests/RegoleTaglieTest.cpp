// The rules of the size register without a window: the size boxes, the
// sale markup and the picture fitted to the pages' view.
#include <gtest/gtest.h>

#include "articles/data/ImmagineArticolo.h"
#include "articles/taglie/RegoleTaglie.h"
#include "platform/format/Format.h"

using namespace warf;
using namespace warf::taglie;

TEST(RegoleTaglie, SizeBoxesShowTheFirst24WithTheStockInFiveCharacters)
{
    plat::setLibraryFormats();
    // A text longer than five characters loses its end, not its beginning: 123456 reads 12345, the
    // same as a stock of 12345.
    const struct {
        double giacenza;
        const char* testo;
    } casi[] = {{5, "    5"}, {123456, "12345"}, {0, "    0"}, {-3, "   -3"}, {1.5, "  1,5"}, {12345, "12345"}};
    for (const auto& c : casi) EXPECT_EQ(TestoGiacenza(c.giacenza), c.testo) << c.giacenza;

    std::vector<TRigaTaglia> righe;
    // Labels run from 36 to 65 and the stock equals the index, so the last box kept, index 23,
    // must read 59.
    for (int i = 0; i < 30; ++i) righe.push_back({QString::number(36 + i), double(i)});
    righe[1].Etichetta.clear(); // a size outside its set
    const auto caselle = CaselleTaglie(righe);
    ASSERT_EQ(caselle.size(), 24u);
    EXPECT_EQ(caselle.front().Etichetta, "36");
    EXPECT_EQ(caselle[1].Etichetta, "");
    EXPECT_EQ(caselle[1].Giacenza, "    1");
    EXPECT_EQ(caselle.back().Etichetta, "59");
    EXPECT_TRUE(CaselleTaglie({}).empty());
}

TEST(RegoleTaglie, MarkupIsRoundedHalfToEvenAndZeroWithoutEitherPrice)
{
    // 8 to 9 is exactly 12.5 percent: one decimal keeps it, and none rounds the half to the even
    // 12, not 13. A sale below the net price gives a negative markup, 40 to 30 being -25.
    const struct {
        double netto, vendita;
        int decimali;
        double ricarico;
    } casi[] = {{50, 80, 2, 60}, {0, 80, 2, 0}, {50, 0, 2, 0}, {3, 4, 2, 33.33}, {8, 9, 1, 12.5}, {8, 9, 0, 12},
                {40, 30, 2, -25}, {1e-13, 5, 2, 0}};
    for (const auto& c : casi)
        EXPECT_DOUBLE_EQ(RicaricoVendita(c.netto, c.vendita, c.decimali), c.ricarico) << c.netto << " " << c.vendita;
}

TEST(RegoleTaglie, PicturesAreFittedToTheDetailPagesView)
{
    // The detail and edit pages draw into 200 x 150.
    const struct {
        QSize immagine, atteso;
    } casi[] = {{{1000, 600}, {185, 111}}, {{400, 400}, {150, 150}}, {{120, 90}, {120, 90}}, {{200, 100}, {200, 100}}, {{201, 100}, {181, 90}},
                {{0, 0}, {}}};
    // A picture that fits is not enlarged: 120 x 90 stays as it is. One pixel too wide, 201 x 100
    // becomes 181 x 90, and an empty picture gives an invalid size.
    for (const auto& c : casi)
        EXPECT_EQ(immagine::DimensioniDisegno(c.immagine, {200, 150}), c.atteso) << c.immagine.width() << "x" << c.immagine.height();
}
