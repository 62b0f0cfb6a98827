#include "platform/ui/Form.h"

#include <QAbstractButton>
#include <QHBoxLayout>
#include <algorithm>
#include <QApplication>
#include <QCloseEvent>
#include <QDir>
#include <QEventLoop>
#include <QFileInfo>
#include <QGuiApplication>
#include <QHideEvent>
#include <QIcon>
#include <QKeyEvent>
#include <QPixmap>
#include <QPushButton>
#include <QResizeEvent>
#include <QScreen>
#include <QTimer>

#include "platform/ui/HandlerGuard.h"
#include "platform/ui/HandlerGuardForms.h"
#include "platform/ui/WindowFrame.h"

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

namespace {
// A shown form that grows (a page wider than the one before it) is brought
// back whole into its screen.
// Moves the form by the least that brings its frame into its screen's
// available area; its size stays (a window larger than the screen keeps its
// top left corner in view).
void rientra(Form& f)
{
    if (f.windowState() & (Qt::WindowMaximized | Qt::WindowFullScreen | Qt::WindowMinimized)) return;
    QScreen* sc = f.screen() ? f.screen() : QGuiApplication::primaryScreen();
    if (!sc) return;
    const QRect a = sc->availableGeometry();
    const QRect fr = windowFrame(&f);
    const int x = std::max(a.left(), std::min(fr.left(), a.right() + 1 - fr.width()));
    const int y = std::max(a.top(), std::min(fr.top(), a.bottom() + 1 - fr.height()));
    if (x != fr.left() || y != fr.top()) moveWindowFrame(&f, QPoint(x, y));
}

class CrescitaNelloSchermo : public QObject {
public:
    explicit CrescitaNelloSchermo(Form* f) : QObject(f), form_(f) { f->installEventFilter(this); }
    bool eventFilter(QObject* o, QEvent* e) override
    {
        if (o != form_ || e->type() != QEvent::Resize) return false;
        const auto* r = static_cast<QResizeEvent*>(e);
        const QSize prima = r->oldSize();
        if (!form_->isVisible() || !prima.isValid() ||
            (r->size().width() <= prima.width() && r->size().height() <= prima.height()))
            return false;
        QPointer<Form> f(form_);
        QTimer::singleShot(0, this, [f] {
            if (f && f->isVisible()) rientra(*f);
        });
        return false;
    }

private:
    Form* form_;
};
} // namespace

Form::Form(QWidget* parent) : QWidget(parent, Qt::Window)
{
    installHandlerGuard();
    new CrescitaNelloSchermo(this);
}

Form::~Form()
{
    // From here on this is no form: the guard forgets it.
    handlerGuardFormEnding();
    if (loop_) loop_->quit();
}

int Form::showModal()
{
    modalResult_ = mrNone;
    // The program is quitting: a window opened now (a summary shown while
    // the windows close) would hold the stop until someone closed it.
    if (shuttingDown()) return modalResult_ = mrCancel;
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
    if (r == mrCancel) cancelButton_ = button;
}

void Form::setVisible(bool visible)
{
    if (visible && !shownOnce_ && !isVisible()) {
        shownOnce_ = true;
        if (centred_) {
            if (!testAttribute(Qt::WA_Resized)) adjustSize();
            centreOnScreen();
        } else if (qobject_cast<Dialog*>(this) && !testAttribute(Qt::WA_Moved)) {
            // A dialog that no one placed stands centred over its owner's
            // window (one without an owner over the window the user works
            // in, or the middle of the screen), inside the screen: never
            // where the window manager finds room, at an edge.
            QWidget* owner = parentWidget() ? parentWidget()->window() : QApplication::activeWindow();
            if (owner && (owner == this || !owner->isVisible())) owner = nullptr;
            if (!testAttribute(Qt::WA_Resized)) adjustSize();
            const QMargins m = frameMargins();
            const QSize s = size().expandedTo(minimumSizeHint()).grownBy(m);
            QScreen* sc = owner ? owner->screen() : (screen() ? screen() : QGuiApplication::primaryScreen());
            const QRect a = sc ? sc->availableGeometry() : QRect();
            const QPoint centro = owner ? windowFrame(owner).center() : a.center();
            if (owner || a.isValid()) {
                const QRect r = insideArea(QRect(centro - QPoint(s.width() / 2, s.height() / 2), s), a);
                if (r.size() != s) resize(r.size().shrunkBy(m).expandedTo(minimumSize()));
                moveWindowFrame(this, r.topLeft());
            }
        }
        beforeFirstShow();
        keepInsideScreen();
        QWidget::setVisible(visible);
        // Framed by the window manager now or a moment later: the frame's
        // real margins and the manager's own placement are checked again.
        // The later check is a timer of the form's own, named, so that a
        // test can wait for it (testing_support::AttendiControlliSchermo).
        QPointer<Form> self(this);
        QTimer::singleShot(0, this, [self] {
            if (self && self->isVisible()) self->keepInsideScreen();
        });
        auto* dopo = new QTimer(this);
        dopo->setObjectName(QStringLiteral("ControlloSchermoDopoCornice"));
        dopo->setSingleShot(true);
        connect(dopo, &QTimer::timeout, this, [this] {
            if (isVisible()) keepInsideScreen();
        });
        dopo->start(300);
        return;
    }
    QWidget::setVisible(visible);
}

QRect Form::insideArea(const QRect& frame, const QRect& available)
{
    if (!available.isValid()) return frame;
    QRect r(frame.topLeft(), frame.size().boundedTo(available.size()));
    r.moveLeft(std::clamp(r.left(), available.left(), available.right() + 1 - r.width()));
    r.moveTop(std::clamp(r.top(), available.top(), available.bottom() + 1 - r.height()));
    return r;
}

QMargins Form::frameMargins() const
{
    // The offscreen platform draws no frame: the margins it reports belong
    // to no window manager.
    if (QGuiApplication::platformName() == QLatin1String("offscreen")) return {};
    if (isVisible()) return windowFrameMargins(this);
    // Not framed yet: as another framed window of the application.
    for (const QWidget* w : QApplication::topLevelWidgets())
        if (w != this && w->isVisible() && w->windowType() == windowType())
            if (const QMargins m = windowFrameMargins(w); !m.isNull()) return m;
    return {};
}

void Form::keepInsideScreen()
{
    if (windowState() & (Qt::WindowMaximized | Qt::WindowFullScreen | Qt::WindowMinimized)) return;
    QScreen* sc = screen() ? screen() : QGuiApplication::primaryScreen();
    if (!sc) return;
    const QMargins m = frameMargins();
    // The size the layout will give it when it shows.
    const QSize client = isVisible() ? size() : size().expandedTo(minimumSizeHint());
    const QRect frame(windowFrame(this).topLeft(), client.grownBy(m));
    const QRect r = insideArea(frame, sc->availableGeometry());
    // Never smaller than its layout needs: on a screen too small for the
    // window its controls stay whole and the window stands at the screen's
    // corner.
    if (r.size() != frame.size())
        resize(r.size().shrunkBy(m).expandedTo(minimumSize()).expandedTo(minimumSizeHint()));
    // A window no one placed is left to the window manager until it stands.
    if (r.topLeft() != frame.topLeft() && (isVisible() || testAttribute(Qt::WA_Moved))) moveWindowFrame(this, r.topLeft());
}

void Form::centreOnScreen()
{
    QScreen* sc = screen() ? screen() : QGuiApplication::primaryScreen();
    if (!sc) return;
    // The size the layout will give it: a form narrower than its controls
    // grows when it shows.
    const QSize s = size().expandedTo(minimumSizeHint());
    moveWindowFrame(this, sc->availableGeometry().center() - QPoint(s.width() / 2, s.height() / 2));
}

void Form::showEvent(QShowEvent* e)
{
    // Keeps the guard in front of filters installed since.
    installHandlerGuard();
    QWidget::showEvent(e);
}

namespace {
const char* const kShutdownProperty = "warfShutdown";
}

void Form::beginShutdown()
{
    if (qApp) qApp->setProperty(kShutdownProperty, true);
}

void Form::endShutdown()
{
    if (qApp) qApp->setProperty(kShutdownProperty, false);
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
    if (on) {
        qApp->installEventFilter(this);
        installHandlerGuard();
    } else {
        qApp->removeEventFilter(this);
    }
}

bool Form::eventFilter(QObject* watched, QEvent* e)
{
    // A key pressed after another is a new key even when the toolkit hands
    // it over at the address of the one before, as real input does: the
    // release in between ends the previous key's trip up the parents.
    if (e->type() == QEvent::KeyRelease) lastKey_ = nullptr;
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

int Form::left() const { return windowFrame(this).x(); }
int Form::top() const { return windowFrame(this).y(); }
void Form::setLeft(int v) { moveWindowFrame(this, QPoint(v, top())); }
void Form::setTop(int v) { moveWindowFrame(this, QPoint(left(), v)); }
void Form::setWidth(int w) { resize(w, height()); }
void Form::setHeight(int h) { resize(width(), h); }

void Form::setBounds(int l, int t, int w, int h)
{
    moveWindowFrame(this, QPoint(l, t));
    resize(w, h);
}

void Form::setBoundsOnScreen(int l, int t, int w, int h)
{
    QList<QRect> screens;
    for (QScreen* s : QGuiApplication::screens()) screens << s->availableGeometry();
    const QPoint p = positionOnScreen(QRect(l, t, w, h), screens);
    setBounds(p.x(), p.y(), w, h);
}

QPoint Form::positionOnScreen(const QRect& frame, const QList<QRect>& screens)
{
    if (screens.isEmpty()) return frame.topLeft();
    // The part of the title bar a user needs to grab the window.
    const QRect grip(frame.left(), frame.top(), std::min(frame.width(), 100), 24);
    for (const QRect& s : screens)
        if (s.contains(grip)) return frame.topLeft();
    // The screen it overlaps most; when it overlaps none, the nearest one.
    const QRect* best = &screens.first();
    qint64 bestArea = 0, bestDistance = -1;
    for (const QRect& s : screens) {
        const QRect i = s.intersected(frame);
        const qint64 area = i.isEmpty() ? 0 : qint64(i.width()) * i.height();
        const qint64 dx = std::max({0, s.left() - frame.right(), frame.left() - s.right()});
        const qint64 dy = std::max({0, s.top() - frame.bottom(), frame.top() - s.bottom()});
        const qint64 distance = dx * dx + dy * dy;
        if (area > bestArea || (bestArea == 0 && area == 0 && (bestDistance < 0 || distance < bestDistance))) {
            best = &s;
            bestArea = area;
            bestDistance = distance;
        }
    }
    const QRect& s = *best;
    const int x = std::clamp(frame.left(), s.left(), std::max(s.left(), s.right() + 1 - frame.width()));
    const int y = std::clamp(frame.top(), s.top(), std::max(s.top(), s.bottom() + 1 - frame.height()));
    return {x, y};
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

QHBoxLayout* RigaConfermaAnnulla(Dialog* dialogo, QPushButton*& conferma, QPushButton*& annulla, const QString& testoConferma,
                                 const QString& testoAnnulla)
{
    auto* riga = new QHBoxLayout;
    conferma = new QPushButton(testoConferma, dialogo);
    conferma->setDefault(true);
    annulla = new QPushButton(testoAnnulla, dialogo);
    riga->addStretch();
    riga->addWidget(conferma);
    riga->addWidget(annulla);
    dialogo->setButtonModalResult(annulla, mrCancel);
    return riga;
}

void Dialog::keyPressEvent(QKeyEvent* e)
{
    const bool plain = e->modifiers() == Qt::NoModifier || e->modifiers() == Qt::KeypadModifier;
    if (plain && (e->key() == Qt::Key_Return || e->key() == Qt::Key_Enter)) {
        if (QPushButton* b = defaultButton()) {
            if (b->isVisible() && b->isEnabled()) b->click();
            return;
        }
    }
    if (e->key() == Qt::Key_Escape && e->modifiers() == Qt::NoModifier) {
        QPointer<Dialog> self(this);
        if (QAbstractButton* b = cancelButton_.data(); b && b->isVisible() && b->isEnabled()) b->click();
        if (self && isVisible()) reject();
        return;
    }
    Form::keyPressEvent(e);
}

QPushButton* Dialog::defaultButton() const
{
    // As in Qt's own dialogs: the focused push button acts on Enter, else
    // the one marked default.
    if (auto* f = qobject_cast<QPushButton*>(focusWidget()); f && f->window() == this && f->isVisible()) return f;
    const QList<QPushButton*> buttons = findChildren<QPushButton*>();
    for (QPushButton* b : buttons)
        if (b->isDefault() && b->window() == this && b->isVisible()) return b;
    return nullptr;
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
