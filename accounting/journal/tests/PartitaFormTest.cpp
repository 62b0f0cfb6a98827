/*
 * Drives the double-entry journal window, its detail and search pages and its dialogs against an
 * accounting archive, checking both what the widgets show and what the tables hold afterwards. A
 * typical test writes its rows by SQL, builds the window on the context that `slot` points to,
 * queues the answers to the coming questions, clicks a button and then reads the archive back.
 * That order matters: rows must exist before the window reads its list, and answers or a modal
 * handler must be in place before the click, which returns only when the dialogs are over. The
 * validation rules are checked by tables of cases, with the boundary values on both sides of each
 * limit.
 */
#include <gtest/gtest.h>

#include <QApplication>
#include <QEventLoop>
#include <QImage>
#include <QKeyEvent>
#include <QTableView>
#include <QTimer>
#include <functional>
#include <memory>

#include "accounting/contab/DMContabF.h"
#include "accounting/instalments/ScadPagForm.h"
#include "accounting/journal/DialoghiContab.h"
#include "accounting/journal/FramePartitaRicerche.h"
#include "accounting/journal/PartitaEdit1Frame.h"
#include "accounting/journal/PartitaEdit2Frame.h"
#include "accounting/journal/PartitaForm.h"
#include "framework/context/TabXForm.h"
#include "framework/ui/dialogs/EditData.h"
#include "platform/db/Statement.h"
#include "platform/ui/DatasetModel.h"
#include "platform/ui/Messages.h"
#include "testing/accounting/ArchivioContabilita.h"
#include "testing/core/Schermate.h"

using namespace warf;
using testing_support::ArchivioContabilita;

namespace {

// The framework builds a new fixture object for each TEST_F, so `a` and `slot` start afresh every
// time. Windows made in a test body are local to it and are destroyed before these members.
class PartitaFormTest : public ::testing::Test {
protected:
    // Opens a context for the ordinary user. Tests that need another profile, or a context opened
    // after later changes to the archive, assign `slot` again before they build the window.
    void SetUp() override { slot = a.contesto(a.utente); }

    // A registration with key `codice`, dated `data` ("yyyy-mm-dd"); `altre`
    // are further columns and values, e.g. {"CAUSALE", "'3'"}.
    void registrazione(int codice, const char* data, int numero,
                       std::initializer_list<std::pair<const char*, const char*>> altre = {})
    {
        // Values are pasted into the SQL text, so whoever calls this supplies the quoting: text
        // and dates of `altre` carry their own single quotes, while numbers and NULL go bare.
        // ESERCIZIO is 'C' for every registration made here.
        QString colonne = QStringLiteral("CODICEINTERNO, DATAREGISTRAZIONE, NREGISTRAZIONE, ESERCIZIO");
        QString valori = QStringLiteral("%1, '%2', %3, 'C'").arg(codice).arg(QLatin1String(data)).arg(numero);
        // Columns and values grow in step, so the n-th name always matches the n-th value. Values
        // are read as UTF-8 because some hold accented characters, such as the acute accent in
        // "dell´anno".
        for (const auto& [c, v] : altre) {
            colonne += QStringLiteral(", ") + QLatin1String(c);
            valori += QStringLiteral(", ") + QString::fromUtf8(v);
        }
        // The form of arg with two strings replaces both markers in one pass, so a percent sign
        // followed by a digit inside a value is not taken for a marker.
        a.sql(QStringLiteral("INSERT INTO PNOTA (%1) VALUES (%2)").arg(colonne, valori));
    }
    // Writes an account movement or a VAT movement according to `iva`. With 488 and no code the
    // amount goes to IMPORTOTOTALE, CODICEIVA is NULL and IMPONIBILE is 0. With 100, code 22 and
    // tax 22 it goes to IMPONIBILE instead, IMPORTOTOTALE is 0 and IMPOSTA is 22.
    void movimento(int codice, int riga, const char* conto, const char* da, double importo, int iva = 0, double imposta = 0)
    {
        // Each arg fills the lowest marker still free, so the calls below must stay in the order
        // of the column list. The VAT code is passed as text because it has to be able to become
        // the word NULL.
        a.sql(QStringLiteral("INSERT INTO PNOTAMOV (CODICEREGISTRAZIONE, NRIGA, CONTO, DAREAVERE, IMPORTOTOTALE, "
                             "CODICEIVA, IMPONIBILE, IMPOSTA) VALUES (%1, %2, '%3', '%4', %5, %6, %7, %8)")
                  .arg(codice)
                  .arg(riga)
                  .arg(QLatin1String(conto), QLatin1String(da))
                  .arg(iva ? 0 : importo)
                  .arg(iva ? QString::number(iva) : QStringLiteral("NULL"))
                  .arg(iva ? importo : 0)
                  .arg(imposta));
    }
    // Builds the window and runs its pending timers at once, so that the detail has been read
    // without waiting for the pause. Tests about the state before that pause build TPartitaForm
    // directly. There is no Qt parent, so the unique_ptr is the sole owner.
    std::unique_ptr<TPartitaForm> finestra()
    {
        auto f = std::make_unique<TPartitaForm>(nullptr, slot);
        f->FramePartitaEdit1_1->EseguiTimerInSospeso();
        return f;
    }
    // The archive's answer comes as text and toInt gives 0 for text that is not a number, so a
    // missing answer and a count of zero look the same here.
    int conta(const QString& sql) { return a.val(sql).toInt(); }
    ArchivioContabilita a;
    TTabXForm** slot = nullptr;
};

} // namespace

// ---------------------------------------------------------------- opening

TEST_F(PartitaFormTest, OpensWithItsCaptionAndOnOneRegistrationListsOnlyThatOne)
{
    // Written out of their keys' order.
    registrazione(1003, "2025-03-10", 1);
    // Registration numbers start again each day: 1 on the 10th, then 1 and 2 on the 11th. Two rows
    // therefore share number 1, and the key alone tells them apart.
    registrazione(1001, "2025-03-11", 1);
    registrazione(1002, "2025-03-11", 2);
    // The opening reads on the window's own and the shared read
    // transactions: the context's main one is not left open behind it.
    (*slot)->IBTransaction1.forceEnd();
    {
        // The main transaction was ended just before, so if it is active now the constructor must
        // have started it. The check is made while the window is alive, since its destruction
        // could end a transaction and hide the fact.
        TPartitaForm g(nullptr, slot);
        EXPECT_FALSE((*slot)->IBTransaction1.inTransaction());
    }
    auto f = finestra();
    // The expected caption is built from this same name; if it were empty, the comparison would
    // pass without showing that the name is there.
    ASSERT_FALSE((*slot)->Ditta.isEmpty());
    EXPECT_EQ(f->caption(), QStringLiteral("Gestione partita doppia - Utente: mario - Ditta: ") + (*slot)->Ditta);
    // All rows are fetched before counting, so the result does not depend on how many the list has
    // needed so far.
    f->QueryPNota.fetchAll();
    EXPECT_EQ(f->QueryPNota.recordCount(), 3);
    // This window has not been shown, and isVisible would be false for every child whatever its
    // own state. isHidden tells whether the panel itself was hidden, which is why the tests use it
    // throughout.
    EXPECT_TRUE(f->PanelSelezione->isHidden());
    // Listed in the order of the registration's key.
    QStringList codici;
    for (f->QueryPNota.first(); !f->QueryPNota.eof(); f->QueryPNota.next())
        codici << f->QueryPNota.fieldByName(QStringLiteral("CODICEINTERNO")).asString();
    EXPECT_EQ(codici, (QStringList{"1001", "1002", "1003"}));

    // The single search filters on the key and writes the same criterion in the selection panel,
    // as "CODICEINTERNO=1002;", without leaving the journal page, whose index is 0.
    f->ImpostaRicercaRegistrazioneSingola(QStringLiteral("1002"));
    f->QueryPNota.fetchAll();
    ASSERT_EQ(f->QueryPNota.recordCount(), 1);
    EXPECT_EQ(f->QueryPNota.fieldByName(QStringLiteral("CODICEINTERNO")).asInteger(), 1002);
    EXPECT_FALSE(f->PanelSelezione->isHidden());
    EXPECT_EQ(f->EditSelezione->text(), QStringLiteral("CODICEINTERNO=1002;"));
    EXPECT_EQ(f->NotebookPartita->currentIndex(), 0);

    // "Annulla Selez." lists them all again, still on the same registration.
    f->ButtonAnnullaSelez->click();
    f->QueryPNota.fetchAll();
    EXPECT_EQ(f->QueryPNota.recordCount(), 3);
    // 1002 is the middle one of the three, so a list that had simply gone back to its first or
    // last row would fail here.
    EXPECT_EQ(f->QueryPNota.fieldByName(QStringLiteral("CODICEINTERNO")).asInteger(), 1002);
    EXPECT_TRUE(f->PanelSelezione->isHidden());
    // Given only a context slot, the window has an accounting module of its own. The block that
    // follows checks the opposite case.
    EXPECT_TRUE(f->PossiedeModuloContabile);

    // On the caller's module: the window uses it and leaves it to the caller.
    TDataModuleContabF dm(slot);
    TDataModuleContabF* cella = &dm;
    {
        // The type of the second argument picks the constructor: the address of a module pointer
        // lends the caller's module, the context slot does not.
        TPartitaForm g(nullptr, &cella);
        EXPECT_FALSE(g.PossiedeModuloContabile);
        EXPECT_EQ(&g.Modulo(), &dm);
        g.show();
        // The window is closed and then destroyed at the end of the block while `dm` lives on the
        // stack. If the window treated the module as its own it would destroy an object that the
        // test still uses.
        EXPECT_TRUE(g.close());
    }
    // Taking a lock through `dm` shows that it still works after the window is gone. The next
    // call, with an empty key and false, gives the lock up.
    EXPECT_TRUE(dm.CheckLockPNota(QStringLiteral("1001"), true));
    dm.CheckLockPNota(QString(), false);
}

TEST_F(PartitaFormTest, RefreshingTheListLeavesTheOpenersListsOpen)
{
    // The window that opens the journal (e.g. the customer register) keeps
    // its list on the context's main transaction.
    registrazione(1001, "2025-03-10", 1);
    TTabXForm& ctx = **slot;
    // Started only if the context has not done so already; what matters is that the opener's query
    // and the journal window meet on the same context.
    if (!ctx.IBTransaction1.inTransaction()) ctx.IBTransaction1.start();
    // A dataset does not stay open once its transaction ends. If a refresh committed or rolled
    // back the main transaction, `elenco` would be closed and its window would lose its rows.
    plat::Query elenco(&ctx.IBDatabase1, &ctx.IBTransaction1);
    elenco.setSql(QStringLiteral("SELECT CODICE FROM CLIENTI"));
    elenco.open();
    auto f = finestra();
    f->AggiornaVisualizzazione();
    registrazione(1002, "2025-03-11", 1);
    // The first refresh has nothing new to find, the second must find 1002. The final count of 2
    // shows that the list really was read again, so the opener's query did not survive merely
    // because the refresh did nothing.
    f->AggiornaVisualizzazione();
    EXPECT_TRUE(elenco.active());
    EXPECT_EQ(2, f->QueryPNota.recordCount());
}

// The list and the detail's movements read in one snapshot of the window's
// own that cannot write: neither the opening nor a refresh starts a
// transaction that may write (its start writes the archive's header page).
TEST_F(PartitaFormTest, TheListReadsInAReadOnlySnapshotOfItsOwn)
{
    registrazione(1001, "2025-03-10", 1);
    movimento(1001, 1, "01002000001", "D", 10);
    plat::Database& db = (*slot)->IBDatabase1;
    // The attachment's snapshots: read-write ones and read-only ones.
    auto istantanee = [&](bool soloLettura) {
        // Every count uses a new short transaction, because Firebird keeps the picture given by
        // the monitoring tables fixed for the whole of a transaction. It is read committed, so the
        // filter on isolation modes 0 and 1 does not count it as one of the snapshots.
        plat::Transaction tr(&db);
        tr.params = plat::readOnlyCommittedParams();
        tr.start();
        plat::Statement st(&db, &tr);
        // Restricted to the current connection, so snapshots held by other attachments do not
        // enter the count. The window has to work on this same database object for the figures to
        // mean anything.
        st.setSql(QStringLiteral("SELECT COUNT(*) FROM MON$TRANSACTIONS WHERE MON$ATTACHMENT_ID = CURRENT_CONNECTION AND "
                                 "MON$ISOLATION_MODE IN (0, 1) AND MON$READ_ONLY = %1")
                      .arg(soloLettura ? 1 : 0));
        st.execQuery();
        const int n = int(st.field(0).asInt64());
        st.close();
        tr.commit();
        return n;
    };
    // The context may hold snapshots of its own, so the test compares with these starting figures.
    // The opening must leave the first unchanged and add one to the second.
    const int scrittura = istantanee(false), lettura = istantanee(true);
    auto f = finestra();
    ASSERT_TRUE(f->TransazioneLista.inTransaction());
    EXPECT_EQ(istantanee(false), scrittura);
    EXPECT_EQ(istantanee(true), lettura + 1);
    // The count of snapshots alone would not say who uses them. This ties the detail to the list's
    // transaction, so a registration and its movements are seen as of the same moment.
    EXPECT_EQ(f->FramePartitaEdit1_1->QueryMovimenti1.transaction(), &f->TransazioneLista);

    registrazione(1002, "2025-03-11", 1);
    // A snapshot cannot see rows committed after it began, so finding 1002 means that a new one
    // was started. The read-only count must still be one above the start, not two: the old
    // snapshot has to end.
    f->AggiornaVisualizzazione();
    f->QueryPNota.fetchAll();
    EXPECT_EQ(f->QueryPNota.recordCount(), 2);
    EXPECT_EQ(istantanee(false), scrittura);
    EXPECT_EQ(istantanee(true), lettura + 1);
}

TEST_F(PartitaFormTest, AReadOnlyProfileConsultsWithTheWriteCommandsOff)
{
    registrazione(1001, "2025-03-10", 1);
    // The new user's id is used to open a context of its own, and the window then takes its
    // permissions from that context.
    const int lettore = a.inst.addUser(QStringLiteral("lettore"), QString(), 150);
    slot = a.contesto(lettore);
    auto f = finestra();
    // Only the commands that write are off. Searching and closing stay available, as a profile
    // that can only consult needs them.
    for (QPushButton* b : {f->FramePartitaEdit1_1->ButtonNuovo, f->FramePartitaEdit1_1->ButtonEdit,
                           f->FramePartitaEdit1_1->ButtonElimina})
        EXPECT_FALSE(b->isEnabled());
    EXPECT_TRUE(f->FramePartitaEdit1_1->ButtonRicerche->isEnabled());
    EXPECT_TRUE(f->FramePartitaEdit1_1->ButtonChiudi->isEnabled());
    // Reached anyway (a key), the commands refuse and write nothing.
    plat::ScriptedMessages msg;
    // The handlers are called directly, because click() on a disabled button does nothing and
    // would never reach their own check.
    f->NuovoClick();
    f->EliminaClick();
    f->EditClick();
    // One message for each refused command. Together with the unchanged row count and the mode
    // still on consultation, it shows that each stopped before doing any work.
    EXPECT_EQ(3, int(msg.shown().size()));
    EXPECT_EQ(1, conta(QStringLiteral("SELECT COUNT(*) FROM PNOTA")));
    EXPECT_EQ(TPartitaForm::miConsultazione, f->ModoInterfaccia);
}

// Waits for the window's signal in a local event loop. The connection is made before show(), or a
// signal given early could be missed.
TEST_F(PartitaFormTest, ShownItReportsWhenTheListIsPainted)
{
    registrazione(1001, "2025-03-10", 1);
    auto f = std::make_unique<TPartitaForm>(nullptr, slot);
    QEventLoop l;
    bool disegnata = false;
    // The loop is the connection's context object and is destroyed before the window, so the
    // lambda can no longer be called when the variables it captures by reference are gone.
    QObject::connect(f.get(), &TPartitaForm::ListaDisegnata, &l, [&] {
        disegnata = true;
        l.quit();
    });
    // Ends the wait after five seconds, so that a signal that never comes gives a failed check and
    // not a test that hangs. The flag, not the end of the loop, decides the outcome.
    QTimer::singleShot(5000, &l, &QEventLoop::quit);
    f->show();
    l.exec();
    EXPECT_TRUE(disegnata);
}

TEST_F(PartitaFormTest, ThePadlockPinsARegistrationThatTempCodBringsBack)
{
    registrazione(1001, "2025-03-10", 1);
    registrazione(1002, "2025-03-10", 2);
    auto f = finestra();
    TPartitaEdit1Frame* d = f->FramePartitaEdit1_1;
    plat::ScriptedMessages msg;
    // With nothing pinned yet, the recall button gives a message and leaves the list alone.
    d->ButtonTempCodiceInterno->click();
    EXPECT_EQ(msg.texts(), QStringList{QStringLiteral("Nessuna registrazione collegata al lucchetto")});
    ASSERT_TRUE(f->QueryPNota.locate(QStringLiteral("CODICEINTERNO"), 1002));
    // Pinning writes the key on the recall button, and that caption is where the user reads which
    // registration is held.
    d->ButtonCodiceInternoLock->click();
    EXPECT_EQ(d->ButtonTempCodiceInterno->text(), QStringLiteral("1002"));
    // The list is moved away from 1002 first, so that finding it again can only come from the
    // pinned key. The recall acts as a single search, hence the one row and the selection panel.
    f->QueryPNota.first();
    d->ButtonTempCodiceInterno->click();
    f->QueryPNota.fetchAll();
    ASSERT_EQ(f->QueryPNota.recordCount(), 1);
    EXPECT_EQ(f->QueryPNota.fieldByName(QStringLiteral("CODICEINTERNO")).asInteger(), 1002);
    EXPECT_FALSE(f->PanelSelezione->isHidden());
}

TEST_F(PartitaFormTest, GridOffLetsTheDetailFillTheWindowAndGridOnBringsTheListBack)
{
    auto f = finestra();
    f->show();
    // Widths are those of the final layout only once the window is shown and its pending events
    // have run, so events are processed after every step that changes the geometry.
    testing_support::ProcessaEventi();
    QPushButton* b = f->FramePartitaEdit1_1->ButtonGridOnOff;
    // At the opening's width and at a wider one, twice each: the window
    // comes back to its width each time.
    for (int volta = 0; volta < 4; ++volta) {
        // Rounds 0 and 1 run at the opening's width, rounds 2 and 3 at 300 pixels more. Repeating
        // the pair shows that no pixels are lost or gained from one switch to the next.
        if (volta == 2) {
            f->resize(f->width() + 300, f->height());
            testing_support::ProcessaEventi();
        }
        // Measured before the click, since the list is hidden afterwards and the window narrower.
        // Both figures are needed to work out the narrowed width and to check the return.
        const int larghezza = f->width(), lista = f->Pagina1_NotebookGrid->width();
        b->click();
        testing_support::ProcessaEventi();
        EXPECT_EQ(b->text(), QStringLiteral("Grid &ON"));
        EXPECT_TRUE(f->Pagina1_NotebookGrid->isHidden());
        EXPECT_EQ(f->width(), larghezza - lista) << "narrowed by the list half";
        EXPECT_EQ(f->Pagina1_NotebookEdit->width(), f->width() - 4) << "the detail fills the window";
        b->click();
        testing_support::ProcessaEventi();
        EXPECT_EQ(b->text(), QStringLiteral("Grid &OFF"));
        EXPECT_FALSE(f->Pagina1_NotebookGrid->isHidden());
        EXPECT_EQ(f->width(), larghezza) << "widened by it again";
        // The detail is back to 647 pixels in the wide rounds too, so the extra 300 belong to the
        // list half and not to the detail.
        EXPECT_EQ(f->Pagina1_NotebookEdit->width(), 647);
        EXPECT_EQ(f->Pagina1_NotebookGrid->width(), lista);
    }
}

// ---------------------------------------------------------------- registration checks

TEST(BloccoStampaGiornale, EachModeAgainstTheJournalLines)
{
    // Lines 0, 999999, 1000000, 1000001 for BloccaReg 0..3 (and 7, any other).
    const struct {
        int modo;
        bool attesi[4];
    } casi[] = {{0, {false, false, false, false}}, {1, {false, true, false, true}}, {2, {false, false, true, true}},
                {3, {false, true, true, true}},    {7, {false, false, false, false}}};
    // Same order as the flags in `attesi`: the two are matched by index, so a value added here
    // needs a flag in each case.
    const int righe[] = {0, 999999, 1000000, 1000001};
    for (const auto& c : casi)
        for (int i = 0; i < 4; ++i)
            EXPECT_EQ(TPartitaForm::BloccoStampaGiornale(c.modo, righe[i]), c.attesi[i])
                << "BloccaReg " << c.modo << " line " << righe[i];
}

// Each case builds one situation, presses the edit button and expects either one exact message or
// the start of the edit. The limits are tried on both sides: with a block at 30/06/2025 the
// registration of that day is refused and that of 01/07 passes; with a closing on 31/12/2024 that
// day is refused and 01/01/2025 passes.
TEST_F(PartitaFormTest, RegistrationChecksRefuseEditWithTheirMessages)
{
    // Two situations share this text: the registration is locked by a second user, or its row no
    // longer exists. The user is not told which of the two it was.
    const QString inUso = QStringLiteral(
        "Attenzione: la registrazione selezionata è in uso da parte di un altro utente o è già stata eliminata");
    const struct {
        const char* nome;
        const char* data;         // null: empty journal
        // Pasted into the SQL as it stands, so "NULL" is the null value and not a piece of text.
        const char* nRigaBollato;
        std::vector<std::pair<const char*, const char*>> impostazioni;
        bool chiusura2024, bloccataDaAltri;
        QString atteso;           // empty: the edit starts
        // The two last flags have defaults, so most cases can leave them out. They describe what
        // another user does while the window is already open.
        bool eliminataDaAltri = false;  // after the window opened
        bool chiusuraDopoApertura = false;  // the 2024 closing made after the window opened
    } casi[] = {
        {"vuoto", nullptr, "NULL", {}, false, false, QStringLiteral("Nessuna registrazione selezionata")},
        {"altro utente", "2025-03-10", "NULL", {}, false, true, inUso},
        {"eliminata da altri", "2025-03-10", "NULL", {}, false, false, inUso, true},
        {"data blocco", "2025-06-30", "NULL", {{"AbilitaBloccoData", "1"}, {"DataLimiteBlocco", "30/06/2025"}}, false, false,
         QStringLiteral("Attenzione: la registrazione presenta una data precedente alla data blocco 30/06/2025")},
        {"giorno dopo il blocco", "2025-07-01", "NULL", {{"AbilitaBloccoData", "1"}, {"DataLimiteBlocco", "30/06/2025"}},
         false, false, QString()},
        {"blocco non attivo", "2025-06-30", "NULL", {{"AbilitaBloccoData", "0"}, {"DataLimiteBlocco", "30/06/2025"}}, false,
         false, QString()},
        {"stampata", "2025-03-10", "999999", {{"BloccaReg", "2"}}, false, false, QString()},
        {"stampata oltre", "2025-03-10", "1000000", {{"BloccaReg", "2"}}, false, false,
         QStringLiteral("Attenzione: la registrazione risulta già stampata in definitava nel giornale")},
        {"riga lasciata passare", "2025-03-10", "1000000", {{"BloccaReg", "1"}}, false, false, QString()},
        {"chiusura", "2024-12-31", "NULL", {}, true, false,
         QStringLiteral("Attenzione: la registrazione rientra nella chiusura effettuata il 31/12/2024")},
        {"dopo la chiusura", "2025-01-01", "NULL", {}, true, false, QString()},
        {"chiusura fatta a finestra aperta", "2024-12-31", "NULL", {}, false, false,
         QStringLiteral("Attenzione: la registrazione rientra nella chiusura effettuata il 31/12/2024"), false, true},
    };
    for (const auto& c : casi) {
        SCOPED_TRACE(c.nome);
        // The cases share one archive, so registrations, settings and closings of the previous
        // case are removed first. A leftover setting would refuse the next edit for the wrong
        // reason.
        a.sql(QStringLiteral("DELETE FROM PNOTA"));
        a.sql(QStringLiteral("DELETE FROM TABX WHERE NOME IN ('AbilitaBloccoData', 'DataLimiteBlocco', 'BloccaReg')"));
        a.sql(QStringLiteral("DELETE FROM LOGCHIUAPECONT"));
        if (c.data) registrazione(1001, c.data, 1, {{"NRIGABOLLATO", c.nRigaBollato}});
        for (const auto& [n, t] : c.impostazioni) a.impostazione(QLatin1String(n), QLatin1String(t));
        if (c.chiusura2024) a.sql(QStringLiteral("INSERT INTO LOGCHIUAPECONT (DATACHIUSURA, DATAAPERTURA) VALUES ('2024-12-31', '2025-01-01')"));
        // Declared outside the condition so that the second user's module, and the lock it holds,
        // last until the end of this round. Destroyed earlier, it could let the edit start.
        std::unique_ptr<TDataModuleContabF> altro;
        if (c.bloccataDaAltri) {
            altro = std::make_unique<TDataModuleContabF>(a.contesto(a.secondoUtente));
            ASSERT_TRUE(altro->CheckLockPNota(QStringLiteral("1001"), true));
        }
        slot = a.contesto(a.utente);  // a fresh snapshot of the archive
        auto f = finestra();
        // Done after the window has read its list, which therefore still shows the registration.
        // Only a check made against the archive at the time of the edit can notice the deletion,
        // and the same holds for the closing added below.
        if (c.eliminataDaAltri) a.sql(QStringLiteral("DELETE FROM PNOTA"));
        if (c.chiusuraDopoApertura)
            a.sql(QStringLiteral("INSERT INTO LOGCHIUAPECONT (DATACHIUSURA, DATAAPERTURA) VALUES ('2024-12-31', '2025-01-01')"));
        plat::ScriptedMessages msg;
        f->FramePartitaEdit1_1->ButtonEdit->click();
        if (c.atteso.isEmpty()) {
            EXPECT_TRUE(msg.texts().isEmpty()) << msg.texts().join(QLatin1Char('|')).toStdString();
            EXPECT_EQ(f->ModoInterfaccia, TPartitaForm::miModifica);
            // The edit holds the registration against a second user.
            TDataModuleContabF secondo(a.contesto(a.secondoUtente));
            // While the edit is open the same lock must be refused to a second user; after the
            // cancel it must be granted. The test then gives it up again, or the next case would
            // find the registration taken.
            EXPECT_FALSE(secondo.CheckLockPNota(QStringLiteral("1001"), true));
            f->FramePartitaEdit2_1->ButtonAnnulla->click();
            EXPECT_TRUE(secondo.CheckLockPNota(QStringLiteral("1001"), true));
            secondo.CheckLockPNota(QString(), false);
        } else {
            EXPECT_EQ(msg.texts(), QStringList{c.atteso});
            EXPECT_EQ(f->ModoInterfaccia, TPartitaForm::miConsultazione);
            // Three situations are left out: with no date there is no registration, with `altro`
            // alive the lock is rightly still taken, and after the deletion there is no row to
            // lock. In the others the edit took the lock before its check failed.
            if (c.data && !c.bloccataDaAltri && !c.eliminataDaAltri) {
                // A refusal after the lock gives the lock back.
                TDataModuleContabF secondo(a.contesto(a.secondoUtente));
                EXPECT_TRUE(secondo.CheckLockPNota(QStringLiteral("1001"), true));
                secondo.CheckLockPNota(QString(), false);
            }
        }
    }
}

// ---------------------------------------------------------------- new, save, cancel, close

TEST_F(PartitaFormTest, NuovoWithThePinnedCausalInsertsTheHeaderAndAnnullaRemovesIt)
{
    // Number 4 on the latest day of the journal: the new registration must take the same date and
    // number 5.
    registrazione(1001, "2025-03-10", 4, {{"CAUSALE", "'3'"}});
    auto f = finestra();
    TPartitaEdit1Frame* d = f->FramePartitaEdit1_1;
    EXPECT_EQ(d->EditDescrizioneCausale->text(), QStringLiteral("Incasso immediato"));
    // The two buttons are named after the state they show, not after what they do: clicking the
    // UnLock one pins the current causal and hides it, clicking the Lock one releases the causal
    // again.
    d->ButtonCausaleUnLock->click();
    EXPECT_EQ(d->CausaleBloccata, QStringLiteral("3"));
    EXPECT_EQ(d->LabelCausaleLocked->text(), QStringLiteral("3"));
    EXPECT_TRUE(d->ButtonCausaleUnLock->isHidden());

    plat::ScriptedMessages msg;
    d->ButtonNuovo->click();
    // Later steps read the new row by its key, so the test stops here if the insertion did not
    // start. The messages collected so far are printed because they say why.
    ASSERT_EQ(f->ModoInterfaccia, TPartitaForm::miInserimento) << msg.texts().join(QLatin1Char('|')).toStdString();
    EXPECT_EQ(f->Pagina1_NotebookEdit->currentIndex(), 1);
    const QString nuovo = f->CodiceInterno;
    // The tail shared by the queries below, each of which puts its own SELECT in front of it.
    const QString riga = QStringLiteral(" FROM PNOTA WHERE CODICEINTERNO = ") + nuovo;
    // The header is in the archive as soon as the insertion starts, before any save. Cancelling
    // must therefore delete a row, and not merely leave the entry page.
    EXPECT_EQ(a.val(QStringLiteral("SELECT CAUSALE") + riga), QStringLiteral("3"));
    EXPECT_EQ(a.val(QStringLiteral("SELECT ESERCIZIO") + riga), QStringLiteral("C"));
    // The journal's last registration is of 10/03/2025: its date, and the day's next number.
    EXPECT_EQ(a.val(QStringLiteral("SELECT DATAREGISTRAZIONE") + riga), QStringLiteral("10/03/2025"));
    EXPECT_EQ(a.val(QStringLiteral("SELECT NREGISTRAZIONE") + riga), QStringLiteral("5"));

    // Closing while inserting is refused.
    f->show();
    // Closing can be judged only on a window that is on screen, so it is shown first. A false
    // result and a window still visible mean that the close was refused and the entry is not lost.
    EXPECT_FALSE(f->close());
    EXPECT_TRUE(msg.contains(QStringLiteral("Memorizzare o annullare le modifiche in corso prima di chiudere la finestra")));
    EXPECT_TRUE(f->isVisible());

    f->FramePartitaEdit2_1->ButtonAnnulla->click();
    EXPECT_EQ(f->ModoInterfaccia, TPartitaForm::miConsultazione);
    // Counting by the new key shows that the cancel removed this very row, and the journal is back
    // to the one registration it had.
    EXPECT_EQ(conta(QStringLiteral("SELECT COUNT(*)") + riga), 0);

    // Unpinned, a new registration has no causal.
    d->ButtonCausaleLock->click();
    EXPECT_TRUE(d->CausaleBloccata.isEmpty());
    EXPECT_TRUE(d->LabelCausaleLocked->isHidden());
    d->ButtonNuovo->click();
    // COALESCE turns a null into readable text, so that a causal left null can be told from an
    // empty one.
    EXPECT_EQ(a.val(QStringLiteral("SELECT COALESCE(CAUSALE, 'NULL') FROM PNOTA WHERE CODICEINTERNO = ") + f->CodiceInterno),
              QStringLiteral("NULL"));
    f->FramePartitaEdit2_1->ButtonAnnulla->click();
    EXPECT_TRUE(f->close());
}

TEST_F(PartitaFormTest, MemorizzaListsTheNewRegistrationAndAFailedSaveStaysOnTheEntryPage)
{
    registrazione(1001, "2025-03-10", 1);
    registrazione(1002, "2025-03-11", 1);
    auto f = finestra();
    // The test starts from a selection of one registration on purpose. The new row does not match
    // it, so a save that kept the selection would leave the user on a list without what was just
    // entered.
    f->ImpostaRicercaRegistrazioneSingola(QStringLiteral("1001"));
    // A collection of customer 1000 typed on the entry page.
    auto scrivi = [&f] {
        // Fills the entry page the way a user would, for two insertions in this test. The two
        // movements balance, 100 in D on one account and 100 in A on the other, so the save is not
        // refused for its figures.
        TPartitaEdit2Frame* e = f->FramePartitaEdit2_1;
        e->EditCausale->setText(QStringLiteral("3"));
        // The causal is applied with an explicit call after its code is written, before the other
        // fields that depend on it are filled.
        e->AgganciaCausale(QStringLiteral("3"));
        e->EditPersona->setText(QStringLiteral("1000"));
        e->EditImporto->setText(QStringLiteral("100"));
        TPNotaMov cassa, cliente;
        cassa.Conto = QStringLiteral("01002000001");
        cassa.DareAvere = QStringLiteral("D");
        cassa.ImportoTotale = 100;
        cliente.Conto = QStringLiteral("01001000001");
        cliente.DareAvere = QStringLiteral("A");
        cliente.ImportoTotale = 100;
        e->AggiungiMovimentiSuGriglie({cassa, cliente});
    };
    plat::ScriptedMessages msg;
    f->FramePartitaEdit1_1->ButtonNuovo->click();
    // Read while the insertion is open, because it is needed after the save to check which row the
    // list stands on.
    const QString nuovo = f->CodiceInterno;
    scrivi();
    f->FramePartitaEdit2_1->ButtonMemorizza->click();
    EXPECT_EQ(f->ModoInterfaccia, TPartitaForm::miConsultazione) << msg.texts().join(QLatin1Char('|')).toStdString();
    // The selection ended with the save: the list shows all, on the new one.
    EXPECT_TRUE(f->PanelSelezione->isHidden());
    f->QueryPNota.fetchAll();
    // The two rows written at the start and the new one. The list is also positioned on the new
    // key, so its detail is what the user sees next.
    EXPECT_EQ(f->QueryPNota.recordCount(), 3);
    EXPECT_EQ(f->QueryPNota.fieldByName(QStringLiteral("CODICEINTERNO")).asString(), nuovo);
    // The entry took the journal's last date, 11/03/2025, and the window remembers it after the
    // save.
    EXPECT_EQ(f->UltimaDataRegistrazione.date(), QDate(2025, 3, 11));

    // The header row went missing meanwhile: the save is refused, the entry page stays.
    f->FramePartitaEdit1_1->ButtonNuovo->click();
    scrivi();
    // Deleted from outside the window, whose entry page goes on believing that its header exists.
    // The save is where the two meet.
    a.sql(QStringLiteral("DELETE FROM PNOTA WHERE CODICEINTERNO = ") + f->CodiceInterno);
    // Messages of the first save are dropped, so that the count of one below concerns the refused
    // save alone.
    msg.clear();
    f->FramePartitaEdit2_1->ButtonMemorizza->click();
    // (Another user's delete meets the page's transaction as an update
    // conflict: refused as a registration no longer there.)
    ASSERT_EQ(msg.shown().size(), 1u) << msg.texts().join(QLatin1Char('|')).toStdString();
    EXPECT_EQ(msg.texts().front(), QStringLiteral("Attenzione: la registrazione selezionata è in uso da parte di un "
                                                  "altro utente o è già stata eliminata"));
    // Remaining in insertion keeps what was typed on screen. The cancel that follows must cope
    // with a header row that is no longer there.
    EXPECT_EQ(f->ModoInterfaccia, TPartitaForm::miInserimento);
    f->FramePartitaEdit2_1->ButtonAnnulla->click();
}

// ---------------------------------------------------------------- delete

TEST_F(PartitaFormTest, DeletingTheLastProtocolDecrementsTheCounterAndAnyOtherWarnsOfTheHole)
{
    // Gives 1001 protocol 1 and 1002 protocol 2, both of 2025 and on register A 1. The protocol is
    // written as SQL text, since extra columns are passed that way.
    for (int p : {1, 2})
        registrazione(1000 + p, "2025-03-10", p,
                      {{"TIPOREGISTROIVA", "'A'"}, {"NREGISTROIVA", "1"}, {"NPROTOCOLLO", p == 1 ? "1" : "2"}});
    // Protocol 9 on the same register but of 2024. If the years were not kept apart, neither
    // registration of 2025 would count as the last one.
    registrazione(1003, "2024-12-10", 1, {{"TIPOREGISTROIVA", "'A'"}, {"NREGISTROIVA", "1"}, {"NPROTOCOLLO", "9"}});
    movimento(1001, 1, "03001000001", "D", 100);
    movimento(1002, 1, "03001000001", "D", 200);
    // The counter agrees with the highest protocol of 2025. Deleting 1002 must bring it from 2 to
    // 1, and deleting 1001 afterwards from 1 to 0.
    a.sql(QStringLiteral("UPDATE REGIVA SET NUMEROULTIMOPROTOCOLLO = 2 WHERE CODICE = 'A' AND NUMERO = 1"));
    const QString contatore = QStringLiteral("SELECT NUMEROULTIMOPROTOCOLLO FROM REGIVA WHERE CODICE = 'A' AND NUMERO = 1");
    auto f = finestra();

    // Protocol 1 of 2025 is not the last of its year (9 is of 2024): the hole.
    ASSERT_TRUE(f->QueryPNota.locate(QStringLiteral("CODICEINTERNO"), 1001));
    {
        plat::ScriptedMessages msg;
        // Answers are taken in the order they were queued, so they must be there before the click.
        // Answering no must leave the registration as it was.
        msg.answer(plat::mrNo);
        f->FramePartitaEdit1_1->ButtonElimina->click();
        ASSERT_EQ(msg.shown().size(), 1u);
        EXPECT_TRUE(msg.shown()[0].text.startsWith(QStringLiteral(
            "Attenzione\n\nQuesta registrazione non è l'ultima nella sequenza dei protocolli: rimarrà un \"buco\"")));
        EXPECT_EQ(conta(QStringLiteral("SELECT COUNT(*) FROM PNOTA WHERE CODICEINTERNO = 1001")), 1);
    }
    ASSERT_TRUE(f->QueryPNota.locate(QStringLiteral("CODICEINTERNO"), 1002));
    {
        plat::ScriptedMessages msg;
        msg.answer(plat::mrYes);
        f->FramePartitaEdit1_1->ButtonElimina->click();
        EXPECT_EQ(msg.texts(), QStringList{QStringLiteral("Attenzione: verrà decrementato il progressivo N. Protocollo nel "
                                                          "registro corrente\n\nConfermare l'eliminazione della registrazione?")});
    }
    EXPECT_EQ(a.val(contatore), QStringLiteral("1"));
    EXPECT_EQ(conta(QStringLiteral("SELECT COUNT(*) FROM PNOTA WHERE CODICEINTERNO = 1002")), 0);
    EXPECT_EQ(conta(QStringLiteral("SELECT COUNT(*) FROM PNOTAMOV WHERE CODICEREGISTRAZIONE = 1002")), 0);
    // The movements deleted are those of 1002 alone; 1001 keeps its own.
    EXPECT_EQ(conta(QStringLiteral("SELECT COUNT(*) FROM PNOTAMOV WHERE CODICEREGISTRAZIONE = 1001")), 1);

    ASSERT_TRUE(f->QueryPNota.locate(QStringLiteral("CODICEINTERNO"), 1001));
    {
        plat::ScriptedMessages msg;
        msg.answer(plat::mrYes);
        f->FramePartitaEdit1_1->ButtonElimina->click();
    }
    // Now 1 is the last of 2025: the counter follows again.
    EXPECT_EQ(a.val(contatore), QStringLiteral("0"));
}

// A trigger makes one statement of the delete fail, first on the movements and then on the
// protocol counter. Whichever it is, the header, both movements and the counter must read as
// before, so the three changes have to stand or fall together.
TEST_F(PartitaFormTest, AFailingStatementOfTheDeleteUndoesTheOthers)
{
    const struct {
        const char* nome;
        const char* trigger;
        const char* messaggio;
    } casi[] = {
        {"movimenti", "CREATE TRIGGER T_PROVA FOR PNOTAMOV BEFORE DELETE AS BEGIN EXCEPTION E_PROVA; END",
         "Errore interno durante l'eliminazione:\n"},
        {"contatore", "CREATE TRIGGER T_PROVA FOR REGIVA BEFORE UPDATE AS BEGIN EXCEPTION E_PROVA; END",
         "Errore interno durante l'aggiornamento del numero protocollo:\n"},
    };
    // One exception serves both triggers. Its text is looked for later in the message, to show
    // that the database's own reason reaches the user.
    a.sql(QStringLiteral("CREATE EXCEPTION E_PROVA 'rifiutato dalla prova'"));
    // The only registration of its year, holding the protocol that the counter stands on, so the
    // delete has to touch all three tables.
    registrazione(1001, "2025-03-10", 1, {{"TIPOREGISTROIVA", "'A'"}, {"NREGISTROIVA", "1"}, {"NPROTOCOLLO", "1"}});
    movimento(1001, 1, "03001000001", "D", 100);
    movimento(1001, 2, "02001000001", "A", 100);
    a.sql(QStringLiteral("UPDATE REGIVA SET NUMEROULTIMOPROTOCOLLO = 1 WHERE CODICE = 'A' AND NUMERO = 1"));
    for (const auto& c : casi) {
        SCOPED_TRACE(c.nome);
        a.sql(QLatin1String(c.trigger));
        slot = a.contesto(a.utente);
        auto f = finestra();
        plat::ScriptedMessages msg;
        msg.answer(plat::mrYes);
        f->FramePartitaEdit1_1->ButtonElimina->click();
        // The first message is the confirmation, answered with yes, and the second is the error.
        // Its opening words tell which part of the delete failed.
        ASSERT_EQ(msg.shown().size(), 2u);
        EXPECT_TRUE(msg.shown()[1].text.startsWith(QLatin1String(c.messaggio))) << msg.shown()[1].text.toStdString();
        EXPECT_TRUE(msg.shown()[1].text.contains(QStringLiteral("rifiutato dalla prova")));
        EXPECT_EQ(conta(QStringLiteral("SELECT COUNT(*) FROM PNOTA WHERE CODICEINTERNO = 1001")), 1);
        EXPECT_EQ(conta(QStringLiteral("SELECT COUNT(*) FROM PNOTAMOV WHERE CODICEREGISTRAZIONE = 1001")), 2);
        EXPECT_EQ(a.val(QStringLiteral("SELECT NUMEROULTIMOPROTOCOLLO FROM REGIVA WHERE CODICE = 'A' AND NUMERO = 1")),
                  QStringLiteral("1"));
        // The window is destroyed before the trigger is dropped, so that none of its transactions
        // or statements is still using the table: Firebird can refuse to change an object that is
        // in use.
        f.reset();
        a.sql(QStringLiteral("DROP TRIGGER T_PROVA"));
    }
}

TEST_F(PartitaFormTest, DeletingACollectionOrAPaymentOffersToResetTheInstalmentsItMarked)
{
    // `persona` is a column name, while `codice`, `numero` and `data` are SQL literals with their
    // quotes. `risposta` is the answer to the second question only; the first is always confirmed.
    const struct {
        const char* nome;
        const char* persona;
        const char* codice;
        const char* tabella;
        const char* numero;
        const char* data;
        int risposta;
    } casi[] = {
        {"incasso, sì", "CODICECLIENTE", "'1000'", "SCADCLI", "'0031'", "'2025-01-14'", plat::mrYes},
        {"incasso, no", "CODICECLIENTE", "'1000'", "SCADCLI", "'0031'", "'2025-01-14'", plat::mrNo},
        {"pagamento, sì", "CODICEFORNITORE", "'2000'", "SCADFOR", "'A/15'", "'2025-01-10'", plat::mrYes},
        {"pagamento, no", "CODICEFORNITORE", "'2000'", "SCADFOR", "'A/15'", "'2025-01-10'", plat::mrNo},
    };
    for (const auto& c : casi) {
        SCOPED_TRACE(c.nome);
        a.sql(QStringLiteral("DELETE FROM PNOTA"));
        registrazione(1001, "2025-02-01", 1, {{c.persona, c.codice}, {"NDOCUMENTO", c.numero}, {"DATADOCUMENTO", c.data}});
        // The instalment this registration marked, and one another marked.
        const QString tabella = QLatin1String(c.tabella);
        // Run again in every round, because a previous yes has cleared these fields. The mark
        // carries the registration's key, 1001, which is how the delete can tell its own
        // instalments.
        a.sql(QStringLiteral("UPDATE %1 SET PAGATO = 1, CONTABILIZZATO = 1, ID_CONTABILIZZATO = 1001 WHERE CODICEINTERNO = 1")
                  .arg(tabella));
        // A second customer instalment marked by registration 77. It must stay marked even when
        // the user agrees to the reset.
        if (tabella == QLatin1String("SCADCLI"))
            a.sql(QStringLiteral("UPDATE SCADCLI SET PAGATO = 1, CONTABILIZZATO = 1, ID_CONTABILIZZATO = 77 WHERE CODICEINTERNO = 2"));
        slot = a.contesto(a.utente);
        auto f = finestra();
        plat::ScriptedMessages msg;
        // Two questions follow one another: the confirmation of the delete, then the one about the
        // instalments. A no to the second leaves the marks but does not bring the registration
        // back.
        msg.answer(plat::mrYes);
        msg.answer(c.risposta);
        f->FramePartitaEdit1_1->ButtonElimina->click();
        ASSERT_EQ(msg.texts().size(), 2);
        EXPECT_EQ(msg.texts()[1], QStringLiteral("Aggiornare lo scadenzario?"));
        EXPECT_EQ(conta(QStringLiteral("SELECT COUNT(*) FROM PNOTA")), 0);
        // The three fields are joined into one text so that one comparison covers them. Without
        // COALESCE a null id would make the whole SQL concatenation null. The result is "0/0/NULL"
        // after a yes and "1/1/1001" after a no.
        const QString stato =
            a.val(QStringLiteral("SELECT PAGATO || '/' || CONTABILIZZATO || '/' || COALESCE(ID_CONTABILIZZATO, 'NULL') FROM %1 "
                                 "WHERE CODICEINTERNO = 1")
                      .arg(tabella));
        EXPECT_EQ(stato, c.risposta == plat::mrYes ? QStringLiteral("0/0/NULL") : QStringLiteral("1/1/1001"));
        if (tabella == QLatin1String("SCADCLI"))
            EXPECT_EQ(a.val(QStringLiteral("SELECT ID_CONTABILIZZATO FROM SCADCLI WHERE CODICEINTERNO = 2")), QStringLiteral("77"));
    }
}

// ---------------------------------------------------------------- detail

TEST_F(PartitaFormTest, HeaderFieldsFollowTheCausal)
{
    // This causal asks for everything but a person, while its register is "0". The fields of the
    // register must stay hidden although the protocol is among those asked for.
    a.sql(QStringLiteral("INSERT INTO CAUSALI (CODICE, DESCRIZIONE, TIPOREGISTROIVA, NUMEROPROTOCOLLO, DATADOCUMENTO, "
                         "NUMERODOCUMENTO, IMPONIBILE, CODICEPAGAMENTO, DESCRIZIONEAGGIUNTIVA, DIVISA, CLIENTE, FORNITORE, "
                         "PULSANTESCADENZARIO) VALUES (20, 'Registro zero', '0', 1, 1, 1, 1, 1, 1, 1, 0, 0, 'F')"));
    // A supplier causal with a real register but no protocol, so the register's rows and the
    // protocol's row are shown to depend on different settings.
    a.sql(QStringLiteral("INSERT INTO CAUSALI (CODICE, DESCRIZIONE, TIPOREGISTROIVA, NREGISTROIVA, NUMEROPROTOCOLLO, "
                         "DATADOCUMENTO, NUMERODOCUMENTO, CODICEPAGAMENTO, CLIENTE, FORNITORE, PULSANTESCADENZARIO) "
                         "VALUES (21, 'Acquisto con scadenze', 'A', 1, 0, 1, 1, 1, 0, 1, 'F')"));
    TDataModuleContabF dm(slot);
    TDataModuleContabF* cella = &dm;
    // The frame is tried alone, without the journal window. It needs its context and accounting
    // module assigned before Inizializza, which the window would otherwise take care of.
    TPartitaEdit1Frame f;
    f.TabX = slot;
    f.ModuloContabile = &cella;
    f.Inizializza();
    using R = QWidget* TPartitaEdit1Frame::*;
    // Pointers to members, so that one list can name the rows. Its order gives the meaning of the
    // first ten digits of `visibili`.
    const R righe[] = {&TPartitaEdit1Frame::RigaRegIva,     &TPartitaEdit1Frame::RigaCompetenzaIva,
                       &TPartitaEdit1Frame::RigaNProtocollo, &TPartitaEdit1Frame::RigaDataDoc,
                       &TPartitaEdit1Frame::RigaNumeroDoc,   &TPartitaEdit1Frame::RigaImponibile,
                       &TPartitaEdit1Frame::RigaPersona,     &TPartitaEdit1Frame::RigaPagamento,
                       &TPartitaEdit1Frame::RigaDescrSuppl,  &TPartitaEdit1Frame::RigaDivisa};
    const struct {
        const char* causale;
        bool trovata;
        const char* visibili;  // one flag per row above, then "&Scadenze"
        const char* persona;   // caption and bound column, empty: unbound
        const char* colonna;
    } casi[] = {
        {"1", true, "11100010000", "Cliente", "CODICECLIENTE"},      // sales, register V 1 with protocol
        {"3", true, "00000010000", "Cliente", "CODICECLIENTE"},      // collection: no register
        {"20", true, "00011101111", "", ""},                          // register "0": none of its fields
        {"21", true, "11011011001", "Fornitore", "CODICEFORNITORE"},  // no protocol asked
        {"99", false, "00000000000", "", ""},                         // unknown: a reset causal
        {"X", false, "00000000000", "", ""},
    };
    // The same frame goes through all the causals in turn. "99" and "X" come after causals that
    // showed several rows, so they also check that an unknown code hides what the last one left.
    for (const auto& c : casi) {
        SCOPED_TRACE(c.causale);
        EXPECT_EQ(f.AgganciaCausale(QLatin1String(c.causale)), c.trovata);
        // For causal 1, "11100010000" means that rows 0, 1 and 2 are shown (register, VAT period,
        // protocol) and row 6 (the person), with the instalment button, the last digit, hidden.
        for (int i = 0; i < 10; ++i) EXPECT_EQ(!(f.*righe[i])->isHidden(), c.visibili[i] == '1') << "row " << i;
        EXPECT_EQ(!f.ButtonScadenze->isHidden(), c.visibili[10] == '1');
        // The person field serves customers and suppliers by changing the column it is bound to.
        // An empty column name means that it is bound to neither.
        EXPECT_EQ(f.EditPersona->dataField(), QLatin1String(c.colonna));
        if (*c.persona) EXPECT_EQ(f.ButtonPersona->text(), QLatin1String(c.persona));
    }
}

// The rows a causal shows are made when first shown or reached by code:
// until then nothing of them exists, the header looks as with them made and
// hidden, and once made they stand on the Tab key where the header always
// had them, whatever made them and in whichever order.
TEST_F(PartitaFormTest, HeaderRowsAreMadeWhenShownOrReachedAndKeepTheScreenAndTheTabOrder)
{
    a.sql(QStringLiteral("INSERT INTO CAUSALI (CODICE, DESCRIZIONE, TIPOREGISTROIVA, NUMEROPROTOCOLLO, DATADOCUMENTO, "
                         "NUMERODOCUMENTO, IMPONIBILE, CODICEPAGAMENTO, DESCRIZIONEAGGIUNTIVA, DIVISA, CLIENTE, FORNITORE) "
                         "VALUES (20, 'Estera', '0', 0, 1, 1, 0, 1, 0, 1, 0, 0)"));
    registrazione(1001, "2025-03-10", 1, {{"NDOCUMENTO", "'F-12'"}, {"PAGAMENTO", "1"}, {"DIVISA", "2"}});
    registrazione(1002, "2025-03-11", 1, {{"CAUSALE", "'20'"}, {"PAGAMENTO", "2"}, {"DIVISA", "2"}});
    // Built directly and not by finestra(), which would run the timers and with them the causal:
    // the state wanted here is the one just after the opening.
    auto f = std::make_unique<TPartitaForm>(nullptr, slot);
    TPartitaEdit1Frame* d = f->FramePartitaEdit1_1;
    // The controls are looked up by object name. Going through the frame's members would itself
    // make the row and spoil the check.
    const char* const opzionali[] = {"EditTipoRegIva", "EditNRegIva", "EditAnnoCompLiqIva", "EditMeseCompLiqIva",
                                     "EditNProtocollo", "EditDataDoc", "EditNDoc", "EditImponibile", "EditPersona",
                                     "EditRagSocPersona", "EditPagamento", "EditDescrizionePagamento", "EditDescrSuppl",
                                     "EditCodiceDivisa", "EditDivisa", "EditCambio", "EditLineaDocumento",
                                     "ButtonPersona", "ButtonConsulta", "ButtonDescrSuppl"};
    auto fatti = [&] {
        int n = 0;
        for (const char* nome : opzionali) n += d->findChild<QWidget*>(QLatin1String(nome)) != nullptr;
        return n;
    };
    // A fixed size, so that the images grabbed before and after the rows are made can be compared
    // pixel by pixel.
    f->resize(1280, 760);
    f->show();
    testing_support::ProcessaEventi();
    EXPECT_EQ(fatti(), 0);
    const QImage primo = d->PanelTestata->grab().toImage();

    // Reached by code while hidden: the field shows the registration's value,
    // its row and caption stay hidden, the screen as it was.
    ASSERT_TRUE(f->QueryPNota.locate(QStringLiteral("CODICEINTERNO"), 1001));
    // Merely using this member makes the row. The text must be that of the current registration at
    // once, though the field was not there when the list moved to it.
    EXPECT_EQ(d->EditNDoc->text(), QStringLiteral("F-12"));
    EXPECT_TRUE(d->RigaNumeroDoc->isHidden());
    // The row keeps a link to its caption in a property. The two are separate widgets, so a newly
    // made caption could appear by itself if it were not hidden as well.
    auto* didascalia = qobject_cast<QWidget*>(d->RigaNumeroDoc->property("didascalia").value<QObject*>());
    ASSERT_NE(didascalia, nullptr);
    EXPECT_TRUE(didascalia->isHidden());
    // The rest in another order than the header's.
    for (QWidget* w : std::initializer_list<QWidget*>{d->EditDivisa, d->ButtonDescrSuppl, d->EditPersona, d->EditTipoRegIva,
                                                      d->EditPagamento, d->EditImponibile, d->EditDataDoc, d->EditNProtocollo,
                                                      d->EditAnnoCompLiqIva})
        ASSERT_NE(w, nullptr);
    // Ten fields were reached in all and the twenty controls now exist: making a row also makes
    // the other controls that stand in it.
    EXPECT_EQ(fatti(), int(std::size(opzionali)));
    testing_support::ProcessaEventi();
    EXPECT_EQ(d->PanelTestata->grab().toImage(), primo);

    // The header's controls that take the Tab key, in the window's chain.
    QStringList catena;
    // Qt's focus chain is a ring through the whole window, so the walk starts at the first header
    // field and ends on returning to it. Widgets outside the header, or that do not take the Tab
    // key, are skipped.
    QWidget* w = d->EditDataRegistrazione;
    do {
        if (d->PanelTestata->isAncestorOf(w) && (w->focusPolicy() & Qt::TabFocus)) catena.push_back(w->objectName());
        w = w->nextInFocusChain();
    } while (w && w != d->EditDataRegistrazione);
    // (The captions' buttons take no focus.)
    const QStringList attesa = {
        "EditDataRegistrazione", "EditNRegistrazione", "EditCausale",        "EditDescrizioneCausale", "EditSiglaEsercizio",
        "EditEsercizio",         "EditTipoRegIva",     "EditNRegIva",        "EditAnnoCompLiqIva",     "EditMeseCompLiqIva",
        "EditNProtocollo",       "EditDataDoc",        "EditNDoc",           "EditImporto",            "EditImponibile",
        "EditPersona",           "EditRagSocPersona",  "EditPagamento",      "EditDescrizionePagamento", "EditDescrSuppl",
        "EditCodiceDivisa",      "EditDivisa",         "EditCambio",         "EditLineaDocumento",     "ButtonConsulta",
        "ButtonCausaleUnLock",   "ButtonCausaleLock"};
    // Compared as one text each, so a failure prints the two orders in full.
    EXPECT_EQ(catena.join(QLatin1Char(' ')), attesa.join(QLatin1Char(' ')));

    // Shown by a causal on a new window: the rows it asks for, their
    // descriptions at once (the causal's pause is over), the others unmade.
    f.reset();
    f = std::make_unique<TPartitaForm>(nullptr, slot);
    d = f->FramePartitaEdit1_1;
    ASSERT_TRUE(f->QueryPNota.locate(QStringLiteral("CODICEINTERNO"), 1002));
    // Runs the causal's pending pause at once. The payment and currency descriptions must be there
    // straight after it, with no second wait for the rows just made.
    d->EseguiTimerInSospeso();
    EXPECT_FALSE(d->RigaPagamento->isHidden());
    EXPECT_EQ(d->findChild<QLineEdit*>(QStringLiteral("EditDescrizionePagamento"))->text(),
              QStringLiteral("Ricevuta bancaria 30/60 gg d.f.f.m."));
    EXPECT_EQ(d->findChild<QLineEdit*>(QStringLiteral("EditDivisa"))->text(), QStringLiteral("Dollaro USA"));
    EXPECT_FALSE(d->TimerPagamento.isActive());
    // Causal 20 asks for no register and no person, so those rows must not have been made even
    // though others were.
    EXPECT_EQ(d->findChild<QWidget*>(QStringLiteral("EditTipoRegIva")), nullptr);
    EXPECT_EQ(d->findChild<QWidget*>(QStringLiteral("EditPersona")), nullptr);
    // The next registration's payment is looked up after the pause, as ever.
    ASSERT_TRUE(f->QueryPNota.locate(QStringLiteral("CODICEINTERNO"), 1001));
    // Now that the payment row exists, moving to another registration starts its timer again, and
    // the description changes only when the pause is over.
    EXPECT_TRUE(d->TimerPagamento.isActive());
    ASSERT_TRUE(testing_support::AttendiTimer(d->TimerPagamento));
    EXPECT_EQ(d->EditDescrizionePagamento->text(), QStringLiteral("Rimessa diretta"));

    // The instalment indicator reads the document of a registration whose
    // causal hides it (a collection) without making its rows.
    registrazione(1003, "2025-03-12", 1,
                  {{"CAUSALE", "'3'"}, {"TIPOREGISTROIVA", "'V'"}, {"NREGISTROIVA", "1"}, {"DATADOCUMENTO", "'2025-01-14'"},
                   {"NDOCUMENTO", "'0031'"}, {"LINEADOCUMENTO", "'FT1'"}, {"CODICECLIENTE", "'1000'"}});
    // A window already open would not list a registration written after its snapshot, so a new one
    // is built for 1003.
    f.reset();
    f = std::make_unique<TPartitaForm>(nullptr, slot);
    d = f->FramePartitaEdit1_1;
    ASSERT_TRUE(f->QueryPNota.locate(QStringLiteral("CODICEINTERNO"), 1003));
    d->EseguiTimerInSospeso();
    // The instalment was found from the document's register, date, number and line, which are
    // fields that causal 3 does not show. The loop below checks that reading them did not make
    // their rows.
    EXPECT_FALSE(d->PanelScadenze->isHidden());
    for (const char* nome : {"EditDataDoc", "EditNDoc", "EditTipoRegIva", "EditLineaDocumento"})
        EXPECT_EQ(d->findChild<QWidget*>(QLatin1String(nome)), nullptr) << nome;
}

TEST_F(PartitaFormTest, DetailShowsTheMovementsInLineOrderWithTheSquaringAndTheBalance)
{
    // The short description and the note differ on purpose: the dialog opened later must show the
    // longer NOTE text.
    registrazione(1001, "2025-03-10", 1,
                  {{"CAUSALE", "'1'"}, {"CODICECLIENTE", "'1000'"}, {"DESCRIZIONESUPPLEMENTARE", "'Vendita'"},
                   {"NOTE", "'Vendita di marzo con trasporto'"}});
    // Lines given out of order; 7 is a VAT movement between account movements.
    movimento(1001, 7, "02002000001", "A", 100, 22, 22);
    movimento(1001, 2, "04001000001", "A", 300);
    movimento(1001, 1, "01001000001", "D", 488);
    // An account that is not in the chart. The movement must still be listed, with a fixed
    // description in place of the name, since dropping the line would hide why the registration
    // does not balance.
    movimento(1001, 5, "99999000001", "A", 10);
    movimento(1001, 3, "04001000002", "A", 30);
    movimento(1001, 4, "02002000001", "A", 100, 10, 10);
    movimento(1001, 6, "02002000001", "A", 50, 4, 2);
    registrazione(1002, "2025-03-11", 1, {{"CAUSALE", "'3'"}, {"CODICECLIENTE", "'1000'"}});
    movimento(1002, 1, "01002000002", "A", 120);
    auto f = finestra();
    TPartitaEdit1Frame* d = f->FramePartitaEdit1_1;
    ASSERT_TRUE(f->QueryPNota.locate(QStringLiteral("CODICEINTERNO"), 1001));
    d->EseguiTimerInSospeso();
    // The person's name has a timer of its own, which starts after the code is set, so running the
    // pending timers is followed by this wait.
    ASSERT_TRUE(testing_support::AttendiTimer(d->TimerPersona));  // the name follows a moment after the code
    EXPECT_EQ(d->EditRagSocPersona->text(), QStringLiteral("Rossi Spa"));

    // Reads one column for all rows and then goes back to the first, because the checks that
    // follow expect the grid to be on its first movement.
    auto colonna = [](plat::Query& q, const char* campo) {
        QStringList v;
        q.fetchAll();
        for (q.first(); !q.eof(); q.next()) v << q.fieldByName(QLatin1String(campo)).asString();
        q.first();
        return v;
    };
    EXPECT_EQ(colonna(d->QueryMovimenti1, "CONTO"),
              (QStringList{"01001000001", "04001000001", "04001000002", "99999000001"}));
    EXPECT_EQ(colonna(d->QueryMovimenti1, "DESCRIZIONE_CONTO"),
              (QStringList{"Rossi Spa", "Merci c/vendite", "Rimborso spese trasporto", "CONTO NON RICONOSCIUTO"}));
    EXPECT_EQ(colonna(d->QueryMovimenti2, "CODICEIVA"), (QStringList{"10", "4", "22"}));
    EXPECT_EQ(d->GridMovimenti1->model()->headerData(3, Qt::Horizontal).toString(), QStringLiteral("Importo/Impon."));
    EXPECT_EQ(d->GridMovimenti1->model()->index(0, 3).data().toString(), QStringLiteral("488,00"));
    // 488 debit against 340 and the VAT movements' 34 tax in credit.
    EXPECT_EQ(d->EditQuadratura->text(), QStringLiteral("114,00"));
    EXPECT_EQ(d->EditSegnoQuadratura->text(), QStringLiteral("A"));
    EXPECT_TRUE(d->PanelScadenze->isHidden());

    // The whole description, read only.
    QString nota, didascalia;
    {
        // The handler has to be in place before the click, which does not return while the dialog
        // is open. It copies what it needs to the outer variables, because the dialog is gone when
        // they are checked.
        plat::ModalDriver driver([&](plat::Form& w) {
            auto* n = dynamic_cast<TNoteContabFForm*>(&w);
            ASSERT_NE(n, nullptr);
            didascalia = n->caption();
            n->LeggiTesto(nota);
            EXPECT_TRUE(n->MemoNote->isReadOnly());
        });
        d->ButtonDescrSuppl->click();
    }
    EXPECT_EQ(didascalia, QStringLiteral("Descrizione"));
    EXPECT_EQ(nota, QStringLiteral("Vendita di marzo con trasporto"));

    // F7 on the bank account of the other registration: credit 120,00.
    ASSERT_TRUE(f->QueryPNota.locate(QStringLiteral("CODICEINTERNO"), 1002));
    d->EseguiTimerInSospeso();
    f->show();
    // Both press and release are sent, as a real keystroke would do, and they go straight to the
    // grid without relying on the window having the keyboard.
    QKeyEvent premuto(QEvent::KeyPress, Qt::Key_F7, Qt::NoModifier), rilasciato(QEvent::KeyRelease, Qt::Key_F7, Qt::NoModifier);
    QApplication::sendEvent(d->GridMovimenti1, &premuto);
    QApplication::sendEvent(d->GridMovimenti1, &rilasciato);
    // The movement written here is 120 in A and the caption says D, following the squaring field,
    // which also names the side that would bring the account level.
    EXPECT_EQ(d->ButtonCalcolaSaldo->text(), QStringLiteral("F7 Calc. saldo (120,00 in D)"));
    // Another movement account gives the plain caption back.
    ASSERT_TRUE(f->QueryPNota.locate(QStringLiteral("CODICEINTERNO"), 1001));
    d->EseguiTimerInSospeso();
    EXPECT_EQ(d->ButtonCalcolaSaldo->text(), QStringLiteral("F7 Calc. saldo"));
}

// The movement grids take their models when the first movements are read:
// at the opening they have none and look as on the models of their closed
// queries; the pause after the opening, code that runs it at once and a
// move to another registration each put the movements on them.
TEST_F(PartitaFormTest, TheMovementGridsTakeTheirModelsWhenTheFirstMovementsAreRead)
{
    registrazione(1001, "2025-03-10", 1);
    movimento(1001, 1, "01001000001", "D", 488);
    movimento(1001, 2, "04001000001", "A", 400);
    movimento(1001, 3, "02002000001", "A", 400, 22, 88);
    registrazione(1002, "2025-03-11", 1);
    movimento(1002, 1, "01002000002", "A", 120);
    // Opens and shows the window without running its timers, always at the same size, so each use
    // starts before the first movements are read.
    auto aperta = [&] {
        auto f = std::make_unique<TPartitaForm>(nullptr, slot);
        f->resize(1280, 760);
        f->show();
        testing_support::ProcessaEventi();
        return f;
    };
    auto griglie = [](TPartitaForm& f) {
        return std::pair(f.FramePartitaEdit1_1->GridMovimenti1->grab().toImage(),
                         f.FramePartitaEdit1_1->GridMovimenti2->grab().toImage());
    };
    {
        // The look at the opening, beside grids given the models at once.
        auto senza = aperta();
        // A second window whose grids get their models by hand before it is shown. It is the
        // reference for how the grids should look while the queries are still closed.
        auto con = std::make_unique<TPartitaForm>(nullptr, slot);
        TPartitaEdit1Frame* d = con->FramePartitaEdit1_1;
        EXPECT_EQ(d->GridMovimenti1->model(), nullptr);
        EXPECT_EQ(d->GridMovimenti2->model(), nullptr);
        // Each grid is matched with its own query: the first with the account movements, the
        // second with the VAT ones. The model has the grid as parent, so Qt deletes it together
        // with the grid.
        for (QTableView* g : {d->GridMovimenti1, d->GridMovimenti2})
            plat::bindTableView(g, new plat::DatasetModel(g == d->GridMovimenti1 ? &d->QueryMovimenti1 : &d->QueryMovimenti2, g));
        con->resize(1280, 760);
        con->show();
        testing_support::ProcessaEventi();
        EXPECT_TRUE(griglie(*senza) == griglie(*con));
    }
    // One way of getting the movements read, with the rows expected in each grid and the account
    // of the current one. `leggi` returns nothing because the fatal checks used inside need a
    // function returning void.
    struct Via {
        const char* nome;
        std::function<void(TPartitaForm&)> leggi;
        int righe1, righe2;
        const char* conto;
    };
    const Via vie[] = {
        {"the pause", [](TPartitaForm& f) { ASSERT_TRUE(testing_support::AttendiTimer(f.FramePartitaEdit1_1->TimerCodiceInterno)); },
         2, 1, "01001000001"},
        {"code", [](TPartitaForm& f) { f.FramePartitaEdit1_1->EseguiTimerInSospeso(); }, 2, 1, "01001000001"},
        {"another registration",
         [](TPartitaForm& f) {
             // This way changes registration before waiting: 1002 has one account movement and no
             // VAT line, so the second grid must have a model with no rows.
             ASSERT_TRUE(f.QueryPNota.locate(QStringLiteral("CODICEINTERNO"), 1002));
             ASSERT_TRUE(testing_support::AttendiTimer(f.FramePartitaEdit1_1->TimerCodiceInterno));
         },
         1, 0, "01002000002"},
    };
    for (const Via& via : vie) {
        SCOPED_TRACE(via.nome);
        auto f = aperta();
        TPartitaEdit1Frame* d = f->FramePartitaEdit1_1;
        ASSERT_TRUE(f->QueryPNota.locate(QStringLiteral("CODICEINTERNO"), 1001));
        // Moving within the list is not enough to give the grids their models; they come with the
        // reading, which waits for the pause or for code that runs it.
        EXPECT_EQ(d->GridMovimenti1->model(), nullptr);
        via.leggi(*f);
        ASSERT_NE(d->GridMovimenti1->model(), nullptr);
        ASSERT_NE(d->GridMovimenti2->model(), nullptr);
        // Registration 1001 has two account movements and one VAT movement, hence 2 and 1 for the
        // first two ways.
        EXPECT_EQ(d->GridMovimenti1->model()->rowCount(), via.righe1);
        EXPECT_EQ(d->GridMovimenti2->model()->rowCount(), via.righe2);
        EXPECT_EQ(d->GridMovimenti1->model()->headerData(0, Qt::Horizontal).toString(), QStringLiteral("Conto"));
        EXPECT_EQ(d->GridMovimenti1->currentIndex().row(), 0) << "the current movement marked";
        d->GridMovimenti1->setFocus();
        QString messaggio;
        EXPECT_EQ(d->ContoMovimentoCorrente(messaggio), QLatin1String(via.conto));
    }
}

TEST_F(PartitaFormTest, SavingAPurchaseWithoutInstalmentsComputesThemInTheInstalmentWindow)
{
    // A purchase causal that asks for the document, the taxable amount and the
    // payment term: the entry page loads and saves them.
    a.sql(QStringLiteral("UPDATE CAUSALI SET PULSANTESCADENZARIO = 'F', DATADOCUMENTO = 1, NUMERODOCUMENTO = 1, "
                         "CODICEPAGAMENTO = 1, IMPONIBILE = 1 WHERE CODICE = '2'"));
    // The register's TIPOIVA is what separates the two registrations of this test: same causal,
    // supplier and amounts, but one on register A and the other on register V.
    a.sql(QStringLiteral("UPDATE TIPOREG SET TIPOIVA = 'C' WHERE CODICE = 'A'"));
    a.sql(QStringLiteral("UPDATE TIPOREG SET TIPOIVA = 'V' WHERE CODICE = 'V'"));
    // The document totals 122, of which 100 is taxable and 22 tax. The movements agree, 100 + 22
    // in D against 122 in A, so the save is not stopped for want of balance.
    registrazione(1001, "2025-02-05", 1,
                  {{"CAUSALE", "'2'"}, {"TIPOREGISTROIVA", "'A'"}, {"NREGISTROIVA", "1"}, {"NPROTOCOLLO", "3"},
                   {"DATADOCUMENTO", "'2025-02-03'"}, {"NDOCUMENTO", "'B/7'"}, {"CODICEFORNITORE", "'2000'"},
                   {"PAGAMENTO", "2"}, {"IMPORTO", "122"}, {"IMPONIBILE", "100"}});
    movimento(1001, 1, "03001000001", "D", 100);
    movimento(1001, 2, "02002000002", "D", 100, 22, 22);
    movimento(1001, 3, "02001000001", "A", 122);
    // The same on the sales register: no instalment window.
    registrazione(1002, "2025-02-06", 1,
                  {{"CAUSALE", "'2'"}, {"TIPOREGISTROIVA", "'V'"}, {"NREGISTROIVA", "1"}, {"DATADOCUMENTO", "'2025-02-03'"},
                   {"NDOCUMENTO", "'B/8'"}, {"CODICEFORNITORE", "'2000'"}, {"PAGAMENTO", "2"}, {"IMPORTO", "122"},
                   {"IMPONIBILE", "100"}, {"NPROTOCOLLO", "1"}});
    movimento(1002, 1, "03001000001", "D", 100);
    movimento(1002, 2, "02002000002", "D", 100, 22, 22);
    movimento(1002, 3, "02001000001", "A", 122);
    auto f = finestra();
    TPartitaEdit1Frame* d = f->FramePartitaEdit1_1;
    // Minus one stands for a handler that never ran, so a window that did not open cannot pass for
    // one with no instalments.
    int righe = -1, esito = -1;
    TScadPagInfo info;
    plat::ModalDriver driver([&](plat::Form& w) {
        auto* s = dynamic_cast<TScadPagForm*>(&w);
        ASSERT_NE(s, nullptr);
        // Copied out while the instalment window exists, since the checks come after it has
        // closed.
        info = s->Info;
        righe = s->TabScadenze.recordCount();
        // Pressing OK asks for its own confirmation, answered by the second queued reply. The
        // modal result is read straight after and tells whether the save went through.
        s->ButtonOk->click();
        esito = s->modalResult();
    });
    plat::ScriptedMessages msg;
    // The sales register goes first, while no answers are queued and the driver has handled no
    // window: the count must still be 0 after its save.
    ASSERT_TRUE(f->QueryPNota.locate(QStringLiteral("CODICEINTERNO"), 1002));
    d->ButtonEdit->click();
    f->FramePartitaEdit2_1->ButtonMemorizza->click();
    EXPECT_EQ(driver.driven(), 0) << msg.texts().join(QLatin1Char('|')).toStdString();

    ASSERT_TRUE(f->QueryPNota.locate(QStringLiteral("CODICEINTERNO"), 1001));
    d->EseguiTimerInSospeso();
    EXPECT_FALSE(d->ButtonScadenze->isHidden());
    // The button is shown because the causal asks for it, but the indicator stays hidden as long
    // as no instalments exist for this document.
    EXPECT_TRUE(d->PanelScadenze->isHidden());
    d->ButtonEdit->click();
    msg.answer(plat::mrYes);  // "Generare le scadenze?"
    msg.answer(plat::mrYes);  // the instalment window's save
    f->FramePartitaEdit2_1->ButtonMemorizza->click();
    ASSERT_EQ(driver.driven(), 1) << msg.texts().join(QLatin1Char('|')).toStdString();
    // Payment term 2 is the one at 30 and 60 days, so the 122 are split over two instalments, and
    // as many rows are found in SCADFOR after the save.
    EXPECT_EQ(righe, 2);
    EXPECT_EQ(esito, plat::mrOk) << msg.texts().join(QLatin1Char('|')).toStdString();
    EXPECT_EQ(info.Tipo, tspFatturaFornitore);
    EXPECT_EQ(info.TipoDocumento, QStringLiteral("FT"));
    EXPECT_EQ(info.TipoPersona, QStringLiteral("F"));
    EXPECT_EQ(info.CodicePagamento, 2);
    EXPECT_DOUBLE_EQ(info.TotaleDocumento, 122);
    // The tax comes to 22, the IMPOSTA of the single VAT movement, which is also 122 less the
    // taxable 100.
    EXPECT_DOUBLE_EQ(info.TotaleIVA, 22);
    EXPECT_EQ(conta(QStringLiteral("SELECT COUNT(*) FROM SCADFOR WHERE NUMERODOCUMENTO = 'B/7'")), 2);
    EXPECT_FALSE(d->PanelScadenze->isHidden());
    EXPECT_EQ(f->ModoInterfaccia, TPartitaForm::miConsultazione);

    // With its instalments there, a second save asks nothing.
    d->ButtonEdit->click();
    // No answers are left in the queue and the driver's count stays at 1: instalments already
    // there are neither asked about nor computed again.
    f->FramePartitaEdit2_1->ButtonMemorizza->click();
    EXPECT_EQ(driver.driven(), 1);
}

// ---------------------------------------------------------------- search

TEST(CriteriRicercaPartita, EachValidCriterionGivesItsConditionAndSummaryPiece)
{
    // The criteria are filled by position in the order of the page, so the number of empty strings
    // before a value decides which field it belongs to.
    const struct {
        TCriteriPartita criteri;
        const char* condizione;  // null: left out
        const char* riepilogo;
        QVariant valore;
    } casi[] = {
        {{"10/03/2025"}, "  DATAREGISTRAZIONE = :CRITERIODATAREGISTRAZIONE", "DATAREGISTRAZIONE=10/03/2025;", QDate(2025, 3, 10)},
        {{"31/02/2025"}, nullptr, "", {}},
        {{"12/13/2024"}, nullptr, "", {}},
        {{"", "7"}, "  NREGISTRAZIONE = :CRITERIONREGISTRAZIONE", "NREGISTRAZIONE=7;", qint64(7)},
        {{"", "7a"}, nullptr, "", {}},
        {{"", "", "14/01/2025"}, "  DATADOCUMENTO = :CRITERIODATADOCUMENTO", "DATADOCUMENTO=14/01/2025;", QDate(2025, 1, 14)},
        {{"", "", "", "A/1"}, "  NDOCUMENTO CONTAINING :CRITERIONDOCUMENTO", "NDOCUMENTO CONTAINING A/1;", QString("A/1")},
        {{"", "", "", "", "V"}, "  TIPOREGISTROIVA = :CRITERIOTIPOREGISTROIVA", "TIPOREGISTROIVA=V;", QString("V")},
        {{"", "", "", "", "", "2"}, "  NREGISTROIVA = :CRITERIONREGISTROIVA", "NREGISTROIVA=2;", qint64(2)},
        {{"", "", "", "", "", "40000"}, nullptr, "", {}},
        {{"", "", "", "", "", "", "15"}, "  NPROTOCOLLO = :CRITERIONPROTOCOLLO", "NPROTOCOLLO=15;", qint64(15)},
        {{"", "", "", "", "", "", "", "3"}, "  CAUSALE = :CRITERIOCAUSALE", "CAUSALE=3;", QString("3")},
        {{"", "", "", "", "", "", "", "", "dell'anno"},
         "  DESCRIZIONESUPPLEMENTARE CONTAINING :CRITERIODESCRIZIONESUPPLEMENTARE",
         "DESCRIZIONESUPPLEMENTARE CONTAINING dell'anno;", QString("dell´anno")},
        {{"", "", "", "", "", "", "", "", "", "1001"}, "  CODICEINTERNO = :CRITERIOCODICEINTERNO", "CODICEINTERNO=1001;",
         qint64(1001)},
    };
    // A value that cannot be used is left out silently, with no condition, parameter or summary:
    // 31/02/2025 and 12/13/2024 are not dates, "7a" is not a number, and 40000 is not accepted as
    // a register number.
    for (const auto& c : casi) {
        const TFrammentoSql f = CriteriRicercaPartita(c.criteri);
        SCOPED_TRACE(c.riepilogo);
        EXPECT_EQ(f.Riepilogo, QLatin1String(c.riepilogo));
        if (!c.condizione) {
            EXPECT_TRUE(f.Testo.isEmpty());
            EXPECT_TRUE(f.Parametri.empty());
            continue;
        }
        // Every condition starts with its own AND, so the text can be added to a query that
        // already has a WHERE, and several can follow one another without separators.
        EXPECT_EQ(f.Testo, QStringLiteral("  AND\n") + QLatin1String(c.condizione));
        ASSERT_EQ(f.Parametri.size(), 1u);
        // Values travel as typed parameters and never inside the SQL text. For "dell'anno" the
        // apostrophe becomes an acute accent in the parameter, while the summary keeps what the
        // user typed.
        EXPECT_EQ(f.Parametri[0].second, c.valore);
    }
    // Together, in the page's order.
    const TFrammentoSql tutti = CriteriRicercaPartita({"10/03/2025", "", "", "", "", "", "", "3", "", "1001"});
    EXPECT_EQ(tutti.Riepilogo, QStringLiteral("DATAREGISTRAZIONE=10/03/2025;CAUSALE=3;CODICEINTERNO=1001;"));
    // Three criteria out of ten give three conditions; the empty ones between them leave no trace.
    EXPECT_EQ(tutti.Testo.count(QStringLiteral("  AND\n")), 3);
}

TEST_F(PartitaFormTest, SearchPageFindsAQuotedDescriptionAndEnterActivatesTheSelection)
{
    // Stored with the acute accent, the form the search uses for its parameter. The user types a
    // plain apostrophe and must find it all the same.
    registrazione(1001, "2025-03-10", 1, {{"DESCRIZIONESUPPLEMENTARE", "'Saldo dell´anno'"}});
    registrazione(1002, "2025-03-10", 2, {{"DESCRIZIONESUPPLEMENTARE", "'Acconto'"}});
    auto f = finestra();
    f->show();
    f->FramePartitaEdit1_1->ButtonRicerche->click();
    EXPECT_EQ(f->NotebookPartita->currentIndex(), 1);
    TFramePartitaRicerche* r = f->FramePartitaRicerche1;
    EXPECT_TRUE(r->ButtonAttivaSel->isEnabled());
    // While the search page is in front, the commands of the journal page are off, so a new
    // registration cannot be started from behind it.
    EXPECT_FALSE(f->FramePartitaEdit1_1->ButtonNuovo->isEnabled());
    r->EditDescrizioneSupplementare->setText(QStringLiteral("dell'anno"));
    r->EditDataRegistrazione->setText(QStringLiteral("31/02/2025"));  // no date: ignored
    r->EditDescrizioneSupplementare->setFocus();
    QKeyEvent invio(QEvent::KeyPress, Qt::Key_Return, Qt::NoModifier);
    // Enter in a criterion's field does the work of the activation button. The event is sent to
    // the field itself, so the test does not depend on which window is active.
    QApplication::sendEvent(r->EditDescrizioneSupplementare, &invio);
    EXPECT_FALSE(f->PanelSelezione->isHidden());
    f->QueryPNota.fetchAll();
    ASSERT_EQ(f->QueryPNota.recordCount(), 1);
    EXPECT_EQ(f->QueryPNota.fieldByName(QStringLiteral("CODICEINTERNO")).asInteger(), 1001);
    // The impossible date typed with it is absent from the summary, and did not narrow the result
    // to nothing.
    EXPECT_EQ(f->EditSelezione->text(), QStringLiteral("DESCRIZIONESUPPLEMENTARE CONTAINING dell'anno;"));

    // "Ch&iudi" ends the selection and goes back to the journal page.
    r->ButtonChiudi->click();
    EXPECT_TRUE(f->PanelSelezione->isHidden());
    EXPECT_EQ(f->NotebookPartita->currentIndex(), 0);
    EXPECT_TRUE(r->EditDescrizioneSupplementare->text().isEmpty());
    f->QueryPNota.fetchAll();
    EXPECT_EQ(f->QueryPNota.recordCount(), 2);
}

// ---------------------------------------------------------------- dialogs

TEST_F(PartitaFormTest, DataRegFormRefusesTheBlockingDateAndTakesTheDayAfter)
{
    // The block is set up before the module is created, so whichever moment the module reads its
    // settings, they are there.
    a.impostazione(QStringLiteral("AbilitaBloccoData"), QStringLiteral("1"));
    a.impostazione(QStringLiteral("DataLimiteBlocco"), QStringLiteral("30/06/2025"));
    TDataModuleContabF dm(slot);
    TDataModuleContabF* cella = &dm;
    const struct {
        const char* testo;
        const char* avviso;  // empty: closes with OK
    } casi[] = {
        {"", "Inserire una data registrazione"},
        {"31/06/2025", "Inserire una data registrazione valida"},
        {"30/06/2025", "Attenzione: la registrazione presenta una data precedente alla data blocco 30/06/2025"},
        {"01/07/2025", ""},
    };
    // Tried in turn: nothing typed, a day that June does not have, the block date itself, which is
    // still refused, and the day after, the first one accepted.
    for (const auto& c : casi) {
        SCOPED_TRACE(c.testo);
        TDataRegForm d(nullptr, &cella);
        EXPECT_EQ(d.caption(), QStringLiteral("Imposta data registrazione"));
        d.EditDataRegistrazione->setText(QLatin1String(c.testo));
        plat::ScriptedMessages msg;
        // The dialog is not run modally; clicking OK sets its result directly. A refusal must
        // leave the result other than mrOk, as that is what tells the caller to use the date.
        d.ButtonOk->click();
        if (*c.avviso) {
            EXPECT_EQ(msg.texts(), QStringList{QString::fromUtf8(c.avviso)});
            EXPECT_NE(d.modalResult(), plat::mrOk);
        } else {
            EXPECT_TRUE(msg.texts().isEmpty());
            EXPECT_EQ(d.modalResult(), plat::mrOk);
        }
    }
}

TEST(NoteContabFForm, ReadOnlyShowsOneOkAndEditingGivesTheText)
{
    // The last argument makes the text read only. The usual pair of buttons is then replaced by
    // the single ButtonOk2.
    TNoteContabFForm sola(nullptr, QStringLiteral("Descrizione"), QStringLiteral("Descrizione supplementare:"),
                          QStringLiteral("testo lungo"), true);
    EXPECT_TRUE(sola.ButtonOk->isHidden());
    EXPECT_TRUE(sola.ButtonCancel->isHidden());
    EXPECT_FALSE(sola.ButtonOk2->isHidden());
    EXPECT_TRUE(sola.MemoNote->isReadOnly());
    sola.ButtonOk2->click();
    // Leaving the read-only form does not count as a confirmation, so a caller that takes the text
    // back on mrOk changes nothing.
    EXPECT_NE(sola.modalResult(), plat::mrOk);

    TNoteContabFForm modifica(nullptr, QStringLiteral("Note"), QStringLiteral("Note:"), QStringLiteral("a"), false);
    EXPECT_TRUE(modifica.ButtonOk2->isHidden());
    modifica.MemoNote->setPlainText(QStringLiteral("b"));
    QString t;
    // LeggiTesto gives the text as it is in the memo now, "b", and not the "a" passed to the
    // constructor.
    modifica.LeggiTesto(t);
    EXPECT_EQ(t, QStringLiteral("b"));
}
