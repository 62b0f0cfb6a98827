// Window positions under a real window manager: this test program starts
// its own X display (Xvfb) with openbox and runs on it, since only there
// does a window have a frame placed by the window manager. It fails, naming
// what to install, when the two cannot start.
#include <gtest/gtest.h>

#include <QApplication>
#include <QElapsedTimer>
#include <QPointer>
#include <QScreen>
#include <QWindow>
#include <memory>
#include <optional>

#include "framework/entry/Apertura.h"
#include "platform/format/Format.h"
#include "platform/ui/Messages.h"
#include "platform/ui/WindowFrame.h"
#include "testing/core/DisplayX11.h"
#include "testing/core/Schermate.h"
#include "testing/core/TestProcess.h"
#include "testing/fw/TestInstallation.h"

using namespace warf;
using testing_support::TestInstallation;

// A point in a failure's message.
void PrintTo(const QPoint& p, std::ostream* os) { *os << p.x() << "," << p.y(); }

namespace {

testing_support::DisplayX11* g_display = nullptr;

class TFinestraPosizione : public TFinestraModulo {
public:
    explicit TFinestraPosizione(TDataModuleBase** slot) : TFinestraModulo(slot)
    {
        CodiceProgetto = 200;
        CodiceSituazione = 41;
        ImpostaTitolo(QStringLiteral("Posizione"));
        resize(420, 260);
    }
};

void attendi(int ms)
{
    QElapsedTimer t;
    t.start();
    while (t.elapsed() < ms) {
        QApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        QApplication::processEvents(QEventLoop::AllEvents, 10);
    }
}

// Waits until the window manager has framed the window, its frame (as the
// window system reads it) stands at `dove` when given, and it stays where it
// is over a few looks. False after 10 s.
bool attendiCornice(QWidget* w, std::optional<QPoint> dove = std::nullopt)
{
    QElapsedTimer t;
    t.start();
    QRect prima;
    for (int ferme = 0; ferme < 3;) {
        if (t.elapsed() > 10000) return false;
        attendi(40);
        const QRect r = plat::windowFrame(w);
        const bool pronta = !plat::windowFrameMargins(w).isNull() && (!dove || r.topLeft() == *dove);
        ferme = pronta && r == prima ? ferme + 1 : 0;
        prima = r;
    }
    return true;
}

// Waits until the closed window has freed itself.
void attendiLiberata(const QPointer<TFinestraModulo>& finestra)
{
    QElapsedTimer t;
    t.start();
    while (finestra && t.elapsed() < 10000) attendi(10);
}

// The order a loaded machine brings: the window manager moves the window
// (its frame's top left corner to `dove`) while the margins it publishes
// for the frame are empty, the toolkit takes the move in with them, and the
// margins come afterwards. The widget's copy of the frame then stays empty.
void spostaConCorniceDopo(QWidget* w, const QMargins& cornice, const QPoint& dove)
{
    testing_support::PubblicaCornice(w, QMargins());
    ASSERT_TRUE(testing_support::AttendiChe([&] { return plat::windowFrameMargins(w).isNull(); }));
    const QPoint interno = dove + QPoint(cornice.left(), cornice.top());
    ASSERT_NE(w->geometry().topLeft(), interno) << "a move that takes the window elsewhere";
    testing_support::SpostaDalGestore(w, dove);
    ASSERT_TRUE(testing_support::AttendiChe([&] { return w->geometry().topLeft() == interno; }))
        << "the manager's move did not reach the window: " << w->geometry().x() << "," << w->geometry().y();
    // Whatever else the manager sends for the move comes in first.
    attendi(50);
    testing_support::PubblicaCornice(w, cornice);
    ASSERT_TRUE(testing_support::AttendiChe([&] { return plat::windowFrameMargins(w) == cornice; }));
    testing_support::ProcessaEventi();
    ASSERT_EQ(w->frameGeometry(), w->geometry()) << "the widget took the frame in";
}

class PosizioniSchermo : public ::testing::Test {
protected:
    void SetUp() override
    {
        ASSERT_TRUE(g_display && g_display->ok())
            << "no X display with a window manager: "
            << (g_display ? g_display->error().toStdString() : std::string("not started"));
        utente = inst.addUser(QStringLiteral("mario"));
    }

    TFinestraModulo* apri()
    {
        AperturaFinestra a;
        a.creaDataModule = [](TTabXForm** slot) { return new TDataModuleBase(slot); };
        a.creaFinestra = [this](TDataModuleBase** slot) {
            auto* w = new TFinestraPosizione(slot);
            finestra = w;
            return w;
        };
        finestra = nullptr;
        EseguiApertura(utente, inst.addWindowLog(utente), a);
        if (finestra) EXPECT_TRUE(attendiCornice(finestra)) << "the window manager framed the window";
        return finestra;
    }

    TestInstallation inst;
    int utente = 0;
    QPointer<TFinestraModulo> finestra;
    plat::ScriptedMessages msgs;
};

TEST_F(PosizioniSchermo, AWindowReopensWhereItWasLeftFiveTimes)
{
    TFinestraModulo* w = apri();
    ASSERT_TRUE(w);
    for (int volta = 1; volta <= 5; ++volta) {
        // The user moves the window, closes it and opens it again.
        const QPoint meta(200 + 37 * volta, 150 + 23 * volta);
        w->move(meta);
        EXPECT_TRUE(attendiCornice(w, meta)) << "round " << volta;
        const QRect lasciata = plat::windowFrame(w);
        EXPECT_EQ(lasciata.topLeft(), meta) << "round " << volta;
        const QSize cliente = w->size();
        w->close();
        attendiLiberata(finestra);
        ASSERT_FALSE(finestra) << "the window freed itself";
        w = apri();
        ASSERT_TRUE(w);
        EXPECT_EQ(plat::windowFrame(w).topLeft(), lasciata.topLeft()) << "round " << volta;
        EXPECT_EQ(w->size(), cliente) << "round " << volta;
        EXPECT_EQ(inst.companyScalar(QStringLiteral("SELECT POSX || ',' || POSY FROM STOPOS1 WHERE CODICESITUAZIONE = 41")),
                  QStringLiteral("%1,%2").arg(lasciata.x()).arg(lasciata.y()));
    }
    // Reopened without moving: nothing to write, and it stays put.
    const QPoint qui = plat::windowFrame(w).topLeft();
    w->close();
    attendiLiberata(finestra);
    w = apri();
    ASSERT_TRUE(w);
    EXPECT_EQ(plat::windowFrame(w).topLeft(), qui);
    w->close();
    attendiLiberata(finestra);
    EXPECT_TRUE(msgs.texts().isEmpty()) << msgs.texts().join(QLatin1Char('|')).toStdString();
}

TEST_F(PosizioniSchermo, APositionAboveTheScreenOpensOnTheScreen)
{
    inst.companyExec(QStringLiteral("INSERT INTO STOPOS1 (CODICEPROGETTO, CODICESITUAZIONE, CODICEUTENTE, POSX, POSY, DIMX, "
                                    "DIMY) VALUES (200, 41, %1, 300, -250, 420, 260)")
                         .arg(utente));
    TFinestraModulo* w = apri();
    ASSERT_TRUE(w);
    const QRect schermo = w->screen()->availableGeometry();
    EXPECT_TRUE(schermo.contains(plat::windowFrame(w).topLeft())) << plat::windowFrame(w).y();
    EXPECT_GE(plat::windowFrame(w).top(), schermo.top());
    EXPECT_EQ(plat::windowFrame(w).left(), 300);
    EXPECT_EQ(w->size(), QSize(420, 260));
    w->close();
    attendiLiberata(finestra);
    // Closing stores where it stood, on the screen.
    EXPECT_EQ(inst.companyScalar(QStringLiteral("SELECT POSY FROM STOPOS1 WHERE CODICESITUAZIONE = 41")),
              QString::number(schermo.top()));
}

TEST_F(PosizioniSchermo, AWindowOpensWholeInsideTheScreensAvailableArea)
{
    const struct {
        const char* caso;
        int x, y, larghezza, altezza;
    } casi[] = {
        {"bottom row past the edge", 300, 900, 420, 260},
        {"right side past the edge", 1400, 200, 420, 260},
        {"taller than the screen", 100, 0, 420, 1400},
    };
    for (const auto& c : casi) {
        SCOPED_TRACE(c.caso);
        inst.companyExec(QStringLiteral("DELETE FROM STOPOS1 WHERE CODICESITUAZIONE = 41"));
        inst.companyExec(QStringLiteral("INSERT INTO STOPOS1 (CODICEPROGETTO, CODICESITUAZIONE, CODICEUTENTE, POSX, POSY, "
                                        "DIMX, DIMY) VALUES (200, 41, %1, %2, %3, %4, %5)")
                             .arg(utente)
                             .arg(c.x)
                             .arg(c.y)
                             .arg(c.larghezza)
                             .arg(c.altezza));
        TFinestraModulo* w = apri();
        ASSERT_TRUE(w);
        ASSERT_TRUE(testing_support::AttendiControlliSchermo(w));
        EXPECT_TRUE(attendiCornice(w));
        const QRect schermo = w->screen()->availableGeometry();
        EXPECT_TRUE(schermo.contains(plat::windowFrame(w)))
            << plat::windowFrame(w).x() << "," << plat::windowFrame(w).y() << " " << plat::windowFrame(w).width() << "x"
            << plat::windowFrame(w).height();
        w->close();
        attendiLiberata(finestra);
    }
}

// The frame's margins published after the window's last move: the window
// is kept inside the screen by its frame, title bar included, and its
// position is stored as the frame's, so that it reopens there round after
// round.
TEST_F(PosizioniSchermo, AFramePublishedAfterTheLastMoveIsTheOneKeptOnTheScreenAndStored)
{
    TFinestraModulo* w = apri();
    ASSERT_TRUE(w);
    const QMargins cornice = plat::windowFrameMargins(w);
    ASSERT_GT(cornice.top(), 4) << "a title bar";
    const QPoint spigolo(cornice.left(), cornice.top());
    const QRect schermo = w->screen()->availableGeometry();

    for (int volta = 1; volta <= 3; ++volta) {
        SCOPED_TRACE(volta);
        const QPoint lasciata(250 + 41 * volta, 180 + 29 * volta);
        ASSERT_NO_FATAL_FAILURE(spostaConCorniceDopo(w, cornice, lasciata));
        w->close();
        attendiLiberata(finestra);
        ASSERT_FALSE(finestra);
        EXPECT_EQ(inst.companyScalar(QStringLiteral("SELECT POSX || ',' || POSY FROM STOPOS1 WHERE CODICESITUAZIONE = 41")),
                  QStringLiteral("%1,%2").arg(lasciata.x()).arg(lasciata.y()));
        w = apri();
        ASSERT_TRUE(w);
        EXPECT_EQ(w->geometry().topLeft(), lasciata + spigolo) << "reopened with its frame where it was left";
    }

    const struct {
        const char* caso;
        int x, y, altezza;   // the frame's top left corner, the client area's height
    } casi[] = {
        {"title bar above the screen's top", 300, schermo.top() - cornice.top() / 2, 260},
        {"taller than the screen", 340, schermo.top(), schermo.height()},
    };
    for (const auto& c : casi) {
        SCOPED_TRACE(c.caso);
        // The user gives the window its size, then moves it.
        testing_support::SpostaDalGestore(w, plat::windowFrame(w).topLeft(), QSize(420, c.altezza));
        ASSERT_TRUE(testing_support::AttendiChe([&] { return w->size() == QSize(420, c.altezza); }));
        ASSERT_TRUE(attendiCornice(w));
        ASSERT_NO_FATAL_FAILURE(spostaConCorniceDopo(w, cornice, QPoint(c.x, c.y)));
        // The check the form makes once the manager has framed it.
        w->keepInsideScreen();
        EXPECT_TRUE(testing_support::AttendiChe([&] { return schermo.contains(w->geometry().marginsAdded(cornice)); }, 10000))
            << w->geometry().x() << "," << w->geometry().y() << " " << w->width() << "x" << w->height();
        EXPECT_EQ(w->geometry().top(), schermo.top() + cornice.top());
        EXPECT_EQ(w->geometry().left(), c.x + cornice.left()) << "moved up only";
    }
    w->close();
    attendiLiberata(finestra);
    EXPECT_TRUE(msgs.texts().isEmpty()) << msgs.texts().join(QLatin1Char('|')).toStdString();
}

} // namespace

int main(int argc, char** argv) { return testing_support::EseguiSuDisplayX11(argc, argv, g_display); }
