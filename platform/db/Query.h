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

    // Its statement writes nothing (a selectable block that only reads):
    // reading it does not keep a transaction that ends when idle open as a
    // write does (IdleEnd.h).
    void setReadOnly(bool on = true);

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

    // Opens standing on the row whose `keyField` (a column that tells the
    // rows apart) holds `key`, as open() and locate() would; answers whether
    // it was found (not found: the list stands on its first row). A list
    // sorted first on that column is read around the row (ListWindow.h):
    // its first page from the row on and a page before it, the rows before
    // read as they are asked for (Dataset::rowsBefore). Any other list, or
    // a statement the engine refuses in that form, is read from its start.
    bool openAt(const QString& keyField, const QVariant& key);

    void transactionEnding() override;

protected:
    void openData(std::vector<FieldDef>& defs) override;
    void closeData() override;
    int fetchRows(int n, std::deque<Row>& into, bool* exhausted) override;
    int fetchRowsBefore(int n, const Row& first, std::vector<Row>& into, bool* exhausted) override;
    void persistRow(Row& values, const Row* old) override;
    void removeRow(const Row& values) override;

private:
    void runEdit(const QString& sql, const Row& values, const Row* old);
    // The list opened around the row of windowKey_ (true), else nothing
    // was left open.
    bool openWindow(std::vector<FieldDef>& defs);
    void bindListParams(Statement& st);
    Statement& cursor() { return windowed_ ? forward_ : stmt_; }
    Statement stmt_;
    // The list from the key on and the rows before it (ListWindow.h).
    Statement forward_, backward_;
    int keyColumn_ = -1;   // the key's column in the rows
    bool windowed_ = false;
    bool keyAbsent_ = false;   // the window's reading proved the key is not in the list
    QString windowField_;
    QVariant windowKey_;
    qint64 affected_ = 0;
    bool pendingFirst_ = false;  // the cursor's first row, read on open
};

} // namespace plat
