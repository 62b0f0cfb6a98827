#pragma once
// "Ricerca classificazione": the rows of one classification list (only the
// children of a parent row for a linked list), narrowed while the user
// types; the caller reads DESCRIZIONE of QueryClass's current row after OK.
#include <QLineEdit>
#include <QPushButton>
#include <QTableView>
#include <QTimer>

#include "platform/db/Query.h"
#include "platform/ui/Form.h"

namespace plat { class DatasetModel; }

namespace warf {

class TDataModuleBase;

class TRClassForm : public plat::Dialog {
    Q_OBJECT
public:
    TRClassForm(QWidget* owner, TDataModuleBase* modulo, const QString& nomeTabella, const QString& codiceCollegamento,
                bool collegata);
    ~TRClassForm() override;

    QString NomeTabella, CodiceCollegamento;
    bool Collegata = false;

    QLineEdit* EditRicerca;
    QTableView* GridClass;
    QPushButton* ButtonRitorna;
    QPushButton* ButtonChiudi;
    plat::Query QueryClass;
    QTimer TimerRicerca;

    void CostruisciLista();
    void ButtonRitornaClick();
    void EditRicercaChange();

protected:
    bool keyPressed(QKeyEvent* e) override;

private:
    plat::DatasetModel* modello_;
};

} // namespace warf
