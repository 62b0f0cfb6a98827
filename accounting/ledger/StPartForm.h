#pragma once
// The print dialog of a computed ledger: the report options, kept per user
// among the company settings, preview, print and layout editing, the print
// headers and the export to a spreadsheet file. It works on its own copy of
// the ledger and never recomputes it.
#include <QDate>
#include <QString>

#include "accounting/ledger/Partitario.h"
#include "platform/ui/Form.h"

class QCheckBox;
class QPushButton;

namespace warf {

class TDataModuleContabF;
class TRadioGroup;
class TStampaPartitario;

// The file name of `nomeFile` with its extension replaced by `estensione`
// (".xls"), or added when it has none.
QString CambiaEstensione(const QString& nomeFile, const QString& estensione);

class TStPartForm : public plat::Dialog {
    Q_OBJECT
public:
    TStPartForm(QWidget* owner, const TPartitario& partitario, TDataModuleContabF** moduloContabile);
    ~TStPartForm() override;

    TDataModuleContabF** ModuloContabile;
    TPartitario Partitario;   // the copy printed and exported
    TStampaPartitario* StampaPartitario;

    TRadioGroup* RadioTipoReport;
    TRadioGroup* RadioTipoNumero;   // enabled unless the third report type is chosen
    QCheckBox* CheckSaldoProgressivo;
    QPushButton* ButtonVisualizza;
    QPushButton* ButtonStampa;
    QPushButton* ButtonEditaReport;
    QPushButton* ButtonPersIntestaz;
    QPushButton* ButtonExportExcel;
    QPushButton* ButtonChiudi;

    void ImpostaDataInizio(const QDate& data);
    void ImpostaDataFine(const QDate& data);

    void ButtonVisualizzaClick();
    void ButtonStampaClick();
    void ButtonEditaReportClick();
    void ButtonPersIntestazClick();
    void ButtonExportExcelClick();

protected:
    void onClose(plat::CloseAction& action) override;

private:
    // Hands the options to the print component; false when the user gave
    // up the third report type on an account of no customer or supplier.
    bool passaOpzioni();
    void tipoReportCambiato();
};

} // namespace warf
