#pragma once
// A private print server for tests: a cupsd of its own (configuration,
// spool, state and socket in a temporary folder) with raw queues whose
// output lands in files the test reads back.
//
// The queues print through a small backend script of the server's own
// binary folder that appends each job to a file. (A raw queue on a "file:"
// device prints nothing with this cupsd: with neither filter nor backend to
// run, the job is marked completed and its bytes go nowhere.)
//
// Header only, shared by the tests of the print backend and of the label
// printing classes.
#include <QCoreApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QThread>
#include <gtest/gtest.h>
#include <grp.h>
#include <initializer_list>
#include <memory>
#include <unistd.h>

#include "platform/print/RawPrinter.h"
#include "testing/core/TempDir.h"

namespace testing_support {

class CupsPrivato {
public:
    CupsPrivato() : dir_(QDir::tempPath() + QStringLiteral("/warf-cups-XXXXXX")) {}
    ~CupsPrivato() { stop(); }

    // Starts the server; false with reason() when it cannot run here.
    bool start()
    {
        cupsd_ = findTool(QStringLiteral("cupsd"));
        lpadmin_ = findTool(QStringLiteral("lpadmin"));
        if (cupsd_.isEmpty() || lpadmin_.isEmpty()) {
            reason_ = QStringLiteral("cupsd or lpadmin not installed");
            return false;
        }
        if (!dir_.isValid()) {
            reason_ = QStringLiteral("no temporary folder");
            return false;
        }
        const QString d = dir_.path();
        QDir().mkpath(d + QStringLiteral("/spool"));
        for (const char* sub : {"tmp", "cache", "state", "log", "ppd", "out", "bin/backend"})
            QDir().mkpath(d + QLatin1Char('/') + QLatin1String(sub));
        // The server runs jobs as "lp" when started as root: the output
        // folder must be writable by it.
        QFile(d + QStringLiteral("/out")).setPermissions(QFileDevice::Permissions(0x7777));
        for (const char* sub : {"filter", "daemon", "cgi-bin", "notifier", "monitor", "driver"}) {
            const QString target = QStringLiteral("/usr/lib/cups/") + QLatin1String(sub);
            if (QFileInfo::exists(target))
                QFile::link(target, d + QStringLiteral("/bin/") + QLatin1String(sub));
        }
        const QString backend = d + QStringLiteral("/bin/backend/nastro");
        writeText(backend,
                  "#!/bin/sh\n"
                  "if [ $# -eq 0 ]; then echo 'direct nastro \"Unknown\" \"File\"'; exit 0; fi\n"
                  "f=\"${DEVICE_URI#nastro:}\"\n"
                  "if [ $# -ge 6 ]; then cat \"$6\" >> \"$f\"; else cat >> \"$f\"; fi\n"
                  "chmod 0666 \"$f\" 2>/dev/null\n"
                  "exit 0\n");
        QFile(backend).setPermissions(QFileDevice::ReadOwner | QFileDevice::WriteOwner
                                      | QFileDevice::ExeOwner | QFileDevice::ReadGroup
                                      | QFileDevice::ExeGroup | QFileDevice::ReadOther
                                      | QFileDevice::ExeOther);
        socket_ = d + QStringLiteral("/cups.sock");
        writeText(d + QStringLiteral("/cupsd.conf"),
                  QStringLiteral("Listen %1\n"
                                 "LogLevel warn\n"
                                 "WebInterface No\n"
                                 "Browsing No\n"
                                 "DefaultAuthType None\n"
                                 "<Location />\n  Order allow,deny\n  Allow all\n</Location>\n"
                                 "<Location /admin>\n  Order allow,deny\n  Allow all\n</Location>\n"
                                 "<Policy default>\n  JobPrivateAccess all\n  JobPrivateValues none\n  <Limit All>\n    Order deny,allow\n  </Limit>\n"
                                 "</Policy>\n")
                      .arg(socket_)
                      .toUtf8());
        QString files = QStringLiteral("FileDevice Yes\n"
                                       "ServerRoot %1\n"
                                       "RequestRoot %1/spool\n"
                                       "TempDir %1/tmp\n"
                                       "CacheDir %1/cache\n"
                                       "StateDir %1/state\n"
                                       "ServerBin %1/bin\n"
                                       "DataDir /usr/share/cups\n"
                                       "ErrorLog %1/log/error_log\n"
                                       "AccessLog %1/log/access_log\n"
                                       "PageLog %1/log/page_log\n")
                            .arg(d);
        if (getuid() == 0) {
            files += QStringLiteral("User lp\nGroup lp\nSystemGroup root\n");
        } else if (const group* g = getgrgid(getgid())) {
            files += QStringLiteral("SystemGroup %1\n").arg(QString::fromLocal8Bit(g->gr_name));
        }
        writeText(d + QStringLiteral("/cups-files.conf"), files.toUtf8());

        server_ = std::make_unique<QProcess>();
        server_->setProcessChannelMode(QProcess::MergedChannels);
        server_->start(cupsd_, {QStringLiteral("-f"), QStringLiteral("-c"), d + QStringLiteral("/cupsd.conf"),
                                QStringLiteral("-s"), d + QStringLiteral("/cups-files.conf")});
        if (!server_->waitForStarted(5000)) {
            reason_ = QStringLiteral("cupsd does not start: ") + server_->errorString();
            return false;
        }
        qputenv("CUPS_SERVER", socket_.toUtf8());
        plat::print::setServer(socket_);
        QElapsedTimer t;
        t.start();
        while (t.elapsed() < 10000) {
            if (server_->state() != QProcess::Running) break;
            QString err;
            plat::print::printers(&err);
            if (QFileInfo::exists(socket_) && err.isEmpty()) return true;
            QThread::msleep(100);
        }
        reason_ = QStringLiteral("cupsd not answering: ") + QString::fromLocal8Bit(server_->readAll())
                  + readLog();
        return false;
    }

    void stop()
    {
        if (server_ && server_->state() != QProcess::NotRunning) {
            server_->terminate();
            if (!server_->waitForFinished(5000)) {
                server_->kill();
                server_->waitForFinished(2000);
            }
        }
        server_.reset();
    }

    // Adds a raw queue printing to out/<name>.prn; false with reason().
    bool addRawQueue(const QString& name)
    {
        return lpadmin({QStringLiteral("-p"), name, QStringLiteral("-E"), QStringLiteral("-v"),
                        QStringLiteral("nastro:") + output(name), QStringLiteral("-m"),
                        QStringLiteral("raw")});
    }
    bool lpadmin(const QStringList& args)
    {
        QProcess p;
        p.setProcessChannelMode(QProcess::MergedChannels);
        p.start(lpadmin_, args);
        if (!p.waitForFinished(15000) || p.exitCode() != 0) {
            reason_ = QStringLiteral("lpadmin failed: ") + QString::fromLocal8Bit(p.readAll());
            return false;
        }
        return true;
    }

    // Every job of every queue cancelled and forgotten, and what the queues
    // printed emptied: each test of a suite starts on empty queues.
    void purge()
    {
        const QString cancel = findTool(QStringLiteral("cancel"));
        if (!cancel.isEmpty()) {
            QProcess p;
            p.setProcessChannelMode(QProcess::MergedChannels);
            p.start(cancel, {QStringLiteral("-a"), QStringLiteral("-x")});
            p.waitForFinished(15000);
        }
        const QDir out(dir_.path() + QStringLiteral("/out"));
        for (const QString& f : out.entryList({QStringLiteral("*.prn")}, QDir::Files)) writeText(out.filePath(f), {});
    }

    QString output(const QString& queue) const
    {
        return dir_.path() + QStringLiteral("/out/") + queue + QStringLiteral(".prn");
    }
    // What the queue has printed once it holds at least `size` bytes, or
    // what it holds after `ms` milliseconds.
    QByteArray waitOutput(const QString& queue, qint64 size, int ms = 15000) const
    {
        QElapsedTimer t;
        t.start();
        QByteArray bytes;
        do {
            QFile f(output(queue));
            if (f.open(QIODevice::ReadOnly)) bytes = f.readAll();
            if (bytes.size() >= size) break;
            QThread::msleep(50);
        } while (t.elapsed() < ms);
        return bytes;
    }

    QString folder() const { return dir_.path(); }
    QString socket() const { return socket_; }
    QString reason() const { return reason_; }

private:
    static QString findTool(const QString& name)
    {
        QString p = QStandardPaths::findExecutable(name);
        if (p.isEmpty())
            p = QStandardPaths::findExecutable(name, {QStringLiteral("/usr/sbin"), QStringLiteral("/sbin")});
        return p;
    }
    static void writeText(const QString& path, const QByteArray& text)
    {
        QFile f(path);
        if (f.open(QIODevice::WriteOnly | QIODevice::Truncate)) f.write(text);
    }
    QString readLog() const
    {
        QFile f(dir_.path() + QStringLiteral("/log/error_log"));
        return f.open(QIODevice::ReadOnly) ? QString::fromLocal8Bit(f.readAll().right(2000)) : QString();
    }

    QTemporaryDir dir_;
    std::unique_ptr<QProcess> server_;
    QString cupsd_, lpadmin_, socket_, reason_;
};

// A test suite with one private print server and the given raw queues, and
// HOME in a folder of its own (the user's printer options live there). Each
// test of the suite skips, saying why, when the server could not start.
// `Base` is the fixture the suite builds on (its SetUp runs first).
template <class Base = ::testing::Test>
class SuiteServerStampaSu : public Base {
protected:
    static void AvviaServer(std::initializer_list<const char*> code)
    {
        home_ = new TempFolder;
        oldHome_ = qgetenv("HOME");
        qputenv("HOME", home_->path().toUtf8());
        cups_ = new CupsPrivato;
        failure_.clear();
        if (!cups_->start()) {
            failure_ = cups_->reason();
            return;
        }
        for (const char* q : code) {
            if (!cups_->addRawQueue(QString::fromLatin1(q))) {
                failure_ = cups_->reason();
                return;
            }
        }
    }
    static void TearDownTestSuite()
    {
        delete cups_;
        cups_ = nullptr;
        qputenv("HOME", oldHome_);
        delete home_;
        home_ = nullptr;
    }
    void SetUp() override
    {
        if (!failure_.isEmpty()) GTEST_SKIP() << "no private print server: " << failure_.toStdString();
        Base::SetUp();
        if (cups_) cups_->purge();
        QFile::remove(plat::print::userOptionsFile());
    }

    static inline CupsPrivato* cups_ = nullptr;
    static inline TempFolder* home_ = nullptr;
    static inline QByteArray oldHome_;
    static inline QString failure_;
};

using SuiteServerStampa = SuiteServerStampaSu<>;

} // namespace testing_support
