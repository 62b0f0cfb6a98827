#pragma once
// The supplier-order editor: the document editor skeleton with the
// descriptor of supplier orders (ORDF, RIGHEORDF, lines of kind "ORDF",
// supplier side) and the order's own frames and steps: the list frame, the
// search frame, the refusals of a committed or received order, the checks
// before a deletion (instalments, attachments) and its log, the print
// commands, the list's tools (total to pay, notes' phrase, copy and
// paste), the instalment check and the files dropped on the window.
//
// Opened only by the article history, modally, on the history's context.
// The rows open on the rows page (TFrameOrdFTestoEdit and its bar of row
// commands) or on the quick-rows page (TFrameOrdFTestoRapido).
#include <QString>
#include <QStringList>
#include <functional>

#include "documents/core/correlazioni/CorrelazOrdF.h"
#include "documents/core/editor/EditorDocumento.h"

class QAction;
class QComboBox;
class QMenu;
class QPushButton;

namespace warf {

class TAllegatiForm;
class TDataModuleAzinel;
class TFrameOrdFEdit1;
class TFrameOrdFEdit2;
class TFrameOrdFRicerche;
class TFrameOrdFTestoButton;
class TFrameOrdFTestoEdit;
class TFrameOrdFTestoRapido;
struct TStampaDocumento;

// The layout situations of the window and of its list grid.
inline constexpr int SituazioneFinestraOrdF = 6;
inline constexpr int SituazioneListaOrdF = 7;

// The descriptor of supplier orders.
const TDescrittoreDocumento& DescrittoreOrdF();

// An order is committed (SCARICATO) or received (FATTURATO) when the mark
// holds anything but 0: the commitment stores the warehouse's code.
bool MarcaOrdineAccesa(const QString& valore);

class TOrdFForm : public TEditorDocumento {
    Q_OBJECT
public:
    // Creates the window on the owner and the caller's context, with its
    // own documents data module, and runs Inizializzazione: the list is
    // open on the user's last supplier-order line. Not shown. Raises
    // plat::DbError when the company archive is not connected.
    TOrdFForm(QWidget* owner, TTabXForm** slotContesto);
    ~TOrdFForm() override;

    // The window state under the names the order commands use.
    QString& IDOrdine{Stato.IdCorrente};
    bool& CaricamentoRighe{Stato.CaricamentoRighe};
    bool& EliminazioneRiga{Stato.EliminazioneRigaInCorso};
    bool& TestoModificato{Stato.RigheModificate};
    bool& AperturaTestoInCorso{Stato.AperturaTestoInCorso};
    bool& EditazioneDisabilitata{Stato.SolaLettura};
    // 0 browse, 1 a new header, 2 a header being edited.
    int StatoTestata() const { return int(Stato.ModoTestata); }
    // Settings read at initialisation, and the line's switches read before
    // each opening of the list.
    bool ScadenzeAttive = false;
    bool CorrelazioniAbilitate = false;
    bool ImpegnaPrimaDiStampa = false, ImpegnaPrimaDiVisualizza = false;

    // Frames and parts.
    TFrameOrdFEdit1* FrameOrdFEdit1_1 = nullptr;
    TFrameDifferito<TFrameOrdFEdit2> FrameOrdFEdit2_1;
    TFrameDifferito<TFrameOrdFRicerche> FrameOrdFRicerche1;
    TFrameDifferito<TFrameOrdFTestoEdit> FrameOrdFTestoEdit1;
    TFrameDifferito<TFrameOrdFTestoButton> FrameOrdFTestoButton1;
    // The quick-rows page and its close button (null for a kind without
    // the page).
    TFrameDifferito<TFrameOrdFTestoRapido> FrameOrdFTestoRapido1;
    TFrameDifferito<QPushButton> ButtonChiudiTestoRapido;
    QMenu* PopupTesto = nullptr;
    QAction *TestoLibero = nullptr, *AggiungiOmaggio = nullptr, *LiberaCodiceArticolo = nullptr,
            *DisabilitaEccezioni = nullptr, *MostraEccezioni = nullptr, *CreaSeriali23 = nullptr;
    // "Disabilita temporaneamente eccezioni": on until the window closes.
    bool EccezioniDisabilitate = false;

    void Inizializzazione();
    // The edit lock of the order IDOrdine and its rows; true when held.
    bool LockOrdF() { return Blocca(); }
    void DisabilitaEditazione() override;

    // ---- Commands of the list page (ComandiOrdF.cpp)
    // A new order on the current line, completed on the header page.
    void FrameOrdFEdit1_1ButtonNuovoClick();
    void FrameOrdFEdit1_1ButtonEditClick() { ModificaClick(); }
    void FrameOrdFEdit1_1ButtonEliminaClick() { EliminaClick(); }
    // The print window interactively, the direct print with the copies
    // confirmed, the second layout; the first two commit an uncommitted
    // order first when the line asks.
    void FrameOrdFEdit1_1ButtonVisualizzaClick();
    void FrameOrdFEdit1_1ButtonStampaClick();
    void FrameOrdFEdit1_1ButtonStampa2Click();
    // The attachments window; the list reopened on the order afterwards.
    void FrameOrdFEdit1_1ButtonAllegatiClick();
    void FrameOrdFEdit1_1ButtonAggiornaClick() { AggiornaLista(); }
    void FrameOrdFEdit1_1ButtonTestoClick();
    // The header page's store, cancel and rows.
    void FrameOrdFEdit2_1ButtonMemorizzaClick() { MemorizzaTestataClick(); }
    void FrameOrdFEdit2_1ButtonAnnullaClick() { AnnullaTestataClick(); }
    void FrameOrdFEdit2_1ButtonTestoClick();
    // The automatic commitment before a view (true) or a print of an
    // order not committed yet, when its line asks: ImpegnaOrd(false).
    std::function<void(bool visualizza)> ImpegnoAutomatico;

    // ---- Commitment, instalments, transport data, planner (ImpegnoOrdF.cpp)
    // Commits the list's current order through the processing library
    // (AnteImpegnoArticoliOrdF: user, ID, 0 by the button, 1 automatic),
    // then reopens the list on it; refused, after the message, without the
    // library or its function, and when the company checks prices
    // ("ControlloImpOrdFQtaPrezzi") and an article row has no price or
    // quantity. True when the library's function ran to its end.
    bool ImpegnaOrd(bool daPulsante);
    void FrameOrdFEdit1_1ButtonImpegnaMagazzinoClick();
    // The instalments of the order IDOrdine (the list's current one when
    // empty): true when they may have changed.
    bool MostraScadPag();
    void FrameOrdFEdit1_1ButtonScadenzeClick();
    // Stores the header, shows the instalments and edits the header again.
    void FrameOrdFEdit2_1ButtonScadenzeClick();
    // The transport data of the current order; the list reopened on it after OK.
    void FrameOrdFEdit1_1ButtonPagina2Click();
    // "Inserisci nel planner" with its guard, and the entry itself for the
    // order `id`: the dialog and, on OK, the <PLANNER> mark in its notes.
    void FrameOrdFEdit1_1Inseriscinelplanner1Click();
    bool Inseriscinelplanner1Click(const QString& id);
    // The supplier's price exceptions on the articles of the order's rows,
    // shown when any applies; switched off in the window, the menu item
    // "Disabilita temporaneamente eccezioni" is ticked.
    void RiepilogoEccezioni();

    // ---- The rows page (TestoOrdF.cpp)
    // The padlock's default for the open order: closed when it is printed,
    // pointed at by customer-order rows or holds registered serials.
    void PreimpostaLucchettoEliminaRighe();
    void FrameOrdFTestoButton1ButtonNuovoClick() { NuovaRigaClick(); }
    void FrameOrdFTestoButton1ButtonInserisciClick() { InserisciRigaClick(); }
    // "Nessuna modifica da salvare", or the store with the lock dropped and
    // taken again.
    void FrameOrdFTestoButton1ButtonMemorizzaClick();
    // "Nessuna modifica da annullare", the refusal after a removed serial
    // correlation, or the rows loaded again after the confirmation.
    void FrameOrdFTestoButton1ButtonAnnullaClick();
    // One row, or every row, deleted: with the padlock closed after the
    // cause and the log, open after the confirmation.
    void FrameOrdFTestoButton1ButtonEliminaClick();
    void FrameOrdFTestoButton1ButtonAzzeraClick();
    void FrameOrdFTestoButton1ButtonFrasiClick();
    // The rows closed, then the transport data of the order.
    void FrameOrdFTestoButton1ButtonTrasportoClick();
    // "Ordina righe": the rows stored, loaded in the chosen order and stored again.
    void FrameOrdFTestoEdit1ButtonOrdinaRigheClick();
    // The moves between the orders of the list from the rows page.
    void MuoviOrdine(int verso);
    // Serial correlations were removed since the last store: the rows can
    // no longer be cancelled.
    bool CorrelazioniRimosse = false;

    // ---- Serial links of the rows to customer-order rows (CorrelazioneOrdF.cpp)
    // The rows page's correlation mode: the lock let go, the rows read-only
    // but for linking (space on the serial cell) and unlinking (Backspace
    // or Delete on it); the window and the rows page cannot close.
    bool ModoCorrelazione = false;
    // The controller of the open order, made on first use and dropped when
    // the rows open again.
    std::unique_ptr<TCorrelazOrdFController> ControllerCorrelazione;
    // The customer last linked, proposed first next time.
    QString UltimoClienteCorrelato;
    // The choice of the candidates over the serial cell.
    QComboBox* ComboCorrelaz = nullptr;
    void FrameOrdFTestoEdit1ButtonAbilitaCorrelazClick();
    // Space on the serial cell: the candidates of the current row in the
    // combo (a serial it holds is unlinked first).
    void CollegaRigaCorrente();
    // Enter in the combo: the chosen candidate linked, after the split
    // confirmation when the quantities differ.
    void ComboCorrelazInvio();
    void NascondiComboCorrelaz();
    // The current row's link removed after the confirmation; true when it
    // holds no serial any more.
    bool ScollegaRigaCorrente();
    // The links of the row being deleted, or of every row, removed (each
    // failure told, the deletion going on); CorrelazioniRimosse on.
    void RimuoviCorrelazioneRiga();
    void RimuoviCorrelazioniTesto();

    // ---- The list's tools (ComandiOrdF.cpp)
    void MostraTotaleDaPagareClick();
    void RiportaTotaleDaPagareNelleNoteClick();
    void ImpostaFraseNoteClick();
    void CopiaOrdineClick();
    void IncollaOrdineClick();
    // The phrase box of "Imposta frase note"; the input box when not set.
    std::function<bool(QString& frase)> ChiediFraseNote;
    // The instalment total under the order (the list frame's timer).
    void TimerScadTimer();

    // ---- Files dropped on the window (AllegatiTrascinatiOrdF.cpp)
    // The files, in the order given, copied beside the order's attachments
    // and linked to the list's current order after the confirmation.
    void AggiungiFileTrascinati(const QStringList& file);

protected:
    void ComponiSqlLista(QStringList& sql, ParametriSql& parametri) override;
    QString CriteriRicerca(QStringList& sql, ParametriSql& parametri) override;
    void AnnullaCriteriRicerca() override;
    void DopoAperturaLista() override;
    TRigheEditor* Righe() override;
    void ControlliSolaLettura(const QString& id, bool& solaLettura, QString& motivo) override;
    void TestoOccupato(bool occupato) override;
    void PaginaCambiata(int pagina) override;
    QString LineaCorrente() const override;
    TTestataEditor* Testata() override;
    bool ControlliModifica() override;
    void DopoMemorizzazioneTestata(const QString& id) override;
    void RendiVisibile(const QString& id) override;
    bool PrimaDiEliminare(const QString& id) override;
    bool PreparaEliminazione(const QString& id) override;
    bool TastoEditor(QKeyEvent* e) override;
    bool canClose() override;
    void dragEnterEvent(QDragEnterEvent* e) override;
    void dropEvent(QDropEvent* e) override;

private:
    void creaFrame();
    // The header and search pages, made when first needed.
    void creaTestata();
    void creaRicerche();
    void creaTesto();
    // The quick-rows page, made when first needed.
    void creaTestoRapido();
    void collegaComandiRighe();
    void creaCorrelazione();
    bool tastoCorrelazione(QKeyEvent* e);
    TCorrelazOrdFController& controllerCorrelazione();
    void aggiornaRigaCollegata(const TCorrelazOrdF& c);
    void copiaRigaSplit(int nriga);
    void controlliCorrelazione();
    QString colonnaCorrente() const;
    QMetaObject::Connection cambioCellaCorrelaz_;
    void passiChiusuraOrdF();
    void paginaTestoMostrata();
    void collegaPulsanti();
    TStampaDocumento stampaOrdine();
    double totaleDaPagare(const QString& id);
    // The header stored and the list on the order again; false when the
    // store refused (the header stays open) or without a type.
    bool memorizzaTestataERiposiziona();
    // The documents data module as the dialogs that read user settings take it.
    TDataModuleLert* cellaModulo_ = nullptr;
};

// Puts the editor in the registry of document editors for the kind
// "ORDF", for the article history, with the instalment loader of supplier
// orders and the stand-ins of the windows the commands open.
void RegistraEditorOrdF();
// The opener FinestreOrdF::CaricaScadForODocumento on the instalment data
// module's loader of supplier orders, in place of any other.
void RegistraCaricatoreScadenzeOrdF();
// The stand-ins of the windows the order commands open (FinestreOrdF.h)
// that no subsystem registered.
void RegistraFinestreProvvisorieOrdF();

} // namespace warf
