#pragma once
// A one-shot statement on a transaction: text with named ":PARAM"s, bound
// values, and for selects a forward cursor read one row at a time.
#include <QByteArrayView>
#include <QDate>
#include <QString>
#include <QStringList>
#include <QVariant>
#include <map>
#include <memory>
#include <optional>
#include <utility>
#include <vector>

#include "platform/data/Dataset.h"
#include "platform/db/Database.h"

namespace Firebird {
class IStatement;
class IResultSet;
class IMessageMetadata;
}

namespace plat {

// The text with "?" in place of each ":NAME" outside quotes and comments,
// and the names (upper case) in order. Texts that define procedural code
// (procedures, triggers, EXECUTE BLOCK) are left alone.
struct ParsedSql {
    QString text;
    QStringList names;
};
ParsedSql parseSqlParams(const QString& sql, bool paramCheck = true);

class Statement : public TransactionClient {
public:
    explicit Statement(Database* db = nullptr, Transaction* tr = nullptr);
    ~Statement() override;
    Statement(const Statement&) = delete;
    Statement& operator=(const Statement&) = delete;

    void setDatabase(Database* db);
    void setTransaction(Transaction* tr);
    Database* database() const { return db_; }
    Transaction* transaction() const;

    void setSql(const QString& sql);
    const QString& sql() const { return sql_; }
    // When false, ":" is not read as a parameter mark.
    bool paramCheck = true;

    // Parameter values by name (case-insensitive); unset parameters are null.
    void setParam(const QString& name, const QVariant& value);
    QVariant param(const QString& name) const;
    QStringList paramNames();          // prepares when needed
    // The value of the parameter at `position` of the text (0 first, each
    // mark counted, as the text reads): it wins over a value bound by name
    // and stays until replaced or cleared. For statements run many times
    // with every value new: no name is looked up.
    void setParamAt(int position, const QVariant& value);
    // Every (name, value) bound: by position when they name the marks of a
    // prepared text one by one, in order, and no name comes twice (a
    // statement composed once and run again), else by name; the same
    // values either way.
    void setParams(const std::vector<std::pair<QString, QVariant>>& values);
    void clearParams()
    {
        values_.clear();
        positional_.clear();
    }

    void prepare();
    bool prepared() const
    {
        return stmt_ != nullptr && preparedSql_ == sql_ && db_ && db_->attachmentNumber() == preparedOn_;
    }
    void unprepare();
    bool isSelect();
    // The engine's plan of the prepared statement (prepares when needed);
    // `detailed` gives the tree form with each access and sort.
    QString plan(bool detailed = false);

    // Runs the statement. A select opens a cursor on its first row (eof()
    // when none); a statement returning one row (EXECUTE PROCEDURE,
    // RETURNING) makes that row current; others leave eof() true.
    void execQuery();
    void execute() { execQuery(); }
    bool eof() const { return eof_; }
    void next();
    void close();
    qint64 rowsAffected() const { return affected_; }

    // The current row.
    // Empty until the current text is prepared.
    int fieldCount() const { return int(fieldDefs().size()); }
    const FieldDef& fieldDef(int i) const { return fieldDefs().at(size_t(i)); }
    const std::vector<FieldDef>& fieldDefs() const;
    int fieldIndex(const QString& name) const;
    int requiredFieldIndex(const QString& name) const;   // throws DatasetError when missing
    Value field(int i) const;
    Value fieldByName(const QString& name) const;   // throws DatasetError when missing
    const Dataset::Row& row() const { return row_; }

    // Long scans: with decodeRows false, execQuery and next fetch each row
    // without converting it into values (field() and row() stay empty); the
    // current row is read with the accessors below, straight from the
    // fetched message, with no allocation per row. Each reads the column as
    // field(i) would give it: numberAt as asFloat(), integerAt as asInt64()
    // (for columns without decimals), textAt the UTF-8 bytes of a text
    // column (a fixed-length one without its trailing blanks), valid until
    // the next fetch, dateAt a date column as asDate(); a null reads as 0,
    // empty or an invalid date. A column of another type raises
    // DatasetError. valueAt decodes the one column as field(i) would hold
    // it (a blob read then), any type; a null is an empty QVariant.
    bool decodeRows = true;
    bool isNullAt(int i) const;
    double numberAt(int i) const;
    qint64 integerAt(int i) const;
    QByteArrayView textAt(int i) const;
    QDate dateAt(int i) const;
    QVariant valueAt(int i) const;

    // TransactionClient
    void transactionEnding() override { close(); }

    // Reads the next row into `into`; false at the end (the cursor closes).
    bool fetchInto(Dataset::Row& into);

private:
    void readRow(Dataset::Row& into);
    void buildOutput();
    struct OutCol;
    // The value of column `c` of the fetched message (not null).
    QVariant decode(const OutCol& c) const;

    Database* db_ = nullptr;
    Transaction* tr_ = nullptr;
    Transaction* registeredOn_ = nullptr;
    QString sql_;
    // The text stmt_ was prepared from: sql_ while prepared, or the whole
    // text while sql_ holds only its start (see setSql).
    QString preparedSql_;
    ParsedSql parsed_;
    bool uniqueNames_ = false;   // no name of parsed_ comes twice
    std::map<QString, QVariant> values_;
    std::vector<std::optional<QVariant>> positional_;   // by position; none: the one by name
    Firebird::IStatement* stmt_ = nullptr;
    quint64 preparedOn_ = 0;   // the database's attachment number then
    Firebird::IResultSet* cursor_ = nullptr;
    Firebird::IMessageMetadata* outMeta_ = nullptr;
    std::vector<unsigned char> outBuf_;
    std::vector<FieldDef> defs_;
    struct OutCol { unsigned type, offset, nullOffset, length; int scale; unsigned subType; };
    std::vector<OutCol> cols_;
    // The column's bytes in the fetched message; null when the value is.
    const unsigned char* rawAt(int i, const OutCol*& col) const;
    // What the preparation keeps for its executions: the statement's kind,
    // the described input and the message built for the bound values with
    // its buffer, rebuilt only when a value's type no longer fits it.
    struct Prepared;
    std::unique_ptr<Prepared> prep_;
    Dataset::Row row_;
    bool eof_ = true;
    qint64 affected_ = 0;
};

// A savepoint on a transaction (started when needed): what is written after
// it can be undone alone, leaving the transaction's earlier work in place.
// Unless released, it is rolled back to when it goes out of scope, so that a
// failure raised between the two leaves nothing of its own behind.
class Savepoint {
public:
    // `name`: an SQL identifier, unique among the open savepoints of the
    // transaction.
    Savepoint(Transaction& tr, const QString& name);
    ~Savepoint();
    Savepoint(const Savepoint&) = delete;
    Savepoint& operator=(const Savepoint&) = delete;

    // Undoes what was written since the savepoint and ends it.
    void rollback();
    // Keeps what was written and ends the savepoint.
    void release();
    bool active() const { return active_; }

private:
    void run(const QString& sql);
    Transaction& tr_;
    QString name_;
    bool active_ = false;
};

} // namespace plat
