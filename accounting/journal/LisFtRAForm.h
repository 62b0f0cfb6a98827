#pragma once
// The withholding-register invoices of one supplier that have no payment
// registration yet (one row per instalment), so that a payment being typed
// can take the chosen invoice's date, number and amount to pay.
#include <QDate>
#include <QLabel>
#include <QPushButton>
#include <QString>

#include "platform/db/Query.h"
#include "platform/ui/Form.h"

namespace warf {

class TDataModuleContabF;
class TTabXForm;
class TZynGrid;

class TLisFtRAForm : public plat::Dialog {
    Q_OBJECT
public:
    // Opens the list for the supplier (its quotes already stored as "´");
    // a failing read is shown and leaves the list empty.
    TLisFtRAForm(QWidget* owner, const QString& fornitore, TDataModuleContabF** moduloContabile);
    ~TLisFtRAForm() override;

    TDataModuleContabF** ModuloContabile;
    TTabXForm** TabX;

    QLabel* LabelTitolo;
    QLabel* LabelSpiegazione;
    TZynGrid* GridAntep;
    QPushButton* ButtonOk;
    QPushButton* ButtonCancel;
    plat::Query QueryAntep;

    // True when the list is open and has rows.
    bool EsistonoFatture() const;
    // The current row's values; empty, null dates and 0 without a row.
    QString OttieniId();
    QDate OttieniDataFattura();
    QDate OttieniDataPagamento();
    QString OttieniNumeroFattura();
    double OttieniImportoDaPagare();

private:
    plat::Field& campo(const char* nome) { return QueryAntep.fieldByName(QLatin1String(nome)); }
    QString fornitore_;
};

} // namespace warf
