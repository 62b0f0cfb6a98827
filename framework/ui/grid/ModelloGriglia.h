#pragma once
// An editable grid model over a dataset, driven by a column table: the
// titles, widths, display formats and hidden columns come from the table; a
// column is editable unless the table or the field says it is read-only (or
// the whole model is); an edit writes the value into the row (a "." typed in
// a numeric column is the decimal comma) and, when the table lists columns
// recomputed from the edited one, runs the recompute step.
#include <QString>
#include <QStringList>
#include <functional>
#include <vector>

#include "platform/ui/DatasetModel.h"

class QTableView;

namespace warf {

struct TColonnaGriglia {
    QString Nome;
    QString Titolo;            // empty: the field's own
    int Larghezza = 0;         // pixels; 0: the grid's default
    bool SolaLettura = false;  // never typed into: written only by the code that owns the rows
    QStringList Ricalcola;     // the columns computed again when this one changes
    QString Formato;           // display format (FormattaNumeroFormato); empty: the plain value
    bool Nascosta = false;
};

using TColonneGriglia = std::vector<TColonnaGriglia>;

// The entry of a column, nullptr when the table has none.
const TColonnaGriglia* TrovaColonnaGriglia(const TColonneGriglia& colonne, const QString& nome);

class TModelloGriglia : public plat::DatasetModel {
    Q_OBJECT
public:
    TModelloGriglia(plat::Dataset* righe, TColonneGriglia colonne, QObject* parent = nullptr);

    // Applies titles, formats and hidden columns of the table to the
    // dataset's fields (made anew at each opening) and shows the columns
    // again.
    void ApplicaColonne();
    // The table's widths on the view's columns.
    void ApplicaLarghezze(QTableView* vista) const;
    const TColonneGriglia& ColonneGriglia() const { return colonneGriglia_; }

    // No cell is editable while set.
    void SetSolaLettura(bool on);
    bool SolaLettura() const { return solaLettura_; }

    // Whether the table marks the column numeric: a typed "." becomes ",".
    bool ColonnaNumerica(int colonnaVista) const;

    // Run after a change of a column that has recomputed columns, with the
    // changed column's name, the row being current and in edit.
    std::function<void(const QString& colonna)> Ricalcola;

    Qt::ItemFlags flags(const QModelIndex& index) const override;
    bool setData(const QModelIndex& index, const QVariant& value, int role = Qt::EditRole) override;

private:
    // The column-table entry of a dataset field (null when the table has
    // none), found once per field: flags() runs for every painted cell.
    const TColonnaGriglia* colonnaDi(int campo) const;
    mutable std::vector<const TColonnaGriglia*> perCampo_;
    mutable const plat::Dataset* perCampoDi_ = nullptr;

    TColonneGriglia colonneGriglia_;
    bool solaLettura_ = false;
};

} // namespace warf
