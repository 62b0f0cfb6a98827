// A field's label button is as wide as its text in its font: a text or a
// font set after the label was first laid out gives the width it needs. Its
// height is a push button's with the same text and font.
#include <gtest/gtest.h>

#include <QFontMetrics>
#include <QPushButton>
#include <QWidget>

#include "framework/ui/register/Registro.h"

using namespace warf;

TEST(EtichettaPulsante, ItsWidthFollowsItsTextAndFont)
{
    QWidget pagina;
    QPushButton* b = EtichettaPulsante(QStringLiteral("Unità vend."), nullptr, &pagina);
    auto larghezzaTesto = [&] { return b->fontMetrics().size(Qt::TextShowMnemonic, b->text()).width(); };
    const int margini = b->sizeHint().width() - larghezzaTesto();
    EXPECT_GT(margini, 0);
    EXPECT_EQ(b->minimumSizeHint(), b->sizeHint());
    struct Passo {
        const char* cosa;
        std::function<void()> cambia;
    };
    const Passo passi[] = {
        {"a longer text", [&] { b->setText(QStringLiteral("Quantità di vendita dell'articolo")); }},
        {"a shorter text", [&] { b->setText(QStringLiteral("Q.tà")); }},
        {"a mnemonic", [&] { b->setText(QStringLiteral("&Quantità")); }},
        {"a larger font", [&] {
             QFont f = b->font();
             f.setPointSizeF(f.pointSizeF() * 2);
             b->setFont(f);
         }},
        {"a bold font", [&] {
             QFont f = b->font();
             f.setBold(true);
             b->setFont(f);
         }},
        {"no text", [&] { b->setText(QString()); }},
    };
    auto altezzaPulsante = [&] {
        QPushButton rif(b->text(), &pagina);
        rif.setFlat(true);
        rif.setFont(b->font());
        return rif.sizeHint().height();
    };
    EXPECT_EQ(b->sizeHint().height(), altezzaPulsante());
    for (const Passo& p : passi) {
        const int prima = b->sizeHint().width();
        p.cambia();
        EXPECT_EQ(b->sizeHint().width(), larghezzaTesto() + margini) << p.cosa;
        EXPECT_EQ(b->sizeHint().height(), altezzaPulsante()) << p.cosa;
        EXPECT_NE(b->sizeHint().width(), prima) << p.cosa;
        EXPECT_EQ(b->minimumSizeHint(), b->sizeHint()) << p.cosa;
    }
}
