#include "testing/core/DisplayX11.h"

#include <QApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QThread>
#include <cerrno>
#include <csignal>
#include <cstring>
#include <fcntl.h>
#include <gtest/gtest.h>
#include <memory>
#include <poll.h>
#include <spawn.h>
#include <string>
#include <sys/wait.h>
#include <unistd.h>
#include <vector>

#include "platform/format/Format.h"
#include "testing/core/TestProcess.h"

extern char** environ;

namespace testing_support {

namespace {

pid_t avvia(const std::vector<std::string>& args, const std::vector<std::string>& extraEnv)
{
    std::vector<char*> argv;
    for (const auto& a : args) argv.push_back(const_cast<char*>(a.c_str()));
    argv.push_back(nullptr);
    std::vector<std::string> envs;
    for (char** e = environ; *e; ++e) {
        const std::string s(*e);
        bool replaced = false;
        for (const auto& x : extraEnv)
            if (s.compare(0, x.find('=') + 1, x, 0, x.find('=') + 1) == 0) replaced = true;
        if (!replaced) envs.push_back(s);
    }
    for (const auto& x : extraEnv) envs.push_back(x);
    std::vector<char*> envp;
    for (auto& e : envs) envp.push_back(const_cast<char*>(e.c_str()));
    envp.push_back(nullptr);

    posix_spawn_file_actions_t fa;
    posix_spawn_file_actions_init(&fa);
    // Output of the helpers goes nowhere; other descriptors are inherited
    // (the pipe Xvfb answers on).
    posix_spawn_file_actions_addopen(&fa, 1, "/dev/null", O_WRONLY, 0);
    posix_spawn_file_actions_addopen(&fa, 2, "/dev/null", O_WRONLY, 0);
    pid_t pid = -1;
    const int rc = posix_spawnp(&pid, argv[0], &fa, nullptr, argv.data(), envp.data());
    posix_spawn_file_actions_destroy(&fa);
    return rc == 0 ? pid : -1;
}

void termina(pid_t& pid)
{
    if (pid <= 0) return;
    kill(pid, SIGTERM);
    for (int i = 0; i < 50; ++i) {
        if (waitpid(pid, nullptr, WNOHANG) == pid) {
            pid = -1;
            return;
        }
        QThread::msleep(20);
    }
    kill(pid, SIGKILL);
    waitpid(pid, nullptr, 0);
    pid = -1;
}

} // namespace

DisplayX11::DisplayX11()
{
    if (QStandardPaths::findExecutable(QStringLiteral("Xvfb")).isEmpty() ||
        QStandardPaths::findExecutable(QStringLiteral("openbox")).isEmpty()) {
        error_ = QStringLiteral("Xvfb or openbox is not installed");
        return;
    }
    // Xvfb picks a free display and writes its number on the pipe once it
    // accepts connections.
    int fds[2];
    if (pipe(fds) != 0) {
        error_ = QStringLiteral("pipe failed");
        return;
    }
    fcntl(fds[0], F_SETFD, FD_CLOEXEC);
    xvfb_ = avvia({"Xvfb", "-displayfd", std::to_string(fds[1]), "-screen", "0", "1600x1000x24", "-nolisten", "tcp"}, {});
    close(fds[1]);
    if (xvfb_ < 0) {
        close(fds[0]);
        error_ = QStringLiteral("Xvfb did not start");
        return;
    }
    std::string numero;
    QElapsedTimer t;
    t.start();
    while (t.elapsed() < 10000) {
        pollfd p{fds[0], POLLIN, 0};
        if (poll(&p, 1, 200) <= 0) continue;
        char c;
        const ssize_t n = read(fds[0], &c, 1);
        if (n <= 0 || c == '\n') break;
        numero += c;
    }
    close(fds[0]);
    if (numero.empty()) {
        error_ = QStringLiteral("Xvfb gave no display");
        stop();
        return;
    }
    display_ = QStringLiteral(":") + QString::fromStdString(numero);

    // openbox runs its start-up command once it manages the screen.
    QTemporaryDir dir;
    const QString pronto = dir.filePath(QStringLiteral("pronto"));
    wm_ = avvia({"openbox", "--sm-disable", "--startup", "touch " + pronto.toStdString()},
                {"DISPLAY=" + display_.toStdString()});
    if (wm_ < 0) {
        error_ = QStringLiteral("openbox did not start");
        stop();
        return;
    }
    t.restart();
    while (t.elapsed() < 10000 && !QFile::exists(pronto)) QThread::msleep(20);
    if (!QFile::exists(pronto)) {
        error_ = QStringLiteral("openbox did not take over the screen");
        stop();
        return;
    }
    ok_ = true;
}

DisplayX11::~DisplayX11() { stop(); }

void DisplayX11::stop()
{
    termina(wm_);
    termina(xvfb_);
    ok_ = false;
}

int EseguiSuDisplayX11(int argc, char** argv, DisplayX11*& globale)
{
    bool elenco = false;
    for (int i = 1; i < argc; ++i) elenco = elenco || QByteArray(argv[i]).startsWith("--gtest_list_tests");
    std::unique_ptr<DisplayX11> display;
    if (!elenco) {
        display = std::make_unique<DisplayX11>();
        globale = display.get();
    }
    if (display && display->ok()) {
        qputenv("QT_QPA_PLATFORM", "xcb");
        qputenv("DISPLAY", display->display().toLocal8Bit());
    } else {
        qputenv("QT_QPA_PLATFORM", "offscreen");
    }
    setTestLockFolder();
    int code = 0;
    {
        QApplication app(argc, argv);
        plat::setLibraryFormats();
        ::testing::InitGoogleTest(&argc, argv);
        code = RUN_ALL_TESTS();
    }
    globale = nullptr;
    return code;
}

} // namespace testing_support
