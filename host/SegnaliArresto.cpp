#include "host/SegnaliArresto.h"

#include <QApplication>
#include <QDialog>
#include <QThread>
#include <QTimer>
#include <QSocketNotifier>
#include <QWidget>
#include <cerrno>
#include <csignal>
#include <ibase.h>
#include <sys/socket.h>
#include <unistd.h>

#include "platform/ui/Form.h"

namespace warfhost {

namespace {

int finestraSegnali[2] = {-1, -1};

void gestore(int segnale)
{
    const int errnoPrima = errno;
    const char c = char(segnale);
    // Async-signal-safe; a full socket means a stop is already pending.
    [[maybe_unused]] const ssize_t n = ::write(finestraSegnali[1], &c, 1);
    errno = errnoPrima;
}

// The client library asks before shutting its attachments down; for a
// signal the answer is no: the host stops through its event loop instead.
int confermaArresto(const int motivo, const int, void*)
{
    return motivo == fb_shutrsn_signal ? 1 : 0;
}

// Closes the innermost modal box or window as Cancel; false when none is up.
bool chiudiScatolaInterna()
{
    QWidget* m = QApplication::activeModalWidget();
    if (!m || !m->isVisible()) return false;
    m->close();
    if (m->isVisible())
        if (auto* d = qobject_cast<QDialog*>(m)) d->done(QDialog::Rejected);
    if (m->isVisible()) m->hide();
    return true;
}

void chiudiFinestre()
{
    // Modal loops first, innermost last opened: closing a window ends its loop.
    for (int giro = 0; giro < 3; ++giro) {
        bool aperte = false;
        for (QWidget* w : QApplication::topLevelWidgets()) {
            if (!w->isVisible()) continue;
            aperte = true;
            w->close();
        }
        // Windows that free themselves on close do it now: their data
        // modules roll back and their connections detach.
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        if (!aperte) break;
    }
    QCoreApplication::exit(0);
}

// One step of the stop. A box or modal window runs its own event loop on
// the stack of the handler that opened it, and is a child of its window:
// freeing the window while that loop runs would free the box twice. So while
// any loop is open above the main one, the innermost box is closed as Cancel
// and the step comes back once its loop has returned; only in the main loop
// are the windows closed. A loop that never returns (no box to close) is
// waited for a few seconds, then the windows are closed anyway.
void passoArresto()
{
    static int attese = 0;
    if (QThread::currentThread()->loopLevel() > 1 && attese < 500) {
        if (!chiudiScatolaInterna()) ++attese;
        QTimer::singleShot(10, qApp, passoArresto);
        return;
    }
    chiudiFinestre();
}

void arresta()
{
    static bool inCorso = false;
    if (inCorso) return;
    inCorso = true;
    plat::Form::beginShutdown();
    passoArresto();
}

} // namespace

void InstallaArrestoSuSegnale()
{
    if (finestraSegnali[0] < 0) {
        if (::socketpair(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC | SOCK_NONBLOCK, 0, finestraSegnali) != 0) return;
        auto* notifica = new QSocketNotifier(finestraSegnali[0], QSocketNotifier::Read, qApp);
        QObject::connect(notifica, &QSocketNotifier::activated, qApp, [] {
            char buf[16];
            while (::read(finestraSegnali[0], buf, sizeof buf) > 0) {
            }
            arresta();
        });
        ISC_STATUS_ARRAY stato;
        fb_shutdown_callback(stato, confermaArresto, fb_shut_confirmation, nullptr);
    }
    struct sigaction sa {};
    sa.sa_handler = gestore;
    sigemptyset(&sa.sa_mask);
    sa.sa_flags = SA_RESTART;
    ::sigaction(SIGTERM, &sa, nullptr);
    ::sigaction(SIGINT, &sa, nullptr);
}

} // namespace warfhost
