// The rows page of the supplier-order window: the rows frame and its bar,
// the read-only reasons of the order, the padlock's default, the row
// commands (store, cancel, delete and clear with the padlock, phrases,
// transport data), the sort of the rows, the order moves and the closing
// of the rows as the order's steps.
#include <QPushButton>
#include <QStackedWidget>
#include <QTableView>
#include <QVBoxLayout>

#include "documents/core/dialogs/Scelte.h"
#include "documents/core/editor/EliminazioneRighe.h"
#include "documents/core/lert/DMLert.h"
#include "documents/core/logrighe/LogEliminazioneRighe.h"
#include "documents/core/righe/DelRigheConSto.h"
#include "documents/core/rows/ModelloRighe.h"
#include "documents/core/rows/SceltaRiga.h"
#include "documents/supplier_orders/editor/WizardOrdF.h"
#include "documents/supplier_orders/rows/StrumentiRigheOrdF.h"
#include "documents/supplier_orders/editor/OrdFForm.h"
#include "documents/supplier_orders/fileio/DialoghiFileOrdF.h"
#include "documents/supplier_orders/rows/BarraRigheOrdF.h"
#include "documents/supplier_orders/rows/FrameOrdFTestoEdit.h"
#include "documents/supplier_orders/rows/SerialiRigheOrdF.h"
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

// A setting counts as on for exactly "1" once blanks are trimmed: " 1 " is on, while "", "0" and
// "01" are off. This is stricter than MarcaOrdineAccesa, which takes any mark other than 0, so the
// two are not interchangeable.
bool acceso(const QString& v) { return v.trimmed() == QLatin1String("1"); }

// A table without stored rows is not treated as empty while its first row is being typed: that row
// is in the Insert state, and delete and clear must still be able to reach it.
bool vuota(plat::MemTable& t) { return t.isEmpty() && t.state() != plat::Dataset::Insert; }

QString testo(const std::exception& e) { return QString::fromUtf8(e.what()); }

// ControlliSolaLettura compares this with the reason from SolaLetturaRigheOrdF character by
// character, so the two wordings have to change together.
const QString kOccupato = QStringLiteral("TESTO OCCUPATO DA UN ALTRO UTENTE");

} // namespace

// ---------------------------------------------------------------- construction

void TOrdFForm::creaTesto()
{
    auto* e = new TFrameOrdFTestoEdit(this);
    FrameOrdFTestoEdit1 = e;
    e->setObjectName(QStringLiteral("FrameOrdFTestoEdit1"));
    LayoutTestoSopra->insertWidget(0, e);
    auto* b = new TFrameOrdFTestoButton(this);
    FrameOrdFTestoButton1 = b;
    b->setObjectName(QStringLiteral("FrameOrdFTestoButton1"));
    LayoutTestoSotto->insertWidget(0, b);
    ComandiScrittura({b->ButtonBarcode, b->ButtonSerialiVirtuali, b->ButtonDuplica, b->ButtonWizFor});
}

TRigheEditor* TOrdFForm::Righe() { return FrameOrdFTestoEdit1; }

// Connects the rows page to the data module and the bar's buttons to this window's methods. It
// connects without checking for earlier connections, so a second call on the same frames would
// make one click run its command twice.
void TOrdFForm::collegaComandiRighe()
{
    TDataModuleLert* dm = ModuloDocumenti();
    // Kept as a member because the phrase chooser and the deletion confirmation receive its
    // address, not the pointer itself; until this line has run they would find null there.
    cellaModulo_ = dm;
    TTabXForm* ctx = Contesto();
    // The module goes in before Inizializza, and the grid takes its model after it. Stato is the
    // window's own state, the one behind references such as IDOrdine and TestoModificato.
    FrameOrdFTestoEdit1->ModuloDocumenti = dm;
    FrameOrdFTestoEdit1->Inizializza(ctx->IBDatabase1, ctx->IBTransaction1, Stato, CorrelazioniAbilitate);
    GridTesto->setModel(FrameOrdFTestoEdit1->ModelloGriglia());
    TFrameOrdFTestoButton* b = FrameOrdFTestoButton1;
    b->SlotContesto = dm->SlotContesto;
    b->ModuloDocumenti = dm;
    b->Inizializza();

    using Comando = void (TOrdFForm::*)();
    // Pairs a button with the method its click runs. A new plain command needs just a line here; a
    // null button is skipped by the loop below.
    const std::pair<QPushButton*, Comando> comandi[] = {
        {b->ButtonNuovo, &TOrdFForm::FrameOrdFTestoButton1ButtonNuovoClick},
        {b->ButtonInserisci, &TOrdFForm::FrameOrdFTestoButton1ButtonInserisciClick},
        {b->ButtonMemorizza, &TOrdFForm::FrameOrdFTestoButton1ButtonMemorizzaClick},
        {b->ButtonAnnulla, &TOrdFForm::FrameOrdFTestoButton1ButtonAnnullaClick},
        {b->ButtonElimina, &TOrdFForm::FrameOrdFTestoButton1ButtonEliminaClick},
        {b->ButtonAzzera, &TOrdFForm::FrameOrdFTestoButton1ButtonAzzeraClick},
        {b->ButtonFrasi, &TOrdFForm::FrameOrdFTestoButton1ButtonFrasiClick},
        {b->ButtonTrasporto, &TOrdFForm::FrameOrdFTestoButton1ButtonTrasportoClick},
        {FrameOrdFTestoEdit1->ButtonOrdinaRighe, &TOrdFForm::FrameOrdFTestoEdit1ButtonOrdinaRigheClick},
    };
    for (const auto& [p, c] : comandi)
        if (p) connect(p, &QPushButton::clicked, this, plat::guarded([this, c] { (this->*c)(); }, this));
    // Both close buttons, on the bar and on the frame, go through ChiudiRighe, so neither gets
    // round the closing steps set up by passiChiusuraOrdF.
    for (QPushButton* p : {b->ButtonChiudi, FrameOrdFTestoEdit1->ButtonChiudi})
        connect(p, &QPushButton::clicked, this, plat::guarded([this] { ChiudiRighe(); }, this));
    // The position in this array is the direction handed to MuoviOrdine: 0 first, 1 previous, 2
    // next, 3 last. Reordering the buttons would change where they lead.
    const QPushButton* const spostamenti[] = {FrameOrdFTestoEdit1->ButtonPrimo, FrameOrdFTestoEdit1->ButtonPrecedente,
                                              FrameOrdFTestoEdit1->ButtonSuccessivo, FrameOrdFTestoEdit1->ButtonUltimo};
    for (int verso = 0; verso < 4; ++verso)
        connect(spostamenti[verso], &QPushButton::clicked, this, plat::guarded([this, verso] { MuoviOrdine(verso); }, this));
    // The row tools of their own work: wizard, duplicate, the serials and
    // barcodes.
    connect(b->ButtonWizFor, &QPushButton::clicked, this, plat::guarded([this] { WizardFornitoreOrdF(*this); }, this));
    // PopupTesto is dereferenced here, so the menu has to be created before this method is called.
    CollegaSerialiRigheOrdF(*this, *FrameOrdFTestoEdit1, *b, *PopupTesto);
    connect(b->ButtonDuplica, &QPushButton::clicked, this,
            plat::guarded([this] { TStrumentiRigheOrdF(*this, *FrameOrdFTestoEdit1).Duplica(); }, this));
    CollegaFileRigheOrdF(*this);
    passiChiusuraOrdF();
}

// ---------------------------------------------------------------- opening

void TOrdFForm::ControlliSolaLettura(const QString&, bool& solaLettura, QString& motivo)
{
    TDataModuleLert* dm = ModuloDocumenti();
    TFattiAperturaOrdF f;
    // The lock and the read-only window are the skeleton's reasons, and
    // their labels (the holder's name) stay.
    f.Bloccato = !solaLettura;
    f.Scaricato = CampoLista(QStringLiteral("SCARICATO"));
    f.Info1 = CampoLista(QStringLiteral("INFO1"));
    f.EditazioneDisabilitata = EditazioneDisabilitata;
    const QString fornitore = CampoLista(QStringLiteral("CODICECLIENTE"));
    // The instalment lookup is made just for an order that could still be written: not read-only
    // already, not committed, with instalments active, the setting at "1" and a supplier code
    // present. Otherwise ConScadenze keeps its initial value.
    if (!solaLettura && !MarcaOrdineAccesa(f.Scaricato) && ScadenzeAttive &&
        acceso(dm->ValoreTabX(QStringLiteral("AbilitaScadOrdF"), false)) && !fornitore.isEmpty()) {
        plat::Field* data = QueryLista.findField(QStringLiteral("DATADOCUMENTO"));
        // The lookup takes the date as text, day first: 5 March 2024 becomes "05/03/2024". A
        // missing field or a null date gives an empty string.
        const QString testoData = data && !data->isNull() ? data->asDate().toString(QStringLiteral("dd/MM/yyyy")) : QString();
        f.ConScadenze = dm->VerificaEsistenzaScadOrdFor(testoData, CampoLista(QStringLiteral("NDOCUMENTO")),
                                                        CampoLista(QStringLiteral("LINEA")), fornitore);
    }
    const TSolaLetturaOrdF r = SolaLetturaRigheOrdF(f);
    if (!r.SolaLettura) return;
    solaLettura = true;
    // The generic "occupied" text fills an empty motivo but does not overwrite one already there,
    // which may name the holder of the lock. Any other non-empty reason replaces what was there.
    if (!r.Motivo.isEmpty() && (r.Motivo != kOccupato || motivo.isEmpty())) motivo = r.Motivo;
}

// The argument is ignored; the state is read from TestoSolaLettura instead. Costruito gives null
// while the bar has not been made, and then there is nothing to update.
void TOrdFForm::TestoOccupato(bool)
{
    // A lock refused after a store leaves the rows read-only: the bar follows
    // (a bar made later takes the state as its page is shown).
    TFrameOrdFTestoButton* b = FrameOrdFTestoButton1.Costruito();
    // The bar's parameter means "writable", the opposite of what the method's name suggests: false
    // makes it read-only, as the negated call in paginaTestoMostrata shows.
    if (b && TestoSolaLettura()) b->ControlliSolaLettura(false);
}

// Brings the bar and the frame in line with the page now shown. On another page it just switches
// their controls off and returns; on the rows page it also resets what belongs to the order opened
// before.
void TOrdFForm::paginaTestoMostrata()
{
    TFrameOrdFTestoButton* b = FrameOrdFTestoButton1.Costruito();
    if (!b) return;
    const bool testo = NoteBook->currentIndex() == PaginaTesto;
    b->AbilitaControlli(testo);
    FrameOrdFTestoEdit1->AbilitaControlli(testo);
    if (!testo) return;
    b->ControlliSolaLettura(!TestoSolaLettura());
    // The removed-links flag and the correlation controller belong to one opening of the rows.
    // Carried over, the flag would refuse a cancel on an order whose links were not touched, and
    // the controller would still be that of the previous order.
    CorrelazioniRimosse = false;
    ControllerCorrelazione.reset();
    FrameOrdFTestoEdit1->ButtonAbilitaCorrelaz->setEnabled(!TestoSolaLettura() && !EditazioneDisabilitata);
    PreimpostaLucchettoEliminaRighe();
}

void TOrdFForm::PreimpostaLucchettoEliminaRighe()
{
    if (!FrameOrdFTestoButton1) return;
    // With an empty IDOrdine the && stops before the database is asked, and chiuso is false.
    const bool chiuso =
        !IDOrdine.isEmpty() && LucchettoProposto(Contesto()->IBDatabase1, ControlliLucchettoOrdF(), IDOrdine.toLongLong(), this);
    FrameOrdFTestoButton1->ImpostaLucchetto(!chiuso);
}

// ---------------------------------------------------------------- store and cancel

void TOrdFForm::FrameOrdFTestoButton1ButtonMemorizzaClick()
{
    // The row still being typed is closed before TestoModificato is read, so that both the test
    // and the store see the finished row.
    ChiudiRigaInCorso(FrameOrdFTestoEdit1->Righe());
    if (!TestoModificato) {
        Avviso(QStringLiteral("Nessuna modifica da salvare"));
        return;
    }
    MemorizzaRigheClick();
    // TestoModificato still on means that the store did not go through. CorrelazioniRimosse then
    // stays as it was, and a cancel goes on being refused.
    if (!TestoModificato) CorrelazioniRimosse = false;
}

// Two refusals come before the reload. After deleting a row with a serial link, for example, both
// TestoModificato and CorrelazioniRimosse are on, so the cancel is refused until a store succeeds
// or the rows page is opened again.
void TOrdFForm::FrameOrdFTestoButton1ButtonAnnullaClick()
{
    if (!TestoModificato) {
        Avviso(QStringLiteral("Nessuna modifica da annullare"));
        return;
    }
    if (CorrelazioniRimosse) {
        Avviso(QStringLiteral("Sono state rimosse delle correlazioni seriali: non è possibile annullare le modifiche"));
        return;
    }
    AnnullaRigheClick();
}

// ---------------------------------------------------------------- delete and clear

void TOrdFForm::FrameOrdFTestoButton1ButtonEliminaClick()
{
    // Missing write permission or read-only rows end the command without a message from this
    // method.
    if (!ScritturaConsentita() || TestoSolaLettura()) return;
    plat::MemTable& t = FrameOrdFTestoEdit1->Righe();
    if (vuota(t)) {
        Avviso(QStringLiteral("Nessuna riga presente"));
        return;
    }
    // A new row nothing was typed in just goes: it was never stored.
    if (t.state() == plat::Dataset::Insert && RigaSenzaDati(t)) {
        t.cancel();
        return;
    }
    // Gathers what the confirmation needs: the cause key of supplier orders, the log table, the
    // order and the check to run on the rows. ButtonAzzera builds the same set; there the last
    // argument of ConfermaEliminazioneRighe is true for all rows, here false for one.
    TEliminazioneConStorico e{this, &cellaModulo_, ModuloDocumenti(), QString::fromLatin1(ChiaviCausaleEliminazione::OrdF),
                              TabellaLogRighe(1), IDOrdine, [this] { FrameOrdFTestoEdit1->CheckRigheEliminate(); }};
    if (!ConfermaEliminazioneRighe(e, t, FrameOrdFTestoButton1->LucchettoChiuso(), false)) return;
    // The link goes before the row, because RimuoviCorrelazioneRiga works on the current row:
    // after the deletion that would be a different row or none. Nothing has been changed up to
    // here if the confirmation was refused.
    RimuoviCorrelazioneRiga();
    FrameOrdFTestoEdit1->EliminaRigaCorrente();
    TestoModificato = true;
}

// Clears the rows in memory and marks them modified; the emptied text still has to be stored, and
// until then a cancel can load the rows again unless links were removed.
void TOrdFForm::FrameOrdFTestoButton1ButtonAzzeraClick()
{
    if (!ScritturaConsentita() || TestoSolaLettura()) return;
    plat::MemTable& t = FrameOrdFTestoEdit1->Righe();
    if (vuota(t)) {
        Avviso(QStringLiteral("Nessuna riga presente"));
        return;
    }
    TEliminazioneConStorico e{this, &cellaModulo_, ModuloDocumenti(), QString::fromLatin1(ChiaviCausaleEliminazione::OrdF),
                              TabellaLogRighe(1), IDOrdine, [this] { FrameOrdFTestoEdit1->CheckRigheEliminate(); }};
    if (!ConfermaEliminazioneRighe(e, t, FrameOrdFTestoButton1->LucchettoChiuso(), true)) return;
    // A row still in editing is dropped, not posted, since it is about to go with the others. If
    // it was a first row being typed, the table is already empty after this line.
    if (t.isEditing()) t.cancel();
    // Links and deletion counts are dealt with while the rows are still in the table; after Svuota
    // there would be nothing left to go through.
    RimuoviCorrelazioniTesto();
    FrameOrdFTestoEdit1->ConteggiaEliminazione(true);
    if (TTestoOrdF* r = FrameOrdFTestoEdit1->Testo()) r->Righe().Svuota();
    FrameOrdFTestoEdit1->PersonalizzaGriglia(*GridTesto);
    TestoModificato = true;
}

// ---------------------------------------------------------------- phrases and transport

void TOrdFForm::FrameOrdFTestoButton1ButtonFrasiClick()
{
    if (!ScritturaConsentita() || TestoSolaLettura()) return;
    // An empty code means that no phrase was chosen. The open row is closed after this test, so
    // leaving the chooser does not disturb a row half typed.
    const QString codice = ScegliFrase(this, &cellaModulo_);
    if (codice.isEmpty()) return;
    ChiudiRigaInCorso(FrameOrdFTestoEdit1->Righe());
    // The insertion point is worked out after the row in progress has been closed, hence on the
    // table as the phrase will find it.
    FrameOrdFTestoEdit1->RiportaFrase(codice, InCodaAlleRighe(FrameOrdFTestoEdit1->Righe()));
    TestoModificato = true;
}

void TOrdFForm::FrameOrdFTestoButton1ButtonTrasportoClick()
{
    // The transport data are those of the list's current order, so the rows must really have
    // closed and the list page must be showing. A refused store or check leaves the user on the
    // rows page and the command ends here.
    if (!ChiudiRighe() || NoteBook->currentIndex() != PaginaLista) return;
    FrameOrdFEdit1_1ButtonPagina2Click();
}

// ---------------------------------------------------------------- closing the rows

void TOrdFForm::passiChiusuraOrdF()
{
    std::vector<TPassoChiusura> standard = std::move(PassiChiusura);
    // Finds a skeleton step by its exact name and copies it. A name that is not found gives a step
    // with an empty function, so renaming a step in the skeleton would silently lose its work
    // here.
    auto passo = [&](const QString& nome) {
        for (TPassoChiusura& p : standard)
            if (p.Nome == nome) return p;
        return TPassoChiusura{nome, {}};
    };
    PassiChiusura = {
        // The field being typed in hands its value over first.
        {QStringLiteral("Fine modifica"),
         [this] {
             QWidget* w = focusWidget();
             if (TestoModificato && w && FrameOrdFTestoEdit1->isAncestorOf(w) &&
                 (qobject_cast<plat::DBEdit*>(w) || qobject_cast<plat::DBMemo*>(w)))
                 GridTesto->setFocus();
             return true;
         }},
        // A store that fails keeps the rows page open with the rows as typed.
        {QStringLiteral("Memorizzazione"),
         [this] {
             ChiudiRigaInCorso(FrameOrdFTestoEdit1->Righe());
             // Leaves before the button's handler is called, which would otherwise show "Nessuna
             // modifica da salvare" on closing unchanged rows.
             if (!TestoModificato) return true;
             FrameOrdFTestoButton1ButtonMemorizzaClick();
             // The handler returns nothing, so the flag tells the outcome: still on, the store
             // failed and the closing stops.
             return !TestoModificato;
         }},
        passo(QStringLiteral("Rilascio blocco")),
        passo(QStringLiteral("Ricarica lista")),
        // The order's checks on the stored rows: refused, the rows page stays
        // (locked again, or read-only when another user took the order).
        {QStringLiteral("Controlli"),
         [this] {
             if (IDOrdine.isEmpty()) return true;
             bool passati = true;
             try {
                 // An exception in the checks counts as a refusal, after its message. The rows are
                 // stored by now, so a refusal keeps the page open but does not undo the store.
                 passati = FrameOrdFTestoEdit1->ControlliTestoDoc(IDOrdine, true);
             } catch (const std::exception& e) {
                 Errore(TestoErrore(QStringLiteral("Errore interno durante i controlli del testo"), QString::fromUtf8(e.what())));
                 passati = false;
             }
             if (passati) return true;
             // The "Rilascio blocco" step has already let the lock go, so staying on the page
             // means taking it again; rows that were read-only do not ask for it.
             if (!TestoSolaLettura()) Riblocca();
             return false;
         }},
        // The supplier's exceptions on the stored rows' articles.
        {QStringLiteral("Riepilogo eccezioni"),
         [this] {
             if (ModuloDocumenti()->AbilitaSegnEcc) RiepilogoEccezioni();
             return true;
         }},
        passo(QStringLiteral("Ritorno alla lista")),
    };
}

// ---------------------------------------------------------------- sort

void TOrdFForm::FrameOrdFTestoEdit1ButtonOrdinaRigheClick()
{
    plat::MemTable& t = FrameOrdFTestoEdit1->Righe();
    if (vuota(t)) {
        Avviso(QStringLiteral("Inserire prima una riga"));
        return;
    }
    if (TestoSolaLettura() || !ScritturaConsentita()) {
        Avviso(QStringLiteral("Testo in sola lettura"));
        return;
    }
    // The shared sort is given this order's way of loading rows: tipo is the chosen order, passed
    // on to CaricaTestoOrdinato.
    OrdinaRigheDocumento(*this, *FrameOrdFTestoEdit1, IDOrdine,
                         [this](const QString& id, int tipo) { FrameOrdFTestoEdit1->CaricaTestoOrdinato(id, tipo); },
                         CorrelazioniRimosse);
}

// ---------------------------------------------------------------- order moves

void TOrdFForm::MuoviOrdine(int verso)
{
    MuoviDocumento(*this, verso, [this] { FrameOrdFEdit1_1ButtonTestoClick(); });
}

} // namespace warf
