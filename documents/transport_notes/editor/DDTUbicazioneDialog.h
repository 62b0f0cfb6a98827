#pragma once
// "Posizionamento": the location the next rows of a note take. The user
// types a location of the warehouse, or reads a serial's barcode to see
// where the units of the same article lie (most units first) and takes one
// of those with a double click. An empty location is accepted (the rows
// then take none); a typed one must exist in the warehouse.
#include <QString>

#include "platform/db/Query.h"
#include "platform/ui/Form.h"

class QLineEdit;
class QPushButton;
class QTableView;

namespace plat {
class DatasetModel;
}

namespace warf {

class TDataModuleLert;

class TDDTUbicazioneDialogForm : public plat::Dialog {
    Q_OBJECT
public:
    // The proposals of the units without barcode are loaded at once.
    TDDTUbicazioneDialogForm(QWidget* owner, const QString& magazzino, TDataModuleLert* modulo);

    QString GetUbicazione() const;
    void SetUbicazione(const QString& testo);
    QString GetBarcodeSeriale() const;
    // The locations of the warehouse holding units of the barcode's article
    // (of the units without barcode while the field is empty), with their
    // count of units, most first. A failed read is told and leaves the
    // list empty.
    void CaricaProposte();

    // Enter in the barcode field: the proposals, then the field emptied.
    void EditBarcodeSerialeInvio();
    // The proposal under the cursor into the location field.
    void GridUbicazioniDblClick();
    // Closes with OK on an empty or existing location; otherwise tells and
    // stays open.
    void ButtonOkClick();

    QLineEdit* EditUbicazione = nullptr;
    QLineEdit* EditBarcodeSeriale = nullptr;
    QTableView* GridUbicazioni = nullptr;
    QPushButton* ButtonOk = nullptr;
    QPushButton* ButtonCancel = nullptr;
    plat::Query QueryUbicazioni;
    const QString Magazzino;

private:
    TDataModuleLert* modulo_;
    plat::DatasetModel* modello_ = nullptr;
};

} // namespace warf
