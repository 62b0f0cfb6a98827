// The waits of the on-screen tests against what the window manager does:
// on a private display with openbox, a window whose frame the manager
// publishes only after the window's last move.
#include <gtest/gtest.h>

#include <QWidget>
#include <QWindow>

#include "platform/ui/WindowFrame.h"
#include "testing/core/DisplayX11.h"
#include "testing/core/Schermate.h"

namespace {

testing_support::DisplayX11* g_display = nullptr;

TEST(SchermoX11, AFrameThatComesAfterTheLastMoveIsOnScreenAndHasItsPlace)
{
    ASSERT_TRUE(g_display && g_display->ok()) << (g_display ? g_display->error().toStdString() : "no display");
    QWidget w;
    w.setWindowTitle(QStringLiteral("Cornice"));
    w.resize(300, 200);
    w.show();
    ASSERT_TRUE(testing_support::AttendiFinestra(&w));
    const QMargins cornice = w.windowHandle()->frameMargins();
    ASSERT_FALSE(cornice.isNull());

    // The window moves while its frame is not published yet: the toolkit
    // takes in empty margins with the move ...
    testing_support::PubblicaCornice(&w, QMargins());
    ASSERT_TRUE(testing_support::AttendiChe([&] { return w.windowHandle()->frameMargins().isNull(); }));
    const QPoint prima = w.pos();
    w.move(prima + QPoint(40, 30));
    ASSERT_TRUE(testing_support::AttendiChe([&] { return w.pos() != prima && w.frameGeometry() == w.geometry(); }))
        << "the move did not reach the toolkit without its frame";
    // ... and the frame comes after it, as a busy manager publishes it.
    testing_support::PubblicaCornice(&w, cornice);

    EXPECT_TRUE(testing_support::AttendiFinestra(&w, 10000));
    EXPECT_EQ(plat::windowFrame(&w), w.geometry().marginsAdded(cornice));
    EXPECT_TRUE(testing_support::BoxSuSchermo(&w, 10000));
}

} // namespace

int main(int argc, char** argv) { return testing_support::EseguiSuDisplayX11(argc, argv, g_display); }
