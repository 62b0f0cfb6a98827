/*
 * Runs the FTP service as a Python child process that lives as long as this object. The
 * constructor passes the settings as arguments and blocks until the script prints its port on
 * standard output; if that fails, the reason goes to errori_ and no port is stored. The destructor
 * ends the process.
 */
#include "testing/servers/ServerFtp.h"

#include <QCryptographicHash>

#include <csignal>
#include <sys/prctl.h>

namespace testing_support {

ServerFtp::ServerFtp(const QString& utente, const QString& password, const QString& radice, Opzioni opzioni)
{
    QStringList argomenti{QStringLiteral(WARF_SERVER_FTP_PY), utente, password, radice};
    if (opzioni.nessunFile550) argomenti << QStringLiteral("--nessun-file-550");
    if (!opzioni.resti.isEmpty()) argomenti << QStringLiteral("--resti") << opzioni.resti;
    if (!opzioni.certificato.isEmpty()) argomenti << QStringLiteral("--tls") << opzioni.certificato;
    if (opzioni.soloTls) argomenti << QStringLiteral("--solo-tls");
    if (opzioni.porta) argomenti << QStringLiteral("--porta") << QString::number(opzioni.porta);
    if (opzioni.impronta) argomenti << QStringLiteral("--impronta");
    // Debian's interpreter, which holds the packaged library, whatever
    // interpreter comes first on the path.
    // The service ends with its owner, also when the owner is killed (and
    // with the thread that started it: start it on one that lasts).
    processo_.setChildProcessModifier([] { ::prctl(PR_SET_PDEATHSIG, SIGTERM); });
    // Started after the modifier is set, since that runs in the child just before the interpreter
    // is executed.
    processo_.start(QStringLiteral("/usr/bin/python3"), argomenti);
    if (!processo_.waitForStarted(5000)) {
        errori_ = processo_.errorString();
        return;
    }
    // The port line may arrive in pieces, so reading goes on to the newline. It also stops when
    // the script ends or stays silent for 10 seconds.
    QByteArray riga;
    while (!riga.contains('\n') && processo_.waitForReadyRead(10000)) riga += processo_.readAllStandardOutput();
    bool ok = false;
    // "2122\n" gives port 2122; an error message or "70000" is kept as the error text, followed by
    // standard error.
    const uint p = riga.trimmed().toUInt(&ok);
    if (ok && p > 0 && p < 65536) porta_ = static_cast<quint16>(p);
    else errori_ = QString::fromUtf8(riga + processo_.readAllStandardError());
}

ServerFtp::~ServerFtp()
{
    if (processo_.state() == QProcess::NotRunning) return;
    processo_.terminate();
    // Asks first, then kills after 3 seconds, so a script that ignores the request cannot hold up
    // the owner for long.
    if (!processo_.waitForFinished(3000)) {
        processo_.kill();
        processo_.waitForFinished(3000);
    }
}

QString ServerFtp::ImprontaPassword(const QByteArray& sale, const QString& password)
{
    // The salt's raw bytes come before the password in UTF-8. A 16-byte salt gives 32 hex digits,
    // and the hash 64.
    const QByteArray h = QCryptographicHash::hash(sale + password.toUtf8(), QCryptographicHash::Sha256);
    return QStringLiteral("sha256:%1:%2").arg(QString::fromLatin1(sale.toHex()), QString::fromLatin1(h.toHex()));
}

QString ServerFtp::Host() const
{
    return QStringLiteral("127.0.0.1:%1").arg(porta_);
}

} // namespace testing_support
