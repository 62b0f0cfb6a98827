// The summaries before a launch of serial mode is cancelled: what names the
// launch's serials blocks the cancel; the launch's own movements never do.
#include <gtest/gtest.h>

#include "framework/context/TabXForm.h"
#include "production/lancio/RiepAnnProd.h"
#include "production/lancio/tests/ArchivioProduzione.h"
#include "testing/documents/ArchivioSerialiRighe.h"

using namespace warf;

namespace {

// Each test starts from launch 10 with one product row, whose serial K7P2M00001 is also named by
// one warehouse load. The tests then add further mentions of that serial and read the summary
// again.
class Riepilogo : public testing_support::ConProduzione<testing_support::ArchivioSerialiRighe> {
protected:
    void SetUp() override
    {
        // The base set-up runs first, since the context and the inserts below need the archive it
        // prepares.
        ConProduzione::SetUp();
        ctx = *contesto(utente);
        sql(QStringLiteral("INSERT INTO STOPRODUZ (CODICE, DATA, TITOLO, MAGAZZINO, STATUS) VALUES (10, '2024-07-01', 'L', 1, "
                           "'1')"));
        sql(QStringLiteral("UPDATE ANAMAG SET DESCRIZIONE1 = 'Prodotto' WHERE CODICE = 'P'"));
        // This serial is the thread of both tests: invoices, order notes and movements count
        // against the launch by naming it.
        sql(QStringLiteral("INSERT INTO RSTOPRODUZ (CODICEPRODUZ, NRIGA, ARTICOLO, QUANTITARICHIESTA, SERIALE) VALUES "
                           "(10, 1, 'P', 1, 'K7P2M00001')"));
        // The launch's own load of the serial.
        sql(QStringLiteral("INSERT INTO MOVMAG (ID, MAGAZZINO, CAUSALE, DATA, CODICEARTICOLO, QUANTITA, NUMEROSERIALE, INFO1) "
                           "VALUES (GEN_ID(IDMOVMAGCOUNTER, 1), 1, 'CAR', '2024-07-01', 'P', 1, 'K7P2M00001', 'RIFL10')"));
    }
    // Works out the summary afresh on the current rows, so a test can change the archive between
    // two calls and compare the results.
    RiepilogoSeriali riepilogo(bool avanzato) { return AnalizzaSerialiLancio(ctx->IBDatabase1, 10, avanzato); }
    TTabXForm* ctx = nullptr;
};

TEST_F(Riepilogo, WhatNamesTheSerialsBlocksTheCancel)
{
    // Starting point: the load marked RIFL10 in INFO1 names the serial too, yet neither InUso nor
    // Movimenti may report it.
    RiepilogoSeriali r = riepilogo(true);
    EXPECT_EQ(r.Seriali, QStringList{QStringLiteral("- K7P2M00001 cod. art.: \"P\", descr.: \"Prodotto\"")});
    EXPECT_FALSE(r.InUso);
    EXPECT_TRUE(r.Documenti.isEmpty());
    EXPECT_TRUE(r.Movimenti.isEmpty());

    // Only in a purchase invoice: the first summary blocks, the advanced does not.
    const qint64 fc = testataFattura(true, QStringLiteral("0004"), QDate(2024, 7, 3));
    rigaFattura(true, fc, 1, QStringLiteral("P"), QStringLiteral("P"), 1, 1);
    // No WHERE is needed, as the row just added is the one invoice row this test makes.
    sql(QStringLiteral("UPDATE RIGHEFATTURECAR SET SERIALE = 'K7P2M00001'"));
    r = riepilogo(false);
    EXPECT_TRUE(r.InUso);
    EXPECT_EQ(r.Documenti,
              QStringList{QStringLiteral("- FT. Car. linea: \"FCAR1\" del 03/07/2024 n° \"0004\" (ID %1)").arg(fc)});
    // Same data, other mode: the invoice that blocks the plain summary must leave the advanced one
    // free.
    EXPECT_FALSE(riepilogo(true).InUso);

    // Written in the notes of a supplier-order row, in another case.
    const qint64 of = ordineFornitore(QStringLiteral("OFA"), QStringLiteral("0009"), QDate(2024, 7, 5));
    rigaOrdineFornitore(of, 1, QStringLiteral("P"), QStringLiteral("P"), 1, 1);
    // The serial stands in lower case inside a longer text, so an exact comparison with the column
    // would miss it.
    sql(QStringLiteral("UPDATE RIGHEORDF SET NOTE = 'vedi k7p2m00001'"));
    r = riepilogo(true);
    EXPECT_TRUE(r.InUso);
    // The invoice is still in the archive, so a list holding just the order also shows that the
    // advanced mode leaves the invoice out.
    EXPECT_EQ(r.Documenti,
              QStringList{QStringLiteral("- Ord. Forn. linea: \"OFA\" del 05/07/2024 n° \"0009\" (ID %1)").arg(of)});

    // A later unload of the serial blocks the advanced cancel.
    sql(QStringLiteral("DELETE FROM RIGHEORDF"));
    // The order row is gone by now, which leaves this movement as the sole reason to block. It has
    // no INFO1, unlike the launch's own load.
    sql(QStringLiteral("INSERT INTO MOVMAG (ID, MAGAZZINO, CAUSALE, DATA, NOMEOPERAZIONE, CODICEARTICOLO, QUANTITA, "
                       "NUMEROSERIALE) VALUES (77, 1, 'SCA', '2024-07-09', 'Vendita', 'P', 1, 'K7P2M00001')"));
    r = riepilogo(true);
    EXPECT_TRUE(r.InUso);
    EXPECT_EQ(r.Movimenti, QStringList{QStringLiteral("- Cau.: \"SCA\" del 09/07/2024 su mag. 1 (\"Vendita\", ID 77)")});
}

TEST_F(Riepilogo, ABlockedSummaryOffersOnlyItsMiddleCancel)
{
    TDataModuleLert& dm = modulo();
    {
        // The block destroys this first form before the unload is inserted; the second form is
        // then built on the changed archive.
        TRiepAnnProdForm f(nullptr, dm, QStringLiteral("10"));
        EXPECT_EQ(f.windowTitle(), QStringLiteral("Conferma annullamento lancio produzione"));
        EXPECT_EQ(f.LabelMessaggio->text(), QStringLiteral("Annullare l'ultimo lancio di produzione effettuato?"));
        // The forms are not shown here, so isVisible would be false for each button; isHidden
        // tells which ones were hidden on purpose.
        EXPECT_FALSE(f.ButtonOk->isHidden());
        EXPECT_TRUE(f.ButtonCancel2->isHidden());
        EXPECT_FALSE(f.ButtonCancel->isHidden());
    }
    // NOMEOPERAZIONE stays null here, and the movement must still give the memo some text.
    sql(QStringLiteral("INSERT INTO MOVMAG (ID, MAGAZZINO, CAUSALE, DATA, CODICEARTICOLO, QUANTITA, NUMEROSERIALE) VALUES "
                       "(77, 1, 'SCA', '2024-07-09', 'P', 1, 'K7P2M00001')"));
    TRiepAnnAvProdForm f(nullptr, dm, QStringLiteral("10"));
    EXPECT_EQ(f.windowTitle(), QStringLiteral("Conferma annullamento avanzato lancio produzione"));
    EXPECT_EQ(f.LabelMessaggio->text(), QStringLiteral("Impossibile procedere ad annullamento lancio"));
    // The buttons swap roles: with a block, confirm and the usual cancel disappear and
    // ButtonCancel2 is the one left.
    EXPECT_TRUE(f.ButtonOk->isHidden());
    EXPECT_FALSE(f.ButtonCancel2->isHidden());
    EXPECT_TRUE(f.ButtonCancel->isHidden());
    EXPECT_FALSE(f.MemoMovimenti->toPlainText().isEmpty());
}

} // namespace
