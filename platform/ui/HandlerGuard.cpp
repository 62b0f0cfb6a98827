#include "platform/ui/HandlerGuard.h"

#include <QApplication>
#include <QCloseEvent>
#include <QWindow>
#include <cstdio>
#include <vector>

#include "platform/data/Dataset.h"
#include "platform/db/Database.h"
#include "platform/ui/Form.h"
#include "platform/ui/Messages.h"

namespace plat {

namespace {

// Events that QApplication passes on from a widget to its parents while no
// one accepts them. They are guarded where they enter the window.
bool propagatesToParents(QEvent::Type t)
{
    switch (t) {
    case QEvent::ShortcutOverride: case QEvent::KeyPress: case QEvent::KeyRelease:
    case QEvent::MouseButtonPress: case QEvent::MouseButtonRelease: case QEvent::MouseButtonDblClick:
    case QEvent::MouseMove: case QEvent::Wheel: case QEvent::ContextMenu:
    case QEvent::TabletMove: case QEvent::TabletPress: case QEvent::TabletRelease:
    case QEvent::ToolTip: case QEvent::WhatsThis: case QEvent::QueryWhatsThis: case QEvent::StatusTip:
    case QEvent::WhatsThisClicked: case QEvent::DragEnter: case QEvent::DragMove: case QEvent::Drop:
    case QEvent::TouchBegin: case QEvent::TouchUpdate: case QEvent::TouchEnd:
    case QEvent::NativeGesture: case QEvent::Gesture: case QEvent::GestureOverride:
        return true;
    default:
        return false;
    }
}

// Bookkeeping of the object tree, no handler of the module behind it.
bool housekeeping(QEvent::Type t)
{
    switch (t) {
    case QEvent::DeferredDelete: case QEvent::ChildAdded: case QEvent::ChildPolished: case QEvent::ChildRemoved:
        return true;
    default:
        return false;
    }
}

// The module's form that the object belongs to, if any.
Form* moduleForm(QObject* o)
{
    if (o->isWindowType()) {
        auto* w = static_cast<QWindow*>(o);
        if (!w->handle()) return nullptr;
        o = QWidget::find(w->winId());
    }
    for (; o; o = o->parent())
        if (o->isWidgetType())
            if (auto* f = qobject_cast<Form*>(o)) return f;
    return nullptr;
}

class HandlerGuard : public QObject {
public:
    bool eventFilter(QObject* o, QEvent* e) override
    {
        if (housekeeping(e->type())) return false;
        // The delivery this guard started itself passes through here again.
        for (QEvent* d : delivering_)
            if (d == e) return false;
        if (o->isWidgetType() && propagatesToParents(e->type())) return false;
        Form* form = moduleForm(o);
        if (!form) return false;

        QPointer<Form> parent(form);
        const bool closing = e->type() == QEvent::Close;
        delivering_.push_back(e);
        QString text;
        bool failed = false;
        try {
            QCoreApplication::instance()->notify(o, e);
        } catch (...) {
            failed = true;
            text = exceptionText(std::current_exception());
        }
        delivering_.pop_back();
        if (failed) {
            // A close that failed halfway keeps the window open: nothing it
            // holds is lost.
            if (closing) e->ignore();
            showInternalError(text, parent.data());
        }
        return true;
    }

private:
    std::vector<QEvent*> delivering_;
};

HandlerGuard* g_guard = nullptr;
bool g_showing = false;

// A sibling library carries its own copy of this file and installs its own
// guard on the host's application. When the library is unloaded while the
// application lives on, its guard must go with it: a filter whose code is
// no longer mapped would take down the next event of the program.
struct RimozioneGuardia {
    ~RimozioneGuardia()
    {
        if (g_guard && QCoreApplication::instance()) delete g_guard;
        g_guard = nullptr;
    }
} g_rimozione;

} // namespace

QString exceptionText(const std::exception_ptr& e)
{
    try {
        if (e) std::rethrow_exception(e);
    } catch (const DbError& x) {
        return x.text();
    } catch (const DatasetError& x) {
        return x.text();
    } catch (const std::exception& x) {
        return QString::fromUtf8(x.what());
    } catch (...) {
    }
    return QStringLiteral("eccezione sconosciuta");
}

void showInternalError(const QString& text, QWidget* parent)
{
    const QString message = text.isEmpty() ? QStringLiteral("Errore interno") : QStringLiteral("Errore interno\r\n\r\n") + text;
    if (g_showing) {
        // One error box at a time: an error raised while the box is open
        // (a repaint behind it) goes to the log only.
        std::fprintf(stderr, "%s\n", message.toLocal8Bit().constData());
        return;
    }
    g_showing = true;
    try {
        messageDlg(message, MsgType::Error, mbOK, mbOK, parent);
    } catch (...) {
    }
    g_showing = false;
}

void installHandlerGuard()
{
    QCoreApplication* app = QCoreApplication::instance();
    if (!app) return;
    if (!g_guard) {
        g_guard = new HandlerGuard;
        g_guard->setParent(app);
        QObject::connect(g_guard, &QObject::destroyed, [] { g_guard = nullptr; });
    }
    // Installing again moves the filter to the front: filters installed
    // later would otherwise see a guarded event twice.
    app->installEventFilter(g_guard);
}

} // namespace plat
