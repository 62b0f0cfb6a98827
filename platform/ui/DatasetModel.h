#pragma once
// A table model over a dataset for grids: one column per visible field,
// one row per fetched row (plus the row being inserted), further rows
// fetched on demand as the view scrolls. The model follows the dataset's
// notifications; TableViewLink keeps a view's current row and the dataset's
// current row in step.
#include "platform/data/Dataset.h"

#include <QAbstractTableModel>
#include <QColor>
#include <QFont>
#include <QHeaderView>
#include <QMap>
#include <QPointer>
#include <functional>
#include <vector>

class QTableView;

namespace plat {

// The text a grid shows for a value of a column: numbers with the library's
// decimal separator, dates "dd/MM/yyyy", as Field::asString writes them.
QString displayText(const FieldDef& def, const QVariant& value);

class DatasetModel : public QAbstractTableModel {
    Q_OBJECT
public:
    explicit DatasetModel(Dataset* ds = nullptr, QObject* parent = nullptr);

    Dataset* dataset() const { return ds_.data(); }
    void setDataset(Dataset* ds);

    // Rows asked of the dataset the first time the view needs more (default
    // 100); while the view keeps asking, each request asks twice the rows of
    // the one before (up to 64 times the batch), so that a walk to the last
    // row of a large answer takes a few fetches. A reset starts again.
    int fetchBatch() const { return batch_; }
    void setFetchBatch(int n) { batch_ = n > 0 ? n : 1; grown_ = 0; }

    // Columns: the dataset's visible fields in their order. Call
    // refreshColumns after changing Field::visible or Field::displayLabel.
    void refreshColumns();
    Field* fieldAt(int column) const;
    int fieldIndexAt(int column) const;               // dataset column, -1 when out of range
    int columnOfField(const QString& name) const;     // -1 when not shown

    // Title colours, per dataset field name (the grid colours its indexed
    // and sort columns); an invalid colour removes the setting.
    void setTitleColor(const QString& fieldName, const QColor& c);
    QColor titleColor(const QString& fieldName) const;
    void clearTitleColors();

    int rowCount(const QModelIndex& parent = QModelIndex()) const override;
    int columnCount(const QModelIndex& parent = QModelIndex()) const override;
    QVariant data(const QModelIndex& index, int role = Qt::DisplayRole) const override;
    QVariant headerData(int section, Qt::Orientation o, int role = Qt::DisplayRole) const override;
    bool canFetchMore(const QModelIndex& parent) const override;
    void fetchMore(const QModelIndex& parent) override;

signals:
    // The dataset's current row moved (row -1: none), or the model was reset.
    void currentRecordChanged(int row);

private:
    void connectDataset();
    void reset();
    int expectedRows() const;
    void onStateChanged();
    void onRowsAppended(int first, int count);
    void onRowsPrepended(int count);
    void onRowInserted(int row);
    void onRowRemoved(int row);
    void onRowChanged(int row);
    void onFieldChanged(int col);
    bool ignoring() const;
    // Structural changes are told one at a time: a dataset notification
    // that arrives while the model is telling a change (a view fetching
    // rows from its rowsInserted handler) is caught up afterwards.
    struct Cambio {
        DatasetModel& m;
        explicit Cambio(DatasetModel& model) : m(model) { ++m.telling_; }
        ~Cambio();
    };
    bool rinviato();
    int telling_ = 0;
    bool pending_ = false;
    bool resetPending_ = false;
    // While a row is announced as coming or going, the rows after it are
    // shown as they were before the dataset changed: model row r >= from
    // reads dataset row r + by.
    void spostaDa(int from, int by) { shiftFrom_ = from; shiftBy_ = by; }
    int shiftFrom_ = -1, shiftBy_ = 0;

    QPointer<Dataset> ds_;
    QList<QMetaObject::Connection> conns_;
    std::vector<int> cols_;       // dataset column of each model column
    int rows_ = 0;                // rows the model reports
    int insertRow_ = -1;          // row of the insert buffer, -1 when not inserting
    int batch_ = 100;
    int grown_ = 0;               // doublings of the batch since the last reset
    QMap<QString, QColor> titleColors_;
};

// Binds a view over a DatasetModel to the dataset's current row: selecting
// a row moves the dataset there (posting a pending edit, as scrolling does),
// and a dataset that moves moves the view's current row. A failed move (an
// invalid pending edit) is shown as a message and the view returns to the
// dataset's row. The link is a child of the view.
//
// A dataset held around a row (Dataset::rowsBefore): when the view scrolls
// to its first row held, the rows before it are read a batch at a time and
// put above, the view keeping the rows it shows where they are; Ctrl+Home
// reads them all, so that it reaches the list's first row. Until the rows
// before are all read, the rows show no numbers.
class TableViewLink : public QObject {
    Q_OBJECT
public:
    TableViewLink(QTableView* view, DatasetModel* model);

    // The width in pixels that shows a column's title and the texts of the
    // rows fetched so far (the first `sampleRows` of them), at most `limit`.
    // Without rows, the field's display width (characters) or its size
    // stands for the content.
    int fittingWidth(int column, int limit, int sampleRows = 200) const;

    // Moves the view's current row to the dataset's current row.
    void syncFromDataset();

protected:
    bool eventFilter(QObject* o, QEvent* e) override;

private:
    void onCurrentChanged(const QModelIndex& current, const QModelIndex& previous);
    // Reads rows before the first one held (n <= 0: all), keeping the rows
    // shown in place.
    void fetchAbove(int n);
    QTableView* view_;
    QPointer<DatasetModel> model_;
    bool syncing_ = false;
    bool fetchingAbove_ = false;
};

// The vertical header of a rows grid, numbering its rows. Qt measures the
// texts of up to 200 sections for the header's size hint each time a row
// is added, and a view lays itself out again (asking that hint) at the next
// look-up of a cell's place: a row appended and made current, thousands of
// times in an import. This header measures again only when the rows' count
// gains or loses a digit, or the font or style changes; between those its
// texts are as wide as before.
class RowNumberHeader : public QHeaderView {
    Q_OBJECT
public:
    explicit RowNumberHeader(QWidget* parent = nullptr) : QHeaderView(Qt::Vertical, parent) {}
    QSize sizeHint() const override;

protected:
    void changeEvent(QEvent* e) override;

private:
    mutable QSize cached_;
    mutable int cachedDigits_ = -1;
};

// What Qt's header measures for one section (QHeaderView::
// sectionSizeFromContents, by `measure`), remembered for every header of
// the program: the measure rests only on the title, the header's font,
// style, orientation, sort indicator and resolution when the model gives
// the section no size, font or icon of its own, so a header measuring the
// same titles again (a list reopened, a window opened again) measures
// none of them. A section whose model gives any of those is measured each
// time. A header keeps one and asks it from its sectionSizeFromContents;
// the part of the key made of its font, style and state is composed once
// for as long as they last.
class SectionSizeMemo {
public:
    QSize size(const QHeaderView& header, int section, const std::function<QSize(int)>& measure) const;

private:
    mutable QFont font_;
    mutable const QStyle* style_ = nullptr;
    mutable int state_ = -1;
    mutable QString base_;
};

// The column titles of a rows grid. Each time a view lays its sections out
// again (once per row appended and made current, when a section stretches)
// Qt forgets the header's size hint and measures every title again. This
// header measures again only when what the hint is made of changes: a
// title, the columns (count, hidden, shown, the model), the font or style;
// between those the titles take the room they took, and a title measured
// before is not measured again (SectionSizeMemo).
class ColumnTitleHeader : public QHeaderView {
    Q_OBJECT
public:
    explicit ColumnTitleHeader(QWidget* parent = nullptr);
    QSize sizeHint() const override;
    void setModel(QAbstractItemModel* model) override;

protected:
    void changeEvent(QEvent* e) override;
    QSize sectionSizeFromContents(int logicalIndex) const override;

private:
    void forget() { cached_ = QSize(); }
    mutable QSize cached_;
    mutable std::vector<bool> hidden_;
    SectionSizeMemo sections_;
    QList<QMetaObject::Connection> modelConns_;
};

// Convenience: sets the model on the view and links the current rows.
TableViewLink* bindTableView(QTableView* view, DatasetModel* model);

} // namespace plat
