#pragma once
// Pictures of windows taken by the tests, kept in <build>/screenshots/ to be
// looked at (nothing is saved when WARF_BIN_DIR is not set).
#include <QString>

class QWidget;

namespace testing_support {

// Runs the pending events (deferred deletes included) a few times.
void ProcessaEventi();

// Shows the widget, runs the pending events and saves its picture as
// <build>/screenshots/<nome>.png.
void SalvaSchermata(QWidget* w, const QString& nome);

} // namespace testing_support
