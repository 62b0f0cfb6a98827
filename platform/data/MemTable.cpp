/*
 * Keeps declared columns and an auto-increment counter on top of the dataset's row storage.
 * Columns change only while the table is closed and are handed over again at opening. The counter
 * restarts at 1 on opening, closing and emptying; clearRows does the emptying, and its callers
 * decide whether to announce the reset.
 */
#include "platform/data/MemTable.h"

namespace plat {

MemTable::MemTable(QObject* parent) : Dataset(parent) {}

void MemTable::addField(const QString& name, FieldType type, int size, int scale)
{
    if (active()) throw DatasetError(QStringLiteral("Impossibile aggiungere campi a una tabella aperta"));
    FieldDef d;
    d.name = name;
    d.type = type;
    d.size = size;
    d.scale = scale;
    declared_.push_back(d);
    setFieldDefs(declared_);
}

void MemTable::clearFields()
{
    if (active()) throw DatasetError(QStringLiteral("Impossibile togliere campi a una tabella aperta"));
    declared_.clear();
    setFieldDefs(declared_);
}

void MemTable::emptyTable()
{
    if (!active()) return;
    clearRows();
    emit dataReset();
}

void MemTable::emptyTableUntold()
{
    if (!controlsDisabled()) {
        emptyTable();
        return;
    }
    if (active()) clearRows();
}

void MemTable::clearRows()
{
    if (isEditing()) cancel();
    rows_.clear();
    ids_.clear();
    nextAuto_ = 1;
    moveTo(0);
}

void MemTable::openData(std::vector<FieldDef>& defs)
{
    defs = declared_;
    nextAuto_ = 1;
}

void MemTable::closeData() { nextAuto_ = 1; }

void MemTable::initNewRow(Row& row)
{
    // Numbers are used up when the buffer is made, so a cancelled insert leaves a gap.
    for (size_t i = 0; i < defs_.size(); ++i)
        if (defs_[i].type == FieldType::AutoInc) row[i] = nextAuto_++;
}

} // namespace plat
