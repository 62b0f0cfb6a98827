// A stand-in module for the host's tests: its window openers write the
// arguments they got to the file named by WARF_PROVA_USCITA; one of them
// opens a window that closes itself shortly after.
#include <QTimer>
#include <QWidget>

#include "demo/tests/UscitaProva.h"

using prova_host::scrivi;

extern "C" {

__attribute__((visibility("default"))) int ShowProvaFormX(int utente, int idFinestra)
{
    scrivi("ShowProvaFormX " + QByteArray::number(utente) + " " + QByteArray::number(idFinestra));
    return 0;
}

__attribute__((visibility("default"))) int ShowFinestraProvaFormX(int utente, int idFinestra)
{
    scrivi("ShowFinestraProvaFormX " + QByteArray::number(utente) + " " + QByteArray::number(idFinestra));
    auto* w = new QWidget;
    w->setAttribute(Qt::WA_DeleteOnClose);
    w->setWindowTitle(QStringLiteral("Prova"));
    w->show();
    QTimer::singleShot(300, w, [w] {
        scrivi("chiusa");
        w->close();
    });
    return 0;
}

__attribute__((visibility("default"))) int ShowSelMagFormD(int utente, const char* testo)
{
    scrivi("ShowSelMagFormD " + QByteArray::number(utente) + " [" + QByteArray(testo ? testo : "<null>") + "]");
    return 0;
}

__attribute__((visibility("default"))) int AltraFunzioneProva(int, int)
{
    scrivi("AltraFunzioneProva");
    return 0;
}

}
