#include "platform/ui/QtTranslations.h"

#include <QCoreApplication>
#include <QDir>
#include <QLibraryInfo>
#include <QTranslator>

namespace plat {

bool qtTextsTranslated()
{
    // The standard "Cancel" of Qt's dialogs: any translation changes it.
    return QCoreApplication::translate("QPlatformTheme", "Cancel") != QLatin1String("Cancel");
}

bool loadItalianQtTranslations()
{
    QCoreApplication* app = QCoreApplication::instance();
    if (!app) return false;
    if (qtTextsTranslated()) return true;
    const QStringList folders{QLibraryInfo::path(QLibraryInfo::TranslationsPath),
                              QStringLiteral("/usr/share/qt6/translations")};
    for (const QString& folder : folders) {
        auto* t = new QTranslator(app);
        // "qt_it" gathers the Qt modules' catalogues; "qtbase_it" alone
        // serves when the gathering catalogue is missing.
        if (t->load(QStringLiteral("qt_it"), folder) || t->load(QStringLiteral("qtbase_it"), folder)) {
            QCoreApplication::installTranslator(t);
            if (qtTextsTranslated()) return true;
            QCoreApplication::removeTranslator(t);
        }
        delete t;
    }
    return false;
}

} // namespace plat
