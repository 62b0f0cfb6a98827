#include "platform/db/Query.h"

#include "platform/db/IdleEnd.h"

namespace plat {

Query::Query(QObject* parent) : Dataset(parent) {}

Query::Query(Database* db, Transaction* tr, QObject* parent) : Dataset(parent)
{
    stmt_.setDatabase(db);
    stmt_.setTransaction(tr);
}

Query::~Query()
{
    try {
        close();
    } catch (...) {
    }
}

void Query::setDatabase(Database* db)
{
    close();
    stmt_.setDatabase(db);
}

void Query::setTransaction(Transaction* tr)
{
    close();
    stmt_.setTransaction(tr);
}

void Query::setSql(const QString& sql)
{
    close();
    stmt_.setSql(sql);
}

void Query::addSql(const QString& line)
{
    QString s = stmt_.sql();
    if (!s.isEmpty()) s += QLatin1Char('\n');
    setSql(s + line);
}

void Query::execSQL()
{
    close();
    stmt_.paramCheck = paramCheck;
    stmt_.execQuery();
    affected_ = stmt_.rowsAffected();
    stmt_.close();
}

void Query::openData(std::vector<FieldDef>& defs)
{
    stmt_.paramCheck = paramCheck;
    stmt_.execQuery();
    defs = stmt_.fieldDefs();
    if (Transaction* tr = stmt_.transaction()) {
        tr->addClient(this);
        idle_detail::clientAdded(tr, this);
    }
    pendingFirst_ = !stmt_.eof();
}

void Query::closeData()
{
    stmt_.close();
    if (Transaction* tr = stmt_.transaction()) {
        tr->removeClient(this);
        idle_detail::clientRemoved(tr, this);
    }
}

int Query::fetchRows(int n, std::deque<Row>& into, bool* exhausted)
{
    int got = 0;
    if (pendingFirst_) {
        into.push_back(stmt_.row());
        pendingFirst_ = false;
        ++got;
    }
    while (got < n) {
        Row r;
        if (!stmt_.fetchInto(r)) break;
        into.push_back(std::move(r));
        ++got;
    }
    *exhausted = stmt_.eof() && !pendingFirst_;
    return got;
}

void Query::transactionEnding()
{
    // A hard commit or rollback ends every cursor of the transaction: the
    // query closes, as the original datasets did.
    close();
}

void Query::refresh()
{
    int at = recNo();
    close();
    open();
    if (at > 0) moveTo(at);
}

void Query::runEdit(const QString& sql, const Row& values, const Row* old)
{
    Statement st(stmt_.database(), stmt_.transaction());
    st.setSql(sql);
    for (const QString& name : st.paramNames()) {
        if (name.startsWith(QLatin1String("OLD_"))) {
            int i = fieldIndex(name.mid(4));
            if (i >= 0) {
                st.setParam(name, old ? (*old)[size_t(i)] : values[size_t(i)]);
                continue;
            }
        }
        int i = fieldIndex(name);
        if (i >= 0) st.setParam(name, values[size_t(i)]);
        else if (!stmt_.param(name).isNull()) st.setParam(name, stmt_.param(name));
    }
    st.execQuery();
}

void Query::persistRow(Row& values, const Row* old)
{
    const QString& sql = old ? modifySql : insertSql;
    if (sql.trimmed().isEmpty())
        throw DatasetError(old ? QStringLiteral("Impossibile modificare: manca l'istruzione di modifica")
                               : QStringLiteral("Impossibile inserire: manca l'istruzione di inserimento"));
    runEdit(sql, values, old);
}

void Query::removeRow(const Row& values)
{
    if (deleteSql.trimmed().isEmpty())
        throw DatasetError(QStringLiteral("Impossibile cancellare: manca l'istruzione di cancellazione"));
    runEdit(deleteSql, values, &values);
}

} // namespace plat
