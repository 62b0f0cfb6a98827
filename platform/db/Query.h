#pragma once
// A buffered query: a select read into memory as rows are needed (lazily,
// in batches), with navigation, fields by name, and editing through the
// modify, insert and delete statement texts (":NAME" takes the field's new
// value, ":OLD_NAME" its value before the edit).
#include "platform/data/Dataset.h"
#include "platform/db/Statement.h"

#include <memory>

namespace plat {

class Query : public Dataset, public TransactionClient {
    Q_OBJECT
public:
    explicit Query(QObject* parent = nullptr);
    Query(Database* db, Transaction* tr, QObject* parent = nullptr);
    ~Query() override;

    void setDatabase(Database* db);
    void setTransaction(Transaction* tr);
    Database* database() const { return stmt_.database(); }
    Transaction* transaction() const { return stmt_.transaction(); }

    // The statement text; changing it closes the query.
    void setSql(const QString& sql);
    QString sql() const { return stmt_.sql(); }
    void clearSql() { setSql(QString()); }
    void addSql(const QString& line);   // appends a line
    bool paramCheck = true;

    void setParam(const QString& name, const QVariant& value) { stmt_.setParam(name, value); }
    QVariant param(const QString& name) const { return stmt_.param(name); }
    QStringList paramNames() { return stmt_.paramNames(); }
    void clearParams() { stmt_.clearParams(); }

    void prepare() { stmt_.paramCheck = paramCheck; stmt_.prepare(); }
    void unprepare() { close(); stmt_.unprepare(); }
    bool prepared() const { return stmt_.prepared(); }
    // The columns of the prepared statement (empty before it is prepared).
    const std::vector<FieldDef>& preparedFields() const { return stmt_.fieldDefs(); }
    // The engine's plan of the statement (see Statement::plan).
    QString plan(bool detailed = false) { prepare(); return stmt_.plan(detailed); }

    // Runs a statement that returns no rows.
    void execSQL();
    qint64 rowsAffected() const { return affected_; }

    // Editing statements.
    QString modifySql, insertSql, deleteSql;

    bool canModify() const override
    { return !modifySql.trimmed().isEmpty() || !insertSql.trimmed().isEmpty() || !deleteSql.trimmed().isEmpty(); }

    // Reopens on the same statement, keeping the current row number when it
    // still exists.
    void refresh();

    void transactionEnding() override;

protected:
    void openData(std::vector<FieldDef>& defs) override;
    void closeData() override;
    int fetchRows(int n, std::deque<Row>& into, bool* exhausted) override;
    void persistRow(Row& values, const Row* old) override;
    void removeRow(const Row& values) override;

private:
    void runEdit(const QString& sql, const Row& values, const Row* old);
    Statement stmt_;
    qint64 affected_ = 0;
    bool pendingFirst_ = false;  // the cursor's first row, read on open
};

} // namespace plat
