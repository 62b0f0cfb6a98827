// The one-line input box is wide enough for its caption, which the window
// manager writes in bold beside its buttons, within the screen.
#include <gtest/gtest.h>

#include <QFontMetrics>
#include <QScreen>

#include "framework/ui/register/Registro.h"

using namespace warf;

TEST(InputQuery, TheBoxShowsItsWholeCaptionWithinTheScreen)
{
    const QString codice = QStringLiteral("KELV2012-MAGLIA-GIROCOLLO-BLU-XXL");
    const struct {
        QString titolo;
        bool intero;   // the caption fits beside the title bar's buttons
    } casi[] = {
        {QStringLiteral("Articolo A1"), true},
        {QStringLiteral("Articolo ") + codice, true},
        {QStringLiteral("Articolo %1 nel cartone %2").arg(codice, QStringLiteral("000000001234")), true},
        {QStringLiteral("Articolo ") + codice.repeated(40), false},
    };
    for (const auto& c : casi) {
        TInputQueryForm f(c.titolo, QStringLiteral("Inserire quantità"), QStringLiteral("1"));
        QFont grassetto = f.font();
        grassetto.setBold(true);
        const int testo = QFontMetrics(grassetto).horizontalAdvance(c.titolo);
        EXPECT_GE(f.width(), 320) << c.titolo.toStdString();
        EXPECT_LE(f.width(), f.screen()->availableGeometry().width()) << c.titolo.toStdString();
        if (c.intero) EXPECT_GE(f.width(), testo + 120) << c.titolo.toStdString();
    }
}
