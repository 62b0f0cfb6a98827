// The article windows' search and print calls: silent without the library,
// their own texts when the call raises.
#include <gtest/gtest.h>

#include <QFile>

#include "articles/data/ChiamateEsterne.h"
#include "platform/siblings/SiblingLibrary.h"
#include "platform/ui/Messages.h"
#include "testing/core/TempDir.h"

using namespace warf;

// Runs the two calls first in an empty program folder, then with two test libraries copied into
// it, so that the silent case and the reported one are told apart by the messages collected.
TEST(ChiamateEsterne, MissingLibrariesAreSkippedSilentlyAndErrorsGetTheirTexts)
{
    testing_support::TempFolder cartella;
    const QString programma = cartella.path() + QStringLiteral("/");
    plat::setProgramFolder(programma);
    plat::ScriptedMessages msg;
    // Starts with an old text to show that the search empties the answer even when no library is
    // there.
    QString risposta = QStringLiteral("vecchia");
    EXPECT_FALSE(RicercaUniversaleArticoli(1, QStringLiteral("<ZynForm/>"), risposta));
    EXPECT_TRUE(risposta.isEmpty());
    EXPECT_FALSE(StampaArticoli(1, QStringLiteral("<ZynForm/>")));
    EXPECT_TRUE(msg.texts().isEmpty());

    const QString bin = qEnvironmentVariable("WARF_BIN_DIR") + QStringLiteral("/testhooks/");
    ASSERT_TRUE(QFile::copy(bin + QStringLiteral("Azinel.so"), programma + QStringLiteral("Azinel.so")));
    ASSERT_TRUE(QFile::copy(bin + QStringLiteral("Kwel.so"), programma + QStringLiteral("Kwel.so")));
    EXPECT_FALSE(RicercaUniversaleArticoli(1, QStringLiteral("<ZynForm/>"), risposta));
    EXPECT_FALSE(StampaArticoli(1, QStringLiteral("<ZynForm/>")));
    // Both texts are expected in call order, one for each failed call.
    EXPECT_EQ(msg.texts(), (QStringList{QStringLiteral("Errore nell'accesso alla DLL Azinel"),
                                        QStringLiteral("Errore nell'accesso alla DLL Kwel:\nlayout mancante")}));
    QString a, b;
    // Splits at the first ";" and leaves later ones in the second part.
    DividiRisposta(QStringLiteral("ABC;42;X"), a, b);
    EXPECT_EQ(a, "ABC");
    EXPECT_EQ(b, "42;X");
    plat::setProgramFolder(QString());
}
