// The "Sto ProFo" page: the invoice rows of the configured line for the
// article and its predecessor, the period and customer filters, the monthly
// form, the total quantity and the print through a work table.
#include <gtest/gtest.h>

#include "articles/prices/FrameMagStoProFo.h"
#include "articles/register/MagForm.h"
#include "framework/ui/dialogs/EditData.h"
#include "framework/ui/grid/ApriQueryTool.h"
#include "platform/db/Table.h"
#include "platform/ui/Messages.h"
#include "testing/articles/ArticoliProva.h"
#include "testing/core/Schermate.h"

using namespace warf;

namespace {

// Seeds three invoices so that only three rows belong to the article on line FT1: two on invoice
// 1, one of them under the old code, and one on invoice 3. The others differ in line, article or
// extension and carry large quantities, so a row let in by mistake shows in the total.
class StoricoProFo : public ::testing::Test {
protected:
    StoricoProFo()
    {
        a.dichiaraTabelleVicine();
        a.exec("CREATE TABLE FATTURE (ID INTEGER, LINEA VARCHAR(10), DATADOCUMENTO DATE, NDOCUMENTO INTEGER, CODICECLIENTE VARCHAR(10))");
        a.exec("CREATE TABLE RIGHE (CODICEFATTURA INTEGER, NRIGA INTEGER, CODICEARTICOLO VARCHAR(30), ESTENSIONECODICE VARCHAR(3), "
               "QUANTITA DECIMAL(15,3), PREZZOUNITARIO DECIMAL(15,4), SCONTO DECIMAL(15,2), IMPORTO DECIMAL(15,2))");
        a.exec("INSERT INTO CLIENTI (CODICE, RAGSOC) VALUES ('O\u00B4BRIEN', 'O Brien Ltd')");
        a.exec("INSERT INTO CLIENTI (CODICE, RAGSOC) VALUES ('C1', 'Rossi Srl')");
        // Makes VITE OLD the predecessor of VITE M6, whose sales are counted together with its
        // own.
        a.exec("UPDATE ANAMAG SET CODICEPRECEDENTE='VITE OLD' WHERE ID=1");
        fattura(1, "FT1", "2026-01-10", 1, "O\u00B4BRIEN");
        fattura(2, "FT2", "2026-01-11", 1, "C1");   // another line
        fattura(3, "FT1", "2026-02-05", 2, "C1");
        riga(1, 1, "VITE M6", nullptr, 2, 10, 10, 18);
        riga(1, 2, "VITE OLD", nullptr, 3, 9, 0, 27);
        riga(2, 1, "VITE M6", nullptr, 100, 1, 0, 100);
        riga(3, 1, "VITE M6", "", 5, 10, 0, 50);
        riga(3, 2, "DADO M6", nullptr, 50, 1, 0, 50);
        riga(3, 3, "VITE M6", "S", 70, 1, 0, 70);
    }
    // The INSERT names no columns, so the values must follow the order of the CREATE TABLE above.
    void fattura(int id, const char* linea, const char* data, int numero, const char* cliente)
    {
        a.exec(QStringLiteral("INSERT INTO FATTURE VALUES (%1, '%2', '%3', %4, '%5')").arg(id).arg(linea, data).arg(numero).arg(cliente));
    }
    // The amount is passed in, not worked out from quantity, price and discount: the first row
    // gives 18 for 2x10 less 10%. A null est becomes SQL NULL, and %4 has no quotes because a
    // given extension brings its own.
    void riga(int fattura, int n, const char* codice, const char* est, double q, double prezzo, double sconto, double importo)
    {
        a.exec(QStringLiteral("INSERT INTO RIGHE VALUES (%1, %2, '%3', %4, %5, %6, %7, %8)")
                   .arg(fattura)
                   .arg(n)
                   .arg(codice, est ? QStringLiteral("'%1'").arg(est) : QStringLiteral("NULL"))
                   .arg(q)
                   .arg(prezzo)
                   .arg(sconto)
                   .arg(importo));
    }
    // Counts the work tables in Firebird's own catalogue by their name prefix; 0 after a print
    // means the table was dropped.
    int tabelleDiLavoro() { return a.sql("SELECT COUNT(*) FROM RDB$RELATIONS WHERE RDB$RELATION_NAME STARTING WITH 'TMP_ST_'").toInt(); }

    testing_support::ArticoliProva a;
    plat::ScriptedMessages msg;
};

} // namespace

TEST_F(StoricoProFo, InvoicedSalesOfTheArticleAndItsPredecessor)
{
    a.tabx("LineaStoProFo", "FT1");
    std::unique_ptr<TMagForm> f(TMagForm::CreateConModulo(a.modulo()));
    f->show();
    f->QueryMag.first();
    f->FrameMagEdit1_1->ButtonStoricoProFo->click();
    EXPECT_EQ(f->TabSetMag->currentIndex(), 4);
    TFrameMagStoProFo* p = f->FrameMagStoProFo1;
    EXPECT_EQ(p->StaticCodicePrecedente->text(), "VITE OLD");
    EXPECT_TRUE(p->ButtonQuery->isEnabled());

    p->ButtonQuery->click();
    ASSERT_TRUE(p->QueryStorico.active());
    EXPECT_EQ(p->QueryStorico.recordCount(), 3);
    // 2 + 3 from invoice 1 and 5 from invoice 3.
    EXPECT_EQ(p->EditQuantitaTot->text(), "10");
    // Both rows of invoice 1 give 9, as 10 less 10% and as 9 without discount, so their order does
    // not matter; a row of invoice 3 would give 10.
    EXPECT_EQ(p->QueryStorico.fieldByName("PREZZOSCONTATO").asFloat(), 9);
    EXPECT_EQ(p->QueryStorico.fieldByName("PREZZOSCONTATO").displayLabel, "Prezzo scontato");
    // Calls the handler directly instead of waiting for the timer. It shows the name of the
    // customer on the current row, here that of invoice 1.
    p->TimerCliente2Timer();
    EXPECT_EQ(p->LabelRagSoc->text(), "O Brien Ltd");
    testing_support::saveScreenshot(f.get(), "MagForm_StoProFo");

    // A customer typed with a quote finds the one stored with the accent.
    p->EditCliente->setText("O'BRIEN");
    p->TimerCliente1Timer();
    EXPECT_EQ(p->MemoRagSoc->text(), "O Brien Ltd");
    p->ButtonQuery->click();
    // Only the two rows of invoice 1 remain, 2 + 3 = 5.
    EXPECT_EQ(p->QueryStorico.recordCount(), 2);
    EXPECT_EQ(p->EditQuantitaTot->text(), "5");

    // "Raggr. Mesi" reruns at once in the monthly form.
    p->CheckRaggruppaMesi->click();
    // Q_TOT exists only in the monthly form, so its presence tells which query ran.
    ASSERT_NE(p->QueryStorico.findField("Q_TOT"), nullptr);
    EXPECT_EQ(p->QueryStorico.recordCount(), 1);
    EXPECT_EQ(p->QueryStorico.fieldByName("MESE").asInteger(), 1);
    // January is one row for both codes together: 18 + 27 = 45.
    EXPECT_EQ(p->QueryStorico.fieldByName("TOTALE").asFloat(), 45);
    EXPECT_EQ(p->EditQuantitaTot->text(), "5");
    p->CheckRaggruppaMesi->click();
    EXPECT_EQ(p->QueryStorico.findField("Q_TOT"), nullptr);

    // A period, bounds inclusive; a wrong date is refused.
    p->EditCliente->clear();
    p->EditDataIniziale->setText("05/02/2026");
    p->EditDataFinale->setText("05/02/2026");
    p->ButtonQuery->click();
    EXPECT_EQ(p->QueryStorico.recordCount(), 1);
    msg.clear();
    // Well written but not in the calendar. Interroga must return false and leave the rows of the
    // last good query in place.
    p->EditDataFinale->setText("31/02/2026");
    EXPECT_FALSE(p->Interroga());
    EXPECT_EQ(msg.texts(), QStringList{"Attenzione: inserire una data finale valida"});
    EXPECT_EQ(p->QueryStorico.recordCount(), 1);

    // Entering the page again clears it.
    p->ButtonChiudi->click();
    EXPECT_EQ(f->TabSetMag->currentIndex(), 0);
    // Entering the page resets the filters and the total and closes the query, so nothing of an
    // earlier article can be taken for the current one.
    f->TabSetMag->setCurrentIndex(4);
    EXPECT_TRUE(p->EditDataIniziale->text().isEmpty());
    EXPECT_TRUE(p->EditQuantitaTot->text().isEmpty());
    EXPECT_FALSE(p->CheckRaggruppaMesi->isChecked());
    EXPECT_FALSE(p->QueryStorico.active());
}

TEST_F(StoricoProFo, PrintGoesThroughADroppedWorkTable)
{
    {
        // No line is configured yet, so the query is refused. This form is gone before the setting
        // is written and a new form opened.
        std::unique_ptr<TMagForm> f(TMagForm::CreateConModulo(a.modulo()));
        f->show();
        f->QueryMag.first();
        f->FrameMagEdit1_1->ButtonStoricoProFo->click();
        EXPECT_FALSE(f->FrameMagStoProFo1->Interroga());
        EXPECT_EQ(msg.texts(), QStringList{"La linea settata nelle Impostazioni Inventario non è valida"});
        msg.clear();
    }
    a.tabx("LineaStoProFo", "FT1");
    // The counter is raised before use, so the next print takes 120 and the table name can be
    // foreseen.
    a.exec("SET GENERATOR KWELCOUNTER TO 119");
    std::unique_ptr<TMagForm> f(TMagForm::CreateConModulo(a.modulo()));
    f->show();
    f->QueryMag.first();
    f->FrameMagEdit1_1->ButtonStoricoProFo->click();
    TFrameMagStoProFo* p = f->FrameMagStoProFo1;
    // Nothing has been queried yet, so there is nothing to copy.
    p->Stampa();
    EXPECT_EQ(msg.texts(), QStringList{"Eseguire prima un'interrogazione"});
    ASSERT_TRUE(p->Interroga());

    QString tabella;
    int righe = 0;
    bool subito = false;
    // Stands in for the query tool and receives the request. The table is read in here because it
    // is dropped once the print returns, and the lambda holds references to locals of this test.
    RegistraApriQueryTool([&](TRichiestaQueryUtente& r) {
        auto* t = static_cast<plat::Table*>(r.Tabella);
        tabella = t->tableName();
        subito = r.EseguiSubito;
        for (t->first(); !t->eof(); t->next()) ++righe;
    });
    msg.clear();
    p->ButtonStampa->click();
    // Takes the handler away before those locals end, and leaves no query tool for the second
    // print below.
    RegistraApriQueryTool({});
    EXPECT_TRUE(msg.shown().empty()) << msg.texts().join("|").toStdString();
    EXPECT_EQ(tabella, QStringLiteral("TMP_ST_USER%1_120").arg(a.utente));
    EXPECT_TRUE(subito);
    // The same three rows the query showed.
    EXPECT_EQ(righe, 3);
    EXPECT_EQ(tabelleDiLavoro(), 0);

    // Without the query tool it says so, and the table is still dropped.
    p->ButtonStampa->click();
    EXPECT_TRUE(msg.contains(TestoQueryToolNonDisponibile()));
    EXPECT_EQ(tabelleDiLavoro(), 0);
}

TEST_F(StoricoProFo, WorkTableOfTheSessionIsDroppedWhenFillingItFails)
{
    // User 7 with the print counter at 119 prints through TMP_ST_USER7_120.
    int utente = 0;
    for (int n = 2; n <= 7; ++n) utente = a.inst.addUser(QStringLiteral("utente%1").arg(n));
    // The table name checked below contains this id, so another number would make the test
    // meaningless.
    ASSERT_EQ(utente, 7);
    a.inst.setUserParameter(utente, "DITTA", "MagazzinoCorrente", "1");
    // Set before the module is created, so the form works and prints as user 7.
    a.utente = utente;
    a.tabx("LineaStoProFo", "FT1");
    a.exec("SET GENERATOR KWELCOUNTER TO 119");
    // Two amounts of one month whose sum the work table's numbers cannot
    // hold: the copy into it fails.
    fattura(4, "FT1", "2026-03-02", 3, "C1");
    // Each amount fits DECIMAL(15,2), but the two together make 18,000,000,000,000.
    riga(4, 1, "VITE M6", nullptr, 1, 1, 0, 9000000000000);
    riga(4, 2, "VITE M6", nullptr, 1, 1, 0, 9000000000000);
    // The name of the table made is kept by a DDL trigger.
    a.exec("CREATE TABLE NOMI_TMP (NOME VARCHAR(63))");
    // Needs NOMI_TMP in place first. The name kept there outlives the work table.
    a.exec("CREATE TRIGGER NOMI_TMP_CREATE AFTER CREATE TABLE AS BEGIN "
           "INSERT INTO NOMI_TMP VALUES (RDB$GET_CONTEXT('DDL_TRIGGER', 'OBJECT_NAME')); END");
    std::unique_ptr<TMagForm> f(TMagForm::CreateConModulo(a.modulo()));
    f->show();
    f->QueryMag.first();
    f->FrameMagEdit1_1->ButtonStoricoProFo->click();
    TFrameMagStoProFo* p = f->FrameMagStoProFo1;
    // The two amounts are added up only in the monthly form; row by row each would be copied
    // without trouble.
    p->CheckRaggruppaMesi->setChecked(true);
    p->ButtonQuery->click();
    // The sum is still fine for the query on screen, so the failure belongs to the copy.
    ASSERT_TRUE(p->QueryStorico.active());
    bool apertoQueryTool = false;
    // A failed copy must not open the query tool on a table that was not filled.
    RegistraApriQueryTool([&](TRichiestaQueryUtente&) { apertoQueryTool = true; });
    msg.clear();
    p->ButtonStampa->click();
    RegistraApriQueryTool({});
    // Proves that a work table was made, and only one. Without this, the count of 0 at the end
    // could also mean that none was created.
    EXPECT_EQ(a.sql("SELECT LIST(NOME) FROM NOMI_TMP"), QStringLiteral("TMP_ST_USER7_120"));
    EXPECT_TRUE(msg.contains("Errore interno durante la creazione della tabella di appoggio per la stampa"))
        << msg.texts().join("|").toStdString();
    EXPECT_FALSE(apertoQueryTool);
    EXPECT_EQ(tabelleDiLavoro(), 0);
}
