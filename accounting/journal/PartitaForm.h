#pragma once
// The double-entry journal window: the registrations of the company's own
// ledger (PNOTA with their PNOTAMOV movements) in a list beside the
// read-only detail of the current one, their search page, the creation,
// edit and delete of registrations under the date, print and closing
// blocks, and, on the same page, the ledger of an account.
//
// Always shown modally by another window, which creates it on its call
// context (the window then makes and frees its own accounting module) or
// on an accounting module of its own (which stays the caller's).
#include <QDate>
#include <QDateTime>
#include <QPointer>
#include <QPushButton>
#include <QStackedWidget>
#include <QString>

#include "framework/ui/grid/ZynGrid.h"
#include "framework/context/DirittiUtente.h"
#include "platform/db/Query.h"
#include "platform/ui/DataSource.h"
#include "platform/ui/Form.h"
#include "platform/ui/Lazy.h"

class QAbstractButton;
class QAction;
class QLabel;
class QLineEdit;
class QMenu;

namespace warf {

class TDataModuleContabF;
class TTabXForm;
class TPartitaEdit1Frame;
class TPartitaEdit2Frame;
class TFramePartitaRicerche;
class TPartitaForm;
enum class TSoggettoPagamento : quint8;

// The ledger half of the journal page (page "Partitari" of
// Pagina1_NotebookGrid). The ledger frame derives from it; the window
// creates it on that page when it is first needed (PaginaPartitario), with
// its own fields (TabX, ModuloContabile, FramePartitaEdit1_1) set, and calls:
class TPaginaPartitario : public plat::Frame {
    Q_OBJECT
public:
    explicit TPaginaPartitario(QWidget* parent = nullptr) : plat::Frame(parent) {}
    // Once, when the page is made, with the company settings the opening read:
    // the window's context and module are reached through `finestra`
    // (finestra.TabX, finestra.ModuloContabile); `dataInizioDefault` is the
    // text of the company setting "DataInizioPartitarioDefault".
    virtual void Inizializza(TPartitaForm& finestra, const QString& dataInizioDefault) = 0;
    // Computes and shows the ledger of the account; true when it has
    // movements (the window's CaricaPartitario answers it).
    virtual bool CaricaPartitario(const QString& conto) = 0;
    // "F8 Partitario corr." and "F10 Partitario gen." of the detail frame
    // (the window routes its keys and buttons here).
    virtual void PartitarioCorrente() = 0;
    virtual void PartitarioGenerale() = 0;
    // The window is closing (in browse mode): free the ledger's query
    // transaction and display object, save the grid's layout.
    virtual void Chiusura() = 0;
    // SettaModalitaPagina1(1) calls it before the page "Partitari" shows,
    // SettaModalitaPagina1(0) after it went (closes the ledger's query).
    virtual void MostraSessione() {}
    virtual void ChiudiSessione() {}
    // What the detail frame's navigator moves while the ledger is shown.
    virtual plat::DataSource* SorgentePartitario() { return nullptr; }
};

class TPartitaForm : public plat::Form {
    Q_OBJECT
public:
    enum TModoInterfaccia { miConsultazione = 0, miInserimento = 1, miModifica = 2 };
    enum TModoPagina1 { mpRegistrazioni = 0, mpPartitario = 1 };

    // On the caller's context: the window makes its own accounting module
    // (PossiedeModuloContabile) and frees it when it closes.
    TPartitaForm(QWidget* owner, TTabXForm** tabX);
    // On the caller's accounting module and its context.
    TPartitaForm(QWidget* owner, TDataModuleContabF** moduloContabile);
    ~TPartitaForm() override;

    // ---- fields
    TDataModuleContabF** ModuloContabile = nullptr;
    TTabXForm** TabX = nullptr;
    bool PossiedeModuloContabile = false;
    int ModoInterfaccia = miConsultazione;
    int ModoPagina1 = mpRegistrazioni;
    QString CodiceInterno;
    QDateTime UltimaDataRegistrazione;
    // The blocks of a change, read by LeggiBlocchi at each check of a
    // registration (ControllaRegistrazione), not at the opening.
    QDate DataLimiteBlocco;   // null: no block
    QDate DataChiusura;       // null: no closing
    int ModoBloccoGiornale = 0;

    TDataModuleContabF& Modulo() const { return **ModuloContabile; }
    TTabXForm& Contesto() const { return **TabX; }

    // ---- controls
    QStackedWidget* NotebookPartita;       // 0 "Pagina1", 1 "Ricerche"
    QStackedWidget* Pagina1_NotebookEdit;  // 0 "Consultazione", 1 "Inserimento"
    QStackedWidget* Pagina1_NotebookGrid;  // 0 "Registrazioni", 1 "Partitari"
    QWidget* PaginaRegistrazioni;
    QWidget* PaginaPartitari;              // holds FramePartitario
    QLabel* LabelRegistrazioni;
    TZynGrid* GridPNota;
    // The list reads on a transaction of the window's own: restarting it to
    // refresh the list leaves alone the datasets another window of the same
    // context keeps on its main transaction. Writes stay on the main one.
    plat::Transaction TransazioneLista;
    // The user's rights, read when the window opens.
    TDirittiUtente diritti_;
    plat::Query QueryPNota;
    plat::DataSource SourcePNota;
    TPartitaEdit1Frame* FramePartitaEdit1_1;
    // The insert and edit page and the search frame: null until first
    // needed, then made by PaginaInserimento and PaginaRicerche. The ledger
    // page is made when first needed too, by whatever reaches it (its
    // holder, PaginaPartitario) or by the first show of PaginaPartitari;
    // code that must leave it unmade asks FramePartitario.ifBuilt().
    TPartitaEdit2Frame* FramePartitaEdit2_1 = nullptr;
    TFramePartitaRicerche* FramePartitaRicerche1 = nullptr;
    plat::Lazy<TPaginaPartitario> FramePartitario;
    QWidget* PanelSelezione;
    QLineEdit* EditSelezione;
    QPushButton* ButtonAnnullaSelez;
    // The tools menu of the detail frame's header, its items in order. The
    // menu and its items are made the first time one of them is reached
    // (the header's context menu, the F11 and F12 keys, code through a
    // holder): an opening that never asks for them makes none.
    plat::Lazy<QMenu> PopupMenuPartita;
    plat::Lazy<QAction> Nuovaregistrazioneinsoluto1, Gestioneacconticlienti1, Gestioneaccontifornitori1,
        Mostrapartitari1, Ricerche1, RipartizioneProRata1, Pagamentofornitore1, Incassocliente1, Reversecharge1,
        Infospesometro1, FatturefornitoreINTRA1, Girobolladoganale1;

    // ---- operations
    // The pages, made when first needed (see FramePartitaEdit2_1).
    TPartitaEdit2Frame& PaginaInserimento();
    TFramePartitaRicerche& PaginaRicerche();
    TPaginaPartitario& PaginaPartitario();
    // Computes and shows the ledger of an account on the journal page; true
    // when it has movements.
    bool CaricaPartitario(const QString& conto);
    // Lists only that registration (selection on, page unchanged).
    void ImpostaRicercaRegistrazioneSingola(const QString& codiceInterno);
    // Reopens the list on a fresh snapshot and stands on the same
    // registration.
    void AggiornaVisualizzazione();
    void SettaggioInterfaccia(int modo);
    void SettaPagina(int pagina);
    void SettaModalitaPagina1(int modo);
    bool Memorizzazione();
    // Dated on or before the blocking date.
    bool BloccoData(const QDate& data) const;
    // Printed on that journal line in a way the company's mode blocks.
    bool BloccoStampaGiornale(int nRigaBollato) const;
    static bool BloccoStampaGiornale(int modo, int nRigaBollato);
    // The checks before a command changes the current registration; true
    // when it may go on, with the registration locked (CodiceInterno set).
    // A refusal has been shown and the lock released.
    bool ControllaRegistrazione();
    // Reads the last closing, the blocking date and the journal print's
    // block mode of the company into the fields above.
    void LeggiBlocchi();
    // The first of those checks alone: the registration locked and still
    // there (CodiceInterno set); a refusal has been shown.
    bool BloccaRegistrazione();
    // What the detail frame's navigator moves: the ledger's rows while the
    // ledger is shown, else the registrations.
    plat::Dataset* DatasetNavigatore();
    // Whether a selection narrows the list.
    bool SelezioneAttiva() const;

    // ---- handlers
    void NuovoClick();
    void EditClick();
    void EliminaClick();
    void MemorizzaClick();   // the entry frame's "&Memorizza"
    void AnnullaClick();     // the entry frame's "&Annulla"
    void RicercheClick();
    void AttivaSelezClick();
    void AnnullaSelezClick();
    void RitornaClick();
    void ChiudiRicercheClick();
    void TempCodiceInternoClick();
    void GridOnOffClick();
    // The document behind the current registration: its instalments (the
    // registration locked while their window is open), the withholding
    // record of a supplier invoice, the invoice itself through the document
    // library.
    void FramePartitaEdit1_1ButtonScadenzeClick();
    void FramePartitaEdit1_1ButtonRitenutaClick();
    void FramePartitaEdit1_1ButtonVisualizzaDocClick();
    // The tools menu. Each command runs only while browsing and for a user
    // who may write; the items without a command do nothing.
    void Nuovaregistrazioneinsoluto1Click();
    void Pagamentofornitore1Click();
    void Incassocliente1Click();
    void Reversecharge1Click();
    void FatturefornitoreINTRA1Click();
    void Girobolladoganale1Click();

    // ---- for the benchmark and the tests: emitted when the list's grid
    // has painted its rows after the list was (re)opened.
signals:
    void ListaDisegnata();

protected:
    bool canClose() override;
    void onClose(plat::CloseAction& action) override;
    void beforeFirstShow() override;
    bool eventFilter(QObject* watched, QEvent* e) override;

private:
    void leggiAllApertura();
    void Inizializzazione();
    void costruisci();
    void collegaComando(QAbstractButton* b, void (TPartitaForm::*f)());
    void preparaLista();
    // The ledger page's build and preparation, given to its holder.
    void preparaPaginaPartitario();
    // The tools menu's build, given to its holder and its items' holders.
    void preparaMenuStrumenti();
    QMenu* costruisciMenuStrumenti();
    void apriLista();
    // The current registration's key, empty without rows.
    QString codiceCorrente();
    void riapriLista(const QString& codice, int riga = -1);
    bool tastoRilasciato(QKeyEvent* e);
    void liberaModulo();
    bool strumentoAmmesso();
    void incassoPagamento(TSoggettoPagamento modo);
    TDataModuleContabF* moduloProprio_ = nullptr;
    // The company's "DataInizioPartitarioDefault" as the opening read it,
    // for the ledger page made later.
    QString dataInizioPartitario_;
    // The last widget of the Tab chain when the opening had made its own.
    QPointer<QWidget> ancoraTab_;
    QWidget *areaGrigliaRegistrazioni_ = nullptr, *areaGrigliaRicerche_ = nullptr;
    bool ricercaGriglia_ = false;
    bool attendeDisegno_ = false;
    bool chiusa_ = false;
};

} // namespace warf
