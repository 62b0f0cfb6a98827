#include "platform/db/Statement.h"

#include "platform/db/IdleEnd.h"

#include "platform/data/Decimal.h"
#include "platform/db/FbApi.h"

#include <ibase.h>

#include <QRegularExpression>
#include <QSet>
#include <algorithm>
#include <cmath>
#include <cstring>

namespace plat {

using namespace Firebird;

// ---------------------------------------------------------------- parsing

ParsedSql parseSqlParams(const QString& sql, bool paramCheck)
{
    ParsedSql r;
    static const QRegularExpression procedural(
        QStringLiteral("^\\s*((CREATE|ALTER|RECREATE)(\\s+OR\\s+ALTER)?\\s+(PROCEDURE|TRIGGER|FUNCTION|PACKAGE)"
                       "|EXECUTE\\s+BLOCK)"),
        QRegularExpression::CaseInsensitiveOption);
    // The input parameters of a block are named in its header alone,
    // "EXECUTE BLOCK (ID BIGINT = :ID) AS ...": the header's names become
    // "?" marks, the body (where ":NAME" reads a variable) is left alone.
    static const QRegularExpression blocco(QStringLiteral("^\\s*EXECUTE\\s+BLOCK\\s*\\("),
                                           QRegularExpression::CaseInsensitiveOption);
    if (paramCheck) {
        const QRegularExpressionMatch m = blocco.match(sql);
        if (m.hasMatch()) {
            int livello = 0, fine = -1;
            for (int i = int(m.capturedEnd()) - 1; i < int(sql.size()) && fine < 0; ++i) {
                if (sql[i] == QLatin1Char('(')) ++livello;
                else if (sql[i] == QLatin1Char(')') && --livello == 0) fine = i;
            }
            if (fine > 0) {
                const int inizio = int(m.capturedEnd()) - 1;
                ParsedSql testata = parseSqlParams(sql.mid(inizio, fine - inizio + 1), true);
                r.text = sql.left(inizio) + testata.text + sql.mid(fine + 1);
                r.names = testata.names;
                return r;
            }
        }
    }
    if (!paramCheck || procedural.match(sql).hasMatch()) {
        r.text = sql;
        return r;
    }
    const int n = int(sql.size());
    r.text.reserve(n);
    for (int i = 0; i < n; ++i) {
        QChar c = sql[i];
        if (c == QLatin1Char('\'') || c == QLatin1Char('"')) {
            int j = i + 1;
            while (j < n) {
                if (sql[j] == c) {
                    if (j + 1 < n && sql[j + 1] == c) { j += 2; continue; }
                    break;
                }
                ++j;
            }
            r.text += sql.mid(i, j - i + 1);
            i = j;
        } else if (c == QLatin1Char('-') && i + 1 < n && sql[i + 1] == QLatin1Char('-')) {
            int j = sql.indexOf(QLatin1Char('\n'), i);
            if (j < 0) j = n - 1;
            r.text += sql.mid(i, j - i + 1);
            i = j;
        } else if (c == QLatin1Char('/') && i + 1 < n && sql[i + 1] == QLatin1Char('*')) {
            int j = sql.indexOf(QStringLiteral("*/"), i + 2);
            j = j < 0 ? n - 1 : j + 1;
            r.text += sql.mid(i, j - i + 1);
            i = j;
        } else if (c == QLatin1Char(':') && i + 1 < n &&
                   (sql[i + 1].isLetter() || sql[i + 1] == QLatin1Char('_'))) {
            int j = i + 1;
            while (j < n && (sql[j].isLetterOrNumber() || sql[j] == QLatin1Char('_') || sql[j] == QLatin1Char('$'))) ++j;
            r.names << sql.mid(i + 1, j - i - 1).toUpper();
            r.text += QLatin1Char('?');
            i = j - 1;
        } else {
            r.text += c;
        }
    }
    return r;
}

// ---------------------------------------------------------------- helpers

namespace {

int bytesPerChar(unsigned charSet)
{
    switch (charSet) {
    case 4: return 4;   // UTF8
    case 3: return 3;   // UNICODE_FSS
    default: return 1;
    }
}

FieldType typeOf(unsigned sqlType, int scale, unsigned subType)
{
    switch (sqlType) {
    case SQL_SHORT: return scale < 0 ? FieldType::Numeric : FieldType::SmallInt;
    case SQL_LONG: return scale < 0 ? FieldType::Numeric : FieldType::Integer;
    case SQL_INT64: return scale < 0 ? FieldType::Numeric : FieldType::BigInt;
    case SQL_FLOAT: return FieldType::Float;
    case SQL_DOUBLE: case SQL_D_FLOAT: return FieldType::Double;
    case SQL_TEXT: return FieldType::FixedText;
    case SQL_VARYING: return FieldType::Text;
    case SQL_TYPE_DATE: return FieldType::Date;
    case SQL_TYPE_TIME: return FieldType::Time;
    case SQL_TIMESTAMP: return FieldType::Timestamp;
    case SQL_BLOB: return subType == 1 ? FieldType::Memo : FieldType::Blob;
    case SQL_BOOLEAN: return FieldType::Boolean;
    default: return FieldType::Unknown;
    }
}

using fb::decodeDate;
using fb::decodeTime;
using fb::encodeDate;
using fb::encodeTime;

// A scaled integer as read: exact (see numericVariant).
QVariant scaled(qint64 v, int scale) { return numericVariant(v, -scale); }

// A blob handle that is cancelled (when still open) and released on every
// way out of the scope, a failed segment included.
class BlobHandle {
public:
    explicit BlobHandle(IBlob* b) : b_(b) {}
    ~BlobHandle()
    {
        if (!b_) return;
        try {
            fb::Status st;
            b_->cancel(&st);  // cancel releases the handle
        } catch (const FbException&) {
            b_->release();
        }
    }
    BlobHandle(const BlobHandle&) = delete;
    BlobHandle& operator=(const BlobHandle&) = delete;
    IBlob* operator->() const { return b_; }
    // Closes the blob (keeping what was written); the handle is gone after.
    void close()
    {
        fb::Status st;
        b_->close(&st);
        b_ = nullptr;
    }
private:
    IBlob* b_;
};

QByteArray readBlob(IAttachment* att, ITransaction* tra, ISC_QUAD id)
{
    fb::Status st;
    BlobHandle blob(att->openBlob(&st, tra, &id, 0, nullptr));
    QByteArray out;
    char buf[32768];
    for (;;) {
        unsigned len = 0;
        int r = blob->getSegment(&st, sizeof buf, buf, &len);
        if (r == IStatus::RESULT_NO_DATA) break;
        out.append(buf, int(len));
    }
    blob.close();
    return out;
}

ISC_QUAD writeBlob(IAttachment* att, ITransaction* tra, const QByteArray& data)
{
    fb::Status st;
    ISC_QUAD id;
    BlobHandle blob(att->createBlob(&st, tra, &id, 0, nullptr));
    const int chunk = 32000;
    for (int pos = 0; pos < data.size(); pos += chunk) {
        int len = std::min(chunk, int(data.size()) - pos);
        blob->putSegment(&st, unsigned(len), data.constData() + pos);
    }
    blob.close();
    return id;
}

// Releases a metadata interface or builder at the end of the scope.
template <class T>
class Released {
public:
    explicit Released(T* p = nullptr) : p_(p) {}
    ~Released() { if (p_) p_->release(); }
    Released(const Released&) = delete;
    Released& operator=(const Released&) = delete;
    void reset(T* p) { if (p_) p_->release(); p_ = p; }
    T* get() const { return p_; }
    T* operator->() const { return p_; }
private:
    T* p_;
};

// The longest text a message can carry as VARCHAR: its length travels in 16
// bits and the engine takes at most 32,765 bytes. Longer texts reach only
// blob parameters.
constexpr qsizetype kMaxVaryingBytes = 32765;

// A text up to this many bytes for a text blob of UTF-8 travels as VARCHAR
// in UTF-8: the engine makes the blob from the message (on the record's
// own page when it fits there), the same bytes as the client's blob of the
// text would hold, without the client's create, put and close. A longer
// text, bytes, or a blob of another kind or character set is written as a
// blob by the client.
constexpr qsizetype kTextAsBlobBytes = 4096;
constexpr unsigned kCharSetUtf8 = 4;

bool isTemporalType(unsigned t) { return t == SQL_TYPE_DATE || t == SQL_TYPE_TIME || t == SQL_TIMESTAMP; }

// Values bound as NULL: no value, an empty date or time, and blank text for
// a date or time parameter (what an empty date edit gives).
bool boundAsNull(const QVariant& v, unsigned describedType)
{
    if (v.isNull() || !v.isValid()) return true;
    switch (v.typeId()) {
    case QMetaType::QDate: return !v.toDate().isValid();
    case QMetaType::QTime: return !v.toTime().isValid();
    case QMetaType::QDateTime: return !v.toDateTime().isValid();
    case QMetaType::QString: return isTemporalType(describedType) && v.toString().trimmed().isEmpty();
    default: return false;
    }
}

// Whether the text is its own upper-case folding (QString::isUpper), read
// without the character tables while it is plain ASCII, as names are.
bool maiuscolo(const QString& s)
{
    for (const QChar c : s) {
        const char16_t u = c.unicode();
        if (u >= 0x80) return s.isUpper();
        if (u >= u'a' && u <= u'z') return false;
    }
    return true;
}

} // namespace

// ---------------------------------------------------------------- input message

// The input of a prepared statement: the engine's description of its
// parameters, and the message our values travel in. Each parameter takes
// the type of its value (an integer as BIGINT, a text as VARCHAR in UTF-8,
// a Decimal as a BIGINT of its scale, ...) and the engine converts it to
// the parameter's own. The message and its buffer serve every execution
// whose values fit them: a null fits any slot (only its indicator is set),
// a text fits a VARCHAR slot at least as long. Otherwise the message is
// built again from the description before the values are written.
struct Statement::Prepared {
    struct Slot {
        unsigned type = 0;
        unsigned length = 0;
        int scale = 0;
        unsigned charSet = 0;
        unsigned offset = 0;
        unsigned nullOffset = 0;
    };
    unsigned kind = 0;                      // isc_info_sql_stmt_*
    IMessageMetadata* described = nullptr;  // as the engine describes the parameters
    unsigned count = 0;
    std::vector<unsigned> describedType;    // without the null flag
    std::vector<unsigned> describedLength;
    std::vector<unsigned> describedCharSet;
    std::vector<int> describedSubType;
    IMessageMetadata* built = nullptr;      // the message for our values; null until needed
    std::vector<Slot> layout;               // of `built`
    std::vector<unsigned char> buf;
    // Per execution, kept to spare allocations: the value, whether it is
    // bound as NULL, the UTF-8 text of a text value, and the slot it needs.
    std::vector<const QVariant*> values;
    std::vector<char> nulls;
    std::vector<QByteArray> texts;
    std::vector<Slot> wanted;
    // The positions of the text's marks in the order of their names, so
    // that the values bound by name are found by one ordered walk of them
    // beside the statement's own (ordered) values, not by a search per mark.
    std::vector<unsigned> byName;
    // The status that the executions, the fetches and the cursor's close
    // report through: made once for the preparation, not at every call.
    // Each call clears it first, and a failure raised from it carries a
    // copy of its own, so that the one object serves call after call.
    fb::Status status;

    Prepared() = default;
    Prepared(const Prepared&) = delete;
    Prepared& operator=(const Prepared&) = delete;
    ~Prepared()
    {
        if (built) built->release();
        if (described) described->release();
    }

    bool isSelect() const { return kind == isc_info_sql_stmt_select || kind == isc_info_sql_stmt_select_for_upd; }
    // A select that locks the rows it reads ("WITH LOCK", which the engine
    // types as a plain select), or a selectable block, which may write
    // before it returns its rows: either keeps a transaction that ends when
    // idle open as a write does.
    bool locks = false;

    // Builds the message for the slots in `wanted` (a slot of type 0 keeps
    // the described type).
    void build(ThrowStatusWrapper* st)
    {
        Released<IMetadataBuilder> b(described->getBuilder(st));
        for (unsigned i = 0; i < count; ++i) {
            const Slot& w = wanted[i];
            if (w.type == 0) continue;
            b->setType(st, i, w.type);
            b->setLength(st, i, w.length);
            b->setScale(st, i, w.scale);
            b->setSubType(st, i, 0);
            if (w.type == SQL_VARYING) b->setCharSet(st, i, w.charSet);
        }
        IMessageMetadata* m = b->getMetadata(st);
        if (built) built->release();
        built = m;
        layout.assign(count, Slot{});
        for (unsigned i = 0; i < count; ++i) {
            Slot& s = layout[i];
            s.type = built->getType(st, i) & ~1u;
            s.length = built->getLength(st, i);
            s.scale = built->getScale(st, i);
            s.charSet = built->getCharSet(st, i);
            s.offset = built->getOffset(st, i);
            s.nullOffset = built->getNullOffset(st, i);
        }
        buf.assign(built->getMessageLength(st), 0);
    }
};

// ---------------------------------------------------------------- Statement

Statement::Statement(Database* db, Transaction* tr) : db_(db), tr_(tr) {}

Statement::~Statement()
{
    idle_detail::statementGone(this);
    try {
        unprepare();
    } catch (...) {
    }
}

void Statement::setDatabase(Database* db)
{
    if (db == db_) return;
    unprepare();
    db_ = db;
}

void Statement::setTransaction(Transaction* tr)
{
    if (tr == tr_) return;
    close();
    tr_ = tr;
}

Transaction* Statement::transaction() const
{
    if (tr_) return tr_;
    return db_ ? db_->defaultTransaction : nullptr;
}

void Statement::setSql(const QString& sql)
{
    if (stmt_ && sql == preparedSql_) {
        // Back to the prepared text (or never left it): the preparation
        // serves again. A cursor open on the same text stays open.
        if (sql_ != sql) close();
        sql_ = sql;
        return;
    }
    if (stmt_ && !sql.isEmpty() && preparedSql_.startsWith(sql)) {
        // The start of the prepared text: a list composed again, whose sort
        // is added back before it runs. The preparation is kept until the
        // next prepare, which reuses it when the text is whole again.
        close();
        sql_ = sql;
        return;
    }
    unprepare();
    positional_.clear();   // positions of another text
    sql_ = sql;
}

const std::vector<FieldDef>& Statement::fieldDefs() const
{
    static const std::vector<FieldDef> nessuna;
    return stmt_ && preparedSql_ != sql_ ? nessuna : defs_;
}

void Statement::setParam(const QString& name, const QVariant& value)
{
    // Names are mostly written in capitals already: no copy folded for them.
    const QString nome = maiuscolo(name) ? name : name.toUpper();
    values_[nome] = value;
    // A value by name replaces one bound by position for the same mark.
    for (size_t i = 0; i < positional_.size() && i < size_t(parsed_.names.size()); ++i)
        if (positional_[i] && parsed_.names[qsizetype(i)] == nome) positional_[i].reset();
}

void Statement::setParamAt(int position, const QVariant& value)
{
    if (position < 0) throw DbError(QStringLiteral("Posizione di parametro non valida: %1").arg(position));
    if (size_t(position) >= positional_.size()) positional_.resize(size_t(position) + 1);
    positional_[size_t(position)] = value;
}

void Statement::setParams(const std::vector<std::pair<QString, QVariant>>& values)
{
    bool inOrdine = uniqueNames_ && prepared() && values.size() == size_t(parsed_.names.size());
    for (size_t i = 0; inOrdine && i < values.size(); ++i)
        inOrdine = values[i].first == parsed_.names[qsizetype(i)] ||
                   values[i].first.compare(parsed_.names[qsizetype(i)], Qt::CaseInsensitive) == 0;
    if (!inOrdine) {
        for (const auto& [nome, valore] : values) setParam(nome, valore);
        return;
    }
    if (positional_.size() < values.size()) positional_.resize(values.size());
    for (size_t i = 0; i < values.size(); ++i) positional_[i] = values[i].second;
}

QVariant Statement::param(const QString& name) const
{
    auto it = values_.find(name.toUpper());
    return it == values_.end() ? QVariant() : it->second;
}

QStringList Statement::paramNames()
{
    // Parsed apart when not prepared: the kept preparation's parse stays its own.
    const ParsedSql parsed = prepared() ? parsed_ : parseSqlParams(sql_, paramCheck);
    QStringList unique;
    for (const QString& n : parsed.names)
        if (!unique.contains(n)) unique << n;
    return unique;
}

void Statement::prepare()
{
    if (prepared()) return;
    if (stmt_) unprepare();   // kept for a text that did not come back
    if (!db_) throw DbError(QStringLiteral("Istruzione senza database"));
    Transaction* tr = transaction();
    if (!tr) throw DbError(QStringLiteral("Istruzione senza transazione"));
    if (tr->database() != db_) throw DbError(QStringLiteral("La transazione appartiene a un altro database"));
    tr->startIfNeeded();
    parsed_ = parseSqlParams(sql_, paramCheck);
    uniqueNames_ = QSet<QString>(parsed_.names.begin(), parsed_.names.end()).size() == parsed_.names.size();
    QByteArray text = parsed_.text.toUtf8();
    IAttachment* att = db_->attachment();
    fb::guarded([&] {
        fb::Status st;
        stmt_ = att->prepare(&st, tr->handle(), 0, text.constData(), unsigned(db_->sqlDialect),
                             IStatement::PREPARE_PREFETCH_METADATA);
    });
    preparedSql_ = sql_;
    preparedOn_ = db_->attachmentNumber();
    auto pr = std::make_unique<Prepared>();
    pr->byName.resize(size_t(parsed_.names.size()));
    for (unsigned i = 0; i < pr->byName.size(); ++i) pr->byName[i] = i;
    std::sort(pr->byName.begin(), pr->byName.end(),
              [this](unsigned a, unsigned b) { return parsed_.names[qsizetype(a)] < parsed_.names[qsizetype(b)]; });
    try {
        buildOutput();
        fb::guarded([&] {
            fb::Status st;
            pr->kind = stmt_->getType(&st);
            static const QRegularExpression conBlocco(QStringLiteral("\\bWITH\\s+LOCK\\b"),
                                                      QRegularExpression::CaseInsensitiveOption);
            static const QRegularExpression blocco(QStringLiteral("^\\s*EXECUTE\\s+BLOCK\\b"),
                                                   QRegularExpression::CaseInsensitiveOption);
            pr->locks = pr->kind == isc_info_sql_stmt_select_for_upd ||
                        (parsed_.text.contains(QLatin1String("LOCK"), Qt::CaseInsensitive) &&
                         conBlocco.match(parsed_.text).hasMatch()) ||
                        blocco.match(parsed_.text).hasMatch();
            pr->described = stmt_->getInputMetadata(&st);
            pr->count = pr->described->getCount(&st);
            for (unsigned i = 0; i < pr->count; ++i) {
                pr->describedType.push_back(pr->described->getType(&st, i) & ~1u);
                pr->describedLength.push_back(pr->described->getLength(&st, i));
                pr->describedCharSet.push_back(pr->described->getCharSet(&st, i));
                pr->describedSubType.push_back(pr->described->getSubType(&st, i));
            }
        });
    } catch (...) {
        unprepare();
        throw;
    }
    prep_ = std::move(pr);
}

QString Statement::plan(bool detailed)
{
    prepare();
    QString r;
    fb::guarded([&] {
        fb::Status st;
        const char* p = stmt_->getPlan(&st, detailed ? FB_TRUE : FB_FALSE);
        r = p ? QString::fromUtf8(p).trimmed() : QString();
    });
    return r;
}

void Statement::buildOutput()
{
    defs_.clear();
    cols_.clear();
    if (outMeta_) { outMeta_->release(); outMeta_ = nullptr; }
    fb::guarded([&] {
        fb::Status st;
        outMeta_ = stmt_->getOutputMetadata(&st);
        unsigned n = outMeta_->getCount(&st);
        outBuf_.assign(outMeta_->getMessageLength(&st), 0);
        for (unsigned i = 0; i < n; ++i) {
            OutCol c;
            c.type = outMeta_->getType(&st, i) & ~1u;
            c.offset = outMeta_->getOffset(&st, i);
            c.nullOffset = outMeta_->getNullOffset(&st, i);
            c.length = outMeta_->getLength(&st, i);
            c.scale = outMeta_->getScale(&st, i);
            c.subType = unsigned(outMeta_->getSubType(&st, i));
            cols_.push_back(c);
            FieldDef d;
            d.name = QString::fromUtf8(outMeta_->getAlias(&st, i)).trimmed();
            d.relation = QString::fromUtf8(outMeta_->getRelation(&st, i)).trimmed().toUpper();
            d.originField = QString::fromUtf8(outMeta_->getField(&st, i)).trimmed().toUpper();
            d.type = typeOf(c.type, c.scale, c.subType);
            d.scale = c.scale < 0 ? -c.scale : 0;
            if (c.type == SQL_TEXT || c.type == SQL_VARYING)
                d.size = int(c.length) / bytesPerChar(outMeta_->getCharSet(&st, i));
            d.required = !outMeta_->isNullable(&st, i);
            defs_.push_back(d);
        }
    });
}

void Statement::unprepare()
{
    close();
    if (outMeta_) { outMeta_->release(); outMeta_ = nullptr; }
    if (stmt_) {
        try {
            fb::Status st;
            stmt_->free(&st);
        } catch (const FbException&) {
            stmt_->release();
        }
        stmt_ = nullptr;
    }
    prep_.reset();
    preparedSql_.clear();
    defs_.clear();
    cols_.clear();
}

bool Statement::isSelect()
{
    prepare();
    return prep_->isSelect();
}

void Statement::close()
{
    if (cursor_) {
        try {
            fb::Status& st = prep_->status;
            cursor_->close(&st);
        } catch (const FbException&) {
            cursor_->release();
        }
        cursor_ = nullptr;
    }
    if (registeredOn_) {
        registeredOn_->removeClient(this);
        idle_detail::clientRemoved(registeredOn_, this);
        registeredOn_ = nullptr;
    }
    eof_ = true;
    row_.clear();
}

void Statement::execQuery()
{
    close();
    prepare();
    Transaction* tr = transaction();
    tr->startIfNeeded();
    IAttachment* att = db_->attachment();
    ITransaction* tra = tr->handle();
    affected_ = 0;
    Prepared& pr = *prep_;
    fb::guarded([&] {
        fb::Status& st = pr.status;
        const unsigned n = pr.count;
        if (n > 0) {
            if (n != unsigned(parsed_.names.size()))
                throw DbError(QStringLiteral("Numero di parametri non corrispondente"));
            static const QVariant nullo;
            pr.values.assign(n, &nullo);
            pr.nulls.assign(n, 0);
            pr.texts.resize(n);
            pr.wanted.assign(n, Prepared::Slot{});
            // The values by name: the marks in the order of their names
            // against the values in the map's order (a name missing stays
            // null); then those by position, which win.
            auto it = values_.begin();
            const auto before = values_.key_comp();
            for (const unsigned i : pr.byName) {
                const QString& name = parsed_.names[qsizetype(i)];
                while (it != values_.end() && it->first != name && before(it->first, name)) ++it;
                if (it == values_.end()) break;
                if (it->first == name) pr.values[i] = &it->second;
            }
            for (unsigned i = 0; i < n && i < positional_.size(); ++i)
                if (positional_[i]) pr.values[i] = &*positional_[i];
            bool rebuild = pr.built == nullptr;
            for (unsigned i = 0; i < n; ++i) {
                const QString& name = parsed_.names[int(i)];
                const QVariant& v = *pr.values[i];
                const unsigned orig = pr.describedType[i];
                Prepared::Slot& w = pr.wanted[i];
                pr.texts[i].clear();
                pr.nulls[i] = boundAsNull(v, orig);
                if (pr.nulls[i]) {
                    // Any slot takes a null.
                    if (pr.built) w = pr.layout[i];
                    continue;
                }
                if (orig == SQL_BLOB) {
                    bool breve = false;
                    if (v.typeId() == QMetaType::QString && pr.describedSubType[i] == 1 &&
                        pr.describedCharSet[i] == kCharSetUtf8) {
                        const QString& testo = *static_cast<const QString*>(v.constData());
                        // A text of more UTF-16 units than the limit has more bytes too.
                        if (testo.size() <= kTextAsBlobBytes) {
                            pr.texts[i] = testo.toUtf8();
                            breve = pr.texts[i].size() <= kTextAsBlobBytes;
                            if (!breve) pr.texts[i].clear();
                        }
                    }
                    if (!breve) {
                        // Written as a blob, any length, in the slot the engine describes.
                        w.type = 0;
                        if (!rebuild && pr.layout[i].type != SQL_BLOB) rebuild = true;
                        continue;
                    }
                    w.type = SQL_VARYING;
                    w.charSet = kCharSetUtf8;
                    w.length = unsigned(std::max<qsizetype>(pr.texts[i].size(), 1));
                } else if (isDecimal(v)) {
                    w.type = SQL_INT64, w.length = 8, w.scale = -v.value<Decimal>().scale;
                } else {
                    switch (v.typeId()) {
                    case QMetaType::Int: case QMetaType::UInt: case QMetaType::LongLong:
                    case QMetaType::ULongLong: case QMetaType::Bool: case QMetaType::Short:
                    case QMetaType::Long: case QMetaType::UShort:
                        w.type = SQL_INT64, w.length = 8;
                        break;
                    case QMetaType::Double: case QMetaType::Float: w.type = SQL_DOUBLE, w.length = 8; break;
                    case QMetaType::QDate: w.type = SQL_TYPE_DATE, w.length = 4; break;
                    case QMetaType::QDateTime: w.type = SQL_TIMESTAMP, w.length = 8; break;
                    case QMetaType::QTime: w.type = SQL_TYPE_TIME, w.length = 4; break;
                    default: {
                        const bool bytes = v.typeId() == QMetaType::QByteArray;
                        QByteArray& t = pr.texts[i];
                        t = bytes ? v.toByteArray() : v.toString().toUtf8();
                        if (t.size() > kMaxVaryingBytes) {
                            // No column but a blob takes it: refused whole, never cut.
                            const qsizetype len = bytes ? t.size() : v.toString().size();
                            throw DbError(QStringLiteral("Testo troppo lungo per il parametro %1: %2 caratteri, "
                                                         "la colonna non può contenerlo")
                                              .arg(name).arg(len));
                        }
                        w.type = SQL_VARYING;
                        w.charSet = bytes ? 0 : 4;
                        w.length = unsigned(std::max<qsizetype>(t.size(), 1));
                        break;
                    }
                    }
                }
                if (rebuild) continue;
                const Prepared::Slot& s = pr.layout[i];
                if (s.type != w.type || s.scale != w.scale || (w.type == SQL_VARYING && s.charSet != w.charSet) ||
                    s.length < w.length)
                    rebuild = true;
            }
            if (rebuild) {
                // Room for the longer texts to come: a VARCHAR slot is as
                // long as its parameter's own text, or the longest text
                // bound to it so far.
                for (unsigned i = 0; i < n; ++i) {
                    Prepared::Slot& w = pr.wanted[i];
                    if (w.type != SQL_VARYING) continue;
                    unsigned room = std::max(w.length, 32u);
                    const unsigned orig = pr.describedType[i];
                    if (orig == SQL_VARYING || orig == SQL_TEXT) room = std::max(room, pr.describedLength[i]);
                    if (pr.built && pr.layout[i].type == SQL_VARYING && pr.layout[i].charSet == w.charSet)
                        room = std::max(room, pr.layout[i].length);
                    w.length = std::min<unsigned>(room, unsigned(kMaxVaryingBytes));
                }
                pr.build(&st);
            }
            unsigned char* const buf = pr.buf.data();
            for (unsigned i = 0; i < n; ++i) {
                const Prepared::Slot& s = pr.layout[i];
                const QVariant& v = *pr.values[i];
                unsigned char* p = buf + s.offset;
                short nul = pr.nulls[i] ? -1 : 0;
                std::memcpy(buf + s.nullOffset, &nul, sizeof nul);
                if (nul) continue;
                switch (s.type) {
                case SQL_BLOB: {
                    QByteArray data = v.typeId() == QMetaType::QByteArray ? v.toByteArray() : v.toString().toUtf8();
                    ISC_QUAD id = writeBlob(att, tra, data);
                    std::memcpy(p, &id, sizeof id);
                    break;
                }
                case SQL_INT64: {
                    qint64 x = isDecimal(v) ? v.value<Decimal>().units : v.toLongLong();
                    std::memcpy(p, &x, 8);
                    break;
                }
                case SQL_DOUBLE: { double x = v.toDouble(); std::memcpy(p, &x, 8); break; }
                case SQL_TYPE_DATE: { ISC_DATE x = encodeDate(v.toDate()); std::memcpy(p, &x, 4); break; }
                case SQL_TYPE_TIME: { ISC_TIME x = encodeTime(v.toTime()); std::memcpy(p, &x, 4); break; }
                case SQL_TIMESTAMP: {
                    QDateTime dt = v.toDateTime();
                    ISC_TIMESTAMP x{encodeDate(dt.date()), encodeTime(dt.time())};
                    std::memcpy(p, &x, sizeof x);
                    break;
                }
                case SQL_VARYING: {
                    const QByteArray& t = pr.texts[i];
                    const auto len = quint16(t.size());  // at most the slot's length
                    std::memcpy(p, &len, 2);
                    std::memcpy(p + 2, t.constData(), size_t(t.size()));
                    break;
                }
                default:
                    throw DbError(QStringLiteral("Tipo di parametro non gestito per %1").arg(parsed_.names[int(i)]));
                }
            }
        }
        IMessageMetadata* in = pr.built ? pr.built : pr.described;
        void* inBuf = n > 0 ? static_cast<void*>(pr.buf.data()) : nullptr;
        if (pr.isSelect()) {
            cursor_ = stmt_->openCursor(&st, tra, in, inBuf, outMeta_, 0);
            tr->addClient(this);
            idle_detail::clientAdded(tr, this);
            registeredOn_ = tr;
            if (pr.locks) idle_detail::wrote(tr, this);
            eof_ = false;
            next();
        } else {
            bool hasOut = !cols_.empty();
            stmt_->execute(&st, tra, in, inBuf, hasOut ? outMeta_ : nullptr, hasOut ? outBuf_.data() : nullptr);
            idle_detail::wrote(tr, this);   // a savepoint too: what follows it may undo to it
            affected_ = qint64(stmt_->getAffectedRecords(&st));
            if (hasOut) {
                readRow(row_);
                eof_ = false;
            } else {
                eof_ = true;
            }
        }
    });
}

void Statement::next()
{
    if (!cursor_) { eof_ = true; return; }
    if (!fetchInto(row_)) row_.clear();
}

namespace {

[[noreturn, gnu::cold]] void senzaCampo(bool fuoriIntervallo)
{
    if (fuoriIntervallo) throw DatasetError(QStringLiteral("Indice di campo fuori intervallo"));
    throw DatasetError(QStringLiteral("Nessuna riga corrente"));
}

} // namespace

// Inline in each accessor of the current row (called for every column of
// every row a long scan reads), its refusals out of the way.
[[gnu::always_inline]] inline const unsigned char* Statement::rawAt(int i, const OutCol*& col) const
{
    if (i < 0 || i >= int(cols_.size())) [[unlikely]]
        senzaCampo(true);
    if (eof_) [[unlikely]]
        senzaCampo(false);
    col = &cols_[size_t(i)];
    short nul;
    std::memcpy(&nul, outBuf_.data() + col->nullOffset, sizeof nul);
    return nul ? nullptr : outBuf_.data() + col->offset;
}

bool Statement::isNullAt(int i) const
{
    const OutCol* c = nullptr;
    return rawAt(i, c) == nullptr;
}

double Statement::numberAt(int i) const
{
    const OutCol* c = nullptr;
    const unsigned char* p = rawAt(i, c);
    if (!p) return 0;
    switch (c->type) {
    case SQL_SHORT: { qint16 x; std::memcpy(&x, p, 2); return numericDouble(x, -c->scale); }
    case SQL_LONG: { qint32 x; std::memcpy(&x, p, 4); return numericDouble(x, -c->scale); }
    case SQL_INT64: { qint64 x; std::memcpy(&x, p, 8); return numericDouble(x, -c->scale); }
    case SQL_FLOAT: { float x; std::memcpy(&x, p, 4); return double(x); }
    case SQL_DOUBLE: case SQL_D_FLOAT: { double x; std::memcpy(&x, p, 8); return x; }
    default: throw DatasetError(QStringLiteral("Il campo %1 non è numerico").arg(defs_[size_t(i)].name));
    }
}

qint64 Statement::integerAt(int i) const
{
    const OutCol* c = nullptr;
    const unsigned char* p = rawAt(i, c);
    if (!p) return 0;
    if (c->scale == 0) {
        switch (c->type) {
        case SQL_SHORT: { qint16 x; std::memcpy(&x, p, 2); return x; }
        case SQL_LONG: { qint32 x; std::memcpy(&x, p, 4); return x; }
        case SQL_INT64: { qint64 x; std::memcpy(&x, p, 8); return x; }
        default: break;
        }
    }
    throw DatasetError(QStringLiteral("Il campo %1 non è un intero").arg(defs_[size_t(i)].name));
}

QByteArrayView Statement::textAt(int i) const
{
    const OutCol* c = nullptr;
    const unsigned char* p = rawAt(i, c);
    if (!p) return {};
    if (c->type == SQL_VARYING) {
        unsigned short len;
        std::memcpy(&len, p, 2);
        return QByteArrayView(reinterpret_cast<const char*>(p + 2), qsizetype(len));
    }
    if (c->type == SQL_TEXT) {
        qsizetype e = qsizetype(c->length);
        while (e > 0 && (p[e - 1] == ' ' || p[e - 1] == 0)) --e;
        return QByteArrayView(reinterpret_cast<const char*>(p), e);
    }
    throw DatasetError(QStringLiteral("Il campo %1 non è un testo").arg(defs_[size_t(i)].name));
}

QDate Statement::dateAt(int i) const
{
    const OutCol* c = nullptr;
    const unsigned char* p = rawAt(i, c);
    if (!p) return {};
    if (c->type != SQL_TYPE_DATE) throw DatasetError(QStringLiteral("Il campo %1 non è una data").arg(defs_[size_t(i)].name));
    ISC_DATE d;
    std::memcpy(&d, p, 4);
    return decodeDate(d);
}

bool Statement::fetchInto(Dataset::Row& into)
{
    if (!cursor_) { eof_ = true; return false; }
    // An open cursor has its preparation (unprepare closes it first).
    fb::Status& st = prep_->status;
    const bool got = fb::guarded([&] { return cursor_->fetchNext(&st, outBuf_.data()) == IStatus::RESULT_OK; });
    if (!got) {
        close();  // sets eof
        return false;
    }
    if (decodeRows) readRow(into);
    else into.clear();
    eof_ = false;
    return true;
}

void Statement::readRow(Dataset::Row& into)
{
    // Each value made once, in its place.
    into.clear();
    into.reserve(cols_.size());
    const unsigned char* const buf = outBuf_.data();
    for (const OutCol& c : cols_) {
        short nul;
        std::memcpy(&nul, buf + c.nullOffset, sizeof nul);
        if (nul) into.emplace_back();
        else into.push_back(decode(c));
    }
}

QVariant Statement::decode(const OutCol& c) const
{
    const unsigned char* p = outBuf_.data() + c.offset;
    switch (c.type) {
    case SQL_SHORT: { qint16 x; std::memcpy(&x, p, 2); return c.scale < 0 ? scaled(x, c.scale) : QVariant(qint64(x)); }
    case SQL_LONG: { qint32 x; std::memcpy(&x, p, 4); return c.scale < 0 ? scaled(x, c.scale) : QVariant(qint64(x)); }
    case SQL_INT64: { qint64 x; std::memcpy(&x, p, 8); return c.scale < 0 ? scaled(x, c.scale) : QVariant(x); }
    case SQL_FLOAT: { float x; std::memcpy(&x, p, 4); return double(x); }
    case SQL_DOUBLE: case SQL_D_FLOAT: { double x; std::memcpy(&x, p, 8); return x; }
    case SQL_TEXT: {
        // Without its trailing blanks (and zeros), cut from the bytes: in
        // UTF-8 neither byte is ever part of another character, so the text
        // is the whole column's text so cut, made without the padding.
        const char* t = reinterpret_cast<const char*>(p);
        qsizetype e = qsizetype(c.length);
        while (e > 0 && (t[e - 1] == ' ' || t[e - 1] == 0)) --e;
        return QString::fromUtf8(t, e);
    }
    case SQL_VARYING: {
        unsigned short len;
        std::memcpy(&len, p, 2);
        return QString::fromUtf8(reinterpret_cast<const char*>(p + 2), len);
    }
    case SQL_TYPE_DATE: { ISC_DATE d; std::memcpy(&d, p, 4); return decodeDate(d); }
    case SQL_TYPE_TIME: { ISC_TIME t; std::memcpy(&t, p, 4); return decodeTime(t); }
    case SQL_TIMESTAMP: {
        ISC_TIMESTAMP ts;
        std::memcpy(&ts, p, sizeof ts);
        return QDateTime(decodeDate(ts.timestamp_date), decodeTime(ts.timestamp_time));
    }
    case SQL_BOOLEAN: return bool(*p);
    case SQL_BLOB: {
        ISC_QUAD id;
        std::memcpy(&id, p, sizeof id);
        IAttachment* att = db_->attachment();
        ITransaction* tra = transaction()->handle();
        QByteArray data = fb::guarded([&] { return readBlob(att, tra, id); });
        if (c.subType == 1) return QString::fromUtf8(data);
        return data;
    }
    default: return QVariant();
    }
}

QVariant Statement::valueAt(int i) const
{
    const OutCol* c = nullptr;
    return rawAt(i, c) ? decode(*c) : QVariant();
}

int Statement::fieldIndex(const QString& name) const
{
    for (size_t i = 0; i < defs_.size(); ++i)
        if (defs_[i].name.compare(name, Qt::CaseInsensitive) == 0) return int(i);
    return -1;
}

Value Statement::field(int i) const
{
    if (i < 0 || i >= int(defs_.size())) throw DatasetError(QStringLiteral("Indice di campo fuori intervallo"));
    return Value{size_t(i) < row_.size() ? row_[size_t(i)] : QVariant(), defs_[size_t(i)].type};
}

int Statement::requiredFieldIndex(const QString& name) const
{
    const int i = fieldIndex(name);
    if (i < 0) throw DatasetError(QStringLiteral("Campo '%1' non trovato").arg(name));
    return i;
}

Value Statement::fieldByName(const QString& name) const { return field(requiredFieldIndex(name)); }

// ---------------------------------------------------------------- Savepoint

Savepoint::Savepoint(Transaction& tr, const QString& name) : tr_(tr), name_(name)
{
    static const QRegularExpression identifier(QStringLiteral("^[A-Za-z][A-Za-z0-9_$]{0,30}$"));
    if (!identifier.match(name).hasMatch()) throw DbError(QStringLiteral("Nome di savepoint non valido: %1").arg(name));
    tr_.startIfNeeded();
    run(QStringLiteral("SAVEPOINT ") + name_);
    active_ = true;
}

Savepoint::~Savepoint()
{
    if (!active_) return;
    try {
        rollback();
    } catch (...) {
        // The transaction itself is gone or broken: its owner ends it.
    }
}

void Savepoint::run(const QString& sql)
{
    Statement s(tr_.database(), &tr_);
    s.paramCheck = false;
    s.setSql(sql);
    s.execQuery();
}

void Savepoint::rollback()
{
    if (!active_) return;
    active_ = false;
    if (!tr_.inTransaction()) return;
    run(QStringLiteral("ROLLBACK TO SAVEPOINT ") + name_);
    run(QStringLiteral("RELEASE SAVEPOINT ") + name_ + QStringLiteral(" ONLY"));
}

void Savepoint::release()
{
    if (!active_) return;
    active_ = false;
    if (!tr_.inTransaction()) return;
    run(QStringLiteral("RELEASE SAVEPOINT ") + name_ + QStringLiteral(" ONLY"));
}

} // namespace plat

