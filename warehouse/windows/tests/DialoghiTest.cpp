// The input boxes of the registers answer the keyboard as every dialog
// does: Enter presses the default button, Escape cancels.
#include <gtest/gtest.h>

#include <QKeyEvent>
#include <QLineEdit>
#include <QWindow>

#include "warehouse/windows/MagazziniForm.h"
#include "warehouse/windows/tests/Supporto.h"

using namespace warf;

namespace {

// Press and release go to the form's native window, not to a child widget, so Qt hands them to
// whichever widget has the focus, as with real typing. The form must already be shown, since
// windowHandle() is null until the native window exists.
void premi(plat::Form& f, int tasto)
{
    QKeyEvent p(QEvent::KeyPress, tasto, Qt::NoModifier);
    QApplication::sendEvent(f.windowHandle(), &p);
    QKeyEvent r(QEvent::KeyRelease, tasto, Qt::NoModifier);
    QApplication::sendEvent(f.windowHandle(), &r);
}

TEST(DialoghiRegistri, EnterOnNewWarehouseCreatesItEscapeCancels)
{
    prova::Installazione i;
    plat::ScriptedMessages msgs;
    auto w = std::make_unique<TMagazziniForm>(i.modulo());
    w->show();
    prova::processaEventi();
    struct Caso { int tasto; QString conteggio; };
    // The passes share one database, so the counts add up: Escape leaves 0, Return makes 1, Escape
    // leaves it at 1, the keypad's Enter makes 2.
    for (const Caso& c : {Caso{Qt::Key_Escape, QStringLiteral("0")}, Caso{Qt::Key_Return, QStringLiteral("1")},
                          Caso{Qt::Key_Escape, QStringLiteral("1")}, Caso{Qt::Key_Enter, QStringLiteral("2")}}) {
        QStringList titoli;
        plat::ModalDriver driver([&](plat::Form& f) {
            titoli << f.caption();
            auto* e = f.findChild<QLineEdit*>(QStringLiteral("EditValore"));
            ASSERT_NE(e, nullptr);
            e->setFocus();
            e->setText(QStringLiteral("Centrale"));
            premi(f, c.tasto);
        });
        w->ButtonNuovoClick();
        EXPECT_EQ(titoli, QStringList{QStringLiteral("Nuovo magazzino")});
        EXPECT_EQ(i.sql(QStringLiteral("SELECT COUNT(*) FROM MAGAZZINI")), c.conteggio) << c.tasto;
    }
    // Each confirming key made its own row; two warehouses may carry the same description.
    EXPECT_EQ(i.sql(QStringLiteral("SELECT LIST(DESCRIZIONE) FROM MAGAZZINI")), QStringLiteral("Centrale,Centrale"));
    EXPECT_TRUE(msgs.texts().isEmpty()) << msgs.texts().join(QLatin1Char('|')).toStdString();
}

} // namespace
