// The session commands of the instalment query window: opening a session
// on the current header, the session page (list, colours, row edit, bulk
// marks, grouping and banks), closing it with the merge, and historicising
// a header.
#include <QApplication>
#include <QPushButton>
#include <QScopeGuard>
#include <QStackedWidget>
#include <QVBoxLayout>

#include "accounting/contab/TipiContab.h"
#include "accounting/instalments/DMScadPag.h"
#include "accounting/instalments/EditaScadFrames.h"
#include "accounting/instalments/IntScadForm.h"
#include "accounting/instalments/SessioneScadenze.h"
#include "framework/context/TabXForm.h"
#include "framework/db/AmbitoScrittura.h"
#include "framework/ui/dialogs/Avvisi.h"
#include "framework/ui/dialogs/ComunicazioneForm.h"
#include "framework/ui/grid/ZynGrid.h"
#include "framework/ui/register/Registro.h"
#include "framework/util/Avviso.h"
#include "framework/util/Testo.h"
#include "platform/ui/HandlerGuard.h"

namespace warf {

TDialoghiSessione& DialoghiSessione()
{
    // One instance serves the whole program, created at the first call. It is returned by
    // reference so that the component owning the dialogs can fill it; until then each function
    // object is empty, and the commands test it before calling.
    static TDialoghiSessione d;
    return d;
}

namespace {

const QString kNessunaScadenza = QStringLiteral("Nessuna scadenza selezionata");
const QString kNessunaTrovata =
    QStringLiteral("Non sono state trovate scadenze con i criteri impostati nell'interrogazione corrente");
const QString kInEditazione =
    QStringLiteral("Attenzione: una o più scadenze tra quelle selezionate è già in editazione da parte di un altro utente");
const QString kDifferenze = QStringLiteral(
    "Operazione non consentita: rilevate differenze nelle scadenze tra la situazione storicizzata e la situazione attuale");
const QString kNonDisponibile = QStringLiteral("Operazione non ancora disponibile");

// The text of a failure, as the commands show it after their own heading.
QString testoErrore(const std::exception& e)
{
    // The casts are tried in order and the first match wins, so a class derived from another one
    // in this list has to be tested before its base. What matches none falls back on what(), read
    // as UTF-8.
    if (const auto* s = dynamic_cast<const ErroreScrittura*>(&e)) return s->testo();
    if (const auto* d = dynamic_cast<const plat::DbError*>(&e)) return d->text();
    if (const auto* c = dynamic_cast<const ErroreContabilita*>(&e)) return c->testo();
    if (const auto* a = dynamic_cast<const EAvviso*>(&e)) return a->text();
    return QString::fromUtf8(e.what());
}

// The session page of one window: its frames, its statements and commands.
class TComandiSessione : public QObject {
public:
    explicit TComandiSessione(TIntScadForm& f);

    TIntScadForm& f;
    QStackedWidget* Notebook;
    TEditaScadEdit1Frame* Frame1;
    TEditaScadEdit2Frame* Frame2;

    // Takes the header lock, copies the selected rows under a new session code, locks them and
    // turns to the session page. A stop halfway undoes the steps already made.
    void Apri();
    void Mostrata();
    // Mode 2 shows the row edit page, any other value the list.
    void Settaggio(int modo);
    // Leaves the session page only when the merge, if wanted, and the deletion of the session rows
    // have both succeeded; otherwise the session stays open.
    void Chiudi();
    void Edit();
    void Memorizza();
    void EditaBanche();
    void Raggruppa();
    void RaggruppaTutto();
    void TuttoRichiesta() { tutto(false); }
    void TuttoPagato() { tutto(true); }
    void Storicizza();

private:
    TSessioneScadenze& core();
    // The window keeps the code as text, and empty text reads as 0.
    qint64 sessione() const { return f.CodiceSessioneEdit.toLongLong(); }
    // True takes the lock on the session's instalments, false releases it. When taking it, a false
    // result means that another user holds some of them.
    bool bloccaSessione(bool blocca);
    // Tested before fields of the current row are read, since a closed or empty list has no
    // current row.
    bool haRighe() { return f.EditaScad_Query.active() && !f.EditaScad_Query.isEmpty(); }
    QVariant chiaveCorrente();
    // The session list reopened standing on that instalment (or on the same
    // row when it is gone), the count shown again.
    void riapri(const QVariant& chiave);
    void tutto(bool pagato);
    void formati();
    QColor colore(const QModelIndex& i) const;

    // Made by core() at first use, because the window can be built before the archive module is
    // available.
    std::unique_ptr<TSessioneScadenze> core_;
    // Stays empty until Mostrata sets it; while it is empty, the opening step of the list leaves
    // the query text alone.
    QString sqlSessione_;
    bool nuova_ = false;  // the session page not shown yet
};

TComandiSessione::TComandiSessione(TIntScadForm& form) : QObject(&form), f(form)
{
    // The order in which the two frames are added fixes their page numbers: 0 is the list, 1 the
    // row edit. Settaggio and Mostrata select pages by these numbers.
    Notebook = new QStackedWidget(f.PanelEditaScadFrame);
    Notebook->setObjectName(QStringLiteral("NotebookEditaScad"));
    Frame1 = new TEditaScadEdit1Frame(Notebook);
    Frame2 = new TEditaScadEdit2Frame(Notebook);
    Notebook->addWidget(Frame1);
    Notebook->addWidget(Frame2);
    f.PanelEditaScadFrame->layout()->addWidget(Notebook);
    for (TEditaScadFrameBase* x : std::initializer_list<TEditaScadFrameBase*>{Frame1, Frame2}) {
        // The frames receive the address of the window's own member, not its present value, so a
        // module set later is seen by them too.
        x->ModuloScadenze = &f.ModuloScadenze;
        x->TabX = f.TabX;
        x->TipoPersona = quint8(f.TipoScadenze);
        x->SourceEditaScad = &f.SourceEditaScad;
    }
    Frame1->Storico = f.ModoStorico;
    // The frames are initialised only on an open connection; without one the window is still
    // built, with these two steps left out.
    if (f.Contesto() && f.Contesto()->IBDatabase1.connected()) {
        Frame1->Inizializza();
        Frame2->Inizializza();
    }
    Frame2->AbilitaControlli(false);

    // Turns a command into a closure that shows its exceptions as a message, since an exception
    // must not leave a Qt slot and cross the event loop. Commands that need a more precise heading
    // catch their own errors first.
    const auto g = [this](void (TComandiSessione::*m)()) {
        return [this, m] {
            try {
                (this->*m)();
            } catch (const std::exception& e) {
                Errore(QStringLiteral("Errore interno\r") + testoErrore(e));
            }
        };
    };
    const auto collega = [&](QPushButton* b, void (TComandiSessione::*m)()) {
        connect(b, &QPushButton::clicked, this, g(m));
    };
    collega(Frame1->ButtonEdit, &TComandiSessione::Edit);
    collega(Frame1->ButtonEditaBanche, &TComandiSessione::EditaBanche);
    collega(Frame1->ButtonRaggruppa, &TComandiSessione::Raggruppa);
    collega(Frame1->ButtonRagruppaTutto, &TComandiSessione::RaggruppaTutto);
    collega(Frame1->ButtonTuttoRichiesta, &TComandiSessione::TuttoRichiesta);
    collega(Frame1->ButtonTuttoPagato, &TComandiSessione::TuttoPagato);
    collega(Frame1->ButtonChiudi, &TComandiSessione::Chiudi);
    collega(Frame2->ButtonMemorizza, &TComandiSessione::Memorizza);
    // Cancelling only goes back to the list: nothing is written and the session is not marked as
    // modified.
    connect(Frame2->ButtonAnnulla, &QPushButton::clicked, this, [this] { f.EditaScad_SettaggioInterfaccia(0); });
    // The posting commands are the window's hooks, filled by their components.
    const auto posta = [&](QPushButton* b, TIntScadForm::Comando TIntScadForm::*h) {
        // The hook is kept as a pointer to member and looked up at each click, so a component may
        // fill it after this constructor has run. A button whose hook is still empty does nothing.
        connect(b, &QPushButton::clicked, this, [this, h] {
            if (f.*h) plat::runGuarded([&] { (f.*h)(f); }, &f);
        });
    };
    posta(Frame1->ButtonContabilizzaPagato, &TIntScadForm::ContabilizzaPagati);
    posta(Frame1->ButtonContabPagInsoluto, &TIntScadForm::ContabilizzaPagInsoluti);
    posta(Frame1->ButtonSegnaScadPagata, &TIntScadForm::CausaliPagamento);
    posta(Frame1->ButtonContabilizzaInsoluto, &TIntScadForm::ContabilizzaInsoluti);
    posta(Frame1->ButtonSegnaInsoluto, &TIntScadForm::SegnaInsoluto);
    posta(Frame1->ButtonSegnaPagInsoluto, &TIntScadForm::SegnaPagInsoluto);
    posta(Frame1->ButtonContabilizzaDistinta, &TIntScadForm::ContabilizzaDistinta);
    posta(Frame1->ButtonProponiNsBanca, &TIntScadForm::ProponiNsBanca);
    posta(Frame1->ButtonGiroEffettiBanca, &TIntScadForm::GiroEffettiBanca);

    f.EditaScad_Grid->OnColoreCella = [this](const QModelIndex& i) { return colore(i); };
    // The session list's own steps at each opening (the session's text, the
    // amounts' formats) run inside the grid's: the grid takes a dataset's
    // steps when it is bound to it, so it is bound again.
    {
        plat::Query appoggio;
        f.EditaScad_Grid->SetSorgenteDati(&appoggio);
        plat::Query& q = f.EditaScad_Query;
        // The capture copies the previous step before the assignment replaces it, so the old step
        // runs first and the new one after it.
        q.beforeOpen = [this, prima = q.beforeOpen](plat::Dataset& d) {
            if (prima) prima(d);
            // The session's select is put back at each opening, except while the grid is
            // searching: then the text holds the grid's own conditions, and restoring it would
            // drop them.
            if (!sqlSessione_.isEmpty() && !f.EditaScad_Grid->RicercaInCorso()) ImpostaIstruzione(f.EditaScad_Query, sqlSessione_, {});
        };
        q.afterOpen = [this, dopo = q.afterOpen](plat::Dataset& d) {
            if (dopo) dopo(d);
            formati();
        };
        f.EditaScad_Grid->SetSorgenteDati(&q);
    }

    // The hooks hold copies of g, which itself captures only this object, so they stay valid after
    // the constructor returns and for as long as the window owns the object.
    f.EditaScadenze = [g](TIntScadForm&) { g(&TComandiSessione::Apri)(); };
    f.Storicizza = [g](TIntScadForm&) { g(&TComandiSessione::Storicizza)(); };
    f.SessioneMostrata = [g](TIntScadForm&) { g(&TComandiSessione::Mostrata)(); };
    f.SettaggioSessione = [this](TIntScadForm&, int modo) { Settaggio(modo); };
}

TSessioneScadenze& TComandiSessione::core()
{
    // The callers turn this exception into a message, so a command that needs the statements
    // without a module ends with this text.
    if (!f.ModuloScadenze) throw EAvviso(QStringLiteral("Archivio non disponibile"));
    // The customer or supplier type is fixed here, at the first use, and stays the same for all
    // later sessions of the window.
    if (!core_) core_ = std::make_unique<TSessioneScadenze>(*f.ModuloScadenze, f.TipoScadenze);
    return *core_;
}

bool TComandiSessione::bloccaSessione(bool blocca)
{
    TDataModuleScadPagF& dm = *f.ModuloScadenze;
    // Only type 1 means suppliers and any other value customers, the same rule that
    // TabelleSessione follows. The module must exist here, as it is dereferenced directly.
    return f.TipoScadenze == 1 ? dm.CheckLockEditaScaFor(f.CodiceSessioneEdit, blocca)
                               : dm.CheckLockEditaScaCli(f.CodiceSessioneEdit, blocca);
}

QVariant TComandiSessione::chiaveCorrente()
{
    // Without a current row the value is invalid, and riapri then has only the row number to go
    // by.
    return haRighe() ? f.EditaScad_Query.fieldByName(QStringLiteral("CODICEINTERNO")).value() : QVariant();
}

QColor TComandiSessione::colore(const QModelIndex& i) const
{
    // The values come from the row being painted, not from the current record. A column that the
    // query lacks reads as 0, so its test simply does not apply.
    const plat::Query& q = f.EditaScad_Query;
    const auto valore = [&](const char* nome) {
        const int c = q.fieldIndex(QLatin1String(nome));
        return c < 0 ? 0 : q.rowValue(i.row(), c).toInt();
    };
    // The order of the tests is the priority of the colours: a row with RAGGRUPPATO 1 and PAGATO 1
    // is red, not lime, and the request mark shows only on a row whose PAGATO is none of 1, 2 and
    // 3.
    if (valore("RAGGRUPPATO") > 0) return ColoreDaValore(clRosso);
    const int pagato = valore("PAGATO");
    if (pagato == 1 || pagato == 3) return ColoreDaValore(0x0000FF00);  // lime
    if (pagato == 2) return ColoreDaValore(clGiallo);
    if (valore("EMESSARICHIESTAPAGAMENTO") > 0) return ColoreDaValore(clSfondoSistema);
    return ColoreDaValore(clFinestra);
}

// ---------------------------------------------------------------- opening

void TComandiSessione::Apri()
{
    // A history is opened read-only, so it takes neither the header lock nor the lock on the
    // instalments, and asks for no confirmation.
    const bool vivo = !f.ModoStorico;
    const QString id = f.IntScad_Query.fieldByName(QStringLiteral("ID")).asString().trimmed();
    f.IDInterrogazione = id;
    // This stop comes before the cleanup guard is set up, so a header lock that was not obtained
    // here is not released here either.
    if (vivo && !f.BloccaTestata(id, true)) {
        Avviso(QStringLiteral("Attenzione: l'interrogazione selezionata è in uso da parte di un altro utente o è stata "
                              "eliminata"));
        return;
    }
    // Every stop from here on leaves no lock and no rows behind.
    bool aperta = false;
    // Declared before the guard, and therefore destroyed after it, because the guard still uses
    // it. It is also reset ahead of each message below, so that the progress window does not stay
    // up behind it.
    std::unique_ptr<TComunicazioneForm> comunicazione;
    const auto rilascia = qScopeGuard([&] {
        comunicazione.reset();
        if (aperta) return;
        // An empty code means that the stop came before a session was numbered, for instance on a
        // count of 0 or a refused confirmation; then only the header lock has to be given back.
        if (!f.CodiceSessioneEdit.isEmpty()) {
            if (vivo) bloccaSessione(false);
            try {
                core().Azzera(sessione());
            } catch (const std::exception&) {
                // The rows of a session never opened are harmless.
            }
            f.CodiceSessioneEdit.clear();
        }
        if (vivo) f.BloccaTestata(id, false);
    });

    const TComposizione composizione = f.ComposizioneCorrente();
    const qint64 n = f.EditaSca_ConteggioInterrogazione(false);
    if (n == 0) {
        Avviso(f.ModoStorico ? QStringLiteral("Non sono stati trovati dettagli per questa storicizzazione") : kNessunaTrovata);
        return;
    }
    if (vivo && !Conferma(QStringLiteral("Trovate ") + FormattaNumeroFormato(QStringLiteral("#,###,##0"), double(n)) +
                          QStringLiteral(" scadenze: procedere all'editazione?")))
        return;

    comunicazione = std::make_unique<TComunicazioneForm>(&f, QStringLiteral("Caricamento scadenze"), false);
    comunicazione->show();
    // Lets the progress window paint itself before the statements below keep this thread busy.
    QApplication::processEvents();
    const qint64 codice = core().NuovaSessione();
    // Stored before the first statement on the session, because the guard finds the rows to delete
    // through this member.
    f.CodiceSessioneEdit = QString::number(codice);
    try {
        core().Azzera(codice);
    } catch (const std::exception& e) {
        comunicazione.reset();
        Errore(QStringLiteral("Errore interno durante l'azzeramento della sessione di editazione scadenze:\r") + testoErrore(e));
        return;
    }
    try {
        // The copy is committed on its own, so the rows exist under this code when the lock is
        // asked for further down. For a history the composition selects history rows, which the
        // last argument tells.
        core().Inizializza(codice, composizione.Sql(), composizione.Parametri, f.ModoStorico);
        // The stored sort has to be changed before the page is shown, as Mostrata loads the look
        // of the grid from there on.
        core().OrdinaGrigliaPerRiga(f.SituazioneSessione);
    } catch (const std::exception& e) {
        comunicazione.reset();
        Errore(QStringLiteral("Errore interno durante l'inizializzazione della sessione di editazione scadenze:\r") +
               testoErrore(e));
        return;
    }
    // The lock works from the session code, so it can be taken only after the copy. When it fails,
    // the guard deletes the copied rows again.
    if (vivo && !bloccaSessione(true)) {
        comunicazione.reset();
        Avviso(kInEditazione);
        return;
    }
    // From here the guard only disposes of the progress window: the locks and rows now belong to
    // the open session, and Chiudi gives them back.
    aperta = true;
    nuova_ = true;
    comunicazione.reset();
    // The flags are reset before the page changes, because Mostrata and the frames read them once
    // the page is shown.
    f.SessioneModificata = false;
    f.ModoGiroEffetti = false;
    if (f.ControlloGiroEffetti) f.ControlloGiroEffetti(f);
    f.SettaPagina(1);
}

// ---------------------------------------------------------------- the session page

void TComandiSessione::Mostrata()
{
    plat::Query& q = f.EditaScad_Query;
    q.close();
    // The grid refines this text with its searches: the code goes in as a
    // checked number.
    sqlSessione_ = QStringLiteral("SELECT * FROM EDITASCA WHERE CODICESESSIONE = %1").arg(sessione());
    ImpostaIstruzione(q, sqlSessione_, {});
    f.EditaScad_Grid->SQLIniziale = QStringList{sqlSessione_};
    f.EditaScad_Grid->CaricaAspettoGriglia();
    riapri(QVariant());
    // A new session opens in its own order even when no sort of the grid
    // is stored yet.
    TZynGrid& g = *f.EditaScad_Grid;
    const auto perRiga = [](const TZynGrid::TCampoOrd& o) { return o.Campo == QLatin1String("NRIGA") && o.Direzione == 1; };
    // With several sort columns only the first one counts: NRIGA followed by another column is
    // accepted, while a sort that starts with another column is replaced below.
    const bool ordinata = (g.ModoOrdinamento() == 1 && perRiga(g.Ordinamento())) ||
                          (g.ModoOrdinamento() == 2 && !g.OrdinamentiMultipli().empty() &&
                           perRiga(g.OrdinamentiMultipli().front()));
    // Applied only at the first showing of a session, so coming back to the page keeps a sort that
    // the user has chosen meanwhile.
    if (nuova_ && !ordinata) {
        g.OrdinaSuTitolo(g.ColonnaDiCampo(QStringLiteral("NRIGA")), false);
        f.EditaScad_Query.first();
        Frame1->MostraRiga();
    }
    nuova_ = false;
    Frame1->AbilitaControlli(true);
    // Only customers have this mode, as their tables alone carry the bank transfer column.
    if (f.TipoScadenze == 0) Frame1->SettaModoGiroEffetti(f.ModoGiroEffetti);
    Notebook->setCurrentIndex(0);
    Frame2->AbilitaControlli(false);
}

void TComandiSessione::riapri(const QVariant& chiave)
{
    plat::Query& q = f.EditaScad_Query;
    // Read before the reopening, which loses the position; a closed query gives 0.
    const int riga = q.active() ? q.recNo() : 0;
    RiapriListaAggiornata(q, QStringLiteral("CODICEINTERNO"), chiave, riga);
    Frame1->SettaTotScadenze();
    Frame1->MostraRiga();
}

void TComandiSessione::formati()
{
    // A null amount shows as empty text, so it can be told from a real zero.
    const auto formato = [](const plat::Value& v) {
        return v.isNull() ? QString() : FormattaNumeroFormato(QStringLiteral(",0.00"), v.asFloat());
    };
    // Run after each opening, on the fields the query has at that moment; a missing column is
    // skipped.
    for (const char* c : {"IMPORTORATA", "IMPORTODOCUMENTO"})
        if (plat::Field* x = f.EditaScad_Query.findField(QLatin1String(c))) x->displayText = formato;
}

void TComandiSessione::Settaggio(int modo)
{
    Notebook->setCurrentIndex(modo == 2 ? 1 : 0);
    // The two frames are switched in opposite directions, so the list commands are not available
    // while a row is being edited.
    Frame2->AbilitaControlli(modo == 2);
    Frame1->AbilitaControlli(modo != 2);
}

void TComandiSessione::Edit()
{
    if (f.ModoStorico) return;
    if (!haRighe()) {
        Avviso(kNessunaScadenza);
        return;
    }
    // The key is remembered apart from the grid: Memorizza writes the instalment chosen here and
    // stands on it again afterwards.
    f.CodiceScadenza = f.EditaScad_Query.fieldByName(QStringLiteral("CODICEINTERNO")).asString().trimmed();
    Frame2->SettaPerEditazione();
    f.EditaScad_SettaggioInterfaccia(2);
}

void TComandiSessione::Memorizza()
{
    bool scritta = false;
    try {
        // A false result and an exception both leave the edit page open, so the values typed are
        // still there to be corrected.
        scritta = Frame2->Memorizza(f.CodiceSessioneEdit, f.CodiceScadenza);
    } catch (const std::exception& e) {
        Errore(testoErrore(e));
        return;
    }
    if (!scritta) return;
    f.SessioneModificata = true;
    // The list is reopened while the edit page is still in front, so it already shows the new
    // values when the page turns.
    riapri(f.CodiceScadenza.toLongLong());
    f.EditaScad_SettaggioInterfaccia(0);
}

void TComandiSessione::EditaBanche()
{
    if (f.ModoStorico) return;
    // Taken before the dialog, which may change the session rows; the list then returns to the
    // same instalment.
    const QVariant chiave = chiaveCorrente();
    if (!DialoghiSessione().EditaBanche) {
        Informazione(kNonDisponibile);
        return;
    }
    if (DialoghiSessione().EditaBanche(f, sessione())) f.SessioneModificata = true;
    // The list is read again whatever the dialog answered; only the modified mark depends on its
    // result.
    riapri(chiave);
}

void TComandiSessione::Raggruppa()
{
    if (f.ModoStorico) return;
    if (!haRighe()) {
        Avviso(kNessunaScadenza);
        return;
    }
    plat::Query& q = f.EditaScad_Query;
    const auto valore = [&](const char* nome) { return q.fieldByName(QLatin1String(nome)).asInt64(); };
    // The starting row must be neither a credit note, nor absorbed by a group, nor a group itself,
    // which is recognised by a negative CODICEINTRAGGRUPP. With TIPODOC 0, RAGGRUPPATO 0 and
    // CODICEINTRAGGRUPP 0 it passes all three checks.
    if (valore("TIPODOC") == 1) {
        Avviso(QStringLiteral("Non è possibile effettuare il raggruppamento a partire dalla scadenza di una nota credito"));
        return;
    }
    if (valore("RAGGRUPPATO") == 1) {
        Avviso(QStringLiteral("La scadenza corrente è già raggruppata"));
        return;
    }
    if (valore("CODICEINTRAGGRUPP") < 0) {
        Avviso(QStringLiteral("La scadenza corrente è già un raggruppamento"));
        return;
    }
    const qint32 chiave = qint32(valore("CODICEINTERNO"));
    ArrayOfInteger candidati;
    f.ModuloScadenze->TrovaScadenzeRaggruppabili(qint32(sessione()), chiave, candidati);
    // Tested before the dialog is looked for, so the user learns that nothing is compatible even
    // when the dialog is not available.
    if (candidati.isEmpty()) {
        Avviso(QStringLiteral("Per la scadenza corrente non sono state individuate scadenze compatibili al raggruppamento"));
        return;
    }
    if (!DialoghiSessione().Raggruppa) {
        Informazione(kNonDisponibile);
        return;
    }
    qint32 nuova = 0;
    if (!DialoghiSessione().Raggruppa(f, sessione(), chiave, candidati, nuova)) return;
    f.SessioneModificata = true;
    // The new group is shown whatever the search had left out.
    if (!f.EditaScad_Grid->UltimaCondizione().isEmpty()) f.EditaScad_Grid->AnnullaRicerca();
    // Stands on the new group instead of the row from which the command started.
    riapri(nuova);
}

void TComandiSessione::RaggruppaTutto()
{
    if (f.ModoStorico) return;
    const QVariant chiave = chiaveCorrente();
    if (!DialoghiSessione().RaggruppaTutto) {
        Informazione(kNonDisponibile);
        return;
    }
    // Two separate answers: the function returns false when there is nothing to group, while true
    // with confermato still false means that the user gave up. In that last case the list is
    // reopened but the session is not marked.
    bool confermato = false;
    if (!DialoghiSessione().RaggruppaTutto(f, sessione(), confermato)) {
        Avviso(QStringLiteral("Non è stata individuata nessuna scadenza raggruppabile"));
        return;
    }
    if (confermato) f.SessioneModificata = true;
    riapri(chiave);
}

void TComandiSessione::tutto(bool pagato)
{
    const QString domanda = pagato
                                ? QStringLiteral("Settare Pagato per tutte le scadenze della sessione corrente?")
                                : QStringLiteral("Settare Emessa richiesta pagamento per tutte le scadenze della sessione corrente?");
    const QVariant chiave = chiaveCorrente();
    try {
        if (f.ModoStorico) {
            // Checked before the question: a single session row whose mark is 0 while the live one
            // is 1 is enough to refuse the whole command, and nothing is written.
            if (core().DifferenzeDalVivo(sessione(), pagato) > 0) {
                Avviso(kDifferenze);
                return;
            }
            if (!Conferma(domanda)) return;
            // These marks go straight to the live rows and are committed there, so the session is
            // not flagged as modified: a history has no merge at closing.
            pagato ? core().SegnaTuttoPagatoVive(sessione()) : core().SegnaTuttoRichiestaVive(sessione());
        } else {
            if (!Conferma(domanda)) return;
            pagato ? core().SegnaTuttoPagato(sessione()) : core().SegnaTuttoRichiesta(sessione());
            // The marks are so far only in the work table; this flag is what makes Chiudi offer to
            // merge them.
            f.SessioneModificata = true;
        }
    } catch (const std::exception& e) {
        Errore(QStringLiteral("Errore interno durante le modifiche:\r") + testoErrore(e));
        return;
    }
    riapri(chiave);
    if (f.ModoStorico) Frame1->TimerCodiceTimer();
    Informazione(QStringLiteral("Settaggio effettuato"));
}

// ---------------------------------------------------------------- closing

void TComandiSessione::Chiudi()
{
    // Closing is refused while a row is being edited, when the window's mode is not 0.
    if (f.ModoScadenza != 0) return;
    const bool vivo = !f.ModoStorico;
    if (vivo) {
        // Asked while the session still holds its rows, so that nobody
        // takes them between the answer and the merge.
        const bool salva =
            f.SessioneModificata &&
            Conferma(QStringLiteral("Durante la sessione di editazione sono state fatte delle modifiche alle scadenze: "
                                    "procedere con l'aggiornamento?"));
        // The lock has to go before the merge, which runs in a transaction of its own and writes
        // the very rows that the lock holds. Passing the answer along lets the release choose the
        // quicker way when a merge follows.
        core().RilasciaBlocco(sessione(), salva);
        if (salva) {
            try {
                core().Salva(sessione());
            } catch (const std::exception& e) {
                // The session rows are still there after a failed merge, so the lock is taken back
                // and the session goes on. This is done before the message, which would otherwise
                // leave the instalments free for as long as it stays open. The modified flag is
                // kept, so the next closing asks again.
                const bool ripreso = bloccaSessione(true);
                Errore(QStringLiteral("Errore interno durante l'aggiornamento delle scadenze:\r") + testoErrore(e));
                if (!ripreso) Avviso(kInEditazione);
                return;
            }
        }
        // Cleared even if the deletion below fails: the changes have been merged or given up by
        // then, and a second closing must not offer them again.
        f.SessioneModificata = false;
    }
    try {
        // If the user declined the merge, this deletion is what discards the edits.
        core().Azzera(sessione());
    } catch (const std::exception& e) {
        if (vivo) bloccaSessione(true);
        Errore(QStringLiteral("Errore interno durante l'azzeramento della sessione di editazione scadenze:\r") + testoErrore(e));
        return;
    }
    // Uses the header ID saved by Apri, which is the one that was locked, and not the row on which
    // the header list stands now.
    if (vivo) f.BloccaTestata(f.IDInterrogazione, false);
    f.EditaScad_Query.close();
    f.FineSessione();
}

// ---------------------------------------------------------------- history

void TComandiSessione::Storicizza()
{
    if (f.ModoStorico) return;
    const qint64 n = f.EditaSca_ConteggioInterrogazione(false);
    if (n == 0) {
        Avviso(kNessunaTrovata);
        return;
    }
    plat::Query& testate = f.IntScad_Query;
    const qint32 id = qint32(testate.fieldByName(QStringLiteral("ID")).asInt64());
    QString titolo = testate.fieldByName(QStringLiteral("TITOLO")).asString();
    // Repeats until the title is accepted or the user cancels. The same variable goes in and out
    // of the dialog, so a refused title comes back for correction. 40 characters pass and 41 do
    // not; the lookup by title returns 0 when the title is free, and it searches only the
    // histories of the window's own type.
    for (;;) {
        if (!InputQuery(QStringLiteral("Storicizzazione"), QStringLiteral("Inserire il titolo"), titolo, &f)) return;
        if (titolo.isEmpty()) {
            Avviso(QStringLiteral("Attenzione: è necessario inserire un titolo"));
        } else if (titolo.size() > 40) {
            Avviso(QStringLiteral("Attenzione: il titolo inserito è troppo lungo (max 40 car.)"));
        } else if ((f.TipoScadenze == 1 ? f.ModuloScadenze->IDStoScaForT(titolo) : f.ModuloScadenze->IDStoScaCliT(titolo)) != 0) {
            Avviso(QStringLiteral("Attenzione: il titolo inserito è già stato usato"));
        } else {
            break;
        }
    }
    const TComposizione composizione = f.ComposizioneCorrente();
    auto comunicazione = std::make_unique<TComunicazioneForm>(&f, QStringLiteral("Storicizzazione in corso"), false);
    comunicazione->show();
    QApplication::processEvents();
    try {
        core().Storicizza(id, titolo, composizione.Sql(), composizione.Parametri);
    } catch (const std::exception& e) {
        comunicazione.reset();
        Errore(QStringLiteral("Errore interno durante la storicizzazione:\r") + testoErrore(e));
        return;
    }
    comunicazione.reset();
    Informazione(QStringLiteral("Storicizzazione effettuata"));
}

} // namespace

// The object is not leaked: its constructor makes the window its QObject parent, which deletes it
// together with the hooks' target.
void CollegaSessioniScadenze(TIntScadForm& form) { new TComandiSessione(form); }

} // namespace warf
