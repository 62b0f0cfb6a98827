// The detail page's price panel: a customer's band, list, discount and
// price; the company's evidence bands with the discount against the
// supplier's list price; the customer chosen on the customer page.
#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QPlainTextEdit>

#include "articles/prices/PannelloPrezzi.h"
#include "articles/register/MagForm.h"
#include "framework/search/ZynRicercheForm.h"
#include "platform/ui/Messages.h"
#include "testing/articles/ArticoliProva.h"
#include "testing/core/Schermate.h"

using namespace warf;

namespace {

// Seeds the chain a price is found through: the customer's TIPOPREZZO names a band, FASCESCDT
// gives the band's list, and LISTSCDTNET the price in that list. Each customer breaks or completes
// the chain at another point.
class PannelloPrezzi : public ::testing::Test {
protected:
    PannelloPrezzi()
    {
        // Comes first because the statements after it alter and fill CLIENTI.
        a.dichiaraTabelleVicine();
        a.exec("ALTER TABLE CLIENTI ADD PI VARCHAR(20), ADD CITTA VARCHAR(40)");
        // C1 has band 1, list 10 and price 8. C2 has no band. C3 has band 3 and list 11, which has
        // a price but no LISTSC row. C4 has band 2, which has no list.
        for (const char* s : {"INSERT INTO FASCESC (ID, NOME) VALUES (1, 'Dettaglio')",
                              "INSERT INTO FASCESC (ID, NOME) VALUES (2, 'Ingrosso')",
                              "INSERT INTO FASCESC (ID, NOME) VALUES (3, 'Fascia ingrosso grandi clienti')",
                              "INSERT INTO FASCESCDT (IDFASCIA, IDLISTINO, NRIGA) VALUES (0, 10, 1)",
                              "INSERT INTO FASCESCDT (IDFASCIA, IDLISTINO, NRIGA) VALUES (1, 10, 1)",
                              "INSERT INTO FASCESCDT (IDFASCIA, IDLISTINO, NRIGA) VALUES (3, 11, 1)",
                              "INSERT INTO LISTSC (ID, NOME) VALUES (10, 'Listino base')",
                              "INSERT INTO LISTSCDTNET (IDLISTSC, CODICEARTICOLO, ESTCODICE, PREZZO) VALUES (10, 'VITE M6', '0', 8)",
                              "INSERT INTO LISTSCDTNET (IDLISTSC, CODICEARTICOLO, ESTCODICE, PREZZO) VALUES (11, 'VITE M6', '0', 12)",
                              "UPDATE ANAMAG SET PREZZOLISTINOFORNITORE=10 WHERE ID=1",
                              "INSERT INTO CLIENTI (CODICE, RAGSOC, TIPOPREZZO) VALUES ('C1', 'Rossi Srl', '1')",
                              "INSERT INTO CLIENTI (CODICE, RAGSOC) VALUES ('C2', 'Verdi Snc')",
                              "INSERT INTO CLIENTI (CODICE, RAGSOC, TIPOPREZZO) VALUES ('C3', 'Neri Spa', '3')",
                              "INSERT INTO CLIENTI (CODICE, RAGSOC, TIPOPREZZO) VALUES ('C4', 'Bianchi', '2')"})
            a.exec(s);
    }
    testing_support::ArticoliProva a;
    plat::ScriptedMessages msg;
};

} // namespace

TEST_F(PannelloPrezzi, CustomerLines)
{
    TDataModuleWarf* dm = a.dm(a.modulo());
    // Band 1 leads to list 10 and its price of 8 for VITE M6.
    EXPECT_EQ(RighePrezziCliente(dm, "C1", "VITE M6", ""),
              (QStringList{"Fascia: 1 Dettaglio", "Listino: 10 Listino base", "Sconto: 0%", "Prezzo vendita: 8,00"}));
    // Without a band: band 0.
    EXPECT_EQ(RighePrezziCliente(dm, "C2", "VITE M6", "").value(0), "Fascia: 0 ");
    // A list id without a LISTSC row: the price came from the article record.
    EXPECT_EQ(RighePrezziCliente(dm, "C3", "VITE M6", "").value(1), "Listino: 11 da Anagrafica Magazzino");
    // No price at all: no lines.
    EXPECT_TRUE(RighePrezziCliente(dm, "C4", "VITE M6", "").isEmpty());
}

TEST_F(PannelloPrezzi, EvidenceBandLines)
{
    // The number in the setting's name is the position on the panel and its value is the band.
    // Position 2 holds no band and gives no line.
    a.tabx("FasciaEvidenza1", "1");
    a.tabx("FasciaEvidenza2", "");
    a.tabx("FasciaEvidenza3", "3");
    a.tabx("FasciaEvidenza4", "2");
    TDataModuleWarf* dm = a.dm(a.modulo());
    // Lines follow the positions, not the band numbers, so band 3 comes before band 2. Names are
    // filled with dots or cut to 20 characters. For band 1 the discount is (10 - 8) / 10 = 20%; a
    // price of 12 lies above the list price of 10 and shows none; band 2 has no price and shows a
    // dash.
    EXPECT_EQ(RighePrezziFasce(dm, "VITE M6", "", 10),
              (QStringList{"Dettaglio...........: 8,00 (10,00 Sc. 20,00%)", "Fascia ingrosso gran: 12,00",
                           "Ingrosso............: -"}));
    // A list price of 0 gives no discount part.
    EXPECT_EQ(RighePrezziFasce(dm, "VITE M6", "", 0).value(0), "Dettaglio...........: 8,00");
}

TEST_F(PannelloPrezzi, CustomerChosenOnTheCustomerPageAndEvidenceButton)
{
    std::unique_ptr<TMagForm> f(TMagForm::CreateConModulo(a.modulo()));
    f->show();
    testing_support::ProcessaEventi();
    // Puts the form on the article the prices were seeded for.
    f->QueryMag.first();
    // Without evidence bands the button says so.
    f->FrameMagEdit1_1->ButtonEvidenzaPrezzi->click();
    EXPECT_EQ(msg.texts(), QStringList{"Nessuna fascia di evidenza prezzi impostata su personalizzazioni magazzino"});

    f->FrameMagEdit1_1->ButtonCliente->click();
    EXPECT_EQ(f->TabSetMag->currentIndex(), 6);
    // Must stop the test when null, since the lines below use the search form.
    ASSERT_NE(f->RicercaClienti, nullptr);
    testing_support::saveScreenshot(f.get(), "MagForm_Clienti");
    ASSERT_TRUE(f->RicercaClienti->QueryMain.locate("CODICE", "C1"));
    // Hands over the row the search stands on and goes back to the first page, so the locate has
    // to come before it.
    f->RicercaClienti->ButtonRitorna->click();
    EXPECT_EQ(f->TabSetMag->currentIndex(), 0);
    EXPECT_EQ(f->FrameMagEdit1_1->StaticCodCli->text(), "C1");
    EXPECT_EQ(f->FrameMagEdit1_1->StaticDecCli->text(), "Rossi Srl");
    // Choosing a customer only starts the timer; the price lines are filled when it fires, half a
    // second later. The test therefore waits before it reads the memo.
    EXPECT_TRUE(f->TimerCliente.isActive());
    EXPECT_EQ(f->TimerCliente.interval(), 500);
    ASSERT_TRUE(testing_support::AttendiTimer(f->TimerCliente));
    // The same four lines RighePrezziCliente gives for C1, one per row.
    EXPECT_EQ(f->FrameMagEdit1_1->MemoLisFas->toPlainText(),
              "Fascia: 1 Dettaglio\nListino: 10 Listino base\nSconto: 0%\nPrezzo vendita: 8,00");
}
