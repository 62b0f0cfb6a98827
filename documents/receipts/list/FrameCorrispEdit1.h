#pragma once
// The consultation frame of the receipt editor's list page: the receipt
// the list stands on, read-only, with its customer (blocked or flagged by
// itself or by its invoice holder), vehicle, payment and departure place
// decoded, its stock-unload mark, its fiscal-print data, its electronic
// status in colour, its attachments and the line's warehouse; the line and
// document-type filters of the list; the button column of the page, whose
// commands the window wires.
//
// The window sets the context, the documents data module, the attachments
// window, the receipts list and GestioneVeicoli before Inizializza. The
// decoders run on one-shot timers, once after the last change of their
// code (customer and vehicle 400 ms, payment 200 ms); each timer's slot
// can be called directly.
#include <QCheckBox>
#include <QColor>

#include "framework/ui/differiti/PannelloDifferito.h"
#include "documents/core/lista/FrameListaDocumento.h"

namespace warf {

// The colour of an electronic-receipt status (compared without regard to
// case): the states not final yet yellow, "ready" lime green, "failed" and
// "voided" red; any other text, the empty one among them, none (invalid).
QColor ColoreStatoScontrino(const QString& stato);

class TFrameCorrispEdit1 : public TFrameListaDocumento {
    Q_OBJECT
public:
    explicit TFrameCorrispEdit1(QWidget* parent = nullptr);
    ~TFrameCorrispEdit1() override;

    // Set by the window before Inizializza.
    bool GestioneVeicoli = false;
    // Set by DisabilitaEditazione: AbilitaControlli then leaves the editing
    // buttons alone.
    bool EditazioneDisabilitata = false;

    // One-time set-up: the lines the user may use, the settings' buttons
    // and panels; selects the data module's current receipt line and
    // reopens the list on it (a line not offered becomes none).
    void Inizializza();
    // The company settings Inizializza follows, for a window that reads them
    // with its own in one statement (TImpostazioniApertura).
    static QStringList Impostazioni();
    void AbilitaControlli(bool abilita);
    void DisabilitaEditazione();
    void SQLSelectColonne(QStringList& sql, ParametriSql& parametri) override;
    void FormattaVisualizzazioneCampi();
    void SettaLinea(const QString& linea) { SelezionaLinea(linea); }
    void SettaTipoDocumento(const QString& tipo);
    // The web reception's state: every command off but the reception's own
    // button, and the filters off.
    void InizioRicezioneWeb();
    void FineRicezioneWeb();

    // The current receipt changed (the list moved).
    void EditIDChange() override;
    // Decoders (timer slots).
    void TimerCodiceClienteTimer() override;
    void TimerIntestFattTimer() override {}
    void TimerVeicoloTimer();
    void TimerPagamentoTimer();
    void EditStatusChange();

    // The frame's own buttons.
    void ButtonConsultaClienteClick();
    void ButtonConsultaVeicoloClick();
    void ButtonNoteClick();

    // ---- timers (one-shot): the customer is TimerCodiceCliente
    QTimer TimerVeicolo, TimerPagamento;

    // ---- the current receipt
    QPushButton *ButtonDataDocumento, *ButtonTipoDocumento;
    QLabel *&StaticRagSoc{EtichetteCliente.RagSoc}, *&StaticIndirizzo{EtichetteCliente.Indirizzo},
        *&StaticCap{EtichetteCliente.Cap}, *&StaticCitta{EtichetteCliente.Citta}, *&StaticProv{EtichetteCliente.Provincia};
    plat::DBMemo* MemoRagSocDest;
    plat::DBEdit *EditCodiceIntestatarioFattura, *EditTotale, *EditTotaleIvato, *EditPagamento, *EditCodiceLotteria,
        *EditStatus;
    // The SCARICATO beside CheckScaricato, shown while the receipt is
    // unloaded: made the first time it is shown or reached, in its panel.
    TFrameDifferito<plat::DBEdit> DBTextScaricato;
    QWidget* PanelDBTextScaricato = nullptr;
    plat::FieldWatch* EditLuogoDiPartenza;   // decoded into StaticLuogoDiPartenza
    plat::DBCheckBox *CheckFatturato, *CheckStampato, *CheckGenerareNoteEsenzione;
    QCheckBox* CheckScaricato;   // "Scaricato", ticked for a receipt unloaded from stock
    QLabel *StaticPagamento, *StaticLuogoDiPartenza, *LabelMag, *LabelStScontrino, *LabelNrStScontrino;
    // The vehicle's panel, shown with vehicle management, holds its controls
    // from its first show, or from the first time code reaches one of them.
    TPannelloDifferito<>* PanelVeicoli;
    TFrameDifferito<QPushButton> ButtonConsultaVeicolo;
    TFrameDifferito<plat::DBEdit> EditCodiceVeicolo, EditKm;
    TFrameDifferito<QLabel> StaticMarca, StaticModello, StaticVersione, StaticTarga, StaticTelaio, StaticTipoMotore,
        StaticInizioGaranzia;
    QWidget* PanelOpenAPI;

    // ---- buttons
    QWidget* PanelPulsanti;
    QPushButton *ButtonNuovo, *ButtonEdit, *ButtonElimina, *ButtonRicerche, *ButtonScaricaMagazzino, *ButtonVisualizza,
        *ButtonStampa, *ButtonRipetizioni, *ButtonScontrino, *ButtonProduzione, *ButtonRiceviWeb, *ButtonChiudi,
        *ButtonAggiorna, *ButtonTesto, *ButtonDatiTrasporto, *ButtonCodiceIntestatarioFattura, *ButtonConsultaCliente,
        *ButtonClientiConOrdini, *ButtonStatus, *ButtonAggStatusScontr;

protected:
    TPoliticaLista Politica() const override;

private:
    QList<QPushButton*> comandiModifica() const;
    // Without the vehicle's button while its panel is not made.
    QList<QPushButton*> comandiSempre() const;
};

} // namespace warf
