// The helpers of a window: they go before the window's own members, and
// the filters they installed go with them.
#include <gtest/gtest.h>

#include <QApplication>
#include <QFocusEvent>
#include <QLineEdit>
#include <QVBoxLayout>

#include "documents/core/editor/Aiutante.h"

using namespace warf;

namespace {

// Events the helper saw once its window's destructor had run.
int eventiDopoLaFinestra = 0;

// A window whose box (created before the helper) has the focus; its helper
// filters the box's events and reads the window's member on each.
class Finestra : public QWidget {
public:
    Finestra()
    {
        Casella = new QLineEdit(this);
        (new QVBoxLayout(this))->addWidget(Casella);
        new TFiltroAiutante(*this, Casella, [this](QObject*, QEvent* e) {
            if (distrutta_) ++eventiDopoLaFinestra;
            else if (e->type() == QEvent::FocusOut) ++Uscite;
            return false;
        });
    }
    ~Finestra() override
    {
        EliminaAiutanti(*this);
        distrutta_ = true;
    }
    QLineEdit* Casella = nullptr;
    int Uscite = 0;

private:
    bool distrutta_ = false;
};

TEST(AiutanteTest, TheHelpersGoFirstSoThatNoEventOfTheDyingBoxReachesThem)
{
    eventiDopoLaFinestra = 0;
    auto* f = new Finestra;
    f->show();
    QApplication::setActiveWindow(f);
    f->Casella->setFocus();
    QApplication::processEvents();
    ASSERT_TRUE(f->Casella->hasFocus());
    // Left to Qt, the helper would outlive the window's members and see the
    // box lose the focus as it dies.
    delete f;
    EXPECT_EQ(eventiDopoLaFinestra, 0);
}

TEST(AiutanteTest, AHelperTakesItsFiltersWithItAndLeavesTheOwnersOtherChildren)
{
    Finestra f;
    auto* altro = new QObject(&f);
    auto esce = [&] {
        QFocusEvent e(QEvent::FocusOut);
        QApplication::sendEvent(f.Casella, &e);
    };
    esce();
    EXPECT_EQ(f.Uscite, 1);
    EliminaAiutanti(f);
    esce();
    EXPECT_EQ(f.Uscite, 1) << "the filter left with its helper";
    EXPECT_TRUE(f.findChildren<TAiutante*>().isEmpty());
    EXPECT_EQ(altro->parent(), &f);
}

} // namespace
