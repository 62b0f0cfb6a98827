// The tracing of an order by its serials on a temporary archive: the counts
// of matches per document in the three bands, the rows of the current
// document, the one-shot reload while the user moves through the headers,
// and the expansion page.
#include <gtest/gtest.h>

#include <QEventLoop>
#include <QLabel>
#include <QPushButton>
#include <QStackedWidget>
#include <QTableWidget>
#include <QTimer>
#include <memory>

#include "channels/orders/TracciaturaOrd.h"
#include "documents/core/lert/DMLert.h"
#include "platform/format/Format.h"
#include "testing/documents/ArchivioNote.h"
#include "testing/core/Schermate.h"

using namespace warf;

inline void PrintTo(const QString& s, std::ostream* os) { *os << '"' << s.toStdString() << '"'; }

namespace {

class TracciaturaOrdTest : public testing_support::ArchivioNote {
protected:
    void SetUp() override
    {
        plat::setLibraryFormats();
        ArchivioNote::SetUp();
        dm = std::make_unique<TDataModuleLert>(contesto(utente));
        // The article's extension and barcode are the 042 and 8001 that the row grids are expected
        // to show.
        articolo("TR1", "042", "CODICE2", "'8001'");
        // The traced order is a sales order; the orders of ORD2 are production orders.
        sql("UPDATE LINEE SET TIPOORDINE = 1 WHERE NOME = 'ORD'");
        tracciato = ordine(QStringLiteral("ORD"), "0001", QDate(2024, 9, 1));
    }
    void TearDown() override
    {
        dm.reset();
        ArchivioNote::TearDown();
    }
    // An empty serial is stored as NULL. A non-empty altro adds the RIFMOVMAG column and its value
    // together, through placeholders %6 and %7, so the column list and the value list keep the
    // same length. Its text goes into the SQL as it is, and must therefore be a valid literal such
    // as 70.
    void rigaSeriale(const char* tabella, qint64 id, int nriga, const QString& seriale, double quantita,
                     const QString& altro = QString())
    {
        sql(QStringLiteral("INSERT INTO %1 (CODICEDOCUMENTO, NRIGA, CODICEARTICOLO, ESTENSIONECODICE, DESCRIZIONE, "
                           "QUANTITAINCIFRE, IMPORTO, SERIALE%6) VALUES (%2, %3, 'TR1', '042', 'Giacca', %4, 10, %5%7)")
                .arg(QString::fromLatin1(tabella))
                .arg(id)
                .arg(nriga)
                .arg(quantita)
                .arg(seriale.isEmpty() ? QStringLiteral("NULL") : QLatin1Char('\'') + seriale + QLatin1Char('\''))
                .arg(altro.isEmpty() ? QString() : QStringLiteral(", RIFMOVMAG"), altro.isEmpty() ? QString() : QStringLiteral(", ") + altro));
    }
    std::unique_ptr<TTracciaturaOrdForm> finestra()
    {
        // The form works on the raw pointer to dm. The tests keep it in a local variable, so it is
        // destroyed before TearDown releases the data module.
        return std::make_unique<TTracciaturaOrdForm>(nullptr, dm.get(), tracciato);
    }
    static QStringList righe(QTableWidget* g, std::initializer_list<int> colonne)
    {
        QStringList out;
        for (int r = 0; r < g->rowCount(); ++r) {
            QStringList celle;
            for (int c : colonne) celle << g->item(r, c)->text();
            out << celle.join('|');
        }
        return out;
    }
    std::unique_ptr<TDataModuleLert> dm;
    qint64 tracciato = 0;
};

TEST_F(TracciaturaOrdTest, AnOrderWithoutSerialsShowsThreeEmptyBands)
{
    // The traced order has a row but no serial, so there is nothing to look for in the three
    // bands.
    rigaOrdine(tracciato, 1, "TR1", "Giacca", 1, 10);
    auto f = finestra();
    for (const auto& b : f->Bande) {
        EXPECT_EQ(b.Testate->rowCount(), 0);
        EXPECT_EQ(b.Righe->rowCount(), 0);
        EXPECT_TRUE(b.TotDocumenti->text().endsWith(" 0")) << b.TotDocumenti->text().toStdString();
        EXPECT_TRUE(b.TotSeriali->text().endsWith(" 0")) << b.TotSeriali->text().toStdString();
    }
    EXPECT_EQ(f->Bande[0].TotDocumenti->text(), "Tot. ord. prod.: 0");
    EXPECT_EQ(f->Bande[2].TotSeriali->text(), "Tot. seriali fatture: 0");
}

TEST_F(TracciaturaOrdTest, EachBandCountsEveryMatchOfTheTracedSerials)
{
    rigaSeriale("RIGHEORDC", tracciato, 1, "S1", 1);
    rigaSeriale("RIGHEORDC", tracciato, 2, "S2", 1);
    // A production order holding S1 in two rows: two matches.
    const qint64 produzione = ordine(QStringLiteral("ORD2"), "0007", QDate(2024, 9, 3));
    // S9 is not on the traced order. It counts in the document's total of articles, 1.4 + 2.6 + 1
    // = 5, but not among the matches, which stay at 2.
    rigaSeriale("RIGHEORDC", produzione, 1, "S1", 1.4);
    rigaSeriale("RIGHEORDC", produzione, 2, "S1", 2.6);
    rigaSeriale("RIGHEORDC", produzione, 3, "S9", 1);
    // A note carrying both serials on one stock movement, and the invoice
    // of that movement: reached through both note rows.
    const qint64 n = nota(false, "0005", QDate(2024, 9, 5));
    // Both note rows carry movement 70, the only link between the serials and the invoice.
    rigaSeriale("RIGHEDDT", n, 1, "S1", 1, "70");
    rigaSeriale("RIGHEDDT", n, 2, "S2", 1, "70");
    lineeFatture();
    const qint64 ft = testataFattura(false, "0011", QDate(2024, 9, 6));
    rigaFattura(false, ft, 1, "TR1", "Giacca", 2, 10);
    // The invoice row is given no serial of its own and is tied to the note by the movement. Being
    // reached once through S1 and once through S2, it counts as two matches and is listed twice,
    // although the invoice is one document.
    sql(QStringLiteral("UPDATE RIGHE SET RIFMOVMAG = 70, ESTENSIONECODICE = '042' WHERE CODICEFATTURA = %1").arg(ft));

    auto f = finestra();
    // DATA, NUMERO, TOT_ART (rounded quantities), EVASO.
    EXPECT_EQ(righe(f->Bande[0].Testate, {0, 1, 2, 3}), QStringList{"03/09/2024|0007|5|2"});
    EXPECT_EQ(f->Bande[0].TotSeriali->text(), "Tot. seriali: 2");
    // The S9 row is left out of the lower grid: it lists matches, not the whole document.
    EXPECT_EQ(righe(f->Bande[0].Righe, {0, 1, 2, 4}), (QStringList{"TR1|042|8001|S1", "TR1|042|8001|S1"}));
    EXPECT_EQ(righe(f->Bande[1].Testate, {0, 1, 2, 3}), QStringList{"05/09/2024|0005|2|2"});
    EXPECT_EQ(righe(f->Bande[1].Righe, {4}), (QStringList{"S1", "S2"}));
    EXPECT_EQ(righe(f->Bande[2].Testate, {0, 1, 2, 3}), QStringList{"06/09/2024|0011|2|2"});
    EXPECT_EQ(f->Bande[2].TotDocumenti->text(), "Tot. fatture: 1");
    EXPECT_EQ(righe(f->Bande[2].Righe, {0, 4}).size(), 2);
}

TEST_F(TracciaturaOrdTest, MovingThroughTheHeadersLoadsOnlyTheLastOnesRows)
{
    rigaSeriale("RIGHEORDC", tracciato, 1, "S1", 1);
    for (int i = 1; i <= 5; ++i) {
        // Five production orders hold the same serial, so the first band gets five headers and the
        // selection has four moves to make.
        const qint64 p = ordine(QStringLiteral("ORD2"), QStringLiteral("%1").arg(i, 4, 10, QLatin1Char('0')), QDate(2024, 9, i));
        rigaSeriale("RIGHEORDC", p, 1, "S1", i);
    }
    auto f = finestra();
    auto& b = f->Bande[0];
    ASSERT_EQ(b.Testate->rowCount(), 5);
    // The count is taken after construction, so a load made while the form opened does not enter
    // the comparison.
    const int prima = b.Caricamenti;
    // No event loop runs between the moves, so the timer cannot fire until the wait below. Four
    // moves must therefore end in a single load.
    for (int r = 1; r < 5; ++r) {
        b.Testate->setCurrentCell(r, 0);
        EXPECT_EQ(b.Righe->rowCount(), 0) << "the rows are emptied at once";
    }
    ASSERT_TRUE(testing_support::AttendiTimer(*b.Timer));
    EXPECT_EQ(b.Caricamenti, prima + 1);
    EXPECT_EQ(b.Righe->rowCount(), 1);

    // Expanding does not build a second grid: the band's own grid is moved under the expansion
    // panel. Going back must return it to its place, otherwise the first page would be left
    // without its rows.
    f->Espandi(TTracciaturaOrdForm::Ddt);
    EXPECT_EQ(f->NotebookClient->currentIndex(), 1);
    EXPECT_EQ(f->Bande[1].Righe->parentWidget(), f->Espansione_Panel);
    f->ButtonIndietro->click();
    EXPECT_EQ(f->NotebookClient->currentIndex(), 0);
    EXPECT_NE(f->Bande[1].Righe->parentWidget(), f->Espansione_Panel);
}

} // namespace
