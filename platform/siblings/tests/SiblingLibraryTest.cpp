#include <QCoreApplication>
#include <QFile>
#include <gtest/gtest.h>

#include "platform/siblings/SiblingLibrary.h"
#include "testing/core/TempDir.h"

using plat::SiblingLibrary;

namespace {

// Points the program folder at the folder the test sibling is built into:
// WARF_BIN_DIR/testsiblings, or bin/testsiblings beside the tests folder of
// the build when the variable is not set.
class SiblingLibraryTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        QString bin = qEnvironmentVariable("WARF_BIN_DIR");
        if (bin.isEmpty()) bin = QCoreApplication::applicationDirPath() + QStringLiteral("/../bin");
        plat::setProgramFolder(bin + QStringLiteral("/testsiblings"));
        ASSERT_TRUE(QFile::exists(plat::programFolder() + QStringLiteral("SiblingProva.so")));
    }
    void TearDown() override { plat::setProgramFolder(QString()); }
};

} // namespace

TEST(SiblingNames, LibraryFileName)
{
    plat::setProgramFolder(QStringLiteral("/opt/suite"));
    struct Case { const char* name; const char* file; };
    const Case cases[] = {
        {"Kwel.dll", "/opt/suite/Kwel.so"},
        {"VelmoElab.DLL", "/opt/suite/VelmoElab.so"},
        {"Azinel", "/opt/suite/Azinel.so"},
        {"Kwel.so", "/opt/suite/Kwel.so"},
        {"../Kwel.dll", ""},
        {"/usr/lib/libc.so.6", ""},
        {"sub/Kwel.dll", ""},
        {"..\\Kwel.dll", ""},
        {"", ""},
        {".dll", ""},
    };
    for (const Case& c : cases)
        EXPECT_EQ(plat::libraryFileName(QString::fromUtf8(c.name)), QString::fromUtf8(c.file)) << c.name;
    plat::setProgramFolder(QString());
    // The real folder is the test executable's own.
    EXPECT_TRUE(plat::programFolder().endsWith(QStringLiteral("/tests/")));
}

TEST_F(SiblingLibraryTest, LoadsResolvesCallsAndUnloads)
{
    SiblingLibrary lib;
    ASSERT_TRUE(lib.load(QStringLiteral("SiblingProva.dll"))) << lib.errorText().toStdString();
    EXPECT_TRUE(lib.isLoaded());
    auto somma = lib.function<int (*)(int, int)>("Somma");
    ASSERT_NE(somma, nullptr);
    EXPECT_EQ(somma(2, 40), 42);

    EXPECT_EQ(lib.resolve(QStringLiteral("NonEsiste")), nullptr);
    EXPECT_EQ(lib.failure(), SiblingLibrary::Failure::MissingFunction);
    EXPECT_TRUE(lib.isLoaded());

    lib.unload();
    EXPECT_FALSE(lib.isLoaded());
    EXPECT_EQ(lib.resolve("Somma"), nullptr);
}

TEST_F(SiblingLibraryTest, MissingFileAndRefusedNames)
{
    SiblingLibrary lib;
    EXPECT_FALSE(lib.load(QStringLiteral("Manca.dll")));
    EXPECT_EQ(lib.failure(), SiblingLibrary::Failure::MissingFile);
    EXPECT_FALSE(lib.isLoaded());

    // A library that exists on the search path is never reached by name.
    for (const char* name : {"libc.so.6", "../testsiblings/SiblingProva.dll", "/lib/x86_64-linux-gnu/libc.so.6"}) {
        EXPECT_FALSE(lib.load(QString::fromUtf8(name))) << name;
        EXPECT_NE(lib.failure(), SiblingLibrary::Failure::None) << name;
        EXPECT_FALSE(lib.isLoaded()) << name;
    }

    // A file that is not a library is reported as failing to load.
    testing_support::TempFolder dir;
    QFile junk(dir.file(QStringLiteral("Rotta.so")));
    ASSERT_TRUE(junk.open(QIODevice::WriteOnly));
    junk.write("non una libreria");
    junk.close();
    plat::setProgramFolder(dir.path());
    EXPECT_FALSE(lib.load(QStringLiteral("Rotta.dll")));
    EXPECT_EQ(lib.failure(), SiblingLibrary::Failure::LoadFailed);
}
