/*
 * Checks the values for one run of the helper program, turns them into an argument list and runs
 * it to its end. Verifica has to come before Esegui: it fills an empty Percorso, which Esegui uses
 * to find the program, and Esegui repeats none of the checks. Missing input raises EAvviso.
 */
#include "parties/fetrix/FetrixUtils.h"

#include <QDir>
#include <QFileInfo>
#include <stdexcept>

#include "framework/util/Avviso.h"
#include "platform/process/Process.h"

namespace warf {

void TFetrixFacade::Verifica()
{
    // manca leaves by exception, so the first empty value ends the method and the order of the
    // tests decides which name is reported.
    auto manca = [](const char* nome) {
        throw EAvviso(QStringLiteral("Errore di sistema, parametro \"") + QLatin1String(nome) +
                      QStringLiteral("\" non specificato"));
    };
    if (Utente == 0) manca("UTENTE");
    if (Ditta.isEmpty()) manca("DITTA");
    if (TipoSoggetto.isNull()) manca("TIPOSOGGETTO");
    if (PIva.isEmpty()) manca("PIVA");
    if (ApiToken.isEmpty()) manca("APITOKEN");
    // Joined without a separator, so CartellaProgramma must end with one: "/opt/warf/" gives
    // "/opt/warf/Fetrix". The result stays in the object for Esegui.
    if (Percorso.isEmpty()) Percorso = CartellaProgramma + QStringLiteral("Fetrix");
    if (!QFileInfo(Percorso).isDir())
        throw EAvviso(QStringLiteral("Directory \"") + Percorso + QStringLiteral("\" non trovata"));
    // The Windows helper also needs its two OpenSSL libraries beside it;
    // the Linux helper uses the system's, so only the program is looked for.
    const QString programma = QDir(Percorso).filePath(NomeProgramma());
    if (!QFileInfo(programma).isFile())
        throw EAvviso(QStringLiteral("File \"") + programma + QStringLiteral("\" non trovato"));
}

void TFetrixFacade::RigaComando(QStringList& a) const
{
    a = QStringList{QStringLiteral("-UTENTE"),         QString::number(Utente),
                    QStringLiteral("-DITTA"),          Ditta,
                    QStringLiteral("-TIPOSOGGETTO"),   QString(TipoSoggetto),
                    QStringLiteral("-PIVA"),           PIva,
                    QStringLiteral("-CODICESOGGETTO"), CodiceSoggetto,
                    QStringLiteral("-APITOKEN"),       ApiToken};
}

void TFetrixFacade::Esegui()
{
    QStringList argomenti;
    RigaComando(argomenti);
    plat::ProcessOptions opzioni;
    opzioni.keepEvents = false;  // the windows wait for the helper without repainting
    const plat::ProcessResult r = plat::runProgram(QDir(Percorso).filePath(NomeProgramma()), argomenti, opzioni);
    // Only a failed start raises here; the exit code of a program that did start is not examined.
    if (!r.started)
        throw std::runtime_error((QStringLiteral("Fallita esecuzione ") + NomeProgramma() + QStringLiteral(":\rExitCode ") +
                                  QString::number(r.exitCode))
                                     .toStdString());
}

} // namespace warf
