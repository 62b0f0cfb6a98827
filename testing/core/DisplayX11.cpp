/*
 * Runs GUI tests on a private X display and drives them with real key and mouse input.
 * EseguiSuDisplayX11 starts Xvfb and openbox through DisplayX11, points the toolkit at them and
 * runs the tests, or falls back to the offscreen platform when the display does not come up.
 * InputX11 works from a second thread: its own X connection sends the input, while questions about
 * the windows are queued to the GUI thread. Its steps normally end in quiete, which waits until
 * the input has been delivered and the windows and the screen stand still.
 */
#include "testing/core/DisplayX11.h"

#include <QAbstractNativeEventFilter>
#include <QApplication>
#include <QDateTime>
#include <QDir>
#include <QElapsedTimer>
#include <QEventLoop>
#include <QFile>
#include <QGuiApplication>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QThread>
#include <QTimer>
#include <QWidget>
#include <QWindow>
#include <cerrno>
#include <chrono>
#include <condition_variable>
#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <dlfcn.h>
#include <fcntl.h>
#include <gtest/gtest.h>
#include <memory>
#include <mutex>
#include <poll.h>
#include <spawn.h>
#include <string>
#include <sys/wait.h>
#include <thread>
#include <unistd.h>
#include <vector>

#include "platform/format/Format.h"
#include "platform/ui/WindowFrame.h"
#include "testing/core/TempDir.h"
#include "testing/core/TestProcess.h"

// The X headers last: their macros (None, Bool, KeyPress ...) would clash
// with names in the Qt headers.
#include <X11/Xatom.h>
#include <X11/Xlib.h>
#include <X11/Xutil.h>
#include <xcb/xcb.h>
#include <xcb/xproto.h>

extern char** environ;

namespace testing_support {

namespace {

// Starts a program found on PATH and returns its pid, or -1 when the spawn fails. Entries of
// extraEnv have the form NAME=value and take the place of inherited ones with the same name.
pid_t avvia(const std::vector<std::string>& args, const std::vector<std::string>& extraEnv)
{
    std::vector<char*> argv;
    for (const auto& a : args) argv.push_back(const_cast<char*>(a.c_str()));
    argv.push_back(nullptr);
    std::vector<std::string> envs;
    for (char** e = environ; *e; ++e) {
        const std::string s(*e);
        bool replaced = false;
        // The comparison includes the "=", so DISPLAY=:5 replaces DISPLAY=:0 but leaves a variable
        // such as DISPLAY_X=1 alone.
        for (const auto& x : extraEnv)
            if (s.compare(0, x.find('=') + 1, x, 0, x.find('=') + 1) == 0) replaced = true;
        if (!replaced) envs.push_back(s);
    }
    for (const auto& x : extraEnv) envs.push_back(x);
    // The pointers are taken only once envs is complete: a later push_back could move the strings
    // and leave them dangling.
    std::vector<char*> envp;
    for (auto& e : envs) envp.push_back(const_cast<char*>(e.c_str()));
    envp.push_back(nullptr);

    posix_spawn_file_actions_t fa;
    posix_spawn_file_actions_init(&fa);
    // Output of the helpers goes nowhere; other descriptors are inherited
    // (the pipe Xvfb answers on).
    posix_spawn_file_actions_addopen(&fa, 1, "/dev/null", O_WRONLY, 0);
    posix_spawn_file_actions_addopen(&fa, 2, "/dev/null", O_WRONLY, 0);
    pid_t pid = -1;
    const int rc = posix_spawnp(&pid, argv[0], &fa, nullptr, argv.data(), envp.data());
    posix_spawn_file_actions_destroy(&fa);
    return rc == 0 ? pid : -1;
}

// Asks the process to end and kills it if it is still there after 50 checks 20 ms apart, about one
// second. waitpid also reaps the child, so no zombie stays behind, and pid becomes -1, which makes
// a second call do nothing.
void termina(pid_t& pid)
{
    if (pid <= 0) return;
    kill(pid, SIGTERM);
    for (int i = 0; i < 50; ++i) {
        if (waitpid(pid, nullptr, WNOHANG) == pid) {
            pid = -1;
            return;
        }
        QThread::msleep(20);
    }
    kill(pid, SIGKILL);
    waitpid(pid, nullptr, 0);
    pid = -1;
}

} // namespace

// A step that fails sets error_ and leaves ok_ false; once Xvfb is running, the failing steps also
// call stop, so no helper outlives a failed start.
DisplayX11::DisplayX11()
{
    if (QStandardPaths::findExecutable(QStringLiteral("Xvfb")).isEmpty() ||
        QStandardPaths::findExecutable(QStringLiteral("openbox")).isEmpty()) {
        error_ = QStringLiteral("Xvfb or openbox is not installed: install the Debian packages xvfb and openbox "
                                "(scripts/setup.sh installs them)");
        return;
    }
    // Xvfb picks a free display and writes its number on the pipe once it
    // accepts connections.
    int fds[2];
    if (pipe(fds) != 0) {
        error_ = QStringLiteral("pipe failed");
        return;
    }
    // Xvfb needs only the write end; the read end closes itself in the spawned programs.
    fcntl(fds[0], F_SETFD, FD_CLOEXEC);
    xvfb_ = avvia({"Xvfb", "-displayfd", std::to_string(fds[1]), "-screen", "0", "1600x1000x24", "-nolisten", "tcp"}, {});
    // The parent's copy of the write end must go, or the read below would not see end of file when
    // Xvfb exits without answering.
    close(fds[1]);
    if (xvfb_ < 0) {
        close(fds[0]);
        error_ = QStringLiteral("Xvfb did not start");
        return;
    }
    std::string numero;
    QElapsedTimer t;
    t.start();
    // Reads the number byte by byte up to the newline: "9", "9", newline give the display ":99".
    // Polling in slices of 200 ms lets the ten-second limit be checked while nothing arrives.
    while (t.elapsed() < 10000) {
        pollfd p{fds[0], POLLIN, 0};
        if (poll(&p, 1, 200) <= 0) continue;
        char c;
        const ssize_t n = read(fds[0], &c, 1);
        if (n <= 0 || c == '\n') break;
        numero += c;
    }
    close(fds[0]);
    if (numero.empty()) {
        error_ = QStringLiteral("Xvfb gave no display");
        stop();
        return;
    }
    display_ = QStringLiteral(":") + QString::fromStdString(numero);

    // openbox runs its start-up command once it manages the screen.
    QTemporaryDir dir;
    // The folder is deleted when the constructor returns, so the wait for this file has to end in
    // here.
    const QString pronto = dir.filePath(QStringLiteral("pronto"));
    wm_ = avvia({"openbox", "--sm-disable", "--startup", "touch " + pronto.toStdString()},
                {"DISPLAY=" + display_.toStdString()});
    if (wm_ < 0) {
        error_ = QStringLiteral("openbox did not start");
        stop();
        return;
    }
    t.restart();
    while (t.elapsed() < 10000 && !QFile::exists(pronto)) QThread::msleep(20);
    if (!QFile::exists(pronto)) {
        error_ = QStringLiteral("openbox did not take over the screen");
        stop();
        return;
    }
    ok_ = true;
}

DisplayX11::~DisplayX11() { stop(); }

// The window manager goes first because it is a client of the server. A repeated call finds both
// pids at -1 and ends nothing.
void DisplayX11::stop()
{
    termina(wm_);
    termina(xvfb_);
    ok_ = false;
}

// Returns the exit code of the test run. globale is set even when the display did not start, so
// ok() has to be asked before using it; it stays untouched during a mere listing and is cleared
// before the display is torn down.
int EseguiSuDisplayX11(int argc, char** argv, DisplayX11*& globale)
{
    bool elenco = false;
    // Listing the tests needs no screen, so no helper is started for it.
    for (int i = 1; i < argc; ++i) elenco = elenco || QByteArray(argv[i]).startsWith("--gtest_list_tests");
    std::unique_ptr<DisplayX11> display;
    if (!elenco) {
        display = std::make_unique<DisplayX11>();
        globale = display.get();
    }
    if (display && display->ok()) {
        // The toolkit reads both variables when QApplication is built, so they must be set before
        // that.
        qputenv("QT_QPA_PLATFORM", "xcb");
        qputenv("DISPLAY", display->display().toLocal8Bit());
    } else {
        qputenv("QT_QPA_PLATFORM", "offscreen");
    }
    // As the common test main: the build's program folder unless the
    // caller names another, the lock folder, a state folder of the run's own.
    if (qEnvironmentVariableIsEmpty("WARF_BIN_DIR")) qputenv("WARF_BIN_DIR", WARF_BIN_DIR_PREDEFINITA);
    setTestLockFolder();
    int code = 0;
    {
        // The inner block destroys the application, and with it its X connection, while the
        // display is still running.
        QApplication app(argc, argv);
        TempStateHome stato;
        plat::setLibraryFormats();
        ::testing::InitGoogleTest(&argc, argv);
        code = RUN_ALL_TESTS();
    }
    globale = nullptr;
    return code;
}

namespace {

// Whether the window manager has framed the window: the margins of its
// frame as the window system reads them (again after each change of the
// manager's frame extents), not the copy the widget took at its last move.
bool incorniciata(const QWidget* w) { return !plat::windowFrameMargins(w).isNull(); }

// The toolkit's own connection to the display.
xcb_connection_t* connessioneQt()
{
    // Null without an application, or when it runs on another platform such as offscreen.
    auto* x11 = qGuiApp ? qGuiApp->nativeInterface<QNativeInterface::QX11Application>() : nullptr;
    return x11 ? x11->connection() : nullptr;
}

// Creates the atom if the server does not know it yet and gives XCB_ATOM_NONE when no reply comes.
// The reply is allocated by xcb and must be released with free.
xcb_atom_t atomo(xcb_connection_t* c, const char* nome)
{
    xcb_intern_atom_reply_t* r = xcb_intern_atom_reply(c, xcb_intern_atom(c, 0, std::strlen(nome), nome), nullptr);
    const xcb_atom_t a = r ? r->atom : xcb_atom_t(XCB_ATOM_NONE);
    std::free(r);
    return a;
}

} // namespace

// Writes the frame margins on the client's window as a window manager would. The ASSERT leaves
// only this function; the caller goes on unless it checks for a fatal failure.
void PubblicaCornice(QWidget* w, const QMargins& margini)
{
    xcb_connection_t* c = connessioneQt();
    ASSERT_TRUE(c && w) << "not on X";
    // left, right, top, bottom
    const uint32_t v[] = {uint32_t(margini.left()), uint32_t(margini.right()), uint32_t(margini.top()),
                          uint32_t(margini.bottom())};
    xcb_change_property(c, XCB_PROP_MODE_REPLACE, xcb_window_t(w->winId()), atomo(c, "_NET_FRAME_EXTENTS"),
                        XCB_ATOM_CARDINAL, 32, 4, v);
    xcb_flush(c);
}

// Sends the root window the request a pager would send. The window manager carries it out in its
// own time, so the caller has to wait before reading the new place.
void SpostaDalGestore(QWidget* w, const QPoint& cornice, const QSize& cliente)
{
    xcb_connection_t* c = connessioneQt();
    ASSERT_TRUE(c && w) << "not on X";
    xcb_client_message_event_t e;
    std::memset(&e, 0, sizeof e);
    e.response_type = XCB_CLIENT_MESSAGE;
    e.format = 32;
    e.window = xcb_window_t(w->winId());
    e.type = atomo(c, "_NET_MOVERESIZE_WINDOW");
    // North-west gravity (the position is the frame's), x and y given, the
    // width and height too when asked, from a pager: the user's own move.
    e.data.data32[0] = 1u | 1u << 8 | 1u << 9 | (cliente.isValid() ? 1u << 10 | 1u << 11 : 0u) | 2u << 12;
    // With a size the flag word above is 0x2F01, without one 0x2301. Negative coordinates keep
    // their bits in the unsigned slot: -5 goes out as 0xFFFFFFFB.
    e.data.data32[1] = uint32_t(cornice.x());
    e.data.data32[2] = uint32_t(cornice.y());
    // An invalid size still fills these two slots, but bits 10 and 11 are then clear and mark them
    // as not given.
    e.data.data32[3] = uint32_t(cliente.width());
    e.data.data32[4] = uint32_t(cliente.height());
    const xcb_window_t radice = xcb_setup_roots_iterator(xcb_get_setup(c)).data->root;
    xcb_send_event(c, 0, radice, XCB_EVENT_MASK_SUBSTRUCTURE_REDIRECT | XCB_EVENT_MASK_SUBSTRUCTURE_NOTIFY,
                   reinterpret_cast<const char*>(&e));
    // xcb buffers its requests; without the flush the message could wait until something else is
    // sent.
    xcb_flush(c);
}

// Stricter than the check for boxes: the window must hold the focus as well.
bool SuSchermo(QWidget* w)
{
    const QWindow* h = w ? w->windowHandle() : nullptr;
    return h && w->isVisible() && h->isExposed() && w->isActiveWindow() && incorniciata(w);
}

// Made to be polled: false means "ask again later". When the time is up it records a test failure
// and still answers true, so the caller stops waiting.
bool BoxSuSchermo(QWidget* box, int timeoutMs)
{
    // A box answered from a timer needs no focus: shown, exposed and
    // framed by the window manager is what a user would see.
    const QWindow* h = box ? box->windowHandle() : nullptr;
    if (h && box->isVisible() && h->isExposed() && incorniciata(box)) return true;
    const qint64 ora = QDateTime::currentMSecsSinceEpoch();
    const char* chiave = "_attesoSuSchermoDal";
    // The first unsuccessful poll stores its time on the box itself, so each box has its own
    // clock. With timeoutMs 5000 and a first poll at 1000, a poll at 5999 gives false and one at
    // 6000 reports the failure.
    const QVariant dal = box->property(chiave);
    if (!dal.isValid()) box->setProperty(chiave, ora);
    if (!dal.isValid()) return false;
    if (ora - dal.toLongLong() < timeoutMs) return false;
    ADD_FAILURE() << "the box \"" << box->windowTitle().toStdString() << "\" did not come on screen within " << timeoutMs
                  << " ms (shown " << box->isVisible() << ", exposed " << (h && h->isExposed()) << ", framed "
                  << incorniciata(box) << ")";
    return true;
}

// Belongs on the GUI thread: it turns the event loop itself, in rounds of 20 ms, until the window
// is on screen and its frame has stopped moving.
bool AttendiFinestra(QWidget* w, int timeoutMs)
{
    QElapsedTimer t;
    t.start();
    QRect prima;
    int ferme = 0;
    // Starting from 0, the first renewed request for the focus comes after one second, the next
    // ones at least a second apart.
    qint64 richiesta = 0;
    while (t.elapsed() < timeoutMs) {
        QEventLoop giro;
        QTimer::singleShot(20, &giro, &QEventLoop::quit);
        giro.exec();
        // A nested loop can leave deletions requested outside it pending, so they are asked for by
        // name.
        QApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        const QRect r = plat::windowFrame(w);
        // Counts rounds in a row with an unchanged frame; one bad round starts again from 0. A
        // window that takes its final place in round 5 counts 1, 2, 3 in rounds 6 to 8 and is
        // accepted after about 160 ms.
        ferme = SuSchermo(w) && r == prima ? ferme + 1 : 0;
        if (ferme >= 3) return true;
        prima = r;
        // Shown but not given the focus a second after it was asked (a
        // window manager busy on a loaded machine can drop the request):
        // asked again, as a user would click on it.
        const QWindow* h = w->windowHandle();
        if (h && w->isVisible() && h->isExposed() && !w->isActiveWindow() && t.elapsed() - richiesta >= 1000) {
            richiesta = t.elapsed();
            w->raise();
            w->activateWindow();
        }
    }
    const QWindow* h = w->windowHandle();
    std::fprintf(stderr, "window not on screen after %d ms: shown %d, exposed %d, active %d, framed %d\n", timeoutMs,
                 int(w->isVisible()), int(h && h->isExposed()), int(w->isActiveWindow()), int(incorniciata(w)));
    return false;
}

namespace {

// The X library and its XTest extension, loaded at run time: the test
// programs link neither, and only the on-screen ones use them.
struct LibrerieX11 {
    decltype(&XOpenDisplay) openDisplay = nullptr;
    decltype(&XCloseDisplay) closeDisplay = nullptr;
    decltype(&XInternAtom) internAtom = nullptr;
    decltype(&XChangeProperty) changeProperty = nullptr;
    decltype(&XSync) sync = nullptr;
    decltype(&XStringToKeysym) stringToKeysym = nullptr;
    decltype(&XKeysymToKeycode) keysymToKeycode = nullptr;
    decltype(&XGetKeyboardMapping) getKeyboardMapping = nullptr;
    decltype(&XFree) free = nullptr;
    decltype(&XGetImage) getImage = nullptr;
    // The XTest header is not included, so these signatures are written out by hand and must match
    // the library's.
    Bool (*testQueryExtension)(Display*, int*, int*, int*, int*) = nullptr;
    int (*testFakeKeyEvent)(Display*, unsigned int, Bool, unsigned long) = nullptr;
    int (*testFakeButtonEvent)(Display*, unsigned int, Bool, unsigned long) = nullptr;
    int (*testFakeMotionEvent)(Display*, int, int, int, unsigned long) = nullptr;
    QString errore;

    LibrerieX11()
    {
        // The handles stay open because the pointers taken from them are used until the process
        // ends.
        void* x11 = dlopen("libX11.so.6", RTLD_NOW | RTLD_GLOBAL);
        void* xtst = x11 ? dlopen("libXtst.so.6", RTLD_NOW | RTLD_GLOBAL) : nullptr;
        if (!x11 || !xtst) {
            errore = QStringLiteral("cannot load %1: install the Debian package %2")
                         .arg(x11 ? QStringLiteral("libXtst.so.6") : QStringLiteral("libX11.so.6"),
                              x11 ? QStringLiteral("libxtst6") : QStringLiteral("libx11-6"));
            return;
        }
        auto prendi = [&](void* lib, auto& f, const char* nome) {
            f = reinterpret_cast<std::remove_reference_t<decltype(f)>>(dlsym(lib, nome));
            // Only the first missing function is named. InputX11 does not open a display when
            // errore is set, so a null pointer is not called.
            if (!f && errore.isEmpty()) errore = QStringLiteral("the X library has no %1").arg(QLatin1String(nome));
        };
        prendi(x11, openDisplay, "XOpenDisplay");
        prendi(x11, closeDisplay, "XCloseDisplay");
        prendi(x11, internAtom, "XInternAtom");
        prendi(x11, changeProperty, "XChangeProperty");
        prendi(x11, sync, "XSync");
        prendi(x11, stringToKeysym, "XStringToKeysym");
        prendi(x11, keysymToKeycode, "XKeysymToKeycode");
        prendi(x11, getKeyboardMapping, "XGetKeyboardMapping");
        prendi(x11, free, "XFree");
        prendi(x11, getImage, "XGetImage");
        prendi(xtst, testQueryExtension, "XTestQueryExtension");
        prendi(xtst, testFakeKeyEvent, "XTestFakeKeyEvent");
        prendi(xtst, testFakeButtonEvent, "XTestFakeButtonEvent");
        prendi(xtst, testFakeMotionEvent, "XTestFakeMotionEvent");
    }
};

// Loaded once, when the first InputX11 is built, and shared by later ones.
const LibrerieX11& librerie()
{
    static const LibrerieX11 l;
    return l;
}

// What the application shows, as its GUI thread sees it.
struct StatoFinestre {
    bool pronto = false;   // exposed, and the focus where it belongs
    QByteArray firma;      // windows, their places, the focus
};

// Must run on the GUI thread. firma strings together raw pointers and frame rectangles, so it
// serves only to compare two moments of the same process: a window that opens, closes or moves, or
// a change of focus, alters it.
StatoFinestre statoFinestre()
{
    StatoFinestre s;
    s.pronto = true;
    QWidget* attiva = QApplication::activeWindow();
    QWidget* modale = QApplication::activeModalWidget();
    QWidget* popup = QApplication::activePopupWidget();
    auto aggiungi = [&](const void* p) { s.firma.append(reinterpret_cast<const char*>(&p), sizeof p); };
    bool visibili = false;
    for (QWidget* w : QApplication::topLevelWidgets()) {
        // Tooltips come and go on their own timers.
        if (!w->isVisible() || w->windowType() == Qt::ToolTip) continue;
        visibili = true;
        const QWindow* h = w->windowHandle();
        if (!h || !h->isExposed()) s.pronto = false;
        const QRect r = plat::windowFrame(w);
        aggiungi(w);
        for (int v : {r.x(), r.y(), r.width(), r.height()}) s.firma.append(reinterpret_cast<const char*>(&v), sizeof v);
    }
    if (popup) {
        // A popup takes the keyboard without becoming the active window.
    } else if (modale && modale->isVisible()) {
        // Focus still on a window under the modal one means that the change of window is not
        // finished.
        s.pronto = s.pronto && attiva == modale;
    } else if (visibili) {
        s.pronto = s.pronto && attiva;
    }
    for (const void* p : {static_cast<const void*>(attiva), static_cast<const void*>(modale),
                          static_cast<const void*>(popup), static_cast<const void*>(QApplication::focusWidget())})
        aggiungi(p);
    return s;
}

} // namespace

// Joins the two threads: the script's thread uses dpy and waits on cv, while the GUI thread runs
// the event filter and the queued calls. m guards the two counters and the completion flag of
// suGui.
struct InputX11::Dati : QAbstractNativeEventFilter {
    const LibrerieX11& x = librerie();
    Display* dpy = nullptr;
    Window radice = 0;
    Atom segno = 0;
    QString errore;
    // Lives on the GUI thread: the calls the script queues there run in its
    // event loop, modal loops included, and go with it.
    std::unique_ptr<QObject> sonda;
    std::mutex m;
    std::condition_variable cv;
    quint64 segniInviati = 0, segniVisti = 0;

    // A change of the property `segno` on the root window reaches the
    // application after every input sent before it; the count goes up once
    // the GUI thread has delivered those inputs too (queued calls run after
    // the input events of the same batch).
    bool nativeEventFilter(const QByteArray& tipo, void* messaggio, qintptr*) override
    {
        if (tipo != "xcb_generic_event_t") return false;
        const auto* e = static_cast<const xcb_generic_event_t*>(messaggio);
        // The top bit marks events made with SendEvent and is masked off before the type is
        // compared.
        if ((e->response_type & 0x7f) != XCB_PROPERTY_NOTIFY) return false;
        const auto* p = reinterpret_cast<const xcb_property_notify_event_t*>(e);
        if (p->atom == segno && p->window == radice)
            QMetaObject::invokeMethod(
                sonda.get(),
                [this] {
                    std::lock_guard l(m);
                    ++segniVisti;
                    cv.notify_all();
                },
                Qt::QueuedConnection);
        // The answer false lets the toolkit handle the event as well.
        return false;
    }

    // Runs `f` on the GUI thread and waits for it.
    bool suGui(std::function<void()> f, int timeoutMs)
    {
        // Shared, because after a timeout this function has returned while the queued call may
        // still run and set the flag. Callers keep their results in shared pointers for the same
        // reason.
        auto fatto = std::make_shared<bool>(false);
        QMetaObject::invokeMethod(
            sonda.get(),
            [this, f, fatto] {
                f();
                // f has run without the lock; the flag is set under it, so the waiting thread
                // cannot miss the wake-up between its test and its sleep.
                std::lock_guard l(m);
                *fatto = true;
                cv.notify_all();
            },
            Qt::QueuedConnection);
        // On the GUI thread this wait would block the very loop that has to run f and end in a
        // timeout, so the input methods that wait belong on another thread.
        std::unique_lock l(m);
        return cv.wait_for(l, std::chrono::milliseconds(std::max(timeoutMs, 1)), [&] { return *fatto; });
    }

    // Numbers the marks so that a late one is not taken for a newer one: if mark 3 timed out, mark
    // 4 still needs four arrivals. Marks and input share one connection, which keeps them in
    // order.
    bool segnoVisto(int timeoutMs)
    {
        quint64 n;
        {
            std::lock_guard l(m);
            n = ++segniInviati;
        }
        // Xlib takes format 32 data as an array of long, even where long has 64 bits.
        long valore = long(n);
        x.changeProperty(dpy, radice, segno, XA_CARDINAL, 32, PropModeReplace,
                         reinterpret_cast<unsigned char*>(&valore), 1);
        x.sync(dpy, False);
        std::unique_lock l(m);
        return cv.wait_for(l, std::chrono::milliseconds(timeoutMs), [&] { return segniVisti >= n; });
    }

    // Returns false so that a failing step can be left in one statement. The message stays until
    // the next failure; a later success does not clear it.
    bool fallito(const QString& perche)
    {
        errore = perche;
        return false;
    }

    // Gives 0 both for an unknown symbol and for one that no key of the current layout carries.
    KeyCode codice(KeySym k) { return k == NoSymbol ? 0 : x.keysymToKeycode(dpy, k); }
    // The last argument of the XTest calls is a delay in milliseconds; CurrentTime is 0, so the
    // event goes out at once.
    void premi(KeyCode c, bool giu) { x.testFakeKeyEvent(dpy, c, giu ? True : False, CurrentTime); }
};

// Has to be built on the GUI thread with the application already there: sonda belongs to the
// thread that creates it, and its queued calls run there. After a failure dpy is null, which ok()
// and the destructor go by.
InputX11::InputX11(const QString& display) : d_(std::make_unique<Dati>())
{
    if (!d_->x.errore.isEmpty()) {
        d_->errore = d_->x.errore;
        return;
    }
    d_->dpy = d_->x.openDisplay(display.toLocal8Bit().constData());
    if (!d_->dpy) {
        d_->errore = QStringLiteral("cannot open the display %1").arg(display);
        return;
    }
    int evento, errore, maggiore, minore;
    if (!d_->x.testQueryExtension(d_->dpy, &evento, &errore, &maggiore, &minore)) {
        d_->errore = QStringLiteral("the display %1 has no XTest extension").arg(display);
        d_->x.closeDisplay(d_->dpy);
        d_->dpy = nullptr;
        return;
    }
    d_->radice = DefaultRootWindow(d_->dpy);
    d_->segno = d_->x.internAtom(d_->dpy, "_WARF_PROVA_SEGNO", False);
    d_->sonda = std::make_unique<QObject>();
    QCoreApplication::instance()->installNativeEventFilter(d_.get());
}

// The filter goes first because it posts to sonda; deleting sonda drops the queued calls that
// still hold this object; the connection closes last. No other thread may still be inside a
// method.
InputX11::~InputX11()
{
    if (!d_->dpy) return;
    QCoreApplication::instance()->removeNativeEventFilter(d_.get());
    d_->sonda.reset();
    d_->x.closeDisplay(d_->dpy);
}

bool InputX11::ok() const { return d_->dpy != nullptr; }
QString InputX11::error() const { return d_->errore; }

// Presses the parts in order and releases them in reverse: "ctrl+shift+s" holds Control_L, then
// Shift_L, taps s, then lets go of Shift_L and Control_L. Parts other than the four modifiers are
// X key symbol names, such as Return.
bool InputX11::tasto(const QString& combinazione, int volte, bool attendi)
{
    if (!ok()) return false;
    std::vector<KeyCode> codici;
    for (const QString& parte : combinazione.split(QLatin1Char('+'))) {
        static const std::pair<const char*, const char*> modificatori[] = {
            {"alt", "Alt_L"}, {"ctrl", "Control_L"}, {"shift", "Shift_L"}, {"super", "Super_L"}};
        QByteArray nome = parte.toLatin1();
        for (const auto& [breve, x] : modificatori)
            if (parte.compare(QLatin1String(breve), Qt::CaseInsensitive) == 0) nome = x;
        const KeyCode c = d_->codice(d_->x.stringToKeysym(nome.constData()));
        // All the parts are resolved before the first press, so an unknown name leaves no key held
        // down.
        if (!c) return d_->fallito(QStringLiteral("no key for \"%1\"").arg(parte));
        codici.push_back(c);
    }
    for (int i = 0; i < volte; ++i) {
        for (KeyCode c : codici) d_->premi(c, true);
        for (auto c = codici.rbegin(); c != codici.rend(); ++c) d_->premi(*c, false);
    }
    d_->x.sync(d_->dpy, False);
    // With attendi false the X server has the keys, but the application may not have handled them
    // yet.
    return !attendi || quiete();
}

// Types character by character through the current keyboard layout. When a character has no key
// the method stops there, with the earlier ones already issued.
bool InputX11::scrivi(const QString& testo, bool attendi)
{
    if (!ok()) return false;
    const KeyCode maiuscole = d_->codice(d_->x.stringToKeysym("Shift_L"));
    for (QChar car : testo) {
        // Latin-1 characters are their own key symbols; the others are
        // 0x01000000 plus their code.
        const KeySym k = car.unicode() < 0x100 ? KeySym(car.unicode()) : KeySym(0x01000000 | car.unicode());
        const KeyCode c = d_->codice(k);
        if (!c) return d_->fallito(QStringLiteral("no key types \"%1\"").arg(car));
        int perCodice = 0;
        KeySym* simboli = d_->x.getKeyboardMapping(d_->dpy, c, 1, &perCodice);
        // Shift is held when the symbol sits only on the key's second level. For "A" (0x41) a key
        // listing 0x61, 0x41 needs it; for "a" (0x61) the first level matches and it does not.
        const bool conMaiuscole = simboli && perCodice > 1 && simboli[0] != k && simboli[1] == k;
        if (simboli) d_->x.free(simboli);
        if (conMaiuscole) d_->premi(maiuscole, true);
        d_->premi(c, true);
        d_->premi(c, false);
        if (conMaiuscole) d_->premi(maiuscole, false);
    }
    d_->x.sync(d_->dpy, False);
    return !attendi || quiete();
}

// p is in pixels of the root window. With volte 2 the clicks follow each other without a pause, as
// a double click; with 0 only the pointer moves.
bool InputX11::clic(QPoint p, int volte)
{
    if (!ok()) return false;
    // Screen -1 stands for the screen the pointer is on.
    d_->x.testFakeMotionEvent(d_->dpy, -1, p.x(), p.y(), CurrentTime);
    for (int i = 0; i < volte; ++i) {
        d_->x.testFakeButtonEvent(d_->dpy, 1, True, CurrentTime);
        d_->x.testFakeButtonEvent(d_->dpy, 1, False, CurrentTime);
    }
    d_->x.sync(d_->dpy, False);
    return quiete();
}

// Reads the whole root window over the script's own connection, without the GUI thread. Gives a
// null image when the read fails or the pixels are not 32 bits wide.
QImage InputX11::schermo()
{
    if (!ok()) return QImage();
    const int larghezza = DisplayWidth(d_->dpy, DefaultScreen(d_->dpy)),
              altezza = DisplayHeight(d_->dpy, DefaultScreen(d_->dpy));
    XImage* im = d_->x.getImage(d_->dpy, d_->radice, 0, 0, larghezza, altezza, AllPlanes, ZPixmap);
    if (!im) return QImage();
    QImage copia;
    if (im->bits_per_pixel == 32)
        copia = QImage(reinterpret_cast<const uchar*>(im->data), larghezza, altezza, im->bytes_per_line,
                       QImage::Format_RGB32)
                    .copy();
    // The QImage built above only wraps this memory, hence its copy before the release.
    // XDestroyImage is a macro that calls through the image itself, so it needs no loaded pointer.
    XDestroyImage(im);
    return copia;
}

// First makes sure the input has arrived, then samples the windows and the screen until they
// repeat. Both phases share the one time limit.
bool InputX11::quiete(int timeoutMs)
{
    if (!ok()) return false;
    QElapsedTimer t;
    t.start();
    // Without the mark, a still screen could simply mean that the application has not seen the
    // input yet.
    if (!d_->segnoVisto(timeoutMs))
        return d_->fallito(QStringLiteral("the application did not take the input in within %1 ms").arg(timeoutMs));
    StatoFinestre prima;
    QImage schermoPrima;
    int ferme = 0;
    while (t.elapsed() < timeoutMs) {
        auto stato = std::make_shared<StatoFinestre>();
        if (!d_->suGui([stato] { *stato = statoFinestre(); }, int(timeoutMs - t.elapsed()))) break;
        QImage ora = schermo();
        // The first sample has nothing to match and counts 0; two equal ones after it give 1 and
        // 2, so rest takes at least three samples with 20 ms pauses between them.
        ferme = stato->pronto && stato->firma == prima.firma && ora == schermoPrima ? ferme + 1 : 0;
        if (ferme >= 2) return true;
        prima = *stato;
        schermoPrima = std::move(ora);
        std::this_thread::sleep_for(std::chrono::milliseconds(20));
    }
    return d_->fallito(
        QStringLiteral("the application did not come to rest within %1 ms (%2)")
            .arg(timeoutMs)
            .arg(prima.pronto ? QStringLiteral("its windows or the screen kept changing")
                              : QStringLiteral("a window not exposed, or the focus not on the window that should have it")));
}

// Tests condizione on the GUI thread about every 20 ms, so it may read widgets directly. Whatever
// it refers to must outlive a timeout, since a call already queued can still run afterwards.
bool InputX11::attendiChe(const std::function<bool()>& condizione, int timeoutMs)
{
    if (!ok()) return false;
    QElapsedTimer t;
    t.start();
    while (t.elapsed() < timeoutMs) {
        auto vero = std::make_shared<bool>(false);
        if (!d_->suGui([vero, condizione] { *vero = condizione(); }, int(timeoutMs - t.elapsed()))) break;
        // Settling gets the time that is left, but at least a second: with a limit of 5000 ms and
        // the condition met at 4700, quiete gets 1000 ms, not 300.
        if (*vero) return quiete(int(std::max<qint64>(timeoutMs - t.elapsed(), 1000)));
        std::this_thread::sleep_for(std::chrono::milliseconds(20));
    }
    return d_->fallito(QStringLiteral("what the step waits for did not come within %1 ms").arg(timeoutMs));
}

} // namespace testing_support
