/*
 * Checks the private temporary folder and file functions on a real file system. The tests build
 * throwaway base folders, call a function and then look at what is on disk: the path, the
 * permission bits, and whether anything was made behind a link. The expected folder name is worked
 * out here from the effective user id, so it does not depend on what the function returns. The
 * cases go from ordinary use, through a folder name already taken or left open, to one file
 * created under a given name.
 */
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QSet>
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include "platform/files/PrivateTemp.h"
#include "testing/core/TempDir.h"

using testing_support::TempFolder;

namespace {

// Permission bits with setuid, setgid and sticky, or -1 when the path cannot be examined. lstat
// does not follow a link, so a link standing in for the folder is not mistaken for the folder it
// points to.
int modo(const QString& path)
{
    struct stat st;
    if (::lstat(QFile::encodeName(path).constData(), &st) != 0) return -1;
    return int(st.st_mode & 07777);
}

QString nomeRiservato(const TempFolder& base) { return base.file(QStringLiteral("warf-%1").arg(::geteuid())); }

} // namespace

TEST(PrivateTemp, FilesAreUniqueAndOnlyTheUsersOwn)
{
    TempFolder base;
    const QString cartella = plat::privateTempFolder(base.path());
    EXPECT_EQ(cartella, nomeRiservato(base));
    EXPECT_EQ(modo(cartella), 0700);
    // A second call must accept the folder the first one made and not move on to another name.
    EXPECT_EQ(plat::privateTempFolder(base.path()), cartella);

    // Many files in a row, most within one millisecond: each its own.
    QSet<QString> nomi;
    for (int i = 0; i < 500; ++i) {
        const QString f = plat::createPrivateTempFile(QStringLiteral("20240305101010123"), QStringLiteral(".xml"), base.path());
        ASSERT_FALSE(f.isEmpty());
        EXPECT_EQ(QFileInfo(f).absolutePath(), cartella);
        EXPECT_TRUE(QFileInfo(f).fileName().startsWith(QStringLiteral("20240305101010123")));
        EXPECT_TRUE(f.endsWith(QStringLiteral(".xml")));
        EXPECT_EQ(modo(f), 0600);
        nomi.insert(f);
    }
    // A set drops duplicates, so 500 entries prove that no name came twice.
    EXPECT_EQ(nomi.size(), 500);
    // Without a base: the system's temporary folder.
    const QString s = plat::createPrivateTempFile(QStringLiteral("prova_"), QStringLiteral(".pdf"));
    EXPECT_EQ(QFileInfo(s).absolutePath(), QFileInfo(plat::privateTempFolder()).absoluteFilePath());
    EXPECT_EQ(modo(QFileInfo(s).absolutePath()), 0700);
    QFile::remove(s);
}

TEST(PrivateTemp, FolderTakenByALinkOrOpenToOthersIsNeverUsedAsFound)
{
    // A link in place of the private folder: not followed, a folder of our
    // own with a unique name is made instead.
    {
        TempFolder base, altrove;
        ASSERT_TRUE(QFile::link(altrove.path(), nomeRiservato(base)));
        const QString f = plat::createPrivateTempFile(QStringLiteral("a_"), QStringLiteral(".xml"), base.path());
        ASSERT_FALSE(f.isEmpty());
        EXPECT_FALSE(f.startsWith(altrove.path()));
        // Nothing may have been written through the link, so its target must still be empty.
        EXPECT_TRUE(QDir(altrove.path()).entryList(QDir::NoDotAndDotDot | QDir::AllEntries).isEmpty());
        EXPECT_EQ(modo(QFileInfo(f).absolutePath()), 0700);
        // The replacement folder is reused: the section call cuts off the file name, and what is
        // left must be the folder of the first file.
        EXPECT_EQ(plat::createPrivateTempFile(QStringLiteral("b_"), QString(), base.path()).section(QLatin1Char('/'), 0, -2),
                  QFileInfo(f).absolutePath());
    }
    // Our own folder left open to everybody is closed first.
    {
        TempFolder base;
        ASSERT_TRUE(QDir().mkdir(nomeRiservato(base)));
        // The umask limits the mode given by mkdir but not the one given by chmod, so the folder
        // really starts at 0777.
        ASSERT_EQ(::chmod(QFile::encodeName(nomeRiservato(base)).constData(), 0777), 0);
        EXPECT_EQ(plat::privateTempFolder(base.path()), nomeRiservato(base));
        EXPECT_EQ(modo(nomeRiservato(base)), 0700);
    }
    // A base that is no folder.
    {
        TempFolder base;
        QString errore;
        EXPECT_TRUE(plat::privateTempFolder(base.file(QStringLiteral("manca")), &errore).isEmpty());
        EXPECT_FALSE(errore.isEmpty());
    }
}

TEST(PrivateTemp, ANamedFileIsNeverCreatedThroughALink)
{
    TempFolder dir;
    const QString link = dir.file(QStringLiteral("Stampa.pdf"));
    const QString bersaglio = dir.file(QStringLiteral("bersaglio"));
    ASSERT_TRUE(QFile::link(bersaglio, link));   // dangling
    QString errore;
    EXPECT_FALSE(plat::createPrivateFile(link, &errore));
    // Creation that followed the dangling link would have made its target.
    EXPECT_FALSE(QFileInfo::exists(bersaglio));
    EXPECT_TRUE(errore.contains(link));
    const QString nuovo = dir.file(QStringLiteral("nuovo.LST"));
    EXPECT_TRUE(plat::createPrivateFile(nuovo));
    EXPECT_EQ(modo(nuovo), 0600);
    EXPECT_FALSE(plat::createPrivateFile(nuovo));   // never an existing name
}
