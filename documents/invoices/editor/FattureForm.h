#pragma once
// The invoice editor: the document editor skeleton with the descriptor of
// sales invoices (FATTURE, RIGHE, lines of kind "FT") or of purchase
// invoices (FATTURECAR, RIGHEFATTURECAR, lines of kind "FCAR"), chosen by
// the purchase flag for the life of the window, and the invoice's own
// frames and steps: the list frame, the rows page with its button bar, the
// read-only reasons of an invoice, the switches of the current line.
//
// Opened modally by the article history (on the history's context, with a
// data module of its own) and by the customer-order editor (on the order
// window's data module, which it borrows).
#include <QString>

#include "documents/core/editor/EditorDocumento.h"

class QAction;
class QMenu;
class QPushButton;
class QWidget;

namespace warf {

class TAllegatiForm;
class TDataModuleAzinel;
class TFrameFattureEdit1;
class TFrameFattureTestoButton;
class TFrameFattureTestoEdit;

class TFattureForm : public TEditorDocumento {
    Q_OBJECT
public:
    // Creates the window on the owner and the caller's context with its own
    // documents data module (freed when the window goes), and runs
    // Inizializzazione: the list is open on the user's last line of the
    // mode. Not shown. Raises plat::DbError when the company archive is not
    // connected.
    TFattureForm(QWidget* owner, TTabXForm** slotContesto, bool acquisto);
    // The same on the caller's documents data module and its context; the
    // module outlives the window.
    TFattureForm(QWidget* owner, TDataModuleLert* modulo, bool acquisto);
    ~TFattureForm() override;

    // The mode, for the life of the window, and its tables.
    const bool Acquisto;
    const QString TabellaTestata, TabellaRighe;

    // The window state under the names the invoice commands use.
    QString& IDDocumento;
    bool& TestoModificato;
    bool& InserimentoRigheAbilitato;
    bool& EliminazioneRigheAbilitata;
    bool& IngressoTestoInCorso;
    bool& SolaLettura;
    // 0 consultation, 1 a new header, 2 a header being edited.
    int ModoInterfaccia() const { return int(Stato.ModoTestata); }
    // The current line moves stock on print, on view, on leaving the rows
    // (read at every opening of the list).
    bool MovSuStampa = false, MovSuVisualizza = false, MovSuUscitaTesto = false;
    bool GenerazioneDaDDTInCorso = false;
    bool GestioneVeicoli = false;
    bool SaltaVerificaUbicazioni = false;
    // The configured external call of the invoices.
    QString DllEsterna1, FunzioneEsterna1, EtichettaEsterna1;

    // Frames and parts.
    TFrameFattureEdit1* FrameFattureEdit1_1 = nullptr;
    // The rows editor above the rows grid, and the bar below it.
    QWidget* PanelFrameTestoEdit = nullptr;
    TFrameFattureTestoEdit* FrameFattureTestoEdit1 = nullptr;
    QWidget* PanelFrameTestoButton = nullptr;
    TFrameFattureTestoButton* FrameFattureTestoButton1 = nullptr;
    TAllegatiForm* FormAllegati = nullptr;
    // The rows grid's pop-up; its items come with their commands.
    QMenu* PopupTesto = nullptr;
    QAction *Testolibero1 = nullptr, *Aggiungiomaggio1 = nullptr, *Liberacodicearticolo1 = nullptr,
            *Modificaprezzoconaggiornamentomag1 = nullptr, *Excelscostamenti1 = nullptr, *Gestioneoneri1 = nullptr,
            *Mostraubicazioniarticolorigacorrente1 = nullptr, *Creaseriale1 = nullptr, *Consultaseriale1 = nullptr,
            *IntegrazioniDHL1 = nullptr, *Reimpostaaspettobase1 = nullptr;

    // The steps of both constructors.
    void Inizializzazione();
    // The edit lock of the invoice IDDocumento, its header and rows, in the
    // window's lock transaction; true when held. The ID is bound.
    bool LockFatture();
    // Consultation only: no free text or gift rows, the list frame's
    // editing buttons off.
    void DisabilitaEditazione() override;

    // The list page's own commands.
    void FrameFattureEdit1_1ButtonTestoClick();
    void FrameFattureEdit1_1ButtonAggiornaClick() { AggiornaLista(); }
    void FrameFattureEdit1_1ButtonRicercheClick() { MostraPagina(PaginaRicerche); }
    void FrameFattureEdit1_1ButtonChiudiClick() { close(); }
    // The rows page's closing (the bar's and the rows editor's Chiudi).
    bool FrameFattureTestoButton1ButtonChiudiClick() { return ChiudiRighe(); }

protected:
    void ComponiSqlLista(QStringList& sql, ParametriSql& parametri) override;
    void DopoAperturaLista() override;
    TRigheEditor* Righe() override;
    void PaginaCambiata(int pagina) override;
    QString LineaCorrente() const override;
    void onClose(plat::CloseAction& action) override;
    bool TastoEditor(QKeyEvent* e) override;

private:
    void creaFrame();
    void creaPopupTesto();
    void collegaPulsanti();
    void leggiMovimentiLinea();
    // The hooks module this window gave the data module (none when the
    // module had one).
    TDataModuleAzinel* azinel_ = nullptr;
};

// Puts the editor in the registry of document editors for the kinds "FT"
// and "FCAR", for the article history.
void RegistraEditorFatture();

} // namespace warf
