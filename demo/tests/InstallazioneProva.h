#pragma once
// The demo installation built by the real warfdemo program from the build's
// bin folder, and the programs run as the installation runs them.
#include <QByteArray>
#include <QFile>
#include <QProcess>
#include <QProcessEnvironment>
#include <QString>
#include <QStringList>

#include "platform/db/Database.h"

namespace prova_demo {

inline QString cartellaBin()
{
    const QString env = qEnvironmentVariable("WARF_BIN_DIR");
    return env.isEmpty() ? QStringLiteral(WARF_BIN_DIR_DEFAULT) : env;
}

struct Esito {
    int codice = -1;
    QString uscita, errori;
};

// Runs a program as the installation would be run: without the test
// process's lock folder, so that the program chooses its own.
inline Esito esegui(const QString& programma, const QStringList& argomenti, const QString& cartellaLavoro = QString(),
                    const QString& fileUscita = QString())
{
    QProcess p;
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.remove(QStringLiteral("FIREBIRD_LOCK"));
    if (!fileUscita.isEmpty()) env.insert(QStringLiteral("WARF_PROVA_USCITA"), fileUscita);
    env.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("offscreen"));
    p.setProcessEnvironment(env);
    if (!cartellaLavoro.isEmpty()) p.setWorkingDirectory(cartellaLavoro);
    p.start(programma, argomenti);
    Esito e;
    if (!p.waitForStarted(20000)) {
        e.errori = QStringLiteral("non avviato: ") + p.errorString();
        return e;
    }
    if (!p.waitForFinished(180000)) {
        p.kill();
        p.waitForFinished();
        e.errori = QStringLiteral("scaduto");
        return e;
    }
    e.codice = p.exitStatus() == QProcess::NormalExit ? p.exitCode() : -2;
    e.uscita = QString::fromLocal8Bit(p.readAllStandardOutput());
    e.errori = QString::fromLocal8Bit(p.readAllStandardError());
    return e;
}

inline Esito costruisci(const QString& cartella)
{
    return esegui(cartellaBin() + QStringLiteral("/warfdemo"), {cartella});
}

inline QByteArray contenuto(const QString& file)
{
    QFile f(file);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

// An attachment of its own to the installation's company archive.
inline void ConnettiDitta(plat::Database& db, const QString& installazione)
{
    db.databaseName = installazione + QStringLiteral("/ditta/archivio.fdb");
    db.params = QStringList{QStringLiteral("user_name=SYSDBA")};
    db.connect();
}

} // namespace prova_demo
