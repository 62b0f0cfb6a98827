#pragma once
// The consultation frame of the customer-order editor's list page: the
// order the list stands on, shown read-only with its customer, invoice
// holder, departure place and information codes decoded, its commitment
// state, warehouse, attachments and line picture; the line and
// document-type filters of the list; the button column of the page and its
// popup, whose commands the window wires.
//
// The window sets the context, the documents data module, the attachments
// window and the orders list before Inizializza. The decoders run on
// one-shot timers, 400 ms after the last change of their code; each timer's
// slot can be called directly.
#include <QCheckBox>
#include <QGridLayout>
#include <QMenu>
#include <QStringList>
#include <map>

#include "documents/core/lista/FrameListaDocumento.h"

namespace warf {

class TFrameOrdCEdit1 : public TFrameListaDocumento {
    Q_OBJECT
public:
    explicit TFrameOrdCEdit1(QWidget* parent = nullptr);
    ~TFrameOrdCEdit1() override;

    // Set by the window before Inizializza: the attachments window and the
    // orders list under the names of the orders' page.
    plat::Lazy<TAllegatiForm>& AllegatiForm{FormAllegati};
    QPointer<plat::Query>& QueryOrdC{QueryLista};
    plat::DataSource*& SourceOrdC{SourceLista};

    // Set by DisabilitaEditazione: AbilitaControlli then leaves the editing
    // buttons alone.
    bool EditazioneDisabilitata = false;
    // Lines whose orders are traced, and lines that make pro-forma invoices.
    QStringList LineeTracciatura, LineeProFatt;

    // One-time set-up: departure places, the lines the user may use, the
    // settings' buttons; selects the data module's current order line and
    // reopens the list on it (an order line not offered becomes none).
    void Inizializza();
    // The company settings the frame follows (Inizializza, AbilitaControlli),
    // for a window that reads them with its own in one statement
    // (TImpostazioniApertura).
    static QStringList Impostazioni();
    void AbilitaControlli(bool abilita);
    void SQLSelectColonne(QStringList& sql, ParametriSql& parametri) override;
    void FormattaVisualizzazioneCampi();
    // Select the item equal to the text (none when it is not offered) and
    // run the selection.
    void SettaLinea(const QString& linea);
    void SettaTipoDocumento(const QString& tipo);
    // While the timed web reception runs only its button stays usable.
    void InizioRicezioneWeb();
    void FineRicezioneWeb();
    void DisabilitaEditazione();
    void DisabilitaPrezzi();

    // The current order changed (the list moved).
    void EditIDChange() override;
    void EditLineaChange();
    void EditLuogoDiPartenzaChange();
    // Shows the instalments button by the setting and the line's switch.
    void EditDisabilitaPulsanteScadChange();

    // Decoders (timer slots).
    void TimerCodiceClienteTimer() override;
    void TimerIntestFattTimer() override;
    void TimerInfo1Timer();
    void TimerInfo2Timer();

    // The frame's own buttons.
    void ButtonDataDocumentoClick() {}
    void ButtonConsultaClienteClick();
    void ButtonNoteClick();
    void ButtonVykPhotoClick();

    // ---- timers (one-shot, 400 ms)
    QTimer TimerScad, TimerInfo1, TimerInfo2;

    // ---- filters
    QPushButton* ButtonTipoDoc;

    // ---- the current order
    QPushButton* ButtonDataDocumento;
    QLabel *&StaticRagSoc{EtichetteCliente.RagSoc}, *&StaticIndirizzo{EtichetteCliente.Indirizzo},
        *&StaticCap{EtichetteCliente.Cap}, *&StaticCitta{EtichetteCliente.Citta}, *&StaticProv{EtichetteCliente.Provincia};
    plat::DBEdit *EditPersonaRif, *EditTipoRichiesta;
    plat::DBMemo* MemoRagSocDest;
    QPushButton* ButtonCodiceIntestatarioFattura;
    plat::DBEdit* EditCodiceIntestatarioFattura;
    QLabel *&StaticRagSocInt{EtichetteIntestatario.RagSoc}, *&StaticIndirizzoInt{EtichetteIntestatario.Indirizzo},
        *&StaticCapInt{EtichetteIntestatario.Cap}, *&StaticCittaInt{EtichetteIntestatario.Citta},
        *&StaticProvInt{EtichetteIntestatario.Provincia};
    plat::DBEdit* EditDataConsegna;
    QPushButton* ButtonTotale;
    plat::DBEdit* EditTotale;
    plat::DBCheckBox *CheckNoEcommerce, *CheckFatturato, *CheckStampato, *CheckGenerareNoteEsenzione;
    QWidget* PanelCheckBox;
    QCheckBox* CheckScaricato;   // "Impegn. Mag.", ticked for SCARICATO 1 or more
    // The SCARICATO beside it, shown while the order is committed: made
    // the first time it is shown or reached, in its panel.
    TFrameDifferito<plat::DBEdit> DBTextScaricato;
    QWidget* PanelDBTextScaricato = nullptr;
    QPushButton* ButtonAccettazione;
    plat::DBEdit* EditAccettazione;
    plat::FieldWatch *EditLuogoDiPartenza, *EditDisabilitaPulsanteScad;   // followed, not shown
    QLabel* StaticLuogoDiPartenza;
    // The information codes, made by Inizializza only when the setting
    // shows them (null without it).
    QPushButton *ButtonInfo1 = nullptr, *ButtonInfo2 = nullptr;
    plat::DBEdit *EditInfo1 = nullptr, *EditInfo2 = nullptr;
    QLabel *StaticInfo1Descr = nullptr, *StaticInfo2Descr = nullptr;
    QLabel* LabelMag;
    QLabel* LabelImportoScad;
    QWidget* PanelQRCode;
    QPushButton* ButtonVykPhoto;

    // ---- buttons
    QWidget* PanelPulsantiC;
    QPushButton *ButtonNuovo, *ButtonEdit, *ButtonElimina, *ButtonRicerche, *ButtonImpegnaMagazzino,
        *ButtonVisualizza, *ButtonStampa, *ButtonRiceviWeb, *ButtonRicaricaWeb, *ButtonStampaEticArt, *ButtonAggrega,
        *ButtonProduzione, *ButtonTracciatura, *ButtonProFatt, *ButtonChiudi, *ButtonChiamateEsterneOrdC1,
        *ButtonChiamateEsterneOrdC2, *ButtonLancio, *ButtonAggiorna, *ButtonTesto, *ButtonScadenze,
        *ButtonConsultaCliente;

    // ---- popup (the window wires the commands)
    QMenu* PopupMenuOrdC1;
    QAction *MostraTotaleDaPagareNelleNote, *RiportaTotaleDaPagareNelleNote, *ImpostaFraseNote,
        *VerificaStatoEvasione, *InserisciNelPlanner, *CopiaOrdineClienteInRitaglio, *IncollaOrdineClienteDaRitaglio,
        *IncollaOrdineClienteDaFatturaInRitaglio;

protected:
    TPoliticaLista Politica() const override;

private:
    void decodificaInfo(plat::DBEdit* edit, QLabel* descrizione, const QString& tabella);
    // The information codes' row, made when the setting shows it.
    void creaInfo();
    QGridLayout* grigliaInfo_ = nullptr;
    int rigaInfo_ = 0;
    bool scadenzeAbilitate_ = false;
};

} // namespace warf
