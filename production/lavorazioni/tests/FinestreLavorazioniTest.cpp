// The launch and work-unit windows offscreen on a real archive: the launch
// made at opening and checked on reopening, the step without components in
// yellow, the cancel through the processing library, the prints and their
// session rows, the units' colours, reset and dialogs, and a read-only
// profile that writes nothing.
#include <gtest/gtest.h>

#include <QFile>
#include <QComboBox>
#include <QDir>
#include <QRadioButton>
#include <QTableWidget>
#include <QPushButton>

#include "articles/bom/TagDistintaDescrizione.h"
#include "documents/core/lert/DMLert.h"
#include "framework/context/TabXForm.h"
#include "platform/print/tests/CupsPrivato.h"
#include "platform/siblings/SiblingLibrary.h"
#include "framework/print/label/StampaTermica.h"
#include "platform/ui/Form.h"
#include "platform/ui/Messages.h"
#include "production/lancio/tests/ArchivioProduzione.h"
#include "production/lavorazioni/DialoghiLavorazioni.h"
#include "production/lavorazioni/LancioQ9Form.h"
#include "production/lavorazioni/LancioTuvoForm.h"
#include "production/lavorazioni/SchedaUnitaLav.h"
#include "production/lavorazioni/StampaLanci.h"
#include "framework/print/SessioneStampa.h"
#include "testing/core/KwelProvaSupporto.h"
#include "testing/documents/ArchivioNote.h"

using namespace warf;

namespace {

// Every test gets a fresh order and two processing codes, with the program folder pointed at the
// test installation. Tests then add kits, link the libraries they need and open the windows on
// that order.
class FinestreLavorazioni : public testing_support::ConProduzione<testing_support::ArchivioNote> {
protected:
    void SetUp() override
    {
        // The base set-up comes first because the context, the SQL helpers and the order below all
        // work on the archive it prepares.
        ConProduzione::SetUp();
        ctx = *contesto(utente);
        sql(QStringLiteral("INSERT INTO LAVORAZ (CODICE, DESCRIZIONE) VALUES ('TAG', 'Taglio')"));
        sql(QStringLiteral("INSERT INTO LAVORAZ (CODICE, DESCRIZIONE) VALUES ('IMB', 'Imballo')"));
        ordine_ = ordine();
        // The windows look for their libraries and the label template under this folder, so a test
        // decides which of them exist by what it puts there.
        plat::setProgramFolder(inst.programFolder());
        // The variable tells the test report library where to log the request it receives;
        // richiesta() reads the same file back.
        qputenv("KWELPROVA_REGISTRO", registro_.file(QStringLiteral("registro.txt")).toUtf8());
    }
    void TearDown() override
    {
        // The program folder and the environment belong to the whole process, so they are put back
        // here; left set, they would reach the next test.
        plat::setProgramFolder(QString());
        qunsetenv("KWELPROVA_REGISTRO");
        ConProduzione::TearDown();
    }
    // Adds one step to an article's cycle, with its components numbered from 1 and a quantity of 2
    // each. Scrap percentages pair with components by position, and a missing one counts as 0.
    qint64 passo(const char* articolo, int sequenza, const char* lavorazione, const QStringList& componenti,
                 bool terminale = false, const QList<double>& scarti = {})
    {
        // The id is drawn from the generator before the insert because the component rows below
        // must point to the same step.
        const qint64 id = val(QStringLiteral("SELECT GEN_ID(IDDISTLAVCOUNTER, 1) FROM RDB$DATABASE")).toLongLong();
        sql(QStringLiteral("INSERT INTO DISTLAV (ID, CODICEARTICOLO, SEQUENZA, CODICELAVORAZIONE, CHECKFINE) "
                           "VALUES (%1, '%2', %3, '%4', '%5')")
                .arg(id)
                .arg(QString::fromLatin1(articolo))
                .arg(sequenza)
                .arg(QString::fromLatin1(lavorazione), terminale ? QStringLiteral("1") : QStringLiteral("0")));
        for (int n = 0; n < componenti.size(); ++n)
            sql(QStringLiteral("INSERT INTO DISTART (IDDISTLAV, SEQUENZA, CODICECOMPONENTE, QUANTITA, PERCSCARTO) "
                               "VALUES (%1, %2, '%3', 2, %4)")
                    .arg(id)
                    .arg(n + 1)
                    .arg(componenti[n])
                    .arg(scarti.value(n)));
        return id;
    }
    // The row carries no article code: the kit's code, extension and quantity travel inside the
    // description, composed as a head row. That description is what the launch has to recognise.
    void testa(int nriga, const char* codice, const char* quantita)
    {
        rigaOrdine(ordine_, nriga, QString(),
                   distinta::ComponiTestataKit(distinta::TipoTestataKit::SenzaPrezzi, QString::fromLatin1(codice),
                                               QStringLiteral("0"), QString::fromLatin1(quantita)),
                   0, 0);
    }
    // The kit of three steps: scrap of C1 2 % in the first and 3 % in the
    // third, the second step without components.
    void kit()
    {
        // C1 stands in the first and the last step so that the print can show scrap adding up: 2 +
        // 3 = 5 % on the first page and 3 % on the third.
        passo("KIT1", 10, "TAG", {"C1", "C2"}, false, {2, 0});
        passo("KIT1", 20, "TAG", {});
        passo("KIT1", 30, "IMB", {"C1"}, true, {3});
        testa(1, "KIT1", "4");
    }
    // Building the window already performs or checks the launch and may show messages. The unnamed
    // parameter obliges the caller to have a ScriptedMessages alive by then.
    std::unique_ptr<TLancioQ9Form> lancio(plat::ScriptedMessages&)
    {
        return std::make_unique<TLancioQ9Form>(nullptr, ctx, QString::number(ordine_));
    }
    void velmoVera()
    {
        // QFile::link does not replace an existing file, so an earlier link has to go first or the
        // assertion below would fail.
        QFile::remove(inst.programFolder() + QStringLiteral("VelmoElab.so"));
        ASSERT_TRUE(QFile::link(QStringLiteral(VELMOELAB_SO), inst.programFolder() + QStringLiteral("VelmoElab.so")));
    }
    // Puts the test build of the report library under the name the program loads. Tests that never
    // call this run without a report library of their own linking.
    void kwelProva()
    {
        QFile::remove(inst.programFolder() + QStringLiteral("Kwel.so"));
        ASSERT_TRUE(QFile::link(kwelprova::cartellaBin() + QStringLiteral("/kwelprova/Kwel.so"),
                                inst.programFolder() + QStringLiteral("Kwel.so")));
    }
    // Gives the logged request without its first three lines: each pass moves just beyond the next
    // line feed. A log that does not exist gives an empty array, which is how a test sees that no
    // request was made.
    QByteArray richiesta()
    {
        QFile f(registro_.file(QStringLiteral("registro.txt")));
        if (!f.open(QIODevice::ReadOnly)) return {};
        const QByteArray tutto = f.readAll();
        qsizetype da = 0;
        for (int i = 0; i < 3 && da >= 0; ++i) da = tutto.indexOf('\n', da) + 1;
        return tutto.mid(da);
    }
    qint64 conta(const QString& sql) { return val(sql).toLongLong(); }

    TTabXForm* ctx = nullptr;
    // The order made in SetUp; the windows take its id as text.
    qint64 ordine_ = 0;
    testing_support::TempFolder registro_;
};

TEST_F(FinestreLavorazioni, LaunchWindowLaunchesOnceAndPaintsAStepWithoutComponents)
{
    kit();
    plat::ScriptedMessages m;
    {
        // The window lives in its own block so that it is destroyed before the second opening,
        // which must find the launch in the archive and not in memory.
        auto f = lancio(m);
        EXPECT_TRUE(m.texts().isEmpty()) << m.texts().join('|').toStdString();
        ASSERT_EQ(f->DBGrid1->rowCount(), 3);
        EXPECT_EQ(f->DBGrid1->item(0, TLancioQ9Form::Lavorazione)->text(), QStringLiteral("TAG"));
        // Row 1 is step 20, the one without components. The index is zero-based, as in
        // PrimaRigaSenzaComponenti below.
        EXPECT_EQ(f->DBGrid1->item(1, TLancioQ9Form::Articolo)->background().color(), QColor(Qt::yellow));
        EXPECT_NE(f->DBGrid1->item(0, TLancioQ9Form::Articolo)->background().color(), QColor(Qt::yellow));
        EXPECT_EQ(f->PrimaRigaSenzaComponenti(), 1);
        // The id column is hidden but still filled: the print tests read the launch ids from its
        // cells.
        EXPECT_TRUE(f->DBGrid1->isColumnHidden(TLancioQ9Form::Id));
        f->ButtonHelp->click();
        EXPECT_EQ(m.texts().last(), TLancioQ9Form::TestoAiuto());
        EXPECT_TRUE(TLancioQ9Form::TestoAiuto().startsWith(QStringLiteral("IMPEGNA COMPON\rIMPEGNA PROD\r")));
    }
    // The help text is still in the list; without clearing it the exact comparison after reopening
    // would fail.
    m.clear();
    auto f = lancio(m);
    EXPECT_EQ(m.texts(), QStringList{QStringLiteral("Il lancio risulta già effettuato e risulta essere congruente con l'ordine")});
    // Three launch rows for three steps, even after two openings: the second one checked the
    // launch and added nothing.
    EXPECT_EQ(conta(QStringLiteral("SELECT COUNT(*) FROM LANCI")), 3);
}

TEST_F(FinestreLavorazioni, CancelNeedsALaunchAndTheLibraryAndReloadsWhatRemains)
{
    plat::ScriptedMessages m;
    {
        // The order has no rows yet, so opening the window launches nothing and the cancel button
        // has nothing to work on.
        auto f = lancio(m);
        f->ButtonAnnullaLancio->click();
        EXPECT_EQ(m.texts().last(), QStringLiteral("Nessun lancio da annullare"));
    }
    // Two kits now stand on the order, three steps and one step, hence the four grid rows below.
    kit();
    passo("KIT2", 10, "IMB", {"C3"}, true);
    testa(2, "KIT2", "1");
    auto f = lancio(m);
    ASSERT_EQ(f->DBGrid1->rowCount(), 4);
    // The processing library has not been linked yet, so the cancel stops with a message and the
    // four rows stay for the next attempt. The message names the .dll even though the file linked
    // here ends in .so.
    f->ButtonAnnullaLancio->click();
    EXPECT_EQ(m.texts().last(), QStringLiteral("Non trovato il file VelmoElab.dll"));

    velmoVera();
    // The cancel asks once for each kit article. Yes to KIT1 removes its three steps, no to KIT2
    // keeps its one, which shows that the answers are applied separately.
    m.answerWhen(QStringLiteral("dell'articolo KIT1?"), plat::mrYes);
    m.answerWhen(QStringLiteral("dell'articolo KIT2?"), plat::mrNo);
    f->ButtonAnnullaLancio->click();
    // This is still the same window: the grid must have been reloaded after the cancel, not just
    // on the next opening.
    ASSERT_EQ(f->DBGrid1->rowCount(), 1);
    EXPECT_EQ(f->DBGrid1->item(0, TLancioQ9Form::Articolo)->text(), QStringLiteral("KIT2"));
    EXPECT_EQ(conta(QStringLiteral("SELECT COUNT(*) FROM BARCODEUNICILAV WHERE CODICEARTICOLO = 'KIT1'")), 0);
    EXPECT_EQ(conta(QStringLiteral("SELECT COUNT(*) FROM BARCODEUNICILAV WHERE CODICEARTICOLO = 'KIT2'")), 1);
}

TEST_F(FinestreLavorazioni, LaunchPrintFillsThePagesAndLeavesNoSessionRow)
{
    kit();
    // The destination has 40 characters, more than one label line of 32 holds, so the pages must
    // show it split into 26 and 13.
    sql(QStringLiteral("UPDATE ORDC SET RAGSOCDEST = 'ABCDEFGH ABCDEFGH ABCDEFGH ABCDEFGH WXYZ' WHERE ID = %1").arg(ordine_));
    plat::ScriptedMessages m;
    auto f = lancio(m);
    // The test fills a session by itself, without StampaLanci, so it has to make the print tables
    // ready first; the fill writes into them.
    ASSERT_EQ(PreparaTabelleStampa(ctx->IBDatabase1, TabelleStampaLanci(), false, {}), TEsitoTabelleStampa::Pronte);
    TOpzioniStampaLanci o;
    // The order of this list gives the page numbers, so taking the ids from the top row down makes
    // grid row 0 page 1.
    for (int r = 0; r < f->DBGrid1->rowCount(); ++r) o.Lanci << f->DBGrid1->item(r, TLancioQ9Form::Id)->text().toLongLong();
    {
        // The session is closed with this block. The zero counts further down cover the whole
        // tables, so they also prove that the rows confirmed here were removed.
        TSessioneStampa s(ctx);
        RiempiStampaLanci(s, ctx, ordine_, o);
        s.Conferma();
        const QString sessione = QString::number(s.Codice());
        // Two steps share the code TAG, so their barcodes are told apart by the order of
        // IDLAVORAZIONE: the first belongs to page 1, the second to page 2.
        EXPECT_EQ(val(QStringLiteral("SELECT LIST(NPAGINA || ':' || LAVORAZIONE || ':' || RAGSOC1 || '|' || RAGSOC2 || ':' || "
                                     "BARCODELAVORAZIONE, ' ') FROM (SELECT * FROM ST_LANCIOQ9_T WHERE CODICESESSIONE = %1 "
                                     "ORDER BY NPAGINA)")
                          .arg(sessione)),
                  QStringLiteral("1:TAG:ABCDEFGH ABCDEFGH ABCDEFGH|ABCDEFGH WXYZ:%1 2:TAG:ABCDEFGH ABCDEFGH ABCDEFGH|ABCDEFGH "
                                 "WXYZ:%2 3:IMB:ABCDEFGH ABCDEFGH ABCDEFGH|ABCDEFGH WXYZ:%3")
                      .arg(val("SELECT BARCODELAVORAZIONE FROM BARCODEUNICILAV WHERE LAVORAZIONE = 'TAG' ORDER BY IDLAVORAZIONE ROWS 1"),
                           val("SELECT BARCODELAVORAZIONE FROM BARCODEUNICILAV WHERE LAVORAZIONE = 'TAG' ORDER BY IDLAVORAZIONE ROWS 2 TO 2"),
                           val("SELECT BARCODELAVORAZIONE FROM BARCODEUNICILAV WHERE LAVORAZIONE = 'IMB'")));
        // C1's scrap adds up over this step and the later ones; the step
        // without components has its one empty row.
        EXPECT_EQ(val(QStringLiteral("SELECT LIST(NPAGINA || '.' || NRIGA || ':' || SEQUENZA || ':' || COALESCE(CODICECOMPONENTE, '-') "
                                     "|| ':' || COALESCE(CAST(PERCSCARTO AS NUMERIC(5,1)), '-'), ' ') FROM (SELECT * FROM "
                                     "ST_LANCIOQ9_R WHERE CODICESESSIONE = %1 ORDER BY NPAGINA, NRIGA)")
                          .arg(sessione)),
                  QStringLiteral("1.1:1:C1:5.0 1.2:2:C2:0.0 2.1:0:-:- 3.1:1:C1:3.0"));
    }

    // No to the anomaly question: nothing printed, nothing written.
    kwelProva();
    {
        // The report library is already linked, so an empty log here comes from the answer no and
        // not from a library that could not be loaded.
        plat::ScriptedMessages no;
        no.answerWhen(QStringLiteral("anomalia"), plat::mrNo);
        f->ButtonStampa->click();
        EXPECT_TRUE(richiesta().isEmpty());
    }
    // Counts both print tables without a session filter, so a row left by any session would show.
    const QString righeSessione = QStringLiteral("SELECT (SELECT COUNT(*) FROM ST_LANCIOQ9_T) + (SELECT COUNT(*) FROM ST_LANCIOQ9_R) "
                                                 "FROM RDB$DATABASE");
    {
        plat::ScriptedMessages si;
        si.answerWhen(QStringLiteral("anomalia"), plat::mrYes);
        f->ButtonStampa->click();
        // The one message is the question about the step without components; a second would be an
        // error from the print.
        EXPECT_EQ(si.texts().size(), 1) << si.texts().join('|').toStdString();
        const QByteArray r = richiesta();
        // The tags are compared as one run of text, so their order and adjacency count as well as
        // their values.
        EXPECT_TRUE(r.contains("<NomeReport>Report\\STLANCIO.LST</NomeReport><TitoloStampa>Stampa lanci</TitoloStampa>"))
            << r.toStdString();
        EXPECT_TRUE(r.contains("<TabellaTestate>ST_LANCIOQ9_T</TabellaTestate><TabellaRighe>ST_LANCIOQ9_R</TabellaRighe>"
                               "<CodiceSessione>"));
        EXPECT_EQ(conta(righeSessione), 0);
    }
    // A print the library fails leaves no row either.
    {
        plat::ScriptedMessages si;
        si.answerWhen(QStringLiteral("anomalia"), plat::mrYes);
        // Makes the test library fail its call. The variable is removed right after the click so
        // that no later print meets the same failure.
        qputenv("KWELPROVA_RISPOSTA", "eccezione");
        f->ButtonStampa->click();
        qunsetenv("KWELPROVA_RISPOSTA");
        EXPECT_TRUE(si.contains(QStringLiteral("Errore nell'accesso alla DLL Kwel"))) << si.texts().join('|').toStdString();
        EXPECT_EQ(conta(righeSessione), 0);
    }
}

TEST_F(FinestreLavorazioni, TotalRequirementSumsTheRowsOfOneArticle)
{
    // C1 stands on two rows, 2 and 3.5, with C2 between them: the sum of 5.5 must come out as one
    // row even though the two are not adjacent.
    rigaOrdine(ordine_, 1, QStringLiteral("C1"), QStringLiteral("Vite"), 2, 0);
    rigaOrdine(ordine_, 2, QStringLiteral("C2"), QStringLiteral("Dado"), 1, 0);
    rigaOrdine(ordine_, 3, QStringLiteral("C1"), QStringLiteral("Vite"), 3.5, 0);
    ASSERT_EQ(PreparaTabelleStampa(ctx->IBDatabase1, TabelleFabbisognoTotale(), false, {}), TEsitoTabelleStampa::Pronte);
    TSessioneStampa s(ctx);
    RiempiFabbisognoTotale(s, ordine_);
    s.Conferma();
    EXPECT_EQ(val(QStringLiteral("SELECT LIST(NRIGA || ':' || CODICEARTICOLO || ':' || CAST(QUANTITAFABB AS NUMERIC(9,1)), ' ') "
                                 "FROM (SELECT * FROM ST_FABBTOT_R WHERE CODICESESSIONE = %1 ORDER BY NRIGA)")
                      .arg(s.Codice())),
              QStringLiteral("1:C1:5.5 2:C2:1.0"));
    // The head of the requirement carries the customer of the order that SetUp made.
    EXPECT_EQ(val(QStringLiteral("SELECT CODICECLIENTE FROM ST_FABBTOT_T WHERE CODICESESSIONE = %1").arg(s.Codice())),
              QStringLiteral("1000"));
}

} // namespace

namespace {

// Adds to the launch fixture a data module and an order of two work units, one with a two-step
// cycle and one with none.
class FinestraUnita : public FinestreLavorazioni {
protected:
    void SetUp() override
    {
        FinestreLavorazioni::SetUp();
        // The module needs the context of an open archive, so it is made after the base set-up.
        dm = std::make_unique<TDataModuleLert>(contesto(utente));
        // A: two steps; B without cycle.
        passo("A", 10, "TAG", {"X1"});
        passo("A", 20, "IMB", {"X2"});
        rigaOrdine(ordine_, 1, QStringLiteral("A"), QStringLiteral("A"), 20, 0);
        rigaOrdine(ordine_, 2, QStringLiteral("B"), QStringLiteral("B"), 3, 0);
    }
    // The window is built on whatever module dm holds at that moment, so a test can change the
    // profile by replacing dm before calling this.
    std::unique_ptr<TLancioTuvoForm> finestra() { return std::make_unique<TLancioTuvoForm>(nullptr, *dm, QString::number(ordine_)); }
    QString unita(const char* componente)
    {
        return val(QStringLiteral("SELECT CODICEUNITALAV FROM UNITALAV WHERE COMPONENTE = '%1'").arg(QString::fromLatin1(componente)));
    }
    std::unique_ptr<TDataModuleLert> dm;
};

TEST_F(FinestraUnita, OpeningBuildsOnceColoursAndResets)
{
    plat::ScriptedMessages m;
    {
        // The first opening builds one unit for each order row. B has no cycle, so it shows 0 for
        // the chain and keeps the letter of a unit not started.
        auto f = finestra();
        ASSERT_EQ(f->GridUnitaLav->rowCount(), 2);
        EXPECT_EQ(f->Lettere, (QStringList{"B", "B"}));
        EXPECT_EQ(f->GridUnitaLav->item(1, TLancioTuvoForm::PresenteCatena)->text(), QStringLiteral("0"));
    }
    // Suspending the first of A's two steps must turn its letter from B to A and its row orange,
    // while unit B is untouched.
    sql(QStringLiteral("UPDATE BARCODEUNICILAV SET STATUS = 'Sospesa' WHERE LAVORAZIONE = 'TAG'"));
    auto f = finestra();
    // Still two units after the second opening: existing ones are read again, not built twice.
    EXPECT_EQ(val("SELECT COUNT(*) FROM UNITALAV"), QStringLiteral("2"));
    EXPECT_EQ(f->Lettere, (QStringList{"A", "B"}));
    EXPECT_EQ(f->GridUnitaLav->item(0, TLancioTuvoForm::Articolo)->background().color(), kArancione);
    EXPECT_TRUE(m.texts().isEmpty()) << m.texts().join('|').toStdString();

    // The reset asks first, then removes the units together with their step barcodes, and the open
    // grid empties with them.
    m.answerWhen(QStringLiteral("Azzerare"), plat::mrYes);
    f->ButtonAzzera->click();
    EXPECT_EQ(f->GridUnitaLav->rowCount(), 0);
    EXPECT_EQ(val("SELECT (SELECT COUNT(*) FROM UNITALAV) + (SELECT COUNT(*) FROM BARCODEUNICILAV) FROM RDB$DATABASE"),
              QStringLiteral("0"));
    // An empty list: the check-up has no unit to open.
    f->ButtonCheckUp->click();
    EXPECT_EQ(m.texts().last(), QString::fromUtf8("Selezionare una unità di lavorazione"));
    // With the list already empty, the reset button answers with a message and does not reach the
    // question.
    f->ButtonAzzera->click();
    EXPECT_EQ(m.texts().last(), QString::fromUtf8("Nessuna unità lavorazione presente"));
}

TEST_F(FinestraUnita, AReadOnlyProfileBuildsNothing)
{
    // The module is replaced before the window opens because the building of units happens at
    // opening, and that is what the restricted profile must prevent.
    dm = std::make_unique<TDataModuleLert>(contesto(utenteRistretto));
    plat::ScriptedMessages m;
    auto f = finestra();
    EXPECT_EQ(f->GridUnitaLav->rowCount(), 0);
    EXPECT_FALSE(f->ButtonAzzera->isEnabled());
    EXPECT_EQ(val("SELECT COUNT(*) FROM UNITALAV"), QStringLiteral("0"));
    // The launch window takes the context directly and not the data module, so its restriction is
    // tested apart.
    TLancioQ9Form q(nullptr, *contesto(utenteRistretto), QString::number(ordine_));
    EXPECT_FALSE(q.ButtonAnnullaLancio->isEnabled());
    EXPECT_FALSE(q.ButtonImpegnaProdottiFiniti->isEnabled());
}

TEST_F(FinestraUnita, CompletionAndCheckUps)
{
    // A second unit of A: the first closed, the second not started.
    rigaOrdine(ordine_, 3, QStringLiteral("A"), QStringLiteral("A"), 5, 0);
    plat::ScriptedMessages m;
    auto f = finestra();
    // The lowest unit code of A is the first unit built, the one for the row of 20 pieces.
    const QString primo = val("SELECT MIN(CODICEUNITALAV) FROM UNITALAV WHERE ARTICOLO = 'A'");
    // Closing both steps of one unit while A's other unit has not started makes the article partly
    // complete, state 2.
    sql(QStringLiteral("UPDATE BARCODEUNICILAV SET STATUS = 'Chiusa', QUANTITALAVORATA = 7 WHERE IDUNITALAV = %1").arg(primo));
    auto stato = LeggiStatoCompletamento(ctx, ordine_);
    ASSERT_EQ(stato.size(), 3u);
    EXPECT_EQ(stato[0].Articolo, QStringLiteral("A"));
    EXPECT_EQ(stato[0].Stato, 2);
    // No step of the highest unit is started: nothing ready from it.
    EXPECT_EQ(stato[0].Pronta, 0);
    EXPECT_EQ(stato[2].Articolo, QStringLiteral("B"));
    EXPECT_EQ(stato[2].Stato, 1);   // a unit without steps counts as in work
    // Now all of A's steps are closed with 5 pieces worked, so its state becomes 3 and the ready
    // quantity is 5.
    sql(QStringLiteral("UPDATE BARCODEUNICILAV SET STATUS = 'Chiusa', QUANTITALAVORATA = 5"));
    stato = LeggiStatoCompletamento(ctx, ordine_);
    EXPECT_EQ(stato[0].Stato, 3);
    EXPECT_EQ(stato[0].Pronta, 5);

    // Check-ups: stock 10 of X1 in warehouse 1, 4 open on customer 1000's
    // orders and 1 on internal customer 1500's.
    sql(QStringLiteral("INSERT INTO PROGMAG (ID, MAGAZZINO, IDAPERTURA, CODICE, QUANTITAPRESENTE) VALUES "
                       "(GEN_ID(IDPROGMAGCOUNTER, 1), 1, 0, 'X1', 10)"));
    // Of the 5 ordered, 1 is already delivered, so this row keeps 4 pieces committed.
    sql(QStringLiteral("INSERT INTO MOVORD (ID, MAGAZZINO, CODICEARTICOLO, QUANTITAORDINATA, QUANTITAEVASA, CODICECLIENTE) "
                       "VALUES (GEN_ID(IDMOVORDCOUNTER, 1), 1, 'X1', 5, 1, '1000')"));
    sql(QStringLiteral("INSERT INTO MOVORD (ID, MAGAZZINO, CODICEARTICOLO, QUANTITAORDINATA, CODICECLIENTE) "
                       "VALUES (GEN_ID(IDMOVORDCOUNTER, 1), 1, 'X1', 1, '1500')"));
    // With no internal customer named, both open orders count: 10 in stock less 4 and less 1
    // leaves 5.
    const auto unitaPrima = LeggiCheckUpUnita(ctx, primo.toLongLong(), QStringLiteral("1"), QStringLiteral("0"), QString());
    ASSERT_EQ(unitaPrima.size(), 2u);
    EXPECT_EQ(unitaPrima[0].Articolo, QStringLiteral("X1"));
    EXPECT_EQ(unitaPrima[0].Disponibile.toDouble(), 5);
    EXPECT_TRUE(unitaPrima[1].Disponibile.isNull());   // X2 has no stock row
    // Naming customer 1500 as internal leaves its piece out of the commitments: 10 less 4 gives 6.
    EXPECT_EQ(LeggiCheckUpUnita(ctx, primo.toLongLong(), QStringLiteral("1"), QStringLiteral("0"), QStringLiteral("1500"))[0]
                  .Disponibile.toDouble(),
              6);
    const auto ordine = LeggiCheckUpOrdine(ctx, ordine_, QStringLiteral("1"), QStringLiteral("0"), QStringLiteral("1500"));
    ASSERT_EQ(ordine.size(), 2u);
    EXPECT_EQ(ordine[0].Richiesta.toDouble(), 25);   // 20 + 5 of X1 over the two units
    EXPECT_EQ(ordine[0].Disponibile.toDouble(), 6);
    // The order check-up gives 0 for an article without stock, where the unit check-up gives null;
    // a caller must not treat the two alike.
    EXPECT_EQ(ordine[1].Disponibile.toDouble(), 0);  // no stock row: 0 here

    // The dialogs open on the current unit.
    f = finestra();
    int aperti = 0;
    // A modal dialog would hold the click until someone closes it. The driver closes each one as
    // it opens and counts it, so four buttons must give four.
    plat::ModalDriver d([&](plat::Form& w) {
        ++aperti;
        w.close();
    });
    f->ButtonSintesiCompletamento->click();
    f->ButtonDettaglioCompletamento->click();
    f->ButtonCheckUp->click();
    f->ButtoCheckUpTot->click();
    EXPECT_EQ(aperti, 4);
}

TEST_F(FinestraUnita, SheetTablesAreTheRunsOwnAndAlwaysDropped)
{
    // User 3 and run 118 both enter the two names, so that prints by different users, or two runs
    // of one user, do not share tables.
    EXPECT_EQ(NomiTabelleScheda(3, 118), std::make_pair(QStringLiteral("TMP_ST_USER3_118_T"), QStringLiteral("TMP_ST_USER3_118_R")));
    plat::ScriptedMessages m;
    auto f = finestra();
    kwelProva();
    // Looks in the database's own catalogue for tables with the print prefix, whoever made them; 0
    // after a print means that both were dropped.
    const auto tabelle = [&] {
        return val("SELECT COUNT(*) FROM RDB$RELATIONS WHERE RDB$RELATION_NAME STARTING WITH 'TMP_ST_USER'");
    };
    // The single sheet leaves the choice to the report library: the request neither hides the
    // print options nor names a printer.
    f->ButtonStampa->click();
    QByteArray r = richiesta();
    EXPECT_TRUE(r.contains("<TitoloStampa>Unità lavorazione</TitoloStampa>")) << r.toStdString();
    EXPECT_FALSE(r.contains("NascondiOpzioniPrint"));
    EXPECT_FALSE(r.contains("<Stampante>"));
    EXPECT_EQ(tabelle(), QStringLiteral("0"));

    // The user's label printer names the job's queue.
    dm->Contesto()->SettaValoreTabX(QStringLiteral("StampanteEtichetteLanci"), QStringLiteral("Zebra1,raw,usb"), true);
    m.answerWhen(QStringLiteral("Avviare la stampa"), plat::mrYes);
    // Printing all the units asks for confirmation, then goes straight to the printer with the
    // options hidden.
    f->ButtonStampaTutte->click();
    r = richiesta();
    EXPECT_TRUE(r.contains("<NascondiOpzioniPrint>1</NascondiOpzioniPrint>")) << r.toStdString();
    EXPECT_TRUE(r.contains("<StampaDiretta>1</StampaDiretta>"));
    EXPECT_TRUE(r.contains("<Stampante>Zebra1</Stampante>"));
    EXPECT_EQ(tabelle(), QStringLiteral("0"));

    // A failing fill: the message, and both tables gone all the same.
    sql(QStringLiteral("UPDATE UNITALAV SET QUANTITARICHIESTA = 1E12"));
    f->ButtonStampa->click();
    EXPECT_NE(m.find(QStringLiteral("Errore interno durante la preparazione dei dati di stampa:\r")), -1)
        << m.texts().join('|').toStdString();
    EXPECT_EQ(tabelle(), QStringLiteral("0"));
}

} // namespace

namespace {

// The labels on a private print server's raw queue.
class EtichetteLanci : public testing_support::SuiteServerStampaSu<FinestreLavorazioni> {
protected:
    // One print server with two queues serves the whole suite, so a label sent to the wrong queue
    // can be told from one sent to the right one.
    static void SetUpTestSuite() { AvviaServer({"Zebra1", "Zebra2"}); }
    // Writes the label template where the print looks for it, replacing an earlier one; the folder
    // may not exist yet and is created first.
    void modello(const QByteArray& testo)
    {
        QDir().mkpath(inst.programFolder() + QStringLiteral("Report"));
        QFile f(inst.programFolder() + QStringLiteral("Report/StEticLancio.TXT"));
        ASSERT_TRUE(f.open(QIODevice::WriteOnly | QIODevice::Truncate));
        f.write(testo);
    }
    // Prints through the window's own controls: label mode, then the queue by the start of its
    // name, since the entry may go on after it. An index of 0 or less fails the assertion, so the
    // print never starts without a chosen printer.
    void stampa(TLancioQ9Form& f)
    {
        f.RadioTermica->setChecked(true);
        f.ComboStampante->setCurrentIndex(f.ComboStampante->findText(QStringLiteral("Zebra1"), Qt::MatchStartsWith));
        ASSERT_GT(f.ComboStampante->currentIndex(), 0);
        plat::ScriptedMessages si;
        si.answerWhen(QStringLiteral("anomalia"), plat::mrYes);
        f.ButtonStampa->click();
        // Just the question about the step without components is expected; any further message
        // would be a print error.
        EXPECT_EQ(si.texts().size(), 1) << si.texts().join('|').toStdString();
    }
};

TEST_F(EtichetteLanci, OneLabelPerStepOnTheChosenQueueAndTheDefaultUntouched)
{
    kit();
    // The default is set to the queue that is not printed on, so that a print that switched the
    // default to Zebra1 and left it there would be noticed.
    ASSERT_TRUE(ImpostaStampantePredefinita(QStringLiteral("Zebra2")));
    const QString predefinita = LeggiStampantePredefinita();
    plat::ScriptedMessages m;
    auto f = lancio(m);
    modello("<CODICEARTICOLO>|<LAVORAZIONE>|<QUANTITATOT>|<BARCODELAVORAZIONE>\n");
    stampa(*f);
    // The expected bytes follow the grid from the top, with the quantity 4 of the kit's head row
    // and each step's barcode. The template ends its line with LF, but the queue must receive CR
    // LF.
    QByteArray atteso;
    for (int r = 0; r < 3; ++r)
        atteso += (QStringLiteral("KIT1|%1|4|").arg(f->DBGrid1->item(r, TLancioQ9Form::Lavorazione)->text()) +
                   val(QStringLiteral("SELECT BARCODELAVORAZIONE FROM BARCODEUNICILAV WHERE IDLAVORAZIONE = %1")
                           .arg(f->DBGrid1->item(r, TLancioQ9Form::Id)->text())) +
                   QStringLiteral("\r\n"))
                      .toUtf8();
    // The server delivers the job in its own time, so the call is given the number of bytes to
    // wait for before the comparison.
    EXPECT_EQ(cups_->waitOutput(QStringLiteral("Zebra1"), atteso.size()), atteso);
    EXPECT_EQ(LeggiStampantePredefinita(), predefinita);
    // Labels pass through the same print tables as sheets and must leave them just as empty.
    EXPECT_EQ(val("SELECT (SELECT COUNT(*) FROM ST_LANCIOQ9_T) + (SELECT COUNT(*) FROM ST_LANCIOQ9_R) FROM RDB$DATABASE"),
              QStringLiteral("0"));
}

TEST_F(EtichetteLanci, ATemplateWithoutTagsPrintsOncePerStep)
{
    kit();
    plat::ScriptedMessages m;
    auto f = lancio(m);
    // Without tags nothing ties the text to a step, yet the kit's three steps must still give
    // three copies. The template has no line end, so the CR LF after each copy is added by the
    // print.
    modello("^XA^FDfisso^FS^XZ");
    stampa(*f);
    const QByteArray una = "^XA^FDfisso^FS^XZ\r\n";
    EXPECT_EQ(cups_->waitOutput(QStringLiteral("Zebra1"), 3 * una.size()), una + una + una);
}

} // namespace
