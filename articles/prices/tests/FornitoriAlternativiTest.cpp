// The article window's "Fornitori" page: the valid price-list rows of the
// article's code with each supplier's last purchase, the main supplier
// current and highlighted, the return of a supplier's price to a document,
// the article update from a supplier row, and the history look-ups of the
// document editors.
#include <gtest/gtest.h>

#include <QFile>

#include "articles/prices/AggiornaDaListino.h"
#include "articles/prices/FrameMagFornAlt.h"
#include "articles/register/MagForm.h"
#include "framework/util/Orologio.h"
#include "platform/ui/Messages.h"
#include "testing/articles/ArticoliProva.h"
#include "testing/core/Schermate.h"
#include "testing/core/TempDir.h"
#include "warehouse/data/DMWarf.h"
#include "warehouse/windows/storico/FrameMagStorico.h"

using namespace warf;

namespace {

// Archive for the supplier page: price-list rows around the validity limits, and stock movements
// from which each supplier's last purchase is worked out. Article 1, VITE M6, has F3 as its main
// supplier.
class Fornitori : public ::testing::Test {
protected:
    // The profile number is handed to the test archive, so a derived fixture can run the same data
    // under other rights.
    explicit Fornitori(int profilo = 0) : a(true, profilo)
    {
        // Today is fixed, so that the validity dates below give the same result whenever the tests
        // run.
        ImpostaDataOdierna(QDate(2026, 6, 15));
        a.dichiaraTabelleVicine();
        a.creaListino();
        a.exec("INSERT INTO FORNITO (CODICE, RAGSOC) VALUES ('F3', 'Terzi Srl')");
        // The two causes differ in AGGIORNAULTIMOPACQ: movements with AC set the last purchase
        // price, those with RF do not.
        a.exec("INSERT INTO CAUMAG1 (CODICE, DESCRIZIONE, PERSONA, AGGIORNAULTIMOPACQ, MOVIMENTAQPRESENTE) "
               "VALUES ('AC', 'Acquisto', 'F', '1', 1)");
        a.exec("INSERT INTO CAUMAG1 (CODICE, DESCRIZIONE, PERSONA, AGGIORNAULTIMOPACQ, MOVIMENTAQPRESENTE) "
               "VALUES ('RF', 'Reso a fornitore', 'F', '0', -1)");
        // Three different discounts and a list price of 10 are the starting point from which the
        // update tests see what was replaced.
        a.exec("UPDATE ANAMAG SET FORNITORE='F3', PREZZOLISTINOFORNITORE=10, SCONTO1=5, SCONTO2=3, SCONTO3=2 WHERE ID=1");
        // Valid until today: not listed; from today: listed; F3 on two rows.
        riga(1, "VITE M6", "F1", "2026-01-01", "2026-06-15", 1);
        riga(2, "VITE M6", "F2", "2026-06-15", nullptr, 2);
        // The two F3 rows carry extensions S and M, and both are expected on the page, so it goes
        // by the code and not by the extension.
        riga(3, "VITE M6", "F3", nullptr, nullptr, 8, "S");
        riga(4, "VITE M6", "F3", nullptr, "2026-12-31", 7.5, "M");
        riga(5, "VITE M6", "F4", nullptr, nullptr, 9);
        // A row of another article, which must not show up on the page of VITE M6.
        riga(6, "DADO M6", "F1", nullptr, nullptr, 1);
        // Two purchases from F3: the later one, at 6 on 1 March, has to win over the one at 5.
        mov(1, "AC", "2026-02-01", "F3", 5);
        mov(2, "AC", "2026-03-01", "F3", 6);
        mov(3, "RF", "2026-04-01", "F3", 99);   // not a purchase that sets the last price
        // F2 did sell something, but another article, so its last purchase for VITE M6 has to stay
        // empty.
        mov(4, "AC", "2026-05-01", "F2", 4, "MAGLIA");
    }
    // The fixed date is held outside the fixture, so a null date clears it for the tests that
    // follow.
    ~Fornitori() override { ImpostaDataOdierna(QDate()); }

    // Inserts a price-list row. A null start, end or extension is stored as NULL, and a NULL date
    // leaves that side of the validity open.
    void riga(int id, const char* codice, const char* forn, const char* inizio, const char* fine, double netto,
              const char* est = nullptr)
    {
        auto t = [](const char* v) { return v ? QStringLiteral("'%1'").arg(v) : QStringLiteral("NULL"); };
        // The id also goes into the supplier's article code, so row 2 gets A2-2 and a test can
        // tell which row was used. The last price is the net plus the 1.5 percent of charges: 8
        // becomes 8.12.
        a.execListino(QStringLiteral("INSERT INTO LISTINO (ID, CODICE, ESTENSIONE, CODICEFORN, CODICEART2, PRACQNETTO, PERCONERI, "
                                     "NETPIUONER, PERCRICVEN, PREZZOVEN, DATAINIZIOVALIDITA, DATAFINEVALIDITA) "
                                     "VALUES (%1, '%2', %3, '%4', 'A2-%1', %5, 1.5, %6, 30, 12, %7, %8)")
                          .arg(id)
                          .arg(codice, t(est), forn)
                          .arg(netto)
                          .arg(netto * 1.015)
                          .arg(t(inizio), t(fine)));
    }
    // Inserts a movement of quantity 1. Cause, date and supplier decide whether it counts as the
    // last purchase.
    void mov(int id, const char* causale, const char* data, const char* forn, double prezzo, const char* codice = "VITE M6")
    {
        a.exec(QStringLiteral("INSERT INTO MOVMAG (ID, MAGAZZINO, CAUSALE, DATA, CODICEFORNITORE, CODICEARTICOLO, QUANTITA, PREZZO) "
                              "VALUES (%1, 1, '%2', '%3', '%4', '%5', 1, %6)")
                   .arg(id)
                   .arg(causale, data, forn, codice)
                   .arg(prezzo));
    }
    std::unique_ptr<TMagForm> finestra()
    {
        std::unique_ptr<TMagForm> f(TMagForm::CreateConModulo(a.modulo()));
        f->show();
        // Lets queued events run, so that work put off during show() is done before a test looks
        // at the window.
        testing_support::ProcessaEventi();
        return f;
    }
    // Lists supplier, last price and last date of each row as one text; empty parts mean no
    // purchase was found.
    static QStringList righe(plat::MemTable& m)
    {
        QStringList r;
        // The table is the one the window is using, so the current row is remembered and restored.
        // Otherwise the checks on the current supplier would see the position left by this loop.
        const int posizione = m.recNo();
        for (m.first(); !m.eof(); m.next())
            r << m.fieldByName("CODICEFORN").asString() + "|" + m.fieldByName("ULTIMO_PR_ACQ").asString() + "|" +
                     m.fieldByName("ULTIMA_DATA_ACQ").asString();
        m.moveTo(posizione);
        return r;
    }

    testing_support::ArticoliProva a;
    plat::ScriptedMessages msg;
};

// The same data opened with profile 101, which may look at the page but not change the article.
class FornitoriSolaLettura : public Fornitori {
protected:
    FornitoriSolaLettura() : Fornitori(101) {}
};

} // namespace

// Goes through the page as opened from the article window: its rows, current supplier, colours,
// refresh on re-entry, jump to the history and closing.
TEST_F(Fornitori, PageListsValidRowsWithLastPurchaseAndHighlightsTheMainSupplier)
{
    auto f = finestra();
    f->QueryMag.first();
    f->FrameMagEdit1_1->ButtonFornitori->click();
    EXPECT_EQ(f->TabSetMag->currentIndex(), 5);
    TFrameMagFornAlt* p = f->FrameMagFornAlt1;
    EXPECT_TRUE(p->isVisibleTo(f.get()));
    EXPECT_TRUE(p->ButtonAggAnagrafica->isEnabled());
    // The return button belongs to look-ups from a document, so it stays hidden here.
    EXPECT_FALSE(p->ButtonRitorna->isVisibleTo(f.get()));
    QStringList r = righe(f->MemTabFornAlt);
    // Sorted because the check is about which rows are there, not about their order.
    r.sort();
    // Of the five rows for the code, row 1 is left out as it ends today. Both F3 rows show the
    // same purchase, since the last purchase goes by supplier, and the return at 99 on 1 April has
    // not replaced it.
    EXPECT_EQ(r, (QStringList{"F2||", "F3|6|01/03/2026", "F3|6|01/03/2026", "F4||"}));
    // Opened on the main supplier, whose rows alone are highlighted.
    EXPECT_EQ(f->MemTabFornAlt.fieldByName("CODICEFORN").asString(), "F3");
    EXPECT_EQ(p->EditFornitore->text(), "F3");
    p->DecodificaFornitore();
    EXPECT_EQ(p->StaticRagSoc->text(), "Terzi Srl");
    QAbstractItemModel* m = p->GridFornAlt->model();
    EXPECT_EQ(m->columnCount(), 5);
    for (int i = 0; i < m->rowCount(); ++i) {
        // The supplier is read from column 0 and the colour from column 1. Comparing the two
        // conditions checks both that F3 rows are coloured and that the others stay white.
        const bool principale = m->index(i, 0).data().toString() == "F3";
        EXPECT_EQ(m->index(i, 1).data(Qt::BackgroundRole).value<QColor>() != QColor(Qt::white), principale) << i;
    }
    testing_support::saveScreenshot(f.get(), "MagForm_Fornitori");

    // A purchase committed after the opening shows at the next entry.
    mov(5, "AC", "2026-06-01", "F4", 8.25);
    // The page is left first, so that the next click counts as a new entry and reads the purchases
    // again.
    f->TabSetMag->setCurrentIndex(0);
    f->FrameMagEdit1_1->ButtonFornitori->click();
    r = righe(f->MemTabFornAlt);
    EXPECT_TRUE(r.contains("F4|8,25|01/06/2026")) << r.join(" ").toStdString();

    // "Vai a Storico" opens the history for the supplier.
    f->FrameMagFornAlt1->ButtonStorico->click();
    EXPECT_EQ(f->TabSetMag->currentIndex(), 3);
    EXPECT_TRUE(f->FrameMagStorico1->RadioFor->isChecked());
    // The supplier handed to the history is F3, the main one on which the page stands.
    EXPECT_EQ(f->FrameMagStorico1->EditPersona->text(), "F3");
    f->TabSetMag->setCurrentIndex(5);
    p->ButtonChiudi->click();
    EXPECT_EQ(f->TabSetMag->currentIndex(), 0);
    EXPECT_TRUE(msg.shown().empty()) << msg.texts().join("|").toStdString();
}

// A document may take a price only from its own supplier; the look-up has to refuse any other row
// and stay open.
TEST_F(Fornitori, ReturnFromTheDocumentsSupplierOnly)
{
    {
        auto f = finestra();
        ASSERT_TRUE(f->ConsultazioneFornAlt("VITE M6", "", "F4"));
        EXPECT_EQ(f->TabSetMag->currentIndex(), 5);
        TFrameMagFornAlt* p = f->FrameMagFornAlt1;
        ASSERT_TRUE(p->ButtonRitorna->isVisibleTo(f.get()));
        // In this look-up the list holds the requested article alone.
        EXPECT_EQ(f->QueryMag.recordCount(), 1);
        // The document is for F4 but the current row belongs to F3, so a warning appears and the
        // window does not close.
        p->ButtonRitorna->click();   // standing on F3
        EXPECT_EQ(msg.texts(), QStringList{"Attenzione: il fornitore selezionato è diverso da quello del documento corrente"});
        EXPECT_EQ(f->modalResult(), plat::mrNone);
        ASSERT_TRUE(f->MemTabFornAlt.locate("CODICEFORN", "F2"));
        msg.clear();
        // Changing the document's supplier to F2 makes it agree with the row just located, and the
        // same button now closes the window with mrOk.
        f->FornitoreDocumento = "F2";
        p->ButtonRitorna->click();
        EXPECT_TRUE(msg.shown().empty());
        EXPECT_EQ(f->modalResult(), plat::mrOk);
        // A supplier with no last purchase can still be returned; the field is simply NULL.
        EXPECT_TRUE(f->MemTabFornAlt.fieldByName("ULTIMO_PR_ACQ").isNull());   // F2 bought another article
    }
    {
        // Without a supplier the suppliers are shown, but no price can be returned.
        auto f = finestra();
        ASSERT_TRUE(f->ConsultazioneFornAlt("VITE M6", "", ""));
        EXPECT_EQ(f->TabSetMag->currentIndex(), 5);
        EXPECT_FALSE(f->FrameMagFornAlt1->ButtonRitorna->isVisibleTo(f.get()));
        EXPECT_EQ(f->MemTabFornAlt.recordCount(), 4);
        // In a look-up the close button ends the window with mrCancel, while in the ordinary
        // window it goes back to page 0.
        f->FrameMagFornAlt1->ButtonChiudi->click();
        EXPECT_EQ(f->modalResult(), plat::mrCancel);
    }
    auto f = finestra();
    // An unknown article makes each of the three look-ups return false, which tells the caller
    // there is nothing to show.
    EXPECT_FALSE(f->ConsultazioneFornAlt("NESSUNO", "", "F1"));
    EXPECT_FALSE(f->ConsultazioneStoricoArtC("NESSUNO", "", "C1"));
    EXPECT_FALSE(f->ConsultazioneStoricoArtF("NESSUNO", "", "F1"));
}

// Compares the two history look-ups: the customer one narrows the list to the article, the
// supplier one keeps the whole list and only moves to it.
TEST_F(Fornitori, HistoryLookUpsForCustomersAndSuppliers)
{
    a.exec("INSERT INTO CLIENTI (CODICE, RAGSOC) VALUES ('C1', 'Rossi Srl')");
    a.exec("INSERT INTO CAUMAG1 (CODICE, DESCRIZIONE, PERSONA, MOVIMENTAQPRESENTE) VALUES ('VE', 'Vendita', 'C', -1)");
    a.exec("INSERT INTO MOVMAG (ID, MAGAZZINO, CAUSALE, DATA, CODICECLIENTE, CODICEARTICOLO, QUANTITA, PREZZO, PERCONERI) "
           "VALUES (20, 1, 'VE', '2026-05-02', 'C1', 'VITE M6', 3, 12.5, 0)");
    // A sale of the same article to C2, at a price that stands out. It must stay out of the
    // history shown for C1, which therefore has one row.
    a.exec("INSERT INTO MOVMAG (ID, MAGAZZINO, CAUSALE, DATA, CODICECLIENTE, CODICEARTICOLO, QUANTITA, PREZZO, PERCONERI) "
           "VALUES (21, 1, 'VE', '2026-05-03', 'C2', 'VITE M6', 1, 99, 0)");
    {
        auto f = finestra();
        ASSERT_TRUE(f->ConsultazioneStoricoArtC("VITE M6", "", "C1"));
        EXPECT_EQ(f->QueryMag.recordCount(), 1);   // the article alone
        EXPECT_EQ(f->TabSetMag->currentIndex(), 3);
        // The page tabs are hidden, so the user stays on the history during the look-up.
        EXPECT_FALSE(f->TabSetMag->isVisibleTo(f.get()));
        EXPECT_TRUE(f->FrameMagStorico1->RadioCli->isChecked());
        ASSERT_TRUE(f->QueryStorico.active());
        ASSERT_EQ(f->QueryStorico.recordCount(), 1);
        f->FrameMagStorico1->ButtonRitornaPrezzo->click();
        EXPECT_EQ(f->modalResult(), plat::mrOk);
        // The price is read after the window has ended with mrOk: the history query is still open
        // on the chosen row, which is where a caller finds it.
        EXPECT_DOUBLE_EQ(f->QueryStorico.fieldByName("PREZZO").asFloat(), 12.5);
    }
    auto f = finestra();
    ASSERT_TRUE(f->ConsultazioneStoricoArtF("VITE M6", "", "F3"));
    EXPECT_GT(f->QueryMag.recordCount(), 1);   // the full list, positioned
    EXPECT_EQ(f->QueryMag.fieldByName("ID").asInteger(), 1);
    EXPECT_TRUE(f->FrameMagStorico1->RadioFor->isChecked());
    EXPECT_EQ(f->FrameMagStorico1->EditPersona->text(), "F3");
    EXPECT_TRUE(f->FrameMagStorico1->ButtonRitornaPrezzo->isVisibleTo(f.get()));
}

// Updates article 1 three times in a row, from its own supplier, from another one, and with the
// change of supplier refused. Each step starts from the data left by the one before.
TEST_F(Fornitori, ArticleUpdateFromASupplierRow)
{
    auto f = finestra();
    f->QueryMag.first();
    f->FrameMagEdit1_1->ButtonFornitori->click();
    ASSERT_TRUE(f->MemTabFornAlt.locate("CODICEFORN", "F3"));
    // From the article's own supplier: one question, the supplier kept.
    msg.answer(plat::mrYes);
    f->FrameMagFornAlt1->ButtonAggAnagrafica->click();
    ASSERT_EQ(msg.texts(), (QStringList{"Confermare aggiornamento articolo in anagrafica?", "Aggiornamento effettuato"}));
    // In SQL, joining a NULL gives NULL for the whole text. The check on its beginning therefore
    // also shows that none of the seven columns is NULL after the update.
    const QString dopo = a.sql("SELECT FORNITORE||'|'||SCONTO1||'|'||SCONTO2||'|'||SCONTO3||'|'||PREZZOACQUISTONETTO||'|'||"
                               "CODICE2||'|'||PREZZOLISTINOFORNITORE FROM ANAMAG WHERE ID=1");
    EXPECT_TRUE(dopo.startsWith("F3|")) << dopo.toStdString();
    // The former discounts of 5, 3 and 2 are replaced by a single one, with the second and third
    // set to zero.
    EXPECT_DOUBLE_EQ(a.sql("SELECT SCONTO2+SCONTO3 FROM ANAMAG WHERE ID=1").toDouble(), 0);
    const double sconto1 = a.sql("SELECT SCONTO1 FROM ANAMAG WHERE ID=1").toDouble();
    const double netto = a.sql("SELECT PREZZOACQUISTONETTO FROM ANAMAG WHERE ID=1").toDouble();
    // The first discount is worked out from the list price of 10 and the net price: a net of 8
    // gives 20, a net of 7.5 gives 25. Using the stored net makes the check hold for either F3
    // row.
    EXPECT_NEAR(sconto1, (10 - netto) * 100 / 10, 0.01);
    EXPECT_EQ(a.sql("SELECT PREZZOLISTINOFORNITORE FROM ANAMAG WHERE ID=1").toDouble(), 10);

    // From another supplier: both questions, the supplier made the main one
    // and the highlight moves to it.
    msg.clear();
    // Answers are used in the order given: first the confirmation of the update, then the change
    // of main supplier.
    msg.answer(plat::mrYes);
    msg.answer(plat::mrYes);
    ASSERT_TRUE(f->MemTabFornAlt.locate("CODICEFORN", "F2"));
    f->FrameMagFornAlt1->ButtonAggAnagrafica->click();
    // Two questions and the closing message.
    ASSERT_EQ(msg.shown().size(), 3u);
    EXPECT_TRUE(msg.texts()[1].startsWith("Fornitore principale dell'articolo in anagrafica differente"));
    EXPECT_EQ(a.sql("SELECT FORNITORE FROM ANAMAG WHERE ID=1"), "F2");
    // A2-2 is the supplier's code on row 2, so the data came from the row that was selected.
    EXPECT_EQ(a.sql("SELECT CODICE2 FROM ANAMAG WHERE ID=1"), "A2-2");
    // The page must follow the change at once: F2 is now the supplier to highlight, and the
    // current row is still its own.
    EXPECT_EQ(f->FrameMagFornAlt1->FornitorePrincipale, "F2");
    EXPECT_EQ(f->MemTabFornAlt.fieldByName("CODICEFORN").asString(), "F2");

    // No to the second question changes nothing.
    msg.clear();
    msg.answer(plat::mrYes);
    msg.answer(plat::mrNo);
    ASSERT_TRUE(f->MemTabFornAlt.locate("CODICEFORN", "F4"));
    f->FrameMagFornAlt1->ButtonAggAnagrafica->click();
    // Only the two questions appear: after a No there is no message that the update was done.
    EXPECT_EQ(msg.shown().size(), 2u);
    // F2 was set by the previous step and must survive the refusal of F4.
    EXPECT_EQ(a.sql("SELECT FORNITORE FROM ANAMAG WHERE ID=1"), "F2");
}

// Calls the update function directly on the data module, without a window, to reach cases the page
// does not offer easily.
TEST_F(Fornitori, ArticleUpdateWithoutListPriceAndOnFailure)
{
    // With a list price of 0 no percentage can be derived from the net price. The first discount
    // must then stay at 5, while the other two are still cleared.
    a.exec("UPDATE ANAMAG SET PREZZOLISTINOFORNITORE=0, SCONTO1=5, SCONTO2=3, SCONTO3=2 WHERE ID=1");
    TDataModuleWarf* dm = a.dm(a.modulo());
    // F3 is already the main supplier, so one answer is enough. The empty QVariants stand for
    // price-list fields without a value.
    TRigaAcquistoListino r{QString("F3"), QString("X"), 4.5, QVariant(), QVariant(), QVariant()};
    msg.answer(plat::mrYes);
    EXPECT_TRUE(AggiornaAnagraficaDaListino(dm, 1, &r)) << msg.texts().join("|").toStdString();
    EXPECT_EQ(a.sql("SELECT SCONTO1||'|'||SCONTO2||'|'||SCONTO3 FROM ANAMAG WHERE ID=1").split('|').at(0).toDouble(), 5);
    EXPECT_DOUBLE_EQ(a.sql("SELECT SCONTO2+SCONTO3 FROM ANAMAG WHERE ID=1").toDouble(), 0);
    // COALESCE turns NULL into -1, so this checks that an empty percentage ends up as NULL and not
    // as 0.
    EXPECT_EQ(a.sql("SELECT COALESCE(PERCONERI, -1) FROM ANAMAG WHERE ID=1").toDouble(), -1);

    // A value the column cannot hold: the article stays, the statement is saved.
    testing_support::TempStateHome stato;
    msg.clear();
    // F9 differs from the article's supplier, so both questions are asked before the statement
    // runs and fails on the 40-character code.
    TRigaAcquistoListino lungo{QString("F9"), QString(40, 'Z'), 1, 1, 1, 1};
    msg.answer(plat::mrYes);
    msg.answer(plat::mrYes);
    EXPECT_FALSE(AggiornaAnagraficaDaListino(dm, 1, &lungo));
    EXPECT_EQ(msg.texts().last(), "Errore interno durante l'aggiornamento dell'anagrafica");
    // The supplier is part of the same update, so finding F3 still there shows that the failure
    // left nothing half changed.
    EXPECT_EQ(a.sql("SELECT FORNITORE FROM ANAMAG WHERE ID=1"), "F3");
    EXPECT_TRUE(QFile::exists(stato.file("Errore.sql")));

    msg.clear();
    // An article id of 0 and a null row are turned down before any question: no answer is queued,
    // and exactly one message for each call is expected.
    EXPECT_FALSE(AggiornaAnagraficaDaListino(dm, 0, &r));
    EXPECT_FALSE(AggiornaAnagraficaDaListino(dm, 1, nullptr));
    EXPECT_EQ(msg.texts(), (QStringList{"La tabella è vuota", "Nessun record selezionato"}));
}

// The read-only profile can open the page and go on to the history; only the button that writes to
// the article is disabled.
TEST_F(FornitoriSolaLettura, ReadOnlyProfileCannotUpdateTheArticle)
{
    auto f = finestra();
    f->QueryMag.first();
    f->FrameMagEdit1_1->ButtonFornitori->click();
    EXPECT_EQ(f->TabSetMag->currentIndex(), 5);
    EXPECT_FALSE(f->FrameMagFornAlt1->ButtonAggAnagrafica->isEnabled());
    EXPECT_TRUE(f->FrameMagFornAlt1->ButtonStorico->isEnabled());
}
