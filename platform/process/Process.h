#pragma once
// Helper programs started hidden and waited for on the user-interface
// thread. While waiting the thread keeps processing events (repaints, timers)
// through a local event loop, as the module's windows expect; user input to
// the windows is not blocked, so callers that must not be re-entered disable
// their own controls while a program runs.
#include <QProcessEnvironment>
#include <QString>
#include <QStringList>

namespace plat {

struct ProcessResult {
    bool started = false;     // false: the program could not be started
    bool finished = false;    // false: it crashed or the time ran out (killed)
    bool timedOut = false;
    int exitCode = -1;
    QByteArray output;        // standard output
    QByteArray errorOutput;   // standard error
    QString errorText;        // why it did not start or finish
};

struct ProcessOptions {
    QString workingFolder;    // empty: the current folder
    int timeoutMs = -1;       // -1: wait as long as it takes
    QByteArray input;         // written to its standard input, then closed
    bool keepEvents = true;   // false: plain blocking wait (no event processing)
    QProcessEnvironment environment;  // empty: the caller's environment
    bool newProcessGroup = false;  // the program leads a process group of its own (no terminal signals of ours)
};

// Runs `program` with `arguments` (no shell: every argument goes as it is)
// and waits for it to end.
ProcessResult runProgram(const QString& program, const QStringList& arguments,
                         const ProcessOptions& options = {});

// Starts a program without waiting for it (detached); false when it cannot
// be started.
bool startProgram(const QString& program, const QStringList& arguments,
                  const QString& workingFolder = QString());

} // namespace plat
