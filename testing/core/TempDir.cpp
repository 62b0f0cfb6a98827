#include "testing/core/TempDir.h"

#include <QDir>

namespace testing_support {

TempFolder::TempFolder() : dir_(QDir::tempPath() + QStringLiteral("/warf-test-XXXXXX"))
{
    if (!qEnvironmentVariableIsEmpty("WARF_KEEP_TEMP")) dir_.setAutoRemove(false);
}

QString TempFolder::path() const { return dir_.path(); }

QString TempFolder::file(const QString& name) const { return dir_.path() + QLatin1Char('/') + name; }

} // namespace testing_support
