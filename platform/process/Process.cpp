/*
 * Runs a child process to its end, collecting both output streams, or starts one detached. The
 * wait is either a local event loop, left by the finished signal or the timer, or a blocking
 * waitForFinished. Both paths meet at the same kill, final read and exit code steps.
 */
#include "platform/process/Process.h"

#include <QEventLoop>
#include <QProcess>
#include <QTimer>

#include <unistd.h>

namespace plat {

ProcessResult runProgram(const QString& program, const QStringList& arguments,
                         const ProcessOptions& options)
{
    ProcessResult r;
    QProcess p;
    p.setProcessChannelMode(QProcess::SeparateChannels);
    if (!options.environment.isEmpty()) p.setProcessEnvironment(options.environment);
    if (!options.workingFolder.isEmpty()) p.setWorkingDirectory(options.workingFolder);
    // With no input the child reads end of file at once instead of waiting on an open pipe.
    if (options.input.isEmpty()) p.setStandardInputFile(QProcess::nullDevice());
    // The modifier runs in the child between fork and exec, where just async-signal-safe calls
    // such as setpgid are allowed.
    if (options.newProcessGroup) p.setChildProcessModifier([] { ::setpgid(0, 0); });

    QEventLoop loop;
    // A short program can end before the loop runs, when quit() has no effect; the flag then keeps
    // exec() from waiting for a signal already sent.
    bool done = false;
    QObject::connect(&p, &QProcess::finished, &loop, [&] { done = true; loop.quit(); });
    QObject::connect(&p, &QProcess::errorOccurred, &loop, [&](QProcess::ProcessError e) {
        if (e == QProcess::FailedToStart) { done = true; loop.quit(); }
    });
    // Read the pipes as data comes, so that a talkative program never blocks
    // on a full pipe.
    QObject::connect(&p, &QProcess::readyReadStandardOutput, &loop,
                     [&] { r.output += p.readAllStandardOutput(); });
    QObject::connect(&p, &QProcess::readyReadStandardError, &loop,
                     [&] { r.errorOutput += p.readAllStandardError(); });

    p.start(program, arguments, QIODevice::ReadWrite);
    if (!p.waitForStarted(-1)) {
        r.errorText = p.errorString();
        return r;
    }
    r.started = true;
    if (!options.input.isEmpty()) {
        p.write(options.input);
        p.closeWriteChannel();
    }

    QTimer timer;
    timer.setSingleShot(true);
    QObject::connect(&timer, &QTimer::timeout, &loop, [&] {
        r.timedOut = true;
        loop.quit();
    });
    if (options.keepEvents) {
        if (options.timeoutMs >= 0) timer.start(options.timeoutMs);
        if (!done && p.state() != QProcess::NotRunning) loop.exec(QEventLoop::AllEvents);
    } else if (!p.waitForFinished(options.timeoutMs)) {
        // waitForFinished also answers false for a process that has already ended, so the state
        // decides whether this was a timeout.
        r.timedOut = p.state() != QProcess::NotRunning;
    }
    if (r.timedOut) {
        p.kill();
        // kill() does not wait; this gives the process up to five seconds to end before QProcess
        // is destroyed.
        p.waitForFinished(5000);
        r.errorText = QStringLiteral("Tempo scaduto");
    }
    r.output += p.readAllStandardOutput();
    r.errorOutput += p.readAllStandardError();
    if (!r.timedOut) {
        r.finished = p.exitStatus() == QProcess::NormalExit;
        r.exitCode = r.finished ? p.exitCode() : -1;
        if (!r.finished) r.errorText = p.errorString();
    }
    return r;
}

bool startProgram(const QString& program, const QStringList& arguments,
                  const QString& workingFolder)
{
    return QProcess::startDetached(program, arguments, workingFolder);
}

} // namespace plat
