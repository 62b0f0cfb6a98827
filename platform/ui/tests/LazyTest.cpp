// An element built when first needed: by the first code that asks for it, or by
// the first show of its page, once either way, and shown with a page already
// on screen; the steps a lower layer adds run after the owner's; a build
// that fails is tried again at the next request.
#include <gtest/gtest.h>

#include <QApplication>
#include <QLabel>
#include <QStackedWidget>
#include <QVBoxLayout>
#include <stdexcept>

#include "platform/ui/Lazy.h"

using namespace plat;

namespace {

// A window of two pages; the second page's label is built lazily, its
// preparation writes the text.
struct DuePagine {
    QStackedWidget pagine;
    QWidget* prima = new QWidget;
    QWidget* seconda = new QWidget;
    Lazy<QLabel> etichetta;
    int costruzioni = 0, preparazioni = 0;

    DuePagine()
    {
        pagine.addWidget(prima);
        pagine.addWidget(seconda);
        new QVBoxLayout(seconda);
        etichetta.setBuild(
            [this] {
                ++costruzioni;
                auto* l = new QLabel(seconda);
                seconda->layout()->addWidget(l);
                return l;
            },
            [this](QLabel& l) {
                ++preparazioni;
                // The preparation reaches the element through the holder.
                etichetta->setText(QStringLiteral("pronta"));
                l.setObjectName(QStringLiteral("Etichetta"));
            });
        etichetta.buildWhenShown(seconda);
    }
};

} // namespace

TEST(Lazy, BuiltOnceByTheFirstShowOfItsPageAndShownWithIt)
{
    DuePagine w;
    w.pagine.show();
    QApplication::processEvents();
    EXPECT_EQ(w.etichetta.ifBuilt(), nullptr);
    EXPECT_EQ(w.pagine.findChild<QLabel*>(), nullptr);
    w.pagine.setCurrentIndex(1);
    ASSERT_TRUE(w.etichetta.built());
    EXPECT_TRUE(w.etichetta->isVisible());
    EXPECT_EQ(w.etichetta->text(), "pronta");
    w.pagine.setCurrentIndex(0);
    w.pagine.setCurrentIndex(1);
    EXPECT_EQ(w.costruzioni, 1);
    EXPECT_EQ(w.preparazioni, 1);
}

TEST(Lazy, AShowThatNoLongerBuildsMakesNothingAndCodeStillBuildsIntoThePage)
{
    DuePagine w;
    w.etichetta.cancelBuildWhenShown();
    w.pagine.show();
    w.pagine.setCurrentIndex(1);
    QApplication::processEvents();
    EXPECT_FALSE(w.etichetta.built());
    EXPECT_EQ(w.pagine.findChild<QLabel*>(), nullptr);
    EXPECT_EQ(w.costruzioni, 0);
    // Asked by code, it is made and prepared once, and shows on its page.
    ASSERT_NE(w.etichetta.get(), nullptr);
    EXPECT_TRUE(w.etichetta->isVisible());
    EXPECT_EQ(w.etichetta->text(), "pronta");
    w.pagine.setCurrentIndex(0);
    w.pagine.setCurrentIndex(1);
    EXPECT_EQ(w.costruzioni, 1);
    EXPECT_EQ(w.preparazioni, 1);
}

TEST(Lazy, StepsAddedLaterRunAfterTheOwnersOnceBuiltAndAtOnceOnABuiltPart)
{
    DuePagine w;
    QStringList ordine;
    w.etichetta.addPrepare([&](QLabel& l) { ordine << l.text(); });
    EXPECT_TRUE(ordine.isEmpty());
    w.etichetta.get();
    EXPECT_EQ(ordine, QStringList{"pronta"});
    w.etichetta.addPrepare([&](QLabel&) { ordine << "subito"; });
    EXPECT_EQ(ordine, (QStringList{"pronta", "subito"}));
    w.etichetta.get();
    EXPECT_EQ(ordine.size(), 2);
}

TEST(Lazy, StepsAddedToTheElementsAPageBuilderAssignsRunOnceInTheirOrder)
{
    // One builder makes both labels of a page, each assigned through its
    // holder, as an editor's page builder does.
    QWidget pagina;
    Lazy<QLabel> prima, seconda;
    int costruzioni = 0;
    auto costruisci = [&]() -> QLabel* {
        ++costruzioni;
        prima = new QLabel(QStringLiteral("prima"), &pagina);
        seconda = new QLabel(QStringLiteral("seconda"), &pagina);
        return nullptr;
    };
    prima.setBuild(costruisci);
    seconda.setBuild(costruisci);
    QStringList ordine;
    prima.addPrepare([&](QLabel& l) { ordine << l.text() + QStringLiteral(" 1"); });
    seconda.addPrepare([&](QLabel& l) { ordine << l.text() + QStringLiteral(" 1"); });
    seconda.addPrepare([&](QLabel& l) { ordine << l.text() + QStringLiteral(" 2"); });
    EXPECT_TRUE(ordine.isEmpty());

    ASSERT_NE(prima.get(), nullptr);
    EXPECT_EQ(ordine, QStringList{"prima 1"});
    ASSERT_NE(seconda.get(), nullptr);
    EXPECT_EQ(ordine, (QStringList{"prima 1", "seconda 1", "seconda 2"}));
    seconda.addPrepare([&](QLabel& l) { ordine << l.text() + QStringLiteral(" 3"); });
    prima.get();
    seconda.get();
    EXPECT_EQ(ordine, (QStringList{"prima 1", "seconda 1", "seconda 2", "seconda 3"}));
    EXPECT_EQ(costruzioni, 1);
}

TEST(Lazy, BuiltByTheFirstCodeThatAsksAndHiddenWithItsPage)
{
    DuePagine w;
    w.pagine.show();
    QLabel* l = w.etichetta;   // the conversion builds as the arrow does
    ASSERT_NE(l, nullptr);
    EXPECT_EQ(l->text(), "pronta");
    EXPECT_FALSE(l->isVisible());
    EXPECT_EQ(w.pagine.findChild<QLabel*>(QStringLiteral("Etichetta")), l);
    w.pagine.setCurrentIndex(1);
    EXPECT_TRUE(l->isVisible());
    EXPECT_EQ(w.costruzioni, 1);
    EXPECT_EQ(w.preparazioni, 1);
}

TEST(Lazy, AFailedBuildIsTriedAgainAndAnAssignedPointerIsThePart)
{
    int tentativi = 0;
    QWidget padre;
    Lazy<QLabel> l;
    l.setBuild([&]() -> QLabel* {
        if (++tentativi == 1) throw std::runtime_error("non ancora");
        return new QLabel(&padre);
    });
    EXPECT_THROW(l.get(), std::runtime_error);
    EXPECT_FALSE(l.built());
    EXPECT_NE(l.get(), nullptr);
    EXPECT_EQ(tentativi, 2);

    QLabel subito;
    Lazy<QLabel> eager;
    eager = &subito;
    EXPECT_EQ(eager.ifBuilt(), &subito);
    Lazy<QLabel> nessuna;
    EXPECT_EQ(nessuna.get(), nullptr);
}
