#pragma once
// The transport and currency data of a supplier order ("Dati trasporto"):
// who carries the goods, carrier, port terms, weight, parcels, aspect,
// currency and rate, the switch that shows the order in the currency, two
// free numbers and the document barcode. Switching the currency display on
// or off converts the order's costs and priced rows with the rate, in the
// same unit of work as the header.
#include <QCheckBox>
#include <QComboBox>
#include <QLineEdit>
#include <QPushButton>
#include <QStringList>

#include "platform/ui/Form.h"

namespace warf {

class TAmbitoScrittura;
class TComboCodici;
class TDataModuleLert;

// Which way amounts go: into the currency (times the rate) or back to the
// base currency (divided by it).
enum class TVersoCambio { InValuta, InDivisaBase };

// Every row of the order `id` with a price, in row order, converted
// (ConvertiRigheDocumento: the rows' rule, the one `ImportoRigaOrdF`
// follows) and written in `ambito`, then the order's TOTALEIMPONIBILE: the
// sum of the new amounts, rounded. The new total. Raises what the scope raises (a failed
// statement recorded in its file); nothing is committed here.
double ConvertiRigheOrdF(TDataModuleLert& dm, TAmbitoScrittura& ambito, const QString& id, double cambio, TVersoCambio verso);

class TDatiTrasOrdFForm : public plat::Dialog {
    Q_OBJECT
public:
    // Fills the look-up lists and loads the order; raises plat::DbError
    // when they cannot be read. The caller shows it modally.
    TDatiTrasOrdFForm(QWidget* owner, const QString& idOrdine, TDataModuleLert* modulo);

    QComboBox *ComboTrasportoACura, *ComboVettore, *ComboPorto, *ComboAspettoBeni, *ComboDivisa;
    QLineEdit *EditPeso, *EditColli, *EditCambio, *EditInfo1, *EditInfo2, *EditSerDoc;
    QCheckBox* CheckMostraInValuta;
    QPushButton *ButtonTrasportoACura, *ButtonVettore, *ButtonPeso, *ButtonColli, *ButtonPorto, *ButtonAspettoBeni,
        *ButtonDivisa, *ButtonCambio, *ButtonInfo1, *ButtonInfo2;
    QPushButton *ButtonDefault, *ButtonOk, *ButtonCancel;
    TComboCodici *Vettore, *Porto, *Divisa;
    // The rates of the currencies, index for index with their codes.
    QStringList CambiDivise;

    // The weight of the rows into an empty "Peso"; with a weight, the focus.
    void ButtonPesoClick();
    void ButtonDefaultClick();
    // "A cura del": a carrier only when it is "VETTORE".
    void ComboTrasportoACuraChange();
    // Leaving the currency: its rate (empty for none).
    void ComboDivisaExit();
    // Checks and stores; true when the dialog may close with OK.
    bool ButtonOkClick();

protected:
    bool eventFilter(QObject* o, QEvent* e) override;

private:
    void leggi();
    QString impostazione(const char* nome);
    TDataModuleLert* modulo_;
    QString id_;
    bool mostraInValutaIniziale_ = false;
    double speseTrasporto_ = 0, speseImballo_ = 0;
    bool conRighe_ = false;
};

} // namespace warf
