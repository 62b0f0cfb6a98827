// Blocking by classification: the lists (unlinked and linked), the
// preview of the active articles, the picker, and the two statements of
// "&Blocca" that stand or fall together.
#include <gtest/gtest.h>

#include <memory>

#include "articles/bulk/BloccoArticoliForm.h"
#include "articles/bulk/tests/ArchivioMassivi.h"
#include "articles/dialogs/RClassForm.h"
#include "platform/format/Format.h"
#include "platform/ui/Form.h"
#include "platform/ui/Messages.h"

using testing_support::ArchivioMassivi;
using warf::TBloccoArticoliForm;

namespace {

// Drives the blocking form against a small archive and judges the outcome by the recorded
// messages, the preview count and the database values. Five articles share one combination of the
// four classifications, and a sixth differs from them in the fourth. A test prepares settings and
// data first, then builds the form, picks entries through scegli() and queues the answer before
// clicking, because the click runs through question, updates and closing message in one call.
class Blocco : public ::testing::Test {
protected:
    void SetUp() override
    {
        plat::setLibraryFormats();
        // Two entries per list, each linked to the first entry of the list above.
        for (int n = 1; n <= 4; ++n) {
            // No abbreviation is passed, so DESCRIZIONE2 starts as NULL, meaning not blocked. The
            // parent is a CODICE: for n = 4, both C4A and C4B carry '1', the code of C3A.
            a.classe(n, 1, QStringLiteral("C%1A").arg(n), QString(), n > 1 ? QStringLiteral("1") : QString());
            a.classe(n, 2, QStringLiteral("C%1B").arg(n), QString(), n > 1 ? QStringLiteral("1") : QString());
        }
        const QString combinazione =
            QStringLiteral("CLASSIFICAZIONE1 = 'C1A', CLASSIFICAZIONE2 = 'C2A', CLASSIFICAZIONE3 = 'C3A', CLASSIFICAZIONE4 = 'C4A'");
        // One article for each kind of STATUS: NULL, 0, 2 and 3 count as active and make up the 4
        // rows the preview is expected to show, while 1 is already blocked.
        a.articolo(QStringLiteral("NUL"), QString(), combinazione + QStringLiteral(", STATUS = NULL"));
        a.articolo(QStringLiteral("S0"), QString(), combinazione + QStringLiteral(", STATUS = 0"));
        a.articolo(QStringLiteral("S2"), QString(), combinazione + QStringLiteral(", STATUS = 2"));
        a.articolo(QStringLiteral("S3"), QString(), combinazione + QStringLiteral(", STATUS = 3"));
        a.articolo(QStringLiteral("S1"), QString(), combinazione + QStringLiteral(", STATUS = 1"));
        // Differs in the fourth classification alone, so it reveals a preview or an update that
        // ignores that choice.
        a.articolo(QStringLiteral("ALTRO"), QString(),
                   QStringLiteral("CLASSIFICAZIONE1 = 'C1A', CLASSIFICAZIONE2 = 'C2A', CLASSIFICAZIONE3 = 'C3A', "
                                  "CLASSIFICAZIONE4 = 'C4B', STATUS = 0"));
    }
    // Must run before the form is built. Setting n ties list n + 1 to list n, hence three settings
    // for four lists.
    void collega()
    {
        for (int n = 1; n <= 3; ++n) a.tabx(QStringLiteral("CollegaClass%1").arg(n), QStringLiteral("1"));
    }
    static void scegli(TBloccoArticoliForm& f, int n, const QString& descrizione)
    {
        // Lists are numbered from 1 but the arrays from 0. Position 0 is the blank entry and -1
        // means not found, so a real entry is always above 0.
        const int k = int(f.ComboDescrCl[size_t(n - 1)].indexOf(descrizione));
        ASSERT_GT(k, 0) << descrizione.toStdString();
        f.ComboClassificazione[size_t(n - 1)]->setCurrentIndex(k);
        // The handler is called directly, after the index is set, so that it works on the new
        // choice.
        f.ComboClassificazioneSelect(n);
    }
    static void scegliTutte(TBloccoArticoliForm& f)
    {
        // The order from 1 to 4 matters with linked lists, where a list has no entries until its
        // parent is chosen.
        for (int n = 1; n <= 4; ++n) scegli(f, n, QStringLiteral("C%1A").arg(n));
    }
    QString status()
    {
        // A NULL status makes the whole concatenation NULL and LIST skips it, so before blocking
        // the text is "ALTRO=0,S0=0,S1=1,S2=2,S3=3", without NUL.
        return a.sql(QStringLiteral("SELECT LIST(CODICE || '=' || STATUS, ',') FROM (SELECT CODICE, STATUS FROM ANAMAG ORDER BY CODICE)"));
    }
    ArchivioMassivi a;
    plat::ScriptedMessages messaggi;
};

TEST_F(Blocco, UnlinkedListsBlockTheActiveArticlesAndKeepTheVariantUntilReopened)
{
    // Held by pointer so that it can be closed halfway, before a second form reads the lists
    // afresh.
    auto f = std::make_unique<TBloccoArticoliForm>(a.modulo());
    EXPECT_EQ(f->ComboClassificazione[0]->itemText(1), QStringLiteral("C1A        - Voce C1A"));
    f->ButtonBloccaClick();
    EXPECT_EQ(messaggi.texts(), QStringList{QStringLiteral("Attenzione: è necessario indicare un valore per tutte e 4 le classificazioni")});
    scegliTutte(*f);
    // The non-active article is neither shown nor blocked.
    EXPECT_EQ(f->QueryAnteprima.recordCount(), 4);
    messaggi.clear();
    messaggi.answer(plat::mrYes);
    f->ButtonBloccaClick();
    EXPECT_EQ(messaggi.texts(), (QStringList{QStringLiteral("Bloccare gli articoli selezionati e la variante?"),
                                             QStringLiteral("Blocco effettuato")}));
    // NUL appears now that its status has a value, and 2 and 3 have been overwritten with 1.
    EXPECT_EQ(status(), QStringLiteral("ALTRO=0,NUL=1,S0=1,S1=1,S2=1,S3=1"));
    EXPECT_EQ(a.sql(QStringLiteral("SELECT DESCRIZIONE2 FROM CLASSIFICAZIONE4 WHERE DESCRIZIONE = 'C4A'")), QStringLiteral("<BLOCCO>"));
    EXPECT_EQ(f->QueryAnteprima.recordCount(), 0);
    // Unlinked lists keep what they loaded, so the blocked variant stays until another form is
    // opened.
    EXPECT_GT(f->ComboDescrCl[3].indexOf(QStringLiteral("C4A")), 0);
    f.reset();
    TBloccoArticoliForm g(a.modulo());
    EXPECT_LT(g.ComboDescrCl[3].indexOf(QStringLiteral("C4A")), 0);
    EXPECT_GT(g.ComboDescrCl[3].indexOf(QStringLiteral("C4B")), 0);
}

TEST_F(Blocco, LinkedListsDropTheBlockedVariantAtOnce)
{
    collega();
    TBloccoArticoliForm f(a.modulo());
    // A linked list is empty until its parent is chosen; a choice locks the parent.
    EXPECT_EQ(f.ComboClassificazione[1]->count(), 1);
    scegliTutte(f);
    EXPECT_FALSE(f.ComboClassificazione[2]->isEnabled());
    messaggi.answer(plat::mrYes);
    f.ButtonBloccaClick();
    EXPECT_EQ(messaggi.texts().back(), QStringLiteral("Blocco effettuato"));
    // With links the fourth list is read again after the block: the choice returns to the blank
    // entry, which in turn unlocks the third list.
    EXPECT_LT(f.ComboDescrCl[3].indexOf(QStringLiteral("C4A")), 0);
    EXPECT_EQ(f.ComboClassificazione[3]->currentIndex(), 0);
    EXPECT_TRUE(f.ComboClassificazione[2]->isEnabled());
    // The preview widens to three classifications: the other variant's article.
    EXPECT_EQ(f.QueryAnteprima.recordCount(), 1);
}

TEST_F(Blocco, AnEmptyPreviewRefusesAndBlocksNothing)
{
    a.exec(QStringLiteral("UPDATE ANAMAG SET STATUS = 1 WHERE CLASSIFICAZIONE4 = 'C4A'"));
    TBloccoArticoliForm f(a.modulo());
    scegliTutte(f);
    // The Yes is queued although no question is expected; if one were asked, the block would go
    // ahead and the checks below would notice.
    messaggi.answer(plat::mrYes);
    f.ButtonBloccaClick();
    EXPECT_EQ(messaggi.texts(), QStringList{QStringLiteral("Nessun articolo trovato")});
    EXPECT_EQ(a.sql(QStringLiteral("SELECT COALESCE(DESCRIZIONE2, '-') FROM CLASSIFICAZIONE4 WHERE DESCRIZIONE = 'C4A'")),
              QStringLiteral("-"));
}

TEST_F(Blocco, AFailedVariantUpdateUndoesTheArticles)
{
    a.exec(QStringLiteral("CREATE EXCEPTION VARIANTE_RIFIUTATA 'variante rifiutata'"));
    // The trigger rejects updates of the fourth list and leaves ANAMAG alone, so the variant's
    // statement is the one that fails.
    a.exec(QStringLiteral("CREATE TRIGGER CLASS4_RIFIUTA FOR CLASSIFICAZIONE4 BEFORE UPDATE AS BEGIN EXCEPTION "
                          "VARIANTE_RIFIUTATA; END"));
    const QString prima = status();
    TBloccoArticoliForm f(a.modulo());
    scegliTutte(f);
    messaggi.answer(plat::mrYes);
    f.ButtonBloccaClick();
    EXPECT_EQ(messaggi.texts().back(), QStringLiteral("Errore interno durante il blocco degli articoli"));
    EXPECT_EQ(status(), prima);
    EXPECT_EQ(f.QueryAnteprima.recordCount(), 4);
}

TEST_F(Blocco, APickedEntryThatIsNotListedLeavesNoChoice)
{
    a.exec(QStringLiteral("UPDATE CLASSIFICAZIONE4 SET DESCRIZIONE2 = '<BLOCCO>' WHERE DESCRIZIONE = 'C4A'"));
    TBloccoArticoliForm f(a.modulo());
    // Starting from a valid choice makes the later return to position 0 visible.
    scegli(f, 4, QStringLiteral("C4B"));
    QString scelta = QStringLiteral("C4A");
    // The lambda holds `scelta` by reference, so one driver serves both clicks and picks whatever
    // the string contains at that moment.
    plat::ModalDriver driver([&](plat::Form& form) {
        auto* p = dynamic_cast<warf::TRClassForm*>(&form);
        ASSERT_NE(p, nullptr);
        ASSERT_TRUE(p->QueryClass.locate(QStringLiteral("DESCRIZIONE"), scelta));
        form.setModalResult(plat::mrOk);
    });
    f.ButtonClassificazioneClick(4);
    // The picker still finds the blocked entry but the list lacks it, so the earlier C4B is
    // cleared instead of being kept.
    EXPECT_EQ(f.ComboClassificazione[3]->currentIndex(), 0);
    scelta = QStringLiteral("C4B");
    f.ButtonClassificazioneClick(4);
    EXPECT_EQ(f.Descrizione(4), QStringLiteral("C4B"));
}

} // namespace
