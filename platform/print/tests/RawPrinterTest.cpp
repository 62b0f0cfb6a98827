/*
 * Runs the print layer against a private cupsd and compares what the spooler and the user's
 * options file hold afterwards with the exact bytes expected. Two suites each start their own
 * server with two raw queues, so a server default set in one never reaches the other. Before each
 * test the shared fixture purges the jobs, empties the output files and removes the options file,
 * but the server's own default stays. Tests are skipped when cupsd cannot start.
 */
#include <QFile>
#include <gtest/gtest.h>

#include "platform/print/RawPrinter.h"
#include "platform/print/tests/CupsPrivato.h"
#include "testing/core/TempDir.h"

namespace pp = plat::print;
using testing_support::CupsPrivato;
using testing_support::SuiteServerStampa;
using testing_support::TempFolder;

namespace {

// A file that cannot be opened reads as empty, so checks that a file is gone use QFile::exists
// instead.
QByteArray readAll(const QString& path)
{
    QFile f(path);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

// Replaces the whole content but creates no folder: the .cups folder must exist first. A failed
// ASSERT_TRUE leaves only this helper, and the calling test goes on.
void writeAll(const QString& path, const QByteArray& bytes)
{
    QFile f(path);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.write(bytes);
}

class RawPrinterTest : public SuiteServerStampa {
protected:
    static void SetUpTestSuite() { AvviaServer({"Zebra1", "Zebra2"}); }
};

TEST_F(RawPrinterTest, ListsQueuesAndFindsThemWithoutRegardToCase)
{
    QString err;
    const QStringList names = pp::printers(&err);
    EXPECT_TRUE(err.isEmpty()) << err.toStdString();
    EXPECT_TRUE(names.contains(QStringLiteral("Zebra1")));
    EXPECT_TRUE(names.contains(QStringLiteral("Zebra2")));
    EXPECT_EQ(pp::findPrinter(QStringLiteral("zEBRA1")), QStringLiteral("Zebra1"));
    // "Zebra" begins both queue names, so this shows that the whole name must match, not a prefix.
    EXPECT_TRUE(pp::findPrinter(QStringLiteral("Zebra")).isEmpty());
    EXPECT_TRUE(pp::findPrinter(QString()).isEmpty());

    const auto info = pp::printerInfo(QStringLiteral("Zebra1"));
    ASSERT_TRUE(info.has_value());
    EXPECT_TRUE(info->rawCapable);
    EXPECT_TRUE(info->acceptingJobs);
    EXPECT_TRUE(info->deviceUri.endsWith(QStringLiteral("Zebra1.prn"))) << info->deviceUri.toStdString();
    EXPECT_FALSE(pp::printerInfo(QStringLiteral("Assente"), &err).has_value());
    EXPECT_FALSE(err.isEmpty());
    EXPECT_FALSE(pp::isRawCapable(QStringLiteral("Assente")));
}

TEST_F(RawPrinterTest, RawJobReachesTheQueueUnchangedUnderItsTitle)
{
    QByteArray bytes;
    // All 256 byte values, NUL and line ends included, so a step that cut, converted or filtered
    // the data would show up. With the 18 bytes of label text the job is 274 bytes long.
    for (int i = 0; i < 256; ++i) bytes.append(char(i));
    bytes.append("^XA^FDfine^FS^XZ\r\n");
    QString err;
    const int id = pp::sendRawJob(QStringLiteral("Zebra2"), QStringLiteral("Etichetta 1"), bytes, &err);
    ASSERT_NE(id, 0) << err.toStdString();
    // The backend appends to the file in a process of its own, so the output is polled until 274
    // bytes are there or 15 seconds have passed.
    EXPECT_EQ(cups_->waitOutput(QStringLiteral("Zebra2"), bytes.size()), bytes);

    const auto list = pp::jobs(QStringLiteral("Zebra2"));
    ASSERT_FALSE(list.empty());
    // Jobs come oldest first, so the one just sent is the last.
    EXPECT_EQ(list.back().id, id);
    EXPECT_EQ(list.back().title, QStringLiteral("Etichetta 1"));

    EXPECT_EQ(pp::sendRawJob(QStringLiteral("Assente"), QStringLiteral("x"), "x", &err), 0);
    EXPECT_FALSE(err.isEmpty());
}

TEST_F(RawPrinterTest, ConnectionRefusesAnUnknownQueue)
{
    pp::RawPrinterConnection c;
    EXPECT_FALSE(c.open(QStringLiteral("Assente")));
    EXPECT_FALSE(c.isOpen());
    EXPECT_FALSE(c.errorText().isEmpty());
    // Without a connection no job is created, and the same object can still be opened on a known
    // queue afterwards.
    EXPECT_EQ(c.createJob(QStringLiteral("x")), 0);
    ASSERT_TRUE(c.open(QStringLiteral("Zebra1")));
    EXPECT_TRUE(c.isOpen());
    c.close();
    EXPECT_FALSE(c.isOpen());
}

TEST_F(RawPrinterTest, DefaultPrinterIsTheUsersOwn)
{
    // No user choice: the server's default.
    ASSERT_TRUE(cups_->lpadmin({QStringLiteral("-d"), QStringLiteral("Zebra1")})) << cups_->reason().toStdString();
    EXPECT_EQ(pp::serverDefaultPrinter(), QStringLiteral("Zebra1"));
    EXPECT_EQ(pp::defaultPrinter(), QStringLiteral("Zebra1"));

    // The user's file keeps its other lines; the former default becomes a
    // plain destination with its options.
    QDir().mkpath(home_->file(QStringLiteral(".cups")));
    writeAll(pp::userOptionsFile(), "Default Zebra1 media=a4\nDest Zebra2/alta copies=2\n");
    QString err;
    ASSERT_TRUE(pp::setDefaultPrinter(QStringLiteral("zebra2"), &err)) << err.toStdString();
    // No line names plain Zebra2, since "Zebra2/alta" is an instance with options of its own and
    // stays as it is. The new default is therefore added at the end, in the server's spelling
    // although "zebra2" was asked for.
    EXPECT_EQ(readAll(pp::userOptionsFile()),
              QByteArray("Dest Zebra1 media=a4\nDest Zebra2/alta copies=2\nDefault Zebra2\n"));
    EXPECT_EQ(pp::defaultPrinter(), QStringLiteral("Zebra2"));
    EXPECT_EQ(pp::serverDefaultPrinter(), QStringLiteral("Zebra1"));

    ASSERT_TRUE(pp::setDefaultPrinter(QStringLiteral("Zebra1"), &err));
    // This time a "Dest Zebra1" line exists, so it turns into the default where it stands and
    // keeps media=a4. Zebra2 becomes a "Dest" line, and the file still has three lines.
    EXPECT_EQ(readAll(pp::userOptionsFile()),
              QByteArray("Default Zebra1 media=a4\nDest Zebra2/alta copies=2\nDest Zebra2\n"));
    EXPECT_EQ(pp::defaultPrinter(), QStringLiteral("Zebra1"));

    // Unknown queues are refused and the file stays as it was.
    EXPECT_FALSE(pp::setDefaultPrinter(QStringLiteral("Assente"), &err));
    EXPECT_EQ(pp::defaultPrinter(), QStringLiteral("Zebra1"));

    // A user default naming a queue that is gone falls back to the server's.
    writeAll(pp::userOptionsFile(), "Default Sparita\n");
    EXPECT_EQ(pp::defaultPrinter(), QStringLiteral("Zebra1"));
}

} // namespace

namespace {

// A server of its own: it starts with no default printer.
class DefaultPrinterSwitchTest : public SuiteServerStampa {
protected:
    static void SetUpTestSuite() { AvviaServer({"Etich1", "Etich2"}); }
};

TEST_F(DefaultPrinterSwitchTest, SwitchesOnlyWhenAnotherPrinterIsTheDefaultAndPutsItBack)
{
    QString err;
    const QStringList entries = pp::printerEntries(&err);
    // The entries are sorted, so entries[0] is Etich1 and entries[1] is Etich2 in all the steps
    // below.
    ASSERT_EQ(entries.size(), 2) << err.toStdString();
    EXPECT_TRUE(entries[0].startsWith(QStringLiteral("Etich1,Local Raw Printer,"))) << entries[0].toStdString();
    EXPECT_EQ(pp::printerOfEntry(entries[1]), QStringLiteral("Etich2"));

    // No default printer: none is set.
    ASSERT_TRUE(pp::defaultPrinter().isEmpty());
    {
        pp::DefaultPrinterSwitch s(entries[1]);
        EXPECT_TRUE(s.ok());
        EXPECT_FALSE(s.switched());
        EXPECT_TRUE(pp::defaultPrinter().isEmpty());
    }
    EXPECT_FALSE(QFile::exists(pp::userOptionsFile()));

    // Another default, without a user's file: switched, then the file goes.
    ASSERT_TRUE(cups_->lpadmin({QStringLiteral("-d"), QStringLiteral("Etich1")})) << cups_->reason().toStdString();
    EXPECT_EQ(pp::defaultPrinterEntry(), entries[0]);
    {
        // The inner block ends the object's life, so the checks after it see what the destructor
        // left.
        pp::DefaultPrinterSwitch s(entries[1]);
        EXPECT_TRUE(s.switched());
        EXPECT_EQ(s.previousEntry(), entries[0]);
        EXPECT_EQ(pp::defaultPrinter(), QStringLiteral("Etich2"));
    }
    EXPECT_FALSE(QFile::exists(pp::userOptionsFile()));
    EXPECT_EQ(pp::defaultPrinter(), QStringLiteral("Etich1"));

    // The user's own file comes back byte for byte, options included.
    QDir().mkpath(home_->file(QStringLiteral(".cups")));
    const QByteArray own("Default Etich1 media=w100h50\n# mine\n");
    writeAll(pp::userOptionsFile(), own);
    {
        pp::DefaultPrinterSwitch s(entries[1]);
        EXPECT_TRUE(s.switched());
        EXPECT_EQ(pp::defaultPrinter(), QStringLiteral("Etich2"));
        // Restores early; the same comparison after the block shows that the destructor does not
        // write again.
        EXPECT_TRUE(s.restore());
        EXPECT_EQ(readAll(pp::userOptionsFile()), own);
    }
    EXPECT_EQ(readAll(pp::userOptionsFile()), own);

    // The chosen printer is the default already: neither set nor put back.
    {
        pp::DefaultPrinterSwitch s(entries[0]);
        EXPECT_FALSE(s.switched());
        // Changes the file while the object lives: a destructor that put anything back would
        // overwrite this line with the earlier content.
        writeAll(pp::userOptionsFile(), "Default Etich1\n");
    }
    EXPECT_EQ(readAll(pp::userOptionsFile()), QByteArray("Default Etich1\n"));

    // A queue that is gone cannot become the default: nothing changes.
    {
        // An entry with empty driver and port still names its queue, "Sparita". It differs from
        // the default's entry, so a switch is due, and it fails because the server has no such
        // queue.
        pp::DefaultPrinterSwitch s(QStringLiteral("Sparita,,"));
        EXPECT_FALSE(s.ok());
        EXPECT_FALSE(s.switched());
    }
    EXPECT_EQ(readAll(pp::userOptionsFile()), QByteArray("Default Etich1\n"));
}

} // namespace
