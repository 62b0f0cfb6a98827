#include "platform/ui/QtTranslations.h"

#include <QCoreApplication>
#include <QDir>
#include <QLibraryInfo>
#include <QTranslator>

namespace plat {

namespace {

// Texts of Qt's file dialog that the installed Italian catalogue leaves in
// English (the kinds of the file dialog's "Tipo" column, named under a
// context the catalogue does not know yet).
class TestiQtMancanti : public QTranslator {
public:
    using QTranslator::QTranslator;
    bool isEmpty() const override { return false; }
    QString translate(const char* context, const char* sourceText, const char* disambiguation = nullptr,
                      int n = -1) const override
    {
        Q_UNUSED(disambiguation);
        Q_UNUSED(n);
        if (!context || !sourceText) return QString();
        struct Voce {
            const char* contesto;
            const char* testo;
            const char* italiano;
        };
        static const Voce voci[] = {
            {"QAbstractFileIconProvider", "Folder", "Cartella"},
            {"QAbstractFileIconProvider", "File Folder", "Cartella"},
            {"QAbstractFileIconProvider", "Drive", "Unità"},
            {"QAbstractFileIconProvider", "File", "File"},
            {"QAbstractFileIconProvider", "Alias", "Alias"},
            {"QAbstractFileIconProvider", "Shortcut", "Collegamento"},
            {"QAbstractFileIconProvider", "Unknown", "Sconosciuto"},
            {"QFileSystemModel", "Computer", "Computer"},
        };
        for (const Voce& v : voci)
            if (qstrcmp(context, v.contesto) == 0 && qstrcmp(sourceText, v.testo) == 0) return QString::fromUtf8(v.italiano);
        return QString();
    }
};

// Installs the missing texts once, after the catalogue (a translator
// installed later is asked first, and answers only its own few texts).
void installaTestiMancanti(QCoreApplication* app)
{
    static const char* const kNome = "warf_testiQtMancanti";
    if (app->findChild<QTranslator*>(QLatin1String(kNome), Qt::FindDirectChildrenOnly)) return;
    auto* t = new TestiQtMancanti(app);
    t->setObjectName(QLatin1String(kNome));
    QCoreApplication::installTranslator(t);
}

} // namespace

bool qtTextsTranslated()
{
    // The standard "Cancel" of Qt's dialogs: any translation changes it.
    return QCoreApplication::translate("QPlatformTheme", "Cancel") != QLatin1String("Cancel");
}

bool loadItalianQtTranslations()
{
    QCoreApplication* app = QCoreApplication::instance();
    if (!app) return false;
    if (qtTextsTranslated()) {
        installaTestiMancanti(app);
        return true;
    }
    const QStringList folders{QLibraryInfo::path(QLibraryInfo::TranslationsPath),
                              QStringLiteral("/usr/share/qt6/translations")};
    for (const QString& folder : folders) {
        auto* t = new QTranslator(app);
        // "qt_it" gathers the Qt modules' catalogues; "qtbase_it" alone
        // serves when the gathering catalogue is missing.
        if (t->load(QStringLiteral("qt_it"), folder) || t->load(QStringLiteral("qtbase_it"), folder)) {
            QCoreApplication::installTranslator(t);
            if (qtTextsTranslated()) {
                installaTestiMancanti(app);
                return true;
            }
            QCoreApplication::removeTranslator(t);
        }
        delete t;
    }
    return false;
}

} // namespace plat
