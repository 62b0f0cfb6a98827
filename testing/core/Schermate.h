#pragma once
// Pictures of windows taken by the tests, kept in <build>/screenshots/ to be
// looked at (beside the bin folder the test environment names in
// WARF_BIN_DIR; nothing is saved when that is not set).
#include <QString>

#include <functional>
#include <initializer_list>

class QTimer;
class QWidget;

namespace testing_support {

// Runs the pending events (deferred deletes included) a few times.
void ProcessaEventi();

// Runs the events, sleeping until each arrives, until `condizione` holds
// (true) or `limiteMs` have passed (false). A test waits on what the
// program does, never on a time: a loaded machine only makes it longer.
bool AttendiChe(const std::function<bool()>& condizione, int limiteMs = 30000);
// Runs the events until the running timer `t` has fired and its handlers
// connected before this call have run (true); false when it is not running
// or the limit passed first.
bool AttendiTimer(QTimer& t, int limiteMs = 30000);
// Runs the pending events, then the events until none of `timer` is running
// (each has fired and its handlers have run, or was stopped): the delayed
// work a change started is done, whichever timers it started (true); false
// when the limit passed first.
bool AttendiTimerFermi(std::initializer_list<const QTimer*> timer, int limiteMs = 30000);
// Runs the events until the checks a form makes of its place on the screen
// after it first shows are over (the last a moment after the window manager
// framed it) and what they changed is laid out (true); false when `finestra`
// is no form that has shown, or the limit passed first.
bool AttendiControlliSchermo(QWidget* finestra, int limiteMs = 30000);

// Shows the widget, runs the pending events and saves its picture as
// <build>/screenshots/<name>.png; answers the file written, empty when none.
QString saveScreenshot(QWidget* w, const QString& name);

// Sends the widget one key press per character of `text`, as typing does.
void DigitaTesto(QWidget* w, const QString& text);
// Sends the widget one press of `key` (Qt::Key_F4, Qt::Key_Escape ...).
void PremiTasto(QWidget* w, int key);

} // namespace testing_support
