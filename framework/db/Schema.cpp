/*
 * Turns a declared schema into DDL and runs it against an archive, adding what is missing. Schema
 * gathers declarations under case-insensitive names, so several callers can contribute to one
 * table. applySchema checks the names, reads the system tables into a Catalogue, then works
 * through tables, indexes, generators, exceptions, procedures and triggers in that order. The
 * Catalogue is updated as objects are made, so later stages see the work of earlier ones. DDL
 * statements commit one by one: after a failure the finished steps stay, and the next run finds
 * them done.
 */
#include "framework/db/Schema.h"
#include "framework/db/LogManutenzione.h"

#include <QHash>

#include <QSet>
#include <algorithm>
#include <memory>

#include "platform/db/Database.h"
#include "platform/db/Statement.h"

namespace warf {

// ---------------------------------------------------------------- names

ColumnDecl Colonna(const char* nome, const char* tipo, bool notNull)
{
    return ColumnDecl{QString::fromLatin1(nome), QString::fromLatin1(tipo), notNull, QString()};
}

void ChiavePrimaria(Schema& schema, const QString& tabella, const QStringList& colonne, const QString& nomeChiave)
{
    TableDecl& t = schema.table(tabella);
    // The first key declared for a table stays; a later call neither replaces nor extends it.
    if (!t.primaryKey.isEmpty()) return;
    t.primaryKey = colonne;
    t.primaryKeyName = nomeChiave.isEmpty() ? tabella + QStringLiteral("_CHIAVEPRIMARIA") : nomeChiave;
}

QString delimitedIdentifier(const QString& name)
{
    QString n = name;
    // Doubling the inner quotes keeps them part of the name: A"B becomes "A""B".
    n.replace(QLatin1Char('"'), QStringLiteral("\"\""));
    return QLatin1Char('"') + n + QLatin1Char('"');
}

bool isPlainIdentifier(const QString& name)
{
    // A plain name has at most 31 characters, starts with an ASCII letter and goes on with
    // letters, digits, _ or $. RDB$X passes, while 1A, A-B and an empty name don't.
    if (name.isEmpty() || name.size() > 31) return false;
    for (int i = 0; i < name.size(); ++i) {
        const char16_t c = name[i].unicode();
        const bool letter = (c >= u'A' && c <= u'Z') || (c >= u'a' && c <= u'z');
        if (i == 0) {
            if (!letter) return false;
            continue;
        }
        const bool digit = c >= u'0' && c <= u'9';
        if (!letter && !digit && c != u'_' && c != u'$') return false;
    }
    return true;
}

QString checkedIdentifier(const QString& name)
{
    // The name goes into statement texts without quotes, so it must be plain. Upper case is how
    // the engine stores unquoted names, which lets the result serve as a catalogue key too.
    if (!isPlainIdentifier(name))
        throw plat::DbError(QStringLiteral("Nome non valido: \"%1\"").arg(name));
    return name.toUpper();
}

// ---------------------------------------------------------------- Schema

namespace {
bool sameName(const QString& a, const QString& b) { return a.compare(b, Qt::CaseInsensitive) == 0; }

void mergeColumns(TableDecl& t, const std::vector<ColumnDecl>& columns)
{
    // Of two declarations that both ask for widening, the first one stays.
    for (const ColumnDecl& c : columns) {
        auto it = std::find_if(t.columns.begin(), t.columns.end(),
                               [&](const ColumnDecl& x) { return sameName(x.name, c.name); });
        if (it == t.columns.end()) t.columns.push_back(c);
        // A declaration that widens an existing column states the type the
        // column must have from now on: it wins over a plain one.
        else if (c.widenExisting && !it->widenExisting) *it = c;
    }
}
} // namespace

TableDecl& Schema::table(const QString& name)
{
    // An unknown name adds an empty declaration instead of raising an error. If it gets no columns
    // and the archive has no such table, applySchema passes over it.
    for (TableDecl& t : tables_)
        if (sameName(t.name, name)) return t;
    TableDecl t;
    t.name = name;
    tables_.push_back(t);
    return tables_.back();
}

void Schema::addColumns(const QString& tableName, const std::vector<ColumnDecl>& columns)
{
    mergeColumns(table(tableName), columns);
}

void Schema::addIndex(const QString& tableName, const IndexDecl& index)
{
    TableDecl& t = table(tableName);
    // Names are compared within this table alone; applySchema reports an index name that another
    // table already uses.
    for (const IndexDecl& i : t.indexes)
        if (sameName(i.name, index.name)) return;
    t.indexes.push_back(index);
}

void Schema::prepareExisting(const QString& tableName, PreparazioneTabella step)
{
    // Steps are queued without comparison, so a step registered twice runs twice.
    table(tableName).prepareExisting.push_back(std::move(step));
}

void Schema::generator(const QString& name, qint64 startValue)
{
    for (GeneratorDecl& g : generators_) {
        if (sameName(g.name, name)) {
            // A start value of 0 counts as not given, so a later declaration may supply one; a
            // value already set stays.
            if (g.startValue == 0) g.startValue = startValue;
            return;
        }
    }
    generators_.push_back(GeneratorDecl{name, startValue});
}

void Schema::procedure(const QString& name, const QString& ddl)
{
    for (ProcedureDecl& p : procedures_) {
        if (sameName(p.name, name)) {
            // A procedure first declared with a blank text can receive it from a later call; after
            // that the text stays.
            if (p.ddl.trimmed().isEmpty()) p.ddl = ddl;
            return;
        }
    }
    procedures_.push_back(ProcedureDecl{name, ddl});
}

void Schema::exception(const QString& name, const QString& ddl)
{
    // Exceptions and triggers share objects_, so the kind is part of the comparison and one of
    // each may have the same name.
    for (const ObjectDecl& o : objects_)
        if (o.kind == ObjectDecl::Kind::Exception && sameName(o.name, name)) return;
    objects_.push_back(ObjectDecl{ObjectDecl::Kind::Exception, name, ddl});
}

void Schema::trigger(const QString& name, const QString& table, const QStringList& columns, const QString& ddl)
{
    for (const ObjectDecl& o : objects_)
        if (o.kind == ObjectDecl::Kind::Trigger && sameName(o.name, name)) return;
    // The columns are those the trigger depends on: applySchema leaves the trigger out while one
    // of them is missing.
    objects_.push_back(ObjectDecl{ObjectDecl::Kind::Trigger, name, ddl, table, columns});
}

const TableDecl* Schema::findTable(const QString& name) const
{
    // Unlike table(), this adds nothing to the schema: an unknown name gives null.
    for (const TableDecl& t : tables_)
        if (sameName(t.name, name)) return &t;
    return nullptr;
}

// ---------------------------------------------------------------- applier

namespace {

// What the archive holds, read once from the system tables (names upper case).
struct Catalogue {
    // keyedRelations holds the tables that have a primary key. convertToInteger takes a table out
    // of it when the key goes with a dropped column, which makes applySchema add the key again.
    QSet<QString> relations, generators, procedures, keyedRelations, exceptions, triggers;
    QHash<QString, QString> indexes;  // index name -> its table (index names are global)
    QSet<QString> fields;  // "TABLE.COLUMN"
    // "TABLE.COLUMN" -> RDB$FIELD_TYPE, character length, position.
    struct FieldInfo {
        // The engine stores decimals as a negative scale: a DECIMAL(15,2) column has precision 15
        // and scale -2.
        int type = 0, length = 0, position = 0, scale = 0, precision = 0;
    };
    // Filled when the catalogue is read and not updated by the DDL that follows, so it describes a
    // column as it was at that reading.
    QHash<QString, FieldInfo> fieldInfo;
};

QStringList readNames(plat::Database& db, plat::Transaction& tr, const QString& sql, int columns = 1)
{
    QStringList out;
    plat::Statement st(&db, &tr);
    st.setSql(sql);
    for (st.execQuery(); !st.eof(); st.next()) {
        // System tables store names padded with blanks, hence the trim. With two columns the parts
        // are joined by a dot, as in TABLE.COLUMN, the form of the keys in Catalogue::fields.
        QString v = st.field(0).asString().trimmed();
        for (int i = 1; i < columns; ++i) v += QLatin1Char('.') + st.field(i).asString().trimmed();
        out << v.toUpper();
    }
    return out;
}

QSet<QString> toSet(const QStringList& l) { return QSet<QString>(l.begin(), l.end()); }

Catalogue readCatalogue(plat::Database& db)
{
    Catalogue c;
    plat::Transaction tr(&db);
    tr.start();
    try {
        c.relations = toSet(readNames(db, tr, QStringLiteral("SELECT RDB$RELATION_NAME FROM RDB$RELATIONS")));
        c.fields = toSet(readNames(
            db, tr, QStringLiteral("SELECT RDB$RELATION_NAME, RDB$FIELD_NAME FROM RDB$RELATION_FIELDS"), 2));
        {
            plat::Statement st(&db, &tr);
            // The character length counts characters and not bytes, so it can be compared with the
            // n of a declared VARCHAR(n). IS DISTINCT FROM also keeps rows whose system flag is
            // null, which a plain <> would drop.
            st.setSql(QStringLiteral("SELECT RF.RDB$RELATION_NAME, RF.RDB$FIELD_NAME, F.RDB$FIELD_TYPE, "
                                     "F.RDB$CHARACTER_LENGTH, RF.RDB$FIELD_POSITION, F.RDB$FIELD_SCALE, "
                                     "F.RDB$FIELD_PRECISION FROM RDB$RELATION_FIELDS RF "
                                     "JOIN RDB$FIELDS F ON F.RDB$FIELD_NAME = RF.RDB$FIELD_SOURCE "
                                     "WHERE RF.RDB$SYSTEM_FLAG IS DISTINCT FROM 1"));
            for (st.execQuery(); !st.eof(); st.next()) {
                const QString key = st.field(0).asString().trimmed().toUpper() + QLatin1Char('.') +
                                    st.field(1).asString().trimmed().toUpper();
                c.fieldInfo.insert(key, Catalogue::FieldInfo{int(st.field(2).asInt64()), int(st.field(3).asInt64()),
                                                             int(st.field(4).asInt64()), int(st.field(5).asInt64()),
                                                             int(st.field(6).asInt64())});
            }
        }
        c.keyedRelations = toSet(readNames(db, tr,
                                           QStringLiteral("SELECT RDB$RELATION_NAME FROM RDB$RELATION_CONSTRAINTS "
                                                          "WHERE RDB$CONSTRAINT_TYPE = 'PRIMARY KEY'")));
        // A row reads INDEX.TABLE: the part before the first dot becomes the key, the rest the
        // table.
        for (const QString& row : readNames(db, tr, QStringLiteral("SELECT RDB$INDEX_NAME, RDB$RELATION_NAME FROM RDB$INDICES"), 2))
            c.indexes.insert(row.section(QLatin1Char('.'), 0, 0), row.section(QLatin1Char('.'), 1));
        c.generators = toSet(readNames(db, tr, QStringLiteral("SELECT RDB$GENERATOR_NAME FROM RDB$GENERATORS")));
        // Procedures inside packages are left out, because one of them with the same name must not
        // make a missing standalone procedure look present.
        c.procedures = toSet(readNames(
            db, tr, QStringLiteral("SELECT RDB$PROCEDURE_NAME FROM RDB$PROCEDURES WHERE RDB$PACKAGE_NAME IS NULL")));
        c.exceptions = toSet(readNames(db, tr, QStringLiteral("SELECT RDB$EXCEPTION_NAME FROM RDB$EXCEPTIONS")));
        c.triggers = toSet(readNames(db, tr, QStringLiteral("SELECT RDB$TRIGGER_NAME FROM RDB$TRIGGERS")));
    } catch (...) {
        tr.forceEnd();
        throw;
    }
    tr.commit();
    return c;
}

// One DDL statement in a transaction of its own, committed.
void runDdl(plat::Database& db, const QString& sql, bool paramCheck = true)
{
    // Firebird completes DDL at commit, so a statement that uses a new table or column has to come
    // after the commit of the one that made it.
    plat::Transaction tr(&db);
    tr.start();
    try {
        plat::Statement st(&db, &tr);
        // Must be set before the text. Procedure and trigger bodies write their variables with a
        // colon, which would otherwise be taken for bound parameters.
        st.paramCheck = paramCheck;
        st.setSql(sql);
        st.execQuery();
        st.close();
        tr.commit();
    } catch (...) {
        tr.forceEnd();
        throw;
    }
}

QString columnText(const ColumnDecl& c, bool forceNotNull)
{
    if (c.type.trimmed().isEmpty())
        throw plat::DbError(QStringLiteral("Tipo mancante per la colonna %1").arg(c.name));
    QString s = checkedIdentifier(c.name) + QLatin1Char(' ') + c.type.trimmed();
    // Firebird's grammar wants DEFAULT before NOT NULL.
    if (!c.defaultValue.trimmed().isEmpty()) s += QStringLiteral(" DEFAULT ") + c.defaultValue.trimmed();
    // forceNotNull serves the key columns of a new table, which must refuse nulls even when their
    // declaration doesn't say so.
    if (c.notNull || forceNotNull) s += QStringLiteral(" NOT NULL");
    return s;
}

QString nameList(const QStringList& names)
{
    QStringList out;
    for (const QString& n : names) out << checkedIdentifier(n);
    return out.join(QStringLiteral(", "));
}

QString keyClause(const TableDecl& t)
{
    QString s;
    // Without a declared name, the engine names the constraint itself.
    if (!t.primaryKeyName.trimmed().isEmpty())
        s = QStringLiteral("CONSTRAINT ") + checkedIdentifier(t.primaryKeyName.trimmed()) + QLatin1Char(' ');
    return s + QStringLiteral("PRIMARY KEY (") + nameList(t.primaryKey) + QLatin1Char(')');
}

// The table's columns without repeated names (the first declaration wins).
std::vector<ColumnDecl> distinctColumns(const TableDecl& t)
{
    std::vector<ColumnDecl> out;
    QSet<QString> seen;
    for (const ColumnDecl& c : t.columns) {
        // The checked name is in upper case, so Codice and CODICE count as one column.
        const QString n = checkedIdentifier(c.name);
        if (seen.contains(n)) continue;
        seen.insert(n);
        out.push_back(c);
    }
    return out;
}

void checkNames(const Schema& schema)
{
    // Every name is checked before the first statement runs, so that an
    // invalid declaration changes nothing.
    for (const TableDecl& t : schema.tables()) {
        checkedIdentifier(t.name);
        for (const ColumnDecl& c : t.columns) checkedIdentifier(c.name);
        for (const QString& k : t.primaryKey) checkedIdentifier(k);
        if (!t.primaryKeyName.trimmed().isEmpty()) checkedIdentifier(t.primaryKeyName.trimmed());
        for (const IndexDecl& i : t.indexes) {
            checkedIdentifier(i.name);
            // Columns are required even for an index on an expression: its DDL doesn't use them,
            // but the message about duplicated keys lists them.
            if (i.columns.isEmpty())
                throw plat::DbError(QStringLiteral("Indice %1 senza colonne").arg(i.name));
            for (const QString& c : i.columns) checkedIdentifier(c);
        }
    }
    for (const GeneratorDecl& g : schema.generators()) checkedIdentifier(g.name);
    for (const ProcedureDecl& p : schema.procedures()) checkedIdentifier(p.name);
    for (const ObjectDecl& o : schema.objects()) {
        checkedIdentifier(o.name);
        if (o.kind != ObjectDecl::Kind::Trigger) continue;
        checkedIdentifier(o.table);
        for (const QString& c : o.columns) checkedIdentifier(c);
    }
}

// A key constraint gets an index of the constraint's name.
void keyCreated(Catalogue& cat, const TableDecl& t)
{
    cat.keyedRelations.insert(checkedIdentifier(t.name));
    // The index of an unnamed key gets a name chosen by the engine, which isn't known here and so
    // isn't recorded.
    if (!t.primaryKeyName.trimmed().isEmpty())
        cat.indexes.insert(checkedIdentifier(t.primaryKeyName.trimmed()), checkedIdentifier(t.name));
}

// ---- widening of existing columns

constexpr int kRdbChar = 14, kRdbVarchar = 37;
// These are codes of RDB$FIELD_TYPE. DECIMAL and NUMERIC columns can be stored under the same
// integer codes, so the scale is needed to tell them from whole numbers.
constexpr int kRdbSmallint = 7, kRdbInteger = 8, kRdbBigint = 16;

// W$ and 29 characters make 31, the longest name isPlainIdentifier accepts. The result depends on
// the column name alone, so a later run recognizes the work column left by an interrupted one.
QString workColumn(const QString& column) { return QStringLiteral("W$") + column.left(29); }

// The declared target: an integer type, or VARCHAR(n) with its length.
bool integerTarget(const QString& type)
{
    const QString t = type.trimmed().toUpper();
    return t == QLatin1String("INTEGER") || t == QLatin1String("SMALLINT") || t == QLatin1String("BIGINT");
}

// DECIMAL(p,s) or NUMERIC(p,s): precision and scale; false for any other.
bool scaledTarget(const QString& type, int& precision, int& scale)
{
    const QString t = type.trimmed().toUpper().remove(QLatin1Char(' '));
    int open = 0;
    if (t.startsWith(QLatin1String("DECIMAL("))) open = 8;
    else if (t.startsWith(QLatin1String("NUMERIC("))) open = 8;
    else return false;
    if (!t.endsWith(QLatin1Char(')'))) return false;
    // DECIMAL(15,2) has 13 characters; the 4 after the parenthesis are "15,2", giving precision 15
    // and scale 2. Blanks were removed before, so "numeric(15, 2)" reads the same. A type with one
    // number, such as DECIMAL(9), answers false.
    const QStringList parts = t.mid(open, t.size() - open - 1).split(QLatin1Char(','));
    if (parts.size() != 2) return false;
    bool ok1 = false, ok2 = false;
    precision = parts[0].toInt(&ok1);
    scale = parts[1].toInt(&ok2);
    return ok1 && ok2;
}

int varcharTarget(const QString& type)
{
    const QString t = type.trimmed().toUpper().remove(QLatin1Char(' '));
    // 0 stands for a type that isn't VARCHAR(n). widenColumn compares it with the stored length,
    // so such a target changes nothing.
    if (!t.startsWith(QLatin1String("VARCHAR(")) || !t.endsWith(QLatin1Char(')'))) return 0;
    bool ok = false;
    const int n = t.mid(8, t.size() - 9).toInt(&ok);
    return ok ? n : 0;
}

// Gives the first column of the first row as text and keeps two cases apart: without a row the
// result is a null QString, while a row whose field is null or empty gives an empty string that
// isn't null. Callers test isNull() to learn whether a row was found.
QString firstValue(plat::Database& db, const QString& sql)
{
    plat::Transaction tr(&db);
    tr.start();
    try {
        plat::Statement st(&db, &tr);
        st.setSql(sql);
        st.execQuery();
        const QString v = st.eof() ? QString() : st.field(0).asString();
        const bool none = st.eof();
        st.close();
        tr.commit();
        return none ? QString() : (v.isNull() ? QStringLiteral("") : v);
    } catch (...) {
        tr.forceEnd();
        throw;
    }
}

// A character column becomes an integer one. Each step commits on its own;
// the state between steps is told by which of the two columns exist, so a
// run that stopped half way is taken up again.
// A column that must hold a value (NOT NULL, or in the key) takes no blank
// either, and its work column is made NOT NULL before the old column goes;
// the key that went with the old column is added again by the applier.
void convertToInteger(plat::Database& db, Catalogue& cat, const QString& table, const ColumnDecl& c, bool required)
{
    const QString col = checkedIdentifier(c.name);
    const QString work = checkedIdentifier(workColumn(col));
    const QString colKey = table + QLatin1Char('.') + col;
    const QString workKey = table + QLatin1Char('.') + work;
    // Read before the old column is dropped, so that the converted one can be put back in the same
    // place.
    const int position = cat.fieldInfo.value(colKey).position;

    // Every stored value must be a whole number (or blank, where the column
    // may hold none) before anything changes.
    const QString bad = firstValue(db, QStringLiteral("SELECT FIRST 1 COALESCE(") + col + QStringLiteral(", '') FROM ") +
                                           table + QStringLiteral(" WHERE ") +
                                           (required ? QStringLiteral("COALESCE(TRIM(") + col + QStringLiteral("), '') = '' OR ")
                                                     : QString()) +
                                           QLatin1Char('(') + col + QStringLiteral(" IS NOT NULL AND TRIM(") +
                                           col + QStringLiteral(") <> '' AND TRIM(") + col +
                                           QStringLiteral(") NOT SIMILAR TO '[0-9]{1,9}')"));
    // isNull() means that no row was refused; a refused blank arrives as an empty string and still
    // stops here. One to nine digits pass, so '42' and '000000045' are accepted, while '-5', '1.5'
    // and a number of ten digits raise the error with the column untouched.
    if (!bad.isNull())
        throw plat::DbError(QStringLiteral("La colonna %1 contiene il valore \"%2\", che non è un numero intero: "
                                           "il tipo %3 non è stato applicato")
                                .arg(colKey, bad, c.type.trimmed()));
    // A run taken up again finds the work column in the catalogue and goes on to fill it.
    if (!cat.fields.contains(workKey)) {
        runDdl(db, QStringLiteral("ALTER TABLE ") + table + QStringLiteral(" ADD ") + work + QLatin1Char(' ') +
                       c.type.trimmed());
        cat.fields.insert(workKey);
    }
    // ' 42 ' becomes 42 and a blank becomes NULL. The update can be repeated, because the old
    // column still holds its values until the drop below.
    runDdl(db, QStringLiteral("UPDATE ") + table + QStringLiteral(" SET ") + work + QStringLiteral(" = IIF(TRIM(") + col +
                   QStringLiteral(") = '', NULL, CAST(TRIM(") + col + QStringLiteral(") AS ") + c.type.trimmed() +
                   QStringLiteral("))"));
    // (A run taken up again may find the work column NOT NULL already.)
    if (required && firstValue(db, QStringLiteral("SELECT COALESCE(RDB$NULL_FLAG, 0) FROM RDB$RELATION_FIELDS WHERE "
                                                  "RDB$RELATION_NAME = '") + table + QStringLiteral("' AND RDB$FIELD_NAME = '") +
                                                  work + QLatin1Char('\'')) != QLatin1String("1"))
        runDdl(db, QStringLiteral("ALTER TABLE ") + table + QStringLiteral(" ALTER ") + work + QStringLiteral(" SET NOT NULL"));
    // The values are already committed in the work column. If the run stops after this drop, the
    // work column alone is left, and widenColumn takes that as the sign to do the rename.
    runDdl(db, QStringLiteral("ALTER TABLE ") + table + QStringLiteral(" DROP ") + col);
    cat.fields.remove(colKey);
    // The archive itself is asked whether the key went with the column. Taking the table out of
    // keyedRelations makes applySchema add the declared key once the columns are done.
    if (firstValue(db, QStringLiteral("SELECT FIRST 1 RDB$CONSTRAINT_NAME FROM RDB$RELATION_CONSTRAINTS WHERE "
                                      "RDB$RELATION_NAME = '") + table + QStringLiteral("' AND RDB$CONSTRAINT_TYPE = 'PRIMARY KEY'"))
            .isNull())
        cat.keyedRelations.remove(table);
    runDdl(db, QStringLiteral("ALTER TABLE ") + table + QStringLiteral(" ALTER COLUMN ") + work + QStringLiteral(" TO ") + col);
    cat.fields.remove(workKey);
    cat.fields.insert(colKey);
    // RDB$FIELD_POSITION counts from 0 and the POSITION clause from 1: the third column is stored
    // as 2 and goes back with POSITION 3.
    if (position >= 0)
        runDdl(db, QStringLiteral("ALTER TABLE ") + table + QStringLiteral(" ALTER COLUMN ") + col +
                       QStringLiteral(" POSITION ") + QString::number(position + 1));
}

// Brings an existing column to its declared type when it is narrower;
// true when something changed.
bool widenColumn(plat::Database& db, Catalogue& cat, const QString& table, const ColumnDecl& c, bool required)
{
    const QString col = checkedIdentifier(c.name);
    const QString colKey = table + QLatin1Char('.') + col;
    const QString workKey = table + QLatin1Char('.') + checkedIdentifier(workColumn(col));
    // When neither the column nor its work column exists, the answer is false and applySchema adds
    // the column in the usual way.
    if (!cat.fields.contains(colKey)) {
        // The old column was dropped after its values reached the work
        // column: only the rename is left.
        if (!cat.fields.contains(workKey)) return false;
        runDdl(db, QStringLiteral("ALTER TABLE ") + table + QStringLiteral(" ALTER COLUMN ") +
                       checkedIdentifier(workColumn(col)) + QStringLiteral(" TO ") + col);
        cat.fields.remove(workKey);
        cat.fields.insert(colKey);
        return true;
    }
    const Catalogue::FieldInfo info = cat.fieldInfo.value(colKey);
    const bool character = info.type == kRdbChar || info.type == kRdbVarchar;
    int precision = 0, scale = 0;
    if (!character && scaledTarget(c.type, precision, scale)) {
        // A scaled number with fewer decimals (or fewer integer digits)
        // than declared is altered in place; the engine keeps its values.
        const int oldScale = -info.scale;
        const bool scaled = info.scale < 0;
        // DECIMAL(9,2) is stored with scale -2, which gives 2 decimals and 7 integer digits.
        int oldInteger = info.precision - oldScale;
        // A plain integer column (a whole number of the engine's integer
        // types) becomes scaled the same way when its digits fit.
        if (!scaled && info.scale == 0 && (info.type == kRdbSmallint || info.type == kRdbInteger || info.type == kRdbBigint)) {
            // The most digits a value of the type can have: 5 for 32767, 10 for 2147483647, 19 for
            // a BIGINT. An INTEGER column can thus become NUMERIC(12,2), with 12 - 2 = 10 integer
            // digits, but stays as it is for NUMERIC(9,2), which leaves 7.
            oldInteger = info.type == kRdbSmallint ? 5 : info.type == kRdbInteger ? 10 : 19;
            if (precision - scale >= oldInteger) {
                runDdl(db, QStringLiteral("ALTER TABLE ") + table + QStringLiteral(" ALTER COLUMN ") + col +
                               QStringLiteral(" TYPE ") + c.type.trimmed());
                return true;
            }
            return false;
        }
        // Neither side of the decimal point may lose digits, and one side must gain. From
        // DECIMAL(9,2), with 7 integer digits, DECIMAL(12,4) is applied because it leaves 8, while
        // DECIMAL(10,4) isn't because it leaves 6.
        if (scaled && scale >= oldScale && precision - scale >= oldInteger &&
            (scale > oldScale || precision > info.precision)) {
            runDdl(db, QStringLiteral("ALTER TABLE ") + table + QStringLiteral(" ALTER COLUMN ") + col +
                           QStringLiteral(" TYPE ") + c.type.trimmed());
            return true;
        }
        // A floating-point column ends here too and keeps its type.
        return false;
    }
    // Past this point the column is CHAR or VARCHAR; other columns keep their type unless the
    // target was a scaled number, handled above.
    if (!character) return false;
    if (integerTarget(c.type)) {
        convertToInteger(db, cat, table, c, required);
        return true;
    }
    const int length = varcharTarget(c.type);
    // The length decides, not the type: CHAR(10) declared as VARCHAR(20) is altered, but declared
    // as VARCHAR(10) it stays CHAR(10). A shorter declaration never cuts a column.
    if (length > info.length) {
        runDdl(db, QStringLiteral("ALTER TABLE ") + table + QStringLiteral(" ALTER COLUMN ") + col +
                       QStringLiteral(" TYPE VARCHAR(") + QString::number(length) + QLatin1Char(')'));
        return true;
    }
    return false;
}

// Whether two rows of the table share a key of the given columns, as the
// engine's unique index compares them: NULL equals NULL in a key, and only
// rows whose key is NULL in every column never clash.
bool hasDuplicateKeys(plat::Database& db, const QString& table, const QStringList& columns,
                      const QString& expression = QString())
{
    // For an index on an expression, its value is what gets grouped, the columns play no part, and
    // rows where it is null are left out.
    if (!expression.isEmpty())
        return !firstValue(db, QStringLiteral("SELECT FIRST 1 1 FROM ") + table + QStringLiteral(" WHERE (") + expression +
                                   QStringLiteral(") IS NOT NULL GROUP BY ") + expression +
                                   QStringLiteral(" HAVING COUNT(*) > 1"))
                    .isNull();
    // For columns A and B the filter is NOT (A IS NULL AND B IS NULL). Two rows (1, NULL) fall
    // into one group and count as duplicates; two rows (NULL, NULL) are filtered out.
    QStringList allNull;
    for (const QString& c : columns) allNull << checkedIdentifier(c) + QStringLiteral(" IS NULL");
    return !firstValue(db, QStringLiteral("SELECT FIRST 1 1 FROM ") + table + QStringLiteral(" WHERE NOT (") +
                               allNull.join(QStringLiteral(" AND ")) + QStringLiteral(") GROUP BY ") + nameList(columns) +
                               QStringLiteral(" HAVING COUNT(*) > 1"))
                .isNull();
}

} // namespace

SchemaChanges applySchema(plat::Database& db, const Schema& schema)
{
    checkNames(schema);
    SchemaChanges changes;
    Catalogue cat = readCatalogue(db);

    for (const TableDecl& t : schema.tables()) {
        const QString table = checkedIdentifier(t.name);
        const std::vector<ColumnDecl> columns = distinctColumns(t);
        QSet<QString> keyColumns;
        for (const QString& k : t.primaryKey) keyColumns.insert(checkedIdentifier(k));

        // A new table gets its columns and key in one statement. Preparation steps and widening
        // are for tables that already exist, so they don't run here.
        if (!cat.relations.contains(table)) {
            if (columns.empty()) continue;  // nothing to create a table from
            QStringList parts;
            for (const ColumnDecl& c : columns)
                parts << columnText(c, keyColumns.contains(checkedIdentifier(c.name)));
            if (!t.primaryKey.isEmpty()) parts << keyClause(t);
            runDdl(db, QStringLiteral("CREATE TABLE ") + table + QStringLiteral(" (") +
                           parts.join(QStringLiteral(", ")) + QLatin1Char(')'));
            cat.relations.insert(table);
            for (const ColumnDecl& c : columns) cat.fields.insert(table + QLatin1Char('.') + checkedIdentifier(c.name));
            if (!t.primaryKey.isEmpty()) keyCreated(cat, t);
            changes.createdTables << table;
        } else {
            for (const PreparazioneTabella& step : t.prepareExisting) {
                // Steps run before the columns, key and indexes, so they can put right stored rows
                // that those would reject. A step that returns no lines is taken to have changed
                // nothing and the catalogue isn't read again, so a step that creates objects must
                // return a line.
                const QStringList lines = step(db);
                if (lines.isEmpty()) continue;
                // These lines go into the result alone; unlike the index messages below, they
                // aren't written to the log table here.
                changes.maintenanceLines << lines;
                // The step may have made what it needed (a generator, the log).
                cat = readCatalogue(db);
            }
            for (const ColumnDecl& c : columns) {
                const QString col = checkedIdentifier(c.name);
                const QString key = table + QLatin1Char('.') + col;
                // A key column counts as required even when its declaration allows nulls. If
                // widenColumn answers false, the column goes on to the next test and is added when
                // the archive lacks it.
                if (c.widenExisting && widenColumn(db, cat, table, c, c.notNull || keyColumns.contains(col))) {
                    changes.widenedColumns << key;
                    continue;
                }
                if (cat.fields.contains(key)) continue;
                // NOT NULL isn't forced on key columns here, because the key step below sets it
                // before adding the key.
                runDdl(db, QStringLiteral("ALTER TABLE ") + table + QStringLiteral(" ADD ") + columnText(c, false));
                cat.fields.insert(key);
                changes.addedColumns << key;
            }
            // A table that already has a primary key keeps it, whatever columns are declared. The
            // step also runs after convertToInteger when the old key went with the dropped column.
            if (!t.primaryKey.isEmpty() && !cat.keyedRelations.contains(table)) {
                // The engine keys only columns that take no NULL.
                for (const QString& k : t.primaryKey)
                    if (firstValue(db, QStringLiteral("SELECT COALESCE(RDB$NULL_FLAG, 0) FROM RDB$RELATION_FIELDS WHERE "
                                                      "RDB$RELATION_NAME = '") + table +
                                           QStringLiteral("' AND RDB$FIELD_NAME = '") + checkedIdentifier(k) +
                                           QLatin1Char('\'')) != QLatin1String("1"))
                        runDdl(db, QStringLiteral("ALTER TABLE ") + table + QStringLiteral(" ALTER ") + checkedIdentifier(k) +
                                       QStringLiteral(" SET NOT NULL"));
                // Stored rows that repeat the key make this statement fail; the exception ends
                // applySchema, with the earlier statements already committed.
                runDdl(db, QStringLiteral("ALTER TABLE ") + table + QStringLiteral(" ADD ") + keyClause(t));
                keyCreated(cat, t);
                changes.addedKeys << table;
            }
        }
    }

    // Indexes after every table and column exists.
    for (const TableDecl& t : schema.tables()) {
        const QString table = checkedIdentifier(t.name);
        // The table is missing here when it was declared without columns and the archive doesn't
        // have it; its indexes are then skipped without an error.
        if (!cat.relations.contains(table)) continue;
        for (const IndexDecl& i : t.indexes) {
            const QString name = checkedIdentifier(i.name);
            if (cat.indexes.contains(name)) {
                // Index names are global: one of another table is a clash,
                // never an index already made.
                if (cat.indexes.value(name) != table)
                    throw plat::DbError(QStringLiteral("L'indice %1 della tabella %2 esiste già sulla tabella %3")
                                            .arg(name, table, cat.indexes.value(name)));
                // An index of this name on this table counts as done, without a comparison of its
                // columns, direction or uniqueness.
                continue;
            }
            // Uniqueness is a parameter and not read from the declaration, since the fallback for
            // duplicated rows builds the same index as a plain one.
            const auto indexSql = [&](bool unique) {
                QString sql = QStringLiteral("CREATE ");
                if (unique) sql += QStringLiteral("UNIQUE ");
                if (i.descending) sql += QStringLiteral("DESCENDING ");
                sql += QStringLiteral("INDEX ") + name + QStringLiteral(" ON ") + table;
                if (!i.expression.isEmpty()) return sql + QStringLiteral(" COMPUTED BY (") + i.expression + QLatin1Char(')');
                return sql + QStringLiteral(" (") + nameList(i.columns) + QLatin1Char(')');
            };
            // Looking for duplicates means grouping the table's rows, so it is done just for
            // unique indexes that declare a way to deal with them. The others are created
            // directly, and the engine reports repeated keys.
            if (!i.unique || (!i.mergeDuplicates && !i.plainWhenDuplicated)) {
                runDdl(db, indexSql(i.unique));
            } else if (!hasDuplicateKeys(db, table, i.columns, i.expression)) {
                runDdl(db, indexSql(true));
            } else {
                if (i.mergeDuplicates) {
                    // The merge works on the archive and returns a line that tells what it did; an
                    // empty one means that there is nothing to log.
                    const QString done = i.mergeDuplicates(db);
                    if (!done.isEmpty()) {
                        // Writing the log calls applySchema again for the log table. That schema
                        // has no indexes or preparation steps, so the nested call writes no log
                        // line of its own and the nesting ends there.
                        ScriviLogManutenzione(db, table, done);
                        changes.maintenanceLines << done;
                    }
                }
                // The rows are checked again, because the merge may have left duplicates or none
                // may have been declared.
                if (!hasDuplicateKeys(db, table, i.columns, i.expression)) {
                    runDdl(db, indexSql(true));
                } else if (i.plainWhenDuplicated) {
                    // The plain index takes the declared name, so the next run finds it and
                    // doesn't try for a unique one again.
                    runDdl(db, indexSql(false));
                    const QString line =
                        QStringLiteral("Indice %1 creato non univoco: la tabella %2 contiene righe con la stessa chiave (%3)")
                            .arg(name, table, i.columns.join(QStringLiteral(", ")));
                    ScriviLogManutenzione(db, table, line);
                    changes.maintenanceLines << line;
                } else {
                    runDdl(db, indexSql(true));  // fails with the engine's own report
                }
            }
            cat.indexes.insert(name, table);
            changes.createdIndexes << name;
        }
    }

    for (const GeneratorDecl& g : schema.generators()) {
        const QString name = checkedIdentifier(g.name);
        if (cat.generators.contains(name)) continue;
        runDdl(db, QStringLiteral("CREATE SEQUENCE ") + name);
        cat.generators.insert(name);
        changes.createdGenerators << name;
        // Reached just for a generator made in this run: one found in the archive keeps its
        // current count, since resetting it could hand out numbers already used.
        if (g.startValue != 0)
            runDdl(db, QStringLiteral("SET GENERATOR ") + name + QStringLiteral(" TO ") + QString::number(g.startValue));
    }

    // One loop serves two kinds at different moments: exceptions come before the procedures that
    // may raise them, and triggers come last because they may use both.
    const auto createObjects = [&](ObjectDecl::Kind kind) {
        for (const ObjectDecl& o : schema.objects()) {
            if (o.kind != kind) continue;
            const QString name = checkedIdentifier(o.name);
            QSet<QString>& made = kind == ObjectDecl::Kind::Trigger ? cat.triggers : cat.exceptions;
            if (made.contains(name)) continue;
            if (kind == ObjectDecl::Kind::Trigger) {
                const QString table = checkedIdentifier(o.table);
                // A trigger whose table or columns are missing is passed over without an error and
                // isn't recorded as made, so a later run can create it once they exist.
                if (!cat.relations.contains(table)) continue;
                if (std::any_of(o.columns.begin(), o.columns.end(), [&](const QString& c) {
                        return !cat.fields.contains(table + QLatin1Char('.') + checkedIdentifier(c));
                    }))
                    continue;
            }
            if (o.ddl.trimmed().isEmpty()) throw plat::DbError(QStringLiteral("Testo mancante per l'oggetto %1").arg(name));
            // The text runs as declared, and its own object name isn't compared with `name`. The
            // two must agree, or the next run looks for one name, misses the object and tries to
            // create it again.
            runDdl(db, o.ddl, false);
            made.insert(name);
            (kind == ObjectDecl::Kind::Trigger ? changes.createdTriggers : changes.createdExceptions) << name;
        }
    };
    createObjects(ObjectDecl::Kind::Exception);
    for (const ProcedureDecl& p : schema.procedures()) {
        const QString name = checkedIdentifier(p.name);
        // A procedure found in the archive keeps its stored body, so a changed text in the
        // declaration has no effect on it.
        if (cat.procedures.contains(name)) continue;
        if (p.ddl.trimmed().isEmpty())
            throw plat::DbError(QStringLiteral("Testo mancante per la procedura %1").arg(name));
        // Procedures are created in the order of their declaration, so one that calls another must
        // be declared after it.
        runDdl(db, p.ddl, false);
        cat.procedures.insert(name);
        changes.createdProcedures << name;
    }
    createObjects(ObjectDecl::Kind::Trigger);
    return changes;
}

} // namespace warf
