// The processing-step page of the article register driven offscreen on a
// real archive: steps and materials, the copy of the bill into a step, the
// delayed loading of the materials and the steps from the predecessor chain.
#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QElapsedTimer>

#include "articles/bom/PaginaLavorazioni.h"
#include "articles/bom/tests/RegistroProva.h"
#include "articles/data/ChiamateEsterne.h"
#include "articles/register/MagForm.h"
#include "framework/context/TabXForm.h"
#include "platform/ui/Messages.h"
#include "testing/articles/ArticoliProva.h"
#include "testing/core/Schermate.h"

using namespace warf;

namespace {

struct Pagina : RegistroProva {
    Pagina()
    {
        // Kept so the destructor can put it back: the replacement captures this and must not stay
        // installed once the fixture is gone.
        prima = RicercaArticoliSostituibile();
        RicercaArticoliSostituibile() = [this](int, const QString& r, QString& out) {
            richieste << r;
            // takeFirst needs a non-empty list. With nothing queued the search still returns true,
            // but with an empty result.
            out = risposte.isEmpty() ? QString() : risposte.takeFirst();
            return true;
        };
        // TAGLIO is the code passo gives its steps, SALD the one the first test enters by hand. A
        // code without a row here is refused when the step is stored.
        a.exec("INSERT INTO LAVORAZ (CODICE, DESCRIZIONE) VALUES ('TAGLIO', 'Taglio')");
        a.exec("INSERT INTO LAVORAZ (CODICE, DESCRIZIONE) VALUES ('SALD', 'Saldatura')");
    }
    // Runs before the base class frees the window and before richieste and risposte are destroyed,
    // so the hook never points at dead members.
    ~Pagina() { RicercaArticoliSostituibile() = prima; }
    TMagForm& apri(const QString& codice = QStringLiteral("TAVOLO"), const QString& est = QString())
    {
        apriScheda(2, codice, est);
        attendi();
        return *f;
    }
    // Until the materials' timer has fired.
    void attendi()
    {
        // The timer can fire only while events are processed, so the loop pumps them. After 5000
        // ms it gives up without failing, and the checks that follow in the test have to notice.
        QElapsedTimer t;
        t.start();
        while (f->PaginaLavorazioniMag->TimerIDDistLav.isActive() && t.elapsed() < 5000) QCoreApplication::processEvents(QEventLoop::AllEvents, 20);
    }
    // Writes one step and its materials, numbered from 1, with the quantity equal to the sequence.
    // passo(300, "ART_B", 1, {"VITE M6", "DADO M6"}) gives the note "nota 300" and the rows 1:VITE
    // M6:1 and 2:DADO M6:2. The texts go into the SQL unescaped, so they must not contain an
    // apostrophe.
    void passo(int id, const QString& art, int seq, const QStringList& materiali, const QString& est = QString())
    {
        // An empty extension is stored as NULL, not as an empty text; the tests read it back
        // through COALESCE as 'null'.
        a.exec(QStringLiteral("INSERT INTO DISTLAV (ID, CODICEARTICOLO, ESTENSIONECODICE, SEQUENZA, CODICELAVORAZIONE, NOTE, CHECKFINE) "
                              "VALUES (%1, '%2', %3, %4, 'TAGLIO', 'nota %1', '0')")
                   .arg(id).arg(art, est.isEmpty() ? "NULL" : "'" + est + "'").arg(seq));
        int s = 1;
        for (const QString& m : materiali)
            a.exec(QStringLiteral("INSERT INTO DISTART (IDDISTLAV, SEQUENZA, CODICECOMPONENTE, QUANTITA, PERCSCARTO) VALUES (%1, %2, '%3', %2, 5)")
                       .arg(id).arg(s++).arg(m));
    }
    QString materiali(int id)
    {
        // The rows are sorted in the inner SELECT because LIST itself takes no order. The quantity
        // is cast to an integer to keep decimals out of the compared text. A step without
        // materials gives an empty string.
        return a.sql(QStringLiteral("SELECT LIST(SEQUENZA || ':' || CODICECOMPONENTE || ':' || CAST(QUANTITA AS INTEGER), '|') FROM "
                                    "(SELECT * FROM DISTART WHERE IDDISTLAV=%1 ORDER BY SEQUENZA)").arg(id));
    }
    TPaginaLavorazioni& p() { return *f->PaginaLavorazioniMag; }
    QStringList richieste, risposte;
    FunzioneRicercaArticoli prima;
};

} // namespace

TEST(PaginaLavorazioni, StepsAreInsertedEditedAndRefusedWhileTheyHaveMaterials)
{
    Pagina t;
    // The material is what makes the deletion of step 100 fail at the end of the test.
    t.passo(100, "TAVOLO", 1, {"VITE M6"});
    t.apri();
    TPaginaLavorazioni& p = t.p();
    EXPECT_EQ(p.StaticCodice1->text(), "TAVOLO");
    ASSERT_EQ(p.QueryDistLav.recordCount(), 1);
    EXPECT_EQ(p.QueryDistArt.recordCount(), 1);
    // A new step: processing code from the search, sequence 2, no extension.
    t.risposte << "SALD";
    p.ButtonNuovoDistLavClick();
    ASSERT_EQ(p.StatoDistLav, 1);
    EXPECT_TRUE(t.richieste.last().contains("<NomeTabella>LAVORAZ</NomeTabella>"));
    EXPECT_EQ(p.FrameMagDistLavEdit2_1->EditLavorazione->text(), "SALD");
    // Materials refer to their step through IDDISTLAV, so none can be added while the step itself
    // is still being entered.
    EXPECT_FALSE(p.FrameMagLavorazPulsanti2_1->ButtonNuovoDistArt->isEnabled());
    // The refusal leaves the entry open: after the code is corrected, the same fields are stored
    // by the second click.
    p.FrameMagDistLavEdit2_1->EditLavorazione->setText("NOPE");
    p.ButtonMemorizzaDistLavClick();
    EXPECT_TRUE(t.msg.contains("Attenzione: la lavorazione specificata non è presente"));
    p.FrameMagDistLavEdit2_1->EditLavorazione->setText("SALD");
    p.FrameMagDistLavEdit2_1->MemoNote->setPlainText("saldare l'anta");
    p.FrameMagDistLavEdit2_1->CheckFine->setChecked(true);
    p.ButtonMemorizzaDistLavClick();
    EXPECT_EQ(p.StatoDistLav, 0);
    // The new ID is not known here, so the row is found as the one that is not 100. Its sequence
    // is 1 + 1 = 2, and the apostrophe typed in the note is stored as an acute accent.
    EXPECT_EQ(t.a.sql("SELECT SEQUENZA || ':' || CODICELAVORAZIONE || ':' || CHECKFINE || ':' || COALESCE(ESTENSIONECODICE,'null') || ':' || NOTE "
                      "FROM DISTLAV WHERE ID<>100"),
              "2:SALD:1:null:saldare l\u00B4anta");
    // The step with materials is refused.
    t.p().QueryDistLav.locate("ID", 100);
    p.ButtonEliminaDistLavClick();
    EXPECT_TRUE(t.msg.contains("Attenzione: eliminare prima la distinta componenti"));
    EXPECT_EQ(t.a.sql("SELECT COUNT(*) FROM DISTLAV"), "2");
    // Moving back to step 100 started the delayed load again; without the wait the screenshot
    // could show an empty material grid.
    t.attendi();
    testing_support::saveScreenshot(t.f.get(), "MagForm_Lavorazioni");
}

TEST(PaginaLavorazioni, ClearingAllKeepsTheStepsWhenTheirMaterialsStay)
{
    Pagina t;
    t.passo(100, "TAVOLO", 1, {"VITE M6"});
    t.passo(101, "TAVOLO", 2, {});
    t.a.exec("CREATE EXCEPTION NO_DISTART 'rifiutato'");
    // The trigger fires per deleted row, so the test needs step 100 to own a material. It makes
    // the deletion of the materials fail while that of the steps would be possible.
    t.a.exec("CREATE TRIGGER DISTART_NO FOR DISTART BEFORE DELETE AS BEGIN EXCEPTION NO_DISTART; END");
    t.apri();
    t.msg.answer(plat::mrYes);
    t.p().ButtonAzzeraTuttoDistLavClick();
    EXPECT_TRUE(t.msg.contains("Errore interno: impossibile azzerare tutto"));
    // Step 101 has no materials and still survives: clearing works on all the steps of the article
    // or on none.
    EXPECT_EQ(t.a.sql("SELECT COUNT(*) FROM DISTLAV"), "2");
    EXPECT_EQ(t.a.sql("SELECT COUNT(*) FROM DISTART"), "1");
    // With the trigger gone the same click empties both tables, which shows that the failed
    // attempt left nothing behind that blocks a new one.
    t.a.exec("DROP TRIGGER DISTART_NO");
    t.msg.answer(plat::mrYes);
    t.p().ButtonAzzeraTuttoDistLavClick();
    EXPECT_EQ(t.a.sql("SELECT COUNT(*) FROM DISTLAV"), "0");
    EXPECT_EQ(t.a.sql("SELECT COUNT(*) FROM DISTART"), "0");
}

TEST(PaginaLavorazioni, BillCopiedIntoAStepAndMaterialsChosenByKind)
{
    Pagina t;
    t.passo(100, "TAVOLO", 1, {"SEDIA", "SCATOLA"});
    t.passo(200, "SEDIA", 1, {});
    t.apri();
    TPaginaLavorazioni& p = t.p();
    p.ButtonRiportaTuttoDistArtClick();
    EXPECT_TRUE(t.msg.contains("Riporto effettuato"));
    // The copy appends: the step's own rows 1 and 2 stay, and the two bill rows follow as 3 and 4
    // with the bill's quantity 4.
    EXPECT_EQ(t.materiali(100), "1:SEDIA:1|2:SCATOLA:2|3:VITE M6:4|4:DADO M6:4");
    EXPECT_EQ(p.QueryDistArt.recordCount(), 4);
    // A material of the own bill: row 2 of TAVOLO, its quantity.
    t.risposte << "2";
    p.ButtonNuovoDistArtClick();
    ASSERT_EQ(p.StatoDistArt, 1);
    EXPECT_TRUE(t.richieste.last().contains("<NomeTabella>DISTINT</NomeTabella>"));
    // TAVOLO has no extension, which the bill table holds as '0' and not as NULL. The quotes in
    // the request are acute accents.
    EXPECT_TRUE(t.richieste.last().contains("(DISTINT.ESTENSIONECODICE=\u00B40\u00B4)"));
    EXPECT_EQ(p.FrameMagDistArtEdit2_1->EditCodiceComponente->text(), "DADO M6");
    p.FrameMagDistArtEdit2_1->EditPercScarto->setText("x");
    p.ButtonMemorizzaDistArtClick();
    EXPECT_TRUE(t.msg.contains("Specificare una % scarto valida"));
    // The decimal separator is the comma. The rejected "x" left the material in entry, so only
    // this field has to be set again.
    p.FrameMagDistArtEdit2_1->EditPercScarto->setText("2,5");
    p.ButtonMemorizzaDistArtClick();
    EXPECT_EQ(p.StatoDistArt, 0);
    // DADO M6 is already there as row 4; a second choice adds row 5 instead of raising the
    // quantity.
    EXPECT_EQ(t.materiali(100), "1:SEDIA:1|2:SCATOLA:2|3:VITE M6:4|4:DADO M6:4|5:DADO M6:4");
    // An article without bill: nothing added, still reported.
    t.vai("SEDIA");
    // Moving QueryMag alone is not enough for these tests: they leave the tab and come back to
    // bring the page onto the new article.
    t.f->TabSetMag->setCurrentIndex(0);
    t.f->TabSetMag->setCurrentIndex(2);
    t.attendi();
    // The first copy already reported the same text, so without clearing the next check would pass
    // on the old message.
    t.msg.clear();
    p.ButtonRiportaTuttoDistArtClick();
    EXPECT_TRUE(t.msg.contains("Riporto effettuato"));
    EXPECT_EQ(t.materiali(200), "");
}

TEST(PaginaLavorazioni, AnyArticleWithLinkedArticlesTakesQuantityOne)
{
    Pagina t;
    // Written before the window opens. The value A makes the search run on ANAMAG instead of the
    // article's own bill.
    t.tabx("TipoArtDistLav", "A");
    t.passo(100, "TAVOLO", 1, {});
    t.apri();
    EXPECT_EQ(t.p().FrameMagLavorazPulsanti2_1->Label2->text(), "Articoli collegati");
    // The reply carries code and extension separated by a semicolon. No bill row stands behind
    // such a choice, so the quantity stored is 1.
    t.risposte << "MAGLIA;S";
    t.p().ButtonNuovoDistArtClick();
    EXPECT_TRUE(t.richieste.last().contains("<NomeTabella>ANAMAG</NomeTabella>"));
    t.p().ButtonMemorizzaDistArtClick();
    EXPECT_EQ(t.a.sql("SELECT CODICECOMPONENTE || ESTENSIONECODICECOMP || CAST(QUANTITA AS INTEGER) FROM DISTART WHERE IDDISTLAV=100"),
              "MAGLIAS1");
}

TEST(PaginaLavorazioni, QuickStepChangesLoadTheMaterialsOnce)
{
    Pagina t;
    t.passo(100, "TAVOLO", 1, {"VITE M6"});
    t.passo(101, "TAVOLO", 2, {"DADO M6", "SEDIA"});
    t.apri();
    TPaginaLavorazioni& p = t.p();
    // Taken after apri has waited, so the load for the opening is already counted.
    const int prima = p.CaricamentiMateriali;
    // The last move is i = 9, to record 1, which is step 101 with two materials. No events are
    // processed inside the loop, so the timer cannot fire between moves.
    for (int i = 0; i < 10; ++i) p.QueryDistLav.moveTo(i % 2);
    // The materials are closed as soon as the step changes, so those of the previous step are not
    // shown under the new one.
    EXPECT_FALSE(p.QueryDistArt.active());
    t.attendi();
    EXPECT_EQ(p.CaricamentiMateriali, prima + 1);
    EXPECT_EQ(p.QueryDistArt.recordCount(), 2);
}

TEST(PaginaLavorazioni, StepsFromThePredecessorChain)
{
    Pagina t;
    // A <- B <- C: A gets B's steps only.
    t.a.aggiungiArticolo("ART_A", "", "F", "A");
    t.a.aggiungiArticolo("ART_A", "X", "F", "A variante");
    t.a.aggiungiArticolo("ART_B", "", "F", "B");
    t.a.aggiungiArticolo("ART_C", "", "F", "C");
    t.a.aggiungiArticolo("ART_D", "", "F", "D");
    // Without a condition on the extension this sets the predecessor on both rows of ART_A, so the
    // variant X opened below has one too.
    t.a.exec("UPDATE ANAMAG SET CODICEPRECEDENTE='ART_B' WHERE CODICE='ART_A'");
    t.a.exec("UPDATE ANAMAG SET CODICEPRECEDENTE='ART_C' WHERE CODICE='ART_B'");
    t.passo(300, "ART_B", 1, {"VITE M6", "DADO M6"});
    t.passo(400, "ART_C", 1, {"SEDIA"});
    t.apri("ART_A", "X");
    t.msg.answer(plat::mrYes);
    t.p().ButtonCreaLavCateneClick();
    EXPECT_TRUE(t.msg.contains("Effettuare la generazione?"));
    EXPECT_TRUE(t.msg.contains("Lavorazioni create"));
    // Although the window stands on variant X, the created step has no extension: it belongs to
    // the code.
    EXPECT_EQ(t.a.sql("SELECT LIST(SEQUENZA || ':' || COALESCE(ESTENSIONECODICE,'null') || ':' || NOTE) FROM DISTLAV WHERE CODICEARTICOLO='ART_A'"),
              "1:null:nota 300");
    const QString id = t.a.sql("SELECT ID FROM DISTLAV WHERE CODICEARTICOLO='ART_A'");
    EXPECT_EQ(t.materiali(id.toInt()), "1:VITE M6:1|2:DADO M6:2");
    // Any step of the code blocks a second run.
    t.p().ButtonCreaLavCateneClick();
    EXPECT_TRUE(t.msg.contains("Sono già presenti delle lavorazioni"));
    // B's predecessor C has none: B alone, nothing created, still reported.
    t.a.exec("DELETE FROM DISTART WHERE IDDISTLAV=300");
    t.a.exec("DELETE FROM DISTLAV WHERE ID=300");
    // Reopening reads the rows again and gives up the old position, so vai has to come after it.
    t.f->QueryMag.close();
    t.f->QueryMag.open();
    t.vai("ART_B");
    t.f->TabSetMag->setCurrentIndex(0);
    t.f->TabSetMag->setCurrentIndex(2);
    t.msg.clear();
    t.msg.answer(plat::mrYes);
    t.p().ButtonCreaLavCateneClick();
    EXPECT_TRUE(t.msg.contains("Lavorazioni create"));
    // C still owns step 400, but it has no predecessor of its own. The article at the end of the
    // chain gives no steps, which is also why A received only those of B.
    EXPECT_EQ(t.a.sql("SELECT COUNT(*) FROM DISTLAV WHERE CODICEARTICOLO='ART_B'"), "0");
    // An article without predecessor.
    t.vai("ART_D");
    t.f->TabSetMag->setCurrentIndex(0);
    t.f->TabSetMag->setCurrentIndex(2);
    t.p().ButtonCreaLavCateneClick();
    EXPECT_TRUE(t.msg.contains("L'articolo corrente non ha precedenti"));
    // "&Proponi prec." twice: sequences n and n + 1.
    t.vai("ART_A");
    t.f->TabSetMag->setCurrentIndex(0);
    t.f->TabSetMag->setCurrentIndex(2);
    t.attendi();
    t.p().ButtonProponiPrecClick();
    t.p().ButtonProponiPrecClick();
    // The step had rows 1 and 2, so the two proposals take 3 and 4. Each adds the predecessor's
    // code with quantity 1, even though B's steps are deleted by now.
    EXPECT_EQ(t.materiali(id.toInt()), "1:VITE M6:1|2:DADO M6:2|3:ART_B:1|4:ART_B:1");
}

TEST(PaginaLavorazioni, PredecessorWithTwoStepsEndsTheWalk)
{
    Pagina t;
    t.a.aggiungiArticolo("ART_A", "", "F", "A");
    t.a.aggiungiArticolo("ART_B", "", "F", "B");
    t.a.aggiungiArticolo("ART_C", "", "F", "C");
    t.a.aggiungiArticolo("ART_D", "", "F", "D");
    t.a.exec("UPDATE ANAMAG SET CODICEPRECEDENTE='ART_B' WHERE CODICE='ART_A'");
    t.a.exec("UPDATE ANAMAG SET CODICEPRECEDENTE='ART_C' WHERE CODICE='ART_B'");
    // This link matters: without a predecessor C would be left out as the end of the chain, and
    // the test could not tell that B's two steps stopped the walk.
    t.a.exec("UPDATE ANAMAG SET CODICEPRECEDENTE='ART_D' WHERE CODICE='ART_C'");
    t.passo(300, "ART_B", 1, {"VITE M6"});
    t.passo(301, "ART_B", 2, {});
    t.passo(400, "ART_C", 1, {"SEDIA"});
    t.apri("ART_A");
    t.msg.answer(plat::mrYes);
    t.p().ButtonCreaLavCateneClick();
    // B's step without materials is listed; C is not copied.
    EXPECT_GE(t.msg.find("Alcuni articoli hanno delle lavorazioni senza distinta:\rART_B"), 0) << t.msg.texts().join("#").toStdString();
    EXPECT_EQ(t.a.sql("SELECT LIST(NOTE) FROM (SELECT NOTE FROM DISTLAV WHERE CODICEARTICOLO='ART_A' ORDER BY SEQUENZA)"), "nota 300,nota 301");
}

// Freeing the article window after the page loaded materials saves the
// component grid's layout while the window is whole, and nothing reaches the
// window once its destruction has begun (the datasets' hooks are disarmed).
TEST(PaginaLavorazioni, FreeingTheWindowAfterMaterialsLoadedSavesTheGridLayoutFirst)
{
    Pagina t;
    t.passo(100, "TAVOLO", 1, {"VITE M6", "DADO M6"});
    t.apri();
    ASSERT_EQ(t.p().QueryDistArt.recordCount(), 2);
    // Emptied after opening and before the release, so a layout row found afterwards can only have
    // been written while the window was being freed.
    t.a.exec("DELETE FROM STOASP1");
    t.f.reset();
    EXPECT_NE(t.a.sql("SELECT COUNT(*) FROM STOASP1 WHERE CODICEPROGETTO = 200 AND CODICESITUAZIONE = 166"), "0");
}
