// The note tag commands of the article register: "Tag" of the detail page
// (written at once) and of the edit page, and "< >".
#include <gtest/gtest.h>

#include <QTextCursor>

#include "articles/dialogs/FormZynTag.h"
#include "testing/core/Schermate.h"
#include "RegistroProva.h"

using namespace warf;

namespace {

// "Tag" of the detail page on the article, the editor handled by `usa`.
void tagDettaglio(Registro& r, const QString& codice, const std::function<void(TFormZynTag&)>& usa)
{
    // The article is made current first, because the button acts on the list's current row. The
    // driver has to exist before the click, since the click opens the dialog that `usa` then fills
    // and closes.
    r.vai(codice);
    // The cast is to a reference, so any other form throws std::bad_cast instead of reaching
    // `usa`.
    plat::ModalDriver d([&](plat::Form& w) { usa(dynamic_cast<TFormZynTag&>(w)); });
    r.f->FrameMagEdit1_1->ButtonTag->click();
    EXPECT_EQ(d.captions(), QStringList({"Tag note"}));
}

} // namespace

TEST(TagNote, PackingTagsAreNormalisedAndTheDetailPageStoresThemAtOnce)
{
    Registro r;
    r.a.tabx("AbilitaTagBrivon", "1");
    r.a.exec("UPDATE ANAMAG SET NOTE='free <PzPerImballo:12>' WHERE CODICE='SEDIA'");
    r.apri();
    QStringList didascalie, valori;
    tagDettaglio(r, "SEDIA", [&](TFormZynTag& z) {
        for (QPushButton* b : z.Pulsanti) didascalie << b->text();
        for (QLineEdit* e : z.Valori) valori << e->text();
        testing_support::saveScreenshot(&z, "FormZynTag");
        z.ButtonOk->click();
    });
    // ASSERT and not EXPECT, because index 13 is read just below.
    ASSERT_EQ(didascalie.size(), 14);
    EXPECT_EQ(didascalie[1], "Pz. per imballo");
    EXPECT_EQ(didascalie[13], "Immagine");
    // Fourteen values joined make thirteen commas, and 12 stands at index 1, under the "Pz. per
    // imballo" caption.
    EXPECT_EQ(valori.join(","), ",12,,,,,,,,,,,,");
    // The colon form comes back with an equals sign. The text keeps its own trailing space and the
    // tag brings a second one; the next OK must not add a third.
    EXPECT_EQ(r.q("SELECT NOTE FROM ANAMAG WHERE CODICE='SEDIA'"), "free  <PzPerImballo=12>");
    // The list was read again and stands on the article.
    EXPECT_EQ(r.f->QueryMag.fieldByName("NOTE").asString(), "free  <PzPerImballo=12>");

    // A typed quote is stored as "´"; Cancel changes nothing.
    tagDettaglio(r, "SEDIA", [](TFormZynTag& z) {
        z.Valori[1]->setText("l'altro");
        z.ButtonOk->click();
    });
    EXPECT_EQ(r.q("SELECT NOTE FROM ANAMAG WHERE CODICE='SEDIA'"), "free  <PzPerImballo=l´altro>");
    tagDettaglio(r, "SEDIA", [](TFormZynTag& z) {
        z.Valori[1]->setText("99");
        z.ButtonAnnulla->click();
    });
    EXPECT_EQ(r.q("SELECT NOTE FROM ANAMAG WHERE CODICE='SEDIA'"), "free  <PzPerImballo=l´altro>");
    EXPECT_TRUE(r.msg.texts().isEmpty()) << r.msg.texts().join("|").toStdString();
}

TEST(TagNote, WithoutPackingTagsOnlyTheEditedValuesChange)
{
    Registro r;
    // The note mixes both separators and a DESCRAGG pair, which must not be offered as a tag: only
    // A and B count below.
    r.a.exec("UPDATE ANAMAG SET NOTE='<A=1> testo <B:2> <DESCRAGG>x</DESCRAGG>' WHERE CODICE='SEDIA'");
    r.apri();
    tagDettaglio(r, "SEDIA", [](TFormZynTag& z) {
        ASSERT_EQ(z.Valori.size(), 2u);
        EXPECT_EQ(z.Pulsanti[1]->objectName(), "BB");
        EXPECT_EQ(z.Valori[1]->objectName(), "IBB");
        // Index 1 is B, the second tag in the order of the text.
        z.Valori[1]->setText("3");
        z.ButtonOk->click();
    });
    // B keeps its colon here, unlike the packing case, and the text around it stays as typed.
    EXPECT_EQ(r.q("SELECT NOTE FROM ANAMAG WHERE CODICE='SEDIA'"), "<A=1> testo <B:3> <DESCRAGG>x</DESCRAGG>");
}

TEST(TagNote, AFailedUpdateIsToldAndTheNotesStay)
{
    Registro r;
    r.a.exec("UPDATE ANAMAG SET NOTE='<A=1>' WHERE CODICE='SEDIA'");
    r.a.exec("CREATE EXCEPTION E_NOTE 'note bloccate'");
    // The trigger refuses only an UPDATE that changes the note. It is created after the setup
    // UPDATE, which it might otherwise refuse.
    r.a.exec("CREATE TRIGGER T_NOTE FOR ANAMAG BEFORE UPDATE AS BEGIN IF (NEW.NOTE<>OLD.NOTE) THEN EXCEPTION E_NOTE; END");
    r.apri();
    tagDettaglio(r, "SEDIA", [](TFormZynTag& z) {
        z.Valori[0]->setText("2");
        z.ButtonOk->click();
    });
    EXPECT_EQ(r.msg.texts(), QStringList({"Impossibile salvare i tag"}));
    EXPECT_EQ(r.q("SELECT NOTE FROM ANAMAG WHERE CODICE='SEDIA'"), "<A=1>");
    // A refused write must not move the list off the article.
    EXPECT_EQ(r.f->QueryMag.fieldByName("CODICE").asString(), "SEDIA");
}

TEST(TagNote, ReadOnlyProfileDisablesTheDetailTag)
{
    Registro r(150);
    r.apri();
    EXPECT_FALSE(r.f->FrameMagEdit1_1->ButtonTag->isEnabled());
    EXPECT_FALSE(r.f->FrameMagEdit1_1->ButtonNuovo->isEnabled());
}

TEST(TagNote, EditPageTagAndTheAdditionalDescriptionMarkers)
{
    Registro r;
    r.a.tabx("AbilitaTagRiportoNoteArt", "1");
    r.a.exec("UPDATE ANAMAG SET NOTE='riga uno' WHERE CODICE='SEDIA'");
    r.apri();
    r.vai("SEDIA");
    r.f->FrameMagEdit1_1->ButtonEdit->click();
    // The rest works on the edit page, so the test stops here if that page was not entered.
    ASSERT_EQ(r.f->StatoEditazione(), 2);
    TFrameMagEdit2& e = *r.f->FrameMagEdit2_1;
    // isVisibleTo asks whether the button would show along with its frame, whether or not the
    // window is on screen.
    EXPECT_TRUE(e.ButtonTagDescrAggNote->isVisibleTo(&e));
    QTextCursor c = e.MemoNote->textCursor();
    // Position 5 is just after "riga ", so the opening marker lands before "uno".
    c.setPosition(5);
    e.MemoNote->setTextCursor(c);
    e.ButtonTagDescrAggNote->click();
    EXPECT_EQ(e.MemoNote->toPlainText(), "riga <DESCRAGG>uno");
    EXPECT_EQ(e.MemoNote->textCursor().selectedText(), "<DESCRAGG>");
    // textCursor() returns a copy, so it is fetched again after the insertion; setPosition then
    // drops the selection left on the marker.
    c = e.MemoNote->textCursor();
    // 18 is the end of the text: 5 characters, 10 of the marker and 3 of "uno".
    c.setPosition(18);
    e.MemoNote->setTextCursor(c);
    e.ButtonTagDescrAggNote->click();
    EXPECT_EQ(e.MemoNote->toPlainText(), "riga <DESCRAGG>uno</DESCRAGG>");
    EXPECT_EQ(e.MemoNote->textCursor().selectedText(), "</DESCRAGG>");
    // With both markers present a third click only shows the message.
    e.ButtonTagDescrAggNote->click();
    EXPECT_EQ(r.msg.texts(), QStringList({"Tag già inseriti"}));
    EXPECT_EQ(e.MemoNote->toPlainText(), "riga <DESCRAGG>uno</DESCRAGG>");

    // Replacing the whole text also removes the markers inserted above.
    e.MemoNote->setPlainText("x <Colore:Rosso>");
    {
        plat::ModalDriver d([](plat::Form& w) {
            auto& z = dynamic_cast<TFormZynTag&>(w);
            z.Valori[0]->setText("Blu");
            z.ButtonOk->click();
        });
        e.ButtonTagClick();
    }
    EXPECT_EQ(e.MemoNote->toPlainText(), "x <Colore:Blu>");
    // Nothing is written until the article is stored.
    EXPECT_EQ(r.q("SELECT NOTE FROM ANAMAG WHERE CODICE='SEDIA'"), "riga uno");
    // Leaves the edit page without storing, before the register is destroyed.
    e.ButtonAnnulla->click();
}
