// The classification lists of the article pages, read in one statement.
#include <gtest/gtest.h>

#include "articles/data/ListeClassificazioni.h"
#include "testing/articles/ArticoliProva.h"
#include "warehouse/data/DMWarf.h"

using namespace warf;

namespace {
QString testo(const std::vector<TVoceClassificazione>& voci)
{
    QStringList r;
    for (const TVoceClassificazione& v : voci) r << v.Codice + QLatin1Char('/') + v.Descrizione + QLatin1Char('/') + v.Descrizione1;
    return r.join(QLatin1Char('|'));
}
} // namespace

// Each list in its order, codes when asked, an empty list present; a list
// whose table is missing comes back empty and the others whole.
TEST(ListeClassificazioni, EachListInItsOrderAndAMissingTableLeavesOnlyItsListEmpty)
{
    testing_support::ArticoliProva a(false);
    a.exec("INSERT INTO CLASSIFICAZIONE1 (CODICE, DESCRIZIONE, DESCRIZIONE1) VALUES (2, 'VITI', 'Viteria')");
    a.exec("INSERT INTO CLASSIFICAZIONE1 (CODICE, DESCRIZIONE, DESCRIZIONE1) VALUES (1, 'BULL', 'Bulloneria')");
    a.exec("INSERT INTO CLASSIFICAZIONE3 (CODICE, DESCRIZIONE, DESCRIZIONE1) VALUES (7, 'ROSSO', 'Rosso')");
    a.exec("DROP TABLE CLASSIFICAZIONE2");
    TTabXForm& ctx = *a.dm(a.modulo())->Contesto();
    auto liste = LeggiListeClassificazioni(ctx, {1, 3, 4}, true);
    ASSERT_EQ(liste.size(), 3u);
    EXPECT_EQ(testo(liste[1]), "1/BULL/Bulloneria|2/VITI/Viteria");
    EXPECT_EQ(testo(liste[3]), "7/ROSSO/Rosso");
    EXPECT_TRUE(liste[4].empty());
    EXPECT_EQ(testo(LeggiListeClassificazioni(ctx, {3}, false)[3]), "/ROSSO/Rosso");
    liste = LeggiListeClassificazioni(ctx, {1, 2, 3}, true);
    EXPECT_EQ(testo(liste[1]), "1/BULL/Bulloneria|2/VITI/Viteria");
    EXPECT_TRUE(liste[2].empty());
    EXPECT_EQ(testo(liste[3]), "7/ROSSO/Rosso");
}
