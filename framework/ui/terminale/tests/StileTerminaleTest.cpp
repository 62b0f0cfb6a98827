// The terminal style: the client size and its scale, the pages with their
// previous one, the error page's second button, and the scan that empties
// its field and keeps the focus.
#include <gtest/gtest.h>

#include <QApplication>
#include <QVBoxLayout>
#include <stdexcept>

#include "framework/ui/terminale/StileTerminale.h"
#include "platform/ui/Messages.h"

namespace t = warf::terminale;

namespace {

TEST(StileTerminale, ScaledClientAndPagesWithThePreviousOne)
{
    EXPECT_EQ(t::DimensioneClient(0), QSize(232, 286));
    EXPECT_EQ(t::DimensioneClient(-5), QSize(232, 286));
    // At 250 percent 232 becomes 580 and 286 becomes 715, while 0 and a negative percentage leave
    // both unscaled.
    EXPECT_EQ(t::DimensioneClient(250), QSize(580, 715));
    QWidget w;
    auto* v = new QVBoxLayout(&w);
    auto* p = new t::TPagineTerminale(&w);
    v->addWidget(p);
    for (int i = 0; i < 3; ++i) p->AggiungiPagina(new QWidget);
    // Read before ScalaFinestra, which changes the window's own font, so that the starting size is
    // still there to compare with.
    const qreal punti = w.font().pointSizeF();
    p->ScalaFinestra(&w, 200);
    EXPECT_EQ(w.size(), QSize(464, 572));
    // Equal minimum and maximum sizes show that the window is fixed, not merely resized.
    EXPECT_EQ(w.minimumSize(), w.maximumSize());
    EXPECT_DOUBLE_EQ(w.font().pointSizeF(), punti * 2);
    p->Mostra(2);
    p->Mostra(1);
    EXPECT_EQ(p->Corrente(), 1);
    EXPECT_EQ(p->Precedente(), 2);
    p->Mostra(1);
    EXPECT_EQ(p->Precedente(), 2) << "the same page again keeps the previous one";

    t::TPaginaErrore e(QStringLiteral("St. Etic."));
    e.Imposta(QStringLiteral("Messaggio"), false);
    // isHidden reads the button's own state; isVisible would be false in both cases, as the page
    // itself is never shown.
    EXPECT_TRUE(e.ButtonSecondo->isHidden());
    e.Imposta(QStringLiteral("Altro"), true);
    EXPECT_FALSE(e.ButtonSecondo->isHidden());
    EXPECT_EQ(e.LabelMessaggio->text(), "Altro");
    EXPECT_TRUE(e.LabelMessaggio->wordWrap());
}

TEST(StileTerminale, ScanHandsTheTextOverEmptiesTheFieldAndKeepsTheFocus)
{
    // Declared ahead of the scans, it collects the message that the throwing action gives rise to,
    // which is read at the end.
    plat::ScriptedMessages messaggi;
    QWidget w;
    auto* v = new QVBoxLayout(&w);
    auto* e = new QLineEdit(&w);
    auto* altro = new QLineEdit(&w);
    v->addWidget(e);
    v->addWidget(altro);
    w.show();
    QStringList letti;
    t::CollegaScansione(e, [&](const QString& s) {
        letti << s;
        altro->setFocus();
        if (s == "GUASTO") throw std::runtime_error("guasto");
    });
    // An ordinary code, an empty Enter and a code whose action throws: after each the field must
    // be empty. The signal is emitted directly, so no key event is needed.
    for (const char* s : {"ABC12", "", "GUASTO"}) {
        e->setText(s);
        emit e->returnPressed();
        EXPECT_TRUE(e->text().isEmpty());
        EXPECT_EQ(w.focusWidget(), e) << s;
    }
    EXPECT_EQ(letti, QStringList({"ABC12", "GUASTO"})) << "an empty Enter is no scan";
    ASSERT_EQ(messaggi.texts().size(), 1) << "the failure is shown, not raised";
    EXPECT_TRUE(messaggi.texts()[0].contains("guasto"));
}

} // namespace
