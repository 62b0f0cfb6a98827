// The instalment query window: its four forms, the header commands with the
// header lock between two users, the header form's checks and what it
// stores, the reminders' checks, closing, and the unpaid-bill mode the
// journal opens through the registry.
#include <gtest/gtest.h>

#include <QCheckBox>
#include <QComboBox>
#include <QCoreApplication>
#include <QElapsedTimer>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QStackedWidget>
#include <deque>
#include <memory>
#include <optional>

#include "accounting/instalments/IntScadForm.h"
#include "accounting/instalments/IntScadFrames.h"
#include "accounting/journal/FinestreStrumenti.h"
#include "framework/context/TabXForm.h"
#include "framework/ui/dialogs/EditData.h"
#include "framework/ui/register/Registro.h"
#include "platform/ui/Form.h"
#include "platform/ui/Messages.h"
#include "testing/accounting/ArchivioContabilita.h"

using namespace warf;
using testing_support::ArchivioContabilita;

// Messages readable in a failure.
void PrintTo(const QString& s, std::ostream* os) { *os << '"' << s.toStdString() << '"'; }

namespace {

// Expected in two situations: another user holds the header, or the header's row is gone when the
// window tries to store it. One text covers both, so the tests tell them apart only by how they
// set the scene.
const QString kInUso = QStringLiteral(
    "Attenzione: l'interrogazione selezionata è in uso da parte di un altro utente o è già stata eliminata");

// Shared fixture: googletest builds a new one for each test, so each starts from its own archive
// object and rows inserted by one test are not counted on by another. Tests put headers in by SQL,
// drive the window through its buttons, and read the result back from the table rather than from
// the window alone.
class IntScadFormTest : public ::testing::Test {
protected:
    // Runs after the archive member is built, which the context needs. Windows made without an
    // explicit context work as this user.
    void SetUp() override { slot = a.contesto(a.utente); }

    // The caller owns the window. Passing the context of a second user gives a second window on
    // the same archive, which is how the lock tests get two users at once.
    std::unique_ptr<TIntScadForm> finestra(int tipo = 0, bool storico = false, TTabXForm** contesto = nullptr)
    {
        return std::make_unique<TIntScadForm>(nullptr, contesto ? contesto : slot, tipo, storico);
    }
    // A header with that ID and title and the given other columns.
    void testata(int id, const QString& titolo, const QString& colonne = {}, const QString& valori = {})
    {
        // Columns and values must match in number and order. testata(2, "Nessuno", "CODICECLIFOR",
        // "'1001'") becomes INSERT INTO INTSCAC (ID, TITOLO, CODICECLIFOR) VALUES (2, 'Nessuno',
        // '1001'). Text goes in as it stands, so callers quote their own string values and keep
        // apostrophes out of titles. It fills the current customers' table only.
        a.sql(QStringLiteral("INSERT INTO INTSCAC (ID, TITOLO%1) VALUES (%2, '%3'%4)")
                  .arg(colonne.isEmpty() ? QString() : QStringLiteral(", ") + colonne)
                  .arg(id)
                  .arg(titolo)
                  .arg(valori.isEmpty() ? QString() : QStringLiteral(", ") + valori));
    }
    // "&Nuovo" with the titles typed in turn (nullopt: the box cancelled).
    void nuovo(TIntScadForm& f, std::deque<std::optional<QString>> titoli)
    {
        // The driver must exist before the click below, because the box is modal and the click
        // returns only once the input is over. Each run of the lambda uses up one title; its
        // ASSERTs leave the lambda, not the test.
        plat::ModalDriver driver([&](plat::Form& form) {
            auto* box = qobject_cast<TInputQueryForm*>(&form);
            ASSERT_NE(box, nullptr) << form.windowTitle().toStdString();
            EXPECT_EQ(box->caption(), QStringLiteral("Nuova interrogazione"));
            // Fails when the window asks more often than the test foresaw, before front() is
            // called on an empty queue.
            ASSERT_FALSE(titoli.empty());
            const std::optional<QString> t = titoli.front();
            titoli.pop_front();
            if (!t) {
                box->ButtonCancel->click();
                return;
            }
            box->EditValore->setText(*t);
            box->ButtonOk->click();
        });
        f.FrameIntScadEdit1_1->ButtonNuovo->click();
        // Titles left over mean the window asked fewer times than expected, for instance by
        // accepting a title it should have refused.
        EXPECT_TRUE(titoli.empty());
    }
    void edita(TIntScadForm& f, int id)
    {
        // The edit command works on the current row, so the list is moved to the wanted ID first.
        // Whether the edit really began is left to the caller, who checks ModoTestata or the
        // messages.
        f.IntScad_RiapriSu(QString::number(id));
        f.FrameIntScadEdit1_1->ButtonEdit->click();
    }
    QString colonna(const char* c, int id)
    {
        // The cast lets numbers, dates and texts all be compared as strings, and COALESCE turns a
        // missing value into the word NULL, so a test can tell it from an empty text or a 0.
        return a.val(QStringLiteral("SELECT COALESCE(CAST(%1 AS VARCHAR(40)), 'NULL') FROM INTSCAC WHERE ID = %2")
                         .arg(QLatin1String(c))
                         .arg(id));
    }

    // Outlives the windows, which are locals of the test bodies and are destroyed before the
    // fixture's members.
    ArchivioContabilita a;
    TTabXForm** slot = nullptr;
};

// Runs the four combinations of person type and history flag through the same checks.
TEST_F(IntScadFormTest, QuattroFinestre)
{
    struct Caso {
        int tipo;
        bool storico;
        const char* titolo;
        const char* tabella;
        // The second and third numbers are checked twice, on the window and on the grid that has
        // to carry them: testate on the header grid, sessione on the grid of the editing session.
        int finestra, testate, sessione;
        const char* persona;
    };
    // The twelve numbers run from 25 to 36 with no repeat, so a value swapped between two windows,
    // or between two fields of one window, makes the test fail.
    const Caso casi[] = {
        {0, false, "Interrogazioni scadenze clienti - Utente: ", "INTSCAC", 31, 32, 33, "Cod. Cliente"},
        {0, true, "Storico interrogazioni scadenze clienti - Utente: ", "STOSCACLIT", 25, 26, 27, "Cod. Cliente"},
        {1, false, "Interrogazioni scadenze fornitori - Utente: ", "INTSCAF", 34, 35, 36, "Cod. Fornitore"},
        {1, true, "Storico interrogazioni scadenze fornitori - Utente: ", "STOSCAFORT", 28, 29, 30, "Cod. Fornitore"},
    };
    for (const Caso& c : casi) {
        auto f = finestra(c.tipo, c.storico);
        const std::string nome = c.tabella;
        EXPECT_EQ(f->caption(), QLatin1String(c.titolo) + (*slot)->GetNomeUser() + QStringLiteral(" - Ditta: ") +
                                    (*slot)->Ditta)
            << nome;
        EXPECT_EQ(f->TabellaInterrogazioni, QLatin1String(c.tabella)) << nome;
        EXPECT_EQ(f->SituazioneFinestra, c.finestra) << nome;
        EXPECT_EQ(f->SituazioneTestate, c.testate) << nome;
        EXPECT_EQ(f->SituazioneSessione, c.sessione) << nome;
        EXPECT_EQ(f->IntScad_Grid->Situazione(), c.testate) << nome;
        EXPECT_EQ(f->EditaScad_Grid->Situazione(), c.sessione) << nome;
        EXPECT_EQ(f->DataUltimaRegistrazione, QDate::currentDate()) << nome;
        TIntScadEdit1Frame* b = f->FrameIntScadEdit1_1;
        EXPECT_EQ(b->ButtonCodicePersona->text(), QLatin1String(c.persona)) << nome;
        // Enabling the page never brings the history window's commands back.
        b->AbilitaControlli(true);
        for (QPushButton* p : {b->ButtonNuovo, b->ButtonElimina, b->ButtonEdit, b->ButtonStoricizza})
            EXPECT_EQ(p->isEnabled(), !c.storico) << nome << " " << p->text().toStdString();
        // Printing is the counterpart of the loop above: it must stay available in the history
        // windows too.
        EXPECT_TRUE(b->ButtonStampa->isEnabled()) << nome;
        EXPECT_EQ(b->ButtonEditaScadenze->text(),
                  c.storico ? QStringLiteral("&Dettagli scad.") : QStringLiteral("E&dita scadenze"))
            << nome;
    }
}

// Follows a new header from the title box to its removal, with a second user trying to take it in
// between.
TEST_F(IntScadFormTest, NuovoChiedeUnTitoloValidoEAnnullaLoElimina)
{
    // Serves twice: as the title that is already taken, and as the one row that must be left at
    // the end.
    testata(100, QStringLiteral("Usato"));
    auto f = finestra();
    plat::ScriptedMessages m;
    // Exactly at the limit of 40, while the first title tried has 41, so both sides of the
    // boundary are covered.
    const QString quaranta(40, QLatin1Char('x'));
    // Three refusals and then an accepted title: 41 characters, a duplicate, an empty text, 40
    // characters. The messages below must come in that same order, one for each refusal.
    nuovo(*f, {QString(41, QLatin1Char('x')), QStringLiteral("Usato"), QString(), quaranta});
    EXPECT_EQ(m.texts(), (QStringList{QStringLiteral("Attenzione: il titolo inserito è troppo lungo (max 40 car.)"),
                                      QStringLiteral("Attenzione: il titolo inserito è già stato usato"),
                                      QStringLiteral("Attenzione: è necessario inserire un titolo")}));
    // ModoTestata is 1 for a header being made, 2 for an existing one being edited and 0 when
    // browsing. The test stops here if it is not 1, since the ID read next would mean nothing.
    ASSERT_EQ(f->ModoTestata, 1);
    const int id = f->IDInterrogazione.toInt();
    // The row is in the table as soon as the title is accepted, before anything is saved. That is
    // why cancelling has to delete it.
    EXPECT_EQ(a.val(QStringLiteral("SELECT TITOLO FROM INTSCAC WHERE ID = %1").arg(id)), quaranta);
    EXPECT_EQ(f->FrameIntScadEdit2_1->EditTitolo->text(), quaranta);
    EXPECT_EQ(f->FrameIntScadEdit2_1->EditDataStampa->text(), QDate::currentDate().toString(QStringLiteral("dd/MM/yyyy")));
    EXPECT_EQ(f->NotebookIntScad->currentIndex(), 1);
    // With the grid disabled the current row cannot be changed from it while the header is being
    // edited.
    EXPECT_FALSE(f->IntScad_Grid->isEnabled());

    // A second user cannot edit the header being made.
    {
        // The inner scope destroys the second window before the first user goes on.
        auto g = finestra(0, false, a.contesto(a.secondoUtente));
        m.clear();
        edita(*g, id);
        EXPECT_EQ(m.texts(), QStringList{kInUso});
        EXPECT_EQ(g->ModoTestata, 0);
    }

    m.clear();
    f->FrameIntScadEdit2_1->ButtonAnnulla->click();
    // Cancelling a new header asks for no confirmation and reports no error.
    EXPECT_TRUE(m.texts().isEmpty()) << m.texts().join(QLatin1Char('|')).toStdString();
    EXPECT_EQ(a.val(QStringLiteral("SELECT COUNT(*) FROM INTSCAC WHERE ID = %1").arg(id)), QStringLiteral("0"));
    EXPECT_EQ(f->ModoTestata, 0);
    EXPECT_TRUE(f->IntScad_Grid->isEnabled());

    // A cancelled box makes nothing.
    nuovo(*f, {std::nullopt});
    EXPECT_EQ(f->ModoTestata, 0);
    // The one row is "Usato": neither the cancelled header nor the cancelled box has left anything
    // behind.
    EXPECT_EQ(a.val(QStringLiteral("SELECT COUNT(*) FROM INTSCAC")), QStringLiteral("1"));
}

// Proves the order of the checks, not only their presence, by keeping the later fields wrong while
// one check at a time is being tested.
TEST_F(IntScadFormTest, LaTestataSiControllaNellOrdine)
{
    testata(1, QStringLiteral("Scadenze di marzo"));
    testata(2, QStringLiteral("Altra"));
    auto f = finestra();
    TIntScadEdit2Frame* e = f->FrameIntScadEdit2_1;
    // One wrong value and the message it must cause. A field with two checks appears twice, first
    // with a malformed code and then with a well-formed one that does not exist.
    struct Campo {
        QLineEdit* edit;
        const char* sbagliato;
        const char* messaggio;
    };
    // In the order of the checks; each case also spoils every later field.
    const std::vector<Campo> campi = {
        {e->EditDataStampa, "31/02/2025", "Attenzione: impostare una data valida per Data stampa"},
        {e->EditDataScadenzaIniziale, "1/13/2025", "Attenzione: impostare una data valida per Data scadenza inizio"},
        {e->EditDataScadenzaFinale, "xx", "Attenzione: impostare una data valida per Data scadenza fine"},
        {e->EditDataDocumentoIniziale, "32/01/2025", "Attenzione: impostare una data valida per Data documento inizio"},
        {e->EditDataDocumentoFinale, "00/00/0000", "Attenzione: impostare una data valida per Data documento fine"},
        {e->EditCodicePersona, "9999", "Attenzione: il cliente impostato non esiste"},
        {e->EditCodiceBanca, "12a", "Attenzione: impostare un codice valido per Banca"},
        {e->EditCodiceBanca, "99", "Attenzione: la banca impostata non esiste"},
        {e->EditCodicePagamento, "2,5", "Attenzione: impostare un codice valido per Pagamento"},
        {e->EditCodicePagamento, "99", "Attenzione: il pagamento impostato non esiste"},
        {e->EditCodiceNsBanca, "1b", "Attenzione: impostare un codice valido per Cod. Ns. Banca"},
        {e->EditCodiceNsBanca, "99", "Attenzione: la ns. banca impostata non esiste"},
        {e->EditTitolo, "", "Attenzione: specificare un titolo"},
        {e->EditTitolo, "Altra", "Attenzione: il titolo inserito è già stato usato"},
    };
    plat::ScriptedMessages m;
    edita(*f, 1);
    ASSERT_EQ(f->ModoTestata, 2);
    // At step i the earlier fields are good and the rest are wrong, so a single message proves
    // that check i comes first. The bank shows why the inner condition is needed: at step 6 it
    // gets "12a", and step 7's "99" must not overwrite it. At step 0 both are written and "99"
    // stays, which does no harm because the print date fails before it.
    for (size_t i = 0; i < campi.size(); ++i) {
        // A field with two checks is spoiled by its own case only.
        for (size_t k = i; k < campi.size(); ++k)
            if (k == i || campi[k].edit != campi[i].edit) campi[k].edit->setText(QLatin1String(campi[k].sbagliato));
        m.clear();
        e->ButtonMemorizza->click();
        EXPECT_EQ(m.texts(), QStringList{QString::fromUtf8(campi[i].messaggio)}) << i;
        // A refused save must keep the window in edit mode with the wrong text still in its field,
        // so the user can correct it.
        EXPECT_EQ(f->ModoTestata, 2) << i;
        EXPECT_EQ(campi[i].edit->text(), QLatin1String(campi[i].sbagliato)) << i;
        // Corrected for the next case.
        const char* buono = campi[i].edit == e->EditTitolo                                   ? "Scadenze di marzo"
                            : campi[i].edit == e->EditCodicePersona                          ? "1000"
                            : campi[i].edit == e->EditCodiceBanca || campi[i].edit == e->EditCodiceNsBanca ? "1"
                            : campi[i].edit == e->EditCodicePagamento                        ? "2"
                                                                                             : "15/03/2025";
        campi[i].edit->setText(QLatin1String(buono));
    }
    // After fourteen refused saves the customer code is still unset in the table, although the
    // field has held a good one since step 5.
    EXPECT_EQ(colonna("CODICECLIFOR", 1), QStringLiteral("NULL"));
    m.clear();
    e->ButtonMemorizza->click();
    EXPECT_TRUE(m.texts().isEmpty()) << m.texts().join(QLatin1Char('|')).toStdString();
    EXPECT_EQ(f->ModoTestata, 0);
    EXPECT_EQ(colonna("CODICECLIFOR", 1), QStringLiteral("1000"));
    EXPECT_EQ(colonna("CODICEBANCA", 1), QStringLiteral("1"));
    EXPECT_EQ(colonna("CODICEPAGAMENTO", 1), QStringLiteral("2"));
    // Typed as 15/03/2025, stored as a date and read back in year-month-day form.
    EXPECT_EQ(colonna("DATASCADENZAINIZIALE", 1), QStringLiteral("2025-03-15"));
    EXPECT_EQ(f->FrameIntScadEdit1_1->EditTitolo->text(), QStringLiteral("Scadenze di marzo"));
}

// Starts from a row with out-of-range choices, changes part of it and checks column by column what
// is written back.
TEST_F(IntScadFormTest, CosaMemorizzaLaTestata)
{
    // Values outside the known ones: shown as the first item, stored as it.
    testata(1, QStringLiteral("Fuori scala"),
            QStringLiteral("TIPOREPORT, ORDINAMENTO, SELEZIONE, SELEZIONE1, DATASCADENZAINIZIALE, CODICECLIFOR, "
                           "CODICEBANCA, CODICETIPOPAGAMENTO"),
            QStringLiteral("7, 1, 9, 2, '2025-01-01', '1000', 1, 2"));
    auto f = finestra();
    TIntScadEdit2Frame* e = f->FrameIntScadEdit2_1;
    plat::ScriptedMessages m;
    edita(*f, 1);
    // The row holds 9 here and 7 for the report type; both fall back to index 0.
    EXPECT_EQ(e->RadioSelezione->ItemIndex(), 0);
    EXPECT_EQ(e->RadioTipoReport->ItemIndex(), 0);
    EXPECT_EQ(e->ComboTipoPagamento->currentText(), QStringLiteral("Ricevuta bancaria"));
    // Emptied fields store NULL; "Totali" fixes the order on the due date.
    e->EditDataScadenzaIniziale->clear();
    e->EditCodicePersona->clear();
    e->EditCodiceBanca->clear();
    // Puts the order on an item other than the first, so that the return to index 0 below can only
    // come from choosing the report type.
    e->RadioOrdinamento->Voce(1)->click();
    e->RadioTipoReport->Voce(2)->click();
    EXPECT_FALSE(e->RadioOrdinamento->isEnabled());
    EXPECT_EQ(e->RadioOrdinamento->ItemIndex(), 0);
    e->CheckNoteCreditoDetr->setChecked(true);
    e->ButtonMemorizza->click();
    EXPECT_TRUE(m.texts().isEmpty()) << m.texts().join(QLatin1Char('|')).toStdString();
    EXPECT_EQ(colonna("TITOLO", 1), QStringLiteral("Fuori scala"));
    // Not all choices are stored alike. Here index 0 is stored as 1 and report index 2 as 3, while
    // the order is stored as its plain index, 0.
    EXPECT_EQ(colonna("SELEZIONE", 1), QStringLiteral("1"));
    // Never touched in this test: the save must carry the loaded value through unchanged, as it
    // must for the payment type below.
    EXPECT_EQ(colonna("SELEZIONE1", 1), QStringLiteral("2"));
    EXPECT_EQ(colonna("TIPOREPORT", 1), QStringLiteral("3"));
    EXPECT_EQ(colonna("ORDINAMENTO", 1), QStringLiteral("0"));
    EXPECT_EQ(colonna("NOTECREDITODETR", 1), QStringLiteral("1"));
    EXPECT_EQ(colonna("CODICETIPOPAGAMENTO", 1), QStringLiteral("2"));
    // The first three were filled or emptied by the test; the last two had no value from the start
    // and must not gain one by saving.
    for (const char* c : {"DATASCADENZAINIZIALE", "CODICECLIFOR", "CODICEBANCA", "DATASTAMPA", "CODICENSBANCA"})
        EXPECT_EQ(colonna(c, 1), QStringLiteral("NULL")) << c;
    // The browse frame shows what was stored.
    EXPECT_EQ(f->FrameIntScadEdit1_1->RadioTipoReport->ItemIndex(), 2);
    // The rule that locks the order for this report type holds in the browse frame as well.
    EXPECT_FALSE(f->FrameIntScadEdit1_1->RadioOrdinamento->isEnabled());
    EXPECT_EQ(f->FrameIntScadEdit1_1->StaticTipoPagamento->text(), QStringLiteral("Ricevuta bancaria"));
}

TEST_F(IntScadFormTest, ICodiciScrittiSiDecodificanoDopoUnaPausa)
{
    auto f = finestra();
    TIntScadEdit2Frame* e = f->FrameIntScadEdit2_1;
    // Timers fire only when events are processed, so this turns the event loop until the given
    // timer stops, for two seconds at most. A timer that never stops therefore ends in a failed
    // check rather than a hang, and one that is not running returns at once.
    auto attendi = [](QTimer& t) {
        QElapsedTimer orologio;
        orologio.start();
        while (t.isActive() && orologio.elapsed() < 2000) QCoreApplication::processEvents(QEventLoop::AllEvents, 20);
    };
    e->EditCodicePersona->setText(QStringLiteral("1000"));
    e->EditCodiceBanca->setText(QStringLiteral("1"));
    e->EditCodicePagamento->setText(QStringLiteral("2"));
    // No events have been processed since the text was set, so the timer cannot have fired and the
    // name must still be empty.
    EXPECT_TRUE(e->StaticRagSoc->text().isEmpty());
    attendi(e->TimerCodicePersona);
    attendi(e->TimerCodiceBanca);
    attendi(e->TimerCodicePagamento);
    EXPECT_EQ(e->StaticRagSoc->text(), QStringLiteral("Rossi Spa"));
    EXPECT_EQ(e->StaticBanca->text(), QStringLiteral("Banca del Tirreno"));
    EXPECT_EQ(e->StaticPagamento->text(), QStringLiteral("Ricevuta bancaria 30/60 gg d.f.f.m."));
    // A change empties the name at once; a code that is no number is not decoded.
    e->EditCodiceBanca->setText(QStringLiteral("1a"));
    EXPECT_TRUE(e->StaticBanca->text().isEmpty());
    // Checking again after the pause shows that the decoding itself leaves the name empty for
    // "1a", not just the change of text.
    attendi(e->TimerCodiceBanca);
    EXPECT_TRUE(e->StaticBanca->text().isEmpty());
}

// A save can fail in the database after the form's own checks have passed. The header, the typed
// values and the hold on the header must all survive that.
TEST_F(IntScadFormTest, UnaTestataNuovaNonSalvataRestaConQuantoScritto)
{
    // The archive refuses bank 1 on a header: the update fails.
    a.sql(QStringLiteral("ALTER TABLE INTSCAC ADD CONSTRAINT PROVA_BANCA CHECK (CODICEBANCA IS NULL OR CODICEBANCA <> 1)"));
    auto f = finestra();
    plat::ScriptedMessages m;
    nuovo(*f, {QStringLiteral("Nuova")});
    ASSERT_EQ(f->ModoTestata, 1);
    const int id = f->IDInterrogazione.toInt();
    TIntScadEdit2Frame* e = f->FrameIntScadEdit2_1;
    e->EditCodiceBanca->setText(QStringLiteral("1"));
    e->EditCodicePersona->setText(QStringLiteral("1000"));
    e->ButtonMemorizza->click();
    // Stops the test here if there is no message, since the next line reads the first one. Only
    // its beginning is compared, because the rest follows from the error.
    ASSERT_EQ(m.texts().size(), 1);
    EXPECT_TRUE(m.texts()[0].startsWith(QStringLiteral("Errore interno durante il salvataggio dei dati:\r")))
        << m.texts()[0].toStdString();
    // Still 1 rather than 0 or 2: the header counts as new, so the user can correct and save
    // again.
    EXPECT_EQ(f->ModoTestata, 1);
    EXPECT_EQ(e->EditCodicePersona->text(), QStringLiteral("1000"));
    // The failed update has not removed the row made when the title was accepted.
    EXPECT_EQ(colonna("TITOLO", id), QStringLiteral("Nuova"));
    // Still this user's: another cannot take it.
    {
        // The failed save must not have released the header, so the second user gets the same
        // refusal as before a save.
        auto g = finestra(0, false, a.contesto(a.secondoUtente));
        m.clear();
        edita(*g, id);
        EXPECT_EQ(m.texts(), QStringList{kInUso});
    }
    // Corrected, it is stored.
    e->EditCodiceBanca->clear();
    m.clear();
    e->ButtonMemorizza->click();
    EXPECT_TRUE(m.texts().isEmpty()) << m.texts().join(QLatin1Char('|')).toStdString();
    EXPECT_EQ(colonna("CODICECLIFOR", id), QStringLiteral("1000"));

    // A header gone meanwhile is not stored into nothing.
    edita(*f, id);
    ASSERT_EQ(f->ModoTestata, 2);
    // Gives up the hold taken by the edit before the row is deleted behind the window's back.
    f->BloccaTestata(QString::number(id), false);
    a.sql(QStringLiteral("DELETE FROM INTSCAC WHERE ID = %1").arg(id));
    // Reads the list again, so the header is missing there too while the window is still in edit
    // mode.
    f->IntScad_Aggiorna();
    m.clear();
    e->ButtonMemorizza->click();
    // An UPDATE on a missing row changes nothing and raises no SQL error, so the window has to
    // notice the loss itself. It stays in edit mode and the typed values are not dropped.
    EXPECT_EQ(m.texts(), QStringList{kInUso});
    EXPECT_EQ(f->ModoTestata, 2);
}

// Covers the refusal, the confirmation and the empty list that follows.
TEST_F(IntScadFormTest, EliminaChiedeConferma)
{
    testata(1, QStringLiteral("Da eliminare"));
    auto f = finestra();
    plat::ScriptedMessages m;
    f->IntScad_RiapriSu(QStringLiteral("1"));
    // The answer is set before the click because the question is asked, and answered, while the
    // click is running.
    m.answer(plat::mrNo);
    f->FrameIntScadEdit1_1->ButtonElimina->click();
    EXPECT_EQ(m.texts(), QStringList{QStringLiteral("Confermare l'eliminazione dell'interrogazione?")});
    EXPECT_EQ(a.val(QStringLiteral("SELECT COUNT(*) FROM INTSCAC")), QStringLiteral("1"));
    m.answer(plat::mrYes);
    f->FrameIntScadEdit1_1->ButtonElimina->click();
    EXPECT_EQ(a.val(QStringLiteral("SELECT COUNT(*) FROM INTSCAC")), QStringLiteral("0"));
    // The only header is gone by now, so both commands must stop at the same message instead of
    // working on an empty list.
    m.clear();
    f->FrameIntScadEdit1_1->ButtonElimina->click();
    f->FrameIntScadEdit1_1->ButtonEdit->click();
    EXPECT_EQ(m.texts(), (QStringList{QStringLiteral("Nessuna interrogazione selezionata"),
                                      QStringLiteral("Nessuna interrogazione selezionata")}));
}

// The reminders go out only for a customer header that finds at least one instalment.
TEST_F(IntScadFormTest, SegnalazioniMailControllaPrimaDiComporre)
{
    // Header 1 selects customer 1000's instalments (the archive has three),
    // header 2 a customer with none.
    testata(1, QStringLiteral("Rossi"), QStringLiteral("CODICECLIFOR, SELEZIONE, SELEZIONE1"), QStringLiteral("'1000', 4, 2"));
    testata(2, QStringLiteral("Nessuno"), QStringLiteral("CODICECLIFOR"), QStringLiteral("'1001'"));
    int chiamate = 0;
    QString composta;
    auto f = finestra();
    // Takes the place of the step that composes the reminders: it counts the calls and keeps the
    // SQL it was handed, so the test sees whether the checks let a header through.
    f->SegnalazioniMail = [&](TIntScadForm&, const TComposizione& c) {
        ++chiamate;
        composta = c.Sql();
    };
    plat::ScriptedMessages m;
    f->IntScad_RiapriSu(QStringLiteral("2"));
    f->FrameIntScadEdit1_1->ButtonSegnalazioniMail->click();
    EXPECT_EQ(m.texts(), QStringList{QStringLiteral(
                             "Non sono state trovate scadenze con i criteri impostati nell'interrogazione corrente")});
    f->IntScad_RiapriSu(QStringLiteral("1"));
    f->FrameIntScadEdit1_1->ButtonSegnalazioniMail->click();
    // One call after two clicks: the header without instalments never got this far.
    EXPECT_EQ(chiamate, 1);
    EXPECT_TRUE(composta.contains(QStringLiteral("SCADCLI"))) << composta.toStdString();
    // The count agrees with the three instalments of customer 1000 that header 1 selects.
    EXPECT_EQ(f->EditaSca_ConteggioInterrogazione(false), 3);

    auto fornitori = finestra(1);
    m.clear();
    // Suppliers are refused for the kind of window.
    fornitori->FrameIntScadEdit1_1->ButtonSegnalazioniMail->click();
    EXPECT_EQ(m.texts(), QStringList{QStringLiteral("Funzione non disponibile per le scadenze fornitori")});
}

// Two states block closing, each with its own message: an open editing session and a header in
// edit mode. Once both are over, the window closes.
TEST_F(IntScadFormTest, NonSiChiudeDuranteUnaSessioneOUnaModifica)
{
    testata(1, QStringLiteral("Una"));
    auto f = finestra();
    // The window must be shown first, because the test judges a refused or accepted close by
    // isVisible().
    f->show();
    plat::ScriptedMessages m;
    f->SettaPagina(1);
    f->close();
    EXPECT_TRUE(f->isVisible());
    EXPECT_EQ(m.texts(), QStringList{QStringLiteral("Non è possibile chiudere in questo modo la finestra durante una "
                                                    "sessione di editazione: terminare prima la sessione")});
    // The proper way out of a session: it brings back the first page and leaves the window open.
    f->FineSessione();
    EXPECT_EQ(f->NotebookScad->currentIndex(), 0);
    edita(*f, 1);
    m.clear();
    f->close();
    EXPECT_TRUE(f->isVisible());
    EXPECT_EQ(m.texts(), QStringList{QStringLiteral("Memorizzare o annullare le modifiche in corso prima di chiudere la finestra")});
    // Cancelling the edit of an existing header keeps its row, unlike cancelling a new one, which
    // deletes it.
    f->FrameIntScadEdit2_1->ButtonAnnulla->click();
    EXPECT_EQ(colonna("TITOLO", 1), QStringLiteral("Una"));
    f->close();
    EXPECT_FALSE(f->isVisible());
}

// Opens the window as the journal does, by a request to the registry, and checks that it shows a
// single header and closes when its session ends.
TEST_F(IntScadFormTest, InsolutiDalGiornaleMostranoSoloLaLoroTestata)
{
    // The unpaid-bill header is found by the user's number with its sign changed, so user 5 would
    // have ID -5. Ordinary headers in these tests have positive IDs.
    const int id = -(*slot)->GetNumUser();
    testata(id, QStringLiteral("Insoluti (utente mario)"), QStringLiteral("CODICECLIFOR, SELEZIONE, SELEZIONE1"),
            QStringLiteral("'1000', 2, 0"));
    // A second header that must stay out of the list; without it a count of 1 would prove nothing.
    testata(7, QStringLiteral("Altra"));
    RegistraAperturaIntScad();
    // These start from values that fail the final checks, so the test cannot pass if the window is
    // never driven.
    int righe = -1;
    bool aperta = true;
    QString titolo;
    {
        // Must be in place before ApriFinestra, which runs the window modally. What is checked
        // afterwards is copied out here, while the window still exists.
        plat::ModalDriver driver([&](plat::Form& form) {
            auto* f = qobject_cast<TIntScadForm*>(&form);
            ASSERT_NE(f, nullptr) << form.windowTitle().toStdString();
            titolo = f->caption();
            righe = f->IntScad_Query.recordCount();
            EXPECT_EQ(f->IntScad_Query.fieldByName(QStringLiteral("ID")).asInteger(), id);
            EXPECT_TRUE(f->ModoInsoluti);
            // Reading the list again must not bring header 7 in: the restriction to one header has
            // to last beyond the opening.
            f->IntScad_Aggiorna();
            EXPECT_EQ(f->IntScad_Query.recordCount(), 1);
            f->SettaPagina(1);
            // In this mode the end of the session also closes the window, where an ordinary one
            // goes back to its first page.
            f->FineSessione();
            aperta = f->isVisible();
        });
        TRichiestaApertura r;
        r.SlotContesto = slot;
        r.Modo = QStringLiteral("InterrogaPerInsoluti");
        r.Codice = QString::number(id);
        r.TipoPersona = QStringLiteral("0");
        r.Valori[QStringLiteral("Storico")] = false;
        EXPECT_TRUE(ApriFinestra(Finestre::IntScadForm, r));
        EXPECT_EQ(driver.driven(), 1);
    }
    // Replaces the opener with an empty one, since the registration is not part of the fixture and
    // would otherwise remain after this test.
    RegistraApertura(Finestre::IntScadForm, {});
    EXPECT_TRUE(titolo.startsWith(QStringLiteral("Interrogazioni scadenze clienti"))) << titolo.toStdString();
    EXPECT_EQ(righe, 1);
    EXPECT_FALSE(aperta);
}

} // namespace
