#pragma once
// Screenshots taken by window tests: saved as NAME.png in the folder
// "screenshots" of the build folder (beside the bin folder the test
// environment names in WARF_BIN_DIR); nothing when that is not set.
#include <QString>

class QWidget;

namespace testing_support {

// Delivers pending events, then saves the widget's picture; answers the
// file written, empty when none.
QString saveScreenshot(QWidget* w, const QString& name);

} // namespace testing_support
