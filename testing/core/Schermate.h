#pragma once
// Pictures of windows taken by the tests, kept in <build>/screenshots/ to be
// looked at (beside the bin folder the test environment names in
// WARF_BIN_DIR; nothing is saved when that is not set).
#include <QString>

class QWidget;

namespace testing_support {

// Runs the pending events (deferred deletes included) a few times.
void ProcessaEventi();

// Shows the widget, runs the pending events and saves its picture as
// <build>/screenshots/<name>.png; answers the file written, empty when none.
QString saveScreenshot(QWidget* w, const QString& name);

} // namespace testing_support
