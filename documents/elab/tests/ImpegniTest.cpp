// Order commitments and their cancellation: which rows are committed and
// what a movement carries, the causal rules of both kinds, the launch
// commitment's kit heads, and whether a commitment may still be taken back.
#include <gtest/gtest.h>

#include "articles/bom/TagDistintaDescrizione.h"
#include "documents/elab/DMVelmoElab.h"
#include "framework/context/TabXForm.h"
#include "platform/ui/Messages.h"
#include "testing/elab/ArchivioElab.h"

namespace {

// Fixture for the commitments, which are rows of MOVORD tied to an order by RIFIDDOC and to its
// row by RIFNRIGADOC. The order's header keeps the mark in SCARICATO: 0 when not committed,
// otherwise the warehouse.
class OrderCommitments : public testing_support::ArchivioElab {
protected:
    void SetUp() override
    {
        ArchivioElab::SetUp();
        // ART3 is the article excluded by its status; the tests that commit it either set
        // ImpegnaArtStatus2 or use the launch commitment.
        sql("UPDATE ANAMAG SET STATUS = 2 WHERE CODICE = 'ART3'");
    }
    QString id(qint64 n) { return QString::number(n); }
    // Counts every movement of the order, so it also catches one written for a row that should
    // have been skipped.
    int movimenti(qint64 ordine)
    {
        return val(QStringLiteral("SELECT COUNT(*) FROM MOVORD WHERE RIFIDDOC = %1").arg(ordine)).toInt();
    }
    QString movimento(qint64 ordine, const QString& colonna, int nriga = 1)
    {
        // One movement is picked by order and row number, and a NULL column reads as "<NULL>". The
        // cast lets numbers, dates and texts share that default; decimals keep the scale of their
        // column, as in "4.000".
        return val(QStringLiteral("SELECT COALESCE(CAST(%1 AS VARCHAR(40)), '<NULL>') FROM MOVORD WHERE RIFIDDOC = %2 AND "
                                  "RIFNRIGADOC = %3")
                       .arg(colonna, QString::number(ordine), QString::number(nriga)));
    }
    QString testata(const QString& tabella, qint64 ordine, const QString& colonna)
    {
        // The table name is a parameter because customer orders are in ORDC and supplier orders in
        // ORDF.
        return val(QStringLiteral("SELECT %1 FROM %2 WHERE ID = %3").arg(colonna, tabella, QString::number(ordine)));
    }
    // Order 0310 with A (4 at 20 less 15), B (quantity 0), C (STATUS 2) and
    // D (not in ANAMAG).
    qint64 ordine0310()
    {
        // With the default settings row 1 is the only one that can be committed. Each other row
        // fails for one reason of its own, so a test that finds an extra movement can tell by its
        // row number which rule gave way.
        const qint64 o = ordineCliente("0310", QDate(2024, 7, 10));
        rigaOrdine(o, 1, "ART1", "Articolo uno", 4, 20);
        sql(QStringLiteral("UPDATE RIGHEORDC SET SCONTO = 15 WHERE CODICEDOCUMENTO = %1 AND NRIGA = 1").arg(o));
        rigaOrdine(o, 2, "ART2", "Articolo due", 0, 5);
        rigaOrdine(o, 3, "ART3", "Articolo tre", 2, 5);
        rigaOrdine(o, 4, "NOPE", "Sconosciuto", 1, 5);
        return o;
    }
};

// The excluded rows do not make the commitment fail or speak: they are skipped, and the order is
// marked as long as one row was committed.
TEST_F(OrderCommitments, OnlyValidRowsAreCommittedAndTheOrderIsMarked)
{
    const qint64 o = ordine0310();
    plat::ScriptedMessages messaggi;
    ASSERT_TRUE(elab().ImpegnoArticoliOrdC(id(o)));
    EXPECT_TRUE(messaggi.shown().empty()) << messaggi.texts().join("|").toStdString();

    EXPECT_EQ(movimenti(o), 1);
    EXPECT_EQ(movimento(o, "CODICEARTICOLO"), "ART1");
    EXPECT_EQ(movimento(o, "QUANTITAORDINATA"), "4.000");
    // A new movement starts with nothing fulfilled; the whole quantity of 4 is still to be
    // delivered.
    EXPECT_EQ(movimento(o, "QUANTITAEVASA"), "0.000");
    // The movement carries the net price: 20 less 15 percent is 20 - 3 = 17.
    EXPECT_EQ(movimento(o, "PREZZO"), "17.0000");
    EXPECT_EQ(movimento(o, "NOMEOPERAZIONE"), "ORD.C. 0310");
    EXPECT_EQ(movimento(o, "CAUSALE"), "OCL");
    EXPECT_EQ(movimento(o, "MAGAZZINO"), "2");
    EXPECT_EQ(movimento(o, "CODICECLIENTE"), "1000");
    // The row has no extension, and the movement stores that as NULL and not as an empty text.
    EXPECT_EQ(movimento(o, "ESTENSIONECODICEART"), "<NULL>");
    // The line "OCE" is linked to warehouse 2.
    EXPECT_EQ(testata("ORDC", o, "SCARICATO"), "2");
}

// The setting lifts the status rule alone. Rows 1 and 3 are committed, while row 2 with quantity 0
// and row 4 with an unknown article stay out, which gives 2 movements.
TEST_F(OrderCommitments, StatusTwoArticlesAreCommittedOnlyWhenTheSettingAllowsIt)
{
    impostazione("ImpegnaArtStatus2", "1");
    const qint64 o = ordine0310();
    plat::ScriptedMessages messaggi;
    ASSERT_TRUE(elab().ImpegnoArticoliOrdC(id(o)));
    EXPECT_EQ(movimenti(o), 2);
    EXPECT_EQ(movimento(o, "CODICEARTICOLO", 3), "ART3");
}

// With no row to commit the call answers false, shows no message and leaves SCARICATO at 0. A
// false from this call therefore does not imply that the user has been told something.
TEST_F(OrderCommitments, AnOrderOfOnlyExcludedRowsIsLeftAloneSilently)
{
    const qint64 o = ordineCliente("0311", QDate(2024, 7, 10));
    rigaOrdine(o, 1, "ART2", "Articolo due", 0, 5);
    rigaOrdine(o, 2, "ART3", "Articolo tre", 2, 5);
    rigaOrdine(o, 3, "NOPE", "Sconosciuto", 1, 5);
    plat::ScriptedMessages messaggi;
    EXPECT_FALSE(elab().ImpegnoArticoliOrdC(id(o)));
    EXPECT_TRUE(messaggi.shown().empty());
    EXPECT_EQ(movimenti(o), 0);
    EXPECT_EQ(testata("ORDC", o, "SCARICATO"), "0");
}

// The cancellation itself does not look at what has been fulfilled. Whether it may be done is a
// separate question, answered by VerificaImpegnato(), which a caller has to ask beforehand.
TEST_F(OrderCommitments, CancellationDeletesFulfilledMovementsAndClearsTheMarks)
{
    const qint64 o = ordine0310();
    ASSERT_TRUE(elab().ImpegnoArticoliOrdC(id(o)));
    // Half of the ordered 4 is marked as fulfilled, and FATTURATO is set on the next line, so that
    // both have something to be cleared.
    sql(QStringLiteral("UPDATE MOVORD SET QUANTITAEVASA = 2 WHERE RIFIDDOC = %1").arg(o));
    sql(QStringLiteral("UPDATE ORDC SET FATTURATO = 1 WHERE ID = %1").arg(o));
    plat::ScriptedMessages messaggi;
    ASSERT_TRUE(elab().AnnullaImpegnoArticoliOrdC(id(o)));
    EXPECT_TRUE(messaggi.shown().empty());
    EXPECT_EQ(movimenti(o), 0);
    EXPECT_EQ(testata("ORDC", o, "SCARICATO"), "0");
    EXPECT_EQ(testata("ORDC", o, "FATTURATO"), "0");
    // Nothing left to cancel.
    EXPECT_FALSE(elab().AnnullaImpegnoArticoliOrdC(id(o)));
    EXPECT_TRUE(messaggi.shown().empty());
}

// A movement stored without a warehouse counts in the order's: taking it
// back recalculates the article there.
TEST_F(OrderCommitments, CancellationRecalculatesAMovementWithoutWarehouseInTheOrders)
{
    // With this flag the causal OCL adds its ordered quantity to ORDINICLI in PROGMAG, which gives
    // the test a total to follow.
    sql("UPDATE CAUORD SET INCORDCLICONQORD = 1 WHERE CODICE = 'OCL'");
    const qint64 o = ordine0310();
    ASSERT_TRUE(elab().ImpegnoArticoliOrdC(id(o)));
    const QString ordinato = QStringLiteral("SELECT CAST(SUM(ORDINICLI) AS VARCHAR(20)) FROM PROGMAG WHERE MAGAZZINO = 2 "
                                            "AND CODICE = 'ART1'");
    // The total must first be 4, the quantity of row 1. Without this check the 0 at the end would
    // prove nothing, since it could have been 0 from the start.
    ASSERT_EQ(val(ordinato), "4.00");
    // The warehouse is removed after the commitment, so the 4 pieces are already counted in
    // warehouse 2 while the movement no longer says so. A recalculation that trusted the movement
    // alone would leave them there.
    sql(QStringLiteral("UPDATE MOVORD SET MAGAZZINO = NULL WHERE RIFIDDOC = %1").arg(o));
    plat::ScriptedMessages messaggi;
    ASSERT_TRUE(elab().AnnullaImpegnoArticoliOrdC(id(o)));
    EXPECT_EQ(movimenti(o), 0);
    EXPECT_EQ(val(ordinato), "0.00");
}

// For a customer order a missing causal is an error: one message with the document type and the
// order id, no movement and no mark. The supplier order in the next test goes on with a default
// instead.
TEST_F(OrderCommitments, ACustomerTypeWithoutCausalIsRefused)
{
    sql("UPDATE TIPIDOC SET CAUMAG = NULL WHERE TIPODOCUMENTO = 'OCE'");
    const qint64 o = ordine0310();
    plat::ScriptedMessages messaggi;
    EXPECT_FALSE(elab().ImpegnoArticoliOrdC(id(o)));
    EXPECT_EQ(messaggi.texts(),
              QStringList{QStringLiteral("Causale movimentazione ordini non impostata nel tipo documento \"OCE\" (ID Ord.C. ") +
                          id(o) + ")."});
    EXPECT_EQ(movimenti(o), 0);
    EXPECT_EQ(testata("ORDC", o, "SCARICATO"), "0");
}

TEST_F(OrderCommitments, ASupplierTypeWithoutCausalIsCommittedWithTheDefaultAfterAWarning)
{
    // OFE is the type of the supplier order, as OCE is that of the customer one; the causal is
    // taken from the type, not from the order.
    sql("UPDATE TIPIDOC SET CAUMAG = NULL WHERE TIPODOCUMENTO = 'OFE'");
    const qint64 o = ordineFornitore();
    rigaOrdineFornitore(o, 1, "ART1", QString());
    plat::ScriptedMessages messaggi;
    // The call succeeds despite the message, so a shown message is not a sign of failure here.
    ASSERT_TRUE(elab().ImpegnoArticoliOrdF(id(o))) << messaggi.texts().join("|").toStdString();
    ASSERT_EQ(messaggi.shown().size(), 1u);
    EXPECT_EQ(messaggi.shown()[0].type, plat::MsgType::Warning);
    EXPECT_EQ(messaggi.texts()[0], QStringLiteral("Causale movimentazione ordini non impostata nel tipo documento \"OFE\" "
                                                  "(ID Ord.F. ") +
                                       id(o) + ").\rVerrà utilizzata di default la causale \"OF\"");
    EXPECT_EQ(movimenti(o), 1);
    EXPECT_EQ(movimento(o, "CAUSALE"), "OF");
    EXPECT_EQ(movimento(o, "NOMEOPERAZIONE"), "ORD.F. 1");
    EXPECT_EQ(movimento(o, "CODICEFORNITORE"), "2000");
    // The purchase price stays NULL, not 0, on a movement made from this row.
    EXPECT_EQ(movimento(o, "PREZZOACQUISTO"), "<NULL>");
    // The supplier order line has no warehouse: the user's current one.
    EXPECT_EQ(testata("ORDF", o, "SCARICATO"), "1");

    // As for customer orders, a movement that is partly or wholly fulfilled does not stop the
    // cancellation.
    sql(QStringLiteral("UPDATE MOVORD SET QUANTITAEVASA = 1 WHERE RIFIDDOC = %1").arg(o));
    ASSERT_TRUE(elab().AnnullaImpegnoArticoliOrdF(id(o)));
    EXPECT_EQ(movimenti(o), 0);
    EXPECT_EQ(testata("ORDF", o, "SCARICATO"), "0");
}

// The launch follows other rules than the ordinary commitment: quantity 0 and status 2 do not
// exclude an article row, and rows without an article code are committed when their description is
// a kit head that names an article.
TEST_F(OrderCommitments, TheLaunchCommitsArticleRowsAndKitHeads)
{
    using warf::distinta::ComponiTestataKit;
    using warf::distinta::TipoTestataKit;
    const qint64 o = ordineCliente("0320", QDate(2024, 7, 10));
    // An article row of any quantity and status, then kit heads: 12 pieces
    // with extension "0" (none), a quantity with a comma, a second kit.
    rigaOrdine(o, 1, "ART3", "Articolo tre", 0, 8);
    // A kit head has no article code of its own: article, extension and quantity are packed into
    // the description, from which the launch has to read them back.
    rigaOrdine(o, 2, QString(), ComponiTestataKit(TipoTestataKit::SoloImpianto, "ART1", "0", "12"), 0, 0);
    rigaOrdine(o, 3, QString(), ComponiTestataKit(TipoTestataKit::SoloImpianto, "ART2", "", "1,5"), 0, 0);
    // The bare marker names no article, so this row must give no movement.
    rigaOrdine(o, 4, QString(), "***", 0, 0);
    // An article row again after the kit heads.
    rigaOrdine(o, 5, "ART3", "Articolo tre", 2, 8);
    // Fixes the layout the launch has to parse: the marker, the padded article code, a star, the
    // padded extension, three dashes and the quantity. If the composer changed it, the test would
    // stop here and not fail later on a wrong quantity.
    ASSERT_EQ(val(QStringLiteral("SELECT DESCRIZIONE FROM RIGHEORDC WHERE CODICEDOCUMENTO = %1 AND NRIGA = 2").arg(o)),
              "***ART1           *0  ---12");
    plat::ScriptedMessages messaggi;
    ASSERT_TRUE(elab().ImpegnoArticoliOrdCLancio(id(o)));
    EXPECT_TRUE(messaggi.shown().empty()) << messaggi.texts().join("|").toStdString();

    // Rows 1, 2, 3 and 5 give the four movements; row 4 gives none.
    EXPECT_EQ(movimenti(o), 4);
    // Movements of article rows have a star before the operation name, those of kit heads do not.
    EXPECT_EQ(movimento(o, "NOMEOPERAZIONE", 1), "*ORD.C. 0320");
    EXPECT_EQ(movimento(o, "NOMEOPERAZIONE", 3), "ORD.C. 0320");
    // The star is back on row 5, so what was read from the kit heads is not carried over to the
    // article row that follows them.
    EXPECT_EQ(movimento(o, "NOMEOPERAZIONE", 5), "*ORD.C. 0320");
    EXPECT_EQ(movimento(o, "PREZZO", 1), "8.0000");
    EXPECT_EQ(movimento(o, "CODICEARTICOLO", 2), "ART1");
    EXPECT_EQ(movimento(o, "QUANTITAORDINATA", 2), "12.000");
    // The extension "0" in the description stands for none and is stored as NULL.
    EXPECT_EQ(movimento(o, "ESTENSIONECODICEART", 2), "<NULL>");
    EXPECT_EQ(movimento(o, "NOMEOPERAZIONE", 2), "ORD.C. 0320");
    EXPECT_EQ(movimento(o, "CODICEARTICOLO", 3), "ART2");
    // "1,5" is not read as a number: it becomes 0, neither 1 nor 1.5, and the movement is written
    // all the same.
    EXPECT_EQ(movimento(o, "QUANTITAORDINATA", 3), "0.000");
    // No band price for either kit: each is priced 0 on its own.
    EXPECT_EQ(movimento(o, "PREZZO", 2), "0.0000");
    EXPECT_EQ(movimento(o, "PREZZO", 3), "0.0000");
    EXPECT_EQ(testata("ORDC", o, "SCARICATO"), "2");
}

// The answers are -1 when the order lacks its date or number, 0 when it is not committed, 1 when
// the commitment may be taken back and 2 when something has already been made from it. A message
// goes with -1 and 2, while 0 and 1 are silent.
TEST_F(OrderCommitments, VerificaImpegnatoTellsWhetherTheCommitmentMayBeTakenBack)
{
    // The order is given an empty number, which is enough for the -1.
    const qint64 senzaNumero = ordineCliente("", QDate(2024, 7, 10));
    const qint64 o = ordine0310();
    plat::ScriptedMessages messaggi;
    nuovaVista();
    EXPECT_EQ(elab().VerificaImpegnato(id(senzaNumero), "C"), -1);
    EXPECT_EQ(messaggi.texts(), QStringList{"Attenzione: data e/o numero doc. non impostati"});
    messaggi.clear();

    EXPECT_EQ(elab().VerificaImpegnato(id(o), "C"), 0);
    ASSERT_TRUE(elab().ImpegnoArticoliOrdC(id(o)));
    nuovaVista();
    EXPECT_EQ(elab().VerificaImpegnato(id(o), "C"), 1);
    EXPECT_TRUE(messaggi.shown().empty());

    // Order 0310 yields a single movement, so the query returns one id. RIFMOVORD, in stock
    // movements and in note rows, points to this id and not to the order.
    const QString mov = val(QStringLiteral("SELECT ID FROM MOVORD WHERE RIFIDDOC = %1").arg(o));
    // A stock movement made from the order, without a note.
    sql(QStringLiteral("INSERT INTO MOVMAG (ID, MAGAZZINO, CAUSALE, DATA, CODICEARTICOLO, QUANTITA, RIFMOVORD) VALUES "
                       "(GEN_ID(IDMOVMAGCOUNTER, 1), 2, 'VEN', '2024-07-11', 'ART1', 1, %1)")
            .arg(mov));
    nuovaVista();
    EXPECT_EQ(elab().VerificaImpegnato(id(o), "C"), 2);
    EXPECT_EQ(messaggi.texts(), QStringList{"Impossibile annullare impegno dell'ordine " + id(o) +
                                            " perchè ci sono movimenti di evasione."});
    messaggi.clear();

    // The local variable hides the member function of the same name already in its own
    // initializer, so the function has to be called through this.
    const qint64 nota = this->nota(false, "5");
    riga(false, nota, 1, "ART1", "Articolo uno", 1, 20);
    sql(QStringLiteral("UPDATE RIGHEDDT SET RIFMOVORD = %1 WHERE CODICEDOCUMENTO = %2").arg(mov, id(nota)));
    nuovaVista();
    // The stock movement inserted above is still there, so both reasons hold at once. The message
    // names the notes, which take precedence over the movements.
    EXPECT_EQ(elab().VerificaImpegnato(id(o), "C"), 2);
    EXPECT_EQ(messaggi.texts(), QStringList{"Impossibile annullare impegno dell'ordine " + id(o) +
                                            " perchè ci sono DDT di evasione."});
}

// A row made from an order is expected to have a row before it that names the order. Where the row
// number before it is unused, RigeneraRifOrd() inserts that reference there, without renumbering
// the others.
TEST_F(OrderCommitments, RigeneraRifOrdFillsTheGapBeforeARowMadeFromAnOrder)
{
    const qint64 o = ordine0310();
    ASSERT_TRUE(elab().ImpegnoArticoliOrdC(id(o)));
    const QString mov = val(QStringLiteral("SELECT ID FROM MOVORD WHERE RIFIDDOC = %1").arg(o));
    const qint64 nota = this->nota(false, "5");
    // Number 2 is left free. Row 3 alone is then tied to the order, so the gap before it is the
    // one to fill.
    for (int n : {1, 3, 4}) riga(false, nota, n, "ART1", "Articolo uno", 1, 20);
    sql(QStringLiteral("UPDATE RIGHEDDT SET RIFMOVORD = %1 WHERE CODICEDOCUMENTO = %2 AND NRIGA = 3").arg(mov, id(nota)));
    nuovaVista();
    plat::ScriptedMessages messaggi;
    // The text of the new row comes from the order that the movement belongs to: number 0310 and
    // date 2024-07-10, written as 10/07/2024.
    ASSERT_TRUE(elab().RigeneraRifOrd("RIGHEDDT", "CODICEDOCUMENTO"));
    EXPECT_EQ(messaggi.texts(),
              (QStringList{"Trovati 1 documenti con rif.to ordine da rigenerare. Avvio rigenerazione, attendere messaggio di fine!",
                           "Rigenerati 1 riferimenti a Ordine!"}));
    // The inserted row has no article code, so COALESCE falls back to its description. The inner
    // query sorts the rows because LIST has no order of its own.
    EXPECT_EQ(val(QStringLiteral("SELECT LIST(NRIGA || ':' || COALESCE(CODICEARTICOLO, DESCRIZIONE), '|') FROM (SELECT * FROM "
                                 "RIGHEDDT WHERE CODICEDOCUMENTO = %1 ORDER BY NRIGA)")
                      .arg(nota)),
              "1:ART1|2:Rif.to a Ordine Numero 0310 del 10/07/2024|3:ART1|4:ART1");

    messaggi.clear();
    nuovaVista();
    // The second run finds number 2 taken and has nothing left to do, so repeating the call adds
    // no duplicates. It answers false, with a message, when there is no work.
    EXPECT_FALSE(elab().RigeneraRifOrd("RIGHEDDT", "CODICEDOCUMENTO"));
    EXPECT_EQ(messaggi.texts(), QStringList{"Nessun documento con rif.to ordine mancante!"});

    // Only the row tables with their own key column reach a statement.
    for (const auto& [tabella, chiave] : {std::pair{"RIGHEDDT", "CODICEFATTURA"}, std::pair{"ANAMAG", "CODICE"}}) {
        // Cleared on each pass, so that the count of one message below belongs to the current
        // pair.
        messaggi.clear();
        // The first pair is an accepted table with a key column that is not its own, the second a
        // table that is not a row table. Both are refused with an internal error.
        EXPECT_FALSE(elab().RigeneraRifOrd(tabella, chiave));
        ASSERT_EQ(messaggi.shown().size(), 1u);
        EXPECT_TRUE(messaggi.texts()[0].startsWith("Errore interno")) << tabella;
    }
}

} // namespace

// A commitment and its cancellation read their settings and the
// warehouse's opening on their own transaction: the context's main
// transaction, ended as after a click, is not started again, and the
// setting still rules which rows are committed.
TEST_F(OrderCommitments, ACommitmentAndItsCancellationStartNoTransactionForTheirReads)
{
    impostazione("ImpegnaArtStatus2", "1");
    const qint64 o = ordine0310();
    plat::ScriptedMessages messaggi;
    warf::TTabXForm& ctx = *elab().Contesto();
    // Ends the main transaction left open by the preparation. From here on, an active transaction
    // can only mean that something started it again.
    if (ctx.IBTransaction1.inTransaction()) ctx.IBTransaction1.commit();

    ASSERT_TRUE(elab().ImpegnoArticoliOrdC(id(o)));
    EXPECT_FALSE(ctx.IBTransaction1.inTransaction());
    // Rows 1 and 3 are committed, as in the test on the setting. Had the setting not been read,
    // there would be 1 movement, so avoiding the main transaction has not cost the read.
    EXPECT_EQ(movimenti(o), 2);
    ASSERT_TRUE(elab().AnnullaImpegnoArticoliOrdC(id(o)));
    // The cancellation is checked on its own, since it reads for itself and could start the
    // transaction even if the commitment did not.
    EXPECT_FALSE(ctx.IBTransaction1.inTransaction());
    EXPECT_EQ(movimenti(o), 0);
    EXPECT_TRUE(messaggi.shown().empty()) << messaggi.texts().join("|").toStdString();
}
