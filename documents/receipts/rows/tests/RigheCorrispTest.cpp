// The rows of a receipt on a temporary archive: the fifteen columns, the
// header facts read with the rows, the whole-receipt save (quote rule,
// header totals, all or nothing), the VAT-inclusive display that leaves an
// untouched row as stored, new and inserted rows, and the amounts and the
// two VAT-inclusive totals by the receipt's date, row by row.
#include <gtest/gtest.h>

#include "documents/core/lert/DMLert.h"
#include "documents/receipts/rows/RigheCorrisp.h"
#include "documents/receipts/tests/ArchivioCorrisp.h"
#include "framework/context/TabXForm.h"
#include "platform/data/MemTable.h"
#include "testing/core/TransazioniAttive.h"
#include "warehouse/data/DMWarf.h"

using namespace warf;

namespace {

// Fixture for the receipt's rows. A test stores rows with riga(), calls testo() for a freshly
// prepared TTestoCorrisp, then loads, edits and saves through it, and checks both the rows in
// memory and the archive. The context and the data module are made once per test, while the rows
// object is rebuilt at each testo(), so a reference from an earlier call dangles after the next
// one.
class RigheCorrisp : public testing_support::ArchivioCorrisp {
protected:
    void SetUp() override
    {
        ArchivioCorrisp::SetUp();
        id = idCorrisp(QStringLiteral("CO1"), QStringLiteral("0014"));
    }
    void TearDown() override
    {
        // The rows object goes first because it was built on the data module's raw pointer and on
        // a function that calls into it. Both go before the base teardown, since members left to
        // the destructor would outlive the archive they work on.
        t.reset();
        dm.reset();
        ArchivioCorrisp::TearDown();
    }
    // The rows of the receipt on the test user's context, with the company
    // settings as they stand.
    TTestoCorrisp& testo(TDecimaliTesto decimali = {})
    {
        // The old object is released before anything else, so two of them never share the
        // transaction and the editor state.
        t.reset();
        if (!slot) slot = contesto(utente);
        if (!dm) dm = std::make_unique<TDataModuleLert>(slot);
        plat::Transaction& tr = (*slot)->IBTransaction1;
        // Ends a transaction left open by an earlier object of the same test, so that the new one
        // does not inherit it.
        if (tr.inTransaction()) tr.commit();
        TDataModuleLert* m = dm.get();
        t = std::make_unique<TTestoCorrisp>((*slot)->IBDatabase1, tr, stato, m,
                                            [m](const QString& n) { return m->ValoreTabX(n, false); });
        t->Decimali = decimali;
        t->Prepara();
        return *t;
    }
    // Stores one row directly, bypassing the editor. An empty code and a VAT code of 0 become
    // NULL. The discounts are one piece of SQL that fills three columns, which is why nine values
    // serve eleven columns. IMPORTO is plain quantity by price: discounts passed here do not lower
    // it.
    void riga(int nriga, const QString& codice, double quantita, double prezzo, int codIva = 22,
              const QString& sconti = QStringLiteral("NULL, NULL, NULL"))
    {
        sql(QStringLiteral("INSERT INTO RCORRISP (CODICEDOCUMENTO, NRIGA, CODICEARTICOLO, DESCRIZIONE, QUANTITAINCIFRE, "
                           "PREZZOUNITARIO, SCONTO, SCONTO2, SCONTO3, IMPORTO, CODIVA) VALUES (%1, %2, %3, 'Riga %2', %4, "
                           "%5, %6, %7, %8)")
                .arg(id)
                .arg(nriga)
                .arg(codice.isEmpty() ? QStringLiteral("NULL") : QLatin1Char('\'') + codice + QLatin1Char('\''))
                .arg(quantita)
                .arg(prezzo)
                .arg(sconti)
                .arg(quantita * prezzo)
                .arg(codIva ? QString::number(codIva) : QStringLiteral("NULL")));
    }
    // The stored rows as "NRIGA:code:description" in row order.
    QString memorizzate()
    {
        // The inner query sorts before LIST joins the rows. COALESCE is needed because joining
        // text with NULL gives NULL, and LIST skips NULL values: a row without a code would vanish
        // from the result instead of showing as "3::text".
        return val(QStringLiteral("SELECT LIST(R, ' ') FROM (SELECT NRIGA || ':' || COALESCE(CODICEARTICOLO, '') || ':' || "
                                  "COALESCE(DESCRIZIONE, '') AS R FROM RCORRISP WHERE CODICEDOCUMENTO = %1 ORDER BY NRIGA)")
                       .arg(id));
    }
    static void scrivi(plat::MemTable& m, const char* campo, const QVariant& v)
    {
        // Entering edit only when the row is not already being edited lets several calls build up
        // one change, new rows included. The caller must post it.
        if (!m.isEditing()) m.edit();
        m.fieldByName(QString::fromLatin1(campo)).setValue(v);
    }
    QString sid() const { return QString::number(id); }

    // Null until the first testo(), so a test may dereference it only after that call.
    TTabXForm** slot = nullptr;
    std::unique_ptr<TDataModuleLert> dm;
    std::unique_ptr<TTestoCorrisp> t;
    TStatoEditor stato;
    qint64 id = 0;
};

TEST_F(RigheCorrisp, HoldsTheFifteenColumnsInTheirOrderAtTheArchiveWidths)
{
    TTestoCorrisp& r = testo();
    plat::MemTable& m = r.Righe().TableTesto;
    EXPECT_EQ(m.fieldNames().join(QLatin1Char(' ')),
              QStringLiteral("NRIGA CODICEARTICOLO ESTENSIONECODICE DESCRIZIONE UDM QUANTITAINCIFRE PREZZOUNITARIO SCONTO "
                             "SCONTO2 SCONTO3 IMPORTO CODIVA PERCPROVVIGIONE AGENTE NOTE"));
    // Row numbers cannot be typed: they come from the operations that add, insert and delete rows.
    EXPECT_TRUE(m.fieldByName(QStringLiteral("NRIGA")).readOnly);
    EXPECT_EQ(m.fieldDef(m.fieldIndex(QStringLiteral("UDM"))).size, 4);
    EXPECT_EQ(m.fieldDef(m.fieldIndex(QStringLiteral("ESTENSIONECODICE"))).size, 3);

}

TEST_F(RigheCorrisp, LoadsTheHeaderFactsAndTheTotalsRowByRow)
{
    sql(QStringLiteral("UPDATE CORRISP SET AGENTE = 'AG1' WHERE ID = %1").arg(id));
    // The tag in the customer's technical notes is what Descrizione2NeiDoc is expected to reflect
    // after the load.
    sql(QStringLiteral("UPDATE CLIENTI SET NOTETECNICHE = '<descrizione2 nei doc=si>' WHERE CODICE = '1000'"));
    // A first row without article or VAT code: CodIvaPrimaRiga must still come out as 22, taken
    // from row 2, so a row without a code does not count as the first.
    riga(1, QString(), 0, 0, 0);
    riga(2, QStringLiteral("ART1"), 1, 200, 22);
    riga(3, QStringLiteral("ART1"), 1, 40, 4);
    TTestoCorrisp& r = testo();
    r.CaricaTesto(sid());
    EXPECT_EQ(r.Testata.RagSoc, QStringLiteral("Rossi Spa"));
    EXPECT_EQ(r.CodiceCliente, QStringLiteral("1000"));
    EXPECT_EQ(r.AgenteTestata, QStringLiteral("AG1"));
    EXPECT_EQ(r.CodIvaAbituale, QStringLiteral("22"));
    EXPECT_EQ(r.CodIvaPrimaRiga, QStringLiteral("22"));
    EXPECT_TRUE(r.Descrizione2NeiDoc);
    EXPECT_EQ(r.Righe().TableTesto.recordCount(), 3);
    EXPECT_DOUBLE_EQ(r.TotaleImponibile, 240);
    // 200 at 22 gives 244.00 and 40 at 4 gives 41.60, together 285.60.
    EXPECT_NEAR(r.Totali.Totali.TotaleIvato, 285.60, 1e-9);
    EXPECT_NEAR(r.Totali.Totali.TotaleDocumento, 285.60, 1e-9);

    // Row by row, as the fiscal receipt charges: 3 x 9,99 at 22 is 3 x
    // 12,19; a gift row at a negative price takes off its own rounded value.
    sql(QStringLiteral("DELETE FROM RCORRISP"));
    // The unit price is rounded before it is multiplied: 9.99 x 1.22 = 12.1878, so 12.19, and
    // three make 36.57. Rounding the whole row instead would give 29.97 x 1.22 = 36.56, so this
    // row tells the two methods apart.
    riga(1, QStringLiteral("ART1"), 3, 9.99, 22);
    TTestoCorrisp& p = testo();
    p.CaricaTesto(sid());
    EXPECT_NEAR(p.Totali.Totali.TotaleIvato, 36.57, 1e-9);
    riga(2, QStringLiteral("ART1"), 1, -4.10, 22);
    (*slot)->IBTransaction1.commit();
    // Row 2 went into the archive after the load, so the rows in memory do not have it. The total
    // can only drop if it is worked out from the stored rows: -4.10 x 1.22 = -5.002, rounded to
    // -5.00.
    p.RicalcolaTotaleIvato(sid());
    EXPECT_NEAR(p.Totali.Totali.TotaleIvato, 36.57 - 5.00, 1e-9);

    // A receipt deleted meanwhile: nothing shown.
    sql(QStringLiteral("DELETE FROM RCORRISP"));
    sql(QStringLiteral("DELETE FROM CORRISP WHERE ID = %1").arg(id));
    TTestoCorrisp& v = testo();
    v.CaricaTesto(sid());
    EXPECT_TRUE(v.Testata.RagSoc.isEmpty());
    EXPECT_EQ(v.Righe().TableTesto.recordCount(), 0);
}

TEST_F(RigheCorrisp, ALoadStartsNoTransactionAndItsTotalIsTheStoredRowsOne)
{
    // Row by row at each code's rate: a code without a rate, one the table
    // does not hold and a row without code at 0; codes met again after
    // others take their own rate again.
    sql(QStringLiteral("INSERT INTO CODIVA (CODICE, ALIQUOTA, DESCRIZIONERIDOTTA) VALUES (55, NULL, 'Senza aliquota')"));
    riga(1, QStringLiteral("ART1"), 3, 9.99, 22);
    riga(2, QStringLiteral("ART1"), 1, 40, 4);
    riga(3, QStringLiteral("ART1"), 2, 7.5, 55);
    riga(4, QStringLiteral("ART1"), 1, 3, 99);
    riga(5, QStringLiteral("ART1"), 1, 2.5, 0);
    riga(6, QStringLiteral("ART1"), 1, 10, 4);
    riga(7, QStringLiteral("ART1"), 1, 10, 22);
    riga(8, QStringLiteral("ART1"), 1, 5, 55);
    // Rows 1 to 8 in order, 126.27 in all. The codes 55, 99 and none add no VAT, so those rows
    // count at their plain amount, such as 2 x 7.5 = 15.
    const double atteso = 3 * 12.19 + 41.60 + 15 + 3 + 2.5 + 10.40 + 12.20 + 5;
    // Shown as stored, and VAT-inclusive (the stored rows read again).
    for (const bool ivati : {false, true}) {
        SCOPED_TRACE(ivati ? "VAT-inclusive" : "as stored");
        // The setting left by the first pass is removed, so that only this pass's value is there
        // to be read.
        sql(QStringLiteral("DELETE FROM TABX WHERE NOME = 'ImportiIvatiInTesto'"));
        impostazione(QStringLiteral("ImportiIvatiInTesto"), ivati ? QStringLiteral("1") : QStringLiteral("0"));
        TTestoCorrisp& r = testo();
        // Without this check both passes could run in the same display mode and the second would
        // prove nothing.
        ASSERT_EQ(r.ImportiIvati(), ivati);
        plat::Database& db = (*slot)->IBDatabase1;
        // As a window leaves it: its settings read, the main transaction ended.
        db.readTransaction();
        if (r.Righe().Transazione()->inTransaction()) r.Righe().Transazione()->rollback();
        // Counted only after the read transaction is running and the rows' own is closed, so a
        // difference after the load can come from the load alone.
        const int prima = testing_support::TransazioniAttive(db);
        r.CaricaTesto(sid());
        EXPECT_EQ(testing_support::TransazioniAttive(db), prima) << "the load started a transaction";
        EXPECT_FALSE(r.Righe().Transazione()->inTransaction());
        EXPECT_EQ(r.Testata.RagSoc, QStringLiteral("Rossi Spa"));
        EXPECT_EQ(r.Righe().TableTesto.recordCount(), 8);
        EXPECT_NEAR(r.Totali.Totali.TotaleIvato, atteso, 1e-9);
        // This second reading comes after the transaction checks, so whatever it opens cannot
        // disturb them.
        EXPECT_NEAR(r.Totali.Totali.TotaleIvato, r.TotaleIvatoMemorizzato(sid()), 1e-9);
    }
}

TEST_F(RigheCorrisp, SavesTheWholeReceiptWithItsTotalsAndTheQuoteRule)
{
    riga(1, QStringLiteral("ART1"), 1, 200, 22);
    riga(2, QStringLiteral("ART1"), 1, 40, 4);
    riga(3, QStringLiteral("ART1"), 1, 5, 22);
    TTestoCorrisp& r = testo();
    r.CaricaTesto(sid());
    plat::MemTable& m = r.Righe().TableTesto;
    m.last();
    // Deletes the current row, the third after last(), so the row added below takes number 3
    // again.
    r.Righe().EliminaRigaCorrente();
    m.first();
    // The apostrophe exercises the quote rule: the text is stored with an acute accent in its
    // place.
    scrivi(m, "DESCRIZIONE", QStringLiteral("l'ultima"));
    m.post();
    r.Righe().NuovaRiga();
    scrivi(m, "DESCRIZIONE", QStringLiteral("Riga vuota di prezzo"));
    m.post();
    EXPECT_TRUE(r.Memorizza(sid()));
    EXPECT_TRUE(messaggi.texts().isEmpty()) << messaggi.texts().join(" | ").toStdString();
    EXPECT_EQ(memorizzate(), QString::fromUtf8("1:ART1:l´ultima 2:ART1:Riga 2 3::Riga vuota di prezzo"));
    EXPECT_EQ(colonna(id, "TOTALEIMPONIBILE"), QStringLiteral("240"));
    // The value is compared as text, with a decimal comma and no trailing zero: 244.00 + 41.60
    // reads "285,6".
    EXPECT_EQ(colonna(id, "TOTALEIVATO"), QStringLiteral("285,6"));
    EXPECT_NEAR(r.Totali.Totali.TotaleIvato, 285.60, 1e-9);
    // The added row was given a description only, so its amount must reach the archive as NULL and
    // not as 0.
    EXPECT_TRUE(val(QStringLiteral("SELECT COUNT(*) FROM RCORRISP WHERE CODICEDOCUMENTO = %1 AND IMPORTO IS NULL AND "
                                   "NRIGA = 3")
                        .arg(id)) == QStringLiteral("1"))
        << "an empty field is stored NULL";
}

TEST_F(RigheCorrisp, AFailingThirdInsertKeepsEveryStoredRowAndTheRowsOnScreen)
{
    riga(1, QStringLiteral("ART1"), 1, 10, 22);
    riga(2, QStringLiteral("ART1"), 2, 10, 22);
    const QString prima = memorizzate();
    sql(QStringLiteral("CREATE EXCEPTION E_RIGA3 'riga 3 rifiutata'"));
    // Refuses only row 3, the new one, so the save fails inside the database after the editor has
    // accepted the rows.
    sql(QStringLiteral("CREATE TRIGGER T_RIGA3 FOR RCORRISP BEFORE INSERT AS BEGIN "
                       "IF (NEW.NRIGA = 3) THEN EXCEPTION E_RIGA3; END"));
    TTestoCorrisp& r = testo();
    r.CaricaTesto(sid());
    plat::MemTable& m = r.Righe().TableTesto;
    r.Righe().NuovaRiga();
    scrivi(m, "CODICEARTICOLO", QStringLiteral("ART1"));
    scrivi(m, "DESCRIZIONE", QStringLiteral("Terza"));
    m.post();
    m.first();
    scrivi(m, "DESCRIZIONE", QStringLiteral("Cambiata"));
    m.post();
    EXPECT_FALSE(r.Memorizza(sid()));
    ASSERT_FALSE(messaggi.texts().isEmpty());
    EXPECT_TRUE(messaggi.texts().last().startsWith(QStringLiteral("Errore interno durante il salvataggio del testo")))
        << messaggi.texts().last().toStdString();
    // The change to row 1 must not have reached the archive either: a failed save leaves no part
    // of itself behind.
    EXPECT_EQ(memorizzate(), prima);
    // The failed save does not reload or clear the rows, so the user's new row and changed text
    // are still there to be saved again.
    EXPECT_EQ(m.recordCount(), 3);
    m.first();
    EXPECT_EQ(m.fieldByName(QStringLiteral("DESCRIZIONE")).asString(), QStringLiteral("Cambiata"));
    // The trigger gone, the same rows store.
    sql(QStringLiteral("DROP TRIGGER T_RIGA3"));
    // Same object, no reload: a failed save must leave it able to store what it holds.
    EXPECT_TRUE(r.Memorizza(sid()));
    EXPECT_EQ(memorizzate(), QStringLiteral("1:ART1:Cambiata 2:ART1:Riga 2 3:ART1:Terza"));
}

TEST_F(RigheCorrisp, VatInclusiveRowsKeepTheirStoredValuesUntilTyped)
{
    impostazione(QStringLiteral("ImportiIvatiInTesto"), QStringLiteral("1"));
    riga(1, QStringLiteral("ART1"), 1, 0.77, 22);
    riga(2, QStringLiteral("ART1"), 1, 10, 22);
    TTestoCorrisp& r = testo();
    r.CaricaTesto(sid());
    ASSERT_TRUE(r.ImportiIvati());
    plat::MemTable& m = r.Righe().TableTesto;
    m.first();
    EXPECT_DOUBLE_EQ(m.fieldByName(QStringLiteral("PREZZOUNITARIO")).asFloat(), 0.85);
    EXPECT_DOUBLE_EQ(m.fieldByName(QStringLiteral("IMPORTO")).asFloat(), 0.85);
    // Row 2 typed at 33 (VAT-inclusive): stored 30; row 1 untouched.
    m.next();
    scrivi(m, "PREZZOUNITARIO", 33.0);
    // Called while the row is still in edit, so that the amount is posted together with the typed
    // price.
    r.CalcolaImportoRiga();
    m.post();
    EXPECT_TRUE(r.Memorizza(sid()));
    // Reads the archive itself, not the rows in memory, which hold the VAT-inclusive figures.
    auto memorizzato = [&](int nriga, const char* c) {
        return numero(QStringLiteral("SELECT %1 FROM RCORRISP WHERE CODICEDOCUMENTO = %2 AND NRIGA = %3")
                          .arg(QLatin1String(c))
                          .arg(id)
                          .arg(nriga));
    };
    EXPECT_DOUBLE_EQ(memorizzato(1, "PREZZOUNITARIO"), 0.77);
    EXPECT_DOUBLE_EQ(memorizzato(1, "IMPORTO"), 0.77);
    EXPECT_NEAR(memorizzato(2, "PREZZOUNITARIO"), 30, 1e-6);
    EXPECT_NEAR(memorizzato(2, "IMPORTO"), 30, 1e-6);
    // Saved again, still untouched: the same.
    EXPECT_TRUE(r.Memorizza(sid()));
    EXPECT_DOUBLE_EQ(memorizzato(1, "PREZZOUNITARIO"), 0.77);
}

TEST_F(RigheCorrisp, InsertingBeforeRowTwoOfThreeMovesTheOthersUp)
{
    riga(1, QStringLiteral("A"), 1, 1);
    riga(2, QStringLiteral("B"), 1, 1);
    riga(3, QStringLiteral("C"), 1, 1);
    TTestoCorrisp& r = testo();
    r.CaricaTesto(sid());
    plat::MemTable& m = r.Righe().TableTesto;
    // Positions count from 0, so this is row 2, "B".
    m.moveTo(1);
    r.Righe().InserimentoRiga();
    // The inserted row takes the number of the row it was put before and becomes the current one.
    EXPECT_EQ(m.fieldByName(QStringLiteral("NRIGA")).asInteger(), 2);
    QStringList righe;
    for (m.first(); !m.eof(); m.next())
        righe << m.fieldByName(QStringLiteral("NRIGA")).asString() + QLatin1Char(':') +
                     m.fieldByName(QStringLiteral("CODICEARTICOLO")).asString();
    // The later rows are renumbered at once in memory, with no save.
    EXPECT_EQ(righe, (QStringList{"1:A", "2:", "3:B", "4:C"}));
}

TEST_F(RigheCorrisp, TheRowAmountAndTheTotalRoundByTheReceiptDate)
{
    // Decimals 3 before 01/01/2025, 2 from then on: the warehouse's, by
    // which the documents module rounds the row amount first.
    testo();
    // The pointer stays valid through the loop below because testo() keeps the data module and
    // rebuilds only the rows object.
    TDataModuleWarf* magazzino = dm->ModuloMagazzino;
    ASSERT_TRUE(magazzino);
    magazzino->Decimali = 3;
    magazzino->DecimaliImportiTot = 2;
    magazzino->DataIniArrotondTestoDoc = QStringLiteral("01/01/2025");
    // Taken after the three settings above, so that it carries them; each case then hands it to
    // testo().
    const TDecimaliTesto decimali = DecimaliDaMagazzino(magazzino);
    struct Caso {
        const char* data;
        QVariant quantita, prezzo, s1, s2;
        double importo;
    } casi[] = {
        {"2025-03-03", 4, 12.5, 20, 5, 38.00},
        {"2024-12-31", 3, 0.333, {}, {}, 0.999},
        {"2025-01-02", 3, 0.333, {}, {}, 1.00},
        {"2025-01-02", {}, 12.5, {}, {}, 0},
        {"2025-01-02", 2, {}, 10, {}, 0},
    };
    for (const Caso& c : casi) {
        // The date is changed in the archive before the load, because the rounding follows the
        // date read with the receipt.
        sql(QStringLiteral("UPDATE CORRISP SET DATADOCUMENTO = '%1' WHERE ID = %2").arg(QLatin1String(c.data)).arg(id));
        TTestoCorrisp& r = testo(decimali);
        r.CaricaTesto(sid());
        r.Righe().NuovaRiga();
        plat::MemTable& m = r.Righe().TableTesto;
        scrivi(m, "CODICEARTICOLO", QStringLiteral("ART1"));
        // An empty value is not written at all, so the field stays unset, which differs from
        // typing 0.
        if (!c.quantita.isNull()) scrivi(m, "QUANTITAINCIFRE", c.quantita);
        if (!c.prezzo.isNull()) scrivi(m, "PREZZOUNITARIO", c.prezzo);
        if (!c.s1.isNull()) scrivi(m, "SCONTO", c.s1);
        if (!c.s2.isNull()) scrivi(m, "SCONTO2", c.s2);
        r.CalcolaImportoRiga();
        EXPECT_NEAR(m.fieldByName(QStringLiteral("IMPORTO")).asFloat(), c.importo, 1e-9) << c.data;
        // No row is ever saved here, so each case starts from an empty receipt and the total
        // equals its single row. It is already up to date before the row is posted.
        EXPECT_NEAR(r.TotaleImponibile, c.importo, 1e-9) << c.data;
        m.post();
        // The whole receipt cleared, then one row of two deleted.
        r.ConteggiaEliminazione(true);
        EXPECT_EQ(r.TotaleImponibile, 0);
    }
}

} // namespace
