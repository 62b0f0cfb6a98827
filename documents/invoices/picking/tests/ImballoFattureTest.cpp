// The packing check of an invoice (page 4): loading from the picking
// check, recording the packed pieces, the verification against the rows,
// the saved situation, the cartons and the packing-list save on leaving.
#include <gtest/gtest.h>

#include <QComboBox>
#include <QLineEdit>
#include <QPushButton>
#include <QStackedWidget>
#include <QTableWidget>

#include "documents/core/colli/StampaPackingList.h"
#include "documents/invoices/editor/BarraRigheFatture.h"
#include "documents/invoices/picking/FrameFattureBarcodeVer.h"
#include "documents/invoices/picking/FrameFattureImballoVer.h"
#include "documents/invoices/picking/tests/PickingFattureProva.h"
#include "testing/documents/RisposteInput.h"

using namespace warf;

namespace {

// Takes one invoice through picking and on to page 4, where the packed pieces are recorded by
// article and compared with the picked and the required ones. SetUp stores the invoice, the page 4
// helper opens the window and scans the pieces on page 3, and the recording helper fills the boxes
// as a user would. Settings and stored data must be in place before the window is opened, because
// page 4 reads them while loading. The tests then check the table of the page, the row notes and
// the packing-list tables.
class ImballoFattureTest : public testing_support::PickingFattureProva {
protected:
    void SetUp() override
    {
        PickingFattureProva::SetUp();
        // With locations managed, page 3 refuses rows without a location; switched off, the rows
        // below need none.
        impostazione("GestioneUbicazioni", "0");
        articolo(q("K3"), QString());
        articolo(q("K4"), QString());
        id = testataFattura(false);
        // K3 stands on rows 1 and 3 with 4 and 2 pieces and K4 between them, so the page has to
        // add up the rows of an article to reach 6.
        rigaFattura(false, id, 1, q("K3"), q("Maglia"), 4, 1);
        rigaFattura(false, id, 2, q("K4"), q("Felpa"), 2, 1);
        rigaFattura(false, id, 3, q("K3"), q("Maglia"), 2, 1);
    }
    TFrameFattureImballoVer& imballo(TFattureForm& f) { return *f.Picking->FrameFattureImballoVer1; }
    // The window on page 4 after picking `k3` pieces of K3 and `k4` of K4.
    TFattureForm& aImballo(int k3 = 6, int k4 = 2)
    {
        TFattureForm& f = righe(id);
        f.FrameFattureTestoButton1->ButtonBarcodeVer->click();
        TFrameFattureBarcodeVer& v = *f.Picking->FrameFattureBarcodeVer1;
        // A non-fatal check, because the fatal googletest assertions need a function returning
        // void and this one returns the window.
        EXPECT_EQ(f.NoteBook->currentIndex(), TEditorDocumento::PaginaBarcodeVer) << messaggi.texts().join('|').toStdString();
        // K3 is scanned first, so with the default counts its last scan is number 6 and the last
        // of K4 number 8. These are the order values the tests expect.
        for (auto [codice, volte] : {std::pair{"K3", k3}, std::pair{"K4", k4}})
            for (int i = 0; i < volte; ++i) {
                v.EditBarcode->setText(q(codice));
                v.EditBarcodeInvio();
            }
        v.ButtonVerificaImballo->click();
        EXPECT_EQ(f.NoteBook->currentIndex(), TEditorDocumento::PaginaImballoVer) << messaggi.texts().join('|').toStdString();
        return f;
    }
    // Carton, dimensions and weight are left as they stand, so a test sets or clears those boxes
    // before calling this.
    void registra(TFrameFattureImballoVer& p, const char* articolo, const char* quantita, const char* estensione = "")
    {
        p.EditArticolo->setText(q(articolo));
        p.EditEstensione->setText(q(estensione));
        p.EditQuantita->setText(q(quantita));
        p.ButtonAcquisisci->click();
    }
    // One text per table row: order, article, packed, picked and required pieces, assignment. A
    // packed quantity not yet recorded is printed empty, which keeps it apart from a recorded 0.
    QString tabella(TFrameFattureImballoVer& p)
    {
        QStringList r;
        for (const TRigaImballo& v : p.TabImballoVer)
            r << q("%1:%2:%3:%4:%5:%6")
                     .arg(v.Ordine)
                     .arg(v.Codice)
                     .arg(v.ConQuantita ? QString::number(v.Quantita) : QString())
                     .arg(v.QuantitaVerBarcode)
                     .arg(v.QuantitaTesto)
                     .arg(v.InfoPackingList);
        return r.join(QLatin1Char('|'));
    }
    QString nota(int nriga) { return val(q("SELECT NOTE FROM RIGHE WHERE CODICEFATTURA = %1 AND NRIGA = %2").arg(id).arg(nriga)); }
    // To be called before the window reaches page 4. Prefix and fill width give the carton codes,
    // so number 12 becomes PK00012.
    void packingList()
    {
        impostazione("AbilitaPackingList", "1");
        impostazione("PrefissoCollo", "PK");
        impostazione("NCarRiempCollo", "5");
    }
    qint64 id = 0;
};

// K4 is picked only once although the invoice requires 2, so that the comparison with the picked
// pieces and the one with the rows give different results.
TEST_F(ImballoFattureTest, LoadRecordVerifyAndSaveTheSituation)
{
    // A note with text on row 2, against the empty ones of rows 1 and 3, covers both ways of
    // adding the tag.
    sql(q("UPDATE RIGHE SET NOTE = 'fragile' WHERE CODICEFATTURA = %1 AND NRIGA = 2").arg(id));
    TFattureForm& f = aImballo(6, 1);
    TFrameFattureImballoVer& p = imballo(f);
    EXPECT_TRUE(p.PanelPackingList->isHidden());
    // Without packing lists there are four columns; the assignment is a fifth one, read at index 4
    // in the carton test.
    EXPECT_EQ(p.GridImballoVer->columnCount(), 4);
    // One row per article, sorted on the scan sequence.
    EXPECT_EQ(tabella(p), q("6:K3::6:6:|7:K4::1:2:"));

    // The boxes' checks, in order.
    messaggi.clear();
    // One fault at a time: no article, no quantity, a quantity that is not whole, an article the
    // invoice does not have. None of them may touch the table.
    registra(p, "", "1");
    registra(p, "K3", "");
    registra(p, "K3", "2,5");
    registra(p, "K9", "1");
    EXPECT_EQ(messaggi.texts(), (QStringList{q("Specificare un articolo"), q("Specificare una quantità"),
                                             q("Specificare una quantità numerica valida"), q("Artiolo non richiesto")}));
    EXPECT_EQ(tabella(p), q("6:K3::6:6:|7:K4::1:2:"));

    // Recorded: lime when it matches the picked pieces, red when not; the
    // rows require 6 and 2, K4 missing fails the verification.
    messaggi.clear();
    registra(p, "K3", "6");
    EXPECT_TRUE(p.EditArticolo->text().isEmpty());
    EXPECT_EQ(p.GridImballoVer->currentRow(), 1);
    EXPECT_EQ(p.GridImballoVer->item(0, 0)->background().color(), QColor(0, 255, 0));
    EXPECT_EQ(p.GridImballoVer->item(1, 0)->background().color(), p.palette().base().color());
    EXPECT_TRUE(messaggi.shown().empty());
    p.ButtonVerificaClick();
    // Two pieces packed against one picked turn the row red, yet the verification passes: the
    // colour compares with the picking, the verification with the 2 pieces of the invoice rows.
    registra(p, "K4", "2");
    EXPECT_EQ(p.GridImballoVer->item(1, 0)->background().color(), QColor(Qt::red));
    p.ButtonVerificaClick();
    EXPECT_EQ(messaggi.texts(), (QStringList{q("Verifica imballo non superata"), q("Verifica imballo superata")}));

    // Saved into the notes: after a CR when the note has text, in place the
    // next time.
    messaggi.clear();
    p.ButtonSalvaClick();
    EXPECT_EQ(messaggi.texts(), (QStringList{q("Salvare la situazione attuale?"), q("Situazione salvata")}));
    // Both rows of K3 receive the article's total of 6, not their own 4 and 2.
    EXPECT_EQ(nota(1), q("<InfoVerImb>Quantita=6;</InfoVerImb>"));
    EXPECT_EQ(nota(3), q("<InfoVerImb>Quantita=6;</InfoVerImb>"));
    EXPECT_EQ(nota(2), q("fragile\r<InfoVerImb>Quantita=2;</InfoVerImb>"));
    // Recording an article again replaces its quantity: the note goes to 3, not to 2 + 3.
    registra(p, "K4", "3");
    p.ButtonSalvaClick();
    EXPECT_EQ(nota(2), q("fragile\r<InfoVerImb>Quantita=3;</InfoVerImb>"));

    // Leaving without packing lists: straight to the rows, under the lock.
    p.ButtonFine->click();
    EXPECT_EQ(f.NoteBook->currentIndex(), TEditorDocumento::PaginaTesto);
}

// The note holds two tags, each with its own Quantita: 9 picked comes first, 5 packed after it.
// Taking the first match in the note would give 9.
TEST_F(ImballoFattureTest, AReloadReadsThePackedQuantityNotThePickedOne)
{
    sql(q("UPDATE RIGHE SET NOTE = '<InfoPicking>Operatore=1;Quantita=9;Numero seq=3;</InfoPicking>\r"
          "<InfoVerImb>Quantita=5;</InfoVerImb>' WHERE CODICEFATTURA = %1 AND NRIGA = 1").arg(id));
    // The answers are used in the order of the questions: page 3 asks while loading, page 4 later.
    // Refusing the first restarts the scan sequence, hence the orders 6 and 8.
    messaggi.answer(plat::mrNo);    // the picking situation: not reloaded
    messaggi.answer(plat::mrYes);   // the packing situation
    TFattureForm& f = aImballo(6, 2);
    EXPECT_TRUE(messaggi.contains(q("Caricare la situazione precedentemente salvata?")));
    // The 5 comes from the note of row 1, while 6 stays the picked and the required count; K4 has
    // no packing tag and remains empty.
    EXPECT_EQ(tabella(imballo(f)), q("6:K3:5:6:6:|8:K4::2:2:"));
    // No: the packed pieces start empty.
    messaggi.answer(plat::mrNo);
    TFrameFattureImballoVer& p = imballo(f);
    // Loads the page again on the same picking table to get the question a second time, now
    // answered No.
    p.CaricaAnteprimaVerifica(QString::number(id), q("FT1"), q("01/07/2024"), q("0001"),
                              f.Picking->FrameFattureBarcodeVer1->TabBarcodeVer, false);
    EXPECT_EQ(tabella(p), q("6:K3::6:6:|8:K4::2:2:"));
}

TEST_F(ImballoFattureTest, CartonsAssignmentsAndThePackingListSave)
{
    packingList();
    TFattureForm& f = aImballo(6, 2);
    TFrameFattureImballoVer& p = imballo(f);
    EXPECT_FALSE(p.PanelPackingList->isHidden());
    // The entry for no assignment takes index 0, so the first carton is at index 1 and the second
    // at index 2.
    EXPECT_EQ(p.ComboColloPkList->count(), 1);
    EXPECT_EQ(p.ComboColloPkList->itemText(0), q("Nessuna assegnazione"));

    // Two cartons; the new one is selected.
    sql(q("SET GENERATOR IDPKLISTCOLLICOUNTER TO 10"));
    messaggi.clear();
    // Yes, No, Yes: two cartons. The generator stands at 10, so they take 11 and 12; the refused
    // one must not use up a number, or the second would be PK00013.
    messaggi.answer(plat::mrYes);
    p.ButtonAggiungiColloClick();
    messaggi.answer(plat::mrNo);
    p.ButtonAggiungiColloClick();
    messaggi.answer(plat::mrYes);
    p.ButtonAggiungiColloClick();
    EXPECT_EQ(messaggi.texts(), QStringList(3, q("Aggiungere un nuovo collo?")));
    ASSERT_EQ(p.ComboColloPkList->count(), 3);
    EXPECT_EQ(p.ComboColloPkList->itemText(2), q("Collo2 PK00012"));
    EXPECT_EQ(p.ComboColloPkList->currentIndex(), 2);

    // Carton 2 with dimensions and weight.
    messaggi.clear();
    p.EditDimensioni->setText(q("40x30x20"));
    p.EditPeso->setText(q("3,5"));
    registra(p, "K3", "6");
    // The assignment reads carton progressive = pieces, then dimensions and weight, each closed by
    // a semicolon.
    EXPECT_EQ(p.TabImballoVer[0].InfoPackingList, q("2=6;D=40x30x20;P=3,5;"));
    EXPECT_EQ(p.GridImballoVer->item(0, 4)->text(), q("2=6;D=40x30x20;P=3,5;"));
    // Without a carton the assignment stays and the box values are appended;
    // past 64 characters it is refused and the old text stays.
    p.ComboColloPkList->setCurrentIndex(0);
    p.EditDimensioni->setText(QString(25, QLatin1Char('d')));
    p.EditPeso->clear();
    // The stored text has 21 characters and the new dimensions add 28, which gives 49 and is
    // accepted. The second recording would reach 77, so it is refused and the text stays at 49.
    registra(p, "K3", "6");
    registra(p, "K3", "6");
    EXPECT_EQ(messaggi.texts(), QStringList{q("Attenzione: informazioni packing list oltre 64 caratteri")});
    EXPECT_EQ(p.TabImballoVer[0].InfoPackingList, q("2=6;D=40x30x20;P=3,5;D=") + QString(25, QLatin1Char('d')) + q(";"));
    // F4 edits the text; a progressive that is no carton is stored without
    // one and warned about.
    messaggi.clear();
    p.ImpostaRigaCorrente(0);
    {
        testing_support::RisposteInput r({q("2=6;D=40x30x20;P=3,5;")});
        p.ButtonF4Click();
    }
    p.ImpostaRigaCorrente(1);
    {
        // Only cartons 1 and 2 exist, so progressive 5 matches none.
        testing_support::RisposteInput r({q("5=2;")});
        p.ButtonF4Click();
    }
    p.ButtonSalvaPkListClick();
    // The unknown carton does not stop the save: the warning comes first, then both rows are
    // reported as stored.
    EXPECT_EQ(messaggi.texts(),
              (QStringList{q("Attenzione: durante il salvataggio è stato rilevato l'utilizzo di un collo non previsto:\r"
                             "collo 5 per l'articolo K4\rcorreggere e rifare il salvataggio"),
                           q("Salvataggio effettuato: salvate 2 righe")}));
    // F5: all the required pieces into the chosen carton.
    messaggi.clear();
    p.ComboColloPkList->setCurrentIndex(1);
    // The box still holds the long dimensions, which would otherwise end up in the new assignment.
    p.EditDimensioni->clear();
    p.ImpostaRigaCorrente(1);
    p.ButtonF5Click();
    // The 2 pieces required for K4 go to carton 1, and the former text with carton 5 is replaced.
    EXPECT_EQ(p.TabImballoVer[1].InfoPackingList, q("1=2;"));
    p.ButtonSalvaPkListClick();
    EXPECT_EQ(messaggi.texts(), QStringList{q("Salvataggio effettuato: salvate 2 righe")});
    // Two rows after two saves: the second save replaces the former list instead of adding to it.
    // The join leaves out articles without a carton, so this also shows that K4 now has one.
    EXPECT_EQ(val(q("SELECT LIST(R, ' ') FROM (SELECT A.ARTICOLO || '@' || C.PROGINCOLLIDOC || '=' || "
                    "CAST(A.QUANTITA AS INTEGER) AS R FROM PKLISTARTICOLI A JOIN PKLISTCOLLI C ON C.ID = A.IDCOLLO "
                    "ORDER BY A.ARTICOLO)")),
              q("K3@2=6 K4@1=2"));

    // Deleting carton 2, which holds 6 pieces: the question, the link gone,
    // carton 1 keeps its progressive.
    messaggi.clear();
    // Carton 2 holds the 6 pieces of K3, the number the question has to show. Only the assignment
    // of K3 is emptied.
    p.ComboColloPkList->setCurrentIndex(2);
    messaggi.answer(plat::mrYes);
    p.ButtonEliminaColloClick();
    EXPECT_EQ(messaggi.texts(), QStringList{q("L'eliminazione del collo cancellerà anche il collegamento con il packing list "
                                              "(6 articoli associati al collo). Continuare?")});
    ASSERT_EQ(p.ComboColloPkList->count(), 2);
    EXPECT_EQ(p.ComboColloPkList->currentIndex(), 1);
    EXPECT_EQ(p.ComboColloPkList->itemText(1), q("Collo1 PK00011"));
    EXPECT_EQ(p.TabImballoVer[0].InfoPackingList, QString());
    EXPECT_EQ(p.TabImballoVer[1].InfoPackingList, q("1=2;"));
    messaggi.clear();
    // Index 0 is no carton, so the deletion stops with a message before any question.
    p.ComboColloPkList->setCurrentIndex(0);
    p.ButtonEliminaColloClick();
    EXPECT_EQ(messaggi.texts(), QStringList{q("Selezionare un collo")});

    // A failed save on leaving keeps the page and the former packing list.
    sql(q("CREATE EXCEPTION PK_RIFIUTATO 'riga rifiutata'"));
    // Every insert into the article table now fails, so the save on leaving breaks while writing
    // the new rows.
    sql(q("CREATE TRIGGER PK_PROVA FOR PKLISTARTICOLI BEFORE INSERT AS BEGIN EXCEPTION PK_RIFIUTATO; END"));
    messaggi.clear();
    p.ButtonFine->click();
    EXPECT_EQ(f.NoteBook->currentIndex(), TEditorDocumento::PaginaImballoVer);
    ASSERT_EQ(messaggi.texts().size(), 1);
    EXPECT_TRUE(messaggi.texts()[0].startsWith(q("Errore interno durante il salvataggio dei dati")));
    // K4 was the only row left after the deletion of carton 2; finding it still there shows that
    // the failed save undid its own changes.
    EXPECT_EQ(val(q("SELECT LIST(ARTICOLO) FROM PKLISTARTICOLI")), q("K4"));
    sql(q("DROP TRIGGER PK_PROVA"));
    messaggi.clear();
    // With the trigger gone the same button saves and leaves without a message, so the failure
    // left the page usable.
    p.ButtonFine->click();
    EXPECT_EQ(f.NoteBook->currentIndex(), TEditorDocumento::PaginaTesto);
    EXPECT_TRUE(messaggi.shown().empty());
}

// The 64-character limit applies to what is recorded on the page. A longer text built from stored
// cartons must load whole, or the next save would lose part of it.
TEST_F(ImballoFattureTest, AStoredAssignmentPast64CharactersIsKeptWholeAndSavedAgain)
{
    packingList();
    const QString d(25, QLatin1Char('d'));
    // The carton number serves as ID, code and progressive. Each carton holds 3 of the 6 pieces of
    // K3.
    for (int c = 1; c <= 2; ++c) {
        sql(q("INSERT INTO PKLISTCOLLI (ID, CODICE, LINEADOC, IDDOC, PROGINCOLLIDOC) VALUES (%1, 'PK%1', 'FT1', %2, %1)")
                .arg(c)
                .arg(id));
        sql(q("INSERT INTO PKLISTARTICOLI (ID, IDCOLLO, ARTICOLO, QUANTITA, DIMENSIONI, PESO) VALUES (900 + %1, %1, 'K3', 3, "
              "'%2', 1.5)")
                .arg(c)
                .arg(d));
    }
    TFattureForm& f = aImballo(6, 2);
    TFrameFattureImballoVer& p = imballo(f);
    const QString atteso = q("1=3;D=%1;P=1,5;2=3;D=%1;P=1,5;").arg(d);
    // Guards the test data: each carton contributes 4 + 28 + 6 = 38 characters, 76 in all. At 64
    // or less the test would prove nothing.
    ASSERT_GT(atteso.size(), 64);
    EXPECT_EQ(p.TabImballoVer[0].InfoPackingList, atteso);
    messaggi.clear();
    // Leaving saves the packing list, so the loaded text is taken apart again and written back.
    p.ButtonFine->click();
    EXPECT_EQ(f.NoteBook->currentIndex(), TEditorDocumento::PaginaTesto) << messaggi.texts().join('|').toStdString();
    EXPECT_EQ(val(q("SELECT LIST(R, ' ') FROM (SELECT C.PROGINCOLLIDOC || '=' || CAST(A.QUANTITA AS INTEGER) || '/' || "
                    "A.DIMENSIONI AS R FROM PKLISTARTICOLI A JOIN PKLISTCOLLI C ON C.ID = A.IDCOLLO ORDER BY 1)")),
              q("1=3/%1 2=3/%1").arg(d));
}

TEST_F(ImballoFattureTest, ThePrintSavesFirstAndTellsWhatIsMissing)
{
    packingList();
    TFattureForm& f = aImballo(6, 2);
    TFrameFattureImballoVer& p = imballo(f);
    QString richiesta;
    // Replaces the launch of the print with a function that keeps the request text and reports
    // success, so nothing is printed.
    p.Stampa().Lancia = [&](const QString& r) {
        richiesta = r;
        return true;
    };
    messaggi.clear();
    // No article has an assignment yet, so the print has nothing to work on and says so.
    p.ButtonStPackingListClick();
    EXPECT_EQ(messaggi.texts(), QStringList{q("Nessuna informazione packing list da stampare")});
    messaggi.answer(plat::mrYes);
    p.ButtonAggiungiColloClick();
    p.ComboColloPkList->setCurrentIndex(1);
    registra(p, "K3", "6");
    p.CheckEditaReport->setChecked(true);
    messaggi.clear();
    // The save button was not pressed: the print itself must store the assignment, silently,
    // before building its request.
    p.ButtonStPackingListClick();
    EXPECT_TRUE(messaggi.shown().empty()) << messaggi.texts().join('|').toStdString();
    EXPECT_TRUE(richiesta.contains(q("<TabellaRighe>ST_PKLIST_SINT_R</TabellaRighe>")));
    // The ticked box has to reach the request as the value 1 in its last element.
    EXPECT_TRUE(richiesta.endsWith(q("<EditaReportDiretto>1</EditaReportDiretto></ZynForm>")));
    // Only K3 was assigned to a carton; K4, without an assignment, gets no row.
    EXPECT_EQ(val(q("SELECT COUNT(*) FROM PKLISTARTICOLI")), q("1"));
}

} // namespace
