#pragma once
// The consultation frame of the invoice editor's list page, for sales
// invoices (FATTURE, customer) and purchase invoices (FATTURECAR,
// supplier): the invoice the list stands on shown read-only with its
// party, payment, agent, totals, flags, electronic-invoice state,
// registration data, vehicle, different seller and subject of goods
// decoded; the line and document-type filters; the list's SELECT; the
// button column and the popup, whose commands the window wires.
//
// The window sets the context, the documents data module, the purchase
// flag, the vehicle switch, the attachments window and the invoice list
// before Inizializza. The decoders run on one-shot timers; each timer's
// slot can be called directly.
#include <QCheckBox>
#include <QDate>
#include <QMenu>
#include <QPlainTextEdit>

#include "framework/ui/differiti/PannelloDifferito.h"
#include "documents/core/lista/FrameListaDocumento.h"

namespace warf {

// What LabelInfoFTElettronica shows for an electronic-invoice state; an
// unknown state gives no text.
struct TStatoFTElettronica {
    QString Testo;
    QColor Colore;
};
TStatoFTElettronica DecodificaStatoFTElettronica(const QString& stato);

class TFrameFattureEdit1 : public TFrameListaDocumento {
    Q_OBJECT
public:
    explicit TFrameFattureEdit1(QWidget* parent = nullptr);
    ~TFrameFattureEdit1() override;

    // Set by the window before Inizializza, under the names of the
    // invoices' page.
    plat::Lazy<TAllegatiForm>& AllegatiForm{FormAllegati};
    QPointer<plat::Query>& QueryFatture{QueryLista};
    plat::DataSource*& SourceFatture{SourceLista};
    bool Acquisto = false;
    bool GestioneVeicoli = false;

    // Set by Inizializza.
    QString TabellaTestata, TabellaRighe;
    // The first document date whose electronic-invoice state is shown; an
    // invalid date: every date.
    QDate DataInizioFTE;
    // Set by DisabilitaEditazione: AbilitaControlli then leaves the
    // editing buttons alone.
    bool EditazioneDisabilitata = false;

    // Look-up lists: agents by description (codes at the same positions,
    // each after one empty item); the sales types whose seller is another
    // party, those of them of kind TD22, and the simplified ones.
    QStringList ComboAgente, ComboCodAgente;
    QStringList ComboTipoDocCedPrestDiff, ComboTD22, ComboFTElSemplificata;

    // One-time set-up by the mode and the settings; selects the data
    // module's current line of the mode and opens the list on it (a line
    // not offered becomes none).
    void Inizializza();
    // The company settings Inizializza follows, for a window that reads them
    // with its own in one statement (TImpostazioniApertura).
    static QStringList Impostazioni();
    void AbilitaControlli(bool abilita);
    void DisabilitaEditazione();
    void SQLSelectColonne(QStringList& sql, ParametriSql& parametri) override;
    void FormattaVisualizzazioneCampi();

    // The current invoice changed (the list moved or closed).
    void EditIDChange() override;
    // Decoders (timer slots).
    void TimerCodiceClienteTimer() override;
    void TimerIntestFattTimer() override {}
    void TimerPagamentoTimer();
    void TimerVeicoloTimer();
    void TimerCedentePrestDiversoTimer();
    void TimerSoggMerceTimer();
    void EditCodiceAgenteChange();
    void EditStatusFTElettronicaChange();

    // The frame's own buttons.
    void ButtonConsultaClienteClick();
    void ButtonConsultaVeicoloClick();

    // ---- timers (one-shot): 400 ms, the different seller 200 ms
    QTimer TimerPagamento, TimerVeicolo, TimerSoggMerce, TimerCedentePrestDiverso;

    // ---- filters
    QPushButton* ButtonTipoDoc;

    // ---- the current invoice
    QPushButton *ButtonDataDocumento, *ButtonConsultaCliente;
    QLabel *&StaticRagSoc{EtichetteCliente.RagSoc}, *&StaticIndirizzo{EtichetteCliente.Indirizzo},
        *&StaticCap{EtichetteCliente.Cap}, *&StaticCitta{EtichetteCliente.Citta}, *&StaticProv{EtichetteCliente.Provincia};
    QLabel *StaticPI, *StaticCF;
    plat::FieldWatch* EditCodiceAgente;   // decoded into StaticAgente
    plat::DBEdit *EditCodiceBanca, *EditBanca, *EditCodiceBancaABI, *EditCodiceSportelloCAB, *EditNContoCorrente,
        *EditPagamento, *EditDecorrenzaPagamento;
    QLabel *StaticAgente, *StaticPagamento;
    plat::DBCheckBox *CheckPagato, *CheckStampato, *CheckRegistrator, *CheckAcc;
    TFrameDifferito<plat::DBCheckBox> CheckInfo1Rapido;
    QCheckBox* CheckScaricato;   // "Scar. Mag." / "Car. Mag.", ticked for SCARICATO 1 or more
    // The SCARICATO beside CheckScaricato, shown while the invoice is
    // moved: made the first time it is shown or reached, in its panel.
    TFrameDifferito<plat::DBEdit> DBTextScaricato;
    QWidget* PanelDBTextScaricato = nullptr;
    plat::DBEdit *EditTotaleMerce, *EditPercSconto, *EditNettoMerce, *EditSpeseBancarie, *EditSpeseTrasporto,
        *EditSpeseImballo, *EditTotaleImponibile, *EditTotaleIVA, *EditArticolo15A, *EditArticolo15B, *EditBollo,
        *EditArrotondamento, *EditTotaleDocumento;
    // The net to pay, shown for an invoice with a withholding: the button
    // and the field of its panel, made the first time it is shown or
    // reached.
    TFrameDifferito<QPushButton> ButtonTotNettoDaPagare;
    TFrameDifferito<plat::DBEdit> EditTotNettoDaPagare;
    TPannelloDifferito<>* PanelTotNettoDaPagare = nullptr;
    // The fields that set the per-record switches, followed without a control.
    plat::FieldWatch *EditDisabilitaPulsanteScad, *EditRitAcc, *EditIDPNota, *EditStatusFTElettronica,
        *EditTipoRegImpostaADebito;
    QLabel *LabelMag, *LabelInfoFTElettronica;
    // The simplified-invoice warning, shown for the types that are: made
    // the first time it is shown or reached, in its panel.
    TFrameDifferito<QLabel> LabelFTElSemplificata;
    TPannelloDifferito<>* PanelFTElSemplificata = nullptr;
    // The optional panel: registration data (purchases) or vehicle (sales);
    // the different seller in its place for the types that have one. The
    // panels shown only in some cases (and the quick INFO1 flag's) hold
    // their controls from their first show, or from the first time code
    // reaches one of them.
    QWidget* PanelOpzionale;
    TPannelloDifferito<>* PanelDatiRegistrazione, *PanelVeicoli, *PanelCedentePrestDiverso, *PanelTipoRegImpostaADebito,
        *PanelInfo1Rapido;
    TFrameDifferito<plat::DBEdit> EditDataRegistrazione, EditNRegistrazione, EditNProtocollo, StaticRicezione;
    TFrameDifferito<plat::DBEdit> EditCodiceVeicolo, EditKm;
    TFrameDifferito<QPushButton> ButtonConsultaVeicolo;
    TFrameDifferito<QLabel> StaticMarca, StaticModello, StaticVersione, StaticTarga, StaticTelaio, StaticTipoMotore,
        StaticInizioGaranzia;
    TFrameDifferito<plat::DBEdit> EditCedentePrestDiverso;
    TFrameDifferito<QLabel> StaticCedentePrestDiverso, StaticTipoRegImpostaADebito;
    // The subject of goods departure (sales) or arrival (purchases).
    TFrameDifferito<QPushButton> ButtonSoggMerce;
    TFrameDifferito<QLineEdit> EditSoggMerce;
    TFrameDifferito<QPlainTextEdit> MemoSoggMerce;
    TPannelloDifferito<QFrame>* ShapeSoggMerce;

    // ---- buttons
    QWidget* PanelPulsanti;
    QPushButton *ButtonNuovo, *ButtonEdit, *ButtonElimina, *ButtonRicerche, *ButtonScaricaMagazzino, *ButtonVisualizza,
        *ButtonStampa, *ButtonContabilizza, *ButtonPrimaNota, *ButtonProduzione, *ButtonMatch, *ButtonChiudi,
        *ButtonAggiorna, *ButtonClientiConBolle, *ButtonClientiConOrdini, *ButtonCliConBackOrd, *ButtonTesto,
        *ButtonScadenze, *ButtonDatiAcc, *ButtonPagina2, *ButtonChiamateEsterneFatture1, *ButtonImportFtXML,
        *ButtonImportXMLLista;
    TFrameDifferito<QPushButton> ButtonResetInfo1;   // in PanelInfo1Rapido

    // ---- popup (the window wires the commands)
    QMenu* PopupMenuFatture;
    QAction *Copiafatturainritaglio1, *Incollafatturainritaglio1, *Cambiolineafattura1;

protected:
    TPoliticaLista Politica() const override;

private:
    void costruisciDati(QGridLayout* g, int& r);
    void costruisciPannelli(QGridLayout* g, int& r);
    void costruisciVeicolo(QWidget& p);
    void costruisciSoggMerce(QFrame& p);
    void costruisciPulsanti(QBoxLayout* principale);
    void collega();
    void clienteCambiato();
    void caricaTipiSpeciali();
    void caricaAgenti();
    void aggiornaTipoFTElettronica();
    void aggiornaInterruttori();
    QString tabX(const char* nome, bool perUtente = false) const;
};

} // namespace warf
