#pragma once
// The invoicing and transport data of one customer order (ORDC) or one
// retail receipt (CORRISP) ("Intestatario fattura"): the invoice holder,
// payment, bank, agent, currency and information codes as in the
// transport-note dialog in customer mode, without any conversion of
// prices, plus the transport data of the document and, for orders, the
// customer's own order reference, the letter of intent and the barcode.
// An order with instalments keeps its payment, bank and charges.
#include <QComboBox>
#include <QGroupBox>
#include <QLineEdit>
#include <QPushButton>

#include "documents/core/trasporto/IntestFattDDT.h"

namespace warf {

class Schema;
class TEditData;

// The columns the dialog reads and writes on ORDC and CORRISP.
void DichiaraSchemaIntestFattGen(Schema& schema);

class TIntestFattGenForm : public TIntestFattDDTForm {
public:
    // `tabella` is "ORDC" or "CORRISP".
    TIntestFattGenForm(QWidget* owner, TDataModuleLert** slotModulo, const QString& tabella, const QString& id);

    bool Ordine() const { return ordine_; }
    bool ConScadenze() const { return conScadenze_; }

    QGroupBox* GroupTrasporto;
    QPushButton* ButtonVettore;
    QComboBox *ComboVettore, *ComboACura, *ComboPorto, *ComboAspettoBeni, *ComboCausale;
    QLineEdit *EditSpeseTrasporto, *EditSpeseImballo, *EditOraInizioTrasp, *EditPeso, *EditColli;
    TEditData* EditDataInizioTrasp;
    QGroupBox* GroupOrdineCliente;
    TEditData* EditDataOrdineCli;
    QLineEdit* EditNumeroOrdineCli;

    // "A cura del" changed by the user: only "VETTORE" leaves the carrier
    // choosable; the carrier chosen stays and is stored.
    void ComboACuraChange();

protected:
    bool VerificheAggiuntive() override;
    void ColonneAggiuntive(QString& sql, ParametriSql& valori) override;

private:
    static TModoIntestazione modoPer(const QString& tabella);
    void costruisciTrasporto();
    void leggiTrasporto();
    bool ordine_;
    bool conScadenze_ = false;
    QStringList codiciVettori_, codiciPorti_, codiciCausali_;
    // As loaded, for the instalment protection of orders.
    QString pagamento_, banca_, descrizioneBanca_, abi_, cab_, cc_;
    double speseTrasporto_ = 0, speseImballo_ = 0;
};

} // namespace warf
