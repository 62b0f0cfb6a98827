#pragma once
// Whether the widgets under a widget may have changed place, as the handler
// guard sees every event of the application (platform/ui/HandlerGuard.h):
// for a caller that keeps what it found among a frame's widgets.
#include <QtGlobal>

class QWidget;

namespace plat {

// A number for the widgets under `root` (its children, theirs, and so on)
// that changes whenever a widget is added under it or removed from under
// it (a freed widget too), is given another parent there, changes place
// among its siblings there or has a dynamic property set there. Two equal
// readings other than 0 (of one widget or not) mean that none of these
// happened under that widget in between; 0 while no guard is installed
// (then nothing is known: find again).
quint64 widgetTreeVersion(const QWidget& root);

} // namespace plat
