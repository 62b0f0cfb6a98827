#include "platform/ui/Form.h"

#include <QAbstractButton>
#include <QApplication>
#include <QCloseEvent>
#include <QDir>
#include <QEventLoop>
#include <QFileInfo>
#include <QHideEvent>
#include <QIcon>
#include <QKeyEvent>
#include <QPixmap>

namespace plat {

namespace {
ModalDriver* g_driver = nullptr;

// The file itself, or a file of the same name in another case in its folder.
QString findFileAnyCase(const QString& path)
{
    if (path.isEmpty()) return QString();
    QFileInfo fi(path);
    if (fi.isFile()) return fi.filePath();
    QDir dir = fi.dir();
    if (!dir.exists()) return QString();
    const QStringList names = dir.entryList(QDir::Files);
    for (const QString& n : names)
        if (n.compare(fi.fileName(), Qt::CaseInsensitive) == 0) return dir.filePath(n);
    return QString();
}
} // namespace

// ---------------------------------------------------------------- Form

Form::Form(QWidget* parent) : QWidget(parent, Qt::Window) {}

Form::~Form()
{
    if (loop_) loop_->quit();
}

int Form::showModal()
{
    modalResult_ = mrNone;
    modal_ = true;
    QPointer<Form> self(this);
    if (ModalDriver* d = ModalDriver::current()) {
        int r = d->drive(*this);
        if (self) modal_ = false;
        return r;
    }
    setWindowModality(Qt::ApplicationModal);
    show();
    QEventLoop loop;
    loop_ = &loop;
    if (isVisible()) loop.exec(QEventLoop::DialogExec);
    if (!self) return mrCancel;
    loop_ = nullptr;
    modal_ = false;
    if (isHidden()) setWindowModality(Qt::NonModal);
    if (modalResult_ == mrNone) modalResult_ = mrCancel;
    return modalResult_;
}

void Form::setModalResult(int r)
{
    modalResult_ = r;
    if (modal_ && r != mrNone && isVisible()) close();
}

void Form::setButtonModalResult(QAbstractButton* button, int r)
{
    connect(button, &QAbstractButton::clicked, this, [this, r] { setModalResult(r); });
}

namespace {
const char* const kShutdownProperty = "warfShutdown";
}

void Form::beginShutdown()
{
    if (qApp) qApp->setProperty(kShutdownProperty, true);
}

bool Form::shuttingDown() { return qApp && qApp->property(kShutdownProperty).toBool(); }

void Form::closeEvent(QCloseEvent* e)
{
    if (!canClose()) {
        e->ignore();
        if (modal_) modalResult_ = mrNone;
        return;
    }
    CloseAction action = freeOnClose_ ? CloseAction::Free : CloseAction::Hide;
    onClose(action);
    if (action == CloseAction::None) {
        e->ignore();
        if (modal_) modalResult_ = mrNone;
        return;
    }
    e->accept();
    if (modal_ && modalResult_ == mrNone) modalResult_ = mrCancel;
    if (loop_) loop_->quit();
    emit closed(modalResult_);
    if (action == CloseAction::Free) deleteLater();
}

void Form::hideEvent(QHideEvent* e)
{
    // A modal form hidden by code ends its modal loop like a close.
    if (loop_ && !e->spontaneous()) {
        if (modalResult_ == mrNone) modalResult_ = mrCancel;
        loop_->quit();
    }
    QWidget::hideEvent(e);
}

void Form::setKeyPreview(bool on)
{
    if (keyPreview_ == on) return;
    keyPreview_ = on;
    if (on) qApp->installEventFilter(this);
    else qApp->removeEventFilter(this);
}

bool Form::eventFilter(QObject* watched, QEvent* e)
{
    if (keyPreview_ && e->type() == QEvent::KeyPress && watched->isWidgetType()) {
        QWidget* w = static_cast<QWidget*>(watched);
        if (w->window() == this) {
            // A key a control ignored travels up to its parents through this
            // filter again: the form has seen it already.
            if (e == lastKey_ && lastKeyTarget_ && lastKeyTarget_ != w && w->isAncestorOf(qobject_cast<QWidget*>(lastKeyTarget_.data())))
                return false;
            lastKey_ = e;
            lastKeyTarget_ = w;
            if (keyPressed(static_cast<QKeyEvent*>(e))) return true;
        }
    }
    return QWidget::eventFilter(watched, e);
}

int Form::left() const { return x(); }
int Form::top() const { return y(); }
void Form::setLeft(int v) { move(v, y()); }
void Form::setTop(int v) { move(x(), v); }
void Form::setWidth(int w) { resize(w, height()); }
void Form::setHeight(int h) { resize(width(), h); }

void Form::setBounds(int l, int t, int w, int h)
{
    move(l, t);
    resize(w, h);
}

bool Form::setIconFile(const QString& path)
{
    const QString file = findFileAnyCase(path);
    if (file.isEmpty()) return false;
    QIcon icon(file);
    if (icon.isNull()) return false;
    setWindowIcon(icon);
    return true;
}

Form* Form::of(QWidget* w) { return w ? qobject_cast<Form*>(w->window()) : nullptr; }

// ---------------------------------------------------------------- Dialog

Dialog::Dialog(QWidget* parent) : Form(parent) {}

void Dialog::keyPressEvent(QKeyEvent* e)
{
    if (e->key() == Qt::Key_Escape && e->modifiers() == Qt::NoModifier) {
        reject();
        return;
    }
    Form::keyPressEvent(e);
}

// ---------------------------------------------------------------- SpeedButton

SpeedButton::SpeedButton(QWidget* parent) : QToolButton(parent) { setAutoRaise(true); }

void SpeedButton::setGlyphFile(const QString& path)
{
    glyph_ = path;
    const QString file = findFileAnyCase(path);
    QPixmap pm;
    if (!file.isEmpty()) pm.load(file);
    setIcon(pm.isNull() ? QIcon() : QIcon(pm));
}

// ---------------------------------------------------------------- ModalDriver

ModalDriver::ModalDriver(Callback cb) : cb_(std::move(cb)), previous_(g_driver) { g_driver = this; }
ModalDriver::~ModalDriver() { g_driver = previous_; }
ModalDriver* ModalDriver::current() { return g_driver; }

int ModalDriver::drive(Form& f)
{
    QPointer<Form> self(&f);
    captions_ << f.caption();
    f.show();
    if (cb_) cb_(f);
    if (!self) return mrCancel;
    if (f.isVisible()) {
        // Left open: put away without the close query or the close hook.
        f.modal_ = false;
        f.hide();
        f.modalResult_ = mrNone;
    }
    return f.modalResult_;
}

} // namespace plat
