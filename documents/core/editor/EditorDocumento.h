#pragma once
// The document editor skeleton every document editor stands on: the page
// notebook (list, rows, search, verification and quick-rows pages) with
// the tab set below it, the list of the documents of a line in a
// configurable grid, the header modes, the opening of a document's rows
// under the document lock with the read-only reasons, the list rebuilt
// before each opening, the refresh that restarts the list's transaction
// and finds the document again, the closing of the rows as a list of
// steps, the keys and the close rule.
//
// An editor is the skeleton with the descriptor of its kind, its frames
// and a few virtual steps (the list's statement, the rows' frame, the
// access record); it adds no copy of this flow.
#include <QPointer>
#include <QString>
#include <QStringList>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <vector>

#include "documents/core/editor/BloccoDocumento.h"
#include "documents/core/editor/DescrittoreDocumento.h"
#include "framework/ui/differiti/FrameDifferito.h"
#include "documents/core/editor/StatoEditor.h"
#include "framework/db/ErroreSql.h"
#include "framework/entry/Apertura.h"
#include "platform/db/Query.h"
#include "platform/ui/Lazy.h"

class QFrame;
class QLineEdit;
class QMenu;
class QPushButton;
class QStackedWidget;
class QTabBar;
class QTableView;
class QVBoxLayout;

namespace plat {
class MemTable;
}

namespace warf {

class TAllegatiForm;
class TDataModuleAzinel;
class TDataModuleLert;
class TFrameListaDocumento;
class TFrameRicercheDocumento;
class TZynGrid;
struct TRichiestaApertura;
struct TRichiestaDocumento;

// The stock switches of a line (LINEE): its documents move stock when
// printed, when viewed, when their rows are left.
struct TMovimentiLinea {
    bool SuStampa = false;
    bool SuVisualizza = false;
    bool SuUscitaTesto = false;
};

// Whether the current row of the rows table holds nothing typed: no code,
// description, quantity, price, amount or note (its number is the frame's
// own proposal).
bool RigaSenzaDati(plat::Dataset& righe);
// A new row nothing was typed in is dropped rather than stored empty; any
// other row being edited is posted.
void ChiudiRigaInCorso(plat::Dataset& righe);

// What the skeleton asks of an editor's rows frame.
class TRigheEditor {
public:
    virtual ~TRigheEditor() = default;
    virtual plat::MemTable& Righe() = 0;
    // Loads the document's rows (the skeleton sets CaricamentoRighe around it).
    virtual void Carica(const QString& id) = 0;
    // Writes every row back; false after the frame's own message.
    virtual bool Memorizza(const QString& id) = 0;
    virtual void NuovaRiga() = 0;
    virtual void InserimentoRiga() = 0;
    // Deletes the current row, renumbering the following ones.
    virtual void EliminaRigaCorrente() = 0;
    // The read-only state of the frame and the reason it shows.
    virtual void ImpostaSolaLettura(bool solaLettura, const QString& motivo) = 0;
    virtual void AbilitaControlli(bool abilita) = 0;
    // Titles of the rows grid's columns.
    virtual void PersonalizzaGriglia(QTableView& griglia) = 0;
    // The situation the rows grid keeps its columns under.
    virtual int SituazioneGriglia() const = 0;
    virtual void SettaFocusIniziale() = 0;
    // Right after the rows loaded (on opening and on a cancel): what the
    // load found that makes the rows read-only, set into the two answers
    // (the reason replacing an earlier one); the skeleton then applies it.
    // Nothing by default.
    virtual void DopoCaricamento(const QString& id, bool& solaLettura, QString& motivo) {}
    // The columns users whose profile is above 200 never see.
    virtual QStringList ColonnePrezzi() const
    {
        return {QStringLiteral("PREZZOUNITARIO"), QStringLiteral("SCONTO"), QStringLiteral("SCONTO2"),
                QStringLiteral("SCONTO3"), QStringLiteral("IMPORTO")};
    }
};

// What the skeleton asks of an editor's header frame.
class TTestataEditor {
public:
    virtual ~TTestataEditor() = default;
    // The document just inserted with this ID is completed on the header page.
    virtual void SettaPerInserimento(const QString& id) = 0;
    // The list's current document is changed on the header page.
    virtual void SettaPerEditazione() = 0;
    virtual void AbilitaControlli(bool abilita) = 0;
    virtual void SettaFocusIniziale() = 0;
    // Stores the header (mode Nuovo or Modifica); false after the frame's
    // own message, the header page staying open.
    virtual bool Memorizza(const QString& id, TModoTestata modo) = 0;
};

// One step of the closing of the rows; false stops the closing there (the
// rows page stays open).
struct TPassoChiusura {
    QString Nome;
    std::function<bool()> Esegui;
};

class TEditorDocumento : public TFinestraModulo {
    Q_OBJECT
public:
    // The pages of the notebook, by index.
    enum Pagina { PaginaLista = 0, PaginaTesto = 1, PaginaRicerche = 2, PaginaBarcodeVer = 3, PaginaImballoVer = 4,
                  PaginaCaricoBarcodeVer = 5, PaginaTestoRapido = 6,
                  // The header page inside the list page (the inner
                  // notebook's "Inserimento").
                  PaginaTestata = -2 };

    // Creates the editor's own documents data module on the caller's
    // context (the window owns and frees it). Raises plat::DbError when the
    // company archive is not connected.
    TEditorDocumento(const TDescrittoreDocumento& descrittore, TTabXForm** slotContesto, QWidget* parent = nullptr);
    // Works on the caller's documents data module (and its context), which
    // the window never frees: it outlives the window.
    TEditorDocumento(const TDescrittoreDocumento& descrittore, TDataModuleLert* modulo, QWidget* parent = nullptr);
    ~TEditorDocumento() override;

    const TDescrittoreDocumento& Descrittore;
    TStatoEditor Stato;
    TDataModuleLert* ModuloDocumenti() const;
    // The window made its documents data module (and frees it).
    bool PossiedeModulo() const { return possiedeModulo_; }

    // The list of the documents (the grid's dataset) in a read-only,
    // read-committed transaction of the window's own (it holds nothing back
    // however long the list stays open, and every fetch sees what others
    // committed), and the lock transaction ("isc_tpb_concurrency",
    // "isc_tpb_nowait") with its query.
    plat::Transaction TransazioneLista;
    plat::Query QueryLista;
    plat::Transaction Transazione2;
    plat::Query QueryAux1, QueryAux2;

    // Widgets.
    QTabBar* TabSet = nullptr;
    QStackedWidget* NoteBook = nullptr;
    QStackedWidget* NoteBookEdit = nullptr;   // "Consultazione" and "Inserimento"
    TZynGrid* GridLista = nullptr;
    // The rows grid, between the rows frame and the button bar of the rows
    // page: made when the page is first shown or code first reaches it
    // (the wiring of other layers waits with addPrepare), and then on the
    // Tab key where the page puts it, before the page's other controls.
    // Code that must leave a grid never made alone asks ifBuilt().
    plat::Lazy<QTableView> GridTesto;
    // The selection panel between the pages and the tabs ("SELEZIONE
    // ATTIVA:", the criteria's summary, "Annulla Selez."), hidden until a
    // selection is active: made the first time a selection is shown or code
    // reaches one of its widgets.
    plat::Lazy<QWidget> PanelSelezione;
    plat::Lazy<QLineEdit> EditSelezione;
    plat::Lazy<QPushButton> ButtonAnnullaSelez;
    // A selection is active: its panel is shown.
    bool SelezioneAttiva() const { return PanelSelezione.ifBuilt() && !PanelSelezione.ifBuilt()->isHidden(); }
    // Where the editor puts its frames: the list and header frames, the
    // rows frame above the rows grid and the button bar below it, the
    // search frame.
    QVBoxLayout* LayoutConsultazione = nullptr;
    QVBoxLayout* LayoutInserimento = nullptr;
    QVBoxLayout* LayoutTestoSopra = nullptr;
    QVBoxLayout* LayoutTestoSotto = nullptr;
    QVBoxLayout* LayoutRicerche = nullptr;
    QWidget* PaginaNotebook(int pagina) const;
    // The attachments window of the list's documents (a hidden window of
    // its own, freed with the editor): made the first time it is asked for,
    // by the editor or by its list frame, once PreparaFrameLista ran.
    plat::Lazy<TAllegatiForm> FormAllegati;
    // The quick-rows page: among the kind's further pages (page 3 on), the
    // one named "Testo rapido" (PaginaTestoRapido with the default pages);
    // -1 for a kind without it.
    int PaginaRapida() const;

    // Keeps the user's last line when the window closes (the article
    // history clears it).
    bool SalvaUltimaLinea = true;

    // ---- The flow
    // Header mode and the page state that goes with it.
    void SettaggioInterfaccia(TModoTestata modo);
    // Opens the rows of the list's current document.
    void VaiAlTesto(bool rapido = false);
    // The document lock on IdCorrente; true when held. A conflict and any
    // other failure are told apart by UltimoBlocco.
    bool Blocca();
    const TRisultatoBlocco& UltimoBlocco() const { return ultimoBlocco_; }
    // Takes the lock again after a command dropped it; when another user
    // took it meanwhile (or it fails) the open rows turn read-only with the
    // reason naming the holder, and the answer is false.
    bool Riblocca();
    // Runs the steps of the closing of the rows; false when a step stopped it.
    // With `tieniBlocco` (the rows go on into a page that works on the
    // document, such as a check by scanner, which the window holds locked)
    // the step "Rilascio blocco" keeps the lock: it goes only when a later
    // step, about to write the document, calls PrimaDiScrivere. A step that
    // writes without that call fails on the window's own lock. Until then
    // "Ricarica lista" leaves the list as it is: the window held the
    // document since the list was reloaded (a save reloads it).
    bool ChiudiRighe(bool tieniBlocco = false);
    std::vector<TPassoChiusura> PassiChiusura;
    // The document on the rows page is empty as the closing of a kind that
    // deletes an empty document sees it (ChiusuraEliminaVuoto): the rows
    // table holds no record but, at most, a new one nothing was typed in,
    // and the header as stored has no number. False when the number cannot
    // be read.
    bool DocumentoVuoto();
    // In a closing that keeps the lock, lets it go (once) before a step
    // writes the document (its header or rows, itself, on another
    // transaction or through the processing library). Nothing otherwise.
    void PrimaDiScrivere();
    // The lock taken by the last Blocca is still held: its transaction has
    // not been restarted since.
    bool BloccoTenuto();
    // Lets the document lock go (the lock transaction starts again).
    void RilasciaBlocco();
    // Reopens the list on a fresh snapshot of its transaction and stands on
    // the document `id` (the current one when empty); false after the
    // message when the list cannot be opened.
    bool AggiornaLista(const QString& id = QString());
    // The ID of the row that takes the current one's place when it goes
    // (the next one, the one before at the end), in a list held around a
    // row; null for a list read from its start (its row number serves).
    QVariant DocumentoVicino();
    // Opens the list and the first page; the end of an editor's own
    // initialisation.
    void ApriLista();
    // Stands the list on the document; false when it is not listed.
    bool Posiziona(qint64 id);
    bool ListaVuota() const;
    QString IdListaCorrente();
    // Calls a function of the processing library (ChiamaVelmoElab with the
    // purpose of its texts); once the function ran, even when it raised,
    // the main transaction is restarted, the list reopened and stood on the
    // document `id` (the current one when empty) again, since the library
    // writes on its own connection. False when the call did not run to its
    // end.
    bool ChiamaElaborazione(const char* funzione, const QString& scopo, const std::function<void(void*)>& chiamata,
                            const QString& id = QString());
    // ---- Stock through the processing library, for the list's current
    // document (IdCorrente becomes its ID)
    // The goods date: when the document has none (DATAPARTENZAMERCE, or
    // DATAARRIVOMERCE for incoming kinds) and the company setting
    // "CriteriDataPartenza" ("CriteriDataArrivo") is "1", the user is asked
    // whether today may stand for it; false on No.
    bool DataMerceConfermata();
    // The movement (or its cancellation, the library's choice) by the
    // library function `funzione` (user, ID, flag), after the notice of a
    // document in currency not moved yet; true when the call ran.
    bool MovimentaDocumento(const char* funzione, int flag);
    // The pre-load or pre-unload of the document `id` (PreMovElabDoc with
    // the header table's name), only when it has a date, a number and a
    // type with its pre-movement causal.
    void PrecaricoDocumento(const QString& id);
    // After a dialog that may have changed the carrier, port or delivery
    // terms of the document `id`: the automatic transport charge of the
    // customer (CheckSpeseTrasporto) stored when it changed (NULL for none),
    // committed; true when stored. The values are bound.
    bool RiproponiSpeseTrasporto(const QString& id);
    // The column of the list's current document as text (trimmed); empty
    // without a current document or such a column.
    QString CampoLista(const QString& nome);

    // The opener of the registry `nome` for this window: the request gets
    // the window's context, its documents data module and the window as
    // Padre; an opener that raises is told by the error's text. False when
    // no opener ran to its end (after the message).
    bool ApriFinestraEditor(const QString& nome, TRichiestaApertura& richiesta);

    // The stock switches of the line (none for an empty or unknown line, or
    // when they cannot be read). The name is bound.
    TMovimentiLinea LeggiMovimentiLinea(const QString& linea);
    // The stock switches of the line the user works on (LineaCorrente),
    // read at the first call after each opening of the list rather than by
    // the opening: the list shows without them, and the commands that move
    // stock (print, view, leaving the rows) read them as they run.
    const TMovimentiLinea& MovimentiLineaCorrente();
    // The print confirmation (TConfStForm) with its copies spinner on the
    // call parameter `parametro` (1 when it holds no positive number); OK
    // writes the spinner's value into the parameter and answers true.
    bool ConfermaCopieStampa(const QString& parametro);
    // The call parameter back to the company setting of the same name: a
    // number of copies changed for one print is not kept for the next.
    void RipristinaCopieStampa(const QString& parametro);
    // The read-only state of the rows opened last, and its reason.
    bool TestoSolaLettura() const { return testoSolaLettura_; }
    const QString& MotivoSolaLettura() const { return motivo_; }

    // ---- The document commands of the list and header pages
    // Header edit: the editor's refusals first (ControlliModifica), then
    // the document lock; the header page opens in mode Modifica.
    void ModificaClick();
    // Header save and cancel (cancelling a new document deletes it again).
    // A failed save keeps the header page open: an edited header under the
    // lock taken again (when another user took it meanwhile, the warning
    // and back to the list), a new one that the frame removed back to the
    // list.
    void MemorizzaTestataClick();
    void AnnullaTestataClick();
    // Deletes the list's current document after its checks and the
    // confirmation; false when nothing was deleted.
    bool EliminaClick();

    // ---- The row commands of the rows page
    void NuovaRigaClick();
    void InserisciRigaClick();
    void MemorizzaRigheClick();
    void AnnullaRigheClick();
    void EliminaRigaClick();
    void ChiudiRigheClick() { ChiudiRighe(); }
    // "&Frasi": the phrase picked in the phrase register goes to `riporta`
    // (its code, and whether the rows stand at their end) once the row
    // being typed is closed; the rows are then changed. Nothing on
    // read-only rows or window.
    void FrasiClick(const std::function<void(const QString& codice, bool inCoda)>& riporta);

    // ---- The search page's commands
    // "Attiva Selez.": the selection panel shown and the list reopened, the
    // criteria applied by the list's opening.
    void AttivaSelezioneClick();
    // "Annulla Selez." of the page and of the selection panel: the criteria
    // cleared (AnnullaCriteriRicerca), the panel hidden, the list reopened
    // on the document it stood on.
    void AnnullaSelezioneClick();
    // "Ritorna": the list page on the current document; "Nessun record
    // trovato" on an empty list.
    void RitornaDaRicercheClick();
    // "Chiudi": the selection cancelled, then the list page.
    void ChiudiRicercheClick();

    // Selects the page (and the tab that shows it).
    void MostraPagina(int pagina);

    // ---- Pages built when first needed
    // `costruisci` makes the frames of `pagina` (a page of the notebook or
    // PaginaTestata) and wires them: it runs once, right before the page is
    // first shown, or earlier when code reaches one of its frames (a
    // TFrameDifferito that calls CostruisciPagina). A window opens on its
    // list without the frames of the pages its user may never open.
    void CostruzioneDifferita(int pagina, std::function<void()> costruisci);
    // Builds the frames of `pagina` now, when they are still waiting.
    void CostruisciPagina(int pagina);
    // No frame of `pagina` waits to be built.
    bool PaginaCostruita(int pagina) const { return costruzioni_.find(pagina) == costruzioni_.end(); }

    // ---- Read-only modes (the editor's own frames; the skeleton applies
    // them by the user's profile, whoever opened the window)
    // The stricter mode of profiles above 200: prices hidden as well.
    virtual void DisabilitaEditazione2() { DisabilitaEditazione(); }
    // The window writes nothing (read-only caller or profile); false after
    // the refusal.
    bool ScritturaConsentita();
    // The reason the rows of a read-only window show. One object however
    // many modules hold the skeleton (the processing library loaded and
    // freed by a call holds it too): it is initialised, and its text kept,
    // by the first module only.
    static inline const QString MotivoSolaConsultazione = QStringLiteral("ACCESSO IN SOLA CONSULTAZIONE");

protected:
    // ---- Steps of the editor
    // The list statement without the search criteria, one line each.
    virtual void ComponiSqlLista(QStringList& sql, ParametriSql& parametri) = 0;
    // The active search criteria appended to the statement; their summary
    // for the selection panel. None by default.
    virtual QString CriteriRicerca(QStringList& sql, ParametriSql& parametri) { return {}; }
    // Empties the search page's criteria. Nothing by default.
    virtual void AnnullaCriteriRicerca() {}
    virtual void DopoAperturaLista() {}
    // The rows frame; never null once the editor is initialised, except in
    // a kind whose notebook has the quick-rows page (PaginaTestoRapido),
    // where the rows then open, or in a kind whose rows frame is not built
    // yet, whose rows page then opens empty.
    virtual TRigheEditor* Righe() = 0;
    // The reasons of the current list row that open the rows read-only,
    // each later one replacing the earlier (moved, invoiced by default).
    virtual void ControlliSolaLettura(const QString& id, bool& solaLettura, QString& motivo);
    // The warnings about the document shown as its rows open, after the
    // read-only reasons and before the rows load (they never stop the
    // opening). None by default.
    virtual void AvvisiDocumento(const QString& id) {}
    // The access record of a locked document, and the name of the user it
    // names as holder (empty when none). None by default.
    virtual void ScriviAccesso(const QString& id) {}
    virtual QString NomeDetentore(const QString& id) { return {}; }
    // Told when the rows opened held by another user, and when the page
    // changed (frames enabled for the page shown).
    virtual void TestoOccupato(bool occupato) {}
    virtual void PaginaCambiata(int pagina) {}
    // For a kind's PaginaCambiata on the rows page: the rows grid
    // personalised by the rows frame (Righe()->PersonalizzaGriglia), unless
    // the opening of the rows that shows the page has just done it, on the
    // rows it read (a second run would only reset the grid's model again).
    void PersonalizzaGrigliaTesto();
    // After a save of the rows (Memorizza): the editor's checks; the lock
    // has been taken again.
    virtual void DopoMemorizzazione(const QString& id) {}
    // The line the user works on, kept as the user's last line on close.
    virtual QString LineaCorrente() const { return {}; }
    // The header frame; null while the editor has none.
    virtual TTestataEditor* Testata() { return nullptr; }
    // The refusals of a header edit for the current list row, each shown
    // (all run); false when one refused.
    virtual bool ControlliModifica() { return true; }
    // After a header save: the editor's own steps before the list is
    // reloaded (its type filter, a pre-movement).
    virtual void DopoMemorizzazioneTestata(const QString& id) {}
    // The list reloaded after a save keeps the document visible (an active
    // search that hides it is dropped).
    virtual void RendiVisibile(const QString& id) {}
    // Deletion: the checks and the work of the editor around the deletion
    // of the header row. ControlliEliminazione runs once the header is
    // found again, before the rows are looked for (false refuses, after its
    // message); PrimaDiEliminare runs before the confirmation
    // (false refuses, after its message); PreparaEliminazione writes in the
    // main transaction before the header row is deleted (false stops,
    // after its message, and the transaction is rolled back);
    // DopoEliminazione runs once the deletion is committed.
    virtual bool ControlliEliminazione(const QString& id) { return true; }
    // Inside the deletion a program told to quit makes of an empty document
    // (ChiusuraEliminaVuoto): no question, and the steps above tell nothing
    // (a refusal or a failure still stops the deletion).
    bool EliminazioneSilenziosa() const { return eliminazioneSilenziosa_; }
    virtual bool PrimaDiEliminare(const QString& id) { return true; }
    virtual bool PreparaEliminazione(const QString& id) { return true; }
    virtual void DopoEliminazione(const QString& id) {}
    // Extra keys of the editor (after the skeleton's own); true when used.
    virtual bool TastoEditor(QKeyEvent* e) { return false; }

    // Above 200 DisabilitaEditazione2, above 100 DisabilitaEditazione: the
    // window opens read-only, its rows without the document lock.
    bool ApplicaDiritti(const TDirittiUtente& d) override;
    bool canClose() override;
    void onClose(plat::CloseAction& action) override;
    bool keyPressed(QKeyEvent* e) override;

    // The default closing steps: save pending rows, drop the lock, reload
    // the list on the document, back to the list page.
    void PassiChiusuraStandard();
    // The step named `nome` among `passi` (the default steps an editor
    // builds its own list from); a step without work when none is named so.
    static TPassoChiusura PassoChiusura(const std::vector<TPassoChiusura>& passi, const QString& nome);
    // The step "Fine modifica": with the rows changed, the field of the rows
    // frame `frame` being typed in hands its value over (the focus moves to
    // the rows grid, so that its exit runs).
    TPassoChiusura PassoFineModifica(QWidget* frame);

    // ---- Pieces of an editor's own initialisation
    // The list frame on the window's context, documents data module and
    // list, with the attachments window (FormAllegati, made at its first
    // use and then the frame's too); the data module gets a hooks module of
    // the window's own when it has none. Before the frame's Inizializza.
    void PreparaFrameLista(TFrameListaDocumento& lista);
    // The kind's search frame, made for the search page once its fields are
    // set and its Inizializza ran: put on the page, its four buttons on the
    // search commands, its controls as the page shown leaves them.
    void CollegaFrameRicerche(TFrameRicercheDocumento& ricerche);
    // The documents' icon, when the installation has it.
    void CaricaIcona();
    // The company setting `nome` copied into the call parameters for the
    // current user (the print commands read and change it there); within an
    // opening whose settings the list frame holds, as the opening read it.
    void CopiaInParametriChiamata(const QString& nome);
    // After the list frame selected the user's last line: when the editor
    // has no current line, the kind's warning and the frame's first line.
    void VerificaLineaIniziale(TFrameListaDocumento& lista);
    // The rows grid shows `menu` on a right click.
    void CollegaPopupTesto(QMenu* menu);

private:
    void costruisci();
    void avvia();
    // Loads the rows of IdCorrente and applies what the load found.
    void caricaRighe(TRigheEditor& righe);
    void listaPrimaDiAprire();
    void tabCambiata(int indice);
    void paginaCambiata(int pagina);
    // The list reopened on the current document before its rows open,
    // without the rows before it (listaSenzaPrecedenti_); the list shown
    // again (its page or the search page) with them still unread reads
    // them as an opening at the row does.
    void riapriPerIlTesto();
    void completaListaMostrata();
    void allargaPerPagina();
    void applicaLayoutGrigliaTesto();
    bool testataEsiste(const QString& id);
    // The deletion of EliminaClick past its first checks: the header read
    // again, the editor's checks, no rows, the editor's steps, the
    // confirmation, the header row deleted and committed, the list read
    // again. `silenziosa`: without a word (no question, no message) and
    // without reading the list again.
    bool eliminaDocumento(const QString& id, bool silenziosa);
    // At a program's quit, on the rows page: the document that the closing
    // of the rows would delete as empty, deleted silently.
    void eliminaVuotoAllArresto();
    void nascondiColonnePrezzi();

    TDataModuleLert* modulo_ = nullptr;
    bool possiedeModulo_ = true;
    // The pages whose frames wait to be built, and what builds them.
    std::map<int, std::function<void()>> costruzioni_;
    // What PreparaFrameLista made, and the frame it gave them to.
    TDataModuleAzinel* azinel_ = nullptr;
    QPointer<TFrameListaDocumento> frameLista_;
    TDataModuleBase** slotModulo_ = nullptr;
    TBloccoDocumento blocco_;
    TRisultatoBlocco ultimoBlocco_;
    bool ricercaGriglia_ = false;
    // Inside ChiudiRighe(true) until a step lets the lock go.
    bool tieniBlocco_ = false;
    // Inside ChiudiRighe.
    bool chiusuraInCorso_ = false;
    // Inside eliminaDocumento without a word.
    bool eliminazioneSilenziosa_ = false;
    bool testoSolaLettura_ = false;
    bool listaSenzaPrecedenti_ = false;
    // MovimentiLineaCorrente as read since the list's last opening.
    std::optional<TMovimentiLinea> movimentiLinea_;
    // The list's statement as the kind composed it last, without a
    // selection's criteria, and what it read of the list frame
    // (TFrameListaDocumento::ChiaveSelect): an opening that finds the same
    // takes the statement as it is instead of composing it again.
    QString chiaveSqlLista_;
    QStringList sqlLista_;
    QString testoSqlLista_;
    ParametriSql parametriLista_;
    // From the rows grid's personalisation by VaiAlTesto to its rows page
    // shown (PersonalizzaGrigliaTesto).
    bool grigliaTestoPersonalizzata_ = false;
    QString motivo_;
    int tabPrecedente_ = 0;
    bool cambioTab_ = false;
    // The document the list stood on before "Nuovo" (where "Annulla" of the
    // new one goes back), and where the list stood when the grid's last
    // search began and when it ended.
    QString primaDelNuovo_, primaDellaRicerca_, dopoLaRicerca_;
};

// The article history's opening of a document: the editor made by `crea`
// (one that cannot be made, because it raised, is told as an error), the
// history's line chosen on the editor's list frame, the document located
// and, when listed (Trovato), the window shown modally.
void MostraDocumentoDaStorico(TRichiestaDocumento& r, const std::function<std::unique_ptr<TEditorDocumento>()>& crea,
                              const std::function<TFrameListaDocumento&(TEditorDocumento&)>& lista);

} // namespace warf
