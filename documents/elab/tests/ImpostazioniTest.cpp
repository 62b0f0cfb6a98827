// The module's own access to the company settings.
#include <gtest/gtest.h>

#include "documents/elab/DMVelmoElab.h"
#include "platform/ui/Messages.h"
#include "testing/elab/ArchivioElab.h"

namespace {

class Settings : public testing_support::ArchivioElab {
protected:
    QString memorizzato(const QString& nome, const QString& colonna = "TESTO")
    {
        // Reads TABX directly, so a NULL shows as "<NULL>" and stays distinct from an empty text.
        // It does not filter by user and therefore suits names that have a single row.
        return val(QStringLiteral("SELECT COALESCE(%1, '<NULL>') FROM TABX WHERE NOME = '%2'").arg(colonna, nome));
    }
};

// An insert turns an empty text into NULL, while an update stores it as it is; the memo variant
// does the same on insert.
TEST_F(Settings, EmptyTextIsNullOnlyForANewSetting)
{
    impostazione("Esistente", "pieno");
    EXPECT_TRUE(elab().SettaValoreTabX("Nuova", "", false));
    EXPECT_TRUE(elab().SettaValoreTabX("Esistente", "", false));
    EXPECT_TRUE(elab().SettaValoreMTabX("NuovaMemo", "", false));
    EXPECT_EQ(memorizzato("Nuova"), "<NULL>");
    EXPECT_EQ(memorizzato("Esistente"), "");
    EXPECT_EQ(memorizzato("NuovaMemo", "MEMO"), "<NULL>");
    // A setting written as general has no user: -1 stands for the NULL.
    EXPECT_EQ(val("SELECT COALESCE(UTENTE, -1) FROM TABX WHERE NOME = 'Nuova'"), "-1");
}

TEST_F(Settings, QuotesAreStoredAsAcuteAccents)
{
    EXPECT_TRUE(elab().SettaValoreTabX("Apice", "a'b", false));
    EXPECT_TRUE(elab().SettaValoreMTabX("ApiceMemo", "c'd", false));
    EXPECT_EQ(memorizzato("Apice"), "a´b");
    // The replacement is not reversed on reading: what was written as a'b comes back with the
    // accent.
    EXPECT_EQ(elab().ValoreTabX("Apice", false), "a´b");
    QString memo;
    elab().ValoreMTabX("ApiceMemo", false, memo);
    EXPECT_EQ(memo, "c´d");
}

TEST_F(Settings, UserRowsAndGeneralReads)
{
    impostazione("DiMario", "m", utente);
    impostazione("DiLuigi", "l", secondoUtente);
    QString testo;
    // A general read takes a row whatever its user.
    elab().ValoreTabX("DiLuigi", false, testo);
    EXPECT_EQ(testo, "l");
    elab().ValoreTabX("DiMario", true, testo);
    EXPECT_EQ(testo, "m");
    // The user's own read ignores the row of the second user and empties the variable, which still
    // held "m".
    elab().ValoreTabX("DiLuigi", true, testo);
    EXPECT_EQ(testo, "");
    elab().ValoreTabX("Mancante", false, testo);
    EXPECT_EQ(testo, "");

    // Writing for the user adds a second row with the same name and leaves the other user's row
    // alone.
    EXPECT_TRUE(elab().SettaValoreTabX("DiLuigi", "mio", true));
    EXPECT_EQ(val(QStringLiteral("SELECT TESTO FROM TABX WHERE NOME = 'DiLuigi' AND UTENTE = %1").arg(utente)), "mio");
    EXPECT_EQ(val(QStringLiteral("SELECT TESTO FROM TABX WHERE NOME = 'DiLuigi' AND UTENTE = %1").arg(secondoUtente)), "l");
}

TEST_F(Settings, AFailedWriteAnswersFalseSilently)
{
    elab();
    plat::ScriptedMessages messaggi;
    EXPECT_FALSE(elab().SettaValoreTabX(QString(80, 'N'), "x", false));  // longer than NOME
    EXPECT_FALSE(elab().SettaValoreTabX("Lungo", QString(300, 'x'), false));  // longer than TESTO
    EXPECT_TRUE(messaggi.shown().empty());
    // The refused text leaves no row behind, not even one with a shortened value.
    EXPECT_EQ(val("SELECT COUNT(*) FROM TABX WHERE NOME = 'Lungo'"), "0");
}

} // namespace
