// The import options dialog: its defaults, the options that follow each
// other (prices tick the automatic price, the table import hides the
// price options) and the table it refuses to leave without.
#include <gtest/gtest.h>

#include "documents/core/righe/TipoImportOrd.h"
#include "platform/ui/Messages.h"
#include "testing/core/Schermate.h"

using namespace warf;

TEST(ImportOptions, DefaultsAndDependentControls)
{
    TTipoImportOrdForm f;
    f.show();
    EXPECT_EQ(f.caption(), QStringLiteral("Tipo import documento"));
    EXPECT_TRUE(f.PanelModalita->isHidden());
    EXPECT_EQ(f.RadioModalita->ItemIndex(), 1);
    EXPECT_EQ(f.Modo(), TModoImportRighe::Base);
    EXPECT_TRUE(f.ComboTabella->isHidden());
    EXPECT_FALSE(f.ComboTabella->isEditable());
    EXPECT_TRUE(f.ButtonOk->isDefault());

    // The options belong to the base layout only.
    f.PanelModalita->show();
    f.RadioModalita->Voce(0)->click();
    EXPECT_TRUE(f.PanelOpzioni->isHidden());
    EXPECT_EQ(f.Modo(), TModoImportRighe::FileCliente);
    f.RadioModalita->Voce(1)->click();
    EXPECT_FALSE(f.PanelOpzioni->isHidden());

    // Prices tick the automatic price; clearing them leaves it ticked.
    f.CheckBoxImportPrezziSconti->click();
    EXPECT_TRUE(f.CheckBoxAssegnaPrezzo->isChecked());
    f.CheckBoxImportPrezziSconti->click();
    EXPECT_FALSE(f.PrezziSconti());
    EXPECT_TRUE(f.AssegnaPrezzo());

    // The table import shows the list and disables both price options.
    f.CheckImportDaTabella->click();
    EXPECT_FALSE(f.ComboTabella->isHidden());
    EXPECT_FALSE(f.CheckBoxImportPrezziSconti->isEnabled());
    EXPECT_FALSE(f.CheckBoxAssegnaPrezzo->isEnabled());
    EXPECT_EQ(f.Modo(), TModoImportRighe::Tabella);
    f.RadioModalita->Voce(0)->click();
    EXPECT_EQ(f.Modo(), TModoImportRighe::Tabella) << "the table wins over any modality";
    f.RadioModalita->Voce(1)->click();
    f.ComboTabella->addItems({QStringLiteral("ANAMAG"), QStringLiteral("RIGHEIMPORT")});
    f.ComboTabella->setCurrentIndex(1);
    testing_support::saveScreenshot(&f, QStringLiteral("TTipoImportOrdForm"));
    f.CheckImportDaTabella->click();
    EXPECT_TRUE(f.ComboTabella->isHidden());
    EXPECT_TRUE(f.CheckBoxImportPrezziSconti->isEnabled());
}

TEST(ImportOptions, TableImportStaysUntilATableIsChosen)
{
    TTipoImportOrdForm f;
    f.ComboTabella->addItems({QStringLiteral("ANAMAG"), QStringLiteral("RIGHEIMPORT")});
    f.ComboTabella->setCurrentIndex(-1);
    f.CheckImportDaTabella->click();
    plat::ScriptedMessages msg;
    int esito = -1;
    plat::ModalDriver d([&](plat::Form& w) {
        auto& g = static_cast<TTipoImportOrdForm&>(w);
        g.ButtonOk->click();
        EXPECT_EQ(g.modalResult(), plat::mrNone);
        EXPECT_TRUE(g.isVisible());
        g.ComboTabella->setCurrentIndex(1);
        g.ButtonOk->click();
    });
    esito = f.showModal();
    EXPECT_EQ(esito, plat::mrOk);
    EXPECT_EQ(msg.texts(), QStringList{QStringLiteral("Selezionare la tabella da cui importare le righe")});
    EXPECT_EQ(f.Tabella(), QStringLiteral("RIGHEIMPORT"));
}
