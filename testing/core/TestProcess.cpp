#include "testing/core/TestProcess.h"

#include <QDir>
#include <QString>
#include <unistd.h>

namespace testing_support {

void setTestLockFolder()
{
    if (!qEnvironmentVariableIsEmpty("FIREBIRD_LOCK")) return;
    const QString lock = QDir::tempPath() + QStringLiteral("/warf-tests-lock-%1").arg(getuid());
    QDir().mkpath(lock);
    qputenv("FIREBIRD_LOCK", lock.toLocal8Bit());
}

} // namespace testing_support
