#pragma once
// The pre-bill notices ("Segnalazione pre-bolle"): the transport notes
// prepared for picking that rows were added to afterwards, one line per
// note with its open notices, how many of its rows are picked and how many
// are left; the user returns to one of them or forces its notices closed.
#include <QString>

#include "platform/db/Database.h"
#include "platform/db/Query.h"
#include "platform/ui/Form.h"

class QLabel;
class QMenu;
class QPushButton;
class QTableView;

namespace plat {
class DatasetModel;
}

namespace warf {

class TTabXForm;

// The list's statement: the notes with notices still 'INSERITO', picked
// rows (an article and "<InfoPicking>" in the notes) and rows to pick, the
// notices' times, customer, usual carrier, the note's id and notes;
// ordered by series, date and number. A notice of no note gives a line too.
QString TestoListaPrebolle();

class TSegnalazPrebolForm : public plat::Form {
    Q_OBJECT
public:
    TSegnalazPrebolForm(QWidget* owner, TTabXForm* contesto);
    ~TSegnalazPrebolForm() override;

    plat::Transaction TransactionLocal;
    plat::Query QuerySegnalazPrebol;
    QLabel* Label1;
    QTableView* GridSegnalazPrebol;
    QMenu* PopupMenuSegnalazPreBol;
    QAction* ForzastatusLAVORATO1;
    QPushButton *ButtonRitorna, *ButtonChiudi;

    // The note chosen with "&Ritorna" (empty for a notice of no note).
    QString IdScelto;

    void ButtonRitornaClick();
    void ForzastatusLAVORATO1Click();
    // The cell's background: yellow for rows still to pick, lime for picked
    // rows, else none.
    QColor ColoreCella(int riga, const QString& campo) const;

protected:
    void onClose(plat::CloseAction& action) override;

private:
    void apri();
    TTabXForm* ctx_;
    plat::DatasetModel* modello_;
};

// Fills the registry's entry of the pre-bill notices.
void RegistraSegnalazPrebol();

} // namespace warf
