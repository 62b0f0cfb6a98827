// The rows page of the invoice window on a temporary archive: the reasons
// that open an invoice's rows read-only (and the lock held whatever the
// reason), the customer's warnings, the bar's row commands and the emptying
// of the rows through the recording processing library, the closing of the
// rows with its checks and the stock movement on leaving.
#include <gtest/gtest.h>

#include <QAction>
#include <QApplication>
#include <QKeyEvent>
#include <QLabel>
#include <QTabBar>
#include <functional>

#include "documents/core/lert/DMLert.h"
#include "warehouse/data/DMWarf.h"
#include "documents/invoices/editor/BarraRigheFatture.h"
#include "documents/invoices/editor/FinestreFatture.h"
#include "documents/invoices/list/FrameFattureRiepIVA.h"
#include "documents/invoices/rows/FrameFattureTestoEdit.h"
#include "framework/ui/dialogs/Segnalazioni.h"
#include "framework/ui/grid/ZynGrid.h"
#include "platform/data/MemTable.h"
#include "platform/ui/DBControls.h"
#include "documents/invoices/editor/tests/ComandiFattureProva.h"

using namespace warf;

namespace {

// Follows an invoice's rows from their opening to their closing. Most tests prepare an invoice in
// the archive, open its rows with righe(), act on the page's buttons or table, and then compare
// the window, the stored rows and the lock. The lock is probed from a second user's window. A
// recording library stands in for the external processing: it notes its calls, can answer false or
// raise, and can call back into the test while it works.
class TestoFattureTest : public testing_support::ComandiFattureProva {
protected:
    // The invoice's stored rows as "NRIGA:CODE", by number.
    QString righeArchivio(qint64 id, bool acquisto = false)
    {
        // A null code would make the whole concatenation null and LIST would drop the row, hence
        // the COALESCE. The inner ORDER BY fixes the order of the list.
        return val(QStringLiteral("SELECT LIST(NRIGA || ':' || COALESCE(CODICEARTICOLO, ''), ' ') FROM (SELECT * FROM %1 "
                                  "WHERE CODICEFATTURA = %2 ORDER BY NRIGA)")
                       .arg(acquisto ? "RIGHEFATTURECAR" : "RIGHE")
                       .arg(id));
    }
    // Whether another user could take the invoice now.
    bool liberaPerAltri(qint64 id, bool acquisto = false)
    {
        // The probe is a real attempt: a second user's window is put on the invoice and asks for
        // the lock itself.
        TFattureForm& altro = su(id, acquisto, secondoUtente);
        altro.IDDocumento = QString::number(id);
        const bool libera = altro.LockFatture();
        // A lock obtained by the probe lives in this transaction. Restarting it lets the lock go;
        // otherwise the probe itself would keep the invoice taken for the calls after it.
        altro.Transazione2.restart();
        return libera;
    }
    QString etichetta(TFattureForm& f) { return f.FrameFattureTestoEdit1->LabelSolaLettura->text(); }
    // The rows of `f` closed, every form the closing shows closed at once:
    // whether they closed; each plafond warning shown counted in `avvisi`.
    static bool chiudiContandoPlafond(TFattureForm& f, int& avvisi)
    {
        plat::ModalDriver d([&avvisi](plat::Form& w) {
            // Just the warnings whose text starts with the plafond heading are counted, so another
            // form of the same type does not raise the number.
            if (auto* a = dynamic_cast<TSegnalazSirelo2Form*>(&w);
                a && a->LabelAvviso->text().startsWith(QStringLiteral("Attenzione: PLAFOND SUPERATO")))
                ++avvisi;
            // Done for whatever form appears, counted or not, since a modal form left open would
            // never return control to the closing.
            w.close();
        });
        return f.ChiudiRighe();
    }

public:
    // What the processing library writes when a party is chosen.
    void clienteScelto(int id) { sql(QStringLiteral("UPDATE FATTURE SET CODICECLIENTE = '1000' WHERE ID = %1").arg(id)); }
    // Another user takes the invoice while the library works on it.
    void presaDaAltri(int id)
    {
        // Unlike liberaPerAltri, the transaction is left running, so the other user still holds
        // the invoice when the library call returns.
        TFattureForm& altro = su(id, false, secondoUtente);
        altro.IDDocumento = QString::number(id);
        EXPECT_TRUE(altro.LockFatture());
    }
};

// The test running, for what the recording library's hook does: another
// user's lock taken meanwhile, the party a preview "chooses" written into
// the new invoice as the library would.
TestoFattureTest* inCorso = nullptr;
// The library takes a plain function pointer, which cannot carry a fixture. The running test is
// reached through inCorso, which must be set before the library is called.
void presaDuranteAzzeramento(const char*, int id) { inCorso->presaDaAltri(id); }
void scegliCliente(const char*, int id)
{
    // The id passed by the library is that of the invoice just created, which the test does not
    // know beforehand.
    inCorso->clienteScelto(id);
}

// A case names what is done to a fresh invoice and the reason expected on the label. An empty
// reason means the rows are editable. All cases then go through the same checks of buttons and
// lock.
TEST_F(TestoFattureTest, ReadOnlyReasonsKeepTheLockAndAnOrderInvoiceKeepsItsTwoButtons)
{
    struct Caso {
        const char* nome;
        bool acquisto;
        // Run once the invoice and its row exist and before the rows are opened, because the
        // reasons are read at the opening.
        std::function<void(qint64)> prepara;
        QString motivo;   // empty: editable
    };
    const Caso casi[] = {
        {"moved purchase", true, [&](qint64 id) { sql(QStringLiteral("UPDATE FATTURECAR SET SCARICATO = 1 WHERE ID = %1").arg(id)); },
         QStringLiteral("CARICO MAGAZZINO GIA' EFFETTUATO")},
        {"posted", false, [&](qint64 id) { sql(QStringLiteral("UPDATE FATTURE SET REGISTRATO = '1' WHERE ID = %1").arg(id)); },
         QStringLiteral("FATTURA GIA' CONTABILIZZATA")},
        {"xml exported", false,
         [&](qint64 id) {
             sql(QStringLiteral("UPDATE FATTURE SET STATUSGENINVFTELETTRONICA = 'XML_GENERATO' WHERE ID = %1").arg(id));
         },
         QStringLiteral("XML FATTURA ELETTRONICA GIA' ESPORTATO")},
        {"xml failed", false,
         [&](qint64 id) {
             // A failed export does not count as an export: the rows stay editable.
             sql(QStringLiteral("UPDATE FATTURE SET STATUSGENINVFTELETTRONICA = 'XML_ERRORE_GEN' WHERE ID = %1").arg(id));
         },
         QString()},
        {"instalments", false,
         [&](qint64) {
             regola(QStringLiteral("ModoContabScad"), QStringLiteral("1"));
             // The instalment names its invoice by date, number and line, so the id handed to this
             // function is not needed. The values must match those of the invoice made by
             // testataFattura.
             sql("INSERT INTO SCADCLI (CODICEINTERNO, DATADOCUMENTO, NUMERODOCUMENTO, LINEADOCUMENTO, NUMERORATA) "
                 "VALUES (1, '2024-07-01', '0001', 'FT1', 1)");
         },
         QStringLiteral("SCADENZE GIA' GENERATE")},
        {"from a supplier order", true,
         [&](qint64 id) {
             // Two things are needed together for this reason: the setting that turns the block on
             // and a row that refers to a supplier order movement.
             regola(QStringLiteral("BloccoModDDTCar"), QStringLiteral("1"));
             sql(QStringLiteral("UPDATE RIGHEFATTURECAR SET RIFMOVORD = 7 WHERE CODICEFATTURA = %1").arg(id));
         },
         QStringLiteral("FT RIBALTATA DA ORD.FOR.")},
    };
    for (const Caso& c : casi) {
        SCOPED_TRACE(c.nome);
        // What an earlier case left would reach the next ones. An instalment for number 0001, for
        // example, would make later sales invoices with that number read-only as well.
        sql("DELETE FROM TABX WHERE NOME IN ('ModoContabScad', 'BloccoModDDTCar')");
        sql("DELETE FROM SCADCLI");
        const qint64 id = testataFattura(c.acquisto);
        rigaFattura(c.acquisto, id, 1, QStringLiteral("ART1"), QStringLiteral("Articolo"), 1, 10);
        c.prepara(id);
        messaggi.clear();
        TFattureForm& f = righe(id, c.acquisto);
        EXPECT_EQ(f.TestoSolaLettura(), !c.motivo.isEmpty());
        EXPECT_EQ(f.MotivoSolaLettura(), c.motivo);
        EXPECT_EQ(etichetta(f), c.motivo);
        EXPECT_EQ(f.FrameFattureTestoButton1->ButtonNuovo->isEnabled(), c.motivo.isEmpty());
        // This is the one reason that leaves something to do: the order button and the emptying
        // stay enabled, while the button for a new row is disabled as for the others.
        const bool ordine = c.motivo == TFattureForm::MotivoRibaltataDaOrdF;
        EXPECT_EQ(f.FrameFattureTestoEdit1->ButtonOrdini->isEnabled(), c.motivo.isEmpty() || ordine);
        EXPECT_EQ(f.FrameFattureTestoButton1->ButtonAzzera->isEnabled(), c.motivo.isEmpty() || ordine);
        // Read-only rows are locked as well, so another user cannot change the invoice while it is
        // being looked at.
        EXPECT_FALSE(liberaPerAltri(id, c.acquisto)) << "the lock stays held whatever the reason";
        f.ChiudiRighe();
        EXPECT_TRUE(liberaPerAltri(id, c.acquisto)) << "closed rows hold no lock";
    }
    EXPECT_TRUE(messaggi.texts().isEmpty()) << messaggi.texts().join(" | ").toStdString();
}

// One window opening the rows of one invoice after another reads each
// invoice's own reasons: a posted one read-only, a plain one editable.
TEST_F(TestoFattureTest, EachOpeningOfTheRowsReadsTheReasonsOfItsOwnInvoice)
{
    const qint64 registrata = testataFattura(false, QStringLiteral("0001"));
    rigaFattura(false, registrata, 1, QStringLiteral("ART1"), QStringLiteral("Articolo"), 1, 10);
    sql(QStringLiteral("UPDATE FATTURE SET REGISTRATO = '1' WHERE ID = %1").arg(registrata));
    const qint64 libera = testataFattura(false, QStringLiteral("0002"));
    rigaFattura(false, libera, 1, QStringLiteral("ART1"), QStringLiteral("Articolo"), 1, 10);
    TFattureForm& f = finestra(false);
    const QString posted = QStringLiteral("FATTURA GIA' CONTABILIZZATA");
    // The order is posted, plain, posted. A reason carried over would show on the second opening,
    // and one lost after the first would show on the third.
    for (const auto& [id, motivo] : {std::pair{registrata, posted}, std::pair{libera, QString()}, std::pair{registrata, posted}}) {
        SCOPED_TRACE(id);
        ASSERT_TRUE(f.Posiziona(id));
        f.VaiAlTesto();
        ASSERT_EQ(f.NoteBook->currentIndex(), TEditorDocumento::PaginaTesto);
        EXPECT_EQ(f.MotivoSolaLettura(), motivo);
        EXPECT_EQ(f.TestoSolaLettura(), !motivo.isEmpty());
        EXPECT_TRUE(f.ChiudiRighe());
    }
}

// The two notices take different ways: the block is an ordinary message, found in messaggi, while
// the reminder has a form of its own, whose text is gathered in sveglie. Neither may keep the rows
// from opening.
TEST_F(TestoFattureTest, TheCustomersBlockAndReminderAreToldAsTheRowsOpen)
{
    struct Caso {
        const char *nome, *colonne, *valori, *attenua;
        QStringList avvisi, sveglie;
    };
    const Caso casi[] = {
        {"blocked", "BLOCCO", "'1'", "", {QStringLiteral("Cliente bloccato")}, {}},
        {"reminder", "SEGNALAZIONE, TESTOSEGNALAZIONE", "'1', 'Chiamare prima'", "", {}, {QStringLiteral("Chiamare prima")}},
        {"toned down", "SEGNALAZIONE, TESTOSEGNALAZIONE", "'1', 'Chiamare prima'", "1", {}, {}},
    };
    int n = 0;
    for (const Caso& c : casi) {
        SCOPED_TRACE(c.nome);
        regola(QStringLiteral("AttenuaSegnalazCliFT"), QString::fromLatin1(c.attenua));
        // A customer for each case, 170, 171 and 172, so that the flags of one never show up in
        // another.
        const QString codice = QStringLiteral("17%1").arg(n++);
        cliente(codice, QString::fromLatin1(c.colonne), QString::fromLatin1(c.valori));
        const qint64 id = testataFattura(false);
        sql(QStringLiteral("UPDATE FATTURE SET CODICECLIENTE = '%1' WHERE ID = %2").arg(codice).arg(id));
        TFattureForm& f = su(id);
        messaggi.clear();
        QStringList sveglie;
        {
            // Only the reminder's form is handled. Its text is taken before OK is clicked, while
            // the form still exists.
            plat::ModalDriver d([&](plat::Form& w) {
                if (auto* s = dynamic_cast<TSegnalazSvegliaForm*>(&w)) {
                    sveglie << s->LabelAvviso->text();
                    s->ButtonOk->click();
                }
            });
            f.VaiAlTesto();
        }
        EXPECT_EQ(messaggi.texts(), c.avvisi);
        EXPECT_EQ(sveglie, c.sveglie);
        EXPECT_EQ(f.NoteBook->currentIndex(), TEditorDocumento::PaginaTesto) << "the rows open all the same";
        EXPECT_FALSE(f.TestoSolaLettura());
        f.ChiudiRighe();
    }
}

// An invoice without rows opens ready to insert row 1. On one with four rows, a cancel with
// nothing changed is refused with a message, and a deletion closes the gap in the numbering.
TEST_F(TestoFattureTest, BarRowCommandsOpenEmptyOnRowOneRenumberOnDeleteAndRefuseAnEmptyCancel)
{
    const qint64 vuota = testataFattura(false, QStringLiteral("0002"));
    TFattureForm& f = righe(vuota);
    plat::MemTable& t = f.FrameFattureTestoEdit1->Righe();
    EXPECT_EQ(t.state(), plat::Dataset::Insert);
    EXPECT_EQ(t.fieldByName(QStringLiteral("NRIGA")).asInteger(), 1);
    f.ChiudiRighe();

    const qint64 id = testataFattura(false);
    for (int i = 1; i <= 4; ++i) rigaFattura(false, id, i, QStringLiteral("A%1").arg(i), QStringLiteral("Riga"), 1, 10);
    TFattureForm& g = righe(id);
    messaggi.clear();
    g.FrameFattureTestoButton1->ButtonAnnulla->click();
    EXPECT_EQ(messaggi.texts(), QStringList{QStringLiteral("Nessuna modifica da annullare")});
    plat::MemTable& r = g.FrameFattureTestoEdit1->Righe();
    r.first();
    // Makes A2 the current row, which is the one the delete button acts on.
    r.next();
    messaggi.clear();
    messaggi.answer(plat::mrYes);
    g.FrameFattureTestoButton1->ButtonElimina->click();
    EXPECT_EQ(messaggi.texts(), QStringList{QStringLiteral("Confermare eliminazione?")});
    g.FrameFattureTestoButton1->ButtonMemorizza->click();
    // A2 is gone and the rows after it move up by one: A3 from 3 to 2 and A4 from 4 to 3.
    EXPECT_EQ(righeArchivio(id), QStringLiteral("1:A1 2:A3 3:A4"));
    g.ChiudiRighe();
}

// The button asks separately about rows that come from an order and rows that do not. The first
// kind is handed to the library, while the second is deleted without a library call. The round
// where the library answers false shows that the second deletion is then not kept either.
TEST_F(TestoFattureTest, EmptyingAsksPerKindCallsTheLibraryAndAFalseAnswerReloadsTheStoredRowsUnderTheLock)
{
    prova();
    for (bool rifiuta : {false, true}) {
        SCOPED_TRACE(rifiuta ? "library answers false" : "library empties");
        // Clears the calls recorded in the round before, so that chiamate() holds this round's
        // alone.
        libreria.function<void (*)()>("VelmoElabProvaAzzera")();
        if (rifiuta) libreria.function<void (*)(const char*)>("VelmoElabProvaRifiuta")("AzzeraRigFattRifOrd");
        const qint64 id = testataFattura(false);
        rigaFattura(false, id, 1, QStringLiteral("ORD1"), QStringLiteral("Da ordine"), 1, 10);
        rigaFattura(false, id, 2, QStringLiteral("LIB1"), QStringLiteral("Libera"), 1, 10);
        // Row 1 now refers to an order and row 2 does not, so both questions come up.
        sql(QStringLiteral("UPDATE RIGHE SET RIFMOVORD = 3 WHERE CODICEFATTURA = %1 AND NRIGA = 1").arg(id));
        TFattureForm& f = righe(id);
        messaggi.clear();
        // Two answers, used in the order in which the questions are asked.
        messaggi.answer(plat::mrYes);
        messaggi.answer(plat::mrYes);
        f.FrameFattureTestoButton1->ButtonAzzera->click();
        EXPECT_EQ(messaggi.texts(), (QStringList{QStringLiteral("Eliminare tutte le righe con riferimento movimento ordine?"),
                                                 QStringLiteral("Eliminare tutte le righe senza riferimenti")}));
        // The call names the user, the invoice and its header table. There is one call although
        // two kinds of rows were to go.
        EXPECT_EQ(chiamate(), QStringList{QStringLiteral("AzzeraRigFattRifOrd|%1|%2|FATTURE").arg(u()).arg(id)});
        // The recording library leaves the order row where it is.
        EXPECT_EQ(righeArchivio(id), rifiuta ? QStringLiteral("1:ORD1 2:LIB1") : QStringLiteral("1:ORD1"));
        // The table on screen is compared with the same numbers as the archive: 2 rows after a
        // refusal, 1 otherwise.
        EXPECT_EQ(f.FrameFattureTestoEdit1->Righe().recordCount(), rifiuta ? 2 : 1) << "the rows shown are those stored";
        EXPECT_FALSE(f.TestoSolaLettura());
        EXPECT_FALSE(liberaPerAltri(id)) << "the invoice is locked again";
        f.FrameFattureTestoButton1->ButtonChiudi->click();
    }
}

// The invoice has one order row, so one question is asked. While the library works, its hook lets
// a second user take the lock, which can succeed only because the window gives up its own lock for
// the length of the call.
TEST_F(TestoFattureTest, AnotherUserTakingTheInvoiceWhileRowsAreEmptiedLeavesThemReadOnly)
{
    prova();
    const qint64 id = testataFattura(false);
    rigaFattura(false, id, 1, QStringLiteral("ORD1"), QStringLiteral("Da ordine"), 1, 10);
    sql(QStringLiteral("UPDATE RIGHE SET RIFMOVORD = 3 WHERE CODICEFATTURA = %1").arg(id));
    TFattureForm& f = righe(id);
    // Set before the click, since the hook runs inside it and goes through this pointer.
    inCorso = this;
    libreria.function<void (*)(void (*)(const char*, int))>("VelmoElabProvaDurante")(&presaDuranteAzzeramento);
    messaggi.clear();
    messaggi.answer(plat::mrYes);
    f.FrameFattureTestoButton1->ButtonAzzera->click();
    EXPECT_EQ(chiamate(), QStringList{QStringLiteral("AzzeraRigFattRifOrd|%1|%2|FATTURE").arg(u()).arg(id)});
    EXPECT_TRUE(f.TestoSolaLettura());
    // Only the beginning is compared; what follows it is not fixed by this test.
    EXPECT_TRUE(f.MotivoSolaLettura().startsWith(QStringLiteral("TESTO OCCUPATO"))) << f.MotivoSolaLettura().toStdString();
    EXPECT_EQ(etichetta(f), f.MotivoSolaLettura());
    EXPECT_FALSE(f.FrameFattureTestoButton1->ButtonNuovo->isEnabled());
    // The close button must stay usable, or the user could not leave rows that have become
    // read-only.
    EXPECT_TRUE(f.FrameFattureTestoButton1->ButtonChiudi->isEnabled());
}

// A closing that is answered No stays on the rows, but by then they have been stored and they are
// locked again. Leaving by the tab goes to the list in any case. The lock is followed through all
// of this: held on the rows, absent on the list.
TEST_F(TestoFattureTest, AFailingCheckKeepsTheRowsStoredAndLockedAndLeavingByTabStillLeaves)
{
    regola(QStringLiteral("ControlloTestoDoc2"), QStringLiteral("1"));
    regola(QStringLiteral("ControlloTestoDoc3"), QStringLiteral("1"));
    articolo(QStringLiteral("K1"), QString());
    const qint64 id = testataFattura(false);
    TFattureForm& f = righe(id, false, true);
    plat::MemTable& t = f.FrameFattureTestoEdit1->Righe();
    // No edit() is needed first: an invoice without rows opens with its table already in insert
    // state.
    t.fieldByName(QStringLiteral("CODICEARTICOLO")).setAsString(QStringLiteral("K1"));
    t.fieldByName(QStringLiteral("PREZZOUNITARIO")).setValue(5.0);
    // An article with a price and a quantity of 0 fails two checks at once, and both must be
    // listed in the same message.
    t.fieldByName(QStringLiteral("QUANTITA")).setValue(0.0);
    t.post();
    f.TestoModificato = true;
    messaggi.clear();
    // No to the question whether to go on, so the closing must stop.
    messaggi.answer(plat::mrNo);
    EXPECT_FALSE(f.ChiudiRighe());
    ASSERT_EQ(messaggi.texts().size(), 1);
    EXPECT_TRUE(messaggi.texts()[0].contains(QStringLiteral("- Inseriti degli articoli senza quantità")));
    EXPECT_TRUE(messaggi.texts()[0].contains(QStringLiteral("- Inseriti dei prezzi senza quantità")));
    EXPECT_EQ(f.NoteBook->currentIndex(), TEditorDocumento::PaginaTesto);
    // The row is in the archive although the closing was refused: storing comes before the checks.
    EXPECT_EQ(righeArchivio(id), QStringLiteral("1:K1"));
    EXPECT_FALSE(liberaPerAltri(id)) << "the rows left open are locked again";
    // Leaving by the tab leaves the rows even when the closing stops.
    messaggi.answer(plat::mrNo);
    f.TabSet->setCurrentIndex(0);
    EXPECT_EQ(f.NoteBook->currentIndex(), TEditorDocumento::PaginaLista);
    EXPECT_TRUE(liberaPerAltri(id)) << "the list page holds no lock";
    EXPECT_FALSE(f.Transazione2.inTransaction()) << "nor a lock transaction started for one";
    // The rows opened again take the lock again; a closing that passes the
    // checks leaves it on the list, where none is started.
    f.VaiAlTesto(false);
    ASSERT_EQ(f.NoteBook->currentIndex(), TEditorDocumento::PaginaTesto);
    EXPECT_FALSE(liberaPerAltri(id)) << "the rows opened again are locked";
    t.first();
    t.edit();
    // Quantity 1 at price 5 satisfies both checks, so the next closing asks nothing.
    t.fieldByName(QStringLiteral("QUANTITA")).setValue(1.0);
    t.post();
    f.TestoModificato = true;
    messaggi.clear();
    EXPECT_TRUE(f.ChiudiRighe());
    EXPECT_EQ(f.NoteBook->currentIndex(), TEditorDocumento::PaginaLista);
    EXPECT_FALSE(f.Transazione2.inTransaction());
    EXPECT_TRUE(liberaPerAltri(id));
    f.VaiAlTesto(false);
    EXPECT_FALSE(liberaPerAltri(id)) << "and taken again at the next opening of the rows";
}

// Two checks in turn, with two different ways of stopping. Negative stock asks a question, and
// only for an accompanying invoice (ACC = '1'); Yes lets the closing go on. A missing second unit
// gives a plain message and stops the closing without a choice.
TEST_F(TestoFattureTest, NegativeStockAndTheSecondUnitStopTheClosingOfAnAccompanyingInvoice)
{
    struct Caso {
        const char* nome;
        const char* acc;
        int risposta;   // 0: no question expected
        bool chiusa;
    };
    // K5 XL: 9 invoiced over 6 present, no authorisation.
    articolo(QStringLiteral("K5"), QStringLiteral("XL"));
    sql("INSERT INTO PROGMAG (ID, MAGAZZINO, IDAPERTURA, CODICE, ESTENSIONE, QUANTITAPRESENTE) VALUES "
        "(GEN_ID(IDPROGMAGCOUNTER, 1), 1, 0, 'K5', 'XL', 6)");
    sql("UPDATE LINEE SET SEGNALAZIONENEGATIVI = 1 WHERE NOME = 'FT1'");
    const QString domanda =
        QStringLiteral("Attenzione: l'articolo K5 XL non è autorizzato per quantità negative.\r\nContinuare lo stesso?");
    const Caso casi[] = {
        {"accompanying, No", "1", plat::mrNo, false},
        {"accompanying, Yes", "1", plat::mrYes, true},
        {"not accompanying", "0", 0, true},
    };
    for (const Caso& c : casi) {
        SCOPED_TRACE(c.nome);
        const qint64 id = testataFattura(false);
        // ACC is the one thing that separates the last case from the first two: 9 are still taken
        // from 6, but no question comes.
        sql(QStringLiteral("UPDATE FATTURE SET ACC = '%1' WHERE ID = %2").arg(QString::fromLatin1(c.acc)).arg(id));
        rigaFattura(false, id, 1, QStringLiteral("K5"), QStringLiteral("K5"), 9, 10);
        sql(QStringLiteral("UPDATE RIGHE SET ESTENSIONECODICE = 'XL' WHERE CODICEFATTURA = %1").arg(id));
        TFattureForm& f = righe(id);
        // The warehouse and the opening are the pair under which the stock row of 6 was inserted.
        f.ModuloDocumenti()->ModuloMagazzino->MagazzinoCorrente = QStringLiteral("1");
        f.ModuloDocumenti()->ModuloMagazzino->IDAperturaCorrente = QStringLiteral("0");
        messaggi.clear();
        // With 0 no answer is queued, as no question is expected.
        if (c.risposta) messaggi.answer(c.risposta);
        {
            plat::ModalDriver d([](plat::Form& w) { w.close(); });
            EXPECT_EQ(f.ChiudiRighe(), c.chiusa);
        }
        EXPECT_EQ(messaggi.texts(), c.risposta ? QStringList{domanda} : QStringList());
        // After a refusal the window is still on the rows; the tab takes it back to the list
        // before the next case.
        if (!c.chiusa) f.TabSet->setCurrentIndex(0);
    }

    // A line that wants the second unit, an article that has one.
    sql("UPDATE LINEE SET SEGNALAZIONENEGATIVI = 0, UDM2OBBLIGATORIA = '1' WHERE NOME = 'FT1'");
    // The setting holds the name of the article column to read. K7 is given 'KG' there, which
    // makes it an article with a second unit.
    regola(QStringLiteral("InfoUDM2"), QStringLiteral("UDM2"));
    articolo(QStringLiteral("K7"), QString(), QStringLiteral("UDM2"), QStringLiteral("'KG'"));
    const qint64 id = testataFattura(false);
    // A note without an article comes first, so the message must say row 2: it gives the row's own
    // number, not a count of the articles.
    rigaFattura(false, id, 1, QString(), QStringLiteral("Nota"), 0, 0, 0);
    rigaFattura(false, id, 2, QStringLiteral("K7"), QStringLiteral("K7"), 1, 10);
    TFattureForm& f = righe(id);
    messaggi.clear();
    EXPECT_FALSE(f.ChiudiRighe());
    EXPECT_EQ(messaggi.texts(),
              QStringList{QStringLiteral("Attenzione: alla riga 2 l'articolo K7 richiede la quantità UDM 2 obbligatoria")});
    EXPECT_EQ(f.NoteBook->currentIndex(), TEditorDocumento::PaginaTesto);

    // A setting that names no plain article column passes, said once.
    regola(QStringLiteral("InfoUDM2"), QStringLiteral("X;DROP"));
    messaggi.clear();
    EXPECT_TRUE(f.ChiudiRighe());
    f.VaiAlTesto();
    EXPECT_TRUE(f.ChiudiRighe());
    ASSERT_EQ(messaggi.texts().size(), 1);
    EXPECT_TRUE(messaggi.texts()[0].contains(QStringLiteral("InfoUDM2"))) << messaggi.texts()[0].toStdString();
}

// A line that warns of negative stock and wants the second unit, the rows'
// validity checks on (whose read of the rows serves both): one read of the
// invoice's header and line serves both checks, each telling its own
// finding in the closing's order, and each line's wish as stored at each
// closing.
TEST_F(TestoFattureTest, NegativeStockAndTheSecondUnitOfOneLineAreBothToldFromOneReadOfTheHeader)
{
    regola(QStringLiteral("ControlloTestoDoc2"), QStringLiteral("1"));
    articolo(QStringLiteral("K5"), QStringLiteral("XL"));
    sql("INSERT INTO PROGMAG (ID, MAGAZZINO, IDAPERTURA, CODICE, ESTENSIONE, QUANTITAPRESENTE) VALUES "
        "(GEN_ID(IDPROGMAGCOUNTER, 1), 1, 0, 'K5', 'XL', 6)");
    sql("UPDATE LINEE SET SEGNALAZIONENEGATIVI = 1, UDM2OBBLIGATORIA = '1' WHERE NOME = 'FT1'");
    regola(QStringLiteral("InfoUDM2"), QStringLiteral("UDM2"));
    articolo(QStringLiteral("K7"), QString(), QStringLiteral("UDM2"), QStringLiteral("'KG'"));
    const qint64 id = testataFattura(false);
    sql(QStringLiteral("UPDATE FATTURE SET ACC = '1' WHERE ID = %1").arg(id));
    // K5 takes 9 from a stock of 6 and K7 lacks its second unit, so what is reported depends only
    // on the two switches of the line.
    rigaFattura(false, id, 1, QStringLiteral("K5"), QStringLiteral("K5"), 9, 10);
    sql(QStringLiteral("UPDATE RIGHE SET ESTENSIONECODICE = 'XL' WHERE CODICEFATTURA = %1").arg(id));
    rigaFattura(false, id, 2, QStringLiteral("K7"), QStringLiteral("K7"), 1, 10);
    const QString negativa =
        QStringLiteral("Attenzione: l'articolo K5 XL non è autorizzato per quantità negative.\r\nContinuare lo stesso?");
    const QString udm2 = QStringLiteral("Attenzione: alla riga 2 l'articolo K7 richiede la quantità UDM 2 obbligatoria");
    TFattureForm& f = righe(id);
    f.ModuloDocumenti()->ModuloMagazzino->MagazzinoCorrente = QStringLiteral("1");
    f.ModuloDocumenti()->ModuloMagazzino->IDAperturaCorrente = QStringLiteral("0");
    struct Caso {
        const char* nome;
        const char* linea;   // the line's settings before the closing
        QStringList attesi;
        bool chiusa;
    };
    // In the first case the Yes to negative stock lets the closing go on to the second unit, which
    // stops it. With negative stock alone the same Yes closes the rows.
    const Caso casi[] = {
        {"both", "SEGNALAZIONENEGATIVI = 1, UDM2OBBLIGATORIA = '1'", {negativa, udm2}, false},
        {"negative stock alone", "SEGNALAZIONENEGATIVI = 1, UDM2OBBLIGATORIA = '0'", {negativa}, true},
        {"second unit alone", "SEGNALAZIONENEGATIVI = 0, UDM2OBBLIGATORIA = '1'", {udm2}, false},
        {"neither", "SEGNALAZIONENEGATIVI = 0, UDM2OBBLIGATORIA = '0'", {}, true},
    };
    for (const Caso& c : casi) {
        SCOPED_TRACE(c.nome);
        // A case that was refused leaves the rows open, and the next one goes on from there; a
        // case that closed them needs a new opening.
        if (f.NoteBook->currentIndex() != TEditorDocumento::PaginaTesto) f.VaiAlTesto();
        ASSERT_EQ(f.NoteBook->currentIndex(), TEditorDocumento::PaginaTesto) << messaggi.texts().join(" | ").toStdString();
        // The line is changed while the rows are open, so the expected messages hold only if the
        // closing reads the line itself.
        sql(QStringLiteral("UPDATE LINEE SET %1 WHERE NOME = 'FT1'").arg(QLatin1String(c.linea)));
        messaggi.clear();
        // The answer is bound to the question's text, so the two cases in which that question does
        // not come need no other preparation.
        messaggi.answerWhen(QStringLiteral("non è autorizzato"), plat::mrYes);
        {
            plat::ModalDriver d([](plat::Form& w) { w.close(); });
            EXPECT_EQ(f.ChiudiRighe(), c.chiusa);
        }
        // The whole list is compared, which fixes the order as well: negative stock before the
        // second unit.
        EXPECT_EQ(messaggi.texts(), c.attesi);
    }
}

// The checks' statements stay prepared in the window from one closing to the
// next: each closing of the same window checks the invoice as it is stored
// then, whatever the closings before it found.
TEST_F(TestoFattureTest, EachClosingOfTheSameWindowChecksTheInvoiceAsStoredThen)
{
    // The validity check on quantities, the second unit and the VAT code used for the plafond are
    // all switched on, so one closing runs through them all.
    regola(QStringLiteral("ControlloTestoDoc2"), QStringLiteral("1"));
    regola(QStringLiteral("InfoUDM2"), QStringLiteral("UDM2"));
    regola(QStringLiteral("CodiceIVAEsenzione"), QStringLiteral("81"));
    sql("UPDATE LINEE SET SEGNALAZIONENEGATIVI = 1, UDM2OBBLIGATORIA = '1' WHERE NOME = 'FT1'");
    articolo(QStringLiteral("K8"), QString(), QStringLiteral("UDM2"), QStringLiteral("'KG'"));
    sql("INSERT INTO PROGMAG (ID, MAGAZZINO, IDAPERTURA, CODICE, ESTENSIONE, QUANTITAPRESENTE) VALUES "
        "(GEN_ID(IDPROGMAGCOUNTER, 1), 1, 0, 'K8', '', 100)");
    const qint64 id = testataFattura(false);
    sql(QStringLiteral("UPDATE FATTURE SET ACC = '1', PROTOCOLLOESAGENZIAENTRATE = 'P-9', "
                       "DATAPROTESAGENZIAENTRATE = '2024-01-10' WHERE ID = %1")
            .arg(id));
    // Quantity 2 at price 10 under code 81, the one named in CodiceIVAEsenzione: an amount of 20
    // to be set against the customer's plafond.
    rigaFattura(false, id, 1, QStringLiteral("K8"), QStringLiteral("K8"), 2, 10, 81);
    // Everything passes: quantity, stock, second unit, plafond.
    auto tuttoInRegola = [&] {
        // The second unit's quantity is kept in the notes, inside the <Q UDM2=1> mark; clearing
        // the notes is therefore how a case makes it missing.
        sql(QStringLiteral("UPDATE RIGHE SET QUANTITA = 2, NOTE = '<Q UDM2=1>' WHERE CODICEFATTURA = %1").arg(id));
        sql("UPDATE PROGMAG SET QUANTITAPRESENTE = 100 WHERE CODICE = 'K8'");
        // 1000 covers the row's 20, while the 10 set by the plafond case does not.
        sql("UPDATE CLIENTI SET PLAFOND = 1000 WHERE CODICE = '1000'");
    };
    tuttoInRegola();
    struct Caso {
        const char* nome;
        const char* cambio;   // on the baseline, none when empty
        bool chiusa;
        const char* messaggio;   // its start, none when empty
        bool plafond;            // the plafond's warning shown
    };
    // Passing cases stand between failing ones, so a result left over from an earlier closing
    // would show. The condition 0 * %1 = 0 is true for any id. It is there so that statements that
    // do not concern the invoice still have a place for the id that is filled into all of them.
    const Caso casi[] = {
        {"all pass", "", true, "", false},
        {"a row without quantity", "UPDATE RIGHE SET QUANTITA = 0 WHERE CODICEFATTURA = %1", false,
         "Attenzione. Il testo non supera i controlli di validità", false},
        {"all pass again", "", true, "", false},
        {"stock below the rows", "UPDATE PROGMAG SET QUANTITAPRESENTE = 1 WHERE CODICE = 'K8' AND 0 * %1 = 0", false,
         "Attenzione: l'articolo K8", false},
        {"the second unit missing", "UPDATE RIGHE SET NOTE = NULL WHERE CODICEFATTURA = %1", false,
         "Attenzione: alla riga 1 l'articolo K8 richiede la quantità UDM 2", false},
        {"the plafond exceeded", "UPDATE CLIENTI SET PLAFOND = 10 WHERE CODICE = '1000' AND 0 * %1 = 0", true, "", true},
        {"all pass at the end", "", true, "", false},
    };
    TFattureForm& f = righe(id);
    f.ModuloDocumenti()->ModuloMagazzino->MagazzinoCorrente = QStringLiteral("1");
    f.ModuloDocumenti()->ModuloMagazzino->IDAperturaCorrente = QStringLiteral("0");
    // A first closing on the unchanged data, so that the cases below run in a window that has
    // already done its checks once.
    ASSERT_TRUE(f.ChiudiRighe());
    for (const Caso& c : casi) {
        SCOPED_TRACE(c.nome);
        // The archive changes while the list holds no lock.
        tuttoInRegola();
        if (*c.cambio) sql(QString::fromUtf8(c.cambio).arg(id));
        f.VaiAlTesto();
        ASSERT_EQ(f.NoteBook->currentIndex(), TEditorDocumento::PaginaTesto);
        messaggi.clear();
        if (*c.messaggio) messaggi.answer(plat::mrNo);
        int avvisiPlafond = 0;
        // The plafond warning does not stop the closing: its case is expected to close with the
        // warning counted once.
        EXPECT_EQ(chiudiContandoPlafond(f, avvisiPlafond), c.chiusa);
        EXPECT_EQ(avvisiPlafond, c.plafond ? 1 : 0);
        if (*c.messaggio) {
            ASSERT_EQ(messaggi.texts().size(), 1);
            // Only the start is compared, as the rest of the message depends on the details of the
            // row.
            EXPECT_TRUE(messaggi.texts()[0].startsWith(QString::fromUtf8(c.messaggio))) << messaggi.texts()[0].toStdString();
        } else {
            EXPECT_EQ(messaggi.texts(), QStringList());
        }
        EXPECT_EQ(f.NoteBook->currentIndex(), c.chiusa ? TEditorDocumento::PaginaLista : TEditorDocumento::PaginaTesto);
        if (!c.chiusa) {
            // Left by the tab, which asks its checks again.
            messaggi.answer(plat::mrNo);
            // The tab runs the closing once more, so forms may appear again and have to be closed.
            plat::ModalDriver d([](plat::Form& w) { w.close(); });
            f.TabSet->setCurrentIndex(0);
            ASSERT_EQ(f.NoteBook->currentIndex(), TEditorDocumento::PaginaLista);
        }
    }
    // Another invoice in the same window, then the first again: each
    // closing checks its own invoice.
    const qint64 altra = testataFattura(false, QStringLiteral("0002"));
    // Quantity 0 fails the check on articles without quantity, while the notes still satisfy the
    // second unit.
    rigaFattura(false, altra, 1, QStringLiteral("K8"), QStringLiteral("K8"), 0, 10, 81);
    sql(QStringLiteral("UPDATE RIGHE SET NOTE = '<Q UDM2=1>' WHERE CODICEFATTURA = %1").arg(altra));
    for (const qint64 chi : {altra, id}) {
        SCOPED_TRACE(chi);
        // Moves the list of the same window to the invoice; the rows are then opened from there.
        ASSERT_TRUE(f.AggiornaLista(QString::number(chi)));
        ASSERT_EQ(f.IdListaCorrente(), QString::number(chi));
        f.VaiAlTesto();
        ASSERT_EQ(f.NoteBook->currentIndex(), TEditorDocumento::PaginaTesto);
        messaggi.clear();
        // Answered Yes here, so both invoices close and the difference lies in the number of
        // messages.
        if (chi == altra) messaggi.answer(plat::mrYes);
        plat::ModalDriver d([](plat::Form& w) { w.close(); });
        EXPECT_TRUE(f.ChiudiRighe());
        // The first invoice is still on its passing values, set by the last case, and must say
        // nothing even right after one that failed.
        ASSERT_EQ(messaggi.texts().size(), chi == altra ? 1 : 0);
        if (chi == altra)
            EXPECT_TRUE(messaggi.texts()[0].contains(QStringLiteral("- Inseriti degli articoli senza quantità")));
    }
}

// Between two closings of the same window another user changes the
// invoice (before its rows open again) and its neighbour in the list (while
// they are open), and the stock: the second closing warns of the stock its
// own read finds, and the list it ends on stands on the invoice as stored
// now, its grid, its bound fields and its VAT summary showing the changes.
// Before a third, another window of the user stores another width of a
// list column: the list shows its column as wide as stored.
TEST_F(TestoFattureTest, TheListAfterAClosingShowsAnotherUsersChangeAndTheLayoutAsStored)
{
    regola(QStringLiteral("ControlloTestoDoc2"), QStringLiteral("1"));
    sql("UPDATE LINEE SET SEGNALAZIONENEGATIVI = 1 WHERE NOME = 'FT1'");
    articolo(QStringLiteral("K7"), QString());
    sql("INSERT INTO PROGMAG (ID, MAGAZZINO, IDAPERTURA, CODICE, ESTENSIONE, QUANTITAPRESENTE) VALUES "
        "(GEN_ID(IDPROGMAGCOUNTER, 1), 1, 0, 'K7', '', 100)");
    // Two invoices start with the same taxable amount of 50 and later become 66 and 77, so a
    // mix-up between their rows would show.
    const qint64 vicina = testataFattura(false, QStringLiteral("0002"));
    const qint64 id = testataFattura(false, QStringLiteral("0003"));
    sql(QStringLiteral("UPDATE FATTURE SET ACC = '1', IMPONIBILE1 = 50 WHERE ID IN (%1, %2)").arg(id).arg(vicina));
    rigaFattura(false, id, 1, QStringLiteral("K7"), QStringLiteral("K7"), 5, 10);
    TFattureForm& f = righe(id, false, true);
    f.ModuloDocumenti()->ModuloMagazzino->MagazzinoCorrente = QStringLiteral("1");
    f.ModuloDocumenti()->ModuloMagazzino->IDAperturaCorrente = QStringLiteral("0");
    // The VAT summary is found among the window's children. It shows the current invoice and must
    // change together with the list.
    auto* riepilogo = f.findChild<TFrameFattureRiepIVA*>();
    ASSERT_NE(riepilogo, nullptr);
    messaggi.clear();
    ASSERT_TRUE(f.ChiudiRighe());
    // Lets the events still queued after the closing run, so that the list and the summary are
    // looked at in their final state.
    QApplication::processEvents();
    EXPECT_EQ(messaggi.texts(), QStringList());
    ASSERT_EQ(f.IdListaCorrente(), QString::number(id));
    EXPECT_EQ(f.CampoLista(QStringLiteral("IMPONIBILE1")), QStringLiteral("50"));
    // Kept to prove later that the text has really changed.
    const QString prima = riepilogo->EditImponibile[0]->text();
    const int colonna = f.GridLista->ColonnaDiCampo(QStringLiteral("NDOCUMENTO"));
    ASSERT_GE(colonna, 0);
    // 123 is the width stored further down. If the column had it already, the last check would
    // pass without the layout being read.
    ASSERT_NE(f.GridLista->LarghezzaColonna(colonna), 123);
    // The grid's text of the list row of invoice `chi` in column IMPONIBILE1.
    auto imponibile = [&f](qint64 chi) {
        const int i = f.QueryLista.fieldIndex(QStringLiteral("ID"));
        for (int r = 0; r < f.QueryLista.recordCount(); ++r)
            if (f.QueryLista.rowValue(r, i).toLongLong() == chi)
                return f.GridLista->model()
                    ->index(r, f.GridLista->ColonnaDiCampo(QStringLiteral("IMPONIBILE1")))
                    .data()
                    .toString();
        return QStringLiteral("(not in the list)");
    };
    EXPECT_TRUE(imponibile(vicina).startsWith(QStringLiteral("50"))) << imponibile(vicina).toStdString();

    // This change comes before the rows open and the neighbour's comes while they are open; the
    // list must show both after the closing.
    sql(QStringLiteral("UPDATE FATTURE SET IMPONIBILE1 = 77 WHERE ID = %1").arg(id));
    f.VaiAlTesto();
    ASSERT_EQ(f.NoteBook->currentIndex(), TEditorDocumento::PaginaTesto);
    sql(QStringLiteral("UPDATE FATTURE SET IMPONIBILE1 = 66 WHERE ID = %1").arg(vicina));
    // The row takes 5, so a stock of 1 must now be reported, though the first closing of this
    // window found 100.
    sql("UPDATE PROGMAG SET QUANTITAPRESENTE = 1 WHERE CODICE = 'K7'");
    messaggi.answer(plat::mrYes);
    plat::ModalDriver d([](plat::Form& w) { w.close(); });
    ASSERT_TRUE(f.ChiudiRighe());
    QApplication::processEvents();
    ASSERT_EQ(messaggi.texts().size(), 1);
    // The two spaces after K7 are the place of the extension, which is empty for this article.
    EXPECT_EQ(messaggi.texts()[0],
              QStringLiteral("Attenzione: l'articolo K7  non è autorizzato per quantità negative.\r\nContinuare lo stesso?"));
    EXPECT_EQ(f.NoteBook->currentIndex(), TEditorDocumento::PaginaLista);
    ASSERT_EQ(f.IdListaCorrente(), QString::number(id));
    EXPECT_EQ(f.CampoLista(QStringLiteral("IMPONIBILE1")), QStringLiteral("77"));
    EXPECT_NE(riepilogo->EditImponibile[0]->text(), prima);
    EXPECT_TRUE(riepilogo->EditImponibile[0]->text().startsWith(QStringLiteral("77")))
        << riepilogo->EditImponibile[0]->text().toStdString();
    EXPECT_TRUE(imponibile(id).startsWith(QStringLiteral("77"))) << imponibile(id).toStdString();
    EXPECT_TRUE(imponibile(vicina).startsWith(QStringLiteral("66"))) << imponibile(vicina).toStdString();

    // A third closing, the layout stored meanwhile by another window.
    f.VaiAlTesto();
    ASSERT_EQ(f.NoteBook->currentIndex(), TEditorDocumento::PaginaTesto);
    // Checked first because the UPDATE that follows would change nothing if the layout row were
    // not there.
    ASSERT_EQ(val("SELECT COUNT(*) FROM STOASP1 WHERE NOMECAMPO = 'NDOCUMENTO'"), QStringLiteral("1"))
        << "the list's layout stored by the first closing";
    sql("UPDATE STOASP1 SET LARGHEZZA = 123 WHERE NOMECAMPO = 'NDOCUMENTO'");
    // Back to enough stock, so that the third closing has no question to ask.
    sql("UPDATE PROGMAG SET QUANTITAPRESENTE = 100 WHERE CODICE = 'K7'");
    messaggi.clear();
    ASSERT_TRUE(f.ChiudiRighe());
    QApplication::processEvents();
    EXPECT_EQ(messaggi.texts(), QStringList());
    ASSERT_EQ(f.IdListaCorrente(), QString::number(id));
    EXPECT_EQ(f.GridLista->LarghezzaColonna(f.GridLista->ColonnaDiCampo(QStringLiteral("NDOCUMENTO"))), 123);
    EXPECT_TRUE(imponibile(vicina).startsWith(QStringLiteral("66"))) << imponibile(vicina).toStdString();
}

// Every check of the closing on: an invoice that passes them all, then
// invoices each failing one check, each saying its own message (the
// validity checks, whose reads also serve the second unit's, with either
// read of theirs), then several failing together, asked in the closing's
// order.
TEST_F(TestoFattureTest, EachCheckOfTheClosingSaysItsOwnMessageInTheClosingsOrder)
{
    // All eight validity checks are on; a case therefore has to change the invoice so that the
    // check it names is the one that fails.
    for (int n = 1; n <= 8; ++n) regola(QStringLiteral("ControlloTestoDoc%1").arg(n), QStringLiteral("1"));
    regola(QStringLiteral("InfoUDM2"), QStringLiteral("UDM2"));
    regola(QStringLiteral("CodiceIVAEsenzione"), QStringLiteral("81"));
    sql("UPDATE LINEE SET SEGNALAZIONENEGATIVI = 1, UDM2OBBLIGATORIA = '1' WHERE NOME = 'FT1'");
    articolo(QStringLiteral("K8"), QString(), QStringLiteral("UDM2"), QStringLiteral("'KG'"));
    articolo(QStringLiteral("K9"), QString());
    sql("INSERT INTO PROGMAG (ID, MAGAZZINO, IDAPERTURA, CODICE, ESTENSIONE, QUANTITAPRESENTE) VALUES "
        "(GEN_ID(IDPROGMAGCOUNTER, 1), 1, 0, 'K8', '', 100)");
    // Builds the complete message around a single finding. Comparing all of it also proves that no
    // other check has added a line.
    auto validita = [](const char* riga) {
        return QStringLiteral("Attenzione. Il testo non supera i controlli di validità:\r\n") + QString::fromUtf8(riga) +
               QStringLiteral("\r\n\r\nProcedere lo stesso?");
    };
    const QString negativa =
        QStringLiteral("Attenzione: l'articolo K8  non è autorizzato per quantità negative.\r\nContinuare lo stesso?");
    auto udm2 = [](int riga) {
        return QStringLiteral("Attenzione: alla riga %1 l'articolo K8 richiede la quantità UDM 2 obbligatoria").arg(riga);
    };
    // A row of the invoice %1 under the letter's VAT code, with agent and
    // commission.
    auto riga = [](int n, const char* codice, double quantita, const char* note) {
        // An empty text stands for NULL and any other is put in quotes.
        auto testo = [](const char* t) { return *t ? QStringLiteral("'%1'").arg(QString::fromUtf8(t)) : QStringLiteral("NULL"); };
        return QStringLiteral("INSERT INTO RIGHE (CODICEFATTURA, NRIGA, CODICEARTICOLO, DESCRIZIONE, QUANTITA, PREZZOUNITARIO, "
                              "IMPORTO, CODIVA, AGENTE, PERCPROVVIGIONE, NOTE) VALUES (%1, ") +
               QStringLiteral("%1, %2, 'Riga', %3, 10, %4, 81, '1', 5, %5)")
                   .arg(n)
                   .arg(testo(codice))
                   .arg(quantita)
                   .arg(quantita * 10)
                   .arg(testo(note));
    };
    auto suRighe = [](const char* cambio) {
        // Here too %1 is left open for the invoice's id, which the loop fills in.
        return QStringLiteral("UPDATE RIGHE SET ") + QString::fromUtf8(cambio) + QStringLiteral(" WHERE CODICEFATTURA = %1");
    };
    // K8 now requires K9 beside it. The change is on the article and not on the invoice, so the
    // loop has to take it back for the cases after.
    const QString collegato = QStringLiteral("UPDATE ANAMAG SET CODICEARTCOLL = 'K9' WHERE CODICE = 'K8' AND 0 * %1 = 0");
    const QString scorta = QStringLiteral("UPDATE PROGMAG SET QUANTITAPRESENTE = 1 WHERE CODICE = 'K8' AND 0 * %1 = 0");
    struct Caso {
        const char* nome;
        QStringList cambi;    // on the invoice %1 that passes every check
        QStringList attesi;   // the messages, in order
        QList<int> risposte;  // to its questions
        bool chiusa;
        // The defaults let a case leave out these two when it does not need them.
        bool plafond = false;          // the plafond's warning shown
        bool senzaCollegati = false;   // check 8 off
    };
    // Values are chosen to keep the neighbouring checks quiet. Case 2 clears the price along with
    // the quantity, because a price left at 10 would also fail check 3. In the case with two rows,
    // row 7 is inserted before row 4, yet the message must name 4: rows are taken by number and
    // not in order of insertion.
    const Caso casi[] = {
        {"all pass", {}, {}, {}, true},
        {"1: an article that does not exist", {suRighe("CODICEARTICOLO = 'K0'")},
         {validita("- Inseriti degli articoli inesistenti")}, {plat::mrNo}, false},
        {"2: an article without quantity", {suRighe("QUANTITA = 0, PREZZOUNITARIO = 0, IMPORTO = 0")},
         {validita("- Inseriti degli articoli senza quantità")}, {plat::mrNo}, false},
        {"3: a price without quantity",
         {QStringLiteral("INSERT INTO RIGHE (CODICEFATTURA, NRIGA, DESCRIZIONE, QUANTITA, PREZZOUNITARIO, CODIVA, AGENTE, "
                         "PERCPROVVIGIONE) VALUES (%1, 2, 'Testo', 0, 5, 81, '1', 5)")},
         {validita("- Inseriti dei prezzi senza quantità")}, {plat::mrNo}, false},
        {"4: a quantity without price", {suRighe("PREZZOUNITARIO = 0, IMPORTO = 0")},
         {validita("- Inserite delle quantità senza prezzi")}, {plat::mrNo}, false},
        {"5: a price without VAT code", {suRighe("CODIVA = 0")}, {validita("- Inseriti dei prezzi senza codici IVA")},
         {plat::mrNo}, false},
        {"6: a price without agent", {suRighe("AGENTE = NULL")}, {validita("- Inseriti dei prezzi senza agente")},
         {plat::mrNo}, false},
        {"7: a price without commission", {suRighe("PERCPROVVIGIONE = 0")},
         {validita("- Inseriti dei prezzi senza percentuale provvigione")}, {plat::mrNo}, false},
        {"8: the linked article missing", {collegato}, {validita("- Mancano gli articoli collegati a: K8")}, {plat::mrNo},
         false},
        {"8: the linked article at another quantity", {collegato, riga(2, "K9", 3, "")},
         {validita("- Differenza di quantità negli articoli collegati a: K8")}, {plat::mrNo}, false},
        {"negative stock", {scorta}, {negativa}, {plat::mrNo}, false},
        {"the second unit missing", {suRighe("NOTE = NULL")}, {udm2(1)}, {}, false},
        {"the second unit missing on two rows: the first by number", {riga(7, "K8", 2, ""), riga(4, "K8", 2, "Nota")},
         {udm2(4)}, {}, false},
        {"the second unit missing, check 8 off", {suRighe("NOTE = NULL")}, {udm2(1)}, {}, false, false, true},
        {"a validity check and the second unit, check 8 off, Yes", {suRighe("NOTE = NULL, AGENTE = NULL")},
         {validita("- Inseriti dei prezzi senza agente"), udm2(1)}, {plat::mrYes}, false, false, true},
        {"the plafond exceeded", {QStringLiteral("UPDATE CLIENTI SET PLAFOND = 10 WHERE CODICE = '1000' AND 0 * %1 = 0")},
         {}, {}, true, true},
        {"a validity check, negative stock and the second unit, Yes to both", {suRighe("NOTE = NULL, AGENTE = NULL"), scorta},
         {validita("- Inseriti dei prezzi senza agente"), negativa, udm2(1)}, {plat::mrYes, plat::mrYes}, false},
    };
    for (const Caso& c : casi) {
        SCOPED_TRACE(c.nome);
        // The article, the stock and the customer are shared by all cases, so what one changed on
        // them is put back here; the invoice is new each time.
        sql("UPDATE ANAMAG SET CODICEARTCOLL = NULL WHERE CODICE = 'K8'");
        sql("UPDATE PROGMAG SET QUANTITAPRESENTE = 100 WHERE CODICE = 'K8'");
        sql("UPDATE CLIENTI SET PLAFOND = 1000 WHERE CODICE = '1000'");
        regola(QStringLiteral("ControlloTestoDoc8"), c.senzaCollegati ? QStringLiteral("0") : QStringLiteral("1"));
        const qint64 id = testataFattura(false);
        sql(QStringLiteral("UPDATE FATTURE SET ACC = '1', PROTOCOLLOESAGENZIAENTRATE = 'P-9', "
                           "DATAPROTESAGENZIAENTRATE = '2024-01-10' WHERE ID = %1")
                .arg(id));
        sql(riga(1, "K8", 2, "<Q UDM2=1>").arg(id));
        // The changes run in the order listed, on an invoice that passes all the checks up to this
        // point.
        for (const QString& cambio : c.cambi) sql(cambio.arg(id));
        TFattureForm& f = righe(id);
        f.ModuloDocumenti()->ModuloMagazzino->MagazzinoCorrente = QStringLiteral("1");
        f.ModuloDocumenti()->ModuloMagazzino->IDAperturaCorrente = QStringLiteral("0");
        messaggi.clear();
        // Answers are used up in the order of the questions. The message on the second unit asks
        // nothing and has no answer in the list.
        for (const int r : c.risposte) messaggi.answer(r);
        int avvisiPlafond = 0;
        // Counts the plafond warning, which is a form of its own and does not appear in messaggi.
        EXPECT_EQ(chiudiContandoPlafond(f, avvisiPlafond), c.chiusa);
        EXPECT_EQ(messaggi.texts(), c.attesi);
        EXPECT_EQ(avvisiPlafond, c.plafond ? 1 : 0);
        EXPECT_EQ(f.NoteBook->currentIndex(), c.chiusa ? TEditorDocumento::PaginaLista : TEditorDocumento::PaginaTesto);
    }
}

// The line's switch makes the closing of the rows move the stock through the library. The recorded
// calls show whether it happened and for which invoice, first against one already moved, then for
// three ways of leaving the rows.
TEST_F(TestoFattureTest, LeavingTheRowsOfAnUnmovedInvoiceMovesItsStockOnce)
{
    prova();
    sql("UPDATE LINEE SET MOVSUUSCITATESTO = '1' WHERE NOME = 'FT1'");
    const qint64 ferma = testataFattura(false);
    const qint64 mossa = testataFattura(false, QStringLiteral("0002"));
    // SCARICATO = 1 marks the stock as already moved; a second movement would count the goods
    // twice.
    sql(QStringLiteral("UPDATE FATTURE SET SCARICATO = 1 WHERE ID = %1").arg(mossa));
    for (qint64 id : {ferma, mossa}) rigaFattura(false, id, 1, QStringLiteral("ART1"), QStringLiteral("Articolo"), 1, 10);
    for (qint64 id : {ferma, mossa}) {
        TFattureForm& f = righe(id);
        EXPECT_TRUE(f.ChiudiRighe());
    }
    // Both invoices were closed, and the list with a single call proves that the moved one was
    // left alone.
    EXPECT_EQ(chiamate().filter(QStringLiteral("AnteScaricaArticoliFattC")),
              QStringList{QStringLiteral("AnteScaricaArticoliFattC|%1|%2|0").arg(u()).arg(ferma)});
    // The line's switch is read as the rows are left, whichever way: the
    // bar's button, the F11 key, the list's tab.
    const std::function<void(TFattureForm&)> modi[] = {
        [](TFattureForm& f) { f.FrameFattureTestoButton1->ButtonChiudi->click(); },
        [](TFattureForm& f) {
            // sendEvent delivers the key before it returns, so the rows are already left when the
            // checks run.
            QKeyEvent f11(QEvent::KeyPress, Qt::Key_F11, Qt::NoModifier);
            QApplication::sendEvent(f.GridTesto, &f11);
        },
        [](TFattureForm& f) { f.TabSet->setCurrentIndex(0); },
    };
    for (const auto& lascia : modi) {
        const qint64 id = testataFattura(false, QStringLiteral("0003"));
        rigaFattura(false, id, 1, QStringLiteral("ART1"), QStringLiteral("Articolo"), 1, 10);
        // Empties the record for each way of leaving, which makes the expected list exactly one
        // call.
        libreria.function<void (*)()>("VelmoElabProvaAzzera")();
        TFattureForm& f = righe(id, false, true);
        lascia(f);
        EXPECT_EQ(f.NoteBook->currentIndex(), TEditorDocumento::PaginaLista);
        EXPECT_EQ(chiamate().filter(QStringLiteral("AnteScaricaArticoliFattC")),
                  QStringList{QStringLiteral("AnteScaricaArticoliFattC|%1|%2|0").arg(u()).arg(id)});
    }
}

// The button opens the deferred invoicing window, replaced here by a function that runs in the
// middle of the click. From inside it looks at the flag and closes the rows, which would move the
// stock at any other moment.
TEST_F(TestoFattureTest, RowsFromNotesOpenTheDeferredInvoicingAndComeBackToTheRowsWithoutMovingStock)
{
    prova();
    sql("UPDATE LINEE SET MOVSUUSCITATESTO = '1' WHERE NOME = 'FT1'");
    const qint64 id = testataFattura(false);
    rigaFattura(false, id, 1, QStringLiteral("ART1"), QStringLiteral("Articolo"), 1, 10);
    TFattureForm& f = righe(id);
    QStringList richieste;
    bool inGenerazione = false;
    RegistraApertura(FinestreFatture::GenFatt(), [&](TRichiestaApertura& r) {
        // Notes what the window is asked for: the invoice's id and whether it is a purchase.
        richieste << r.Codice + QLatin1Char('|') + r.Valori[QStringLiteral("Acquisto")].toString();
        inGenerazione = f.GenerazioneDaDDTInCorso;
        // A closing of the rows while the notes are carried moves no stock.
        EXPECT_TRUE(f.ChiudiRighe());
    });
    f.FrameFattureTestoEdit1->ButtonBolle->click();
    // Taken away at once, since the function refers to local variables and to the window of this
    // test.
    RegistraApertura(FinestreFatture::GenFatt(), {});
    EXPECT_EQ(richieste, QStringList{QStringLiteral("%1|false").arg(id)});
    EXPECT_TRUE(inGenerazione);
    // The flag is up only while the window is open. Left on, it would keep later closings from
    // moving the stock.
    EXPECT_FALSE(f.GenerazioneDaDDTInCorso);
    EXPECT_TRUE(chiamate().filter(QStringLiteral("AnteScaricaArticoliFattC")).isEmpty()) << "no movement meanwhile";
    // The function closed the rows, so being on them again, and locked, is the work of the button
    // after the window has returned.
    EXPECT_EQ(f.NoteBook->currentIndex(), TEditorDocumento::PaginaTesto);
    EXPECT_FALSE(liberaPerAltri(id));
}

// With one invoice in the list there is nowhere to move to. The buttons say so, and the rows of
// the same invoice are open again afterwards.
TEST_F(TestoFattureTest, RecordButtonsOnTheOnlyInvoiceReenterItAndSaySo)
{
    const qint64 id = testataFattura(false);
    rigaFattura(false, id, 1, QStringLiteral("ART1"), QStringLiteral("Articolo"), 1, 10);
    TFattureForm& f = righe(id);
    struct Caso {
        QPushButton* pulsante;
        const char* testo;
    };
    const Caso casi[] = {{f.FrameFattureTestoEdit1->ButtonPrimo, "Questo è già il primo record"},
                         {f.FrameFattureTestoEdit1->ButtonSuccessivo, "Questo è l'ultimo record"},
                         {f.FrameFattureTestoEdit1->ButtonUltimo, "Questo è già l'ultimo record"}};
    for (const Caso& c : casi) {
        SCOPED_TRACE(c.testo);
        messaggi.clear();
        ASSERT_NE(c.pulsante, nullptr);
        c.pulsante->click();
        EXPECT_EQ(messaggi.texts(), QStringList{QString::fromUtf8(c.testo)});
        EXPECT_EQ(f.NoteBook->currentIndex(), TEditorDocumento::PaginaTesto);
        EXPECT_EQ(f.IDDocumento, QString::number(id));
    }
}

// Three situations: a line without a default document type, where nothing is created; a new
// invoice that gets no party or whose preview raises, which is removed again; and an open invoice,
// whose pending orders are requested again as long as the library asks for it.
TEST_F(TestoFattureTest, PendingOrdersNeedALineTypeDiscardAnInvoiceWithoutPartyAndLoopOnTheFlag)
{
    prova();
    const QString conteggio = QStringLiteral("SELECT COUNT(*) FROM FATTURE");
    // The line without a default type: nothing is created.
    sql("UPDATE LINEE SET TIPODOCDEF = NULL WHERE NOME = 'FT1'");
    TFattureForm& f = finestra();
    messaggi.clear();
    f.FrameFattureEdit1_1->ButtonClientiConOrdini->click();
    EXPECT_EQ(messaggi.texts(), QStringList{QString::fromUtf8("Attenzione: è necessario specificare un tipo documento oppure "
                                                              "settarne uno di default per la linea FT1")});
    // The refusal must come before an invoice is created.
    EXPECT_EQ(val(conteggio), QStringLiteral("0"));
    sql("UPDATE LINEE SET TIPODOCDEF = 'FTV' WHERE NOME = 'FT1'");
    // No party chosen, or a preview that raises: the new invoice goes again.
    for (bool guasta : {false, true}) {
        SCOPED_TRACE(guasta ? "raising" : "no party");
        // Clears the record and the settings of the round before, so that one call is expected in
        // both rounds.
        libreria.function<void (*)()>("VelmoElabProvaAzzera")();
        if (guasta) guasto("AnteCliConFTC", "rotto");
        messaggi.clear();
        messaggi.answer(plat::mrYes);
        TFattureForm& g = finestra();
        g.FrameFattureEdit1_1->ButtonClientiConOrdini->click();
        EXPECT_EQ(chiamate().size(), 1);
        // The id that ends the call is not compared: the invoice it belonged to has been removed.
        EXPECT_TRUE(chiamate().value(0).startsWith(QStringLiteral("AnteCliConFTC|%1|").arg(u())));
        if (guasta)
            EXPECT_TRUE(messaggi.texts().contains(QStringLiteral(
                "Errore nell'accesso alla DLL esterna per l'anteprima dei clienti con ordini in sospeso\r\rrotto")))
                << messaggi.texts().join(" | ").toStdString();
        EXPECT_EQ(val(conteggio), QStringLiteral("0"));
        // The window must not be left in the entry of an invoice that no longer exists.
        EXPECT_EQ(g.ModoInterfaccia(), 0);
    }
    // The open invoice's pending orders: called again while the flag says "1".
    libreria.function<void (*)()>("VelmoElabProvaAzzera")();
    // One repetition asked for means two calls in all: the first and the one more.
    libreria.function<void (*)(int)>("VelmoElabProvaRipetizioni")(1);
    const qint64 id = testataFattura(false);
    rigaFattura(false, id, 1, QStringLiteral("ART1"), QStringLiteral("Articolo"), 1, 10);
    TFattureForm& h = righe(id);
    h.FrameFattureTestoEdit1->ButtonOrdini->click();
    EXPECT_EQ(chiamate(), (QStringList{QStringLiteral("AnteOrdiniSospesoFTC|%1|%2|1").arg(u()).arg(id),
                                       QStringLiteral("AnteOrdiniSospesoFTC|%1|%2|1").arg(u()).arg(id)}));
    EXPECT_EQ(h.NoteBook->currentIndex(), TEditorDocumento::PaginaTesto);
    // The library may have added rows, so the rows count as changed even though nothing was typed.
    EXPECT_TRUE(h.TestoModificato);
}

// The hook writes the customer into the new invoice while the preview is open. The window must
// notice it, keep the invoice, open its rows and go on to that customer's pending orders.
TEST_F(TestoFattureTest, APartyChosenStoresTheNewInvoiceOpensItsRowsAndBringsInItsOrdersWhileAskedAgain)
{
    prova();
    inCorso = this;
    libreria.function<void (*)(void (*)(const char*, int))>("VelmoElabProvaDurante")(&scegliCliente);
    libreria.function<void (*)(int)>("VelmoElabProvaRipetizioni")(1);
    TFattureForm& f = finestra();
    messaggi.clear();
    f.FrameFattureEdit1_1->ButtonClientiConOrdini->click();
    // This is the only invoice in the archive, so the highest id is the one just created.
    const QString id = val(QStringLiteral("SELECT MAX(ID) FROM FATTURE"));
    // One call for the choice of the customer, then two for the orders, because one repetition was
    // asked for. The same id in all three shows that they concern the same invoice.
    EXPECT_EQ(chiamate(), (QStringList{QStringLiteral("AnteCliConFTC|%1|%2").arg(u(), id),
                                       QStringLiteral("AnteOrdiniSospesoFTC|%1|%2|1").arg(u(), id),
                                       QStringLiteral("AnteOrdiniSospesoFTC|%1|%2|1").arg(u(), id)}))
        << messaggi.texts().join(" | ").toStdString();
    EXPECT_EQ(val(QStringLiteral("SELECT CODICECLIENTE FROM FATTURE WHERE ID = %1").arg(id)), QStringLiteral("1000"));
    EXPECT_EQ(f.ModoInterfaccia(), 0) << "the header was stored";
    EXPECT_EQ(f.NoteBook->currentIndex(), TEditorDocumento::PaginaTesto);
    EXPECT_EQ(f.IDDocumento, id);
    EXPECT_FALSE(liberaPerAltri(id.toLongLong())) << "the rows are open under the lock";
    f.ChiudiRighe();
}

// The full library has the back order preview and must be called through it. With the reduced one
// no call is recorded, and the message names AnteCliConFTC, without the ending of the back order
// function.
TEST_F(TestoFattureTest, TheBackOrderButtonUsesTheBackOrderPreviewAndNamesTheMissingOneAsThePlain)
{
    const QString conteggio = QStringLiteral("SELECT COUNT(*) FROM FATTURE");
    for (bool ridotta : {false, true}) {
        SCOPED_TRACE(ridotta ? "reduced library" : "full library");
        prova(ridotta ? QStringLiteral("VelmoElabRidotta.so") : QStringLiteral("VelmoElabProva.so"));
        TFattureForm& f = finestra();
        messaggi.clear();
        f.FrameFattureEdit1_1->ButtonCliConBackOrd->click();
        // The new invoice is already gone, so its id is taken from the counter. GEN_ID with a step
        // of 0 reads the last number given without using up another.
        EXPECT_EQ(chiamate(), ridotta ? QStringList() : QStringList{QStringLiteral("AnteCliConFTCBack|%1|").arg(u()) +
                                                                     val(QStringLiteral("SELECT GEN_ID(IDFATTURECOUNTER, 0) FROM RDB$DATABASE"))});
        EXPECT_EQ(messaggi.texts().contains(QStringLiteral("Non trovata funzione AnteCliConFTC nel file VelmoElab.dll")), ridotta)
            << messaggi.texts().join(" | ").toStdString();
        EXPECT_EQ(val(conteggio), QStringLiteral("0")) << "no party: the new invoice goes";
        EXPECT_EQ(f.ModoInterfaccia(), 0);
    }
}

// An empty setting and "0" both mean no locations. Only "1" changes the caption of the duplication
// button and shows the one that proposes locations.
TEST_F(TestoFattureTest, TheDuplicationIsASplitOnlyWithLocations)
{
    for (const char* ubicazioni : {"", "0", "1"}) {
        SCOPED_TRACE(ubicazioni);
        regola(QStringLiteral("GestioneUbicazioni"), QString::fromLatin1(ubicazioni));
        // Opened anew for each value, after the setting has been written.
        TFattureForm& f = finestra();
        const bool con = QLatin1String(ubicazioni) == QLatin1String("1");
        EXPECT_EQ(f.FrameFattureTestoButton1->ButtonDuplica->text(),
                  con ? QStringLiteral("&Duplica / Splitta") : QStringLiteral("&Duplica"));
        // isVisibleTo tells whether the button would show if its bar did. isVisible would be false
        // in all three rounds if the page with the bar is not the one on screen.
        EXPECT_EQ(f.FrameFattureTestoButton1->ButtonProponiUbicazioni->isVisibleTo(f.FrameFattureTestoButton1), con);
    }
}

} // namespace
