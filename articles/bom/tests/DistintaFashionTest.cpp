// The rules of the clothing bill of materials on a real archive: row
// numbers without gaps after a deletion, a failed renumbering undone, the
// number of a new row, the values stored as NULL, and the component checks.
#include <gtest/gtest.h>

#include "articles/bom/DistintaFashion.h"
#include "framework/context/TabXForm.h"
#include "platform/db/Database.h"
#include "testing/articles/ArticoliProva.h"
#include "warehouse/data/DMWarf.h"

using namespace warf;
using namespace warf::fashion;

namespace {

// Calls the functions that read and write DISTINT rows on a database and compares what plain SQL
// finds afterwards. Bill joins the archive to two transactions, one handed to the reading
// functions and one to the writing ones, while the fixture's own exec and sql prepare and inspect
// the data. The last two tests need no archive: they run the component check and the macro-family
// text on plain values.
struct Bill {
    Bill() : a(false), db((*a.modulo())->Contesto()->IBDatabase1), lettura(&db), scrittura(&db)
    {
        // Read committed lets this transaction see rows that others commit after it has started,
        // as when righe adds rows between two calls of ProssimaRiga. The writing one works on a
        // snapshot and, with nowait, fails at once on a locked row instead of waiting.
        lettura.params = {"isc_tpb_read_committed", "isc_tpb_rec_version"};
        scrittura.params = {"isc_tpb_concurrency", "isc_tpb_nowait"};
    }
    void righe(std::initializer_list<int> numeri)
    {
        // The component's name keeps the number the row was born with, so after a renumbering
        // "2=C3" shows that row 3 has moved to 2.
        for (int n : numeri)
            a.exec(QStringLiteral("INSERT INTO DISTINT (CODICEARTICOLO,ESTENSIONECODICE,NRIGA,CODICECOMPONENTE) "
                                  "VALUES ('GIACCA','M',%1,'C%1')").arg(n));
    }
    QString elenco()
    {
        return a.sql("SELECT LIST(NRIGA||'='||CODICECOMPONENTE,',') FROM (SELECT NRIGA,CODICECOMPONENTE FROM DISTINT "
                     "WHERE CODICEARTICOLO='GIACCA' ORDER BY NRIGA)");
    }
    // Members are built in this order: db refers to the archive's database and the transactions to
    // db, so the archive must come first and is destroyed last.
    testing_support::ArticoliProva a;
    plat::Database& db;
    plat::Transaction lettura, scrittura;
};

} // namespace

TEST(DistintaFashion, DeletingARowMovesTheLaterOnesDownAndAFailedRenumberingRestoresIt)
{
    Bill b;
    // Stored last row first: the renumbering must not follow the storage order.
    b.righe({4, 3, 1, 2});
    QString errore;
    ASSERT_TRUE(EliminaRiga(b.db, b.scrittura, "GIACCA", "M", 2, errore)) << errore.toStdString();
    EXPECT_EQ(b.elenco(), "1=C1,2=C3,3=C4");
    ASSERT_TRUE(EliminaRiga(b.db, b.scrittura, "GIACCA", "M", 3, errore));
    EXPECT_EQ(b.elenco(), "1=C1,2=C3");

    // The trigger refuses updates but not deletions, so the call fails only once row 1 is gone and
    // row 2 is to be renumbered. The unchanged list proves that the deletion was undone too.
    b.a.exec("CREATE EXCEPTION E_PROVA 'numero rifiutato'");
    b.a.exec("CREATE TRIGGER T_PROVA FOR DISTINT BEFORE UPDATE AS BEGIN EXCEPTION E_PROVA; END");
    EXPECT_FALSE(EliminaRiga(b.db, b.scrittura, "GIACCA", "M", 1, errore));
    EXPECT_TRUE(errore.startsWith("Fallita riassegnazione numerazione\r")) << errore.toStdString();
    EXPECT_TRUE(errore.contains("numero rifiutato"));
    EXPECT_EQ(b.elenco(), "1=C1,2=C3");
}

TEST(DistintaFashion, ANewRowTakesTheHighestNumberPlusOneAndTinyValuesAreStoredNull)
{
    Bill b;
    EXPECT_EQ(ProssimaRiga(b.db, b.lettura, "GIACCA", "M"), 1);
    b.righe({1, 2, 5});
    // Gaps are not filled: rows 1, 2 and 5 give 6, not 3. The empty extension is a bill of its own
    // and still starts at 1.
    EXPECT_EQ(ProssimaRiga(b.db, b.lettura, "GIACCA", "M"), 6);
    EXPECT_EQ(ProssimaRiga(b.db, b.lettura, "GIACCA", ""), 1);

    TRigaFashion r;
    r.NRiga = 6;
    // The family passed as an argument is the one stored: "TESS" is expected below, not "ALTRA".
    r.Macrofamiglia = "ALTRA";
    r.Quantita = 0.000001;
    r.Prezzo = 0.009;
    r.Descrizione = "Bottone d'osso";
    QString errore;
    ASSERT_TRUE(MemorizzaRiga(b.db, b.scrittura, "GIACCA", "M", r, "TESS", errore)) << errore.toStdString();
    EXPECT_EQ(b.a.sql("SELECT IIF(QUANTITACOMPONENTE IS NULL,'null','')||'|'||IIF(PREZZO IS NULL,'null','')||'|'||COALESCE(CODICECOMPONENTE,'null')||'|'||"
                      "DESCRIZIONECOMPONENTE||'|'||MACROFAMIGLIA FROM DISTINT WHERE CODICEARTICOLO='GIACCA' AND NRIGA=6"),
              "null|null|null|Bottone d´osso|TESS");
    // The same number stores over the row; a negative price is NULL too.
    r.Quantita = 2;
    r.Prezzo = -3;
    ASSERT_TRUE(MemorizzaRiga(b.db, b.scrittura, "GIACCA", "M", r, "TESS", errore));
    EXPECT_EQ(b.a.sql("SELECT COUNT(*)||'|'||MAX(QUANTITACOMPONENTE)||'|'||IIF(MAX(PREZZO) IS NULL,'null','') FROM DISTINT "
                      "WHERE CODICEARTICOLO='GIACCA' AND NRIGA=6"),
              "1|2.00000|null");
    // Value of the bill: price times quantity over the rows.
    b.a.exec("UPDATE DISTINT SET PREZZO=1.5, QUANTITACOMPONENTE=2 WHERE CODICEARTICOLO='GIACCA' AND NRIGA IN (1,2)");
    // Rows 1 and 2 give 1.5 x 2 each, 6.0 in all; rows 5 and 6 have no price and add nothing.
    EXPECT_DOUBLE_EQ(ValoreDistinta(b.db, b.lettura, "GIACCA", "M"), 6.0);
    EXPECT_DOUBLE_EQ(ValoreDistinta(b.db, b.lettura, "NESSUNO", ""), 0.0);
    ASSERT_TRUE(AzzeraRighe(b.db, b.scrittura, "GIACCA", "M", errore));
    EXPECT_EQ(b.a.sql("SELECT COUNT(*) FROM DISTINT"), "0");
}

TEST(DistintaFashion, TheComponentIsCheckedAgainstTheChosenMacroFamily)
{
    struct Caso {
        QString scelta;
        bool conComponente, trovato;
        QString macroComponente, messaggio;
    };
    // The cases follow the order of the checks: a missing family stops everything, a row without
    // component passes, then the component must exist and belong to the chosen family. An empty
    // family of the component is a mismatch as well.
    const Caso casi[] = {
        {"", true, true, "TESS", "È obbligatorio indicare la macrofamiglia"},
        {"TESS", false, false, "", ""},
        {"TESS", true, false, "", "Componente non trovato in Ana.Mag."},
        {"BOTT", true, true, "TESS", "Il componente appartiene alla macro-famiglia \"TESS\""},
        {"BOTT", true, true, "", "Il componente appartiene alla macro-famiglia \"\""},
        {"TESS", true, true, "TESS", ""},
    };
    for (const Caso& c : casi)
        EXPECT_EQ(ControlloComponente(c.scelta, c.conComponente, c.trovato, c.macroComponente), c.messaggio)
            << c.scelta.toStdString() << "/" << c.macroComponente.toStdString();
}

TEST(DistintaFashion, MacroFamilyItemsGiveTheirCodeBack)
{
    // The code is padded to 10 characters before the " - ", so a code of ten, as below, leaves no
    // padding to strip.
    EXPECT_EQ(VoceMacrofamiglia("TESS", "Tessuti"), "TESS       - Tessuti");
    EXPECT_EQ(CodiceMacrofamiglia(VoceMacrofamiglia("TESS", "Tessuti")), "TESS");
    EXPECT_EQ(CodiceMacrofamiglia(VoceMacrofamiglia("ABCDEFGHIJ", "Dieci")), "ABCDEFGHIJ");
    EXPECT_EQ(CodiceMacrofamiglia(""), "");
}
