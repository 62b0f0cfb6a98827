// The highlighted net price lists of an article on a real archive: which
// lists a classification pair shows, the price in force today, and what OK
// writes into the price history.
#include <gtest/gtest.h>

#include <QDate>

#include "articles/prices/ListiniNettiInEvidenzaForm.h"
#include "framework/ui/grid/ModelloGriglia.h"
#include "framework/context/TabXForm.h"
#include "platform/format/Format.h"
#include "platform/ui/Messages.h"
#include "testing/articles/ArticoliProva.h"
#include "testing/core/TempDir.h"
#include "warehouse/data/DMWarf.h"

using namespace warf;

namespace {

// An archive where NETTIINEVIDENZA ties price lists to classifications: list 10 to no
// classification, 11 to FERRO, 12 to LEGNO and 13 to a second classification of M8. The helpers
// read and change the form's temporary rows the way a user would through the grid.
struct Listini {
    Listini() : a(true)
    {
        // Rows are compared as text with decimal commas and day-first dates, so the formats are
        // set before a form reads a field.
        plat::setLibraryFormats();
        for (auto [id, nome] : {std::pair{10, "Ingrosso"}, {11, "Dettaglio"}, {12, "Solo legno"}, {13, "Solo ferro"}})
            a.exec(QStringLiteral("INSERT INTO LISTSC (ID, NOME) VALUES (%1, '%2')").arg(id).arg(nome));
        a.exec("INSERT INTO NETTIINEVIDENZA (LISTINO) VALUES (10)");
        a.exec("INSERT INTO NETTIINEVIDENZA (LISTINO, CLASSIFICAZIONE1) VALUES (11, 'FERRO')");
        // A second row for list 11 that matches the same article, to show that the list still
        // appears once.
        a.exec("INSERT INTO NETTIINEVIDENZA (LISTINO, CLASSIFICAZIONE1, CLASSIFICAZIONE2) VALUES (11, 'FERRO', 'M6')");
        a.exec("INSERT INTO NETTIINEVIDENZA (LISTINO, CLASSIFICAZIONE1) VALUES (12, 'LEGNO')");
        a.exec("INSERT INTO NETTIINEVIDENZA (LISTINO, CLASSIFICAZIONE2) VALUES (13, 'M8')");
        a.exec("UPDATE ANAMAG SET CLASSIFICAZIONE1='FERRO', CLASSIFICAZIONE2='M6' WHERE CODICE IN ('VITE M6', 'MAGLIA')");
        // ESTCODICE '0' is how the price history writes an article without extension.
        a.exec("INSERT INTO LISTSCDTNET (IDLISTSC, CODICEARTICOLO, ESTCODICE, PREZZO, DATAINIZIOVALIDITA) "
               "VALUES (10, 'VITE M6', '0', 1.25, '2026-01-10')");
    }
    // Makes the module at the first call and reuses it, so the forms of one test share one
    // context. It returns the address of the context slot, not the form in it.
    TTabXForm** contesto()
    {
        if (!slot) slot = a.modulo();
        return a.dm(slot)->SlotContesto;
    }
    // Walks the temporary rows and leaves the cursor at the end. The sort frees the expectations
    // from the table's own order.
    QString righe(TListiniNettiInEvidenzaForm& f)
    {
        QStringList r;
        for (f.NettiInEvidenzaTmp.first(); !f.NettiInEvidenzaTmp.eof(); f.NettiInEvidenzaTmp.next())
            r << f.NettiInEvidenzaTmp.fieldByName("IDListino").asString() + " " +
                     f.NettiInEvidenzaTmp.fieldByName("Prezzo").asString() + " " +
                     f.NettiInEvidenzaTmp.fieldByName("DataInizioValidita").asString();
        r.sort();
        return r.join("|");
    }
    // Changes the price in the temporary table only; the history is written by ButtonOkClick. A
    // failed ASSERT leaves this helper, not the calling test.
    void prezzo(TListiniNettiInEvidenzaForm& f, int listino, double p)
    {
        ASSERT_TRUE(f.NettiInEvidenzaTmp.locate("IDListino", listino));
        f.NettiInEvidenzaTmp.edit();
        f.NettiInEvidenzaTmp.fieldByName("Prezzo").setValue(p);
        f.NettiInEvidenzaTmp.post();
    }
    // Declared first, so it is built before the archive and destroyed after it.
    testing_support::TempStateHome stato;
    testing_support::ArticoliProva a;
    plat::ScriptedMessages msg;
    TDataModuleBase** slot = nullptr;
};

} // namespace

TEST(ListiniNettiInEvidenza, TheClassificationPairChoosesTheListsAndAListWithoutPriceShowsZeroAndToday)
{
    Listini x;
    const QString oggi = QDate::currentDate().toString("dd/MM/yyyy");
    TListiniNettiInEvidenzaForm f(nullptr, x.contesto(), "VITE M6", "");
    // VITE M6 is FERRO / M6: list 10 applies without conditions and 11 through FERRO, while 12 and
    // 13 ask for other values.
    EXPECT_EQ(x.righe(f), "10 1,25 10/01/2026|11 0 " + oggi);
    EXPECT_TRUE(f.windowTitle().startsWith("Listini netti in evidenza - Utente: "));
    TListiniNettiInEvidenzaForm senza(nullptr, x.contesto(), "TAVOLO", "");   // no classification
    EXPECT_EQ(x.righe(senza), "10 0 " + oggi);

    // Only the price is typed into.
    EXPECT_TRUE(f.ModelloNetti->flags(f.ModelloNetti->index(0, 2)) & Qt::ItemIsEditable);
    EXPECT_FALSE(f.ModelloNetti->flags(f.ModelloNetti->index(0, 1)) & Qt::ItemIsEditable);
    // 0 writes nothing; a price above 0 enters the history of its list today.
    x.prezzo(f, 10, 0);
    x.prezzo(f, 11, 2.5);
    f.ButtonOkClick();
    EXPECT_EQ(f.modalResult(), plat::mrOk);
    EXPECT_EQ(x.a.sql("SELECT COUNT(*) FROM LISTSCDTNET WHERE IDLISTSC=10"), "1");
    // The server compares the date with its own CURRENT_DATE and answers with a word, so the
    // expected text holds no date. PREZZO comes back with four decimals.
    EXPECT_EQ(x.a.sql("SELECT ESTCODICE||' '||PREZZO||' '||IIF(DATAINIZIOVALIDITA=CURRENT_DATE,'oggi','') FROM LISTSCDTNET "
                      "WHERE IDLISTSC=11"),
              "0 2.5000 oggi");
}

TEST(ListiniNettiInEvidenza, EveryExtensionOfTheCodeGetsThePriceWhenAskedAndTheChoiceIsKept)
{
    Listini x;
    // Adds MAGLIA without extension, the row expected below as '0' beside M and S.
    x.a.aggiungiArticolo("MAGLIA", "", "C", "Maglia senza taglia");
    // The seeding update ran before this row existed, so its classification has to be set here for
    // list 11 to apply.
    x.a.exec("UPDATE ANAMAG SET CLASSIFICAZIONE1='FERRO' WHERE CODICE='MAGLIA'");
    {
        TListiniNettiInEvidenzaForm f(nullptr, x.contesto(), "MAGLIA", "S");
        f.CheckTutteEstensioni->setChecked(true);
        // Only list 11 gets a price; list 10 stays at 0 and must write nothing for any extension.
        x.prezzo(f, 11, 9);
        f.ButtonOkClick();
    }
    // The inner query sorts the extensions before LIST joins them, which keeps the text
    // comparable.
    EXPECT_EQ(x.a.sql("SELECT LIST(ESTCODICE, ',') FROM (SELECT ESTCODICE FROM LISTSCDTNET WHERE IDLISTSC=11 AND "
                      "CODICEARTICOLO='MAGLIA' ORDER BY ESTCODICE)"),
              "0,M,S");
    EXPECT_EQ(x.a.sql("SELECT COUNT(*) FROM LISTSCDTNET WHERE IDLISTSC=10 AND CODICEARTICOLO='MAGLIA'"), "0");
    // Built after the first form is gone, so the tick can only come from the choice kept at OK.
    TListiniNettiInEvidenzaForm g(nullptr, x.contesto(), "MAGLIA", "S");
    EXPECT_TRUE(g.CheckTutteEstensioni->isChecked());
}
