#include "testing/core/Schermata.h"

#include <QApplication>
#include <QDir>
#include <QWidget>

namespace testing_support {

QString SalvaSchermata(QWidget* finestra, const QString& nome)
{
    const QString bin = qEnvironmentVariable("WARF_BIN_DIR");
    if (bin.isEmpty() || !finestra) return QString();
    const QString cartella = QDir(bin).absoluteFilePath(QStringLiteral("../screenshots"));
    QDir().mkpath(cartella);
    for (int i = 0; i < 5; ++i) {
        QApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        QApplication::processEvents();
    }
    const QString percorso = cartella + QLatin1Char('/') + nome + QStringLiteral(".png");
    return finestra->grab().save(percorso) ? percorso : QString();
}

} // namespace testing_support
