// The radio group of the registers and dialogs: one choice at most, none
// when set so, and a click on the chosen item keeps it.
#include <gtest/gtest.h>

#include <QRadioButton>

#include "framework/ui/register/Registro.h"

using namespace warf;

TEST(GruppoScelte, AClickKeepsOneChoiceAndOnlyTheProgramClearsIt)
{
    TGruppoScelte g(QStringLiteral("Formato"), {QStringLiteral("Csv"), QStringLiteral("Excel")},
                    {QStringLiteral("0"), QStringLiteral("1")});
    const QList<QRadioButton*> voci = g.findChildren<QRadioButton*>();
    ASSERT_EQ(voci.size(), 2);
    EXPECT_EQ(g.ItemIndex(), -1);
    voci[1]->click();
    EXPECT_EQ(g.ItemIndex(), 1);
    EXPECT_EQ(g.Codice(), QStringLiteral("1"));
    // Clicking the chosen item again leaves it chosen.
    voci[1]->click();
    EXPECT_EQ(g.ItemIndex(), 1);
    voci[0]->click();
    EXPECT_EQ(g.ItemIndex(), 0);
    EXPECT_FALSE(voci[1]->isChecked());
    g.SetItemIndex(-1);
    EXPECT_EQ(g.ItemIndex(), -1);
    g.SetCodice(QStringLiteral("1"));
    EXPECT_EQ(g.ItemIndex(), 1);
}
