/*
 * Prepares a new data folder, starts mariadbd on it, polls until it answers, then creates the
 * database and the account the tests connect with. The constructor does this in order and returns
 * at the first step that fails, with the reason in motivo_ and avviato_ still false.
 * Administration goes through the mariadb command-line client as root on the Unix socket; the TCP
 * port is for the created account. The destructor stops the daemon before the temporary folder, a
 * member, is removed.
 */
#include "testing/servers/ServerMariaDB.h"

#include <gtest/gtest.h>

#include <QFile>
#include <QRandomGenerator>
#include <QStandardPaths>
#include <QTcpServer>
#include <QThread>

namespace testing_support {

namespace {

quint16 portaLibera()
{
    QTcpServer s;
    // Port 0 lets the system choose. The socket closes on return, so that the daemon can bind the
    // same number.
    if (!s.listen(QHostAddress::LocalHost, 0)) return 0;
    return s.serverPort();
}

QString programma(const char* nome)
{
    QString p = QStandardPaths::findExecutable(QString::fromLatin1(nome));
    // The daemon is usually in /usr/sbin, which an ordinary user's PATH may leave out.
    if (p.isEmpty()) p = QStandardPaths::findExecutable(QString::fromLatin1(nome), {QStringLiteral("/usr/sbin")});
    return p;
}

} // namespace

ServerMariaDB::ServerMariaDB()
{
    const QString installa = programma("mariadb-install-db");
    const QString demone = programma("mariadbd");
    if (installa.isEmpty() || demone.isEmpty() || programma("mariadb").isEmpty()) {
        motivo_ = QStringLiteral("mariadb-server non installato (scripts/setup.sh)");
        return;
    }
    installato_ = true;
    const QString dati = cartella_.filePath(QStringLiteral("dati"));
    // Temporary files of its own: servers of tests run side by side clear
    // each other's out of a shared folder.
    QProcessEnvironment ambiente = QProcessEnvironment::systemEnvironment();
    ambiente.insert(QStringLiteral("TMPDIR"), cartella_.path());
    QProcess init;
    init.setProcessEnvironment(ambiente);
    // The MariaDB programs take --no-defaults only as the first argument; it keeps the machine's
    // option files out. The "normal" method gives root an empty password instead of tying it to
    // the system user, so the client calls below need none.
    init.start(installa, {QStringLiteral("--no-defaults"), QStringLiteral("--datadir=") + dati,
                          QStringLiteral("--auth-root-authentication-method=normal"), QStringLiteral("--user=") + qEnvironmentVariable("USER", QStringLiteral("root")),
                          QStringLiteral("--skip-test-db")});
    if (!init.waitForFinished(120000) || init.exitCode() != 0) {
        motivo_ = QStringLiteral("mariadb-install-db: ") + QString::fromLocal8Bit(init.readAllStandardError());
        return;
    }
    porta_ = portaLibera();
    server_ = std::make_unique<QProcess>();
    server_->setProcessChannelMode(QProcess::ForwardedErrorChannel);
    server_->setProcessEnvironment(ambiente);
    server_->start(demone, {QStringLiteral("--no-defaults"), QStringLiteral("--datadir=") + dati,
                            QStringLiteral("--port=%1").arg(porta_), QStringLiteral("--bind-address=127.0.0.1"), QStringLiteral("--tmpdir=") + cartella_.path(),
                            QStringLiteral("--socket=") + cartella_.filePath(QStringLiteral("sock")),
                            QStringLiteral("--pid-file=") + cartella_.filePath(QStringLiteral("pid")),
                            QStringLiteral("--user=") + qEnvironmentVariable("USER", QStringLiteral("root")),
                            QStringLiteral("--log-error=") + cartella_.filePath(QStringLiteral("errori.log"))});
    // Ready once its socket answers.
    for (int i = 0; i < 600 && !avviato_; ++i) {
        // Up to 600 rounds of 100 ms, so a minute of pauses plus the time of the attempts
        // themselves.
        QThread::msleep(100);
        QProcess prova;
        prova.start(programma("mariadb"), {QStringLiteral("--no-defaults"), QStringLiteral("--socket=") + cartella_.filePath(QStringLiteral("sock")),
                                         QStringLiteral("-uroot"), QStringLiteral("-e"), QStringLiteral("SELECT 1")});
        avviato_ = prova.waitForFinished(5000) && prova.exitCode() == 0;
        if (server_->state() == QProcess::NotRunning) break;
    }
    if (!avviato_) {
        motivo_ = QStringLiteral("mariadbd non risponde");
        return;
    }
    // In base 36 a 64-bit number takes at most 13 digits and lower-case letters, so the password
    // needs no escaping inside the SQL quotes.
    password_ = QStringLiteral("p%1").arg(QRandomGenerator::global()->generate64(), 0, 36);
    // The text must go on starting with CREATE DATABASE: Esegui looks at that to leave out
    // --database, since the database does not exist yet.
    Esegui(QStringLiteral("CREATE DATABASE commercio; CREATE USER 'negozio'@'127.0.0.1' IDENTIFIED BY '%1'; "
                          "GRANT ALL ON commercio.* TO 'negozio'@'127.0.0.1';")
               .arg(password_));
}

ServerMariaDB::~ServerMariaDB()
{
    // Null when the constructor returned before it came to start the daemon.
    if (!server_) return;
    server_->terminate();
    // Waited for, so that the daemon has let go of its files when the folder is removed; one that
    // takes over 20 seconds is killed.
    if (!server_->waitForFinished(20000)) {
        server_->kill();
        server_->waitForFinished(5000);
    }
}

QString ServerMariaDB::Esegui(const QString& sql)
{
    QProcess p;
    // -N leaves out the column names and -B gives plain tab-separated rows, so the output is data
    // only.
    QStringList argomenti = {QStringLiteral("--no-defaults"), QStringLiteral("--socket=") + cartella_.filePath(QStringLiteral("sock")),
                             QStringLiteral("-uroot"), QStringLiteral("-N"), QStringLiteral("-B")};
    if (!sql.startsWith(QLatin1String("CREATE DATABASE"))) argomenti << QStringLiteral("--database=") + Database();
    p.start(programma("mariadb"), argomenti << QStringLiteral("-e") << sql);
    if (!p.waitForFinished(30000) || p.exitCode() != 0) {
        ADD_FAILURE() << "MariaDB: " << sql.toStdString() << ": " << p.readAllStandardError().toStdString();
        // ADD_FAILURE does not stop the test, so the caller goes on with a null string.
        return QString();
    }
    // Trimming drops the last newline, and also blanks or tabs at the two ends of the whole
    // output.
    return QString::fromUtf8(p.readAllStandardOutput()).trimmed();
}

} // namespace testing_support
