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

// Sends the widget one key press per character of `text`, as typing does.
void DigitaTesto(QWidget* w, const QString& text);
// Sends the widget one press of `key` (Qt::Key_F4, Qt::Key_Escape ...).
void PremiTasto(QWidget* w, int key);

} // namespace testing_support
