/*
 * Drives the withholding register and its new-row dialog against a test archive, mostly by
 * clicking the real buttons, and then reads the FATTRA table back. The fixture fills suppliers,
 * causals and two rows, and hands the forms a data module bound to one user's context. Message
 * boxes are scripted, and a driver fills the dialog that a click opens. A new row is already
 * stored in FATTRA when its dialog closes, so the tests follow the register's state from
 * Inserimento or Editazione back to Consultazione. A second data module on another context plays a
 * concurrent user.
 */
#include <gtest/gtest.h>


#include <QApplication>
#include <memory>

#include "accounting/contab/DMContabF.h"
#include "accounting/ritenute/FattRaForm.h"
#include "framework/context/TabXForm.h"
#include "framework/search/RicercaAzinel.h"
#include "framework/ui/dialogs/EditData.h"
#include "platform/ui/Form.h"
#include "platform/ui/Messages.h"
#include "testing/accounting/ArchivioContabilita.h"
#include "testing/core/Schermate.h"

using namespace warf;
using testing_support::ArchivioContabilita;

namespace {

// One wording covers a row locked by another user and a row deleted meanwhile; the tests below
// meet it in both cases.
const QString kInUso =
    QStringLiteral("Attenzione: il record selezionato è in uso da parte di un altro utente o è già stato eliminato");

// Members are destroyed in reverse order of declaration, so the module goes before the archive its
// context comes from; forms are locals of the tests and go before either.
class FattRaFormTest : public ::testing::Test {
protected:
    // Rows 1 and 2 differ in date, number and due date, so that a search or a filter can single
    // one out; both are instalment 1 and have no amounts yet.
    void SetUp() override
    {
        // Supplier 2000 is subject to withholding (causal 20 %, ENASARCO
        // 8,5 %); 2001 is not, and its causal bears no ENASARCO.
        a.sql(QStringLiteral("INSERT INTO CAURITA (CODICE, DESCRIZIONE, PERCIMPDAASSARIT, PERCENTUALERITACC, ENASARCO, "
                             "PERCENASARCO, MAXIMPENASARCO) VALUES (90, 'Professionisti', 100, 20, 1, 8.5, 10000)"));
        a.sql(QStringLiteral("INSERT INTO CAURITA (CODICE, DESCRIZIONE, PERCIMPDAASSARIT, PERCENTUALERITACC, ENASARCO, "
                             "PERCENASARCO) VALUES (91, 'Occasionali', 50, 20, 0, 8.5)"));
        a.sql(QStringLiteral("UPDATE FORNITO SET ESISTERITENUTAACC = '1' WHERE CODICE = '2000'"));
        a.sql(QStringLiteral("INSERT INTO FORNITO (CODICE, RAGSOC, ESISTERITENUTAACC) VALUES ('2001', 'Verdi', '0')"));
        a.sql(QStringLiteral("INSERT INTO FORNRA (CODICE, CAUSALERITENUTA) VALUES ('2000', 90)"));
        a.sql(QStringLiteral("INSERT INTO FORNRA (CODICE, CAUSALERITENUTA) VALUES ('2001', 91)"));
        riga(1, "2025-02-10", "A12", "2000", "2025-03-16");
        riga(2, "2025-02-11", "B7/24", "2000", "2025-03-17");
        // The next generated ID is 101, which the tests name outright and which stays clear of the
        // hand-written IDs 1 and 2.
        a.sql(QStringLiteral("SET GENERATOR IDFATTRACOUNTER TO 100"));
        slot = a.contesto(a.utente);
        modulo = std::make_unique<TDataModuleContabF>(slot);
    }

    // The four strings are filled in by one arg call, so a percent sign inside a value would not
    // be taken for a later marker.
    void riga(int id, const char* data, const char* numero, const char* fornitore, const char* scadenza)
    {
        a.sql(QStringLiteral("INSERT INTO FATTRA (ID, DATAFATTURA, NUMEROFATTURA, RATA, FORNITORE, DATASCADENZAVERS) "
                             "VALUES (%1, '%2', '%3', 1, '%4', '%5')")
                  .arg(id)
                  .arg(QLatin1String(data), QLatin1String(numero), QLatin1String(fornitore), QLatin1String(scadenza)));
    }
    // Counts through the archive and not through the register's query, so a list that was
    // refreshed wrongly cannot hide what the table holds.
    QString conta(const QString& dove = QStringLiteral("1 = 1"))
    {
        return a.val(QStringLiteral("SELECT COUNT(*) FROM FATTRA WHERE ") + dove);
    }
    // Fills the new-row dialog.
    static void compila(TFattRaInsForm& d, const char* data, const char* numero, const char* rata, const char* fornitore)
    {
        // Texts go in as typed, unchecked, so a test can also enter an impossible date or an
        // instalment such as 1a.
        d.EditDataFatt->setText(QLatin1String(data));
        d.EditNFatt->setText(QString::fromUtf8(numero));
        d.EditRata->setText(QLatin1String(rata));
        d.EditCodiceFornitore->setText(QLatin1String(fornitore));
    }
    // "&Nuovo" with the dialog filled and confirmed.
    void nuovo(TFattRaForm& f, const char* numero = "N/1", const char* fornitore = "2000")
    {
        // The driver must exist before the click, because the dialog runs modally inside click().
        // The ASSERT leaves only the lambda, not the test, which is why several tests assert Stato
        // right after calling this.
        plat::ModalDriver driver([&](plat::Form& form) {
            auto* d = qobject_cast<TFattRaInsForm*>(&form);
            ASSERT_NE(d, nullptr);
            compila(*d, "05/03/2025", numero, "1", fornitore);
            d->ButtonOk->click();
        });
        f.FrameFattRaEdit1->ButtonNuovo->click();
    }
    std::unique_ptr<TFattRaForm> finestra() { return std::make_unique<TFattRaForm>(nullptr, &moduloPtr()); }
    // Forms take the address of a module pointer. Refreshing raw at each call lets a test replace
    // modulo, as the read-only profile does, and still hand out the address of a member that
    // outlives the form.
    TDataModuleContabF*& moduloPtr()
    {
        raw = modulo.get();
        return raw;
    }

    ArchivioContabilita a;
    TTabXForm** slot = nullptr;
    std::unique_ptr<TDataModuleContabF> modulo;
    TDataModuleContabF* raw = nullptr;
};

TEST_F(FattRaFormTest, CaptionNamesUserAndCompany)
{
    plat::ScriptedMessages m;
    auto f = finestra();
    EXPECT_EQ(f->caption(), QStringLiteral("Fatture con ritenute d'acconto - Utente: ") + (*slot)->GetNomeUser() +
                                QStringLiteral(" - Ditta: ") + (*slot)->Ditta);
    // Without this, an empty user name would pass the caption comparison above on both sides.
    EXPECT_FALSE((*slot)->GetNomeUser().isEmpty());
    EXPECT_EQ(f->QueryFattRa.recordCount(), 2);
    EXPECT_TRUE(m.texts().isEmpty()) << m.texts().join(QLatin1Char('|')).toStdString();
}

TEST_F(FattRaFormTest, NewRowDialogRefusesInOrderAndStaysOpen)
{
    // The first six cases spoil one field each, going down the order of the checks, so the message
    // names the check that stopped the confirmation. The seventh has valid fields that clash
    // together with a stored row.
    struct Caso {
        const char *data, *numero, *rata, *fornitore, *avviso;
    } casi[] = {
        {"", "X1", "1", "2000", "È necessario impostare una data fattura"},
        {"32/13/2025", "X1", "1", "2000", "È necessario impostare una data fattura valida"},
        {"05/03/2025", "", "1", "2000", "È necessario impostare un numero fattura"},
        {"05/03/2025", "X1", "", "2000", "È necessario impostare una rata"},
        {"05/03/2025", "X1", "1a", "2000", "È necessario impostare una rata valida"},
        {"05/03/2025", "X1", "1", "9999", "Attenzione: il fornitore inserito non è codificato"},
        // Same date, number and instalment as row 1, whatever the supplier.
        {"10/02/2025", "A12", "1", "2001", "Attenzione: esiste già una ritenuta d'acconto con questi riferimenti"},
    };
    for (const Caso& c : casi) {
        plat::ScriptedMessages m;
        m.answer(plat::mrYes);  // continue with the supplier without withholding
        TFattRaInsForm d(nullptr, &moduloPtr());
        compila(d, c.data, c.numero, c.rata, c.fornitore);
        d.ButtonOk->click();
        // Only the last text counts, because supplier 2001 first brings up the question answered
        // above. A result of mrNone means that the click left the dialog open.
        EXPECT_EQ(m.texts().last(), QString::fromUtf8(c.avviso)) << c.avviso;
        EXPECT_EQ(d.modalResult(), plat::mrNone) << c.avviso;
    }
}

TEST_F(FattRaFormTest, SupplierWithoutWithholdingAsksAndTakesItsCausal)
{
    const QString domanda =
        QStringLiteral("Attenzione: il fornitore selezionato non ha ritenuta d'acconto. Continuare comunque?");
    {
        // Answering No stops the confirmation: one question, no further message, and the dialog
        // stays open for another supplier.
        plat::ScriptedMessages m;
        m.answer(plat::mrNo);
        TFattRaInsForm d(nullptr, &moduloPtr());
        compila(d, "05/03/2025", "X1", "1", "2001");
        d.OkClick();
        EXPECT_EQ(m.texts(), QStringList{domanda});
        EXPECT_EQ(d.modalResult(), plat::mrNone);
    }
    plat::ScriptedMessages m;
    m.answer(plat::mrYes);
    TFattRaInsForm d(nullptr, &moduloPtr());
    compila(d, "05/03/2025", "A12", "2", "2001");  // another instalment of a registered invoice
    d.OkClick();
    EXPECT_EQ(m.texts(), QStringList{domanda});
    EXPECT_EQ(d.modalResult(), plat::mrOk);
    // The percentages come from causal 91. Its 8.5 in PERCENASARCO is passed over because its
    // ENASARCO flag is 0.
    EXPECT_DOUBLE_EQ(d.PercDaAssRitenuta, 50);
    EXPECT_DOUBLE_EQ(d.PercRitenuta, 20);
    EXPECT_DOUBLE_EQ(d.PercEnasarco, 0);  // its causal bears no ENASARCO
    EXPECT_EQ(d.Rata(), 2);
}

// Dots count as thousands separators and the comma as the decimal mark, so 1.234,50 reads as
// 1234.5. Empty text is as invalid as abc; both return 0, and only the flag tells them from a
// typed zero.
TEST_F(FattRaFormTest, TypedAmountsReadWithThousandsAndDecimalComma)
{
    struct {
        const char* testo;
        double valore;
        bool valido;
    } casi[] = {{"1.234,50", 1234.5, true}, {"12", 12, true}, {"0,5", 0.5, true}, {"abc", 0, false}, {"", 0, false}};
    for (const auto& c : casi) {
        // Starts true, so that a refusal has to be written by the function itself.
        bool ok = true;
        EXPECT_DOUBLE_EQ(TFattRaEdit2Frame::EditToFloat(QLatin1String(c.testo), &ok), c.valore) << c.testo;
        EXPECT_EQ(ok, c.valido) << c.testo;
    }
}

TEST_F(FattRaFormTest, NewRowIsInsertedWithCausalThenCompletedBySave)
{
    plat::ScriptedMessages m;
    auto f = finestra();
    nuovo(*f);
    ASSERT_EQ(f->Stato, TStatoFattRa::Inserimento);
    // The row got its ID and the percentages of causal 90 when the dialog closed, before anything
    // was stored from the register. The SQL text shows two decimals, the edit field a plain 20.
    EXPECT_EQ(f->IdCorrente, QStringLiteral("101"));
    EXPECT_EQ(a.val(QStringLiteral("SELECT NUMEROFATTURA || '|' || FORNITORE || '|' || PERCRITENUTA || '|' || "
                                   "PERCENSARCO FROM FATTRA WHERE ID = 101")),
              QStringLiteral("N/1|2000|20.00|8.50"));
    EXPECT_EQ(f->FrameFattRaEdit2->EditPercRitAcconto->text(), QStringLiteral("20"));
    f->FrameFattRaEdit2->EditCompensi->setText(QStringLiteral("1.234,50"));
    f->FrameFattRaEdit2->ButtonMemorizza->click();
    EXPECT_EQ(f->Stato, TStatoFattRa::Consultazione);
    EXPECT_DOUBLE_EQ(a.numero(QStringLiteral("SELECT COMPENSI FROM FATTRA WHERE ID = 101")), 1234.5);
    // The list has to stand on the new row after the store, not on the one selected before.
    EXPECT_EQ(f->IdRigaCorrente(), QStringLiteral("101"));
    EXPECT_TRUE(m.texts().isEmpty()) << m.texts().join(QLatin1Char('|')).toStdString();
}

// Fees of 1000 and VAT of 220 make a total of 1220. Causal 90 withholds 20 % on 100 % of the fees,
// that is 200, so 1220 - 200 = 1020 is to be paid. ENASARCO is 8.5 % of 1000 = 85; it is stored
// but not taken off the amount to pay.
TEST_F(FattRaFormTest, ComputedFiguresAreShownAndStored)
{
    plat::ScriptedMessages m;
    auto f = finestra();
    nuovo(*f);
    TFattRaEdit2Frame* e = f->FrameFattRaEdit2;
    e->EditCompensi->setText(QStringLiteral("1.000,00"));
    e->EditIva->setText(QStringLiteral("220"));
    e->EffettuaCalcoli();
    EXPECT_EQ(e->Campi[QStringLiteral("IMPORTORITENUTA")]->text(), QStringLiteral("200,00"));
    EXPECT_EQ(e->Campi[QStringLiteral("IMPORTODAPAGARE")]->text(), QStringLiteral("1.020,00"));
    e->ButtonMemorizza->click();
    EXPECT_EQ(f->Stato, TStatoFattRa::Consultazione);
    EXPECT_EQ(a.val(QStringLiteral("SELECT TOTALEFATTURA || '|' || IMPORTORITENUTA || '|' || IMPORTODAPAGARE || '|' || "
                                   "IMPORTOENASARCO FROM FATTRA WHERE ID = 101")),
              QStringLiteral("1220.00|200.00|1020.00|85.00"));
    EXPECT_TRUE(m.texts().isEmpty()) << m.texts().join(QLatin1Char('|')).toStdString();
}

// A No leaves the table as it was and only the second click deletes. The third click finds the
// list empty and says so without asking for a confirmation.
TEST_F(FattRaFormTest, DeleteAsksConfirmation)
{
    plat::ScriptedMessages m;
    auto f = finestra();
    ASSERT_TRUE(f->SelezionaFattRa(QStringLiteral("1")));
    m.answer(plat::mrNo);
    f->FrameFattRaEdit1->ButtonElimina->click();
    EXPECT_EQ(m.texts(), QStringList{QStringLiteral("Confermare l'eliminazione?")});
    EXPECT_EQ(conta(), QStringLiteral("2"));
    m.answer(plat::mrYes);
    f->FrameFattRaEdit1->ButtonElimina->click();
    EXPECT_EQ(conta(), QStringLiteral("1"));
    EXPECT_EQ(f->QueryFattRa.recordCount(), 0);  // the selection named row 1 only
    // Drops the questions logged so far, so the next check sees only the message of the third
    // click.
    m.clear();
    f->FrameFattRaEdit1->ButtonElimina->click();
    EXPECT_EQ(m.texts(), QStringList{QStringLiteral("Nessun record selezionato")});
}

// Confirming the dialog has already stored row 101, so Annulla has to delete it again. It does so
// without a question: no answer is scripted and no text may appear.
TEST_F(FattRaFormTest, CancellingAfterNewLeavesNoTrace)
{
    plat::ScriptedMessages m;
    auto f = finestra();
    nuovo(*f);
    ASSERT_EQ(f->Stato, TStatoFattRa::Inserimento);
    f->FrameFattRaEdit2->ButtonAnnulla->click();
    EXPECT_EQ(f->Stato, TStatoFattRa::Consultazione);
    EXPECT_EQ(conta(), QStringLiteral("2"));
    EXPECT_EQ(f->QueryFattRa.recordCount(), 2);
    EXPECT_TRUE(m.texts().isEmpty());
}

// A first store that fails keeps the new row and what was typed, so that it
// can be stored again or given up with Annulla.
TEST_F(FattRaFormTest, FailedFirstSaveKeepsRowAndInput)
{
    // Its own context makes this module another user, whose row lock the window's store runs into.
    TDataModuleContabF secondo(a.contesto(a.secondoUtente));
    plat::ScriptedMessages m;
    auto f = finestra();
    TFattRaEdit2Frame* e = f->FrameFattRaEdit2;
    // Two passes over the same failure: N/1 is stored again once the lock is gone, N/2 is given
    // up. Each pass ends in Consultazione, from which the next Nuovo can start.
    for (const char* numero : {"N/1", "N/2"}) {
        nuovo(*f, numero);
        ASSERT_EQ(f->Stato, TStatoFattRa::Inserimento);
        const QString id = f->IdCorrente;
        // The lock is taken only after the insert, which must succeed, and before the store, which
        // must fail.
        ASSERT_TRUE(secondo.CheckLockFattRa(id, true));  // the update meets another user's lock
        e->EditIva->setText(QStringLiteral("44"));
        e->EditCompensi->setText(QStringLiteral("200"));
        e->ButtonMemorizza->click();
        ASSERT_EQ(m.texts().size(), 1);
        // Only the prefix is compared; what follows the carriage return is left open.
        EXPECT_TRUE(m.texts().first().startsWith(QStringLiteral("Errore interno durante il salvataggio dei dati:\r")));
        EXPECT_EQ(f->Stato, TStatoFattRa::Inserimento);
        EXPECT_EQ(conta(QStringLiteral("ID = ") + id), QStringLiteral("1"));
        EXPECT_EQ(e->EditIva->text(), QStringLiteral("44"));
        EXPECT_EQ(e->EditCompensi->text(), QStringLiteral("200"));
        // Must come before the retry, or the second store would fail on the same lock.
        secondo.CheckLockFattRa(id, false);
        m.clear();
        if (QLatin1String(numero) == QLatin1String("N/1")) {
            // Stored again once the row is free.
            e->ButtonMemorizza->click();
            EXPECT_EQ(f->Stato, TStatoFattRa::Consultazione);
            EXPECT_DOUBLE_EQ(a.numero(QStringLiteral("SELECT IVA FROM FATTRA WHERE ID = ") + id), 44);
        } else {
            e->ButtonAnnulla->click();
            EXPECT_EQ(f->Stato, TStatoFattRa::Consultazione);
            // Annulla takes away a row whose first store failed, just as it does one that was
            // never stored.
            EXPECT_EQ(conta(QStringLiteral("ID = ") + id), QStringLiteral("0"));
        }
        EXPECT_TRUE(m.texts().isEmpty()) << m.texts().join(QLatin1Char('|')).toStdString();
    }
}

// An update that changes no row (another user deleted it) is refused.
TEST_F(FattRaFormTest, SaveOfRowGoneIsRefused)
{
    plat::ScriptedMessages m;
    auto f = finestra();
    nuovo(*f);
    ASSERT_EQ(f->Stato, TStatoFattRa::Inserimento);
    a.sql(QStringLiteral("DELETE FROM FATTRA WHERE ID = 101"));  // another user
    (*slot)->IBTransaction1.restart();                            // the window's snapshot sees it
    f->FrameFattRaEdit2->EditCompensi->setText(QStringLiteral("10"));
    f->FrameFattRaEdit2->ButtonMemorizza->click();
    // ID 101 no longer matches, so the update touches no row. That counts as a refusal and not as
    // a store, and the register stays in Inserimento.
    EXPECT_EQ(m.texts(), QStringList{kInUso});
    EXPECT_EQ(f->Stato, TStatoFattRa::Inserimento);
    EXPECT_EQ(conta(QStringLiteral("ID = 101")), QStringLiteral("0"));
    m.clear();
    // There is no row left to delete, yet Annulla reports nothing and returns to Consultazione, so
    // the user is not stuck on a vanished row.
    f->FrameFattRaEdit2->ButtonAnnulla->click();
    EXPECT_TRUE(m.texts().isEmpty());
    EXPECT_EQ(f->Stato, TStatoFattRa::Consultazione);
}

// The lock taken by ButtonEdit has to outlast a refused store and a refused close, and to end with
// Annulla. The second user's failed attempts prove that it is held, the last and successful one
// that it was released.
TEST_F(FattRaFormTest, EditingLocksRowRefusesLettersAndClose)
{
    plat::ScriptedMessages m;
    auto f = finestra();
    ASSERT_TRUE(f->SelezionaFattRa(QStringLiteral("2")));
    f->FrameFattRaEdit1->ButtonEdit->click();
    ASSERT_EQ(f->Stato, TStatoFattRa::Editazione);
    EXPECT_EQ(f->FrameFattRaEdit2->Campi[QStringLiteral("NUMEROFATTURA")]->text(), QStringLiteral("B7/24"));

    // A second user cannot take the row meanwhile.
    TDataModuleContabF secondo(a.contesto(a.secondoUtente));
    EXPECT_FALSE(secondo.CheckLockFattRa(QStringLiteral("2"), true));

    // Letters in an amount stop the store, and the message names the field to correct.
    f->FrameFattRaEdit2->EditCompensi->setText(QStringLiteral("dieci"));
    f->FrameFattRaEdit2->ButtonMemorizza->click();
    EXPECT_EQ(m.texts(), QStringList{QStringLiteral("Specificare un valore valido per Compensi")});
    EXPECT_EQ(f->Stato, TStatoFattRa::Editazione);
    EXPECT_FALSE(secondo.CheckLockFattRa(QStringLiteral("2"), true));  // still held after the refusal

    m.clear();
    EXPECT_FALSE(f->close());
    EXPECT_EQ(m.texts(),
              QStringList{QStringLiteral("Memorizzare o annullare le modifiche in corso prima di chiudere la finestra")});

    f->FrameFattRaEdit2->ButtonAnnulla->click();
    // Annulla on an edited row, unlike on a new one, deletes nothing.
    EXPECT_EQ(conta(), QStringLiteral("2"));
    EXPECT_TRUE(secondo.CheckLockFattRa(QStringLiteral("2"), true));
    // The check above took the lock itself, so it has to be given back.
    secondo.CheckLockFattRa(QStringLiteral("2"), false);
}

// The windows sharing the context (the journal, the customer window that
// opened it) keep their lists open while the register refreshes its own.
TEST_F(FattRaFormTest, RefreshingTheListLeavesTheContextsOtherListsOpen)
{
    plat::ScriptedMessages m;
    TTabXForm* ctx = *slot;
    plat::Query altra(&ctx->IBDatabase1, &ctx->IBTransaction1);
    // This query shares the window's transaction. A refresh that ended the transaction would close
    // this list too, which active() below would show.
    ctx->IBTransaction1.startIfNeeded();
    altra.setSql(QStringLiteral("SELECT CODICE FROM FORNITO ORDER BY CODICE"));
    altra.open();
    auto f = finestra();
    ASSERT_TRUE(f->SelezionaFattRa(QStringLiteral("2")));
    f->FrameFattRaEdit1->ButtonEdit->click();
    f->FrameFattRaEdit2->EditCompensi->setText(QStringLiteral("100"));
    f->FrameFattRaEdit2->ButtonMemorizza->click();
    EXPECT_EQ(f->Stato, TStatoFattRa::Consultazione);
    EXPECT_EQ(a.val(QStringLiteral("SELECT COMPENSI FROM FATTRA WHERE ID = 2")), QStringLiteral("100"));
    EXPECT_TRUE(altra.active());
    // The list must be not just open but still on the record it was left on, the first by CODICE.
    EXPECT_EQ(altra.fieldByName(QStringLiteral("CODICE")).asString(), QStringLiteral("2000"));
}

TEST_F(FattRaFormTest, EditOfRowHeldByAnotherUserIsRefused)
{
    TDataModuleContabF secondo(a.contesto(a.secondoUtente));
    // The lock is taken before the register opens. The row can still be listed and selected; only
    // the edit command is refused.
    ASSERT_TRUE(secondo.CheckLockFattRa(QStringLiteral("1"), true));
    plat::ScriptedMessages m;
    auto f = finestra();
    ASSERT_TRUE(f->SelezionaFattRa(QStringLiteral("1")));
    f->FrameFattRaEdit1->ButtonEdit->click();
    EXPECT_EQ(m.texts(), QStringList{kInUso});
    EXPECT_EQ(f->Stato, TStatoFattRa::Consultazione);
    secondo.CheckLockFattRa(QStringLiteral("1"), false);
}

TEST_F(FattRaFormTest, SearchCriteriaAndFilterDate)
{
    plat::ScriptedMessages m;
    auto f = finestra();
    TFattRaRicercheFrame* r = f->FattRaRicercheFrame1;
    f->FrameFattRaEdit1->ButtonRicerche->click();
    // CONTAINING finds the text anywhere in the number: 7 is in B7/24 and not in A12. The
    // criterion on ID drops out because x is no integer, so EditSelezione lists a single
    // condition.
    r->EditNumeroFattura->setText(QStringLiteral("7"));
    r->EditID->setText(QStringLiteral("x"));  // not an integer: ignored
    r->ButtonAttivaSel->click();
    ASSERT_EQ(f->QueryFattRa.recordCount(), 1);
    EXPECT_EQ(f->QueryFattRa.fieldByName(QStringLiteral("NUMEROFATTURA")).asString(), QStringLiteral("B7/24"));
    EXPECT_EQ(f->EditSelezione->text(), QStringLiteral("NUMEROFATTURA CONTAINING 7;"));
    r->ButtonAnnullaSel->click();
    EXPECT_EQ(f->QueryFattRa.recordCount(), 2);
    EXPECT_EQ(f->IdRigaCorrente(), QStringLiteral("2"));  // back on the row it stood on
    r->ButtonChiudi->click();
    EXPECT_EQ(f->NotebookFattRa->currentIndex(), 0);

    QLineEdit* filtro = f->FrameFattRaEdit1->EditFiltroDataScadVers;
    filtro->setText(QStringLiteral("16/03/2025"));
    // Stopping the timer and calling ApriRegistro directly makes the result immediate and keeps a
    // pending tick from reopening the list during the checks.
    f->TimerFiltro.stop();
    f->ApriRegistro();
    // 16/03/2025 is the due date of row 1 alone; row 2 falls due a day later.
    EXPECT_EQ(f->QueryFattRa.recordCount(), 1);
    filtro->setText(QStringLiteral("99/99/2025"));  // no date: the whole register
    f->ApriRegistro();
    EXPECT_EQ(f->QueryFattRa.recordCount(), 2);

    // An ID that is not in the register gives false and no message, so the caller has to look at
    // the result.
    EXPECT_FALSE(f->SelezionaFattRa(QStringLiteral("77")));
    EXPECT_TRUE(m.texts().isEmpty()) << m.texts().join(QLatin1Char('|')).toStdString();
}

} // namespace

// "&Fornitore" of the search page: the chosen supplier's code replaces the
// typed start and its name follows; a search closed without a choice keeps
// what was typed.
TEST_F(FattRaFormTest, SupplierLookUpOfTheSearchPage)
{
    plat::ScriptedMessages m;
    auto f = finestra();
    TFattRaRicercheFrame* r = f->FattRaRicercheFrame1;
    f->FrameFattRaEdit1->ButtonRicerche->click();
    QString richiesta, risposta = QStringLiteral("2000");
    // The search is replaced by a function that records the request and answers at once. The
    // previous one is kept to be put back, because the replacement captures locals of this test by
    // reference and must not outlive them.
    auto prima = RicercaAzinelSostituibile();
    RicercaAzinelSostituibile() = [&](const QString& testo, int, QString& codice) {
        richiesta = testo;
        codice = risposta;
        return true;
    };
    r->EditFornitore->setText(QStringLiteral("20"));
    r->ButtonFornitore->click();
    EXPECT_TRUE(richiesta.contains(QStringLiteral("<NomeTabella>FORNITO</NomeTabella>"))) << richiesta.toStdString();
    EXPECT_TRUE(richiesta.contains(QStringLiteral("<ValoreCampo>20</ValoreCampo>"))) << richiesta.toStdString();
    EXPECT_EQ(r->EditFornitore->text(), QStringLiteral("2000"));
    // The name follows after its pause.
    EXPECT_TRUE(testing_support::AttendiChe([r] { return r->StaticFornitore->text() == QStringLiteral("Fornitori Srl"); }))
        << r->StaticFornitore->text().toStdString();
    // An empty code returned with true stands for a search closed without a choice.
    risposta.clear();
    r->EditFornitore->setText(QStringLiteral("99"));
    r->ButtonFornitore->click();
    // Only EXPECTs stand between the replacement and this line, so no early return can skip
    // putting the real search back.
    RicercaAzinelSostituibile() = prima;
    EXPECT_EQ(r->EditFornitore->text(), QStringLiteral("99"));
    EXPECT_TRUE(m.texts().isEmpty()) << m.texts().join(QLatin1Char('|')).toStdString();
}

TEST_F(FattRaFormTest, AReadOnlyProfileConsultsWithTheWriteCommandsOff)
{
    const int lettore = a.inst.addUser(QStringLiteral("lettore"), QString(), 150);
    // Slot and module are replaced before the window is built, so that it opens with the new
    // user's rights.
    slot = a.contesto(lettore);
    modulo = std::make_unique<TDataModuleContabF>(slot);
    auto f = finestra();
    TFattRaEdit1Frame* d = f->FrameFattRaEdit1;
    for (QPushButton* b : {d->ButtonNuovo, d->ButtonEdit, d->ButtonElimina, d->ButtonGiroRitenuta,
                           d->ButtonGiroRitenutaMassivo})
        EXPECT_FALSE(b->isEnabled()) << b->text().toStdString();
    EXPECT_TRUE(d->ButtonRicerche->isEnabled());
    // Reached anyway, the commands refuse and write nothing.
    plat::ScriptedMessages msg;
    // click() does nothing on a disabled button, so the handlers are called directly to reach
    // their own check.
    f->NuovoClick();
    f->EditClick();
    f->EliminaClick();
    // One refusal for each command; Elimina does not get as far as its question.
    EXPECT_EQ(msg.texts(), QStringList(3, QStringLiteral("Utente non abilitato alla modifica")));
    EXPECT_EQ(conta(), QStringLiteral("2"));
    EXPECT_EQ(f->Stato, TStatoFattRa::Consultazione);
}
