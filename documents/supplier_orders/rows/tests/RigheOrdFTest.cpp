// The rows of a supplier order on a temporary archive: the in-memory
// columns, the store (quote rule, empty values, all or nothing, the
// unrounded header total), the totals by the order's date and the sorted
// reload.
#include <gtest/gtest.h>

#include <QFile>

#include "documents/core/lert/DMLert.h"
#include "documents/supplier_orders/rows/BarraRigheOrdF.h"
#include "documents/supplier_orders/rows/RigheOrdF.h"
#include "framework/context/TabXForm.h"
#include "framework/util/Testo.h"
#include "platform/ui/Messages.h"
#include "testing/documents/ArchivioNote.h"

using namespace warf;

namespace {

// Starts from one stored supplier order, dated 1 July 2024 and without rows. Tests add rows by
// SQL, load them into a TTestoOrdF, change the in-memory table by row index and store it again,
// then compare the archive with the object. Row index 0 is NRIGA 1 when the rows are numbered from
// 1 without gaps.
class RigheOrdFTest : public testing_support::ArchivioNote {
protected:
    void SetUp() override
    {
        // The base fixture comes first, because the order is inserted into what it sets up.
        ArchivioNote::SetUp();
        id = ordineFornitore(QStringLiteral("OFA"), QStringLiteral("0001"), QDate(2024, 7, 1));
    }
    // Returns a prepared but unloaded object: the columns exist, the rows arrive only with
    // CaricaTesto. Call it after the SQL that arranges the data, since the commit below is what
    // lets the next load see those statements. Objects from one test share the same database and
    // transaction of ctx.
    std::unique_ptr<TTestoOrdF> testo(TDecimaliTesto decimali = {}, bool correlazioni = false)
    {
        if (!ctx) ctx = *contesto(utente);
        // A fresh snapshot: the fixture's statements are seen.
        if (ctx->IBTransaction1.inTransaction()) ctx->IBTransaction1.commit();
        auto t = std::make_unique<TTestoOrdF>(ctx->IBDatabase1, ctx->IBTransaction1, stato, correlazioni);
        t->Decimali = decimali;
        t->Prepara();
        return t;
    }
    // A stored row with the supplier's article code and a serial.
    void riga(int nriga, const QString& codice, double quantita, double prezzo, const QString& codice2 = QString(),
              const QString& seriale = QString())
    {
        // The archive helper has no parameter for the supplier's code or the serial, so the UPDATE
        // adds them to the row just inserted. An empty argument is written as NULL, not as an
        // empty string, which matters to the serial count and the padlock tests.
        rigaOrdineFornitore(id, nriga, codice, QStringLiteral("Riga %1").arg(nriga), quantita, prezzo);
        sql(QStringLiteral("UPDATE RIGHEORDF SET CODICEARTICOLOCLIFOR = %1, SERIALE = %2 "
                           "WHERE CODICEDOCUMENTO = %3 AND NRIGA = %4")
                .arg(codice2.isEmpty() ? QStringLiteral("NULL") : QLatin1Char('\'') + codice2 + QLatin1Char('\''),
                     seriale.isEmpty() ? QStringLiteral("NULL") : QLatin1Char('\'') + seriale + QLatin1Char('\''))
                .arg(id)
                .arg(nriga));
    }
    // The stored rows as "NRIGA:code" in row order.
    QString memorizzate() { return righeMemorizzate("RIGHEORDF", id); }
    static void imposta(plat::Dataset& t, int r, const char* campo, const QVariant& v) { impostaCampo(t, r, campo, v); }
    // A new in-memory row typed as the grid types it.
    static void nuova(TTestoOrdF& t, const QString& codice, const QVariant& quantita, const QVariant& prezzo)
    {
        t.Righe().NuovaRiga();
        plat::MemTable& m = t.Righe().TableTesto;
        m.fieldByName(QStringLiteral("CODICEARTICOLO")).setValue(codice);
        if (!quantita.isNull()) m.fieldByName(QStringLiteral("QUANTITAINCIFRE")).setValue(quantita);
        if (!prezzo.isNull()) m.fieldByName(QStringLiteral("PREZZOUNITARIO")).setValue(prezzo);
        m.post();
    }
    // Reads the total from the archive. TotaleImponibile on the loaded object is a separate
    // figure, and the tests compare the two.
    double totaleTestata() { return numero(QStringLiteral("SELECT TOTALEIMPONIBILE FROM ORDF WHERE ID = %1").arg(id)); }
    QString sid() const { return QString::number(id); }

    TStatoEditor stato;
    // Null until the first testo() call, then reused for the rest of the test. The fixture doesn't
    // delete it.
    TTabXForm* ctx = nullptr;
    qint64 id = 0;
};

// With correlations on, the table gains one column after the usual 21, so it has index 21 and the
// count becomes 22. The column starts null after a load, and a value put in it must neither reach
// the archive nor make the store fail.
TEST_F(RigheOrdFTest, TheCorrelatedCustomerIsShownNeverReadNorStored)
{
    riga(1, QStringLiteral("A1"), 2, 5, QString(), QStringLiteral("S1"));
    auto t = testo({}, true);
    plat::MemTable& m = t->Righe().TableTesto;
    ASSERT_EQ(m.fieldCount(), 22);
    const plat::Field* c = m.findField(QStringLiteral("RAGSOCCLICORRELATO"));
    ASSERT_TRUE(c);
    EXPECT_EQ(c->index(), 21);
    EXPECT_TRUE(c->readOnly);
    EXPECT_EQ(c->displayLabel, QStringLiteral("Rag. Soc. Cli. Corr."));
    EXPECT_EQ(m.fieldDef(21).size, 73);
    t->CaricaTesto(sid());
    ASSERT_EQ(m.recordCount(), 1);
    EXPECT_TRUE(m.fieldByName(QStringLiteral("RAGSOCCLICORRELATO")).isNull());
    EXPECT_EQ(m.fieldByName(QStringLiteral("SERIALE")).asString(), QStringLiteral("S1"));
    // Filled by the correlation, it is left out of the store.
    m.edit();
    // The read-only flag set on the field doesn't stop code from assigning a value, which is how
    // the column gets filled.
    m.fieldByName(QStringLiteral("RAGSOCCLICORRELATO")).setValue(QStringLiteral("12 - Rossi"));
    m.post();
    // Must be in scope before Memorizza runs, so that a message raised by the store is recorded
    // and can be checked.
    plat::ScriptedMessages messaggi;
    EXPECT_TRUE(t->Memorizza(sid()));
    EXPECT_TRUE(messaggi.texts().isEmpty()) << messaggi.texts().join(" | ").toStdString();
    EXPECT_EQ(memorizzate(), QStringLiteral("1:A1"));
    // Without correlations there is no such column.
    EXPECT_FALSE(testo()->Righe().TableTesto.findField(QStringLiteral("RAGSOCCLICORRELATO")));
}

// The names are compared as one joined string, so an added, missing or moved column fails the
// test. The index of the correlated customer's column depends on this count.
TEST_F(RigheOrdFTest, HoldsTheTwentyOneColumnsInTheirOrderAtTheArchiveWidths)
{
    auto t = testo();
    plat::MemTable& m = t->Righe().TableTesto;
    EXPECT_EQ(m.fieldNames().join(QLatin1Char(' ')),
              QStringLiteral("NRIGA CODICEARTICOLO ESTENSIONECODICE CODICEARTICOLOCLIFOR DESCRIZIONE UDM QUANTITAINCIFRE "
                             "PREZZOUNITARIO SCONTO SCONTO2 SCONTO3 IMPORTO CODIVA PERCPROVVIGIONE AGENTE NOTE SERIALE "
                             "DATACONSEGNA CODICECARTONE SERIALECARTONE NRIGAORIG"));
    EXPECT_EQ(m.fieldDef(m.fieldIndex(QStringLiteral("DESCRIZIONE"))).size, 50);
    EXPECT_EQ(m.fieldDef(m.fieldIndex(QStringLiteral("CODICEARTICOLOCLIFOR"))).size, 30);
    EXPECT_EQ(m.fieldDef(m.fieldIndex(QStringLiteral("UDM"))).size, 4);
    EXPECT_TRUE(m.fieldByName(QStringLiteral("NRIGA")).readOnly);
    EXPECT_EQ(TitoloColonnaOrdF(QStringLiteral("NRIGAORIG")), QStringLiteral("N.orig."));
    // The title is looked up by name alone: it is found even though this table, built without
    // correlations, has no such column.
    EXPECT_EQ(TitoloColonnaOrdF(QStringLiteral("RAGSOCCLICORRELATO")), QStringLiteral("Rag. Soc. Cli. Corr."));
}

TEST_F(RigheOrdFTest, LoadsTheHeaderFactsAndLeavesAMissingOrderEmpty)
{
    // The currency line shows the description, not the code, so the DIVISE row has to exist before
    // the load.
    sql(QStringLiteral("INSERT INTO DIVISE (CODICE, DESCRIZIONE) VALUES ('840', 'Dollaro')"));
    sql(QStringLiteral("UPDATE ORDF SET MOSTRAINVALUTA = '1', DIVISA = '840' WHERE ID = %1").arg(id));
    riga(1, QStringLiteral("ART1"), 2, 10);
    auto t = testo();
    t->CaricaTesto(sid());
    EXPECT_EQ(t->Testata.Valuta, QStringLiteral("Valuta corrente: Dollaro"));
    EXPECT_EQ(t->Testata.RagSoc, QStringLiteral("Fornitori Srl"));
    EXPECT_EQ(t->CodIvaAbituale, QStringLiteral("22"));
    EXPECT_EQ(t->CodIvaDocumento, QStringLiteral("22"));
    EXPECT_EQ(t->Righe().TableTesto.recordCount(), 1);

    // The same object is reused on purpose. It still holds a full order, so the empty header and
    // the zero rows show that loading an unknown id clears what was there, while the document's
    // VAT code stays.
    t->CaricaTesto(QStringLiteral("999999"));
    EXPECT_TRUE(t->Testata.NDocumento.isEmpty());
    EXPECT_TRUE(t->Testata.Valuta.isEmpty());
    EXPECT_EQ(t->Righe().TableTesto.recordCount(), 0);
    EXPECT_EQ(t->CodIvaDocumento, QStringLiteral("22")) << "kept across loads";
}

TEST_F(RigheOrdFTest, SaveWritesTheQuoteRuleAndEmptyValuesAsNull)
{
    riga(1, QStringLiteral("ART1"), 2, 5);
    riga(2, QStringLiteral("ART2"), 1, 3);
    auto t = testo();
    t->CaricaTesto(sid());
    plat::MemTable& m = t->Righe().TableTesto;
    // In the description and the notes a straight apostrophe is stored as an acute accent:
    // dell'asse becomes dell´asse. The serial keeps its apostrophe, so the SQL must still carry it
    // correctly.
    imposta(m, 0, "DESCRIZIONE", QStringLiteral("Bullone dell'asse"));
    imposta(m, 0, "NOTE", QStringLiteral("L'imballo"));
    imposta(m, 0, "SERIALE", QStringLiteral("S'1"));
    // Null variants and the empty string below must all end up as NULL in the archive, not as zero
    // or an empty text.
    imposta(m, 1, "PREZZOUNITARIO", QVariant());
    imposta(m, 1, "QUANTITAINCIFRE", QVariant());
    imposta(m, 1, "IMPORTO", QVariant());
    imposta(m, 1, "UDM", QString());
    ASSERT_TRUE(t->Memorizza(sid()));

    // Only %1 is filled here. The %2 left in the text takes the row number later, through r.arg(1)
    // and r.arg(2).
    const QString r = QStringLiteral(" FROM RIGHEORDF WHERE CODICEDOCUMENTO = %1 AND NRIGA = %2").arg(id);
    EXPECT_EQ(val(QStringLiteral("SELECT DESCRIZIONE || '|' || NOTE || '|' || SERIALE") + r.arg(1)),
              QStringLiteral("Bullone dell´asse|L´imballo|S'1"))
        << "the serial is not one of the typed texts";
    EXPECT_EQ(val(QStringLiteral("SELECT IIF(PREZZOUNITARIO IS NULL AND QUANTITAINCIFRE IS NULL AND UDM IS NULL, "
                                 "'NULL', 'X')") + r.arg(2)),
              QStringLiteral("NULL"));
    // Row 1 gives 2 x 5 = 10. Row 2, whose price, quantity and amount were emptied, adds nothing,
    // so its earlier 3 is gone from the total.
    EXPECT_EQ(totaleTestata(), 10);
}

TEST_F(RigheOrdFTest, OrderWithoutRowsStoresTotalZero)
{
    // The 99 makes the final check meaningful: a zero in the header can only come from the store.
    // It also shows that the loaded total is worked out from the rows, not read from the header.
    sql(QStringLiteral("UPDATE ORDF SET TOTALEIMPONIBILE = 99 WHERE ID = %1").arg(id));
    auto t = testo();
    t->CaricaTesto(sid());
    EXPECT_EQ(t->TotaleImponibile, 0);
    ASSERT_TRUE(t->Memorizza(sid()));
    EXPECT_EQ(val(QStringLiteral("SELECT COUNT(*) FROM RIGHEORDF WHERE CODICEDOCUMENTO = %1").arg(id)), QStringLiteral("0"));
    EXPECT_EQ(totaleTestata(), 0);
}

TEST_F(RigheOrdFTest, FailedInsertLeavesTheStoredRowsAndTheTypedOnes)
{
    for (int n = 1; n <= 6; ++n) riga(n, QStringLiteral("A%1").arg(n), n, 10);
    // The constraint makes the database itself refuse one description, so the store fails on an
    // insert and not on an earlier check in the program.
    sql(QStringLiteral("ALTER TABLE RIGHEORDF ADD CONSTRAINT RIGHEORDF_PROVA CHECK (DESCRIZIONE IS DISTINCT FROM 'Rotta')"));
    auto t = testo();
    t->CaricaTesto(sid());
    plat::MemTable& m = t->Righe().TableTesto;
    imposta(m, 0, "CODICEARTICOLO", QStringLiteral("NUOVO"));
    // Index 3 is the fourth row, behind the changed first one. Finding A1 still stored afterwards
    // shows that the whole attempt was undone, not just the refused row.
    imposta(m, 3, "DESCRIZIONE", QStringLiteral("Rotta"));

    plat::ScriptedMessages msg;
    EXPECT_FALSE(t->Memorizza(sid()));
    ASSERT_EQ(msg.shown().size(), 1u);
    EXPECT_TRUE(msg.shown()[0].text.startsWith(QStringLiteral("Errore interno durante il salvataggio del testo")));
    EXPECT_EQ(memorizzate(), QStringLiteral("1:A1 2:A2 3:A3 4:A4 5:A5 6:A6"));
    // A store that went through would have written 10 + 20 + 30 + 40 + 50 + 60 = 210.
    EXPECT_EQ(totaleTestata(), 0) << "the header total untouched";
    EXPECT_EQ(m.recordCount(), 6);
    // The user's typing survives the failure: the table still holds NUOVO although the archive
    // holds A1, so the store can be tried again.
    EXPECT_EQ(m.rowValue(0, m.fieldIndex(QStringLiteral("CODICEARTICOLO"))).toString(), QStringLiteral("NUOVO"));
    EXPECT_TRUE(QFile::exists(fileErrore(QStringLiteral("errore.sql"))));
}

TEST_F(RigheOrdFTest, ALargeOrderWhoseRow499FailsKeepsEveryStoredRow)
{
    // One block inserts the 500 rows on the server, with price 2 and with code and description
    // built from the row number, so that the final query can recognise an unchanged row.
    sql(QStringLiteral("EXECUTE BLOCK AS DECLARE I INTEGER = 1; BEGIN WHILE (I <= 500) DO BEGIN "
                       "INSERT INTO RIGHEORDF (CODICEDOCUMENTO, NRIGA, CODICEARTICOLO, DESCRIZIONE, QUANTITAINCIFRE, "
                       "PREZZOUNITARIO, IMPORTO) VALUES (%1, :I, 'A' || :I, 'Riga ' || :I, 1, 2, 2); I = I + 1; END END")
            .arg(id));
    sql(QStringLiteral("ALTER TABLE RIGHEORDF ADD CONSTRAINT RIGHEORDF_PROVA CHECK (DESCRIZIONE IS DISTINCT FROM 'Rotta')"));
    auto t = testo();
    t->CaricaTesto(sid());
    plat::MemTable& m = t->Righe().TableTesto;
    ASSERT_EQ(m.recordCount(), 500);
    // The new prices lie on both sides of the refused row, at index 498. If one of them were kept,
    // the price sum would rise by 5.
    for (int r : {0, 250, 499}) imposta(m, r, "PREZZOUNITARIO", 7.0);
    imposta(m, 498, "DESCRIZIONE", QStringLiteral("Rotta"));
    plat::ScriptedMessages msg;
    EXPECT_FALSE(t->Memorizza(sid()));
    ASSERT_EQ(msg.shown().size(), 1u);
    // Counts only rows whose code and description still match their number. Expected are 500 rows,
    // numbers adding up to 500 x 501 / 2 = 125250, prices to 500 x 2 = 1000, and 500 different
    // codes.
    EXPECT_EQ(val(QStringLiteral("SELECT COUNT(*) || '/' || SUM(NRIGA) || '/' || SUM(PREZZOUNITARIO) || '/' || "
                                 "COUNT(DISTINCT CODICEARTICOLO) FROM RIGHEORDF WHERE CODICEDOCUMENTO = %1 AND "
                                 "CODICEARTICOLO = 'A' || NRIGA AND DESCRIZIONE = 'Riga ' || NRIGA")
                      .arg(id)),
              QStringLiteral("500/125250/1000.0000/500"));
    EXPECT_EQ(m.recordCount(), 500);
}

TEST_F(RigheOrdFTest, HeaderTotalIsStoredUnroundedWhileTheShownOneIsRounded)
{
    // Three rows of 3.335 make 10.005, a sum that two decimals can't hold: it is shown as 10.01
    // but must reach the header as 10.005.
    for (int n = 1; n <= 3; ++n) riga(n, QStringLiteral("V%1").arg(n), 1, 3.335);
    auto t = testo({3, 2, QDate()});
    t->CaricaTesto(sid());
    EXPECT_NEAR(t->TotaleImponibile, 10.01, 1e-9);
    ASSERT_TRUE(t->Memorizza(sid()));
    EXPECT_NEAR(totaleTestata(), 10.005, 1e-9);
    // Storing leaves the rounded figure in the object: the unrounded value goes only to the
    // archive.
    EXPECT_NEAR(t->TotaleImponibile, 10.01, 1e-9);
}

TEST_F(RigheOrdFTest, TotalsFollowTheOrderDateAndTheStoredRows)
{
    // Rounded to "Decimali" before the start date, to "DecimaliImportiTot" from it.
    const struct {
        QDate data;
        // A row of 4 with 22% VAT gives 4.88. The day before the start date it is rounded to one
        // decimal, 4.9. On the start date itself two decimals already apply and 4.88 stays.
        double ivato;
    } casi[] = {{QDate(2010, 2, 28), 4.9}, {QDate(2010, 3, 1), 4.88}};
    for (const auto& c : casi) {
        // Both cases use the same order, so the previous row 1 has to go before a new one is
        // inserted.
        sql(QStringLiteral("DELETE FROM RIGHEORDF WHERE CODICEDOCUMENTO = %1").arg(id));
        sql(QStringLiteral("UPDATE ORDF SET DATADOCUMENTO = '%1' WHERE ID = %2")
                .arg(c.data.toString(QStringLiteral("yyyy-MM-dd")))
                .arg(id));
        riga(1, QStringLiteral("ART1"), 1, 4);
        auto t = testo({1, 2, QDate(2010, 3, 1)});
        t->CaricaTesto(sid());
        // DecimaliImporti() gives the number of decimals that applies to the loaded order, so it
        // is meaningful only after CaricaTesto.
        EXPECT_NEAR(Arrotonda(t->DecimaliImporti(), t->Totali.Totali.TotaleIvato), c.ivato, 1e-9) << c.data.toString().toStdString();
    }

    // Two rows sharing one serial count it once; the quantity is the rows'.
    sql(QStringLiteral("DELETE FROM RIGHEORDF WHERE CODICEDOCUMENTO = %1").arg(id));
    riga(1, QStringLiteral("ART1"), 2, 1, QString(), QStringLiteral("S1"));
    riga(2, QStringLiteral("ART1"), 3, 1, QString(), QStringLiteral("S1"));
    riga(3, QStringLiteral("ART2"), 1, 1);
    auto t = testo();
    t->CaricaTesto(sid());
    // S1 on rows 1 and 2 counts once and row 3 has no serial. The quantity still adds up all the
    // rows: 2 + 3 + 1 = 6.
    EXPECT_EQ(t->Totali.Seriali, 1);
    EXPECT_EQ(t->Totali.Totali.Quantita, 6);
}

TEST_F(RigheOrdFTest, SortedReloadNumbersTheRowsAndTheStoreKeepsTheNewOrder)
{
    riga(1, QStringLiteral("C1"), 1, 1, QStringLiteral("K2"));
    riga(2, QStringLiteral("Z1"), 1, 1, QStringLiteral("B7"));
    riga(3, QStringLiteral("B1"), 1, 1, QStringLiteral("F1"));
    // Type 1 sorts by the supplier's code, B7 F1 K2, and so gives Z1 B1 C1. Type 0 sorts by the
    // article code. The starting order C1 Z1 B1 matches neither, and the second case starts from
    // what the first one stored.
    const struct {
        int tipo;
        const char* codici;
        const char* codici2;
    } casi[] = {{1, "1:Z1 2:B1 3:C1", "B7 F1 K2"}, {0, "1:B1 2:C1 3:Z1", "F1 K2 B7"}};
    for (const auto& c : casi) {
        auto t = testo();
        t->CaricaTestoOrdinato(sid(), c.tipo);
        ASSERT_TRUE(t->Memorizza(sid()));
        EXPECT_EQ(memorizzate(), QString::fromLatin1(c.codici)) << c.tipo;
        // The inner query feeds LIST in row order. Together with the check above it shows that the
        // supplier's code moved with its article and wasn't left at the old position.
        EXPECT_EQ(val(QStringLiteral("SELECT LIST(C, ' ') FROM (SELECT CODICEARTICOLOCLIFOR AS C FROM RIGHEORDF "
                                     "WHERE CODICEDOCUMENTO = %1 ORDER BY NRIGA)")
                          .arg(id)),
                  QString::fromLatin1(c.codici2))
            << c.tipo;
    }
}

// LucchettoProposto returns true for a padlock proposed closed. One condition at a time is
// switched on, checked and switched off again.
TEST_F(RigheOrdFTest, PadlockIsProposedClosedByEachCheckAndOpenOtherwise)
{
    // The serial check needs this table. It is created only if the archive lacks it, since a
    // second CREATE TABLE would fail.
    if (val(QStringLiteral("SELECT COUNT(*) FROM RDB$RELATIONS WHERE RDB$RELATION_NAME = 'ANASERMAG'")) == QLatin1String("0"))
        sql(QStringLiteral("CREATE TABLE ANASERMAG (CODICEBARCODE VARCHAR(30))"));
    // A second order that meets none of the conditions. It must stay open in each case, which
    // shows that the checks look at the given order and not at the whole archive.
    const qint64 altro = ordineFornitore(QStringLiteral("OFA"), QStringLiteral("0002"), QDate(2024, 7, 1));
    riga(1, QStringLiteral("ART1"), 1, 1, QString(), QStringLiteral("SER9"));
    rigaOrdine(ordine(), 1, QStringLiteral("ART1"), QStringLiteral("Vite"), 1, 1);
    plat::Database& db = (*contesto(utente))->IBDatabase1;
    EXPECT_FALSE(LucchettoProposto(db, ControlliLucchettoOrdF(), id)) << "a serial outside the register";

    const struct {
        const char* nome;
        // The undo statement keeps the cases independent: without it a later case could pass
        // because of an earlier condition.
        QString prepara, annulla;
    } casi[] = {
        {"stampato", QStringLiteral("UPDATE ORDF SET STAMPATO = '1' WHERE ID = %1").arg(id),
         QStringLiteral("UPDATE ORDF SET STAMPATO = '0' WHERE ID = %1").arg(id)},
        {"ordine cliente", QStringLiteral("UPDATE RIGHEORDC SET IDORDINEFORNITORE = %1").arg(id),
         QStringLiteral("UPDATE RIGHEORDC SET IDORDINEFORNITORE = NULL")},
        {"seriale", QStringLiteral("INSERT INTO ANASERMAG (CODICEBARCODE) VALUES ('SER9')"),
         QStringLiteral("DELETE FROM ANASERMAG")},
    };
    for (const auto& c : casi) {
        sql(c.prepara);
        EXPECT_TRUE(LucchettoProposto(db, ControlliLucchettoOrdF(), id)) << c.nome;
        EXPECT_FALSE(LucchettoProposto(db, ControlliLucchettoOrdF(), altro)) << c.nome;
        sql(c.annulla);
    }
    // The help text is compared character by character, including the \r used as line break, so a
    // change of wording has to be made here too.
    EXPECT_EQ(TFrameOrdFTestoButton::TestoAiutoLucchetto(),
              QStringLiteral(
                  "Quando il lucchetto è aperto avviene ELIMINA NORMALE\rQuando il lucchetto è chiuso avviene ELIMINA "
                  "CON STORICO.\r\rDi default il lucchetto viene proposto aperto tranne nelle seguenti situazioni:\r- Il "
                  "documento è stato stampato (flag stampato)\r- Il documento è stato sottoposto a elaborazioni di "
                  "aggregazione quali composizione ordini fornitori o composizione altri ordini aggregati.\r- Il "
                  "documento contiene dei seriali generati e correntemente esistenti in Ana.Ser.Mag.\r- L'utente ha "
                  "fatto click sul lucchetto aperto ottenendo la commutazione in lucchetto chiuso.\r\rUna volta che il "
                  "lucchetto è stato forzato da aperto a chiuso l'unico modo per tornare ad aprirlo (se ammesso) è "
                  "chiudere e riaprire il testo."));
}

// Needs no archive: the result depends only on the facts passed in.
TEST(SolaLetturaRigheOrdF, LaterReasonWinsAndInstalmentsOnlyWhenStillEditable)
{
    // The facts are positional, so a new or moved member of TFattiAperturaOrdF shifts these rows.
    // In the fourth case the text is busy, yet the stock load reason replaces that one. Generated
    // instalments give a reason only if nothing else has locked the rows: alone they do, but with
    // a busy text the busy reason stays. The last case locks the rows with an empty reason, so an
    // empty Motivo doesn't mean editable.
    const struct {
        TFattiAperturaOrdF fatti;
        bool solaLettura;
        const char* motivo;
    } casi[] = {
        {{true, "0", "", false, false}, false, ""},
        {{true, "", "", false, false}, false, ""},
        {{false, "0", "", false, false}, true, "TESTO OCCUPATO DA UN ALTRO UTENTE"},
        {{false, "3", "1", false, false}, true, "CARICO MAGAZZINO GIA' EFFETTUATO"},
        {{true, "3", "", false, false}, true, "IMPEGNO MAGAZZINO GIA' EFFETTUATO"},
        {{true, "1", "", true, false}, true, "IMPEGNO MAGAZZINO GIA' EFFETTUATO"},
        {{true, "0", "", true, false}, true, "SCADENZE GIA' GENERATE"},
        {{false, "0", "", true, false}, true, "TESTO OCCUPATO DA UN ALTRO UTENTE"},
        {{true, "0", "", false, true}, true, ""},
    };
    for (const auto& c : casi) {
        const TSolaLetturaOrdF r = SolaLetturaRigheOrdF(c.fatti);
        EXPECT_EQ(r.SolaLettura, c.solaLettura) << c.motivo;
        EXPECT_EQ(r.Motivo, QString::fromUtf8(c.motivo));
    }
}

} // namespace
