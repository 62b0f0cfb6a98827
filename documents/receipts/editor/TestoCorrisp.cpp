// The rows page of the receipt window: its opening from the list and the
// header (the customer's picture warning first), the row bar's commands,
// the pop-up's free text and free code, the completion of the row being
// left, the moves between receipts, and the closing of the rows as the
// skeleton's named steps: saved, checked, the stock checked, and unloaded
// when the line says so.
#include <QAction>
#include <QPushButton>
#include <QScopedValueRollback>
#include <QStackedWidget>
#include <QTableView>

#include "documents/core/controlli/ControlliRigheDocumento.h"
#include "documents/core/dialogs/Messaggi.h"
#include "documents/core/editor/EliminazioneRighe.h"
#include "documents/core/lert/DMLert.h"
#include "documents/core/rows/ArticoloRiga.h"
#include "documents/core/rows/SceltaRiga.h"
#include "documents/core/rows/StrumentiRiga.h"
#include "documents/core/rows/TestoLiberoRighe.h"
#include "documents/receipts/editor/CorrispForm.h"
#include "documents/receipts/header/FrameCorrispEdit2.h"
#include "documents/receipts/list/FrameCorrispEdit1.h"
#include "documents/receipts/rows/CassaCorrisp.h"
#include "documents/receipts/rows/FileRigheCorrisp.h"
#include "documents/receipts/rows/FrameCorrispTestoButton.h"
#include "documents/receipts/rows/FrameCorrispTestoEdit.h"
#include "documents/receipts/rows/RicercheRigheCorrisp.h"
#include "framework/context/TabXForm.h"
#include "framework/db/ErroreSql.h"
#include "framework/ui/dialogs/Avvisi.h"
#include "framework/ui/register/ApriFinestre.h"
#include "framework/ui/register/Registro.h"
#include "platform/data/MemTable.h"
#include "platform/ui/DBControls.h"
#include "platform/ui/HandlerGuard.h"

namespace warf {

namespace {

QString testo(const std::exception& e) { return QString::fromUtf8(e.what()); }

// A first row still being typed is not stored in the table yet, so an empty table in Insert state
// counts as having a row.
bool senzaRighe(plat::MemTable& t) { return t.isEmpty() && t.state() != plat::Dataset::Insert; }

void nonDisponibile() { Informazione(TestoFinestraNonDisponibile()); }

} // namespace

// Meant to run once per window: each connect adds a connection and the two helpers are created
// anew, so a second call would make every click act twice.
void TCorrispForm::collegaTesto()
{
    TFrameCorrispTestoButton* b = FrameCorrispTestoButton1;
    TFrameCorrispTestoEdit* e = FrameCorrispTestoEdit1;
    using Comando = void (TCorrispForm::*)();
    // A button the frame does not have is skipped. The handler runs inside the guard, with this
    // window as its owner.
    auto collega = [this](QPushButton* p, Comando c) {
        if (p) connect(p, &QPushButton::clicked, this, plat::guarded([this, c] { (this->*c)(); }, this));
    };
    // The table is used twice: to connect the commands and, further down, to find the buttons of
    // the bar that have none. Both closing buttons lead to the same handler.
    const std::pair<QPushButton*, Comando> comandi[] = {
        {b->ButtonNuovo, &TCorrispForm::NuovaRigaClick},
        {b->ButtonInserisci, &TCorrispForm::InserisciRigaClick},
        {b->ButtonMemorizza, &TCorrispForm::FrameCorrispTestoButton1ButtonMemorizzaClick},
        {b->ButtonAnnulla, &TCorrispForm::FrameCorrispTestoButton1ButtonAnnullaClick},
        {b->ButtonElimina, &TCorrispForm::FrameCorrispTestoButton1ButtonEliminaClick},
        {b->ButtonAzzera, &TCorrispForm::FrameCorrispTestoButton1ButtonAzzeraClick},
        {b->ButtonFrasi, &TCorrispForm::FrameCorrispTestoButton1ButtonFrasiClick},
        {b->ButtonChiudi, &TCorrispForm::FrameCorrispTestoButton1ButtonChiudiClick},
        {b->ButtonTrasporto, &TCorrispForm::FrameCorrispTestoButton1ButtonTrasportoClick},
        {e->ButtonChiudi, &TCorrispForm::FrameCorrispTestoButton1ButtonChiudiClick},
    };
    for (const auto& [p, c] : comandi) collega(p, c);
    // The line file of the rows (FileRigheCorrisp.h) and the cashier's
    // barcode panel (CassaCorrisp.h).
    new TFileRigheCorrisp(*e, this);
    // The read-only test is passed as a function, so the panel gets the state at the moment it
    // asks and not the one at construction. The list it returns names the buttons it serves
    // itself.
    const QList<QObject*> cassa =
        (new TCassaCorrisp(*e, *b, [this] { return TestoSolaLettura() || EditazioneDisabilitata; }, this))->Comandi();
    // A button found neither in the table nor among the cashier's gets the "not available" notice,
    // so a new command of the bar must be added to the table or it will show that notice too.
    for (QPushButton* p : b->Comandi())
        if (std::none_of(std::begin(comandi), std::end(comandi), [p](const auto& x) { return x.first == p; }) &&
            !cassa.contains(p))
            connect(p, &QPushButton::clicked, this, nonDisponibile);
    // The position in the array is the direction passed on: 0 first, 1 previous, 2 next, 3 last.
    // Reordering the buttons changes where they go.
    QPushButton* spostamenti[] = {e->ButtonPrimo, e->ButtonPrecedente, e->ButtonSuccessivo, e->ButtonUltimo};
    for (int verso = 0; verso < 4; ++verso)
        if (spostamenti[verso])
            connect(spostamenti[verso], &QPushButton::clicked, this,
                    plat::guarded([this, verso] { NavigaCorrisp(verso); }, this));
    connect(TestoLibero, &QAction::triggered, this, plat::guarded([this] { TestoLiberoClick(); }, this));
    connect(LiberaCodiceArticolo, &QAction::triggered, this, plat::guarded([this] { LiberaCodiceArticoloClick(); }, this));
    connect(AggiungiOmaggio, &QAction::triggered, this, plat::guarded([this] { AggiungiOmaggioClick(); }, this));
}

// ---------------------------------------------------------------- opening

bool TCorrispForm::avvisoCliente()
{
    // The warning needs a customer code on the receipt and the setting equal to "1". The result
    // says that the window was shown, and the two callers use it differently.
    if (CampoLista(QStringLiteral("CODICECLIENTE")).isEmpty()) return false;
    if (ModuloDocumenti()->ValoreTabX(QStringLiteral("FTE_CodCliVuotoCORR"), false).trimmed() != QLatin1String("1"))
        return false;
    TSegnalazImmagineForm avviso(this, ModuloDocumenti()->SlotContesto, 2);
    avviso.showModal();
    return true;
}

void TCorrispForm::ApriTestoDaLista()
{
    // Keeps a second opening from starting while one is still in progress. From the list, a
    // warning that was shown also ends the opening.
    if (Stato.AperturaTestoInCorso) return;
    if (avvisoCliente()) return;
    VaiAlTesto();
}

void TCorrispForm::FrameCorrispEdit2_1ButtonTestoClick()
{
    // The header is saved first, and a failed save stays on it. Unlike the opening from the list,
    // this one goes on to the rows after the warning.
    if (!memorizzaERiposiziona()) return;
    avvisoCliente();
    VaiAlTesto();
}

void TCorrispForm::TestoOccupato(bool)
{
    // A lock lost after a save leaves the rows read-only: the bar follows.
    if (NoteBook->currentIndex() == PaginaTesto && TestoSolaLettura())
        FrameCorrispTestoButton1->ControlliSolaLettura(false);
}

bool TCorrispForm::testoBloccato()
{
    // True means that the command must stop and the user was already told, so the callers simply
    // return.
    if (!TestoSolaLettura() && !EditazioneDisabilitata) return false;
    Avviso(QStringLiteral("Testo in sola lettura"));
    return true;
}

// ---------------------------------------------------------------- row bar

void TCorrispForm::FrameCorrispTestoButton1ButtonMemorizzaClick()
{
    // The closing step calls this handler too and reads TestoModificato afterwards to know how the
    // save went, as nothing is returned.
    if (!TestoModificato) {
        Avviso(QStringLiteral("Nessuna modifica da salvare"));
        return;
    }
    MemorizzaRigheClick();
}

void TCorrispForm::DopoMemorizzazione(const QString&)
{
    // Only a save that went through: the rows as stored now.
    Precarichi();
}

void TCorrispForm::FrameCorrispTestoButton1ButtonAzzeraClick()
{
    if (!ScritturaConsentita()) return;
    TFrameCorrispTestoEdit* r = FrameCorrispTestoEdit1;
    plat::MemTable& t = r->Righe();
    if (senzaRighe(t)) {
        Avviso(QStringLiteral("Nessuna riga presente"));
        return;
    }
    // Stops without a message, unlike the pop-up's commands, which go through testoBloccato.
    if (TestoSolaLettura()) return;
    if (!Conferma(QStringLiteral("Eliminare tutte le righe?"), TPredefinito::No)) return;
    // A row still being typed is dropped before the table is emptied, so that it is not left
    // pending on it.
    if (t.isEditing()) t.cancel();
    // Has to come before the emptying, while the rows to be counted are still there.
    r->ConteggiaEliminazione(true);
    if (TTestoCorrisp* c = r->Testo()) c->Righe().Svuota();
    r->PersonalizzaGriglia(*GridTesto);
    // Marks the emptied page as a change, so that the save and the closing of the rows take it
    // into account.
    TestoModificato = true;
}

void TCorrispForm::FrameCorrispTestoButton1ButtonFrasiClick()
{
    // The phrase is written by the callback, which gets the chosen code and whether it goes at the
    // end.
    FrasiClick([this](const QString& codice, bool inCoda) {
        RiportaFrase(FrameCorrispTestoEdit1->ScritturaRighe(), codice, inCoda, QStringLiteral("CORRISP"), IDCorrisp);
    });
}

void TCorrispForm::FrameCorrispTestoButton1ButtonTrasportoClick()
{
    ChiudiRighe();
    // ChiudiRighe gives no result here: still being on the rows page means that the closing was
    // refused, and the transport data are not opened.
    if (NoteBook->currentIndex() == PaginaTesto) return;
    FrameCorrispEdit1_1ButtonDatiTrasportoClick();
}

void TCorrispForm::NavigaCorrisp(int verso)
{
    // The callback reopens the rows of the receipt reached through the list's own button handler,
    // with the same checks as a click on it.
    MuoviDocumento(*this, verso, [this] { FrameCorrispEdit1_1ButtonTestoClick(); });
}

// ---------------------------------------------------------------- pop-up

void TCorrispForm::TestoLiberoClick()
{
    if (testoBloccato()) return;
    if (TestoLiberoRighe(FrameCorrispTestoEdit1->ScritturaRighe())) TestoModificato = true;
}

void TCorrispForm::AggiungiOmaggioClick()
{
    TRicercheRigheCorrisp* r = FrameCorrispTestoEdit1->Ricerche();
    if (!r || testoBloccato()) return;
    // The gift command's outcome is read from the row count: 4 rows becoming 5 marks the text as
    // changed, 4 staying 4 leaves it as it was.
    const int prima = FrameCorrispTestoEdit1->Righe().recordCount();
    r->AggiungiOmaggio();
    if (FrameCorrispTestoEdit1->Righe().recordCount() != prima) TestoModificato = true;
}

void TCorrispForm::LiberaCodiceArticoloClick()
{
    // Tested before the lock, so an empty read-only receipt is told that it has no rows.
    if (senzaRighe(FrameCorrispTestoEdit1->Righe())) {
        Avviso(QStringLiteral("Nessuna riga presente"));
        return;
    }
    if (testoBloccato()) return;
    FrameCorrispTestoEdit1->LiberaCodiceArticolo();
}

// ---------------------------------------------------------------- the row being left

void TCorrispForm::TableTestoBeforeScroll()
{
    TFrameCorrispTestoEdit* r = FrameCorrispTestoEdit1;
    plat::MemTable& t = r->Righe();
    // Moves made while rows are loaded or deleted, or on an unchanged, empty or read-only text,
    // must not recalculate or post anything, so each of these conditions leaves at once.
    if (t.property(kTagPulsanteRiga).toInt() != 1 || !TestoModificato || t.isEmpty() || TestoSolaLettura() ||
        Stato.CaricamentoRighe || Stato.EliminazioneRigaInCorso)
        return;
    // Gives the flag its previous value back on every exit, exceptions included, so a nested call
    // does not clear it for the outer one.
    const QScopedValueRollback<bool> scorrendo(scorrendoRighe_, true);
    // Comes before the post, so that the row is posted with its amount up to date.
    r->CalcolaImportoRiga();
    plat::Field& iva = t.fieldByName(QStringLiteral("CODIVA"));
    plat::Field& prezzo = t.fieldByName(QStringLiteral("PREZZOUNITARIO"));
    // A price of 12.50 with a blank VAT code has the code checked; a row without price, or with
    // price 0, is let through as it is.
    if ((iva.isNull() || iva.asString().trimmed().isEmpty()) && !prezzo.isNull() && prezzo.asFloat() > 0)
        r->VerificaAssegnaCodIva();
    // A new row is posted by the move itself (or dropped when empty).
    if (t.state() != plat::Dataset::Edit) return;
    t.post();
    // Zero stands for "none yet", so the first positive code is kept: rows with 22 and then 10
    // leave 22. A code that is not a number converts to 0 and is passed over. The field is read
    // again here, so a code assigned above counts.
    if (r->PrimoCodIva == 0 && !iva.isNull() && iva.asString().trimmed().toInt() > 0)
        r->PrimoCodIva = iva.asString().trimmed().toInt();
}

// ---------------------------------------------------------------- negative stock

bool TCorrispForm::VerificaNegativita()
{
    // Without an ID there is no receipt to check, which counts as passed. The check gets the
    // tables and the ID, not the rows of the grid, so it must follow the save.
    if (IDCorrisp.isEmpty()) return true;
    TPoliticaNegativita p;
    p.Tabelle = TTabelleDocumento{QStringLiteral("CORRISP"), QStringLiteral("RCORRISP")};
    return VerificaNegativitaDocumento(this, &cellaModulo_, Contesto()->IBDatabase1, p, IDCorrisp.toLongLong(),
                                       TModoVerificaNegativita::AutorizzazioneODomanda);
}

// ---------------------------------------------------------------- closing the rows

void TCorrispForm::passiChiusuraCorrisp()
{
    // The steps set before are taken out and the list is rebuilt around some of them, found by
    // name: a renamed step must be renamed here too. Call it once, after those steps were set,
    // since a second call would wrap the steps already wrapped.
    const std::vector<TPassoChiusura> standard = std::move(PassiChiusura);
    auto passo = [&standard](const char* nome) { return PassoChiusura(standard, QString::fromLatin1(nome)); };
    const TPassoChiusura ritorno = passo("Ritorno alla lista");
    // The order counts: the save precedes the checks that work by ID, and the checks precede the
    // return to the list and the unloading. The reused steps are captured by value because the
    // local list ends with this method.
    PassiChiusura = {
        PassoFineModifica(FrameCorrispTestoEdit1),
        // Every row completed by a walk from the first to the last and back,
        // then the save, tried once more when it failed. A save that still
        // fails keeps the rows page with the rows as typed (and the window's
        // close refused while they are).
        {QStringLiteral("Memorizzazione"),
         [this] {
             // Reset before the early return, so a refusal left by an earlier closing does not
             // block this one; the steps from the checks on read it.
             chiusuraCorretta_ = true;
             plat::MemTable& t = FrameCorrispTestoEdit1->Righe();
             if (!TestoModificato) return true;
             ChiudiRigaInCorso(t);
             if (!t.isEmpty()) {
                 // The controls are enabled again on both paths, or an exception in the walk would
                 // leave the grid detached from its rows.
                 t.disableControls();
                 try {
                     for (t.first(); !t.eof(); t.next()) {
                         // Called directly on each row, so the last one is completed too, whatever
                         // the move past the end does.
                         TableTestoBeforeScroll();
                     }
                     t.first();
                 } catch (...) {
                     t.enableControls();
                     throw;
                 }
                 t.enableControls();
             }
             FrameCorrispTestoButton1ButtonMemorizzaClick();
             // The flag still set means that the first save failed. Without this test a successful
             // save would be followed by the "nothing to save" message.
             if (TestoModificato) FrameCorrispTestoButton1ButtonMemorizzaClick();
             return !TestoModificato;
         }},
        passo("Rilascio blocco"),
        // The list reloaded on the receipt, a search that hides it dropped.
        {QStringLiteral("Ricarica lista"),
         [this, ricarica = passo("Ricarica lista")] {
             // Must come before the reload, which would otherwise still apply the search that
             // hides the receipt. A standard step without an action counts as done.
             RendiVisibile(IDCorrisp);
             return !ricarica.Esegui || ricarica.Esegui();
         }},
        // The validity checks, then (only when they passed) the stock; a
        // refusal keeps the rows page, the rows stored already.
        {QStringLiteral("Controlli"),
         [this] {
             if (IDCorrisp.isEmpty()) return true;
             try {
                 chiusuraCorretta_ = FrameCorrispTestoEdit1->ControlliTestoDoc(IDCorrisp, true);
             } catch (const std::exception& e) {
                 // An exception in the checks counts as a refusal: the user is told and the stock
                 // is not looked at.
                 Errore(TestoErrore(QStringLiteral("Errore interno durante i controlli del testo"), testo(e)));
                 chiusuraCorretta_ = false;
             }
             chiusuraCorretta_ = chiusuraCorretta_ && VerificaNegativita();
             // Goes on even after a refusal: the outcome travels in chiusuraCorretta_, the next
             // two steps skip themselves on it, and the last one stops the closing.
             return true;
         }},
        {ritorno.Nome,
         [this, ritorno] {
             if (!chiusuraCorretta_) return true;
             // Done before the standard return, because after it the rows page is no longer
             // expected to be the current one.
             if (NoteBook->currentIndex() == PaginaTesto) FrameCorrispTestoEdit1->AbilitaEditazioneArticolo(true);
             return !ritorno.Esegui || ritorno.Esegui();
         }},
        {QStringLiteral("Movimentazione"),
         [this] {
             if (!chiusuraCorretta_) return true;
             // Evaluated right before its result is read. The unloading then needs a receipt in
             // the list that is not marked as unloaded, so one already unloaded is not unloaded
             // again; this relies on the list having been reloaded by the earlier step.
             ValutaMovimentazioneAuto();
             if (MovimentazioneAuto.SuUscitaTesto && !ListaVuota() && !FrameCorrispEdit1_1->CheckScaricato->isChecked())
                 ScaricaMag(0);
             return true;
         }},
        // Rows kept open after a failed check are locked again, or turn
        // read-only when another user took the receipt meanwhile.
        {QStringLiteral("Esito"),
         [this] {
             // The closing ends with false just for a refused check with the rows page still open.
             // The lock was released by an earlier step, so it has to be taken again before the
             // user goes on typing.
             if (chiusuraCorretta_ || NoteBook->currentIndex() != PaginaTesto) return true;
             if (!TestoSolaLettura()) Riblocca();
             return false;
         }},
    };
}

} // namespace warf
