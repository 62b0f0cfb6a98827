// The correlation mode of the supplier-order rows page on order 810: the
// mode switch with the lock, the keys on the serial cell, the choice and
// the split confirmation with the rows it leaves in the grid, unlinking,
// a customer order held elsewhere, the customer shown at load, and the
// links of deleted rows.
#include <gtest/gtest.h>

#include <QApplication>
#include <QComboBox>
#include <QKeyEvent>
#include <QLabel>
#include <QPushButton>
#include <QTableView>
#include <memory>

#include "documents/core/dialogs/Messaggi.h"
#include "documents/core/editor/BloccoDocumento.h"
#include "documents/core/rows/ModelloRighe.h"
#include "documents/supplier_orders/editor/OrdFForm.h"
#include "documents/supplier_orders/rows/BarraRigheOrdF.h"
#include "documents/supplier_orders/rows/FrameOrdFTestoEdit.h"
#include "framework/context/TabXForm.h"
#include "framework/db/StrutturaDB.h"
#include "platform/data/MemTable.h"
#include "platform/ui/DBControls.h"
#include "platform/ui/Form.h"
#include "testing/documents/CorrelazioniOrdFProva.h"

using namespace warf;

// gtest finds this through QString's own namespace, the global one, so it must stay outside warf
// and the unnamed namespace. With it a failed comparison shows the text in quotes.
inline void PrintTo(const QString& s, std::ostream* os) { *os << '"' << s.toStdString() << '"'; }

namespace {

// Works the window as a user would, with clicks and key events, then compares two views of the
// result: righeGriglia reads the rows in memory, righeFornitore and righeCliente read the
// database. Both list rows as number, quantity and serial. Order 810 starts with rows 5, 6 and 7
// of 6, 2 and 9 pieces and the text row 8.
class CorrelazioneOrdFTest : public testing_support::CorrelazioniOrdFProva {
protected:
    // The window on the rows of order 810, shown (the keys need the focus).
    TOrdFForm& righe(int chi = 0)
    {
        TOrdFForm& f = finestra(chi);
        EXPECT_TRUE(f.Posiziona(810));
        // Opens the rows page and, for a user who may write, takes the lock on the order that
        // several tests probe.
        f.FrameOrdFEdit1_1ButtonTestoClick();
        EXPECT_EQ(f.NoteBook->currentIndex(), int(TEditorDocumento::PaginaTesto));
        f.show();
        return f;
    }
    // Enters the mode through its button, so the lock has been let go when this returns.
    TOrdFForm& inCorrelazione()
    {
        TOrdFForm& f = righe();
        f.FrameOrdFTestoEdit1->ButtonAbilitaCorrelaz->click();
        EXPECT_TRUE(f.ModoCorrelazione);
        return f;
    }
    // The serial cell of row `nriga` current, the grid focused.
    static void cellaSeriale(TOrdFForm& f, int nriga)
    {
        plat::MemTable& t = f.FrameOrdFTestoEdit1->Righe();
        // ASSERT returns from this helper only, not from the calling test, and it needs a void
        // function. The row must be current in the table first, since recNo gives the grid row.
        ASSERT_TRUE(t.locate(QStringLiteral("NRIGA"), nriga));
        auto* m = qobject_cast<plat::DatasetModel*>(f.GridTesto->model());
        // The column is looked up by field, so the helper does not depend on the order of the
        // columns.
        f.GridTesto->setCurrentIndex(m->index(t.recNo(), m->columnOfField(QStringLiteral("SERIALE"))));
        f.GridTesto->setFocus();
    }
    static void tasto(QWidget* w, int k)
    {
        // Space carries its character as a real key press does. sendEvent delivers straight to the
        // widget and returns when the handling is over, including any modal question it opened.
        QKeyEvent e(QEvent::KeyPress, k, Qt::NoModifier, k == Qt::Key_Space ? QStringLiteral(" ") : QString());
        QApplication::sendEvent(w, &e);
    }
    // Links row `nriga` to the combo's item `voce`, answering the split
    // question (when asked) with `risposta`; the question's text, if any.
    QString collega(TOrdFForm& f, int nriga, int voce, int risposta = plat::mrYes)
    {
        cellaSeriale(f, nriga);
        tasto(f.GridTesto, Qt::Key_Space);
        EXPECT_TRUE(f.ComboCorrelaz->isVisible());
        // The candidates may be dropped down at this point; the list is closed so that Return is
        // handled by the combo itself.
        f.ComboCorrelaz->hidePopup();
        f.ComboCorrelaz->setCurrentIndex(voce);
        f.ComboCorrelaz->setFocus();
        QString domanda;
        // Must stand before Return is sent, because the split question opens inside that call.
        // With equal quantities it never runs and the returned text stays empty.
        plat::ModalDriver drv([&](plat::Form& w) {
            auto* m = dynamic_cast<TMsgDlgSireloForm*>(&w);
            ASSERT_TRUE(m) << w.caption().toStdString();
            // Taken before the click, which closes the window that owns the label.
            domanda = m->LabelMessaggio->text();
            (risposta == plat::mrYes ? m->ButtonSi : m->ButtonNo)->click();
        });
        tasto(f.ComboCorrelaz, Qt::Key_Return);
        return domanda;
    }
    static QStringList righeGriglia(TOrdFForm& f)
    {
        plat::MemTable& t = f.FrameOrdFTestoEdit1->Righe();
        QStringList r;
        // Reads by index, so the current row does not move. The quantity goes through a double: 6
        // prints as "6" and an empty one as "0", so the text row is "8:0::" here and "8::-" in the
        // database.
        for (int n = 0; n < t.recordCount(); ++n) {
            auto v = [&](const char* c) { return t.rowValue(n, t.fieldIndex(QString::fromLatin1(c))).toString(); };
            r << v("NRIGA") + QLatin1Char(':') + QString::number(t.rowValue(n, t.fieldIndex("QUANTITAINCIFRE")).toDouble()) +
                     QLatin1Char(':') + v("SERIALE") + QLatin1Char(':') + v("RAGSOCCLICORRELATO");
        }
        return r;
    }
    // Tries the lock as a second user on a connection of his own. The transaction does not wait,
    // so a lock held by the window fails at once. The rollback gives back a lock that was
    // obtained, and the probe leaves nothing behind.
    bool bloccabile(const QString& id, const TDescrittoreDocumento& d)
    {
        TTabXForm* altro = *contesto(secondoUtente);
        auto tr = AvviaTransazioneNoWait(altro->IBDatabase1);
        const bool ok = BloccaDocumento(*tr, d, id).Riuscito();
        tr->rollback();
        return ok;
    }
    std::string testi() { return messaggi.texts().join(" | ").toStdString(); }
};

// ---------------------------------------------------------------- the mode

TEST_F(CorrelazioneOrdFTest, TheModeLetsTheLockGoAndLeavesOnlyWhenTheLockComesBack)
{
    TOrdFForm& f = righe();
    TFrameOrdFTestoEdit& e = *f.FrameOrdFTestoEdit1;
    TFrameOrdFTestoButton& b = *f.FrameOrdFTestoButton1;
    ASSERT_FALSE(e.ButtonAbilitaCorrelaz->isHidden());
    EXPECT_EQ(e.ButtonAbilitaCorrelaz->text(), QStringLiteral("Abilita correlaz."));
    // Outside the mode the open rows page holds the order against other users.
    EXPECT_FALSE(bloccabile(QStringLiteral("810"), DescrittoreOrdF()));
    // Modified rows are stored on the way in.
    plat::MemTable& t = e.Righe();
    // The edit is left unsaved on purpose, to see it stored by the switch.
    ASSERT_TRUE(t.locate(QStringLiteral("NRIGA"), 8));
    t.edit();
    t.fieldByName(QStringLiteral("DESCRIZIONE")).setAsString(QStringLiteral("Consegna all'ingresso"));
    t.post();
    e.ButtonAbilitaCorrelaz->click();
    EXPECT_TRUE(messaggi.texts().isEmpty()) << testi();
    ASSERT_TRUE(f.ModoCorrelazione);
    EXPECT_FALSE(f.TestoModificato);
    // The stored text has an acute accent where the straight apostrophe was typed.
    EXPECT_EQ(val(QStringLiteral("SELECT DESCRIZIONE FROM RIGHEORDF WHERE CODICEDOCUMENTO = 810 AND NRIGA = 8")),
              QString::fromUtf8("Consegna all´ingresso"));
    EXPECT_EQ(e.ButtonAbilitaCorrelaz->text(), QStringLiteral("Disabilita corr."));
    // In the mode the order is free for others.
    EXPECT_TRUE(bloccabile(QStringLiteral("810"), DescrittoreOrdF()));
    // Whatever would change, reorder, store or close the rows is off.
    for (QPushButton* p : {b.ButtonNuovo, b.ButtonElimina, b.ButtonMemorizza, b.ButtonBarcode, b.ButtonChiudi, e.ButtonChiudi,
                           e.ButtonPrimo, e.ButtonUltimo, e.ButtonOrdinaRighe})
        EXPECT_FALSE(p->isEnabled()) << p->objectName().toStdString();
    // The same button leads out of the mode, so it has to stay enabled.
    EXPECT_TRUE(e.ButtonAbilitaCorrelaz->isEnabled());
    EXPECT_FALSE(e.EditQuantita->isEnabled());
    EXPECT_EQ(f.GridTesto->editTriggers(), QAbstractItemView::NoEditTriggers);
    EXPECT_EQ(f.GridTesto->contextMenuPolicy(), Qt::NoContextMenu);

    // Neither the rows nor the window close.
    EXPECT_FALSE(f.ChiudiRighe());
    EXPECT_FALSE(f.close());
    EXPECT_TRUE(f.isVisible());
    // One message for each attempt, in order: first the rows, then the window.
    EXPECT_EQ(messaggi.texts(), (QStringList{"Disabilitare la correlazione prima di chiudere il testo",
                                             "Memorizzare o annullare le modifiche in corso prima di chiudere la finestra"}));
    messaggi.clear();

    // Another user holds the order: the mode stays on.
    TTabXForm* altro = *contesto(secondoUtente);
    // The second user's lock lasts as long as this transaction is open.
    auto blocco = AvviaTransazioneNoWait(altro->IBDatabase1);
    ASSERT_TRUE(BloccaDocumento(*blocco, DescrittoreOrdF(), QStringLiteral("810")).Riuscito());
    e.ButtonAbilitaCorrelaz->click();
    EXPECT_TRUE(f.ModoCorrelazione);
    // Leaving the mode needs the lock again; the refusal is told and the button can be tried
    // later.
    EXPECT_EQ(messaggi.texts().size(), 1) << testi();
    // Ends the other user's lock, so the next click succeeds.
    blocco->rollback();
    e.ButtonAbilitaCorrelaz->click();
    EXPECT_FALSE(f.ModoCorrelazione);
    EXPECT_EQ(e.ButtonAbilitaCorrelaz->text(), QStringLiteral("Abilita correlaz."));
    // The window holds the order again, as before the mode.
    EXPECT_FALSE(bloccabile(QStringLiteral("810"), DescrittoreOrdF()));
    for (QPushButton* p : {b.ButtonNuovo, b.ButtonChiudi, e.ButtonChiudi, e.ButtonPrimo})
        EXPECT_TRUE(p->isEnabled()) << p->objectName().toStdString();
    EXPECT_TRUE(e.EditQuantita->isEnabled());
    EXPECT_EQ(f.GridTesto->contextMenuPolicy(), Qt::CustomContextMenu);
    // The same call that was refused inside the mode now goes through.
    EXPECT_TRUE(f.ChiudiRighe());

    // A read-only user never enters the mode.
    TOrdFForm& sola = righe(utenteRistretto);
    EXPECT_FALSE(sola.FrameOrdFTestoEdit1->ButtonAbilitaCorrelaz->isEnabled());
}

// ---------------------------------------------------------------- linking

TEST_F(CorrelazioneOrdFTest, SpaceOnTheSerialCellOffersTheCandidatesAndEnterLinks)
{
    // No article, or no quantity: nothing.
    sql(QStringLiteral("UPDATE RIGHEORDF SET QUANTITAINCIFRE = 0 WHERE CODICEDOCUMENTO = 810 AND NRIGA = 6"));
    // The window is opened after the update, so row 6 is loaded with quantity 0; row 8 has no
    // article.
    TOrdFForm& f = inCorrelazione();
    for (int nriga : {6, 8}) {
        cellaSeriale(f, nriga);
        tasto(f.GridTesto, Qt::Key_Space);
        EXPECT_FALSE(f.ComboCorrelaz->isVisible());
    }
    EXPECT_TRUE(messaggi.texts().isEmpty()) << testi();

    // The first choice drops the list down.
    cellaSeriale(f, 5);
    tasto(f.GridTesto, Qt::Key_Space);
    ASSERT_TRUE(f.ComboCorrelaz->isVisible());
    EXPECT_EQ(f.ComboCorrelaz->count(), 3);
    // A candidate shows the date and number of the customer order, the quantity in brackets and
    // the customer.
    EXPECT_EQ(f.ComboCorrelaz->itemText(0), QStringLiteral("10/01/25    700 (6) Rossi Spa"));
    EXPECT_TRUE(f.ComboCorrelaz->view()->isVisible());
    // Escape leaves it; the row keeps no serial.
    f.ComboCorrelaz->hidePopup();
    f.ComboCorrelaz->setFocus();
    tasto(f.ComboCorrelaz, Qt::Key_Escape);
    EXPECT_FALSE(f.ComboCorrelaz->isVisible());

    // Equal quantities: no question.
    EXPECT_EQ(collega(f, 5, 0), QString());
    // The combo goes away once the link is made.
    EXPECT_FALSE(f.ComboCorrelaz->isVisible());
    EXPECT_EQ(f.UltimoClienteCorrelato, QStringLiteral("Rossi Spa"));
    // The serial is a new number, and the customer is shown behind the number of his order.
    EXPECT_EQ(righeGriglia(f).at(0), QStringLiteral("5:6:000001:700-Rossi Spa"));
    // The link is in the database at once, without storing the rows. Row 6 has the 0 set at the
    // start of this test.
    EXPECT_EQ(righeFornitore(), QStringLiteral("5:6:000001 6:0:- 7:9:- 8::-"));

    // The last customer is proposed when the row has a candidate of his.
    f.UltimoClienteCorrelato = QStringLiteral("Bianchi Srl");
    cellaSeriale(f, 7);
    tasto(f.GridTesto, Qt::Key_Space);
    ASSERT_TRUE(f.ComboCorrelaz->isVisible());
    // Row 7 has a candidate of Bianchi, so it is selected already and the list is not dropped
    // down.
    EXPECT_EQ(f.ComboCorrelaz->currentText(), QStringLiteral("11/01/25    701 (3) Bianchi Srl"));
    EXPECT_FALSE(f.ComboCorrelaz->view()->isVisible());
    // A move to another cell hides it.
    cellaSeriale(f, 5);
    EXPECT_FALSE(f.ComboCorrelaz->isVisible());
}

TEST_F(CorrelazioneOrdFTest, DifferentQuantitiesSplitOnTheSideTheQuestionNames)
{
    // The side with the larger quantity is the one split: row 7 against 701 splits the supplier
    // row, row 6 against 702 the customer row.
    TOrdFForm& f = inCorrelazione();
    // Row 7 (9) and 701 (3): the supplier row is split; "No" changes nothing.
    EXPECT_EQ(collega(f, 7, 1, plat::mrNo),
              QString::fromUtf8("C'è una discrepanza di quantità fra gli ordini: 3,00 su ord. cli. 9,00 su ord. forn.\n"
                                "Deve avvenire uno split LATO ORDINE FORNITORE.\nPosso procedere allo split righe su "
                                "ORDINE FORNITORE?"));
    // Refusing the split also gives up the link: row 7 keeps its 9 and has no serial.
    EXPECT_EQ(righeFornitore(), QStringLiteral("5:6:- 6:2:- 7:9:- 8::-"));
    // Puts the combo away, so that the visibility check in the next collega proves it was offered
    // again.
    f.NascondiComboCorrelaz();
    collega(f, 7, 1);
    EXPECT_TRUE(messaggi.texts().isEmpty()) << testi();
    // 9 becomes 3 linked on row 7 and 6 left on a new row 8; the text row moves from 8 to 9.
    EXPECT_EQ(righeGriglia(f), (QStringList{"5:6::", "6:2::", "7:3:000001:701-Bianchi Srl", "8:6::", "9:0::"}));
    plat::MemTable& t = f.FrameOrdFTestoEdit1->Righe();
    // The cursor is back on the linked row and its serial cell, although a row was inserted below
    // it.
    EXPECT_EQ(t.fieldByName(QStringLiteral("NRIGA")).asInteger(), 7);
    EXPECT_EQ(f.GridTesto->currentIndex().column(),
              qobject_cast<plat::DatasetModel*>(f.GridTesto->model())->columnOfField(QStringLiteral("SERIALE")));
    ASSERT_TRUE(t.locate(QStringLiteral("NRIGA"), 8));
    // The new row takes article, description and price from the split one; its amount is worked
    // out for its own quantity, 6 × 10 = 60.
    EXPECT_EQ(t.fieldByName(QStringLiteral("CODICEARTICOLO")).asString(), QStringLiteral("Q"));
    EXPECT_EQ(t.fieldByName(QStringLiteral("DESCRIZIONE")).asString(), QStringLiteral("Quadro"));
    EXPECT_EQ(t.fieldByName(QStringLiteral("PREZZOUNITARIO")).asFloat(), 10);
    EXPECT_EQ(t.fieldByName(QStringLiteral("IMPORTO")).asFloat(), 60);
    // The database has the same split and numbering as the grid.
    EXPECT_EQ(righeFornitore(), QStringLiteral("5:6:- 6:2:- 7:3:000001 8:6:- 9::-"));

    // Row 6 (2) and 702 (8): the customer row is split, the grid row keeps 2.
    const QString domanda = collega(f, 6, 1);
    EXPECT_TRUE(domanda.contains(QStringLiteral("8,00 su ord. cli. 2,00 su ord. forn.")));
    // The question names the side twice, so both places must have changed from the supplier's to
    // the customer's.
    EXPECT_EQ(domanda.count(QStringLiteral("ORDINE CLIENTE")), 2);
    EXPECT_EQ(righeGriglia(f).at(1), QStringLiteral("6:2:000002:702-AB-Neri Srl"));
    // Splitting the customer row adds nothing to the supplier order.
    EXPECT_EQ(righeGriglia(f).size(), 5);
    // The 8 pieces become 2 linked on row 4 and 6 free on row 5, and the row that followed is now
    // number 6.
    EXPECT_EQ(righeCliente(702), QStringLiteral("3:1:- 4:2:000002 5:6:- 6:1:-"));
}

// ---------------------------------------------------------------- unlinking and failures

TEST_F(CorrelazioneOrdFTest, UnlinkingAsksFirstAndAHeldCustomerOrderFailsTheLink)
{
    TOrdFForm& f = inCorrelazione();
    collega(f, 5, 0);
    cellaSeriale(f, 5);
    // The answer must be queued before the key is sent, because the question is answered within
    // that call.
    messaggi.answer(plat::mrNo);
    tasto(f.GridTesto, Qt::Key_Backspace);
    EXPECT_EQ(messaggi.texts(), QStringList{"Rimuovere la correlazione corrente?"});
    EXPECT_EQ(righeFornitore(), QStringLiteral("5:6:000001 6:2:- 7:9:- 8::-"));
    messaggi.answer(plat::mrYes);
    // Backspace and Delete both ask for the unlinking; this time it is confirmed.
    tasto(f.GridTesto, Qt::Key_Delete);
    EXPECT_EQ(righeGriglia(f).at(0), QStringLiteral("5:6::"));
    EXPECT_EQ(righeFornitore(), QStringLiteral("5:6:- 6:2:- 7:9:- 8::-"));
    // The customer's row loses the serial together with the supplier's.
    EXPECT_EQ(righeCliente(700), QStringLiteral("2:6:- 3:5:-"));
    // The serial's own record outlives the link, so the count stays 1.
    EXPECT_EQ(val(QStringLiteral("SELECT COUNT(*) FROM SERIALI")), QStringLiteral("1"));

    // The customer-order editor holds 701: the link fails, nothing written.
    auto blocco = ordineClienteInUso(QStringLiteral("701"));
    messaggi.clear();
    collega(f, 7, 1);
    // The split question is answered by the driver in collega and is not listed here, so the one
    // message is the failure.
    ASSERT_EQ(messaggi.texts().size(), 1) << testi();
    EXPECT_TRUE(messaggi.texts().front().startsWith(QStringLiteral("Correlazione fallita:\r")));
    // The prefix has 22 characters, so more than 25 means that the cause follows it.
    EXPECT_GT(messaggi.texts().front().size(), 25);
    // Grid, both orders and the serials are as before: the split, which comes with the link, is
    // not left half done.
    EXPECT_EQ(righeGriglia(f).at(2), QStringLiteral("7:9::"));
    EXPECT_EQ(righeFornitore(), QStringLiteral("5:6:- 6:2:- 7:9:- 8::-"));
    EXPECT_EQ(righeCliente(701), QStringLiteral("1:3:-"));
    EXPECT_EQ(val(QStringLiteral("SELECT COUNT(*) FROM SERIALI")), QStringLiteral("1"));
    // Kept open until here, so the customer order was in use during all the checks.
    blocco->rollback();
}

// ---------------------------------------------------------------- load and deletion

TEST_F(CorrelazioneOrdFTest, TheBoundCustomerShowsAtLoadAndDeletingABoundRowUnbindsIt)
{
    // Only the supplier's side is set, yet the grid shows order 704: its row carries this serial
    // in the test data.
    sql(QStringLiteral("UPDATE RIGHEORDF SET SERIALE = 'S-704' WHERE CODICEDOCUMENTO = 810 AND NRIGA = 6"));
    sql(QStringLiteral("INSERT INTO SERIALI (SERIALE, CODICEARTICOLO) VALUES ('S-704', 'Q')"));
    TOrdFForm& f = righe();
    EXPECT_EQ(righeGriglia(f), (QStringList{"5:6::", "6:2:S-704:704-Rossi Spa", "7:9::", "8:0::"}));
    // Filling in the customer at load must not count as a change by the user.
    EXPECT_FALSE(f.TestoModificato);
    cellaSeriale(f, 6);
    messaggi.answer(plat::mrYes);
    f.FrameOrdFTestoButton1->ButtonElimina->click();
    EXPECT_EQ(righeGriglia(f).size(), 3);
    // The serial keeps a trace of the deletion: the order's ID, the row number, the day and the
    // operator.
    EXPECT_EQ(val(QStringLiteral("SELECT ULTIMA_ANOMALIA FROM SERIALI WHERE SERIALE = 'S-704'")),
              QStringLiteral("CANC OF ID810 R6 DEL %1-OP%2")
                  .arg(QDate::currentDate().toString(QStringLiteral("ddMMyyyy")))
                  .arg(utente));
    // The customer's row is freed by the deletion itself, with no storing of the rows in between.
    EXPECT_EQ(righeCliente(704), QStringLiteral("1:4:-"));
    EXPECT_TRUE(f.CorrelazioniRimosse);
    messaggi.clear();
    // Undoing would bring back a row whose customer side is already unbound in the database, so
    // the command is refused and the three rows remain.
    f.FrameOrdFTestoButton1->ButtonAnnulla->click();
    EXPECT_EQ(messaggi.texts(),
              QStringList{"Sono state rimosse delle correlazioni seriali: non è possibile annullare le modifiche"});
    EXPECT_EQ(righeGriglia(f).size(), 3);
}

TEST_F(CorrelazioneOrdFTest, ALinkMadeAndItsRowDeletedInOneOpeningFreesTheCustomerRow)
{
    TOrdFForm& f = inCorrelazione();
    collega(f, 5, 0);
    // Confirms that both sides are linked before the row is deleted; otherwise the final check
    // would prove nothing.
    ASSERT_EQ(righeCliente(700), QStringLiteral("2:6:000001 3:5:-"));
    // The delete button is disabled in the mode, so the test has to leave it first.
    f.FrameOrdFTestoEdit1->ButtonAbilitaCorrelaz->click();
    ASSERT_FALSE(f.ModoCorrelazione);
    cellaSeriale(f, 5);
    messaggi.clear();
    messaggi.answer(plat::mrYes);
    f.FrameOrdFTestoButton1->ButtonElimina->click();
    // The serial was created in this same opening, and its deletion is traced like that of a link
    // found at load.
    EXPECT_EQ(val(QStringLiteral("SELECT ULTIMA_ANOMALIA FROM SERIALI WHERE SERIALE = '000001'")),
              QStringLiteral("CANC OF ID810 R5 DEL %1-OP%2")
                  .arg(QDate::currentDate().toString(QStringLiteral("ddMMyyyy")))
                  .arg(utente));
    // The free customer row shows that the deletion knew of the link, although it was not there
    // when the rows were loaded.
    EXPECT_EQ(righeCliente(700), QStringLiteral("2:6:- 3:5:-"));
    EXPECT_TRUE(f.CorrelazioniRimosse);
    messaggi.clear();
    f.FrameOrdFTestoButton1->ButtonAnnulla->click();
    EXPECT_EQ(messaggi.texts(),
              QStringList{"Sono state rimosse delle correlazioni seriali: non è possibile annullare le modifiche"});
}

TEST_F(CorrelazioneOrdFTest, ClearingTheRowsUnbindsEveryBoundRow)
{
    sql(QStringLiteral("UPDATE RIGHEORDF SET SERIALE = 'S-704' WHERE CODICEDOCUMENTO = 810 AND NRIGA = 6"));
    // Order 701 has no serial to start with, so this link is written on both sides; for 704 the
    // supplier's side is enough.
    sql(QStringLiteral("UPDATE RIGHEORDC SET SERIALE = 'S-701' WHERE CODICEDOCUMENTO = 701 AND NRIGA = 1"));
    sql(QStringLiteral("UPDATE RIGHEORDF SET SERIALE = 'S-701' WHERE CODICEDOCUMENTO = 810 AND NRIGA = 7"));
    TOrdFForm& f = righe();
    messaggi.answer(plat::mrYes);
    // One confirmation covers the whole clearing, whatever the number of links.
    f.FrameOrdFTestoButton1->ButtonAzzera->click();
    EXPECT_EQ(f.FrameOrdFTestoEdit1->Righe().recordCount(), 0);
    // Two different customer orders are checked, so unbinding just the first or the current row
    // would fail here.
    EXPECT_EQ(righeCliente(704), QStringLiteral("1:4:-"));
    EXPECT_EQ(righeCliente(701), QStringLiteral("1:3:-"));
    EXPECT_TRUE(f.CorrelazioniRimosse);
}

} // namespace
