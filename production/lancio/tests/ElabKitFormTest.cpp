// The kit elaboration window as its users drive it: a new record saved
// with its kind, run, refused cancels and deletes, and the close refused
// while a record is being made.
#include <gtest/gtest.h>

#include <memory>

#include "documents/core/lert/DMLert.h"
#include "framework/context/TabXForm.h"
#include "framework/ui/register/Registro.h"
#include "platform/format/Format.h"
#include "platform/ui/Messages.h"
#include "production/lancio/ElabKitForm.h"
#include "production/lancio/tests/ArchivioProduzione.h"
#include "testing/documents/ArchivioSerialiRighe.h"
#include "warehouse/data/DMWarf.h"

using namespace warf;

namespace {

// Opens the real window on an archive holding one load of 3 units of component A at 4.5 under the
// serialising causal CAR. Those 3 units explain the counts of 3 expected after a run.
class FinestraKit : public testing_support::ConProduzione<testing_support::ArchivioSerialiRighe> {
protected:
    void SetUp() override
    {
        // The base comes first: it creates the production tables and the article A that the
        // statements below update and refer to.
        ConProduzione::SetUp();
        impostazione(QStringLiteral("CausaliSerializzazione"), QStringLiteral("CAR"));
        sql(QStringLiteral("UPDATE ANAMAG SET TIPOARTICOLO = 'C' WHERE CODICE = 'A'"));
        sql(QStringLiteral("INSERT INTO MOVMAG (ID, MAGAZZINO, CAUSALE, DATA, CODICEARTICOLO, QUANTITA, PREZZO) VALUES "
                           "(GEN_ID(IDMOVMAGCOUNTER, 1), 1, 'CAR', '2024-07-01', 'A', 3, 4.5)"));
    }
    void TearDown() override
    {
        // The window goes before the slot, because it was built on the slot's address, and both go
        // before the base takes the archive down.
        f.reset();
        slot.reset();
        ConProduzione::TearDown();
    }
    TElabKitForm& finestra()
    {
        TDataModuleLert& dm = modulo();
        // The window takes the address of a base-class pointer, not the module itself. Keeping
        // that pointer on the heap gives it an address that stays valid after this function
        // returns, for as long as the window lives.
        slot = std::make_unique<TDataModuleBase*>(dm.ModuloMagazzino);
        f = std::make_unique<TElabKitForm>(slot.get());
        f->ApplicaDirittiUtente();
        f->show();
        return *f;
    }
    // Stands in for the message boxes: a test queues the answer before the click that asks the
    // question, then looks for the texts that were shown.
    plat::ScriptedMessages messaggi;
    std::unique_ptr<TDataModuleBase*> slot;
    std::unique_ptr<TElabKitForm> f;
};

TEST_F(FinestraKit, ANewRecordIsSavedRunAndThenKeptFromDeletionUntilCancelled)
{
    TElabKitForm& w = finestra();
    TTabXForm* ctx = w.Contesto();
    EXPECT_EQ(w.windowTitle(), QStringLiteral("Elaborazioni kit - Utente: ") + ctx->NomeUtente + QStringLiteral(" - Ditta: ") +
                                   ctx->Ditta);
    w.FrameElabKitEdit1_1->ButtonNuovo->click();
    ASSERT_EQ(w.ModoCorrente, TElabKitForm::Modo::Inserimento);
    EXPECT_FALSE(w.GridStoKit->isEnabled());
    // The new record is already a row of STOKIT before it is saved, still without a date. This is
    // why dropping it later has to delete something.
    EXPECT_EQ(val(QStringLiteral("SELECT COUNT(*) FROM STOKIT WHERE DATA IS NULL")), "1");
    // Closing while inserting is refused.
    EXPECT_FALSE(w.close());
    EXPECT_TRUE(messaggi.contains(QStringLiteral("Memorizzare o annullare le modifiche in corso prima di chiudere la finestra")));
    TFrameElabKitEdit2* f2 = w.FrameElabKitEdit2_1;
    EXPECT_TRUE(f2->CheckCorreggiImporti->isHidden());
    // Index 1 is the kind stored as SERIALIZZA DA CARICHI, as the query after the save shows.
    f2->RadioTipoElab->SetItemIndex(1);
    f2->ButtonMemorizza->click();
    ASSERT_EQ(w.ModoCorrente, TElabKitForm::Modo::Consultazione);
    // The date is compared with the database's own CURRENT_DATE and reduced to a word, so the
    // expected text does not depend on the day the test runs.
    EXPECT_EQ(val(QStringLiteral("SELECT TIPO || ' ' || IIF(DATA = CURRENT_DATE, 'oggi', '-') || ' ' || CORREGGIIMPORTI FROM STOKIT")),
              "SERIALIZZA DA CARICHI oggi 0");
    // The list opened empty: its date column shows the new record's date whole.
    const int colonnaData = w.QueryStoKit.fieldByName(QStringLiteral("DATA")).index();
    EXPECT_GE(w.GridStoKit->columnWidth(colonnaData),
              w.GridStoKit->fontMetrics().horizontalAdvance(plat::dateToStr(QDate::currentDate())) + 6);

    // The answer must be queued before the click, since the question is asked while the click is
    // being handled.
    messaggi.answer(plat::mrYes);
    w.FrameElabKitEdit1_1->ButtonElabora->click();
    EXPECT_TRUE(messaggi.contains(QStringLiteral("Elaborazione completata")));
    EXPECT_EQ(val(QStringLiteral("SELECT COUNT(*) FROM ANASERMAG")), "3");
    EXPECT_EQ(w.FrameElabKitEdit1_1->EditTotCompCreati->text(), "3");
    EXPECT_TRUE(w.FrameElabKitEdit1_1->MemoLog->toPlainText().contains(QStringLiteral("Seriali generati: 3")));

    // An executed run cannot be deleted. The same button works at the end of the test, once the
    // cancel has removed the 3 serials and set the status to ANNULLATA.
    w.FrameElabKitEdit1_1->ButtonElimina->click();
    EXPECT_TRUE(messaggi.contains(QStringLiteral("Non è possibile eliminare un'elaborazione eseguita")));
    messaggi.answer(plat::mrYes);
    w.FrameElabKitEdit1_1->ButtonAnnullaElab->click();
    EXPECT_TRUE(messaggi.contains(QStringLiteral("Annullare 3 movimenti e 3 componenti seriali?")));
    EXPECT_EQ(val(QStringLiteral("SELECT COUNT(*) FROM ANASERMAG")), "0");
    EXPECT_EQ(val(QStringLiteral("SELECT STATUS FROM STOKIT")), "ANNULLATA");
    messaggi.answer(plat::mrYes);
    w.FrameElabKitEdit1_1->ButtonElimina->click();
    EXPECT_EQ(val(QStringLiteral("SELECT COUNT(*) FROM STOKIT")), "0");
}

TEST_F(FinestraKit, AnAmountAnalysisCannotBeCancelledAndADroppedRecordIsGone)
{
    // Inserted before the window opens, so that it is the record on show when the buttons are
    // pressed.
    sql(QStringLiteral("INSERT INTO STOKIT (CODICE, DATA, TIPO, STATUS) VALUES (3, '2024-07-01', 'ANALIZZA IMPORTI MOV', "
                       "'ESEGUITA')"));
    TElabKitForm& w = finestra();
    EXPECT_FALSE(w.FrameElabKitEdit1_1->CheckCorreggiImporti->isHidden());
    w.FrameElabKitEdit1_1->ButtonAnnullaElab->click();
    EXPECT_TRUE(messaggi.contains(QStringLiteral("Non è possibile annullare questo tipo di elaborazione")));
    w.FrameElabKitEdit1_1->ButtonNuovo->click();
    EXPECT_EQ(val(QStringLiteral("SELECT COUNT(*) FROM STOKIT")), "2");
    // Dropping the new record brings the count from 2 back to 1 and ends the insertion, so the
    // close that follows is accepted.
    w.FrameElabKitEdit2_1->ButtonAnnulla->click();
    EXPECT_EQ(val(QStringLiteral("SELECT COUNT(*) FROM STOKIT")), "1");
    EXPECT_TRUE(w.close());
}

// The kind with no run of its own and "Serial. Art." change nothing and
// say what to use instead; a record without a kind says so.
TEST_F(FinestraKit, KindsWithoutARunSayWhatToUseInstead)
{
    sql(QStringLiteral("INSERT INTO STOKIT (CODICE, DATA, TIPO) VALUES (4, '2024-07-01', 'SERIALIZZA DA GIACENZE')"));
    sql(QStringLiteral("INSERT INTO STOKIT (CODICE) VALUES (5)"));
    TElabKitForm& w = finestra();
    TFrameElabKitEdit1* f1 = w.FrameElabKitEdit1_1;
    // Each case pairs a record with a button and a fragment of the message expected. Record 4 has
    // a kind that cannot be run here, record 5 has no kind at all.
    const struct {
        qint64 codice;
        QPushButton* bottone;
        const char* testo;
    } casi[] = {{4, f1->ButtonElabora, "Serializza da carichi"},
                {4, f1->ButtonSerialArt, "singolo articolo non è disponibile"},
                {5, f1->ButtonElabora, "non ha un tipo di elaborazione valido"}};
    for (const auto& c : casi) {
        SCOPED_TRACE(c.testo);
        // The buttons act on the current record, so the dataset is moved first; a failed locate
        // stops the test instead of letting the click hit the wrong record.
        ASSERT_TRUE(w.QueryStoKit.locate(QStringLiteral("CODICE"), c.codice));
        // Emptied for each case, so that the count of 1 below speaks for this click alone.
        messaggi.clear();
        c.bottone->click();
        ASSERT_EQ(messaggi.texts().size(), 1);
        EXPECT_TRUE(messaggi.texts()[0].contains(QString::fromUtf8(c.testo))) << messaggi.texts()[0].toStdString();
    }
    // Refusing must leave no trace: no serial exists and both records still have a null STATUS.
    EXPECT_EQ(val(QStringLiteral("SELECT COUNT(*) FROM ANASERMAG")), "0");
    EXPECT_EQ(val(QStringLiteral("SELECT COUNT(*) FROM STOKIT WHERE STATUS IS NULL")), "2");
}

} // namespace
