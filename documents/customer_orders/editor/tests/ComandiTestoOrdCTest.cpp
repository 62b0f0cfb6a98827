// The rows page of the customer-order window on a temporary archive: the
// row button bar (delete with and without the padlock, serial rows,
// production rows, clearing with the log, cancel), the closing with its
// checks (negative stock, second unit, the validity checks of the rows),
// the order moves, the sort stored at once and the lock taken again after
// a store.
#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QKeyEvent>
#include <QLabel>
#include <QPushButton>
#include <QStackedWidget>
#include <functional>
#include <memory>

#include "documents/core/dialogs/Messaggi.h"
#include "documents/core/editor/BloccoDocumento.h"
#include "documents/core/righe/AutNeg.h"
#include "documents/core/righe/DelRigheConSto.h"
#include "documents/core/dialogs/Scelte.h"
#include "documents/core/lert/DMLert.h"
#include "warehouse/data/DMWarf.h"
#include "documents/customer_orders/editor/OrdCForm.h"
#include "documents/customer_orders/rows/BarraRigheOrdC.h"
#include "documents/customer_orders/rows/ControlliRigheOrdC.h"
#include "documents/customer_orders/rows/FrameOrdCTestoEdit.h"
#include "framework/context/TabXForm.h"
#include "platform/data/MemTable.h"
#include "platform/format/Format.h"
#include "platform/ui/Form.h"
#include "platform/ui/Messages.h"
#include "testing/documents/ArchivioNote.h"

using namespace warf;

// GoogleTest finds this overload by argument-dependent lookup, so it must stand in the global
// namespace, where QString lives. It makes a failed comparison print readable quoted text.
inline void PrintTo(const QString& s, std::ostream* os) { *os << '"' << s.toStdString() << '"'; }

namespace {

// The tests share one pattern: rows are written to the archive with SQL helpers, a window is
// opened on them, its buttons are clicked, and the result is read back from the rows on screen,
// from the archive or from the recorded messages. Archive changes come before the window opens; a
// setting changed later needs rileggi, and a changed order needs AggiornaLista.
class TestoOrdCTest : public testing_support::ArchivioNote {
protected:
    void SetUp() override
    {
        plat::setLibraryFormats();
        ArchivioNote::SetUp();
        // Both users get line ORD, the same line whose LINEE flags the tests switch on. The second
        // user is needed by the locking test.
        for (int u : {utente, secondoUtente})
            inst.setUserParameter(u, QStringLiteral("DITTA"), QStringLiteral("UltimaLineaORDC"), QStringLiteral("ORD"));
    }
    void TearDown() override
    {
        // Fixture members outlive TearDown, so without this line the windows would still be open
        // while the base class takes the archive down under them.
        finestre.clear();
        ArchivioNote::TearDown();
    }
    TOrdCForm& finestra()
    {
        // A test may open several windows. Each one stays alive until TearDown, even after its
        // rows were closed.
        finestre.push_back(std::make_unique<TOrdCForm>(nullptr, contesto(utente)));
        return *finestre.back();
    }
    // The window on the rows page of the order.
    TOrdCForm& righe(qint64 id)
    {
        TOrdCForm& f = finestra();
        // These are EXPECT and not ASSERT because a fatal assertion can only be used in a function
        // returning void, and this one returns the window.
        EXPECT_TRUE(f.Posiziona(id));
        f.VaiAlTesto();
        EXPECT_EQ(f.NoteBook->currentIndex(), TEditorDocumento::PaginaTesto);
        return f;
    }
    // An order of five rows "Riga n" of ART3, quantity n at 10.
    qint64 cinqueRighe()
    {
        // The quantities 1 to 5 at price 10 give a taxable total of 10 + 20 + 30 + 40 + 50 = 150,
        // and deleting row n lowers it by n times 10.
        const qint64 id = ordine();
        for (int n = 1; n <= 5; ++n) rigaOrdine(id, n, "ART3", QStringLiteral("Riga %1").arg(n), n, 10);
        return id;
    }
    // Walks the rows of the page and leaves the cursor past the last one, so a test that goes on
    // to work on a row must call vaiA again.
    static QStringList numeriEDescrizioni(TOrdCForm& f)
    {
        plat::MemTable& t = f.FrameOrdCTestoEdit1->Righe();
        QStringList r;
        for (t.first(); !t.eof(); t.next())
            r << t.fieldByName("NRIGA").asString() + QLatin1Char(' ') + t.fieldByName("DESCRIZIONE").asString();
        return r;
    }
    // Reads the total back from the label, as the user sees it, so a test on it covers both the
    // recalculation and the refresh of the page.
    static double totaleImponibile(TOrdCForm& f)
    {
        double v = 0;
        plat::strToFloat(f.FrameOrdCTestoEdit1->LabelTotImp->text(), v);
        return v;
    }
    // Moves the cursor that the delete button works from. The search is all in the loop header;
    // when no row has the number, the cursor simply ends past the last row and nothing is
    // reported.
    static void vaiA(TOrdCForm& f, int nriga)
    {
        plat::MemTable& t = f.FrameOrdCTestoEdit1->Righe();
        for (t.first(); !t.eof() && t.fieldByName("NRIGA").asInteger() != nriga; t.next()) {
        }
    }
    // The causes of deletion.
    void causali()
    {
        // The cause has to exist in the table and also be named in the user's setting: the setting
        // is what the deletion dialog then proposes.
        sql("INSERT INTO CAUSALIELIMINAZIONE (CODICE, DESCRIZIONE) VALUES ('ERR', 'Errore di inserimento')");
        impostazione("OrdC_CauDelRighe", "ERR", utente);
    }
    // The settings as the window reads them now.
    static void rileggi(TOrdCForm& f) { (*f.ModuloDocumenti()->SlotContesto)->IBTransaction1.restart(); }
    // The argument is everything after FROM, so it can be a bare table name or a table with its
    // WHERE clause.
    int conta(const QString& s) { return val(QStringLiteral("SELECT COUNT(*) FROM ") + s).toInt(); }

    // Answers are queued before the click that raises the question, because the click returns only
    // when the question has been dealt with. The texts pile up in order until clear(), so a test
    // either clears them between steps or compares the whole sequence.
    plat::ScriptedMessages messaggi;
    // The windows are held by pointer so that the references given out by finestra() stay valid
    // when the vector grows.
    std::vector<std::unique_ptr<TOrdCForm>> finestre;
};

// The two sentences are separated by a bare carriage return. The dialog shows a line feed there,
// so the comparison has to convert a copy of this constant first.
const QString kProduzione =
    QStringLiteral("Attenzione: Non è possibile eliminare la riga di un ordine virtuale elaborata per produrre un ordine di "
                   "produzione.\rL'unico modo per poterla eliminare è l'annullamento dell'ordine di produzione correlato");

// ---------------------------------------------------------------- delete

TEST_F(TestoOrdCTest, DeletingTheThirdOfFiveRenumbersTheRestAndLowersTheTaxableTotal)
{
    const qint64 id = cinqueRighe();
    TOrdCForm& f = righe(id);
    // The padlock starts open, so the deletion below asks a plain confirmation and opens no dialog
    // for a cause.
    EXPECT_FALSE(f.FrameOrdCTestoButton1->EliminaConStorico());
    EXPECT_DOUBLE_EQ(totaleImponibile(f), 150);
    vaiA(f, 3);
    messaggi.answer(plat::mrYes);
    f.FrameOrdCTestoButton1->ButtonElimina->click();
    EXPECT_EQ(messaggi.texts(), QStringList{QStringLiteral("Confermare eliminazione?")});
    // Row 3 is gone and the rows after it moved up by one: old 4 is now 3 and old 5 is now 4.
    EXPECT_EQ(numeriEDescrizioni(f), (QStringList{"1 Riga 1", "2 Riga 2", "3 Riga 4", "4 Riga 5"}));
    // The deleted row was worth 3 x 10, so 150 becomes 120.
    EXPECT_DOUBLE_EQ(totaleImponibile(f), 120);
    // The deletion has so far touched only the rows in memory; the flag tells the window that
    // there is something to store.
    EXPECT_TRUE(f.TestoModificato);
    // No answer, no deletion.
    messaggi.answer(plat::mrNo);
    f.FrameOrdCTestoButton1->ButtonElimina->click();
    EXPECT_EQ(f.FrameOrdCTestoEdit1->Righe().recordCount(), 4);

    // Drops the two confirmations already recorded, so that the check after the store speaks for
    // the store alone.
    messaggi.clear();
    f.FrameOrdCTestoButton1->ButtonMemorizza->click();
    EXPECT_TRUE(messaggi.texts().isEmpty()) << messaggi.texts().join(" | ").toStdString();
    // The inner query sorts before LIST joins the values, so the text compared also proves the
    // numbering in the archive.
    EXPECT_EQ(val(QStringLiteral("SELECT LIST(NRIGA || ':' || DESCRIZIONE, ',') FROM "
                                 "(SELECT NRIGA, DESCRIZIONE FROM RIGHEORDC WHERE CODICEDOCUMENTO = %1 ORDER BY NRIGA)")
                      .arg(id)),
              "1:Riga 1,2:Riga 2,3:Riga 4,4:Riga 5");
    // Nothing more to store.
    f.FrameOrdCTestoButton1->ButtonMemorizza->click();
    EXPECT_EQ(messaggi.texts(), QStringList{QStringLiteral("Nessuna modifica da salvare")});
}

TEST_F(TestoOrdCTest, WithThePadlockClosedACancelledCauseDeletesNothingAndAGivenOneLogsTheRow)
{
    // The setting is written before the window opens, so that the window finds it when it reads
    // its settings.
    causali();
    const qint64 id = cinqueRighe();
    TOrdCForm& f = righe(id);
    TFrameOrdCTestoEdit& e = *f.FrameOrdCTestoEdit1;
    EXPECT_TRUE(e.ButtonRigheEliminate->isHidden());
    EXPECT_TRUE(e.LabelRigheEliminate->isHidden());
    f.FrameOrdCTestoButton1->ButtonEliminaUnLock->click();
    ASSERT_TRUE(f.FrameOrdCTestoButton1->EliminaConStorico());
    vaiA(f, 2);
    QStringList proposte;
    {
        // The driver is called for the modal dialogs opened while it is in scope. The callback has
        // to close the dialog, otherwise the click that opened it would not return. The cast to a
        // reference throws if some other dialog appears.
        plat::ModalDriver drv([&](plat::Form& w) {
            auto& d = dynamic_cast<TDelRigheConStoForm&>(w);
            proposte << d.LeggiCausale();
            d.ButtonNo->click();
        });
        f.FrameOrdCTestoButton1->ButtonElimina->click();
        f.FrameOrdCTestoButton1->ButtonAzzera->click();
    }
    // One entry comes from the delete button and one from the clearing button: both ask for the
    // cause and both propose the one in the setting.
    EXPECT_EQ(proposte, (QStringList{"ERR", "ERR"}));
    EXPECT_EQ(e.Righe().recordCount(), 5);
    EXPECT_EQ(conta("LOGELIMINAZRIGORDCLI"), 0);
    EXPECT_FALSE(f.TestoModificato);
    // With the padlock closed the cause dialog takes the place of the confirmation question, so no
    // message is expected.
    EXPECT_TRUE(messaggi.texts().isEmpty()) << messaggi.texts().join(" | ").toStdString();
    {
        plat::ModalDriver drv([&](plat::Form& w) { dynamic_cast<TDelRigheConStoForm&>(w).ButtonSi->click(); });
        f.FrameOrdCTestoButton1->ButtonElimina->click();
    }
    EXPECT_TRUE(messaggi.texts().isEmpty()) << messaggi.texts().join(" | ").toStdString();
    // The cancelled attempts left the cursor on row 2, which is therefore the row deleted here;
    // old rows 3, 4 and 5 become 2, 3 and 4.
    EXPECT_EQ(numeriEDescrizioni(f), (QStringList{"1 Riga 1", "2 Riga 3", "3 Riga 4", "4 Riga 5"}));
    EXPECT_EQ(val(QStringLiteral("SELECT IDDOCUMENTO || '/' || CAUANN FROM LOGELIMINAZRIGORDCLI")), QStringLiteral("%1/ERR").arg(id));
    // The counter and its button were hidden while the log held nothing for this order, and appear
    // as soon as one row is logged.
    EXPECT_FALSE(e.ButtonRigheEliminate->isHidden());
    EXPECT_FALSE(e.StaticRigheEliminate->isHidden());
    EXPECT_EQ(e.StaticRigheEliminate->text(), QStringLiteral("Tot righe eliminate:"));
    EXPECT_EQ(e.LabelRigheEliminate->text(), QStringLiteral("1"));
    // The padlock stays closed until the rows are opened again.
    EXPECT_TRUE(f.FrameOrdCTestoButton1->EliminaConStorico());
}

TEST_F(TestoOrdCTest, ARowSentToProductionIsNeverDeletedWithEitherPadlock)
{
    causali();
    const qint64 id = cinqueRighe();
    sql(QStringLiteral("UPDATE RIGHEORDC SET ID_SESS_ORD_EXP = 7 WHERE CODICEDOCUMENTO = %1 AND NRIGA = 2").arg(id));
    // Each pass opens a window of its own on the same order, first with the padlock as it starts
    // and then closed.
    for (bool chiuso : {false, true}) {
        SCOPED_TRACE(chiuso ? "padlock closed" : "padlock open");
        TOrdCForm& f = righe(id);
        if (chiuso) f.FrameOrdCTestoButton1->ButtonEliminaUnLock->click();
        vaiA(f, 2);
        QStringList avvisi;
        // A pointer cast is used here so that an unexpected dialog is reported with its caption
        // instead of throwing. ASSERT_TRUE leaves only the lambda, not the test.
        plat::ModalDriver drv([&](plat::Form& w) {
            auto* m = dynamic_cast<TMsgDlgSireloForm*>(&w);
            ASSERT_TRUE(m) << "no other dialog expected: " << w.caption().toStdString();
            avvisi << w.caption() + QLatin1Char('|') + m->LabelMessaggio->text();
            m->ButtonChiudi->click();
        });
        f.FrameOrdCTestoButton1->ButtonElimina->click();
        // The box shows each line of the message on a line of its own.
        EXPECT_EQ(avvisi, QStringList{QStringLiteral("Avviso|") + QString(kProduzione).replace('\r', '\n')});
        // The refusal must leave no trace either in the rows or in the log, whichever way the
        // padlock stands.
        EXPECT_EQ(f.FrameOrdCTestoEdit1->Righe().recordCount(), 5);
        EXPECT_EQ(conta("LOGELIMINAZRIGORDCLI"), 0);
        // The rows are closed before the next pass opens the same order, because this window
        // itself lives on until TearDown.
        f.ChiudiRighe();
    }
}

// One window opening the rows of one order after another reads each
// order's own production rows: the one in production read-only, the other
// editable.
TEST_F(TestoOrdCTest, EachOpeningOfTheRowsReadsTheProductionRowsOfItsOwnOrder)
{
    causali();
    sql("UPDATE LINEE SET TIPOORDINE = 1 WHERE NOME = 'ORD'");
    const qint64 prodotto = ordine(QStringLiteral("ORD"), QStringLiteral("0001"));
    rigaOrdine(prodotto, 1, "ART3", "Prodotta", 1, 10, 22, "S1");
    sql(QStringLiteral("UPDATE RIGHEORDC SET ID_SESS_ORD_EXP = 7 WHERE CODICEDOCUMENTO = %1").arg(prodotto));
    // The second order is on the same line and has the same article, but nothing in production, so
    // a difference in the reason must come from the order's own rows.
    const qint64 libero = ordine(QStringLiteral("ORD"), QStringLiteral("0002"));
    rigaOrdine(libero, 1, "ART3", "Libera", 1, 10, 22, "S2");
    const QString ridotta = QString::fromUtf8("MANUTENTABILITÀ RIDOTTA: RIGHE ELAB. PER PRODUZ.");
    TOrdCForm& f = finestra();
    // The sequence goes from read-only to editable and back. The second step would fail if the
    // reason of the first order lingered, the third if the empty reason of the second did.
    for (const auto& [id, motivo] : {std::pair{prodotto, ridotta}, std::pair{libero, QString()}, std::pair{prodotto, ridotta}}) {
        SCOPED_TRACE(id);
        ASSERT_TRUE(f.Posiziona(id));
        f.VaiAlTesto();
        ASSERT_EQ(f.NoteBook->currentIndex(), TEditorDocumento::PaginaTesto);
        EXPECT_EQ(f.MotivoSolaLettura(), motivo);
        // The page goes back to the list before the next Posiziona; the same window is used for
        // all three steps.
        EXPECT_TRUE(f.ChiudiRighe());
    }
}

TEST_F(TestoOrdCTest, SerialRowsOfASerialLineAreEmptiedKeepingTheirNumberWhileTheRestIsReadOnly)
{
    causali();
    sql("UPDATE LINEE SET TIPOORDINE = 1 WHERE NOME = 'ORD'");
    const qint64 id = ordine();
    rigaOrdine(id, 1, "ART3", "Prodotta", 1, 10, 22, "S1");
    rigaOrdine(id, 2, "ART3", "Da svuotare", 2, 10, 22, "S2");
    rigaOrdine(id, 3, "ART3", "Ultima", 3, 10, 22, "S3");
    // Only row 1 is in production, yet it makes the whole page read-only. Row 2, which the test
    // empties, is not in production itself.
    sql(QStringLiteral("UPDATE RIGHEORDC SET ID_SESS_ORD_EXP = 7 WHERE CODICEDOCUMENTO = %1 AND NRIGA = 1").arg(id));
    TOrdCForm& f = righe(id);
    ASSERT_TRUE(f.TestoSolaLettura());
    EXPECT_EQ(f.MotivoSolaLettura(), QString::fromUtf8("MANUTENTABILITÀ RIDOTTA: RIGHE ELAB. PER PRODUZ."));
    TFrameOrdCTestoButton& b = *f.FrameOrdCTestoButton1;
    // Deletion stays enabled on these read-only rows because it is how a serial row is emptied;
    // inserting, storing, clearing and phrases are off.
    EXPECT_TRUE(b.ButtonElimina->isEnabled());
    for (QPushButton* p : {b.ButtonNuovo, b.ButtonInserisci, b.ButtonMemorizza, b.ButtonAzzera, b.ButtonFrasi})
        EXPECT_FALSE(p->isEnabled()) << p->objectName().toStdString();
    EXPECT_TRUE(b.ButtonChiudi->isEnabled());
    vaiA(f, 2);
    // Counts the dialogs, so that a cause asked twice, or not at all, is noticed.
    int cause = 0;
    {
        // Emptying keeps the history whatever the padlock says.
        plat::ModalDriver drv([&](plat::Form& w) {
            ++cause;
            dynamic_cast<TDelRigheConStoForm&>(w).ButtonSi->click();
        });
        b.ButtonElimina->click();
    }
    EXPECT_EQ(cause, 1);
    EXPECT_EQ(conta("LOGELIMINAZRIGORDCLI"), 1);
    // The row count stays 3 and nothing is renumbered: row 2 keeps its place with an empty
    // description, hence the text "2 " ending in the separator.
    EXPECT_EQ(numeriEDescrizioni(f), (QStringList{"1 Prodotta", "2 ", "3 Ultima"}));
    // numeriEDescrizioni left the cursor past the last row, so it has to be brought back before
    // the field is read.
    vaiA(f, 2);
    EXPECT_TRUE(f.FrameOrdCTestoEdit1->Righe().fieldByName("SERIALE").isNull());
    // Rows 1 and 3 are left with 1 x 10 + 3 x 10 = 40; the 20 of row 2 went with its contents.
    EXPECT_DOUBLE_EQ(totaleImponibile(f), 40);
    // The emptied row is stored with its number on closing.
    EXPECT_TRUE(f.ChiudiRighe());
    EXPECT_EQ(val(QStringLiteral("SELECT COUNT(*) FROM RIGHEORDC WHERE CODICEDOCUMENTO = %1 AND NRIGA = 2 AND "
                                 "CODICEARTICOLO IS NULL AND SERIALE IS NULL")
                      .arg(id)),
              "1");
}

// The messages are not cleared between the steps, so the three texts are compared in the order of
// the clicks: cancel with nothing changed, the deletion, then the refused cancel.
TEST_F(TestoOrdCTest, CancelIsRefusedOnceASerialLinkWasRemoved)
{
    const qint64 id = cinqueRighe();
    TOrdCForm& f = righe(id);
    f.FrameOrdCTestoButton1->ButtonAnnulla->click();
    vaiA(f, 1);
    messaggi.answer(plat::mrYes);
    f.FrameOrdCTestoButton1->ButtonElimina->click();
    // The flag is set by hand after the deletion, since these rows have no serial whose link could
    // be removed.
    f.CorrelazioniRimosse = true;
    f.FrameOrdCTestoButton1->ButtonAnnulla->click();
    EXPECT_EQ(messaggi.texts(),
              (QStringList{"Nessuna modifica da annullare", "Confermare eliminazione?",
                           "Sono state rimosse delle correlazioni seriali: non è possibile annullare le modifiche"}));
    // Still four rows: the refused cancel did not bring the deleted one back.
    EXPECT_EQ(f.FrameOrdCTestoEdit1->Righe().recordCount(), 4);
    // A store lifts the refusal.
    f.FrameOrdCTestoButton1->ButtonMemorizza->click();
    EXPECT_FALSE(f.CorrelazioniRimosse);
}

// ---------------------------------------------------------------- the log of cleared rows

TEST_F(TestoOrdCTest, ClearingFiveRowsWithACauseLogsFiveRowsOfOneDateUserAndCause)
{
    // The log keeps row number and serial among others; the notes and the
    // price are not among its columns.
    causali();
    const qint64 id = cinqueRighe();
    // Only row 4 gets a serial, which lets the log show that each line took the serial of its own
    // row.
    sql(QStringLiteral("UPDATE RIGHEORDC SET SERIALE = 'S4' WHERE CODICEDOCUMENTO = %1 AND NRIGA = 4").arg(id));
    TOrdCForm& f = righe(id);
    f.FrameOrdCTestoButton1->ButtonEliminaUnLock->click();
    {
        plat::ModalDriver drv([&](plat::Form& w) { dynamic_cast<TDelRigheConStoForm&>(w).ButtonSi->click(); });
        f.FrameOrdCTestoButton1->ButtonAzzera->click();
    }
    EXPECT_TRUE(messaggi.texts().isEmpty()) << messaggi.texts().join(" | ").toStdString();
    EXPECT_TRUE(f.FrameOrdCTestoEdit1->Righe().isEmpty());
    EXPECT_DOUBLE_EQ(totaleImponibile(f), 0);
    EXPECT_EQ(conta("LOGELIMINAZRIGORDCLI"), 5);
    // Five identifiers without a gap span 5 - 1 = 4.
    EXPECT_EQ(val("SELECT MAX(IDELIMINAZIONE) - MIN(IDELIMINAZIONE) FROM LOGELIMINAZRIGORDCLI"), "4");
    // One distinct combination means that all the lines of today agree on date, user, cause and
    // order. If one part were null the whole concatenation would be null and COUNT would skip it,
    // so a line with a missing value does not count as agreeing.
    EXPECT_EQ(val("SELECT COUNT(DISTINCT DATAANN || '/' || OPANN || '/' || CAUANN || '/' || IDDOCUMENTO) FROM "
                  "LOGELIMINAZRIGORDCLI WHERE DATAANN = CURRENT_DATE"),
              "1");
    EXPECT_EQ(val("SELECT OPANN FROM LOGELIMINAZRIGORDCLI ROWS 1"), QString::number(utente));
    // Ordering by the identifier shows that the rows were logged in row order. COALESCE is needed
    // because a null serial would make its whole entry null and LIST would leave it out.
    EXPECT_EQ(val("SELECT LIST(NRIGA || ':' || COALESCE(SERIALE, 'null'), ',') FROM "
                  "(SELECT NRIGA, SERIALE FROM LOGELIMINAZRIGORDCLI ORDER BY IDELIMINAZIONE)"),
              "1:null,2:null,3:null,4:S4,5:null");
    EXPECT_EQ(f.FrameOrdCTestoEdit1->LabelRigheEliminate->text(), QStringLiteral("5"));
    // Stored empty on closing.
    EXPECT_TRUE(f.ChiudiRighe());
    EXPECT_EQ(conta(QStringLiteral("RIGHEORDC WHERE CODICEDOCUMENTO = %1").arg(id)), 0);
}

// ---------------------------------------------------------------- closing and its checks

TEST_F(TestoOrdCTest, OverStockTheStoreShowsTheAuthorisationAndTheClosingAsksNoKeepsTheRows)
{
    sql("UPDATE LINEE SET SEGNALAZIONENEGATIVI = 1 WHERE NOME = 'ORD'");
    const qint64 id = ordine();
    // The same article stands on two rows, 4 and 3 pieces, and is expected to be reported once
    // rather than once for each row.
    rigaOrdine(id, 1, "ART4", "Oltre la giacenza", 4, 10);
    rigaOrdine(id, 2, "ART4", "Oltre la giacenza", 3, 10);
    // ART1 has no stock row in the warehouse: never reported.
    rigaOrdine(id, 3, "ART1", "Senza progressivo", 99, 10);
    TOrdCForm& f = finestra();
    // The user works on the warehouse of the stock rows.
    f.ModuloDocumenti()->ModuloMagazzino->MagazzinoCorrente = QStringLiteral("1");
    ASSERT_TRUE(f.Posiziona(id));
    f.VaiAlTesto();
    QStringList articoli;
    {
        // Every dialog is cancelled, which here means that no authorisation is given; only the
        // authorisation dialog leaves its article code in the list.
        plat::ModalDriver drv([&](plat::Form& d) {
            if (auto* a = dynamic_cast<TInsAutNegForm*>(&d)) articoli << a->EditCodiceArt->text();
            d.setModalResult(plat::mrCancel);
        });
        // Row 3 is changed only so that there is something to store; with no change the button
        // would just say that there is nothing to save. Its own article is not one of those
        // reported.
        vaiA(f, 3);
        f.FrameOrdCTestoEdit1->Righe().edit();
        f.FrameOrdCTestoEdit1->Righe().fieldByName("DESCRIZIONE").setAsString("Cambiata");
        f.FrameOrdCTestoEdit1->Righe().post();
        f.FrameOrdCTestoButton1->ButtonMemorizza->click();
        EXPECT_EQ(articoli, QStringList{"ART4"});
        EXPECT_TRUE(messaggi.texts().isEmpty()) << messaggi.texts().join(" | ").toStdString();

        // Emptied here so that the check after the closing proves that closing asks its question
        // as a message and does not open the authorisation dialog again.
        articoli.clear();
        messaggi.answer(plat::mrNo);
        EXPECT_FALSE(f.ChiudiRighe());
    }
    EXPECT_TRUE(articoli.isEmpty());
    EXPECT_EQ(messaggi.texts(), QStringList{QString::fromUtf8("Attenzione: l'articolo ART4  non è autorizzato per quantità "
                                                              "negative.\r\nContinuare lo stesso?")});
    EXPECT_EQ(f.NoteBook->currentIndex(), TEditorDocumento::PaginaTesto);
    EXPECT_FALSE(f.TestoSolaLettura());
    messaggi.clear();
    // The same question answered with yes lets the closing go through, back to the list page.
    messaggi.answer(plat::mrYes);
    EXPECT_TRUE(f.ChiudiRighe());
    EXPECT_EQ(f.NoteBook->currentIndex(), TEditorDocumento::PaginaLista);
}

TEST_F(TestoOrdCTest, ARowWithoutItsSecondUnitIsToldAndTheRowsStayStoredAndOpen)
{
    // Only ART4 gets a second unit, so the row of ART3 passes without one although the line makes
    // it mandatory. The setting below names the article column that holds the unit.
    sql("UPDATE ANAMAG SET UDM2 = 'KG' WHERE CODICE = 'ART4'");
    sql("UPDATE LINEE SET UDM2OBBLIGATORIA = 1 WHERE NOME = 'ORD'");
    impostazione("InfoUDM2", "UDM2");
    const qint64 id = ordine();
    rigaOrdine(id, 1, "ART3", "Senza seconda unità", 1, 10);
    rigaOrdine(id, 2, "ART4", "Con seconda unità", 1, 10);
    // The second quantity is kept as a tag inside the notes of the row. Row 2 has it and passes;
    // the row added below has none and is the one reported.
    sql(QStringLiteral("UPDATE RIGHEORDC SET NOTE = '<Q UDM2=3>' WHERE CODICEDOCUMENTO = %1 AND NRIGA = 2").arg(id));
    TOrdCForm& f = righe(id);
    f.FrameOrdCTestoButton1->ButtonNuovo->click();
    // The new-row button leaves the dataset in insert state, so the fields can be filled without
    // calling edit() first; post() then adds the row as number 3.
    plat::MemTable& t = f.FrameOrdCTestoEdit1->Righe();
    t.fieldByName("CODICEARTICOLO").setAsString("ART4");
    t.fieldByName("DESCRIZIONE").setAsString("Manca");
    t.fieldByName("QUANTITAINCIFRE").setValue(2);
    t.post();
    EXPECT_FALSE(f.ChiudiRighe());
    EXPECT_EQ(messaggi.texts(),
              QStringList{QString::fromUtf8("Attenzione: alla riga 3 l'articolo ART4 richiede la quantità UDM 2 obbligatoria")});
    EXPECT_EQ(f.NoteBook->currentIndex(), TEditorDocumento::PaginaTesto);
    // The rows are written before this check runs, so the refused closing leaves three rows in the
    // archive and nothing marked as changed.
    EXPECT_EQ(conta(QStringLiteral("RIGHEORDC WHERE CODICEDOCUMENTO = %1").arg(id)), 3);
    EXPECT_FALSE(f.TestoModificato);
    // A setting that names no article column never reaches a statement.
    sql("DELETE FROM TABX WHERE NOME = 'InfoUDM2'");
    impostazione("InfoUDM2", "X;DROP");
    rileggi(f);
    messaggi.clear();
    EXPECT_TRUE(f.VerificaUDM2());
    // The second call checks that the message about the setting is given once only. Both calls
    // return true, so an unusable setting does not hold up the closing.
    EXPECT_TRUE(f.VerificaUDM2());
    ASSERT_EQ(messaggi.texts().size(), 1);
    EXPECT_TRUE(messaggi.texts()[0].contains("X;DROP"));
}

TEST_F(TestoOrdCTest, AnEmptyRowLeftByTheEnterSequenceIsNotStored)
{
    const qint64 id = cinqueRighe();
    TOrdCForm& f = righe(id);
    f.FrameOrdCTestoButton1->ButtonNuovo->click();
    ASSERT_EQ(f.FrameOrdCTestoEdit1->Righe().state(), plat::Dataset::Insert);
    // Set by hand because an untouched new row may not count as a change: with the flag on, the
    // closing has a reason to store, and the count of 5 shows that the empty row was left out.
    f.TestoModificato = true;
    EXPECT_TRUE(f.ChiudiRighe());
    EXPECT_EQ(conta(QStringLiteral("RIGHEORDC WHERE CODICEDOCUMENTO = %1").arg(id)), 5);
}

TEST_F(TestoOrdCTest, NextOnTheLastOrderReopensItAndSaysSo)
{
    // The two orders have different row counts, 5 and 1, so the count checked after the move to
    // the first order proves that its rows were really loaded.
    const qint64 primo = cinqueRighe();
    const qint64 ultimo = ordine(QStringLiteral("ORD"), QStringLiteral("0002"));
    rigaOrdine(ultimo, 1, "ART3", "Unica", 1, 10);
    TOrdCForm& f = righe(ultimo);
    f.FrameOrdCTestoEdit1->ButtonSuccessivo->click();
    EXPECT_EQ(f.NoteBook->currentIndex(), TEditorDocumento::PaginaTesto);
    EXPECT_EQ(f.IdOrdC, QString::number(ultimo));
    EXPECT_EQ(messaggi.texts(), QStringList{QString::fromUtf8("Questo è l'ultimo record")});
    messaggi.clear();
    f.FrameOrdCTestoEdit1->ButtonPrimo->click();
    EXPECT_EQ(f.IdOrdC, QString::number(primo));
    EXPECT_EQ(f.FrameOrdCTestoEdit1->Righe().recordCount(), 5);
    EXPECT_TRUE(messaggi.texts().isEmpty()) << messaggi.texts().join(" | ").toStdString();
}

TEST_F(TestoOrdCTest, SortingBySecondCodeStoresTheRowsAtOnceInTheNewOrder)
{
    const qint64 id = ordine();
    // The second codes C, A, B put the rows in the order 2, 3, 1. Sorting by article would leave
    // ART4 last, so the expected result cannot come from the wrong criterion.
    rigaOrdine(id, 1, "ART3", "Terza", 1, 10, 22, QString(), "C");
    rigaOrdine(id, 2, "ART3", "Prima", 1, 10, 22, QString(), "A");
    rigaOrdine(id, 3, "ART4", "Seconda", 1, 10, 22, QString(), "B");
    TOrdCForm& f = righe(id);
    {
        plat::ModalDriver drv([&](plat::Form& w) {
            auto& d = dynamic_cast<TOrdinaRigheForm&>(w);
            d.SetItemIndex(1);
            d.ButtonOk->click();
        });
        f.FrameOrdCTestoEdit1->ButtonOrdinaRighe->click();
    }
    EXPECT_TRUE(messaggi.texts().isEmpty()) << messaggi.texts().join(" | ").toStdString();
    EXPECT_FALSE(f.TestoModificato);
    EXPECT_EQ(numeriEDescrizioni(f), (QStringList{"1 Prima", "2 Seconda", "3 Terza"}));
    EXPECT_EQ(val(QStringLiteral("SELECT LIST(NRIGA || ':' || DESCRIZIONE, ',') FROM "
                                 "(SELECT NRIGA, DESCRIZIONE FROM RIGHEORDC WHERE CODICEDOCUMENTO = %1 ORDER BY NRIGA)")
                      .arg(id)),
              "1:Prima,2:Seconda,3:Terza");
    // The sort stores the rows by itself, and the page must still be editable afterwards.
    EXPECT_FALSE(f.TestoSolaLettura());
}

TEST_F(TestoOrdCTest, ALockTakenByAnotherUserDuringAStoreLeavesTheRowsReadOnly)
{
    const qint64 id = cinqueRighe();
    TOrdCForm& f = righe(id);
    // The second user has a separate context with its own database connection, so the two locks
    // really compete.
    TTabXForm* altro = *contesto(secondoUtente);
    plat::Transaction blocco(&altro->IBDatabase1);
    // With nowait a conflicting lock fails at once. Both users run in the same thread here, so
    // waiting for the other one to let go would never end.
    blocco.params = {QStringLiteral("isc_tpb_concurrency"), QStringLiteral("isc_tpb_nowait")};
    bool preso = false;
    // The other user locks the order while the list is reloaded after the
    // rows were written, before the window takes its lock again.
    QObject::connect(&f.QueryLista, &plat::Dataset::afterScroll, [&] {
        // The list scrolls at other times too. The change flag limits this to the reload inside
        // the store, when the rows are written but the flag is still on, and preso stops it once
        // the lock is obtained.
        if (preso || !f.TestoModificato) return;
        preso = BloccaDocumento(blocco, DescrittoreOrdC(), QString::number(id)).Riuscito();
    });
    vaiA(f, 5);
    messaggi.answer(plat::mrYes);
    f.FrameOrdCTestoButton1->ButtonElimina->click();
    f.FrameOrdCTestoButton1->ButtonMemorizza->click();
    ASSERT_TRUE(preso);
    // The store itself succeeded, 5 - 1 = 4 rows; losing the lock only affects what the user may
    // do afterwards.
    EXPECT_EQ(conta(QStringLiteral("RIGHEORDC WHERE CODICEDOCUMENTO = %1").arg(id)), 4);
    EXPECT_TRUE(f.TestoSolaLettura());
    EXPECT_EQ(f.MotivoSolaLettura(), QStringLiteral("TESTO OCCUPATO DA UN ALTRO UTENTE"));
    EXPECT_EQ(f.FrameOrdCTestoEdit1->LabelSolaLettura->text(), QStringLiteral("TESTO OCCUPATO DA UN ALTRO UTENTE"));
    EXPECT_FALSE(f.FrameOrdCTestoButton1->ButtonNuovo->isEnabled());
    EXPECT_FALSE(f.FrameOrdCTestoButton1->ButtonElimina->isEnabled());
    EXPECT_TRUE(f.FrameOrdCTestoButton1->ButtonChiudi->isEnabled());
    // Gives up the other user's lock before the windows and the archive are taken down.
    blocco.rollback();
}

TEST_F(TestoOrdCTest, ThePadlockHelpAndTheKeysOfTheRowsPage)
{
    const qint64 id = cinqueRighe();
    TOrdCForm& f = righe(id);
    f.FrameOrdCTestoButton1->ButtonEliminaHelp->click();
    ASSERT_EQ(messaggi.texts().size(), 1);
    EXPECT_TRUE(messaggi.texts()[0].startsWith(QStringLiteral("Quando il lucchetto è aperto avviene ELIMINA NORMALE\r")));
    messaggi.clear();
    // Escape leaves unchanged rows for the list.
    QKeyEvent esc(QEvent::KeyPress, Qt::Key_Escape, Qt::NoModifier);
    // sendEvent handles the key before it returns, so the page can be checked right away. It does
    // not take ownership of the event, which is why the same object can be sent again below.
    QCoreApplication::sendEvent(&f, &esc);
    EXPECT_EQ(f.NoteBook->currentIndex(), TEditorDocumento::PaginaLista);
    // On read-only rows too.
    sql(QStringLiteral("UPDATE ORDC SET SCARICATO = 1 WHERE ID = %1").arg(id));
    // The order was changed directly in the archive, so the list has to be read again before the
    // rows are opened, or the window would work from the old values.
    f.AggiornaLista();
    f.VaiAlTesto();
    ASSERT_TRUE(f.TestoSolaLettura());
    QKeyEvent f4(QEvent::KeyPress, Qt::Key_F4, Qt::NoModifier);
    QCoreApplication::sendEvent(&f, &f4);
    EXPECT_EQ(messaggi.texts(), QStringList{QStringLiteral("Testo in sola lettura")});
    QCoreApplication::sendEvent(&f, &esc);
    EXPECT_EQ(f.NoteBook->currentIndex(), TEditorDocumento::PaginaLista);
}

// ---------------------------------------------------------------- the validity checks of the rows

TEST_F(TestoOrdCTest, TheValidityChecksListTheFailedOnesInTheirOrder)
{
    // Links ART4 to ART3, the relation on which check 8 works in the last part of the test.
    sql("UPDATE ANAMAG SET CODICEARTCOLL = 'ART4' WHERE CODICE = 'ART3'");
    const qint64 id = ordine();
    // The window is opened only for its data module; the checks are called directly and not
    // through the closing of the rows.
    TOrdCForm& f = finestra();
    TDataModuleLert& dm = *f.ModuloDocumenti();
    plat::Database& db = (*contesto(utente))->IBDatabase1;
    // Leaves on only the switches named, has the window reread them and answers no. False
    // therefore means that a check failed and the user declined, true that nothing was asked.
    auto controlla = [&](std::initializer_list<const char*> accesi) {
        sql("DELETE FROM TABX");
        for (const char* c : accesi) impostazione(QString::fromLatin1(c), "1");
        rileggi(f);
        messaggi.clear();
        messaggi.answer(plat::mrNo);
        const bool esito = ControlliTestoDocOrdC(db, dm, QString::number(id), true);
        return std::pair{esito, messaggi.texts().join(QStringLiteral(" | "))};
    };
    const char* tutti[] = {"ControlloTestoDoc1", "ControlloTestoDoc2", "ControlloTestoDoc3", "ControlloTestoDoc4",
                           "ControlloTestoDoc5", "ControlloTestoDoc6", "ControlloTestoDoc7", "ControlloTestoDoc8"};
    // Each reported line already ends with its own line break, so a blank line separates the list
    // from the final question.
    auto avviso = [](const QString& righe) {
        return QString::fromUtf8("Attenzione. Il testo non supera i controlli di validità:\r\n") + righe +
               QStringLiteral("\r\nProcedere lo stesso?");
    };
    // A description row fails none of the eight.
    rigaOrdine(id, 1, QString(), "Solo descrizione", 0, 0, 0);
    // The helper wrote zeros, whereas a pure description row has quantity and price not filled in
    // at all.
    sql(QStringLiteral("UPDATE RIGHEORDC SET QUANTITAINCIFRE = NULL, PREZZOUNITARIO = NULL WHERE CODICEDOCUMENTO = %1").arg(id));
    {
        sql("DELETE FROM TABX");
        for (const char* c : tutti) impostazione(QString::fromLatin1(c), "1");
        rileggi(f);
        EXPECT_TRUE(ControlliTestoDocOrdC(db, dm, QString::number(id), true));
    }
    // Quantity 2 without a price: check 4 only.
    rigaOrdine(id, 2, "ART4", "Senza prezzo", 2, 0, 22);
    // Agent and commission are filled in so that the missing price is the only gap left for the
    // eight checks to find.
    sql(QStringLiteral("UPDATE RIGHEORDC SET AGENTE = '1', PERCPROVVIGIONE = 5 WHERE CODICEDOCUMENTO = %1").arg(id));
    sql(QStringLiteral("UPDATE RIGHEORDC SET PREZZOUNITARIO = NULL WHERE CODICEDOCUMENTO = %1 AND NRIGA = 2").arg(id));
    {
        sql("DELETE FROM TABX");
        for (const char* c : tutti) impostazione(QString::fromLatin1(c), "1");
        rileggi(f);
        messaggi.clear();
        messaggi.answer(plat::mrYes);
        // The check still fails, but the answer yes turns the result into true.
        EXPECT_TRUE(ControlliTestoDocOrdC(db, dm, QString::number(id), true));
        EXPECT_EQ(messaggi.texts(), QStringList{avviso(QString::fromUtf8("- Inserite delle quantità senza prezzi\r\n"))});
    }
    // ART3 links ART4: at another quantity, then missing; with a second
    // failing check the lines follow the table's order.
    rigaOrdine(id, 3, "ART3", "Principale", 3, 10, 22);
    sql(QStringLiteral("UPDATE RIGHEORDC SET AGENTE = '1', PERCPROVVIGIONE = 5 WHERE CODICEDOCUMENTO = %1").arg(id));
    EXPECT_EQ(controlla({"ControlloTestoDoc8"}),
              std::pair(false, avviso(QString::fromUtf8("- Differenza di quantità negli articoli collegati a: ART3\r\n"))));
    sql(QStringLiteral("DELETE FROM RIGHEORDC WHERE CODICEDOCUMENTO = %1 AND NRIGA = 2").arg(id));
    sql(QStringLiteral("UPDATE RIGHEORDC SET CODIVA = NULL WHERE CODICEDOCUMENTO = %1 AND NRIGA = 3").arg(id));
    // The switches are given as 8 and then 5, but the lines come out as 5 and then 8, so the order
    // does not depend on how the settings were entered.
    EXPECT_EQ(controlla({"ControlloTestoDoc8", "ControlloTestoDoc5"}),
              std::pair(false, avviso(QStringLiteral("- Inseriti dei prezzi senza codici IVA\r\n"
                                                     "- Mancano gli articoli collegati a: ART3\r\n"))));
    // Without a switch on nothing is asked; without the question nothing shown.
    EXPECT_EQ(controlla({}), std::pair(true, QString()));
    sql("DELETE FROM TABX");
    impostazione("ControlloTestoDoc5", "1");
    rileggi(f);
    messaggi.clear();
    // With the last argument false the failure is still returned, but no message is shown and
    // nobody can choose to go on.
    EXPECT_FALSE(ControlliTestoDocOrdC(db, dm, QString::number(id), false));
    EXPECT_TRUE(messaggi.texts().isEmpty());
}

} // namespace
