#include "platform/ui/Clipboard.h"

#include <QClipboard>
#include <QGuiApplication>

namespace plat {

QString clipboardText()
{
    if (!qobject_cast<QGuiApplication*>(QCoreApplication::instance())) return QString();
    return QGuiApplication::clipboard()->text();
}

void setClipboardText(const QString& text)
{
    if (!qobject_cast<QGuiApplication*>(QCoreApplication::instance())) return;
    QGuiApplication::clipboard()->setText(text);
}

bool setClipboardImage(const QImage& image)
{
    if (image.isNull() || !qobject_cast<QGuiApplication*>(QCoreApplication::instance())) return false;
    QGuiApplication::clipboard()->setImage(image);
    return true;
}

} // namespace plat
