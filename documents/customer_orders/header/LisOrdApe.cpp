/*
 * Lays out a label, a grid and one close button, with the grid fed by a model that starts without
 * a dataset. The caller builds the dialog first, then passes an open dataset to ImpostaDataset.
 * The only button ends in reject(), so closing the list reports no choice to the caller.
 */
#include "documents/customer_orders/header/LisOrdApe.h"

#include <QHBoxLayout>
#include <QHeaderView>
#include <QVBoxLayout>

#include "platform/ui/DatasetModel.h"

namespace warf {

TLisOrdApeForm::TLisOrdApeForm(QWidget* owner) : plat::Dialog(owner)
{
    setObjectName(QStringLiteral("LisOrdApeForm"));
    setCaption(QStringLiteral("Lista ordini aperti"));
    setCentredOnScreen(true);
    auto* radice = new QVBoxLayout(this);
    Label1 = new QLabel(QStringLiteral("Lista altri ordini aperti:"), this);
    DBGrid1 = new QTableView(this);
    DBGrid1->setObjectName(QStringLiteral("DBGrid1"));
    DBGrid1->setEditTriggers(QAbstractItemView::NoEditTriggers);
    DBGrid1->setSelectionBehavior(QAbstractItemView::SelectRows);
    DBGrid1->verticalHeader()->hide();
    modello_ = new plat::DatasetModel(nullptr, this);
    DBGrid1->setModel(modello_);
    ButtonChiudi = new QPushButton(QStringLiteral("Ch&iudi"), this);
    ButtonChiudi->setObjectName(QStringLiteral("ButtonChiudi"));
    ButtonChiudi->setDefault(true);
    radice->addWidget(Label1);
    radice->addWidget(DBGrid1, 1);
    auto* riga = new QHBoxLayout;
    riga->addStretch(1);
    riga->addWidget(ButtonChiudi);
    radice->addLayout(riga);
    resize(560, 320);
    connect(ButtonChiudi, &QPushButton::clicked, this, [this] { ButtonChiudiClick(); });
}

void TLisOrdApeForm::ImpostaDataset(plat::Dataset* dataset)
{
    modello_->setDataset(dataset);
    // Widths are fitted once, to the contents the model has now, so this has to follow setDataset;
    // a later change of data does not refit them.
    DBGrid1->resizeColumnsToContents();
}

} // namespace warf
