#include "testing/servers/ServerFtp.h"

namespace testing_support {

ServerFtp::ServerFtp(const QString& utente, const QString& password, const QString& radice, Opzioni opzioni)
{
    QStringList argomenti{QStringLiteral(WARF_SERVER_FTP_PY), utente, password, radice};
    if (opzioni.nessunFile550) argomenti << QStringLiteral("--nessun-file-550");
    if (!opzioni.resti.isEmpty()) argomenti << QStringLiteral("--resti") << opzioni.resti;
    if (!opzioni.certificato.isEmpty()) argomenti << QStringLiteral("--tls") << opzioni.certificato;
    if (opzioni.soloTls) argomenti << QStringLiteral("--solo-tls");
    // Debian's interpreter, which holds the packaged library, whatever
    // interpreter comes first on the path.
    processo_.start(QStringLiteral("/usr/bin/python3"), argomenti);
    if (!processo_.waitForStarted(5000)) {
        errori_ = processo_.errorString();
        return;
    }
    QByteArray riga;
    while (!riga.contains('\n') && processo_.waitForReadyRead(10000)) riga += processo_.readAllStandardOutput();
    bool ok = false;
    const uint p = riga.trimmed().toUInt(&ok);
    if (ok && p > 0 && p < 65536) porta_ = static_cast<quint16>(p);
    else errori_ = QString::fromUtf8(riga + processo_.readAllStandardError());
}

ServerFtp::~ServerFtp()
{
    if (processo_.state() == QProcess::NotRunning) return;
    processo_.terminate();
    if (!processo_.waitForFinished(3000)) {
        processo_.kill();
        processo_.waitForFinished(3000);
    }
}

QString ServerFtp::Host() const
{
    return QStringLiteral("127.0.0.1:%1").arg(porta_);
}

} // namespace testing_support
