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
// - editing locks the row on the window's own transaction (snapshot, no
//   wait) by updating its key to itself: another user's lock is reported at
//   once, never waited for; the lock ends when that transaction restarts
//   (before storing, on cancel);
// - deleting reads the row again first (another user may have deleted it)
//   and asks for confirmation;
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
#include <vector>

#include "framework/entry/Apertura.h"
#include "framework/ui/grid/ZynGrid.h"
#include "platform/db/Query.h"
#include "platform/ui/DataSource.h"
#include "platform/ui/Form.h"

class QGridLayout;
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

// Asks for a text; false when cancelled (valore is then unchanged).
bool InputQuery(const QString& titolo, const QString& prompt, QString& valore, QWidget* parent = nullptr);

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

// A flat label button that moves the focus to its editor.
QPushButton* EtichettaPulsante(const QString& testo, QWidget* editor, QWidget* parent);

// The text as it is written into a stored text: "'" becomes "´"; empty
// becomes NULL.
QVariant TestoONull(const QString& testo);
// A typed whole number for a multiplier: NULL when empty; `valido` false
// when the text is not a whole number.
QVariant InteroONull(const QString& testo, bool& valido);

// The "Errore interno" message of a failure: the text, two line breaks and
// the database's explanation.
QString TestoErrore(const QString& testo, const QString& dettaglio);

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
    virtual void AbilitaControlli(bool on);
};

// One row update of a register's edit page: the statement (its text names
// the key as :CODICE), its values, on the context's main transaction,
// committed retaining. Answers true only when the row was stored: a failed
// statement, or one that changed no row (the record is gone), shows
// "Errore interno: impossibile memorizzare le modifiche" with the reason;
// then, in mode 1, the placeholder row is deleted again ("Errore interno:
// cancellare manualmente il record con CODICE " + code when that fails).
bool MemorizzaRiga(plat::Database& db, plat::Transaction& tr, const QString& tabella, const QString& sql,
                   const std::vector<std::pair<QString, QVariant>>& valori, const QVariant& codice, int modo);

// Deletes the placeholder row of a new record on the main transaction,
// committed retaining; the message on failure; true when deleted or gone.
bool EliminaSegnaposto(plat::Database& db, plat::Transaction& tr, const QString& tabella, const QVariant& codice);

// ------------------------------------------------------------------ window

class TFinestraRegistro : public TFinestraModulo {
    Q_OBJECT
public:
    explicit TFinestraRegistro(TDataModuleBase** slotDataModule, QWidget* parent = nullptr);
    ~TFinestraRegistro() override;

    // ---- set by the window before InizializzaRegistro
    QString Tabella;                       // the register's table
    QString CampoChiave = QStringLiteral("CODICE");
    bool ChiaveNumerica = false;           // integer keys (bound as numbers)
    int SituazioneGriglia = 0;
    // "Attenzione: la ... corrente è in uso da un'altro utente".
    QString TestoInUso;
    // Rows of other tables that name the key: deleting is refused while any
    // exists.
    std::vector<TUtilizzo> Utilizzi;

    // ---- components
    QStackedWidget* NoteBook;              // pages "Consultazione", "Inserimento"
    TFrameRegistroEdit1* Frame1 = nullptr;
    TFrameRegistroEdit2* Frame2 = nullptr;
    TZynGrid* Griglia;
    plat::Query QueryLista;                // context's main transaction
    plat::DataSource SourceLista;
    plat::Query QueryAux1;                 // context's main transaction
    plat::Query QueryAux2;                 // Transazione2
    plat::Transaction Transazione2;        // snapshot, no wait: checks and locks

    int Modo = 0;
    QString Codice;                        // the code being inserted or edited

    // The name of the visible notebook page.
    QString PaginaCorrente() const;

    // ---- steps
    // Binds the queries and the grid, starts Transazione2, opens the list,
    // shows the list page. Frame1 and Frame2 must be set.
    void InizializzaRegistro();
    // The list statement ("SELECT * FROM " + table unless told otherwise).
    QString SqlLista;
    void ApriLista();
    // Reopens the list and stands on the row with that key (or on row
    // `riga` when the key is null).
    void RiapriLista(const QVariant& chiave, int riga = -1);
    bool ListaVuota();
    QVariant ChiaveCorrente();
    // The key as it is bound in statements.
    QVariant ValoreChiave(const QString& codice) const;
    // 0 shows the list, 1 prepares an insertion, 2 an edit.
    void SettaggioInterfaccia(int modo);
    // True when a row has the code (on Transazione2, restarted first).
    bool EsisteCodice(const QString& codice, bool* errore = nullptr);
    // Inserts the key alone, committed retaining; the message on failure.
    bool InserisciSegnaposto(const QString& codice);

    // ---- handlers of the frames' buttons
    void NuovoClick();
    void EditClick();
    void EliminaClick();
    void ChiudiClick() { close(); }
    void MemorizzaClick();
    void AnnullaClick();
    void AggiornaClick();

    // What the register's own universal search uses (tests replace it):
    // shows the search for the request and user, answer in `risposta`;
    // false when the search library is not there.
    using FunzioneRicerca = std::function<bool(const QString& richiesta, int utente, QString& risposta)>;
    static FunzioneRicerca& RicercaUniversale();

protected:
    // Asks the code of a new record and checks it; false ends silently
    // (the window shows its own warnings).
    virtual bool ChiediNuovoCodice(QString& codice) = 0;
    // Fills the edit frame for an insertion or from the current row.
    virtual void SettaPerInserimento(const QString& codice) = 0;
    virtual void SettaPerEditazione() = 0;
    // Stores the edit frame into the row (see MemorizzaRiga).
    virtual bool Memorizza(const QString& codice, int modo) = 0;

    bool canClose() override;
    void onClose(plat::CloseAction& action) override;

private:
    void paginaCambiata();
    bool ricercaGriglia_ = false;
};

} // namespace warf
