#include "testing/core/Schermate.h"

#include <QApplication>
#include <QDir>
#include <QWidget>

namespace testing_support {

void ProcessaEventi()
{
    for (int i = 0; i < 5; ++i) {
        QApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        QApplication::processEvents();
    }
}

QString saveScreenshot(QWidget* w, const QString& name)
{
    const QString bin = qEnvironmentVariable("WARF_BIN_DIR");
    if (bin.isEmpty() || !w) return QString();
    const QString folder = QDir(bin).absoluteFilePath(QStringLiteral("../screenshots"));
    QDir().mkpath(folder);
    w->show();
    ProcessaEventi();
    const QString file = folder + QStringLiteral("/") + name + QStringLiteral(".png");
    return w->grab().save(file) ? file : QString();
}

} // namespace testing_support
