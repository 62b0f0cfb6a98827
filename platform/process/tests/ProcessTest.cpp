/*
 * Exercises runProgram with real system programs: exit code, streams and input, a missing program,
 * a timeout, event processing and process groups. Nothing is mocked, so the tests need a Unix
 * system with /bin/sh, /bin/sleep and /proc.
 */
#include <QElapsedTimer>
#include <QTimer>
#include <gtest/gtest.h>

#include "platform/process/Process.h"
#include "testing/core/TempDir.h"

TEST(Process, ExitCodeOutputAndInput)
{
    auto r = plat::runProgram(QStringLiteral("/bin/sh"),
                              {QStringLiteral("-c"), QStringLiteral("echo uno; echo due >&2; exit 3")});
    ASSERT_TRUE(r.started);
    EXPECT_TRUE(r.finished);
    EXPECT_EQ(r.exitCode, 3);
    EXPECT_EQ(r.output, "uno\n");
    EXPECT_EQ(r.errorOutput, "due\n");

    // Arguments go as they are, no shell between.
    testing_support::TempFolder dir;
    plat::ProcessOptions o;
    o.workingFolder = dir.path();
    o.input = "riga\n";
    // After -c and the script, sh takes the next argument as $0. A further shell on the way would
    // have split the blank and run $(x).
    r = plat::runProgram(QStringLiteral("/bin/sh"),
                         {QStringLiteral("-c"), QStringLiteral("pwd; cat; printf '%s' \"$0\""),
                          QStringLiteral("a b;$(x)")},
                         o);
    EXPECT_EQ(r.exitCode, 0);
    EXPECT_EQ(QString::fromUtf8(r.output), dir.path() + QStringLiteral("\nriga\na b;$(x)"));

    // A large output does not block on the pipe.
    r = plat::runProgram(QStringLiteral("/bin/sh"), {QStringLiteral("-c"), QStringLiteral("head -c 1000000 /dev/zero")});
    // A million bytes exceed a Linux pipe's usual 64 KiB, so head finishes only if its output is
    // read while it runs.
    EXPECT_EQ(r.output.size(), 1000000);
}

TEST(Process, MissingProgramAndTimeout)
{
    auto r = plat::runProgram(QStringLiteral("/non/esiste/Corrivo"), {});
    EXPECT_FALSE(r.started);
    EXPECT_FALSE(r.errorText.isEmpty());

    plat::ProcessOptions o;
    o.timeoutMs = 200;
    QElapsedTimer t;
    t.start();
    r = plat::runProgram(QStringLiteral("/bin/sleep"), {QStringLiteral("30")}, o);
    EXPECT_TRUE(r.started);
    EXPECT_TRUE(r.timedOut);
    EXPECT_FALSE(r.finished);
    // Far below the 30 seconds of sleep, yet above the 200 ms limit plus the five seconds
    // runProgram may wait after the kill.
    EXPECT_LT(t.elapsed(), 10000);
}

TEST(Process, EventsRunWhileWaiting)
{
    int ticks = 0;
    QTimer timer;
    QObject::connect(&timer, &QTimer::timeout, [&] { ++ticks; });
    timer.start(20);
    auto r = plat::runProgram(QStringLiteral("/bin/sleep"), {QStringLiteral("0.5")});
    EXPECT_EQ(r.exitCode, 0);
    // Half a second at 20 ms allows about 25 ticks; asking for four leaves room for a busy
    // machine.
    EXPECT_GT(ticks, 3);
}

TEST(Process, NewProcessGroupOnRequest)
{
    // Fields 1 and 5 of /proc/<pid>/stat: the process and its group.
    const QStringList sh{QStringLiteral("-c"), QStringLiteral("read a b c d e rest < /proc/$$/stat; echo $a $e")};
    auto gruppo = [&](bool nuovo) {
        plat::ProcessOptions o;
        o.keepEvents = false;
        o.newProcessGroup = nuovo;
        const QStringList v = QString::fromUtf8(plat::runProgram(QStringLiteral("/bin/sh"), sh, o).output).split(' ');
        return v.size() == 2 && v[0].trimmed() == v[1].trimmed();
    };
    EXPECT_TRUE(gruppo(true));
    // Without the option the shell inherits the group of the test program, so its process number
    // differs from its group number.
    EXPECT_FALSE(gruppo(false));
}
