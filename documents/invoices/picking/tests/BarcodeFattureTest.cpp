// The barcode picking check of an invoice (page 3): by article, with its
// saved situation, and by location class, with the picks written back into
// the rows' notes.
#include <gtest/gtest.h>

#include <QButtonGroup>
#include <QLineEdit>
#include <QPushButton>
#include <QStackedWidget>

#include "articles/commands/UbicazioniArticolo.h"
#include "documents/invoices/editor/BarraRigheFatture.h"
#include "documents/invoices/picking/FrameFattureBarcodeVer.h"
#include "documents/invoices/picking/tests/PickingFattureProva.h"
#include "platform/ui/Form.h"
#include "testing/documents/RisposteInput.h"

using namespace warf;

namespace {

// Drives page 3 of the invoice window through its real buttons and handlers, then compares the
// in-memory picking table with the notes stored in RIGHE. Each test writes the invoice and its
// notes first, opens the window on the rows page and enters the check with the bar's barcode
// button. Answers to questions are queued before the call that asks them, and the message list is
// cleared between phases, so each expectation covers one phase only.
class BarcodeFattureTest : public testing_support::PickingFattureProva {
protected:
    // Dereferencing the deferred frame makes page 3 when it does not exist yet, so a test can call
    // this at any point after opening the window.
    TFrameFattureBarcodeVer& verifica(TFattureForm& f) { return *f.Picking->FrameFattureBarcodeVer1; }
    // One call per unit: four scans of A1 are four passes, each setting the box again and running
    // the Enter handler directly.
    void spara(TFattureForm& f, const char* codice, int volte = 1)
    {
        for (int i = 0; i < volte; ++i) {
            verifica(f).EditBarcode->setText(q(codice));
            verifica(f).EditBarcodeInvio();
        }
    }
    // Reads the stored row rather than the window's table, so an edit that was not saved does not
    // show here.
    QString nota(qint64 id, int nriga)
    {
        return val(q("SELECT NOTE FROM RIGHE WHERE CODICEFATTURA = %1 AND NRIGA = %2").arg(id).arg(nriga));
    }
    // The tag expected for one row: the picked quantity and the sequence number of its latest
    // pick, under the operator of the test.
    QString info(qint64 quantita, qint64 sequenza)
    {
        return q("<InfoPicking>Operatore=%1;Quantita=%2;Numero seq=%3;</InfoPicking>").arg(utente).arg(quantita).arg(sequenza);
    }
};

// The first article's code is also the third code of 0B, so a scan of A1 has two candidates. The
// rows need 4 and 2 pieces, and row 2 starts without a location to provoke the refusal.
TEST_F(BarcodeFattureTest, ByArticleScansCountUnitsSaveTheSituationAndResumeIt)
{
    articolo(q("A1"), QString());
    articolo(q("0B"), QString(), q("CODICE3"), q("'A1'"));
    const qint64 id = testataFattura(false);
    rigaFattura(false, id, 1, q("A1"), q("Articolo"), 4, 1);
    rigaFattura(false, id, 2, q("0B"), q("Altro"), 2, 1);
    note(id, 1, "fragile <TIPOUBICAZIONE=RIASS>", "RA");
    note(id, 2, " <TIPOUBICAZIONE=RIASS>", "");
    TFattureForm& f = righe(id);
    // A row without location: the proposal first.
    f.FrameFattureTestoButton1->ButtonBarcodeVer->click();
    EXPECT_EQ(messaggi.texts(), QStringList{q("Si deve eseguire il PROPONI UBICAZIONI prima di poter fare la VERIFICA BARCODE")});
    EXPECT_EQ(f.NoteBook->currentIndex(), TEditorDocumento::PaginaTesto);

    // Located in the window: the check stores the rows first.
    plat::MemTable& t = f.FrameFattureTestoEdit1->Righe();
    // Positions count from 0, so this is row 2. The value goes straight into the table, so the
    // test raises the changed flag itself for the rows to be stored.
    t.moveTo(1);
    t.edit();
    t.fieldByName(q("UBICAZIONE")).setValue(q("RA"));
    t.post();
    f.TestoModificato = true;
    messaggi.clear();
    f.FrameFattureTestoButton1->ButtonBarcodeVer->click();
    ASSERT_EQ(f.NoteBook->currentIndex(), TEditorDocumento::PaginaBarcodeVer) << messaggi.texts().join('|').toStdString();
    TFrameFattureBarcodeVer& v = verifica(f);
    // Mode 1 is the check by article; the total is the 4 pieces of A1 plus the 2 of 0B.
    EXPECT_EQ(v.ModalitaVerifica, 1);
    EXPECT_EQ(v.TotArticoli, 6);
    EXPECT_TRUE(v.ButtonBSCARUBI->isHidden());

    // "A1" is A1's code and 0B's third code: A1 is picked.
    spara(f, "A1", 4);
    // A fifth scan of A1 exceeds its 4 pieces. It is refused and not passed on to 0B, which
    // carries the same code and still needs 2.
    spara(f, "A1");
    spara(f, "ZZ");
    EXPECT_EQ(messaggi.texts(), (QStringList{q("L'articolo prelevato è già stato completamente evaso"),
                                             q("Articolo non trovato nel testo di questo documento")}));
    // The picking table does not follow the row numbers: 0B, on row 2, is at index 0 and A1 at
    // index 1. The indexes below rely on this.
    ASSERT_EQ(v.TabBarcodeVer[0].Codice, q("0B"));
    EXPECT_EQ(v.TabBarcodeVer[1].QuantitaEvasa, 4);
    EXPECT_EQ(v.TabBarcodeVer[1].Ordine, 4);
    EXPECT_EQ(v.TotArticoliSparati, 4);

    // A manual quantity: above the need, or below 0, is refused.
    messaggi.clear();
    v.ImpostaRigaCorrente(0);
    {
        // The three answers are used in order: 3 exceeds the 2 needed, -2 is negative, 1 is
        // accepted.
        testing_support::RisposteInput r({q("3"), q("-2"), q("1")});
        for (int i = 0; i < 3; ++i) v.ButtonImpostaQtaClick();
        EXPECT_EQ(r.viste.first(), q("Articolo 0B|Inserire quantità|0"));
    }
    EXPECT_EQ(messaggi.texts(), (QStringList{q("La quantità prelevata supera la quantità richiesta"),
                                             q("Specificare una quantità numerica valida")}));
    EXPECT_EQ(v.TabBarcodeVer[0].QuantitaEvasa, 1);
    // The refused quantities used up no sequence number: the scans of A1 ended at 4 and this entry
    // takes 5.
    EXPECT_EQ(v.TabBarcodeVer[0].Ordine, 5);
    EXPECT_EQ(v.TotArticoliSparati, 5);

    // Saved: the tag after a carriage return; saved again, replaced in place.
    messaggi.clear();
    v.ButtonSalvaClick();
    EXPECT_EQ(messaggi.texts(), (QStringList{q("Salvare la situazione attuale?"), q("Situazione salvata")}));
    EXPECT_EQ(nota(id, 1), q("fragile <TIPOUBICAZIONE=RIASS>\r") + info(4, 4));
    EXPECT_EQ(nota(id, 2), q(" <TIPOUBICAZIONE=RIASS>\r") + info(1, 5));
    // The second piece of 0B moves its count to 2 and its sequence to 6, while the tag of A1 must
    // come out of the second save unchanged.
    spara(f, "0B");
    v.ButtonSalvaClick();
    EXPECT_EQ(nota(id, 1), q("fragile <TIPOUBICAZIONE=RIASS>\r") + info(4, 4));
    EXPECT_EQ(nota(id, 2), q(" <TIPOUBICAZIONE=RIASS>\r") + info(2, 6));

    // Everything picked: a further scan says so.
    messaggi.clear();
    // With 6 of 6 picked the message concerns the whole document, unlike the one for a single
    // completed article above.
    spara(f, "A1");
    EXPECT_EQ(messaggi.texts(), QStringList{q("Sono già stati evasi tutti gli articoli del documento")});

    // A reload resumes the saved counts and sequence.
    messaggi.clear();
    messaggi.answer(plat::mrYes);
    v.CaricaAnteprimaVerifica(QString::number(id));
    EXPECT_EQ(messaggi.texts(), QStringList{q("Caricare la situazione precedentemente salvata?")});
    // The saved counts 4 and 2 add up to 6, and the next number follows the highest saved
    // sequence, 6.
    EXPECT_EQ(v.TotArticoliSparati, 6);
    EXPECT_EQ(v.ProssimoNumeroSeq, 7);
    // Without it, the check starts over; leaving early asks, No stays.
    messaggi.answer(plat::mrNo);
    v.CaricaAnteprimaVerifica(QString::number(id));
    EXPECT_EQ(v.TotArticoliSparati, 0);
    messaggi.clear();
    // Nothing is counted after the restart, so the check is incomplete and leaving has to ask.
    messaggi.answer(plat::mrNo);
    v.ButtonFine->click();
    EXPECT_EQ(messaggi.texts(), QStringList{q("Non è stata completata la verifica di tutti i barcode. Uscire lo stesso?")});
    EXPECT_EQ(f.NoteBook->currentIndex(), TEditorDocumento::PaginaBarcodeVer);
    messaggi.answer(plat::mrYes);
    v.ButtonFine->click();
    EXPECT_EQ(f.NoteBook->currentIndex(), TEditorDocumento::PaginaTesto);
}

// The row already has its location, so the check can open without the proposal this user may not
// run.
TEST_F(BarcodeFattureTest, AReadOnlyUserChecksThePicksAndWritesNoNote)
{
    const qint64 id = testataFattura(false);
    rigaFattura(false, id, 1, q("P1"), q("Prodotto uno"), 2, 1);
    note(id, 1, " <TIPOUBICAZIONE=RIASS>", "RA");
    TFattureForm& f = righe(id, false, false, utenteRistretto);
    // The rows page is made after the window opened read-only: the
    // duplication and the location proposal write and stay off, the check
    // reads and stays on.
    EXPECT_FALSE(f.FrameFattureTestoButton1->ButtonDuplica->isEnabled());
    EXPECT_FALSE(f.FrameFattureTestoButton1->ButtonProponiUbicazioni->isEnabled());
    EXPECT_TRUE(f.FrameFattureTestoButton1->ButtonBarcodeVer->isEnabled());
    f.FrameFattureTestoButton1->ButtonBarcodeVer->click();
    ASSERT_EQ(f.NoteBook->currentIndex(), TEditorDocumento::PaginaBarcodeVer) << messaggi.texts().join('|').toStdString();
    spara(f, "P1");
    EXPECT_EQ(verifica(f).TotArticoliSparati, 1);
    messaggi.clear();
    verifica(f).ButtonSalvaClick();
    // The scan counts in memory, but the save ends with a single message that is not the success
    // one, and the stored note keeps its text.
    EXPECT_EQ(messaggi.texts().size(), 1);
    EXPECT_FALSE(messaggi.texts().contains(q("Situazione salvata")));
    EXPECT_EQ(nota(id, 1), q(" <TIPOUBICAZIONE=RIASS>"));
}

// Three kinds of row: P1 is divided between two classes, 2 pieces at RA and 3 at BK1; P2 has one
// class and a packing tag already in its note; P3 has a class the check cannot determine.
TEST_F(BarcodeFattureTest, ByClassAPickOfTheLocationListCountsOnceAndGoesBackIntoTheNotes)
{
    impostazione("AbilitaNonUbicatoVirtuale", "1");
    const qint64 id = testataFattura(false);
    rigaFattura(false, id, 1, q("P1"), q("Prodotto uno"), 5, 1);
    rigaFattura(false, id, 2, q("P2"), q("Prodotto due"), 1, 1);
    rigaFattura(false, id, 3, q("P3"), q("Prodotto tre"), 1, 1);
    note(id, 1, " <TIPOUBICAZIONE=RIASS-STOCK;QR=2;QS=3;UR=RA;US=BK1>", "RA");
    note(id, 2, " <TIPOUBICAZIONE=STOCK><InfoVerImb>Colli=1;</InfoVerImb>", "BK1");
    note(id, 3, "<TIPOUBICAZIONE=PK>", "RA");
    TFattureForm& f = righe(id);
    f.FrameFattureTestoButton1->ButtonBarcodeVer->click();
    TFrameFattureBarcodeVer& v = verifica(f);
    ASSERT_EQ(v.ModalitaVerifica, 2);
    EXPECT_EQ(messaggi.texts(), QStringList{q("Articolo P3: impossibile determinare la classificazione dell'ubicazione")});
    // P1 gives two table rows, one per class, and P2 one. P3 is reported and left out, so the
    // total is 5 + 1 = 6.
    ASSERT_EQ(v.TabBarcodeVer.size(), 3u);
    EXPECT_EQ(v.TotArticoli, 6);
    EXPECT_TRUE(v.ButtonImpostaQta->isHidden());

    // 2 from RA and 2 from BK1 for P1: both its rows show 4 of its 5, the
    // counter moves by 4.
    messaggi.clear();
    {
        // The scan opens the location list modally and does not return until it closes, so the
        // driver must exist beforehand. It enters 2 on each listed location and confirms.
        plat::ModalDriver d([](plat::Form& w) {
            auto& l = dynamic_cast<TListaUbicazioniForm&>(w);
            for (int r = 0; r < l.TabUbicazioni.recordCount(); ++r)
                l.ImpostaQuantitaPrelevata(r, QStringLiteral("2"));
            l.ButtonOKClick();
        });
        spara(f, "P1");
        EXPECT_EQ(d.driven(), 1);
    }
    EXPECT_EQ(v.TabBarcodeVer[0].QuantitaEvasa, 4);
    EXPECT_EQ(v.TabBarcodeVer[1].QuantitaEvasa, 4);
    // Both rows of P1 carry the article's whole pick, so adding them up would give 8; the counter
    // must take it once.
    EXPECT_EQ(v.TotArticoliSparati, 4);
    EXPECT_TRUE(v.TabBarcodeVer[0].StoUbicaz.contains(q("<PICK=RA:2>")));
    EXPECT_TRUE(v.TabBarcodeVer[0].StoUbicaz.contains(q("<PICK=BK1:2>")));

    // Leaving: the picks go into the notes, the packing tag kept whole.
    messaggi.clear();
    // Only 4 of the 6 pieces are picked, so leaving asks for confirmation.
    messaggi.answer(plat::mrYes);
    v.ButtonFine->click();
    EXPECT_EQ(f.NoteBook->currentIndex(), TEditorDocumento::PaginaTesto);
    const QString n1 = nota(id, 1);
    // Order inside the note: the class tag, the picks by location, then the operator tag. Only the
    // beginning is compared, up to the quantity.
    EXPECT_TRUE(n1.startsWith(q(" <TIPOUBICAZIONE=RIASS-STOCK;QR=2;QS=3;UR=RA;US=BK1>") + v.TabBarcodeVer[0].StoUbicaz +
                              q("<InfoPicking>Operatore=%1;Quantita=4;").arg(utente)))
        << n1.toStdString();
    // A row without picks is written too, with quantity and sequence 0, and its new tag goes
    // before the packing tag.
    EXPECT_EQ(nota(id, 2), q(" <TIPOUBICAZIONE=STOCK><InfoPicking>Operatore=%1;Quantita=0;Numero seq=0;</InfoPicking>\r"
                             "<InfoVerImb>Colli=1;</InfoVerImb>")
                               .arg(utente));
    // Back on page 3 the picks are read again from the notes.
    f.FrameFattureTestoButton1->ButtonBarcodeVer->click();
    // The reload must also count the pick of P1 once, although two table rows show it.
    EXPECT_EQ(v.TotArticoliSparati, 4);
    EXPECT_EQ(v.TabBarcodeVer[0].QuantitaEvasa, 4);
}

} // namespace
