#pragma once
// The consultation frame of the supplier-order editor's list page: the
// order the list stands on, shown read-only with its supplier, payment,
// operator, type and warehouse decoded, its commitment state, attachments,
// line picture and QR code, and the instalment check under it; the line and
// document-type filters of the list; the button column of the page and its
// popup, whose commands the window wires.
//
// The window sets the context, the documents data module, the attachments
// window and the orders list before Inizializza. The decoders run on
// one-shot timers, 400 ms after the last change of their code; each timer's
// slot can be called directly.
#include <QCheckBox>
#include <QMenu>
#include <QStringList>
#include <map>
#include <vector>

#include "documents/core/lista/FrameListaDocumento.h"

namespace warf {

// The rows' taxable amounts of one VAT rate.
struct TAliquotaImponibile {
    double Aliquota = 0;
    double Imponibile = 0;
};
// The total with VAT of the groups, each taxable amount with its rate's
// VAT, rounded half away from zero to two decimals.
double TotaleIvato(const std::vector<TAliquotaImponibile>& gruppi);

class TFrameOrdFEdit1 : public TFrameListaDocumento {
    Q_OBJECT
public:
    explicit TFrameOrdFEdit1(QWidget* parent = nullptr);
    ~TFrameOrdFEdit1() override;

    // Set by DisabilitaEditazione: AbilitaControlli then leaves the editing
    // buttons alone.
    bool EditazioneDisabilitata = false;

    // One-time set-up: the operators, the lines the user may use, the
    // settings' buttons; selects the data module's current order line and
    // reopens the list on it (a line not offered becomes none).
    void Inizializza();
    // The company settings the frame follows (Inizializza, AbilitaControlli),
    // for a window that reads them with its own in one statement
    // (TImpostazioniApertura).
    static QStringList Impostazioni();
    void AbilitaControlli(bool abilita);
    void DisabilitaEditazione();
    void SQLSelectColonne(QStringList& sql, ParametriSql& parametri) override;
    void FormattaVisualizzazioneCampi();
    void DecodificaPagamento();
    // The total with VAT of the current order's rows (without its costs).
    double CalcolaTotaleDaPagare();

    // The current order changed (the list moved).
    void EditIDChange() override;
    // Decoders (timer slots).
    void TimerCodiceClienteTimer() override;
    void TimerIntestFattTimer() override {}
    void TimerPagamentoTimer();

    // The frame's own buttons.
    void ButtonConsultaFornitoreClick();
    void ButtonNoteClick();

    // ---- timers (one-shot, 400 ms): the supplier is TimerCodiceCliente
    QTimer TimerPagamento, TimerScad;

    // ---- filters
    QPushButton* ButtonTipoDoc;

    // ---- the current order
    QPushButton* ButtonDataDocumento;
    plat::DBEdit*& EditCodiceFornitore{EditCodiceCliente};
    QLabel *&StaticRagSoc{EtichetteCliente.RagSoc}, *&StaticIndirizzo{EtichetteCliente.Indirizzo},
        *&StaticCap{EtichetteCliente.Cap}, *&StaticCitta{EtichetteCliente.Citta}, *&StaticProv{EtichetteCliente.Provincia};
    plat::DBEdit *EditPagamento, *EditDecorrenza, *EditCodiceBanca, *EditBanca, *EditAbi, *EditCab, *EditContoCorrente,
        *EditIban, *EditDataConsegna, *EditTotale;
    plat::FieldWatch* EditCodiceOperatore;   // decoded into StaticOperatore
    QLabel *StaticPagamento, *StaticOperatore;
    plat::DBCheckBox *CheckStampato, *CheckFatturato, *CheckNoEcommerce;
    QCheckBox* CheckScaricato;   // "Impegn. Mag.", ticked for a committed order
    // The SCARICATO beside it, shown while the order is committed: made
    // the first time it is shown or reached, in its panel.
    TFrameDifferito<plat::DBEdit> DBTextScaricato;
    QWidget* PanelDBTextScaricato = nullptr;
    QLabel *LabelMag, *LabelImportoScad;
    QWidget* PanelQRCode;
    QCheckBox* CheckTestoRapido;

    // ---- hidden lists: operator codes and descriptions
    QStringList ComboCodOperatori, ComboOperatori;

    // ---- buttons
    QWidget* PanelPulsanti;
    QPushButton *ButtonNuovo, *ButtonEdit, *ButtonElimina, *ButtonRicerche, *ButtonImpegnaMagazzino, *ButtonVisualizza,
        *ButtonStampa, *ButtonStampa2, *ButtonStampaEticArt, *ButtonAcqDaQuasso, *ButtonProduzione, *ButtonChiudi,
        *ButtonAggiorna, *ButtonTesto, *ButtonPagina2, *ButtonExport, *ButtonScadenze, *ButtonConsultaFornitore;

    // ---- popup (the window wires the commands)
    QMenu* PopupMenuOrdF1;
    QAction *MostraTotaleDaPagare, *RiportaTotaleDaPagareNelleNote, *ImpostaFraseNote, *InserisciNelPlanner,
        *CopiaOrdineFornitoreInRitaglio, *IncollaOrdineFornitoreDaRitaglio;

protected:
    TPoliticaLista Politica() const override;

private:
};

} // namespace warf
