// The progressive recalculation window on the warehouse-history archive:
// which warehouses and articles each run touches, the refusals and answers
// that leave everything as it was, the cancel and the failing engine, and
// the location recovery box.
#include <gtest/gtest.h>

#include <QApplication>
#include <memory>

#include "framework/ui/dialogs/ElaborazioneFasi.h"
#include "framework/ui/dialogs/InfoElabForm.h"
#include "inventory/windows/RicProgMagForm.h"
#include "testing/magazzino/ArchivioInventari.h"
#include "platform/db/Database.h"
#include "platform/db/Statement.h"
#include "platform/format/Format.h"
#include "platform/ui/Messages.h"
#include "testing/magazzino/EsportazioniFinestre.h"
#include "warehouse/data/DMWarf.h"

using testing_support::ArchivioStoricoMagazzino;
using testing_support::MovimentoStorico;
using warf::TRicProgMagForm;

// C linkage leaves the parameter types out of the exported name, so the linker would not notice a
// wrong signature. These three declarations must match the definitions by hand.
extern "C" int32_t ShowRicProgMagFormX(int32_t utente, int32_t idFinestra);
extern "C" int32_t ShowInventariFormX(int32_t utente, int32_t idFinestra);
extern "C" int32_t ShowRettNegFormX(int32_t utente, int32_t idFinestra);

namespace {

// GoogleTest builds a new fixture for each test, so archive changes and messages never pass from
// one test to the next. Inside a test the loops share one archive, which is why they put rows back
// or spoil them again on every pass.
class RicProgMag : public ::testing::Test {
protected:
    void SetUp() override
    {
        plat::setLibraryFormats();
        testing_support::PredisponiAnagrafiche(a);
        // An article stored with an empty-text extension: the run makes it
        // NULL, unless it is rolled back.
        testing_support::AggiungiArticolo(a, QStringLiteral("A7"), QString(""));
    }
    // The caller owns the window and every call opens a new one on the same archive. All windows
    // are gone before the fixture's archive is destroyed.
    std::unique_ptr<TRicProgMagForm> finestra() { return std::make_unique<TRicProgMagForm>(a.Modulo()); }
    // The result comes back as text whatever the column type, so counts and quantities are
    // compared with strings. The queries cast quantities to INTEGER where the decimals do not
    // matter.
    QString valore(const QString& sql) { return a.scalare(sql); }
    // Everything a run may change.
    ArchivioStoricoMagazzino::Righe stato()
    {
        // The ANAMAG rows are added because a run also writes there, when it turns an empty
        // extension into NULL. The order by ID makes two readings of unchanged rows line up.
        auto r = a.Istantanea();
        const auto anagrafica = a.Leggi(QStringLiteral("SELECT ID, CODICE, ESTENSIONE FROM ANAMAG ORDER BY ID"));
        r.insert(r.end(), anagrafica.begin(), anagrafica.end());
        return r;
    }
    // A run writes its title on the first line and its outcome on the last, hence the use of
    // front() and back() in the tests. An empty memo still yields one empty string, so both calls
    // stay valid.
    static QStringList memo(TRicProgMagForm& f) { return f.MemoRiepilogo->toPlainText().split(QLatin1Char('\n')); }

    ArchivioStoricoMagazzino a;
    // No window is handed this object, yet their questions and notices arrive here. An answer has
    // to be queued before the click, because the click asks and runs before it returns.
    plat::ScriptedMessages messaggi;
};

// Item 0 recalculates the current warehouse, item 1 every warehouse. A1's row in warehouse 2 tells
// them apart: it is deleted first, and must come back only with item 1.
TEST_F(RicProgMag, ArticleRunRecomputesTheCurrentWarehouseOrEveryWarehouse)
{
    // Without openings the rows are those of opening 0 over the whole
    // history; warehouse 2 never moved A1.
    for (int item : {0, 1}) {
        // The figures are spoilt on purpose: the 13 expected below can then come only from this
        // pass, not from the archive's initial rows or the pass before.
        a.esegui(QStringLiteral("UPDATE PROGMAG SET QUANTITAPRESENTE = 999, PREZZOMEDIO = 1 WHERE CODICE = 'A1'"));
        a.esegui(QStringLiteral("DELETE FROM PROGMAG WHERE CODICE = 'A1' AND MAGAZZINO = 2"));
        auto f = finestra();
        f->SetItemIndex(item);
        f->EditCodice->setText(QStringLiteral("A1"));
        // Clearing first makes sure that the completion message checked below belongs to this
        // pass.
        messaggi.clear();
        messaggi.answer(plat::mrYes);
        f->ButtonRicalcolaArtClick();
        EXPECT_TRUE(messaggi.contains(QStringLiteral("Elaborazione completata"))) << item;
        EXPECT_EQ(valore(QStringLiteral("SELECT CAST(QUANTITAPRESENTE AS INTEGER) FROM PROGMAG WHERE CODICE = 'A1' AND MAGAZZINO = 1 AND "
                                        "IDAPERTURA = 0")),
                  QStringLiteral("13")) << item;
        // The other articles are untouched.
        EXPECT_EQ(valore(QStringLiteral("SELECT COUNT(*) FROM PROGMAG WHERE QUANTITAPRESENTE = 999")), QStringLiteral("0"));
        EXPECT_EQ(valore(QStringLiteral("SELECT COUNT(*) FROM PROGMAG WHERE CODICE = 'A1' AND MAGAZZINO = 2")),
                  item == 1 ? QStringLiteral("1") : QStringLiteral("0"))
            << item;
        // With no movement behind it, the recreated row must hold quantity 0.00 under opening 0.
        // The quantity is not cast here, so its two decimals show.
        if (item == 1)
            EXPECT_EQ(valore(QStringLiteral("SELECT QUANTITAPRESENTE || '/' || IDAPERTURA FROM PROGMAG WHERE CODICE = 'A1' "
                                            "AND MAGAZZINO = 2")),
                      QStringLiteral("0.00/0"));
        // The title keeps its blank after A1 even though the article has no extension.
        EXPECT_EQ(memo(*f).front(), QStringLiteral("Ricalcolo progressivi articolo A1 "));
        // The rows are the engine's over the whole period.
        const auto righe = a.RigheProgMag();
        // The rows were read before this call, which recalculates everything. An empty difference
        // therefore means that the button's run had already reached the same figures; a leftover
        // 999 would show up against 13.
        a.RicalcoloCompleto();
        EXPECT_EQ(ArchivioStoricoMagazzino::Differenza(righe, a.RigheProgMag()), "") << item;
        // The committed run normalised the empty extension.
        EXPECT_EQ(valore(QStringLiteral("SELECT COALESCE(ESTENSIONE, 'NULL') FROM ANAMAG WHERE CODICE = 'A7'")),
                  QStringLiteral("NULL"));
        // The empty text is put back for the next pass. Otherwise item 1 would find the NULL left
        // by item 0 and its check would prove nothing.
        a.esegui(QStringLiteral("UPDATE ANAMAG SET ESTENSIONE = '' WHERE CODICE = 'A7'"));
    }
}

// Three cases are refused and three reach the question and are answered No. Either way one message
// must appear, the archive must stay equal to its first snapshot and the button must be usable
// again.
TEST_F(RicProgMag, RefusalsAndNoAnswersLeaveEverythingAsItWas)
{
    struct Caso {
        const char *codice, *estensione;
        bool magazzino;           // the warehouse run
        QString atteso;           // the first message shown
    };
    // Code and extension are looked up together: A2 alone is refused, while A2 with S gets as far
    // as the question. The warehouse run needs neither, so with both boxes empty it goes straight
    // to its question.
    const std::vector<Caso> casi{
        {"", "", false, QStringLiteral("Specificare un articolo")},
        {"ZZ", "", false, QString::fromUtf8("Attenzione: l'articolo specificato non è stato trovato in anagrafica")},
        {"A2", "", false, QString::fromUtf8("Attenzione: l'articolo specificato non è stato trovato in anagrafica")},
        // An empty typed extension finds the article without one.
        {"A1", "", false, QStringLiteral("Effettuare il ricalcolo?")},
        {"A2", "S", false, QStringLiteral("Effettuare il ricalcolo?")},
        {"", "", true, QStringLiteral("Avviare il ricalcolo?")},
    };
    // One snapshot serves all the cases, so a change made by any of them would also fail those
    // after it.
    const auto prima = stato();
    for (const Caso& c : casi) {
        auto f = finestra();
        f->EditCodice->setText(QString::fromLatin1(c.codice));
        f->EditEstensione->setText(QString::fromLatin1(c.estensione));
        messaggi.clear();
        messaggi.answer(plat::mrNo);
        if (c.magazzino)
            f->ButtonRicalcolaMagClick();
        else
            f->ButtonRicalcolaArtClick();
        // A count of one proves that the run stopped there: a refusal is not followed by the
        // question, nor a No by a completion message. It is an ASSERT because front() on an empty
        // list would be undefined.
        ASSERT_EQ(messaggi.shown().size(), 1u) << c.codice;
        EXPECT_EQ(messaggi.shown().front().text, c.atteso) << c.codice;
        EXPECT_EQ(ArchivioStoricoMagazzino::Differenza(prima, stato()), "") << c.codice;
        EXPECT_TRUE(f->ButtonRicalcolaArt->isEnabled());
    }
}

TEST_F(RicProgMag, WarehouseRunListsArticlesWithOnlyAnOrderOfAnyDate)
{
    // The 1985 date lies well before the 2023 start passed below, so a date limit on orders would
    // drop A8 from the list. Its quantity of 4 must come back as ORDINICLI after the run.
    a.ordine({"A8", "OC", QDate(1985, 3, 1), 4, 0});
    QStringList codici, estensioni;
    {
        plat::Database& db = a.Connessione();
        // ArticoliMovimentati reads inside the caller's transaction and neither starts nor ends it
        // here. The block finishes with that transaction before the window begins its own run on
        // the archive.
        plat::Transaction tr(&db);
        tr.start();
        TRicProgMagForm::ArticoliMovimentati(tr, 1, QDateTime(QDate(2023, 1, 1), QTime(0, 0)), codici, estensioni);
        tr.commit();
    }
    // Moved from 2023 in warehouse 1, or ordered there at any date.
    EXPECT_EQ(codici.join(','), QStringLiteral("A1,A2,A3,A5,A8"));
    // The two lists run in parallel by position. Here ",S,,," splits into five entries, of which
    // the second belongs to A2 and the other four are empty.
    EXPECT_EQ(estensioni.join(','), QStringLiteral(",S,,,"));

    // With these rows gone the run has to insert them again, not merely correct existing ones.
    a.esegui(QStringLiteral("DELETE FROM PROGMAG WHERE CODICE IN ('A5', 'A1')"));
    auto f = finestra();
    messaggi.answer(plat::mrYes);
    f->ButtonRicalcolaMagClick();
    EXPECT_TRUE(messaggi.contains(QStringLiteral("Elaborazione completata")));
    EXPECT_EQ(valore(QStringLiteral("SELECT CAST(ORDINICLI AS INTEGER) FROM PROGMAG WHERE CODICE = 'A5' AND MAGAZZINO = 1")), QStringLiteral("3"));
    EXPECT_EQ(valore(QStringLiteral("SELECT CAST(ORDINICLI AS INTEGER) FROM PROGMAG WHERE CODICE = 'A8' AND MAGAZZINO = 1")), QStringLiteral("4"));
    EXPECT_EQ(valore(QStringLiteral("SELECT CAST(QUANTITAPRESENTE AS INTEGER) FROM PROGMAG WHERE CODICE = 'A1' AND MAGAZZINO = 1")),
              QStringLiteral("13"));
    EXPECT_EQ(memo(*f).front(), QStringLiteral("Ricalcolo progressivi articoli"));
    EXPECT_EQ(memo(*f).back(), QStringLiteral("Elaborazione completata"));
}

// The test compares record versions as well as figures, because rewriting a row with the same
// values would leave no trace in the figures.
TEST_F(RicProgMag, WarehouseRunRewritesOnlyTheRowsThatDoNotHoldTheirFigures)
{
    // A first run sets every row of the warehouse to its figures.
    messaggi.answer(plat::mrYes);
    // Without this run some rows might still need correcting, and the second run would rightly
    // write them and change their versions.
    finestra()->ButtonRicalcolaMagClick();
    ASSERT_TRUE(messaggi.contains(QStringLiteral("Elaborazione completata")));
    const auto giuste = a.RigheProgMag();
    // In Firebird RDB$RECORD_VERSION changes with the transaction that last wrote the row. A1 is
    // left out because both the UPDATE below and the run write it.
    const QString versioni = QStringLiteral(
        "SELECT LIST(CODICE || ':' || V, ',') FROM (SELECT CODICE, RDB$RECORD_VERSION AS V FROM PROGMAG "
        "WHERE MAGAZZINO = 1 AND CODICE <> 'A1' ORDER BY CODICE, ESTENSIONE)");
    const QString prima = valore(versioni);
    a.esegui(QStringLiteral("UPDATE PROGMAG SET QUANTITAPRESENTE = 999 WHERE CODICE = 'A1' AND MAGAZZINO = 1"));
    messaggi.clear();
    messaggi.answer(plat::mrYes);
    auto f = finestra();
    f->ButtonRicalcolaMagClick();
    EXPECT_TRUE(messaggi.contains(QStringLiteral("Elaborazione completata")));
    // The wrong row holds its figures again; the others were not written.
    EXPECT_EQ(ArchivioStoricoMagazzino::Differenza(giuste, a.RigheProgMag()), "");
    EXPECT_EQ(valore(versioni).toStdString(), prima.toStdString());
    EXPECT_EQ(memo(*f).back(), QStringLiteral("Elaborazione completata"));
}

// Progressives and location stock part ways on a cancel: the PROGMAG rows go back to what they
// were, while the UBICAZIONIGIACENZE row of the article already done stays.
TEST_F(RicProgMag, CancelKeepsProgressivesAndTheLocationStockAlreadyDone)
{
    // The run keeps stock by location in this test, so the setting goes in before any window
    // opens. U1 on A1's movements then gives the run a location to write.
    a.tabx(QStringLiteral("GestioneUbicazioni"), QStringLiteral("1"));
    a.esegui(QStringLiteral("UPDATE MOVMAG SET UBICAZIONE = 'U1' WHERE CODICEARTICOLO = 'A1'"));
    // Every quantity is made wrong, so a single corrected row surviving the cancel would differ
    // from the snapshot taken next.
    a.esegui(QStringLiteral("UPDATE PROGMAG SET QUANTITAPRESENTE = 999"));
    const auto prima = a.RigheProgMag();
    for (int item : {0, 1}) {
        // The location rows survive a cancel, so they are deleted on each pass; otherwise item 1
        // could pass on the row left by item 0.
        a.esegui(QStringLiteral("DELETE FROM UBICAZIONIGIACENZE"));
        auto f = finestra();
        f->SetItemIndex(item);
        // The first article (A1) is done before the second read of the flag.
        int chiamate = 0;
        // The hook is called while the run is under way. In that time the window must refuse to
        // close and its button must be disabled, so that a second run cannot start inside the
        // first.
        f->OnAvanza = [&](warf::TElaborazioneFasi& e) {
            EXPECT_FALSE(f->close());
            EXPECT_FALSE(f->ButtonRicalcolaMag->isEnabled());
            // The first call makes the counter 1 and lets the run go on; the second makes it 2 and
            // raises the flag.
            if (++chiamate == 2) e.Info().Annullato = true;
        };
        messaggi.clear();
        messaggi.answer(plat::mrYes);
        f->ButtonRicalcolaMagClick();
        // A cancel is reported in the memo alone, unlike a failure, which also shows a message.
        EXPECT_EQ(memo(*f).back(), QStringLiteral("Elaborazione interrotta")) << item;
        EXPECT_EQ(messaggi.shown().size(), 1u) << item;   // the question alone
        EXPECT_EQ(ArchivioStoricoMagazzino::Differenza(prima, a.RigheProgMag()), "") << item;
        EXPECT_EQ(valore(QStringLiteral("SELECT COUNT(*) FROM UBICAZIONIGIACENZE WHERE CODICEARTICOLO = 'A1' "
                                        "AND CODICEUBICAZIONE = 'U1'")),
                  QStringLiteral("1"))
            << item;
        EXPECT_EQ(valore(QStringLiteral("SELECT ESTENSIONE FROM ANAMAG WHERE CODICE = 'A7'")), QString()) << item;
        EXPECT_TRUE(f->ButtonRicalcolaMag->isEnabled());
    }
}

// The article run and the warehouse run both fail on A3's row, and neither may leave anything
// behind, the change to A7's extension included.
TEST_F(RicProgMag, FailingEngineRollsBackTheWholeRun)
{
    // A3's row wrong, so that both runs must write it.
    a.esegui(QStringLiteral("UPDATE PROGMAG SET QUANTITAPRESENTE = 999 WHERE CODICE = 'A3'"));
    a.esegui(QStringLiteral("CREATE EXCEPTION PROVA_GUASTO 'guasto di prova'"));
    // The trigger fires on updates alone. A3's row must therefore exist and hold a wrong figure,
    // since a run does not write rows that are already right.
    a.esegui(QStringLiteral("CREATE TRIGGER PROVA_GUASTO_PROGMAG FOR PROGMAG BEFORE UPDATE AS BEGIN IF (NEW.CODICE = 'A3') "
                            "THEN EXCEPTION PROVA_GUASTO; END"));
    // Taken after the spoiling, so the expected state includes A3's 999. The rollback of the first
    // pass is also what leaves the second one a row to fail on.
    const auto prima = stato();
    for (bool magazzino : {false, true}) {
        auto f = finestra();
        f->EditCodice->setText(QStringLiteral("A3"));
        messaggi.clear();
        messaggi.answer(plat::mrYes);
        if (magazzino)
            f->ButtonRicalcolaMagClick();
        else
            f->ButtonRicalcolaArtClick();
        const QStringList righe = memo(*f);
        const qsizetype i = righe.indexOf(QStringLiteral("Ricalcolo fallito:"));
        // When the line is missing indexOf gives -1, and mid(0) below would search the whole memo.
        // The ASSERT stops the test before that.
        ASSERT_GE(i, 0) << righe.join('\n').toStdString();
        // The engine's text follows, on as many lines as it has.
        EXPECT_TRUE(righe.mid(i + 1).join('\n').contains(QStringLiteral("guasto di prova"))) << righe.join('\n').toStdString();
        EXPECT_TRUE(messaggi.contains(QStringLiteral("Elaborazione interrotta")));
        EXPECT_FALSE(messaggi.contains(QStringLiteral("Elaborazione completata")));
        EXPECT_EQ(ArchivioStoricoMagazzino::Differenza(prima, stato()), "") << magazzino;
    }
}

// With the box checked, a new row of the current opening takes its location from the article's row
// of an earlier opening; unchecked, it is left NULL.
TEST_F(RicProgMag, RecoveryBoxFillsAMissingLocationAndIsStoredAtOnce)
{
    a.tabx(QStringLiteral("RecuperoUbicazioni"), QStringLiteral("0"));
    // The rows of warehouse 1 belong to opening 1; opening 2 is current.
    a.apertura(1, 1, QDate(2022, 1, 1));
    a.apertura(1, 2, QDate(2023, 1, 1), QDate(2022, 12, 31));
    a.esegui(QStringLiteral("UPDATE PROGMAG SET IDAPERTURA = 1 WHERE MAGAZZINO = 1"));
    a.esegui(QStringLiteral("UPDATE PROGMAG SET UBICAZIONE = 'SC1' WHERE CODICE = 'A1' AND MAGAZZINO = 1"));
    for (bool spunta : {false, true}) {
        // Each pass needs the run to create A1's row in opening 2 afresh, or the second would find
        // the row of the first.
        a.esegui(QStringLiteral("DELETE FROM PROGMAG WHERE IDAPERTURA = 2"));
        auto f = finestra();
        EXPECT_FALSE(f->CheckRecuperoUbicazioni->isChecked());
        if (spunta) {
            f->CheckRecuperoUbicazioni->click();
            // The setting is read before any run starts, which proves that the click itself stores
            // it. The next window would open with the box checked.
            EXPECT_EQ(valore(QStringLiteral("SELECT TESTO FROM TABX WHERE NOME = 'RecuperoUbicazioni'")), QStringLiteral("1"));
        }
        f->EditCodice->setText(QStringLiteral("A1"));
        messaggi.answer(plat::mrYes);
        f->ButtonRicalcolaArtClick();
        EXPECT_EQ(valore(QStringLiteral("SELECT COALESCE(UBICAZIONE, 'NULL') FROM PROGMAG WHERE CODICE = 'A1' AND "
                                        "MAGAZZINO = 1 AND IDAPERTURA = 2")),
                  spunta ? QStringLiteral("SC1") : QStringLiteral("NULL"));
        if (spunta) {
            f->CheckRecuperoUbicazioni->click();
            EXPECT_EQ(valore(QStringLiteral("SELECT TESTO FROM TABX WHERE NOME = 'RecuperoUbicazioni'")), QStringLiteral("0"));
        }
    }
}

// A plain TEST gets no fixture, so it sets the formats and builds its own archive.
TEST(RicProgMagEsportazione, TheThreeExportsOpenTheirWindows)
{
    plat::setLibraryFormats();
    ArchivioStoricoMagazzino a(false);
    testing_support::PredisponiAnagrafiche(a, false);
    // The inventories also connect the price-list archive.
    a.inst.setUserParameter(a.utente, QStringLiteral("DITTA"), QStringLiteral("Directory listino"), a.inst.companyFolder());
    const QString coda = QStringLiteral(" - Utente: mario - Ditta: DITTA");
    // Each entry gives the exported name, its function, the window class and the full title
    // expected. The inventories' title ends with the company, while the other two add the
    // warehouse.
    testing_support::VerificaFinestreEsportate(
        a.inst, a.utente,
        {{"ShowRicProgMagFormX", ShowRicProgMagFormX, "TRicProgMagForm",
          QStringLiteral("Ricalcolo progressivi magazzino") + coda + QStringLiteral(" - Magazzino: 1 (Sede)")},
         {"ShowInventariFormX", ShowInventariFormX, "TInventariForm", QStringLiteral("Inventari") + coda},
         {"ShowRettNegFormX", ShowRettNegFormX, "TRettNegForm",
          QStringLiteral("Rettifiche su negativi") + coda + QStringLiteral(" - Magazzino: 1 (Sede)")}});
}

} // namespace
