#pragma once
// The courier's customs line of a document row (TagDHL.h): the dialog that
// edits it, the rows command that proposes it from the row and writes it
// into the row's notes, and the export of a document's lines to the
// shipment file.
#include <QButtonGroup>
#include <QComboBox>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <memory>

#include "documents/core/tags/TagDHL.h"
#include "platform/ui/Form.h"

namespace plat {
class MemTable;
}

namespace warf {

class TFTIntegrDHLForm : public plat::Dialog {
    Q_OBJECT
public:
    explicit TFTIntegrDHLForm(QWidget* owner = nullptr);

    // The controls from the record; the item number and "Peso 2" are kept
    // as loaded and written back by BuildRecord.
    void LoadRecord(const TDHLShipmentFileRecord& r);
    // A record from the controls (empty numbers read 0). Call after the
    // checks of Controlla.
    std::unique_ptr<TDHLShipmentFileRecord> BuildRecord() const;
    // The first fault of what is typed, empty when none: a character that
    // would break the line, a quantity that is not whole, a value or weight
    // that is not a number, then the record's own checks.
    QString Controlla() const;
    // Ok: the checks, a fault warned about with the dialog left open.
    void OkClick();

    QLineEdit *EditNArtUnivoco, *EditArticolo, *EditDescrizione, *EditCodMateriaPrima, *EditQuantita, *EditUnita,
        *EditValore, *EditValuta, *EditPeso, *EditPeso2, *EditNazioneOrigine, *EditRiferimentoDettagli;
    QComboBox* ComboRiferimentoTipo;
    QRadioButton *RadioTaxSi, *RadioTaxNo, *RadioTaxVuoto;
    QPushButton *ButtonOk, *ButtonCancel;

private:
    QButtonGroup* gruppoTax_;
    QString numeroArticolo_ = QStringLiteral("1");
    double peso2_ = 0;
};

// "Integrazioni DHL" on the current row of `righe`: the row's line, or one
// proposed from its description, quantity (`colonnaQuantita`, rounded to a
// whole number), unit ("NR" sent as "EA"), amount and EUR; confirmed in the
// dialog, it is written into the row's notes and the row posted. Nothing on
// an empty table (after "Inserire prima una riga") or on Cancel.
void IntegrazioniDHLRiga(plat::MemTable& righe, QWidget* genitore,
                         const QString& colonnaQuantita = QStringLiteral("QUANTITA"));

// The lines of every row's notes, in row order, saved to the file name
// with its extension changed to ".txt" (empty when no row has a line); the
// table goes back to its first row. The name of the file written. Raises
// std::runtime_error when the file cannot be written.
QString EsportaDHLRighe(plat::MemTable& righe, const QString& nomeFile);

} // namespace warf
