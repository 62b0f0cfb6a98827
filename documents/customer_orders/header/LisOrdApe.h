#pragma once
// "Lista ordini aperti": the customer's other open orders, read-only, on
// the dataset its caller opened and closes again.
#include <QLabel>
#include <QPushButton>
#include <QTableView>

#include "platform/ui/Form.h"

namespace plat {
class Dataset;
class DatasetModel;
}

namespace warf {

class TLisOrdApeForm : public plat::Dialog {
    Q_OBJECT
public:
    explicit TLisOrdApeForm(QWidget* owner);

    QLabel* Label1;
    QTableView* DBGrid1;
    QPushButton* ButtonChiudi;

    // The grid shows whatever columns the dataset has.
    void ImpostaDataset(plat::Dataset* dataset);
    void ButtonChiudiClick() { reject(); }

private:
    plat::DatasetModel* modello_;
};

} // namespace warf
