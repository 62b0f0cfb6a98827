// The main of every test executable: one application object for the whole
// run (offscreen unless the caller says otherwise), the library's formats,
// the embedded engine's lock folder, a state folder of the run's own (what
// the module keeps there, "Errore.sql", never reaches the user's), and the
// build's program folder in WARF_BIN_DIR unless the caller names another,
// so that a program started by hand finds what CTest points it at.
#include <QApplication>
#include <gtest/gtest.h>

#include "platform/format/Format.h"
#include "testing/core/TempDir.h"
#include "testing/core/TestProcess.h"

int main(int argc, char** argv)
{
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
    if (qEnvironmentVariableIsEmpty("WARF_BIN_DIR")) qputenv("WARF_BIN_DIR", WARF_BIN_DIR_PREDEFINITA);
    testing_support::setTestLockFolder();
    QApplication app(argc, argv);
    testing_support::TempStateHome stato;
    plat::setLibraryFormats();
    ::testing::InitGoogleTest(&argc, argv);
    return RUN_ALL_TESTS();
}
