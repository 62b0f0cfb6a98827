/*
 * Gives a test a temporary folder of its own and can point XDG_STATE_HOME at one, putting the old
 * value back afterwards. The environment belongs to the whole process, so TempStateHome objects
 * must be nested, not overlapped.
 */
#include "testing/core/TempDir.h"

#include <QDir>
#include <QFile>

namespace testing_support {

TempFolder::TempFolder() : dir_(QDir::tempPath() + QStringLiteral("/warf-test-XXXXXX"))
{
    if (!qEnvironmentVariableIsEmpty("WARF_KEEP_TEMP")) dir_.setAutoRemove(false);
}

QString TempFolder::path() const { return dir_.path(); }

QString TempFolder::file(const QString& name) const { return dir_.path() + QLatin1Char('/') + name; }

QString TempFolder::write(const QString& name, const QByteArray& bytes) const
{
    QFile f(file(name));
    if (!f.open(QIODevice::WriteOnly | QIODevice::Truncate) || f.write(bytes) != bytes.size()) return QString();
    return f.fileName();
}

// wasSet_ tells an unset variable from one set to empty, which previous_ alone cannot.
TempStateHome::TempStateHome() : previous_(qgetenv("XDG_STATE_HOME")), wasSet_(qEnvironmentVariableIsSet("XDG_STATE_HOME"))
{
    qputenv("XDG_STATE_HOME", dir_.path().toLocal8Bit());
}

TempStateHome::~TempStateHome()
{
    if (wasSet_) qputenv("XDG_STATE_HOME", previous_);
    else qunsetenv("XDG_STATE_HOME");
}

QString TempStateHome::file(const QString& name) const { return dir_.file(QStringLiteral("warf/") + name); }

} // namespace testing_support
