#include "testing/core/TestProcess.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <cstdio>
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

namespace testing_support {

bool useSharedEmbeddedEngine()
{
    QString installata;
    for (const QString& base : {QStringLiteral("/usr/lib/x86_64-linux-gnu/firebird/3.0"),
                                QStringLiteral("/usr/lib/aarch64-linux-gnu/firebird/3.0"),
                                QStringLiteral("/usr/lib/firebird/3.0")})
        if (QFileInfo::exists(base + QStringLiteral("/firebird.msg"))) {
            installata = base;
            break;
        }
    if (installata.isEmpty()) return false;
    const QString radice = QDir::tempPath() + QStringLiteral("/warf-tests-superclassic-v2-%1").arg(getuid());
    QDir().mkpath(radice);
    const QDir origine(installata);
    for (const QString& nome : origine.entryList(QDir::AllEntries | QDir::NoDotAndDotDot | QDir::System)) {
        if (nome == QLatin1String("firebird.conf")) continue;
        const QString link = radice + QLatin1Char('/') + nome;
        if (!QFileInfo(link).isSymLink()) QFile::link(origine.filePath(nome), link);  // a parallel test may win
    }
    // Written under a name of its own and renamed, so that a parallel test
    // process never reads half a file.
    const QString conf = radice + QStringLiteral("/firebird.conf");
    const QString temp = conf + QStringLiteral(".%1").arg(getpid());
    {
        QFile f(temp);
        if (!f.open(QIODevice::WriteOnly | QIODevice::Truncate)) return false;
        // A process a test kills leaves its engine locks until another
        // process's lock manager finds it dead, after the deadlock time-out.
        f.write("# Test engine: archives may be opened by several processes at once.\n"
                "ServerMode = SuperClassic\n"
                "DeadlockTimeout = 1\n");
    }
    if (::rename(QFile::encodeName(temp).constData(), QFile::encodeName(conf).constData()) != 0) {
        QFile::remove(temp);
        return false;
    }
    qputenv("FIREBIRD", QFile::encodeName(radice));
    setTestLockFolder();
    return true;
}

} // namespace testing_support
