#pragma once
// The dataset interface shared by the database query and the in-memory
// table: a buffered list of rows with a current row, fields by name, an edit
// buffer, and notifications that bound controls and grids listen to.
//
// Rows are kept in memory as they are fetched. A subclass supplies rows
// (fetchRows) and persists changes (persistRow, removeRow); navigation,
// the edit buffer and the events are common.
#include <QDate>
#include <QDateTime>
#include <QHash>
#include <QObject>
#include <QString>
#include <QStringList>
#include <QVariant>
#include <deque>
#include <functional>
#include <memory>
#include <stdexcept>
#include <vector>

namespace plat {

enum class FieldType {
    Unknown, SmallInt, Integer, BigInt, Float, Double, Numeric, Text, FixedText,
    Date, Time, Timestamp, Memo, Blob, Boolean, AutoInc,
};

// A failure of a dataset operation that is not a database error (a field
// that does not exist, an operation in the wrong state).
class DatasetError : public std::runtime_error {
public:
    explicit DatasetError(const QString& text) : std::runtime_error(text.toStdString()), text_(text) {}
    const QString& text() const { return text_; }
private:
    QString text_;
};

// Thrown by an event handler to stop the operation quietly (no message).
struct Abort {};

struct FieldDef {
    QString name;          // output name, as the statement or the table defines it
    FieldType type = FieldType::Unknown;
    int size = 0;          // characters for texts
    int scale = 0;         // decimal digits for numerics (positive)
    QString relation;      // origin table, upper case, empty when computed
    QString originField;   // origin column, upper case
    bool required = false;
};

class Dataset;

// A value with the column type it came from, and the conversions every
// reader uses (library formats: decimal ",", "dd/MM/yyyy").
struct Value {
    QVariant v;
    FieldType type = FieldType::Unknown;

    bool isNull() const { return v.isNull() || !v.isValid(); }
    QString asString() const;
    qint64 asInt64() const;
    int asInteger() const { return int(asInt64()); }
    double asFloat() const;
    QDate asDate() const;
    QDateTime asDateTime() const;
    bool asBoolean() const;
};

// A column of the dataset, read on the current row (or the edit buffer).
class Field {
public:
    Field(Dataset* ds, int index) : ds_(ds), index_(index) {}

    const QString& fieldName() const;
    FieldType dataType() const;
    int size() const;
    int scale() const;
    int index() const { return index_; }
    // "TABLE.FIELD" in upper case, empty for computed columns.
    QString origin() const;
    bool isNumeric() const;
    bool isText() const;
    bool isDate() const;

    QVariant value() const;
    void setValue(const QVariant& v);
    bool isNull() const;
    void clear() { setValue(QVariant()); }

    // Conversions use the library's formats (decimal ",", "dd/MM/yyyy").
    Value typed() const { return Value{value(), dataType()}; }
    QString asString() const { return typed().asString(); }
    qint64 asInt64() const { return typed().asInt64(); }
    int asInteger() const { return int(asInt64()); }
    double asFloat() const { return typed().asFloat(); }
    QDate asDate() const { return typed().asDate(); }
    QDateTime asDateTime() const { return typed().asDateTime(); }
    bool asBoolean() const { return typed().asBoolean(); }
    void setAsString(const QString& s);
    // A text the user typed (the bound edits): as setAsString, after a
    // number has passed `typedCheck`; its refusal raises DatasetError with
    // the check's text and the value stays as it was.
    void setTypedText(const QString& s);

    // Presentation, used by grids.
    QString displayLabel;
    // The text bound controls and grids show for the value while the row is
    // not being edited (a display format); unset: the value's plain text.
    // Set by the window after each opening, as the fields are made anew.
    std::function<QString(const Value&)> displayText;
    // What a number typed into a bound edit may be: empty when it may enter
    // the record, else the message that refuses it. Set with displayText.
    std::function<QString(double)> typedCheck;
    int displayWidth = 0;  // characters, 0 = from size
    bool visible = true;
    bool readOnly = false;

private:
    Dataset* ds_;
    int index_;
};

enum LocateOption { loCaseInsensitive = 1, loPartialKey = 2 };

class Dataset : public QObject {
    Q_OBJECT
public:
    enum State { Inactive, Browse, Edit, Insert };
    using Row = std::vector<QVariant>;

    explicit Dataset(QObject* parent = nullptr);
    ~Dataset() override;

    // Opening and closing.
    void open();
    void close();
    bool active() const { return state_ != Inactive; }
    void setActive(bool a) { a ? open() : close(); }
    State state() const { return state_; }
    bool isEditing() const { return state_ == Edit || state_ == Insert; }

    // Fields.
    int fieldCount() const { return int(fields_.size()); }
    Field* field(int i) { return fields_.at(size_t(i)).get(); }
    Field* findField(const QString& name);          // case-insensitive; nullptr when missing
    Field& fieldByName(const QString& name);        // throws DatasetError when missing
    int fieldIndex(const QString& name) const;      // -1 when missing
    const FieldDef& fieldDef(int i) const { return defs_.at(size_t(i)); }
    QStringList fieldNames() const;

    // Navigation. recordCount() is the number of rows fetched so far;
    // last() fetches every row after the current one, first() every row
    // before it.
    void first();
    void next();
    void prior();
    void last();
    bool eof() const { return eof_; }
    bool bof() const { return bof_; }
    bool isEmpty() const { return rows_.empty() && !(state_ == Insert); }
    int recNo() const { return cur_; }   // 0-based, -1 on an empty dataset
    void moveTo(int row);
    int recordCount() const { return int(rows_.size()); }
    // Fetches up to n more rows; false when there were none left.
    bool fetchMore(int n);
    bool allFetched() const { return allFetched_; }
    // A list opened at one of its rows (Query::openAt) holds the rows
    // around it: the rows before the first one held are read when asked
    // for, nearest first, and put before it (rowsPrepended). Row numbers
    // count from the first row held; first(), fetchAll() and a prior() at
    // the first row held read the rows before it.
    bool rowsBefore() const { return !allBeforeFetched_; }
    // Reads up to n rows before the first row held (n <= 0: all of them);
    // false when there were none left. The current row stays where it is.
    bool fetchBefore(int n);
    // Rows read at least per fetch while navigating (open, next, locate).
    int fetchBatch = 64;
    // Rows read by open (0: fetchBatch): a grid sets its first page, so
    // that a costly statement reads no more rows than the grid shows.
    int openFetch = 0;
    // A list opened at a row reads a page of the rows before it too, so
    // that a grid shows the row among its neighbours; false leaves them to
    // be read when first asked for (a list reopened while no grid shows
    // it, which needs the row itself only). True by default.
    bool openFetchBefore = true;
    void fetchAll();
    // Appends whole rows after the last one at once, each value converted to
    // its column's type, and stands on the first of them: a bulk load with
    // no edit buffer and no insert or post events (a row shorter than the
    // columns is filled with nulls).
    void appendRows(std::vector<Row> rows);

    // Direct row access for grid models (does not move the current row).
    QVariant rowValue(int row, int col) const;

    // Editing.
    void edit();
    void insert();   // before the current row
    void append();   // after the last row
    void post();
    void cancel();
    void remove();   // deletes the current row
    bool modified() const { return modified_; }
    // Whether rows can be changed at all (a query without editing
    // statements cannot).
    virtual bool canModify() const { return true; }

    // Searches the fetched rows (fetching as it goes) for the first row whose
    // fields equal the values; moves there and answers true when found. The
    // rows before those held (rowsBefore) are read and searched last.
    bool locate(const QStringList& fields, const QVariantList& values, int options = 0);
    bool locate(const QString& field, const QVariant& value, int options = 0)
    { return locate(QStringList{field}, QVariantList{value}, options); }

    // Bookmarks: a row's identity that survives inserts and deletes of other
    // rows; an invalid bookmark (0) means none.
    using Bookmark = quint64;
    Bookmark bookmark() const;
    bool bookmarkValid(Bookmark b) const;
    void gotoBookmark(Bookmark b);

    // While controls are disabled, scrolling, row and field changes send no
    // notifications (a bulk fill of many rows then costs no work in bound
    // controls and grids); they resume, with one reset and one state
    // change, when re-enabled. Open and close still notify.
    void disableControls();
    void enableControls();
    bool controlsDisabled() const { return disabled_ > 0; }

    // While held, the controls bound through a data source hear the changes
    // made meanwhile only as the outermost hold ends, each once: the state,
    // the whole record when it scrolled, changed state or was reset, else
    // every changed field. Grids and the other listeners of the dataset
    // hear each change as it happens. For a step that makes several changes
    // nobody looks at in between (a row posted and a new one appended).
    void holdControls() { ++held_; }
    void releaseControls();
    bool controlsHeld() const { return held_ > 0; }

    // Event handlers in the style of the original datasets; a handler stops
    // the operation by throwing plat::Abort or any other exception.
    std::function<void(Dataset&)> beforeOpen, afterOpen, beforeClose, afterClose;
    std::function<void(Dataset&)> beforeEdit, afterEdit, beforeInsert, afterInsert, onNewRecord;
    std::function<void(Dataset&)> beforePost, afterPost, beforeCancel, afterCancel;
    std::function<void(Dataset&)> beforeDelete, afterDelete, beforeScroll, afterScrollHandler;

    // Value access used by Field.
    QVariant currentValue(int col) const;
    void setCurrentValue(int col, const QVariant& v);

signals:
    void afterScroll();          // the current row changed
    void stateChanged();         // Inactive/Browse/Edit/Insert changed
    void fieldChanged(int col);  // a field of the current row (or edit buffer) changed
    void rowsAppended(int first, int count);  // more rows fetched or appended
    void rowsPrepended(int count);            // rows read before the first one held
    void rowInserted(int row);
    void rowRemoved(int row);
    void rowChanged(int row);
    void dataReset();            // opened, closed, or rows replaced
    void aboutToPost();          // bound controls write what they still hold
    void controlsReleased();     // the outermost hold of the controls ended

protected:
    // Subclass hooks.
    virtual void openData(std::vector<FieldDef>& defs) = 0;   // sets field definitions, prepares fetching
    virtual void closeData() {}
    // Appends up to n rows; returns how many were appended; sets *exhausted
    // when no row is left.
    virtual int fetchRows(int n, std::deque<Row>& into, bool* exhausted) { *exhausted = true; return 0; }
    // Puts up to n rows (n <= 0: every one) of those before `first`, in the
    // list's order, into `into`; sets *exhausted when none is left before
    // them. Asked only while rowsBefore(), which openData sets by
    // setRowsBefore.
    virtual int fetchRowsBefore(int n, const Row& first, std::vector<Row>& into, bool* exhausted)
    { *exhausted = true; return 0; }
    void setRowsBefore(bool b) { allBeforeFetched_ = !b; }
    // Stores a changed or new row (old is null when inserting). May change
    // the values (e.g. an auto-increment number).
    virtual void persistRow(Row& values, const Row* old) {}
    virtual void removeRow(const Row& values) {}
    // A new edit buffer: nulls, plus what the subclass sets (auto-increments).
    virtual void initNewRow(Row& row) {}
    // Converts a value set on a column to the column's type (and cuts texts).
    virtual QVariant coerce(int col, const QVariant& v) const;

    void notifyScroll();
    void setState(State s);
    void setFieldDefs(const std::vector<FieldDef>& defs);

    std::vector<FieldDef> defs_;
    std::deque<Row> rows_;
    std::deque<Bookmark> ids_;

private:
    // prima: the column names before the change, place by place.
    void buildFields(const QStringList& prima);
    // Column names (upper case) to their index, made again with the columns;
    // the first of a repeated name wins, as a search from the start finds it.
    void indicizzaNomi() const;
    mutable QHash<QString, int> indiceNomi_;
    void ensureRows(int upTo);  // fetch until row index upTo exists or no more rows
    void checkBrowse(const char* op);

    std::vector<std::unique_ptr<Field>> fields_;
    State state_ = Inactive;
    int cur_ = -1;
    bool eof_ = true, bof_ = true;
    bool allFetched_ = true;
    bool allBeforeFetched_ = true;
    // Reads rows before the first one held; answers how many came.
    int prependRows(int n, bool notify);
    Row buffer_;
    int insertAt_ = -1;
    bool modified_ = false;
    int disabled_ = 0;
    int held_ = 0;
    Bookmark nextId_ = 1;
};

// Holds the bound controls of a dataset for a scope (see holdControls);
// release() ends the hold before the scope does.
class ControlsHeld {
public:
    explicit ControlsHeld(Dataset& ds) : ds_(&ds) { ds.holdControls(); }
    ~ControlsHeld() { release(); }
    ControlsHeld(const ControlsHeld&) = delete;
    ControlsHeld& operator=(const ControlsHeld&) = delete;
    void release()
    {
        if (Dataset* d = ds_) {
            ds_ = nullptr;
            d->releaseControls();
        }
    }

private:
    Dataset* ds_;
};

// Converts a value to the column type of a definition (texts cut to size).
QVariant coerceToType(const FieldDef& def, const QVariant& v);

} // namespace plat
