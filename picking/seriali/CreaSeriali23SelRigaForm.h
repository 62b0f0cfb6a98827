#pragma once
// "Selezione riga": the rows of a supplier order (number, article,
// extension, description) to pick the first or last row of a range.
#include <QTableWidget>

#include "platform/ui/Form.h"

namespace warf {

class TDataModuleLert;

class TCreaSeriali23SelRigaForm : public plat::Dialog {
    Q_OBJECT
public:
    // Reads the order's rows by number on the context's main transaction.
    TCreaSeriali23SelRigaForm(QWidget* owner, TDataModuleLert& dm, qint64 idOrdine);

    // Positions the list on the row numbered `nRiga` (nothing when empty or
    // not listed).
    void ProponiNRigaSel(const QString& nRiga);
    // The number of the current row; empty when the list is empty.
    QString NRigaSelezionata() const;

    QTableWidget* Griglia;
};

} // namespace warf
