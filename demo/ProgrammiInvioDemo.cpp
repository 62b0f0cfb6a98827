/*
 * Copies sending programs from a source folder into the installation, one subfolder at a time, and
 * gives each folder that received one a settings file if it has none. It stops at the first
 * failure with the reason in errore; files already copied stay in place and remain listed in
 * diario.
 */
#include "demo/ProgrammiInvioDemo.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

#include <cstdio>

namespace warfdemo {

namespace {

struct CartellaInvio {
    const char* cartella;
    QStringList programmi;
    const char* impostazioni;
};

// The settings file of a folder: the key the programs read, with no address.
QByteArray testoImpostazioni()
{
    return "; Indirizzo http del servizio di invio delle fatture elettroniche,\n"
           "; per esempio Servizio=http://server:8080/invio\n"
           "Servizio=\n";
}

} // namespace

// Both folder paths must end with a slash, since the subfolder name is appended directly. True
// also when no program was found.
bool CopiaProgrammiInvioDemo(const QString& sorgente, const QString& cartella, QStringList& diario, QString& errore)
{
    const CartellaInvio cartelle[] = {
        {"TANZO", {QStringLiteral("Tanzo")}, "Invio.ini"},
        {"VIMER", {QStringLiteral("Vimer")}, "Invio.ini"},
        {"BlueNext",
         {QStringLiteral("BlueNextClient"), QStringLiteral("BN.B2B.Library.Servizi.Pres_B2BInterop"), QStringLiteral("base64")},
         "BlueNext.ini"},
    };
    for (const CartellaInvio& c : cartelle) {
        const QString da = sorgente + QLatin1String(c.cartella) + QLatin1Char('/');
        const QString a = cartella + QLatin1String(c.cartella) + QLatin1Char('/');
        bool copiato = false;
        for (const QString& p : c.programmi) {
            // A missing program is skipped, not an error, and its target folder is not created on
            // its account.
            if (!QFileInfo(da + p).isFile()) continue;
            if (!QDir().mkpath(a)) {
                errore = QStringLiteral("Impossibile creare la cartella %1").arg(a);
                return false;
            }
            // Through a temporary name and a rename, so that a program still
            // running keeps its copy.
            const QString temp = a + p + QStringLiteral(".nuovo");
            // QFile::copy refuses to overwrite, so a temporary file left by an interrupted run
            // would block the copy.
            QFile::remove(temp);
            // Uses std::rename because QFile::rename fails when the target exists, while the POSIX
            // call replaces it in one step.
            if (!QFile::copy(da + p, temp) ||
                std::rename(QFile::encodeName(temp).constData(), QFile::encodeName(a + p).constData()) != 0) {
                QFile::remove(temp);
                errore = QStringLiteral("Impossibile copiare %1 in %2").arg(da + p, a + p);
                return false;
            }
            QFile::setPermissions(a + p, QFile::permissions(da + p));
            diario << QStringLiteral("Copiato %1%2").arg(a, p);
            copiato = true;
        }
        const QString ini = a + QLatin1String(c.impostazioni);
        // A folder that received no program gets no settings file either.
        if (!copiato || QFileInfo::exists(ini)) continue;  // may name a service: left as it is
        QFile f(ini);
        if (!f.open(QIODevice::WriteOnly) || f.write(testoImpostazioni()) < 0) {
            errore = QStringLiteral("Impossibile scrivere %1").arg(ini);
            return false;
        }
        diario << QStringLiteral("Creato %1").arg(ini);
    }
    return true;
}

} // namespace warfdemo
