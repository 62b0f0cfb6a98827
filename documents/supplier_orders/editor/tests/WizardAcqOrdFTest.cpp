// The supplier wizard and the acquisition of another firm's reorder
// proposals on two temporary archives: the company's and the proposals',
// reached through the user's "ArchivioAcqDaQuasso"; the proposals are
// marked taken only once the order's rows are stored.
#include <gtest/gtest.h>

#include <QFile>
#include <QLineEdit>
#include <QPushButton>
#include <QStackedWidget>

#include "documents/core/lert/DMLert.h"
#include "documents/supplier_orders/editor/AcqDaQuassoOrdF.h"
#include "documents/supplier_orders/editor/OrdFForm.h"
#include "documents/supplier_orders/editor/WizardOrdF.h"
#include "documents/supplier_orders/list/FrameOrdFEdit1.h"
#include "documents/supplier_orders/rows/BarraRigheOrdF.h"
#include "documents/supplier_orders/rows/FrameOrdFTestoEdit.h"
#include "platform/data/MemTable.h"
#include "testing/core/TempArchive.h"
#include "documents/supplier_orders/editor/tests/RigheOrdFProva.h"

using namespace warf;

// GoogleTest finds this overload through QString's own namespace, the global one, so a failed
// comparison prints the text in quotes instead of a dump of bytes.
inline void PrintTo(const QString& s, std::ostream* os) { *os << '"' << s.toStdString() << '"'; }

namespace {

// Helpers shared by the wizard tests and, through the derived fixture, by the proposal tests: one
// reads the rows typed in the order, the other types into a table as the user would.
class WizardAcqOrdFTest : public testing_support::RigheOrdFProva {
protected:
    // The rows of the open order as "CODE/EXTENSION:QUANTITY" (not the
    // empty row left open for typing).
    static QStringList righeAperte(TOrdFForm& f)
    {
        QStringList r;
        // The scan moves the table's own cursor and leaves it past the last row, so a caller that
        // reads a field afterwards must position again. A row R without extension and with
        // quantity 11 reads "R/:11".
        plat::MemTable& t = f.FrameOrdFTestoEdit1->Righe();
        for (t.first(); !t.eof(); t.next())
            if (!t.fieldByName("CODICEARTICOLO").asString().isEmpty())
            r << t.fieldByName("CODICEARTICOLO").asString() + QLatin1Char('/') + t.fieldByName("ESTENSIONECODICE").asString() +
                     QLatin1Char(':') + QString::number(t.fieldByName("QUANTITAINCIFRE").asFloat());
        return r;
    }
    static void scrivi(plat::MemTable& t, int riga, const char* campo, const QVariant& v)
    {
        // The row number counts from 0 and must exist: 1 means one next() after first(), the
        // second row. The value is posted at once, so the following call starts from a table that
        // is not being edited.
        t.first();
        for (int i = 0; i < riga; ++i) t.next();
        t.edit();
        t.fieldByName(QString::fromLatin1(campo)).setValue(v);
        t.post();
    }
};

// ---------------------------------------------------------------- wizard

TEST_F(WizardAcqOrdFTest, WizardRefusesAnEmptyPreviewAndNoQuantity)
{
    articolo("W1", "", "FORNITORE", "'2000'");
    // The second character tells the two cases apart. "2100" has a '1' there: order 0051, no
    // article of that supplier, preview empty. "2000" has a '0': order 0052, W1 in the preview but
    // no quantity typed.
    for (const char* fornitore : {"2100", "2000"}) {
        const qint64 id = ordineFornitore(QStringLiteral("OFB"), QStringLiteral("00%1").arg(fornitore[1] == '1' ? 51 : 52),
                                          QDate(2026, 3, 2), QString::fromLatin1(fornitore));
        TOrdFForm& f = righe(id);
        // The expected list is exact, so the first supplier's message must not be carried into the
        // second pass.
        messaggi.clear();
        int righeWizard = -1;
        // The driver has to exist before the click, because the wizard is modal and the click
        // returns only when the dialog has closed.
        plat::ModalDriver d([&](plat::Form& w) {
            auto& wiz = dynamic_cast<TWOrdFForm&>(w);
            righeWizard = wiz.TabAnteprima.recordCount();
            wiz.ButtonOk->click();
            // A refused Ok leaves the result at mrNone and the dialog open; Cancel then ends it,
            // or the test would hang here.
            if (wiz.modalResult() == plat::mrNone) wiz.ButtonCancel->click();
        });
        f.FrameOrdFTestoButton1->ButtonWizFor->click();
        EXPECT_EQ(d.driven(), 1);
        EXPECT_EQ(righeWizard, fornitore[1] == '1' ? 0 : 1);
        EXPECT_EQ(messaggi.texts(), QStringList{fornitore[1] == '1'
                                                    ? QStringLiteral("Nessun articolo in anteprima")
                                                    : QString::fromUtf8("Indicare almeno una quantità o annullare l'operazione")})
            << testi();
        EXPECT_TRUE(righeAperte(f).isEmpty()) << righeAperte(f).join(' ').toStdString();
    }
}

TEST_F(WizardAcqOrdFTest, WizardAddsTheArticlesWithAQuantityAndTheExtensionTyped)
{
    articolo("W1", "", "FORNITORE, DESCRIZIONE2", "'2000', 'x'");
    articolo("W2", "40", "FORNITORE", "'2000'");
    // W2/42 is given no supplier, so the preview does not offer it; the test types its extension
    // over the 40 that is offered.
    articolo("W2", "42");
    articolo("W3", "", "FORNITORE", "'2000'");
    articolo("W4", "", "FORNITORE", "'2100'");
    const qint64 id = ordineFornitore(QStringLiteral("OFB"), QStringLiteral("0053"), QDate(2026, 3, 2));
    TOrdFForm& f = righe(id);
    QStringList lette;
    QString fornitore, numero;
    plat::ModalDriver d([&](plat::Form& w) {
        auto& wiz = dynamic_cast<TWOrdFForm&>(w);
        fornitore = wiz.EditFornitore->text();
        numero = wiz.EditNumero->text();
        plat::MemTable& t = wiz.TabAnteprima;
        // The preview is read before anything is typed, since the typing below changes the
        // extension of the second row.
        for (t.first(); !t.eof(); t.next())
            lette << t.fieldByName("Articolo").asString() + QLatin1Char('/') + t.fieldByName("Est").asString();
        // Rows 0 and 1 get quantities 3 and 2. W3, the third row, gets none and must therefore not
        // reach the order.
        scrivi(t, 0, "Quantita", 3);
        scrivi(t, 1, "Est", "42");
        scrivi(t, 1, "Quantita", 2);
        wiz.ButtonOk->click();
    });
    f.FrameOrdFTestoButton1->ButtonWizFor->click();
    EXPECT_EQ(lette, (QStringList{"W1/", "W2/40", "W3/"}));
    EXPECT_EQ(numero, "0053");
    EXPECT_FALSE(fornitore.isEmpty());
    EXPECT_EQ(righeAperte(f), (QStringList{"W1/:3", "W2/42:2"})) << righeAperte(f).join(' ').toStdString() << testi();
    EXPECT_TRUE(f.Stato.RigheModificate);
    plat::MemTable& t = f.FrameOrdFTestoEdit1->Righe();
    // righeAperte left the cursor at the end; the last row is the one added for W2/42.
    t.last();
    EXPECT_EQ(t.fieldByName("DESCRIZIONE").asString(), "Descr W2");  // hooked to its article
}

// ---------------------------------------------------------------- reorder proposals

class AcqDaQuassoOrdFTest : public WizardAcqOrdFTest {
protected:
    void SetUp() override
    {
        // The base fixture comes first, because the articles, the setting and the order below go
        // into the archive it prepares.
        WizardAcqOrdFTest::SetUp();
        quasso = std::make_unique<testing_support::TempArchive>(QStringLiteral("quasso.fdb"));
        quasso->exec("CREATE TABLE PROPOSTEQUASSO (ID INTEGER NOT NULL PRIMARY KEY, CODICEFORNITORE VARCHAR(20), "
                     "CODICEARTICOLO VARCHAR(40), QUANTITADAORDINARE INTEGER, STATORIGA CHAR(1))");
        // Proposals 1 to 3 are the ones the test takes. Number 4 is for another supplier, 5 for
        // another article and 6 has state 0, so each of these must stay out of R's total for a
        // different reason.
        const char* righe[] = {"1, 'FS2', 'R', 4, '1'", "2, 'FS2', 'R', 1, '1'", "3, 'FS2', 'R', 6, '1'",
                               "4, 'FS3', 'R', 2, '1'", "5, 'FS2', 'S', 9, '1'", "6, 'FS2', 'R', 5, '0'"};
        for (const char* r : righe)
            quasso->exec(QStringLiteral("INSERT INTO PROPOSTEQUASSO VALUES (%1)").arg(QString::fromLatin1(r)));
        articolo("R", "");
        articolo("S", "");
        // The setting is stored for one user and holds the path of the second archive; without it
        // the dialog would open with empty lists.
        impostazione("ArchivioAcqDaQuasso", quasso->path(), utente);
        id = ordineFornitore(QStringLiteral("OFB"), QStringLiteral("0060"), QDate(2026, 3, 2), QStringLiteral("FS2"));
    }
    void TearDown() override
    {
        // Taken down in the reverse order of SetUp: first what uses the archives, then the
        // proposals' archive, then the base fixture.
        finestre.clear();
        quasso.reset();
        WizardAcqOrdFTest::TearDown();
    }
    // STATORIGA of the proposals 1..4.
    QString stati() { return quasso->scalar("SELECT LIST(STATORIGA, '') FROM (SELECT STATORIGA FROM PROPOSTEQUASSO WHERE ID < 5 ORDER BY ID)"); }
    // Drives the dialog: the lists read, the article R chosen and OK.
    plat::ModalDriver sceltaR()
    {
        // The lambda fills the fixture's lists through this, so the test can compare them after
        // the dialog has gone.
        return plat::ModalDriver([this](plat::Form& w) {
            auto& d = dynamic_cast<TAcqDaQuassoForm&>(w);
            articoli.clear();
            fornitori.clear();
            for (d.TabArticoli.first(); !d.TabArticoli.eof(); d.TabArticoli.next())
                articoli << d.TabArticoli.fieldByName("CODICEARTICOLO").asString() + QLatin1Char(':') +
                                QString::number(d.TabArticoli.fieldByName("QTA").asFloat());
            for (d.TabFornitori.first(); !d.TabFornitori.eof(); d.TabFornitori.next())
                fornitori << d.TabFornitori.fieldByName("CODICEFORNITORE").asString() + QLatin1Char(':') +
                                 d.TabFornitori.fieldByName("TOT_ARTICOLI").asString();
            // The reading loop ended past the last row. Going back to the first puts the cursor on
            // R, so that the selection falls on it and not on S.
            d.TabArticoli.first();
            d.CambiaSelezione();
            d.ButtonOk->click();
        });
    }
    std::unique_ptr<testing_support::TempArchive> quasso;
    qint64 id = 0;
    QStringList articoli, fornitori;
};

TEST_F(AcqDaQuassoOrdFTest, TheChosenArticleBecomesOneRowAndItsProposalsAreTakenAfterTheStore)
{
    TOrdFForm& f = finestra();
    ASSERT_TRUE(f.Posiziona(id));
    // The answer is queued before the click, as the confirmation is asked while the click is still
    // running.
    messaggi.answer(plat::mrYes);
    {
        plat::ModalDriver d = sceltaR();
        f.FrameOrdFEdit1_1->ButtonAcqDaQuasso->click();
    }
    // R is 4 + 1 + 6 = 11 from proposals 1 to 3; number 4 (FS3) and number 6 (state 0) add
    // nothing. FS2 counts four open proposals, 1, 2, 3 and 5, and FS3 one.
    EXPECT_EQ(articoli, (QStringList{"R:11", "S:9"}));
    EXPECT_EQ(fornitori, (QStringList{"FS2:4", "FS3:1"}));
    EXPECT_EQ(messaggi.texts(),
              (QStringList{"Acquisire nell'ordine corrente gli articoli selezionati?", "Acquisizione terminata"}))
        << testi();
    // The three proposals must give a single stored row of 11, not three rows.
    EXPECT_EQ(val(QStringLiteral("SELECT LIST(CODICEARTICOLO || ':' || CAST(QUANTITAINCIFRE AS INTEGER)) FROM RIGHEORDF "
                                 "WHERE CODICEDOCUMENTO = %1").arg(id)),
              "R:11");
    // Proposals 1 to 3 are marked 0; number 4, of the other supplier, keeps its 1.
    EXPECT_EQ(stati(), "0001");
    EXPECT_EQ(quasso->scalar("SELECT STATORIGA FROM PROPOSTEQUASSO WHERE ID = 5"), "1");
    // The rows stay open under the lock.
    EXPECT_FALSE(f.TestoSolaLettura());
    // A second user who opens the same order gets it read-only, which shows that the lock outlives
    // the acquisition.
    EXPECT_TRUE(righe(id, secondoUtente).TestoSolaLettura());
}

TEST_F(AcqDaQuassoOrdFTest, AStoreThatFailsLeavesEveryProposalOpen)
{
    // The exception must exist before the trigger that raises it. The trigger refuses any insert
    // into RIGHEORDF, so the failure comes from the database after the dialog was accepted.
    sql("CREATE EXCEPTION E_PROVA_QUASSO 'riga rifiutata'");
    sql("CREATE TRIGGER T_PROVA_QUASSO FOR RIGHEORDF BEFORE INSERT AS BEGIN EXCEPTION E_PROVA_QUASSO; END");
    TOrdFForm& f = finestra();
    ASSERT_TRUE(f.Posiziona(id));
    messaggi.answer(plat::mrYes);
    {
        plat::ModalDriver d = sceltaR();
        f.FrameOrdFEdit1_1->ButtonAcqDaQuasso->click();
    }
    EXPECT_FALSE(messaggi.texts().contains("Acquisizione terminata")) << testi();
    // The last text alone is compared, which leaves room for an error message from the store
    // before it.
    EXPECT_EQ(messaggi.texts().last(), "Righe non memorizzate: le proposte Quasso restano da acquisire") << testi();
    EXPECT_EQ(stati(), "1111");
    EXPECT_EQ(val(QStringLiteral("SELECT COUNT(*) FROM RIGHEORDF WHERE CODICEDOCUMENTO = %1").arg(id)), "0");
    // The rows stay as typed, for the user to store again.
    EXPECT_EQ(righeAperte(f), QStringList{"R/:11"}) << righeAperte(f).join(' ').toStdString() << testi();
}

TEST_F(AcqDaQuassoOrdFTest, RefusalsBeforeTheDialogAndNoArchive)
{
    const qint64 impegnato = ordineFornitore(QStringLiteral("OFB"), QStringLiteral("0061"), QDate(2026, 3, 2));
    sql(QStringLiteral("UPDATE ORDF SET SCARICATO = '1' WHERE ID = %1").arg(impegnato));
    const qint64 ricevuto = ordineFornitore(QStringLiteral("OFB"), QStringLiteral("0062"), QDate(2026, 3, 2));
    sql(QStringLiteral("UPDATE ORDF SET FATTURATO = '1' WHERE ID = %1").arg(ricevuto));
    TOrdFForm& f = finestra();
    // No dialog is expected. If one did open, the driver would cancel it instead of leaving the
    // test blocked, and driven() would no longer be 0.
    plat::ModalDriver d([](plat::Form& w) { w.setModalResult(plat::mrCancel); });
    for (qint64 o : {impegnato, ricevuto}) {
        ASSERT_TRUE(f.Posiziona(o));
        AcquisisciDaQuassoOrdF(f);
    }
    // Held by another user's rows.
    righe(id, secondoUtente);
    ASSERT_TRUE(f.Posiziona(id));
    AcquisisciDaQuassoOrdF(f);
    EXPECT_EQ(d.driven(), 0);
    // The texts follow the order of the three calls: SCARICATO set, FATTURATO set, rows held by
    // the second user.
    EXPECT_EQ(messaggi.texts(),
              (QStringList{QString::fromUtf8("Il documento corrente è già stato impegnato. Impossibile modificarlo"),
                           QString::fromUtf8("Il documento corrente è già stato ricevuto. Impossibile modificarlo"),
                           QString::fromUtf8("Attenzione: il documento corrente è in uso da un'altro utente")}))
        << testi();

    // Without the setting, or with a file that is not there: empty lists,
    // "Ok" disabled, and no archive made.
    for (const QString& archivio : {QString(), quasso->path() + QStringLiteral(".manca")}) {
        ASSERT_TRUE(f.ModuloDocumenti()->SettaValoreTabX("ArchivioAcqDaQuasso", archivio, true));
        // The dialog is built but not shown: its lists and the state of Ok are already settled by
        // the constructor.
        TAcqDaQuassoForm q(&f, QString::number(id), *f.ModuloDocumenti());
        EXPECT_FALSE(q.DatabaseQuasso.connected());
        EXPECT_TRUE(q.TabArticoli.isEmpty());
        EXPECT_TRUE(q.TabFornitori.isEmpty());
        EXPECT_FALSE(q.ButtonOk->isEnabled());
    }
    // Connecting to the missing path must not have created a file there.
    EXPECT_FALSE(QFile::exists(quasso->path() + QStringLiteral(".manca")));
}

} // namespace
