/*
 * Builds the soffice command line and runs it through runProgram, taking the presence of the
 * expected file as the result whatever the exit code.
 */
#include "platform/process/LibreOffice.h"

#include <QFile>
#include <QProcessEnvironment>

#include "platform/process/Process.h"

namespace plat {

QString libreOfficeProgram() { return QStringLiteral("/usr/lib/libreoffice/program/soffice"); }

QStringList libreOfficeArguments(const QString& filter, const QString& inFilter, const QString& outFolder,
                                 const QString& input)
{
    QStringList a{QStringLiteral("--headless"), QStringLiteral("--convert-to"), filter};
    // Name and value form one argument, so a filter whose options hold blanks still reaches
    // soffice whole.
    if (!inFilter.isEmpty()) a << QStringLiteral("--infilter=") + inFilter;
    a << QStringLiteral("--outdir") << outFolder << input;
    return a;
}

bool runLibreOffice(const QString& program, const QStringList& arguments, const QString& expected, QString* error,
                    const QString& locale)
{
    QFile::remove(expected);
    ProcessOptions opzioni;
    // The whole system environment is copied first because runProgram hands over a non-empty
    // environment as the complete one: with LC_ALL alone the child would have no PATH or HOME.
    opzioni.environment = QProcessEnvironment::systemEnvironment();
    opzioni.environment.insert(QStringLiteral("LC_ALL"), locale);
    const ProcessResult r = runProgram(program, arguments, opzioni);
    if (!r.started) {
        if (error) *error = QStringLiteral("CreateProcess Error");
        return false;
    }
    if (QFile::exists(expected)) return true;
    const QString errori = QString::fromLocal8Bit(r.errorOutput).trimmed();
    if (error) *error = errori.isEmpty() ? QStringLiteral("Conversione LibreOffice non riuscita") : errori;
    return false;
}

} // namespace plat
