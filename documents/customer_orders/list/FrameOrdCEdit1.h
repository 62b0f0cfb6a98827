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
#include <QComboBox>
#include <QLabel>
#include <QMenu>
#include <QPushButton>
#include <QStringList>
#include <QTableView>
#include <QTimer>

#include "framework/db/ErroreSql.h"
#include "platform/db/Database.h"
#include "platform/db/Query.h"
#include "platform/ui/DBControls.h"
#include "platform/ui/DataSource.h"
#include "platform/ui/DatasetModel.h"
#include "platform/ui/Form.h"

namespace warf {

class TAllegatiForm;
class TDataModuleLert;
class TTabXForm;

class TFrameOrdCEdit1 : public plat::Frame {
    Q_OBJECT
public:
    explicit TFrameOrdCEdit1(QWidget* parent = nullptr);
    ~TFrameOrdCEdit1() override;

    // Set by the window before Inizializza.
    TTabXForm** SlotContesto = nullptr;
    TDataModuleLert* ModuloDocumenti = nullptr;
    TAllegatiForm* AllegatiForm = nullptr;   // created and freed by the window
    plat::Query* QueryOrdC = nullptr;        // the orders list, owned by the window
    plat::DataSource* SourceOrdC;            // the frame's source on QueryOrdC

    // Set by DisabilitaEditazione: AbilitaControlli then leaves the editing
    // buttons alone.
    bool EditazioneDisabilitata = false;
    // Lines whose orders are traced, and lines that make pro-forma invoices.
    QStringList LineeTracciatura, LineeProFatt;

    // One-time set-up: departure places, the lines the user may use, the
    // settings' buttons; selects the data module's current order line and
    // reopens the list on it (an order line not offered becomes none).
    void Inizializza();
    void AbilitaControlli(bool abilita);
    // Appends the list's SELECT, one line each, and the values of its line
    // and type filters.
    void SQLSelectColonne(QStringList& sql, ParametriSql& parametri);
    void FormattaVisualizzazioneCampi();
    // The types of the selected line after an empty item; none for the
    // empty line item (all lines).
    void CaricaTipiDocumento();
    void DecodificaTipoDocumento();
    // Selections of the combos; they reopen the orders list.
    void ComboLineaSelect();
    void ComboTipoDocSelect();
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
    void EditIDChange();
    void EditLineaChange();
    void EditLuogoDiPartenzaChange();
    // Shows the instalments button by the setting and the line's switch.
    void EditDisabilitaPulsanteScadChange();

    // Decoders (timer slots).
    void TimerCodiceClienteTimer();
    void TimerIntestFattTimer();
    void TimerInfo1Timer();
    void TimerInfo2Timer();
    void TimerAllegatiTimer();

    // The frame's own buttons.
    void ButtonDataDocumentoClick() {}
    void ButtonConsultaClienteClick();
    void ButtonTipoDocClick();
    void ButtonLineaClick();
    void ButtonNoteClick();
    void GridAllegatiDblClick();
    void ImageQRCodeClick();
    void ButtonVykPhotoClick();

    // ---- own database objects
    plat::Transaction Transazione2;   // concurrency, no wait: the decoders
    plat::Query QueryAux1;            // main transaction
    plat::Query QueryAux2;            // Transazione2

    // ---- hidden parallel lists of the departure places
    QStringList ComboCodPartenza, ComboPartenza;

    // ---- timers (one-shot)
    QTimer TimerCodiceCliente, TimerIntestFatt, TimerScad, TimerInfo1, TimerInfo2, TimerAllegati;

    // ---- filters
    QComboBox *ComboLinea, *ComboTipoDoc;
    QPushButton *ButtonLinea, *ButtonTipoDoc;
    QLabel* LabelTipoDoc;
    QLabel* ImmagineLinea;

    // ---- the current order
    QPushButton* ButtonDataDocumento;
    plat::DBEdit *EditDataDocumento, *EditNDocumento, *EditTipoDocumento, *EditID;
    QPushButton* ButtonCodiceCliente;
    plat::DBEdit* EditCodiceCliente;
    QLabel *StaticRagSoc, *StaticIndirizzo, *StaticCap, *StaticCitta, *StaticProv;
    QLabel* LabelSegnalazione;
    plat::DBEdit *EditPersonaRif, *EditTipoRichiesta;
    plat::DBMemo* MemoRagSocDest;
    plat::DBEdit *EditIndirizzoDest, *EditCapDest, *EditCittaDest, *EditProvinciaDest, *EditNazioneDest;
    QPushButton* ButtonNote;
    plat::DBMemo* MemoNote;
    QPushButton* ButtonCodiceIntestatarioFattura;
    plat::DBEdit* EditCodiceIntestatarioFattura;
    QLabel *StaticRagSocInt, *StaticIndirizzoInt, *StaticCapInt, *StaticCittaInt, *StaticProvInt;
    plat::DBEdit* EditDataConsegna;
    QPushButton* ButtonTotale;
    plat::DBEdit* EditTotale;
    plat::DBCheckBox *CheckNoEcommerce, *CheckFatturato, *CheckStampato, *CheckGenerareNoteEsenzione;
    QWidget* PanelCheckBox;
    QCheckBox* CheckScaricato;   // "Impegn. Mag.", ticked for SCARICATO 1 or more
    plat::DBEdit* DBTextScaricato;
    QPushButton* ButtonAccettazione;
    plat::DBEdit* EditAccettazione;
    plat::DBEdit *EditLuogoDiPartenza, *EditDisabilitaPulsanteScad, *EditLinea;   // hidden
    QLabel* StaticLuogoDiPartenza;
    QPushButton *ButtonInfo1, *ButtonInfo2;
    plat::DBEdit *EditInfo1, *EditInfo2;
    QLabel *StaticInfo1Descr, *StaticInfo2Descr;
    QLabel* LabelMag;
    QLabel* LabelImportoScad;
    QPushButton* ButtonAllegati;
    QTableView* GridAllegati;
    plat::DatasetModel* ModelloAllegati = nullptr;
    QWidget* PanelQRCode;
    QLabel* ImageQRCode;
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
    bool eventFilter(QObject* o, QEvent* e) override;

private:
    TTabXForm* ctx() const { return SlotContesto ? *SlotContesto : nullptr; }
    // The current order's column as text; empty without a current order.
    QString campo(const QString& nome) const;
    bool ordineCorrente() const;
    void riapriLista();
    void nuovaLettura();
    void svuotaCliente();
    void svuotaIntestFatt();
    // The SerDoc checks of the QR and photo buttons; false after a warning.
    bool serDocValido();
    void decodificaInfo(plat::DBEdit* edit, QLabel* descrizione, const QString& tabella);
    bool scadenzeAbilitate_ = false;
};

} // namespace warf
