#pragma once
// The log of the received electronic invoices (LOGFEFORN), with filters on
// the document and the sender remembered per user, from which the invoice
// editor picks the row whose file it imports.
#include "platform/db/Query.h"
#include "platform/ui/Form.h"

#include <QLineEdit>
#include <QPushButton>
#include <vector>

namespace warf {

class TDataModuleLert;
class TZynGrid;

class TRLogFEFornForm : public plat::Dialog {
    Q_OBJECT
public:
    TRLogFEFornForm(QWidget* owner, TDataModuleLert* dm);
    ~TRLogFEFornForm() override;

    QLineEdit *EditDataDocumento, *EditNDocumento, *EditPartitaIVA, *EditCodiceFiscale, *EditRagSoc,
        *EditReceptionTimeInizio, *EditReceptionTimeFine;
    // The current row's values, read only.
    QLineEdit *DBEditDataDocumento, *DBEditNumeroDocumento, *DBEditPIVA, *DBEditCF, *DBEditDenominazione,
        *DBEditReceptionTime;
    QPushButton *ButtonAttivaSelez, *ButtonAnnullaSelez, *ButtonRitorna, *ButtonChiudi;
    TZynGrid* GridLogFEForn;
    plat::Query QueryLogFEForn;

    // The ID of the current row; empty when the list is closed or empty.
    QString IDLogSelezionato() const;

    // The list statement of the filters; the values are bound.
    QString TestoQuery();
    void ButtonAttivaSelezClick();
    void ButtonAnnullaSelezClick();
    void ButtonRitornaClick();

protected:
    bool canClose() override;

private:
    std::vector<std::pair<QLineEdit*, QString>> filtri_;
    TDataModuleLert* dm_;
    bool ricerca_ = false;
    bool chiuso_ = false;
    void mostraCorrente();
    void salvaTutto();
};

// Registers the window as the invoice editor's "TRLogFEFornForm": OK with
// Valori["IDLog"] the chosen row's ID.
void RegistraLogFEForn();

} // namespace warf
