#pragma once
// The confirmations before a launch of serial mode is cancelled: the
// serials the launch gave its products and every document row (and, for
// the advanced cancel, every stock movement other than the launch's own)
// that names them. The cancel may go on only when nothing does.
#include <QLabel>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QStringList>

#include "platform/ui/Form.h"

namespace plat {
class Database;
}

namespace warf {

class TDataModuleLert;

// The lines of the three lists as the summary shows them.
struct RiepilogoSeriali {
    QStringList Seriali, Documenti, Movimenti;
    bool InUso = false;
};

// The summary of the launch read on the archive in a transaction of its
// own. `avanzato`: also the stock movements, and no purchase invoices.
RiepilogoSeriali AnalizzaSerialiLancio(plat::Database& db, qint64 codice, bool avanzato);

class TRiepAnnProdForm : public plat::Dialog {
    Q_OBJECT
public:
    TRiepAnnProdForm(QWidget* owner, TDataModuleLert& dm, const QString& codice) : TRiepAnnProdForm(owner, dm, codice, false) {}

    QLabel* LabelMessaggio;
    QPlainTextEdit *MemoSeriali, *MemoDocumenti, *MemoMovimenti = nullptr;
    QPushButton *ButtonOk, *ButtonCancel2, *ButtonCancel;
    RiepilogoSeriali Riepilogo;

protected:
    TRiepAnnProdForm(QWidget* owner, TDataModuleLert& dm, const QString& codice, bool avanzato);
};

class TRiepAnnAvProdForm : public TRiepAnnProdForm {
    Q_OBJECT
public:
    TRiepAnnAvProdForm(QWidget* owner, TDataModuleLert& dm, const QString& codice)
        : TRiepAnnProdForm(owner, dm, codice, true)
    {
    }
};

} // namespace warf
