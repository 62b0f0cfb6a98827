#pragma once
// The frame the window manager draws around a top-level window, read from
// the window system. Not QWidget::frameGeometry() and QWidget::pos(): the
// widget takes the frame's margins in only when its window moves or is
// resized, so a frame whose margins the manager publishes after the last of
// those (an order a loaded machine brings) is never seen there, and
// QWidget::move() then places the window's client area where its frame was
// meant to stand.
#include <QMargins>
#include <QPoint>
#include <QRect>

class QWidget;

namespace plat {

// The margins of the window's frame as the window system reports them now
// (read again after each change the manager publishes); none for a window
// that has no native window yet.
QMargins windowFrameMargins(const QWidget* window);
// The window's frame in screen coordinates: its client area grown by
// windowFrameMargins once it has a native window; before that, the
// position given to it (the frame's, see moveWindowFrame) with its size.
QRect windowFrame(const QWidget* window);
// Moves the window so that its frame's top left corner stands at `topLeft`
// (windowFrame reads it back there at once). A window with no native window
// yet hands the position to the window manager as its frame's.
void moveWindowFrame(QWidget* window, const QPoint& topLeft);

} // namespace plat
