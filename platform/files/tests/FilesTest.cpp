/*
 * Checks the file helpers against real files in a temporary folder, made anew for each test that
 * touches the disk. The first test is one long sequence in which each step relies on the files
 * left by the one before, so its order matters. The second looks up names in the wrong case, and
 * the last works on strings alone.
 */
#include <QDir>
#include <QFile>
#include <gtest/gtest.h>

#include "platform/files/Files.h"
#include "testing/core/TempDir.h"

namespace {

// A failed ASSERT leaves only this helper, not the test that called it. The bytes reach the disk
// when the file object is destroyed on return.
void touch(const QString& path, const QByteArray& bytes = "x")
{
    QFile f(path);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly)) << path.toStdString();
    f.write(bytes);
}

// A file that cannot be opened reads as empty, so a comparison with expected text fails.
QByteArray content(const QString& path)
{
    QFile f(path);
    f.open(QIODevice::ReadOnly);
    return f.readAll();
}

} // namespace

TEST(Files, CopyMoveDeleteFolders)
{
    testing_support::TempFolder dir;
    // The folder of c does not exist yet; makeFolder creates it further down as the parent of
    // "sub/deep", before the first move needs it.
    const QString a = dir.file("a.txt"), b = dir.file("b.txt"), c = dir.file("sub/c.txt");
    touch(a, "uno");
    touch(b, "due");
    EXPECT_FALSE(plat::copyFile(a, b, false));
    EXPECT_EQ(content(b), "due");
    EXPECT_TRUE(plat::copyFile(a, b));
    EXPECT_EQ(content(b), "uno");
    EXPECT_TRUE(plat::copyFile(a, a));                 // onto itself: kept, not lost
    EXPECT_EQ(content(a), "uno");

    EXPECT_TRUE(plat::makeFolder(dir.file("sub/deep")));
    EXPECT_TRUE(plat::folderExists(dir.file("sub/deep")));
    EXPECT_TRUE(plat::moveFile(b, c));
    EXPECT_FALSE(plat::fileExists(b));
    EXPECT_EQ(content(c), "uno");
    // The move took b away, so it is written again with other text that shows which file ends up
    // in c.
    touch(b, "tre");
    EXPECT_FALSE(plat::moveFile(b, c));                // no overwrite unless asked
    EXPECT_TRUE(plat::moveFile(b, c, true));
    EXPECT_EQ(content(c), "tre");

    EXPECT_TRUE(plat::deleteFile(c));
    EXPECT_TRUE(plat::deleteFile(c));                  // already gone
    EXPECT_FALSE(plat::deleteFile(dir.file("sub")));   // a folder is not a file
    // By now a.txt is the only file left at the top: b was moved and "sub" is a folder. The
    // pattern in capitals matches it all the same.
    EXPECT_EQ(plat::filesIn(dir.path(), "*.TXT"), QStringList({"a.txt"}));
    // "sub" still holds "deep", so this shows that a folder need not be empty.
    EXPECT_TRUE(plat::removeFolder(dir.file("sub")));
    EXPECT_FALSE(plat::folderExists(dir.file("sub")));
}

TEST(Files, FindsNamesWithoutRegardToCase)
{
    testing_support::TempFolder dir;
    ASSERT_TRUE(plat::makeFolder(dir.file("Report")));
    touch(dir.file("Report/ETICHETTE.LST"));
    touch(dir.file("Errore.sql"));

    EXPECT_EQ(plat::findInFolder(dir.path(), "errore.SQL"), dir.file("Errore.sql"));
    // The "/" at the end of the folder must not appear twice in the result.
    EXPECT_EQ(plat::findInFolder(dir.path() + "/", "REPORT"), dir.file("Report"));
    EXPECT_EQ(plat::findInFolder(dir.path(), "manca"), QString());
    EXPECT_EQ(plat::findPathNoCase(dir.file("report/Etichette.lst")), dir.file("Report/ETICHETTE.LST"));
    EXPECT_EQ(plat::findPathNoCase(dir.file("Report/ETICHETTE.LST")), dir.file("Report/ETICHETTE.LST"));
    // "report" alone would be found as "Report", but the missing last part brings back the path
    // exactly as asked.
    EXPECT_EQ(plat::findPathNoCase(dir.file("report/manca.lst")), dir.file("report/manca.lst"));

    EXPECT_EQ(plat::joinPath("/opt/suite/", "/Grafica"), "/opt/suite/Grafica");
    EXPECT_EQ(plat::toLocalPath("Grafica\\Verde.bmp"), "Grafica/Verde.bmp");
}

TEST(Files, NamesFromOutsideStayInsideTheirFolder)
{
    // Dots inside a longer part, as in "a..b.jpg" and "..foto", do not lead upwards.
    for (const char* n : {"IMG001", "foto/IMG001.jpg", "a..b.jpg", "..foto", "sotto\\IMG.jpg"})
        EXPECT_TRUE(plat::staysInsideFolder(n)) << n;
    // Both separators are tried, and "c:x" shows that a drive is refused even without a separator
    // after it.
    for (const char* n : {"", "  ", "..", "../x.jpg", "a/../../x", "a\\..\\x", "/etc/passwd", "\\\\server\\x", "C:\\x.jpg",
                          "c:x"})
        EXPECT_FALSE(plat::staysInsideFolder(n)) << n;
    EXPECT_EQ(plat::withTrailingSeparator("/foto"), "/foto/");
    EXPECT_EQ(plat::withTrailingSeparator("/foto/"), "/foto/");
    // A closing backslash counts as a separator too, so no "/" is added.
    EXPECT_EQ(plat::withTrailingSeparator("C:\\Foto\\"), "C:\\Foto\\");
    EXPECT_EQ(plat::withTrailingSeparator(""), "");
}
