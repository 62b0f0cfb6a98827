#pragma once
// A private X display with a real window manager for the tests that need
// one (window positions, frames): Xvfb on a display number it picks itself,
// and openbox on it. Started before the application object, so that the
// test process can use the xcb platform on it; both are ended at the end.
// Beside it, real keyboard and mouse input on such a display and waits for
// what the input brings (InputX11, SuSchermo, AttendiFinestra).
#include <QImage>
#include <QMargins>
#include <QPoint>
#include <QSize>
#include <QString>
#include <functional>
#include <memory>
#include <sys/types.h>

class QWidget;

namespace testing_support {

class DisplayX11 {
public:
    // Starts Xvfb (1600x1000, 24 bits) and openbox; waits until openbox
    // has taken over the screen. On failure ok() is false and error() says
    // why; nothing is left running.
    DisplayX11();
    ~DisplayX11();
    DisplayX11(const DisplayX11&) = delete;
    DisplayX11& operator=(const DisplayX11&) = delete;

    bool ok() const { return ok_; }
    QString error() const { return error_; }
    QString display() const { return display_; }   // ":N"

private:
    void stop();
    pid_t xvfb_ = -1;
    pid_t wm_ = -1;
    bool ok_ = false;
    QString error_;
    QString display_;
};

// The main of a test executable that runs on a private display: one
// display for all its tests, started (unless the run only lists its tests)
// and handed to `globale`, the xcb platform on it (offscreen when it did not
// start: the tests then fail saying why), the engine's lock folder, one
// application object and every test; the display ends with the process.
// Returns the tests' exit code.
int EseguiSuDisplayX11(int argc, char** argv, DisplayX11*& globale);

// Whether the window is on the screen as the user sees it: shown, exposed,
// framed by the window manager (the frame's margins as the window system
// reads them, plat::windowFrameMargins) and the active window (it has the
// focus).
bool SuSchermo(QWidget* w);
// For a timer that answers a box once it is on the screen: whether it is
// shown, exposed and framed (the timer answers it, so the focus does not
// matter). After `timeoutMs` from the first look at the box, true anyway
// with a test failure, so that a box that never comes on screen does not
// leave the test waiting in its modal loop.
bool BoxSuSchermo(QWidget* box, int timeoutMs = 60000);
// Runs events until the window is on the screen (SuSchermo) and its frame
// (plat::windowFrame) no longer moves. False after `timeoutMs`.
bool AttendiFinestra(QWidget* w, int timeoutMs = 60000);

// The window manager's side of a frame, for tests that bring the order a
// loaded machine brings (the frame's margins published after the window's
// last move): the margins of the window's frame written as the manager
// publishes them (_NET_FRAME_EXTENTS) ...
void PubblicaCornice(QWidget* w, const QMargins& margini);
// ... and the window moved by the manager, as a user's drag moves it
// (_NET_MOVERESIZE_WINDOW): its frame's top left corner to `cornice`, its
// client area to `cliente` when that is valid. Returns once the request is
// sent.
void SpostaDalGestore(QWidget* w, const QPoint& cornice, const QSize& cliente = QSize());

// Keyboard and mouse input on the display as real devices give it (the
// XTest extension), pictures of the whole screen, and waits for the
// application to have taken the input in and come to rest. Made on the GUI
// thread of the application that runs on the display; then driven from one
// other thread at a time (so that a modal box the input opens does not stop
// the script), and destroyed on the GUI thread once that thread is done.
// The X libraries are loaded when it is made: ok() is false, and error()
// names the Debian package, when they are missing.
class InputX11 {
public:
    explicit InputX11(const QString& display);
    ~InputX11();
    InputX11(const InputX11&) = delete;
    InputX11& operator=(const InputX11&) = delete;

    bool ok() const;
    // What went wrong last (a key without a key code, a wait that timed out).
    QString error() const;

    // The keys of `combinazione` ("Return", "F3", "alt+s": X key names
    // joined by '+') pressed together and released, `volte` times.
    bool tasto(const QString& combinazione, int volte = 1, bool attendi = true);
    // One key per character, with shift where the keyboard needs it.
    // With `attendi` false these two return as soon as the display has the
    // keys, without quiete(): for keys that go on to the same field.
    bool scrivi(const QString& testo, bool attendi = true);
    // The pointer to `p` (screen coordinates) and the left button clicked
    // `volte` times (2: a double click).
    bool clic(QPoint p, int volte = 1);

    // Returns once the application has received every input sent so far and
    // come to rest: its windows exposed, the keyboard focus on the modal
    // window when there is one (else on one of its windows, when one is
    // shown), and neither its windows, its focus nor the screen changing over
    // a few looks. False after `timeoutMs`.
    bool quiete(int timeoutMs = 60000);
    // Waits until `condizione`, evaluated on the GUI thread, holds.
    bool attendiChe(const std::function<bool()>& condizione, int timeoutMs = 60000);
    // The picture of the whole screen; null when it cannot be read.
    QImage schermo();

private:
    struct Dati;
    std::unique_ptr<Dati> d_;
};

} // namespace testing_support
