// The row tools of the supplier-order window on a temporary archive: the
// merge of the stored rows (kept, deleted, numbered again, rolled back on a
// failure, the lock taken again), the rounding levels of the second unit,
// the next
// size, the copy of the current row, the usual products without supplier
// and the cost-deviation sheet.
#include <gtest/gtest.h>

#include <QAction>
#include <QDir>
#include <QFile>
#include <QMenu>
#include <QPushButton>
#include <QTableView>
#include <QStackedWidget>
#include <QTemporaryDir>

#include "documents/core/lert/DMLert.h"
#include "documents/supplier_orders/editor/OrdFForm.h"
#include "documents/supplier_orders/rows/BarraRigheOrdF.h"
#include "documents/supplier_orders/rows/FrameOrdFTestoEdit.h"
#include "documents/supplier_orders/rows/StrumentiRigheOrdF.h"
#include "framework/context/TabXForm.h"
#include "platform/data/MemTable.h"
#include "documents/supplier_orders/editor/tests/RigheOrdFProva.h"

using namespace warf;

// Kept in the global namespace, that of QString, where GoogleTest's argument-dependent lookup
// finds it; in the anonymous namespace below it would be passed over.
inline void PrintTo(const QString& s, std::ostream* os) { *os << '"' << s.toStdString() << '"'; }

namespace {

// The tests open the rows with righe(), build TStrumentiRigheOrdF on the window and its rows
// frame, and call a tool directly. Answers to its questions are queued in messaggi before the
// call. Results are checked on both sides, the stored rows through archivio() and the open ones
// through Righe().
class StrumentiRigheOrdFTest : public testing_support::RigheOrdFProva {
protected:
    // The stored rows as "NRIGA:CODE:QUANTITY:AMOUNT".
    QString archivio(qint64 id)
    {
        // Without the COALESCE a row with no article would make R NULL, and LIST leaves NULLs out,
        // so the row would vanish from the result. The casts to two decimals fix the text, 8.00
        // and not 8.
        return val(QStringLiteral("SELECT LIST(R, ',') FROM (SELECT NRIGA || ':' || COALESCE(CODICEARTICOLO, '') || ':' || "
                                  "CAST(QUANTITAINCIFRE AS DECIMAL(15,2)) || ':' || CAST(IMPORTO AS DECIMAL(15,2)) AS R "
                                  "FROM RIGHEORDF WHERE CODICEDOCUMENTO = %1 ORDER BY NRIGA)")
                       .arg(id));
    }
};

// ---------------------------------------------------------------- merge

TEST_F(StrumentiRigheOrdFTest, MergeKeepsTheFirstRowOfEachArticleAndPriceAndNumbersAgain)
{
    // Rows 1, 3 and 6 share article H and price 4 and are to become one. Row 5 is H too, but at
    // price 5, so it must stay apart.
    const qint64 id = ordine();
    rigaOrdineFornitore(id, 1, "H", "H", 1, 4);
    rigaOrdineFornitore(id, 2, "J", "J", 1, 4);
    rigaOrdineFornitore(id, 3, "H", "H", 6, 4);
    // A row without article among them stays, numbered again.
    rigaOrdineFornitore(id, 4, "", "Nota", 0, 0);
    rigaOrdineFornitore(id, 5, "H", "H", 2, 5);
    rigaOrdineFornitore(id, 6, "H", "H", 1, 4);
    TOrdFForm& f = righe(id);
    TStrumentiRigheOrdF s(f, *f.FrameOrdFTestoEdit1);
    // The answer is queued first because the question is asked inside RaggruppaArticoli().
    messaggi.answer(plat::mrYes);
    s.RaggruppaArticoli();
    EXPECT_EQ(messaggi.texts(), QStringList{"Effettuare il raggruppamento?"}) << testi();
    // The first H row takes the quantities 1 + 6 + 1 = 8 and the amount 8 x 4 = 32. Old rows 4 and
    // 5 move up to numbers 3 and 4, so no gap is left.
    EXPECT_EQ(archivio(id), "1:H:8.00:32.00,2:J:1.00:4.00,3::0.00:0.00,4:H:2.00:10.00");
    EXPECT_EQ(f.FrameOrdFTestoEdit1->Righe().recordCount(), 4);
    // The merge works on the stored rows and the window reads them again, so nothing is left to
    // save.
    EXPECT_FALSE(f.Stato.RigheModificate);
    // The lock is held again.
    EXPECT_FALSE(f.TestoSolaLettura());
    // The first window's own state doesn't prove the lock; a second user who gets the same rows
    // read-only does.
    EXPECT_TRUE(righe(id, secondoUtente).TestoSolaLettura());
}

TEST_F(StrumentiRigheOrdFTest, MergeWithNothingToMergeOrAFailingStatementChangesNothing)
{
    // Same article but prices 4 and 5: this order has nothing to merge. The other one adds a third
    // row at price 4, which pairs with its first.
    const qint64 id = ordine();
    rigaOrdineFornitore(id, 1, "H", "H", 1, 4);
    rigaOrdineFornitore(id, 2, "H", "H", 2, 5);
    const qint64 altro = ordineFornitore(QStringLiteral("OFB"), QStringLiteral("0041"), QDate(2026, 3, 2));
    rigaOrdineFornitore(altro, 1, "H", "H", 1, 4);
    rigaOrdineFornitore(altro, 2, "H", "H", 2, 5);
    rigaOrdineFornitore(altro, 3, "H", "H", 6, 4);
    // A delete refused by the archive.
    sql("CREATE EXCEPTION E_PROVA_RAGGRUPPA 'cancellazione rifiutata'");
    // The trigger refuses each delete on the rows table, so the merge breaks off where it removes
    // the absorbed row.
    sql("CREATE TRIGGER T_PROVA_RAGGRUPPA FOR RIGHEORDF BEFORE DELETE AS BEGIN EXCEPTION E_PROVA_RAGGRUPPA; END");

    TOrdFForm& f = righe(id);
    TStrumentiRigheOrdF s(f, *f.FrameOrdFTestoEdit1);
    // No answer is queued: the tool must find out that nothing can be merged before it asks for
    // confirmation, and the single message below shows it.
    s.RaggruppaArticoli();
    EXPECT_EQ(messaggi.texts(), QStringList{QString::fromUtf8("Non è stata individuata nessuna riga raggruppabile")});
    EXPECT_EQ(archivio(id), "1:H:1.00:4.00,2:H:2.00:10.00");

    // The kept row's change is rolled back with the failed delete.
    TOrdFForm& g = righe(altro);
    TStrumentiRigheOrdF t(g, *g.FrameOrdFTestoEdit1);
    messaggi.clear();
    messaggi.answer(plat::mrYes);
    t.RaggruppaArticoli();
    // The first message is the confirmation, the second the failure. The assertion stops the test
    // before an index that might not exist.
    ASSERT_EQ(messaggi.texts().size(), 2) << testi();
    EXPECT_TRUE(messaggi.texts()[1].startsWith("Operazione fallita\r\n")) << testi();
    EXPECT_TRUE(messaggi.texts()[1].contains("cancellazione rifiutata")) << testi();
    // Row 1 is back at quantity 1; had the update survived without the delete, it would read 1 + 6
    // = 7 while row 3 still counted its 6.
    EXPECT_EQ(archivio(altro), "1:H:1.00:4.00,2:H:2.00:10.00,3:H:6.00:24.00");
    EXPECT_EQ(g.FrameOrdFTestoEdit1->Righe().recordCount(), 3);
    EXPECT_FALSE(g.TestoSolaLettura());
    // The lock has to be held after a failure as well, so the second user still finds the rows
    // read-only.
    EXPECT_TRUE(righe(altro, secondoUtente).TestoSolaLettura());
}

// ---------------------------------------------------------------- second unit

TEST(QuantitaUdm2, LevelsRoundTheConvertedQuantity)
{
    // All cases start from 53.4. A level of zero or less rounds up, to tens with -1 (60) and to
    // units with 0 (54); 2 gives two fixed decimals. An empty or unreadable setting leaves the
    // number as it is, and its text gets no padding zero.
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
    // Level -2 goes up to the next hundred, so even 101.2 becomes 200, not 100.
    EXPECT_DOUBLE_EQ(QuantitaUdm2(101.2, -2), 200);
    // The excess of 0.0000005 is taken as floating-point noise; a plain rounding up would give 55.
    EXPECT_DOUBLE_EQ(QuantitaUdm2(54.0000005, 0), 54);
}

// ---------------------------------------------------------------- next size, copy, products, sheet

TEST_F(StrumentiRigheOrdFTest, NextSizeAddsTheFollowingExtensionOrSaysWhyNot)
{
    // Article S exists in three sizes, so 38 has a successor and 40 has none; T has no size at
    // all. The three order rows below cover these cases in turn.
    for (const char* est : {"36", "38", "40"}) articolo("S", est);
    articolo("T", "");
    const qint64 id = ordine();
    // Inserted by hand because the size goes into ESTENSIONECODICE.
    sql(QStringLiteral("INSERT INTO RIGHEORDF (CODICEDOCUMENTO, NRIGA, CODICEARTICOLO, ESTENSIONECODICE, QUANTITAINCIFRE) "
                       "VALUES (%1, 1, 'S', '38', 1)").arg(id));
    sql(QStringLiteral("INSERT INTO RIGHEORDF (CODICEDOCUMENTO, NRIGA, CODICEARTICOLO, ESTENSIONECODICE, QUANTITAINCIFRE) "
                       "VALUES (%1, 2, 'S', '40', 1)").arg(id));
    sql(QStringLiteral("INSERT INTO RIGHEORDF (CODICEDOCUMENTO, NRIGA, CODICEARTICOLO, QUANTITAINCIFRE) "
                       "VALUES (%1, 3, 'T', 1)").arg(id));
    TOrdFForm& f = righe(id);
    TStrumentiRigheOrdF s(f, *f.FrameOrdFTestoEdit1);
    plat::MemTable& t = f.FrameOrdFTestoEdit1->Righe();
    // The tool works on the current row, so the cursor is placed before each call.
    vaiA(f, 1);
    s.NumerataSuccessiva();
    EXPECT_TRUE(messaggi.texts().isEmpty()) << testi();
    // A row is added even though row 2 already has S in size 40; the tool doesn't look for the
    // size among the order's rows.
    ASSERT_EQ(t.recordCount(), 4);
    t.last();
    EXPECT_EQ(t.fieldByName("CODICEARTICOLO").asString(), "S");
    EXPECT_EQ(t.fieldByName("ESTENSIONECODICE").asString(), "40");
    // The new row is a pending change of the window, unlike the merge, which leaves this flag
    // false.
    EXPECT_TRUE(f.Stato.RigheModificate);
    vaiA(f, 2);
    s.NumerataSuccessiva();
    vaiA(f, 3);
    s.NumerataSuccessiva();
    // Row 2 is at the last size and row 3 has none. Each refusal has its own message and the row
    // count stays at 4.
    EXPECT_EQ(messaggi.texts(), (QStringList{"SPIACENTE NON HO TROVATO UNA NUMERATA SUCCESSIVA",
                                             "SPIACENTE MA SEI SU UN ARTICOLO SENZA NUMERATA"}));
    EXPECT_EQ(t.recordCount(), 4);
}

TEST_F(StrumentiRigheOrdFTest, CopyTakesEveryValueButNumberAndQuantity)
{
    const qint64 id = ordine();
    rigaOrdineFornitore(id, 1, "H", "Riga H", 7, 4.5);
    // Discounts and note are stored before the rows are opened, so that the open row already holds
    // them when it is copied.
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
        // The value is copied into a string before the cursor moves, because fieldByName reads the
        // current row.
        const QString originale = t.fieldByName(c).asString();
        t.last();
        EXPECT_EQ(t.fieldByName(c).asString(), originale) << c;
    }
    // Only the original quantity, 7, is ruled out; the test doesn't fix what the copy gets
    // instead.
    EXPECT_NE(t.fieldByName("QUANTITAINCIFRE").asString(), "7");
}

TEST_F(StrumentiRigheOrdFTest, UsualProductsNeedASupplierAndTheSheetIsSaved)
{
    const qint64 id = ordine();
    rigaOrdineFornitore(id, 1, "H", "H", 1, 4);
    TOrdFForm& f = righe(id);
    TStrumentiRigheOrdF s(f, *f.FrameOrdFTestoEdit1);
    // The supplier is passed as an argument: the refusal comes although the order itself was
    // stored for supplier 2000.
    s.GrigliaProdotti(QString());
    EXPECT_EQ(messaggi.texts(), QStringList{QString::fromUtf8("È possibile visualizzare la griglia prodotti solo se è "
                                                              "associato un fornitore al documento")});
    QTemporaryDir dir;
    // Stands in for the file choice, so no dialog opens. The name ends in .txt on purpose: the
    // file is looked for below as scostamenti.xls, which shows that the extension is replaced.
    s.ScegliFileScostamenti = [&] { return dir.filePath("scostamenti.txt"); };
    messaggi.clear();
    s.ExcelScostamenti();
    EXPECT_EQ(messaggi.texts(), QStringList{"File salvato"}) << testi();
    EXPECT_TRUE(QFile::exists(dir.filePath("scostamenti.xls")));
}

TEST_F(StrumentiRigheOrdFTest, DeviationSheetOfTheOrderPutsZeroSalePricesLast)
{
    // A comes first in the order but has a sale price of 0, so the sheet has to move it behind B.
    articolo("A", "", "PREZZOVENDITA", "0");
    articolo("B", "", "PREZZOVENDITA", "10");
    const qint64 id = ordine();
    rigaOrdineFornitore(id, 1, "A", "A", 1, 4);
    rigaOrdineFornitore(id, 2, "B", "B", 1, 8);
    TTabXForm& ctx = **contesto(utente);
    // The sheet function is handed the context's transaction, which is started here if it isn't
    // active yet.
    ctx.IBTransaction1.startIfNeeded();
    const TFoglioRighe foglio =
        FoglioScostamentiRighe(ctx.IBDatabase1, ctx.IBTransaction1, RigheScostamentiOrdF, id, "1", "0");
    // Both sizes are asserted so that the indexing below stays within the records.
    ASSERT_EQ(foglio.Titoli.size(), 7);
    ASSERT_EQ(foglio.Record.size(), 2u);
    EXPECT_EQ(foglio.Record[0][0].toString(), "B");
    EXPECT_EQ(foglio.Record[1][0].toString(), "A");
}

} // namespace

namespace {

TEST_F(StrumentiRigheOrdFTest, ArticleLabelsOpenForTheListsOrder)
{
    // The order has no rows; the labels window is requested all the same, with the order's ID as
    // its code.
    const qint64 id = ordine();
    QStringList aperture;
    // The handler only records the requested code in place of opening a window.
    RegistraApertura(FinestreOrdF::StEticDocOrdF(), [&](TRichiestaApertura& r) { aperture << r.Codice; });
    TOrdFForm& f = finestra();
    ASSERT_TRUE(f.Posiziona(id));
    StampaEtichetteArticoliOrdF(f);
    // The recorder holds a reference to the local list, so it is taken out before the test ends
    // and the list is gone.
    RegistraApertura(FinestreOrdF::StEticDocOrdF(), {});
    EXPECT_EQ(aperture, QStringList{QString::number(id)});
    EXPECT_TRUE(messaggi.texts().isEmpty()) << testi();
}

} // namespace

namespace {

// ---------------------------------------------------------------- second unit, the command

class CalcoloUdm2OrdFTest : public StrumentiRigheOrdFTest {
protected:
    void SetUp() override
    {
        StrumentiRigheOrdFTest::SetUp();
        // These columns must exist before a test inserts articles that fill them. COEFF2 is text,
        // which lets the tests store 5.34, 5,34 and even x.
        sql("ALTER TABLE ANAMAG ADD UNITA2 VARCHAR(5), ADD COEFF2 VARCHAR(10), ADD PREZZO2 NUMERIC(15,4)");
        // The settings hold names of ANAMAG columns, not values; the calculation finds unit,
        // factor and price through them.
        impostazione("InfoUDM2", "UNITA2");
        impostazione("InfoCoefficienteConvUDM2", "COEFF2");
        impostazione("InfoPrezzoUnitarioUDM2", "PREZZO2");
    }
    QString note(qint64 id, int nriga)
    {
        return val(QStringLiteral("SELECT NOTE FROM RIGHEORDF WHERE CODICEDOCUMENTO = %1 AND NRIGA = %2").arg(id).arg(nriga));
    }
};

TEST_F(CalcoloUdm2OrdFTest, TheTagGoesIntoTheNotesOnceAndTheCountsAreTold)
{
    impostazione("InfoLivelloConversioneUDM2", "-1");
    // 10 pieces x 5.34 = 53.4, which level -1 rounds up to 60; the price 2.456 is written as 2,46.
    // Article NU has no second unit and must be passed over.
    articolo("CF", "", "UNITA2, COEFF2, PREZZO2", "'CF', '5.34', 2.456");
    articolo("NU", "");
    const qint64 id = ordine();
    rigaOrdineFornitore(id, 1, "CF", "CF", 10, 4);
    rigaOrdineFornitore(id, 2, "NU", "NU", 1, 4);
    sql(QStringLiteral("UPDATE RIGHEORDF SET NOTE = 'gia' WHERE CODICEDOCUMENTO = %1 AND NRIGA = 1").arg(id));
    TOrdFForm& f = righe(id);
    TStrumentiRigheOrdF s(f, *f.FrameOrdFTestoEdit1);
    messaggi.answer(plat::mrYes);
    s.CalcolaUdm2();
    EXPECT_EQ(messaggi.texts(), (QStringList{"Effettuare il calcolo?", QString::fromUtf8("Aggiornate note di 1 articoli\r"
                                                                                        "Trovati 0 articoli già valorizzati")}))
        << testi();
    // The tag follows the existing note after a carriage return, so the user's text is kept.
    EXPECT_EQ(note(id, 1), "gia\r<UDM2=CF;QUDM2=60;PREZZOUNIT_UDM2=2,46>");
    EXPECT_EQ(note(id, 2), "");
    // Rows open again under the lock, as stored.
    EXPECT_EQ(f.NoteBook->currentIndex(), int(TEditorDocumento::PaginaTesto));
    EXPECT_FALSE(f.TestoSolaLettura());
    EXPECT_FALSE(f.Stato.RigheModificate);
    EXPECT_TRUE(righe(id, secondoUtente).TestoSolaLettura());

    // The second run from the pop-up's item.
    messaggi.clear();
    // If the menu had no item with this text nothing would run, and the missing message would fail
    // the check below.
    for (QAction* a : f.PopupTesto->actions())
        if (a->text() == "Calcola UDM2") a->trigger();
    // With the tag already in place the command stops without asking for confirmation, so no
    // answer is queued.
    EXPECT_EQ(messaggi.texts(), QStringList{QString::fromUtf8("Calcolo già effettuato per tutte le righe con UDM2")}) << testi();
    EXPECT_EQ(note(id, 1), "gia\r<UDM2=CF;QUDM2=60;PREZZOUNIT_UDM2=2,46>");
}

TEST_F(CalcoloUdm2OrdFTest, AColumnSettingThatIsNoColumnOfTheArticlesWritesNothing)
{
    articolo("CF", "", "UNITA2, COEFF2, PREZZO2", "'CF', '2', 3");
    const qint64 id = ordine();
    rigaOrdineFornitore(id, 1, "CF", "CF", 10, 4);
    const QString configurazione = QString::fromUtf8(
        "La configurazione delle informazioni relative a UDM2 nelle inizializzazioni di magazzino è incompleta o errata");
    TOrdFForm& f = righe(id);
    TStrumentiRigheOrdF s(f, *f.FrameOrdFTestoEdit1);
    // Three ways to be wrong: a text that is more than one name, a name that the table doesn't
    // have, and no name. Each gives the same message, before any confirmation is asked.
    for (const char* nome : {"UDM2 FROM X", "MANCANTE", ""}) {
        ASSERT_TRUE(f.ModuloDocumenti()->SettaValoreTabX("InfoUDM2", nome, false));
        messaggi.clear();
        s.CalcolaUdm2();
        EXPECT_EQ(messaggi.texts(), QStringList{configurazione}) << nome << " " << testi();
        EXPECT_EQ(note(id, 1), "") << nome;
    }
}

TEST_F(CalcoloUdm2OrdFTest, ReadAndWriteOfTheStoredRows)
{
    impostazione("InfoLivelloConversioneUDM2", "2");
    // The factor has a decimal comma here and a point in the test above; both must be read as
    // 5.34.
    articolo("CF", "", "UNITA2, COEFF2, PREZZO2", "'CF', '5,34', 2.456");
    articolo("Z", "", "UNITA2, COEFF2, PREZZO2", "'KG', 'x', 1");
    articolo("P", "", "UNITA2, COEFF2, PREZZO2", "'KG', '2', 1");
    const qint64 id = ordine();
    rigaOrdineFornitore(id, 1, "CF", "CF", 10, 4);
    rigaOrdineFornitore(id, 2, "Z", "Z", 3, 4);
    rigaOrdineFornitore(id, 3, "P", "P", 0, 4);
    rigaOrdineFornitore(id, 4, "P", "P", 2, 4);
    // Row 4 already carries a tag, so it must be counted as done and not written again.
    sql(QStringLiteral("UPDATE RIGHEORDF SET NOTE = '<UDM2=KG;QUDM2=4;PREZZOUNIT_UDM2=1>' WHERE CODICEDOCUMENTO = %1 "
                       "AND NRIGA = 4").arg(id));
    TTabXForm& ctx = **contesto(utente);
    TConfigUdm2 c{"UNITA2", "COEFF2", "PREZZO2", 2, 2};
    // Reading and writing are called directly, without the window: the first collects the rows and
    // an outcome, the second takes that collection and writes the notes.
    const TCalcoloUdm2 calcolo = LeggiRigheUdm2(ctx.IBDatabase1, ctx.IBTransaction1, id, c);
    EXPECT_EQ(calcolo.Esito, TEsitoUdm2::DaCalcolare);
    ASSERT_EQ(calcolo.Righe.size(), 3u);  // the row of quantity 0 is not read
    EXPECT_DOUBLE_EQ(calcolo.Righe[0].Coefficiente, 5.34);
    EXPECT_DOUBLE_EQ(calcolo.Righe[1].Coefficiente, 0);  // unreadable
    // Index 2 is order row 4, because row 3, of quantity 0, was skipped.
    EXPECT_TRUE(calcolo.Righe[2].Calcolata);
    const TScritturaUdm2 s = ScriviUdm2(ctx.IBDatabase1, ctx.IBTransaction1, id, calcolo, c);
    // The notes are committed here, after the write, while the transaction context stays open.
    ctx.IBTransaction1.commitRetaining();
    // Only CF is written and only row 4 counts as already done; Z, whose factor can't be read, is
    // in neither count and gives no error.
    EXPECT_EQ(s.Aggiornate, 1);
    EXPECT_EQ(s.GiaCalcolate, 1);
    EXPECT_TRUE(s.Errori.isEmpty());
    EXPECT_EQ(note(id, 1), "<UDM2=CF;QUDM2=53,40;PREZZOUNIT_UDM2=2,46>");
    EXPECT_EQ(note(id, 2), "");
    // Nothing with a unit, a coefficient and a price; nothing to read.
    sql("UPDATE ANAMAG SET PREZZO2 = 0");
    // A full commit ends the context that commitRetaining had kept, so the next reading doesn't go
    // on in the old one.
    ctx.IBTransaction1.commit();
    // With the price at 0 no article qualifies, although the rows are there; an order without rows
    // has an outcome of its own, NessunaRiga.
    EXPECT_EQ(LeggiRigheUdm2(ctx.IBDatabase1, ctx.IBTransaction1, id, c).Esito, TEsitoUdm2::NessunArticolo);
    EXPECT_EQ(LeggiRigheUdm2(ctx.IBDatabase1, ctx.IBTransaction1, ordine(), c).Esito, TEsitoUdm2::NessunaRiga);
}

} // namespace

namespace {

// ---------------------------------------------------------------- keys and read-only rows

TEST_F(StrumentiRigheOrdFTest, KeysOfThePopupAndItsItemsOnReadOnlyRows)
{
    const qint64 id = ordine();
    rigaOrdineFornitore(id, 1, "H", "H", 1, 4);
    TOrdFForm& f = righe(id);
    // Searches the first window's menu by the visible text and gives null when no item matches.
    auto voce = [&](const QString& testo) -> QAction* {
        for (QAction* a : f.PopupTesto->actions())
            if (a->text() == testo) return a;
        return nullptr;
    };
    QAction* numerata = voce("Nuovo codice con numerata successiva");
    ASSERT_TRUE(numerata);
    // F4 only on the grid (the price field keeps its own F4), Alt+Q on the rows page.
    EXPECT_EQ(f.LiberaCodiceArticolo->shortcut(), QKeySequence(Qt::Key_F4));
    // WidgetShortcut answers only while the grid itself has the focus, and the action works there
    // only if it has been added to the grid, as the next check asks.
    EXPECT_EQ(f.LiberaCodiceArticolo->shortcutContext(), Qt::WidgetShortcut);
    EXPECT_TRUE(f.GridTesto->actions().contains(f.LiberaCodiceArticolo));
    EXPECT_EQ(numerata->shortcut(), QKeySequence(Qt::ALT | Qt::Key_Q));
    // This context also covers the children, so Alt+Q works from any field of the rows page that
    // holds the focus.
    EXPECT_EQ(numerata->shortcutContext(), Qt::WidgetWithChildrenShortcut);
    EXPECT_TRUE(f.PaginaNotebook(TEditorDocumento::PaginaTesto)->actions().contains(numerata));
    // The items are enabled or disabled when the menu is about to show; emitting the signal by
    // hand runs that step without opening the menu.
    emit f.PopupTesto->aboutToShow();
    EXPECT_TRUE(voce("Griglia prodotti")->isEnabled());
    EXPECT_TRUE(f.FrameOrdFTestoButton1->ButtonDuplica->isEnabled());

    // The same order for a second user: read-only rows.
    TOrdFForm& g = righe(id, secondoUtente);
    // The first window still holds the lock; without read-only rows the checks that follow would
    // mean nothing.
    ASSERT_TRUE(g.TestoSolaLettura());
    emit g.PopupTesto->aboutToShow();
    for (QAction* a : g.PopupTesto->actions())
        if (a->text() == "Griglia prodotti") EXPECT_FALSE(a->isEnabled());
    EXPECT_FALSE(g.FrameOrdFTestoButton1->ButtonDuplica->isEnabled());
    messaggi.clear();
    // In Qt, click() on a disabled button does nothing, so the count must stay at 1.
    g.FrameOrdFTestoButton1->ButtonDuplica->click();
    EXPECT_EQ(g.FrameOrdFTestoEdit1->Righe().recordCount(), 1);
}

} // namespace
