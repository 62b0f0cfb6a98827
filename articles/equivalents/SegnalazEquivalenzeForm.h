#pragma once
// The equivalent-article notice: the whole group of an article (the
// articles sharing its group key INFO2 and main extension INFO3) with
// stock in the current warehouse, prices and supplier, the article itself
// on lime. Raised by the article register's detail frame and by the
// document row editors; it changes no data.
#include <QLabel>
#include <QPushButton>

#include "platform/db/Query.h"
#include "platform/ui/Form.h"

namespace warf {

class TDataModuleBase;
class TZynGrid;

class TSegnalazEquivalenzeForm : public plat::Dialog {
    Q_OBJECT
public:
    // Reads the group of the article; Trovati tells whether it has one.
    TSegnalazEquivalenzeForm(QWidget* owner, TDataModuleBase** slotModulo, const QString& codice, const QString& estensione);
    ~TSegnalazEquivalenzeForm() override;

    bool Trovati = false;
    QLabel* Label1;
    TZynGrid* GridEquivalenti;
    QPushButton* ButtonChiudi;
    plat::Query QueryEquivalenti;

    // True for the row of the article itself (painted on lime).
    bool RigaArticolo(int riga) const;

private:
    QString codice_, estensione_;
};

} // namespace warf
