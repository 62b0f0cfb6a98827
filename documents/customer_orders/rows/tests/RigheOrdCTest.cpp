/*
 * Checks the editing of a customer order's rows against a real archive: rows are inserted by SQL,
 * loaded into an in-memory table, changed there, saved, and read back by query. The fixture builds
 * an order for each test and hands out editors that share one context, one editor state and one
 * settings map. A load fills the row table, the header data and the totals; edits touch memory and
 * the running total until a save writes rows and total to the archive. Plain tests beside the
 * fixture cover the price, discount, free goods and pallet formulas without a database.
 */
#include <gtest/gtest.h>

#include <QMap>

#include "documents/customer_orders/rows/RigheOrdC.h"
#include "framework/context/TabXForm.h"
#include "platform/ui/Messages.h"
#include "testing/documents/ArchivioNote.h"
#include "testing/documents/DistintaProva.h"

using namespace warf;

namespace {

class RigheOrdCTest : public testing_support::ArchivioNote {
protected:
    // The base setup has to come first, because creating the order already needs the archive it
    // prepares.
    void SetUp() override
    {
        ArchivioNote::SetUp();
        id = ordine();
    }
    std::unique_ptr<TTestoOrdC> testo()
    {
        // Created on the first call and reused by later ones, so a test that builds several
        // editors keeps working on the same connection and transaction.
        if (!ctx) ctx = *contesto(utente);
        // The lookup reads the map when it is called, not when the editor is built, so a test may
        // still add a setting after this. A name not in the map yields an empty string, which is
        // how a setting left unconfigured is simulated.
        auto t = std::make_unique<TTestoOrdC>(ctx->IBDatabase1, ctx->IBTransaction1, stato,
                                              [this](const QString& n) { return tabx.value(n); });
        t->Prepara();
        return t;
    }
    // The stored rows as "NRIGA:code" in row order.
    QString memorizzate() { return righeMemorizzate("RIGHEORDC", id); }
    static void imposta(plat::Dataset& t, int riga, const char* campo, const QVariant& v) { impostaCampo(t, riga, campo, v); }
    QString sid() const { return QString::number(id); }

    QMap<QString, QString> tabx;
    TStatoEditor stato;
    // A plain pointer, empty until the first editor is asked for; the fixture does not delete it.
    TTabXForm* ctx = nullptr;
    qint64 id = 0;
};

// The expected names come from the column list the code itself publishes, and their order matters
// too. The fixed count of 26 catches a column added to or dropped from both sides at once.
TEST_F(RigheOrdCTest, HoldsEveryRowColumnButTheOrderLinkAtTheArchiveWidths)
{
    auto t = testo();
    plat::MemTable& m = t->Righe().TableTesto;
    QStringList attese;
    for (const TColonnaRiga& c : ColonneTestoOrdC()) attese << c.Nome;
    EXPECT_EQ(m.fieldNames(), attese);
    EXPECT_EQ(attese.size(), 26);
    EXPECT_EQ(m.fieldDef(m.fieldIndex(QStringLiteral("DESCRIZIONE"))).size, 50);
    EXPECT_EQ(m.fieldDef(m.fieldIndex(QStringLiteral("CODICEARTICOLOCLIFOR"))).size, 30);
    EXPECT_TRUE(m.fieldByName(QStringLiteral("NRIGA")).readOnly);
}

TEST_F(RigheOrdCTest, OrderWithoutRowsStoresNoRowAndTotalZero)
{
    // A stale total of 99 is planted so that the 0 read at the end can only come from the save,
    // which must write the total even when there are no rows.
    sql(QStringLiteral("UPDATE ORDC SET TOTALEIMPONIBILE = 99 WHERE ID = %1").arg(id));
    auto t = testo();
    ASSERT_TRUE(t->CaricaTesto(sid()));
    EXPECT_EQ(t->TotaleImponibile, 0);
    ASSERT_TRUE(t->Memorizza(sid()));
    EXPECT_EQ(val(QStringLiteral("SELECT COUNT(*) FROM RIGHEORDC WHERE CODICEDOCUMENTO = %1").arg(id)), QStringLiteral("0"));
    EXPECT_EQ(numero(QStringLiteral("SELECT TOTALEIMPONIBILE FROM ORDC WHERE ID = %1").arg(id)), 0);
}

TEST_F(RigheOrdCTest, SaveWritesQuotesEmptyNumbersAndDatesAsStored)
{
    rigaOrdine(id, 1, QStringLiteral("ART3"), QStringLiteral("Vite"), 2, 5);
    rigaOrdine(id, 2, QStringLiteral("ART4"), QStringLiteral("Dado"), 1, 3);
    auto t = testo();
    ASSERT_TRUE(t->CaricaTesto(sid()));
    plat::MemTable& m = t->Righe().TableTesto;
    // The apostrophe is expected back as an acute accent: the save replaces the character, so the
    // stored text differs from the typed one.
    imposta(m, 0, "DESCRIZIONE", QStringLiteral("L'articolo"));
    imposta(m, 0, "DATACONSEGNA", QDate(2024, 3, 5));
    // Row 2 was worth 1 x 3. With its amount emptied the order total must be 2 x 5 = 10 from row 1
    // alone, not 13, and price and quantity must be stored as NULL rather than 0.
    imposta(m, 1, "PREZZOUNITARIO", QVariant());
    imposta(m, 1, "QUANTITAINCIFRE", QVariant());
    imposta(m, 1, "IMPORTO", QVariant());
    ASSERT_TRUE(t->Memorizza(sid()));

    // The first arg() fills %1 with the order and leaves %2 open; each later arg() then fills the
    // row number, so one text serves both rows.
    const QString r = QStringLiteral(" FROM RIGHEORDC WHERE CODICEDOCUMENTO = %1 AND NRIGA = %2").arg(id);
    EXPECT_EQ(val(QStringLiteral("SELECT DESCRIZIONE") + r.arg(1)), QStringLiteral("L´articolo"));
    // The date is taken apart by the server, so the check does not depend on how a date column is
    // turned into text.
    EXPECT_EQ(val(QStringLiteral("SELECT EXTRACT(DAY FROM DATACONSEGNA) || '/' || EXTRACT(MONTH FROM DATACONSEGNA) || "
                                 "'/' || EXTRACT(YEAR FROM DATACONSEGNA)") + r.arg(1)),
              QStringLiteral("5/3/2024"));
    EXPECT_EQ(val(QStringLiteral("SELECT IIF(PREZZOUNITARIO IS NULL AND QUANTITAINCIFRE IS NULL, 'NULL', 'X')") + r.arg(2)),
              QStringLiteral("NULL"));
    EXPECT_EQ(numero(QStringLiteral("SELECT TOTALEIMPONIBILE FROM ORDC WHERE ID = %1").arg(id)), 10)
        << "the empty amount counts 0";
    EXPECT_EQ(memorizzate(), QStringLiteral("1:ART3 2:ART4"));
}

TEST_F(RigheOrdCTest, FailedInsertLeavesTheStoredRowsAndKeepsTheEditedOnes)
{
    for (int n = 1; n <= 5; ++n) rigaOrdine(id, n, QStringLiteral("A%1").arg(n), QStringLiteral("Riga %1").arg(n), n, 10);
    // Makes the database refuse one particular description, and so forces a failure in the third
    // of five rows, with good rows before and after it.
    sql(QStringLiteral("ALTER TABLE RIGHEORDC ADD CONSTRAINT RIGHEORDC_PROVA CHECK (DESCRIZIONE IS DISTINCT FROM 'Rotta')"));
    auto t = testo();
    ASSERT_TRUE(t->CaricaTesto(sid()));
    plat::MemTable& m = t->Righe().TableTesto;
    // An edit on a row that is itself valid. If the failed save were kept in part, NUOVO would
    // show up in the archive; the rows read back must still start with A1.
    imposta(m, 0, "CODICEARTICOLO", QStringLiteral("NUOVO"));
    imposta(m, 2, "DESCRIZIONE", QStringLiteral("Rotta"));

    plat::ScriptedMessages msg;
    EXPECT_FALSE(t->Memorizza(sid()));
    ASSERT_EQ(msg.shown().size(), 1u);
    EXPECT_TRUE(msg.shown()[0].text.startsWith(QStringLiteral("Errore interno durante il salvataggio del testo")));
    EXPECT_EQ(memorizzate(), QStringLiteral("1:A1 2:A2 3:A3 4:A4 5:A5"));
    // After the failure the memory table must still hold both edits, the good one and the refused
    // one, so the user can correct the text and save again without retyping.
    EXPECT_EQ(m.recordCount(), 5);
    EXPECT_EQ(m.rowValue(0, m.fieldIndex(QStringLiteral("CODICEARTICOLO"))).toString(), QStringLiteral("NUOVO"));
    EXPECT_EQ(m.rowValue(2, m.fieldIndex(QStringLiteral("DESCRIZIONE"))).toString(), QStringLiteral("Rotta"));

    // Mended, the same rows store.
    imposta(m, 2, "DESCRIZIONE", QStringLiteral("Intera"));
    EXPECT_TRUE(t->Memorizza(sid()));
    EXPECT_EQ(memorizzate(), QStringLiteral("1:NUOVO 2:A2 3:A3 4:A4 5:A5"));
}

// Stored numbers 7, 3 and 9 are replaced by 1 to 3 in the chosen order. Type 1 sorts by the second
// code, Z1, Z2, Z3, giving C, B, A; type 0 sorts by the article code. Both loads use the same
// editor, so the second must replace the rows of the first.
TEST_F(RigheOrdCTest, OrderedLoadNumbersTheRowsBySecondCodeOrByCode)
{
    rigaOrdine(id, 7, QStringLiteral("B"), QStringLiteral("x"), 1, 1, 22, QString(), QStringLiteral("Z2"));
    rigaOrdine(id, 3, QStringLiteral("C"), QStringLiteral("y"), 1, 1, 22, QString(), QStringLiteral("Z1"));
    rigaOrdine(id, 9, QStringLiteral("A"), QStringLiteral("z"), 1, 1, 22, QString(), QStringLiteral("Z3"));
    const struct {
        int tipo;
        const char* attese;
    } casi[] = {{1, "1:C 2:B 3:A"}, {0, "1:A 2:B 3:C"}};
    auto t = testo();
    for (const auto& c : casi) {
        ASSERT_TRUE(t->CaricaTestoOrdinato(sid(), c.tipo));
        plat::MemTable& m = t->Righe().TableTesto;
        QStringList r;
        for (int i = 0; i < m.recordCount(); ++i)
            r << m.rowValue(i, m.fieldIndex(QStringLiteral("NRIGA"))).toString() + QLatin1Char(':') +
                     m.rowValue(i, m.fieldIndex(QStringLiteral("CODICEARTICOLO"))).toString();
        EXPECT_EQ(r.join(QLatin1Char(' ')), QString::fromLatin1(c.attese)) << c.tipo;
    }
}

TEST_F(RigheOrdCTest, HeaderGivesTheForcedVatCodeAndTheFirstRowCode)
{
    sql(QStringLiteral("UPDATE CLIENTI SET CODIVAABITUALE = '4', NOTETECNICHE = 'x <Descrizione2 nei doc=si>' "
                       "WHERE CODICE = '1000'"));
    // Row 1 has VAT code 0 and row 2 has 22. The document code expected below is 22, so a 0 on the
    // first row is not taken as the document's code.
    rigaOrdine(id, 1, QStringLiteral("A"), QStringLiteral("x"), 1, 1, 0);
    rigaOrdine(id, 2, QStringLiteral("B"), QStringLiteral("y"), 1, 1, 22);
    auto t = testo();
    ASSERT_TRUE(t->CaricaTesto(sid()));
    EXPECT_EQ(t->CodIvaForzato, QStringLiteral("4")) << "the customer's habitual code";
    EXPECT_EQ(t->CodIvaDocumento, QStringLiteral("22"));
    EXPECT_TRUE(t->Descrizione2NeiDoc);
    EXPECT_EQ(t->CodiceCliente, QStringLiteral("1000"));
    EXPECT_EQ(t->Testata.RagSoc, QStringLiteral("Rossi Spa"));

    // Exempt, the exemption code wins over the habitual one.
    sql(QStringLiteral("UPDATE ORDC SET GENERARENOTEESENZIONE = '1' WHERE ID = %1").arg(id));
    tabx[QStringLiteral("CodiceIVAEsenzione")] = QStringLiteral("8");
    // The first load already used this transaction. Restarting it makes the second load read in
    // one begun after the exemption flag was set.
    ctx->IBTransaction1.restart();
    ASSERT_TRUE(t->CaricaTesto(sid()));
    EXPECT_EQ(t->CodIvaForzato, QStringLiteral("8"));
    EXPECT_EQ(t->Righe().TableTesto.recordCount(), 2);
}

// The stored total of 10 and the row ART3 are the evidence here. Saving an empty table normally
// clears the order and writes 0, so a save after a refused load must stop before touching the
// archive, or the withheld rows would be lost.
TEST_F(RigheOrdCTest, ExemptOrderWithoutExemptionCodeWithholdsItsRowsAndStoresNothing)
{
    rigaOrdine(id, 1, QStringLiteral("ART3"), QStringLiteral("Vite"), 2, 5);
    sql(QStringLiteral("UPDATE ORDC SET GENERARENOTEESENZIONE = '1', TOTALEIMPONIBILE = 10 WHERE ID = %1").arg(id));
    auto t = testo();
    plat::ScriptedMessages msg;
    EXPECT_FALSE(t->CaricaTesto(sid()));
    const QString avviso = QStringLiteral("Il documento è in regime di esenzione IVA ma non è stato configurato il Cod. "
                                          "IVA esenzione nelle impostazioni");
    EXPECT_TRUE(msg.contains(avviso));
    EXPECT_TRUE(t->RigheTrattenute);
    EXPECT_EQ(t->Righe().TableTesto.recordCount(), 0);
    EXPECT_EQ(t->Testata.RagSoc, QStringLiteral("Rossi Spa")) << "the header is shown";

    // Emptied so that the warning found next was raised by the save and not left over from the
    // load.
    msg.clear();
    EXPECT_FALSE(t->Memorizza(sid()));
    EXPECT_TRUE(msg.contains(avviso));
    EXPECT_EQ(memorizzate(), QStringLiteral("1:ART3"));
    EXPECT_EQ(numero(QStringLiteral("SELECT TOTALEIMPONIBILE FROM ORDC WHERE ID = %1").arg(id)), 10);
}

// A 5% discount on discounts 10, 20, 30 compounds the third: 1 - 0.7 x 0.95 = 0.335, so 33.5. Row
// 3 then costs 100 x 0.9 x 0.8 x 0.665 = 47.88 and the total is 95 + 47.88 = 142.88. The row
// without an article code is passed over.
TEST_F(RigheOrdCTest, AppliedDiscountReachesEveryArticleRowAndItsAmount)
{
    rigaOrdine(id, 1, QStringLiteral("A"), QStringLiteral("x"), 1, 100);
    rigaOrdine(id, 2, QString(), QStringLiteral("solo testo"), 0, 0);
    rigaOrdine(id, 3, QStringLiteral("B"), QStringLiteral("y"), 2, 50);
    sql(QStringLiteral("UPDATE RIGHEORDC SET SCONTO = 10, SCONTO2 = 20, SCONTO3 = 30 WHERE CODICEDOCUMENTO = %1 "
                       "AND NRIGA = 3").arg(id));
    sql(QStringLiteral("UPDATE RIGHEORDC SET SCONTO = 7 WHERE CODICEDOCUMENTO = %1 AND NRIGA = 2").arg(id));
    auto t = testo();
    ASSERT_TRUE(t->CaricaTesto(sid()));
    plat::MemTable& m = t->Righe().TableTesto;
    // Positions count from 0, so this is the text row. Applying the discount walks the table and
    // must come back to where the user was.
    m.moveTo(1);
    t->ApplicaScontoARighe(5);
    EXPECT_EQ(m.recNo(), 1) << "the current row stays";
    auto valore = [&m](int r, const char* c) { return m.rowValue(r, m.fieldIndex(QString::fromLatin1(c))).toDouble(); };
    EXPECT_DOUBLE_EQ(valore(0, "SCONTO"), 5);
    EXPECT_DOUBLE_EQ(valore(0, "IMPORTO"), 95);
    EXPECT_DOUBLE_EQ(valore(1, "SCONTO"), 7) << "a row without article keeps its discounts";
    EXPECT_NEAR(valore(2, "SCONTO3"), 33.5, 1e-9);
    EXPECT_NEAR(t->TotaleImponibile, 95 + 100 * 0.9 * 0.8 * 0.665, 0.006);
}

// Each discount works on what the previous one left: 10 x 3 = 30, less 10% is 27, less 10% again
// is 24.3, not the 24 that a summed 20% would give. A 100% discount or a zero quantity gives 0.
TEST(ImportoRigaOrdC, CascadesTheThreeDiscountsUnrounded)
{
    const struct {
        long double prezzo, quantita, s1, s2, s3, atteso;
    } casi[] = {
        {10, 3, 10, 10, 0, 24.3L}, {10, 3, 0, 0, 0, 30}, {1234.5L, 1, 0, 0, 0, 1234.5L}, {10, 0, 50, 0, 0, 0},
        {2, 5, 100, 0, 0, 0},
    };
    for (const auto& c : casi)
        EXPECT_NEAR(double(ImportoRigaOrdCNonArrotondato(c.prezzo, c.quantita, c.s1, c.s2, c.s3)), double(c.atteso), 1e-9)
            << double(c.prezzo) << " x " << double(c.quantita);
}

// Only full thresholds count: 25 over 10 gives 2, and 45 would give 4 but is held at the maximum
// of 3. A quantity below the threshold, an empty one, a negative threshold and the fractional
// "2,5" all give 0.
TEST(PrezziRigheOrdC, FreeGoodsCountWholeThresholdsUpToTheMaximum)
{
    const struct {
        const char* quantita;
        double soglia, omaggio;
        // The maximum number of thresholds counted. With 0 here, 30 over 10 yields 1, neither
        // nothing nor the full 3.
        int multipli;
        double attesa;
    } casi[] = {
        {"25", 10, 1, 3, 2}, {"45", 10, 1, 3, 3}, {"9", 10, 1, 3, 0}, {"30", 10, 1, 0, 1},
        {"2,5", 1, 1, 3, 0}, {"40", -1, 1, 3, 0}, {"", 10, 1, 3, 0},
    };
    for (const auto& c : casi)
        EXPECT_DOUBLE_EQ(QuantitaOmaggio(QString::fromLatin1(c.quantita), c.soglia, c.omaggio, c.multipli), c.attesa)
            << c.quantita << " / " << c.soglia << " x" << c.multipli;
}

// An empty slot takes the new discount as it is, the earliest one first, even when a later slot is
// filled: 10, 0, 30 becomes 10, 5, 30. With all three in use the third absorbs it, and 30 becomes
// 33.5.
TEST(PrezziRigheOrdC, AppliedDiscountTakesTheFirstFreeSlotElseCompoundsTheThird)
{
    const struct {
        TScontiRiga prima;
        TScontiRiga dopo;
    } casi[] = {
        {{10, 20, 30}, {10, 20, 33.5}},
        {{0, 0, 0}, {5, 0, 0}},
        {{10, 0, 30}, {10, 5, 30}},
        {{10, 20, 0}, {10, 20, 5}},
    };
    for (const auto& c : casi) {
        const TScontiRiga r = ApplicaSconto(c.prima, 5);
        EXPECT_DOUBLE_EQ(r.S1, c.dopo.S1);
        EXPECT_DOUBLE_EQ(r.S2, c.dopo.S2);
        EXPECT_DOUBLE_EQ(r.S3, c.dopo.S3);
    }
}

// A pallet holds 10 x 12 = 120 pieces, so 360 gives 3 and 100 gives 0.8333, shown as 0,83 with a
// decimal comma. The text is empty when a tag is missing or zero, and also for a quantity of 0 or
// "2,5".
TEST(PrezziRigheOrdC, PalletCountFromTheArticleNotesTags)
{
    const QString note = QStringLiteral("imballo <CtPerPallet=10> <PzPerImballo=12>");
    const struct {
        QString note;
        const char* quantita;
        const char* atteso;
    } casi[] = {
        {note, "360", "N° pallet: 3"},
        {note, "100", "N° pallet: 0,83"},
        {note, "2,5", ""},
        {note, "0", ""},
        {QStringLiteral("<CtPerPallet=0> <PzPerImballo=12>"), "360", ""},
        {QStringLiteral("<CtPerPallet=10>"), "360", ""},
    };
    // The expected text is read as UTF-8 because of the degree sign, which a Latin-1 reading would
    // split into two characters.
    for (const auto& c : casi)
        EXPECT_EQ(TestoNumeroPallet(c.note, QString::fromLatin1(c.quantita)), QString::fromUtf8(c.atteso))
            << c.note.toStdString() << " " << c.quantita;
}

TEST_F(RigheOrdCTest, AmountsFollowTheDecimalsOfTheOrderDate)
{
    const struct {
        const char* numero;
        QDate data;
        double atteso;
    } casi[] = {{"0009", QDate(2001, 12, 31), 1235}, {"0010", QDate(2002, 1, 1), 1234.5}};
    for (const auto& c : casi) {
        const qint64 o = ordine(QStringLiteral("ORD"), QString::fromLatin1(c.numero), c.data);
        rigaOrdine(o, 1, QStringLiteral("ART3"), QStringLiteral("Vite"), 1, 1);
        auto t = testo();
        ctx->IBTransaction1.restart();
        // No decimals before 1 January 2002 and two from that day on. The two orders sit on either
        // side of the switch: 1234.5 becomes 1235 on the last day of 2001 and stays 1234.5 on the
        // next. Set before the load so that the order's date is judged against it.
        t->Decimali = {0, 2, QDate(2002, 1, 1)};
        ASSERT_TRUE(t->CaricaTesto(QString::number(o)));
        plat::MemTable& m = t->Righe().TableTesto;
        m.edit();
        m.fieldByName(QStringLiteral("PREZZOUNITARIO")).setValue(1234.5);
        // The test does not post the row before saving, yet the stored amount must be the new one.
        EXPECT_TRUE(t->CalcolaImportoRiga());
        EXPECT_DOUBLE_EQ(t->TotaleImponibile, c.atteso);
        ASSERT_TRUE(t->Memorizza(QString::number(o)));
        EXPECT_EQ(numero(QStringLiteral("SELECT IMPORTO FROM RIGHEORDC WHERE CODICEDOCUMENTO = %1").arg(o)), c.atteso)
            << c.data.toString().toStdString();
    }
}

// Rows at 22% make 150 x 1.22 = 183 and the one at 4% makes 10.4, together 193.4. The 70 of
// transport and packing set on the order must not appear in either total.
TEST_F(RigheOrdCTest, TotalsOfTheStoredRowsCarryNoChargesAndTheSamePriceChangesNothing)
{
    sql(QStringLiteral("UPDATE ORDC SET SPESETRASPORTO = 50, SPESEIMBALLO = 20 WHERE ID = %1").arg(id));
    rigaOrdine(id, 1, QStringLiteral("A"), QStringLiteral("x"), 1, 100, 22);
    rigaOrdine(id, 2, QStringLiteral("B"), QStringLiteral("y"), 1, 50, 22);
    rigaOrdine(id, 3, QStringLiteral("C"), QStringLiteral("z"), 1, 10, 4);
    auto t = testo();
    ASSERT_TRUE(t->CaricaTesto(sid()));
    EXPECT_DOUBLE_EQ(t->TotaleImponibile, 160);
    EXPECT_NEAR(t->Totali.Totali.TotaleIvato, 193.4, 1e-9);
    EXPECT_NEAR(t->Totali.Totali.TotaleDocumento, 193.4, 1e-9);
    EXPECT_DOUBLE_EQ(t->Totali.Totali.Quantita, 3);

    plat::MemTable& m = t->Righe().TableTesto;
    m.moveTo(1);
    m.edit();
    m.fieldByName(QStringLiteral("PREZZOUNITARIO")).setValue(50);
    EXPECT_FALSE(t->CalcolaImportoRiga()) << "the same price leaves the totals as they are";
    m.post();
    // With false only the current row's amount is taken out, 160 - 50 = 110; with true the total
    // drops to 0. The test itself removes no row from the table.
    t->ConteggiaEliminazione(false);
    EXPECT_DOUBLE_EQ(t->TotaleImponibile, 110);
    t->ConteggiaEliminazione(true);
    EXPECT_DOUBLE_EQ(t->TotaleImponibile, 0);
}

} // namespace

// A kit appears as a head row plus component rows, both priced, so a plain sum would count it
// twice. Beside article A at 100 the kit is worth 20, which makes 120 in each layout: either the
// head counts and the components do not, or the components count, 6.67 + 6.67 + 6.66, and the head
// does not.
TEST_F(RigheOrdCTest, AKitIsCountedOnceInEveryTotal)
{
    sql(testing_support::SqlDistinta("KIT05", "0", 1, QStringLiteral("C1"), 1, 10));
    const QString testa7 = QStringLiteral("<**KIT05          *   **>1");
    struct Riga {
        QString codice, descrizione;
        double prezzo;
    };
    // `dopo`: the taxable total once the head's quantity went to 2 (the head
    // counts only in the plant with its price), shown before the save and
    // stored by it.
    struct Caso {
        const char* nome;
        std::vector<Riga> righe;
        double dopo;
    } casi[] = {
        {"the plant with its price, its head linked to the kit",
         {{"KIT05", "Kit cinque", 20}, {"C1", "Componente", 10}, {"C3", "Componente", 10}, {"", "***", 0}},
         140},
        {"the plant with its price, its head marked",
         {{"", "***KIT05          *0  ###1", 20}, {"C1", "Componente", 10}, {"", "***", 0}}, 140},
        {"no unloading, the head keeping the kit's code",
         {{"KIT05", testa7, 20}, {"", "Descr C1", 6.67}, {"", "Descr C2", 6.67}, {"", "Descr C3", 6.66}, {"", "<*>", 0}},
         120},
        {"no unloading, with the components' codes",
         {{"", testa7, 20}, {"C1", "Descr C1", 6.67}, {"C2", "Descr C2", 6.67}, {"C3", "Descr C3", 6.66}, {"", "<*>", 0}},
         120},
    };
    int conto = 0;
    for (const Caso& c : casi)
        for (const bool digitate : {false, true}) {
            // The kit's rows stored, or typed into the rows after the load.
            const std::string nome = std::string(c.nome) + (digitate ? ", typed" : ", stored");
            // The counter gives each round its own order number, starting at 101.
            const qint64 o = ordine(QStringLiteral("ORD"), QStringLiteral("%1").arg(++conto + 100));
            rigaOrdine(o, 1, QStringLiteral("A"), QStringLiteral("x"), 1, 100, 22);
            int n = 1;
            if (!digitate)
                for (const Riga& r : c.righe)
                    rigaOrdine(o, ++n, r.codice, r.descrizione, r.prezzo ? 1 : 0, r.prezzo, 22);
            auto t = testo();
            ctx->IBTransaction1.restart();
            ASSERT_TRUE(t->CaricaTesto(QString::number(o))) << nome;
            plat::MemTable& m = t->Righe().TableTesto;
            if (digitate) {
                // New rows start from the end, so article A stays at position 0 and the kit's head
                // lands at position 1, where the quantity is changed later.
                m.last();
                for (const Riga& r : c.righe) {
                    // The flag is up only while the row is created and is lowered again before the
                    // fields are filled, so the recalculation below runs with it down.
                    stato.CaricamentoRighe = true;
                    t->Righe().NuovaRiga();
                    stato.CaricamentoRighe = false;
                    if (!r.codice.isEmpty()) m.fieldByName(QStringLiteral("CODICEARTICOLO")).setValue(r.codice);
                    m.fieldByName(QStringLiteral("DESCRIZIONE")).setValue(r.descrizione);
                    m.fieldByName(QStringLiteral("CODIVA")).setValue(22);
                    if (r.prezzo) {
                        m.fieldByName(QStringLiteral("QUANTITAINCIFRE")).setValue(1);
                        m.fieldByName(QStringLiteral("PREZZOUNITARIO")).setValue(r.prezzo);
                    }
                    t->CalcolaImportoRiga();
                    m.post();
                }
            } else {
                // 120 x 1.22 = 146.4. Checked for stored rows only, because these totals are drawn
                // from the archive, where typed rows are still absent before the save.
                EXPECT_NEAR(t->Totali.Totali.TotaleIvato, 146.4, 1e-9) << nome;
                EXPECT_NEAR(t->Totali.Totali.TotaleDocumento, 146.4, 1e-9) << nome;
            }
            EXPECT_DOUBLE_EQ(t->TotaleImponibile, 120) << nome;
            m.moveTo(1);
            m.edit();
            // Doubling the head shows which side counts. Where the head carries the price the
            // total grows to 100 + 2 x 20 = 140; where the components carry it, it stays at 120.
            m.fieldByName(QStringLiteral("QUANTITAINCIFRE")).setValue(2);
            t->CalcolaImportoRiga();
            m.post();
            EXPECT_DOUBLE_EQ(t->TotaleImponibile, c.dopo) << nome << ", before the save";
            ASSERT_TRUE(t->Memorizza(QString::number(o))) << nome;
            EXPECT_DOUBLE_EQ(numero(QStringLiteral("SELECT TOTALEIMPONIBILE FROM ORDC WHERE ID = %1").arg(o)), c.dopo)
                << nome;
            // The save must leave the running total as it was and bring the VAT totals up to date:
            // 140 x 1.22 = 170.8, or 146.4 where the total stayed at 120.
            EXPECT_DOUBLE_EQ(t->TotaleImponibile, c.dopo) << nome;
            EXPECT_NEAR(t->Totali.Totali.TotaleIvato, c.dopo * 1.22, 1e-9) << nome << ", from the stored rows";
        }
}
