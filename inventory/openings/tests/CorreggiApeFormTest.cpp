// The correction of opening prices: which opening movements are listed and
// what each proposal finds, the selection rules, the assignment of all or
// none of the selected prices, a failed fill of the work table, and the
// work table held against a second window on the archive.
#include <gtest/gtest.h>

#include <QAbstractItemModel>
#include <QApplication>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QTableView>
#include <memory>

#include "framework/db/TabelleLavoro.h"
#include "framework/ui/dialogs/EditData.h"
#include "framework/ui/dialogs/InfoElabForm.h"
#include "inventory/openings/CorreggiApeForm.h"
#include "platform/db/Database.h"
#include "platform/db/Statement.h"
#include "platform/format/Format.h"
#include "platform/ui/Messages.h"
#include "testing/magazzino/ArchivioStoricoMagazzino.h"

using testing_support::ArchivioStoricoMagazzino;
using warf::RigaCorreggiApe;
using warf::TCorreggiApeForm;

namespace {

// Drives the price correction window on a seeded archive and checks the rows it lists, the prices
// it writes and the messages it shows. The fixture seeds movements around one opening date and a
// procedure that answers band prices from a small table. A window takes the work table when it
// opens; the tests then run the analysis, select rows and assign one of the three prices, with the
// answer to its question queued beforehand. Two hooks let them cancel or fail a run midway. This
// first test needs no archive and checks the price rules alone.
TEST(CorreggiApePrices, BandPriceLessTwentyPercentAndValidity)
{
    // The price is multiplied by 0.8 and rounded to cents: 12.345 gives 9.876 and then 9.88, and
    // 0.01 gives 0.008, which rounds back up to 0.01 and so stays valid. An answer of -1 means no
    // price and must not turn into -0.8.
    EXPECT_DOUBLE_EQ(warf::PrezzoCalcolatoDaFascia(10), 8.0);
    EXPECT_DOUBLE_EQ(warf::PrezzoCalcolatoDaFascia(-1), 0.0);
    EXPECT_DOUBLE_EQ(warf::PrezzoCalcolatoDaFascia(12.345), 9.88);
    EXPECT_DOUBLE_EQ(warf::PrezzoCalcolatoDaFascia(0.01), 0.01);
    EXPECT_TRUE(warf::PrezzoValido(0.01));
    EXPECT_FALSE(warf::PrezzoValido(0));
    EXPECT_FALSE(warf::PrezzoValido(0.004));
    EXPECT_FALSE(warf::PrezzoValido(-5));
}

class CorreggiApe : public ::testing::Test {
protected:
    void SetUp() override
    {
        plat::setLibraryFormats();
        a.esegui(QStringLiteral("UPDATE CAUMAG1 SET PROPONIPREZZOACQVEND = 'A' WHERE CODICE = 'CA'"));
        // The band price stand-in: the prices of table TPREZZI, -1 without one.
        a.esegui(QStringLiteral("CREATE TABLE TPREZZI (FASCIA INTEGER, ARTICOLO VARCHAR(30), PREZZO DECIMAL(15,4))"));
        // Selecting into a variable leaves it unchanged when no row is found, so an article
        // missing from TPREZZI answers -1. Extension, quantity and date are accepted but ignored,
        // so a row for A5 also answers for A5 with extension S. SUSPEND hands back the row that a
        // SELECT on the procedure reads.
        a.esegui(QStringLiteral(
            "CREATE PROCEDURE TROVAPREZZICONSCONTI (FASCIA INTEGER, ARTICOLO VARCHAR(30), ESTENSIONE VARCHAR(3), "
            "QUANTITA DECIMAL(15,3), DATA DATE) RETURNS (PREZZOSCONTATO DECIMAL(15,4)) AS BEGIN "
            "PREZZOSCONTATO = -1; SELECT FIRST 1 PREZZO FROM TPREZZI WHERE FASCIA = :FASCIA AND ARTICOLO = :ARTICOLO "
            "INTO :PREZZOSCONTATO; SUSPEND; END"));
        a.esegui(QStringLiteral("INSERT INTO TPREZZI VALUES (1, 'A1', 10)"));
        // The default band must equal the band in the TPREZZI rows, otherwise the procedure
        // answers -1 for them.
        a.tabx(QStringLiteral("FasciaDefault"), QStringLiteral("1"));

        const QDate ape(2024, 1, 1);
        // A1: purchases before, on and after the opening date.
        a.movimento({"A1", "GI", ape, 5, 0});
        // Before the opening the latest purchase wins, 7 of 10 December over 6 of 5 November;
        // after it the earliest wins, 9 of 15 January over 11 of 20 January. The 99 on the day
        // itself would replace one of them if either side included that day.
        a.movimento({"A1", "CA", QDate(2023, 11, 5), 1, 6});
        a.movimento({"A1", "CA", QDate(2023, 12, 10), 1, 7});
        a.movimento({"A1", "CA", ape, 1, 99});
        a.movimento({"A1", "CA", QDate(2024, 1, 15), 1, 9});
        a.movimento({"A1", "CA", QDate(2024, 1, 20), 1, 11});
        // A sale and a purchase of another warehouse propose nothing.
        a.movimento({"A1", "SV", QDate(2024, 1, 10), 1, 50});
        a.movimento({"A1", "CA", QDate(2024, 1, 11), 1, 40, QString(), 2});
        // A4: no purchase, price NULL; A5 "S": only the article without
        // extension was bought.
        a.movimento({"A4", "GI", ape, 2, 0});
        a.esegui(QStringLiteral("UPDATE MOVMAG SET PREZZO = NULL WHERE CODICEARTICOLO = 'A4'"));
        a.movimento({"A5", "GI", ape, 1, 0, QStringLiteral("S")});
        a.movimento({"A5", "CA", QDate(2024, 2, 1), 1, 3});
        // Not listed: quantity 0, a price, another warehouse, another date,
        // another causal.
        a.movimento({"A2", "GI", ape, 0, 0});
        a.movimento({"A3", "GI", ape, 4, 2.5});
        a.movimento({"A6", "GI", ape, 3, 0, QString(), 2});
        a.movimento({"A7", "GI", QDate(2023, 1, 1), 3, 0});
        a.movimento({"A8", "CA", ape, 3, 0});
    }

    std::unique_ptr<TCorreggiApeForm> finestra() { return std::make_unique<TCorreggiApeForm>(a.Modulo()); }

    static void analisi(TCorreggiApeForm& f, bool calcola = true)
    {
        f.EditDataApertura->setText(QStringLiteral("01/01/2024"));
        f.CheckCalcolaPrezzo->setChecked(calcola);
        f.ButtonAnteprimaClick();
    }
    // A row number in Righe is also the row in the grid's model. If the article is not listed, the
    // current row stays where it was.
    static void vaiA(TCorreggiApeForm& f, const QString& codice)
    {
        for (int r = 0; r < f.Righe.size(); ++r)
            if (f.Righe[r].codice == codice) f.GridCorreggiApe->setCurrentIndex(f.GridCorreggiApe->model()->index(r, 1));
    }
    // Reads the opening movement of warehouse 1 unless another causal is given. NULL and 0 both
    // read as 0.00, so an A4 left alone looks the same as one set to zero.
    QString prezzo(const QString& codice, const QString& causale = QStringLiteral("GI"))
    {
        return a.scalare(QStringLiteral("SELECT CAST(CAST(COALESCE(PREZZO, 0) AS NUMERIC(15,2)) AS VARCHAR(20)) FROM MOVMAG WHERE "
                                        "CODICEARTICOLO = :C AND CAUSALE = :CAU AND MAGAZZINO = 1"),
                         {{"C", codice}, {"CAU", causale}});
    }
    // One line per row: article and extension, price and date after, price and date before,
    // computed price. A missing date prints as nothing, which leaves the double spaces in the line
    // of A4.
    static QStringList righe(const TCorreggiApeForm& f)
    {
        QStringList l;
        for (const RigaCorreggiApe& r : f.Righe)
            l << QStringLiteral("%1/%2 %3 %4 %5 %6 %7")
                     .arg(r.codice, r.estensione, QString::number(r.primoDopo), r.dataDopo.toString(QStringLiteral("ddMMyy")),
                          QString::number(r.primoTot), r.dataTot.toString(QStringLiteral("ddMMyy")),
                          QString::number(r.calcolato));
        return l;
    }

    ArchivioStoricoMagazzino a{false};
    plat::ScriptedMessages messaggi;
};

TEST_F(CorreggiApe, AnalysisListsUnpricedOpeningsWithTheirThreeProposals)
{
    auto f = finestra();
    EXPECT_TRUE(f->TabellaPronta);
    EXPECT_EQ(f->windowTitle(), QStringLiteral("Correzione aperture - Utente: mario - Ditta: DITTA - Magazzino: 1 (Sede)"));
    for (QPushButton* b : {f->ButtonAssPr1, f->ButtonAssPr2, f->ButtonAssPr3}) EXPECT_FALSE(b->isEnabled());
    analisi(*f);
    EXPECT_TRUE(messaggi.texts().isEmpty()) << messaggi.texts().join(QLatin1Char('|')).toStdString();
    // The purchase on the opening date itself counts on neither side.
    EXPECT_EQ(righe(*f), (QStringList{QStringLiteral("A1/ 9 150124 7 101223 8"), QStringLiteral("A4/ 0  0  0"),
                                      QStringLiteral("A5/S 0  0  0")}));
    // A1 and A4 have no extension and A5 has one: the work table keeps a missing extension as
    // NULL, not as empty text.
    EXPECT_EQ(a.scalare(QStringLiteral("SELECT COUNT(*) FROM CORREGGIAPE WHERE ESTENSIONECODICEART IS NULL")), "2");
    for (QPushButton* b : {f->ButtonAssPr1, f->ButtonAssPr2, f->ButtonAssPr3}) EXPECT_TRUE(b->isEnabled());
    EXPECT_FALSE(f->GridCorreggiApe->isColumnHidden(7));

    // Without the computed price its column and button go, and no band is asked.
    analisi(*f, false);
    EXPECT_EQ(righe(*f).first(), QStringLiteral("A1/ 9 150124 7 101223 0"));
    EXPECT_FALSE(f->ButtonAssPr3->isEnabled());
    EXPECT_TRUE(f->GridCorreggiApe->isColumnHidden(7));
}

TEST_F(CorreggiApe, RefusalsBeforeTheAnalysis)
{
    auto f = finestra();
    f->EditDataApertura->setText(QStringLiteral("31/02/2024"));
    f->ButtonAnteprimaClick();
    f->EditDataApertura->setText(QStringLiteral("02/01/2024"));
    f->ButtonAnteprimaClick();
    // The causal is read when the window opens, so clearing the field afterwards imitates an
    // archive where none is set.
    f->CausaleApertura.clear();
    f->ButtonAnteprimaClick();
    EXPECT_EQ(messaggi.texts(), (QStringList{QString::fromUtf8("Attenzione: è necessario indicare una data valida"),
                                             QStringLiteral("Nessun movimento individuato"),
                                             QString::fromUtf8("Attenzione: è necessario parametrizzare la causale di apertura")}));
    EXPECT_FALSE(f->ButtonAssPr1->isEnabled());
    EXPECT_TRUE(f->Righe.isEmpty());
}

TEST_F(CorreggiApe, OnlyRowsWithAValidPriceCanBeSelected)
{
    // This is the lowest price that can be assigned. A5 with extension S has no purchase proposal,
    // so the computed price alone makes its row selectable.
    a.esegui(QStringLiteral("INSERT INTO TPREZZI VALUES (1, 'A5', 0.0125)"));   // 0.01 once discounted
    auto f = finestra();
    f->GridCorreggiApeDblClick();   // empty grid: nothing
    EXPECT_TRUE(messaggi.texts().isEmpty());
    analisi(*f);
    vaiA(*f, QStringLiteral("A4"));
    f->GridCorreggiApeDblClick();
    EXPECT_EQ(messaggi.texts(), QStringList{QString::fromUtf8("Per il movimento selezionato non è proposto nessun prezzo valido")});
    EXPECT_TRUE(f->Selezione.isEmpty());
    vaiA(*f, QStringLiteral("A5"));
    f->GridCorreggiApeDblClick();
    EXPECT_EQ(f->Selezione.size(), 1);
    f->GridCorreggiApeDblClick();   // again: deselected
    EXPECT_TRUE(f->Selezione.isEmpty());

    // The grid's own events: F3 on the current row, a double click on a
    // row, a double click below the rows that does nothing.
    f->show();
    // The window must be shown and laid out first, because the clicks below are placed by the
    // viewport's height and the rectangle of a row.
    QApplication::processEvents();
    // The window reacts to the release of F3. The current row is still A5, deselected just above,
    // so the count goes from 0 to 1.
    QKeyEvent f3(QEvent::KeyRelease, Qt::Key_F3, Qt::NoModifier);
    QApplication::sendEvent(f->GridCorreggiApe, &f3);
    EXPECT_EQ(f->Selezione.size(), 1);
    // Qt item views get mouse events on their viewport, so the position is in its coordinates and
    // the event is sent there, not to the grid.
    auto doppio = [&](const QPoint& p) {
        QMouseEvent e(QEvent::MouseButtonDblClick, p, f->GridCorreggiApe->viewport()->mapToGlobal(p), Qt::LeftButton,
                      Qt::LeftButton, Qt::NoModifier);
        QApplication::sendEvent(f->GridCorreggiApe->viewport(), &e);
    };
    doppio(QPoint(5, f->GridCorreggiApe->viewport()->height() - 3));
    EXPECT_EQ(f->Selezione.size(), 1);
    doppio(f->GridCorreggiApe->visualRect(f->GridCorreggiApe->model()->index(0, 1)).center());
    EXPECT_EQ(f->Selezione.size(), 2);
    EXPECT_EQ(f->GridCorreggiApe->currentIndex().row(), 0);
    f->ButtonDeselezTuttoClick();
    EXPECT_TRUE(f->Selezione.isEmpty());

    f->ButtonSelezTuttoClick();
    EXPECT_EQ(f->Selezione.size(), 2);   // A1 and A5, not A4
    EXPECT_EQ(f->GridCorreggiApe->currentIndex().row(), 0);

    // 0.01 is assigned; the others of mode 3 with it.
    messaggi.clear();
    messaggi.answer(plat::mrYes);
    f->ButtonAssPr3Click();
    EXPECT_EQ(messaggi.texts(), (QStringList{QStringLiteral("Effettuare l'elaborazione?"),
                                             QStringLiteral("Assegnato il prezzo a 2 movimenti")}));
    EXPECT_EQ(prezzo(QStringLiteral("A1")), "8.00");
    EXPECT_EQ(prezzo(QStringLiteral("A5")), "0.01");
    // The analysis ran again: only A4 is left.
    EXPECT_EQ(righe(*f), QStringList{QStringLiteral("A4/ 0  0  0")});
    EXPECT_TRUE(f->Selezione.isEmpty());

    f->ButtonDeselezTuttoClick();
    messaggi.clear();
    f->ButtonAssPr1Click();
    EXPECT_EQ(messaggi.texts(), QStringList{QStringLiteral("Nessun movimento selezionato")});
}

TEST_F(CorreggiApe, AssignmentWritesTheModePriceOrNothing)
{
    auto f = finestra();
    analisi(*f);
    f->ButtonSelezTuttoClick();
    // "No" at the question writes nothing.
    messaggi.answer(plat::mrNo);
    f->ButtonAssPr2Click();
    EXPECT_EQ(prezzo(QStringLiteral("A1")), "0.00");

    // A failing update of the second movement undoes the first one too.
    a.movimento({"A9", "GI", QDate(2024, 1, 1), 1, 0});
    a.movimento({"A9", "CA", QDate(2023, 6, 1), 1, 4});
    analisi(*f);
    // Selects again because the new analysis emptied the selection. A1 and A9 have a purchase
    // before the opening, at 7 and 4; A4 and A5 have no valid price and stay out, which makes 2.
    f->ButtonSelezTuttoClick();
    ASSERT_EQ(f->Selezione.size(), 2);
    int aggiornati = 0;
    // The hook takes the place of the price update: it returns on the first call and throws on the
    // second.
    f->OnAggiornaPrezzo = [&](int, double) {
        if (++aggiornati == 2) throw std::runtime_error("update refused");
    };
    messaggi.clear();
    messaggi.answer(plat::mrYes);
    f->ButtonAssPr2Click();
    ASSERT_EQ(messaggi.texts().size(), 2);
    EXPECT_TRUE(messaggi.texts()[1].startsWith(QStringLiteral("Errore interno durante l'assegnazione del prezzo")));
    EXPECT_EQ(prezzo(QStringLiteral("A1")), "0.00");
    EXPECT_EQ(prezzo(QStringLiteral("A9")), "0.00");
    EXPECT_EQ(f->Righe.size(), 4);   // no new analysis

    // A cancel in the middle leaves nothing either.
    f->OnAggiornaPrezzo = nullptr;
    // Set after the last analysis, as this hook is also called while the work table is filled. It
    // raises the cancel flag at the first movement, and the run then ends without a result
    // message.
    f->OnAvanza = [](warf::TInfoElabForm& i) { i.Annullato = true; };
    messaggi.clear();
    messaggi.answer(plat::mrYes);
    f->ButtonAssPr2Click();
    EXPECT_EQ(messaggi.texts(), QStringList{QStringLiteral("Effettuare l'elaborazione?")});
    EXPECT_EQ(prezzo(QStringLiteral("A1")), "0.00");

    f->OnAvanza = nullptr;
    messaggi.clear();
    messaggi.answer(plat::mrYes);
    // No new selection is made: the 2 movements assigned show that neither the failed nor the
    // cancelled run cleared it.
    f->ButtonAssPr2Click();
    EXPECT_EQ(messaggi.texts().last(), QStringLiteral("Assegnato il prezzo a 2 movimenti"));
    EXPECT_EQ(prezzo(QStringLiteral("A1")), "7.00");
    EXPECT_EQ(prezzo(QStringLiteral("A9")), "4.00");
    EXPECT_EQ(prezzo(QStringLiteral("A4")), "0.00");
}

TEST_F(CorreggiApe, AFailedInsertIsReportedAndLeavesNoRows)
{
    auto f = finestra();
    // The work table is keyed by the movement's id, so a foreign row carrying A4's id makes the
    // insert of A4 collide.
    const QString idA4 = a.scalare(QStringLiteral("SELECT ID FROM MOVMAG WHERE CODICEARTICOLO = 'A4'"));
    int passi = 0;
    // Another attachment takes the key of the second movement meanwhile.
    f->OnAvanza = [&](warf::TInfoElabForm&) {
        if (++passi == 1)
            a.esegui(QStringLiteral("INSERT INTO CORREGGIAPE (ID, CODICEARTICOLO) VALUES (:ID, 'X')"),
                     {{"ID", idA4.toInt()}});
    };
    analisi(*f);
    ASSERT_EQ(messaggi.texts().size(), 1);
    EXPECT_TRUE(messaggi.texts()[0].startsWith(
        QStringLiteral("Errore interno durante il popolamento della tabella di appoggio CORREGGIAPE")))
        << messaggi.texts()[0].toStdString();
    // The row of A1, handled before the collision, is gone, while the foreign row X, committed
    // apart from the fill, remains.
    EXPECT_EQ(a.scalare(QStringLiteral("SELECT LIST(CODICEARTICOLO) FROM CORREGGIAPE")), "X");
    EXPECT_FALSE(f->ButtonAssPr1->isEnabled());
}

TEST_F(CorreggiApe, ASecondWindowIsToldTheTableIsInUseAndDropsNothing)
{
    auto primo = finestra();
    analisi(*primo);
    ASSERT_EQ(primo->Righe.size(), 3);
    {
        auto secondo = finestra();
        EXPECT_EQ(messaggi.texts(), QStringList{warf::TTabellaLavoro::TestoInUso(QStringLiteral("CORREGGIAPE"))});
        EXPECT_FALSE(secondo->TabellaPronta);
        EXPECT_FALSE(secondo->ButtonAnteprima->isEnabled());
        // Closing a window that did not get the table must leave it alone: the first window's
        // three rows are still there afterwards.
        secondo->close();
    }
    EXPECT_EQ(a.scalare(QStringLiteral("SELECT COUNT(*) FROM CORREGGIAPE")), "3");

    // Closing the first drops the table and lets the next one in.
    primo->close();
    // Asks the Firebird system catalogue, since selecting from a dropped table would raise an
    // error.
    EXPECT_EQ(a.scalare(QStringLiteral("SELECT COUNT(*) FROM RDB$RELATIONS WHERE RDB$RELATION_NAME = 'CORREGGIAPE'")), "0");
    primo.reset();
    messaggi.clear();
    auto terzo = finestra();
    EXPECT_TRUE(terzo->TabellaPronta);
    EXPECT_TRUE(messaggi.texts().isEmpty());
}

} // namespace
