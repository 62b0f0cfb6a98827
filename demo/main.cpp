// warfdemo <folder>: builds (or refreshes) a demo installation in <folder>
// from the programs beside this executable.
#include <QApplication>
#include <QDir>
#include <cstdio>

#include "demo/InstallazioneDemo.h"
#include "host/CartellaLock.h"
#include "platform/format/Format.h"
#include "platform/siblings/SiblingLibrary.h"

int main(int argc, char** argv)
{
    if (argc != 2 || argv[1][0] == '\0') {
        std::fprintf(stderr, "Uso: warfdemo <cartella dell'installazione>\n");
        return 2;
    }
    const QString cartella = QDir::cleanPath(QDir::current().absoluteFilePath(QString::fromLocal8Bit(argv[1])));
    // The same lock folder the host of the installation uses, set before the
    // first attachment.
    warfhost::ImpostaCartellaLock(cartella + QStringLiteral("/lock"));

    // Nothing is shown; the application object is there for the dialogs the
    // connection routine might create.
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    plat::setLibraryFormats();

    warfdemo::InstallazioneDemo inst(cartella, plat::programFolder());
    const bool ok = inst.esegui();
    for (const QString& riga : inst.diario()) std::printf("%s\n", riga.toLocal8Bit().constData());
    if (!ok) {
        std::fprintf(stderr, "%s\n", inst.errore().toLocal8Bit().constData());
        return 1;
    }
    std::printf("Installazione demo pronta in %s\n", inst.cartella().toLocal8Bit().constData());
    return 0;
}
