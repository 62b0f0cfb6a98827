// The alternative wordings of the components: the blocks in the notes, the
// dialog on a real archive, and the two "Nomenclature" buttons.
#include <gtest/gtest.h>

#include "articles/bom/NomenclForm.h"
#include "articles/register/MagForm.h"
#include "framework/context/TabXForm.h"
#include "platform/ui/Messages.h"
#include "testing/articles/ArticoliProva.h"
#include "warehouse/data/DMWarf.h"

using namespace warf;

// Checks the two text functions without an archive: ScriviDescAltComp puts the wordings into a
// note, LeggiDescAltComp gets them out.
TEST(NomenclForm, BlocksWrittenAndReadBack)
{
    const QString b1 = "<DescAltComp>VITE M6;Vite a brugola</DescAltComp>";
    const QString b2 = "<DescAltComp>DADO M6;Dado</DescAltComp>";
    // In order: blocks go after the text, each behind a \r; writing the same wordings again
    // replaces the blocks and does not double them; empty wordings remove the blocks with their
    // \r; an empty note gets no leading \r.
    struct Caso {
        QString nota;
        std::vector<std::pair<QString, QString>> diciture;
        QString attesa;
    } casi[] = {
        {"Nota", {{"VITE M6", "Vite a brugola"}, {"DADO M6", "Dado"}}, "Nota\r" + b1 + "\r" + b2},
        {"Nota\r" + b1 + "\r" + b2, {{"VITE M6", "Vite a brugola"}, {"DADO M6", "Dado"}}, "Nota\r" + b1 + "\r" + b2},
        {"Nota\r" + b1 + "\r" + b2, {{"VITE M6", ""}, {"DADO M6", ""}}, "Nota"},
        {"", {{"VITE M6", "a;b"}}, "<DescAltComp>VITE M6;a;b</DescAltComp>"},
    };
    for (const Caso& c : casi) EXPECT_EQ(ScriviDescAltComp(c.nota, c.diciture), c.attesa) << c.nota.toStdString();
    // The input mixes good and broken blocks: one with two semicolons, one with none, a closing
    // tag too many and an opening tag never closed. Only VITE M6 and DADO M6 may come out.
    const auto letti = LeggiDescAltComp("x<DescAltComp>VITE M6;a;b</DescAltComp><DescAltComp>NOSEMI</DescAltComp>" + b2 +
                                        "</DescAltComp>dopo<DescAltComp>");
    ASSERT_EQ(letti.size(), 2u);
    // The wording is read up to the next semicolon, so "a;b" gives "a".
    EXPECT_EQ(letti[0], (std::pair<QString, QString>{"VITE M6", "a"}));
    EXPECT_EQ(letti[1], (std::pair<QString, QString>{"DADO M6", "Dado"}));
}

TEST(NomenclForm, DialogRewritesTheNotesAndTheEditButtonStopsOnAFailedSave)
{
    testing_support::ArticoliProva a;
    a.exec("INSERT INTO TABX (CODICE, NOME, TESTO) VALUES (GEN_ID(CODICETABXCOUNTER,1), 'AbilitaTagBrivon', '1')");
    // The note holds a wording for DADO M6 alone, and a space before the block; both matter for
    // the result checked below.
    a.exec("UPDATE ANAMAG SET NOTE='Nota <DescAltComp>DADO M6;Dado zincato</DescAltComp>' WHERE CODICE='TAVOLO'");
    plat::ScriptedMessages msg;
    auto** slot = a.modulo();
    std::unique_ptr<TMagForm> f(TMagForm::CreateConModulo(slot));
    ASSERT_TRUE(f->QueryMag.locate("CODICE", "TAVOLO"));
    // Declared before the driver, because its lambda writes here by reference each time a dialog
    // opens.
    QStringList diciture;
    // Runs for each modal window: it records what the dialog shows, types a wording in the first
    // row and confirms. driven() then tells whether a click opened a dialog at all.
    plat::ModalDriver driver([&](plat::Form& form) {
        auto* d = qobject_cast<TNomenclForm*>(&form);
        ASSERT_NE(d, nullptr);
        EXPECT_EQ(d->LabelProdotto->text(), "TAVOLO");
        diciture.clear();
        for (const auto& r : d->TabMemDistint()) diciture << r.Componente + "=" + r.Dicitura;
        d->GridDistint->item(0, 3)->setText("Vite");
        d->ButtonOk->click();
    });
    FrameMagEdit1_1ButtonNomenclatureClick(f.get());
    // Both components of the bill are listed in row order, and VITE M6 has an empty wording
    // because the note had no block for it.
    EXPECT_EQ(diciture, (QStringList{"VITE M6=", "DADO M6=Dado zincato"}));
    // The blocks are rebuilt in bill order, so VITE M6 now comes before DADO M6, whose wording is
    // kept. The space after "Nota" is gone.
    EXPECT_EQ(a.sql("SELECT NOTE FROM ANAMAG WHERE CODICE='TAVOLO'"),
              "Nota\r<DescAltComp>VITE M6;Vite</DescAltComp>\r<DescAltComp>DADO M6;Dado zincato</DescAltComp>");
    EXPECT_EQ(driver.driven(), 1);
    // Without a bill.
    ASSERT_TRUE(f->QueryMag.locate("CODICE", "SEDIA"));
    FrameMagEdit1_1ButtonNomenclatureClick(f.get());
    EXPECT_TRUE(msg.contains("Attenzione: l'articolo corrente non ha una distinta"));
    // The count has not moved, so for SEDIA the message came instead of the dialog.
    EXPECT_EQ(driver.driven(), 1);
    // From the edit page: a save that fails opens nothing and stays in edit.
    auto* b = f->FrameMagEdit2_1->findChild<QPushButton*>("ButtonNomenclature");
    ASSERT_NE(b, nullptr);
    EXPECT_FALSE(b->isHidden());
    ASSERT_TRUE(f->SettaPerEditazione("TAVOLO", ""));
    a.exec("CREATE EXCEPTION NO_ANAMAG 'rifiutato'");
    // Makes the save of the article fail, which the button needs before it may open the dialog.
    a.exec("CREATE TRIGGER ANAMAG_NO FOR ANAMAG BEFORE UPDATE AS BEGIN EXCEPTION NO_ANAMAG; END");
    FrameMagEdit2_1ButtonNomenclatureClick(f.get());
    EXPECT_EQ(driver.driven(), 1);
    EXPECT_NE(f->StatoEditazione(), 0);
    a.exec("DROP TRIGGER ANAMAG_NO");
    // The same click works once the trigger is gone: the save passes, the dialog opens and the
    // article is in edit again.
    FrameMagEdit2_1ButtonNomenclatureClick(f.get());
    EXPECT_EQ(driver.driven(), 2);
    EXPECT_EQ(f->StatoEditazione(), 2);
    // Ends the edit before the window is destroyed.
    f->FrameMagEdit2_1ButtonAnnullaClick();
}
