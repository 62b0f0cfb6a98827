#pragma once
// A dataset over one table by name: every column of the table, ordered by
// a list of index fields, optionally filtered row by row, and editable
// through statements written from the table's primary key.
#include "platform/db/Query.h"

#include <functional>

namespace plat {

class Table : public Query {
    Q_OBJECT
public:
    explicit Table(QObject* parent = nullptr);
    Table(Database* db, Transaction* tr, QObject* parent = nullptr);

    // The table's name as the catalogue holds it; changing it closes the
    // table. Only plain identifiers are accepted at open.
    void setTableName(const QString& name);
    QString tableName() const { return name_; }

    // Field names separated by ";" the rows are ordered by (empty: the
    // table's natural order). Changing it on an open table reopens it.
    void setIndexFieldNames(const QString& names);
    QString indexFieldNames() const { return index_; }

    // A record filter, applied while rows are fetched when `filtered` is on;
    // answers whether the row (values by dataset column) passes.
    std::function<bool(const Table&, const Row&)> onFilterRecord;
    bool filtered() const { return filtered_; }
    // Switching the filter reopens an open table.
    void setFiltered(bool f);

    // The column lists of the table's indexes, each "A;B", read from the
    // catalogue (refreshed on every open and by updateIndexDefs).
    const QStringList& indexDefs() const { return indexDefs_; }
    void updateIndexDefs();
    // The primary-key columns in key order.
    const QStringList& primaryKey() const { return pk_; }

    // A table with a master source filters on it (not used by the module's
    // windows; kept for callers that test it).
    QObject* masterSource = nullptr;

protected:
    void openData(std::vector<FieldDef>& defs) override;
    int fetchRows(int n, std::deque<Row>& into, bool* exhausted) override;

private:
    void readCatalogue();
    void reopen();
    QString name_, index_;
    bool filtered_ = false;
    QStringList indexDefs_, pk_;
};

} // namespace plat
