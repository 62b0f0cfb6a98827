// The waits of the on-screen tests against what the window manager does:
// on a private display with openbox, a window whose frame the manager
// publishes only after the window's last move.
#include <gtest/gtest.h>

#include <QGuiApplication>
#include <QWidget>
#include <QWindow>
#include <cstdlib>
#include <cstring>
#include <xcb/xcb.h>

#include "testing/core/DisplayX11.h"
#include "testing/core/Schermate.h"

namespace {

testing_support::DisplayX11* g_display = nullptr;

// Writes the frame's margins on the window as the manager publishes them
// (_NET_FRAME_EXTENTS: left, right, top, bottom).
void pubblicaCornice(QWidget& w, const QMargins& m)
{
    auto* x11 = qGuiApp->nativeInterface<QNativeInterface::QX11Application>();
    ASSERT_TRUE(x11) << "not on X";
    xcb_connection_t* c = x11->connection();
    const char nome[] = "_NET_FRAME_EXTENTS";
    xcb_intern_atom_reply_t* a = xcb_intern_atom_reply(c, xcb_intern_atom(c, 0, std::strlen(nome), nome), nullptr);
    ASSERT_TRUE(a);
    const uint32_t v[] = {uint32_t(m.left()), uint32_t(m.right()), uint32_t(m.top()), uint32_t(m.bottom())};
    xcb_change_property(c, XCB_PROP_MODE_REPLACE, xcb_window_t(w.winId()), a->atom, XCB_ATOM_CARDINAL, 32, 4, v);
    std::free(a);
    xcb_flush(c);
}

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
    pubblicaCornice(w, QMargins());
    ASSERT_TRUE(testing_support::AttendiChe([&] { return w.windowHandle()->frameMargins().isNull(); }));
    const QPoint prima = w.pos();
    w.move(prima + QPoint(40, 30));
    ASSERT_TRUE(testing_support::AttendiChe([&] { return w.pos() != prima && w.frameGeometry() == w.geometry(); }))
        << "the move did not reach the toolkit without its frame";
    // ... and the frame comes after it, as a busy manager publishes it.
    pubblicaCornice(w, cornice);

    EXPECT_TRUE(testing_support::AttendiFinestra(&w, 10000));
    EXPECT_EQ(testing_support::Cornice(&w), w.geometry().marginsAdded(cornice));
    EXPECT_TRUE(testing_support::BoxSuSchermo(&w, 10000));
}

} // namespace

int main(int argc, char** argv) { return testing_support::EseguiSuDisplayX11(argc, argv, g_display); }
