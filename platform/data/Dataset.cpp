/*
 * Holds a window of rows read from a source and keeps a current row, an edit buffer and the begin
 * and end flags over it. Field and Value turn cells into typed values and back, and coerceToType
 * brings what is written to the column's type. Rows come in pages through fetchRows and
 * fetchRowsBefore, while persistRow and removeRow carry changes to the source before the held rows
 * change. ids_ runs parallel to rows_, so whatever adds or drops a row must do the same to both.
 * Moves go through checkBrowse, which posts a pending edit first, and end in notifyScroll.
 */
#include "platform/data/Dataset.h"

#include <QCoreApplication>
#include <QEvent>
#include <QThread>
#include <algorithm>
#include <utility>

#include "platform/data/Decimal.h"
#include "platform/data/FreeLater.h"
#include "platform/data/ValoreNullo.h"
#include "platform/format/Format.h"

#include <cmath>

namespace plat {

// ---------------------------------------------------------------- Field

const QString& Field::fieldName() const { return ds_->fieldDef(index_).name; }
FieldType Field::dataType() const { return ds_->fieldDef(index_).type; }
int Field::size() const { return ds_->fieldDef(index_).size; }
int Field::scale() const { return ds_->fieldDef(index_).scale; }

// Gives the source column as RELATION.FIELD in upper case, so "clienti" and "nome" give
// "CLIENTI.NOME". The text is empty when either part is unknown, as a half name would be of no use
// to a caller.
QString Field::origin() const
{
    const FieldDef& d = ds_->fieldDef(index_);
    if (d.relation.isEmpty() || d.originField.isEmpty()) return QString();
    return d.relation.toUpper() + QLatin1Char('.') + d.originField.toUpper();
}

bool Field::isNumeric() const
{
    switch (dataType()) {
    case FieldType::SmallInt: case FieldType::Integer: case FieldType::BigInt: case FieldType::Float:
    case FieldType::Double: case FieldType::Numeric: case FieldType::AutoInc: return true;
    default: return false;
    }
}

bool Field::isText() const
{
    FieldType t = dataType();
    return t == FieldType::Text || t == FieldType::FixedText || t == FieldType::Memo;
}

bool Field::isDate() const
{
    FieldType t = dataType();
    return t == FieldType::Date || t == FieldType::Timestamp;
}

// Reads through the dataset's current row, so while editing this is the value in the buffer and
// not the stored one.
QVariant Field::value() const { return ds_->currentValue(index_); }
void Field::setValue(const QVariant& v) { ds_->setCurrentValue(index_, v); }
bool Field::isNull() const { return value().isNull(); }

QString Value::asString() const
{
        if (isNull()) return QString();
    // Tested before the column type: a Numeric column can hold either a Decimal or a double, and
    // going through a double could lose digits of the first.
    if (isDecimal(v)) return v.value<Decimal>().toText(formatSettings().decimalSeparator, true);
    switch (type) {
    case FieldType::Float: case FieldType::Double: case FieldType::Numeric:
        return floatToStr(v.toDouble());
    case FieldType::Date: return dateToStr(v.toDate());
    case FieldType::Timestamp: return dateTimeToStr(v.toDateTime());
    case FieldType::Time: return v.toTime().toString(QStringLiteral("hh:mm:ss"));
    case FieldType::Boolean: return v.toBool() ? QStringLiteral("True") : QStringLiteral("False");
    case FieldType::Blob: return QString::fromUtf8(v.toByteArray());
    default: break;
    }
    // A double can also sit in a column of another declared type; it is still written with the
    // application's number format.
    if (v.typeId() == QMetaType::Double) return floatToStr(v.toDouble());
    return v.toString();
}

// Null reads as 0 and fractions are rounded half away from zero: 2.5 gives 3 and -2.5 gives -3. A
// text must be a whole number once trimmed, so " 42 " gives 42, while "4.2" and an empty non-null
// text throw.
qint64 Value::asInt64() const
{
        if (isNull()) return 0;
    if (isDecimal(v)) return v.value<Decimal>().toInt64();
    if (v.typeId() == QMetaType::Double || v.typeId() == QMetaType::Float)
        return qint64(std::llround(v.toDouble()));
    if (v.typeId() == QMetaType::QString) {
        bool ok = false;
        qint64 r = v.toString().trimmed().toLongLong(&ok);
        if (!ok) throw DatasetError(QStringLiteral("'%1' non è un valore intero valido").arg(v.toString()));
        return r;
    }
    return v.toLongLong();
}

double Value::asFloat() const
{
    // The numbers a statement decodes, read as they are held (a value made
    // null holds 0 as well).
    switch (TipoValore(v)) {
    case QMetaType::Double: return *static_cast<const double*>(v.constData());
    case QMetaType::LongLong: return double(*static_cast<const qlonglong*>(v.constData()));
    case QMetaType::Int: return double(*static_cast<const int*>(v.constData()));
    default: break;
    }
        if (isNull()) return 0;
    if (isDecimal(v)) return v.value<Decimal>().toDouble();
    if (v.typeId() == QMetaType::QString) {
        double d = 0;
        if (!strToFloat(v.toString(), d))
            throw DatasetError(QStringLiteral("'%1' non è un valore numerico valido").arg(v.toString()));
        return d;
    }
    return v.toDouble();
}

// Null gives an invalid QDate and a timestamp loses its time of day. A text that strToDate refuses
// throws instead of giving an invalid date.
QDate Value::asDate() const
{
        if (isNull()) return QDate();
    if (v.typeId() == QMetaType::QDateTime) return v.toDateTime().date();
    if (v.typeId() == QMetaType::QString) {
        QDate d;
        if (!strToDate(v.toString(), d))
            throw DatasetError(QStringLiteral("'%1' non è una data valida").arg(v.toString()));
        return d;
    }
    return v.toDate();
}

QDateTime Value::asDateTime() const
{
        if (isNull()) return QDateTime();
    // A plain date becomes midnight of that day, as it does in coerceToType, so both ways give the
    // same timestamp.
    if (v.typeId() == QMetaType::QDate) return QDateTime(v.toDate(), QTime(0, 0));
    return v.toDateTime();
}

bool Value::asBoolean() const
{
        if (isNull()) return false;
    if (v.typeId() == QMetaType::QString) {
        QString s = v.toString().trimmed();
        // Only "1" and "True" in any case count as true; every other text reads as false and does
        // not throw.
        return s.compare(QStringLiteral("True"), Qt::CaseInsensitive) == 0 || s == QStringLiteral("1");
    }
    return v.toBool();
}

void Field::setAsString(const QString& s)
{
    // An empty text means null for every column that is not text. A text column goes on to the
    // default case and keeps the empty text as a value of its own.
    if (s.isEmpty() && !isText()) { setValue(QVariant()); return; }
    switch (dataType()) {
    case FieldType::Float: case FieldType::Double: case FieldType::Numeric:
        // The shared conversion is used here so that a Numeric column keeps all the digits
        // written; a text of blanks alone comes back as null.
        setValue(coerceToType(ds_->fieldDef(index_), s));
        return;
    case FieldType::SmallInt: case FieldType::Integer: case FieldType::BigInt: case FieldType::AutoInc: {
        bool ok = false;
        qint64 n = s.trimmed().toLongLong(&ok);
        // Parsing fails before setValue, so a refused text leaves the field as it was. "12" passes
        // after trimming; "12.5" and blanks alone throw.
        if (!ok) throw DatasetError(QStringLiteral("'%1' non è un valore intero valido").arg(s));
        setValue(n);
        return;
    }
    case FieldType::Date: case FieldType::Timestamp: {
        QDate d;
        if (!strToDate(s, d)) throw DatasetError(QStringLiteral("'%1' non è una data valida").arg(s));
        setValue(dataType() == FieldType::Date ? QVariant(d) : QVariant(QDateTime(d, QTime(0, 0))));
        return;
    }
    default: setValue(s);
    }
}

// Entry for text typed by a user: a floating or scaled number can be refused by typedCheck, which
// answers with the message to show, or with an empty text to accept. Other types, empty texts and
// fields without a check go straight to setAsString.
void Field::setTypedText(const QString& s)
{
    switch (dataType()) {
    case FieldType::Float: case FieldType::Double: case FieldType::Numeric:
        if (typedCheck && !s.isEmpty()) {
            // Converted once, so the number checked is the number stored. The refusal is thrown
            // before setValue and the old value stays.
            const QVariant v = coerceToType(ds_->fieldDef(index_), s);
            const QString rifiuto = typedCheck(Value{v, dataType()}.asFloat());
            if (!rifiuto.isEmpty()) throw DatasetError(rifiuto);
            setValue(v);
            return;
        }
        break;
    default: break;
    }
    setAsString(s);
}

// ---------------------------------------------------------------- coercion

QVariant coerceToType(const FieldDef& def, const QVariant& v)
{
    // Every null, whatever type it carries, becomes the same empty QVariant, so stored nulls look
    // alike.
    if (v.isNull() || !v.isValid()) return QVariant();
    const bool isString = v.typeId() == QMetaType::QString;
    switch (def.type) {
    case FieldType::Text: case FieldType::FixedText: {
        QString s = v.typeId() == QMetaType::Double ? floatToStr(v.toDouble()) : v.toString();
        // Too long a text is cut without an error: 12 characters in a column of size 10 keep the
        // first 10. A size of 0 or less sets no limit.
        if (def.size > 0 && s.size() > def.size) s.truncate(def.size);
        return s;
    }
    case FieldType::Memo:
        return v.typeId() == QMetaType::Double ? floatToStr(v.toDouble()) : v.toString();
    case FieldType::SmallInt: case FieldType::Integer: case FieldType::BigInt: case FieldType::AutoInc: {
        if (isString) {
            QString s = v.toString().trimmed();
            // Blanks alone are null here, while a text that is not a whole number throws.
            if (s.isEmpty()) return QVariant();
            bool ok = false;
            qint64 n = s.toLongLong(&ok);
            if (!ok) throw DatasetError(QStringLiteral("'%1' non è un valore intero valido").arg(s));
            return n;
        }
        // Rounded, not cut off: 2.5 is stored as 3. The result is a qint64 whatever the declared
        // width of the integer column.
        if (v.typeId() == QMetaType::Double) return qint64(std::llround(v.toDouble()));
        if (v.typeId() == QMetaType::Bool) return qint64(v.toBool() ? 1 : 0);
        return v.toLongLong();
    }
    case FieldType::Float: case FieldType::Double: case FieldType::Numeric: {
        // Only a Numeric column keeps the exact decimal; Float and Double columns hold a plain
        // double, which is the type giaDelTipo expects of them.
        if (isDecimal(v)) return def.type == FieldType::Numeric ? v : QVariant(v.value<Decimal>().toDouble());
        if (isString) {
            QString s = v.toString().trimmed();
            if (s.isEmpty()) return QVariant();
            // A scaled column keeps every digit written (a double would
            // drop those beyond the fifteenth).
            if (def.type == FieldType::Numeric)
                if (auto dec = Decimal::fromText(s)) return numericVariant(dec->units, dec->scale);
            // Reached by Float and Double columns, and by a Numeric text that Decimal::fromText
            // does not take.
            double d = 0;
            if (!strToFloat(s, d)) throw DatasetError(QStringLiteral("'%1' non è un valore numerico valido").arg(s));
            return d;
        }
        return v.toDouble();
    }
    case FieldType::Date: {
        if (isString) {
            QString s = v.toString().trimmed();
            if (s.isEmpty()) return QVariant();
            QDate d;
            if (!strToDate(s, d)) throw DatasetError(QStringLiteral("'%1' non è una data valida").arg(s));
            return d;
        }
        if (v.typeId() == QMetaType::QDateTime) return v.toDateTime().date();
        return v.toDate();
    }
    case FieldType::Timestamp: {
        if (isString) {
            QString s = v.toString().trimmed();
            if (s.isEmpty()) return QVariant();
            QDate d;
            // Date and time are split at the first blank, so only the first part goes to
            // strToDate.
            if (!strToDate(s.section(QLatin1Char(' '), 0, 0), d))
                throw DatasetError(QStringLiteral("'%1' non è una data valida").arg(s));
            QTime t = QTime::fromString(s.section(QLatin1Char(' '), 1, 1), QStringLiteral("h:mm:ss"));
            // A missing or unreadable time counts as midnight; only a bad date makes the text
            // fail.
            return QDateTime(d, t.isValid() ? t : QTime(0, 0));
        }
        if (v.typeId() == QMetaType::QDate) return QDateTime(v.toDate(), QTime(0, 0));
        return v.toDateTime();
    }
    case FieldType::Time:
        if (isString) return QTime::fromString(v.toString().trimmed(), QStringLiteral("h:mm:ss"));
        return v.toTime();
    case FieldType::Boolean:
        if (isString) return v.toString() == QStringLiteral("1") ||
                             v.toString().compare(QStringLiteral("True"), Qt::CaseInsensitive) == 0;
        return v.toBool();
    case FieldType::Blob: return v.toByteArray();
    case FieldType::Unknown: break;
    }
    return v;
}

// ---------------------------------------------------------------- Dataset

namespace {

// The dataset whose close, running now, leaves its rows to be freed later
// (closeFreeingLater).
thread_local const Dataset* chiusuraDifferita = nullptr;

// Rows a close let go, on their way to be freed: posted to their owner
// below a posted paint's priority, the event reaches it after every event
// waiting with it, and frees them as it is deleted (once delivered, or with
// its receiver, or when a later close of the same dataset takes it back).
class RigheLasciate : public QEvent {
public:
    static QEvent::Type tipo()
    {
        static const QEvent::Type t = QEvent::Type(QEvent::registerEventType());
        return t;
    }
    explicit RigheLasciate(std::deque<Dataset::Row>&& righe) : QEvent(tipo()), righe_(std::move(righe)) {}

private:
    std::deque<Dataset::Row> righe_;
};

} // namespace

// Takes the rows from the caller and posts them to the owner's event queue, so that a large close
// does not hold up the events already waiting. Nothing is posted for an empty set.
void freeRowsLater(QObject* owner, std::deque<Dataset::Row>&& rows)
{
    if (rows.empty()) return;
    // Without an owner, an application, or when called from a thread other than the owner's, there
    // is no suitable queue, and the rows are freed at once.
    if (!owner || !QCoreApplication::instance() || QThread::currentThread() != owner->thread()) {
        rows.clear();
        return;
    }
    // Removing the event deletes it along with its rows, so at most one batch per owner waits:
    // closing twice in a row frees the first batch here, before the second is posted.
    QCoreApplication::removePostedEvents(owner, RigheLasciate::tipo());
    QCoreApplication::postEvent(owner, new RigheLasciate(std::move(rows)), Qt::LowEventPriority - 1);
}

void closeFreeingLater(Dataset& ds)
{
    // The previous value is put back by the destructor, also when close throws. Handlers run by
    // close may close other datasets: those differ from the pointer and free their rows at once,
    // and a nested call of this function restores the outer one.
    const Dataset* prima = std::exchange(chiusuraDifferita, &ds);
    struct Fine {
        const Dataset* prima;
        ~Fine() { chiusuraDifferita = prima; }
    } fine{prima};
    ds.close();
}

Dataset::Dataset(QObject* parent) : QObject(parent) {}
Dataset::~Dataset() = default;

QVariant Dataset::coerce(int col, const QVariant& v) const { return coerceToType(defs_.at(size_t(col)), v); }

void Dataset::setFieldDefs(const std::vector<FieldDef>& defs)
{
    // The old names are taken before defs_ is replaced, because buildFields compares them with the
    // new ones place by place.
    const QStringList prima = fieldNames();
    defs_ = defs;
    buildFields(prima);
}

void Dataset::buildFields(const QStringList& prima)
{
    indicizzaNomi();
    // Field objects are kept across a reopen, so that pointers held by
    // controls stay valid. A place that keeps its column keeps the column's
    // presentation settings; a place now holding another column starts them
    // afresh: a number's display format must not meet the text that took its
    // place (it would refuse the text while a grid paints it).
    if (fields_.size() != defs_.size()) {
        // Field i stays at place i, so the column index it was built with remains right. New
        // places get new fields, and fields beyond the new column count are destroyed.
        std::vector<std::unique_ptr<Field>> old = std::move(fields_);
        fields_.clear();
        for (size_t i = 0; i < defs_.size(); ++i) {
            if (i < old.size()) fields_.push_back(std::move(old[i]));
            else fields_.push_back(std::make_unique<Field>(this, int(i)));
        }
    }
    for (size_t i = 0; i < fields_.size() && i < size_t(prima.size()); ++i) {
        // With columns A, B becoming a, C, the first field keeps its settings, as case does not
        // count, and the second is reset.
        if (prima[qsizetype(i)].compare(defs_[i].name, Qt::CaseInsensitive) == 0) continue;
        Field& f = *fields_[i];
        f.displayLabel.clear();
        f.displayText = nullptr;
        f.displayWidth = 0;
        f.visible = true;
        f.readOnly = false;
    }
}

// Opening an open dataset does nothing. Otherwise openData supplies the columns, the first page is
// read silently, and one dataReset tells the listeners of everything together.
void Dataset::open()
{
    if (active()) return;
    if (beforeOpen) beforeOpen(*this);
    rows_.clear();
    ids_.clear();
    // Set before openData, so that a source opened in the middle of its rows can clear it there.
    allBeforeFetched_ = true;
    std::vector<FieldDef> defs = defs_;
    openData(defs);
    // The same columns again (a prepared statement run anew, a table
    // reopened): the fields and their index serve as they are.
    const bool stesse = defs.size() == defs_.size() &&
                        std::equal(defs.begin(), defs.end(), defs_.begin(),
                                   [](const FieldDef& a, const FieldDef& b) { return a.name == b.name; });
    if (stesse && fields_.size() == defs.size()) {
        defs_ = defs;
    } else {
        const QStringList prima = fieldNames();
        defs_ = defs;
        buildFields(prima);
    }
    allFetched_ = false;
    // Must come before the first page is read, since fetchMore and prependRows return at once on
    // an inactive dataset.
    state_ = Browse;
    // With openFetch 30 the page is 30 rows; with openFetch 0 and fetchBatch 50 it is 50; it is
    // never below 1.
    const int pagina = std::max(openFetch > 0 ? openFetch : fetchBatch, 1);
    {
        // The first page is told by the reset below: its rows are not
        // announced as appended first (a model would insert them, then be
        // reset).
        struct Muto {
            int& n;
            explicit Muto(int& c) : n(c) { ++n; }
            ~Muto() { --n; }
        } muto(disabled_);
        fetchMore(pagina);
    }
    cur_ = rows_.empty() ? -1 : 0;
    // Opened at a row: a page of the rows before it too, so that the row
    // can be shown among its neighbours; it stays the current one.
    if (cur_ == 0 && !allBeforeFetched_) {
        // The row opened at was 0 and moves down by the rows put before it: 20 earlier rows make
        // it row 20.
        if (openFetchBefore) cur_ = prependRows(pagina, false);
    } else {
        allBeforeFetched_ = true;
    }
    // The first held row is the beginning only when nothing is left unread before it.
    bof_ = cur_ <= 0 && allBeforeFetched_;
    eof_ = rows_.empty();
    emit dataReset();
    emit stateChanged();
    if (afterOpen) afterOpen(*this);
    notifyScroll();
}

// The state is emptied in full before the signals go out, so a listener that reads during
// dataReset finds no rows. Column definitions and fields stay for the next open.
void Dataset::close()
{
    if (!active()) return;
    if (beforeClose) beforeClose(*this);
    closeData();
    if (chiusuraDifferita == this)
        freeRowsLater(this, std::exchange(rows_, {}));
    else
        rows_.clear();
    ids_.clear();
    buffer_.clear();
    cur_ = -1;
    eof_ = bof_ = true;
    allFetched_ = true;
    allBeforeFetched_ = true;
    modified_ = false;
    state_ = Inactive;
    emit dataReset();
    emit stateChanged();
    if (afterClose) afterClose(*this);
}

Field* Dataset::findField(const QString& name)
{
    int i = fieldIndex(name);
    return i < 0 ? nullptr : fields_[size_t(i)].get();
}

Field& Dataset::fieldByName(const QString& name)
{
    Field* f = findField(name);
    if (!f) throw DatasetError(QStringLiteral("Campo '%1' non trovato").arg(name));
    return *f;
}

// Returns the column's place or -1, without regard to case. The index is only a cache: its answer
// is checked against defs_ before it is trusted, since columns may have changed after it was
// built.
int Dataset::fieldIndex(const QString& name) const
{
    // Names are mostly asked as declared, in upper case: no upper-case copy then.
    auto it = indiceNomi_.constFind(name);
    if (it == indiceNomi_.constEnd()) it = indiceNomi_.constFind(name.toUpper());
    // The name as declared is told by plain equality; only another case
    // needs the slower comparison.
    if (it != indiceNomi_.constEnd() && size_t(*it) < defs_.size() &&
        (defs_[size_t(*it)].name == name || defs_[size_t(*it)].name.compare(name, Qt::CaseInsensitive) == 0))
        return *it;
    // Not among the indexed names (columns set without the index, or changed
    // under it): the columns are searched one by one and the index made again.
    for (size_t i = 0; i < defs_.size(); ++i)
        if (defs_[i].name.compare(name, Qt::CaseInsensitive) == 0) {
            indicizzaNomi();
            return int(i);
        }
    return -1;
}

void Dataset::indicizzaNomi() const
{
    indiceNomi_.clear();
    // From the last column back: of a repeated name the first one stays.
    for (size_t i = defs_.size(); i-- > 0;) indiceNomi_[defs_[i].name.toUpper()] = int(i);
}

QStringList Dataset::fieldNames() const
{
    QStringList l;
    for (const auto& d : defs_) l << d.name;
    return l;
}

// Reads forward until the row at index upTo is held or the source ends. With 10 rows held, upTo 10
// needs one more, but with a fetchBatch of 50 it asks for 50. The loop also stops when a fetch
// brings nothing, as it would otherwise never end.
void Dataset::ensureRows(int upTo)
{
    while (!allFetched_ && int(rows_.size()) <= upTo) {
        int want = std::max(upTo + 1 - int(rows_.size()), 1);
        if (!fetchMore(std::max(want, std::max(fetchBatch, 1)))) break;
    }
}

bool Dataset::fetchMore(int n)
{
    if (allFetched_ || state_ == Inactive) return false;
    bool exhausted = false;
    int before = int(rows_.size());
    int got = fetchRows(n, rows_, &exhausted);
    // One new id for each row fetched keeps ids_ in step with rows_; bookmarks depend on it.
    for (int i = 0; i < got; ++i) ids_.push_back(nextId_++);
    if (exhausted) allFetched_ = true;
    if (got > 0 && !controlsDisabled()) emit rowsAppended(before, got);
    return got > 0;
}

bool Dataset::fetchBefore(int n)
{
    if (state_ == Inactive || allBeforeFetched_) return false;
    return prependRows(n, true) > 0;
}

// Reads up to n rows lying before the first held one and puts them in front. Callers that need all
// the earlier rows pass 0. Returns how many were added, which is also how far every held row index
// has moved.
int Dataset::prependRows(int n, bool notify)
{
    if (allBeforeFetched_ || state_ == Inactive) return 0;
    // With no held row there is nothing to read backwards from, so the earlier side counts as
    // finished.
    if (rows_.empty()) {
        allBeforeFetched_ = true;
        return 0;
    }
    std::vector<Row> prima;
    bool exhausted = false;
    const int letti = fetchRowsBefore(n, rows_.front(), prima, &exhausted);
    const int got = std::min(letti, int(prima.size()));
    // From the last back to the first, since each goes to the front: a, b before c are pushed as
    // b, then a, giving a, b, c.
    for (int i = got; i-- > 0;) {
        rows_.push_front(std::move(prima[size_t(i)]));
        ids_.push_front(nextId_++);
    }
    if (exhausted) allBeforeFetched_ = true;
    // The current row and the place of a pending insert follow their rows, so a read in the middle
    // of an edit does not shift them onto others.
    if (cur_ >= 0) cur_ += got;
    if (insertAt_ >= 0) insertAt_ += got;
    // Also told with no rows added when the source is exhausted, so that listeners learn there is
    // nothing more above.
    if (notify && (got > 0 || exhausted) && !controlsDisabled()) emit rowsPrepended(got);
    return got;
}

namespace {

// Whether coerceToType would give `v` back as it is: a value already of the
// column's own type (a row read from a statement of the same columns).
bool giaDelTipo(const FieldDef& def, const QVariant& v)
{
    if (!ValoreConTipo(v)) return true;
    // A null that still carries a type is sent through coerceToType to become the plain empty one.
    if (ValoreNullo(v)) return false;
    const int t = TipoValore(v);
    switch (def.type) {
    case FieldType::Text: case FieldType::FixedText:
        // The size is read through the pointer, without copying the text. One longer than the
        // column answers false, so that it gets cut.
        return t == QMetaType::QString && (def.size <= 0 || static_cast<const QString*>(v.constData())->size() <= def.size);
    case FieldType::Memo: return t == QMetaType::QString;
    case FieldType::SmallInt: case FieldType::Integer: case FieldType::BigInt: case FieldType::AutoInc:
        return t == QMetaType::LongLong;
    case FieldType::Float: case FieldType::Double: return t == QMetaType::Double;
    case FieldType::Numeric: return t == QMetaType::Double || isDecimal(v);
    case FieldType::Date: return t == QMetaType::QDate;
    case FieldType::Timestamp: return t == QMetaType::QDateTime;
    case FieldType::Time: return t == QMetaType::QTime;
    case FieldType::Boolean: return t == QMetaType::Bool;
    case FieldType::Blob: return t == QMetaType::QByteArray;
    case FieldType::Unknown: return true;
    }
    return false;
}

} // namespace

// Adds rows to the held ones without calling persistRow, and makes the first of them current. A
// pending edit is posted first.
void Dataset::appendRows(std::vector<Row> rows)
{
    checkBrowse("appendRows");
    if (rows.empty()) return;
    const int before = int(rows_.size());
    for (Row& r : rows) {
        // Short rows are filled with nulls and longer ones cut, so that every held row has one
        // cell for each column.
        r.resize(defs_.size());
        for (size_t c = 0; c < defs_.size(); ++c)
            if (!giaDelTipo(defs_[c], r[c])) r[c] = coerce(int(c), r[c]);
        rows_.push_back(std::move(r));
        ids_.push_back(nextId_++);
    }
    if (!controlsDisabled()) emit rowsAppended(before, int(rows_.size()) - before);
    moveTo(before);
}

void Dataset::fetchAll()
{
    if (!allBeforeFetched_) prependRows(0, true);
    while (!allFetched_ && fetchMore(1024)) {}
}

// Gate for operations that need a settled row: it throws on a closed dataset and posts a pending
// edit. If post throws, the caller's move does not take place and the edit stays open.
void Dataset::checkBrowse(const char* op)
{
    if (state_ == Inactive) throw DatasetError(QStringLiteral("Dataset non aperto (%1)").arg(QLatin1String(op)));
    if (isEditing()) post();
}

void Dataset::notifyScroll()
{
    if (controlsDisabled()) return;
    if (afterScrollHandler) afterScrollHandler(*this);
    emit afterScroll();
}

void Dataset::first()
{
    checkBrowse("first");
    if (beforeScroll) beforeScroll(*this);
    // Going to the first row means reading everything before the held rows, however many there
    // are.
    if (!allBeforeFetched_) prependRows(0, true);
    cur_ = rows_.empty() ? -1 : 0;
    bof_ = true;
    eof_ = rows_.empty();
    notifyScroll();
}

// eof_ is set only by a step beyond the last row, not on reaching it. With three rows, a call on
// row 2 leaves cur_ at 2 and sets eof_, so a loop that runs until eof_ visits every row once.
void Dataset::next()
{
    checkBrowse("next");
    if (eof_) return;
    if (beforeScroll) beforeScroll(*this);
    ensureRows(cur_ + 1);
    if (cur_ + 1 < int(rows_.size())) {
        ++cur_;
        bof_ = false;
    } else {
        eof_ = true;
    }
    notifyScroll();
}

void Dataset::prior()
{
    checkBrowse("prior");
    if (bof_ && cur_ <= 0) { bof_ = true; return; }
    if (beforeScroll) beforeScroll(*this);
    // If 50 rows are put in front, cur_ goes from 0 to 50, and the decrement below lands on 49,
    // the row just before the old one.
    if (cur_ == 0 && !allBeforeFetched_) prependRows(std::max(fetchBatch, 1), true);
    if (cur_ > 0) {
        --cur_;
        eof_ = false;
        bof_ = false;
    } else {
        bof_ = true;
    }
    notifyScroll();
}

void Dataset::last()
{
    checkBrowse("last");
    if (beforeScroll) beforeScroll(*this);
    // Reads the source to its end, as the last row cannot be known earlier.
    while (!allFetched_ && fetchMore(1024)) {}
    cur_ = int(rows_.size()) - 1;
    eof_ = true;
    bof_ = rows_.empty();
    notifyScroll();
}

// Takes any index and clamps it: with 5 rows in all, 9 goes to row 4 and sets eof_, while -1 goes
// to row 0. Rows up to the target are read first, so eof_ means the source itself ended before it.
void Dataset::moveTo(int row)
{
    checkBrowse("moveTo");
    ensureRows(row);
    if (rows_.empty()) { cur_ = -1; eof_ = bof_ = true; notifyScroll(); return; }
    if (beforeScroll) beforeScroll(*this);
    const bool past = row >= int(rows_.size());
    cur_ = std::clamp(row, 0, int(rows_.size()) - 1);
    bof_ = cur_ == 0 && row <= 0 && allBeforeFetched_;
    eof_ = past;
    notifyScroll();
}

// Gives a cell as a view shows it, with the pending row in place. While inserting at 2, row 2
// reads from the buffer and row 3 reads rows_[2], because the new row is not in rows_ until post.
// An index outside the rows gives null.
QVariant Dataset::rowValue(int row, int col) const
{
    if (state_ == Insert && row == insertAt_) return buffer_.at(size_t(col));
    int r = row;
    if (state_ == Insert && insertAt_ >= 0 && row > insertAt_) r = row - 1;
    if (state_ == Edit && row == cur_) return buffer_.at(size_t(col));
    if (r < 0 || r >= int(rows_.size())) return QVariant();
    return rows_[size_t(r)].at(size_t(col));
}

QVariant Dataset::currentValue(int col) const
{
    if (col < 0 || col >= int(defs_.size())) return QVariant();
    if (isEditing()) return buffer_.at(size_t(col));
    if (cur_ < 0 || cur_ >= int(rows_.size())) return QVariant();
    return rows_[size_t(cur_)].at(size_t(col));
}

void Dataset::setCurrentValue(int col, const QVariant& v)
{
    if (!isEditing()) throw DatasetError(QStringLiteral("Il dataset non è in modifica o inserimento"));
    // Coerced before the comparison, so that writing the text "5" over a stored 5 counts as no
    // change.
    QVariant c = coerce(col, v);
    QVariant& slot = buffer_.at(size_t(col));
    // An unchanged write neither sets modified_ nor emits fieldChanged. Nullness is compared as
    // well, so a change to or from null is not missed.
    if (slot == c && slot.isNull() == c.isNull()) return;
    slot = c;
    modified_ = true;
    if (!controlsDisabled()) emit fieldChanged(col);
}

void Dataset::edit()
{
    if (state_ == Inactive) throw DatasetError(QStringLiteral("Dataset non aperto (edit)"));
    if (isEditing()) return;
    // With no row to edit, the edit turns into an insert.
    if (rows_.empty() || cur_ < 0) { insert(); return; }
    if (beforeEdit) beforeEdit(*this);
    // The edit works on a copy; rows_ stays untouched until post, so cancel has only to drop the
    // buffer.
    buffer_ = rows_[size_t(cur_)];
    modified_ = false;
    setState(Edit);
    if (afterEdit) afterEdit(*this);
}

void Dataset::insert()
{
    if (state_ == Inactive) throw DatasetError(QStringLiteral("Dataset non aperto (insert)"));
    if (isEditing()) post();
    if (beforeInsert) beforeInsert(*this);
    buffer_.assign(defs_.size(), QVariant());
    initNewRow(buffer_);
    insertAt_ = cur_ < 0 ? 0 : cur_;
    cur_ = insertAt_;
    // Cleared after initNewRow, so defaults do not count as changes, but before onNewRecord, whose
    // writes through setCurrentValue do.
    modified_ = false;
    // The state must change before onNewRecord runs, because setCurrentValue throws unless the
    // dataset is editing.
    setState(Insert);
    if (onNewRecord) onNewRecord(*this);
    if (afterInsert) afterInsert(*this);
}

void Dataset::append()
{
    if (state_ == Inactive) throw DatasetError(QStringLiteral("Dataset non aperto (append)"));
    if (isEditing()) post();
    // The new row goes after the last one, so all rows must be held before its index can be known.
    fetchAll();
    if (beforeInsert) beforeInsert(*this);
    buffer_.assign(defs_.size(), QVariant());
    initNewRow(buffer_);
    insertAt_ = int(rows_.size());
    // This index lies one past the held rows until post inserts the row there or cancel steps
    // back.
    cur_ = insertAt_;
    modified_ = false;
    setState(Insert);
    if (onNewRecord) onNewRecord(*this);
    if (afterInsert) afterInsert(*this);
}

// Writes the buffer to the source first and to the held rows after. When persistRow throws, the
// state, buffer and rows are as they were and the user can correct and post again.
void Dataset::post()
{
    if (!isEditing()) return;
    // Sent while the dataset is still editing, so a listener can still write a value into the
    // buffer.
    emit aboutToPost();
    if (beforePost) beforePost(*this);
    if (state_ == Edit) {
        Row old = rows_[size_t(cur_)];
        Row values = buffer_;
        persistRow(values, &old);
        rows_[size_t(cur_)] = values;
        buffer_.clear();
        modified_ = false;
        setState(Browse);
        if (!controlsDisabled()) emit rowChanged(cur_);
    } else {
        Row values = buffer_;
        persistRow(values, nullptr);
        int at = std::clamp(insertAt_, 0, int(rows_.size()));
        rows_.insert(rows_.begin() + at, values);
        // Inserted at the same place as the row; appending the id instead would give every later
        // row the bookmark of its neighbour.
        ids_.insert(ids_.begin() + at, nextId_++);
        cur_ = at;
        buffer_.clear();
        insertAt_ = -1;
        modified_ = false;
        eof_ = false;
        setState(Browse);
        if (!controlsDisabled()) emit rowInserted(at);
    }
    if (afterPost) afterPost(*this);
    notifyScroll();
}

void Dataset::cancel()
{
    if (!isEditing()) return;
    if (beforeCancel) beforeCancel(*this);
    bool wasInsert = state_ == Insert;
    buffer_.clear();
    modified_ = false;
    if (wasInsert) {
        insertAt_ = -1;
        // After an append on 5 rows cur_ is 5 and comes back to 4; after an insert in the middle
        // it already points at the row that was current.
        cur_ = std::min(cur_, int(rows_.size()) - 1);
        if (rows_.empty()) { cur_ = -1; eof_ = bof_ = true; }
    }
    setState(Browse);
    if (afterCancel) afterCancel(*this);
    notifyScroll();
}

void Dataset::remove()
{
    if (state_ == Inactive) throw DatasetError(QStringLiteral("Dataset non aperto (delete)"));
    // A row being inserted exists only in the buffer, so deleting it is just a cancel.
    if (state_ == Insert) { cancel(); return; }
    if (state_ == Edit) cancel();
    if (rows_.empty() || cur_ < 0) throw DatasetError(QStringLiteral("Nessun record da cancellare"));
    if (beforeDelete) beforeDelete(*this);
    // The source deletes first; if it throws, the held row stays and both still agree.
    removeRow(rows_[size_t(cur_)]);
    int at = cur_;
    rows_.erase(rows_.begin() + at);
    ids_.erase(ids_.begin() + at);
    if (!controlsDisabled()) emit rowRemoved(at);
    // Reads the follower of the deleted row when it is not held yet, so that it can take its
    // place. Of rows 0 to 2, deleting 1 makes the old row 2 current at index 1, and deleting 2
    // falls back to index 1.
    ensureRows(at);
    if (rows_.empty()) { cur_ = -1; eof_ = bof_ = true; }
    else { cur_ = std::min(at, int(rows_.size()) - 1); eof_ = false; }
    if (afterDelete) afterDelete(*this);
    notifyScroll();
}

void Dataset::setState(State s)
{
    if (state_ == s) return;
    state_ = s;
    // A change made while controls are disabled is not lost: enableControls emits stateChanged
    // itself.
    if (!controlsDisabled()) emit stateChanged();
}

namespace {
bool valuesMatch(const QVariant& a, const QVariant& b, const FieldDef& def, int options)
{
    // Null matches only null, so an empty text does not find a null cell.
    if (a.isNull() || b.isNull()) return a.isNull() && b.isNull();
    if (def.type == FieldType::Text || def.type == FieldType::FixedText || def.type == FieldType::Memo ||
        b.typeId() == QMetaType::QString) {
        QString x = a.typeId() == QMetaType::Double ? floatToStr(a.toDouble()) : a.toString();
        QString y = b.typeId() == QMetaType::Double ? floatToStr(b.toDouble()) : b.toString();
        Qt::CaseSensitivity cs = (options & loCaseInsensitive) ? Qt::CaseInsensitive : Qt::CaseSensitive;
        // The searched value is the prefix: "Ro" finds "Rossi", not the other way round. This also
        // holds for number columns when the value searched is a text, as both sides are compared
        // as text.
        if (options & loPartialKey) return x.startsWith(y, cs);
        return x.compare(y, cs) == 0;
    }
    if (a.typeId() == QMetaType::Double || b.typeId() == QMetaType::Double) return a.toDouble() == b.toDouble();
    // A date is taken as midnight, so it equals a timestamp of the same day only at 00:00.
    if (a.typeId() == QMetaType::QDate || a.typeId() == QMetaType::QDateTime) return a.toDateTime() == b.toDateTime();
    return a == b;
}
} // namespace

// Makes the first matching row current and returns true; without a match the current row stays.
// Column names are resolved before any row is read, so an unknown one throws without moving.
bool Dataset::locate(const QStringList& fields, const QVariantList& values, int options)
{
    checkBrowse("locate");
    std::vector<int> cols;
    for (const QString& f : fields) {
        int i = fieldIndex(f);
        if (i < 0) throw DatasetError(QStringLiteral("Campo '%1' non trovato").arg(f));
        cols.push_back(i);
    }
    auto trovata = [&](int r) {
        for (size_t k = 0; k < cols.size(); ++k)
            if (!valuesMatch(rows_[size_t(r)][size_t(cols[k])], k < size_t(values.size()) ? values[int(k)] : QVariant(),
                             defs_[size_t(cols[k])], options))
                return false;
        if (beforeScroll) beforeScroll(*this);
        cur_ = r;
        eof_ = bof_ = false;
        notifyScroll();
        return true;
    };
    for (int r = 0;; ++r) {
        // Rows are read only as far as the search gets, so a match in a held row costs no fetch.
        ensureRows(r);
        if (r >= int(rows_.size())) break;
        if (trovata(r)) return true;
    }
    // Rows before those held (a list opened at a row) come last: a key is
    // found where it is, without reading them.
    const int prima = allBeforeFetched_ ? 0 : prependRows(0, true);
    // Only the rows just put in front are tried, as the ones after them were already compared
    // above.
    for (int r = 0; r < prima; ++r)
        if (trovata(r)) return true;
    return false;
}

// A bookmark is the row's id and not its index, so it still names the same row after others are
// inserted, removed or put in front. Zero means no current row. Ids go on counting across a
// reopen, so an old bookmark does not match a new row.
Dataset::Bookmark Dataset::bookmark() const
{
    if (cur_ < 0 || cur_ >= int(ids_.size())) return 0;
    return ids_[size_t(cur_)];
}

bool Dataset::bookmarkValid(Bookmark b) const
{
    if (b == 0) return false;
    for (Bookmark id : ids_) if (id == b) return true;
    return false;
}

void Dataset::gotoBookmark(Bookmark b)
{
    for (size_t i = 0; i < ids_.size(); ++i) {
        // Only held rows are searched; a row that is gone ends in the exception below, which
        // bookmarkValid lets a caller avoid.
        if (ids_[i] == b) { moveTo(int(i)); return; }
    }
    throw DatasetError(QStringLiteral("Segnalibro non trovato"));
}

// Calls are counted, so nested blocks work: each needs its own enableControls, and signals resume
// only with the outermost one.
void Dataset::disableControls() { ++disabled_; }

void Dataset::releaseControls()
{
    if (held_ > 0 && --held_ == 0) emit controlsReleased();
}

// The outermost call makes up for the row and state signals held back meanwhile with one full
// reset. A call without a matching disableControls does nothing.
void Dataset::enableControls()
{
    if (disabled_ > 0 && --disabled_ == 0) {
        {
            // The bound controls take the new rows and the state as one
            // refresh, before the scroll tells everybody of the current row.
            ControlsHeld unaVolta(*this);
            emit dataReset();
            emit stateChanged();
        }
        notifyScroll();
    }
}

} // namespace plat
