// The guard of the module's event handlers, and the keys of the module's
// dialogs. Events enter as they do from the window system: through the
// form's native window.
#include <gtest/gtest.h>

#include <QApplication>
#include <QKeyEvent>
#include <QLibrary>
#include <QLineEdit>
#include <QMouseEvent>
#include <QPainter>
#include <QPushButton>
#include <QTimer>
#include <QVBoxLayout>
#include <QWindow>
#include <functional>
#include <memory>
#include <new>
#include <vector>

#include "platform/db/Database.h"
#include "platform/ui/Form.h"
#include "platform/ui/HandlerGuard.h"
#include "platform/ui/HandlerGuardForms.h"
#include "platform/ui/Messages.h"
#include "platform/ui/WidgetTree.h"

using namespace plat;

namespace {

void processEvents()
{
    for (int i = 0; i < 3; ++i) QApplication::processEvents();
}

// A control that fails when painted or sent an event of its own.
class FailingWidget : public QWidget {
public:
    using QWidget::QWidget;
    bool failPaint = false;
    int paints = 0, posted = 0;

protected:
    void paintEvent(QPaintEvent*) override
    {
        ++paints;
        QPainter p(this);
        p.fillRect(rect(), Qt::white);
        if (failPaint) throw std::runtime_error("paint failed");
    }
    void customEvent(QEvent*) override
    {
        ++posted;
        throw std::runtime_error("posted failed");
    }
};

// A window whose handlers fail as a database error would.
class FailingForm : public Form {
public:
    FailingForm()
    {
        auto* l = new QVBoxLayout(this);
        edit = new QLineEdit(this);
        button = new QPushButton(QStringLiteral("Cerca"), this);
        painted = new FailingWidget(this);
        painted->setMinimumSize(40, 20);
        l->addWidget(edit);
        l->addWidget(button);
        l->addWidget(painted);
        connect(button, &QPushButton::clicked, this, [this] {
            ++clicks;
            if (fail) throw DbError(QStringLiteral("conversion error from string \"abc\""), 335544334);
        });
        timer = new QTimer(this);
        timer->setSingleShot(true);
        timer->setInterval(0);
        connect(timer, &QTimer::timeout, this, [this] {
            ++ticks;
            throw std::runtime_error("timer failed");
        });
        setKeyPreview(true);
        resize(300, 120);
    }
    QLineEdit* edit;
    QPushButton* button;
    FailingWidget* painted;
    QTimer* timer;
    bool fail = true;
    bool refuseClose = false;
    int clicks = 0, ticks = 0, keys = 0, parentKeys = 0;

protected:
    bool keyPressed(QKeyEvent* e) override
    {
        if (e->key() != Qt::Key_F5) return false;
        ++keys;
        throw DbError(QStringLiteral("lock conflict on no wait transaction"));
    }
    void keyPressEvent(QKeyEvent* e) override
    {
        // Keys the edit ignores reach the form once.
        if (e->key() == Qt::Key_F2) ++parentKeys;
        Form::keyPressEvent(e);
    }
    bool canClose() override
    {
        if (refuseClose) throw std::runtime_error("close failed");
        return true;
    }
};

void sendKey(QWindow* w, int key, const QString& text = QString())
{
    QKeyEvent press(QEvent::KeyPress, key, Qt::NoModifier, text);
    QApplication::sendEvent(w, &press);
    QKeyEvent release(QEvent::KeyRelease, key, Qt::NoModifier, text);
    QApplication::sendEvent(w, &release);
}

void clickThroughWindow(QWidget* target)
{
    QWindow* w = target->window()->windowHandle();
    const QPointF p = target->mapTo(target->window(), target->rect().center());
    const QPointF g = target->mapToGlobal(target->rect().center());
    QMouseEvent press(QEvent::MouseButtonPress, p, p, g, Qt::LeftButton, Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(w, &press);
    QMouseEvent release(QEvent::MouseButtonRelease, p, p, g, Qt::LeftButton, Qt::NoButton, Qt::NoModifier);
    QApplication::sendEvent(w, &release);
}

const QString kDbText = QStringLiteral("Errore interno\r\n\r\nconversion error from string \"abc\"");

TEST(HandlerGuard, FailuresInSlotsTimersKeysAndCloseAreShownAndTheWindowGoesOn)
{
    ScriptedMessages msgs;
    FailingForm f;
    f.show();
    processEvents();
    ASSERT_NE(f.windowHandle(), nullptr);

    // A mouse click on the button, as the window system delivers it.
    clickThroughWindow(f.button);
    EXPECT_EQ(f.clicks, 1);
    ASSERT_EQ(msgs.texts(), QStringList{kDbText});
    EXPECT_EQ(msgs.shown()[0].type, MsgType::Error);

    // A queued call and a timer of the window.
    QMetaObject::invokeMethod(f.button, "click", Qt::QueuedConnection);
    f.timer->start();
    processEvents();
    EXPECT_EQ(f.clicks, 2);
    EXPECT_EQ(f.ticks, 1);
    EXPECT_EQ(msgs.texts().mid(1), (QStringList{kDbText, QStringLiteral("Errore interno\r\n\r\ntimer failed")}));

    // The form's key preview.
    f.edit->setFocus();
    sendKey(f.windowHandle(), Qt::Key_F5);
    EXPECT_EQ(f.keys, 1);
    EXPECT_EQ(msgs.texts().last(), QStringLiteral("Errore interno\r\n\r\nlock conflict on no wait transaction"));

    // A paint: caught where it is delivered, so that Qt's painting of the
    // window is left whole (the control is not left in its paint) and the
    // next paint is a plain one.
    f.painted->failPaint = true;
    const int paints = f.painted->paints;
    f.painted->repaint();
    EXPECT_EQ(f.painted->paints, paints + 1);
    EXPECT_EQ(msgs.texts().last(), QStringLiteral("Errore interno\r\n\r\npaint failed"));
    EXPECT_FALSE(f.painted->testAttribute(Qt::WA_WState_InPaintEvent));
    f.painted->failPaint = false;
    const qsizetype shown = msgs.texts().size();
    f.painted->repaint();
    EXPECT_EQ(f.painted->paints, paints + 2);
    EXPECT_EQ(msgs.texts().size(), shown);

    // A close query that fails keeps the window open.
    f.refuseClose = true;
    QCloseEvent close;
    QApplication::sendEvent(f.windowHandle(), &close);
    EXPECT_TRUE(f.isVisible());
    EXPECT_EQ(msgs.texts().last(), QStringLiteral("Errore interno\r\n\r\nclose failed"));

    // The window still works: a click that succeeds, a close that is allowed.
    msgs.clear();
    f.fail = false;
    clickThroughWindow(f.button);
    EXPECT_EQ(f.clicks, 3);
    f.refuseClose = false;
    EXPECT_TRUE(f.close());
    EXPECT_TRUE(msgs.texts().isEmpty());
}

TEST(HandlerGuard, KeysTravelToTheParentsExactlyOnce)
{
    ScriptedMessages msgs;
    FailingForm f;
    f.show();
    processEvents();
    f.edit->setFocus();
    // Through the window and straight to the edit: the edit ignores F2, the
    // form gets it once either way.
    sendKey(f.windowHandle(), Qt::Key_F2);
    EXPECT_EQ(f.parentKeys, 1);
    QKeyEvent press(QEvent::KeyPress, Qt::Key_F2, Qt::NoModifier);
    QApplication::sendEvent(f.edit, &press);
    EXPECT_EQ(f.parentKeys, 2);
    sendKey(f.windowHandle(), Qt::Key_A, QStringLiteral("a"));
    EXPECT_EQ(f.edit->text(), QStringLiteral("a"));
    EXPECT_TRUE(msgs.texts().isEmpty());
}

// An object of a form that asks, as it is freed with the form, which form
// it belongs to.
class AsksItsFormAtTheEnd : public QObject {
public:
    AsksItsFormAtTheEnd(Form* f, Form** answer) : QObject(f), answer_(answer) {}
    ~AsksItsFormAtTheEnd() override { *answer_ = handlerGuardFormOf(this); }

private:
    Form** answer_;
};

// A form's object that frees its own window, then fails.
class FreesItsWindow : public QObject {
public:
    explicit FreesItsWindow(Form* f) : QObject(f), form_(f) {}

protected:
    void customEvent(QEvent*) override
    {
        Form* f = form_;
        delete f;   // this object too: nothing of it is touched below
        throw std::runtime_error("window freed");
    }

private:
    Form* form_;
};

void post(QObject* o)
{
    QCoreApplication::postEvent(o, new QEvent(QEvent::User));
    processEvents();
}

TEST(HandlerGuard, AnObjectsFormFollowsItsMovesAndTheWindowsFreed)
{
    ScriptedMessages msgs;
    Form a, b;
    auto* panel = new QWidget(&a);
    auto* w = new FailingWidget(panel);
    auto* timer = new QTimer(w);
    a.show();
    b.show();
    processEvents();
    struct Case { QObject* object; Form* form; };
    auto expectForms = [](std::initializer_list<Case> cases, int line) {
        for (const Case& c : cases) EXPECT_EQ(handlerGuardFormOf(c.object), c.form) << "line " << line;
    };
    expectForms({{w, &a}, {timer, &a}, {panel, &a}, {&a, &a}, {a.windowHandle(), &a}, {b.windowHandle(), &b}}, __LINE__);
    post(w);
    EXPECT_EQ(w->posted, 1);
    EXPECT_EQ(msgs.texts().last(), QStringLiteral("Errore interno\r\n\r\nposted failed"));

    // Moved to another window, with what it holds; then its old parent
    // moved there too.
    w->setParent(&b);
    w->show();
    expectForms({{w, &b}, {timer, &b}, {panel, &a}}, __LINE__);
    post(w);
    EXPECT_EQ(w->posted, 2);
    w->setParent(panel);
    panel->setParent(&b);
    expectForms({{w, &b}, {timer, &b}, {panel, &b}}, __LINE__);

    // A form placed inside another window is the nearest; out of every
    // window an object has none.
    auto* inner = new Form;
    auto* innerChild = new QWidget(inner);
    expectForms({{innerChild, inner}}, __LINE__);
    inner->setParent(panel, Qt::Widget);
    expectForms({{innerChild, inner}, {inner, inner}, {w, &b}}, __LINE__);
    w->setParent(innerChild);
    expectForms({{w, inner}, {timer, inner}}, __LINE__);
    w->setParent(nullptr);
    expectForms({{w, nullptr}, {timer, nullptr}}, __LINE__);
    delete w;

    // A window freed while an event of another window is delivered: objects
    // made afterwards (where its own stood, as often as not) belong to no
    // window, or to their own.
    auto* c = new Form;
    std::vector<QWidget*> held;
    for (int i = 0; i < 8; ++i) held.push_back(new FailingWidget(c));
    c->show();
    processEvents();
    for (QWidget* h : held) EXPECT_EQ(handlerGuardFormOf(h), c);
    QPushButton freeing(QStringLiteral("Libera"), &b);
    std::vector<std::unique_ptr<FailingWidget>> loose;
    QObject::connect(&freeing, &QPushButton::clicked, &b, [&] {
        delete c;
        for (int i = 0; i < 8; ++i) loose.push_back(std::make_unique<FailingWidget>());
        throw std::runtime_error("freed");
    });
    QMetaObject::invokeMethod(&freeing, "click", Qt::QueuedConnection);
    processEvents();
    EXPECT_EQ(msgs.texts().last(), QStringLiteral("Errore interno\r\n\r\nfreed"));
    for (const auto& l : loose) EXPECT_EQ(handlerGuardFormOf(l.get()), nullptr);
    Form d;
    auto* dChild = new FailingWidget(&d);
    expectForms({{&d, &d}, {dChild, &d}}, __LINE__);

    // An object freed, and another made where it stood, at its very
    // address: the new one belongs to no window.
    alignas(QObject) unsigned char place[sizeof(QObject)];
    auto* first = new (place) QObject(&d);
    expectForms({{first, &d}}, __LINE__);
    first->~QObject();
    auto* again = new (place) QObject;
    expectForms({{again, nullptr}}, __LINE__);
    again->~QObject();

    // What a form held belongs to it no more once it ends.
    auto* ending = new Form;
    Form* answer = ending;
    auto* asks = new AsksItsFormAtTheEnd(ending, &answer);
    expectForms({{asks, ending}}, __LINE__);
    delete ending;
    EXPECT_EQ(answer, nullptr);

    // A window freed by a handler of its own, which then fails: the error is
    // shown all the same, and the other windows go on.
    auto* e = new Form;
    auto* freesIt = new FreesItsWindow(e);
    e->show();
    processEvents();
    post(freesIt);
    EXPECT_EQ(msgs.texts().last(), QStringLiteral("Errore interno\r\n\r\nwindow freed"));
    post(dChild);
    EXPECT_EQ(dChild->posted, 1);
    EXPECT_EQ(msgs.texts().last(), QStringLiteral("Errore interno\r\n\r\nposted failed"));
}

// The number of the widgets under a widget moves with every change of
// their places there, and with none elsewhere.
TEST(HandlerGuard, TheVersionOfTheWidgetsUnderAWidgetFollowsTheirChanges)
{
    Form a, b;
    auto* panel = new QWidget(&a);
    auto* leaf = new QLineEdit(panel);
    auto* second = new QLineEdit(panel);
    auto* other = new QWidget(&b);
    const quint64 first = widgetTreeVersion(*panel);
    EXPECT_NE(first, 0u);
    EXPECT_EQ(widgetTreeVersion(*panel), first);
    EXPECT_NE(widgetTreeVersion(*other), first);
    struct Case { const char* what; std::function<void()> change; bool changes; };
    QWidget* made = nullptr;
    const Case cases[] = {
        {"a widget made in another window", [&] { new QWidget(other); }, false},
        {"a widget made beside it", [&] { new QWidget(&a); }, false},
        {"an object made under it", [&] { new QTimer(panel); }, false},
        {"a widget made inside a field", [&] { made = new QWidget(leaf); }, true},
        {"a widget freed", [&] { delete made; }, true},
        {"a widget lowered", [&] { second->lower(); }, true},
        {"a property set", [&] { leaf->setProperty("tag", 1); }, true},
        {"a widget moved out", [&] { leaf->setParent(&b); }, true},
        {"a widget moved back", [&] { leaf->setParent(panel); }, true},
        {"its window placed in another", [&] { a.setParent(other, Qt::Widget); }, false},
    };
    for (const Case& c : cases) {
        const quint64 before = widgetTreeVersion(*panel);
        c.change();
        EXPECT_EQ(widgetTreeVersion(*panel) != before, c.changes) << c.what;
    }
    a.setParent(nullptr);
}

TEST(HandlerGuard, GuardedCallablesAndPositionsOnScreen)
{
    ScriptedMessages msgs;
    int runs = 0;
    auto g = guarded([&runs] {
        ++runs;
        throw std::logic_error("boom");
    });
    g();
    EXPECT_EQ(runs, 1);
    EXPECT_EQ(msgs.texts(), QStringList{QStringLiteral("Errore interno\r\n\r\nboom")});
    EXPECT_TRUE(runGuarded([] {}));

    const QList<QRect> one{QRect(0, 0, 1600, 1000)};
    const QList<QRect> two{QRect(0, 0, 1600, 1000), QRect(1600, 0, 1280, 1024)};
    struct Case { QRect frame; QList<QRect> screens; QPoint expected; };
    const Case cases[] = {
        {QRect(100, 200, 600, 400), one, QPoint(100, 200)},        // on the screen: unchanged
        {QRect(100, -250, 600, 400), one, QPoint(100, 0)},         // title bar above the screen
        {QRect(-900, 100, 600, 400), one, QPoint(0, 100)},         // left of every screen
        {QRect(1590, 990, 600, 400), one, QPoint(1000, 600)},      // hanging off the bottom right
        {QRect(3000, 50, 600, 400), two, QPoint(2280, 50)},        // beyond the second screen
        {QRect(1700, 100, 600, 400), two, QPoint(1700, 100)},      // on the second screen
        {QRect(50, 50, 2000, 1200), one, QPoint(50, 50)},          // larger than the screen, grip on it
        {QRect(-50, -50, 2000, 1200), one, QPoint(0, 0)},
    };
    for (const Case& c : cases)
        EXPECT_EQ(Form::positionOnScreen(c.frame, c.screens), c.expected) << c.frame.x() << "," << c.frame.y();
}

// ------------------------------------------------------------------ dialogs

class AskDialog : public Dialog {
public:
    AskDialog()
    {
        auto* l = new QVBoxLayout(this);
        edit = new QLineEdit(this);
        ok = new QPushButton(QStringLiteral("OK"), this);
        cancel = new QPushButton(QStringLiteral("Annulla"), this);
        ok->setDefault(true);
        setButtonModalResult(ok, mrOk);
        setButtonModalResult(cancel, mrCancel);
        connect(cancel, &QPushButton::clicked, this, [this] { ++cancelClicks; });
        l->addWidget(edit);
        l->addWidget(ok);
        l->addWidget(cancel);
    }
    QLineEdit* edit;
    QPushButton* ok;
    QPushButton* cancel;
    int cancelClicks = 0;
};

TEST(DialogKeys, EnterPressesTheDefaultButtonAndEscapeCancels)
{
    struct Case { int key; int expected; int cancelClicks; };
    const Case cases[] = {
        {Qt::Key_Return, mrOk, 0},
        {Qt::Key_Enter, mrOk, 0},
        {Qt::Key_Escape, mrCancel, 1},
    };
    for (const Case& c : cases) {
        AskDialog d;
        int result = -1;
        {
            ModalDriver driver([&](Form& f) {
                auto& a = static_cast<AskDialog&>(f);
                a.edit->setFocus();
                a.edit->setText(QStringLiteral("Centrale"));
                sendKey(a.windowHandle(), c.key);
            });
            result = d.showModal();
        }
        EXPECT_EQ(result, c.expected) << c.key;
        EXPECT_EQ(d.cancelClicks, c.cancelClicks) << c.key;
    }
    // Enter on a focused push button presses that button, as in Qt's dialogs.
    AskDialog d;
    ModalDriver driver([&](Form& f) {
        auto& a = static_cast<AskDialog&>(f);
        a.cancel->setFocus();
        sendKey(a.windowHandle(), Qt::Key_Return);
    });
    EXPECT_EQ(d.showModal(), mrCancel);
    EXPECT_EQ(d.cancelClicks, 1);
}

} // namespace

// A sibling library with its own copy of the platform opens a dialog and is
// unloaded: the application's events must not reach code that is gone.
TEST(HandlerGuard, ALibraryDialogLeavesNoFilterBehindWhenTheLibraryIsUnloaded)
{
    plat::Form host;
    host.show();
    QLibrary lib(qEnvironmentVariable("WARF_BIN_DIR") + QStringLiteral("/testhooks/FormProva.so"));
    ASSERT_TRUE(lib.load()) << lib.errorString().toStdString();
    auto apri = reinterpret_cast<void (*)()>(lib.resolve("ApriChiudiForm"));
    ASSERT_TRUE(apri);
    // The library's copy uses the host's guard: it leaves no object of its
    // own among the application's children (and filters).
    const auto prima = QCoreApplication::instance()->children().size();
    apri();
    EXPECT_EQ(QCoreApplication::instance()->children().size(), prima);
    ASSERT_TRUE(lib.unload());
    QLineEdit e(&host);
    e.show();
    QKeyEvent k(QEvent::KeyPress, Qt::Key_A, Qt::NoModifier, QStringLiteral("a"));
    QApplication::sendEvent(&e, &k);
    EXPECT_EQ(e.text(), QStringLiteral("a"));
}
