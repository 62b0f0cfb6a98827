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
#include "testing/core/DisplayX11.h"
#include "testing/core/Schermate.h"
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

// Waits until the window manager has framed the window, its frame stands
// at `dove` when given, and it stays where it is over a few looks.
void attendiCornice(QWidget* w, std::optional<QPoint> dove = std::nullopt)
{
    QElapsedTimer t;
    t.start();
    while (t.elapsed() < 10000 &&
           (w->frameGeometry() == w->geometry() || (dove && w->frameGeometry().topLeft() != *dove)))
        attendi(20);
    QRect prima;
    for (int ferme = 0; t.elapsed() < 10000 && ferme < 3; ferme = w->frameGeometry() == prima ? ferme + 1 : 0) {
        prima = w->frameGeometry();
        attendi(40);
    }
}

// Waits until the closed window has freed itself.
void attendiLiberata(const QPointer<TFinestraModulo>& finestra)
{
    QElapsedTimer t;
    t.start();
    while (finestra && t.elapsed() < 10000) attendi(10);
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
        attendiCornice(w, meta);
        const QRect lasciata = w->frameGeometry();
        EXPECT_EQ(lasciata.topLeft(), meta) << "round " << volta;
        const QSize cliente = w->size();
        w->close();
        attendiLiberata(finestra);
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
    attendiLiberata(finestra);
    w = apri();
    ASSERT_TRUE(w);
    EXPECT_EQ(w->frameGeometry().topLeft(), qui);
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
    EXPECT_TRUE(schermo.contains(w->frameGeometry().topLeft())) << w->frameGeometry().y();
    EXPECT_GE(w->frameGeometry().top(), schermo.top());
    EXPECT_EQ(w->frameGeometry().left(), 300);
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
        attendiCornice(w);
        const QRect schermo = w->screen()->availableGeometry();
        EXPECT_TRUE(schermo.contains(w->frameGeometry()))
            << w->frameGeometry().x() << "," << w->frameGeometry().y() << " " << w->frameGeometry().width() << "x"
            << w->frameGeometry().height();
        w->close();
        attendiLiberata(finestra);
    }
}

} // namespace

int main(int argc, char** argv) { return testing_support::EseguiSuDisplayX11(argc, argv, g_display); }
