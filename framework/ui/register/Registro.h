#pragma once
// The register window shared by the module's small registers (causals,
// classification lists and the like): a notebook with the list page
// "Consultazione" (the detail frame ...Edit1 with Nuovo, Edit, Elimina,
// Chiudi) and the edit page "Inserimento" (the frame ...Edit2 with
// Memorizza and Annulla), the list grid below them, and the steps every
// register takes the same way:
//
// - a new record is created at once: its key alone is inserted and
//   committed, the edit page completes it with one update, cancelling
//   deletes it again, and so does a failed first update;
// - editing starts from the committed row: the list is reopened on a fresh
//   snapshot of the main transaction, then the row is locked on the window's
//   own transaction (snapshot, no wait) by updating its key to itself, so
//   the edit page shows what other users stored and the later store meets
//   no conflict; a row another user deleted or holds is reported at once,
//   never waited for; the lock ends when that transaction restarts (before
//   storing, on cancel);
// - deleting starts the same way (a row deleted or held by another user is
//   reported) and asks for confirmation;
// - after every store, cancel or delete the list is reopened on a fresh
//   snapshot, so that it shows what other users committed;
// - every value is checked against the column it is stored in (length of a
//   text, whole number and range of a numeric column, as the archive's
//   catalogue declares them) before any statement, and the field is named
//   in the warning: nothing is written or deleted then;
// - the window refuses to close while an insertion or edit is pending;
// - the grid keeps its layout per user, the window its position.
//
// Edit modes: 0 browsing, 1 inserting, 2 editing.
#include <QGroupBox>
#include <QLabel>
#include <QRadioButton>
#include <QPointer>
#include <QPushButton>
#include <QStackedWidget>
#include <QString>
#include <QToolButton>
#include <QVariant>
#include <functional>
#include <map>
#include <vector>

#include "framework/entry/Apertura.h"
#include "framework/ui/grid/ZynGrid.h"
#include "platform/db/Query.h"
#include "platform/ui/DataSource.h"
#include "platform/ui/Form.h"
#include "platform/ui/Lazy.h"

class QBoxLayout;
class QGridLayout;
class QTabBar;
class QLineEdit;
class QVBoxLayout;

namespace warf {

// ------------------------------------------------------------------ input box

// The one-line input box of the registers: caption, prompt, OK and Cancel.
class TInputQueryForm : public plat::Dialog {
    Q_OBJECT
public:
    TInputQueryForm(const QString& titolo, const QString& prompt, const QString& valore, QWidget* parent = nullptr);
    QLabel* LabelPrompt;
    QLineEdit* EditValore;
    QPushButton* ButtonOk;
    QPushButton* ButtonCancel;
};

// Asks for a text (`nascosto`: typed unseen, as a password); false when
// cancelled (valore is then unchanged).
bool InputQuery(const QString& titolo, const QString& prompt, QString& valore, QWidget* parent = nullptr,
                bool nascosto = false);

// ------------------------------------------------------------------ radio group

// A group of exclusive choices that can also show no choice (index -1),
// each item with the code it stands for.
class TGruppoScelte : public QGroupBox {
    Q_OBJECT
public:
    TGruppoScelte(const QString& titolo, const QStringList& voci, const QStringList& codici, QWidget* parent = nullptr);
    int ItemIndex() const;
    void SetItemIndex(int i);
    // The code of the chosen item, empty when none.
    QString Codice() const;
    // Selects the item of the code; none for any other value.
    void SetCodice(const QString& codice);
    QRadioButton* Voce(int i) const { return voci_.at(i); }
    int Count() const { return int(voci_.size()); }
    void SetSolaLettura(bool on);

private:
    QList<QRadioButton*> voci_;
    QStringList codici_;
};

// ------------------------------------------------------------------ helpers

// A piece of statement with its bound values (and, for the search
// criteria of a register's search page, the readable summary shown in the
// selection field).
struct TFrammentoSql {
    QString Testo;
    std::vector<std::pair<QString, QVariant>> Parametri;
    QString Riepilogo;
};

// A flat label button that moves the focus to its editor.
QPushButton* EtichettaPulsante(const QString& testo, QWidget* editor, QWidget* parent);

// The command column of a register's search page: "Attiva &Selez.",
// "&Annulla Selez.", "&Ritorna" and "Ch&iudi" (object names ButtonAttivaSel,
// ButtonAnnullaSel, ButtonRitorna, ButtonChiudi) above a stretch.
QVBoxLayout* CreaPulsantiRicerche(QWidget* parent, QPushButton*& attiva, QPushButton*& annulla, QPushButton*& ritorna,
                                  QPushButton*& chiudi);

// The hidden bar of an active selection: "SELEZIONE ATTIVA:", the
// read-only summary EditSelezione and "Annulla Selez." (object name
// PanelSelezione).
QWidget* CreaPannelloSelezione(QWidget* parent, QLineEdit*& edit, QPushButton*& annulla);

// Whether a focus-out event is no leaving of the field for another field:
// a box or a pop-up took the focus, or the focus went to the store or the
// cancel button of the register (the store checks the fields itself, the
// cancel gives them up). A field's exit check skips these, so that its
// warning shows once.
bool UscitaVersoComandoRegistro(const QEvent* e);

// Return or the keypad's Enter in any of `campi` clicks `pulsante` (the
// search pages' "Attiva Selez."): the key is consumed, not typed.
void InvioAttivaPulsante(QPushButton* pulsante, const QList<QWidget*>& campi);

// A "." typed in the number field becomes the library's decimal comma.
void PuntoInVirgola(QLineEdit* campo);

// The text as it is written into a stored text: "'" becomes "´"; empty
// becomes NULL.
QVariant TestoONull(const QString& testo);
// A typed whole number for a multiplier: NULL when empty; `valido` false
// when the text is not a whole number.
QVariant InteroONull(const QString& testo, bool& valido);

// The "Errore interno" message of a failure: the text, two line breaks and
// the database's explanation.
QString TestoErrore(const QString& testo, const QString& dettaglio);

// The warning of a field that does not hold a whole number.
QString TestoValoreNonValido(const QString& etichetta);
// "Il record selezionato è già stato cancellato da un altro utente".
QString TestoRecordCancellato();

// ------------------------------------------------------------------ field widths

class Schema;

// The characters a text column holds as its declaration gives them
// ("VARCHAR(27)", "CHAR(3)"); 0 for another type or a column not declared.
int LunghezzaDichiarata(const Schema& schema, const QString& tabella, const QString& colonna);
// The same from a subsystem's declaring function (DichiaraSchemaArticoli,
// ...), declared once and kept for the process.
int LunghezzaDichiarata(void (*dichiara)(Schema&), const QString& tabella, const QString& colonna);
// The primary key `dichiara` declares for `tabella` (empty when none).
QStringList ChiaveDichiarata(void (*dichiara)(Schema&), const QString& tabella);
// Makes the field at least wide enough to show `caratteri` characters of
// codes (capitals and digits) in its own font, whatever the layout gives the
// other fields; at most `massimo` characters are asked for, and 0 leaves the
// field as it is. The one sizing rule of the register pages: a field sized
// by its column's length shows a full code, VAT number or IBAN whole.
void LarghezzaPerCaratteri(QWidget* campo, int caratteri, int massimo = 32);
// A decoded text beside a code (a description, a rate, a name): the label
// takes the width the layout gives it and shows what fits, so that the page
// does not move when a decode arrives; the whole text is its tool tip.
void EtichettaDecodifica(QLabel* etichetta, int caratteriMinimi = 12);

// Runs a store of an edit page and answers whether it stored. A store that
// answers false without having shown any message gets a warning of its own
// (TestoMemorizzazioneRifiutata), so that no refused store goes unseen.
bool MemorizzaSegnalando(const std::function<bool()>& memorizza);
// The warning shown then.
QString TestoMemorizzazioneRifiutata();

// The close query of a window that edits: while an insertion or an edit
// is pending (`inModifica`) the window refuses to close with a warning,
// unless the program is quitting: then `annulla` gives the edit up (as the
// edit page's cancel does) and the window may close.
bool ConsentiChiusura(bool inModifica, const std::function<void()>& annulla);

// ------------------------------------------------------------------ column checks

// The columns of a register's table as the archive declares them, with the
// labels under which the user knows them, so that a value is checked before
// it reaches a statement: a text no longer than its column, a whole number
// within the range of its integer column. A column the catalogue does not
// describe is not checked.
class TColonneTabella {
public:
    // Reads the table's columns from the catalogue on the transaction
    // (started); false, and nothing checked, when they cannot be read.
    bool Carica(plat::Database& db, plat::Transaction& tr, const QString& tabella);
    // The same, read the first time a column is asked about (in the
    // attachment's read transaction): a window that checks no value before
    // its first store opens without the catalogue read.
    void CaricaAlBisogno(plat::Database& db, const QString& tabella);
    // The label of a field of the window; a column without one is named by
    // its own name.
    void SettaEtichetta(const QString& colonna, const QString& etichetta) { etichette_[colonna] = etichetta; }
    QString Etichetta(const QString& colonna) const;
    bool Conosce(const QString& colonna) const { return colonne().count(colonna) > 0; }

    // The warning for a value the column cannot take, empty when it fits
    // (NULL always fits).
    QString Controlla(const QString& colonna, const QVariant& valore) const;
    // The warning of the first value that does not fit, empty when all fit.
    QString Controlla(const std::vector<std::pair<QString, QVariant>>& valori) const;
    // A typed text as the value the column takes: a whole number for an
    // integer column, the text otherwise; `errore` receives the warning when
    // the text cannot be stored there.
    QVariant Valore(const QString& colonna, const QString& testo, QString& errore) const;

private:
    struct Colonna {
        quint8 tipo = 0;
        int lunghezza = 0;
        int scala = 0;
    };
    const std::map<QString, Colonna>& colonne() const;
    mutable std::map<QString, Colonna> colonne_;
    mutable plat::Database* daLeggere_ = nullptr;
    QString tabella_;
    std::map<QString, QString> etichette_;
};

// ------------------------------------------------------------------ fresh lists and edit locks

// Reopens a register's list on a fresh snapshot: closes it, restarts its
// transaction (the registers commit every write at once, so it holds
// nothing pending; one read only and read committed, active, is kept, as it
// reads what is committed), opens it again and stands on the row with that
// key, or on row `riga` when the key is null or gone. A failure shows "Errore
// interno durante l'apertura della tabella" and answers false. `intorno`: a
// list sorted first on its one key column is read around the row (openAt).
// `scritture`: the window's write transaction when the list reads in one of
// its own; it gives up its snapshot first too, so that the next write starts
// from what the list shows: one that ends when idle is ended (its next use
// starts it), any other started again.
bool RiapriListaAggiornata(plat::Query& lista, const QString& campoChiave, const QVariant& chiave, int riga = -1,
                           bool intorno = false, plat::Transaction* scritture = nullptr);
// The same for a key of several columns (an empty key: row `riga`).
bool RiapriListaAggiornata(plat::Query& lista, const QStringList& campiChiave, const QVariantList& chiave,
                           int riga = -1, bool intorno = false, plat::Transaction* scritture = nullptr);

// Starts the change of a row from its committed state: restarts the lock
// transaction, lets `aggiorna` reopen the window's list on a fresh snapshot,
// then locks the row on the lock transaction (TDBRecordLocker). Answers
// TDBRecordLocker's code: Bloccato (the row is held until the lock
// transaction restarts), NessunaRiga (another user deleted it) or Rifiutato
// (another user holds it, or the lock failed); the lock transaction is
// restarted again unless the row was locked.
int BloccaRigaAggiornata(plat::Transaction& trBlocco, const QString& tabella, const QString& campoChiave,
                         const QVariant& chiave, const std::function<void()>& aggiorna);
// The same for a key of several columns; those of `vuotoComeNull` match a
// stored NULL as the empty text.
int BloccaRigaAggiornata(plat::Transaction& trBlocco, const QString& tabella, const QStringList& campiChiave,
                         const QStringList& vuotoComeNull, const QVariantList& chiave,
                         const std::function<void()>& aggiorna);

// One table and column that names a key of a register: rows there use it.
struct TUtilizzo {
    QString Tabella;
    QString Colonna;
};
// Counts, on a transaction just restarted, the rows of each table that use
// the value; tables missing in the archive count nothing. `dettaglio`
// receives "TABELLA: n" for each table with rows, joined by ", ".
qint64 ContaUtilizzi(plat::Database& db, plat::Transaction& tr, const std::vector<TUtilizzo>& utilizzi,
                     const QVariant& valore, QString& dettaglio);

// ------------------------------------------------------------------ frames

// The detail frame of the list page: the fields of the current row (read
// only, bound to the list) above the buttons "&Nuovo", "Edit &X",
// "&Elimina", "Ch&iudi" and, when asked, the refresh glyph.
class TFrameRegistroEdit1 : public plat::Frame {
    Q_OBJECT
public:
    explicit TFrameRegistroEdit1(QWidget* parent = nullptr, bool conAggiorna = false);
    QWidget* AreaCampi;
    QGridLayout* LayoutCampi;
    QPushButton* ButtonNuovo;
    QPushButton* ButtonEdit;
    QPushButton* ButtonElimina;
    QPushButton* ButtonChiudi;
    QToolButton* ButtonAggiorna = nullptr;
    virtual void AbilitaControlli(bool on);
    // Commands of a register's own, in the command column before
    // "Ch&iudi", in the order given; every command of the column then takes
    // the width `larghezza`.
    // With `prima` the commands go before that command of the column.
    QList<QPushButton*> AggiungiPulsanti(const QStringList& testi, int larghezza = 100, QPushButton* prima = nullptr);
};

// The edit frame: plain editors above "&Memorizza" and "&Annulla".
class TFrameRegistroEdit2 : public plat::Frame {
    Q_OBJECT
public:
    explicit TFrameRegistroEdit2(QWidget* parent = nullptr);
    QWidget* AreaCampi;
    QGridLayout* LayoutCampi;
    QPushButton* ButtonMemorizza;
    QPushButton* ButtonAnnulla;
    // The columns of the register's table, set by the window: the values
    // are checked against them before they are stored.
    const TColonneTabella* Colonne = nullptr;
    // The window's lock transaction: the edit lock is released there once
    // the values passed their checks, just before they are written.
    plat::Transaction* TransazioneBlocco = nullptr;
    virtual void AbilitaControlli(bool on);
};

// One row update of a register's edit page: the statement (its text names
// the key as :CODICE), its values, on the context's main transaction,
// committed retaining. The values are checked against `colonne` first (when
// given): the first that does not fit is named in a warning and nothing is
// written or deleted (the edit lock stays). Then `trBlocco` (when given) is
// restarted, releasing the edit lock held there, so that the update on the
// main transaction does not meet it. Answers true only when the row was stored: a failed
// statement, or one that changed no row (the record is gone), shows
// "Errore interno: impossibile memorizzare le modifiche" with the reason
// (the statement and its values are saved in "Errore.sql");
// then, in mode 1, the placeholder row is deleted again ("Errore interno:
// cancellare manualmente il record con CODICE " + code when that fails;
// the key column is `campoChiave`, CODICE unless the register names another).
bool MemorizzaRiga(plat::Database& db, plat::Transaction& tr, const QString& tabella, const QString& sql,
                   const std::vector<std::pair<QString, QVariant>>& valori, const QVariant& codice, int modo,
                   const TColonneTabella* colonne, plat::Transaction* trBlocco,
                   const QString& campoChiave = QStringLiteral("CODICE"));

// Deletes the placeholder row of a new record (key column `campoChiave`) on
// the main transaction, committed retaining; the message on failure; true
// when deleted or gone.
bool EliminaSegnaposto(plat::Database& db, plat::Transaction& tr, const QString& tabella, const QVariant& codice,
                       const QString& campoChiave = QStringLiteral("CODICE"));

// ------------------------------------------------------------------ search page

// One criterion of a register's search page: its label, the column it
// filters, and how: the upper-case column contains the upper-case text (a
// quote matched as "´"), or the date column equals the date.
struct TCriterioRicerca {
    enum Confronto { Contiene, DataUguale };
    QString Etichetta;
    QString Colonna;
    Confronto Modo = Contiene;
};

// The frame of a register's search page ("Ricerche"): one editor per
// criterion beside the current row's value (read only) and the buttons
// "Attiva &Selez.", "&Annulla Selez.", "&Ritorna" and "Ch&iudi". Enter in
// any criterion presses "Attiva &Selez."; a label moves the focus to its
// editor unless the window gives it a look-up (SettaRicerca).
class TFrameRicercheRegistro : public plat::Frame {
    Q_OBJECT
public:
    explicit TFrameRicercheRegistro(std::vector<TCriterioRicerca> criteri, QWidget* parent = nullptr);
    const std::vector<TCriterioRicerca> Criteri;
    std::vector<QPushButton*> Etichette;
    std::vector<QLineEdit*> Editori;
    std::vector<QLineEdit*> Correnti;
    QPushButton* ButtonAttivaSelez;
    QPushButton* ButtonAnnullaSelez;
    QPushButton* ButtonRitorna;
    QPushButton* ButtonChiudi;

    QLineEdit* Editore(const QString& colonna) const;
    // The label of the column opens a look-up that fills its editor.
    void SettaRicerca(const QString& colonna, std::function<void(QLineEdit*)> cerca);
    virtual void AbilitaControlli(bool on);
    void AnnullaCriteriDiRicerca();
    // The conditions of the criteria that are not empty, in order, each
    // " AND (...)" with its value bound, and their description ("DATA=" +
    // text + ";", "UPPER(COL) LIKE %" + upper-case text + "%;"). `errore`
    // names a criterion whose date is not a date (nothing is returned then).
    TFrammentoSql AggiungiSQLCriteriDiRicerca(QString& errore) const;
    // The current row's values beside the criteria (empty for no row).
    void MostraCorrente(plat::Dataset* ds);
};

// ------------------------------------------------------------------ window

class TFinestraRegistro : public TFinestraModulo {
    Q_OBJECT
public:
    explicit TFinestraRegistro(TDataModuleBase** slotDataModule, QWidget* parent = nullptr);
    ~TFinestraRegistro() override;

    // ---- set by the window before InizializzaRegistro
    QString Tabella;                       // the register's table
    // The archive of the table: 1 the company archive, 2 the price-list
    // archive (the context's second connection). The list, the look-ups,
    // the locks and every write of the pattern run there.
    int Archivio = 1;
    plat::Database& DatabaseRegistro() const;
    // The context's main transaction of that archive.
    plat::Transaction& TransazioneRegistro() const;
    QString CampoChiave = QStringLiteral("CODICE");
    bool ChiaveNumerica = false;           // integer keys (bound as numbers)
    int SituazioneGriglia = 0;
    // "Attenzione: la ... corrente è in uso da un'altro utente".
    QString TestoInUso;
    // The warning when the row to edit or delete is gone.
    QString TestoCancellato = TestoRecordCancellato();
    // The warning for a new code that a row already has.
    QString TestoCodiceInUso;
    // The question before a delete.
    QString TestoConfermaEliminazione = QStringLiteral("Eliminare il record selezionato?");
    // Rows of other tables that name the key: deleting is refused while any
    // exists.
    std::vector<TUtilizzo> Utilizzi;
    // A key of several columns (the stock of a location: warehouse,
    // location, article, extension), in order; empty: CampoChiave alone.
    // Columns of ChiaveVuotoComeNull match a stored NULL as the empty text
    // (in the edit lock and the delete).
    QStringList CampiChiave;
    QStringList ChiaveVuotoComeNull;
    // False: "&Nuovo" opens the empty edit page without inserting a key
    // first; the window's Memorizza writes the whole row and sets
    // ChiaveModifica to the key it stored, and cancelling undoes nothing.
    bool InserisciChiavePrima = true;
    // True: when the first store of a new record fails in its statement
    // (the record's key row is then deleted), the window returns to the
    // list; false: it stays on the edit page, where storing again fails
    // until Annulla.
    bool RitornaDopoPrimoFallito = false;
    // False: after "&Nuovo" inserted the key the edit page opens at once,
    // without reopening the list (the new row is listed after its first
    // store).
    bool RiapriListaDopoNuovo = true;

    // ---- components
    QStackedWidget* NoteBook;              // pages "Consultazione", "Inserimento"
    TFrameRegistroEdit1* Frame1 = nullptr;
    // The edit page's frame: set by the window, or built at the first
    // insertion or edit when the window gives its build (plat::Lazy).
    plat::Lazy<TFrameRegistroEdit2> Frame2;
    TZynGrid* Griglia;
    // The list and the look-ups read in a read-only, read-committed
    // transaction of the window's own: a list left open at its first page
    // holds back no collection of what others change, every fetch sees what
    // they committed, and "Aggiorna" reopens it on the rows as stored.
    // Writes go through the context's main transaction.
    plat::Transaction TransazioneLista;
    plat::Query QueryLista;                // TransazioneLista
    plat::DataSource SourceLista;
    plat::Query QueryAux1;                 // TransazioneLista
    plat::Query QueryAux2;                 // Transazione2
    plat::Transaction Transazione2;        // snapshot, no wait: checks and locks
    // The table's columns and the labels of the window's fields (the key
    // column is "Codice" unless the window says otherwise).
    TColonneTabella Colonne;

    int Modo = 0;
    QString Codice;                        // the code being inserted or edited
    // The key of the row being edited, every key column as bound in
    // statements (for a one-column key: the code's value).
    QVariantList ChiaveModifica;
    // Read-only (a profile above 100): "&Nuovo", "Edit &X" and "&Elimina"
    // disabled and their handlers refused.
    bool SolaLettura = false;
    void DisabilitaEditazione() override;

    // The name of the visible notebook page.
    QString PaginaCorrente() const;

    // ---- steps
    // Binds the queries and the grid, starts Transazione2, opens the list,
    // shows the list page. Frame1 and Frame2 must be set.
    void InizializzaRegistro();
    // The list statement ("SELECT * FROM " + table unless told otherwise).
    QString SqlLista;
    void ApriLista();
    // Reopens the list on a fresh snapshot (RiapriListaAggiornata) and
    // stands on the row with that key (or on row `riga` when the key is null
    // or gone).
    void RiapriLista(const QVariant& chiave, int riga = -1);
    bool ListaVuota();
    QVariant ChiaveCorrente();
    // The key columns (CampiChiave, or CampoChiave alone).
    QStringList Chiavi() const;
    // The current row's key, every column; empty when the list is empty.
    QVariantList ChiaveRiga();
    void RiapriLista(const QVariantList& chiave, int riga = -1);
    // The key as it is bound in statements.
    QVariant ValoreChiave(const QString& codice) const;
    // 0 shows the list, 1 prepares an insertion, 2 an edit.
    virtual void SettaggioInterfaccia(int modo);
    // True when a row has the code (on Transazione2, restarted first).
    bool EsisteCodice(const QString& codice, bool* errore = nullptr);
    // Inserts the key alone, committed retaining; the message on failure.
    // A register whose new rows carry more (creation date, user) says so.
    virtual bool InserisciSegnaposto(const QString& codice);
    // The other columns the new record's key row is inserted with (column,
    // value bound), none by default.
    virtual std::vector<std::pair<QString, QVariant>> ValoriSegnaposto() const { return {}; }
    // Set by ChiediNuovoCodice when the row of the new code was already
    // written (a helper made it): "&Nuovo" then goes straight to the list.
    bool SegnapostoInserito = false;
    // The warning when the new row is not in the list (a selection hides
    // it), "%1" the code; empty: the insertion goes on regardless.
    QString TestoNonInLista;

    // ---- handlers of the frames' buttons
    void NuovoClick();
    void EditClick();
    void EliminaClick();
    void ChiudiClick() { close(); }
    virtual void MemorizzaClick();
    virtual void AnnullaClick();
    void AggiornaClick();

    // ---- look-up protocol (RicercaConRitorno)
    // A caller creates the window, sets one of the window's look-up modes,
    // shows it modally and, on OK, reads the chosen row from the list.
    // With ModoRitorno on, "Ritorna" closes with OK (refused on an empty
    // list: "Nessun record trovato") and the look-up's "Chiudi" with Cancel.
    bool ModoRitorno = false;
    void RitornaClick();
    void ChiudiRitornoClick();
    // The list stands on the row with that key; false when it is not
    // listed (the list is then left where it was).
    bool PosizionaSuChiave(const QVariant& chiave);
    // ---- the active selection
    // The bar under the list while criteria narrow it: "SELEZIONE ATTIVA:",
    // the summary of the criteria (EditSelezione) and "Annulla Selez."
    // (ButtonAnnullaSelez, connected by the window or by
    // AggiungiPaginaRicerche). Null until AggiungiPannelloSelezione.
    QWidget* PanelSelezione = nullptr;
    QLineEdit* EditSelezione = nullptr;
    QPushButton* ButtonAnnullaSelez = nullptr;
    // Creates the bar (object names "PanelSelezione", "EditSelezione"; the
    // summary read only) at the end of `layout`, shown while the selection
    // is on; `senzaMargini`: the bar's own layout has no margins.
    void AggiungiPannelloSelezione(QBoxLayout* layout, bool senzaMargini);
    // The one state of the selection: on while criteria narrow the list; the
    // bar is shown exactly while it is on.
    bool SelezioneAttiva() const { return selezioneAttiva_; }
    void SettaSelezioneAttiva(bool on);
    // A register with criteria of its own (no TFrameRicercheRegistro):
    // "Attiva Selez." turns the selection on and reopens the list, which
    // reads the criteria while the selection is on.
    void AttivaSelezione();
    // "Annulla Selez.": `svuota` empties the criteria, the selection goes
    // off, the whole list reopens on the row it stood on.
    void AnnullaSelezione(const std::function<void()>& svuota);
    // Moves the list grid into `area` (the browse page's or the search
    // page's place for it).
    void SpostaGriglia(QWidget* area);
    // F11/F12 on a window with a tab bar: the previous or next tab while
    // browsing (never while inserting or editing, never on an empty list
    // forward); `ultima` is the last tab reachable. True when it moved.
    bool SpostaScheda(QTabBar* schede, int verso, int ultima);

    // ---- search page: a register that has one calls AggiungiPaginaRicerche
    // before InizializzaRegistro. The tabs "Pagina 1" and "Ricerche" then
    // show the list page or the search frame above the same grid; the
    // selection panel below the grid shows the active criteria; F12 on
    // "Pagina 1" (browsing, a list with rows) goes to "Ricerche", F11 on
    // "Ricerche" (browsing) back, the grid getting the focus.
    QTabBar* TabSet = nullptr;
    TFrameRicercheRegistro* FrameRicerche = nullptr;
    void AggiungiPaginaRicerche(TFrameRicercheRegistro* frame);
    bool PaginaRicerche() const;
    // Shows "Ricerche" (true) or "Pagina 1".
    void MostraPaginaRicerche(bool ricerche);
    // Appends the active selection's conditions and values to the list
    // statement and writes their description into EditSelezione (emptied
    // when no selection is active); false when a criterion is not valid
    // (its warning shown, the selection then inactive).
    bool AggiungiSelezione(QString& sql, std::vector<std::pair<QString, QVariant>>& parametri);
    // "Attiva Selez." and "Annulla Selez." of the search page; a register
    // whose criteria are its own (the light selection) gives its own steps.
    virtual void AttivaSelezioneClick();
    virtual void AnnullaSelezioneClick();
    void RitornaDaRicercheClick();
    void ChiudiRicercheClick();

    // What the register's own universal search uses (tests replace it):
    // shows the search for the request and user, answer in `risposta`;
    // false when the search library is not there. It is the one replaceable
    // search of framework/search (RicercaAzinelSostituibile).
    using FunzioneRicerca = std::function<bool(const QString& richiesta, int utente, QString& risposta)>;
    static FunzioneRicerca& RicercaUniversale();

protected:
    // Escape that no control took closes the window while nothing is being
    // edited; in a look-up it is the look-up's "Chiudi" (Cancel).
    void keyPressEvent(QKeyEvent* e) override;

    // Sets the list statement before each opening (not while a grid search
    // runs): by default SqlLista, the grid's initial text and its layout.
    virtual void PreparaIstruzioneLista();

    // Asks the code of a new record and makes the window's own checks;
    // false ends silently (the window shows its own warnings). The pattern
    // then checks it against the key column and refuses a code in use
    // (TestoCodiceInUso).
    virtual bool ChiediNuovoCodice(QString& codice) = 0;
    // Fills the edit frame for an insertion or from the current row.
    virtual void SettaPerInserimento(const QString& codice) = 0;
    virtual void SettaPerEditazione() = 0;
    // Stores the edit frame into the row (see MemorizzaRiga).
    virtual bool Memorizza(const QString& codice, int modo) = 0;
    // The checks of a delete, run while the row is held on Transazione2 and
    // before "Eliminare il record selezionato?": false refuses (the window
    // has shown why). By default the rows of Utilizzi refuse it.
    virtual bool VerificaEliminazione(const QVariantList& chiave);
    // Runs in the delete's own transaction just before the row goes (rows
    // that go with it); a failure throws and nothing is deleted.
    virtual void EliminaCollegati(plat::Database& db, plat::Transaction& tr, const QVariantList& chiave) {}
    // Runs after a row was deleted and committed (figures that follow the
    // deleted row are recalculated here).
    virtual void DopoEliminazione(const QVariantList& chiave) {}

    bool canClose() override;
    void onClose(plat::CloseAction& action) override;
    // F11 and F12 between the tabs of the search page.
    bool keyPressed(QKeyEvent* e) override;
    // After a store that failed while editing: the row is held again, so
    // that the user's input can be corrected and stored.
    void riprendiBlocco();

private:
    void paginaCambiata();
    // Locks the current row for a change (BloccaRigaAggiornata) and shows
    // the warning when it cannot; true when locked.
    bool bloccaCorrente(const QVariantList& chiave, int riga);
    bool ricercaGriglia_ = false;
    bool selezioneAttiva_ = false;
};

} // namespace warf
