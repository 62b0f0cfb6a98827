#include "platform/db/Query.h"

#include "platform/db/IdleEnd.h"
#include "platform/db/ListWindow.h"
#include "platform/db/TransactionClients.h"

#include <algorithm>
#include <climits>
#include <unordered_map>

namespace plat {

namespace {

// The transaction each open query joined as a client when it opened: the
// one it leaves when it closes or goes, whatever its statement names by
// then (a database's default transaction changed meanwhile, or the one it
// named destroyed).
std::unordered_map<const Query*, Transaction*>& unite()
{
    static std::unordered_map<const Query*, Transaction*> u;
    return u;
}

void lascia(Query* q)
{
    auto it = unite().find(q);
    if (it == unite().end()) return;
    Transaction* tr = it->second;
    unite().erase(it);
    tr->removeClient(q);
    idle_detail::clientRemoved(tr, q);
}

void unisci(Query* q, Transaction* tr)
{
    lascia(q);
    if (!tr) return;
    tr->addClient(q);
    idle_detail::clientAdded(tr, q);
    unite()[q] = tr;
}

// The two statements of the text each query last read around a row: a
// list opened again on the same text (every reopening at a row) works them
// out once, and once its key was found nullable goes to that form at once
// (preparing the other would be wasted).
struct FinestraLetta {
    QString sql;
    std::optional<ListWindowSql> finestra;
    bool nullabile = false;
};

std::unordered_map<const Query*, FinestraLetta>& finestre()
{
    static std::unordered_map<const Query*, FinestraLetta> f;
    return f;
}

const FinestraLetta& finestraDi(const Query* q, const QString& sql, bool nullabile)
{
    FinestraLetta& l = finestre()[q];
    if (l.sql != sql || (nullabile && !l.nullabile) || l.sql.isNull()) {
        l.sql = sql;
        l.nullabile = nullabile;
        l.finestra = listWindowSql(sql, nullabile);
    }
    return l;
}

} // namespace

namespace client_detail {

void transactionGone(Transaction* t, TransactionClient* c)
{
    auto* q = dynamic_cast<Query*>(c);
    auto it = q ? unite().find(q) : unite().end();
    if (it != unite().end() && it->second == t) unite().erase(it);
}

} // namespace client_detail

Query::Query(QObject* parent) : Dataset(parent) {}

Query::Query(Database* db, Transaction* tr, QObject* parent) : Dataset(parent)
{
    stmt_.setDatabase(db);
    stmt_.setTransaction(tr);
}

void Query::setReadOnly(bool on)
{
    for (Statement* s : {&stmt_, &forward_, &backward_}) plat::setReadOnly(*s, on);
}

Query::~Query()
{
    try {
        close();
    } catch (...) {
    }
    // A close that raised (its hook refused) leaves it all the same.
    lascia(this);
    finestre().erase(this);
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
    windowed_ = false;
    keyAbsent_ = false;
    keyColumn_ = -1;
    if (!windowField_.isEmpty() && !windowKey_.isNull() && openWindow(defs)) return;
    stmt_.paramCheck = paramCheck;
    stmt_.execQuery();
    defs = stmt_.fieldDefs();
    unisci(this, stmt_.transaction());
    pendingFirst_ = !stmt_.eof();
}

void Query::closeData()
{
    stmt_.close();
    forward_.close();
    backward_.close();
    windowed_ = false;
    lascia(this);
}

int Query::fetchRows(int n, std::deque<Row>& into, bool* exhausted)
{
    Statement& st = cursor();
    int got = 0;
    if (pendingFirst_) {
        into.push_back(st.row());
        pendingFirst_ = false;
        ++got;
    }
    while (got < n) {
        Row r;
        if (!st.fetchInto(r)) break;
        into.push_back(std::move(r));
        ++got;
    }
    *exhausted = st.eof() && !pendingFirst_;
    return got;
}

namespace {

bool sameKey(const QVariant& a, const QVariant& b)
{
    if (a.isNull() || b.isNull()) return false;
    return a.toString().trimmed() == b.toString().trimmed();
}

} // namespace

void Query::bindListParams(Statement& st)
{
    for (const QString& name : st.paramNames())
        if (name != QLatin1String(kWindowKeyParam) && name != QLatin1String(kWindowRowsParam))
            st.setParam(name, stmt_.param(name));
}

bool Query::openWindow(std::vector<FieldDef>& defs)
{
    if (!paramCheck) return false;
    std::optional<ListWindowSql> w = finestraDi(this, stmt_.sql(), false).finestra;
    if (!w) return false;
    try {
        forward_.setDatabase(stmt_.database());
        forward_.setTransaction(stmt_.transaction());
        backward_.setDatabase(stmt_.database());
        backward_.setTransaction(stmt_.transaction());
        forward_.setSql(w->forward);
        forward_.prepare();
        const std::vector<FieldDef>& campi = forward_.fieldDefs();
        int chiave = -1;
        for (size_t i = 0; i < campi.size() && chiave < 0; ++i)
            if (campi[i].name.compare(windowField_, Qt::CaseInsensitive) == 0) chiave = int(i);
        // The key must be the column the list is sorted on first.
        if (chiave < 0) return false;
        const FieldDef& d = campi[size_t(chiave)];
        if (d.originField.toUpper() != w->keyColumn || (!w->keyTable.isEmpty() && d.relation.toUpper() != w->keyTable))
            return false;
        if (!d.required && !finestraDi(this, stmt_.sql(), false).nullabile) {
            w = finestraDi(this, stmt_.sql(), true).finestra;
            if (!w) return false;
            forward_.setSql(w->forward);
        }
        bindListParams(forward_);
        forward_.setParam(QLatin1String(kWindowKeyParam), windowKey_);
        forward_.execQuery();
        if (forward_.eof() || !sameKey(forward_.row().at(size_t(chiave)), windowKey_)) {
            // Not in the list (it would be the first row from its key on):
            // the list is read from its start, with no search for it.
            forward_.close();
            keyAbsent_ = true;
            return false;
        }
        // Prepared now (once for the text), so that a statement the engine
        // refuses reads the list from its start instead.
        backward_.setSql(w->backward);
        backward_.prepare();
        defs = forward_.fieldDefs();
        keyColumn_ = chiave;
    } catch (const std::exception&) {
        forward_.close();
        return false;
    }
    unisci(this, forward_.transaction());
    pendingFirst_ = true;
    windowed_ = true;
    setRowsBefore(true);
    return true;
}

int Query::fetchRowsBefore(int n, const Row& first, std::vector<Row>& into, bool* exhausted)
{
    *exhausted = true;
    if (!windowed_ || keyColumn_ < 0 || size_t(keyColumn_) >= first.size()) return 0;
    bindListParams(backward_);
    backward_.setParam(QLatin1String(kWindowKeyParam), first[size_t(keyColumn_)]);
    backward_.setParam(QLatin1String(kWindowRowsParam), qint64(n > 0 ? n : INT_MAX));
    backward_.execQuery();
    std::vector<Row> letti;
    if (!backward_.eof()) {
        letti.push_back(backward_.row());
        Row r;
        while (backward_.fetchInto(r)) letti.push_back(std::move(r));
    }
    backward_.close();
    *exhausted = n <= 0 || int(letti.size()) < n;
    // Nearest first as read; in the list's order as held.
    std::reverse(letti.begin(), letti.end());
    for (Row& r : letti) into.push_back(std::move(r));
    return int(letti.size());
}

bool Query::openAt(const QString& keyField, const QVariant& key)
{
    close();
    windowField_ = keyField;
    windowKey_ = key;
    try {
        open();
    } catch (...) {
        windowField_.clear();
        windowKey_ = QVariant();
        throw;
    }
    windowField_.clear();
    windowKey_ = QVariant();
    if (windowed_) return true;
    if (keyAbsent_ || key.isNull() || isEmpty()) return false;
    return locate(keyField, key);
}

void Query::transactionEnding()
{
    // A hard commit or rollback ends every cursor of the transaction: the
    // query closes, as the original datasets did.
    close();
}

void Query::refresh()
{
    // A list held around a row is opened again around the same row.
    if (windowed_ && keyColumn_ >= 0 && recNo() >= 0 && !isEditing()) {
        const QString campo = fieldDef(keyColumn_).name;
        const QVariant chiave = currentValue(keyColumn_);
        openAt(campo, chiave);
        return;
    }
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
