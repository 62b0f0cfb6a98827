#include "platform/ui/WindowFrame.h"

#include <QWidget>
#include <QWindow>

namespace plat {

namespace {
// The native window of a top-level widget, once it has one.
const QWindow* nativeWindow(const QWidget* w)
{
    if (!w || !w->isWindow() || !w->testAttribute(Qt::WA_WState_Created)) return nullptr;
    const QWindow* h = w->windowHandle();
    return h && h->handle() ? h : nullptr;
}
} // namespace

QMargins windowFrameMargins(const QWidget* window)
{
    const QWindow* h = nativeWindow(window);
    return h ? h->frameMargins() : QMargins();
}

QRect windowFrame(const QWidget* window)
{
    if (!window) return QRect();
    // Before its native window exists, a window's position is the one it
    // was given, which the window manager takes as the frame's.
    if (!nativeWindow(window)) return QRect(window->pos(), window->size());
    return window->geometry().marginsAdded(windowFrameMargins(window));
}

void moveWindowFrame(QWidget* window, const QPoint& topLeft)
{
    if (!window) return;
    if (!nativeWindow(window)) {
        window->move(topLeft);
        return;
    }
    // QWidget::move() puts the client area at the point given plus the
    // margins the widget took in last: it is handed the point that puts the
    // client area inside the frame as the window system reads it now.
    const QMargins m = windowFrameMargins(window);
    const QPoint taken = window->geometry().topLeft() - window->pos();
    window->move(topLeft + QPoint(m.left(), m.top()) - taken);
}

} // namespace plat
