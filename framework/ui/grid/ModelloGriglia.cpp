/*
 * Lays a column table over a dataset model and lets the user type into its cells. ApplicaColonne
 * writes titles, formats and hidden columns into the dataset's fields, then either announces
 * changed contents or rebuilds the columns. Field numbers and view columns differ once a field is
 * hidden, so lookups pass through fieldIndexAt, and colonnaDi caches the table entry of each
 * field. flags() decides what is editable and setData() obeys it.
 */
#include "framework/ui/grid/ModelloGriglia.h"

#include <QTableView>

#include "framework/util/Testo.h"
#include "platform/format/Format.h"

namespace warf {

namespace {

bool numerico(plat::FieldType t)
{
    switch (t) {
    case plat::FieldType::SmallInt:
    case plat::FieldType::Integer:
    case plat::FieldType::BigInt:
    case plat::FieldType::Float:
    case plat::FieldType::Double:
    case plat::FieldType::Numeric:
    case plat::FieldType::AutoInc: return true;
    default: return false;
    }
}

// A column's display format, as the column table gives it: a field that
// already shows its values by the same format keeps it.
struct FormatoColonna {
    // A named type rather than a lambda, so that ApplicaColonne can find it again inside
    // displayText and compare its format.
    QString formato;
    // A null shows as an empty cell, not as a zero.
    QString operator()(const plat::Value& v) const { return v.isNull() ? QString() : FormattaNumeroFormato(formato, v.asFloat()); }
};

// Whether the model shows every visible field of its dataset in field
// order, over all the rows the dataset holds.
bool colonneComeMostrate(const plat::DatasetModel& m)
{
    plat::Dataset* ds = m.dataset();
    const int righe = ds && ds->active() ? ds->recordCount() : 0;
    if (!ds || m.rowCount() != righe) return false;
    int c = 0;
    for (int i = 0; i < ds->fieldCount(); ++i) {
        if (!ds->field(i)->visible) continue;
        // With fields 0, 1 and 2 and field 1 hidden, column 0 must show field 0 and column 1 field
        // 2; any other arrangement calls for a rebuild.
        if (c >= m.columnCount() || m.fieldIndexAt(c) != i) return false;
        ++c;
    }
    return c == m.columnCount();
}

} // namespace

// Case is ignored and the first match wins. The pointer leads into the vector, so it lasts only as
// long as the table is not altered.
const TColonnaGriglia* TrovaColonnaGriglia(const TColonneGriglia& colonne, const QString& nome)
{
    for (const TColonnaGriglia& c : colonne)
        if (c.Nome.compare(nome, Qt::CaseInsensitive) == 0) return &c;
    return nullptr;
}

TModelloGriglia::TModelloGriglia(plat::Dataset* righe, TColonneGriglia colonne, QObject* parent)
    : plat::DatasetModel(righe, parent), colonneGriglia_(std::move(colonne))
{
    ApplicaColonne();
}

void TModelloGriglia::ApplicaColonne()
{
    plat::Dataset* ds = dataset();
    // Drops the cached entries: a reopened dataset can have new fields at the same address and
    // with the same count, which colonnaDi could not notice.
    perCampoDi_ = nullptr;
    if (ds) {
        for (const TColonnaGriglia& c : colonneGriglia_) {
            plat::Field* f = ds->findField(c.Nome);
            if (!f) continue;
            if (!c.Titolo.isEmpty()) f->displayLabel = c.Titolo;
            // The table only hides: a false Nascosta leaves the field's visibility as it was.
            if (c.Nascosta) f->visible = false;
            if (!c.Formato.isEmpty()) {
                const FormatoColonna* ora = f->displayText.target<FormatoColonna>();
                if (!ora || ora->formato != c.Formato) f->displayText = FormatoColonna{c.Formato};
            }
        }
    }
    // The same columns over the same rows (the rows just read, their model
    // reset by the reading): the titles and the texts, the table's or those
    // its window gave the fields, are told as changed, with no second reset
    // of the model (the view keeps its current row, which follows the
    // dataset's).
    if (ds && !ds->controlsDisabled() && ds->state() != plat::Dataset::Insert && colonneComeMostrate(*this)) {
        const int n = columnCount();
        if (n > 0) emit headerDataChanged(Qt::Horizontal, 0, n - 1);
        if (const int r = rowCount(); n > 0 && r > 0) emit dataChanged(index(0, 0), index(r - 1, n - 1));
        return;
    }
    // Taken when the shown columns or rows no longer match the dataset, during an insert, or with
    // controls disabled.
    refreshColumns();
}

void TModelloGriglia::ApplicaLarghezze(QTableView* vista) const
{
    if (!vista) return;
    // The view must be showing this model, as i numbers the columns of both. A width of 0 leaves
    // the view's own.
    for (int i = 0; i < columnCount(); ++i) {
        const TColonnaGriglia* c = colonnaDi(fieldIndexAt(i));
        if (c && c->Larghezza > 0) vista->setColumnWidth(i, c->Larghezza);
    }
}

const TColonnaGriglia* TModelloGriglia::colonnaDi(int campo) const
{
    plat::Dataset* ds = dataset();
    if (!ds || campo < 0) return nullptr;
    // Rebuilt when the dataset or its number of fields changes. Fields without an entry are stored
    // as null, so they are not searched for again.
    if (perCampoDi_ != ds || int(perCampo_.size()) != ds->fieldCount()) {
        perCampoDi_ = ds;
        perCampo_.assign(size_t(ds->fieldCount()), nullptr);
        for (int i = 0; i < ds->fieldCount(); ++i)
            perCampo_[size_t(i)] = TrovaColonnaGriglia(colonneGriglia_, ds->field(i)->fieldName());
    }
    return campo < int(perCampo_.size()) ? perCampo_[size_t(campo)] : nullptr;
}

void TModelloGriglia::SetSolaLettura(bool on)
{
    if (solaLettura_ == on) return;
    solaLettura_ = on;
    // Editability has no signal of its own; telling all cells as changed makes the view ask for
    // them again.
    if (rowCount() > 0 && columnCount() > 0) emit dataChanged(index(0, 0), index(rowCount() - 1, columnCount() - 1));
}

bool TModelloGriglia::ColonnaNumerica(int colonnaVista) const
{
    plat::Dataset* ds = dataset();
    const int i = fieldIndexAt(colonnaVista);
    // The dataset field's type decides, not the column table.
    return ds && i >= 0 && numerico(ds->fieldDef(i).type);
}

Qt::ItemFlags TModelloGriglia::flags(const QModelIndex& index) const
{
    Qt::ItemFlags f = plat::DatasetModel::flags(index);
    // Four refusals in turn: the whole model, a column with no field, the field's own readOnly,
    // the table's SolaLettura. One is enough.
    if (!index.isValid() || solaLettura_) return f;
    const int i = fieldIndexAt(index.column());
    const plat::Field* campo = i < 0 ? nullptr : dataset()->field(i);
    if (!campo || campo->readOnly) return f;
    const TColonnaGriglia* c = colonnaDi(i);
    if (c && c->SolaLettura) return f;
    return f | Qt::ItemIsEditable;
}

bool TModelloGriglia::setData(const QModelIndex& index, const QVariant& value, int role)
{
    // Code that calls the model directly is held to the same limits as typing.
    if (role != Qt::EditRole || !(flags(index) & Qt::ItemIsEditable)) return false;
    plat::Dataset* ds = dataset();
    const int col = fieldIndexAt(index.column());
    if (!ds || col < 0 || index.row() >= rowCount()) return false;
    plat::Field* campo = ds->field(col);

    QVariant v = value;
    if (numerico(ds->fieldDef(col).type) && v.typeId() == QMetaType::QString) {
        // Only text is converted; a value that is already a number passes as it is. With a comma
        // as separator, "3.5" becomes "3,5" and is read as 3.5.
        const QString testo = v.toString().trimmed().replace(QLatin1Char('.'), plat::formatSettings().decimalSeparator);
        if (testo.isEmpty()) {
            // A numeric cell left blank is written as an empty value instead of 0.
            v = QVariant();
        } else {
            double d = 0;
            // Unreadable text is refused before the dataset is touched, so the current row and its
            // state stay as they were.
            if (!plat::strToFloat(testo, d)) return false;
            v = d;
        }
    }
    if (ds->recNo() != index.row() || !ds->isEditing()) {
        // Moving comes before edit(), which acts on the current row.
        if (ds->recNo() != index.row()) ds->moveTo(index.row());
        ds->edit();
    }
    campo->setValue(v);
    const TColonnaGriglia* c = colonnaDi(col);
    // The table's list only says whether to recompute; the callback of the same name does the
    // work, after the new value is in the field. The row is left in edit, not posted here.
    if (c && !c->Ricalcola.isEmpty() && Ricalcola) Ricalcola(campo->fieldName());
    return true;
}

} // namespace warf
