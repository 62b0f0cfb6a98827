#pragma once
// Whether the widgets of the application may have changed place, as the
// handler guard sees every event of the application (platform/ui/HandlerGuard.h):
// for a caller that keeps what it found among a window's widgets.
#include <QtGlobal>

namespace plat {

// Grows whenever a widget is added to or removed from a parent (a freed
// widget too), is given another parent, changes place among its siblings or
// has a dynamic property set. Two equal readings other than 0 mean that no
// widget did any of these in between; 0 while no guard is installed (then
// nothing is known: find again).
quint64 widgetTreeVersion();

} // namespace plat
