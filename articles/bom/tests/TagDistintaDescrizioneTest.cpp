// The kit-row texts: heads and closings as the explosion writes them, and
// what the readers take back from a description.
#include <gtest/gtest.h>

#include "articles/bom/TagDistintaDescrizione.h"
#include "framework/context/TabXForm.h"
#include "framework/db/ErroreSql.h"
#include "framework/entry/Apertura.h"
#include "platform/db/Statement.h"
#include "testing/articles/ArticoliProva.h"

using namespace warf::distinta;

namespace {

// Checks the fixed-width texts that mark the start and end of a kit among the rows: composing
// them, reading them back, and finding one kind with a LIKE mask in a real archive. A head is
// three mark characters, the code in 15 places, an asterisk, the extension in 3 places, three more
// marks and the quantity, which therefore starts at index 25. The marks depend on the mode, and
// the reader recovers the kind from them.
TEST(KitRowTexts, HeadsOfEveryMarkedModeAndTheirClosings)
{
    // Modes 7 and 8 give the same head and closing. An empty extension leaves three blanks, while
    // "0" is written out as "0  ". In the last case the quantity -2 follows the three dashes of
    // the mark, which makes four dashes in a row.
    const struct {
        int modo;
        const char *codice, *estensione, *quantita, *testata, *chiusura;
    } casi[] = {
        {1, "ART1", "", "12", "***ART1           *   ---12", "***"},
        {2, "ART1", "0", "2,5", "***ART1           *0  ***2,5", "***"},
        {5, "ART1", "0", "3", "***ART1           *0  ###3", "***"},
        {7, "ART1", "", "12", "<**ART1           *   **>12", "<*>"},
        {8, "ART1", "", "12", "<**ART1           *   **>12", "<*>"},
        // Code cut to 15, extension to 3.
        {2, "ABCDEFGHIJKLMNOPQ", "XYZW", "1", "***ABCDEFGHIJKLMNO*XYZ***1", "***"},
        // A code of exactly 15 fills its place.
        {1, "ABCDEFGHIJKLMNO", "S", "-2", "***ABCDEFGHIJKLMNO*S  ----2", "***"},
    };
    for (const auto& c : casi) {
        TipoTestataKit tipo{};
        // ASSERT and not EXPECT: for a mode without a head there is no kind to go on with.
        ASSERT_TRUE(TipoTestataDiModo(c.modo, tipo)) << c.modo;
        const QString t = ComponiTestataKit(tipo, QString::fromLatin1(c.codice), QString::fromLatin1(c.estensione),
                                            QString::fromLatin1(c.quantita));
        EXPECT_EQ(t, QString::fromLatin1(c.testata)) << c.modo << " " << c.codice;
        EXPECT_EQ(ChiusuraKit(tipo), QString::fromLatin1(c.chiusura)) << c.modo;
    }
    // These modes mark no kit, so there is no head to write for them; callers have to look at the
    // result before using tipo.
    for (int modo : {0, 3, 4, 6, 9}) {
        TipoTestataKit tipo{};
        EXPECT_FALSE(TipoTestataDiModo(modo, tipo)) << modo;
    }
    // The quantity as a number: the shortest decimal text with the comma.
    EXPECT_EQ(ComponiTestataKit(TipoTestataKit::SenzaPrezzi, QStringLiteral("ART1"), QStringLiteral("0"), 2.5),
              QStringLiteral("***ART1           *0  ***2,5"));
    // A whole number is written without decimals: 4.0 becomes "4", not "4,0".
    EXPECT_EQ(ComponiTestataKit(TipoTestataKit::SoloImpianto, QStringLiteral("ART1"), QString(), 4.0),
              QStringLiteral("***ART1           *   ---4"));
}

TEST(KitRowTexts, ReadingTakesKindCodeExtensionAndAQuantityOfDigitsOnly)
{
    // The quantity text is kept as it stands, but the number is set only if it is all digits: "12"
    // gives 12, while "2,5" and "-2" give 0. Unknown marks such as "..." still make a head, of
    // kind Sconosciuto, with code and quantity read as usual.
    const struct {
        const char* descrizione;
        bool testata;
        TipoTestataKit tipo;
        const char *codice, *estensione, *testoQuantita;
        double quantita;
    } casi[] = {
        {"***ART1           *   ---12", true, TipoTestataKit::SoloImpianto, "ART1", "", "12", 12},
        {"***ART1           *0  ***2,5", true, TipoTestataKit::SenzaPrezzi, "ART1", "0", "2,5", 0},
        {"***ART1           *0  ***1,5", true, TipoTestataKit::SenzaPrezzi, "ART1", "0", "1,5", 0},
        {"***ART1           *0  ###7", true, TipoTestataKit::SoloImpiantoPrezzo, "ART1", "0", "7", 7},
        {"<**ART1           *S  **>12", true, TipoTestataKit::NoScaricoEsplosione, "ART1", "S", "12", 12},
        {"***ART1           *0  ...4", true, TipoTestataKit::Sconosciuto, "ART1", "0", "4", 4},
        // Signs, blanks and an empty quantity are not all digits.
        {"<**ART1           *   **>-2", true, TipoTestataKit::NoScaricoEsplosione, "ART1", "", "-2", 0},
        {"<**ART1           *   **> 3", true, TipoTestataKit::NoScaricoEsplosione, "ART1", "", " 3", 0},
        {"***ART1           *0  ***", true, TipoTestataKit::SenzaPrezzi, "ART1", "0", "", 0},
        // A short head: whatever stands there, trimmed.
        {"***AB", true, TipoTestataKit::Sconosciuto, "AB", "", "", 0},
        // Closings and ordinary texts are never heads.
        {"***", false, TipoTestataKit::Sconosciuto, "", "", "", 0},
        {"<*>", false, TipoTestataKit::Sconosciuto, "", "", "", 0},
        {"<**", false, TipoTestataKit::Sconosciuto, "", "", "", 0},
        {"Maglia **ART1", false, TipoTestataKit::Sconosciuto, "", "", "", 0},
        {"", false, TipoTestataKit::Sconosciuto, "", "", "", 0},
    };
    for (const auto& c : casi) {
        const TTestataKit t = LeggiTestataKit(QString::fromLatin1(c.descrizione));
        SCOPED_TRACE(c.descrizione);
        EXPECT_EQ(t.Testata, c.testata);
        EXPECT_EQ(t.Tipo, c.tipo);
        EXPECT_EQ(t.Codice, QString::fromLatin1(c.codice));
        EXPECT_EQ(t.Estensione, QString::fromLatin1(c.estensione));
        EXPECT_EQ(t.TestoQuantita, QString::fromLatin1(c.testoQuantita));
        // Exact comparison is fine here, as the expected values are small whole numbers.
        EXPECT_EQ(t.Quantita, c.quantita);
    }
    for (const char* d : {"***", "<*>"}) EXPECT_TRUE(EChiusuraKit(QString::fromLatin1(d))) << d;
    // A closing must match in full: one trailing blank is enough for it not to count.
    for (const char* d : {"*** ", "<*> ", "<**", "***ART1           *   ---12", ""})
        EXPECT_FALSE(EChiusuraKit(QString::fromLatin1(d))) << d;
}

TEST(KitRowTexts, TheModeTwoMaskFindsOnlyModeTwoHeadsInTheArchive)
{
    testing_support::ArticoliProva a(false);
    warf::TTabXForm* ctx = (*a.modulo())->Contesto();
    plat::Transaction tr(&ctx->IBDatabase1);
    tr.start();
    plat::Statement st(&ctx->IBDatabase1, &tr);
    // Lets Firebird do the matching, since the mask is meant for LIKE. RDB$DATABASE holds exactly
    // one row, so the count is 1 on a match and 0 otherwise.
    auto trova = [&](const QString& descrizione) {
        // The CAST gives the parameter a type; compared only with another parameter it would have
        // none.
        warf::ImpostaIstruzione(st, QStringLiteral("SELECT COUNT(*) FROM RDB$DATABASE WHERE CAST(:D AS VARCHAR(100)) LIKE :M"),
                                {{QStringLiteral("D"), descrizione}, {QStringLiteral("M"), MascheraTestataSenzaPrezzi()}});
        st.execQuery();
        const bool r = st.field(0).asInteger() == 1;
        // Closed so that the same statement can run again for the next text.
        st.close();
        return r;
    };
    // The result of TipoTestataDiModo is not looked at, so this may be called only with modes that
    // have a head, as 1, 2, 5 and 7 below.
    auto testata = [](int modo, const char* codice, const char* est) {
        TipoTestataKit tipo{};
        TipoTestataDiModo(modo, tipo);
        return ComponiTestataKit(tipo, QString::fromLatin1(codice), QString::fromLatin1(est), QStringLiteral("2"));
    };
    EXPECT_TRUE(trova(testata(2, "ART1", "0")));
    // The 20 characters are cut to 15 when the head is composed, so the marks stay in their places
    // and the mask still fits.
    EXPECT_TRUE(trova(testata(2, "ABCDEFGHIJKLMNOPQRST", "")));
    // Modes 1 and 5 differ from mode 2 only in the marks before the quantity, mode 7 also in those
    // at the start.
    for (int modo : {1, 5, 7}) EXPECT_FALSE(trova(testata(modo, "ART1", "0"))) << modo;
    EXPECT_FALSE(trova(QStringLiteral("***")));
    // Both groups of asterisks are there, but not at the fixed distance of a head, so the mask
    // must not take it.
    EXPECT_FALSE(trova(QStringLiteral("***ART1***")));
    tr.commit();
}

} // namespace
