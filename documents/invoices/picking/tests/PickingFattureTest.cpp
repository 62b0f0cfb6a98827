// Picking an invoice in its window: the location proposal from the rows
// bar, the location list of the current row, the duplication and split of
// a row, and the split of the rows by their picks, from the choice dialog
// and on closing the rows.
#include <gtest/gtest.h>

#include <QAction>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

#include "articles/commands/UbicazioniArticolo.h"
#include "documents/core/dialogs/Scelte.h"
#include "documents/invoices/editor/BarraRigheFatture.h"
#include "documents/invoices/picking/tests/PickingFattureProva.h"
#include "platform/ui/Form.h"

using namespace warf;

namespace {

// Adds to the shared archive a driver that answers the duplication dialog. A test holds the driver
// in a block around the click that opens the dialog, so each dialog meets its own choice.
class PickingFattureTest : public testing_support::PickingFattureProva {
protected:
    // The choice of the duplication dialog, with the quantity to split.
    plat::ModalDriver sceltaDuplica(int voce, const char* quantita = "")
    {
        // The lambda keeps the pointer and not a copy of the text, so callers pass literals, which
        // outlive the driver.
        return plat::ModalDriver([voce, quantita](plat::Form& w) {
            // The cast is to a reference, so any other form opening here throws instead of being
            // answered by mistake.
            auto& d = dynamic_cast<TDDTDuplicaForm&>(w);
            // The tests use entry 0 for a plain duplicate, 1 for splitting off the typed quantity
            // and 2 for splitting the whole document by its picks.
            d.SetItemIndex(voce);
            d.EditQuantita->setText(QString::fromUtf8(quantita));
            d.ButtonOk->click();
        });
    }
};

TEST_F(PickingFattureTest, TheProposalLocatesByClassCountsTheRestAndLeavesLocatedArticles)
{
    const qint64 id = testataFattura(false);
    // The rows are written before the window is opened, since the window works on the rows it has
    // read. The last two arguments are quantity and price, so this row amounts to 5.00.
    rigaFattura(false, id, 1, q("P1"), q("Prodotto uno"), 5, 1);
    rigaFattura(false, id, 2, q("P2"), q("Prodotto due"), 1, 1);
    rigaFattura(false, id, 3, q("P3"), q("Senza giacenza"), 1, 1);
    TFattureForm& f = righe(id);
    QPushButton* proponi = f.FrameFattureTestoButton1->ButtonProponiUbicazioni;
    ASSERT_FALSE(proponi->isHidden());
    proponi->click();
    // P3 has no stock in any location, so it is the one row counted as left over.
    EXPECT_EQ(messaggi.texts(), QStringList{q("Sono rimaste 1 righe senza ubicazione")});
    EXPECT_EQ(f.FrameFattureTestoEdit1->LabelElaborazione->text(), q("Assegnazione Ubicazioni completata"));
    EXPECT_FALSE(f.FrameFattureTestoEdit1->Righe().controlsDisabled());
    // 5 wanted, 2 on the restock face: lighter first, the rest from bulk.
    EXPECT_EQ(colonna(f, "UBICAZIONE"), q("RA|BK1|"));
    // UBICAZIONE holds a single location, so the tag carries how P1 is shared out: RA gives its 2
    // units (QR) and BK1 the missing 3 (QS), 5 in all.
    EXPECT_EQ(colonna(f, "NOTE"), q(" <TIPOUBICAZIONE=RIASS-STOCK;QR=2;QS=3;UR=RA;US=BK1>| <TIPOUBICAZIONE=STOCK>|"));
    EXPECT_TRUE(f.TestoModificato);

    // Stored, a second run leaves the located articles alone.
    f.MemorizzaRigheClick();
    // The proposal itself does not mark the rows: NUMERATA is still 0 after the save.
    EXPECT_EQ(memorizzate(id), q("1;P1;5;5.00;RA;0|2;P2;1;1.00;BK1;0|3;P3;1;1.00;;0"));
    // Cleared so that the next comparison sees the second run's message alone.
    messaggi.clear();
    proponi->click();
    EXPECT_EQ(messaggi.texts(), QStringList{q("Sono rimaste 1 righe senza ubicazione")});
    // The tags are the same as after the first run, so a repeated proposal does not append a
    // second one to the notes.
    EXPECT_EQ(colonna(f, "NOTE"), q(" <TIPOUBICAZIONE=RIASS-STOCK;QR=2;QS=3;UR=RA;US=BK1>| <TIPOUBICAZIONE=STOCK>|"));
}

TEST_F(PickingFattureTest, APurchaseRowTakesTheLastPutAwayLocationAndNoTag)
{
    // The sign in MOVIMENTAQPRESENTE tells the two reasons apart: CAR adds to the stock, SCA takes
    // from it.
    sql("INSERT INTO CAUMAG1 (CODICE, DESCRIZIONE, MOVIMENTAQPRESENTE) VALUES ('CAR', 'Carico', 1)");
    sql("INSERT INTO CAUMAG1 (CODICE, DESCRIZIONE, MOVIMENTAQPRESENTE) VALUES ('SCA', 'Scarico', -1)");
    // The latest movement, L9 in May, is an issue and must be passed over. Of the two loads, March
    // at L2 wins over January at L1.
    for (const char* m : {"1, 'CAR', '2024-01-10', 'P1', 'L1'", "2, 'CAR', '2024-03-10', 'P1', 'L2'",
                          "3, 'SCA', '2024-05-10', 'P1', 'L9'"})
        sql(q("INSERT INTO MOVMAG (ID, CAUSALE, DATA, CODICEARTICOLO, UBICAZIONE, MAGAZZINO) VALUES (%1, 1)").arg(q(m)));
    const qint64 id = testataFattura(true);
    rigaFattura(true, id, 1, q("P1"), q("Prodotto uno"), 3, 1);
    // The row starts with a location, and the expected L2 shows that a purchase proposal replaces
    // it, whereas located articles on a sales invoice are left alone.
    sql(q("UPDATE RIGHEFATTURECAR SET UBICAZIONE = 'OLD' WHERE CODICEFATTURA = %1").arg(id));
    TFattureForm& f = righe(id, true);
    f.FrameFattureTestoButton1->ButtonProponiUbicazioni->click();
    EXPECT_TRUE(messaggi.texts().isEmpty()) << messaggi.texts().join('|').toStdString();
    EXPECT_EQ(colonna(f, "UBICAZIONE"), q("L2"));
    EXPECT_EQ(colonna(f, "NOTE"), QString());
}

TEST_F(PickingFattureTest, AFailingProposalShowsItsErrorAndGivesTheRowsBack)
{
    const qint64 id = testataFattura(false);
    rigaFattura(false, id, 1, q("P1"), q("Prodotto uno"), 5, 1);
    // Dropping the weight column after SetUp has filled it makes the proposal fail while it runs,
    // with the rest of the archive intact.
    sql("ALTER TABLE UBICAZIONICLASS1 DROP PESOPICKING");
    TFattureForm& f = righe(id);
    f.FrameFattureTestoButton1->ButtonProponiUbicazioni->click();
    ASSERT_EQ(messaggi.texts().size(), 1);
    EXPECT_TRUE(messaggi.texts()[0].startsWith(q("Errore interno durante la proposta delle ubicazioni")))
        << messaggi.texts()[0].toStdString();
    // The rows' controls must be enabled again on the error path too, or the grid would stay
    // frozen after the message.
    EXPECT_FALSE(f.FrameFattureTestoEdit1->Righe().controlsDisabled());
    EXPECT_EQ(colonna(f, "UBICAZIONE"), QString());
}

TEST_F(PickingFattureTest, AMovedInvoiceRefusesTheCommandsThatWriteItsRows)
{
    const qint64 id = testataFattura(false);
    rigaFattura(false, id, 1, q("P1"), q("Prodotto uno"), 5, 1);
    // The row could otherwise be split: its pick covers the full 5 units and names RA. BK1 still
    // standing at the end therefore shows that the command was refused, not that it had nothing to
    // do.
    note(id, 1, "<PICK=RA:5>", "BK1");
    sql(q("UPDATE FATTURE SET SCARICATO = 1 WHERE ID = %1").arg(id));
    TFattureForm& f = righe(id);
    // SCARICATO = 1 is what makes the text read-only. The assertion stops the test here if that
    // premise does not hold.
    ASSERT_TRUE(f.TestoSolaLettura());
    f.FrameFattureTestoButton1->ButtonProponiUbicazioni->click();
    {
        auto d = sceltaDuplica(0);
        f.FrameFattureTestoButton1->ButtonDuplica->click();
        // The refusal comes before the dialog, so the driver has had no form to answer.
        EXPECT_EQ(d.driven(), 0);
    }
    f.Picking->SplittaUbicazioni();
    // One message for each of the three commands: proposal, duplication and split.
    EXPECT_EQ(messaggi.texts(), QStringList(3, q("Testo in sola lettura")));
    EXPECT_EQ(colonna(f, "UBICAZIONE"), q("BK1"));
    EXPECT_EQ(memorizzate(id), q("1;P1;5;5.00;BK1;0"));
}

TEST_F(PickingFattureTest, TheRowLocationListRefusesADoubleArticleAndAShortLocationAndKeepsOtherTags)
{
    const qint64 id = testataFattura(false);
    rigaFattura(false, id, 1, q("P1"), q("Prodotto uno"), 1, 1);
    rigaFattura(false, id, 2, q("P1"), q("Prodotto uno"), 1, 1);
    rigaFattura(false, id, 3, q("P2"), q("Prodotto due"), 4, 1);
    rigaFattura(false, id, 4, q("P2"), q("Prodotto due"), 2, 1);
    // With row 4 turned into P3, P2 appears only once. Row 3 thus gets past the double article
    // check and reaches the quantity check.
    sql(q("UPDATE RIGHE SET CODICEARTICOLO = 'P3' WHERE CODICEFATTURA = %1 AND NRIGA = 4").arg(id));
    giacenza("RA", "P3", 5);
    note(id, 4, "fragile <TIPOUBICAZIONE=STOCK> <PICK=X:1>");
    TFattureForm& f = righe(id);
    auto scegli = [](const char* ubicazione) {
        return plat::ModalDriver([ubicazione](plat::Form& w) {
            auto& l = dynamic_cast<TListaUbicazioniForm&>(w);
            // A failed assertion leaves only this lambda, so the list is not confirmed with a
            // wrong location.
            ASSERT_TRUE(l.SourceUbicazioni().locate(QStringLiteral("CODICEUBICAZIONE"), QString::fromUtf8(ubicazione)));
            l.ButtonRitornaClick();
        });
    };
    plat::MemTable& t = f.FrameFattureTestoEdit1->Righe();
    {
        auto d = scegli("BK1");
        // moveTo counts from 0: 0 is NRIGA 1, and the 2 and 3 used below are NRIGA 3 and 4.
        t.moveTo(0);
        f.Mostraubicazioniarticolorigacorrente1->trigger();
    }
    {
        auto d = scegli("RA");
        t.moveTo(2);
        f.Mostraubicazioniarticolorigacorrente1->trigger();
    }
    // P1 is refused because rows 1 and 2 both hold it. Row 3 is refused because RA has 2 units of
    // P2 and the row asks for 4.
    EXPECT_EQ(messaggi.texts(),
              (QStringList{q("Attenzione: il prodotto P1 risulta già presente in questo documento, impossibile procedere"),
                           q("Attenzione: la quantità dell'ubicazione scelta (2) è minore dalla quantità richiesta (4)")}));
    EXPECT_EQ(colonna(f, "UBICAZIONE"), q("|||"));
    messaggi.clear();
    {
        // RA holds 5 units of P3 and the row asks for 2, so this choice is accepted.
        auto d = scegli("RA");
        t.moveTo(3);
        f.Mostraubicazioniarticolorigacorrente1->trigger();
    }
    EXPECT_TRUE(messaggi.texts().isEmpty()) << messaggi.texts().join('|').toStdString();
    EXPECT_EQ(colonna(f, "UBICAZIONE"), q("|||RA"));
    // The location tag replaced, the rest of the notes kept.
    EXPECT_EQ(colonna(f, "NOTE"), q("|||fragile <PICK=X:1><TIPOUBICAZIONE=RIASS>"));
    EXPECT_TRUE(f.TestoModificato);
}

TEST_F(PickingFattureTest, DuplicateCopiesBelowWithoutQuantityAndLinksAndSplitKeepsTheOrderLink)
{
    const qint64 id = testataFattura(false);
    rigaFattura(false, id, 1, q("P1"), q("Prodotto uno"), 2, 1);
    rigaFattura(false, id, 2, q("P2"), q("Prodotto due"), 8, 1);
    rigaFattura(false, id, 3, q("P3"), q("Prodotto tre"), 1, 1);
    // The order link, the stock movement link and the serial are filled on the source row, so the
    // copies show which of them each command carries over.
    sql(q("UPDATE RIGHE SET RIFMOVORD = 77, RIFMOVMAG = 88, SERIALE = 'S-1' WHERE CODICEFATTURA = %1 AND NRIGA = 2").arg(id));
    TFattureForm& f = righe(id);
    plat::MemTable& t = f.FrameFattureTestoEdit1->Righe();
    t.moveTo(1);
    {
        auto d = sceltaDuplica(0);
        f.FrameFattureTestoButton1->ButtonDuplica->click();
        EXPECT_EQ(d.driven(), 1);
    }
    EXPECT_EQ(colonna(f, "CODICEARTICOLO"), q("P1|P2|P2|P3"));
    // The row below the copy is renumbered from 3 to 4, which keeps NRIGA without gaps or
    // duplicates.
    EXPECT_EQ(colonna(f, "NRIGA"), q("1|2|3|4"));
    // The copy's quantity is empty, not zero. The source keeps its 8 units, so the document total
    // is unchanged.
    EXPECT_EQ(colonna(f, "QUANTITA"), q("2|8||1"));
    EXPECT_EQ(colonna(f, "RIFMOVORD"), q("|77||"));
    EXPECT_EQ(colonna(f, "RIFMOVMAG"), q("|88||"));
    EXPECT_EQ(colonna(f, "SERIALE"), q("|S-1||"));
    EXPECT_EQ(colonna(f, "DESCRIZIONE"), q("Prodotto uno|Prodotto due|Prodotto due|Prodotto tre"));
    EXPECT_EQ(t.recNo(), 2);

    // "Splitta" 3 of the 8: 5 stay, 3 below with the order link.
    t.moveTo(1);
    {
        auto d = sceltaDuplica(1, "3");
        f.FrameFattureTestoButton1->ButtonDuplica->click();
    }
    EXPECT_EQ(colonna(f, "CODICEARTICOLO"), q("P1|P2|P2|P2|P3"));
    // 8 - 3 = 5 stay on the source and the 3 go directly below it, pushing the earlier empty copy
    // down one place.
    EXPECT_EQ(colonna(f, "QUANTITA"), q("2|5|3||1"));
    EXPECT_EQ(colonna(f, "RIFMOVORD"), q("|77|77||"));
    // The serial stays with the source row alone, unlike the order link, which both parts of the
    // split share.
    EXPECT_EQ(colonna(f, "SERIALE"), q("|S-1|||"));
    // Amounts follow the new quantities at price 1: 5 and 3. The copy without a quantity amounts
    // to 0.
    EXPECT_EQ(colonna(f, "IMPORTO"), q("2|5|3|0|1"));

    // A quantity that is no number changes nothing.
    const QString prima = colonna(f, "QUANTITA");
    t.moveTo(1);
    {
        auto d = sceltaDuplica(1, "tre");
        f.FrameFattureTestoButton1->ButtonDuplica->click();
    }
    EXPECT_EQ(messaggi.texts(), QStringList{q("Specificare una quantità numerica valida")});
    EXPECT_EQ(colonna(f, "QUANTITA"), prima);

    // The copy of a new serial goes last, left in edit.
    t.moveTo(1);
    f.Picking->CopiaRigaPerSeriale();
    EXPECT_TRUE(t.isEditing());
    // The new row is still being edited, so it is posted before the columns are read.
    t.post();
    EXPECT_EQ(colonna(f, "CODICEARTICOLO"), q("P1|P2|P2|P2|P3|P2"));
    EXPECT_EQ(colonna(f, "QUANTITA"), q("2|5|3||1|"));
    // Unlike a split, the copy for a serial starts without the order link.
    EXPECT_EQ(colonna(f, "RIFMOVORD"), q("|77|77|||"));
    EXPECT_EQ(colonna(f, "SERIALE"), q("|S-1||||"));
}

TEST_F(PickingFattureTest, TheSplitByPicksRewritesTheRowsInOneSave)
{
    struct Caso {
        const char* nome;
        std::vector<std::pair<double, QString>> righe;   // quantity, notes (article P1 at 2,50)
        QString atteso;
    };
    // No fixed limit: one row picked one unit at each of 120 locations.
    QString molti, pezzi;
    // Builds the notes and the expected rows together. The second marker occurs twice, so one arg
    // call sets both the row number and the location: i = 2 gives "|2;P1;1;2.50;L2;1".
    for (int i = 1; i <= 120; ++i) {
        molti += q("<PICK=L%1:1>").arg(i);
        pezzi += q("%1%2;P1;1;2.50;L%2;1").arg(i > 1 ? q("|") : QString()).arg(i);
    }
    // In the second case both rows carry the same list, which counts once for the article: X 5 + Y
    // 3 = 8 = 2 + 6. Row 1 takes 2 from X, row 2 takes the 3 left at X and then 3 from Y, hence
    // three rows of 2, 3 and 3. At 2.50 they amount to 5.00, 7.50 and 7.50.
    const Caso casi[] = {
        {"one row over two picks", {{4, q("<PICK=L1:1><PICK=L2:3>")}}, q("1;P1;1;2.50;L1;1|2;P1;3;7.50;L2;1")},
        {"two rows over two picks",
         {{2, q("<PICK=X:5><PICK=Y:3>")}, {6, q("<PICK=X:5><PICK=Y:3>")}},
         q("1;P1;2;5.00;X;1|2;P1;3;7.50;X;1|3;P1;3;7.50;Y;1")},
        {"one row over 120 picks", {{120, molti}}, pezzi},
    };
    for (const Caso& c : casi) {
        SCOPED_TRACE(c.nome);
        messaggi.clear();
        const qint64 id = testataFattura(false);
        int n = 0;
        for (const auto& [quantita, testo] : c.righe) {
            rigaFattura(false, id, ++n, q("P1"), q("Prodotto uno"), quantita, 2.5);
            // RA is the location before the split. The expected rows carry the picks' locations in
            // its place.
            note(id, n, testo.toUtf8().constData(), "RA");
        }
        TFattureForm& f = righe(id);
        {
            auto d = sceltaDuplica(2);
            f.FrameFattureTestoButton1->ButtonDuplica->click();
        }
        EXPECT_TRUE(messaggi.texts().isEmpty()) << messaggi.texts().join('|').toStdString();
        // The test never saves: the split stores its own result and marks each row with NUMERATA
        // 1.
        EXPECT_EQ(memorizzate(id), c.atteso);
        EXPECT_FALSE(f.TestoModificato);
        // The invoice is locked again.
        EXPECT_FALSE(f.TestoSolaLettura());
        // Once split, never again.
        f.Picking->SplittaUbicazioni();
        EXPECT_EQ(messaggi.texts(), QStringList{q("Attenzione: è già stato eseguito Duplica/splitta tutto doc dopo barcode ver. ")});
        EXPECT_EQ(memorizzate(id), c.atteso);
    }
}

TEST_F(PickingFattureTest, EveryRefusalOfTheSplitLeavesTheRowsUnmarkedAndTheInvoiceLocked)
{
    struct Caso {
        std::vector<std::tuple<const char*, double, const char*>> righe;   // article, quantity, notes
        const char* avviso;
    };
    // The first case has two good rows before the bad one, so nothing may be split before all the
    // rows are checked. In the second, 6 units face 5 picked. The last has a whole row quantity,
    // and picks that add up to it (1.5 + 1.5 = 3), but each pick is fractional. Quantities inside
    // the tags use a decimal comma.
    const Caso casi[] = {
        {{{"P1", 2, "<PICK=A:2>"}, {"P2", 1, "<PICK=B:1>"}, {"P3", 1, "nota"}},
         "Attenzione: la riga 3 non presenta le note tecniche di picking"},
        {{{"P1", 6, "<PICK=A:5>"}}, "Attenzione: la quantità totale nel documento non copre la quantità totale prelevata"},
        {{{"P1", 2.5, "<PICK=A:2,5>"}}, "Attenzione: la riga 1 ha quantità non intere"},
        {{{"P1", 3, "<PICK=A:1,5><PICK=B:1,5>"}}, "Attenzione: la riga 1 ha quantità non intere"},
    };
    for (const Caso& c : casi) {
        SCOPED_TRACE(c.avviso);
        messaggi.clear();
        const qint64 id = testataFattura(false);
        int n = 0;
        for (const auto& [articolo, quantita, testo] : c.righe) {
            rigaFattura(false, id, ++n, q(articolo), q("Prodotto"), quantita, 1);
            note(id, n, testo, "RA");
        }
        // The stored rows are captured before the window opens, as the state that a refusal must
        // preserve.
        const QString prima = memorizzate(id);
        TFattureForm& f = righe(id);
        f.Picking->SplittaUbicazioni();
        EXPECT_EQ(messaggi.texts(), QStringList{q(c.avviso)});
        EXPECT_EQ(memorizzate(id), prima);
        EXPECT_EQ(val(q("SELECT COUNT(*) FROM RIGHE WHERE CODICEFATTURA = %1 AND NUMERATA = 1").arg(id)), q("0"));
        EXPECT_FALSE(f.TestoSolaLettura());
        // Another user cannot take the invoice: the lock is held.
        TFattureForm& altro = finestra(false, secondoUtente);
        altro.IDDocumento = QString::number(id);
        EXPECT_FALSE(altro.LockFatture());
        // Restarts the second user's transaction after the failed lock, so the next case begins on
        // a new one.
        altro.Transazione2.restart();
    }
}

TEST_F(PickingFattureTest, ClosingTheRowsOffersTheSplitOnceEveryArticleRowIsLocatedAndPicked)
{
    const qint64 id = testataFattura(false);
    rigaFattura(false, id, 1, q("P1"), q("Prodotto uno"), 4, 2.5);
    // A row without an article has neither location nor picks, and it must not hold back the
    // offer.
    rigaFattura(false, id, 2, QString(), q("Descrizione"), 0, 0);
    note(id, 1, " <TIPOUBICAZIONE=RIASS><PICK=L1:1><PICK=L2:3>", "RA");
    {
        TFattureForm& f = righe(id);
        // The answer is queued before the closing, which asks its question while ChiudiRighe is
        // running.
        messaggi.answer(plat::mrYes);
        f.ChiudiRighe();
        ASSERT_FALSE(messaggi.texts().isEmpty());
        EXPECT_EQ(messaggi.texts()[0], q("Procedo con Duplica/Splitta ubicazioni?"));
        // The description row moves from 2 to 3 behind the two parts of P1 and is marked like
        // them.
        EXPECT_EQ(memorizzate(id), q("1;P1;1;2.50;L1;1|2;P1;3;7.50;L2;1|3;;0;0.00;;1"));
    }
    // Split once: the closing asks no more.
    messaggi.clear();
    // A new window on the same invoice: what holds the question back is the stored state, not
    // something the first window remembered.
    TFattureForm& g = righe(id);
    g.ChiudiRighe();
    EXPECT_FALSE(messaggi.texts().contains(q("Procedo con Duplica/Splitta ubicazioni?")));
}

} // namespace
