#pragma once
// Tables, generators and stored procedures declared as data. Each subsystem
// declares the tables it owns (and the columns it adds to tables declared
// elsewhere) into a Schema; the applier creates on an archive whatever of it
// is missing, and never drops or changes what exists, except a column
// declared with `widenExisting` (see ColumnDecl).
#include <QString>
#include <QStringList>
#include <functional>
#include <vector>

namespace plat {
class Database;
}

namespace warf {

struct ColumnDecl {
    QString name;
    QString type;          // SQL type text: "VARCHAR(30)", "NUMERIC(15,2)", "BLOB SUB_TYPE TEXT", ...
    bool notNull = false;
    QString defaultValue = {};  // SQL literal for DEFAULT, empty for none
    // An existing column of a narrower type is brought to the declared one:
    // a shorter CHAR/VARCHAR to a longer VARCHAR(n) in place; a CHAR/VARCHAR
    // to INTEGER, SMALLINT or BIGINT through a work column W$<name> that
    // takes the values (blank becomes NULL), replaces the old column and
    // keeps its position; a column of the key (or NOT NULL) takes no blank
    // and keeps its key. A value that is not a whole number stops the
    // conversion before anything changed. An interrupted conversion is
    // resumed by the next run. A scaled number (DECIMAL/NUMERIC) with fewer
    // decimals or integer digits than a declared DECIMAL(p,s) is altered in
    // place when no stored value can be lost.
    bool widenExisting = false;
};

struct IndexDecl {
    QString name;
    QStringList columns;
    bool unique = false;
    bool descending = false;
    // An index on this expression of the row instead of on `columns`, which
    // then name the columns it reads (a table gains them first). Written
    // by this code alone, never from outside input. Unique, it keys the
    // rows whose expression is not NULL (a NULL never clashes): a key on
    // some rows of a table only.
    QString expression = {};
    // A unique index added to a table whose rows already repeat its key:
    // `mergeDuplicates`, when given, is run first and must leave one row per
    // key (it returns what it did, for the maintenance log); when the rows
    // still repeat, or nothing merges them, `plainWhenDuplicated` makes the
    // index a plain one and writes the fact to the maintenance log instead
    // of failing. Without either the creation fails as any statement does.
    std::function<QString(plat::Database&)> mergeDuplicates = {};
    bool plainWhenDuplicated = false;
};

// A step that brings the rows of an existing table in line with what its
// declarations will ask of them (codes that are not numbers renumbered
// before the column becomes an integer, rows without a number numbered
// before a key is added). It runs on every application, before the table's
// columns are converted and its key added, finds nothing to do once done,
// works in one transaction of its own that writes its maintenance-log
// lines, and returns those lines (none: nothing was done).
using PreparazioneTabella = std::function<QStringList(plat::Database&)>;

struct TableDecl {
    QString name;
    std::vector<ColumnDecl> columns;
    QStringList primaryKey;    // column names, empty for none; on an existing
                               // table its columns are made NOT NULL first
    QString primaryKeyName;    // constraint name, empty: the engine names it
    std::vector<IndexDecl> indexes;
    std::vector<PreparazioneTabella> prepareExisting;
};

struct GeneratorDecl {
    QString name;
    qint64 startValue = 0;
};

// A stored procedure created when missing; `ddl` is the whole
// CREATE PROCEDURE text.
struct ProcedureDecl {
    QString name;
    QString ddl;
};

// A stored exception, or a trigger created when missing; `ddl` is the whole
// CREATE text. A trigger is made only once its table and the columns it
// reads exist on the archive: a later application makes it when they come.
struct ObjectDecl {
    enum class Kind { Exception, Trigger };
    Kind kind = Kind::Exception;
    QString name;
    QString ddl;
    QString table = {};
    QStringList columns = {};
};

class Schema {
public:
    // Declares a table; declaring a name again merges the columns, key and
    // indexes (a later declaration adds what the first lacked).
    TableDecl& table(const QString& name);
    // Adds columns to a table declared elsewhere (or to be declared later).
    void addColumns(const QString& table, const std::vector<ColumnDecl>& columns);
    void addIndex(const QString& table, const IndexDecl& index);
    void generator(const QString& name, qint64 startValue = 0);
    void procedure(const QString& name, const QString& ddl);
    // Exceptions are made before the procedures, triggers after them.
    void exception(const QString& name, const QString& ddl);
    void trigger(const QString& name, const QString& table, const QStringList& columns, const QString& ddl);
    // A step run on the table when it exists already (see PreparazioneTabella).
    void prepareExisting(const QString& table, PreparazioneTabella step);

    const std::vector<TableDecl>& tables() const { return tables_; }
    const std::vector<GeneratorDecl>& generators() const { return generators_; }
    const std::vector<ProcedureDecl>& procedures() const { return procedures_; }
    const std::vector<ObjectDecl>& objects() const { return objects_; }
    const TableDecl* findTable(const QString& name) const;

private:
    std::vector<TableDecl> tables_;
    std::vector<GeneratorDecl> generators_;
    std::vector<ProcedureDecl> procedures_;
    std::vector<ObjectDecl> objects_;
};

// A column declaration from literal texts, the form the declarations of
// every subsystem write.
ColumnDecl Colonna(const char* nome, const char* tipo, bool notNull = false);
// Gives the table its primary key when it has none yet, named
// <table>_CHIAVEPRIMARIA (or `nomeChiave`).
void ChiavePrimaria(Schema& schema, const QString& tabella, const QStringList& colonne,
                    const QString& nomeChiave = QString());

// A plain identifier: ASCII letters, digits, "_" and "$", starting with a
// letter, at most 31 characters. Only such names are written into statement
// texts composed by the framework.
bool isPlainIdentifier(const QString& name);
// The name in upper case (how the engine stores an unquoted name); throws
// plat::DbError when it is not a plain identifier.
QString checkedIdentifier(const QString& name);
// The name as a delimited identifier: in double quotes, each double quote
// inside it doubled, so that any name the user gives stays one name.
QString delimitedIdentifier(const QString& name);

// What the applier did, for messages and tests.
struct SchemaChanges {
    QStringList createdTables, addedColumns /* "TABLE.COLUMN" */, createdIndexes, createdGenerators,
        createdProcedures, createdExceptions, createdTriggers, addedKeys, widenedColumns /* "TABLE.COLUMN" */,
        maintenanceLines /* also written to the maintenance log */;
    bool empty() const
    {
        return createdTables.isEmpty() && addedColumns.isEmpty() && createdIndexes.isEmpty() &&
               createdGenerators.isEmpty() && createdProcedures.isEmpty() && createdExceptions.isEmpty() &&
               createdTriggers.isEmpty() && addedKeys.isEmpty() &&
               widenedColumns.isEmpty();
    }
};

// Creates on the connected archive every declared table, column, primary
// key, index, generator, exception, procedure and trigger that it lacks, each in a transaction
// of its own; throws plat::DbError when a statement fails (what was created
// before stays). Names are checked to be plain identifiers.
SchemaChanges applySchema(plat::Database& db, const Schema& schema);

} // namespace warf
