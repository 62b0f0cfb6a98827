#pragma once
// The withholding-tax data of a supplier who is paid net of a withholding
// (a private professional): birth data, fiscal domicile, the taxable share
// of the fee and the withholding causal, one row of FORNRA per supplier.
// Opened modally from the supplier's page-1 frames; OK stores the row and
// closes only when it was stored.
#include <QString>

#include "platform/ui/Form.h"

class QComboBox;
class QLineEdit;
class QPushButton;

namespace plat {
class Dataset;
}

namespace warf {

class TTabXForm;

// The supplier shown in the dialog's header and copied by "Riporta
// intestazione base".
struct TFornitoreRitenuta {
    QString Codice, RagSoc, DescrizioneSintetica, NaturaGiuridica, PI, CF, Indirizzo, Cap, Citta, Provincia;
    // From the current row of a FORNITO data set (empty when none).
    static TFornitoreRitenuta DaRiga(plat::Dataset* ds);
};

class TDaRitAccForm : public plat::Dialog {
    Q_OBJECT
public:
    // Adds FORNRA.CAUSALERITENUTA when the archive lacks it, then reads the
    // supplier's row into the boxes (empty boxes without a row).
    TDaRitAccForm(QWidget* owner, TTabXForm** slotContesto, const TFornitoreRitenuta& fornitore);

    TFornitoreRitenuta Fornitore;
    QLineEdit *EditCodice, *EditRagSoc, *EditDescrizioneSintetica, *EditNaturaGiuridica, *EditPI, *EditCF;
    QLineEdit *EditDataNascita, *EditCittaNascita, *EditProvinciaNascita, *EditIndirizzoDomFisc, *EditCapDomFisc,
        *EditCittaDomFisc, *EditProvinciaDomFisc, *EditPercImponibile, *EditCausaleRitenuta;
    QComboBox* ComboSesso;
    QPushButton *ButtonRiportaIntestazione, *ButtonCausaleRitenuta, *ButtonOk, *ButtonCancel;

    // Checks the boxes and writes the row (update or insert on CODICE);
    // false after its message, nothing stored.
    bool Memorizza();
    void ButtonOkClick();
    void ButtonRiportaIntestazioneClick();
    void ButtonCausaleRitenutaClick();

private:
    TTabXForm* ctx() const { return *slot_; }
    void carica();
    TTabXForm** slot_;
};

} // namespace warf
