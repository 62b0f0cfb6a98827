#pragma once
// The history of one price of an article, one line per validity period:
// the sale price (TCronoPVenForm, "Cronologia prezzi vendita", the list
// named by TABX "IDListStoPrVen") and the public price (TCronoPPubblForm,
// "Cronologia prezzi pubblico", TABX "IDListStoPrPubl"). Read only; "Ok"
// closes.
#include <QLineEdit>
#include <QPushButton>
#include <QTableView>

#include "platform/db/Query.h"
#include "platform/ui/DatasetModel.h"
#include "platform/ui/Form.h"

namespace warf {

class TDataModuleBase;

class TCronoPrezziForm : public plat::Dialog {
    Q_OBJECT
public:
    QLineEdit* EditCodice;
    QLineEdit* EditEstensione;
    QTableView* GridListscDtNet;
    QPushButton* ButtonOk;
    plat::Query QueryListscDtNet;

protected:
    // `chiaveLista` is the TABX key naming the history list.
    TCronoPrezziForm(TDataModuleBase** slotModulo, const QString& codice, const QString& estensione,
                     const QString& titolo, const QString& chiaveLista, QWidget* owner);

private:
    plat::DatasetModel modello_;
};

class TCronoPVenForm : public TCronoPrezziForm {
    Q_OBJECT
public:
    TCronoPVenForm(TDataModuleBase** slotModulo, const QString& codice, const QString& estensione, QWidget* owner = nullptr);
};

class TCronoPPubblForm : public TCronoPrezziForm {
    Q_OBJECT
public:
    TCronoPPubblForm(TDataModuleBase** slotModulo, const QString& codice, const QString& estensione,
                     QWidget* owner = nullptr);
};

} // namespace warf
