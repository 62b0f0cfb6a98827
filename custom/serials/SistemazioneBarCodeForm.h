#pragma once
// The barcode realignment of one article size (model, variant and size
// codes, positions 5-8, 9-12 and 14-16 of its serials): the customer-order
// rows take the serials of the outgoing notes' rows, the portal rows those
// of the order rows, and the serial register is reset (a serial on a note
// is shipped with it, every other one is in stock and free). Refused while
// an order, note or portal order of the size is open, or when the numbers
// of note, order and authorised portal rows differ. One transaction: a
// failing statement leaves everything as it was.
#include <QDate>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>

#include "custom/frame/StrumentiCliente.h"

namespace plat {
class Database;
class Transaction;
} // namespace plat

namespace warf {

// Runs the realignment on the transaction (committed retaining at the end,
// rolled back retaining on a failure, whose text is raised); `oggi` is the
// day a parked portal order still counts. The log's lines are appended.
void SistemaBarcode(plat::Database& db, plat::Transaction& tr, const QString& modello, const QString& variante,
                    const QString& taglia, const QDate& oggi, QStringList& log);

class TSistemazioneBarCodeKELVForm : public TFinestraStrumento {
    Q_OBJECT
public:
    TSistemazioneBarCodeKELVForm(TDataModuleBase** slotDataModule, const TStrumentoCliente& strumento,
                                 QWidget* parent = nullptr);

    QLineEdit *EditModello, *EditVariante, *EditTaglia;
    QPushButton *ButtonElabora, *ButtonChiudi;
    QPlainTextEdit* MemoLog;

    void ButtonElaboraClick();
};

TFinestraModulo* CreaSistemazioneBarCodeKELV(TDataModuleBase** slot, const TStrumentoCliente& s);

} // namespace warf
