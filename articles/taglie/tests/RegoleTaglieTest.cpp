// The rules of the size register without a window: caption, size boxes,
// search criteria (run on a real archive for the quote rule) and the
// macro-family items.
#include <gtest/gtest.h>

#include "articles/taglie/RegoleTaglie.h"
#include "framework/context/TabXForm.h"
#include "framework/db/ErroreSql.h"
#include "platform/db/Statement.h"
#include "platform/format/Format.h"
#include "warehouse/data/DMWarf.h"
#include "testing/articles/ArticoliProva.h"

using namespace warf;
using namespace warf::taglie;

TEST(RegoleTaglie, CaptionNamesUserCompanyAndWarehouse)
{
    EXPECT_EQ(TitoloRegistro("mario", "DITTA", "1", "Sede"),
              "Anagrafica magazzino - Utente: mario - Ditta: DITTA - Magazzino: 1 (Sede)");
}

TEST(RegoleTaglie, SizeBoxesShowTheFirst24WithTheStockInFiveCharacters)
{
    plat::setLibraryFormats();
    const struct {
        double giacenza;
        const char* testo;
    } casi[] = {{5, "    5"}, {123456, "12345"}, {0, "    0"}, {-3, "   -3"}, {1.5, "  1,5"}, {12345, "12345"}};
    for (const auto& c : casi) EXPECT_EQ(TestoGiacenza(c.giacenza), c.testo) << c.giacenza;

    std::vector<TRigaTaglia> righe;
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

TEST(RegoleTaglie, SearchCriteriaAreBoundAndMatchTheStoredAcuteAccent)
{
    const TFrammentoSql f = CriteriRicerca("ab", "", "f1");
    EXPECT_EQ(f.Riepilogo, "UPPER(CODICE) LIKE %AB%;UPPER(FORNITORE) LIKE %F1%;");
    EXPECT_EQ(f.Parametri.size(), 2u);
    EXPECT_FALSE(f.Testo.contains("AB"));
    const TFrammentoSql vuoto = CriteriRicerca("", "", "");
    EXPECT_TRUE(vuoto.Testo.isEmpty());
    EXPECT_TRUE(vuoto.Riepilogo.isEmpty());

    // A typed quote finds the description stored with "´".
    testing_support::ArticoliProva a(false);
    a.exec("INSERT INTO ANAMAG (ID, CODICE, ESTENSIONE, DESCRIZIONE1) VALUES (1, 'GIL', 'S', 'Gilet d´epoca')");
    a.exec("INSERT INTO ANAMAG (ID, CODICE, ESTENSIONE, DESCRIZIONE1) VALUES (2, 'GIL2', 'S', 'Gilet')");
    const TFrammentoSql q = CriteriRicerca("", "d'ep", "");
    EXPECT_EQ(q.Riepilogo, "UPPER(DESCRIZIONE1) LIKE %D'EP%;");
    ASSERT_EQ(q.Parametri.size(), 1u);
    TTabXForm* ctx = (*a.modulo())->Contesto();
    plat::Transaction tr(&ctx->IBDatabase1);
    tr.start();
    plat::Statement st(&ctx->IBDatabase1, &tr);
    ImpostaIstruzione(st, "SELECT LIST(CODICE) FROM ANAMAG WHERE 1=1 " + q.Testo, q.Parametri);
    st.execQuery();
    EXPECT_EQ(st.field(0).asString(), "GIL");
}

TEST(RegoleTaglie, MacroFamilyItemsGiveTheirCodeBack)
{
    EXPECT_EQ(VoceMacrofamiglia("TESS", "Tessuti"), "TESS       - Tessuti");
    EXPECT_EQ(CodiceMacrofamiglia(VoceMacrofamiglia("TESS", "Tessuti")), "TESS");
    EXPECT_EQ(CodiceMacrofamiglia(VoceMacrofamiglia("ABCDEFGHIJ", "Dieci")), "ABCDEFGHIJ");
    EXPECT_EQ(CodiceMacrofamiglia(""), "");
}
