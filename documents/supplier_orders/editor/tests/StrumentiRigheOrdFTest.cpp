// The row tools of the supplier-order window on a temporary archive: the
// merge of the stored rows (kept, deleted, numbered again, rolled back on a
// failure, the lock taken again), the rounding levels of the second unit,
// the next
// size, the copy of the current row, the usual products without supplier
// and the cost-deviation sheet.
#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QStackedWidget>
#include <QTemporaryDir>

#include "documents/supplier_orders/editor/OrdFForm.h"
#include "documents/supplier_orders/rows/FrameOrdFTestoEdit.h"
#include "documents/supplier_orders/rows/StrumentiRigheOrdF.h"
#include "framework/context/TabXForm.h"
#include "platform/data/MemTable.h"
#include "testing/documents/FinestraOrdFProva.h"

using namespace warf;

inline void PrintTo(const QString& s, std::ostream* os) { *os << '"' << s.toStdString() << '"'; }

namespace {

class StrumentiRigheOrdFTest : public testing_support::FinestraOrdFProva {
protected:
    TOrdFForm& righe(qint64 id, int chi = 0)
    {
        TOrdFForm& f = finestra(chi);
        EXPECT_TRUE(f.Posiziona(id));
        f.FrameOrdFEdit1_1ButtonTestoClick();
        EXPECT_EQ(f.NoteBook->currentIndex(), int(TEditorDocumento::PaginaTesto));
        return f;
    }
    qint64 ordine(const QString& fornitore = QStringLiteral("2000"))
    {
        return ordineFornitore(QStringLiteral("OFB"), QStringLiteral("0040"), QDate(2026, 3, 2), fornitore);
    }
    // The stored rows as "NRIGA:CODE:QUANTITY:AMOUNT".
    QString archivio(qint64 id)
    {
        return val(QStringLiteral("SELECT LIST(R, ',') FROM (SELECT NRIGA || ':' || CODICEARTICOLO || ':' || "
                                  "CAST(QUANTITAINCIFRE AS DECIMAL(15,2)) || ':' || CAST(IMPORTO AS DECIMAL(15,2)) AS R "
                                  "FROM RIGHEORDF WHERE CODICEDOCUMENTO = %1 ORDER BY NRIGA)")
                       .arg(id));
    }
    static void vaiA(TOrdFForm& f, int nriga)
    {
        plat::MemTable& t = f.FrameOrdFTestoEdit1->Righe();
        for (t.first(); !t.eof() && t.fieldByName("NRIGA").asInteger() != nriga; t.next()) {
        }
    }
    std::string testi() { return messaggi.texts().join(" | ").toStdString(); }
};

// ---------------------------------------------------------------- merge

TEST_F(StrumentiRigheOrdFTest, MergeKeepsTheFirstRowOfEachArticleAndPriceAndNumbersAgain)
{
    const qint64 id = ordine();
    rigaOrdineFornitore(id, 1, "H", "H", 1, 4);
    rigaOrdineFornitore(id, 2, "J", "J", 1, 4);
    rigaOrdineFornitore(id, 3, "H", "H", 6, 4);
    rigaOrdineFornitore(id, 4, "H", "H", 2, 5);
    rigaOrdineFornitore(id, 5, "H", "H", 1, 4);
    TOrdFForm& f = righe(id);
    TStrumentiRigheOrdF s(f, *f.FrameOrdFTestoEdit1);
    messaggi.answer(plat::mrYes);
    s.RaggruppaArticoli();
    EXPECT_EQ(messaggi.texts(), QStringList{"Effettuare il raggruppamento?"}) << testi();
    EXPECT_EQ(archivio(id), "1:H:8.00:32.00,2:J:1.00:4.00,3:H:2.00:10.00");
    EXPECT_EQ(f.FrameOrdFTestoEdit1->Righe().recordCount(), 3);
    EXPECT_FALSE(f.Stato.RigheModificate);
    // The lock is held again.
    EXPECT_FALSE(f.TestoSolaLettura());
    EXPECT_TRUE(righe(id, secondoUtente).TestoSolaLettura());
}

TEST_F(StrumentiRigheOrdFTest, MergeWithNothingToMergeOrAFailingStatementChangesNothing)
{
    const qint64 id = ordine();
    rigaOrdineFornitore(id, 1, "H", "H", 1, 4);
    rigaOrdineFornitore(id, 2, "H", "H", 2, 5);
    const qint64 altro = ordineFornitore(QStringLiteral("OFB"), QStringLiteral("0041"), QDate(2026, 3, 2));
    rigaOrdineFornitore(altro, 1, "H", "H", 1, 4);
    rigaOrdineFornitore(altro, 2, "H", "H", 2, 5);
    rigaOrdineFornitore(altro, 3, "H", "H", 6, 4);
    // A delete refused by the archive.
    sql("CREATE EXCEPTION E_PROVA_RAGGRUPPA 'cancellazione rifiutata'");
    sql("CREATE TRIGGER T_PROVA_RAGGRUPPA FOR RIGHEORDF BEFORE DELETE AS BEGIN EXCEPTION E_PROVA_RAGGRUPPA; END");

    TOrdFForm& f = righe(id);
    TStrumentiRigheOrdF s(f, *f.FrameOrdFTestoEdit1);
    s.RaggruppaArticoli();
    EXPECT_EQ(messaggi.texts(), QStringList{QString::fromUtf8("Non è stata individuata nessuna riga raggruppabile")});
    EXPECT_EQ(archivio(id), "1:H:1.00:4.00,2:H:2.00:10.00");

    // The kept row's change is rolled back with the failed delete.
    TOrdFForm& g = righe(altro);
    TStrumentiRigheOrdF t(g, *g.FrameOrdFTestoEdit1);
    messaggi.clear();
    messaggi.answer(plat::mrYes);
    t.RaggruppaArticoli();
    ASSERT_EQ(messaggi.texts().size(), 2) << testi();
    EXPECT_TRUE(messaggi.texts()[1].startsWith("Operazione fallita\r\n")) << testi();
    EXPECT_TRUE(messaggi.texts()[1].contains("cancellazione rifiutata")) << testi();
    EXPECT_EQ(archivio(altro), "1:H:1.00:4.00,2:H:2.00:10.00,3:H:6.00:24.00");
    EXPECT_EQ(g.FrameOrdFTestoEdit1->Righe().recordCount(), 3);
    EXPECT_FALSE(g.TestoSolaLettura());
    EXPECT_TRUE(righe(altro, secondoUtente).TestoSolaLettura());
}

// ---------------------------------------------------------------- second unit

TEST(QuantitaUdm2, LevelsRoundTheConvertedQuantity)
{
    struct Caso {
        QString impostazione;
        double quantita;
        QString testo;
    } const casi[] = {
        {"-1", 60, "60"}, {"0", 54, "54"}, {"2", 53.4, "53,40"}, {"", 53.4, "53,4"}, {"x", 53.4, "53,4"},
    };
    for (const Caso& c : casi) {
        const int livello = LivelloUdm2(c.impostazione);
        const double q = QuantitaUdm2(53.4, livello);
        EXPECT_DOUBLE_EQ(q, c.quantita) << c.impostazione.toStdString();
        EXPECT_EQ(TestoQuantitaUdm2(q, livello), c.testo) << c.impostazione.toStdString();
    }
    // A whole number or multiple stays; a tiny fraction is no fraction.
    EXPECT_DOUBLE_EQ(QuantitaUdm2(200, -2), 200);
    EXPECT_DOUBLE_EQ(QuantitaUdm2(101.2, -2), 200);
    EXPECT_DOUBLE_EQ(QuantitaUdm2(54.0000005, 0), 54);
}

// ---------------------------------------------------------------- next size, copy, products, sheet

TEST_F(StrumentiRigheOrdFTest, NextSizeAddsTheFollowingExtensionOrSaysWhyNot)
{
    for (const char* est : {"36", "38", "40"}) articolo("S", est);
    articolo("T", "");
    const qint64 id = ordine();
    sql(QStringLiteral("INSERT INTO RIGHEORDF (CODICEDOCUMENTO, NRIGA, CODICEARTICOLO, ESTENSIONECODICE, QUANTITAINCIFRE) "
                       "VALUES (%1, 1, 'S', '38', 1)").arg(id));
    sql(QStringLiteral("INSERT INTO RIGHEORDF (CODICEDOCUMENTO, NRIGA, CODICEARTICOLO, ESTENSIONECODICE, QUANTITAINCIFRE) "
                       "VALUES (%1, 2, 'S', '40', 1)").arg(id));
    sql(QStringLiteral("INSERT INTO RIGHEORDF (CODICEDOCUMENTO, NRIGA, CODICEARTICOLO, QUANTITAINCIFRE) "
                       "VALUES (%1, 3, 'T', 1)").arg(id));
    TOrdFForm& f = righe(id);
    TStrumentiRigheOrdF s(f, *f.FrameOrdFTestoEdit1);
    plat::MemTable& t = f.FrameOrdFTestoEdit1->Righe();
    vaiA(f, 1);
    s.NumerataSuccessiva();
    EXPECT_TRUE(messaggi.texts().isEmpty()) << testi();
    ASSERT_EQ(t.recordCount(), 4);
    t.last();
    EXPECT_EQ(t.fieldByName("CODICEARTICOLO").asString(), "S");
    EXPECT_EQ(t.fieldByName("ESTENSIONECODICE").asString(), "40");
    EXPECT_TRUE(f.Stato.RigheModificate);
    vaiA(f, 2);
    s.NumerataSuccessiva();
    vaiA(f, 3);
    s.NumerataSuccessiva();
    EXPECT_EQ(messaggi.texts(), (QStringList{"SPIACENTE NON HO TROVATO UNA NUMERATA SUCCESSIVA",
                                             "SPIACENTE MA SEI SU UN ARTICOLO SENZA NUMERATA"}));
    EXPECT_EQ(t.recordCount(), 4);
}

TEST_F(StrumentiRigheOrdFTest, CopyTakesEveryValueButNumberAndQuantity)
{
    const qint64 id = ordine();
    rigaOrdineFornitore(id, 1, "H", "Riga H", 7, 4.5);
    sql(QStringLiteral("UPDATE RIGHEORDF SET SCONTO = 10, SCONTO2 = 5, NOTE = 'nota' WHERE CODICEDOCUMENTO = %1").arg(id));
    TOrdFForm& f = righe(id);
    TStrumentiRigheOrdF s(f, *f.FrameOrdFTestoEdit1);
    plat::MemTable& t = f.FrameOrdFTestoEdit1->Righe();
    vaiA(f, 1);
    s.Duplica();
    ASSERT_EQ(t.recordCount(), 2) << testi();
    t.last();
    EXPECT_EQ(t.fieldByName("NRIGA").asInteger(), 2);
    for (const char* c : {"CODICEARTICOLO", "DESCRIZIONE", "PREZZOUNITARIO", "SCONTO", "SCONTO2", "NOTE"}) {
        t.first();
        const QString originale = t.fieldByName(c).asString();
        t.last();
        EXPECT_EQ(t.fieldByName(c).asString(), originale) << c;
    }
    EXPECT_NE(t.fieldByName("QUANTITAINCIFRE").asString(), "7");
}

TEST_F(StrumentiRigheOrdFTest, UsualProductsNeedASupplierAndTheSheetIsSaved)
{
    const qint64 id = ordine();
    rigaOrdineFornitore(id, 1, "H", "H", 1, 4);
    TOrdFForm& f = righe(id);
    TStrumentiRigheOrdF s(f, *f.FrameOrdFTestoEdit1);
    s.GrigliaProdotti(QString());
    EXPECT_EQ(messaggi.texts(), QStringList{QString::fromUtf8("E' possibile visualizzare la griglia prodotti solo se è "
                                                              "associato un fornitore al documento")});
    QTemporaryDir dir;
    s.ScegliFileScostamenti = [&] { return dir.filePath("scostamenti.txt"); };
    messaggi.clear();
    s.ExcelScostamenti();
    EXPECT_EQ(messaggi.texts(), QStringList{"File salvato"}) << testi();
    EXPECT_TRUE(QFile::exists(dir.filePath("scostamenti.xls")));
}

TEST_F(StrumentiRigheOrdFTest, DeviationSheetOfTheOrderPutsZeroSalePricesLast)
{
    articolo("A", "", "PREZZOVENDITA", "0");
    articolo("B", "", "PREZZOVENDITA", "10");
    const qint64 id = ordine();
    rigaOrdineFornitore(id, 1, "A", "A", 1, 4);
    rigaOrdineFornitore(id, 2, "B", "B", 1, 8);
    TTabXForm& ctx = **contesto(utente);
    ctx.IBTransaction1.startIfNeeded();
    const TFoglioRighe foglio =
        FoglioScostamentiRighe(ctx.IBDatabase1, ctx.IBTransaction1, RigheScostamentiOrdF, id, "1", "0");
    ASSERT_EQ(foglio.Titoli.size(), 7);
    ASSERT_EQ(foglio.Record.size(), 2u);
    EXPECT_EQ(foglio.Record[0][0].toString(), "B");
    EXPECT_EQ(foglio.Record[1][0].toString(), "A");
}

} // namespace

namespace {

TEST_F(StrumentiRigheOrdFTest, ArticleLabelsOpenForTheListsOrder)
{
    const qint64 id = ordine();
    QStringList aperture;
    RegistraApertura(FinestreOrdF::StEticDocOrdF(), [&](TRichiestaApertura& r) { aperture << r.Codice; });
    TOrdFForm& f = finestra();
    ASSERT_TRUE(f.Posiziona(id));
    StampaEtichetteArticoliOrdF(f);
    RegistraApertura(FinestreOrdF::StEticDocOrdF(), {});
    EXPECT_EQ(aperture, QStringList{QString::number(id)});
    EXPECT_TRUE(messaggi.texts().isEmpty()) << testi();
}

} // namespace
