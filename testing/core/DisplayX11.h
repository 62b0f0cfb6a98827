#pragma once
// A private X display with a real window manager for the tests that need
// one (window positions, frames): Xvfb on a display number it picks itself,
// and openbox on it. Started before the application object, so that the
// test process can use the xcb platform on it; both are ended at the end.
#include <QString>
#include <sys/types.h>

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

// The main of a test executable that runs on a private display: the
// display started (unless the run only lists its tests) and handed to
// `globale`, the xcb platform on it (offscreen when it did not start, the
// tests then say why), the engine's lock folder, one application object
// and every test. Returns the tests' exit code.
int EseguiSuDisplayX11(int argc, char** argv, DisplayX11*& globale);

} // namespace testing_support
