#pragma once
// The supplier wizard of a supplier order: every article whose usual
// supplier is the order's, with an extension the user may change and a
// quantity to type; the rows page adds one row per article with a quantity
// above 0 ("Wiz. For." of the rows bar).
#include <QString>
#include <vector>

#include "platform/data/MemTable.h"
#include "platform/ui/Form.h"

class QLineEdit;
class QPushButton;
class QTableView;

namespace warf {

class TDataModuleLert;
class TModelloGriglia;
class TOrdFForm;

class TWOrdFForm : public plat::Dialog {
    Q_OBJECT
public:
    // The order `idOrdine`'s date, number and supplier in the header boxes
    // and its supplier's articles in the preview, read in the context's
    // main transaction of `dm`. Raises plat::DbError.
    TWOrdFForm(QWidget* owner, const QString& idOrdine, TDataModuleLert& dm);

    // Articolo, Est, Descrizione, Quantita: one row per article, 0 to start.
    plat::MemTable TabAnteprima;
    QTableView* GridAnteprima = nullptr;
    TModelloGriglia* ModelloAnteprima = nullptr;
    QLineEdit *EditData = nullptr, *EditNumero = nullptr, *EditFornitore = nullptr;
    QPushButton *ButtonOk = nullptr, *ButtonCancel = nullptr;

    // An empty preview or no quantity above 0 is warned about and keeps
    // the dialog open; otherwise it closes with OK.
    void ButtonOkClick();

    struct TRigaWizard {
        QString Articolo, Est;
        int Quantita = 0;
    };
    // The rows with a quantity above 0, in the preview's order.
    std::vector<TRigaWizard> RigheScelte() const;
};

// "Wiz. For.": the wizard on the open order's rows; after OK a row per
// chosen article, hooked to it. Nothing on read-only rows.
void WizardFornitoreOrdF(TOrdFForm& editor);

} // namespace warf
