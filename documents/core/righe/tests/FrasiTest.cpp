// The standard phrases window: new codes, store and cancel, the failed
// first store, the search criteria with their selection text, the edit
// lock between two attachments, the picker, the DESCAGG upkeep, the help
// text, the page keys and the refused close.
#include "documents/core/lert/tests/ArchivioDocumenti.h"
#include "documents/core/righe/Frasi.h"
#include "platform/ui/Messages.h"
#include "testing/core/Schermate.h"

using namespace warf;
using testing_support::saveScreenshot;

namespace {

// Drives the phrases window through its own buttons and keys and compares what it shows with what
// the FRASI table holds. Most tests prepare rows with SQL, open a window, act on its list, edit or
// search frame, and then read the table again. Modo tells which state the window is in: 0 while
// browsing, 1 while inserting, 2 while editing. The documents module is made at the first window
// and shared by later ones, unless a test hands in another to act as a second user.
class Frasi : public Documenti {
protected:
    // The documents module is made at the first window, after a test has
    // changed the table (a change of the table waits for its users).
    void frase(int codice, const char* titolo, const char* testo = "")
    {
        // The texts go into the statement unescaped, so a title or phrase passed here must not
        // contain a straight apostrophe; the tests use the acute accent instead.
        sql(QStringLiteral("INSERT INTO FRASI (CODICE, TITOLO, MEMOFRASI) VALUES (%1, '%2', '%3')")
                .arg(codice)
                .arg(QString::fromUtf8(titolo), QString::fromUtf8(testo)));
    }
    // The window receives the address of the module pointer, so that pointer has to outlive the
    // window: either the fixture's member or a local declared before it.
    std::unique_ptr<TFrasiForm> finestra(TDataModuleLert** cella = nullptr)
    {
        if (!dm) dm = &modulo();
        return std::make_unique<TFrasiForm>(nullptr, cella ? cella : &dm);
    }
    QString righe() { return val("SELECT COUNT(*) FROM FRASI"); }
    TDataModuleLert* dm = nullptr;
};

} // namespace

TEST_F(Frasi, NewCodeIsTheLargestPlusOneAndCancelLeavesNoRow)
{
    plat::ScriptedMessages msg;
    {
        auto w = finestra();
        EXPECT_EQ(w->caption(), QStringLiteral("Gestione Frasi - Utente: mario - Ditta: DITTA"));
        w->FrameFrasiEdit1->ButtonNuovo->click();
        ASSERT_EQ(w->Modo, 1);
        EXPECT_EQ(w->FrameFrasiEdit2->EditCodice->text(), QStringLiteral("1"));
        EXPECT_EQ(righe(), QStringLiteral("1")) << "the new phrase's row exists at once";
        // The row was already written when Nuovo was clicked, so cancelling has to delete it and
        // not merely leave the page.
        w->FrameFrasiEdit2->ButtonAnnulla->click();
        EXPECT_EQ(w->Modo, 0);
        EXPECT_EQ(righe(), QStringLiteral("0"));
    }
    // The codes have a gap, 1, 2 and 7: the next one is 8, and the free 3 is not reused. The block
    // above has already closed its window, so these rows go in with no window open.
    frase(1, "A");
    frase(2, "B");
    frase(7, "C");
    auto w = finestra();
    w->FrameFrasiEdit1->ButtonNuovo->click();
    EXPECT_EQ(w->FrameFrasiEdit2->EditCodice->text(), QStringLiteral("8"));
    EXPECT_EQ(val("SELECT MAX(CODICE) FROM FRASI"), QStringLiteral("8"));
    w->FrameFrasiEdit2->ButtonAnnulla->click();
    EXPECT_TRUE(msg.texts().isEmpty()) << msg.texts().join(QLatin1Char('|')).toStdString();
}

TEST_F(Frasi, NewCodeOnAnArchiveThatKeepsCodesAsText)
{
    // The table is replaced before the first window exists, since the change would otherwise wait
    // for the module that is using it.
    sql("DROP TABLE FRASI");
    sql("CREATE TABLE FRASI (CODICE VARCHAR(10) NOT NULL, TITOLO VARCHAR(10), MEMOFRASI BLOB SUB_TYPE TEXT, "
        "DESCAGG SMALLINT, ESCLFATT SMALLINT)");
    // In text order abc would come last, and among the digits 9 would follow 12. The new code is
    // 12 + 1 = 13, so the comparison is numeric and abc is passed over.
    for (const char* c : {"9", "12", "abc", "7"})
        sql(QStringLiteral("INSERT INTO FRASI (CODICE) VALUES ('%1')").arg(QString::fromLatin1(c)));
    auto w = finestra();
    w->FrameFrasiEdit1->ButtonNuovo->click();
    ASSERT_EQ(w->Modo, 1);
    EXPECT_EQ(w->FrameFrasiEdit2->EditCodice->text(), QStringLiteral("13")) << "not the text order, where 9 is last";
    w->FrameFrasiEdit2->EditTitolo->setText(QStringLiteral("T"));
    w->FrameFrasiEdit2->ButtonMemorizza->click();
    EXPECT_EQ(w->Modo, 0);
    // The row is found again by its text code, so storing works on this column type as well.
    EXPECT_EQ(val("SELECT TITOLO FROM FRASI WHERE CODICE = '13'"), QStringLiteral("T"));
}

TEST_F(Frasi, StoreWritesQuotesAsAcuteAndSwitchesAndEditChangesTheRow)
{
    auto w = finestra();
    plat::ScriptedMessages msg;
    w->FrameFrasiEdit1->ButtonNuovo->click();
    auto* f = w->FrameFrasiEdit2;
    EXPECT_EQ(f->EditTitolo->maxLength(), 10);
    // The straight apostrophe is replaced by the acute accent on storing, in the title here and in
    // the phrase below, while the line break and the tag pass through unchanged.
    f->EditTitolo->setText(QStringLiteral("l'ultima"));
    f->MemoFrase->setPlainText(QStringLiteral("Merce resa all'origine\n<CLIENTI.RAGIONESOCIALE>"));
    f->CheckDescAgg->setChecked(true);
    saveScreenshot(w.get(), QStringLiteral("TFrasiForm_Inserimento"));
    // Help is asked for in the middle of an insertion, and the text typed so far must survive it:
    // the stored row below proves that it does.
    f->ButtonAiuto->click();
    ASSERT_EQ(msg.texts().size(), 1);
    EXPECT_EQ(msg.texts()[0], TestoAiutoTagFrasi());
    EXPECT_TRUE(msg.texts()[0].startsWith(
        QStringLiteral("È possibile inserire tag per completamento automatico nel testo delle frasi\r<CLIENTI.NOMECAMPO>")));
    f->ButtonMemorizza->click();
    EXPECT_EQ(w->Modo, 0);
    // The last two characters are the two switches, 1 and 0. An unticked switch is stored as 0 and
    // not as null, because one null would make the whole concatenation null.
    EXPECT_EQ(val("SELECT TITOLO || '|' || MEMOFRASI || '|' || DESCAGG || ESCLFATT FROM FRASI WHERE CODICE = 1"),
              QStringLiteral("l´ultima|Merce resa all´origine\n<CLIENTI.RAGIONESOCIALE>|10"));
    EXPECT_EQ(w->FrameFrasiEdit1->EditTitolo->text(), QStringLiteral("l´ultima"));
    EXPECT_TRUE(w->FrameFrasiEdit1->CheckDescAgg->isChecked());
    saveScreenshot(w.get(), QStringLiteral("TFrasiForm_Pagina1"));

    w->FrameFrasiEdit1->ButtonEdit->click();
    ASSERT_EQ(w->Modo, 2);
    EXPECT_EQ(f->EditTitolo->text(), QStringLiteral("l´ultima"));
    EXPECT_TRUE(f->CheckDescAgg->isChecked());
    // Both switches are reversed, so the stored pair goes from 10 to 01; a mix-up of the two
    // columns would show in one of the two stores.
    f->CheckDescAgg->setChecked(false);
    f->CheckEsclFatt->setChecked(true);
    f->ButtonMemorizza->click();
    EXPECT_EQ(val("SELECT DESCAGG || ESCLFATT FROM FRASI WHERE CODICE = 1"), QStringLiteral("01"));
    // The single message is still the help text, so neither store reported anything.
    EXPECT_EQ(msg.texts().size(), 1);
}

TEST_F(Frasi, AFailedFirstStoreDeletesTheNewRowAndReturnsToTheList)
{
    // Makes the final store fail for one title, while the row written at Nuovo, which does not
    // have that title yet, is accepted. It runs before the first window because a change of the
    // table waits for its users.
    sql("ALTER TABLE FRASI ADD CONSTRAINT FRASI_NO_ERR CHECK (TITOLO <> 'ERR')");
    frase(1, "A");
    auto w = finestra();
    plat::ScriptedMessages msg;
    w->FrameFrasiEdit1->ButtonNuovo->click();
    ASSERT_EQ(w->Modo, 1);
    w->FrameFrasiEdit2->EditTitolo->setText(QStringLiteral("ERR"));
    w->FrameFrasiEdit2->ButtonMemorizza->click();
    ASSERT_EQ(msg.texts().size(), 1);
    EXPECT_TRUE(msg.texts()[0].startsWith(QStringLiteral("Errore interno: impossibile memorizzare le modifiche")));
    EXPECT_EQ(w->Modo, 0);
    // The remaining row is A: the one created by Nuovo is gone, although the store that failed was
    // an update of it.
    EXPECT_EQ(righe(), QStringLiteral("1"));
    EXPECT_EQ(w->PaginaCorrente(), QStringLiteral("Consultazione"));

    // An edit whose row another user deleted meanwhile is not stored either.
    w->FrameFrasiEdit1->ButtonEdit->click();
    ASSERT_EQ(w->Modo, 2);
    // The window's lock is released just before the update; the row goes then.
    w->Transazione2.restart();
    // With the row gone the update finds nothing to change, and that must be reported as a failed
    // store, not pass for success.
    sql("DELETE FROM FRASI");
    w->FrameFrasiEdit2->EditTitolo->setText(QStringLiteral("B"));
    w->FrameFrasiEdit2->ButtonMemorizza->click();
    ASSERT_EQ(msg.texts().size(), 2);
    EXPECT_TRUE(msg.texts()[1].startsWith(QStringLiteral("Errore interno: impossibile memorizzare le modifiche")));
    EXPECT_EQ(righe(), QStringLiteral("0"));
}

TEST_F(Frasi, SearchCriteriaAreBoundAndSummarised)
{
    // The titles carry the acute accent because that is how the window stores an apostrophe.
    frase(1, "L´alto", "Consegna al piano");
    frase(2, "l´ALTRO", "Reso");
    frase(3, "Basso", "consegna diretta");
    frase(12, "Dodici");
    auto w = finestra();
    auto* r = w->FrameFrasiRicerche;
    plat::ScriptedMessages msg;
    w->FrameFrasiEdit1->ButtonRicerche->click();
    EXPECT_EQ(w->PaginaEsterna(), QStringLiteral("Ricerche"));
    // A code that is not a number is dropped, so all four rows appear. The title is upper-cased
    // and its apostrophe turned into the acute accent: l'al becomes %L´AL% and finds phrases 1 and
    // 2. The phrase text is matched regardless of case. Code 1 is an exact match and does not
    // bring in 12, and several criteria must all hold. In the last case the quote is plain data
    // and finds nothing.
    const struct { const char* codice; const char* titolo; const char* frase; int righe; const char* selezione; } casi[] = {
        {"abc", "", "", 4, ""},
        {"12", "", "", 1, "CODICE=12;"},
        {"", "l'al", "", 2, "UPPER(TITOLO) LIKE %L´AL%;"},
        {"", "", "CONSEGNA", 2, "MEMOFRASI CONTAINING CONSEGNA;"},
        {"1", "l'al", "", 1, "CODICE=1;UPPER(TITOLO) LIKE %L´AL%;"},
        {"", "x' OR 1=1 --", "", 0, "UPPER(TITOLO) LIKE %X´ OR 1=1 --%;"},
    };
    for (const auto& c : casi) {
        r->AnnullaCriteriDiRicerca();
        r->EditCodice->setText(QString::fromUtf8(c.codice));
        r->EditTitolo->setText(QString::fromUtf8(c.titolo));
        r->EditFrase->setText(QString::fromUtf8(c.frase));
        // Return in the title field starts the search whichever of the three criteria is filled
        // in.
        testing_support::PremiTasto(r->EditTitolo, Qt::Key_Return);
        // The selection panel appears even when the criteria come to nothing, as with abc, where
        // its text is empty.
        EXPECT_FALSE(w->PanelSelezione->isHidden());
        // The list is read to its end before counting, so the count does not depend on how many
        // rows have been fetched so far.
        w->QueryLista.fetchAll();
        EXPECT_EQ(w->QueryLista.recordCount(), c.righe) << c.codice << c.titolo << c.frase;
        EXPECT_EQ(w->EditSelezione->text(), QString::fromUtf8(c.selezione));
        if (QByteArray(c.codice) == "abc") EXPECT_TRUE(r->EditCodice->text().isEmpty());
    }
    EXPECT_TRUE(msg.texts().isEmpty()) << msg.texts().join(QLatin1Char('|')).toStdString();
    r->AnnullaCriteriDiRicerca();
    r->EditCodice->setText(QStringLiteral("3"));
    // The button must lead to the same search as the Return key.
    r->ButtonAttivaSel->click();
    EXPECT_EQ(w->CodiceCorrente(), QStringLiteral("3"));
    EXPECT_EQ(r->EditTitoloCorrente->text(), QStringLiteral("Basso"));
    saveScreenshot(w.get(), QStringLiteral("TFrasiForm_Ricerche"));
    // Removing the selection also empties the criteria fields and brings back all four rows.
    w->ButtonAnnullaSelez->click();
    EXPECT_TRUE(w->PanelSelezione->isHidden());
    EXPECT_TRUE(r->EditCodice->text().isEmpty());
    w->QueryLista.fetchAll();
    EXPECT_EQ(w->QueryLista.recordCount(), 4);
    EXPECT_EQ(w->CodiceCorrente(), QStringLiteral("3")) << "the list stays on the phrase it showed";
    r->ButtonRitorna->click();
    EXPECT_EQ(w->PaginaEsterna(), QStringLiteral("Pagina 1"));
}

TEST_F(Frasi, APhraseEditedOnAnotherConnectionIsInUse)
{
    frase(5, "Cinque");
    auto a = finestra();
    // A second module stands for a second user. Two windows on one module would not test a lock
    // between separate attachments.
    TDataModuleLert* altro = &modulo();
    auto b = finestra(&altro);
    a->FrameFrasiEdit1->ButtonEdit->click();
    ASSERT_EQ(a->Modo, 2);
    plat::ScriptedMessages msg;
    b->FrameFrasiEdit1->ButtonEdit->click();
    EXPECT_EQ(msg.texts(), QStringList{QStringLiteral("Attenzione: la frase corrente è in uso da un'altro utente")});
    // The refused window stays in browsing mode and does not open its edit page.
    EXPECT_EQ(b->Modo, 0);
    a->FrameFrasiEdit2->ButtonAnnulla->click();
    b->FrameFrasiEdit1->ButtonEdit->click();
    EXPECT_EQ(b->Modo, 2) << "free again once the first user cancelled";
    b->FrameFrasiEdit2->ButtonAnnulla->click();
    // Both edits ended in a cancel, so the row keeps its title.
    EXPECT_EQ(val("SELECT TITOLO FROM FRASI WHERE CODICE = 5"), QStringLiteral("Cinque"));
}

TEST_F(Frasi, PickerReturnsOnlyWithAPhraseAndCloseIsRefusedWhileInserting)
{
    {
        auto w = finestra();
        // Turns the window into a picker: the page tabs are hidden and it opens straight on the
        // search page.
        w->SettaPerRicerca();
        EXPECT_TRUE(w->TabSetFrasi->isHidden());
        EXPECT_EQ(w->PaginaEsterna(), QStringLiteral("Ricerche"));
        plat::ScriptedMessages msg;
        int esito = -1;
        plat::ModalDriver d([&](plat::Form& f) {
            auto& p = static_cast<TFrasiForm&>(f);
            // With no phrase to return, Ritorna shows a message and leaves the window open; Chiudi
            // then ends it with mrCancel.
            p.FrameFrasiRicerche->ButtonRitorna->click();
            EXPECT_TRUE(p.isVisible());
            p.FrameFrasiRicerche->ButtonChiudi->click();
        });
        esito = w->showModal();
        EXPECT_EQ(msg.texts(), QStringList{QStringLiteral("Nessun record trovato")});
        EXPECT_EQ(esito, plat::mrCancel);
    }
    frase(4, "Quattro");
    frase(9, "Nove");
    QString codice;
    {
        plat::ModalDriver d([&](plat::Form& f) {
            auto& p = static_cast<TFrasiForm&>(f);
            // Phrase 9 is selected, not the first one in the table, so the returned code must come
            // from the selection.
            p.FrameFrasiRicerche->EditCodice->setText(QStringLiteral("9"));
            p.FrameFrasiRicerche->ButtonAttivaSel->click();
            p.FrameFrasiRicerche->ButtonRitorna->click();
        });
        EXPECT_TRUE(ScegliFrase(nullptr, &dm, codice)) << "the module of the first window";
    }
    EXPECT_EQ(codice, QStringLiteral("9"));

    auto w = finestra();
    w->FrameFrasiEdit1->ButtonNuovo->click();
    plat::ScriptedMessages msg;
    // The window has to be shown first, otherwise its visibility after close would say nothing
    // about a refusal.
    w->show();
    w->close();
    EXPECT_TRUE(w->isVisible());
    EXPECT_EQ(msg.texts(), QStringList{QStringLiteral("Memorizzare o annullare le modifiche in corso prima di chiudere la finestra")});
    // Once the insertion is cancelled nothing is pending, and the same close goes through.
    w->FrameFrasiEdit2->ButtonAnnulla->click();
    w->close();
    EXPECT_FALSE(w->isVisible());
}

TEST_F(Frasi, PageKeysMoveBetweenTheListAndTheSearchWhileBrowsing)
{
    auto w = finestra();
    testing_support::PremiTasto(w.get(), Qt::Key_F12);
    EXPECT_EQ(w->PaginaEsterna(), QStringLiteral("Pagina 1")) << "an empty list has nothing to search";
    frase(1, "Uno");
    // The row was added behind the window's back, so the list must be read again before F12 finds
    // something to search.
    w->RiapriLista(QVariant(), 0);
    testing_support::PremiTasto(w.get(), Qt::Key_F12);
    EXPECT_EQ(w->PaginaEsterna(), QStringLiteral("Ricerche"));
    // The tab follows the page when it is changed by key; further down, changing the tab changes
    // the page in turn.
    EXPECT_EQ(w->TabSetFrasi->currentIndex(), 1);
    EXPECT_TRUE(w->FrameFrasiRicerche->ButtonRitorna->isEnabled());
    // The buttons of the page that is not in front are disabled, and F11 enables them again.
    EXPECT_FALSE(w->FrameFrasiEdit1->ButtonNuovo->isEnabled());
    testing_support::PremiTasto(w.get(), Qt::Key_F11);
    EXPECT_EQ(w->PaginaEsterna(), QStringLiteral("Pagina 1"));
    EXPECT_TRUE(w->FrameFrasiEdit1->ButtonNuovo->isEnabled());
    w->TabSetFrasi->setCurrentIndex(1);
    EXPECT_EQ(w->PaginaEsterna(), QStringLiteral("Ricerche"));
    w->TabSetFrasi->setCurrentIndex(0);
    w->FrameFrasiEdit1->ButtonNuovo->click();
    testing_support::PremiTasto(w.get(), Qt::Key_F12);
    EXPECT_EQ(w->PaginaEsterna(), QStringLiteral("Pagina 1")) << "not while inserting";
    w->FrameFrasiEdit2->ButtonAnnulla->click();
}

TEST_F(Frasi, ATableWithoutDescAggGetsIt)
{
    // The column is dropped before the first window, which needs it and has to add it on opening.
    // The helper names its columns, so its insert works without DESCAGG too.
    sql("ALTER TABLE FRASI DROP DESCAGG");
    frase(1, "A");
    plat::ScriptedMessages msg;
    {
        // An insert written without the column, then the window adds it.
        auto w = finestra();
        EXPECT_EQ(msg.texts(), QStringList{QStringLiteral("Campo DESCAGG mancante: verrà aggiunto ora")});
        // Adding the column leaves the existing phrase in place, and the list opens on it.
        EXPECT_EQ(w->CodiceCorrente(), QStringLiteral("1"));
    }
    // Asks the system tables, to be sure that the column is really in the archive and that the
    // message was not the only effect.
    EXPECT_EQ(val("SELECT COUNT(*) FROM RDB$RELATION_FIELDS WHERE RDB$RELATION_NAME = 'FRASI' AND "
                  "RDB$FIELD_NAME = 'DESCAGG'"),
              QStringLiteral("1"));
    auto w = finestra();
    EXPECT_EQ(msg.texts().size(), 1) << "told once";
}

TEST_F(Frasi, DeleteAsksConfirmationAndTellsAPhraseDeletedMeanwhile)
{
    plat::ScriptedMessages msg;
    {
        auto w = finestra();
        w->FrameFrasiEdit1->ButtonElimina->click();
        EXPECT_EQ(msg.texts(), QStringList{QStringLiteral("La tabella è vuota")});
        // An empty list has its own message for editing, different from the one for deleting, and
        // it points the user to Nuovo.
        w->FrameFrasiEdit1->ButtonEdit->click();
        EXPECT_EQ(msg.texts().last(), QStringLiteral("Premere Nuovo per inserire un nuovo record"));
    }
    msg.clear();
    frase(1, "Uno");
    frase(2, "Due");
    auto w = finestra();
    w->AggiornaClick();
    // The rest of the test deletes whatever phrase is current, so it stops here if that is not
    // phrase 1.
    ASSERT_EQ(w->CodiceCorrente(), QStringLiteral("1"));
    // The answer has to be queued before the click, because the question is asked and answered
    // inside it.
    msg.answer(plat::mrNo);
    w->FrameFrasiEdit1->ButtonElimina->click();
    EXPECT_EQ(msg.texts(), QStringList{QStringLiteral("Eliminare il record selezionato?")});
    EXPECT_EQ(righe(), QStringLiteral("2"));
    msg.answer(plat::mrYes);
    w->FrameFrasiEdit1->ButtonElimina->click();
    EXPECT_EQ(righe(), QStringLiteral("1"));
    // After the deletion the list moves on to the next phrase, which the last step relies on.
    EXPECT_EQ(w->CodiceCorrente(), QStringLiteral("2"));
    // The window still shows phrase 2 when its row disappears. The click then gives just the one
    // message, so the row is found missing before any confirmation is asked.
    sql("DELETE FROM FRASI");
    msg.clear();
    w->FrameFrasiEdit1->ButtonElimina->click();
    EXPECT_EQ(msg.texts(), QStringList{QStringLiteral("Il record selezionato è già stato cancellato da un altro utente")});
}
