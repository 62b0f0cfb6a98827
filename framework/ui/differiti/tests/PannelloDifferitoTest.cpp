// A panel whose controls are made when it is first shown or first reached:
// nothing made while it stays hidden, made once either way, its controls on
// the Tab key right after it as if made with the page, and the steps other
// layers wait with (their wiring) run when the controls come.
#include <gtest/gtest.h>

#include <QApplication>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QVBoxLayout>
#include <vector>

#include "framework/ui/differiti/PannelloDifferito.h"

using namespace warf;

namespace {

// A page: a box, the deferred panel of two boxes (and a label), a box.
struct Pagina : QWidget {
    QLineEdit* Prima = nullptr;
    QLineEdit* Dopo = nullptr;
    TPannelloDifferito<>* Pannello = nullptr;
    TFrameDifferito<QLineEdit> Uno, Due;
    int Costruzioni = 0;

    explicit Pagina(bool nascosto)
    {
        auto* l = new QVBoxLayout(this);
        Prima = new QLineEdit(this);
        Prima->setObjectName(QStringLiteral("Prima"));
        l->addWidget(Prima);
        Pannello = new TPannelloDifferito<>(this, QStringLiteral("Pannello"), [this](QWidget& p) {
            ++Costruzioni;
            auto* h = new QHBoxLayout(&p);
            Uno = new QLineEdit(&p);
            Uno->setObjectName(QStringLiteral("Uno"));
            h->addWidget(new QLabel(QStringLiteral("Etichetta"), &p));
            Due = new QLineEdit(&p);
            Due->setObjectName(QStringLiteral("Due"));
            h->addWidget(Uno);
            h->addWidget(Due);
        });
        Pannello->Contiene(Uno, Due);
        if (nascosto) Pannello->hide();
        l->addWidget(Pannello);
        Dopo = new QLineEdit(this);
        Dopo->setObjectName(QStringLiteral("Dopo"));
        l->addWidget(Dopo);
    }

    // The names of the boxes the Tab key goes through, from the first.
    QStringList Tab() const
    {
        QStringList nomi;
        for (QWidget* w = Prima; w && w != this; w = w->nextInFocusChain())
            if (w->focusPolicy() & Qt::TabFocus) nomi << w->objectName();
        return nomi;
    }
};

const QStringList kOrdine{QStringLiteral("Prima"), QStringLiteral("Uno"), QStringLiteral("Due"), QStringLiteral("Dopo")};

} // namespace

TEST(PannelloDifferito, AHiddenPanelMakesNothingUntilShownThenOnceInTheTabOrderOfItsPage)
{
    Pagina p(true);
    p.show();
    QApplication::processEvents();
    EXPECT_EQ(p.Costruzioni, 0);
    EXPECT_EQ(p.Uno.Costruito(), nullptr);
    EXPECT_EQ(p.Pannello->findChild<QLineEdit*>(), nullptr);

    p.Pannello->show();
    EXPECT_EQ(p.Costruzioni, 1);
    ASSERT_NE(p.Uno.Costruito(), nullptr);
    EXPECT_TRUE(p.Uno->isVisible());
    EXPECT_TRUE(p.Due->isVisible());
    EXPECT_EQ(p.Tab(), kOrdine);

    // Hidden and shown again, nothing is made twice.
    p.Pannello->hide();
    p.Pannello->setVisible(true);
    EXPECT_EQ(p.Costruzioni, 1);
    EXPECT_EQ(p.Pannello->findChildren<QLineEdit*>().size(), 2);
}

TEST(PannelloDifferito, ReachedWhileHiddenItsControlsWaitHiddenAndTheirWiringRunsWhenTheyCome)
{
    Pagina p(true);
    p.show();
    int cablati = 0;
    p.Due.addPrepare([&](QLineEdit& e) {
        ++cablati;
        e.setText(QStringLiteral("cablata"));
    });
    EXPECT_EQ(cablati, 0);

    // Code that reaches a control makes the panel, still hidden.
    p.Uno->setText(QStringLiteral("scritta"));
    EXPECT_EQ(p.Costruzioni, 1);
    EXPECT_FALSE(p.Uno->isVisible());
    EXPECT_EQ(p.Due->text(), QStringLiteral("cablata"));
    EXPECT_EQ(cablati, 1);

    p.Pannello->show();
    EXPECT_EQ(p.Costruzioni, 1);
    EXPECT_TRUE(p.Uno->isVisible());
    EXPECT_EQ(p.Uno->text(), QStringLiteral("scritta"));
    EXPECT_EQ(p.Tab(), kOrdine);
}

// Wiring waiting on a control runs when the panel is shown, though neither
// its builder nor any code reaches the control: a button shown answers its
// click. A panel standing for one control lays it out as in its place.
TEST(PannelloDifferito, ShownWithoutBeingReachedItsControlsGetTheirWiring)
{
    QWidget pagina;
    auto* l = new QHBoxLayout(&pagina);
    TFrameDifferito<QLineEdit> campo;
    auto* pannello = new TPannelloDifferito<>(&pagina, QStringLiteral("Cella"), [&](QWidget& p) {
        auto* e = new QLineEdit(&p);
        e->setFixedHeight(17);
        campo = TPannelloDifferito<>::Occupa(p, e);
    });
    pannello->Contiene(campo);
    pannello->hide();
    l->addWidget(pannello);
    pagina.show();
    int cablati = 0;
    campo.addPrepare([&](QLineEdit& e) {
        ++cablati;
        e.setPlaceholderText(QStringLiteral("cablata"));
    });
    EXPECT_EQ(cablati, 0);
    pannello->show();
    EXPECT_EQ(cablati, 1);
    ASSERT_NE(campo.Costruito(), nullptr);
    EXPECT_EQ(campo.Costruito()->placeholderText(), QStringLiteral("cablata"));
    campo->clear();
    EXPECT_EQ(cablati, 1);
    // The panel takes the control's size policy and limits.
    EXPECT_EQ(pannello->sizePolicy(), campo->sizePolicy());
    QApplication::processEvents();
    EXPECT_EQ(pannello->maximumHeight(), 17);
    EXPECT_EQ(campo->geometry(), QRect(QPoint(0, 0), pannello->size()));
}

TEST(PannelloDifferito, APanelNeverHiddenIsMadeWithItsPageShow)
{
    Pagina p(false);
    EXPECT_EQ(p.Costruzioni, 0);
    p.show();
    EXPECT_EQ(p.Costruzioni, 1);
    EXPECT_TRUE(p.Due->isVisible());
    EXPECT_EQ(p.Tab(), kOrdine);
}
