#pragma once
// An in-memory table: typed columns declared by the owner, rows kept only in
// memory, an optional auto-increment column numbered from 1.
#include "platform/data/Dataset.h"

namespace plat {

class MemTable : public Dataset {
    Q_OBJECT
public:
    explicit MemTable(QObject* parent = nullptr);

    // Column declarations; allowed while the table is closed.
    void addField(const QString& name, FieldType type, int size = 0, int scale = 0);
    void clearFields();

    // Removes every row (the table stays open); the auto-increment restarts.
    void emptyTable();
    // The same while the controls are disabled, telling the views nothing:
    // the reset that enabling the controls sends tells them once, so that a
    // grid whose rows are replaced never sees the table empty in between
    // (Qt lays out and repaints a whole table view whose row count falls to
    // 0 and rises again). With the controls enabled, as emptyTable.
    void emptyTableUntold();

protected:
    void openData(std::vector<FieldDef>& defs) override;
    void closeData() override;
    void initNewRow(Row& row) override;

private:
    void clearRows();
    std::vector<FieldDef> declared_;
    qint64 nextAuto_ = 1;
};

} // namespace plat
