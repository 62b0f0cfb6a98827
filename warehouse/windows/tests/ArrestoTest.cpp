// A register left in edit or insert mode when the program is told to quit:
// it closes without asking, the pending change is given up, the row's lock
// is released and a new record's key row is removed.
#include <gtest/gtest.h>

#include "platform/ui/Form.h"
#include "warehouse/windows/CausaliForm.h"
#include "warehouse/windows/tests/Supporto.h"

using namespace warf;
using prova::Risposte;

namespace {

TEST(ArrestoRegistri, PendingEditsAreGivenUpWhenQuitting)
{
    prova::Installazione i;
    plat::ScriptedMessages msgs;
    i.exec(QStringLiteral("INSERT INTO CAUMAG1 (CODICE, DESCRIZIONE) VALUES ('V', 'Vendita')"));
    auto modifica = std::make_unique<TCauMag1Form>(i.modulo());
    modifica->EditClick();
    ASSERT_EQ(modifica->Modo, 2);
    modifica->FrameCauMag1Edit2->Campi->Edit(QStringLiteral("DESCRIZIONE"))->setText(QStringLiteral("Mezza modifica"));
    auto nuovo = std::make_unique<TCauMag1Form>(i.modulo());
    {
        Risposte r;
        r.testo(QStringLiteral("CA"));
        nuovo->NuovoClick();
    }
    ASSERT_EQ(nuovo->Modo, 1);
    msgs.clear();

    plat::Form::beginShutdown();
    struct FineArresto {
        ~FineArresto() { plat::Form::endShutdown(); }
    } fine;
    EXPECT_TRUE(modifica->close());
    EXPECT_TRUE(nuovo->close());
    EXPECT_TRUE(msgs.texts().isEmpty()) << msgs.texts().join(QLatin1Char('|')).toStdString();
    EXPECT_EQ(i.sql(QStringLiteral("SELECT DESCRIZIONE FROM CAUMAG1 WHERE CODICE = 'V'")), QStringLiteral("Vendita"));
    EXPECT_EQ(i.sql(QStringLiteral("SELECT COUNT(*) FROM CAUMAG1 WHERE CODICE = 'CA'")), QStringLiteral("0"));
    // The row is free for another user.
    auto altro = std::make_unique<TCauMag1Form>(i.modulo());
    altro->EditClick();
    EXPECT_EQ(altro->Modo, 2);
    EXPECT_TRUE(msgs.texts().isEmpty()) << msgs.texts().join(QLatin1Char('|')).toStdString();
}

} // namespace
