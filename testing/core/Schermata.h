#pragma once
// Screenshots taken by tests: saved as NAME.png in the build folder's
// "screenshots" folder (beside the folder named by WARF_BIN_DIR); nothing is
// saved when that variable is not set.
#include <QString>

class QWidget;

namespace testing_support {

// The path written, or empty.
QString SalvaSchermata(QWidget* finestra, const QString& nome);

} // namespace testing_support
