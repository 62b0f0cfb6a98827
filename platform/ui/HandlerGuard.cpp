#include "platform/ui/HandlerGuard.h"

#include <QApplication>
#include <QCloseEvent>
#include <QPointer>
#include <QWindow>
#include <algorithm>
#include <array>
#include <cstdio>
#include <vector>

#include "platform/data/Dataset.h"
#include "platform/db/Database.h"
#include "platform/ui/Form.h"
#include "platform/ui/HandlerGuardForms.h"
#include "platform/ui/Messages.h"
#include "platform/ui/WidgetTree.h"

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

// How a form's destructor reaches the guard: through the guard object's
// own event(), so that a sibling library's copy of this file reaches the
// host's guard and its memory of forms.
constexpr QEvent::Type kFormEnding = QEvent::Type(QEvent::MaxUser - 0x4751);

// The forms that the objects met lately belong to, so that an event's form
// is found without walking the parents each time (a widget's siblings
// share their parent's entry). Only forms found are kept: an object of no
// form is looked up again at each event, so no stale entry ever leaves an
// event unguarded. Every entry is dropped at once (a new generation)
// whenever the object tree changes anywhere (an object that holds no other
// and is given a parent, as one just made, drops its own entry alone) and
// whenever a form ends, so that an entry neither outlives a move to
// another window nor names a form that is gone.
class FormMemo {
public:
    Form* find(const QObject* o) const
    {
        const Entry& e = table_[slot(o)];
        return e.key == o && e.generation == generation_ ? e.form : nullptr;
    }
    void note(const QObject* o, Form* f) { table_[slot(o)] = Entry{o, f, generation_}; }
    void forget() { ++generation_; }
    void forget(const QObject* o)
    {
        Entry& e = table_[slot(o)];
        if (e.key == o) e.key = nullptr;
    }

private:
    static constexpr int kBits = 7;
    static size_t slot(const QObject* o) { return size_t((quint64(quintptr(o)) * 0x9E3779B97F4A7C15ull) >> (64 - kBits)); }
    struct Entry {
        const QObject* key = nullptr;
        Form* form = nullptr;
        quint64 generation = 0;
    };
    std::array<Entry, size_t(1) << kBits> table_{};
    quint64 generation_ = 1;
};

// `f`, which was a form before a delivery during which some form ended,
// when it still is one; nullptr otherwise. Only a live widget's pointer
// is ever used as one.
Form* stillAForm(Form* f)
{
    const QWidgetList widgets = QApplication::allWidgets();
    return widgets.contains(static_cast<QWidget*>(f)) ? qobject_cast<Form*>(static_cast<QWidget*>(f)) : nullptr;
}

class HandlerGuard : public QObject {
public:
    bool eventFilter(QObject* o, QEvent* e) override
    {
        // The delivery this guard started itself passes through here again.
        for (const QEvent* d : delivering_)
            if (d == e) return false;
        const QEvent::Type t = e->type();
        // What is known of the object tree is forgotten as the tree changes:
        // Qt sends ChildRemoved to the old parent (a freed child's too),
        // ChildAdded to the new one, ParentAboutToChange and ParentChange to
        // a widget given another parent, Destroy to a widget being freed.
        // The tree's bookkeeping runs no handler of the module: it is not
        // delivered again.
        switch (t) {
        case QEvent::ChildAdded:
        case QEvent::ChildRemoved: {
            QObject* child = static_cast<QChildEvent*>(e)->child();
            // A child that holds nothing yet (one just made) changes no
            // object's parents but its own; a child removed may have been
            // freed with everything it held.
            if (t == QEvent::ChildAdded && child->children().isEmpty())
                memo_.forget(child);
            else
                memo_.forget();
            if (o->isWidgetType() && child->isWidgetType()) widgetsChanged(o);
            return false;
        }
        case QEvent::ChildPolished:
        case QEvent::DeferredDelete:
            return false;
        case QEvent::ParentAboutToChange:
        case QEvent::ParentChange:
            memo_.forget();
            [[fallthrough]];
        case QEvent::ZOrderChange:
        case QEvent::DynamicPropertyChange:
        case QEvent::Destroy:
            // (A freed widget is counted by its Destroy: its parent's
            // ChildRemoved no longer takes it for a widget.)
            if (o->isWidgetType()) widgetsChanged(o);
            break;
        default:
            if (propagatesToParents(t) && o->isWidgetType()) return false;
            break;
        }
        Form* form = formOf(o);
        if (!form) return false;

        const quint64 formsEnded = formsEnded_;
        const bool closing = t == QEvent::Close;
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
            // The message stands over the form unless that form may have
            // ended meanwhile (the handler freed a window).
            showInternalError(text, formsEnded == formsEnded_ ? form : stillAForm(form));
        }
        return true;
    }

    bool event(QEvent* e) override
    {
        if (e->type() != kFormEnding) return QObject::event(e);
        ++formsEnded_;
        memo_.forget();
        return true;
    }

    // widgetTreeVersion: the widgets asked about, each with the number its
    // widgets stand at. Every number is new (drawn from one count), so that
    // no reading of one widget ever equals a reading of another.
    quint64 widgetTree(const QWidget& root)
    {
        for (const Watched& x : watched_)
            if (x.root.data() == &root) return x.version;
        watched_.erase(std::remove_if(watched_.begin(), watched_.end(), [](const Watched& x) { return !x.root; }),
                       watched_.end());
        watched_.push_back({const_cast<QWidget*>(&root), ++versions_});
        return versions_;
    }

    // The module's form that the object belongs to, if any: the nearest
    // form among its parents (a native window's: its widget's).
    Form* formOf(QObject* o)
    {
        if (Form* f = memo_.find(o)) return f;
        QObject* const asked = o;
        if (o->isWindowType()) {
            auto* w = static_cast<QWindow*>(o);
            if (!w->handle()) return nullptr;
            o = QWidget::find(w->winId());
            if (!o) return nullptr;
        }
        // Up the parents to a form, or to an object whose form is known;
        // every object passed on the way belongs to the same form.
        constexpr int kPath = 32;
        QObject* path[kPath];
        int n = 0;
        Form* found = nullptr;
        for (QObject* p = o; p; p = p->parent()) {
            if (p != asked)
                if (Form* f = memo_.find(p)) {
                    found = f;
                    break;
                }
            if (n < kPath) path[n++] = p;
            if (p->isWidgetType())
                if (Form* f = qobject_cast<Form*>(p)) {
                    found = f;
                    break;
                }
        }
        if (!found) return nullptr;
        if (asked != o) memo_.note(asked, found);
        for (int i = 0; i < n; ++i) memo_.note(path[i], found);
        return found;
    }

private:
    std::vector<QEvent*> delivering_;
    FormMemo memo_;
    // Grows as each form ends: a delivery during which it grew cannot
    // take its form to be alive.
    quint64 formsEnded_ = 0;
    struct Watched {
        QPointer<QWidget> root;
        quint64 version;
    };
    std::vector<Watched> watched_;
    quint64 versions_ = 0;

    // A widget was added, removed, moved or retagged at `w`: every watched
    // widget that is `w` or holds it stands at a new number.
    void widgetsChanged(QObject* w)
    {
        if (watched_.empty()) return;
        for (QObject* p = w; p; p = p->parent())
            for (Watched& x : watched_)
                if (x.root.data() == p) x.version = ++versions_;
    }
};

// The guard of the process. A sibling library carries its own copy of
// this file: it finds the host's guard through the application's property
// and installs that one, never one of its own, whose code would be gone
// from the application's filters once the library is unloaded.
QPointer<QObject> g_guard;
constexpr const char* kProprietaGuardia = "plat.handlerGuard";
bool g_showing = false;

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
        g_guard = app->property(kProprietaGuardia).value<QObject*>();
        if (!g_guard) {
            g_guard = new HandlerGuard;
            g_guard->setParent(app);
            app->setProperty(kProprietaGuardia, QVariant::fromValue<QObject*>(g_guard.data()));
        }
    }
    // Installing again moves the filter to the front: filters installed
    // later would otherwise see a guarded event twice.
    app->installEventFilter(g_guard);
}

void handlerGuardFormEnding()
{
    if (!g_guard) return;
    QEvent e(kFormEnding);
    g_guard->event(&e);
}

quint64 widgetTreeVersion(const QWidget& root)
{
    // A sibling library's copy knows nothing of the host's guard: 0.
    auto* g = dynamic_cast<HandlerGuard*>(g_guard.data());
    return g ? g->widgetTree(root) : 0;
}

Form* handlerGuardFormOf(QObject* o)
{
    auto* g = dynamic_cast<HandlerGuard*>(g_guard.data());
    return g && o ? g->formOf(o) : nullptr;
}

} // namespace plat
