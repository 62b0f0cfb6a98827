/*
 * Checks how TDataModuleLert computes the amounts of documents: row amounts, invoice totals by VAT
 * slot, receipts, totals to pay, discounts and charges. The tests on stored documents insert
 * headers with sql and rows with riga, run a calculation on modulo(), then compare the number
 * returned or the header columns read back through colonna and numero. They share the VAT codes
 * that SetUp inserts, and rows must name the same document id as their header. Where messages
 * matter, a ScriptedMessages object is created before the calculation, and its texts are examined
 * afterwards.
 */
#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <cmath>

#include "documents/core/rows/BolloDocumento.h"
#include "documents/core/rows/RigheContateArchivio.h"
#include "framework/db/ErroreSql.h"
#include "framework/context/TabXForm.h"
#include "documents/core/lert/tests/ArchivioDocumenti.h"
#include "platform/data/MemTable.h"
#include "platform/ui/Messages.h"

using namespace warf;

// GoogleTest finds this overload by argument-dependent lookup when it prints a QString in a failed
// comparison. It therefore has to stay in the global namespace, where QString lives; inside the
// unnamed namespace below that lookup would not reach it.
inline void PrintTo(const QString& s, std::ostream* os) { *os << '"' << s.toStdString() << '"'; }

namespace {

// Fixture for the amount tests: adds VAT codes to what Documenti prepares, and gives short ways to
// store a row and read a header column.
class Importi : public Documenti {
protected:
    // The base must run first, since the inserts below need its database. Code and rate are equal
    // for 22, 10 and 4, so a test that has to tell a code from its rate needs another one, such as
    // 81 here or the 23 at 22% added later.
    void SetUp() override
    {
        Documenti::SetUp();
        sql(QStringLiteral("INSERT INTO CODIVA (CODICE, ALIQUOTA, DESCRIZIONERIDOTTA) VALUES (22, 22, 'IVA 22%')"));
        sql(QStringLiteral("INSERT INTO CODIVA (CODICE, ALIQUOTA, DESCRIZIONERIDOTTA) VALUES (10, 10, 'IVA 10%')"));
        sql(QStringLiteral("INSERT INTO CODIVA (CODICE, ALIQUOTA, DESCRIZIONERIDOTTA) VALUES (4, 4, 'IVA 4%')"));
        // The zero rate makes this the exempt code. Its description holds a comma and is longer
        // than the exemption column keeps, and both matter to the ESENZIONE3 check.
        sql(QStringLiteral("INSERT INTO CODIVA (CODICE, ALIQUOTA, DESCRIZIONERIDOTTA) "
                           "VALUES (81, 0, 'N.I. art.8, c.1 lettera c')"));
    }

    // Stores one document row. The VAT code and the amount go into the statement as raw SQL text,
    // so "NULL" stores a null and a number needs a point as its decimal sign. Columns not named
    // here, such as DESCRIZIONE or NOTE, are set by the tests with an UPDATE.
    void riga(const char* tabella, int doc, int n, const char* codiva, const char* importo)
    {
        // Chooses the name of the key column. RIGHE is compared whole because as a prefix it would
        // also match RIGHEORDC, RIGHEORDF and RIGHEDDT, whose rows are keyed by CODICEDOCUMENTO;
        // the prefix RIGHEF takes in RIGHEFATTURECAR.
        const bool fattura = QLatin1String(tabella).startsWith(QLatin1String("RIGHEF")) ||
                             QLatin1String(tabella) == QLatin1String("RIGHE");
        // Each arg call fills the lowest numbered places still open, so the calls must keep this
        // order: table and key column, document, row number, then code and amount.
        sql(QStringLiteral("INSERT INTO %1 (%2, NRIGA, CODIVA, IMPORTO) VALUES (%3, %4, %5, %6)")
                .arg(QLatin1String(tabella), fattura ? QStringLiteral("CODICEFATTURA") : QStringLiteral("CODICEDOCUMENTO"))
                .arg(doc)
                .arg(n)
                .arg(QLatin1String(codiva), QLatin1String(importo)));
    }
    // Reads a column, or a whole SQL expression, from the header with the given ID.
    QString colonna(const char* tabella, const QString& c, int id = 1)
    {
        return val(QStringLiteral("SELECT %1 FROM %2 WHERE ID = %3").arg(c, QLatin1String(tabella)).arg(id))
            .replace(QLatin1Char(','), QLatin1Char('.'));
    }
};

} // namespace

// Runs the same cases through the invoice and the receipt method, which must agree, then checks
// the method that writes the amount into a dataset row.
TEST_F(Importi, RowAmountsComposeTheThreeDiscounts)
{
    TDataModuleLert& dm = modulo();
    struct Caso {
        const char* nome;
        long double prezzo, quantita, s1, s2, s3, atteso;
    };
    // Fits an 80-bit long double, whose limit is near 1e4932, but not a double. Its square,
    // 1e6000, is beyond both and becomes infinite, which gives the two overflow cases below.
    const long double enorme = 1e3000L;
    // The discounts apply one after the other, not as a sum: 10 x 3 = 30, less 10% is 27, less 5%
    // is 25.65, where a single 15% would give 25.50. In the last case the infinite second discount
    // is left out and the 27 of the first step stands.
    const Caso casi[] = {
        {"three discounts of which one empty", 10, 3, 10, 5, 0, 25.65L},
        {"fifty three times leaves one eighth", 100, 1, 50, 50, 50, 12.5L},
        {"rounded half away from zero", 1, 1, 0.5, 0, 0, 1.0L},  // 0.995
        {"negative rows round alike", -10, 3, 10, 5, 0, -25.65L},
        {"overflowing product counts nothing", enorme, enorme, 0, 0, 0, 0},
        {"overflowing step keeps the discount before it", 10, 3, 10, enorme * enorme, 0, 27},
    };
    for (const Caso& c : casi) {
        EXPECT_DOUBLE_EQ(double(dm.ImportoRigaFatture(c.prezzo, c.quantita, c.s1, c.s2, c.s3)), double(c.atteso)) << c.nome;
        EXPECT_DOUBLE_EQ(double(dm.ImportoRigaCorrisp(c.prezzo, c.quantita, c.s1, c.s2, c.s3)), double(c.atteso)) << c.nome;
    }
    // Two discounts of 50 compose to 75, and 75 with another 50 to 87.5, which matches the 12.5
    // left of 100 in the table above.
    EXPECT_DOUBLE_EQ(double(ScontoComposto(ScontoComposto(50, 50), 50)), 87.5);

    // The current row of a dataset gets its amount, in edit state.
    plat::MemTable righe;
    // SCONTO3 is declared but never given a value, so the calculation also has to cope with an
    // unset discount.
    for (const char* f : {"PREZZOUNITARIO", "QUANTITAINCIFRE", "SCONTO", "SCONTO2", "SCONTO3", "IMPORTO"})
        righe.addField(QString::fromLatin1(f), plat::FieldType::Double);
    righe.open();
    righe.append();
    righe.fieldByName(QStringLiteral("PREZZOUNITARIO")).setValue(10.0);
    righe.fieldByName(QStringLiteral("QUANTITAINCIFRE")).setValue(3.0);
    righe.fieldByName(QStringLiteral("SCONTO")).setValue(10.0);
    righe.fieldByName(QStringLiteral("SCONTO2")).setValue(5.0);
    righe.post();
    // Makes sure the row is really posted; otherwise the edit state checked after the call could
    // be left over from the append.
    ASSERT_FALSE(righe.isEditing());
    // The row is left in edit state with IMPORTO filled in and not posted, so posting it is up to
    // the caller.
    dm.CalcolaImportoRiga(false, righe);
    EXPECT_TRUE(righe.isEditing());
    EXPECT_DOUBLE_EQ(righe.fieldByName(QStringLiteral("IMPORTO")).asFloat(), 25.65);
}

// The same rows, discount and transport charge go into a sales and a purchase invoice. The two
// differ in the VAT group that receives the charge, and so in their tax and total.
TEST_F(Importi, SalesAndPurchaseInvoiceSlots)
{
    // Discount of 10% on the goods and a transport charge of 50, the same on both headers.
    for (const char* t : {"FATTURE", "FATTURECAR"})
        sql(QStringLiteral("INSERT INTO %1 (ID, PERCSCONTO, SPESETRASPORTO) VALUES (1, 10, 50)").arg(QLatin1String(t)));
    for (const char* t : {"RIGHE", "RIGHEFATTURECAR"}) {
        riga(t, 1, 1, "22", "600");
        riga(t, 1, 2, "10", "200");
        // Same code as the first row though not next to it: both must end in one slot, 600 + 400 =
        // 1000.
        riga(t, 1, 3, "22", "400");
        // A VAT code alone is no data: the row takes no slot.
        riga(t, 1, 4, "4", "NULL");
    }
    plat::ScriptedMessages msg;
    TDataModuleLert& dm = modulo();
    ASSERT_TRUE(dm.CalcolaImportiTotaliFattura(QStringLiteral("1"), true));
    ASSERT_TRUE(dm.CalcolaImportiTotaliFatturaCar(QStringLiteral("1"), true));
    EXPECT_TRUE(msg.texts().isEmpty()) << msg.texts().join(QLatin1Char('|')).toStdString();

    struct Atteso {
        const char* colonna;
        const char* vendita;
        const char* acquisto;
    };
    // After the 10% discount the groups are 900 at 22% and 180 at 10%. Sales add the 50 to the
    // first: 950 and 180, tax 209 + 18 = 227, total 1130 + 227 = 1357. Purchases add it to the
    // second: 900 and 230, tax 198 + 23 = 221, total 1351. TOTALEMERCE is taken before the
    // discount, NETTOMERCE after it and before the charge.
    const Atteso attesi[] = {
        {"CODIVA1", "22", "22"},         {"IMPONIBILE1", "950", "900"},  {"PERCIVA1", "22", "22"},
        {"IMPOSTA1", "209", "198"},      {"ESENZIONE1", "", ""},         {"CODIVA2", "10", "10"},
        {"IMPONIBILE2", "180", "230"},   {"IMPOSTA2", "18", "23"},       {"CODIVA3", "", ""},
        {"IMPONIBILE5", "", ""},         {"TOTALEMERCE", "1200", "1200"}, {"NETTOMERCE", "1080", "1080"},
        {"TOTALEIMPONIBILE", "1130", "1130"}, {"TOTALEIVA", "227", "221"}, {"TOTALEDOCUMENTO", "1357", "1351"},
        {"TOTNETTODAPAGARE", "1357", "1351"},
    };
    for (const Atteso& a : attesi) {
        const QString c = QString::fromLatin1(a.colonna);
        for (const auto& [tabella, atteso] : {std::pair{"FATTURE", a.vendita}, std::pair{"FATTURECAR", a.acquisto}}) {
            const QString v = colonna(tabella, c);
            // An empty expected value means that the column itself must be empty. Comparing
            // numbers would not show this, since an empty text converts to 0 just like a stored
            // zero.
            if (*atteso == 0)
                EXPECT_TRUE(v.isEmpty()) << tabella << "." << a.colonna << " = " << v.toStdString();
            else
                EXPECT_DOUBLE_EQ(v.toDouble(), QString::fromLatin1(atteso).toDouble()) << tabella << "." << a.colonna;
        }
    }
}

// Follows one invoice through both ways of placing the charges, then a second invoice where two
// codes share the highest rate.
TEST_F(Importi, ChargesCodeExemptionTextAndBaseOutsideVat)
{
    // 10% the larger group: the charges go to it, or to 22% by the highest
    // rate; an exempt code writes its description with points for commas.
    sql(QStringLiteral("INSERT INTO FATTURE (ID, SPESEIMBALLO, SPESEBANCARIE, ARROTONDAMENTO, ARTICOLO15A, ARTICOLO15B, "
                       "RITACC, ENASARCO) VALUES (1, 5, 5, 0.01, 100, 30, 20, 2)"));
    riga("RIGHE", 1, 1, "10", "1000");
    riga("RIGHE", 1, 2, "22", "200");
    riga("RIGHE", 1, 3, "81", "50");
    riga("RIGHE", 1, 4, "NULL", "999");  // no VAT code: in no total
    plat::ScriptedMessages msg;
    TDataModuleLert& dm = modulo();
    // With the criterion not yet set, the charges 5 + 5 go to the larger group, so 1000 at 10%
    // becomes 1010. The slots are ordered by amount: 10, then 22, then 81.
    ASSERT_TRUE(dm.CalcolaImportiTotaliFattura(QStringLiteral("1"), true));
    EXPECT_EQ(colonna("FATTURE", QStringLiteral("CODIVA1")), QStringLiteral("10"));
    EXPECT_DOUBLE_EQ(colonna("FATTURE", QStringLiteral("IMPONIBILE1")).toDouble(), 1010);
    EXPECT_DOUBLE_EQ(colonna("FATTURE", QStringLiteral("IMPONIBILE2")).toDouble(), 200);
    EXPECT_EQ(colonna("FATTURE", QStringLiteral("CODIVA3")), QStringLiteral("81"));
    // The comma has become a point and the text is cut after 18 characters. An exempt slot has
    // this text in place of a rate and a tax, so PERCIVA3 and IMPOSTA3 stay empty.
    EXPECT_EQ(colonna("FATTURE", QStringLiteral("ESENZIONE3")), QStringLiteral("N.I. art.8. c.1 le"));
    EXPECT_TRUE(colonna("FATTURE", QStringLiteral("PERCIVA3")).isEmpty());
    EXPECT_TRUE(colonna("FATTURE", QStringLiteral("IMPOSTA3")).isEmpty());
    // 1000 + 200 + 50: the exempt row belongs to the goods, the charges do not.
    EXPECT_DOUBLE_EQ(colonna("FATTURE", QStringLiteral("TOTALEMERCE")).toDouble(), 1250);
    EXPECT_DOUBLE_EQ(colonna("FATTURE", QStringLiteral("TOTALEIVA")).toDouble(), 145);  // 101 + 44
    // 1260 + 145 + 0.01 + 100 - 30, then less 20 and 2.
    EXPECT_DOUBLE_EQ(colonna("FATTURE", QStringLiteral("TOTALEDOCUMENTO")).toDouble(), 1475.01);
    EXPECT_DOUBLE_EQ(colonna("FATTURE", QStringLiteral("TOTNETTODAPAGARE")).toDouble(), 1453.01);

    // Changes the criterion and computes the same invoice again. The 10 now goes to the 22% group,
    // 200 + 10 = 210 with tax 46.2, and the first group must fall back to 1000, so charges do not
    // pile up over repeated runs.
    ASSERT_TRUE(dm.SettaValoreTabX(QStringLiteral("CriterioCodIVASpese"), QStringLiteral("1"), false));
    ASSERT_TRUE(dm.CalcolaImportiTotaliFattura(QStringLiteral("1"), true));
    EXPECT_DOUBLE_EQ(colonna("FATTURE", QStringLiteral("IMPONIBILE1")).toDouble(), 1000);
    EXPECT_DOUBLE_EQ(colonna("FATTURE", QStringLiteral("IMPONIBILE2")).toDouble(), 210);
    EXPECT_DOUBLE_EQ(colonna("FATTURE", QStringLiteral("IMPOSTA2")).toDouble(), 46.2);

    // Two codes of the same highest rate: the charges go to the first of
    // them in the order of the groups (the larger), never to the second.
    sql(QStringLiteral("INSERT INTO CODIVA (CODICE, ALIQUOTA) VALUES (23, 22)"));
    // The criterion set above still holds for this invoice: its charge goes by rate, not to the
    // larger 10% group.
    sql(QStringLiteral("INSERT INTO FATTURE (ID, SPESETRASPORTO) VALUES (2, 10)"));
    riga("RIGHE", 2, 1, "10", "1000");
    riga("RIGHE", 2, 2, "23", "300");
    riga("RIGHE", 2, 3, "22", "200");
    // Code 23 comes before 22 because its group is larger, 300 against 200, though its row
    // precedes too. It takes the charge of 10 and becomes 310.
    ASSERT_TRUE(modulo().CalcolaImportiTotaliFattura(QStringLiteral("2"), true));
    EXPECT_EQ(colonna("FATTURE", QStringLiteral("CODIVA2"), 2), QStringLiteral("23"));
    EXPECT_DOUBLE_EQ(colonna("FATTURE", QStringLiteral("IMPONIBILE2"), 2).toDouble(), 310);
    EXPECT_DOUBLE_EQ(colonna("FATTURE", QStringLiteral("IMPONIBILE3"), 2).toDouble(), 200);
    EXPECT_DOUBLE_EQ(colonna("FATTURE", QStringLiteral("IMPONIBILE1"), 2).toDouble(), 1000);
}

// A kit is a head row, its component rows and a closing row, recognised by their descriptions.
// Adding up every row would count its price twice, so each case states the taxable amount that
// must remain, on sales and on purchases alike.
TEST_F(Importi, InvoiceTotalsCountAKitGroupOnce)
{
    // Rows of each invoice as description and VAT code ("NULL": none) with
    // their amount; every invoice has one and the same kit.
    struct Riga {
        const char *descrizione, *codiva, *importo;
    };
    // In the first case the components 12 + 18 repeat the head's 30, so 30 counts once. In the
    // second the components add up to 30 but the head says 25, and the head wins. In the third
    // neither head nor components have a VAT code, so only the ordinary row of 100 is left.
    struct Caso {
        const char* nome;
        std::vector<Riga> righe;
        double imponibile;
    } casi[] = {
        {"components sharing the kit price: 30, not 60",
         {{"<**KIT05          *   **>1", "22", "30"}, {"Comp. 1", "22", "12"}, {"Comp. 2", "22", "18"}, {"<*>", "NULL", "NULL"}},
         30},
        {"the plant with its price: the head alone",
         {{"***KIT05          *0  ###1", "22", "25"}, {"Comp. 1", "22", "10"}, {"Comp. 2", "22", "20"}, {"***", "NULL", "NULL"}},
         25},
        {"components carried without a VAT code add nothing",
         {{"Riga", "22", "100"},
          {"***KIT05          *0  ***1", "NULL", "NULL"},
          {"Comp. 1", "NULL", "40"},
          {"Comp. 2", "NULL", "40"},
          {"***", "NULL", "NULL"}},
         100},
    };
    plat::ScriptedMessages msg;
    int id = 0;
    for (const Caso& c : casi) {
        ++id;
        for (const auto& [testata, righe] : {std::pair{"FATTURE", "RIGHE"}, std::pair{"FATTURECAR", "RIGHEFATTURECAR"}}) {
            sql(QStringLiteral("INSERT INTO %1 (ID) VALUES (%2)").arg(QLatin1String(testata)).arg(id));
            int n = 0;
            for (const Riga& r : c.righe) {
                // The row is stored first and its description set after, because riga does not
                // write that column. The raw "NULL" of the closing rows becomes a real null.
                riga(righe, id, ++n, r.codiva, r.importo);
                sql(QStringLiteral("UPDATE %1 SET DESCRIZIONE = '%2' WHERE CODICEFATTURA = %3 AND NRIGA = %4")
                        .arg(QLatin1String(righe), QLatin1String(r.descrizione))
                        .arg(id)
                        .arg(n));
            }
        }
        TDataModuleLert& dm = modulo();
        ASSERT_TRUE(dm.CalcolaImportiTotaliFattura(QString::number(id), true)) << c.nome;
        ASSERT_TRUE(dm.CalcolaImportiTotaliFatturaCar(QString::number(id), true)) << c.nome;
        for (const char* testata : {"FATTURE", "FATTURECAR"}) {
            EXPECT_DOUBLE_EQ(colonna(testata, QStringLiteral("TOTALEIMPONIBILE"), id).toDouble(), c.imponibile)
                << testata << ": " << c.nome;
            EXPECT_DOUBLE_EQ(colonna(testata, QStringLiteral("TOTALEMERCE"), id).toDouble(), c.imponibile)
                << testata << ": " << c.nome;
            // The counted rows all carry code 22, so the tax is 22% of the taxable amount: 6.60,
            // 5.50 and 22.
            EXPECT_DOUBLE_EQ(colonna(testata, QStringLiteral("IMPOSTA1"), id).toDouble(), c.imponibile * 0.22)
                << testata << ": " << c.nome;
            // A second slot would mean that a row without a code, or a component, had opened a
            // group of its own.
            EXPECT_TRUE(colonna(testata, QStringLiteral("CODIVA2"), id).isEmpty()) << testata << ": " << c.nome;
        }
    }
    EXPECT_TRUE(msg.texts().isEmpty()) << msg.texts().join(QLatin1Char('|')).toStdString();
}

// SommaEsenteContata adds up the rows of one VAT code with the same kit rule as the invoice
// totals: 20 outside the kit plus 60 for its head, leaving out the components 35 + 25.
TEST_F(Importi, StampSumCountsTheExemptRowsOfAKitOnce)
{
    // Exempt components sharing the kit price of 60 under their head, and
    // 20 outside the kit: 80, not 140; a row of another code stays out.
    sql(QStringLiteral("INSERT INTO FATTURE (ID) VALUES (1)"));
    riga("RIGHE", 1, 1, "81", "20");
    riga("RIGHE", 1, 2, "81", "60");
    riga("RIGHE", 1, 3, "81", "35");
    riga("RIGHE", 1, 4, "81", "25");
    riga("RIGHE", 1, 5, "NULL", "NULL");
    riga("RIGHE", 1, 6, "22", "500");
    // These updates select by row number alone, which works only while the table holds a single
    // document.
    sql(QStringLiteral("UPDATE RIGHE SET DESCRIZIONE = '<**KIT05          *   **>1' WHERE NRIGA = 2"));
    sql(QStringLiteral("UPDATE RIGHE SET DESCRIZIONE = '<*>' WHERE NRIGA = 5"));
    TTabXForm* ctx = modulo().Contesto();
    const auto somma = [&](const char* codice) {
        return SommaEsenteContata(ctx->IBDatabase1, ctx->IBTransaction1, QStringLiteral("RIGHE"),
                                  QStringLiteral("CODICEFATTURA"), 1, QLatin1String(codice));
    };
    EXPECT_DOUBLE_EQ(somma("81"), 80);
    // Blanks around the code and a leading zero do not matter: this is the same code 81. An empty
    // code, or one that no row has, gives 0.
    EXPECT_DOUBLE_EQ(somma(" 081 "), 80);
    EXPECT_DOUBLE_EQ(somma(""), 0);
    EXPECT_DOUBLE_EQ(somma("4"), 0);
}

// Covers both ends of the five VAT slots: an invoice whose only row has no code fills none, and
// one with six codes cannot be stored at all.
TEST_F(Importi, InvoicesWithoutCodesOrWithTooMany)
{
    // The old TOTALEMERCE of 99 here, and the 77 and 66 of the next invoice, tell an overwritten
    // header from an untouched one.
    sql(QStringLiteral("INSERT INTO FATTURE (ID, SPESETRASPORTO, ARROTONDAMENTO, TOTALEMERCE) VALUES (1, 50, -0.02, 99)"));
    sql(QStringLiteral("INSERT INTO FATTURE (ID, TOTALEMERCE, IMPONIBILE1) VALUES (2, 77, 66)"));
    riga("RIGHE", 1, 1, "NULL", "100");
    // Six different codes, 101 to 106, one more than the header has slots for.
    for (int k = 1; k <= 6; ++k) {
        sql(QStringLiteral("INSERT INTO CODIVA (CODICE, ALIQUOTA) VALUES (%1, %1)").arg(100 + k));
        riga("RIGHE", 2, k, QByteArray::number(100 + k).constData(), "10");
    }
    plat::ScriptedMessages msg;
    TDataModuleLert& dm = modulo();
    ASSERT_TRUE(dm.CalcolaImportiTotaliFattura(QStringLiteral("1"), true));
    for (int k = 1; k <= 5; ++k)
        for (const char* c : {"IMPONIBILE", "CODIVA", "PERCIVA", "IMPOSTA", "ESENZIONE"})
            EXPECT_TRUE(colonna("FATTURE", QString::fromLatin1(c) + QString::number(k)).isEmpty()) << c << k;
    // Without a VAT group the row of 100 counts for nothing and the transport charge of 50 has
    // nowhere to go. Only the rounding of -0.02 reaches the total.
    EXPECT_DOUBLE_EQ(colonna("FATTURE", QStringLiteral("TOTALEMERCE")).toDouble(), 0);
    EXPECT_DOUBLE_EQ(colonna("FATTURE", QStringLiteral("TOTALEDOCUMENTO")).toDouble(), -0.02);

    // The sixth code makes the calculation fail with a message and before it writes anything: the
    // header keeps its old 77 and 66.
    EXPECT_FALSE(dm.CalcolaImportiTotaliFattura(QStringLiteral("2"), true));
    EXPECT_EQ(msg.texts().last(), QStringLiteral("Superato il numero massimo di codici IVA gestibili"));
    EXPECT_EQ(msg.shown().back().type, plat::MsgType::Error);
    EXPECT_DOUBLE_EQ(colonna("FATTURE", QStringLiteral("TOTALEMERCE"), 2).toDouble(), 77);
    EXPECT_DOUBLE_EQ(colonna("FATTURE", QStringLiteral("IMPONIBILE1"), 2).toDouble(), 66);
}

// A writer's header columns go into the totals' own update, a column the
// totals write keeping the totals' value; the totals count the header as
// the writer says it keeps them: a withholding bound with more decimals
// than its column keeps, given as the column rounds it, and one that fits,
// on a sales and a purchase invoice; counted again from what is stored,
// nothing moves. Two writers one after the other naming the same columns in
// another order: each one's values in their own columns.
TEST_F(Importi, TotalsWrittenWithTheWritersColumnsCountThemAsTheHeaderKeepsThem)
{
    for (const char* t : {"FATTURE", "FATTURECAR"})
        sql(QStringLiteral("INSERT INTO %1 (ID, SPESETRASPORTO) VALUES (1, 50)").arg(QLatin1String(t)));
    // Two VAT groups are needed: the expression below joins the columns of both, and in SQL one
    // null would make the whole text null.
    for (const char* t : {"RIGHE", "RIGHEFATTURECAR"}) {
        riga(t, 1, 1, "22", "600");
        riga(t, 1, 2, "10", "200");
    }
    TDataModuleLert& dm = modulo();
    plat::ScriptedMessages msg;
    // Joins the columns into one text, so that two runs compare in a single step. The sections
    // taken below count from 0: 4 is TOTNETTODAPAGARE and 6 is MOSTRAINVALUTA, so a column added
    // or moved here means changing those numbers.
    const QString totali = QStringLiteral("IMPONIBILE1 || '|' || IMPOSTA1 || '|' || IMPONIBILE2 || '|' || TOTALEDOCUMENTO "
                                          "|| '|' || TOTNETTODAPAGARE || '|' || RITACC || '|' || MOSTRAINVALUTA");
    for (const bool acquisto : {false, true}) {
        const char* testata = acquisto ? "FATTURECAR" : "FATTURE";
        for (const double ritenuta : {1.235, 1.5}) {
            SCOPED_TRACE(std::string(testata) + " " + std::to_string(ritenuta));
            plat::Transaction& tr = dm.Contesto()->IBTransaction1;
            // What a writer hands over: Colonne are the columns to store in the same update,
            // Testata answers for a header column by name, and Somme holds the sums of the rows.
            TDataModuleLert::TDatiTotaliFattura dati;
            dati.Colonne = {{QStringLiteral("RITACC"), ritenuta},
                            {QStringLiteral("MOSTRAINVALUTA"), QStringLiteral("1")},
                            {QStringLiteral("TOTNETTODAPAGARE"), 999.0}};
            // Gives the withholding as the header will hold it, so 1.235 is answered as 1.24 while
            // Colonne passes the unrounded value. If the total were reckoned with 1.235, the later
            // run from the stored header could differ by a cent. Columns it does not know get an
            // invalid QVariant.
            dati.Testata = [ritenuta](const QString& c) {
                if (c == QLatin1String("RITACC")) return QVariant(std::round(ritenuta * 100) / 100);
                return c == QLatin1String("SPESETRASPORTO") ? QVariant(50.0) : QVariant();
            };
            // The sums come from the rows already stored, so both ways of calculating start from
            // the same figures.
            for (const TRigaContataArchivio& r :
                 RigheContateInArchivio(dm.Contesto()->IBDatabase1, tr,
                                        acquisto ? QStringLiteral("RIGHEFATTURECAR") : QStringLiteral("RIGHE"),
                                        QStringLiteral("CODICEFATTURA"), 1))
                dati.Somme.Aggiungi(r);
            ASSERT_TRUE(acquisto ? dm.CalcolaImportiTotaliFatturaCarInTransazione(QStringLiteral("1"), true, nullptr, &dati)
                                 : dm.CalcolaImportiTotaliFatturaInTransazione(QStringLiteral("1"), true, nullptr, &dati))
                << msg.texts().join(QLatin1Char('|')).toStdString();
            const QString scritti = colonna(testata, totali);
            EXPECT_EQ(scritti.section(QLatin1Char('|'), 6), QStringLiteral("1"));
            // The 999 offered by the writer must give way to the total to pay that the calculation
            // finds.
            EXPECT_NE(scritti.section(QLatin1Char('|'), 4, 4).toDouble(), 999.0);
            // Counted again from the stored header, nothing moves.
            ASSERT_TRUE(acquisto ? dm.CalcolaImportiTotaliFatturaCar(QStringLiteral("1"), true)
                                 : dm.CalcolaImportiTotaliFattura(QStringLiteral("1"), true));
            // This second run gets no writer's values and reads the header itself; an equal text
            // shows that the two ways agree.
            EXPECT_EQ(colonna(testata, totali), scritti);
        }
    }
    double ritenuta = 0;
    TDataModuleLert::TDatiTotaliFattura dati;
    // Captures by reference, unlike the callback above, so it answers with the value set in each
    // turn of the loop. The variable has to live as long as the callback is used.
    dati.Testata = [&ritenuta](const QString& c) {
        if (c == QLatin1String("RITACC")) return QVariant(ritenuta);
        return c == QLatin1String("SPESETRASPORTO") ? QVariant(50.0) : QVariant();
    };
    for (const TRigaContataArchivio& r : RigheContateInArchivio(dm.Contesto()->IBDatabase1, dm.Contesto()->IBTransaction1,
                                                                QStringLiteral("RIGHE"), QStringLiteral("CODICEFATTURA"), 1))
        dati.Somme.Aggiungi(r);
    // The first turn stores 3 and "1", the second 2 and "0" with the columns swapped. The values
    // differ within each turn, so one bound by the position it had in the earlier statement would
    // land in the wrong column and be noticed.
    for (const bool scambiate : {false, true}) {
        SCOPED_TRACE(scambiate);
        ritenuta = scambiate ? 2 : 3;
        dati.Colonne = {{QStringLiteral("RITACC"), ritenuta},
                        {QStringLiteral("MOSTRAINVALUTA"), scambiate ? QStringLiteral("0") : QStringLiteral("1")}};
        if (scambiate) std::swap(dati.Colonne[0], dati.Colonne[1]);
        ASSERT_TRUE(dm.CalcolaImportiTotaliFatturaInTransazione(QStringLiteral("1"), true, nullptr, &dati));
        const QString scritti = colonna("FATTURE", QStringLiteral("RITACC || '|' || MOSTRAINVALUTA"));
        EXPECT_DOUBLE_EQ(scritti.section(QLatin1Char('|'), 0, 0).toDouble(), ritenuta);
        EXPECT_EQ(scritti.section(QLatin1Char('|'), 1), scambiate ? QStringLiteral("0") : QStringLiteral("1"));
    }
    EXPECT_TRUE(msg.texts().isEmpty()) << msg.texts().join(QLatin1Char('|')).toStdString();
}

// A failed update of the totals is rolled back and recorded with every
// value by its name: the totals' own, a writer's columns but those the
// totals write (its total to pay gives way to theirs), the key last.
TEST_F(Importi, FailedTotalsUpdateIsRolledBackAndRecorded)
{
    sql(QStringLiteral("INSERT INTO FATTURE (ID, TOTALEMERCE) VALUES (1, 5)"));
    riga("RIGHE", 1, 1, "22", "100");
    // The trigger makes the database refuse every update of FATTURE, so the calculation itself
    // succeeds and only its final write fails.
    sql(QStringLiteral("CREATE EXCEPTION E_BLOCCO 'Fattura bloccata'"));
    sql(QStringLiteral("CREATE TRIGGER T_BLOCCO FOR FATTURE BEFORE UPDATE AS BEGIN EXCEPTION E_BLOCCO; END"));
    TDataModuleLert& dm = modulo();
    TDataModuleLert::TDatiTotaliFattura dati;
    dati.Colonne = {{QStringLiteral("RITACC"), 1.5},
                    {QStringLiteral("TOTNETTODAPAGARE"), 999.0},
                    {QStringLiteral("MOSTRAINVALUTA"), QStringLiteral("1")}};
    dati.Testata = [](const QString& c) { return c == QLatin1String("RITACC") ? QVariant(1.5) : QVariant(); };
    // Matches the stored row of 100 at code 22, so both cases share the same figures for the VAT
    // slot.
    dati.Somme.Aggiungi(22, 100);
    struct Caso {
        const TDataModuleLert::TDatiTotaliFattura* dati;
        QStringList righe;   // the values' lines recorded, in order
    };
    const QStringList totali{"-- :IMPONIBILE1 = 100", "-- :CODIVA1 = 22", "-- :PERCIVA1 = 22", "-- :IMPOSTA1 = 22"};
    // Without a writer the total to pay is 100 + 22 = 122. With one, the withholding of 1.5 brings
    // it to 120.5, and the offered 999 appears nowhere. The numbers are recorded with a decimal
    // comma.
    const std::vector<Caso> casi{
        {nullptr, totali + QStringList{"-- :TOTNETTODAPAGARE = 122", "-- :ID = 1"}},
        {&dati, totali + QStringList{"-- :TOTNETTODAPAGARE = 120,5", "-- :RITACC = 1,5", "-- :MOSTRAINVALUTA = 1",
                                     "-- :ID = 1"}},
    };
    const QString errori = QDir(warf::CartellaErroreSql()).filePath(QStringLiteral("Errore.sql"));
    for (const Caso& c : casi) {
        SCOPED_TRACE(c.dati ? "the writer's values" : "read from the archive");
        // Starts each case without an earlier record; otherwise lines of the first case could be
        // read in the second.
        QFile::remove(errori);
        // Created anew in each turn, so the count of exactly one message belongs to this case
        // alone.
        plat::ScriptedMessages msg;
        EXPECT_FALSE(dm.CalcolaImportiTotaliFatturaInTransazione(QStringLiteral("1"), true, nullptr, c.dati));
        ASSERT_EQ(msg.shown().size(), 1u);
        EXPECT_TRUE(msg.texts().first().startsWith(
            QStringLiteral("Errore interno durante il calcolo degli imponibili e delle imposte\n\n")));
        QFile f(errori);
        ASSERT_TRUE(f.open(QIODevice::ReadOnly));
        // The statement is expected on the first line and the values on the ones after it, which
        // is why the count below subtracts one.
        const QStringList linee = QString::fromUtf8(f.readAll()).split(QLatin1Char('\n'), Qt::SkipEmptyParts);
        ASSERT_FALSE(linee.isEmpty());
        EXPECT_TRUE(linee.first().startsWith(QStringLiteral("UPDATE FATTURE SET IMPONIBILE1 = :IMPONIBILE1")));
        // One line for each mark of the text, and those of the values that
        // tell the columns apart in the order the text names them.
        EXPECT_EQ(linee.size() - 1, linee.first().count(QLatin1Char(':')));
        // Keeps the file's own order and skips the value lines not listed in the case. The joined
        // comparison then fails on a missing line, a repeated one or a changed order.
        QStringList attese;
        for (const QString& l : linee)
            if (c.righe.contains(l)) attese << l;
        EXPECT_EQ(attese.join(QLatin1Char('\n')), c.righe.join(QLatin1Char('\n')));
        // The old value is still there, so nothing of the failed update was kept.
        EXPECT_DOUBLE_EQ(colonna("FATTURE", QStringLiteral("TOTALEMERCE")).toDouble(), 5);
        EXPECT_TRUE(dm.Contesto()->IBTransaction1.inTransaction()) << "rolled back keeping the transaction open";
    }
}

// The receipt total adds up rounded VAT-inclusive prices: each piece is rounded to cents first,
// then multiplied by the quantity. TOTALEIMPONIBILE comes from the stored row amounts instead.
TEST_F(Importi, ReceiptTotalsRowByRowAsTheFiscalReceiptCharges)
{
    sql(QStringLiteral("INSERT INTO CORRISP (ID) VALUES (1)"));
    sql(QStringLiteral("INSERT INTO CORRISP (ID) VALUES (2)"));
    // A return row: VAT-inclusive price from the absolute value, negated.
    sql(QStringLiteral("INSERT INTO RCORRISP (CODICEDOCUMENTO, NRIGA, CODIVA, IMPORTO, PREZZOUNITARIO, QUANTITAINCIFRE) "
                       "VALUES (1, 1, 22, -10, -5, 2)"));
    // 19.99 less 10% and 5%, with 10%: 18.7993... per piece, 18.80, three 56.40.
    sql(QStringLiteral("INSERT INTO RCORRISP (CODICEDOCUMENTO, NRIGA, CODIVA, IMPORTO, PREZZOUNITARIO, QUANTITAINCIFRE, "
                       "SCONTO, SCONTO2) VALUES (1, 2, 10, 51.27, 19.99, 3, 10, 5)"));
    sql(QStringLiteral("INSERT INTO RCORRISP (CODICEDOCUMENTO, NRIGA, CODIVA, IMPORTO, PREZZOUNITARIO, QUANTITAINCIFRE) "
                       "VALUES (1, 3, NULL, 500, 500, 1)"));
    // 2 x 48,68 + 24,28, where the VAT of the rate on 99,70 would give 121,63.
    sql(QStringLiteral("INSERT INTO RCORRISP (CODICEDOCUMENTO, NRIGA, CODIVA, IMPORTO, PREZZOUNITARIO, QUANTITAINCIFRE) "
                       "VALUES (2, 1, 22, 79.80, 39.90, 2)"));
    sql(QStringLiteral("INSERT INTO RCORRISP (CODICEDOCUMENTO, NRIGA, CODIVA, IMPORTO, PREZZOUNITARIO, QUANTITAINCIFRE) "
                       "VALUES (2, 2, 22, 19.90, 19.90, 1)"));
    plat::ScriptedMessages msg;
    TDataModuleLert& dm = modulo();
    ASSERT_TRUE(dm.CalcolaTotIvatoCorrisp(QStringLiteral("1"), true));
    // The return is 5 x 1.22 = 6.10 a piece, 12.20 for two, taken away from the 56.40 of the
    // second row. The row of 500 has no VAT code and is left out.
    EXPECT_DOUBLE_EQ(numero(QStringLiteral("SELECT TOTALEIVATO FROM CORRISP WHERE ID = 1")), -12.2 + 56.4);
    // -10 + 51.27, again without the row that has no code.
    EXPECT_DOUBLE_EQ(numero(QStringLiteral("SELECT TOTALEIMPONIBILE FROM CORRISP WHERE ID = 1")), 41.27);
    ASSERT_TRUE(dm.CalcolaTotIvatoCorrisp(QStringLiteral("2"), true));
    EXPECT_DOUBLE_EQ(numero(QStringLiteral("SELECT TOTALEIMPONIBILE FROM CORRISP WHERE ID = 2")), 99.70);
    // 39.90 x 1.22 = 48.678 rounds to 48.68 and 19.90 x 1.22 = 24.278 to 24.28, so 97.36 + 24.28 =
    // 121.64, one cent above the tax on the whole.
    EXPECT_DOUBLE_EQ(numero(QStringLiteral("SELECT TOTALEIVATO FROM CORRISP WHERE ID = 2")), 121.64);
    EXPECT_TRUE(msg.texts().isEmpty());
}

// The total to pay of an order is returned, not stored. Its charges bear the highest rate found
// among the rows.
TEST_F(Importi, OrderTotalToPayTaxesChargesAtTheHighestRate)
{
    sql(QStringLiteral("INSERT INTO ORDC (ID, SPESETRASPORTO) VALUES (1, 10)"));
    riga("RIGHEORDC", 1, 1, "22", "100");
    riga("RIGHEORDC", 1, 2, "4", "100");
    sql(QStringLiteral("INSERT INTO ORDF (ID, SPESETRASPORTO, SPESEIMBALLO) VALUES (1, 10, 5)"));
    sql(QStringLiteral("INSERT INTO ORDF (ID) VALUES (2)"));
    riga("RIGHEORDF", 2, 1, "NULL", "100");  // no code: rate 0
    riga("RIGHEORDF", 2, 2, "999", "50");    // unknown code: rate 0
    TDataModuleLert& dm = modulo();
    // 100 at 22% is 122, 100 at 4% is 104, and the transport of 10 at the higher rate is 12.20.
    EXPECT_DOUBLE_EQ(double(dm.CalcolaTotaleDaPagareOrdC(QStringLiteral("1"))), 238.2);
    // An order without rows has no rate to apply, so its charges 10 + 5 stay as they are.
    EXPECT_DOUBLE_EQ(double(dm.CalcolaTotaleDaPagareOrdF(QStringLiteral("1"))), 15);
    EXPECT_DOUBLE_EQ(double(dm.CalcolaTotaleDaPagareOrdF(QStringLiteral("2"))), 150);
    // An order that does not exist counts as 0 rather than as an error.
    EXPECT_DOUBLE_EQ(double(dm.CalcolaTotaleDaPagareOrdC(QStringLiteral("77"))), 0);
}

// A row with no amount counts by its other data: a note alone makes it
// count, its rate taxing the charges; blanks are no data.
TEST_F(Importi, TotalToPayCountsARowWithANoteAlone)
{
    // The note and the quantity are SQL expressions put into the UPDATE as they stand, hence the
    // quotes inside the text and the tab and line feed built with ASCII_CHAR. The first row is
    // worth 104 in every case; only the rate on the charge of 10 changes, giving 116.20 when the
    // second row counts and 114.40 when it does not. A quantity of 0 is data, a null is not.
    struct Caso {
        const char* nota;
        const char* quantita;
        double totale;
    } casi[] = {
        {"'Solo una nota'", "NULL", 100 * 1.04 + 10 * 1.22},
        {"'  ' || ASCII_CHAR(9) || ASCII_CHAR(10)", "NULL", 100 * 1.04 + 10 * 1.04},
        {"NULL", "NULL", 100 * 1.04 + 10 * 1.04},
        {"NULL", "0", 100 * 1.04 + 10 * 1.22},
    };
    // Each case gets a document of its own, so the rows of earlier cases stay out of its total.
    int id = 10;
    for (const Caso& c : casi) {
        SCOPED_TRACE(c.nota);
        sql(QStringLiteral("INSERT INTO DDT (ID, SPESETRASPORTO) VALUES (%1, 10)").arg(id));
        riga("RIGHEDDT", id, 1, "4", "100");
        riga("RIGHEDDT", id, 2, "22", "NULL");
        sql(QStringLiteral("UPDATE RIGHEDDT SET NOTE = %1, QUANTITAINCIFRE = %2 WHERE CODICEDOCUMENTO = %3 AND NRIGA = 2")
                .arg(QLatin1String(c.nota), QLatin1String(c.quantita))
                .arg(id));
        EXPECT_NEAR(double(modulo().CalcolaTotaleDaPagareDDT(QString::number(id))), c.totale, 1e-9);
        ++id;
    }
}

// The kit rule of the invoices holds for the total to pay as well, here on a DDT.
TEST_F(Importi, TotalToPayCountsAKitOnce)
{
    // A kit whose components share its price of 20, the head keeping it too:
    // 100 at 4% and 20 at 22%, the transport at 22%.
    sql(QStringLiteral("INSERT INTO DDT (ID, SPESETRASPORTO) VALUES (5, 10)"));
    riga("RIGHEDDT", 5, 1, "4", "100");
    riga("RIGHEDDT", 5, 2, "22", "20");
    riga("RIGHEDDT", 5, 3, "22", "12");
    riga("RIGHEDDT", 5, 4, "22", "8");
    riga("RIGHEDDT", 5, 5, "NULL", "NULL");
    sql(QStringLiteral("UPDATE RIGHEDDT SET DESCRIZIONE = '<**KIT05          *   **>1' WHERE NRIGA = 2"));
    sql(QStringLiteral("UPDATE RIGHEDDT SET DESCRIZIONE = '<*>' WHERE NRIGA = 5"));
    // 100 x 1.04 = 104, the kit 20 x 1.22 = 24.40 and the transport 10 x 1.22 = 12.20. With the
    // components counted too, the kit part would double to 48.80.
    EXPECT_DOUBLE_EQ(double(modulo().CalcolaTotaleDaPagareDDT(QStringLiteral("5"))), 104 + 24.4 + 12.2);
}

// Looks up what a payment term, a customer or an agent contributes to a document. A code that
// finds nothing, or a null charge, gives 0.
TEST_F(Importi, DiscountsChargesAndCommissionProposed)
{
    sql(QStringLiteral("INSERT INTO PAGAMENT (CODICE, NUMERORATE, SPESEBANCARIE, PERCSCONTOSULPAGAMENTO) VALUES (1, 1, NULL, 2)"));
    sql(QStringLiteral("INSERT INTO PAGAMENT (CODICE, NUMERORATE, SPESEBANCARIE, PERCSCONTOSULPAGAMENTO) VALUES (3, 3, 2.5, 0.01)"));
    sql(QStringLiteral("INSERT INTO CLIENTI (CODICE, PERCSCONTO) VALUES ('C1', 5)"));
    sql(QStringLiteral("INSERT INTO AGENTI (CODICE, PROVVIGIONE) VALUES ('A1', 7.5)"));
    TDataModuleLert& dm = modulo();
    // The charge is per instalment: 3 x 2.5 = 7.5.
    EXPECT_DOUBLE_EQ(double(dm.CalcolaSpeseBancarie(QStringLiteral("3"))), 7.5);
    EXPECT_DOUBLE_EQ(double(dm.CalcolaSpeseBancarie(QStringLiteral("1"))), 0);
    EXPECT_DOUBLE_EQ(double(dm.CalcolaSpeseBancarie(QStringLiteral("9"))), 0);
    // The customer's 5% and the payment's 2% compose: 0.95 x 0.98 = 0.931, a discount of 6.9 and
    // not 7. With the 0.01 of term 3 the product gives 5.0095, which is expected back as 5.
    EXPECT_DOUBLE_EQ(double(dm.CalcolaScontoPagamentoCliente(QStringLiteral("1"), QStringLiteral("C1"), false)), 6.9);
    EXPECT_DOUBLE_EQ(double(dm.CalcolaScontoPagamentoCliente(QStringLiteral("3"), QStringLiteral("C1"), false)), 5);
    // Payment terms are keyed by whole numbers: a stored code that is no
    // such number names none (no charges, no payment discount).
    const struct {
        // "03" is still the number 3 and finds its term. The others find none, the long one being
        // beyond the 32-bit integers, so the charges are 0 and the customer's own 5 is all that
        // remains of the discount.
        const char* pagamento;
        double spese, sconto;
    } codici[] = {{"03", 7.5, 5}, {"RD", 0, 5}, {"1a", 0, 5}, {"-1", 0, 5}, {"9999999999", 0, 5}, {" ", 0, 5}};
    for (const auto& c : codici) {
        EXPECT_DOUBLE_EQ(double(dm.CalcolaSpeseBancarie(QLatin1String(c.pagamento))), c.spese) << c.pagamento;
        EXPECT_DOUBLE_EQ(double(dm.CalcolaScontoPagamentoCliente(QLatin1String(c.pagamento), QStringLiteral("C1"), false)),
                         c.sconto)
            << c.pagamento;
    }
    EXPECT_DOUBLE_EQ(double(dm.CalcolaScontoPagamentoCliente(QString(), QString(), false)), 0);
    EXPECT_DOUBLE_EQ(double(dm.PercProvvigioneBaseAgente(QStringLiteral("A1"))), 7.5);
    EXPECT_DOUBLE_EQ(double(dm.PercProvvigioneBaseAgente(QStringLiteral("A9"))), 0);

    // "ScontiDaClienteFattura": 0 (or unreadable) not on credit notes, 1
    // never, anything else always.
    struct Caso {
        const char* impostazione;
        bool notaCredito;
        double atteso;
    };
    const Caso casi[] = {{"", false, 5}, {"", true, 0}, {"x", true, 0}, {"1", false, 0}, {"2", true, 5}};
    for (const Caso& c : casi) {
        ASSERT_TRUE(dm.SettaValoreTabX(QStringLiteral("ScontiDaClienteFattura"), QLatin1String(c.impostazione), false));
        // The setting is written again before each case because the one before would otherwise
        // stay in force.
        EXPECT_DOUBLE_EQ(double(dm.DecodificaScontoCliente(QStringLiteral("C1"), c.notaCredito)), c.atteso)
            << c.impostazione << c.notaCredito;
    }
    // The last setting, "2", grants the discount everywhere, so this 0 comes from the unknown
    // customer alone.
    EXPECT_DOUBLE_EQ(double(dm.DecodificaScontoCliente(QStringLiteral("C9"), false)), 0);
}
