// The rows page of the supplier-order window on a temporary archive: the
// read-only reasons of an opening, the padlock's default, delete and clear
// with the padlock closed (cause, log) and open, a failing log, store and
// cancel with the lock taken again, a store that fails on closing, the
// order moves and the sort stored at once.
#include <gtest/gtest.h>

#include <QApplication>
#include <QCheckBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QStackedWidget>
#include <functional>

#include "documents/core/dialogs/Scelte.h"
#include "documents/core/righe/DelRigheConSto.h"
#include "documents/supplier_orders/editor/OrdFForm.h"
#include "documents/supplier_orders/list/FrameOrdFEdit1.h"
#include "documents/supplier_orders/rows/BarraRigheOrdF.h"
#include "documents/supplier_orders/rows/FrameOrdFTestoEdit.h"
#include "framework/context/TabXForm.h"
#include "platform/data/MemTable.h"
#include "testing/documents/FinestraOrdFProva.h"

using namespace warf;

// Reached by argument-dependent lookup, so it has to stay in the global namespace beside QString.
// Moved into the anonymous namespace below, gtest would no longer find it, and a failed comparison
// would print through the generic printer instead of as readable text.
inline void PrintTo(const QString& s, std::ostream* os) { *os << '"' << s.toStdString() << '"'; }

namespace {

// The tests press the window's own buttons and compare three places: the rows table in memory, the
// archive read back by SQL, and the message texts collected in messaggi. A second window under
// secondoUtente shows whether the first one holds the lock.
class TestoOrdFTest : public testing_support::FinestraOrdFProva {
protected:
    // The window on the rows page of the order.
    TOrdFForm& righe(qint64 id, int chi = 0)
    {
        // The checks are EXPECT and not ASSERT because gtest's ASSERT macros return without a
        // value, which a function returning a reference cannot do. A failed opening is therefore
        // recorded and the test runs on.
        TOrdFForm& f = finestra(chi);
        EXPECT_TRUE(f.Posiziona(id));
        f.FrameOrdFEdit1_1ButtonTestoClick();
        EXPECT_EQ(f.NoteBook->currentIndex(), int(TEditorDocumento::PaginaTesto));
        return f;
    }
    // An order of four rows "Riga n", quantity n at 10.
    qint64 quattroRighe()
    {
        // The amounts are 10, 20, 30 and 40, so the order totals 100. The total labels checked
        // below follow from this: without row 3 the total is 70.
        const qint64 id = ordineFornitore(QStringLiteral("OFB"), QStringLiteral("0040"), QDate(2026, 3, 2));
        for (int n = 1; n <= 4; ++n) rigaOrdineFornitore(id, n, "ART1", QStringLiteral("Riga %1").arg(n), n, 10);
        return id;
    }
    // Walks the rows with the table's own cursor and leaves it at the end. A test that needs a
    // current row afterwards has to call vaiA() again.
    static QStringList numeriEDescrizioni(TOrdFForm& f)
    {
        plat::MemTable& t = f.FrameOrdFTestoEdit1->Righe();
        QStringList r;
        for (t.first(); !t.eof(); t.next())
            r << t.fieldByName("NRIGA").asString() + QLatin1Char(' ') + t.fieldByName("DESCRIZIONE").asString();
        return r;
    }
    // Makes the row with this number the current one, the row that edit() and ButtonElimina then
    // work on. The loop body is empty because the condition does the search. An unknown number is
    // not reported: the cursor just ends at eof.
    static void vaiA(TOrdFForm& f, int nriga)
    {
        plat::MemTable& t = f.FrameOrdFTestoEdit1->Righe();
        for (t.first(); !t.eof() && t.fieldByName("NRIGA").asInteger() != nriga; t.next()) {
        }
    }
    // Reads what is stored, whatever the window shows. The inner SELECT sorts the rows before LIST
    // joins them, as LIST has no ordering of its own. Four rows give "1:Riga 1,2:Riga 2,3:Riga
    // 3,4:Riga 4".
    QString righeArchivio(qint64 id)
    {
        return val(QStringLiteral("SELECT LIST(NRIGA || ':' || DESCRIZIONE, ',') FROM (SELECT NRIGA, DESCRIZIONE FROM "
                                  "RIGHEORDF WHERE CODICEDOCUMENTO = %1 ORDER BY NRIGA)")
                       .arg(id));
    }
    // Counts the log rows of all orders, not of one, so the exact figures expected below (0, 1, 5)
    // need a log that is empty when the test starts.
    int log() { return val(QStringLiteral("SELECT COUNT(*) FROM LOGELIMINAZRIGORDFOR")).toInt(); }
    // ERR becomes the user's stored cause and is what the dialog must propose first; RES is there
    // to be chosen instead.
    void causali()
    {
        sql("INSERT INTO CAUSALIELIMINAZIONE (CODICE, DESCRIZIONE) VALUES ('ERR', 'Errore di inserimento')");
        sql("INSERT INTO CAUSALIELIMINAZIONE (CODICE, DESCRIZIONE) VALUES ('RES', 'Reso al fornitore')");
        impostazione("OrdF_CauDelRighe", "ERR", utente);
    }
    // Reads the setting from the archive rather than from the window's context, so it shows that a
    // newly chosen cause was really stored.
    QString causaleUtente()
    {
        return val(QStringLiteral("SELECT TESTO FROM TABX WHERE NOME = 'OrdF_CauDelRighe' AND UTENTE = %1").arg(utente));
    }
    std::string testi() { return messaggi.texts().join(" | ").toStdString(); }
};

// ---------------------------------------------------------------- opening

TEST_F(TestoOrdFTest, OpeningFindsTheReadOnlyReasonTheLaterWinning)
{
    impostazione("ModoContabScad", "1");
    impostazione("AbilitaScadOrdF", "1");
    const qint64 tre = idOrdineFornitore(QStringLiteral("OFB"), QStringLiteral("0003"));
    const qint64 diciassette = idOrdineFornitore(QStringLiteral("OFB"), QStringLiteral("0017"));
    const QString inizioAnno = QDate(QDate::currentDate().year(), 1, 1).toString(QStringLiteral("yyyy-MM-dd"));
    // The instalment names its order by number 0017 and line OFB, the same pair used above to look
    // up diciassette. The date is worked out from the current year at each run, not fixed.
    auto scadenze = [&] {
        sql(QStringLiteral("INSERT INTO SCADFORO (CODICEINTERNO, DATADOCUMENTO, NUMERODOCUMENTO, LINEADOCUMENTO, "
                           "CODICEPERSONA, IMPORTORATA) VALUES (1, '%1', '0017', 'OFB', '2100', 20)")
                .arg(inizioAnno));
    };
    // SCARICATO is 3 either way and INFO1 alone decides the reason: '1' gives the "CARICO" text,
    // NULL the "IMPEGNO" one. A null pointer must become the bare word NULL, since in quotes it
    // would be stored as text.
    auto scarico = [&](const char* info1) {
        sql(QStringLiteral("UPDATE ORDF SET SCARICATO = 3, INFO1 = %1 WHERE ID = %2")
                .arg(info1 ? QStringLiteral("'%1'").arg(QLatin1String(info1)) : QStringLiteral("NULL"))
                .arg(tre));
    };
    struct Caso {
        const char* nome;
        qint64 ordine;
        std::function<void()> prepara;
        bool occupato;
        QString motivo;   // empty: editable
    };
    // The order of the cases matters, because what one writes to the archive stays for the next.
    // "held elsewhere" needs order 0003 before scarico() touches it, and the last case relies on
    // the instalment inserted by the one before. Together they fix the precedence: the warehouse
    // reason wins over the lock, and the lock wins over the instalments.
    const Caso casi[] = {
        {"editable", tre, [] {}, false, QString()},
        {"held elsewhere", tre, [] {}, true, QStringLiteral("TESTO OCCUPATO DA UN ALTRO UTENTE")},
        {"held and loaded", tre, [&] { scarico("1"); }, true, QStringLiteral("CARICO MAGAZZINO GIA' EFFETTUATO")},
        {"committed", tre, [&] { scarico(nullptr); }, false, QStringLiteral("IMPEGNO MAGAZZINO GIA' EFFETTUATO")},
        {"instalments", diciassette, scadenze, false, QStringLiteral("SCADENZE GIA' GENERATE")},
        {"instalments of an order held elsewhere", diciassette, [] {}, true,
         QStringLiteral("TESTO OCCUPATO DA UN ALTRO UTENTE")},
    };
    for (const Caso& c : casi) {
        SCOPED_TRACE(c.nome);
        c.prepara();
        // Declared inside the loop, so the other user's window lasts for one case and is destroyed
        // before the next begins.
        std::unique_ptr<TOrdFForm> altro;
        if (c.occupato) {
            altro = std::make_unique<TOrdFForm>(nullptr, contesto(secondoUtente));
            ASSERT_TRUE(altro->Posiziona(c.ordine));
            // Its rows open under its lock (read-only or not).
            altro->FrameOrdFEdit1_1ButtonTestoClick();
            ASSERT_EQ(altro->NoteBook->currentIndex(), int(TEditorDocumento::PaginaTesto));
            // Makes sure the other window got the lock itself. If it too had found the order
            // occupied, the reason seen in the window under test would prove nothing about this
            // pair.
            ASSERT_NE(altro->MotivoSolaLettura(), QStringLiteral("TESTO OCCUPATO DA UN ALTRO UTENTE"));
        }
        // Drops whatever the other window's opening may have said, so the check after righe()
        // concerns the window under test alone. A read-only reason belongs in the label, not in a
        // message box.
        messaggi.clear();
        TOrdFForm& f = righe(c.ordine);
        EXPECT_TRUE(messaggi.texts().isEmpty()) << testi();
        EXPECT_EQ(f.TestoSolaLettura(), !c.motivo.isEmpty());
        EXPECT_EQ(f.FrameOrdFTestoEdit1->LabelSolaLettura->text(), c.motivo);
        TFrameOrdFTestoButton& b = *f.FrameOrdFTestoButton1;
        for (QPushButton* p : {b.ButtonNuovo, b.ButtonInserisci, b.ButtonMemorizza, b.ButtonElimina, b.ButtonAzzera,
                               b.ButtonFrasi, b.ButtonTrasporto, b.ButtonDuplica})
            EXPECT_EQ(p->isEnabled(), c.motivo.isEmpty()) << p->objectName().toStdString();
        // Read-only rows leave the close and the moves.
        TFrameOrdFTestoEdit& e = *f.FrameOrdFTestoEdit1;
        for (QPushButton* p : {b.ButtonChiudi, e.ButtonChiudi, e.ButtonPrimo, e.ButtonPrecedente, e.ButtonSuccessivo,
                               e.ButtonUltimo})
            EXPECT_TRUE(p->isEnabled()) << p->objectName().toStdString();
        // Closing has to succeed in read-only cases as well, where there is nothing to store.
        EXPECT_TRUE(f.ChiudiRighe());
        finestre.clear();
    }
}

TEST_F(TestoOrdFTest, AnOrderDeletedMeanwhileDoesNotOpenAndOneWithoutRowsStartsRowOne)
{
    const qint64 id = quattroRighe();
    // righe() would not do here, since it expects the rows page to open. The window is positioned
    // while the order still exists, so it is the click on the rows button that has to discover the
    // deletion and stay on the list page.
    TOrdFForm& f = finestra();
    ASSERT_TRUE(f.Posiziona(id));
    sql(QStringLiteral("DELETE FROM RIGHEORDF WHERE CODICEDOCUMENTO = %1").arg(id));
    sql(QStringLiteral("DELETE FROM ORDF WHERE ID = %1").arg(id));
    f.FrameOrdFEdit1_1ButtonTestoClick();
    EXPECT_EQ(messaggi.texts(),
              QStringList{QString::fromUtf8("Il documento che si voleva consultare è stato cancellato da un altro utente")});
    EXPECT_EQ(f.NoteBook->currentIndex(), int(TEditorDocumento::PaginaLista));

    messaggi.clear();
    TOrdFForm& g = righe(idOrdineFornitore(QStringLiteral("OFB"), QStringLiteral("0017")));
    plat::MemTable& t = g.FrameOrdFTestoEdit1->Righe();
    // An order without rows opens with a new row already being inserted and numbered 1, and that
    // row is not posted yet.
    EXPECT_EQ(t.state(), plat::Dataset::Insert);
    EXPECT_EQ(t.fieldByName("NRIGA").asInteger(), 1);
    EXPECT_TRUE(messaggi.texts().isEmpty()) << testi();
}

TEST_F(TestoOrdFTest, ACancelReadsTheStoredRowsWithoutStartingTheMainTransaction)
{
    const qint64 id = quattroRighe();
    TOrdFForm& f = righe(id);
    plat::Transaction& principale = f.Contesto()->IBTransaction1;
    plat::MemTable& t = f.FrameOrdFTestoEdit1->Righe();
    t.first();
    t.edit();
    t.fieldByName(QStringLiteral("DESCRIZIONE")).setValue(QStringLiteral("Digitata"));
    t.post();
    // The main transaction has ended while the window waited.
    for (int i = 0; i < 3; ++i) QApplication::processEvents();
    // A precondition, not the result: were the transaction still active here, the later check that
    // the reload did not start it would mean nothing.
    ASSERT_FALSE(principale.inTransaction());
    messaggi.clear();
    // The answer is queued before the click because the question is asked, and must be answered,
    // while click() is still running.
    messaggi.answer(plat::mrYes);
    f.FrameOrdFTestoButton1->ButtonAnnulla->click();
    EXPECT_EQ(messaggi.texts(), QStringList{QStringLiteral("Annullare le modifiche apportate?")});
    EXPECT_FALSE(principale.inTransaction()) << "the rows' reload started the main transaction";
    EXPECT_EQ(numeriEDescrizioni(f), (QStringList{"1 Riga 1", "2 Riga 2", "3 Riga 3", "4 Riga 4"}));
    EXPECT_EQ(f.FrameOrdFTestoEdit1->LabelTotImp->text(), QStringLiteral("100"));
}

TEST_F(TestoOrdFTest, ThePadlockIsProposedClosedForAnOrderWithHistory)
{
    const qint64 id = quattroRighe();
    struct Caso {
        const char* nome;
        QString prepara;
        bool chiuso;
    };
    // Both cases use the same order and the printed flag stays set, so "plain" has to come first.
    const Caso casi[] = {
        {"plain", QString(), false},
        {"printed", QStringLiteral("UPDATE ORDF SET STAMPATO = '1' WHERE ID = %1").arg(id), true},
    };
    for (const Caso& c : casi) {
        SCOPED_TRACE(c.nome);
        if (!c.prepara.isEmpty()) sql(c.prepara);
        TOrdFForm& f = righe(id);
        TFrameOrdFTestoButton& b = *f.FrameOrdFTestoButton1;
        EXPECT_EQ(b.LucchettoChiuso(), c.chiuso);
        // Exactly one of the two buttons shows at a time: ButtonEliminaLock when the padlock is
        // closed, ButtonEliminaUnLock when it is open. isHidden() looks at the widget's own flag,
        // whereas isVisible() would also depend on its parent windows being shown.
        EXPECT_EQ(b.ButtonEliminaLock->isHidden(), !c.chiuso);
        EXPECT_EQ(b.ButtonEliminaUnLock->isHidden(), c.chiuso);
        // Closed by the user, it stays closed until the rows open again.
        b.ButtonEliminaUnLock->click();
        EXPECT_TRUE(b.LucchettoChiuso());
        messaggi.answer(plat::mrYes);
        f.FrameOrdFTestoButton1->ButtonAnnulla->click();
        EXPECT_TRUE(b.LucchettoChiuso());
        EXPECT_TRUE(f.ChiudiRighe());
        // Opening the rows again works the default out afresh: the "plain" order returns to an
        // open padlock although the user had closed it.
        f.FrameOrdFEdit1_1ButtonTestoClick();
        EXPECT_EQ(b.LucchettoChiuso(), c.chiuso);
        EXPECT_TRUE(f.ChiudiRighe());
        finestre.clear();
    }
}

// ---------------------------------------------------------------- delete and clear

TEST_F(TestoOrdFTest, WithThePadlockClosedTheCauseIsAskedAndTheRowLoggedBeforeAnyStore)
{
    causali();
    const qint64 id = quattroRighe();
    TOrdFForm& f = righe(id);
    TFrameOrdFTestoEdit& e = *f.FrameOrdFTestoEdit1;
    TFrameOrdFTestoButton& b = *f.FrameOrdFTestoButton1;
    EXPECT_TRUE(e.StaticRigheEliminate->isHidden());
    b.ButtonEliminaUnLock->click();
    vaiA(f, 3);
    QStringList proposte;
    {
        // No: nothing deleted, nothing logged.
        plat::ModalDriver drv([&](plat::Form& w) {
            // The cast is to a reference, so a dialog of another type throws std::bad_cast instead
            // of passing unnoticed. Each driver sits in its own block and answers only the dialogs
            // raised there.
            auto& d = dynamic_cast<TDelRigheConStoForm&>(w);
            proposte << d.LeggiCausale();
            d.ButtonNo->click();
        });
        b.ButtonElimina->click();
    }
    EXPECT_EQ(e.Righe().recordCount(), 4);
    EXPECT_EQ(log(), 0);
    {
        plat::ModalDriver drv([&](plat::Form& w) {
            auto& d = dynamic_cast<TDelRigheConStoForm&>(w);
            // Read before the text is replaced. Two entries of ERR show that the dialog came up
            // once for each click and that the earlier No left the proposal as it was.
            proposte << d.LeggiCausale();
            d.EditCausale->setText(QStringLiteral("RES"));
            d.ButtonSi->click();
        });
        b.ButtonElimina->click();
    }
    EXPECT_TRUE(messaggi.texts().isEmpty()) << testi();
    EXPECT_EQ(proposte, (QStringList{"ERR", "ERR"}));
    EXPECT_EQ(causaleUtente(), QStringLiteral("RES"));
    // Old row 4 moves up to number 3, while the log row checked next keeps the number and
    // description the deleted row had.
    EXPECT_EQ(numeriEDescrizioni(f), (QStringList{"1 Riga 1", "2 Riga 2", "3 Riga 4"}));
    // The log row is committed, the rows are not stored yet.
    EXPECT_EQ(val(QStringLiteral("SELECT IDDOCUMENTO || '/' || NRIGA || '/' || CAUANN || '/' || DESCRIZIONE FROM "
                                 "LOGELIMINAZRIGORDFOR")),
              QStringLiteral("%1/3/RES/Riga 3").arg(id));
    EXPECT_EQ(righeArchivio(id), "1:Riga 1,2:Riga 2,3:Riga 3,4:Riga 4");
    EXPECT_FALSE(e.StaticRigheEliminate->isHidden());
    EXPECT_EQ(e.StaticRigheEliminate->text(), QStringLiteral("Tot righe eliminate:"));
    EXPECT_EQ(e.LabelRigheEliminate->text(), QStringLiteral("1"));
    // The total follows the rows in memory: 100 less the 3 x 10 of the deleted row, although the
    // archive still has all four.
    EXPECT_EQ(e.LabelTotImp->text(), QStringLiteral("70"));

    // Cancel after Yes brings the rows back; the log keeps its row.
    messaggi.answer(plat::mrYes);
    b.ButtonAnnulla->click();
    EXPECT_EQ(messaggi.texts(), QStringList{QStringLiteral("Annullare le modifiche apportate?")});
    EXPECT_EQ(e.Righe().recordCount(), 4);
    // The log row was committed on its own when the deletion was confirmed, so cancelling the rows
    // cannot take it back.
    EXPECT_EQ(log(), 1);
    EXPECT_FALSE(f.TestoModificato);

    // "Azzera Tutto" logs the four rows with one cause, then empties the rows.
    {
        // Yes is pressed without touching the cause, so the proposed one is used for all the rows.
        plat::ModalDriver drv([&](plat::Form& w) { dynamic_cast<TDelRigheConStoForm&>(w).ButtonSi->click(); });
        b.ButtonAzzera->click();
    }
    EXPECT_TRUE(e.Righe().isEmpty());
    EXPECT_EQ(log(), 5);
    // Leaving out the lowest IDELIMINAZIONE removes the row logged by the earlier single deletion.
    // The four left must share one cause, hence "4/1".
    EXPECT_EQ(val(QStringLiteral("SELECT COUNT(*) || '/' || COUNT(DISTINCT CAUANN) FROM LOGELIMINAZRIGORDFOR "
                                 "WHERE IDELIMINAZIONE > (SELECT MIN(IDELIMINAZIONE) FROM LOGELIMINAZRIGORDFOR)")),
              "4/1");
    // The label counts 1 + 4: the deletion that was cancelled still counts, as it does in the log.
    EXPECT_EQ(e.LabelRigheEliminate->text(), QStringLiteral("5"));
    EXPECT_EQ(e.LabelTotImp->text(), QStringLiteral("0"));
    EXPECT_TRUE(f.TestoModificato);
    // Stored empty on closing.
    EXPECT_TRUE(f.ChiudiRighe());
    EXPECT_EQ(righeArchivio(id), QString());
}

TEST_F(TestoOrdFTest, AFailingLogKeepsTheRowsAndLeavesNothingInTheLog)
{
    causali();
    const qint64 id = quattroRighe();
    // The log refuses every row: a column it cannot fill.
    sql("ALTER TABLE LOGELIMINAZRIGORDFOR ADD OBBLIGO INTEGER NOT NULL");
    TOrdFForm& f = righe(id);
    f.FrameOrdFTestoButton1->ButtonEliminaUnLock->click();
    vaiA(f, 2);
    {
        // One driver serves two dialogs here, that of the single deletion and that of the clear,
        // so two failure messages are expected.
        plat::ModalDriver drv([&](plat::Form& w) { dynamic_cast<TDelRigheConStoForm&>(w).ButtonSi->click(); });
        f.FrameOrdFTestoButton1->ButtonElimina->click();
        f.FrameOrdFTestoButton1->ButtonAzzera->click();
    }
    const QStringList t = messaggi.texts();
    ASSERT_EQ(t.size(), 2) << testi();
    for (const QString& m : t) {
        EXPECT_TRUE(m.startsWith(QStringLiteral("Fallita storicizzazione eliminazione riga:\r"))) << m.toStdString();
        // The fixed opening is 43 characters long with its carriage return, so a size above 45
        // means that some error text follows it.
        EXPECT_GT(m.size(), 45);
    }
    // Logging comes before deleting. When it fails, both commands must leave the four rows, an
    // empty log and an unmodified order.
    EXPECT_EQ(f.FrameOrdFTestoEdit1->Righe().recordCount(), 4);
    EXPECT_EQ(log(), 0);
    EXPECT_FALSE(f.TestoModificato);
}

TEST_F(TestoOrdFTest, WithThePadlockOpenTheUserConfirmsAndTheRestIsRenumbered)
{
    const qint64 id = quattroRighe();
    TOrdFForm& f = righe(id);
    vaiA(f, 3);
    messaggi.answer(plat::mrNo);
    f.FrameOrdFTestoButton1->ButtonElimina->click();
    EXPECT_EQ(f.FrameOrdFTestoEdit1->Righe().recordCount(), 4);
    messaggi.answer(plat::mrYes);
    f.FrameOrdFTestoButton1->ButtonElimina->click();
    EXPECT_EQ(numeriEDescrizioni(f), (QStringList{"1 Riga 1", "2 Riga 2", "3 Riga 4"}));
    messaggi.answer(plat::mrNo);
    f.FrameOrdFTestoButton1->ButtonAzzera->click();
    // Three questions for three clicks: the deletion refused, the deletion accepted, the clear
    // refused. With the padlock open no cause is asked and the log stays empty.
    EXPECT_EQ(messaggi.texts(), (QStringList{"Confermare eliminazione?", "Confermare eliminazione?",
                                             "Eliminare tutte le righe?"}));
    EXPECT_EQ(f.FrameOrdFTestoEdit1->Righe().recordCount(), 3);
    EXPECT_EQ(log(), 0);
    messaggi.clear();
    f.FrameOrdFTestoButton1->ButtonMemorizza->click();
    EXPECT_TRUE(messaggi.texts().isEmpty()) << testi();
    EXPECT_EQ(righeArchivio(id), "1:Riga 1,2:Riga 2,3:Riga 4");
}

// ---------------------------------------------------------------- store and cancel

TEST_F(TestoOrdFTest, StoreAndCancelSayWhenNothingChangedAndTheStoreTakesTheLockAgain)
{
    const qint64 id = quattroRighe();
    TOrdFForm& f = righe(id);
    f.FrameOrdFTestoButton1->ButtonMemorizza->click();
    f.FrameOrdFTestoButton1->ButtonAnnulla->click();
    EXPECT_EQ(messaggi.texts(), (QStringList{"Nessuna modifica da salvare", "Nessuna modifica da annullare"}));
    messaggi.clear();
    vaiA(f, 2);
    plat::MemTable& t = f.FrameOrdFTestoEdit1->Righe();
    t.edit();
    t.fieldByName("DESCRIZIONE").setAsString(QStringLiteral("Bullone dell'asse"));
    t.post();
    // Without a recorded change the store would only answer "Nessuna modifica da salvare", and the
    // checks below would not test a store at all.
    ASSERT_TRUE(f.TestoModificato);
    f.FrameOrdFTestoButton1->ButtonMemorizza->click();
    EXPECT_TRUE(messaggi.texts().isEmpty()) << testi();
    EXPECT_FALSE(f.TestoModificato);
    // The apostrophe typed in the description is stored as an acute accent (´), so the archive
    // text differs from the typed one in that character.
    EXPECT_EQ(righeArchivio(id), QString::fromUtf8("1:Riga 1,2:Bullone dell´asse,3:Riga 3,4:Riga 4"));
    // The lock is held again: a second window opens the rows read-only.
    TOrdFForm& altro = righe(id, secondoUtente);
    EXPECT_TRUE(altro.TestoSolaLettura());
    EXPECT_EQ(altro.MotivoSolaLettura(), QStringLiteral("TESTO OCCUPATO DA UN ALTRO UTENTE"));
    EXPECT_FALSE(f.TestoSolaLettura());
}

TEST_F(TestoOrdFTest, AStoreThatFailsOnClosingKeepsTheRowsPageWithTheRowsAsTyped)
{
    const qint64 id = quattroRighe();
    // Quantities 1 to 4 satisfy the constraint and the 500 typed below does not. The table in
    // memory knows nothing of it, so post() succeeds and the failure comes only when closing
    // stores the rows.
    sql("ALTER TABLE RIGHEORDF ADD CONSTRAINT CHK_PROVA_QTA CHECK (QUANTITAINCIFRE IS NULL OR QUANTITAINCIFRE < 100)");
    TOrdFForm& f = righe(id);
    vaiA(f, 4);
    plat::MemTable& t = f.FrameOrdFTestoEdit1->Righe();
    t.edit();
    t.fieldByName("QUANTITAINCIFRE").setValue(500.0);
    t.post();
    EXPECT_FALSE(f.FrameOrdFTestoButton1->ButtonChiudi->isHidden());
    f.FrameOrdFTestoButton1->ButtonChiudi->click();
    ASSERT_EQ(messaggi.texts().size(), 1) << testi();
    EXPECT_TRUE(messaggi.texts().front().startsWith(QStringLiteral("Errore interno durante il salvataggio del testo")))
        << testi();
    EXPECT_EQ(f.NoteBook->currentIndex(), int(TEditorDocumento::PaginaTesto));
    EXPECT_EQ(t.recordCount(), 4);
    EXPECT_TRUE(f.TestoModificato);
    // Rows 1 to 3 were valid, so finding all four old rows shows that the failed store left no
    // partial write behind.
    EXPECT_EQ(righeArchivio(id), "1:Riga 1,2:Riga 2,3:Riga 3,4:Riga 4");
    // Still locked: nobody else edits the order meanwhile.
    TOrdFForm& altro = righe(id, secondoUtente);
    EXPECT_TRUE(altro.TestoSolaLettura());
}

// ---------------------------------------------------------------- moves and sort

TEST_F(TestoOrdFTest, MovesBetweenOrdersReopenTheSameRowsAtTheEndsAndSaySo)
{
    quattroRighe();
    TOrdFForm& f = finestra();
    ASSERT_FALSE(f.ListaVuota());
    // Visits both ends to learn their IDs and finishes on the first order, the one whose rows are
    // then opened and the starting point of the first three cases.
    f.QueryLista.last();
    const QString ultimo = f.IdListaCorrente();
    f.QueryLista.first();
    const QString primo = f.IdListaCorrente();
    ASSERT_NE(primo, ultimo);
    TFrameOrdFTestoEdit& e = *f.FrameOrdFTestoEdit1;
    f.FrameOrdFEdit1_1ButtonTestoClick();
    struct Caso {
        const char* nome;
        QPushButton* pulsante;
        QString partenza;
        bool stesso;
        QString messaggio;
    };
    // The moves that must stay put come before the one that leaves the first order, so the window
    // need not be repositioned for each case. The wording also differs: going to an end where one
    // already is says "è già", stepping past it says "è".
    const Caso casi[] = {
        {"previous on the first", e.ButtonPrecedente, primo, true, QString::fromUtf8("Questo è il primo record")},
        {"first on the first", e.ButtonPrimo, primo, true, QString::fromUtf8("Questo è già il primo record")},
        {"next on the first", e.ButtonSuccessivo, primo, false, QString()},
        {"last on the last", e.ButtonUltimo, ultimo, true, QString::fromUtf8("Questo è già l'ultimo record")},
        {"next on the last", e.ButtonSuccessivo, ultimo, true, QString::fromUtf8("Questo è l'ultimo record")},
        {"first from the last", e.ButtonPrimo, ultimo, false, QString()},
    };
    for (const Caso& c : casi) {
        SCOPED_TRACE(c.nome);
        // Runs only when the previous case ended on another order, as when "next on the first" has
        // moved on and the following case starts from the last one.
        if (f.IDOrdine != c.partenza) {
            ASSERT_TRUE(f.ChiudiRighe());
            ASSERT_TRUE(f.Posiziona(c.partenza.toLongLong()));
            f.FrameOrdFEdit1_1ButtonTestoClick();
        }
        messaggi.clear();
        c.pulsante->click();
        EXPECT_EQ(f.NoteBook->currentIndex(), int(TEditorDocumento::PaginaTesto));
        // Checks both directions: a blocked move has to keep the same order, and an allowed one
        // has to leave it.
        EXPECT_EQ(f.IDOrdine == c.partenza, c.stesso);
        EXPECT_EQ(messaggi.texts(), c.messaggio.isEmpty() ? QStringList() : QStringList{c.messaggio});
    }
}

TEST_F(TestoOrdFTest, SortingBySecondCodeStoresTheRowsAtOnceInTheNewOrder)
{
    const qint64 id = quattroRighe();
    // Leaves three rows, one for each code below. Their order K2, B7, F1 is chosen so that neither
    // the original sequence nor its reverse matches the sorted result.
    sql(QStringLiteral("DELETE FROM RIGHEORDF WHERE CODICEDOCUMENTO = %1 AND NRIGA = 4").arg(id));
    const char* codici[] = {"K2", "B7", "F1"};
    for (int n = 1; n <= 3; ++n)
        sql(QStringLiteral("UPDATE RIGHEORDF SET CODICEARTICOLOCLIFOR = '%1' WHERE CODICEDOCUMENTO = %2 AND NRIGA = %3")
                .arg(QLatin1String(codici[n - 1]))
                .arg(id)
                .arg(n));
    TOrdFForm& f = righe(id);
    {
        plat::ModalDriver drv([&](plat::Form& w) {
            auto& d = dynamic_cast<TOrdinaRigheForm&>(w);
            // Index 1 selects the sort by second code, which the expected order of
            // CODICEARTICOLOCLIFOR below confirms.
            d.SetItemIndex(1);
            d.ButtonOk->click();
        });
        f.FrameOrdFTestoEdit1->ButtonOrdinaRighe->click();
    }
    EXPECT_TRUE(messaggi.texts().isEmpty()) << testi();
    EXPECT_FALSE(f.TestoModificato);
    // Read from the archive with no click on ButtonMemorizza, so the sort itself must have stored
    // the rows. Old rows 2, 3 and 1 become 1, 2 and 3.
    EXPECT_EQ(val(QStringLiteral("SELECT LIST(NRIGA || ':' || CODICEARTICOLOCLIFOR, ',') FROM (SELECT NRIGA, "
                                 "CODICEARTICOLOCLIFOR FROM RIGHEORDF WHERE CODICEDOCUMENTO = %1 ORDER BY NRIGA)")
                      .arg(id)),
              "1:B7,2:F1,3:K2");
    // The lock is held again after the two stores.
    EXPECT_FALSE(f.TestoSolaLettura());
    TOrdFForm& altro = righe(id, secondoUtente);
    EXPECT_TRUE(altro.TestoSolaLettura());
}

} // namespace
