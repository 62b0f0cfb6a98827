/*
 * Checks the amounts behind a document's totals, from one row up to the sums. For the row it
 * covers the decimals by date, the prices with and without VAT, and whether a row in a kit group
 * counts at all. For the sums it covers the amounts by VAT code and the charges added to them.
 * Worked cases fix the expected figures, while the kit places and the exact sum also run on
 * pseudo-random data with fixed seeds, so a failure repeats. There the rule is that a local change
 * must give the same answer as a full recount.
 */
#include <gtest/gtest.h>

#include <optional>
#include <random>

#include <QSet>
#include <QStringList>

#include "documents/core/rows/ImportiRighe.h"
#include "documents/core/rows/RigheContateArchivio.h"
#include "framework/util/Testo.h"

using namespace warf;

TEST(DecimaliPerData, ByDocumentDate)
{
    struct Caso {
        QDate inizio, documento;
        int attesi;
    } casi[] = {
        {QDate(2024, 7, 1), QDate(2024, 6, 30), 3},  // before the start: row decimals
        {QDate(2024, 7, 1), QDate(2024, 7, 1), 2},   // on the start day: totals decimals
        {QDate(2024, 7, 1), QDate(2025, 1, 1), 2},
        {QDate(), QDate(2020, 1, 1), 2},             // no start date: always the totals decimals
    };
    for (const Caso& c : casi)
        EXPECT_EQ(DecimaliPerData(3, 2, c.inizio, c.documento), c.attesi) << c.documento.toString().toStdString();
}

TEST(DecimaliPerData, RowAmountRoundedByDate)
{
    // 0,125 x 3 with 3 row decimals, rounding from 01/07/2024 to 2 decimals.
    const long double grezzo = 0.125L * 3;
    EXPECT_DOUBLE_EQ(Arrotonda(DecimaliPerData(3, 2, QDate(2024, 7, 1), QDate(2024, 6, 30)), grezzo), 0.375);
    // 0.375 is exact in binary, so this is a true half and it goes up to 0.38.
    EXPECT_DOUBLE_EQ(Arrotonda(DecimaliPerData(3, 2, QDate(2024, 7, 1), QDate(2024, 7, 1)), grezzo), 0.38);
}

TEST(TotaliDaGruppi, ChargesGoToTheLowestRateGroupThatHoldsAnAmount)
{
    // A group is its amount, rate and quantity, with a fourth value of true for rows without a
    // rate. In the first case 200 at 22 and 100 at 4 make 244 + 104 = 348; the transport of 20
    // takes the 4 rate, 20.80, so the document comes to 368.80. Imponibile and TotaleIvato stay
    // without the charges. With no groups at all the charges are dropped and the document total is
    // 0.
    struct Caso {
        const char* nome;
        std::vector<TGruppoIva> gruppi;
        double trasporto, imballo;
        double imponibile, ivato, documento, quantita;
    } casi[] = {
        {"two rates with transport", {{200, 22, 2}, {100, 4, 1}}, 20, 0, 300, 348.0, 368.8, 3},
        {"transport and packing on one rate", {{100, 22, 1}}, 10, 5, 100, 122.0, 140.3, 1},
        {"rows without a rate holding an amount take them at 0", {{100, 22, 1}, {50, 0, 4, true}}, 10, 0, 150, 172.0,
         182.0, 5},
        {"a group of text rows holds nothing: the charges keep the VAT", {{100, 22, 1}, {0, 0, 0, true}}, 10, 0, 100,
         122.0, 134.2, 1},
        {"a rate group holding nothing after one that does", {{100, 22, 1}, {0, 4, 2}}, 10, 0, 100, 122.0, 134.2, 3},
        {"no group holds an amount: the last one with a rate", {{0, 22, 1}, {0, 0, 0, true}}, 10, 0, 0, 0, 12.2, 1},
        {"only text rows", {{0, 0, 0, true}}, 10, 0, 0, 0, 10, 0},
        {"no rows: the charges have no group to go to", {}, 20, 0, 0, 0, 0, 0},
    };
    for (const Caso& c : casi) {
        const TTotaliDocumento t = TotaliDaGruppi(c.gruppi, c.trasporto, c.imballo);
        EXPECT_NEAR(t.Imponibile, c.imponibile, 1e-9) << c.nome;
        EXPECT_NEAR(t.TotaleIvato, c.ivato, 1e-9) << c.nome;
        EXPECT_NEAR(t.TotaleDocumento, c.documento, 1e-9) << c.nome;
        EXPECT_NEAR(t.Quantita, c.quantita, 1e-9) << c.nome;
    }
}

namespace {

// Rows written as "description=VAT code" (an empty code: a row without
// one; "-": a row without data); the answer marks the counted rows "1",
// the others "0". `kit` names the rows whose article has a bill.
QString contate(const QStringList& righe, const QSet<int>& kit = {})
{
    std::vector<TRigaConteggio> r;
    for (const QString& riga : righe) {
        // Cut at the last "=", so a description may hold one itself.
        const qsizetype uguale = riga.lastIndexOf(QLatin1Char('='));
        TRigaConteggio c;
        c.Descrizione = riga.left(uguale);
        const QString codice = riga.mid(uguale + 1);
        c.SenzaDati = codice == QLatin1String("-");
        // A row without data has no VAT code either, so both flags are set together.
        c.SenzaCodiceIva = codice.isEmpty() || c.SenzaDati;
        r.push_back(c);
    }
    // The callback is asked by row index, so `kit` holds positions in `righe`, not article codes.
    const std::vector<bool> esito = RigheContate(r, [&kit](size_t n) { return kit.contains(int(n)); });
    QString out;
    for (bool b : esito) out += b ? QLatin1Char('1') : QLatin1Char('0');
    return out;
}

// The four heads name the same article and differ in their markers, which decide who counts. In
// the cases below, with VAT codes present, the first and the last leave the count to the
// components, while the "###" one counts alone.
const QString kTesta7 = QStringLiteral("<**KIT05          *   **>1");
const QString kTesta5 = QStringLiteral("***KIT05          *0  ###1");
const QString kTesta2 = QStringLiteral("***KIT05          *0  ***1");
const QString kTesta1 = QStringLiteral("***KIT05          *0  ---1");

} // namespace

TEST(RigheContate, AKitGroupCountsOnceAndARowWithoutDataNever)
{
    // One digit per row in `attese`. For the new head case the rows are head, C1, second head, C2,
    // closing, B: the first head yields to C1, the second counts in place of C2, the closing
    // counts nothing and B stands outside, so 011001. Where a closing finds no head, neither
    // marked nor by article, it opens no group backwards and counts as a plain row itself, hence
    // the last 1 in 01011 and in 111.
    struct Caso {
        const char* nome;
        QStringList righe;
        QSet<int> kit;
        const char* attese;
    } casi[] = {
        {"rows outside groups count, with or without a VAT code; a row without data never",
         {"A=22", "Testo=", "=-"}, {}, "110"},
        {"components sharing the kit price: the components, never the head",
         {"A=22", kTesta7 + "=22", "C1=22", "C2=22", "<*>=", "=-", "B=4"}, {}, "1011001"},
        {"the plant with its price: the head alone", {kTesta5 + "=22", "C1=22", "C2=22", "***=", "B=22"}, {}, "10001"},
        {"a plant head: its components", {kTesta1 + "=22", "C1=22", "C2=22", "***="}, {}, "0110"},
        {"a component without a VAT code counts nowhere", {kTesta7 + "=22", "C1=22", "C2=", "<*>="}, {}, "0100"},
        {"components carried with the kit's amount and no VAT code: nothing",
         {"A=22", kTesta2 + "=", "C1=", "C2=", "***="}, {}, "10000"},
        {"a group left open runs to the end", {kTesta7 + "=22", "C1=22", "C2=22"}, {}, "011"},
        {"a new head closes the open group",
         {kTesta7 + "=22", "C1=22", kTesta5 + "=22", "C2=22", "***=", "B=22"}, {}, "011001"},
        {"a closing of the other kind ends the group too", {kTesta7 + "=22", "C1=22", "***=", "B=22"}, {}, "0101"},
        {"the plant head linked to the kit article: found by its article",
         {"A=22", "Kit cinque=22", "Nota del kit=", "C1=22", "C2=22", "***="}, {1}, "110000"},
        {"the nearest kit article before the closing is the head",
         {"Kit sei=22", "Kit cinque=22", "C1=22", "***="}, {0, 1}, "1100"},
        {"the search for the head stops at the previous group",
         {kTesta7 + "=22", "C1=22", "<*>=", "C2=22", "***="}, {0, 1}, "01011"},
        {"a closing with no kit article before it: every row counts", {"A=22", "C1=22", "***="}, {}, "111"},
    };
    for (const Caso& c : casi) EXPECT_EQ(contate(c.righe, c.kit).toStdString(), c.attese) << c.nome;
}

namespace {

// Random rows among heads, closings and plain rows, with and without data
// and VAT code; `kit` marks the rows whose article has a bill.
struct RigheACaso {
    std::vector<TRigaConteggio> righe;
    std::vector<bool> kit;
};

// With soloSemplici only the first three descriptions are drawn, those that neither open nor close
// a group. The && and || skip their draw when the left side decides, so the number of draws varies
// from row to row; adding or moving one changes all the cases that follow from the seed.
TRigaConteggio rigaACaso(std::mt19937& g, bool soloSemplici)
{
    static const QString descrizioni[] = {QStringLiteral("A"), QString(), QStringLiteral("Kit"),
                                          kTesta7, kTesta5, kTesta2, kTesta1, QStringLiteral("***"), QStringLiteral("<*>")};
    TRigaConteggio r;
    r.Descrizione = descrizioni[g() % (soloSemplici ? 3 : 9)];
    r.SenzaDati = r.Descrizione.isEmpty() && g() % 2;
    r.SenzaCodiceIva = r.SenzaDati || g() % 3 == 0;
    // The cast to int comes before the subtraction because the generator's values are unsigned and
    // would wrap. Amounts run from -200.00 to 799.99.
    r.Importo = double(int(g() % 100000) - 20000) / 100;
    return r;
}

// `kit` is read at the row's index, so it must be as long as `righe`; a test that inserts or
// removes a row has to do the same to both.
std::vector<bool> contateACaso(const std::vector<TRigaConteggio>& righe, const std::vector<bool>& kit)
{
    return RigheContate(righe, [&kit](size_t n) { return kit[n]; });
}

} // namespace

// This is the rule that allows a count to be updated without reading all the rows again: away from
// heads, closings and Ritroso places, one row's change alters only its own answer.
TEST(PostiKit, ARowThatIsNoHeadOrClosingCountsByItsPlaceAloneAndMovesNoOtherRow)
{
    std::mt19937 g(184);
    for (int prova = 0; prova < 3000; ++prova) {
        const size_t n = 1 + g() % 10;
        std::vector<TRigaConteggio> righe;
        std::vector<bool> kit;
        for (size_t i = 0; i < n; ++i) {
            righe.push_back(rigaACaso(g, false));
            kit.push_back(g() % 2);
        }
        const std::vector<TPostoKit> posti = PostiKit(righe);
        const std::vector<bool> contate = contateACaso(righe, kit);
        const TRigaConteggio nuova = rigaACaso(g, true);
        ASSERT_FALSE(EConfineKit(nuova.Descrizione));
        for (size_t i = 0; i < n; ++i) {
            // EConfineKit has one form for a place and one for a description, and the two must
            // agree on each row.
            ASSERT_EQ(EConfineKit(posti[i]), EConfineKit(righe[i].Descrizione)) << prova << " row " << i;
            // Changing a head or closing may alter its whole group, so the rule is not claimed for
            // them, nor for a Ritroso place, where a closing without a marked head makes the count
            // depend on the kit articles before it.
            if (EConfineKit(posti[i]) || posti[i] == TPostoKit::Ritroso) continue;
            ASSERT_EQ(contate[i], ContataAlPosto(posti[i], righe[i])) << prova << " row " << i;
            // Changed in place, or taken away: the other rows count as before.
            std::vector<TRigaConteggio> cambiate = righe;
            cambiate[i] = nuova;
            std::vector<bool> attese = contate;
            // The place was worked out for the old row and is used for the new one: it depends on
            // the surroundings, not on the row's content. Only entry i of the expected answers is
            // replaced.
            attese[i] = ContataAlPosto(posti[i], nuova);
            ASSERT_EQ(contateACaso(cambiate, kit), attese) << prova << " row " << i << " changed";
            cambiate.erase(cambiate.begin() + long(i));
            attese.erase(attese.begin() + long(i));
            // The kit marks lose the same entry, otherwise each later row would be asked about its
            // neighbour's article.
            std::vector<bool> senza = kit;
            senza.erase(senza.begin() + long(i));
            ASSERT_EQ(contateACaso(cambiate, senza), attese) << prova << " row " << i << " removed";
        }
        // Inserted anywhere: its place is the one PostiKit gives it there.
        for (size_t p = 0; p <= n; ++p) {
            // The two neighbours' places are enough to know the new one. An absent neighbour
            // stands for the start or the end of the rows, and p runs up to n to cover the
            // insertion after the last.
            const TPostoKit posto = PostoInserito(p > 0 ? std::optional(posti[p - 1]) : std::nullopt,
                                                  p < n ? std::optional(posti[p]) : std::nullopt);
            std::vector<TRigaConteggio> inserite = righe;
            inserite.insert(inserite.begin() + long(p), nuova);
            ASSERT_EQ(PostiKit(inserite)[p], posto) << prova << " inserted at " << p;
            if (posto == TPostoKit::Ritroso) continue;
            std::vector<bool> attese = contate;
            attese.insert(attese.begin() + long(p), ContataAlPosto(posto, nuova));
            // The new row's kit mark is drawn at random because, outside Ritroso places, it must
            // not affect the result.
            std::vector<bool> conKit = kit;
            conKit.insert(conKit.begin() + long(p), g() % 2);
            ASSERT_EQ(contateACaso(inserite, conKit), attese) << prova << " inserted at " << p;
        }
    }
}

TEST(SommaImporti, TheSameAmountsGiveTheSameBitsWhateverWasAddedAndTakenAwayBetween)
{
    // The amounts mix two and three decimals and both signs. They are summed forwards, backwards,
    // and with a large amount added and taken away around each one; an ordinary floating sum would
    // keep different rounding errors in the three.
    std::mt19937 g(7);
    std::vector<double> importi;
    for (int i = 0; i < 200; ++i) importi.push_back(double(int(g() % 2000000) - 500000) / (i % 2 ? 100 : 1000));
    TSommaImporti avanti, indietro, conAltri;
    for (double v : importi) avanti.Aggiungi(v);
    for (auto v = importi.rbegin(); v != importi.rend(); ++v) indietro.Aggiungi(*v);
    for (double v : importi) {
        conAltri.Aggiungi(1e9 / 3);
        conAltri.Aggiungi(v);
        conAltri.Togli(1e9 / 3);
    }
    // Exact equality is meant here: a tolerance would hide the dependence on order that the class
    // has to avoid. Only the comparison with the plain running sum below is approximate.
    EXPECT_EQ(avanti.Valore(), indietro.Valore());
    EXPECT_EQ(avanti.Valore(), conAltri.Valore());
    long double sequenza = 0;
    for (double v : importi) sequenza += v;
    EXPECT_NEAR(avanti.Valore(), double(sequenza), 1e-9);

    struct Caso {
        std::vector<double> aggiunti, tolti;
        double atteso;
    } casi[] = {
        {{1e6, 0.01}, {1e6}, 0.01},          // a small amount beside a large one taken away
        {{-12.34, 12.34}, {}, 0},
        {{0.1, 0.7}, {0.7}, 0.1},
        {{-0.005, -0.005}, {}, -0.01},
        {{1e-30, 5}, {}, 5},                  // below 2^-64: nothing
    };
    for (const Caso& c : casi) {
        // A fresh sum for each case, the additions first and then the removals. In plain doubles
        // 1e6 + 0.01 - 1e6 does not give back 0.01, and here it must.
        TSommaImporti s;
        for (double v : c.aggiunti) s.Aggiungi(v);
        for (double v : c.tolti) s.Togli(v);
        EXPECT_EQ(s.Valore(), c.atteso);
    }
}

// An invoice's totals count each row's amount at six decimals, summed by
// VAT code in row order: an amount known rounded to six decimals or fewer
// is its own rounding, one of more decimals or of unknown ones is rounded;
// a row not counted or without a code is in no sum, a code kept as text
// counts as its number.
TEST(SommeIva, EachAmountAtSixDecimalsSummedByCodeInRowOrder)
{
    struct Riga {
        qint64 codice;
        double importo;
        int decimali;   // -1: the row given as the count leaves it
    };
    struct Caso {
        const char* nome;
        std::vector<Riga> righe;
        std::vector<std::pair<qint64, long double>> attese;
    };
    // Rounded to eight decimals by the same function as the amounts, so that declaring 8 for it is
    // true. At six it becomes 0.123457.
    const double otto = Arrotonda(8, 0.12345678L);   // 0.12345678
    const std::vector<Caso> casi{
        {"a known rounding of four decimals kept", {{22, 12.3456, 4}, {22, 0.0001, 4}}, {{22, (long double)12.3456 + (long double)0.0001}}},
        {"eight decimals rounded to six", {{22, otto, 8}}, {{22, 0.123457}}},
        {"unknown decimals rounded to six", {{22, 0.1234565, -1}, {10, 2.5, -1}}, {{10, 2.5}, {22, 0.123457}}},
        {"codes ascending, each summed apart", {{22, 1, 2}, {4, 2, 2}, {22, 3, 2}, {4, 4, 2}}, {{4, 6}, {22, 4}}},
    };
    for (const Caso& c : casi) {
        SCOPED_TRACE(c.nome);
        TSommeIva s;
        for (const Riga& r : c.righe) {
            // The first form trusts the decimals it is told, the second has none to go by and
            // rounds to six.
            if (r.decimali >= 0) s.Aggiungi(r.codice, r.importo, r.decimali);
            else s.Aggiungi(TRigaContataArchivio{QVariant(r.codice), r.importo, true});
        }
        ASSERT_EQ(s.PerCodice().size(), c.attese.size());
        for (size_t k = 0; k < c.attese.size(); ++k) {
            EXPECT_EQ(s.PerCodice()[k].first, c.attese[k].first);
            // Compared without tolerance, so an expected sum has to be built in long double from
            // the same doubles, as the first case does.
            EXPECT_EQ(s.PerCodice()[k].second, c.attese[k].second) << k;
        }
    }
    TSommeIva s;
    s.Aggiungi(TRigaContataArchivio{QVariant(qint64(22)), 5, false});
    s.Aggiungi(TRigaContataArchivio{QVariant(), 5, true});
    // A skipped row leaves no entry at all, not one with a zero sum.
    EXPECT_TRUE(s.PerCodice().empty());
    s.Aggiungi(TRigaContataArchivio{QVariant(QStringLiteral("10")), 1.5, true});
    ASSERT_EQ(s.PerCodice().size(), 1u);
    EXPECT_EQ(s.PerCodice()[0].first, 10);
}

TEST(ImportiIvati, ShownWithTenPercentStoredWithout)
{
    EXPECT_DOUBLE_EQ(ImportoIvatoDaMemorizzato(10), 11.0);
    // 1.2345 x 1.10 = 1.35795, shown as 1.36.
    EXPECT_DOUBLE_EQ(ImportoIvatoDaMemorizzato(1.2345), 1.36);   // rounded to 2 on load
    EXPECT_NEAR(ImportoMemorizzatoDaIvato(11), 10.0, 1e-12);
    EXPECT_NEAR(ImportoMemorizzatoDaIvato(1), 0.9090909090909, 1e-12);   // unrounded on store
    // Storing unrounded is what lets a typed amount come back the same: 11 is stored as 10 and
    // shown as 11.
    EXPECT_DOUBLE_EQ(ImportoIvatoDaMemorizzato(ImportoMemorizzatoDaIvato(11)), 11.0);
}

TEST(TotaliIvati, RowByRowWithTheRoundedVatInclusivePrice)
{
    // Row by row: the VAT-inclusive unit price rounded, times the quantity,
    // rounded; a gift row (negative price) takes off its own rounded value.
    struct Caso {
        const char* nome;
        // A row is price, three discounts, quantity and rate. For the gift case 9.99 x 1.22 =
        // 12.1878 rounds to 12.19, times 3 is 36.57; 4.10 x 1.22 = 5.002 rounds to 5.00 and is
        // taken off, leaving 31.57. The discounts compound: 100 to 90 to 81, and 81 x 1.22 =
        // 98.82. A rate of 0 leaves the price as it is, and a quantity of 0 adds nothing.
        std::vector<TRigaIvata> righe;
        int decimali;
        double totale;
    } casi[] = {
        {"3 x 9,99 at 22: 3 x 12,19", {{9.99, 0, 0, 0, 3, 22}}, 2, 36.57},
        {"2 x 48,68 + 24,28, not 99,70 + 21,93", {{39.90, 0, 0, 0, 2, 22}, {19.90, 0, 0, 0, 1, 22}}, 2, 121.64},
        {"the price rounded before the quantity: 3 x 10,00, not 30,01", {{8.20, 0, 0, 0, 3, 22}}, 2, 30.00},
        {"with a gift row at -4,10", {{9.99, 0, 0, 0, 3, 22}, {-4.10, 0, 0, 0, 1, 22}}, 2, 31.57},
        {"the three discounts one after the other", {{100, 10, 10, 0, 1, 22}}, 2, 98.82},
        {"rows without a rate or a quantity", {{10, 0, 0, 0, 2, 0}, {5, 0, 0, 0, 0, 22}}, 2, 20},
        {"three decimals", {{0.333, 0, 0, 0, 3, 22}}, 3, 1.218},
    };
    for (const Caso& c : casi) EXPECT_NEAR(TotaleIvatoPerRiga(c.righe, c.decimali), c.totale, 1e-9) << c.nome;
    // The sign is lost here, so whoever sums these prices must take it from the row's own price,
    // as the total does for a gift row.
    EXPECT_NEAR(PrezzoIvatoRiga({-4.10, 0, 0, 0, 1, 22}), 5.002, 1e-12) << "always positive, to 6 decimals";
}

TEST(TotaliIvati, AVatInclusivePriceTypedIsStoredWithoutVatUnrounded)
{
    struct Caso {
        double ivato, aliquota, prezzo;
    } casi[] = {{24.40, 22, 20}, {12.20, 22, 10}, {10, 0, 10}, {1, 22, 0.819672131147541}, {-12.20, 22, -10}};
    // 24.40 / 1.22 = 20, and a rate of 0 gives the price back unchanged. The sign is kept, unlike
    // in PrezzoIvatoRiga: -12.20 becomes -10.
    for (const Caso& c : casi) EXPECT_NEAR(PrezzoDaPrezzoIvato(c.ivato, c.aliquota), c.prezzo, 1e-12) << c.ivato;
    // Shown at the fixed factor: 0,77 shows 0,85, 33 typed is 30.
    EXPECT_DOUBLE_EQ(ImportoIvatoDaMemorizzato(0.77), 0.85);
    EXPECT_NEAR(ImportoMemorizzatoDaIvato(33), 30, 1e-12);
}
