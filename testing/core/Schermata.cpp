/*
 * Saves a widget's picture after showing it and running its events, so that it is laid out first.
 */
#include "testing/core/Schermata.h"

#include <QApplication>
#include <QDir>
#include <QWidget>

namespace testing_support {

void ProcessaEventi()
{
    for (int i = 0; i < 5; ++i) {
        // Called explicitly because processEvents() by itself leaves deferred deletes queued when
        // they were posted at this loop level.
        QApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        QApplication::processEvents();
    }
}

void SalvaSchermata(QWidget* w, const QString& nome)
{
    const QString bin = qEnvironmentVariable("WARF_BIN_DIR");
    if (bin.isEmpty()) return;
    const QString cartella = QDir(bin).absoluteFilePath(QStringLiteral("../screenshots"));
    QDir().mkpath(cartella);
    w->show();
    ProcessaEventi();
    w->grab().save(cartella + QStringLiteral("/") + nome + QStringLiteral(".png"));
}

} // namespace testing_support
