// The stock of an article in every warehouse, on a real archive.
#include <gtest/gtest.h>

#include "articles/tools/RiepQMagForm.h"
#include "platform/format/Format.h"
#include "platform/ui/Messages.h"
#include "testing/articles/ArticoliProva.h"
#include "testing/core/Schermate.h"

using namespace warf;

TEST(RiepQMagForm, EveryWarehouseWithCutDescriptionsAndTotals)
{
    plat::setLibraryFormats();
    testing_support::ArticoliProva a;
    // Forty characters, eight more than the description column holds, to force the cut.
    a.exec("INSERT INTO MAGAZZINI (CODICE, DESCRIZIONE) VALUES (3, '" + QString(40, QLatin1Char('D')) + "')");
    // Warehouse 3 gets a movement but no opening stock, and must still have its line.
    a.exec("INSERT INTO MOVMAG (ID, MAGAZZINO, CAUSALE, DATA, CODICEARTICOLO, QUANTITA) VALUES (1, 3, 'C', '2026-02-01', 'VITE M6', 4)");
    plat::ScriptedMessages msg;
    std::unique_ptr<TRiepQMagForm> f(TRiepQMagForm::CreateAllaData(a.modulo(), "VITE M6", "", QDate(2026, 12, 31)));
    EXPECT_EQ(f->caption(), "Riepilogo quantità magazzini - Utente: mario - Ditta: DITTA");
    const QStringList righe = f->MemoRiepilogo->toPlainText().split('\n');
    // Heading, three warehouses and the totals make five lines.
    ASSERT_EQ(righe.size(), 5) << f->MemoRiepilogo->toPlainText().toStdString();
    // "Q. PRESENTE" has 11 characters: cut to its column of 10.
    EXPECT_EQ(righe[0], "N.   |MAGAZZINO" + QString(23, QLatin1Char(' ')) + " |Q. PRESENT |Q. UTILE  ");
    EXPECT_TRUE(righe[1].startsWith("1    |Sede                             |"));
    EXPECT_TRUE(righe[3].startsWith("3    |" + QString(32, QLatin1Char('D')) + " |")) << righe[3].toStdString();   // no opening, cut to 32
    // Equal lengths show that a cut description and a padded one keep the columns aligned.
    EXPECT_EQ(righe[1].size(), righe[3].size());
    // The number column (6 characters with its bar) and the description (34 with blank and bar)
    // take 40; 36 blanks and "Tot " end there too, so the totals start under the first quantity.
    EXPECT_TRUE(righe[4].startsWith(QString(36, QLatin1Char(' ')) + "Tot "));
    f->EditDataRif->setText("");
    f->ButtonCalcolaClick();
    // 31 February has the form of a date but does not exist, so it gets a different message from
    // the empty field.
    f->EditDataRif->setText("31/02/2026");
    f->ButtonCalcolaClick();
    EXPECT_EQ(msg.texts(), (QStringList{"Impostare una data", "Impostare una data valida"}));
    testing_support::saveScreenshot(f.get(), "RiepQMagForm");
}
