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

#include "framework/db/ErroreSql.h"
#include "platform/ui/Form.h"

class QGridLayout;
class QVBoxLayout;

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

protected:
    // The header table the dialog serves and what of the dialog it uses:
    // the conversion of the rows when "Mostra in valuta" changes, the
    // supplier mode of supplier-kind types, the letter of intent's
    // protocol and date with the barcode, and "Info 3". The dialogs of
    // other headers (orders, receipts) are this one in another mode.
    struct TModoIntestazione {
        QString Testata, Righe;
        bool Conversione = true;
        bool ModoFornitore = true;
        bool DatiLettera = true;
        bool Info3 = true;
        QString MessaggioDataProt = QStringLiteral("Specificare una data valido per \"Data prot. es.\"");
    };
    TIntestFattDDTForm(QWidget* owner, TDataModuleLert** slotModulo, const QString& id, const TModoIntestazione& modo);
    // Steps of a dialog in another mode: its own checks after the shared
    // ones (false stops the save, after the message), and its own columns
    // appended to the header's UPDATE (", COL = :PARAM" each, bound in
    // `valori`).
    virtual bool VerificheAggiuntive() { return true; }
    virtual void ColonneAggiuntive(QString& sql, ParametriSql& valori) {}
    QVBoxLayout* LayoutRadice = nullptr;   // the rows of the dialog; the Ok/Cancel row last
    QWidget *LabelProtocollo = nullptr, *LabelDataProt = nullptr, *LabelSerDoc = nullptr, *LabelInfo3 = nullptr;
    TDataModuleLert** slot_;
    QString id_, testata_, righe_;
    QDate dataDocumento_;
    QString cliente_;

private:
    void costruisci();
    void leggi();
    bool converti(long double cambio, bool inValuta);
    TModoIntestazione modo_;
    bool carico_;
    QString tipoPersona_ = QStringLiteral("C");
    bool noteEsenzione_ = false;
    bool mostraCaricato_ = false;
    bool haRighe_ = false;
    QStringList codiciAgenti_, codiciDivise_, cambiDivise_;
};

} // namespace warf
