#pragma once
// The column settings dialog of the configurable grid, the confirmation of
// the base layout and the choice of the user whose layout is copied.
#include <QColor>
#include <functional>
#include <memory>

#include "platform/db/Database.h"
#include "platform/db/Query.h"
#include "platform/ui/DatasetModel.h"
#include "platform/ui/Form.h"

class QComboBox;
class QLabel;
class QPushButton;
class QTableView;

namespace warf {

// A dataset model whose listed columns can be edited in place.
class TModelloModificabile : public plat::DatasetModel {
    Q_OBJECT
public:
    using plat::DatasetModel::DatasetModel;
    QStringList CampiModificabili;   // field names, upper case
    Qt::ItemFlags flags(const QModelIndex& index) const override;
    bool setData(const QModelIndex& index, const QVariant& value, int role = Qt::EditRole) override;
    QVariant data(const QModelIndex& index, int role = Qt::DisplayRole) const override;
};

class TPZynGridForm : public plat::Dialog {
    Q_OBJECT
public:
    TPZynGridForm(QWidget* owner, plat::Database* db, int situazione, int utente, int progetto, const QString& tabella);
    ~TPZynGridForm() override;

    void CaricaGriglia();
    // Closes the list and rolls its pending changes back.
    void ChiudiLista();
    // Restarts the dialog's transaction (after another statement changed
    // the rows).
    void RiavviaTransazione();

    void SpeedButton1Click();
    void ButtonColoreDefaultClick();
    void ButtonChiudiClick();

    QTableView* DBGrid1;
    QPushButton* SpeedButton1;
    QPushButton* ButtonColoreDefault;
    QPushButton* ButtonAspettoBase;
    QPushButton* ButtonAcqAspettoDa;
    QPushButton* ButtonChiudi;

    plat::Query& Query() { return query_; }
    plat::Transaction& Transazione() { return tr_; }
    TModelloModificabile* Modello() const { return model_; }

    // Chooses a colour starting from the given one; false when cancelled
    // (a colour dialog by default).
    std::function<bool(QColor&)> ScegliColore;

private:
    plat::Database* db_;
    int situazione_, utente_, progetto_;
    QString tabella_;
    plat::Transaction tr_;
    plat::Query query_;
    TModelloModificabile* model_;
    plat::TableViewLink* link_ = nullptr;
    // The list's columns as wide as their names and texts, the window as
    // wide as the list (within the screen).
    void adattaColonne();
    bool dimensionata_ = false;
};

class TAvZynGrForm : public plat::Dialog {
    Q_OBJECT
public:
    explicit TAvZynGrForm(QWidget* owner = nullptr);
    QLabel* Label1;
    QPushButton* ButtonOK;
    QPushButton* ButtonCancel;
};

class TAcqAspettoDaZynGridForm : public plat::Dialog {
    Q_OBJECT
public:
    explicit TAcqAspettoDaZynGridForm(QWidget* owner = nullptr);
    QLabel* Label1;
    QComboBox* ComboUtenti;
    QPushButton* ButtonConferma;
    QPushButton* ButtonAnnulla;
    void ButtonConfermaClick();
};

} // namespace warf
