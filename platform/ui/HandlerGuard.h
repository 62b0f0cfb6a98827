#pragma once
// No C++ exception ever leaves an event handler of the module's windows.
//
// The host owns the application object and its event loop, so the module
// cannot override QApplication::notify. Instead one application-level event
// filter, installed by the first Form and kept first in the filter chain,
// takes over the delivery of every event meant for an object of a module
// window (the window's own native window, its widgets, their timers, actions
// and queued slot calls): it delivers the event again through notify()
// inside a try block, so that everything the event triggers (key, mouse and
// close handlers, slots of clicked buttons, timer slots, painting, models
// read by a view) runs guarded. An exception that reaches it is shown with
// the module's message function as "Errore interno" and its text; the window
// goes on running (a close interrupted by an error leaves the window open).
//
// Input events that Qt passes from a widget up to its parents are guarded
// where they enter the window (its native window), not at each widget, so
// that they travel exactly as without the guard.
//
// Code that runs outside any event of a module window (a single-shot timer
// without a context object, a call from the host) wraps its callable with
// guarded() or runGuarded().
#include <QPointer>
#include <QString>
#include <QWidget>
#include <exception>
#include <utility>

namespace plat {

// The text of an exception: a database error's own text, what() of any
// other standard exception, a fixed text for anything else.
QString exceptionText(const std::exception_ptr& e);

// Shows "Errore interno", two line breaks and the text (error box, OK).
void showInternalError(const QString& text, QWidget* parent = nullptr);

// Installs the guard on the application object (once; calling it again
// moves it back to the front of the application's event filters). Forms
// call it themselves.
void installHandlerGuard();

// Runs f; an exception is shown with showInternalError and not rethrown.
// Answers whether f ran to its end.
template <class F>
bool runGuarded(F&& f, QWidget* parent = nullptr)
{
    QString text;
    try {
        std::forward<F>(f)();
        return true;
    } catch (...) {
        text = exceptionText(std::current_exception());
    }
    // Shown after the handler's frames are gone: the message box runs an
    // event loop of its own.
    showInternalError(text, parent);
    return false;
}

// A callable without arguments that runs f guarded, for connections and
// timers outside the objects of a window.
template <class F>
auto guarded(F f, QWidget* parent = nullptr)
{
    return [f = std::move(f), p = QPointer<QWidget>(parent)]() mutable { runGuarded(f, p.data()); };
}

} // namespace plat
