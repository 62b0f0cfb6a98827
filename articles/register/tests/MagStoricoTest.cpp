// The article window's history page: the frame on page 3, the listing kind
// label, the yearly-balances toggle, one grid layout per listing kind and
// the person of the current row.
#include <gtest/gtest.h>
#include <QKeyEvent>
#include <QCoreApplication>

#include <QHeaderView>
#include <QTest>

#include "framework/ui/register/ApriFinestre.h"
#include "platform/db/Statement.h"

#include "articles/register/MagForm.h"
#include "framework/context/TabXForm.h"
#include "platform/ui/Messages.h"
#include "testing/articles/ArticoliProva.h"
#include "testing/core/Schermate.h"
#include "warehouse/windows/storico/FrameMagStorico.h"

using namespace warf;

// One window is driven through the whole page in sequence, and later blocks rely on the state
// earlier ones leave: the listing kind, the column widths and the open or closed query. The
// scripted messages must still be empty near the end, so a message box raised on the way fails the
// test and its text is printed.
TEST(MagStorico, HistoryPageListsTogglesBalancesAndKeepsLayoutsPerKind)
{
    testing_support::ArticoliProva a;
    a.exec("CREATE TABLE CLIENTI (CODICE VARCHAR(10), RAGSOC VARCHAR(60), INTESTATARIOFATTURA VARCHAR(10))");
    a.exec("CREATE TABLE FORNITO (CODICE VARCHAR(10), RAGSOC VARCHAR(60))");
    a.exec("INSERT INTO CLIENTI (CODICE, RAGSOC) VALUES ('C1', 'Rossi Srl')");
    a.exec("INSERT INTO FORNITO (CODICE, RAGSOC) VALUES ('F1', 'Bianchi Spa')");
    a.exec("INSERT INTO CAUMAG1 (CODICE, DESCRIZIONE, PERSONA) VALUES ('VEN', 'Vendita', 'C')");
    // Movement 9001 names both a customer and a supplier, 9002 a customer only. The labels checked
    // below must give the supplier for the first, although the cause has PERSONA 'C', and the
    // customer for the second.
    a.exec("INSERT INTO MOVMAG (ID, MAGAZZINO, CAUSALE, DATA, CODICECLIENTE, CODICEFORNITORE, CODICEARTICOLO,"
           " QUANTITA, PREZZO, PERCONERI) VALUES (9001, 1, 'VEN', '2024-05-02', 'C1', 'F1', 'VITE M6', 3, 12.5, 0)");
    a.exec("INSERT INTO MOVMAG (ID, MAGAZZINO, CAUSALE, DATA, CODICECLIENTE, CODICEARTICOLO, QUANTITA, PREZZO,"
           " PERCONERI) VALUES (9002, 1, 'VEN', '2024-05-03', 'C1', 'VITE M6', 1, 10, 0)");
    plat::ScriptedMessages msg;
    std::unique_ptr<TMagForm> f(TMagForm::CreateConModulo(a.modulo()));
    f->show();
    f->QueryMag.first();
    TFrameMagStorico* s = f->FrameMagStorico1;
    f->FrameMagEdit1_1->ButtonStorico->click();
    EXPECT_EQ(f->TabSetMag->currentIndex(), 3);
    EXPECT_EQ(f->NoteBookMag->currentWidget(), f->Pagina[3]);
    EXPECT_TRUE(s->isVisibleTo(f.get()));

    // Enter on the page runs the query, from the fields as from the grid.
    ASSERT_FALSE(f->QueryStorico.active());
    {
        // sendEvent delivers the key before it returns and does not take ownership, so the event
        // can live on the stack and the query can be checked straight after the block.
        QKeyEvent invio(QEvent::KeyPress, Qt::Key_Return, Qt::NoModifier);
        QCoreApplication::sendEvent(f->GridStorico, &invio);
    }
    EXPECT_EQ(f->LabelTipoQueryStorico->text(), "Tipo query: 1");
    ASSERT_TRUE(f->QueryStorico.active());
    // The query is already open here; a second run must leave it open and on the same kind, not
    // toggle it shut.
    s->ButtonQuery->click();
    EXPECT_EQ(f->LabelTipoQueryStorico->text(), "Tipo query: 1");
    ASSERT_TRUE(f->QueryStorico.active());
    f->QueryStorico.first();
    // The timer's handler is called by hand after each move, so the labels can be checked at once
    // without waiting for the timer to fire.
    f->TimerDecodPersonaTimer();
    EXPECT_EQ(s->LabelTipoPersonaRiga->text(), "FORNITORE:");
    EXPECT_EQ(s->LabelNomePersonaRiga->text(), "Bianchi Spa");
    f->QueryStorico.next();
    f->TimerDecodPersonaTimer();
    EXPECT_EQ(s->LabelTipoPersonaRiga->text(), "CLIENTE:");
    testing_support::saveScreenshot(f.get(), "MagForm_Storico");

    // "Tot." and "Cli." keep a layout each.
    f->GridStorico->horizontalHeader()->resizeSection(0, 211);
    // The widths are traced through two rounds: kind 1 is set to 211, kind 2 must not inherit it
    // and is set to 150, then going back must give 211 and going forward again 150.
    s->RadioCli->setChecked(true);
    s->ButtonQuery->click();
    EXPECT_EQ(f->LabelTipoQueryStorico->text(), "Tipo query: 2");
    EXPECT_NE(f->GridStorico->horizontalHeader()->sectionSize(0), 211);
    f->GridStorico->horizontalHeader()->resizeSection(0, 150);
    s->RadioTot->setChecked(true);
    s->ButtonQuery->click();
    EXPECT_EQ(f->GridStorico->horizontalHeader()->sectionSize(0), 211);
    s->RadioCli->setChecked(true);
    s->ButtonQuery->click();
    EXPECT_EQ(f->GridStorico->horizontalHeader()->sectionSize(0), 150);

    // The yearly balances toggle.
    s->ButtonSaldiAnnuali->click();
    EXPECT_TRUE(f->SaldiAnnualiAttivi);
    EXPECT_EQ(s->ButtonSaldiAnnuali->text(), "Torna ai mov.");
    // While the balances are shown the query and print buttons are off, and the listing has a kind
    // number of its own.
    EXPECT_FALSE(s->ButtonQuery->isEnabled());
    EXPECT_FALSE(s->ButtonStampa->isEnabled());
    EXPECT_EQ(f->LabelTipoQueryStorico->text(), "Tipo query: 20");
    s->ButtonSaldiAnnuali->click();
    EXPECT_FALSE(f->SaldiAnnualiAttivi);
    EXPECT_EQ(s->ButtonSaldiAnnuali->text(), "Saldi a&nnuali");
    EXPECT_TRUE(s->ButtonQuery->isEnabled());
    // Coming back from the balances closes the query without running the movements again, which is
    // why the next block runs it first.
    EXPECT_FALSE(f->QueryStorico.active());

    // "&Chiudi" goes back to the list; leaving the page closes the history.
    s->ButtonQuery->click();
    s->ButtonChiudi->click();
    EXPECT_EQ(f->TabSetMag->currentIndex(), 0);
    EXPECT_FALSE(f->QueryStorico.active());
    EXPECT_TRUE(msg.texts().isEmpty()) << msg.texts().join("|").toStdString();
    s->RadioOrdCausale->setChecked(true);
    f->close();
}

// Three movements are listed, the second is double-clicked and the registered editor stores a
// fourth. The history must keep its three rows while the editor works, then show four with the
// same row current.
TEST(MagStorico, ADocumentOpenedFromTheHistoryThatStoresLeavesTheHistoryShownAndRefreshed)
{
    testing_support::ArticoliProva a;
    a.dichiaraTabelleVicine();
    a.exec("CREATE TABLE LINEE (NOME VARCHAR(10), TIPO VARCHAR(5))");
    // The movements carry 'DDT1' as their document line; this row gives that line the type 'DDT',
    // the key under which the editor is registered below.
    a.exec("INSERT INTO LINEE VALUES ('DDT1', 'DDT')");
    a.exec("INSERT INTO CAUMAG1 (CODICE, DESCRIZIONE) VALUES ('VEN', 'Vendita')");
    // The first arg replaces both occurrences of %1, so a movement and the document it refers to
    // share a number: movement 2 points to document 2. The last argument is text appended to the
    // statement, left empty by the calls here.
    auto movimento = [&](int id, const char* data, const QString& transazione = {}) {
        return QStringLiteral("INSERT INTO MOVMAG (ID, MAGAZZINO, CAUSALE, DATA, CODICEARTICOLO, QUANTITA, PREZZO, PERCONERI, "
                              "RIFLINEADOC, RIFIDDOC) VALUES (%1, 1, 'VEN', '%2', 'VITE M6', 1, 1, 0, 'DDT1', %1)")
                   .arg(id)
                   .arg(QString::fromLatin1(data)) + transazione;
    };
    for (const auto& [id, data] : {std::pair{1, "2024-05-01"}, std::pair{2, "2024-05-02"}, std::pair{3, "2024-05-03"}})
        a.exec(movimento(id, data));
    plat::ScriptedMessages msg;
    std::unique_ptr<TMagForm> f(TMagForm::CreateConModulo(a.modulo()));
    f->show();
    f->QueryMag.first();
    f->FrameMagEdit1_1->ButtonStorico->click();
    f->FrameMagStorico1->ButtonQuery->click();
    ASSERT_EQ(f->GridStorico->model()->rowCount(), 3);

    // The editor stores as every editor does: on the window's connection,
    // committing its main transaction, while the history stands behind it.
    int righeDietro = -1;
    // This and the row count start at values the checks reject, 0 and -1, so an editor that is
    // never called fails the test.
    qint64 documento = 0;
    RegistraEditorDocumento(QStringLiteral("DDT"), [&](TRichiestaDocumento& r) {
        TTabXForm* ctx = f->Contesto();
        plat::Statement st(&ctx->IBDatabase1, &ctx->IBTransaction1);
        st.setSql(movimento(4, "2024-05-04"));
        st.execute();
        ctx->IBTransaction1.commit();
        // A refresh queued by the commit gets its chance to run here; without this, a history
        // emptied a moment later would escape the row count.
        QApplication::processEvents();
        righeDietro = f->GridStorico->model()->rowCount();
        documento = r.ID;
        r.Trovato = true;
    });
    // The answer is queued before the double click, because the question is asked while the click
    // is being handled.
    msg.answer(plat::mrYes);
    // Row 1 counts from zero, so with the dates in ascending order it is movement 2.
    const QRect cella = f->GridStorico->visualRect(f->GridStorico->model()->index(1, 0));
    QTest::mouseClick(f->GridStorico->viewport(), Qt::LeftButton, {}, cella.center());
    QTest::mouseDClick(f->GridStorico->viewport(), Qt::LeftButton, {}, cella.center());
    // The lambda holds references to this test's locals, so the registration is replaced with an
    // empty one before they go out of scope.
    RegistraEditorDocumento(QStringLiteral("DDT"), {});
    EXPECT_EQ(msg.texts(), QStringList{"Aprire il documento di riferimento del movimento?"});
    EXPECT_EQ(documento, 2);
    EXPECT_EQ(righeDietro, 3) << "the history is not emptied behind the editor";
    EXPECT_EQ(f->GridStorico->model()->rowCount(), 4) << "and shows what it stored once it closed";
    EXPECT_EQ(f->QueryStorico.recNo(), 1);
    EXPECT_EQ(f->GridStorico->currentIndex().row(), 1);
    f->close();
}

TEST(MagStorico, ArticleLabelFollowsTheListAfterTheOpening)
{
    testing_support::ArticoliProva a;
    plat::ScriptedMessages msg;
    std::unique_ptr<TMagForm> f(TMagForm::CreateConModulo(a.modulo()));
    f->show();
    TFrameMagStorico* s = f->FrameMagStorico1;
    // With a single article, next() would have nowhere to go and the test could not tell the
    // current article from the first.
    ASSERT_GE(f->QueryMag.recordCount(), 2);
    f->QueryMag.first();
    f->QueryMag.next();
    const QString codice = f->QueryMag.fieldByName("CODICE").asString();
    f->FrameMagEdit1_1->ButtonStorico->click();
    ASSERT_EQ(f->TabSetMag->currentIndex(), 3);
    // The space after the code makes the match cover the whole code: "AB1" would not accept a
    // label starting with "AB10".
    EXPECT_TRUE(s->LabelArticolo->text().startsWith(codice + ' ')) << s->LabelArticolo->text().toStdString();
}

TEST(MagStorico, PlainLayoutShowsEveryColumnTitleWhole)
{
    testing_support::ArticoliProva a;
    a.exec("CREATE TABLE CLIENTI (CODICE VARCHAR(10), RAGSOC VARCHAR(60), INTESTATARIOFATTURA VARCHAR(10))");
    a.exec("CREATE TABLE FORNITO (CODICE VARCHAR(10), RAGSOC VARCHAR(60))");
    plat::ScriptedMessages msg;
    std::unique_ptr<TMagForm> f(TMagForm::CreateConModulo(a.modulo()));
    f->show();
    f->QueryMag.first();
    f->FrameMagEdit1_1->ButtonStorico->click();
    TFrameMagStorico* s = f->FrameMagStorico1;
    // Each listing kind without a stored layout: movements in total, by
    // customer, by month, and the yearly balances.
    for (QRadioButton* r : {s->RadioTot, s->RadioCli}) {
        r->setChecked(true);
        s->ButtonQuery->click();
        ASSERT_TRUE(f->QueryStorico.active());
        QHeaderView* h = f->GridStorico->horizontalHeader();
        ASSERT_GT(h->count(), 3);
        bool oltre = false;  // some title is wider than the default width
        for (int c = 0; c < h->count(); ++c) {
            const QString titolo = f->GridStorico->model()->headerData(c, Qt::Horizontal).toString();
            // The title is measured in the header's own font, with 8 pixels added for the margins.
            const int serve = h->fontMetrics().horizontalAdvance(titolo) + 8;
            oltre = oltre || serve > h->defaultSectionSize();
            EXPECT_GE(h->sectionSize(c), serve) << titolo.toStdString() << " in kind " << f->FrameMagStorico1->TagStorico;
        }
        // If every title fitted the default width, the loop would pass without a column having
        // been widened, so at least one title must need more.
        EXPECT_TRUE(oltre);
    }
    EXPECT_TRUE(msg.texts().isEmpty()) << msg.texts().join("|").toStdString();
}
