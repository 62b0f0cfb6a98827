// Window positions under a real window manager: this test program starts
// its own X display (Xvfb) with openbox and runs on it, since only there
// does a window have a frame placed by the window manager. It skips when
// the two cannot start.
#include <gtest/gtest.h>

#include <QApplication>
#include <QElapsedTimer>
#include <QPointer>
#include <QScreen>
#include <QWindow>
#include <memory>

#include "framework/entry/Apertura.h"
#include "platform/format/Format.h"
#include "platform/ui/Messages.h"
#include "testing/core/DisplayX11.h"
#include "testing/core/TestProcess.h"
#include "testing/fw/TestInstallation.h"

using namespace warf;
using testing_support::TestInstallation;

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

// Waits until the window manager has framed the window and the frame stays
// where it is.
void attendiCornice(QWidget* w)
{
    QElapsedTimer t;
    t.start();
    while (t.elapsed() < 5000 && w->frameGeometry() == w->geometry()) attendi(20);
    QRect prima;
    while (t.elapsed() < 5000 && w->frameGeometry() != prima) {
        prima = w->frameGeometry();
        attendi(150);
    }
}

class PosizioniSchermo : public ::testing::Test {
protected:
    void SetUp() override
    {
        if (!g_display || !g_display->ok())
            GTEST_SKIP() << "no X display with a window manager: "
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
        if (finestra) attendiCornice(finestra);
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
    ASSERT_NE(w->frameGeometry(), w->geometry()) << "the window manager framed the window";
    for (int volta = 1; volta <= 5; ++volta) {
        // The user moves the window, closes it and opens it again.
        const QPoint meta(200 + 37 * volta, 150 + 23 * volta);
        w->move(meta);
        attendiCornice(w);
        const QRect lasciata = w->frameGeometry();
        EXPECT_EQ(lasciata.topLeft(), meta) << "round " << volta;
        const QSize cliente = w->size();
        w->close();
        attendi(100);
        ASSERT_FALSE(finestra) << "the window freed itself";
        w = apri();
        ASSERT_TRUE(w);
        EXPECT_EQ(w->frameGeometry().topLeft(), lasciata.topLeft()) << "round " << volta;
        EXPECT_EQ(w->size(), cliente) << "round " << volta;
        EXPECT_EQ(inst.companyScalar(QStringLiteral("SELECT POSX || ',' || POSY FROM STOPOS1 WHERE CODICESITUAZIONE = 41")),
                  QStringLiteral("%1,%2").arg(lasciata.x()).arg(lasciata.y()));
    }
    // Reopened without moving: nothing to write, and it stays put.
    const QPoint qui = w->frameGeometry().topLeft();
    w->close();
    attendi(100);
    w = apri();
    ASSERT_TRUE(w);
    EXPECT_EQ(w->frameGeometry().topLeft(), qui);
    w->close();
    attendi(100);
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
    EXPECT_TRUE(schermo.contains(w->frameGeometry().topLeft())) << w->frameGeometry().y();
    EXPECT_GE(w->frameGeometry().top(), schermo.top());
    EXPECT_EQ(w->frameGeometry().left(), 300);
    EXPECT_EQ(w->size(), QSize(420, 260));
    w->close();
    attendi(100);
    // Closing stores where it stood, on the screen.
    EXPECT_EQ(inst.companyScalar(QStringLiteral("SELECT POSY FROM STOPOS1 WHERE CODICESITUAZIONE = 41")),
              QString::number(schermo.top()));
}

} // namespace

int main(int argc, char** argv) { return testing_support::EseguiSuDisplayX11(argc, argv, g_display); }
