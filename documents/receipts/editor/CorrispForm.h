#pragma once
// The retail-receipt editor: the document editor skeleton with the
// descriptor of receipts (CORRISP, RCORRISP, lines of kind "CORR",
// customer side, never invoiced) and the receipt's own frames and steps:
// the list frame, the header frame, the search frame, the refusal of a
// receipt with attachments and the deletion log, transport data, the
// document holder, print and preview.
//
// Opened only by the article history, modally, on the history's context.
// The rows page opens under the receipt's lock (read-only when another
// user holds it, when it is unloaded, or for a read-only user); leaving it
// saves the rows, checks them and the stock, and unloads the receipt when
// its line says so. The repetitions are RipetizioniCorrisp.h's, the
// fiscal-printer dispatch documents/receipts/fiscale's and the electronic
// send and status refresh OpenAPICorrisp.h's.
#include <QString>
#include <QStringList>
#include <functional>
#include <memory>

#include "documents/core/editor/EditorDocumento.h"

class QAction;
class QMenu;

namespace warf {

class TAllegatiForm;
class TCorrispWebForm;
class TFrameCorrispEdit1;
class TFrameCorrispEdit2;
class TFrameCorrispRicerche;
class TFrameCorrispTestoButton;
class TFrameCorrispTestoEdit;
struct TStampaDocumento;

// The layout situations of the window and of its list grid.
inline constexpr int SituazioneFinestraCorrisp = 15;
inline constexpr int SituazioneListaCorrisp = 16;

// The descriptor of receipts.
const TDescrittoreDocumento& DescrittoreCorrisp();

class TCorrispForm : public TEditorDocumento {
    Q_OBJECT
public:
    // Creates the window on the owner and the caller's context, with its
    // own documents data module, and runs Inizializzazione: the list is
    // open on the user's last receipt line. Not shown. Raises
    // plat::DbError when the company archive is not connected.
    TCorrispForm(QWidget* owner, TTabXForm** slotContesto);
    ~TCorrispForm() override;

    // The window state under the names the receipt commands use.
    QString& IDCorrisp{Stato.IdCorrente};
    bool& TestoModificato{Stato.RigheModificate};
    bool& EditazioneDisabilitata{Stato.SolaLettura};
    // 0 browse, 1 a new header, 2 a header being edited.
    int StatoTestata() const { return int(Stato.ModoTestata); }
    // TABX "AbilitaGestioneVeicoli" is "1", read at initialisation.
    bool GestioneVeicoli = false;

    // Frames and parts.
    TFrameCorrispEdit1* FrameCorrispEdit1_1 = nullptr;
    TFrameDifferito<TFrameCorrispEdit2> FrameCorrispEdit2_1;
    TFrameDifferito<TFrameCorrispRicerche> FrameCorrispRicerche1;
    TFrameDifferito<TFrameCorrispTestoButton> FrameCorrispTestoButton1;
    TFrameDifferito<TFrameCorrispTestoEdit> FrameCorrispTestoEdit1;
    QMenu* PopupTesto = nullptr;
    QAction *TestoLibero = nullptr, *AggiungiOmaggio = nullptr, *LiberaCodiceArticolo = nullptr;
    // The hidden receiver of web receipts, created with the window and
    // freed when it closes.
    std::unique_ptr<TCorrispWebForm> CorrispWeb;

    void Inizializzazione();
    // The edit lock of the receipt IDCorrisp and its rows; true when held.
    bool LockCorrisp() { return Blocca(); }
    void DisabilitaEditazione() override;
    // The vehicle data of the receipt under the list's cursor carried into
    // its notes before a print or a preview (VeicoliCorrisp.cpp): with
    // vehicle management on, the VEICOLI columns named one per line by
    // "DatiVeicoloPassareAutoM" and the mileage, each label once; a name
    // that is no vehicle column is named in one warning, the others copied.
    void RibaltaDatiVeicoliAutoM();
    // Called with the receipt's ID before the notes are written (tests).
    std::function<void(const QString& id)> PrimaDiRibaltareVeicolo;

    // ---- Commands of the list page (ComandiCorrisp.cpp)
    // A new receipt on the current line dated today, completed on the
    // header page (a quick receipt goes on to its rows at once).
    void FrameCorrispEdit1_1ButtonNuovoClick();
    void FrameCorrispEdit1_1ButtonEditClick() { ModificaClick(); }
    void FrameCorrispEdit1_1ButtonEliminaClick() { EliminaClick(); }
    void FrameCorrispEdit1_1ButtonTestoClick() { ApriTestoDaLista(); }
    void FrameCorrispEdit1_1ButtonDatiTrasportoClick();
    void FrameCorrispEdit1_1ButtonCodiceIntestatarioFatturaClick();
    // The attachments window; the list reopened on the receipt afterwards.
    void FrameCorrispEdit1_1ButtonAllegatiClick();
    // The direct print with the copies confirmed, and the preview.
    void FrameCorrispEdit1_1ButtonStampaClick();
    void FrameCorrispEdit1_1ButtonVisualizzaClick();
    void FrameCorrispEdit1_1ButtonAggiornaClick() { AggiornaLista(); }
    // Starts the web reception (the list on the destination line and type,
    // browsing by grid and tabs off) or stops it (RiceviWebCorrisp.cpp).
    void FrameCorrispEdit1_1ButtonRiceviWebClick();
    // The header page's store, cancel, rows and holder.
    void FrameCorrispEdit2_1ButtonMemorizzaClick() { MemorizzaTestataClick(); }
    void FrameCorrispEdit2_1ButtonAnnullaClick() { AnnullaTestataClick(); }
    void FrameCorrispEdit2_1ButtonTestoClick();
    void FrameCorrispEdit2_1ButtonCodiceIntestatarioFatturaClick();

    // ---- The rows page (TestoCorrisp.cpp)
    // "&3.Testo" of the list: with "FTE_CodCliVuotoCORR" "1" a receipt
    // with a customer only shows the picture warning; otherwise the rows.
    void ApriTestoDaLista();
    void FrameCorrispTestoButton1ButtonMemorizzaClick();
    void FrameCorrispTestoButton1ButtonAnnullaClick() { AnnullaRigheClick(); }
    void FrameCorrispTestoButton1ButtonEliminaClick() { EliminaRigaClick(); }
    void FrameCorrispTestoButton1ButtonAzzeraClick();
    void FrameCorrispTestoButton1ButtonFrasiClick();
    void FrameCorrispTestoButton1ButtonChiudiClick() { ChiudiRighe(); }
    // The rows closed, then the transport data of the receipt.
    void FrameCorrispTestoButton1ButtonTrasportoClick();
    // "|<", "<", ">", ">|" (0..3): the rows closed, the list moved, the
    // rows of the receipt reached opened.
    void NavigaCorrisp(int verso);
    void TestoLiberoClick();
    void AggiungiOmaggioClick();
    void LiberaCodiceArticoloClick();
    // The row being left is completed: its amount, a VAT code for a priced
    // row without one, posted.
    void TableTestoBeforeScroll();
    // The articles of the stored rows over the stock of the current
    // warehouse, each authorised or the user asked whether to go on; false
    // when the user stops.
    bool VerificaNegativita();

    // ---- Stock and production (MagazzinoCorrisp.cpp)
    // The unload of the list's receipt through the processing library
    // (`flag` 1 asked by the user, 0 automatic), after the goods-date
    // question; the list then shows its new state.
    void ScaricaMag(int flag);
    // The provisional movements of the receipt IDCorrisp (its date, number
    // and the type's causal all set).
    void Precarichi();
    // The line's automatic-unload switches for the list's receipt, cleared
    // unless it is on a line and not unloaded.
    void ValutaMovimentazioneAuto();
    TMovimentiLinea MovimentazioneAuto;
    void FrameCorrispEdit1_1ButtonScaricaMagazzinoClick();
    void FrameCorrispEdit1_1ButtonProduzioneClick();

protected:
    void onClose(plat::CloseAction& action) override;
    void ComponiSqlLista(QStringList& sql, ParametriSql& parametri) override;
    QString CriteriRicerca(QStringList& sql, ParametriSql& parametri) override;
    void AnnullaCriteriRicerca() override;
    void DopoAperturaLista() override;
    TRigheEditor* Righe() override;
    void PaginaCambiata(int pagina) override;
    // F4 in the rows grid frees the current row's article code.
    bool TastoEditor(QKeyEvent* e) override;
    QString LineaCorrente() const override;
    TTestataEditor* Testata() override;
    void DopoMemorizzazioneTestata(const QString& id) override;
    void RendiVisibile(const QString& id) override;
    bool PrimaDiEliminare(const QString& id) override;
    bool PreparaEliminazione(const QString& id) override;
    void DopoMemorizzazione(const QString& id) override;
    void TestoOccupato(bool occupato) override;

private:
    void creaFrame();
    // The header and search pages, made when first needed.
    void creaTestata();
    void creaRicerche();
    // The rows page: its frame on the main transaction, the bar, their
    // commands and the closing steps.
    void creaTesto();
    void collegaTesto();
    void passiChiusuraCorrisp();
    // Whether the rows are to be left alone: read-only, after the warning.
    bool testoBloccato();
    // The picture warning of a receipt with a customer; true when shown.
    bool avvisoCliente();
    void collegaPulsanti();
    TStampaDocumento stampaCorrisp();
    // The header stored from the header page and the list stood on it;
    // false when the store refused (the header page stays open).
    bool memorizzaERiposiziona();
    // The holder dialog on the receipt IDCorrisp; true on OK.
    bool intestatarioDocumento();

    TDataModuleLert* cellaModulo_ = nullptr;
    bool scorrendoRighe_ = false;
    bool chiusuraCorretta_ = true;
};

// The warning naming the setting's names that are no vehicle column.
QString TestoColonneVeicoloInesistenti(const QStringList& nomi);
// The receipt's notes with the vehicle's `aggiunta` ("label: value - "
// pieces): trimmed, the trailing " -" dropped, after ".\r\n" when there are
// notes, its quotes in the stored "´" form; the notes alone when nothing is
// added.
QString ComponiNoteVeicolo(const QString& note, const QString& aggiunta);

// Puts the editor in the registry of document editors for the kind
// "CORR", for the article history, with the stand-ins of the windows the
// commands open that no subsystem registered (the print dialog is the
// printing subsystem's).
void RegistraEditorCorrisp();

} // namespace warf
