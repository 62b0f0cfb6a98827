#include "platform/ui/HeldKeys.h"

#include <QAbstractButton>
#include <QApplication>
#include <QKeyEvent>
#include <QTimer>
#include <algorithm>

namespace plat {

namespace {
HeldKeys* g_outermost = nullptr;

// A box whose controls are buttons only: a dialog that takes input is the
// user's to type in.
bool onlyButtons(const QWidget* box)
{
    for (const QWidget* w : box->findChildren<QWidget*>())
        if ((w->focusPolicy() & Qt::TabFocus) && w->isVisibleTo(box) && !qobject_cast<const QAbstractButton*>(w))
            return false;
    return true;
}
} // namespace

HeldKeys::HeldKeys(QWidget* window) : window_(window ? window->window() : nullptr)
{
    if (g_outermost || !window_ || !qApp) return;
    g_outermost = this;
    active_ = true;
    qApp->installEventFilter(this);
}

namespace {

// Posts the held keys to their control once its window has the keyboard
// again: a key that arrived while the window was still inactive would be
// typed without the focus events the field's exit steps hang on.
class Replay : public QObject {
public:
    Replay(QWidget* target, QWidget* window, std::vector<std::unique_ptr<QKeyEvent>> keys)
        : QObject(target), target_(target), window_(window), keys_(std::move(keys))
    {
        if (QApplication::activeWindow() == window) {
            post();
            return;
        }
        window->installEventFilter(this);
        // A window manager that never gives the window back: the keys
        // still go to their field.
        QTimer::singleShot(1000, this, [this] { post(); });
    }

protected:
    bool eventFilter(QObject* o, QEvent* e) override
    {
        if (o == window_ && e->type() == QEvent::WindowActivate)
            // After the activation has given the focus back to the field.
            QTimer::singleShot(0, this, [this] { post(); });
        return false;
    }

private:
    void post()
    {
        if (posted_) return;
        posted_ = true;
        if (window_) window_->removeEventFilter(this);
        if (target_ && window_ && window_->focusWidget() == target_)
            for (const auto& k : keys_) {
                // Each press with its release, in the order typed.
                QCoreApplication::postEvent(target_, new QKeyEvent(QEvent::KeyPress, k->key(), k->modifiers(), k->text(),
                                                                   k->isAutoRepeat(), k->count()));
                QCoreApplication::postEvent(target_, new QKeyEvent(QEvent::KeyRelease, k->key(), k->modifiers(),
                                                                   k->text(), k->isAutoRepeat(), k->count()));
            }
        deleteLater();
    }

    QPointer<QWidget> target_, window_;
    std::vector<std::unique_ptr<QKeyEvent>> keys_;
    bool posted_ = false;
};

} // namespace

HeldKeys::~HeldKeys()
{
    if (!active_) return;
    g_outermost = nullptr;
    if (qApp) qApp->removeEventFilter(this);
    if (held_.empty() || !target_ || !window_ || window_->focusWidget() != target_) return;
    new Replay(target_, window_, std::move(held_));
}

bool HeldKeys::keyForTheBox(const QKeyEvent& k, const QWidget* box)
{
    if (k.modifiers() & (Qt::ControlModifier | Qt::AltModifier | Qt::MetaModifier)) return true;
    switch (k.key()) {
    case Qt::Key_Tab: case Qt::Key_Backtab: case Qt::Key_Backspace: case Qt::Key_Delete:
        return false;
    case Qt::Key_Return: case Qt::Key_Enter: case Qt::Key_Escape: case Qt::Key_Space:
    case Qt::Key_Left: case Qt::Key_Right: case Qt::Key_Up: case Qt::Key_Down:
        return true;
    default:
        break;
    }
    const QString t = k.text();
    if (t.isEmpty() || !t.at(0).isPrint()) return true;
    // A box presses the button whose mnemonic is the plain letter typed.
    if (box)
        for (const QAbstractButton* b : box->findChildren<QAbstractButton*>()) {
            const QKeySequence s = b->shortcut();
            if (!s.isEmpty() && (s[0].key() & ~Qt::KeyboardModifierMask) == k.key()) return true;
        }
    return false;
}

bool HeldKeys::eventFilter(QObject* o, QEvent* e)
{
    const QEvent::Type t = e->type();
    if ((t != QEvent::KeyPress && t != QEvent::KeyRelease) || !o->isWidgetType() || !window_) return false;
    QWidget* box = static_cast<QWidget*>(o)->window();
    if (box == window_ || box != QApplication::activeModalWidget() || !onlyButtons(box)) return false;
    auto* k = static_cast<QKeyEvent*>(e);
    if (t == QEvent::KeyRelease) {
        auto it = std::find(pressed_.begin(), pressed_.end(), k->key());
        if (it == pressed_.end()) return false;
        if (!k->isAutoRepeat()) pressed_.erase(it);
        return true;
    }
    if (keyForTheBox(*k, box)) return false;
    if (held_.empty()) target_ = window_->focusWidget();
    held_.push_back(std::make_unique<QKeyEvent>(QEvent::KeyPress, k->key(), k->modifiers(), k->text(),
                                                k->isAutoRepeat(), k->count()));
    if (std::find(pressed_.begin(), pressed_.end(), k->key()) == pressed_.end()) pressed_.push_back(k->key());
    return true;
}

} // namespace plat
