#include <gtest/gtest.h>

#include <QColorDialog>
#include <QCoreApplication>
#include <QDir>
#include <QFileIconProvider>
#include <QFileInfo>
#include <QPushButton>

#include "framework/entry/Apertura.h"
#include "platform/ui/Messages.h"
#include "platform/ui/QtTranslations.h"
#include "testing/fw/TestInstallation.h"

using namespace warf;

namespace {

// The first export loads Qt's Italian texts when the host loaded none: the
// colour dialog's buttons then read in Italian.
TEST(TraduzioniQt, TheFirstExportMakesQtsDialogsItalian)
{
    testing_support::TestInstallation inst;
    const int u = inst.addUser(QStringLiteral("mario"));
    plat::ScriptedMessages msgs;
    AperturaFinestra a;
    a.creaDataModule = [](TTabXForm** slot) { return new TDataModuleBase(slot); };
    a.creaFinestra = [](TDataModuleBase** slot) { return new TFinestraModulo(slot); };
    a.apertaDaHost = false;
    a.modale = true;
    a.liberaDopoModale = true;
    plat::ModalDriver driver([](plat::Form& f) { f.setModalResult(plat::mrOk); });
    EseguiApertura(u, inst.addWindowLog(u), a);
    ASSERT_TRUE(plat::qtTextsTranslated()) << "qt6-translations-l10n installed?";

    QColorDialog d;
    d.setOption(QColorDialog::DontUseNativeDialog);
    QStringList testi;
    for (QPushButton* b : d.findChildren<QPushButton*>()) testi << b->text();
    EXPECT_TRUE(testi.contains(QStringLiteral("Annulla"))) << testi.join(QLatin1Char('|')).toStdString();
    EXPECT_FALSE(testi.contains(QStringLiteral("Cancel")));
    EXPECT_FALSE(testi.contains(QStringLiteral("&Cancel")));
}

} // namespace

namespace {

// The kinds in the file dialog's "Tipo" column, which the installed Italian
// catalogue leaves in English, read in Italian too.
TEST(TraduzioniQt, FileDialogKindsAreItalian)
{
    ASSERT_TRUE(plat::loadItalianQtTranslations()) << "qt6-translations-l10n installed?";
    QFileIconProvider tipi;
    EXPECT_EQ(tipi.type(QFileInfo(QDir::tempPath())), QStringLiteral("Cartella"));
    // Loading again adds nothing and keeps the catalogue's own texts.
    ASSERT_TRUE(plat::loadItalianQtTranslations());
    EXPECT_EQ(tipi.type(QFileInfo(QDir::tempPath())), QStringLiteral("Cartella"));
    EXPECT_EQ(QCoreApplication::translate("QPlatformTheme", "Cancel"), QStringLiteral("Annulla"));
}

} // namespace
