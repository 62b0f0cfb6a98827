/*
 * Lets a test wait for what the program does, send keys to a widget and save its picture. The
 * waits rest on AttendiChe(), which runs events on the calling thread until a condition holds; the
 * timer waits give it conditions about QTimer objects, and the screen check wait builds on those.
 */
#include "testing/core/Schermate.h"

#include <QApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QKeyEvent>
#include <QTimer>
#include <QWidget>

namespace testing_support {

void ProcessaEventi()
{
    for (int i = 0; i < 5; ++i) {
        QApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        QApplication::processEvents();
    }
}

bool AttendiChe(const std::function<bool()>& condizione, int limiteMs)
{
    QElapsedTimer tempo;
    tempo.start();
    // Wakes the wait now and then, for a condition no event announces.
    QTimer sveglia;
    // The tick also brings the loop back to check the limit when no other event arrives, since
    // WaitForMoreEvents would otherwise sleep on.
    sveglia.start(5);
    while (!condizione()) {
        // One last look, as the condition may have come true since the loop tested it.
        if (tempo.hasExpired(limiteMs)) return condizione();
        QApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        QApplication::processEvents(QEventLoop::AllEvents | QEventLoop::WaitForMoreEvents);
    }
    return true;
}

bool AttendiTimer(QTimer& t, int limiteMs)
{
    if (!t.isActive()) return false;
    bool scattato = false;
    // Qt calls slots in the order they were connected, so the timer's earlier direct handlers have
    // run once this one sets the flag.
    const QMetaObject::Connection c = QObject::connect(&t, &QTimer::timeout, [&scattato] { scattato = true; });
    const bool esito = AttendiChe([&scattato] { return scattato; }, limiteMs);
    // The lambda refers to a local variable, so it must not stay connected after the return.
    QObject::disconnect(c);
    return esito;
}

bool AttendiTimerFermi(std::initializer_list<const QTimer*> timer, int limiteMs)
{
    // Pending events may be what starts the timers; without this run, timers not yet started would
    // end the wait at once.
    ProcessaEventi();
    return AttendiChe(
        [&timer] {
            for (const QTimer* t : timer)
                if (t->isActive()) return false;
            return true;
        },
        limiteMs);
}

bool AttendiControlliSchermo(QWidget* finestra, int limiteMs)
{
    // The form's own timer of its later check (plat::Form::setVisible).
    QTimer* dopo = finestra ? finestra->findChild<QTimer*>(QStringLiteral("ControlloSchermoDopoCornice"),
                                                           Qt::FindDirectChildrenOnly)
                            : nullptr;
    if (!dopo) return false;
    // A timer found idle counts as done here, while AttendiTimer() would answer false for it.
    if (dopo->isActive() && !AttendiTimer(*dopo, limiteMs)) return false;
    ProcessaEventi();
    return true;
}

QString saveScreenshot(QWidget* w, const QString& name)
{
    const QString bin = qEnvironmentVariable("WARF_BIN_DIR");
    if (bin.isEmpty() || !w) return QString();
    const QString folder = QDir(bin).absoluteFilePath(QStringLiteral("../screenshots"));
    QDir().mkpath(folder);
    w->show();
    ProcessaEventi();
    const QString file = folder + QStringLiteral("/") + name + QStringLiteral(".png");
    return w->grab().save(file) ? file : QString();
}

void DigitaTesto(QWidget* w, const QString& text)
{
    for (QChar c : text) {
        // The key code is 0, so the character travels only in the event's text.
        QKeyEvent press(QEvent::KeyPress, 0, Qt::NoModifier, QString(c));
        QApplication::sendEvent(w, &press);
    }
}

void PremiTasto(QWidget* w, int key)
{
    QKeyEvent press(QEvent::KeyPress, key, Qt::NoModifier);
    QApplication::sendEvent(w, &press);
}

} // namespace testing_support
