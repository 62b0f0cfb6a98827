#pragma once
// The intra-EU supplier invoice: one confirmation writes the purchase
// registration on the supplier, the sales registration on a customer (the
// VAT the buyer accounts for, in both VAT registers), the transfer
// registration that leaves the supplier owing the taxable amount, and the
// supplier's instalments of the document. The three causals come from the
// invoice type (INIFTINT).
//
// Shown modally by the journal window, on the journal's accounting module;
// OK after the registrations were written, with CodiceRegistrazione the key
// of the purchase registration.
#include <QComboBox>
#include <QDate>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QString>
#include <QTimer>
#include <memory>

#include "accounting/contab/DMContabF.h"
#include "accounting/instalments/Scadenza.h"
#include "platform/ui/Form.h"

namespace warf {

class TEditData;
class TTabXForm;

class TFtFornIntraForm : public plat::Dialog {
    Q_OBJECT
public:
    TFtFornIntraForm(QWidget* owner, TDataModuleContabF** moduloContabile, const QDate& dataRegistrazione);
    ~TFtFornIntraForm() override;

    TDataModuleContabF** ModuloContabile;
    TTabXForm** TabX;
    // The key (CODICEINTERNO) of the purchase registration of the last
    // confirmation; empty until one wrote it.
    QString CodiceRegistrazione;

    // ---- controls
    QPushButton* ButtonTipoFattura;
    QComboBox* ComboTipoFattura;
    QLineEdit* EditFt_Nc;
    QLineEdit *EditCausaleFtForn, *EditCausaleFtCli, *EditCausaleGiro;
    QLabel *StaticCausaleFtForn, *StaticCausaleFtCli, *StaticCausaleGiro;
    QLineEdit *EditTipoRegIVAForn, *EditNRegIVAForn, *EditTipoRegIVACli, *EditNRegIVACli;
    QLabel *LabelAvvisoForn, *LabelAvvisoCli;
    QPushButton* ButtonDataRegistro;
    TEditData* EditDataRegistrazione;
    QPushButton* ButtonDataDocumento;
    TEditData* EditDataDocumento;
    QPushButton* ButtonNDocumento;
    QLineEdit* EditNDocumento;
    QPushButton *ButtonImporto, *ButtonImponibile;
    QLineEdit *EditImporto, *EditImponibile;
    QPushButton* ButtonDivisa;
    QComboBox* ComboDivisa;
    QComboBox *ComboDivisaCodice, *ComboDivisaCambio;  // hidden, same positions as ComboDivisa
    QPushButton* ButtonCambio;
    QLineEdit* EditCambio;
    QLabel* LabelValutaBase;
    QPushButton *ButtonFornitore, *ButtonEditaFor;
    QLineEdit* EditCodiceFornitore;
    QLabel *StaticFornitore, *StaticContoFornitore;
    QPushButton* ButtonCodIVAFornitore;
    QLineEdit* EditCodIVAFornitore;
    QLabel *StaticAliquotaFornitore, *StaticDescrizioneCodIVAFornitore;
    QPushButton* ButtonPagamentoFor;
    QLineEdit* EditPagamentoFor;
    QLabel* StaticPagamentoFor;
    QPushButton *ButtonCliente, *ButtonEditaCli;
    QLineEdit* EditCodiceCliente;
    QLabel *StaticCliente, *StaticContoCliente;
    QPushButton* ButtonCodIVACliente;
    QLineEdit* EditCodIVACliente;
    QLabel *StaticAliquotaCliente, *StaticDescrizioneCodIVACliente;
    QPushButton* ButtonPagamentoCli;
    QLineEdit* EditPagamentoCli;
    QLabel* StaticPagamentoCli;
    QLabel* LabelScadenzePresenti;
    QPushButton *ButtonOk, *ButtonCancel;
    QTimer TimerFornitore, TimerCliente, TimerPagamentoFor, TimerPagamentoCli, TimerCodIVAFornitore,
        TimerCodIVACliente;

    // ---- handlers
    void ComboTipoFatturaSelect();
    void ButtonDataRegistroClick();
    void ButtonOkClick();
    void ButtonFornitoreClick();
    void ButtonClienteClick();
    void ButtonCodIVAFornitoreClick();
    void ButtonCodIVAClienteClick();
    void ButtonPagamentoForClick();
    void ButtonPagamentoCliClick();
    void ButtonEditaForClick();
    void ButtonEditaCliClick();
    void ComboDivisaSelect();
    // Entering, leaving and Enter in the code edits (the window's event
    // filter routes the focus and key events here).
    void EditCodiceFornitoreEnter();
    void EditCodiceFornitoreExit();
    void EditCodiceFornitoreInvio();
    void EditCodiceClienteEnter();
    void EditCodiceClienteExit();
    void EditCodiceClienteInvio();
    void EditPagamentoForEnter();
    void EditPagamentoForExit();
    void EditPagamentoCliEnter();
    void EditPagamentoCliExit();
    void EditCodIVAFornitoreExit();
    void EditCodIVAClienteExit();
    void EditNDocumentoExit();
    void EditDataDocumentoExit();

    // ---- own operations. Each decoding shows the names of the code typed
    // and answers whether it names a row (an empty code counts as valid).
    bool DecodificaFornitore();
    bool DecodificaCliente();
    bool DecodificaPagamentoFornitore();
    bool DecodificaPagamentoCliente();
    bool DecodificaCodIVAFornitore();
    bool DecodificaCodIVACliente();
    // With the payment edit empty: the party's own payment term, decoded.
    void AgganciaPagamentoFornitore();
    void AgganciaPagamentoCliente();
    // Whether SCADFOR already holds instalments of that supplier document
    // (false when any of the three is empty).
    bool VerificaEsistenzaScadFor(const QString& dataDocumento, const QString& nDocumento,
                                  const QString& codiceFornitore);
    // Shows the side's warning when the next protocol of its VAT register
    // differs from the one its registrations give.
    void CheckNumProtocolloForn();
    void CheckNumProtocolloCli();

    // Runs the delayed decodings still pending (for callers that cannot
    // wait for the timers).
    void EseguiTimerInSospeso();

    // One side of the invoice: the supplier or the customer, their edits,
    // texts and causal (defined in the source).
    struct TLato;

protected:
    bool eventFilter(QObject* watched, QEvent* e) override;

private:
    struct TDatiConferma;
    void costruisci();
    void caricaElenchi();
    void collegaLato(TLato& lato);
    TDataModuleContabF& modulo() const { return **ModuloContabile; }
    TTabXForm& contesto() const { return **TabX; }

    bool decodificaParte(TLato& lato);
    bool decodificaPagamento(TLato& lato);
    bool decodificaCodIva(TLato& lato);
    void agganciaPagamento(TLato& lato);
    void codiceEntrato(TLato& lato);
    void codiceUscito(TLato& lato);
    void codiceInvio(TLato& lato);
    void pagamentoUscito(TLato& lato);
    void codIvaUscito(TLato& lato);
    void ricercaParte(TLato& lato);
    void ricercaPagamento(TLato& lato);
    void ricercaCodIva(TLato& lato);
    void editaParte(TLato& lato);
    void parteScelta(TLato& lato);
    void checkProtocollo(TLato& lato);
    void mostraScadenzePresenti();
    bool rifiuta(const QString& testo, QWidget* campo);

    bool verifica(TDatiConferma& d);
    void componi(TDatiConferma& d);
    bool scrivi(TDatiConferma& d);

    std::unique_ptr<TLato> fornitore_, cliente_;
    bool notaCredito_ = false;
};

} // namespace warf
