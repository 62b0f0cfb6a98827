// The main of every test executable: one application object for the whole
// run (offscreen unless the caller says otherwise), the library's formats,
// the embedded engine's lock folder, and a state folder of the run's own
// (what the module keeps there, "Errore.sql", never reaches the user's).
#include <QApplication>
#include <gtest/gtest.h>

#include "platform/format/Format.h"
#include "testing/core/TempDir.h"
#include "testing/core/TestProcess.h"

int main(int argc, char** argv)
{
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
    testing_support::setTestLockFolder();
    QApplication app(argc, argv);
    testing_support::TempStateHome stato;
    plat::setLibraryFormats();
    ::testing::InitGoogleTest(&argc, argv);
    return RUN_ALL_TESTS();
}
