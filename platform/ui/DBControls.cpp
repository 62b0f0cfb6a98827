#include "platform/ui/DBControls.h"

#include "platform/ui/Messages.h"
#include "platform/ui/TestoCampo.h"

#include <QApplication>
#include <QFocusEvent>
#include <QKeyEvent>

namespace plat {

// ---------------------------------------------------------------- FieldLink

FieldLink::FieldLink(QObject* parent) : QObject(parent) {}

void FieldLink::setDataSource(DataSource* src)
{
    if (src_ == src) return;
    for (const auto& c : conns_) disconnect(c);
    conns_.clear();
    src_ = src;
    connectSource();
    emit refresh();
    emit editableChanged();
}

void FieldLink::setFieldName(const QString& name)
{
    if (name_ == name) return;
    name_ = name;
    emit refresh();
    emit editableChanged();
}

void FieldLink::connectSource()
{
    if (!src_) return;
    DataSource* s = src_.data();
    conns_ << connect(s, &DataSource::dataChanged, this, [this](int col) {
        if (writing()) return;
        if (col < 0) { emit refresh(); return; }
        Field* f = field();
        if (!f || f->index() == col) emit refresh();
    });
    conns_ << connect(s, &DataSource::stateChanged, this, [this] { emit editableChanged(); });
    // A source given another dataset (or losing it) says so to its controls
    // by the state change and whole-record change that follow while it is
    // enabled; disabled, its controls show no field before and after.
    conns_ << connect(s, &DataSource::updateData, this, [this] { emit updateData(); });
    conns_ << connect(s, &QObject::destroyed, this, [this] {
        conns_.clear();
        emit refresh();
        emit editableChanged();
    });
}

Field* FieldLink::field() const
{
    if (!src_ || !src_->enabled() || !src_->dataSet() || name_.isEmpty()) return nullptr;
    return src_->dataSet()->findField(name_);
}

bool FieldLink::canModify() const
{
    Field* f = field();
    if (!f || f->readOnly || !src_->active() || !src_->dataSet()->canModify()) return false;
    return src_->dataSet()->isEditing() || src_->autoEdit();
}

bool FieldLink::edit()
{
    if (!canModify()) return false;
    // The state change would make the control show the stored value again
    // and lose what the user has just typed.
    ++writing_;
    bool ok = src_->edit();
    --writing_;
    return ok && field();
}

bool FieldLink::write(const std::function<void(Field&)>& fn, QString* error)
{
    Field* f = field();
    if (!f) return false;
    ++writing_;
    bool ok = true;
    try {
        fn(*f);
    } catch (const DatasetError& e) {
        ok = false;
        if (error) *error = e.text();
    }
    --writing_;
    return ok;
}

// ---------------------------------------------------------------- DBEdit

namespace {

// Commits an edit's typed text when it is confirmed (Enter, Tab) or left,
// ahead of every filter of the edit itself (the windows' exit steps read
// the record); a refused text stops the key or the leaving there.
class Confirmation : public QObject {
public:
    using QObject::QObject;

protected:
    bool eventFilter(QObject* o, QEvent* e) override
    {
        const QEvent::Type t = e->type();
        if (t != QEvent::FocusOut && t != QEvent::KeyPress) return false;
        auto* edit = qobject_cast<DBEdit*>(o);
        if (!edit || !edit->hasPending()) return false;
        if (t == QEvent::FocusOut) {
            const Qt::FocusReason r = static_cast<QFocusEvent*>(e)->reason();
            if (r == Qt::ActiveWindowFocusReason || r == Qt::PopupFocusReason) return false;
        } else {
            const auto* k = static_cast<QKeyEvent*>(e);
            if (k->modifiers() & (Qt::ControlModifier | Qt::AltModifier)) return false;
            switch (k->key()) {
            case Qt::Key_Return: case Qt::Key_Enter: case Qt::Key_Tab: case Qt::Key_Backtab:
                break;
            default:
                return false;
            }
        }
        return !edit->commitPending();
    }
};

} // namespace

void DBEdit::confirmBeforeOthers()
{
    static QPointer<Confirmation> filter;
    if (filter || !qApp) return;
    filter = new Confirmation(qApp);
    qApp->installEventFilter(filter);
}

DBEdit::DBEdit(QWidget* parent) : QLineEdit(parent)
{
    // Its place among the parent's widgets (counted without listing them:
    // a page of a hundred fields made one by one stays linear).
    if (parent) {
        int widget = 0;
        for (const QObject* o : parent->children())
            if (o->isWidgetType()) ++widget;
        tabOrder_ = widget - 1;
    }
    connect(&link_, &FieldLink::refresh, this, [this] { refresh(); });
    connect(&link_, &FieldLink::editableChanged, this, [this] { updateEditable(); });
    connect(&link_, &FieldLink::updateData, this, [this] { commitPending(); });
    connect(this, &QLineEdit::textEdited, this, [this](const QString& t) { onTextEdited(t); });
    confirmBeforeOthers();
    updateEditable();
}

void DBEdit::setReadOnly(bool r)
{
    readOnly_ = r;
    updateEditable();
}

void DBEdit::updateEditable() { QLineEdit::setReadOnly(readOnly_ || !link_.canModify()); }

QString TestoCampoLegato(const FieldLink& link)
{
    Field* f = link.field();
    if (!f) return {};
    const Dataset* ds = link.dataSource()->dataSet();
    return f->displayText && !ds->isEditing() ? f->displayText(f->typed()) : f->asString();
}

void DBEdit::refresh()
{
    pending_ = false;
    Field* f = field();
    const QString t = TestoCampoLegato(link_);
    // Qt sets the text again on every length set, the caret to the end and
    // the selection dropped: the length is set only when it changes.
    const int lunghezza = f && f->dataType() != FieldType::Memo && f->isText() && f->size() > 0 ? f->size() : 32767;
    if (maxLength() != lunghezza) setMaxLength(lunghezza);
    if (text() != t) {
        // A field entered and not typed in yet keeps its whole text selected
        // when a value is proposed into it: typing replaces the proposal.
        const bool focused = window() && window()->focusWidget() == this;
        const bool whole = focused && !typed_ && (text().isEmpty() || selectedText() == text());
        setText(t);
        if (whole) selectAll();
        // A text longer than the control shows from its start (setText puts
        // the caret at the end), unless the user is typing in it.
        else if (!focused) setCursorPosition(0);
    }
    updateEditable();
}

void DBEdit::onTextEdited(const QString& t)
{
    if (readOnly_ || !link_.edit()) {
        refresh();
        return;
    }
    typed_ = true;
    // Texts go in at once; a number or a date waits for the end of the
    // input, so that a half-typed or mistyped one never enters the record.
    Field* f = field();
    if (f && !f->isText()) {
        pending_ = true;
        return;
    }
    pending_ = !link_.write([&t](Field& f) { f.setTypedText(t); });
}

bool DBEdit::commitPending()
{
    if (!pending_ || committing_) return !pending_;
    QString error;
    const QString t = text();
    if (link_.write([&t](Field& f) { f.setTypedText(t); }, &error)) {
        pending_ = false;
        return true;
    }
    // The message's own focus changes must not commit again.
    committing_ = true;
    messageDlg(error, MsgType::Error, mbOK, mbOK, window());
    committing_ = false;
    // Refused: the record keeps its value, the user's text stays to be mended.
    setFocus(Qt::OtherFocusReason);
    selectAll();
    return false;
}

void DBEdit::focusInEvent(QFocusEvent* e)
{
    // Coming back from a box or a menu is not a new entry.
    if (e->reason() != Qt::ActiveWindowFocusReason && e->reason() != Qt::PopupFocusReason) typed_ = false;
    QLineEdit::focusInEvent(e);
}

// ---------------------------------------------------------------- DBMemo

DBMemo::DBMemo(QWidget* parent) : QPlainTextEdit(parent)
{
    connect(&link_, &FieldLink::refresh, this, [this] { refresh(); });
    connect(&link_, &FieldLink::editableChanged, this, [this] { updateEditable(); });
    connect(this, &QPlainTextEdit::textChanged, this, [this] { onTextChanged(); });
    updateEditable();
}

void DBMemo::setReadOnly(bool r)
{
    readOnly_ = r;
    updateEditable();
}

void DBMemo::updateEditable() { QPlainTextEdit::setReadOnly(readOnly_ || !link_.canModify()); }

void DBMemo::refresh()
{
    Field* f = field();
    const QString t = f ? f->asString() : QString();
    if (toPlainText() != t) {
        showing_ = true;
        setPlainText(t);
        showing_ = false;
    }
    updateEditable();
}

void DBMemo::onTextChanged()
{
    if (showing_) return;
    if (readOnly_ || !link_.edit()) {
        refresh();
        return;
    }
    const QString t = toPlainText();
    link_.write([&t](Field& f) { f.setAsString(t); });
}

// ---------------------------------------------------------------- DBCheckBox

DBCheckBox::DBCheckBox(QWidget* parent) : DBCheckBox(QString(), parent) {}

DBCheckBox::DBCheckBox(const QString& text, QWidget* parent) : QCheckBox(text, parent)
{
    connect(&link_, &FieldLink::refresh, this, [this] { refresh(); });
    // clicked comes only from the user, never from setChecked.
    connect(this, &QCheckBox::clicked, this, [this](bool on) { onClicked(on); });
}

void DBCheckBox::setValueChecked(const QString& v)
{
    checked_ = v;
    refresh();
}

void DBCheckBox::setValueUnchecked(const QString& v)
{
    unchecked_ = v;
    refresh();
}

void DBCheckBox::refresh()
{
    Field* f = field();
    bool on = false;
    if (f && !f->isNull()) {
        if (f->dataType() == FieldType::Boolean) {
            on = f->asBoolean();
        } else {
            const QString t = f->asString();
            for (const QString& v : checked_.split(QLatin1Char(';')))
                if (!v.isEmpty() && v.compare(t, Qt::CaseInsensitive) == 0) on = true;
        }
    }
    setChecked(on);
}

void DBCheckBox::onClicked(bool on)
{
    if (readOnly_ || !link_.edit()) {
        refresh();
        return;
    }
    const QString value = (on ? checked_ : unchecked_).section(QLatin1Char(';'), 0, 0);
    QString error;
    bool ok = link_.write([&](Field& f) {
        if (f.dataType() == FieldType::Boolean) f.setValue(on);
        else f.setAsString(value);
    }, &error);
    if (!ok) {
        messageDlg(error, MsgType::Error, mbOK, mbOK, window());
        refresh();
    }
}

// ---------------------------------------------------------------- DBComboBox

DBComboBox::DBComboBox(QWidget* parent) : QComboBox(parent)
{
    connect(&link_, &FieldLink::refresh, this, [this] { refresh(); });
    connect(&link_, &FieldLink::editableChanged, this, [this] {
        if (lineEdit()) lineEdit()->setReadOnly(readOnly_ || !link_.canModify());
    });
    connect(this, &QComboBox::activated, this, [this](int i) { onActivated(i); });
    connect(this, &QComboBox::editTextChanged, this, [this](const QString& t) { onEditTextEdited(t); });
}

void DBComboBox::setCodes(const QStringList& codes)
{
    codes_ = codes;
    refresh();
}

QString DBComboBox::currentCode() const
{
    int i = currentIndex();
    return (i >= 0 && i < codes_.size()) ? codes_[i] : QString();
}

void DBComboBox::refresh()
{
    Field* f = field();
    const QString v = f ? f->asString() : QString();
    showing_ = true;
    if (!codes_.isEmpty()) {
        setCurrentIndex(int(codes_.indexOf(v)));
    } else {
        int i = findText(v, Qt::MatchExactly | Qt::MatchCaseSensitive);
        setCurrentIndex(i);
        if (isEditable() && currentText() != v) setEditText(v);
    }
    showing_ = false;
}

void DBComboBox::onActivated(int index)
{
    if (readOnly_ || !link_.edit()) {
        refresh();
        return;
    }
    QString value;
    if (!codes_.isEmpty()) value = index >= 0 && index < codes_.size() ? codes_[index] : QString();
    else value = itemText(index);
    QString error;
    if (!link_.write([&value](Field& f) { f.setAsString(value); }, &error)) {
        messageDlg(error, MsgType::Error, mbOK, mbOK, window());
        refresh();
    }
}

void DBComboBox::onEditTextEdited(const QString& text)
{
    if (showing_ || !isEditable() || !codes_.isEmpty()) return;
    Field* f = field();
    if (f && f->asString() == text) return;
    if (readOnly_ || !link_.edit()) {
        refresh();
        return;
    }
    link_.write([&text](Field& f) { f.setAsString(text); });
}

// ---------------------------------------------------------------- DBText

DBText::DBText(QWidget* parent) : QLabel(parent)
{
    connect(&link_, &FieldLink::refresh, this, [this] { refresh(); });
}

void DBText::refresh()
{
    Field* f = field();
    setText(f ? f->asString() : QString());
}

} // namespace plat
