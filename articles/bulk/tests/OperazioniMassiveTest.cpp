// The mass operations: the seven operations through the window's
// "&Elabora", the INFO6 proposal, and a row held by another attachment.
#include <gtest/gtest.h>

#include "testing/core/AttaccoProva.h"

#include <QElapsedTimer>
#include <memory>

#include "articles/bulk/Elaborazione.h"
#include "articles/bulk/OperazioniMassiveForm.h"
#include "articles/bulk/tests/ArchivioMassivi.h"
#include "framework/context/TabXForm.h"
#include "platform/db/Statement.h"
#include "platform/format/Format.h"
#include "platform/ui/Messages.h"

using testing_support::ArchivioMassivi;
using warf::TOperazioniMassiveForm;

namespace {

// Runs the mass operations through the window's own handler and compares the messages shown with
// the rows left in the archive. Most operations work on articles with OPMASSIVA = 1, while number
// 6 goes by the stock rows of a warehouse. A run that finds work shows a question with the count
// first, and writes only after a Yes, which must be queued before the click. One table of cases
// covers the outcomes of each operation; the remaining tests cover the refusal, the status bar,
// the INFO6 proposal and a locked row.
class OperazioniMassive : public ::testing::Test {
protected:
    void SetUp() override { plat::setLibraryFormats(); }
    std::unique_ptr<TOperazioniMassiveForm> finestra() { return std::make_unique<TOperazioniMassiveForm>(a.modulo()); }
    // Chooses the operation, fills its options and presses "&Elabora",
    // answering Yes to the question.
    static void elabora(TOperazioniMassiveForm& f, int operazione, const QString& info6 = QString(),
                        const QString& magazzino = QString())
    {
        // The combo index is the operation number, 0 to 6. Both option fields are set on every
        // call, empty by default, so a second call on the same window carries no value over from
        // the first.
        f.ComboOpMassiva->setCurrentIndex(operazione);
        f.EditValDaAssInfo6->setText(info6);
        f.EditMagazzino->setText(magazzino);
        f.ButtonElaboraClick();
    }
    ArchivioMassivi a;
    plat::ScriptedMessages messaggi;
};

TEST_F(OperazioniMassive, EachOperationCountsAsksAndWritesItsRows)
{
    struct Caso {
        const char* nome;
        int operazione;
        const char* articoli;   // "CODE:columns;..." (OPMASSIVA = 1 flags an article)
        QString info6, magazzino;
        QString messaggio;      // the first message shown
        const char* verifica;   // a query whose answer is `atteso` after the run
        QString atteso;
    };
    const QString nessunoSelezionato = QStringLiteral("Nessun record selezionato per operazioni massive");
    // Each case appends the ending that names its value, so the trailing space belongs to the
    // message.
    const QString tutti = QStringLiteral("Nessun record da elaborare:\rTutti i record selezionati per l'operazione massiva hanno già ");
    const std::vector<Caso> casi = {
        // No article flagged: the six flagged operations stop at once.
        {"info3 none flagged", 0, "A:INFO3 = NULL", "", "", nessunoSelezionato, "SELECT COUNT(*) FROM ANAMAG WHERE INFO3 = '3'", "0"},
        {"non attivo none flagged", 1, "A:STATUS = 0", "", "", nessunoSelezionato, "SELECT STATUS FROM ANAMAG", "0"},
        {"attivo none flagged", 2, "A:STATUS = 1", "", "", nessunoSelezionato, "SELECT STATUS FROM ANAMAG", "1"},
        {"non riordinabile none flagged", 3, "A:STATUS = 0", "", "", nessunoSelezionato, "SELECT STATUS FROM ANAMAG", "0"},
        {"info3 null none flagged", 4, "A:INFO3 = '3'", "", "", nessunoSelezionato, "SELECT INFO3 FROM ANAMAG", "3"},
        {"info6 none flagged", 5, "A:INFO6 = 1", "7", "", nessunoSelezionato, "SELECT INFO6 FROM ANAMAG", "1"},
        // ... and the stock-based one runs, on unflagged articles too, one
        // unit per matching stock row in its count.
        {"info3 by stock", 6, "A:OPMASSIVA = 0;B:OPMASSIVA = 0", "", "1",
         "Rilevati 3 record selezionati per operazioni massive: procedere all'elaborazione?",
         "SELECT LIST(CODICE || '=' || COALESCE(INFO3, '-'), ',') FROM (SELECT CODICE, INFO3 FROM ANAMAG ORDER BY CODICE)",
         "A=3,B=3,C=-"},
        // Every flagged article already holds the value.
        {"info3 already", 0, "A:OPMASSIVA = 1, INFO3 = '3'", "", "", tutti + QStringLiteral("INFO3 = 3"), "SELECT 1 FROM RDB$DATABASE", "1"},
        {"status already", 3, "A:OPMASSIVA = 1, STATUS = 3", "", "", tutti + QStringLiteral("lo status Attivo non riordinabile"),
         "SELECT 1 FROM RDB$DATABASE", "1"},
        {"info3 null already", 4, "A:OPMASSIVA = 1, INFO3 = NULL", "", "", tutti + QStringLiteral("INFO3 = NULL"), "SELECT 1 FROM RDB$DATABASE", "1"},
        // A NULL status is status 0.
        {"null is active", 2, "A:OPMASSIVA = 1, STATUS = NULL", "", "", tutti + QStringLiteral("lo status Attivo"),
         "SELECT COALESCE(STATUS, -1) FROM ANAMAG", "-1"},
        {"null made inactive", 1, "A:OPMASSIVA = 1, STATUS = NULL;B:OPMASSIVA = 0", "", "",
         "Rilevati 1 record selezionati per operazioni massive: procedere all'elaborazione?",
         "SELECT LIST(CODICE || '=' || STATUS, ',') FROM (SELECT CODICE, STATUS FROM ANAMAG ORDER BY CODICE)", "A=1,B=0"},
        // INFO6: a value typed with a point, letters, nothing.
        {"info6 point", 5, "A:OPMASSIVA = 1;B:OPMASSIVA = 0", "12.5", "",
         "Rilevati 1 record selezionati per operazioni massive: procedere all'elaborazione?",
         "SELECT LIST(CODICE || '=' || COALESCE(INFO6, 0), ',') FROM (SELECT CODICE, INFO6 FROM ANAMAG ORDER BY CODICE)",
         "A=12.5000,B=0.0000"},
        {"info6 letters", 5, "A:OPMASSIVA = 1", "dodici", "", QStringLiteral("Specificare un valore numerico valido da assegnare a Info6"),
         "SELECT COALESCE(INFO6, 0) FROM ANAMAG", "0"},
        {"info6 beyond its column", 5, "A:OPMASSIVA = 1", "100000000000", "",
         QStringLiteral("Specificare un valore numerico valido da assegnare a Info6"), "SELECT COALESCE(INFO6, 0) FROM ANAMAG", "0"},
        {"info6 empty", 5, "A:OPMASSIVA = 1", "", "", QStringLiteral("Specificare un valore da assegnare a Info6"),
         "SELECT COALESCE(INFO6, 0) FROM ANAMAG", "0"},
        {"info6 already", 5, "A:OPMASSIVA = 1, INFO6 = 4", "4", "", tutti + QStringLiteral("INFO6 = 4"), "SELECT INFO6 FROM ANAMAG", "4"},
        {"stock without warehouse", 6, "A", "", "", QStringLiteral("Specificare un magazzino"), "SELECT COALESCE(INFO3, '-') FROM ANAMAG", "-"},
    };
    for (const Caso& c : casi) {
        SCOPED_TRACE(c.nome);
        // One archive for every case, emptied before each.
        ArchivioMassivi& x = a;
        // Articles and stock rows both go, since the cases reuse the same codes and stock left
        // behind would change the count of operation 6.
        x.exec(QStringLiteral("DELETE FROM ANAMAG"));
        x.exec(QStringLiteral("DELETE FROM PROGMAG"));
        // A semicolon separates articles and a colon separates the code from its columns, so
        // neither can appear inside a value. "A:OPMASSIVA = 1;B:OPMASSIVA = 0" gives two articles,
        // A flagged and B not.
        for (const QString& art : QString::fromLatin1(c.articoli).split(QLatin1Char(';'))) {
            const QStringList p = art.split(QLatin1Char(':'));
            // A bare code such as "A" splits into one piece and is inserted with no column
            // assignments.
            x.articolo(p[0], QString(), p.size() > 1 ? p[1] : QString());
        }
        if (c.operazione == 6) {
            // A in two openings of warehouse 1, B once, C only elsewhere or empty.
            x.giacenza(QStringLiteral("A"), 1, 1, 5);
            // With this second opening A matches twice and B once, which makes the 3 in the
            // question although only two articles are changed. C does not match: its 9 pieces are
            // in warehouse 2 and its row in warehouse 1 is at 0.
            x.giacenza(QStringLiteral("A"), 1, 2, 2);
            x.giacenza(QStringLiteral("B"), 1, 1, 1);
            x.articolo(QStringLiteral("C"));
            x.giacenza(QStringLiteral("C"), 2, 1, 9);
            x.giacenza(QStringLiteral("C"), 1, 1, 0);
        }
        plat::ScriptedMessages m;
        // The Yes is queued for every case; those that stop before the question simply leave it
        // unused.
        m.answer(plat::mrYes);
        // The window is built only when the articles and stock of the case are in place.
        auto f = std::make_unique<TOperazioniMassiveForm>(x.modulo());
        elabora(*f, c.operazione, c.info6, c.magazzino);
        // front() on an empty list is undefined, so a run without messages has to end the test
        // here.
        ASSERT_FALSE(m.texts().isEmpty());
        EXPECT_EQ(m.texts().front(), c.messaggio);
        // A text starting with "Rilevati" is the question, and after the Yes the run must finish
        // with its closing message. Any other first message is a stop, so it must also be the only
        // one.
        if (c.messaggio.startsWith(QLatin1String("Rilevati"))) EXPECT_EQ(m.texts().back(), QStringLiteral("Elaborazione completata"));
        else EXPECT_EQ(m.texts().size(), 1);
        // The query also runs after a stop, to show that the values stayed as inserted. Where it
        // is SELECT 1 FROM RDB$DATABASE, a table of one row, it always answers 1 and the case
        // rests on its message.
        EXPECT_EQ(x.sql(QString::fromLatin1(c.verifica)), c.atteso);
    }
}

TEST_F(OperazioniMassive, ElaboraWithoutAnOperationAsksForOneAndTheStatusBarCountsTheFlagged)
{
    a.articolo(QStringLiteral("A"), QString(), QStringLiteral("OPMASSIVA = 1"));
    a.articolo(QStringLiteral("B"), QString(), QStringLiteral("OPMASSIVA = 1"));
    a.articolo(QStringLiteral("C"));
    // Two of the three articles are flagged before the window is built, and the total is expected
    // without any further call.
    auto f = finestra();
    EXPECT_EQ(f->StatusClient->text(), QStringLiteral("Totale articoli: 2"));
    EXPECT_EQ(f->ComboOpMassiva->currentIndex(), -1);
    // isHidden tells whether the panel itself was hidden. isVisible would be false for every panel
    // here, because the window is never shown.
    EXPECT_TRUE(f->PanelOpMassiva_5->isHidden());
    f->ButtonElaboraClick();
    EXPECT_EQ(messaggi.texts(), QStringList{QStringLiteral("Selezionare un tipo di operazione massiva")});

    // No to the question changes nothing.
    messaggi.clear();
    // The No is taken by the question, so one message and no changed status are expected: the run
    // ends there without a closing text.
    messaggi.answer(plat::mrNo);
    elabora(*f, 1);
    EXPECT_EQ(messaggi.texts().size(), 1);
    EXPECT_EQ(a.sql(QStringLiteral("SELECT COUNT(*) FROM ANAMAG WHERE STATUS = 1")), QStringLiteral("0"));

    // After a run the flagged total is shown again, the flags stay.
    messaggi.answer(plat::mrYes);
    // Same window and same operation as after the No, so a refused run must leave the form ready
    // for another.
    elabora(*f, 1);
    EXPECT_EQ(a.sql(QStringLiteral("SELECT COUNT(*) FROM ANAMAG WHERE STATUS = 1")), QStringLiteral("2"));
    // The total would drop to 0 if the run cleared OPMASSIVA on the articles it changed.
    EXPECT_EQ(f->StatusClient->text(), QStringLiteral("Totale articoli: 2"));
}

TEST_F(OperazioniMassive, ProponiMaxPlusOneLooksAtEveryArticle)
{
    // The highest INFO6 is on the article that is not flagged: 7 + 1 gives the expected 8, while
    // the flagged article alone would give 3.
    a.articolo(QStringLiteral("A"), QString(), QStringLiteral("OPMASSIVA = 1, INFO6 = 2"));
    a.articolo(QStringLiteral("B"), QString(), QStringLiteral("OPMASSIVA = 0, INFO6 = 7"));
    auto f = finestra();
    f->ComboOpMassiva->setCurrentIndex(5);
    EXPECT_FALSE(f->PanelOpMassiva_5->isHidden());
    EXPECT_TRUE(f->PanelOpMassiva_6->isHidden());
    f->ButtonProponiMaxClick();
    EXPECT_EQ(f->EditValDaAssInfo6->text(), QStringLiteral("8"));
}

TEST_F(OperazioniMassive, ARowHeldByAnotherAttachmentFailsAtOnceAndCommitsNothing)
{
    a.articolo(QStringLiteral("A"), QString(), QStringLiteral("OPMASSIVA = 1"));
    a.articolo(QStringLiteral("B"), QString(), QStringLiteral("OPMASSIVA = 1"));
    // A second connection to the same company archive. It is declared before its transaction and
    // statement, so it is destroyed after them.
    plat::Database altro;
    testing_support::ApriArchivioProva(altro, a.inst.companyArchive());
    plat::Transaction t(&altro);
    t.start();
    plat::Statement s(&altro, &t);
    // The update is executed but not committed, so row B stays locked until the rollback further
    // down.
    s.setSql(QStringLiteral("UPDATE ANAMAG SET DESCRIZIONE1 = 'tenuto' WHERE CODICE = 'B'"));
    s.execute();

    auto f = finestra();
    messaggi.answer(plat::mrYes);
    QElapsedTimer tempo;
    tempo.start();
    elabora(*f, 1);
    // The lock is released only after elabora has returned, on this same thread. A run that waited
    // for the row would therefore wait for something that cannot happen, so it has to fail on the
    // conflict instead.
    EXPECT_LT(tempo.elapsed(), 5000);
    ASSERT_FALSE(messaggi.texts().isEmpty());
    EXPECT_TRUE(messaggi.texts().back().startsWith(QStringLiteral("Elaborazione fallita:\r"))) << messaggi.texts().back().toStdString();
    // The lock is dropped before the final count, which then reads what the failed run left
    // behind.
    t.rollback();
    // Zero covers A as well: its row was free, but the failure on B must leave neither of them
    // changed.
    EXPECT_EQ(a.sql(QStringLiteral("SELECT COUNT(*) FROM ANAMAG WHERE STATUS = 1")), QStringLiteral("0"));
}

} // namespace
