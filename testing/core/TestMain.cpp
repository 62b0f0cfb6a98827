// The main of every test executable: one application object for the whole
// run (offscreen unless the caller says otherwise), the library's formats,
// the embedded engine's lock folder, and a state folder of the run's own
// (what the module keeps there, "Errore.sql", never reaches the user's).
#include <QApplication>
#include <QDir>
#include <gtest/gtest.h>
#include <unistd.h>

#include "platform/format/Format.h"
#include "testing/core/TempDir.h"

int main(int argc, char** argv)
{
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
    if (qEnvironmentVariableIsEmpty("FIREBIRD_LOCK")) {
        // One lock folder for every test process of this user, so that two
        // processes opening the same file always agree on its locks.
        const QString lock = QDir::tempPath() + QStringLiteral("/warf-tests-lock-%1").arg(getuid());
        QDir().mkpath(lock);
        qputenv("FIREBIRD_LOCK", lock.toLocal8Bit());
    }
    QApplication app(argc, argv);
    testing_support::TempStateHome stato;
    plat::setLibraryFormats();
    ::testing::InitGoogleTest(&argc, argv);
    return RUN_ALL_TESTS();
}
