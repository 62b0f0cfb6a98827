/*
 * Turns a table name and a list of order fields into a SELECT, plus the UPDATE, INSERT and DELETE
 * texts that Query uses for edits. Opening checks the names, reads the indexes and the primary key
 * from the system tables, composes the statements and then hands over to Query::openData. A change
 * of order or of the filter switch closes and opens an active table again, so both take effect
 * through that one path. Rows pass through fetchRows, which drops those the filter refuses.
 */
#include "platform/db/Table.h"

#include "platform/db/Statement.h"

namespace plat {

namespace {

// Names are written into the SQL text, where a parameter cannot stand, so a name holding a quote
// or a blank must not get through: "ART_2" and "RDB$INDICES" pass, "2ART", "A B" and names over 31
// characters do not.
bool identificatoreSemplice(const QString& name)
{
    if (name.isEmpty() || name.size() > 31) return false;
    for (int i = 0; i < name.size(); ++i) {
        const char16_t c = name[i].unicode();
        const bool letter = (c >= u'A' && c <= u'Z') || (c >= u'a' && c <= u'z');
        const bool digit = c >= u'0' && c <= u'9';
        if (i == 0 ? !letter : !(letter || digit || c == u'_' || c == u'$')) return false;
    }
    return true;
}

QString quoted(const QString& name) { return QLatin1Char('"') + name + QLatin1Char('"'); }

} // namespace

Table::Table(QObject* parent) : Query(parent) {}

Table::Table(Database* db, Transaction* tr, QObject* parent) : Query(db, tr, parent) {}

void Table::setTableName(const QString& name)
{
    close();
    name_ = name.trimmed();
}

void Table::reopen()
{
    if (!active()) return;
    close();
    open();
}

void Table::setIndexFieldNames(const QString& names)
{
    if (names == index_) return;
    index_ = names;
    reopen();
}

void Table::setFiltered(bool f)
{
    if (f == filtered_) return;
    filtered_ = f;
    reopen();
}

void Table::readCatalogue()
{
    indexDefs_.clear();
    pk_.clear();
    Statement st(database(), transaction());
    st.setSql(QStringLiteral(
        "SELECT I.RDB$INDEX_NAME, S.RDB$FIELD_NAME, C.RDB$CONSTRAINT_TYPE FROM RDB$INDICES I "
        "JOIN RDB$INDEX_SEGMENTS S ON S.RDB$INDEX_NAME = I.RDB$INDEX_NAME "
        "LEFT JOIN RDB$RELATION_CONSTRAINTS C ON C.RDB$INDEX_NAME = I.RDB$INDEX_NAME "
        "WHERE I.RDB$RELATION_NAME = :T ORDER BY I.RDB$INDEX_NAME, S.RDB$FIELD_POSITION"));
    st.setParam(QStringLiteral("T"), name_.toUpper());
    st.execQuery();
    QString current;
    QStringList fields;
    // Rows come sorted by index, so a change of name ends a group: (X, A), (X, B), (Y, C) give
    // "A;B" and "C". The call after the loop writes the last group.
    auto flush = [&] {
        if (!current.isEmpty()) indexDefs_ << fields.join(QLatin1Char(';'));
        fields.clear();
    };
    while (!st.eof()) {
        const QString idx = st.field(0).asString().trimmed();
        const QString fld = st.field(1).asString().trimmed();
        if (idx != current) {
            flush();
            current = idx;
        }
        fields << fld;
        if (st.field(2).asString().trimmed() == QLatin1String("PRIMARY KEY")) pk_ << fld;
        st.next();
    }
    flush();
    st.close();
}

void Table::updateIndexDefs()
{
    if (database() && transaction()) readCatalogue();
}

void Table::openData(std::vector<FieldDef>& defs)
{
    if (!identificatoreSemplice(name_))
        throw DatasetError(QStringLiteral("Nome di tabella non valido: \"%1\"").arg(name_));
    readCatalogue();
    // Quoted names are matched in their exact case, hence the upper case: a table set as "art" is
    // read from "ART".
    QString sql = QStringLiteral("SELECT * FROM ") + quoted(name_.toUpper());
    QStringList order;
    for (const QString& f : index_.split(QLatin1Char(';'), Qt::SkipEmptyParts)) {
        const QString n = f.trimmed();
        if (!identificatoreSemplice(n))
            throw DatasetError(QStringLiteral("Nome di campo non valido: \"%1\"").arg(n));
        order << quoted(n.toUpper());
    }
    if (!order.isEmpty()) sql += QStringLiteral(" ORDER BY ") + order.join(QLatin1Char(','));
    // Editing statements from the key; a table without one is read-only.
    Statement probe(database(), transaction());
    // Prepared but not run: only the column names are needed, to write the statements below.
    probe.setSql(QStringLiteral("SELECT * FROM ") + quoted(name_.toUpper()));
    probe.prepare();
    QStringList cols;
    for (const FieldDef& d : probe.fieldDefs()) cols << d.name;
    probe.unprepare();
    modifySql.clear();
    insertSql.clear();
    deleteSql.clear();
    if (!pk_.isEmpty()) {
        QStringList set, where, marks, names;
        for (const QString& c : cols) {
            set << quoted(c) + QStringLiteral(" = :") + c;
            names << quoted(c);
            marks << QLatin1Char(':') + c;
        }
        // The key is matched on its value before the edit, so a row whose ID goes from 1 to 10 is
        // still found by "ID" = :OLD_ID.
        for (const QString& k : pk_) where << quoted(k) + QStringLiteral(" = :OLD_") + k;
        const QString t = quoted(name_.toUpper());
        modifySql = QStringLiteral("UPDATE ") + t + QStringLiteral(" SET ") + set.join(QStringLiteral(", ")) +
                    QStringLiteral(" WHERE ") + where.join(QStringLiteral(" AND "));
        insertSql = QStringLiteral("INSERT INTO ") + t + QStringLiteral(" (") + names.join(QStringLiteral(", ")) +
                    QStringLiteral(") VALUES (") + marks.join(QStringLiteral(", ")) + QLatin1Char(')');
        deleteSql = QStringLiteral("DELETE FROM ") + t + QStringLiteral(" WHERE ") + where.join(QStringLiteral(" AND "));
    }
    setSql(sql);
    Query::openData(defs);
}

int Table::fetchRows(int n, std::deque<Row>& into, bool* exhausted)
{
    if (!filtered_ || !onFilterRecord) return Query::fetchRows(n, into, exhausted);
    int got = 0;
    *exhausted = false;
    while (got < n && !*exhausted) {
        std::deque<Row> batch;
        // Asks for at least 64 rows, so that a filter refusing most of them does not cause many
        // tiny reads. Every accepted row is kept, so the result may exceed n.
        Query::fetchRows(std::max(n - got, 64), batch, exhausted);
        for (Row& r : batch) {
            if (!onFilterRecord(*this, r)) continue;
            into.push_back(std::move(r));
            ++got;
        }
        // Ends the loop when a read gives no rows yet leaves *exhausted false; it would otherwise
        // spin.
        if (batch.empty()) break;
    }
    return got;
}

} // namespace plat
