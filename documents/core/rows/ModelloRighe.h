#pragma once
// The grid model of a document's rows, driven by the column table: the
// titles come from the table, a column is editable unless the table or the
// field says it is read-only (or the whole model is), and an edit writes
// the value into the row (a "." typed in a numeric column is the decimal
// comma) and, when the table lists columns recomputed from it, runs the
// recompute step, so that the amount follows the quantity.
#include <functional>
#include <vector>

#include "documents/core/rows/ColonneRighe.h"
#include "platform/ui/DatasetModel.h"

namespace warf {

class TModelloRighe : public plat::DatasetModel {
    Q_OBJECT
public:
    TModelloRighe(plat::Dataset* righe, TColonneRighe colonne, QObject* parent = nullptr);

    // Sets the fields' titles from the column table and shows the columns again.
    void ApplicaColonne();
    const TColonneRighe& Colonne() const { return colonne_; }

    // No cell is editable while set.
    void SetSolaLettura(bool on);
    bool SolaLettura() const { return solaLettura_; }

    // Run after a change of a column that has recomputed columns, with the
    // changed column's name, the row being current and in edit.
    std::function<void(const QString& colonna)> Ricalcola;

    Qt::ItemFlags flags(const QModelIndex& index) const override;
    bool setData(const QModelIndex& index, const QVariant& value, int role = Qt::EditRole) override;

private:
    // The column-table entry of a dataset field (null when the table has
    // none), found once per field: flags() runs for every painted cell.
    const TColonnaRiga* colonnaDi(int campo) const;
    mutable std::vector<const TColonnaRiga*> perCampo_;
    mutable const plat::Dataset* perCampoDi_ = nullptr;

    TColonneRighe colonne_;
    bool solaLettura_ = false;
};

} // namespace warf
