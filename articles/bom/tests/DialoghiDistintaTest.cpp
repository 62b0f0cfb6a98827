// The quantity-by-unit dialog's conversions on the component's article, and
// pictures of the bill's dialogs.
#include <gtest/gtest.h>

#include "articles/bom/FrameMagDistinta.h"
#include "articles/bom/NomenclForm.h"
#include "framework/context/TabXForm.h"
#include "platform/format/Format.h"
#include "platform/ui/Messages.h"
#include "testing/articles/ArticoliProva.h"
#include "testing/core/Schermate.h"
#include "warehouse/data/DMWarf.h"

using namespace warf;

// Opens the quantity dialog on articles whose unit fields differ, reads the converted texts and
// the resulting Quantita, then fills two bill dialogs for pictures. Each block builds a new dialog
// on the same data module, and the article fields are written before the first one opens. The
// tests call ButtonOkClick directly, and read Quantita only after it.
TEST(InsQtaUDMForm, ConvertsSquareFeetIntoTheComponentsUnit)
{
    plat::setLibraryFormats();
    testing_support::ArticoliProva a;
    a.exec("INSERT INTO TABX (CODICE, NOME, TESTO) VALUES (GEN_ID(CODICETABXCOUNTER,1), 'AbilitaConvMLHInfo4', '1')");
    a.aggiungiArticolo("PELLE", "", "C", "Pelle");
    a.aggiungiArticolo("NASTRO", "", "C", "Nastro");
    a.exec("UPDATE ANAMAG SET UDM='mq', INFO3='sf' WHERE CODICE='PELLE'");
    a.exec("UPDATE ANAMAG SET UDM='M', INFO3='SF', INFO4=150 WHERE CODICE='NASTRO'");
    auto** slot = a.modulo();
    TDataModuleWarf* dm = a.dm(slot);
    {
        TInsQtaUDMForm d(nullptr, dm, "PELLE", "XL", "");
        // INFO3 is stored as "sf" in lower case, and the button shows it in upper case.
        EXPECT_EQ(d.ButtonPers1->text(), "SF");
        d.EditQta1->setText("100");
        EXPECT_EQ(d.EditQta2->text(), "9,00");
        d.ButtonOkClick();
        EXPECT_DOUBLE_EQ(d.Quantita, 9.0);
        // Text that is not a number gives "NA", and OK then sets Quantita to -1 in place of the
        // 9.0 left by the first click.
        d.EditQta1->setText("abc");
        EXPECT_EQ(d.EditQta2->text(), "NA");
        d.ButtonOkClick();
        EXPECT_EQ(d.Quantita, -1);
    }
    {
        TInsQtaUDMForm d(nullptr, dm, "NASTRO", "", "10");
        // With INFO4 at 150, 10 M make 10 x 1,50 = 15,00, and 15 x 11,11 = 166,65.
        EXPECT_EQ(d.EditQta1->text(), "166,65");
        EXPECT_EQ(d.EditQta2->text(), "15,00");
        EXPECT_EQ(d.EditQta4->text(), "10,00");
        d.ButtonOkClick();
        EXPECT_DOUBLE_EQ(d.Quantita, 10.0);
        testing_support::saveScreenshot(&d, "InsQtaUDMForm");
    }
    {
        // Any other article: a plain quantity under its unit.
        TInsQtaUDMForm d(nullptr, dm, "SEDIA", "", "2,5");
        EXPECT_TRUE(d.EditQta2->isHidden());
        d.ButtonOkClick();
        EXPECT_DOUBLE_EQ(d.Quantita, 2.5);
    }
}

TEST(DialoghiDistinta, Pictures)
{
    testing_support::ArticoliProva a;
    auto** slot = a.modulo();
    TDistintaMoltiplicaForm m;
    new QTreeWidgetItem(m.ListView1, {"MAGLIA", "S", "2"});
    new QTreeWidgetItem(m.ListView1, {"MAGLIA", "M", "0"});
    EXPECT_EQ(m.windowTitle(), "DistintaMoltiplicaForm");
    testing_support::saveScreenshot(&m, "DistintaMoltiplicaForm");
    TNomenclForm n(nullptr, a.dm(slot), a.sql("SELECT ID FROM ANAMAG WHERE CODICE='TAVOLO'"));
    // This test writes no rows for TAVOLO: the two come with the fixture's archive.
    EXPECT_EQ(n.GridDistint->rowCount(), 2);
    testing_support::saveScreenshot(&n, "NomenclForm");
}
