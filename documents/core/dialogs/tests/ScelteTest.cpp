/*
 * Runs the choice dialogs and checks their entries, the choice set at the start and the result of
 * each way out. Two of the forms go through one table as TSceltaBase pointers, so the same steps
 * cover both. TDDTDuplicaForm has its own test, because its second choice switches on a quantity
 * field that Ok then requires.
 */
#include <gtest/gtest.h>

#include <QApplication>
#include <QKeyEvent>

#include "documents/core/dialogs/Scelte.h"
#include "platform/ui/Messages.h"
#include "testing/core/Schermate.h"

using namespace warf;

TEST(Choices, FirstChoiceAtStartOkAndCancelGiveTheirResults)
{
    TTipoNDDTForm tipo;
    TOrdinaRigheForm ordina;
    const struct { TSceltaBase* f; const char* caption; const char* nome; QStringList scelte; } casi[] = {
        {&tipo, "Tipo DDT", "TTipoNDDTForm", {QStringLiteral("DDT Standard"), QStringLiteral("Lista di prelievo")}},
        {&ordina, "Tipo ordinamento", "TOrdinaRigheForm",
         {QStringLiteral("Codice - Estensione"), QStringLiteral("Codice articolo 2")}},
    };
    for (const auto& c : casi) {
        EXPECT_EQ(c.f->caption(), QString::fromLatin1(c.caption));
        EXPECT_EQ(c.f->ItemIndex(), 0);
        for (int i = 0; i < c.scelte.size(); ++i) EXPECT_EQ(c.f->Scelta(i)->text(), c.scelte[i]);
        testing_support::saveScreenshot(c.f, QString::fromLatin1(c.nome));
        c.f->hide();
        // Moved off the initial choice before opening, so that ItemIndex() 1 afterwards shows that
        // neither opening nor Return resets it.
        c.f->Scelta(1)->setChecked(true);
        plat::ModalDriver ok([](plat::Form& f) {
            QKeyEvent invio(QEvent::KeyPress, Qt::Key_Return, Qt::NoModifier);
            // Sent to the form and not to a child, so the form itself has to turn Return into Ok.
            QApplication::sendEvent(&f, &invio);
        });
        EXPECT_EQ(c.f->showModal(), plat::mrOk) << c.caption;
        EXPECT_EQ(c.f->ItemIndex(), 1);
        plat::ModalDriver no([](plat::Form& f) { static_cast<TSceltaBase&>(f).ButtonCancel->click(); });
        EXPECT_EQ(c.f->showModal(), plat::mrCancel) << c.caption;
    }
}

TEST(Choices, SplitNeedsAQuantityAndKeepsItDisabledWhenLeft)
{
    TDDTDuplicaForm f;
    EXPECT_EQ(f.caption(), QStringLiteral("Duplica/Splitta"));
    EXPECT_FALSE(f.EditQuantita->isEnabled());
    EXPECT_TRUE(f.EditQuantita->isReadOnly());
    EXPECT_FALSE(f.LabelQuantita->isEnabled());
    plat::ScriptedMessages msg;
    plat::ModalDriver d([&](plat::Form&) {
        f.Scelta(1)->setChecked(true);
        EXPECT_TRUE(f.EditQuantita->isEnabled());
        EXPECT_FALSE(f.EditQuantita->isReadOnly());
        EXPECT_TRUE(f.LabelQuantita->isEnabled());
        // Ok with an empty quantity gives a message, leaves the form open and stores no result.
        f.ButtonOk->click();
        EXPECT_TRUE(f.isVisible());
        EXPECT_TRUE(msg.contains(QStringLiteral("Devi impostare una quantità da splittare")));
        EXPECT_EQ(f.modalResult(), plat::mrNone);
        f.EditQuantita->setText(QStringLiteral("0"));
        testing_support::saveScreenshot(&f, QStringLiteral("TDDTDuplicaForm"));
        f.ButtonOk->click();  // the caller judges the value
    });
    EXPECT_EQ(f.showModal(), plat::mrOk);
    EXPECT_EQ(f.ItemIndex(), 1);
    EXPECT_EQ(f.EditQuantita->text(), QStringLiteral("0"));
    // Going back to the first choice disables the field but keeps its "0", so ItemIndex() has to
    // be read to know whether the quantity counts.
    f.Scelta(0)->setChecked(true);
    EXPECT_EQ(f.EditQuantita->text(), QStringLiteral("0"));
    EXPECT_FALSE(f.EditQuantita->isEnabled());
    EXPECT_TRUE(f.EditQuantita->isReadOnly());
    EXPECT_FALSE(f.LabelQuantita->isEnabled());
    // Duplicate needs no quantity.
    f.EditQuantita->clear();
    plat::ModalDriver ok([](plat::Form& x) { static_cast<TDDTDuplicaForm&>(x).ButtonOk->click(); });
    // An empty quantity was refused with the second choice; mrOk here shows that the check depends
    // on the choice.
    EXPECT_EQ(f.showModal(), plat::mrOk);
}
