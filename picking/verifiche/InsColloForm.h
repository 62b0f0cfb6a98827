#pragma once
// "Inserisci barcode": the new carton of a packing station. The operator
// scans the carton's own barcode and the barcode of its carton type; OK
// is accepted only with both and a type that the carton types know, and
// then gives the type's code. A refusal is a warning and the dialog stays.
#include <QString>

#include "platform/ui/Form.h"

class QLineEdit;
class QPushButton;

namespace warf {

class TDataModuleLert;

class TDDTBarcodeVerInsColloForm : public plat::Dialog {
    Q_OBJECT
public:
    TDDTBarcodeVerInsColloForm(QWidget* owner, TDataModuleLert* modulo);

    QPushButton *ButtonCartone, *ButtonTipoCartone, *ButtonOk, *ButtonCancel;
    QLineEdit *EditCartone, *EditTipoCartone;
    // The code of the carton type found at the last accepted OK.
    QString CodiceTipoCartone;

    QString BarcodeCartone() const;
    QString BarcodeTipoCartone() const;
    // Throws std::runtime_error with the first check that fails.
    void Verifica();
    // The type barcode looked up; true (CodiceTipoCartone set) when known.
    bool DecodificaTipoCartone();
    void ButtonOkClick();

protected:
    bool eventFilter(QObject* o, QEvent* e) override;

private:
    TDataModuleLert* modulo_;
};

} // namespace warf
