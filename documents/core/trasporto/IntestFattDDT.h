#pragma once
// The invoicing data of one transport note ("Intestatario fattura"): the
// invoice holder, payment and its start, bank, agent, currency with its
// rate and the switch that shows the note in the currency (converting
// prices, amounts, charges and total of a note with rows), information
// codes, the letter of intent's protocol and the document barcode.
#include <QCheckBox>
#include <QComboBox>
#include <QDate>
#include <QLineEdit>
#include <QPushButton>
#include <QTimer>

#include "platform/ui/Form.h"

namespace warf {

class TDataModuleLert;

class TIntestFattDDTForm : public plat::Dialog {
public:
    TIntestFattDDTForm(QWidget* owner, TDataModuleLert** slotModulo, const QString& idDdt, bool carico);

    QLineEdit *EditIntestatario, *EditRagSoc, *EditIndirizzo, *EditCap, *EditCitta, *EditProvincia, *EditPI, *EditCF;
    QPushButton* ButtonRicerca;
    QPushButton* ButtonPagamento;
    QLineEdit *EditPagamento, *EditDescrizionePagamento, *EditDecorrenza;
    QPushButton* ButtonBanca;
    QLineEdit *EditBanca, *EditDescrizioneBanca, *EditABI, *EditCAB, *EditCC;
    QComboBox *ComboAgente, *ComboDivisa;
    QWidget* LabelAgente;
    QLineEdit* EditCambio;
    QCheckBox* CheckMostraInValuta;
    QLineEdit *EditInfo1, *EditInfo2, *EditProtocollo, *EditDataProtocollo, *EditSerDoc, *EditInfo3;
    QPushButton *ButtonOk, *ButtonCancel;
    QTimer TimerIntestatario, TimerPagamento;

    QString TipoPersona() const { return tipoPersona_; }
    bool NoteEsenzione() const { return noteEsenzione_; }

    void ButtonRicercaClick();
    void ButtonPagamentoClick();
    void ButtonBancaClick();
    void DecodificaIntestatario();
    void DecodificaPagamento();
    // Leaving the payment code: an unknown code is refused.
    bool VerificaPagamento();
    void DecodificaBanca();
    void ComboDivisaExit();
    void MostraRiepilogoEsenzione();
    void ButtonOkClick();

private:
    void leggi();
    bool converti(long double cambio, bool inValuta);
    TDataModuleLert** slot_;
    QString id_, testata_, righe_;
    bool carico_;
    QString tipoPersona_ = QStringLiteral("C");
    bool noteEsenzione_ = false;
    bool mostraCaricato_ = false;
    bool haRighe_ = false;
    QDate dataDocumento_;
    QString cliente_;
    QStringList codiciAgenti_, codiciDivise_, cambiDivise_;
};

} // namespace warf
