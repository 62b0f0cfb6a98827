#pragma once
// Whether the widgets of a window may have changed place, as the handler
// guard sees every event of the application (platform/ui/HandlerGuard.h):
// for a caller that keeps what it found among a window's widgets.
#include <QtGlobal>

class QWidget;

namespace plat {

// A number for the widgets of `w`'s window that changes whenever one of
// them is added to it or removed from it (a freed widget too), is given
// another parent, changes place among its siblings or has a dynamic
// property set. Two equal readings other than 0 (of widgets of one window
// or not) mean that no widget of that window did any of these in between;
// 0 while no guard is installed (then nothing is known: find again).
quint64 widgetTreeVersion(const QWidget& w);

} // namespace plat
