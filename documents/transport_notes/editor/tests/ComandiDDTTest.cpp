// The note commands of the transport-note editor on a temporary archive:
// a new note (without a line, as a picking list, without a number), the
// header edit's refusals, the deletion's checks and its log, the cancel of
// a new note and of an edit, the search page's selection.
#include <gtest/gtest.h>

#include <QCheckBox>
#include <QComboBox>
#include <QLineEdit>
#include <QPushButton>
#include <QStackedWidget>
#include <memory>

#include "documents/core/dialogs/Scelte.h"
#include "documents/core/lert/DMLert.h"
#include "documents/transport_notes/editor/DDTForm.h"
#include "documents/transport_notes/header/Autenticazione.h"
#include "documents/transport_notes/header/FrameDDTEdit2.h"
#include "documents/transport_notes/list/FrameDDTEdit1.h"
#include "documents/transport_notes/list/FrameDDTRicerche.h"
#include "framework/context/TabXForm.h"
#include "platform/format/Format.h"
#include "platform/ui/Form.h"
#include "platform/ui/Messages.h"
#include "testing/documents/ArchivioNote.h"

using namespace warf;

namespace {

// Each test gets its own archive from the base class, opens one or more editor windows on it and
// clicks their real buttons. The outcome is then read in three places: the state of the editor,
// the texts gathered in messaggi, and the tables through val() and conta().
class ComandiDDTTest : public testing_support::ArchivioNote {
protected:
    // The two last-line parameters can only be written once the base SetUp has made the user, and
    // they must be there before a window is built. DDT1 serves the notes in DDT, DCAR1 those in
    // DDTCAR.
    void SetUp() override
    {
        plat::setLibraryFormats();
        ArchivioNote::SetUp();
        inst.setUserParameter(utente, QStringLiteral("DITTA"), QStringLiteral("UltimaLineaDDT"), QStringLiteral("DDT1"));
        inst.setUserParameter(utente, QStringLiteral("DITTA"), QStringLiteral("UltimaLineaDDTCar"), QStringLiteral("DCAR1"));
    }
    void TearDown() override
    {
        // The windows go first, because they were built on the archive that the base TearDown
        // takes away.
        finestre.clear();
        ArchivioNote::TearDown();
    }
    // The vector owns the window, and the reference returned stays good when more are added, since
    // only the pointers move. A test can therefore hold two windows at once; none is destroyed
    // before TearDown.
    TDDTForm& finestra(bool carico = false)
    {
        finestre.push_back(std::make_unique<TDDTForm>(nullptr, carico, contesto(utente)));
        return *finestre.back();
    }
    // The count comes back as text, so it is compared with "0" or "3". The table name goes into
    // the statement as it is and must be a plain identifier.
    QString conta(const QString& tabella) { return val(QStringLiteral("SELECT COUNT(*) FROM %1").arg(tabella)); }

    plat::ScriptedMessages messaggi;
    std::vector<std::unique_ptr<TDDTForm>> finestre;
};

TEST_F(ComandiDDTTest, ANewNoteNeedsALineAndIsCancelledAway)
{
    inst.setUserParameter(utente, QStringLiteral("DITTA"), QStringLiteral("UltimaLineaDDT"), QString());
    {
        // The inner block limits only the reference: this window stays alive in finestre while the
        // second one below is used.
        TDDTForm& f = finestra();
        messaggi.clear();
        f.ModuloDocumenti()->UltimaLineaDDT.clear();
        f.FrameDDTEdit1_1->ButtonNuovo->click();
        // The whole list is compared, so a second message would fail as well; the count after it
        // proves the refusal came before any insert.
        EXPECT_EQ(messaggi.texts(), QStringList{QStringLiteral("Selezionare una linea")});
        EXPECT_EQ(conta("DDT"), QStringLiteral("0"));
    }
    TDDTForm& f = finestra();
    f.ModuloDocumenti()->UltimaLineaDDT = QStringLiteral("DDT1");
    messaggi.clear();
    f.FrameDDTEdit1_1->ButtonNuovo->click();
    EXPECT_EQ(f.Stato.ModoTestata, TModoTestata::Nuovo);
    EXPECT_EQ(f.NoteBookEdit->currentIndex(), 1);
    // The row is already in DDT while its header is still being edited. That is why cancelling a
    // new note has to delete something.
    EXPECT_EQ(conta("DDT"), QStringLiteral("1"));
    EXPECT_EQ(val("SELECT DATADOCUMENTO FROM DDT"), QDate::currentDate().toString(QStringLiteral("dd/MM/yyyy")));
    // Cancelling a new note deletes it again.
    f.FrameDDTEdit2_1->ButtonAnnulla->click();
    EXPECT_EQ(f.Stato.ModoTestata, TModoTestata::Consultazione);
    EXPECT_EQ(conta("DDT"), QStringLiteral("0"));

    // The list, reopened on the new note, goes back to the note it stood on.
    nota(false, QStringLiteral("1"));
    // The middle one of three is used on purpose: a list that fell back to its first or last note
    // would be noticed.
    const qint64 mezzo = nota(false, QStringLiteral("2"));
    nota(false, QStringLiteral("3"));
    // The three notes were added behind the window's back, so the list is read again before
    // Posiziona looks for one of them.
    f.AggiornaLista();
    ASSERT_TRUE(f.Posiziona(mezzo));
    f.FrameDDTEdit1_1->ButtonNuovo->click();
    ASSERT_EQ(f.Stato.ModoTestata, TModoTestata::Nuovo);
    f.FrameDDTEdit2_1->ButtonAnnulla->click();
    // Three and not four: the cancelled note went and the others stayed.
    EXPECT_EQ(conta("DDT"), QStringLiteral("3"));
    EXPECT_EQ(f.IdListaCorrente(), QString::number(mezzo));
}

TEST_F(ComandiDDTTest, AnAuthenticatedOperatorSignsTheNewNote)
{
    impostazione("AutenticaUtenteDDT", "1", utente);
    // The code returned here belongs to a user other than the one the window is opened for, so the
    // check on OPERATORE can tell the two apart.
    const int magazziniere = inst.addUser(QStringLiteral("giovanni"), QStringLiteral("segreta"));
    TDDTForm& f = finestra();
    // Cancel: no note.
    {
        // The driver must exist before the click, because the click does not return until the
        // modal dialog has been answered. The cast leaves any other form alone.
        plat::ModalDriver d([&](plat::Form& w) {
            if (auto* a = qobject_cast<TAutenticazioneForm*>(&w)) a->ButtonCancel->click();
        });
        f.FrameDDTEdit1_1->ButtonNuovo->click();
        // Exactly one dialog: Cancel ends the command and the login is not asked a second time.
        EXPECT_EQ(d.driven(), 1);
    }
    EXPECT_EQ(conta("DDT"), QStringLiteral("0"));
    // The right password: the note carries the operator's code.
    {
        plat::ModalDriver d([&](plat::Form& w) {
            if (auto* a = qobject_cast<TAutenticazioneForm*>(&w)) {
                a->EditUtente->setText(QStringLiteral("giovanni"));
                a->EditPassword->setText(QStringLiteral("segreta"));
                a->ButtonOk->click();
            }
        });
        f.FrameDDTEdit1_1->ButtonNuovo->click();
    }
    EXPECT_EQ(f.Stato.ModoTestata, TModoTestata::Nuovo) << messaggi.texts().join(" | ").toStdString();
    // The note is signed with the code of whoever logged in, not with that of the window's user.
    EXPECT_EQ(val("SELECT OPERATORE FROM DDT"), QString::number(magazziniere));
}

TEST_F(ComandiDDTTest, APickingListIsDatedInNineteenHundredAndNumberedOnItsCounter)
{
    impostazione("AbilitaListPrel", "1");
    // With the counter at 41 the next number is 42, which is written on four digits as 0042.
    sql("SET GENERATOR NDOCUMENTODDTCOUNTER TO 41");
    struct Caso {
        int risposta;   // the choice dialog's answer
        int scelta;     // the item chosen
        bool lista;
    };
    // Only OK on item 1 gives a picking list. Cancel with item 1 already selected gives an
    // ordinary note, so the answer counts and not just the selection; OK on item 0 gives an
    // ordinary note too.
    for (const Caso& c : {Caso{plat::mrOk, 1, true}, Caso{plat::mrCancel, 1, false}, Caso{plat::mrOk, 0, false}}) {
        // The answer times ten plus the item gives each case a number of its own in a failure
        // report.
        SCOPED_TRACE(c.risposta * 10 + c.scelta);
        // The queries below have no WHERE, so the note of this round must be the only one in the
        // table.
        sql("DELETE FROM DDT");
        TDDTForm& f = finestra();
        plat::ModalDriver d([&](plat::Form& w) {
            if (auto* s = qobject_cast<TTipoNDDTForm*>(&w)) {
                s->SetItemIndex(c.scelta);
                s->setModalResult(c.risposta);
            }
        });
        f.FrameDDTEdit1_1->ButtonNuovo->click();
        EXPECT_EQ(val("SELECT DATADOCUMENTO FROM DDT"),
                  c.lista ? QStringLiteral("01/01/1900") : QDate::currentDate().toString(QStringLiteral("dd/MM/yyyy")));
        // Numbered on the picking-list counter, with the digits of the line.
        if (c.lista) EXPECT_EQ(val("SELECT NDOCUMENTO FROM DDT"), QStringLiteral("0042"));
        f.FrameDDTEdit2_1->ButtonAnnulla->click();
    }
}

TEST_F(ComandiDDTTest, WithoutANumberTheHeaderIsStoredThroughTesto)
{
    impostazione("NumDocDDT", "1", utente);
    TDDTForm& f = finestra();
    f.FrameDDTEdit1_1->ButtonNuovo->click();
    ASSERT_EQ(f.Stato.ModoTestata, TModoTestata::Nuovo);
    // COALESCE shows that the number is really NULL: an empty string would come back empty and not
    // as 'vuoto'.
    EXPECT_EQ(val("SELECT COALESCE(NDOCUMENTO, 'vuoto') FROM DDT"), QStringLiteral("vuoto"));
    // With the store button disabled, ButtonTesto is the way left to save this header, and the
    // test takes it below.
    EXPECT_FALSE(f.FrameDDTEdit2_1->ButtonMemorizza->isEnabled());
    // Narrower once: a second new note does not shrink the button further.
    const int larghezza = f.FrameDDTEdit2_1->ButtonMemorizza->width();
    // The width is taken after the first new note and compared after the second, in the same
    // window, so a reduction applied at each new note would show.
    f.FrameDDTEdit2_1->ButtonAnnulla->click();
    f.FrameDDTEdit1_1->ButtonNuovo->click();
    ASSERT_EQ(f.Stato.ModoTestata, TModoTestata::Nuovo);
    EXPECT_EQ(f.FrameDDTEdit2_1->ButtonMemorizza->width(), larghezza);
    // findText gives -1 when the type is not in the combo, and setting that index would just empty
    // the selection; the assertion stops the test before that.
    const int tipo = f.FrameDDTEdit2_1->ComboTipoDoc->findText(QStringLiteral("DDTV"));
    ASSERT_GE(tipo, 0);
    f.FrameDDTEdit2_1->ComboTipoDoc->setCurrentIndex(tipo);
    f.FrameDDTEdit2_1->EditCodiceCliente->setText(QStringLiteral("1000"));
    messaggi.clear();
    f.FrameDDTEdit2_1->ButtonTesto->click();
    // One click does two things: it stores the header, which brings the state back to
    // Consultazione, and it moves to the rows page.
    EXPECT_EQ(f.Stato.ModoTestata, TModoTestata::Consultazione) << messaggi.texts().join(" | ").toStdString();
    EXPECT_EQ(f.NoteBook->currentIndex(), TEditorDocumento::PaginaTesto);
    EXPECT_EQ(val("SELECT TIPODOCUMENTO FROM DDT"), QStringLiteral("DDTV"));
}

// SCARICATO holds the warehouse the note was moved into: any of them, not
// only the first, makes the note moved.
TEST_F(ComandiDDTTest, MovedAndInvoicedNotesAreNotEdited)
{
    struct Caso {
        bool carico;
        int scaricato, fatturato;
        QStringList testi;
        const char* motivo;   // of the rows opened read-only
    };
    const QString scaricato = QStringLiteral("Il documento corrente è già stato scaricato. Impossibile modificarlo!");
    // The values 2 and 3 check that any warehouse other than zero counts as moved. The last case
    // is both moved and invoiced: the header edit gives both messages in this order, while the
    // read-only reason names the invoicing alone.
    const Caso casi[] = {
        {false, 1, 0, {scaricato}, "SCARICO MAGAZZINO GIA' EFFETTUATO"},
        {false, 3, 0, {scaricato}, "SCARICO MAGAZZINO GIA' EFFETTUATO"},
        {true, 1, 0, {QStringLiteral("Il documento corrente è già stato caricato. Impossibile modificarlo!")},
         "CARICO MAGAZZINO GIA' EFFETTUATO"},
        {true, 2, 0, {QStringLiteral("Il documento corrente è già stato caricato. Impossibile modificarlo!")},
         "CARICO MAGAZZINO GIA' EFFETTUATO"},
        {false, 1, 1, {scaricato, QStringLiteral("Il documento corrente è già stato fatturato. Impossibile modificarlo!")},
         "DOCUMENTO GIA' FATTURATO"},
    };
    for (const Caso& c : casi) {
        sql("DELETE FROM DDT");
        sql("DELETE FROM DDTCAR");
        const qint64 id = nota(c.carico);
        // Each arg() fills the lowest placeholder still open, so the order here is table,
        // warehouse, invoiced flag, id.
        sql(QStringLiteral("UPDATE %1 SET SCARICATO = %2, FATTURATO = %3 WHERE ID = %4")
                .arg(c.carico ? "DDTCAR" : "DDT")
                .arg(c.scaricato)
                .arg(c.fatturato)
                .arg(id));
        TDDTForm& f = finestra(c.carico);
        ASSERT_TRUE(f.Posiziona(id));
        messaggi.clear();
        f.FrameDDTEdit1_1->ButtonEdit->click();
        EXPECT_EQ(messaggi.texts(), c.testi);
        EXPECT_EQ(f.Stato.ModoTestata, TModoTestata::Consultazione);
        EXPECT_TRUE(f.FrameDDTEdit1_1->CheckScaricato->isChecked()) << c.scaricato;
        // The refusal concerns the header only: the rows still open, but read-only and with the
        // reason to show.
        f.VaiAlTesto();
        EXPECT_TRUE(f.TestoSolaLettura()) << c.scaricato;
        EXPECT_EQ(f.MotivoSolaLettura(), QString::fromUtf8(c.motivo)) << c.scaricato;
        // The rows are closed before the next round empties both tables under them.
        f.ChiudiRighe();
    }
}

TEST_F(ComandiDDTTest, DeletionChecksComeBeforeTheQuestionAndAFailedLogDeletesNothing)
{
    impostazione("AbilitaSegnalazPrebol", "1");
    const qint64 conRighe = nota(false, QStringLiteral("1"));
    riga(false, conRighe, 1, "ART1", "Articolo uno", 1, 5);
    const qint64 conAllegato = nota(false, QStringLiteral("2"));
    sql(QStringLiteral("INSERT INTO DOCESTERNICOLL (ID, TIPOCOLLEGAMENTO, RIFCOLLEGAMENTO) VALUES (1, 'DDT', %1)").arg(conAllegato));
    const qint64 libera = nota(false, QStringLiteral("3"));
    // The notice holds no id of the note: line, date and number are what tie it to the note
    // numbered 3.
    sql(QStringLiteral("INSERT INTO SEGNALAZPREBOL (ID, LINEAPREBOLLA, DATAPREBOLLA, NUMEROPREBOLLA) VALUES (1, 'DDT1', '07/01/2024', '3')"));
    TDDTForm& f = finestra();
    struct Caso {
        qint64 id;
        const char* testo;
    };
    // No answer is prepared here, because the question must not be reached: the refusal has to be
    // the only message.
    for (const Caso& c : {Caso{conRighe, "Il documento selezionato contiene un testo"},
                          Caso{conAllegato, "Il documento seleziona contiene degli allegati"}}) {
        ASSERT_TRUE(f.Posiziona(c.id));
        messaggi.clear();
        f.FrameDDTEdit1_1->ButtonElimina->click();
        EXPECT_EQ(messaggi.texts(), QStringList{QString::fromUtf8(c.testo)});
    }
    // A deletion log that cannot be written stops everything.
    sql("CREATE EXCEPTION LOG_RIFIUTATO 'log rifiutato'");
    // The trigger raises the exception on every insert into the log. The exception is created
    // first, since the trigger names it.
    sql("CREATE TRIGGER LOGCANCDOC_PROVA FOR LOGCANCDOC BEFORE INSERT AS BEGIN EXCEPTION LOG_RIFIUTATO; END");
    ASSERT_TRUE(f.Posiziona(libera));
    messaggi.clear();
    messaggi.answer(plat::mrYes);
    f.FrameDDTEdit1_1->ButtonElimina->click();
    // contains() is used because the confirmation question is in the list too.
    EXPECT_TRUE(messaggi.contains(QStringLiteral("Errore durante l'aggiornamento del log eliminazioni:\rimpossibile proseguire")))
        << messaggi.texts().join(" | ").toStdString();
    EXPECT_EQ(conta("DDT"), QStringLiteral("3"));
    EXPECT_EQ(conta("SEGNALAZPREBOL"), QStringLiteral("1"));
    // Without the refusal the note goes, its notices after it.
    sql("DROP TRIGGER LOGCANCDOC_PROVA");
    // The same note is tried again, which also shows that the failed attempt left it in a state
    // where it can be deleted.
    ASSERT_TRUE(f.Posiziona(libera));
    messaggi.clear();
    messaggi.answer(plat::mrYes);
    f.FrameDDTEdit1_1->ButtonElimina->click();
    EXPECT_EQ(messaggi.texts(), QStringList{QStringLiteral("Eliminare il record selezionato?")});
    EXPECT_EQ(conta("DDT"), QStringLiteral("2"));
    EXPECT_EQ(conta("SEGNALAZPREBOL"), QStringLiteral("0"));
    // One log row for two attempts: the refused one left nothing behind.
    EXPECT_EQ(val(QStringLiteral("SELECT COUNT(*) FROM LOGCANCDOC")), QStringLiteral("1"));
}

TEST_F(ComandiDDTTest, CancellingAnEditKeepsTheNote)
{
    const qint64 id = nota(false);
    TDDTForm& f = finestra();
    ASSERT_TRUE(f.Posiziona(id));
    f.FrameDDTEdit1_1->ButtonEdit->click();
    ASSERT_EQ(f.Stato.ModoTestata, TModoTestata::Modifica);
    f.FrameDDTEdit2_1->ButtonAnnulla->click();
    EXPECT_EQ(f.Stato.ModoTestata, TModoTestata::Consultazione);
    // Unlike a new note, a note opened with ButtonEdit was there before, so cancelling must not
    // delete it.
    EXPECT_EQ(conta("DDT"), QStringLiteral("1"));
    // The lock went with the edit: another editor may take the note.
    TDDTForm& altra = finestra();
    // The first window is still open here, so it is the cancel that frees the note and not the
    // closing of the window.
    ASSERT_TRUE(altra.Posiziona(id));
    altra.FrameDDTEdit1_1->ButtonEdit->click();
    EXPECT_EQ(altra.Stato.ModoTestata, TModoTestata::Modifica);
}

TEST_F(ComandiDDTTest, TheSearchPageSelectsAndReturns)
{
    for (const char* n : {"0005", "0050", "0100"}) nota(false, QString::fromLatin1(n));
    TDDTForm& f = finestra();
    f.MostraPagina(TEditorDocumento::PaginaRicerche);
    // The number is searched as part of the text: 5 is found in 0005 and 0050 but not in 0100,
    // hence two notes out of three.
    f.FrameDDTRicerche1->EditNumero->setText(QStringLiteral("5"));
    f.FrameDDTRicerche1->ButtonAttivaSel->click();
    // The query is read to its end before counting, so that the figure covers the whole selection.
    f.QueryLista.fetchAll();
    EXPECT_EQ(f.QueryLista.recordCount(), 2);
    // isHidden() is asked because the window is never shown: in Qt isVisible() would be false here
    // whatever the panel's own setting.
    EXPECT_FALSE(f.PanelSelezione->isHidden());
    EXPECT_FALSE(f.EditSelezione->text().isEmpty());
    f.FrameDDTRicerche1->ButtonRitorna->click();
    EXPECT_EQ(f.NoteBook->currentIndex(), TEditorDocumento::PaginaLista);
    // "Annulla Selez." brings every note back.
    f.ButtonAnnullaSelez->click();
    f.QueryLista.fetchAll();
    EXPECT_EQ(f.QueryLista.recordCount(), 3);
    EXPECT_TRUE(f.PanelSelezione->isHidden());
}

} // namespace
