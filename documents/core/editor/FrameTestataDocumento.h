#pragma once
// The ground the editors' header pages stand on: the references the window
// sets, the page's own snapshot transaction and look-up queries, the
// controls every header page has, the column look-up on the list row being
// edited, the company settings, the builders of the page's controls, the
// code box's guard against a second hook, the date and number dialog with
// the line's number checks, and the header's one UPDATE with the removal of
// a new document whose header could not be stored (memorizzaTestata).
//
// A header page derives from TFrameTestataDocumento, names the window's
// list in ListaDocumenti and adds only its own fields, checks and columns.
#include <QCheckBox>
#include <QComboBox>
#include <QDate>
#include <QLabel>
#include <QLineEdit>
#include <QPointer>
#include <QPushButton>
#include <QString>
#include <QStringList>
#include <QTimer>
#include <QVariant>
#include <functional>
#include <initializer_list>

#include "documents/core/editor/StatoEditor.h"
#include "documents/core/editor/ValoriTestata.h"
#include "framework/db/ErroreSql.h"
#include "platform/db/Database.h"
#include "platform/db/Query.h"
#include "platform/ui/Form.h"

class QGridLayout;
class QHBoxLayout;
class QPlainTextEdit;

namespace warf {

class TCambioDataNumDocForm;
struct TEtichetteSoggetto;
class TDataModuleLert;
class TEditData;
class TTabXForm;
struct TRichiestaApertura;

class TFrameTestataDocumento : public plat::Frame {
    Q_OBJECT
public:
    explicit TFrameTestataDocumento(QWidget* parent = nullptr);
    // Stops the code box's timer, closes the look-ups and ends the snapshot.
    ~TFrameTestataDocumento() override;

    // Set by the window before Inizializza; not owned.
    TTabXForm** SlotContesto = nullptr;
    TDataModuleLert* ModuloDocumenti = nullptr;

    // The party the code box hooked last: leaving the box with this code
    // hooks nothing again.
    QString CodiceClienteAgganciato;

    // The focus on the party's code box when it can take it.
    virtual void SettaFocusIniziale();
    // The selected document type (empty: none).
    QString TipoSelezionato() const { return ComboTipoDoc->currentText(); }

    // ---- own database objects
    plat::Transaction Transazione2;   // concurrency, no wait: the checks see what others committed
    plat::Query QueryAux1;            // main transaction
    plat::Query QueryAux2;            // Transazione2

    // ---- the controls of every header page (each page makes and lays them out)
    QPushButton *ButtonMemorizza = nullptr, *ButtonAnnulla = nullptr, *ButtonTesto = nullptr, *ButtonTipoDoc = nullptr,
                *ButtonCodiceCliente = nullptr, *ButtonEditaCliente = nullptr;
    QLineEdit *EditID = nullptr, *EditDataDocumento = nullptr, *EditNDocumento = nullptr, *EditLinea = nullptr,
              *EditCodiceCliente = nullptr;
    QComboBox* ComboTipoDoc = nullptr;
    QLabel *LabelTipoDoc = nullptr, *LabelSegnalazione = nullptr, *ImmagineLinea = nullptr;
    // The display of the party in the code box.
    QLabel *StaticRagSoc = nullptr, *StaticIndirizzo = nullptr, *StaticCap = nullptr, *StaticCitta = nullptr,
           *StaticProv = nullptr;
    QCheckBox* CheckStampato = nullptr;
    QTimer TimerCodiceCliente;

protected:
    // The window's document list; its current row is the document edited.
    virtual plat::Query* ListaDocumenti() const = 0;
    TTabXForm* ctx() const { return SlotContesto ? *SlotContesto : nullptr; }
    // The current list row's column as text; empty when NULL, missing or no row.
    QString campo(const QString& nome) const;
    QString campo(const char* nome) const { return campo(QString::fromLatin1(nome)); }
    // The company setting (or the user's, `perUtente`); empty without the module.
    QString impostazione(const QString& nome, bool perUtente = false) const;

    // ---- builders of the page's controls, named as the window and the tests find them
    QPushButton* pulsante(const QString& testo, const char* nome);   // never the default button
    QLineEdit* casella(const char* nome, int lunghezza = 0, bool soloLettura = false);
    QLabel* etichetta(const char* nome = nullptr, const QString& testo = QString());
    TEditData* casellaData(const char* nome);
    QComboBox* scelta(const char* nome, const QStringList& voci = {});
    QCheckBox* spunta(const char* nome, const QString& testo);   // `nome` null: none
    // A memo that holds at most `lunghezza` characters (0: no limit).
    QPlainTextEdit* memo(const char* nome, int altezzaMassima, int lunghezza = 0);
    // "&Memorizza", "&Annulla" and "&3.Testo", which the window handles.
    void creaPulsantiFinestra();
    // The read-only date, number, ID and line boxes.
    void creaIdentita();
    // The type's description and the line's picture (`larghezza` x `altezza`).
    void creaEtichetteTipo(int larghezza = 96, int altezza = 64);
    // The party's name, address, postcode, city and province (its street
    // number after the address) as the code box shows them.
    TEtichetteSoggetto creaEtichetteParte();
    // The "Stampato" switch on a panel of its own, disabled until the user
    // may change it.
    QWidget* creaPannelloStampato();
    // The boxes the user cannot type into look so and take the focus on a click only.
    void marcaSolaLettura();
    // Every box, memo, list and switch of the page back to empty.
    void svuotaControlli();
    // The line's default type of document when none is selected; true when
    // it was selected.
    bool propostaTipoLinea();
    // The picture of the line in EditLinea.
    void mostraImmagineLinea();
    // The types of the line in EditLinea, an empty entry first, into
    // ComboTipoDoc, each type's default transport causal at the same index
    // of `causali`; the module's current type selected when it is one.
    void caricaTipiLinea(QStringList& causali);
    // The description of the selected type into LabelTipoDoc.
    void decodificaTipo();
    // The description of the payment term `codice`: the hooks module's
    // (its function 6) unless the company keeps the instalments itself,
    // else PAGAMENT's; empty for a code not found.
    QString descrizionePagamento(const QString& codice);

    // ---- layout of the page
    // The page's grid beside the column of the window's buttons, filled row
    // by row.
    struct TGrigliaTestata {
        QHBoxLayout* Principale = nullptr;
        QGridLayout* Griglia = nullptr;
        int Riga = 0;
        // A caption (or a button) at `colonna`, its field beside it over
        // `span` columns (none: the caption alone).
        void Coppia(QWidget* didascalia, QWidget* campo, int colonna, int span = 1);
        // Widgets side by side from `colonna` over `span` columns, the space
        // left after them.
        void Fila(std::initializer_list<QWidget*> widget, int colonna, int span);
    };
    // Opens the grid with the rows every header has: date and number
    // (`dataNumero` and its two boxes) with the type; ID and line with the
    // line's picture; the party's search and edit buttons, code box and name;
    // its address, with `accantoIndirizzo` at the right end. The grid is left
    // on the next row.
    TGrigliaTestata apriGriglia(QPushButton* dataNumero, QWidget* accantoIndirizzo = nullptr);
    // Closes the grid: the row `ultimaFila` across the page, the stretch
    // below it, `pulsanti` in a column at the right; the read-only boxes
    // marked.
    void chiudiGriglia(TGrigliaTestata& g, std::initializer_list<QWidget*> ultimaFila,
                       std::initializer_list<QPushButton*> pulsanti);
    // A caption that puts the focus on its field.
    QPushButton* didascalia(const char* testo, QWidget* campo);

    // ---- timers and code boxes
    // A single-shot timer of `ms` that runs `scatto` guarded.
    void collegaTimer(QTimer& timer, int ms, std::function<void()> scatto);
    // What Return or Enter in a code box does after its exit.
    enum class TInvio { Avanti, AvantiSePiena, Resta };
    // `uscita` runs guarded when the user leaves `box` for another control
    // (not when a message or a popup takes the window's focus), and on
    // Return or Enter, after which the focus moves on as `invio` says.
    void casellaCodice(QLineEdit* box, std::function<void()> uscita, TInvio invio);
    // The code boxes' exits no longer run (the page is going).
    void staccaCaselle();
    // The party's timer: stops `timer`; the party of `box` in `tabella`
    // (CLIENTI or FORNITO) shown in `etichette`, read on a new snapshot.
    void decodificaParte(QTimer& timer, QLineEdit* box, const QString& tabella, const TEtichetteSoggetto& etichette);

    // ---- the document's identity
    // Date, number and line of the new row `id` of `tabella`, read whole
    // before the boxes change (the line's picture reads on the same query),
    // and the ID; the values of `altre` columns of the row (empty for NULL)
    // are returned, nothing when the row is not found.
    QStringList mostraIdentitaNuova(const QString& tabella, const QString& id, const QStringList& altre = {});
    // Date, number, ID and line of the list's current row.
    void mostraIdentita();
    // The type `tipo` selected, the empty entry when the line has no such type.
    void selezionaTipo(const QString& tipo);

    // ---- the currency of a supplier
    // The currency the header will be converted into when stored: asked
    // when none is pending (or always, `sovrastante`, which first clears
    // the pending one), the supplier has a currency and the company does
    // not switch the proposal off. Yes sets the three pending values.
    struct TValuta {
        QString MostraInValuta, Divisa, Cambio;
    };
    void proponiValuta(TValuta& pendente, bool sovrastante, const QString& divisa, const QString& descrizione,
                       const QString& cambio);

    // ---- the party's code box
    // Keeps the exit of the code box from running again while a question of
    // the hook takes the focus away; a guard within a guard leaves it set.
    class TRientro {
    public:
        explicit TRientro(bool& attivo) : attivo_(attivo), giaAttivo_(attivo) { attivo_ = true; }
        ~TRientro()
        {
            if (!giaAttivo_) attivo_ = false;
        }
        TRientro(const TRientro&) = delete;
        TRientro& operator=(const TRientro&) = delete;

    private:
        bool& attivo_;
        const bool giaAttivo_;
    };
    bool inUscita_ = false;
    // The exit of the party's code box: `aggancia` runs, guarded against a
    // second exit, when the box holds a code other than the one hooked last.
    void uscitaParte(const std::function<void()>& aggancia);
    // A request from this page for a register window in `modo`.
    TRichiestaApertura richiesta(const QString& modo, const QString& codice = QString()) const;
    // The party's search button: the code picked in the register window
    // `finestra` goes into `box`, which gets the focus and the code without
    // running its own exit; then `aggancia` hooks the party up.
    void scegliParte(QLineEdit* box, const QString& finestra, const std::function<void()>& aggancia);
    // The party's edit button: the register window `finestra` edits the
    // party of `box` (searches when the box is empty) and may send one back;
    // `inesistente` is said when the typed code is not registered. A party
    // sent back goes into `box` and is hooked up; `cambiato` runs at the end.
    void editaParte(QLineEdit* box, const QString& finestra, const QString& inesistente,
                    const std::function<void()>& aggancia, const std::function<void()>& cambiato);

    // The vehicle's edit button: the vehicle register edits the vehicle of
    // `box` (with `verifica`, a code no vehicle has is told and the register
    // opens on none); a vehicle sent back goes into `box`, then `cambiato`
    // and `aggancia` run.
    void editaVeicolo(QLineEdit* box, bool verifica, const std::function<void()>& cambiato,
                      const std::function<void()>& aggancia);

    // ---- date and number
    // The date and number dialog on EditDataDocumento and EditNDocumento:
    // `conScadenze` refuses it with the warning; `verifica` checks before it
    // closes with OK; `lunghezzaNumero` above 0 limits the number.
    void cambiaDataNumero(bool conScadenze, const std::function<bool(TCambioDataNumDocForm&)>& verifica,
                          int lunghezzaNumero = 0);
    // The digits the line asks of a document number (4 when it says none).
    int cifreNumeroLinea(const QString& linea);
    // No other document of the line in `tabella` with the number on `giorno`
    // and, `ancheNellAnno`, in its year: true; false after the warning. Read
    // on a new snapshot.
    bool numeroLibero(const QString& tabella, const QVariant& giorno, const QString& testoData, const QString& numero,
                      const QString& id, const QString& linea, bool ancheNellAnno);

    // ---- store
    // The header's columns into the row `id` of `tabella` in one write
    // scope: true once committed. A row another user has deleted meanwhile
    // (the UPDATE touches none) gives the warning and commits nothing; a
    // failed statement rolls the scope back and gives the internal-error
    // message, followed by the engine's text when `conTestoMotore`. When the
    // header is not stored, the document of a new one (`modo` Nuovo) is
    // deleted (EliminaTestataNuova, with its message when that fails too).
    bool memorizzaTestata(const TColonneTestata& colonne, const QString& tabella, const QString& id,
                          TModoTestata modo, bool conTestoMotore = false);
};

} // namespace warf
