#pragma once
// Where the article lies in the current warehouse: the location list of
// the article look-up ("Lista ubicazioni"), plain or, with location
// management, by picking weight with the stock outside every location as
// one virtual row.
#include <QLabel>
#include <QPushButton>
#include <QTableView>

#include "platform/db/Query.h"
#include "platform/ui/DatasetModel.h"
#include "platform/ui/Form.h"

namespace warf {

class TDataModuleWarf;

class TListaUbicazioniForm : public plat::Dialog {
    Q_OBJECT
public:
    // The article look-up in the data module's current warehouse and
    // opening; the list is read here.
    TListaUbicazioniForm(QWidget* owner, TDataModuleWarf* modulo, const QString& codice, const QString& estensione);
    // "&Ritorna": closes with OK on the current row; an empty list is refused.
    void ButtonRitornaClick();

    QLabel* LabelArticolo;
    QTableView* GridUbicazioni;
    QPushButton* ButtonRitorna;   // hidden unless the caller shows it
    QPushButton* ButtonChiudi;
    plat::Query QueryUbicazioni;
    QString Codice3;
    bool Gestite = false;         // the managed list (location management on)

private:
    plat::DatasetModel modello_;
};

} // namespace warf
