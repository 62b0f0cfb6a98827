// The bill-of-materials page of the article register driven offscreen on
// a real archive: row operations, the carrying of changes into the steps'
// materials, the multi-level grid and the whole-bill tools.
#include <gtest/gtest.h>

#include "articles/bom/PaginaDistinta.h"
#include "articles/bom/tests/RegistroProva.h"
#include "articles/data/ChiamateEsterne.h"
#include "articles/register/MagForm.h"
#include "framework/context/TabXForm.h"
#include "platform/ui/Messages.h"
#include "testing/articles/ArticoliProva.h"
#include "testing/core/Schermate.h"
#include "warehouse/data/DMWarf.h"

using namespace warf;

namespace {

// Fixture for the bill page: helpers to add rows and steps straight into the tables and to read
// the bill back. The archive already gives TAVOLO two rows, 1 VITE M6 and 2 DADO M6.
struct Pagina : RegistroProva {
    TMagForm& apri(const QString& codice = QStringLiteral("TAVOLO"), const QString& est = QString()) { return apriScheda(1, codice, est); }
    // Goes through f at each call, so apri() must have run first.
    TPaginaDistinta& p() { return *f->PaginaDistintaMag; }
    // Returns the stored bill as "1:VITE M6" entries in row order, whatever the page shows. An
    // extension of "0" stands for an article without one.
    QStringList righe(const QString& art = "TAVOLO", const QString& est = "0")
    {
        QStringList r;
        // COALESCE keeps a row without a component visible as "1:-"; otherwise its text would be
        // NULL and LIST would skip it.
        const QString t = a.sql(QStringLiteral("SELECT LIST(NRIGA || ':' || COALESCE(CODICECOMPONENTE,'-'), '|') FROM "
                                               "(SELECT NRIGA, CODICECOMPONENTE FROM DISTINT WHERE CODICEARTICOLO='%1' AND ESTENSIONECODICE='%2' ORDER BY NRIGA)")
                                    .arg(art, est));
        // Splitting an empty string gives a list with one empty entry, so an empty bill is
        // returned as an empty list on its own.
        return t.isEmpty() ? r : t.split('|');
    }
    void riga(const QString& art, const QString& est, int n, const QString& comp, const QString& estComp = QString())
    {
        // The arg() calls fill the placeholders from the lowest up: %1 and %2, then %3, then %4
        // and %5. The last one carries its own quotes, because a component without an extension is
        // stored as NULL and not as an empty string.
        a.exec(QStringLiteral("INSERT INTO DISTINT (CODICEARTICOLO, ESTENSIONECODICE, NRIGA, CODICECOMPONENTE, ESTENSIONECODICECOMP, "
                              "QUANTITACOMPONENTE) VALUES ('%1', '%2', %3, '%4', %5, 2)")
                   .arg(art, est).arg(n).arg(comp, estComp.isEmpty() ? "NULL" : "'" + estComp + "'"));
    }
    // A step of TAVOLO (no extension) with materials.
    void passo(int id, const QStringList& materiali)
    {
        // Here a missing extension is NULL, while the bill rows write it as '0'. The id also
        // serves as the step's sequence.
        a.exec(QStringLiteral("INSERT INTO DISTLAV (ID, CODICEARTICOLO, ESTENSIONECODICE, SEQUENZA, CODICELAVORAZIONE, CHECKFINE) "
                              "VALUES (%1, 'TAVOLO', NULL, %1, 'TAGLIO', '0')").arg(id));
        // Materials are numbered from 1 in the order of the list, each with quantity 4.
        int s = 1;
        for (const QString& m : materiali)
            a.exec(QStringLiteral("INSERT INTO DISTART (IDDISTLAV, SEQUENZA, CODICECOMPONENTE, QUANTITA) VALUES (%1, %2, '%3', 4)")
                       .arg(id).arg(s++).arg(m));
    }
};

} // namespace

TEST(PaginaDistinta, NewRowTakesTheMaximumPlusOneAndCancelLeavesTheBill)
{
    Pagina t;
    t.riga("SEDIA", "0", 5, "VITE M6");
    t.apri("SEDIA");
    // Rows 1, 2, 5 (1 and 2 added here) give 6; an empty bill gives 1.
    t.a.exec("INSERT INTO DISTINT (CODICEARTICOLO, ESTENSIONECODICE, NRIGA, CODICECOMPONENTE) VALUES ('SEDIA', '0', 1, 'VITE M6')");
    t.a.exec("INSERT INTO DISTINT (CODICEARTICOLO, ESTENSIONECODICE, NRIGA, CODICECOMPONENTE) VALUES ('SEDIA', '0', 2, 'VITE M6')");
    t.p().FrameMagDistintaPulsanti1ButtonNuovoClick();
    EXPECT_EQ(t.p().NRigaDistinta, "6");
    // The tests use three values of StatoDistinta: 0 at rest, 1 for a new row, 2 for editing one.
    EXPECT_EQ(t.p().StatoDistinta, 1);
    EXPECT_FALSE(t.f->TabSetMag->isEnabled());
    // The fourth row is already in the table before anything is saved, so cancelling has to take
    // it out again.
    EXPECT_EQ(t.righe("SEDIA").size(), 4);
    t.p().FrameMagDistintaPulsanti1ButtonAnnullaClick();
    EXPECT_EQ(t.righe("SEDIA"), (QStringList{"1:VITE M6", "2:VITE M6", "5:VITE M6"}));
    // The tabs are locked while a row is being edited and must come back afterwards.
    EXPECT_TRUE(t.f->TabSetMag->isEnabled());

    // An article with an extension: its own bill, first row 1; the editor
    // checks before it stores.
    t.vai("MAGLIA", "S");
    t.p().VaiADistinta();
    t.p().FrameMagDistintaPulsanti1ButtonNuovoClick();
    EXPECT_EQ(t.p().NRigaDistinta, "1");
    TFrameMagDistintaEdit2* ed = t.p().FrameMagDistintaEdit2_1;
    // The checks come one after the other: no component, a component not in the register, then the
    // quantity. Each refusal leaves the row open, so the same edit goes on below.
    t.p().FrameMagDistintaPulsanti1ButtonMemorizzaClick();
    EXPECT_TRUE(t.msg.contains("Specificare un componente"));
    ed->EditCodiceComponente->setText("NESSUNO");
    ed->EditQuantitaComponente->setText("2");
    t.p().FrameMagDistintaPulsanti1ButtonMemorizzaClick();
    EXPECT_TRUE(t.msg.contains("Attenzione: il componente specificato non è presente in anagrafica"));
    ed->EditCodiceComponente->setText("VITE M6");
    // Zero, text and nothing are all refused. The messages are cleared at each turn, so that an
    // earlier refusal cannot satisfy the check.
    for (const char* q : {"0", "abc", ""}) {
        t.msg.clear();
        ed->EditQuantitaComponente->setText(q);
        t.p().FrameMagDistintaPulsanti1ButtonMemorizzaClick();
        EXPECT_TRUE(t.msg.contains("Specificare una quantità valida")) << q;
    }
    // Point for thousands and comma for decimals: "1.234,5" must be stored as 1234.50000.
    ed->EditQuantitaComponente->setText("1.234,5");
    ed->EditDescrizioneComponente->setText("Vite dell'anta");
    t.p().FrameMagDistintaPulsanti1ButtonMemorizzaClick();
    EXPECT_EQ(t.p().StatoDistinta, 0);
    EXPECT_EQ(t.a.sql("SELECT CAST(QUANTITACOMPONENTE AS VARCHAR(20)) || '|' || DESCRIZIONECOMPONENTE FROM DISTINT "
                      "WHERE CODICEARTICOLO='MAGLIA' AND ESTENSIONECODICE='S'"),
              "1234.50000|Vite dell\u00B4anta");
}

TEST(PaginaDistinta, DeletingRenumbersAndAsksAboutTheSteps)
{
    Pagina t;
    t.riga("TAVOLO", "0", 3, "SEDIA");
    // The step uses DADO M6 and VITE M6 but not SEDIA, so deleting the first leaves it one
    // material and deleting the second would leave it none.
    t.passo(1, {"DADO M6", "VITE M6"});
    t.apri();
    ASSERT_EQ(t.p().QueryDistint.recordCount(), 3);
    // Row 2 (DADO M6) is used by a step: No deletes nothing.
    t.p().QueryDistint.moveTo(1);
    // Two questions are asked: the delete itself, then the use in the steps. Yes followed by No
    // must leave both the bill and the materials as they were.
    t.msg.answer(plat::mrYes);
    t.msg.answer(plat::mrNo);
    t.p().FrameMagDistintaPulsanti1ButtonEliminaClick();
    EXPECT_EQ(t.righe(), (QStringList{"1:VITE M6", "2:DADO M6", "3:SEDIA"}));
    EXPECT_EQ(t.a.sql("SELECT COUNT(*) FROM DISTART"), "2");
    // The step keeps another material (VITE M6): the plain question.
    EXPECT_EQ(t.msg.texts().last(),
              "Il materiale è utilizzato in alcune lavorazioni: procedo a cancellare rimuovendolo anche dalle lavorazioni?");
    t.msg.answer(plat::mrYes);
    t.msg.answer(plat::mrYes);
    t.p().FrameMagDistintaPulsanti1ButtonEliminaClick();
    // SEDIA moves from 3 to 2, and DADO M6 leaves the step as well.
    EXPECT_EQ(t.righe(), (QStringList{"1:VITE M6", "2:SEDIA"}));
    EXPECT_EQ(t.a.sql("SELECT LIST(CODICECOMPONENTE) FROM DISTART"), "VITE M6");
    // VITE M6 is the step's only material now: the question warns.
    t.p().QueryDistint.moveTo(0);
    // The second answer is No again, so VITE M6 stays in both the bill and the step for the last
    // part.
    t.msg.answer(plat::mrYes);
    t.msg.answer(plat::mrNo);
    t.p().FrameMagDistintaPulsanti1ButtonEliminaClick();
    EXPECT_TRUE(t.msg.texts().last().endsWith("(L'eliminazione lascerà una o più lavorazioni senza componenti)"));
    // "A&zzera tutto" empties the bill only.
    t.msg.answer(plat::mrYes);
    t.p().FrameMagDistintaPulsanti1ButtonAzzeraTuttoClick();
    EXPECT_TRUE(t.righe().isEmpty());
    // The step still has VITE M6 although the bill is empty: this button does not touch the
    // materials.
    EXPECT_EQ(t.a.sql("SELECT COUNT(*) FROM DISTART"), "1");
}

TEST(PaginaDistinta, EditIsLockedAndCarriesTheComponentIntoTheSteps)
{
    Pagina t;
    // Ties DADO M6, row 2 of the bill, to a step, so that changing the component has something to
    // carry over.
    t.passo(1, {"DADO M6"});
    t.apri();
    t.p().QueryDistint.moveTo(1);
    t.p().FrameMagDistintaPulsanti1ButtonEditaClick();
    ASSERT_EQ(t.p().StatoDistinta, 2);
    // A second window on its own attachment finds the row held.
    {
        // A separate module gives the second window its own connection; on the first one's it
        // would not meet the lock as another user does.
        auto** slot2 = t.a.modulo();
        std::unique_ptr<TMagForm> g(TMagForm::CreateConModulo(slot2));
        g->QueryMag.locate("CODICE", "TAVOLO");
        g->TabSetMag->setCurrentIndex(1);
        g->PaginaDistintaMag->QueryDistint.moveTo(1);
        g->PaginaDistintaMag->FrameMagDistintaPulsanti1ButtonEditaClick();
        EXPECT_TRUE(t.msg.contains("Attenzione: il componente corrente è in uso da un'altro utente"));
        // The refused window stays at rest, while the first goes on with its edit below.
        EXPECT_EQ(g->PaginaDistintaMag->StatoDistinta, 0);
    }
    TFrameMagDistintaEdit2* ed = t.p().FrameMagDistintaEdit2_1;
    EXPECT_EQ(ed->EditCodiceComponente->text(), "DADO M6");
    ed->EditCodiceComponente->setText("SEDIA");
    ed->EditQuantitaComponente->setText("4,00");   // the same quantity: not asked
    t.msg.clear();
    // One answer is enough, since the component changes and the quantity does not.
    t.msg.answer(plat::mrYes);
    t.p().FrameMagDistintaPulsanti1ButtonMemorizzaClick();
    // Compares the whole list, so a further question, for instance about the quantity, would fail
    // the test.
    EXPECT_EQ(t.msg.texts(), QStringList{"L'articolo appena modificato compariva in alcune lavorazioni, aggiorno con il nuovo codice?"});
    EXPECT_EQ(t.a.sql("SELECT CODICECOMPONENTE FROM DISTART"), "SEDIA");
    EXPECT_EQ(t.righe(), (QStringList{"1:VITE M6", "2:SEDIA"}));
    // After the save the cursor is still on the edited row.
    EXPECT_EQ(t.p().QueryDistint.fieldByName("NRIGA").asString(), "2");
}

TEST(PaginaDistinta, MultiLevelGridEditsOnlyItsOwnRows)
{
    Pagina t;
    t.tabx("AbilitaDistMul", "1");
    // Gives VITE M6 a bill of its own, so TAVOLO opens out into VITE M6, DADO M6 below it at level
    // 2, and its own DADO M6: three components on two levels.
    t.riga("VITE M6", "0", 1, "DADO M6");
    t.apri();
    EXPECT_EQ(t.f->NoteBookMag->currentIndex(), 1);
    TPaginaDistinta& p = t.p();
    EXPECT_EQ(p.FrameMagDistintaPulsanti1->EditTotLivelli->text(), "2");
    EXPECT_EQ(p.FrameMagDistintaPulsanti1->EditTotComponenti->text(), "3");
    EXPECT_EQ(p.FrameMagDistintaPulsanti1->ComboLivello->count(), 2);
    EXPECT_TRUE(p.FrameMagDistintaPulsanti1->PanelMultiLivello->isVisibleTo(&p));
    ASSERT_EQ(p.QueryDistint.recordCount(), 3);
    // Position 1 is the DADO M6 that belongs to the bill of VITE M6, not to TAVOLO's.
    p.QueryDistint.moveTo(1);
    EXPECT_EQ(p.QueryDistint.fieldByName("LIVELLO").asString(), "L2");
    // Both buttons must refuse this row, because it is stored in another article's bill and
    // changing it here would alter that article.
    p.FrameMagDistintaPulsanti1ButtonEditaClick();
    EXPECT_TRUE(t.msg.contains("Attenzione: è possibile editare solo componenti di livello 1"));
    p.FrameMagDistintaPulsanti1ButtonEliminaClick();
    EXPECT_TRUE(t.msg.contains("Attenzione: è possibile eliminare solo componenti di livello 1"));
    // Level 1 shown: the own rows, totals unchanged.
    p.FrameMagDistintaPulsanti1->ComboLivello->setCurrentIndex(0);
    p.FrameMagDistintaPulsanti1ComboLivelloSelect();
    EXPECT_EQ(p.QueryDistint.recordCount(), 2);
    // The totals describe the whole bill and not the rows shown, so they stay at 3 with two rows
    // in the grid.
    EXPECT_EQ(p.FrameMagDistintaPulsanti1->EditTotComponenti->text(), "3");
    testing_support::saveScreenshot(t.f.get(), "MagForm_Distinta_multilivello");
}

TEST(PaginaDistinta, CopyingOntoAnotherArticle)
{
    Pagina t;
    t.apri();
    QString richiesta;
    // The search answers with code and extension split by a semicolon; "SEDIA;" is an article
    // without one.
    QString risposta = "SEDIA;";
    // The search is a replaceable function shared by the whole program. The old one is kept and
    // put back at the end, because the lambda refers to local variables of this test.
    auto prima = RicercaArticoliSostituibile();
    RicercaArticoliSostituibile() = [&](int, const QString& r, QString& out) { richiesta = r; out = risposta; return true; };
    t.p().FrameMagDistintaEdit1_1ButtonDuplicaDistintaSuClick();
    EXPECT_TRUE(richiesta.contains("<CodiceProgettoForm>505</CodiceProgettoForm>"));
    EXPECT_TRUE(t.msg.contains("Distinta duplicata"));
    EXPECT_EQ(t.righe("SEDIA"), (QStringList{"1:VITE M6", "2:DADO M6"}));
    // A destination with rows is refused.
    t.vai("TAVOLO");
    t.p().FrameMagDistintaEdit1_1ButtonDuplicaDistintaSuClick();
    EXPECT_TRUE(t.msg.contains("Attenzione la distinta dell'articolo SEDIA estensione  non è vuota"));
    // A variant component takes the destination's extension and must exist.
    t.riga("MAGLIA", "S", 1, "MAGLIA", "S");
    t.riga("MAGLIA", "S", 2, "VITE M6");
    t.f->QueryMag.close();
    t.f->QueryMag.open();
    t.vai("MAGLIA", "S");
    t.p().VaiADistinta();
    risposta = "MAGLIA;M";
    t.p().FrameMagDistintaEdit1_1ButtonDuplicaDistintaSuClick();
    // LIST skips NULL, so a lone "M" shows that S became M in the first row and that VITE M6 was
    // given no extension.
    EXPECT_EQ(t.a.sql("SELECT LIST(ESTENSIONECODICECOMP) FROM DISTINT WHERE CODICEARTICOLO='MAGLIA' AND ESTENSIONECODICE='M'"), "M");
    // SCATOLA has no extension, so the copy would need a MAGLIA without one, which is not in the
    // register.
    risposta = "SCATOLA;";
    t.vai("MAGLIA", "S");
    t.p().VaiADistinta();
    t.msg.clear();
    t.p().FrameMagDistintaEdit1_1ButtonDuplicaDistintaSuClick();
    EXPECT_TRUE(t.msg.contains("Errore: componente MAGLIA estensione  inesistente")) << t.msg.texts().join("|").toStdString();
    // Not even the VITE M6 row, which could be copied, is written: the copy is done whole or not
    // at all.
    EXPECT_EQ(t.a.sql("SELECT COUNT(*) FROM DISTINT WHERE CODICEARTICOLO='SCATOLA'"), "0");
    RicercaArticoliSostituibile() = prima;
}

TEST(PaginaDistinta, MultiplyChecksEveryDestinationFirstAndNeverOverwritesItsOwn)
{
    Pagina t;
    // MAGLIA now has L, M and S, but BOTTONE only S and M. The bill of S uses BOTTONE S, so
    // multiplying it onto L needs a BOTTONE L that does not exist yet.
    t.a.aggiungiArticolo("MAGLIA", "L", "C", "Maglia taglia L");
    t.a.aggiungiArticolo("BOTTONE", "S", "C", "Bottone S");
    t.a.aggiungiArticolo("BOTTONE", "M", "C", "Bottone M");
    t.riga("MAGLIA", "S", 1, "VITE M6");
    t.riga("MAGLIA", "S", 2, "BOTTONE", "S");
    t.riga("MAGLIA", "M", 1, "DADO M6");
    t.apri("MAGLIA", "S");
    bool sovrascrivi = true;
    QStringList linee;
    // Serves both runs: it notes code, extension and row count of each line offered, ticks the
    // overwrite box and starts the multiplication.
    plat::ModalDriver driver([&](plat::Form& f) {
        auto* d = qobject_cast<TDistintaMoltiplicaForm*>(&f);
        ASSERT_NE(d, nullptr);
        linee.clear();
        for (int i = 0; i < d->ListView1->topLevelItemCount(); ++i) {
            QTreeWidgetItem* it = d->ListView1->topLevelItem(i);
            linee << it->text(0) + "/" + it->text(1) + "/" + it->text(2);
        }
        d->CheckBoxSovrascrivi->setChecked(sovrascrivi);
        d->ButtonMoltiplica->click();
    });
    // BOTTONE L is missing: nothing is emptied or written anywhere.
    t.p().FrameMagDistintaEdit1_1ButtonMoltiplicaDistintaEstensioneClick();
    // The article being multiplied, S with its two rows, is in the list too, so the overwrite has
    // to leave it out.
    EXPECT_EQ(linee, (QStringList{"MAGLIA/L/0", "MAGLIA/M/1", "MAGLIA/S/2"}));
    EXPECT_TRUE(t.msg.contains("Errore: componente BOTTONE estensione L inesistente"));
    // M could have been done, since BOTTONE M exists, but it keeps its old row: the missing
    // component of L stops the work before the first bill is emptied.
    EXPECT_EQ(t.righe("MAGLIA", "M"), QStringList{"1:DADO M6"});
    EXPECT_TRUE(t.righe("MAGLIA", "L").isEmpty());
    t.a.aggiungiArticolo("BOTTONE", "L", "C", "Bottone L");
    t.msg.clear();
    t.p().FrameMagDistintaEdit1_1ButtonMoltiplicaDistintaEstensioneClick();
    EXPECT_TRUE(t.msg.contains("Distinta moltiplicata"));
    // This time the old DADO M6 row of M is replaced and not added to.
    EXPECT_EQ(t.righe("MAGLIA", "M"), (QStringList{"1:VITE M6", "2:BOTTONE"}));
    EXPECT_EQ(t.a.sql("SELECT ESTENSIONECODICECOMP FROM DISTINT WHERE CODICEARTICOLO='MAGLIA' AND ESTENSIONECODICE='L' AND NRIGA=2"), "L");
    // With overwriting on, emptying S would destroy the very rows being copied. They are still
    // there, with BOTTONE at extension S.
    EXPECT_EQ(t.righe("MAGLIA", "S"), (QStringList{"1:VITE M6", "2:BOTTONE"}));
    EXPECT_EQ(t.a.sql("SELECT ESTENSIONECODICECOMP FROM DISTINT WHERE CODICEARTICOLO='MAGLIA' AND ESTENSIONECODICE='S' AND NRIGA=2"), "S");
}

TEST(PaginaDistinta, QuickReplacementChangesEveryUseOrNothingAndPrintNeedsABill)
{
    Pagina t;
    // VITE M6 is now in rows 1 and 3 and in the step, so one replacement has three places to
    // reach.
    t.riga("TAVOLO", "0", 3, "VITE M6");
    t.passo(1, {"VITE M6", "DADO M6"});
    t.apri();
    // The new component is picked in a second article register opened as a dialog; the driver
    // places it on SEDIA and confirms.
    plat::ModalDriver driver([&](plat::Form& f) {
        auto* m = qobject_cast<TMagForm*>(&f);
        ASSERT_NE(m, nullptr);
        ASSERT_TRUE(m->QueryMag.locate("CODICE", "SEDIA"));
        m->setModalResult(plat::mrOk);
    });
    t.p().QueryDistint.moveTo(0);
    t.p().FrameMagDistintaEdit1_1ButtonSostituzioneComponenteClick();
    // Row 3 changes too, although the cursor was on row 1.
    EXPECT_EQ(t.righe(), (QStringList{"1:SEDIA", "2:DADO M6", "3:SEDIA"}));
    EXPECT_EQ(t.a.sql("SELECT LIST(CODICECOMPONENTE) FROM (SELECT CODICECOMPONENTE FROM DISTART ORDER BY SEQUENZA)"), "SEDIA,DADO M6");
    // The materials' update refused (a trigger): the bill is not changed either.
    t.a.exec("CREATE EXCEPTION NO_DISTART 'rifiutato'");
    // The trigger hits the materials and not the bill, so the replacement fails halfway and the
    // change to the bill has to be undone.
    t.a.exec("CREATE TRIGGER DISTART_NO FOR DISTART BEFORE UPDATE AS BEGIN EXCEPTION NO_DISTART; END");
    // Row 2, DADO M6, is used by the step as well, so replacing it does reach the refused update.
    t.p().QueryDistint.moveTo(1);
    t.p().FrameMagDistintaEdit1_1ButtonSostituzioneComponenteClick();
    EXPECT_GE(t.msg.find("Errore interno durante la sostituzione:"), 0);
    EXPECT_EQ(t.righe(), (QStringList{"1:SEDIA", "2:DADO M6", "3:SEDIA"}));

    int stampe = 0;
    QString richiesta;
    auto prima = StampaArticoliSostituibile();
    // Takes the place of the print call, counting the requests and keeping the last one. It refers
    // to locals, so the old function is put back before the test ends.
    StampaArticoliSostituibile() = [&](int, const QString& r) { ++stampe; richiesta = r; return true; };
    t.p().FrameMagEdit1_1ButtonStampaDistintaClick();
    EXPECT_EQ(stampe, 1);
    // The print selects the rows with its own statement, where the missing extension must be
    // written '0' as in the bill table.
    EXPECT_TRUE(richiesta.contains("<SQLStampa>SELECT * FROM DISTINT WHERE (CODICEARTICOLO='TAVOLO') AND(ESTENSIONECODICE='0') ORDER BY NRIGA</SQLStampa>"))
        << richiesta.toStdString();
    EXPECT_TRUE(richiesta.contains("<AnteprimaDiretta>1</AnteprimaDiretta>"));
    t.vai("SEDIA");
    t.p().FrameMagEdit1_1ButtonStampaDistintaClick();
    // The count is still 1: for SEDIA, which has no rows, the message comes and no print is
    // requested.
    EXPECT_EQ(stampe, 1);
    EXPECT_TRUE(t.msg.contains("L'articolo selezionato non ha nessuna distinta"));
    StampaArticoliSostituibile() = prima;
    testing_support::saveScreenshot(t.f.get(), "MagForm_Distinta");
}
