// The receipt's row bar: its thirteen commands enabled and disabled
// together, Chiudi alone left to a read-only receipt, the barcode panel
// hidden at start.
#include <gtest/gtest.h>

#include <QApplication>

#include "documents/receipts/rows/FrameCorrispTestoButton.h"

using namespace warf;

namespace {

TEST(BarraRigheCorrisp, CommandsFollowTogetherAndReadOnlyLeavesOnlyClose)
{
    TFrameCorrispTestoButton barra;
    // Comandi() fixes the order too: the captions are compared as one list below, so adding,
    // dropping or moving a button there means changing the expected list.
    const QList<QPushButton*> comandi = barra.Comandi();
    QStringList testi;
    for (QPushButton* b : comandi) {
        ASSERT_NE(b, nullptr);
        testi << b->text();
    }
    EXPECT_EQ(testi, (QStringList{"&Nuova Riga", "In&serisci Riga", "&Memorizza", "&Annulla", "&Elimina",
                                  "Azzera &Tutto", "&Frasi", "Ch&iudi", "T&rasporto", "BARCODE", "Q.ty", "Sconto",
                                  "Tot importo"}));
    EXPECT_TRUE(barra.PanelBarcode->isHidden());
    EXPECT_EQ(barra.EditBarcode->parentWidget(), barra.PanelBarcode);

    // abilita is the argument passed, chiudi the expected state of Chiudi, altri that of the other
    // twelve; the first two steps move Chiudi with the rest, the read-only step parts them.
    struct Passo { const char* nome; void (TFrameCorrispTestoButton::*f)(bool); bool abilita; bool chiudi; bool altri; };
    const Passo passi[] = {
        {"disabled", &TFrameCorrispTestoButton::AbilitaControlli, false, false, false},
        {"enabled", &TFrameCorrispTestoButton::AbilitaControlli, true, true, true},
        {"read-only", &TFrameCorrispTestoButton::ControlliSolaLettura, false, true, false},
        {"writable again", &TFrameCorrispTestoButton::ControlliSolaLettura, true, true, true},
    };
    // The steps run in order on one bar, so "writable again" starts from the read-only state and
    // proves that ControlliSolaLettura(true) gives back the twelve buttons it had switched off.
    for (const Passo& p : passi) {
        SCOPED_TRACE(p.nome);
        (barra.*p.f)(p.abilita);
        for (QPushButton* b : comandi)
            EXPECT_EQ(b->isEnabled(), b == barra.ButtonChiudi ? p.chiudi : p.altri) << b->text().toStdString();
    }
}

} // namespace
