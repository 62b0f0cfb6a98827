#pragma once
// Qt's own texts (the buttons and labels of the colour, file and print
// dialogs, the context menus of edits) in Italian, from the Qt translations
// installed with the system (Debian: qt6-translations-l10n).
namespace plat {

// True when the application already translates Qt's own texts (the host
// loaded a translation of its own).
bool qtTextsTranslated();

// Installs the Italian translation of Qt's own texts on the application
// unless one is there already; answers whether Qt's texts are translated
// afterwards (false when the translation files are not installed).
bool loadItalianQtTranslations();

} // namespace plat
