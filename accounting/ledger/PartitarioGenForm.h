#pragma once
// The general ledger dialog: the account of a ledger, picked from the chart
// of accounts by code or description, and the ledger's dates.
#include <QString>

#include "platform/db/Query.h"
#include "platform/ui/DataSource.h"
#include "platform/ui/Form.h"

class QCheckBox;
class QLineEdit;
class QPushButton;
class QTimer;

namespace warf {

class TDataModuleContabF;
class TEditData;
class TZynGrid;

class TPartitarioGenForm : public plat::Form {
    Q_OBJECT
public:
    TPartitarioGenForm(QWidget* owner, TDataModuleContabF* moduloContabile);
    ~TPartitarioGenForm() override;

    TDataModuleContabF* ModuloContabile;

    QLineEdit* EditCodice;
    QLineEdit* EditDescrizione;
    TZynGrid* GridPConti;
    plat::Query QueryPConti;
    plat::DataSource SourcePConti;
    QTimer* TimerPConti;            // 200 ms after the last change of a filter
    TEditData* EditDataInizio;
    TEditData* EditDataFine;
    QCheckBox* CheckTotInizioAnno;
    QPushButton* ButtonOk;
    QPushButton* ButtonAnnulla;

    // The chosen account after OK.
    QString CodiceConto;

    void ButtonOkClick();
    // Enter in the code: completes it, or confirms a complete one.
    void InvioCodice();

protected:
    void onClose(plat::CloseAction& action) override;
    bool eventFilter(QObject* watched, QEvent* e) override;

private:
    void preparaIstruzione();
    void filtroCambiato();
    bool ricercaGriglia_ = false;
    bool completando_ = false;
};

} // namespace warf
