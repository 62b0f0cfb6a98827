// The kit explosion as a pure function: the rows of each mode, the spread
// of the kit price over its components, the policy points where the order
// transfer and the editors differ, and the reading of the numeric tags.
#include <gtest/gtest.h>

#include <cmath>

#include "articles/bom/EsplosioneKit.h"

using namespace warf::distinta;

namespace
{

// Explodes one sample kit with two components in every mode and checks the rows in memory, without
// a database. The helpers build the policy, the kit row and the components, and each test changes
// only the fields it is about. This function is the amount rule handed to EsplodiKit through the
// policy: price by quantity less the first discount, rounded to the cent, the other discounts
// being ignored. The remaining tests cover the spread of the price and the reading of texts and
// tags.
double importo(double p, double q, double s1, double, double) { return std::round(p * q * (1 - s1 / 100) * 100) / 100; }

// The policy of the order transfer. An invoice differs only in two switches: it carries neither
// the commission fields nor Numerata.
TPoliticaKit riporto(bool fattura = false)
{
    TPoliticaKit p;
    p.Importo = importo;
    p.ImportoKitSuiComponenti = true;
    p.TestataModo5Prezzata = true;
    p.RigaVuotaDopoGruppo = true;
    p.Provvigioni = !fattura;
    p.Numerata = !fattura;
    p.IvaAbitualeSeManca = true;
    return p;
}

TRigaKitOrigine kit()
{
    TRigaKitOrigine k;
    k.Codice = QStringLiteral("KIT1");
    k.Descrizione = QStringLiteral("Kit uno");
    k.Udm = QStringLiteral("PZ");
    k.Quantita = 2;
    k.QuantitaTestata = 2;
    k.Prezzo = 100.0;
    k.Sconto1 = 10.0;
    // Agrees with the fields above: 2 x 100 less 10% is 180.
    k.Importo = 180.0;
    k.Provvigione = 5.0;
    k.Agente = 4;
    // VAT code "0" stands for none here, so the policy decides whether the usual code 22 replaces
    // it.
    k.CodIva = QStringLiteral("0");
    k.CodIvaAbituale = 22;
    k.DescrStdArticoliComposti = QStringLiteral("Composto");
    return k;
}

// The values are positional and must follow the field order of TComponenteKit. Both components
// have VAT code 4, list price 60 and quantity 1; the flag set on the second one asks for the
// no-print note.
std::vector<TComponenteKit> componenti()
{
    std::vector<TComponenteKit> c(2);
    c[0] = {QStringLiteral("A"), QString(), QStringLiteral("Vite"), QStringLiteral("NR"), 4, 60, 1, false, 100};
    c[1] = {
        QStringLiteral("B"), QStringLiteral("XL"), QStringLiteral("Dado"), QStringLiteral("NR"), 4, 60, 1, true, 100};
    return c;
}

QStringList descrizioni(const std::vector<TRigaKit>& righe)
{
    QStringList d;
    // The empty row gets its own mark, so that it cannot be taken for a row whose description
    // happens to be empty.
    for (const TRigaKit& r : righe) d << (r.Vuota() ? QStringLiteral("(vuota)") : r.Descrizione);
    return d;
}

TEST(KitExplosion, RowsOfEveryModeInTheirOrder)
{
    // The heads hold the code padded to 15 characters, the extension in three, the marker of the
    // mode and the quantity. Mode 5 writes head and closing without components, mode 6 a single
    // row with the kit's own description. A mode outside 1 to 8 leaves nothing but the empty row.
    const struct {
        int modo;
        QStringList righe;
    } casi[] = {
        {1, {"***KIT1           *   ---2", "Vite", "Dado", "***", "(vuota)"}},
        {2, {"***KIT1           *   ***2", "Vite", "Dado", "***", "(vuota)"}},
        {3, {"Composto KIT1", "Vite", "Dado", "(vuota)"}},
        {4, {"Vite", "Dado", "(vuota)"}},
        {5, {"***KIT1           *   ###2", "***", "(vuota)"}},
        {6, {"Kit uno", "(vuota)"}},
        {7, {"<**KIT1           *   **>2", "Vite", "Dado", "<*>", "(vuota)"}},
        {8, {"<**KIT1           *   **>2", "Vite", "Dado", "<*>", "(vuota)"}},
        {9, {"(vuota)"}},
        {0, {"(vuota)"}},
    };
    for (const auto& c : casi) {
        SCOPED_TRACE(c.modo);
        EXPECT_EQ(descrizioni(EsplodiKit(c.modo, kit(), componenti(), riporto())), c.righe);
    }
    // Without the empty row the group ends with its own rows.
    TPoliticaKit p = riporto();
    p.RigaVuotaDopoGruppo = false;
    EXPECT_EQ(descrizioni(EsplodiKit(4, kit(), componenti(), p)), (QStringList{"Vite", "Dado"}));
}

TEST(KitExplosion, ModeThreeHeadNamesCodeAndExtension)
{
    TRigaKitOrigine k = kit();
    k.Estensione = QStringLiteral("XL");
    EXPECT_EQ(EsplodiKit(3, k, {}, riporto()).front().Descrizione, QStringLiteral("Composto KIT1-XL"));
    // Without the standard text the head starts at the code, with no blank left in front.
    k.DescrStdArticoliComposti.clear();
    EXPECT_EQ(EsplodiKit(3, k, {}, riporto()).front().Descrizione, QStringLiteral("KIT1-XL"));
}

TEST(KitExplosion, PricedComponentsTakeTheKitPriceAndAmount)
{
    const auto righe = EsplodiKit(2, kit(), componenti(), riporto());
    // Index 0 is the head and 1 the first component, so 2 is component B, the one with an
    // extension and the no-print flag.
    const TRigaKit& b = righe[2];
    EXPECT_EQ(b.Codice, QStringLiteral("B"));
    EXPECT_EQ(b.Estensione, QStringLiteral("XL"));
    EXPECT_DOUBLE_EQ(b.Quantita.toDouble(), 2);
    EXPECT_DOUBLE_EQ(b.Prezzo.toDouble(), 100);
    // The policy puts the whole kit amount on each component, so A and B both show 180 and their
    // sum is not the kit's amount.
    EXPECT_DOUBLE_EQ(b.Importo.toDouble(), 180);
    EXPECT_DOUBLE_EQ(b.Sconto1.toDouble(), 10);
    EXPECT_EQ(b.Note, QStringLiteral("<NOSTAMPAFT>"));
    EXPECT_TRUE(b.CodIva.isNull());
    EXPECT_TRUE(b.Agente.isNull());
    EXPECT_TRUE(b.Provvigione.isNull());
    // A head carries nothing but its text.
    EXPECT_TRUE(righe[0].Quantita.isNull());
    EXPECT_FALSE(righe[0].DatiOrigine);

    // The editors' way: each component its own amount.
    TPoliticaKit p = riporto();
    p.ImportoKitSuiComponenti = false;
    // The component's own amount is computed by the policy's function: 100 x 2 less 10%, which is
    // 180 again.
    EXPECT_DOUBLE_EQ(EsplodiKit(4, kit(), componenti(), p)[0].Importo.toDouble(), 180);
}

TEST(KitExplosion, HeadsStandingForTheRowFollowTheDocumentKind)
{
    for (const bool fattura : {false, true}) {
        SCOPED_TRACE(fattura);
        TRigaKitOrigine k = kit();
        // kit() leaves Numerata unset; it needs a value here, or the null check for invoices would
        // prove nothing.
        k.Numerata = 7.0;
        const TRigaKit t5 = EsplodiKit(5, k, componenti(), riporto(fattura)).front();
        EXPECT_DOUBLE_EQ(t5.Quantita.toDouble(), 2);
        EXPECT_DOUBLE_EQ(t5.Importo.toDouble(), 180);
        EXPECT_EQ(t5.CodIva.toInt(), 22) << "VAT code 0 gives the customer's usual one";
        EXPECT_TRUE(t5.DatiOrigine);
        EXPECT_TRUE(t5.Codice.isEmpty());
        EXPECT_EQ(t5.Provvigione.isNull(), fattura);
        EXPECT_EQ(t5.Agente.isNull(), fattura);
        const TRigaKit t6 = EsplodiKit(6, k, componenti(), riporto(fattura)).front();
        EXPECT_EQ(t6.Numerata.isNull(), fattura);
        EXPECT_EQ(t6.Udm, QStringLiteral("PZ"));
        const auto r7 = EsplodiKit(7, k, componenti(), riporto(fattura));
        // Modes 7 and 8 put the codes on opposite sides: mode 7 on the head with components
        // without code, mode 8 on the components with a head without one.
        EXPECT_EQ(r7[0].Codice, QStringLiteral("KIT1"));
        EXPECT_TRUE(r7[0].Quantita.isNull());
        EXPECT_TRUE(r7[0].Prezzo.isNull());
        EXPECT_EQ(r7[1].Provvigione.isNull(), fattura);
        EXPECT_TRUE(r7[1].Codice.isEmpty());
        const auto r8 = EsplodiKit(8, k, componenti(), riporto(fattura));
        EXPECT_TRUE(r8[0].Codice.isEmpty());
        EXPECT_EQ(r8[2].Codice, QStringLiteral("B"));
        // A component keeps its own VAT code 4; the fallback to the customer's 22 is seen on the
        // head above, whose code is 0.
        EXPECT_EQ(r8[2].CodIva.toInt(), 4);
    }
    // The row's own VAT code stays when the policy asks it.
    TPoliticaKit p = riporto();
    p.IvaAbitualeSeManca = false;
    EXPECT_EQ(EsplodiKit(6, kit(), {}, p).front().CodIva.toString(), QStringLiteral("0"));
}

TEST(KitExplosion, SpreadAddsUpToTheKitPrice)
{
    // Each component but the last gets its list price scaled by kit price over list total, rounded
    // to the cent; the last takes the rest. Weighted case: 5 x 2 + 4 x 1 = 14, so the first costs
    // 5 x 10 / 14 = 3.57, uses 7.14 and leaves 2.86. With a list total of zero there is no scale,
    // and the last one takes the whole 30.
    const struct {
        const char* caso;
        double prezzo;
        std::vector<TVoceRipartizione> voci;
        std::vector<double> attesi;
    } casi[] = {
        {"three of 10 for 100", 100, {{10, 1}, {10, 1}, {10, 1}}, {33.33, 33.33, 33.34}},
        {"two of 60 for 100", 100, {{60, 1}, {60, 1}}, {50, 50}},
        {"three of 10 for 20", 20, {{10, 1}, {10, 1}, {10, 1}}, {6.67, 6.67, 6.66}},
        {"weighted by quantity", 10, {{5, 2}, {4, 1}}, {3.57, 2.86}},
        // A tiny quantity is priced without dividing by it, and the running
        // total adds its unit price: the last component takes the rest.
        {"quantity 0.005", 10, {{10, 0.005}, {10, 1}}, {9.95, 0.05}},
        {"no list values", 30, {{0, 1}, {0, 1}}, {0, 30}},
    };
    for (const auto& c : casi) {
        SCOPED_TRACE(c.caso);
        const std::vector<double> u = RipartisciPrezzoKit(c.prezzo, c.voci);
        ASSERT_EQ(u.size(), c.attesi.size());
        for (size_t i = 0; i < u.size(); ++i) EXPECT_NEAR(u[i], c.attesi[i], 1e-9) << i;
    }
}

TEST(KitExplosion, BandPricesFallBackToTheListPrice)
{
    TRigaKitOrigine k = kit();
    k.PrezziDaFascia = true;
    std::vector<TComponenteKit> c = componenti();
    c[0].PrezzoFascia = 7.5;
    // A negative band price means there is none, so B falls back to its list price of 60.
    c[1].PrezzoFascia = -1;
    const auto righe = EsplodiKit(7, k, c, riporto());
    EXPECT_DOUBLE_EQ(righe[1].Prezzo.toDouble(), 7.5);
    EXPECT_DOUBLE_EQ(righe[2].Prezzo.toDouble(), 60);
    EXPECT_DOUBLE_EQ(righe[1].Importo.toDouble(), 13.5) << "7,50 x 2 less 10%";
}

TEST(KitExplosion, DialogTextsAndTags)
{
    // CANCEL and the empty text give mode 1, the same as "SOLO IMPIANTO": from the number alone a
    // caller cannot tell that the dialog was cancelled.
    const std::pair<const char*, int> scelte[] = {{"SOLO IMPIANTO", 1},
                                                  {"SENZA PREZZI", 2},
                                                  {"CON PREZZI", 3},
                                                  {"SOLO DISTINTA", 4},
                                                  {"SOLO IMPIANTO PREZZO", 5},
                                                  {"SENZA ESPLOSIONE", 6},
                                                  {"SENZA PREZZI NO SCARICO ESPL", 7},
                                                  {"CON PREZZI NO SCARICO ESPL", 8},
                                                  {"CANCEL", 1},
                                                  {"", 1}};
    for (const auto& [testo, modo] : scelte) EXPECT_EQ(ModoDaScelta(QString::fromLatin1(testo)), modo) << testo;

    const QString tag = QStringLiteral("<TIPO ESPLOSIONE DISTINTA=");
    // The tag is found in any letter case and anywhere in the notes, but without its closing
    // bracket it counts as absent. A value that is not an integer is reported apart, with its text
    // handed back.
    const struct {
        const char* note;
        EsitoTag esito;
        int valore;
        const char* testo;
    } casi[] = {
        {"Consegna <TIPO ESPLOSIONE DISTINTA=4> sempre", EsitoTag::Intero, 4, "4"},
        {"<tipo esplosione distinta=12>", EsitoTag::Intero, 12, "12"},
        {"<TIPO ESPLOSIONE DISTINTA=x>", EsitoTag::NonIntero, 0, "x"},
        {"<TIPO ESPLOSIONE DISTINTA=4", EsitoTag::Assente, 0, ""},
        {"nessuna", EsitoTag::Assente, 0, ""},
    };
    for (const auto& c : casi) {
        SCOPED_TRACE(c.note);
        // Starts from a value no case expects, to show that the function writes 0 even when the
        // tag is absent or not a number.
        int v = -5;
        QString t;
        EXPECT_EQ(LeggiTagIntero(QString::fromLatin1(c.note), tag, v, t), c.esito);
        EXPECT_EQ(v, c.valore);
        EXPECT_EQ(t, QString::fromLatin1(c.testo));
    }
}

} // namespace
