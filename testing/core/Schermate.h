#pragma once
// Screenshots of windows driven by the tests, saved into
// <build>/screenshots/ (beside the test binaries' folder).
#include <QApplication>
#include <QDir>
#include <QWidget>

namespace testing_support {

inline void ProcessaEventi()
{
    for (int i = 0; i < 5; ++i) {
        QApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        QApplication::processEvents();
    }
}

inline void SalvaSchermata(QWidget* w, const QString& nome)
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
