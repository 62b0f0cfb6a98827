// The commands of the rows page of the customer-order window: the row
// button bar (store, cancel, delete with its padlock and log, clear,
// phrases), the closing of the rows as the order's steps with its checks
// and the automatic commitment, the sort of the rows, the order moves and
// the keys of the page; the negative-stock and second-unit checks of the
// stored order.
#include <QKeyEvent>
#include <QPushButton>
#include <QTableView>
#include <QVBoxLayout>

#include "documents/core/dialogs/Messaggi.h"
#include "documents/core/dialogs/Scelte.h"
#include "documents/core/editor/EliminazioneRighe.h"
#include "documents/core/lert/DMLert.h"
#include "documents/core/logrighe/LogEliminazioneRighe.h"
#include "documents/core/righe/DelRigheConSto.h"
#include "documents/core/righe/Frasi.h"
#include "documents/core/rows/ArticoloRiga.h"
#include "documents/core/rows/RigheDocumento.h"
#include "documents/core/rows/SceltaRiga.h"
#include "documents/customer_orders/editor/OrdCForm.h"
#include "documents/customer_orders/list/FrameOrdCEdit1.h"
#include "documents/customer_orders/rows/BarraRigheOrdC.h"
#include "documents/customer_orders/rows/ControlliRigheOrdC.h"
#include "documents/customer_orders/rows/FrameOrdCTestoEdit.h"
#include "framework/context/TabXForm.h"
#include "documents/core/editor/OrdinamentoRighe.h"
#include "framework/ui/dialogs/Avvisi.h"
#include "framework/ui/register/ApriFinestre.h"
#include "framework/ui/register/Registro.h"
#include "platform/data/MemTable.h"
#include "platform/ui/DBControls.h"
#include "platform/ui/HandlerGuard.h"

namespace warf {

namespace {

QString testo(const std::exception& e) { return QString::fromUtf8(e.what()); }

// A first row still being typed (state Insert) does not count as empty, so deleting or clearing it
// is not refused with "Nessuna riga presente".
bool vuota(plat::MemTable& t) { return t.isEmpty() && t.state() != plat::Dataset::Insert; }

} // namespace

// ---------------------------------------------------------------- the bar

void TOrdCForm::creaBarraRighe()
{
    // Building and wiring are separate steps: this one makes the bar and places it, while
    // collegaComandiRighe gives it its module and connects the buttons. Qt's parent ownership
    // destroys the bar, so nothing here deletes it.
    auto* b = new TFrameOrdCTestoButton(this);
    FrameOrdCTestoButton1 = b;
    b->setObjectName(QStringLiteral("FrameOrdCTestoButton1"));
    LayoutTestoSotto->addWidget(b);
    ComandiScrittura({b->ButtonDuplica, b->ButtonAssociaBarcode, b->ButtonBarcodeVer, b->ButtonProponiUbicazioni});
}

void TOrdCForm::collegaComandiRighe()
{
    TFrameOrdCTestoButton* b = FrameOrdCTestoButton1;
    TDataModuleLert* dm = ModuloDocumenti();
    // The context and the module go in before Inizializza is called, so the bar already holds both
    // when it initialises itself; keep this order.
    b->SlotContesto = dm->SlotContesto;
    b->ModuloDocumenti = dm;
    b->Inizializza();

    // guardato turns a member function into a callable with no arguments, so a command in the
    // table below must be a void method without parameters.
    auto guardia = [this](void (TOrdCForm::*comando)()) { return guardato(comando); };
    const std::pair<QPushButton*, void (TOrdCForm::*)()> comandi[] = {
        {b->ButtonNuovo, &TOrdCForm::FrameOrdCTestoButton1ButtonNuovoClick},
        {b->ButtonInserisci, &TOrdCForm::FrameOrdCTestoButton1ButtonInserisciClick},
        {b->ButtonMemorizza, &TOrdCForm::FrameOrdCTestoButton1ButtonMemorizzaClick},
        {b->ButtonAnnulla, &TOrdCForm::FrameOrdCTestoButton1ButtonAnnullaClick},
        {b->ButtonElimina, &TOrdCForm::FrameOrdCTestoButton1ButtonEliminaClick},
        {b->ButtonAzzera, &TOrdCForm::FrameOrdCTestoButton1ButtonAzzeraClick},
        {b->ButtonFrasi, &TOrdCForm::FrameOrdCTestoButton1ButtonFrasiClick},
        {b->ButtonChiudi, &TOrdCForm::FrameOrdCTestoEdit1ButtonChiudiClick},
        {FrameOrdCTestoEdit1->ButtonOrdinaRighe, &TOrdCForm::FrameOrdCTestoEdit1ButtonOrdinaRigheClick},
        {FrameOrdCTestoEdit1->ButtonPrimo, &TOrdCForm::FrameOrdCTestoEdit1ButtonPrimoClick},
        {FrameOrdCTestoEdit1->ButtonPrecedente, &TOrdCForm::FrameOrdCTestoEdit1ButtonPrecedenteClick},
        {FrameOrdCTestoEdit1->ButtonSuccessivo, &TOrdCForm::FrameOrdCTestoEdit1ButtonSuccessivoClick},
        {FrameOrdCTestoEdit1->ButtonUltimo, &TOrdCForm::FrameOrdCTestoEdit1ButtonUltimoClick},
    };
    // A null button is skipped, so a bar or rows frame that lacks one of them is still wired for
    // the rest.
    for (const auto& [p, comando] : comandi)
        if (p) connect(p, &QPushButton::clicked, this, guardia(comando));
    // The commands of their own windows (the wizard and the duplicate are the
    // row tools').
    collegaBarcode();
    collegaSeriali();
    collegaUbicazioniVeicoli();
    passiChiusuraOrdC();
}

void TOrdCForm::paginaTestoMostrata()
{
    // Costruito() can give null, and then there is no bar to refresh.
    TFrameOrdCTestoButton* b = FrameOrdCTestoButton1.Costruito();
    if (!b) return;
    const bool testo = NoteBook->currentIndex() == PaginaTesto;
    b->AbilitaControlli(testo);
    if (!testo) return;
    // The delete command reads this flag later: with serials on, it empties the row instead of
    // removing it.
    b->RigheConSeriali = RigheSeriali;
    // The argument is true when the rows may be written, the reverse of what the method's name
    // suggests. Read-only rows pass false, as TestoOccupato does below.
    b->ControlliSolaLettura(!TestoSolaLettura());
    PreimpostaLucchettoEliminaRighe();
    // Only the recount is guarded: a count that fails must not stop the page from being shown.
    try {
        FrameOrdCTestoEdit1->CheckRigheEliminate();
    } catch (const std::exception&) {
        // The counter stays as it was.
    }
}

void TOrdCForm::TestoOccupato(bool)
{
    // A lock refused after a store leaves the rows read-only: the bar follows.
    if (TFrameOrdCTestoButton* b = FrameOrdCTestoButton1.Costruito(); b && TestoSolaLettura()) b->ControlliSolaLettura(false);
}

// Called before a store, a phrase, an import and the closing, so that the row still being typed
// belongs to the rows those commands work on.
void TOrdCForm::chiudiRigaInCorso() { ChiudiRigaInCorso(FrameOrdCTestoEdit1->Righe()); }

// ---------------------------------------------------------------- store and cancel

void TOrdCForm::FrameOrdCTestoButton1ButtonMemorizzaClick()
{
    // The row in progress is closed before the flag is tested, because closing it can be what
    // marks the rows as changed. With the test first, a row just typed could be answered with
    // "nothing to save".
    chiudiRigaInCorso();
    if (!TestoModificato) {
        Avviso(QStringLiteral("Nessuna modifica da salvare"));
        return;
    }
    // No result comes back from the store: TestoModificato still set afterwards means that the
    // rows were not saved. CorrelazioniRimosse is then kept, and cancelling stays blocked until a
    // store succeeds.
    MemorizzaRigheClick();
    if (!TestoModificato) CorrelazioniRimosse = false;
}

// The answer is dropped, as the rows are stored by now. The closing runs the same check in the
// Domanda mode and does use its answer.
void TOrdCForm::DopoMemorizzazione(const QString&) { VerificaNegativita(TModoVerificaNegativita::Autorizzazione); }

void TOrdCForm::FrameOrdCTestoButton1ButtonAnnullaClick()
{
    if (!TestoModificato) {
        Avviso(QStringLiteral("Nessuna modifica da annullare"));
        return;
    }
    // Reloading the rows would not bring back correlations already removed, so the cancel is
    // refused until a successful store resets the flag.
    if (CorrelazioniRimosse) {
        Avviso(QStringLiteral("Sono state rimosse delle correlazioni seriali: non è possibile annullare le modifiche"));
        return;
    }
    AnnullaRigheClick();
}

// ---------------------------------------------------------------- delete and clear

TEliminazioneConStorico TOrdCForm::eliminazioneConStorico()
{
    // Built afresh for each delete or clear, so it carries the order open at that moment. The
    // callback captures the form, so the object must not outlive it.
    return {this, &cellaModulo_, ModuloDocumenti(), QString::fromLatin1(ChiaviCausaleEliminazione::OrdC), &LogRigheOrdC(),
            IdOrdC, [this] { FrameOrdCTestoEdit1->CheckRigheEliminate(); }};
}

void TOrdCForm::FrameOrdCTestoButton1ButtonEliminaClick()
{
    plat::MemTable& t = FrameOrdCTestoEdit1->Righe();
    if (vuota(t)) {
        Avviso(QStringLiteral("Nessuna riga presente"));
        return;
    }
    // A new row nothing was typed in just goes: it was never stored.
    if (t.state() == plat::Dataset::Insert && RigaSenzaDati(t)) {
        t.cancel();
        return;
    }
    // With serials the deletion goes through the history whatever EliminaConStorico() answers.
    const bool svuota = FrameOrdCTestoButton1->RigheConSeriali;
    const bool conStorico = svuota || FrameOrdCTestoButton1->EliminaConStorico();
    // The column may be missing from the table, and then the check is skipped. A null or a value
    // of blanks only counts as no production order, so such a row can be deleted.
    const plat::Field* produzione = t.findField(QStringLiteral("ID_SESS_ORD_EXP"));
    if (produzione && !produzione->isNull() && !produzione->asString().trimmed().isEmpty()) {
        MostraMsgDlgSirelo(QStringLiteral("Attenzione: Non è possibile eliminare la riga di un ordine virtuale elaborata per "
                                          "produrre un ordine di produzione.\rL'unico modo per poterla eliminare è "
                                          "l'annullamento dell'ordine di produzione correlato"),
                           0, this);
        return;
    }
    // Nothing has been touched up to here: a refusal leaves the row, its pending edit and its
    // correlations as they were.
    if (!ConfermaEliminazioneRighe(eliminazioneConStorico(), t, conStorico, false)) return;
    // Posting ends the pending edit, so both branches below start from a settled row, even when it
    // was a new one with data in it.
    if (t.isEditing()) t.post();
    if (svuota) {
        // The row keeps its number and its place; everything else goes.
        if (CorrelazioniOrdFor) RimuoviCorrelazioneRiga();
        // The emptied row must be able to take another article, so the article field is opened
        // again.
        if (TArticoloRiga* a = FrameOrdCTestoEdit1->ArticoloRiga()) a->AbilitaEditazioneArticolo(true);
        // Counted while the row still holds its data, before the fields are cleared. The argument
        // is false for this one row; the clear command passes true.
        FrameOrdCTestoEdit1->ConteggiaEliminazione(false);
        t.edit();
        // The name is compared without regard to case. A row with NRIGA 3 keeps the 3 and has null
        // in the other fields, so the numbering of the rows after it does not shift.
        for (int i = 0; i < t.fieldCount(); ++i)
            if (t.field(i)->fieldName().compare(QLatin1String("NRIGA"), Qt::CaseInsensitive) != 0) t.field(i)->clear();
        t.post();
        TestoModificato = true;
        return;
    }
    // The correlation goes first, while the row it belongs to is still the current one; after the
    // deletion the cursor would be on another row.
    if (CorrelazioniOrdFor) RimuoviCorrelazioneRiga();
    FrameOrdCTestoEdit1->EliminaRigaCorrente();
    TestoModificato = true;
}

void TOrdCForm::FrameOrdCTestoButton1ButtonAzzeraClick()
{
    plat::MemTable& t = FrameOrdCTestoEdit1->Righe();
    if (vuota(t)) {
        Avviso(QStringLiteral("Nessuna riga presente"));
        return;
    }
    // The last argument is true for the whole set of rows; the delete of a single row passes
    // false.
    if (!ConfermaEliminazioneRighe(eliminazioneConStorico(), t, FrameOrdCTestoButton1->EliminaConStorico(), true))
        return;
    // The pending row is cancelled, not posted as in the single delete: it is about to vanish with
    // the others.
    if (t.isEditing()) t.cancel();
    // The correlations and the count are handled before Svuota, while the rows they refer to still
    // exist.
    if (CorrelazioniOrdFor) RimuoviCorrelazioniTesto();
    FrameOrdCTestoEdit1->ConteggiaEliminazione(true);
    if (TTestoOrdC* r = FrameOrdCTestoEdit1->Testo()) r->Righe().Svuota();
    FrameOrdCTestoEdit1->PersonalizzaGriglia(*GridTesto);
    TestoModificato = true;
}

// ---------------------------------------------------------------- phrases

void TOrdCForm::FrameOrdCTestoButton1ButtonFrasiClick()
{
    if (TestoSolaLettura()) return;
    // The phrase is chosen before the row in progress is closed, so leaving the choice empty keeps
    // that row in edit as it was.
    const QString codice = ScegliFrase(this, &cellaModulo_);
    if (codice.isEmpty()) return;
    chiudiRigaInCorso();
    // Whether the phrase goes at the end is worked out after the row has been closed, so that row
    // is taken into account.
    FrameOrdCTestoEdit1->RiportaFrase(codice, InCodaAlleRighe(FrameOrdCTestoEdit1->Righe()));
    TestoModificato = true;
}

// ---------------------------------------------------------------- closing the rows

void TOrdCForm::passiChiusuraOrdC()
{
    // Takes the standard steps out of the list and rebuilds it in the order's own sequence. Steps
    // are found by name: a standard one not named below is dropped, and a renamed one would no
    // longer be found.
    std::vector<TPassoChiusura> standard = std::move(PassiChiusura);
    auto passo = [&](const QString& nome) {
        for (TPassoChiusura& p : standard)
            if (p.Nome == nome) return p;
        // An unknown name gives a step with no function, which is why ritorno.Esegui is tested
        // before it is called.
        return TPassoChiusura{nome, {}};
    };
    // Copied here and again into the lambda, because the local vector is gone by the time the
    // steps run.
    const TPassoChiusura ritorno = passo(QStringLiteral("Ritorno alla lista"));
    PassiChiusura = {
        // The field being typed in hands its value over first.
        {QStringLiteral("Fine modifica"),
         [this] {
             // Reset at each closing: a false left by an earlier failed one would otherwise block
             // the return to the list, above all when the check step leaves early for an order
             // without an id.
             chiusuraCorretta_ = true;
             QWidget* w = focusWidget();
             // Moving the focus to the grid makes the field lose it, and so deliver its text
             // before the store. It is done only for changed rows and for an edit or memo inside
             // the rows frame.
             if (TestoModificato && w && FrameOrdCTestoEdit1->isAncestorOf(w) &&
                 (qobject_cast<plat::DBEdit*>(w) || qobject_cast<plat::DBMemo*>(w)))
                 GridTesto->setFocus();
             return true;
         }},
        // A store that fails keeps the rows page open with the rows as typed.
        {QStringLiteral("Memorizzazione"),
         [this] {
             chiudiRigaInCorso();
             if (!TestoModificato) return true;
             // The store is tried a second time if the first leaves the rows marked as changed.
             // After that the step gives false and the closing stops before the lock is released.
             FrameOrdCTestoButton1ButtonMemorizzaClick();
             if (TestoModificato) FrameOrdCTestoButton1ButtonMemorizzaClick();
             return !TestoModificato;
         }},
        passo(QStringLiteral("Rilascio blocco")),
        passo(QStringLiteral("Ricarica lista")),
        // Each check only while the earlier ones passed; a failure keeps the
        // rows page (they are stored already) and the closing goes on.
        {QStringLiteral("Controlli"),
         [this] {
             // Without an id there is no stored order to check, and chiusuraCorretta_ keeps the
             // true set by the first step.
             if (IdOrdC.isEmpty()) return true;
             try {
                 chiusuraCorretta_ = FrameOrdCTestoEdit1->ControlliTestoDoc(IdOrdC, true);
             } catch (const std::exception& e) {
                 // An exception counts as a failed check: it is told to the user, and the rows
                 // page stays open.
                 Errore(TestoErrore(QStringLiteral("Errore interno durante i controlli del testo"), testo(e)));
                 chiusuraCorretta_ = false;
             }
             chiusuraCorretta_ = chiusuraCorretta_ && VerificaNegativita(TModoVerificaNegativita::Domanda);
             chiusuraCorretta_ = chiusuraCorretta_ && VerificaUDM2();
             // Then the exceptions summary, when the company signals them.
             if (chiusuraCorretta_) Mostraeccezioni1Click();
             // The machine check of the work rows, whatever the checks gave.
             if (VeicoliAbilitati) VerificaMacc();
             // True even after a failed check: the outcome travels in chiusuraCorretta_. Stopping
             // here would skip "Esito", which has to take back the lock already released by
             // "Rilascio blocco".
             return true;
         }},
        {ritorno.Nome,
         [this, ritorno] {
             if (!chiusuraCorretta_) return true;
             if (NoteBook->currentIndex() == PaginaTesto)
                 if (TArticoloRiga* a = FrameOrdCTestoEdit1->ArticoloRiga()) a->AbilitaEditazioneArticolo(true);
             return !ritorno.Esegui || ritorno.Esegui();
         }},
        {QStringLiteral("Impegno automatico"), [this] { return ImpegnoUscitaTesto(); }},
        // Rows kept open after a failed check are locked again, or turn
        // read-only when another user took the order meanwhile.
        {QStringLiteral("Esito"),
         [this] {
             // After a good closing, or away from the rows page, there is nothing to take back.
             // Otherwise the false tells the caller that the rows were not left.
             if (chiusuraCorretta_ || NoteBook->currentIndex() != PaginaTesto) return true;
             if (!TestoSolaLettura()) Riblocca();
             return false;
         }},
    };
}

// ---------------------------------------------------------------- sort

void TOrdCForm::FrameOrdCTestoEdit1ButtonOrdinaRigheClick()
{
    plat::MemTable& t = FrameOrdCTestoEdit1->Righe();
    if (vuota(t)) {
        Avviso(QStringLiteral("Inserire prima una riga"));
        return;
    }
    if (TestoSolaLettura()) {
        Avviso(QStringLiteral("Testo in sola lettura"));
        return;
    }
    // The reload is handed over as a callback, which receives the order id and the kind of sort
    // and fills this same frame.
    OrdinaRigheDocumento(*this, *FrameOrdCTestoEdit1, IdOrdC,
                         [this](const QString& id, int tipo) { FrameOrdCTestoEdit1->CaricaTestoOrdinato(id, tipo); },
                         CorrelazioniRimosse);
}

// ---------------------------------------------------------------- order moves

void TOrdCForm::muoviOrdine(int verso)
{
    MuoviDocumento(*this, verso, [this] { FrameOrdCEdit1_1ButtonTestoClick(); });
}

// ---------------------------------------------------------------- keys

void TOrdCForm::LiberaCodiceArticoloClick()
{
    if (vuota(FrameOrdCTestoEdit1->Righe())) {
        Avviso(QStringLiteral("Nessuna riga presente"));
        return;
    }
    if (TestoSolaLettura()) {
        Avviso(QStringLiteral("Testo in sola lettura"));
        return;
    }
    if (TArticoloRiga* a = FrameOrdCTestoEdit1->ArticoloRiga()) a->LiberaCodiceArticolo();
}

bool TOrdCForm::TastoEditor(QKeyEvent* e)
{
    // Only plain keys on the rows page are handled: Shift+F4, for example, gives false and is left
    // to the caller.
    if (NoteBook->currentIndex() != PaginaTesto || e->modifiers() != Qt::NoModifier) return false;
    // The key counts as used even when the command itself refuses with a notice, so it is not
    // handled a second time elsewhere.
    auto comando = [this](void (TOrdCForm::*c)()) {
        guardato(c)();
        return true;
    };
    if (e->key() == Qt::Key_F4) return comando(&TOrdCForm::LiberaCodiceArticoloClick);
    // Escape leaves rows that cannot be, or were not, changed.
    if (e->key() == Qt::Key_Escape && Stato.ModoTestata == TModoTestata::Consultazione &&
        (TestoSolaLettura() || (!TestoModificato && !FrameOrdCTestoEdit1->Righe().isEditing())))
        return comando(&TOrdCForm::FrameOrdCTestoEdit1ButtonChiudiClick);
    return false;
}

// ---------------------------------------------------------------- checks of the stored order

bool TOrdCForm::VerificaNegativita(TModoVerificaNegativita modo)
{
    // An order without an id has no stored rows, so it passes; the closing would otherwise be held
    // up by a check with nothing to read.
    if (IdOrdC.isEmpty()) return true;
    TPoliticaNegativita p;
    p.Tabelle = TabelleOrdC();
    return VerificaNegativitaDocumento(this, &cellaModulo_, Contesto()->IBDatabase1, p, IdOrdC.toLongLong(), modo);
}

bool TOrdCForm::VerificaUDM2()
{
    // Passes without an id, as the check above does. avvisoUDM2Dato_ is kept on the form, so its
    // value outlives the single check.
    if (IdOrdC.isEmpty()) return true;
    return VerificaUDM2Documento(Contesto()->IBDatabase1, *ModuloDocumenti(), TabelleOrdC(), IdOrdC.toLongLong(),
                                 avvisoUDM2Dato_);
}

} // namespace warf
