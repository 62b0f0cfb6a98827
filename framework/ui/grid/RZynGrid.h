#pragma once
// The search dialog of the configurable grid and the radio group it uses.
#include <QGroupBox>
#include <QStringList>

#include "platform/ui/Form.h"

class QButtonGroup;
class QCheckBox;
class QGridLayout;
class QLabel;
class QLineEdit;

namespace warf {

class TEditData;

// A group of radio buttons laid out in columns, with the chosen item's index.
class TRadioGroup : public QGroupBox {
    Q_OBJECT
public:
    TRadioGroup(const QString& caption, const QStringList& items, int columns, QWidget* parent = nullptr);
    void setItems(const QStringList& items);
    QStringList items() const { return items_; }
    int itemIndex() const;
    void setItemIndex(int i);
    int columns() const { return columns_; }
    void setColumns(int c);

private:
    void rebuild();
    QStringList items_;
    int columns_;
    QButtonGroup* group_;
    QGridLayout* layout_;
};

class TRZynGridForm : public plat::Dialog {
    Q_OBJECT
public:
    explicit TRZynGridForm(QWidget* owner = nullptr);

    QLabel* Label1;
    QLineEdit* EditStringa;
    TRadioGroup* EditTipoRicerca;
    QCheckBox* EditUpper;
    plat::SpeedButton* ButtonAggRete;
    TRadioGroup* EditOrdinamento;
    TEditData* EditData1;
    TEditData* EditData2;
    QLabel* Label2;
    QCheckBox* EditGenerica;
    plat::SpeedButton* ButtonEsegui;
};

} // namespace warf
