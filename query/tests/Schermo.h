#pragma once
// Test support of the query window: posted events run, and screenshots
// saved to the build folder's "screenshots".
#include <QApplication>
#include <QDir>
#include <QWidget>

namespace prova_query {

inline void eventi()
{
    for (int i = 0; i < 5; ++i) {
        QApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        QApplication::processEvents();
    }
}

inline void schermata(QWidget* w, const QString& nome)
{
    const QString bin = qEnvironmentVariable("WARF_BIN_DIR");
    if (bin.isEmpty()) return;
    const QString cartella = QDir(bin).absoluteFilePath(QStringLiteral("../screenshots"));
    QDir().mkpath(cartella);
    eventi();
    w->grab().save(cartella + QStringLiteral("/") + nome + QStringLiteral(".png"));
}

} // namespace prova_query
