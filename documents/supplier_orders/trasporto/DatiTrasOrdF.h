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

// A row's new price and amount: the price converted and rounded half away
// from zero to `decimali`; the amount the row rule (`dm.ImportoRigaOrdF`)
// of the unrounded converted price, rounded again.
struct TRigaInValuta {
    double Prezzo = 0, Importo = 0;
};
TRigaInValuta ConvertiRigaOrdF(TDataModuleLert& dm, double prezzo, double quantita, double sconto1, double sconto2,
                               double sconto3, double cambio, TVersoCambio verso);

// Every row of the order `id` with a price, in row order, converted and
// written in `ambito` (one prepared update for all the rows), then the
// order's TOTALEIMPONIBILE: the sum of the new amounts, rounded. The new
// total. Raises what the scope raises; nothing is committed here.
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
