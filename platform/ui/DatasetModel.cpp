#include "platform/ui/DatasetModel.h"

#include "platform/format/Format.h"
#include "platform/ui/Messages.h"

#include <QEvent>
#include <QFontMetrics>
#include <QHash>
#include <QHeaderView>
#include <QItemSelectionModel>
#include <QKeyEvent>
#include <QScrollBar>
#include <QSet>
#include <QStyle>
#include <QTableView>
#include <QTimer>
#include <QTime>
#include <algorithm>
#include <optional>
#include <utility>

namespace plat {

QString displayText(const FieldDef& def, const QVariant& v)
{
    if (v.isNull() || !v.isValid()) return QString();
    switch (def.type) {
    case FieldType::Float: case FieldType::Double: case FieldType::Numeric:
        return floatToStr(v.toDouble());
    case FieldType::Date:
        return dateToStr(v.typeId() == QMetaType::QDateTime ? v.toDateTime().date() : v.toDate());
    case FieldType::Timestamp:
        return dateTimeToStr(v.typeId() == QMetaType::QDate ? QDateTime(v.toDate(), QTime(0, 0)) : v.toDateTime());
    case FieldType::Time: return v.toTime().toString(QStringLiteral("hh:mm:ss"));
    case FieldType::Boolean: return v.toBool() ? QStringLiteral("True") : QStringLiteral("False");
    case FieldType::Blob: return QString::fromUtf8(v.toByteArray());
    default: break;
    }
    if (v.typeId() == QMetaType::Double || v.typeId() == QMetaType::Float) return floatToStr(v.toDouble());
    if (v.typeId() == QMetaType::QDate) return dateToStr(v.toDate());
    if (v.typeId() == QMetaType::QDateTime) return dateTimeToStr(v.toDateTime());
    return v.toString();
}

namespace {
bool isNumericType(FieldType t)
{
    switch (t) {
    case FieldType::SmallInt: case FieldType::Integer: case FieldType::BigInt: case FieldType::Float:
    case FieldType::Double: case FieldType::Numeric: case FieldType::AutoInc: return true;
    default: return false;
    }
}
} // namespace

// ---------------------------------------------------------------- DatasetModel

DatasetModel::DatasetModel(Dataset* ds, QObject* parent) : QAbstractTableModel(parent) { setDataset(ds); }

void DatasetModel::setDataset(Dataset* ds)
{
    for (const auto& c : conns_) disconnect(c);
    conns_.clear();
    ds_ = ds;
    connectDataset();
    reset();
}

void DatasetModel::connectDataset()
{
    if (!ds_) return;
    Dataset* ds = ds_.data();
    conns_ << connect(ds, &Dataset::dataReset, this, [this] { reset(); });
    conns_ << connect(ds, &Dataset::stateChanged, this, [this] { onStateChanged(); });
    conns_ << connect(ds, &Dataset::rowsAppended, this, [this](int f, int n) { onRowsAppended(f, n); });
    conns_ << connect(ds, &Dataset::rowsPrepended, this, [this](int n) { onRowsPrepended(n); });
    conns_ << connect(ds, &Dataset::rowInserted, this, [this](int r) { onRowInserted(r); });
    conns_ << connect(ds, &Dataset::rowRemoved, this, [this](int r) { onRowRemoved(r); });
    conns_ << connect(ds, &Dataset::rowChanged, this, [this](int r) { onRowChanged(r); });
    conns_ << connect(ds, &Dataset::fieldChanged, this, [this](int c) { onFieldChanged(c); });
    conns_ << connect(ds, &Dataset::afterScroll, this, [this] {
        if (ds_) emit currentRecordChanged(ds_->recNo());
    });
    conns_ << connect(ds, &QObject::destroyed, this, [this] {
        for (const auto& c : conns_) disconnect(c);
        conns_.clear();
        reset();
    });
}

DatasetModel::Cambio::~Cambio()
{
    if (--m.telling_ > 0 || !m.pending_) return;
    m.pending_ = false;
    if (m.resetPending_) {
        m.resetPending_ = false;
        m.reset();
        return;
    }
    // What changed meanwhile: rows fetched at the end are added, anything
    // else resets the model.
    const int expected = m.expectedRows();
    if (!m.ignoring() && m.insertRow_ < 0 && expected > m.rows_ && m.ds_->state() != Dataset::Insert) {
        Cambio c(m);
        m.beginInsertRows(QModelIndex(), m.rows_, expected - 1);
        m.rows_ = expected;
        m.endInsertRows();
    } else if (expected != m.rows_) {
        m.reset();
    }
}

bool DatasetModel::rinviato()
{
    if (telling_ == 0) return false;
    pending_ = true;
    return true;
}

bool DatasetModel::ignoring() const
{
    // While the dataset's controls are disabled nothing is followed; the
    // reset sent when they are enabled again brings the model up to date.
    return !ds_ || ds_->controlsDisabled();
}

int DatasetModel::expectedRows() const
{
    if (!ds_ || !ds_->active()) return 0;
    return ds_->recordCount() + (ds_->state() == Dataset::Insert ? 1 : 0);
}

void DatasetModel::reset()
{
    if (rinviato()) {
        resetPending_ = true;
        return;
    }
    Cambio c(*this);
    beginResetModel();
    grown_ = 0;
    cols_.clear();
    if (ds_) {
        for (int i = 0; i < ds_->fieldCount(); ++i)
            if (ds_->field(i)->visible) cols_.push_back(i);
    }
    rows_ = expectedRows();
    insertRow_ = (ds_ && ds_->state() == Dataset::Insert) ? std::clamp(ds_->recNo(), 0, std::max(rows_ - 1, 0)) : -1;
    endResetModel();
    emit currentRecordChanged(ds_ ? ds_->recNo() : -1);
}

void DatasetModel::refreshColumns() { reset(); }

Field* DatasetModel::fieldAt(int column) const
{
    int i = fieldIndexAt(column);
    return i < 0 ? nullptr : ds_->field(i);
}

int DatasetModel::fieldIndexAt(int column) const
{
    if (!ds_ || column < 0 || column >= int(cols_.size())) return -1;
    int i = cols_[size_t(column)];
    return i < ds_->fieldCount() ? i : -1;
}

int DatasetModel::columnOfField(const QString& name) const
{
    if (!ds_) return -1;
    int idx = ds_->fieldIndex(name);
    for (size_t c = 0; c < cols_.size(); ++c)
        if (cols_[c] == idx) return int(c);
    return -1;
}

void DatasetModel::setTitleColor(const QString& fieldName, const QColor& c)
{
    const QString key = fieldName.toUpper();
    if (c.isValid()) titleColors_[key] = c;
    else titleColors_.remove(key);
    int col = columnOfField(fieldName);
    if (col >= 0) emit headerDataChanged(Qt::Horizontal, col, col);
}

QColor DatasetModel::titleColor(const QString& fieldName) const { return titleColors_.value(fieldName.toUpper()); }

void DatasetModel::clearTitleColors()
{
    titleColors_.clear();
    if (!cols_.empty()) emit headerDataChanged(Qt::Horizontal, 0, int(cols_.size()) - 1);
}

int DatasetModel::rowCount(const QModelIndex& parent) const { return parent.isValid() ? 0 : rows_; }

int DatasetModel::columnCount(const QModelIndex& parent) const { return parent.isValid() ? 0 : int(cols_.size()); }

QVariant DatasetModel::data(const QModelIndex& index, int role) const
{
    if (!index.isValid() || index.row() >= rows_) return QVariant();
    int c = fieldIndexAt(index.column());
    if (c < 0) return QVariant();
    const int riga = shiftFrom_ >= 0 && index.row() >= shiftFrom_ ? index.row() + shiftBy_ : index.row();
    switch (role) {
    case Qt::DisplayRole: {
        const Field* f = ds_->field(c);
        if (f->displayText) {
            // The view asks while it paints or measures, deep inside Qt,
            // which no exception may cross: a value the display format
            // cannot show is shown as it is.
            try {
                return f->displayText(Value{ds_->rowValue(riga, c), ds_->fieldDef(c).type});
            } catch (const std::exception&) {
            }
        }
        return displayText(ds_->fieldDef(c), ds_->rowValue(riga, c));
    }
    case Qt::EditRole: return ds_->rowValue(riga, c);
    case Qt::TextAlignmentRole:
        if (isNumericType(ds_->fieldDef(c).type)) return int(Qt::AlignRight | Qt::AlignVCenter);
        return int(Qt::AlignLeft | Qt::AlignVCenter);
    default: return QVariant();
    }
}

QVariant DatasetModel::headerData(int section, Qt::Orientation o, int role) const
{
    if (o != Qt::Horizontal) {
        // A row's number is not known while rows before it are unread.
        if (role == Qt::DisplayRole && ds_ && ds_->rowsBefore()) return QString();
        return QAbstractTableModel::headerData(section, o, role);
    }
    Field* f = fieldAt(section);
    if (!f) return QVariant();
    switch (role) {
    case Qt::DisplayRole: return f->displayLabel.isEmpty() ? f->fieldName() : f->displayLabel;
    case Qt::BackgroundRole: {
        QColor c = titleColors_.value(f->fieldName().toUpper());
        return c.isValid() ? QVariant(c) : QVariant();
    }
    default: return QVariant();
    }
}

bool DatasetModel::canFetchMore(const QModelIndex& parent) const
{
    if (parent.isValid() || !ds_ || !ds_->active() || ds_->allFetched() || telling_ > 0) return false;
    // Rows are not fetched under the row being inserted.
    return ds_->state() != Dataset::Insert;
}

void DatasetModel::fetchMore(const QModelIndex& parent)
{
    if (!canFetchMore(parent)) return;
    const int n = batch_ << grown_;
    if (grown_ < 6 && n <= (1 << 24)) ++grown_;
    ds_->fetchMore(n);
}

void DatasetModel::onStateChanged()
{
    if (ignoring() || rinviato()) return;
    Cambio c(*this);
    const bool inserting = ds_->state() == Dataset::Insert;
    const int expected = expectedRows();
    if (inserting && insertRow_ < 0) {
        if (expected != rows_ + 1) { reset(); return; }
        int at = std::clamp(ds_->recNo(), 0, rows_);
        spostaDa(at, 1);
        beginInsertRows(QModelIndex(), at, at);
        spostaDa(-1, 0);
        insertRow_ = at;
        ++rows_;
        endInsertRows();
    } else if (!inserting && insertRow_ >= 0) {
        int at = insertRow_;
        insertRow_ = -1;
        if (expected == rows_) {
            // Posted: the new row took the place of the insert buffer.
            onRowChanged(at);
        } else if (expected == rows_ - 1) {
            // Cancelled: the insert buffer goes away.
            spostaDa(at + 1, -1);
            beginRemoveRows(QModelIndex(), at, at);
            spostaDa(-1, 0);
            --rows_;
            endRemoveRows();
        } else {
            reset();
        }
    } else if (expected != rows_) {
        reset();
    } else {
        // Entering or leaving an edit shows the buffer or the stored row.
        onRowChanged(ds_->recNo());
    }
}

void DatasetModel::onRowsAppended(int first, int count)
{
    if (ignoring() || rinviato()) return;
    Cambio c(*this);
    const int expected = expectedRows();
    if (insertRow_ < 0 && expected == rows_ + count && first == rows_) {
        beginInsertRows(QModelIndex(), rows_, rows_ + count - 1);
        rows_ += count;
        endInsertRows();
    } else if (expected != rows_) {
        reset();
    }
}

void DatasetModel::onRowsPrepended(int count)
{
    if (ignoring()) return;
    if (rinviato()) {
        // Caught up by a reset: the rows held moved down.
        resetPending_ = true;
        return;
    }
    Cambio c(*this);
    const int expected = expectedRows();
    if (count > 0 && expected == rows_ + count) {
        spostaDa(0, count);
        beginInsertRows(QModelIndex(), 0, count - 1);
        spostaDa(-1, 0);
        rows_ += count;
        if (insertRow_ >= 0) insertRow_ += count;
        endInsertRows();
    } else if (expected != rows_) {
        reset();
        return;
    }
    // The numbers show once the rows before are all read.
    if (rows_ > 0 && !ds_->rowsBefore()) emit headerDataChanged(Qt::Vertical, 0, rows_ - 1);
}

void DatasetModel::onRowInserted(int row)
{
    if (ignoring() || rinviato()) return;
    Cambio c(*this);
    const int expected = expectedRows();
    if (expected == rows_ + 1 && row >= 0 && row <= rows_) {
        spostaDa(row, 1);
        beginInsertRows(QModelIndex(), row, row);
        spostaDa(-1, 0);
        ++rows_;
        endInsertRows();
    } else if (expected == rows_) {
        onRowChanged(row);
    } else {
        reset();
    }
}

void DatasetModel::onRowRemoved(int row)
{
    if (ignoring() || rinviato()) return;
    Cambio c(*this);
    const int expected = expectedRows();
    if (expected == rows_ - 1 && row >= 0 && row < rows_ && insertRow_ < 0) {
        spostaDa(row + 1, -1);
        beginRemoveRows(QModelIndex(), row, row);
        spostaDa(-1, 0);
        --rows_;
        endRemoveRows();
    } else if (expected != rows_) {
        reset();
    }
}

void DatasetModel::onRowChanged(int row)
{
    if (ignoring() || row < 0 || row >= rows_ || cols_.empty()) return;
    emit dataChanged(index(row, 0), index(row, int(cols_.size()) - 1));
}

void DatasetModel::onFieldChanged(int col)
{
    if (ignoring()) return;
    int row = ds_->recNo();
    if (row < 0 || row >= rows_) return;
    for (size_t c = 0; c < cols_.size(); ++c) {
        if (cols_[c] == col) {
            QModelIndex i = index(row, int(c));
            emit dataChanged(i, i);
        }
    }
}

// ---------------------------------------------------------------- TableViewLink

namespace {
// The link whose dataset is moving to the row its view made current (the
// program's widgets live on one thread).
const TableViewLink* linkCheSegue = nullptr;
bool seguendoVista(const TableViewLink* l) { return linkCheSegue == l; }
struct SegueVista {
    const TableViewLink* prima;
    explicit SegueVista(const TableViewLink* l) : prima(std::exchange(linkCheSegue, l)) {}
    ~SegueVista() { linkCheSegue = prima; }
};
} // namespace

// ---------------------------------------------------------------- row numbers

namespace {

// Whether every digit of the font is as wide as every other and no pair of
// digits is kerned: then every number of as many digits is as wide as
// every other. Asked once for each font of the program.
bool cifreTabellari(const QFont& font)
{
    static QHash<QString, bool> noti;
    const QString chiave = font.key();
    const auto it = noti.constFind(chiave);
    if (it != noti.constEnd()) return *it;
    const QFontMetricsF fm(font);
    const qreal cifra = fm.horizontalAdvance(QStringLiteral("0"));
    bool uguali = cifra > 0;
    for (char c = '1'; c <= '9' && uguali; ++c) uguali = fm.horizontalAdvance(QString(QLatin1Char(c))) == cifra;
    // Every ordered pair of digits side by side: "00", "01", ... "99".
    QString coppie;
    for (int n = 0; n < 100; ++n) coppie += QString::number(n / 10) + QString::number(n % 10);
    uguali = uguali && fm.horizontalAdvance(coppie) == cifra * qreal(coppie.size());
    noti.insert(chiave, uguali);
    return uguali;
}

// The digits' moulds of the texts of one font (stampoCifre): whether its
// digits are all as wide, and for each character asked whether beside any
// digit, before it and after it, it is as wide as beside any other digit
// (no pair of it and a digit kerned otherwise). Each asked once for each
// font and character of the program.
struct CifreDelFont {
    const QFont& font;
    bool tabellari;
    QHash<QChar, bool>& vicini;
    explicit CifreDelFont(const QFont& f) : font(f), tabellari(cifreTabellari(f)), vicini(tutti()[f.key()]) {}
    static QHash<QString, QHash<QChar, bool>>& tutti()
    {
        static QHash<QString, QHash<QChar, bool>> noti;
        return noti;
    }
};
bool vicinoNeutro(CifreDelFont& cf, QChar c)
{
    QHash<QChar, bool>& delFont = cf.vicini;
    const auto it = delFont.constFind(c);
    if (it != delFont.constEnd()) return *it;
    const QFontMetricsF fm(cf.font);
    const qreal prima = fm.horizontalAdvance(QString(c) + QLatin1Char('0'));
    const qreal dopo = fm.horizontalAdvance(QString(QLatin1Char('0')) + c);
    bool uguali = true;
    for (char d = '1'; d <= '9' && uguali; ++d)
        uguali = fm.horizontalAdvance(QString(c) + QLatin1Char(d)) == prima &&
                 fm.horizontalAdvance(QString(QLatin1Char(d)) + c) == dopo;
    delFont.insert(c, uguali);
    return uguali;
}

// The digits' mould of a one-line text: each digit as "0", when the text
// has digits, only Latin-1 characters, and the font's digits are all as
// wide (cifreTabellari) with each character beside a digit kerned alike
// with every digit (vicinoNeutro): then every text of the same mould is
// as wide as every other. Empty otherwise.
QString stampoCifre(CifreDelFont& font, const QString& testo)
{
    const auto cifra = [](QChar c) { return c >= QLatin1Char('0') && c <= QLatin1Char('9'); };
    QString stampo = testo;
    bool conCifre = false;
    for (qsizetype i = 0; i < stampo.size(); ++i) {
        const QChar c = stampo[i];
        if (c.unicode() > 0xFF) return QString();
        if (!cifra(c)) continue;
        conCifre = true;
        stampo[i] = QLatin1Char('0');
    }
    if (!conCifre || !font.tabellari) return QString();
    for (qsizetype i = 0; i < testo.size(); ++i) {
        if (cifra(testo[i])) continue;
        const bool accanto = (i > 0 && cifra(testo[i - 1])) || (i + 1 < testo.size() && cifra(testo[i + 1]));
        if (accanto && !vicinoNeutro(font, testo[i])) return QString();
    }
    return stampo;
}

} // namespace

QSize RowNumberHeader::sizeHint() const
{
    const int digits = count() == 0 ? 0 : int(QString::number(count()).size());
    if (digits == cachedDigits_ && cached_.isValid()) return cached_;
    cachedDigits_ = digits;
    cached_ = QSize();
    // Qt's hint is the largest of what it measures for the first and the
    // last hundred shown sections. When each of those shows its number, in
    // digits only and with nothing of its own (size, font, icon), and the
    // header's digits are all as wide, the sections of the most digits are
    // the widest and the rest are as high: one of them gives the hint.
    const QAbstractItemModel* m = model();
    ensurePolished();
    QFont grassetto = font();
    grassetto.setBold(true);
    if (m && count() > 0 && cifreTabellari(font()) && cifreTabellari(grassetto)) {
        const Qt::Orientation o = orientation();
        int piuLunga = -1;
        qsizetype cifre = 0;
        bool soloNumeri = true;
        auto guarda = [&](int sezione) {
            const QString testo = m->headerData(sezione, o, Qt::DisplayRole).toString();
            if (testo.isEmpty()) soloNumeri = false;
            for (QChar c : testo)
                if (c < QLatin1Char('0') || c > QLatin1Char('9')) soloNumeri = false;
            for (int ruolo : {int(Qt::SizeHintRole), int(Qt::FontRole), int(Qt::DecorationRole)})
                if (soloNumeri && m->headerData(sezione, o, ruolo).isValid()) soloNumeri = false;
            if (soloNumeri && testo.size() > cifre) {
                cifre = testo.size();
                piuLunga = sezione;
            }
        };
        const int sezioni = count();
        int i = 0;
        for (int viste = 0; viste < 100 && i < sezioni && soloNumeri; ++i) {
            if (isSectionHidden(i)) continue;
            ++viste;
            guarda(i);
        }
        i = std::max(i, sezioni - 100);
        for (int j = sezioni - 1, viste = 0; j >= i && viste < 100 && soloNumeri; --j) {
            if (isSectionHidden(j)) continue;
            ++viste;
            guarda(j);
        }
        if (soloNumeri && piuLunga >= 0) cached_ = sectionSizeFromContents(piuLunga).expandedTo(QSize(0, 0));
    }
    if (!cached_.isValid()) cached_ = QHeaderView::sizeHint();
    return cached_;
}

void RowNumberHeader::changeEvent(QEvent* e)
{
    if (e->type() == QEvent::FontChange || e->type() == QEvent::StyleChange) cachedDigits_ = -1;
    QHeaderView::changeEvent(e);
}

QSize SectionSizeMemo::size(const QHeaderView& testata, int sezione, const std::function<QSize(int)>& misura) const
{
    const QAbstractItemModel* m = testata.model();
    if (!m) return misura(sezione);
    const Qt::Orientation o = testata.orientation();
    for (int ruolo : {int(Qt::SizeHintRole), int(Qt::FontRole), int(Qt::DecorationRole)})
        if (m->headerData(sezione, o, ruolo).isValid()) return misura(sezione);
    // Polished first, as Qt's own measure is: the font and style are then
    // those the measure uses.
    testata.ensurePolished();
    const QStyle* stile = testata.style();
    const int stato = (testata.logicalDpiY() << 2) | (int(o) << 1) | (testata.isSortIndicatorShown() ? 1 : 0);
    if (base_.isEmpty() || stile != style_ || stato != state_ || testata.font() != font_ ||
        testata.font().resolveMask() != font_.resolveMask()) {
        font_ = testata.font();
        style_ = stile;
        state_ = stato;
        base_ = font_.key() + QLatin1Char('\x1f') + QString::number(quintptr(stile)) + QLatin1Char('\x1f') +
                QLatin1String(stile ? stile->metaObject()->className() : "") + QLatin1Char('\x1f') +
                QString::number(stato) + QLatin1Char('\x1f');
    }
    const QString chiave = base_ + m->headerData(sezione, o, Qt::DisplayRole).toString();
    static QHash<QString, QSize> misure;
    if (auto it = misure.constFind(chiave); it != misure.constEnd()) return *it;
    const QSize r = misura(sezione);
    // Titles are few; a program that keeps making new ones starts again.
    if (misure.size() > 20000) misure.clear();
    misure.insert(chiave, r);
    return r;
}

ColumnTitleHeader::ColumnTitleHeader(QWidget* parent) : QHeaderView(Qt::Horizontal, parent)
{
    // As a table view's own column header.
    setSectionsClickable(true);
    setHighlightSections(true);
    connect(this, &QHeaderView::sectionCountChanged, this, [this] { forget(); });
}

QSize ColumnTitleHeader::sizeHint() const
{
    // A section hidden or shown tells no signal: the hint is kept with the
    // sections it measured.
    std::vector<bool> nascoste(size_t(std::max(count(), 0)));
    for (int i = 0; i < count(); ++i) nascoste[size_t(i)] = isSectionHidden(i);
    if (!cached_.isValid() || nascoste != hidden_) {
        cached_ = QHeaderView::sizeHint();
        hidden_ = std::move(nascoste);
    }
    return cached_;
}

void ColumnTitleHeader::setModel(QAbstractItemModel* model)
{
    for (const auto& c : modelConns_) disconnect(c);
    modelConns_.clear();
    forget();
    QHeaderView::setModel(model);
    if (!model) return;
    modelConns_ << connect(model, &QAbstractItemModel::headerDataChanged, this,
                           [this](Qt::Orientation o, int, int) {
                               if (o == Qt::Horizontal) forget();
                           });
    auto dimentica = [this] { forget(); };
    modelConns_ << connect(model, &QAbstractItemModel::modelReset, this, dimentica);
    modelConns_ << connect(model, &QAbstractItemModel::layoutChanged, this, dimentica);
    modelConns_ << connect(model, &QAbstractItemModel::columnsInserted, this, dimentica);
    modelConns_ << connect(model, &QAbstractItemModel::columnsRemoved, this, dimentica);
    modelConns_ << connect(model, &QAbstractItemModel::columnsMoved, this, dimentica);
}

QSize ColumnTitleHeader::sectionSizeFromContents(int logicalIndex) const
{
    return sections_.size(*this, logicalIndex, [this](int i) { return QHeaderView::sectionSizeFromContents(i); });
}

void ColumnTitleHeader::changeEvent(QEvent* e)
{
    if (e->type() == QEvent::FontChange || e->type() == QEvent::StyleChange) forget();
    QHeaderView::changeEvent(e);
}

TableViewLink::TableViewLink(QTableView* view, DatasetModel* model) : QObject(view), view_(view), model_(model)
{
    if (view_->model() != model) view_->setModel(model);
    connect(view_->selectionModel(), &QItemSelectionModel::currentChanged, this,
            [this](const QModelIndex& c, const QModelIndex& p) { onCurrentChanged(c, p); });
    connect(model, &DatasetModel::currentRecordChanged, this, [this](int) { syncFromDataset(); });
    // The insert buffer is the current record as soon as it shows, and a
    // row removed under the current one moves the record: the highlight
    // follows. Rows fetched at the end leave the view where the user put it.
    auto seguiRecord = [this] {
        Dataset* ds = model_ ? model_->dataset() : nullptr;
        if (ds && view_->selectionModel() && view_->selectionModel()->currentIndex().row() != ds->recNo())
            syncFromDataset();
    };
    connect(model, &QAbstractItemModel::rowsInserted, this, [this, seguiRecord] {
        if (model_ && model_->dataset() && model_->dataset()->state() == Dataset::Insert) seguiRecord();
    });
    connect(model, &QAbstractItemModel::rowsRemoved, this, seguiRecord);
    // The user scrolling (wheel, bar) to the first row held: the rows
    // before it, once the scroll has taken place.
    QScrollBar* sb = view_->verticalScrollBar();
    connect(sb, &QAbstractSlider::actionTriggered, this, [this, sb](int) {
        if (sb->sliderPosition() > sb->minimum() || !model_ || !model_->dataset() || !model_->dataset()->rowsBefore())
            return;
        QTimer::singleShot(0, this, [this, sb] {
            if (model_ && sb->value() == sb->minimum()) fetchAbove(model_->fetchBatch());
        });
    });
    view_->installEventFilter(this);
    syncFromDataset();
}

bool TableViewLink::eventFilter(QObject* o, QEvent* e)
{
    if (o == view_ && e->type() == QEvent::Resize) {
        // A grid made smaller (a page above it taller) keeps its current
        // row in view when it showed it: a list reopened at a row while
        // another page was shown is seen at that row.
        const QModelIndex c = view_->currentIndex();
        if (c.isValid() && view_->viewport()->rect().intersects(view_->visualRect(c)))
            QTimer::singleShot(0, this, [this] {
                if (view_->currentIndex().isValid()) view_->scrollTo(view_->currentIndex());
            });
        return QObject::eventFilter(o, e);
    }
    Dataset* ds = model_ ? model_->dataset() : nullptr;
    if (o != view_ || e->type() != QEvent::KeyPress || !ds || !ds->rowsBefore()) return QObject::eventFilter(o, e);
    // The keys that move above the first row held read the rows before it
    // first: Ctrl+Home all of them.
    auto* k = static_cast<QKeyEvent*>(e);
    const int riga = view_->currentIndex().isValid() ? view_->currentIndex().row() : 0;
    const int pagina = std::max(view_->viewport()->height() / std::max(view_->verticalHeader()->defaultSectionSize(), 1), 1);
    if (k->key() == Qt::Key_Home && (k->modifiers() & Qt::ControlModifier)) fetchAbove(0);
    else if ((k->key() == Qt::Key_Up && riga == 0) || (k->key() == Qt::Key_PageUp && riga < pagina))
        fetchAbove(std::max(model_->fetchBatch(), pagina));
    return QObject::eventFilter(o, e);
}

void TableViewLink::fetchAbove(int n)
{
    Dataset* ds = model_ ? model_->dataset() : nullptr;
    if (fetchingAbove_ || !ds || !ds->active() || !ds->rowsBefore() || ds->state() == Dataset::Insert) return;
    fetchingAbove_ = true;
    QScrollBar* sb = view_->verticalScrollBar();
    const int prima = model_->rowCount();
    const int valore = sb->value();
    try {
        ds->fetchBefore(n);
    } catch (const DatasetError& e) {
        messageDlg(e.text(), MsgType::Error, mbOK);
    } catch (const std::exception& e) {
        messageDlg(QString::fromUtf8(e.what()), MsgType::Error, mbOK);
    }
    const int aggiunte = model_ ? model_->rowCount() - prima : 0;
    if (aggiunte > 0) {
        // The rows shown stay in place: the view moves down by the rows put
        // above them.
        view_->doItemsLayout();
        sb->setValue(valore + (view_->verticalScrollMode() == QAbstractItemView::ScrollPerItem
                                   ? aggiunte
                                   : view_->verticalHeader()->sectionViewportPosition(aggiunte) -
                                         view_->verticalHeader()->sectionViewportPosition(0)));
    }
    fetchingAbove_ = false;
}

void TableViewLink::syncFromDataset()
{
    if (syncing_ || !model_) return;
    QItemSelectionModel* sel = view_->selectionModel();
    if (!sel) return;
    syncing_ = true;
    Dataset* ds = model_->dataset();
    const int r = ds ? ds->recNo() : -1;
    if (r < 0 || r >= model_->rowCount() || model_->columnCount() == 0) {
        sel->clear();
    } else {
        int col = sel->currentIndex().isValid() ? sel->currentIndex().column() : 0;
        col = std::clamp(col, 0, model_->columnCount() - 1);
        QModelIndex idx = model_->index(r, col);
        if (sel->currentIndex() != idx) {
            QItemSelectionModel::SelectionFlags flags = QItemSelectionModel::ClearAndSelect;
            if (view_->selectionBehavior() == QAbstractItemView::SelectRows) flags |= QItemSelectionModel::Rows;
            sel->setCurrentIndex(idx, flags);
            view_->scrollTo(idx);
        } else if (!seguendoVista(this)) {
            // A row the view made current itself is the view's to scroll to:
            // a key scrolls at once, a click on a row cut at the bottom only
            // after the press, so that the press marks the row it was made
            // on, not the one scrolled under the mouse.
            view_->scrollTo(idx);
        }
    }
    syncing_ = false;
}

void TableViewLink::onCurrentChanged(const QModelIndex& current, const QModelIndex&)
{
    if (syncing_ || !model_ || !current.isValid()) return;
    Dataset* ds = model_->dataset();
    if (!ds || !ds->active() || current.row() == ds->recNo()) return;
    const SegueVista segue(this);
    try {
        ds->moveTo(current.row());
    } catch (const Abort&) {
    } catch (const DatasetError& e) {
        messageDlg(e.text(), MsgType::Error, mbOK);
    } catch (const std::exception& e) {
        messageDlg(QString::fromUtf8(e.what()), MsgType::Error, mbOK);
    }
    // A refused or clamped move brings the view back to the dataset's row.
    if (model_ && model_->dataset() && view_->selectionModel()->currentIndex().row() != model_->dataset()->recNo()) {
        syncFromDataset();
        // A mouse press marks the row under the mouse after this handler:
        // the mark comes back to the current row once the press is over.
        QTimer::singleShot(0, this, [this] {
            QItemSelectionModel* sel = view_->selectionModel();
            const QModelIndex c = sel ? sel->currentIndex() : QModelIndex();
            if (!c.isValid()) return;
            const QModelIndexList segnate = sel->selectedIndexes();
            if (sel->isSelected(c) && std::all_of(segnate.begin(), segnate.end(),
                                                  [&c](const QModelIndex& i) { return i.row() == c.row(); }))
                return;
            QItemSelectionModel::SelectionFlags flags = QItemSelectionModel::ClearAndSelect;
            if (view_->selectionBehavior() == QAbstractItemView::SelectRows) flags |= QItemSelectionModel::Rows;
            sel->select(c, flags);
        });
    }
}

int TableViewLink::fittingWidth(int column, int limit, int sampleRows) const
{
    if (!model_ || column < 0 || column >= model_->columnCount()) return 0;
    const QFontMetrics fm(view_->font());
    const QFontMetrics hfm(view_->horizontalHeader()->font());
    // Cell and title padding as the default style draws them.
    const int margine = 2 * (view_->style()->pixelMetric(QStyle::PM_FocusFrameHMargin, nullptr, view_) + 1) + 6;
    int w = hfm.horizontalAdvance(model_->headerData(column, Qt::Horizontal).toString()) + margine + 6;
    const int righe = std::min(model_->rowCount(), std::max(sampleRows, 0));
    if (Field* f = model_->fieldAt(column)) {
        if (righe == 0) {
            int chars = f->displayWidth;
            if (chars <= 0) chars = f->isText() ? std::clamp(f->size(), 4, 20) : 10;
            w = std::max(w, chars * fm.averageCharWidth() + margine);
        }
        // A date or a time is as wide as its text, also where the rows read
        // so far leave it empty: the width stays when rows with dates come,
        // and digits are wider than the average letter.
        const QDate giorno(2000, 12, 28);
        const QTime ora(23, 58, 58);
        QVariant campione;
        switch (f->dataType()) {
        case FieldType::Date: campione = giorno; break;
        case FieldType::Timestamp: campione = QDateTime(giorno, ora); break;
        case FieldType::Time: campione = ora; break;
        default: break;
        }
        if (campione.isValid())
            w = std::max(w, fm.horizontalAdvance(displayText(FieldDef{f->fieldName(), f->dataType()}, campione)) + margine);
    }
    // A text already measured (a date, a line, a code repeated down the
    // page) or an empty one cannot widen the column; nor can one of the
    // digits' mould of a text measured (numbers, codes and descriptions
    // numbered alike: stampoCifre).
    QSet<QString> misurati, stampi;
    const QFont carattere = view_->font();
    std::optional<CifreDelFont> cifre;
    for (int r = 0; r < righe && w < limit; ++r) {
        // A text on several lines shows its longest line.
        const QString testo = model_->data(model_->index(r, column)).toString();
        if (testo.isEmpty() || misurati.contains(testo)) continue;
        misurati.insert(testo);
        if (!testo.contains(QLatin1Char('\n'))) {
            if (!cifre) cifre.emplace(carattere);
            const QString stampo = stampoCifre(*cifre, testo);
            if (!stampo.isEmpty()) {
                if (stampi.contains(stampo)) continue;
                stampi.insert(stampo);
            }
            w = std::max(w, fm.horizontalAdvance(testo) + margine);
            continue;
        }
        for (const QString& l : testo.split(QLatin1Char('\n'))) w = std::max(w, fm.horizontalAdvance(l) + margine);
    }
    return std::min(w, limit);
}

TableViewLink* bindTableView(QTableView* view, DatasetModel* model)
{
    view->setModel(model);
    return new TableViewLink(view, model);
}

} // namespace plat
