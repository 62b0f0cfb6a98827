// The explosion of a kit typed on a row into the rows the line editors
// write: heads and closings of each mode, the components carried, the
// discounts of the dialog, the spread of the kit price to the cent and the
// band of a sub-kit.
#include <gtest/gtest.h>

#include <cmath>

#include "articles/bom/EsplosioneRigheKit.h"

using namespace warf::distinta;

namespace {

// Explodes a kit typed on a document row and checks the rows returned, all in memory. A returned
// row holds values to write, the kind of link to an article, and values to write after the link;
// the helpers below read the later ones first, as they win. The tests go through the heads and
// closings of each mode, the choice of components, and then the two rules that divide the kit
// price. This builder gives the common kit, with a document VAT code different from the kit's own
// so that the two can be told apart.
TKitInRiga kit(double quantita = 3)
{
    TKitInRiga k;
    k.CodiceDigitato = k.CodiceRiga = QStringLiteral("KIT05");
    k.DescrizioneKit = QStringLiteral("Kit cinque");
    k.UdmKit = QStringLiteral("NR");
    k.CodIvaDocumento = QStringLiteral("10");
    k.CodIvaKit = 22;
    k.Quantita = quantita;
    k.PrezzoKit = 20;
    // A component with this code and this extension is a placeholder for no component and makes no
    // row.
    k.CodCompNullo = QStringLiteral("NULLO");
    k.EstCompNullo = QStringLiteral("0");
    return k;
}

// By default a component costs 10 and is ticked; band price, extension and no-print flag stay as
// the type sets them.
TComponenteRigheKit componente(const char* codice, double quantita, double prezzo = 10, bool sel = true)
{
    TComponenteRigheKit c;
    c.Codice = QString::fromLatin1(codice);
    c.Descrizione = QStringLiteral("Descr ") + c.Codice;
    c.Quantita = quantita;
    c.Prezzo = prezzo;
    c.Selezionato = sel;
    return c;
}

// A field has three states: no value leaves the column as it is, a null value empties it, and a
// real value is written. This helper turns the first two into the same empty text, so tests that
// care about the difference look at has_value themselves.
QString testo(const std::optional<QVariant>& v) { return v && !v->isNull() ? v->toString() : QString(); }

QStringList descrizioni(const std::vector<TRigaEsplosa>& righe)
{
    QStringList d;
    for (const TRigaEsplosa& r : righe) {
        // A description set after the link replaces the one written before it, so it is the one
        // the row ends with.
        const auto& v = r.DopoCollegamento.Descrizione ? r.DopoCollegamento.Descrizione : r.Valori.Descrizione;
        d << (r.PerNuovoInserimento ? QStringLiteral("(nuova)") : testo(v));
    }
    return d;
}

// For component rows only: when no price follows the link, the first set of values must hold one,
// because an empty optional is dereferenced without a check.
double prezzo(const TRigaEsplosa& r)
{
    return (r.DopoCollegamento.Prezzo ? *r.DopoCollegamento.Prezzo : *r.Valori.Prezzo).toDouble();
}

} // namespace

TEST(EsplosioneRigheKit, PlantOnlyRewritesTheTypedRowAndCarriesTheTickedComponents)
{
    // B is not ticked and is left out, while the others are multiplied by the kit quantity 3: A
    // gives 2 x 3 = 6 and C gives 0.5 x 3 = 1.5.
    const std::vector<TComponenteRigheKit> c{componente("A", 2), componente("B", 1, 10, false), componente("C", 0.5)};
    const auto righe = EsplodiRigheKit(TModoRigheKit::SoloImpianto, kit(), c, false);
    ASSERT_EQ(descrizioni(righe), (QStringList{QStringLiteral("***KIT05          *0  ---3"), QStringLiteral("Descr A"),
                                               QStringLiteral("Descr C"), QStringLiteral("***"),
                                               QStringLiteral("(nuova)")}));
    const TRigaEsplosa& t = righe[0];
    // The head is written over the typed row, which is therefore neither deleted nor doubled.
    EXPECT_TRUE(t.Corrente);
    EXPECT_FALSE(t.Elimina);
    // Each field must be present and null: if it were merely absent, the typed row would keep the
    // kit's code, quantity and price under the head's text.
    for (const auto* v : {&t.Valori.Codice, &t.Valori.Estensione, &t.Valori.Quantita, &t.Valori.Prezzo,
                          &t.Valori.Sconto1, &t.Valori.Sconto2, &t.Valori.Sconto3})
        EXPECT_TRUE(v->has_value() && (*v)->isNull()) << "the head has no code, quantity, price or discounts";
    EXPECT_EQ(t.Valori.CodIva->toInt(), 10) << "the document's VAT code";
    EXPECT_TRUE(t.UdmSeVuota);
    EXPECT_EQ(t.Collegamento, TCollegamentoRigaKit::Nessuno);
    EXPECT_EQ(righe[1].Valori.Quantita->toDouble(), 6);
    EXPECT_EQ(righe[2].Valori.Quantita->toDouble(), 1.5);
    EXPECT_EQ(righe[1].Collegamento, TCollegamentoRigaKit::PerCodice);
    EXPECT_EQ(righe[1].CodiceCollegamento, QStringLiteral("A"));

    TKitInRiga lungo = kit();
    lungo.CodiceDigitato = QStringLiteral("KIT0123456789ABC");   // 16 characters
    // Now 17 characters long; the head keeps the first 15, so the asterisk stays in its column.
    lungo.CodiceDigitato += QLatin1Char('D');
    EXPECT_EQ(testo(EsplodiRigheKit(TModoRigheKit::SoloImpianto, lungo, {}, false)[0].Valori.Descrizione),
              QStringLiteral("***KIT0123456789AB*0  ---3"));
}

TEST(EsplosioneRigheKit, EachModeWritesItsHeadAndClosing)
{
    TKitInRiga k = kit(2);
    k.EstensioneDigitata = k.EstensioneRiga = QStringLiteral("XL");
    k.DescrStdArticoliComposti = QStringLiteral("Composto");
    const std::vector<TComponenteRigheKit> c{componente("A", 1)};
    struct Caso {
        TModoRigheKit modo;
        QStringList righe;
    };
    // Modes 1, 2 and 5 close with "***", modes 3 and 4 only with the row for a new entry. Without
    // explosion the typed row stands alone, and a cancelled dialog returns no rows at all, so
    // callers must not assume a first row.
    const Caso casi[] = {
        {TModoRigheKit::SenzaPrezzi, {"***KIT05          *XL ***2", "Descr A", "***", "(nuova)"}},
        {TModoRigheKit::ConPrezzi, {"Composto KIT05-XL", "Descr A", "(nuova)"}},
        {TModoRigheKit::SoloDistinta, {"***KIT05", "Descr A", "(nuova)"}},
        {TModoRigheKit::SoloImpiantoPrezzo, {"***KIT05          *XL ###2", "Descr A", "***", "(nuova)"}},
        {TModoRigheKit::SenzaEsplosione, {"Kit cinque"}},
        {TModoRigheKit::Annulla, {}},
    };
    for (const Caso& caso : casi) {
        auto righe = EsplodiRigheKit(caso.modo, k, c, false);
        QStringList d = descrizioni(righe);
        // In this mode the first entry is only the order to delete the typed row. The flag is
        // checked here and the text replaced by a label, so that the table can list the row like
        // the others.
        if (caso.modo == TModoRigheKit::SoloDistinta) {
            ASSERT_TRUE(righe[0].Elimina) << "the typed row is deleted";
            d[0] = QStringLiteral("***KIT05");
        }
        EXPECT_EQ(d, caso.righe) << int(caso.modo);
    }
    TKitInRiga senza = kit();
    // Without a standard text the head is code and extension alone, and an empty extension is
    // written as "0".
    EXPECT_EQ(testo(EsplodiRigheKit(TModoRigheKit::ConPrezzi, senza, {}, false)[0].Valori.Descrizione),
              QStringLiteral("KIT05-0"));

    const TRigaEsplosa t5 = EsplodiRigheKit(TModoRigheKit::SoloImpiantoPrezzo, k, c, false)[0];
    EXPECT_EQ(t5.Valori.Quantita->toDouble(), 2);
    // The head of mode 5 carries the price of the whole kit, so it is linked to the kit's article,
    // unlike the head of mode 1, which has no link.
    EXPECT_EQ(t5.Collegamento, TCollegamentoRigaKit::PerCodice);
    EXPECT_EQ(t5.CodiceCollegamento + QLatin1Char('/') + t5.EstensioneCollegamento, QStringLiteral("KIT05/XL"));

    k.Sconto1 = 5;
    k.Provvigione = 3;
    const TRigaEsplosa t6 = EsplodiRigheKit(TModoRigheKit::SenzaEsplosione, k, c, false)[0];
    EXPECT_EQ(t6.Collegamento, TCollegamentoRigaKit::PerCodice);
    EXPECT_EQ(t6.DopoCollegamento.Quantita->toDouble(), 2) << "the dialog's values stand over the link's";
    EXPECT_EQ(t6.DopoCollegamento.Sconto1->toDouble(), 5);
    EXPECT_EQ(t6.DopoCollegamento.Provvigione->toDouble(), 3);
}

TEST(EsplosioneRigheKit, PlaceholderNoPrintAndDialogDiscounts)
{
    TComponenteRigheKit nullo = componente("NULLO", 1);
    // Code and extension must both match the kit's null component for the row to be skipped.
    nullo.Estensione = QStringLiteral("0");
    TComponenteRigheKit nonStampa = componente("B", 1);
    nonStampa.NoStampaFt = true;
    TKitInRiga k = kit();
    auto righe = EsplodiRigheKit(TModoRigheKit::SenzaPrezzi, k, {nullo, nonStampa}, false);
    // The four rows are head, component B, closing and the row for a new entry.
    ASSERT_EQ(righe.size(), 4u) << "the placeholder makes no row";
    EXPECT_EQ(testo(righe[1].Valori.Note), QStringLiteral("<NOSTAMPAFT>"));
    EXPECT_FALSE(righe[1].DopoCollegamento.Sconto1.has_value()) << "no discount typed: the article's stay";

    // Only the second discount is typed; the first and third are then written as 0, so the
    // article's own discounts cannot stay beside it.
    k.Sconto2 = 4;
    righe = EsplodiRigheKit(TModoRigheKit::SenzaPrezzi, k, {nonStampa}, false);
    EXPECT_EQ(righe[1].DopoCollegamento.Sconto1->toDouble(), 0) << "any discount typed writes all three";
    EXPECT_EQ(righe[1].DopoCollegamento.Sconto2->toDouble(), 4);
    EXPECT_EQ(righe[1].DopoCollegamento.Sconto3->toDouble(), 0);
}

TEST(EsplosioneRigheKit, NoUnloadModesSpreadTheKitPriceToTheCent)
{
    struct Caso {
        double prezzoKit;
        std::vector<TComponenteRigheKit> componenti;
        std::vector<double> prezzi;
    };
    // The list total sets the scale. In the second case 5 x 2 + 4 x 1 = 14, so A costs 5 x 10 / 14
    // = 3.57, its two pieces use 7.14, and B as the last one takes 2.86. In the first, two shares
    // of 6.67 leave 6.66.
    const Caso casi[] = {
        {20, {componente("A", 1), componente("B", 1), componente("C", 1)}, {6.67, 6.67, 6.66}},
        {10, {componente("A", 2, 5), componente("B", 1, 4)}, {3.57, 2.86}},
        // No list value: every component keeps its own price, the last one
        // takes what is left of the kit price.
        {10, {componente("A", 1, 0), componente("B", 1, 0)}, {0, 10}},
    };
    for (const Caso& caso : casi) {
        TKitInRiga k = kit(1);
        k.PrezzoKit = caso.prezzoKit;
        for (TModoRigheKit modo : {TModoRigheKit::SenzaPrezziNoScarico, TModoRigheKit::ConPrezziNoScarico}) {
            const auto righe = EsplodiRigheKit(modo, k, caso.componenti, false);
            // The three extra rows are the head, the closing "<*>" and the row for a new entry.
            ASSERT_EQ(righe.size(), caso.componenti.size() + 3);
            double totale = 0;
            for (size_t i = 0; i < caso.prezzi.size(); ++i) {
                const TRigaEsplosa& r = righe[i + 1];
                EXPECT_NEAR(prezzo(r), caso.prezzi[i], 1e-9) << i;
                // Each row's amount is rounded to the cent before adding, as it is the sum of the
                // amounts that has to give the kit price back.
                totale += std::round(prezzo(r) * caso.componenti[i].Quantita * 100) / 100;
                EXPECT_TRUE(r.RicalcolaImporto);
            }
            EXPECT_NEAR(totale, caso.prezzoKit, 0.005);
            EXPECT_EQ(testo(righe[righe.size() - 2].Valori.Descrizione), QStringLiteral("<*>"));
        }
    }
    TKitInRiga k = kit(1);
    const auto r7 = EsplodiRigheKit(TModoRigheKit::SenzaPrezziNoScarico, k, {componente("A", 1)}, false);
    // In these modes an empty extension is left blank in the head, where the modes that unload
    // write "0"; EstensioneZeroNoScarico, tested below, brings the "0" back.
    EXPECT_EQ(testo(r7[0].Valori.Descrizione), QStringLiteral("<**KIT05          *   **>1"));
    // Mode 4 kept on the typed row: emptied of the kit, the whole bill at
    // the spread prices, no closing row.
    {
        TKitInRiga z = kit(1);
        // Changes mode 4 in two ways: the typed row stays, and components that are not ticked are
        // written too, here B.
        z.SoloDistintaRipartita = true;
        const auto r4 = EsplodiRigheKit(TModoRigheKit::SoloDistinta, z,
                                        {componente("A", 1), componente("B", 1, 10, false), componente("C", 1)}, false);
        ASSERT_EQ(r4.size(), 5u);
        EXPECT_FALSE(r4[0].Elimina);
        // Present but null: the kit's code, text and quantity are wiped from the typed row, which
        // stays as an empty line above the components.
        EXPECT_TRUE(r4[0].Valori.Codice && r4[0].Valori.Codice->isNull());
        EXPECT_TRUE(r4[0].Valori.Descrizione && r4[0].Valori.Descrizione->isNull());
        EXPECT_TRUE(r4[0].Valori.Quantita && r4[0].Valori.Quantita->isNull());
        EXPECT_EQ(descrizioni(r4), (QStringList{QString(), "Descr A", "Descr B", "Descr C", "(nuova)"}));
        for (int i : {1, 2, 3}) EXPECT_EQ(r4[i].Collegamento, TCollegamentoRigaKit::Decodifica);
        // Three equal components share 20 as 6.67, 6.67 and 6.66.
        EXPECT_NEAR(prezzo(r4[1]) + prezzo(r4[2]) + prezzo(r4[3]), 20, 1e-9);
    }
    // The heads the fiscal printer reads back name no extension "0"; an
    // extension stands as it is.
    for (const auto& [estensione, testa] : {std::pair{"", "<**KIT05          *0  **>1"},
                                            std::pair{"XL", "<**KIT05          *XL **>1"}}) {
        TKitInRiga z = kit(1);
        z.EstensioneZeroNoScarico = true;
        // The head takes its extension from the row's field: the typed one stays empty here and
        // "XL" still appears.
        z.EstensioneRiga = QString::fromLatin1(estensione);
        for (TModoRigheKit modo : {TModoRigheKit::SenzaPrezziNoScarico, TModoRigheKit::ConPrezziNoScarico})
            EXPECT_EQ(testo(EsplodiRigheKit(modo, z, {componente("A", 1)}, false)[0].Valori.Descrizione),
                      QString::fromLatin1(testa));
    }
    EXPECT_FALSE(r7[0].Valori.Codice.has_value()) << "mode 7 keeps the head's code";
    EXPECT_FALSE(r7[1].Valori.Codice.has_value()) << "and writes the components without one";
    EXPECT_EQ(r7[1].Collegamento, TCollegamentoRigaKit::Nessuno);
    const auto r8 = EsplodiRigheKit(TModoRigheKit::ConPrezziNoScarico, k, {componente("A", 1)}, false);
    EXPECT_TRUE(r8[0].Valori.Codice && r8[0].Valori.Codice->isNull()) << "mode 8 empties it";
    EXPECT_EQ(testo(r8[1].Valori.Codice), QStringLiteral("A"));
    EXPECT_EQ(r8[1].Collegamento, TCollegamentoRigaKit::Decodifica);
    // The only component is also the last, so it takes the whole 20 in place of its own 10. The
    // price is set after the link because decoding the article brings in a price of its own.
    EXPECT_NEAR(r8[1].DopoCollegamento.Prezzo->toDouble(), 20, 1e-9) << "the spread price wins over the decoding";
}

TEST(EsplosioneRigheKit, ComponentsWithoutCodeAreSkippedAndTheRestStillAddUp)
{
    TKitInRiga k = kit(1);
    k.PrezzoKit = 20;
    // The component without code has a price of 10 like the others. It must be left out of the
    // list total as well as of the rows, or its share of the 20 would be lost.
    const auto righe = EsplodiRigheKit(TModoRigheKit::SenzaPrezziNoScarico, k,
                                       {componente("A", 1), componente("", 1), componente("B", 1)}, false);
    ASSERT_EQ(righe.size(), 5u);
    EXPECT_NEAR(prezzo(righe[1]) + prezzo(righe[2]), 20, 1e-9);
}

// Each component at its bill price to the cent, the one on the bill's last
// row taking what is left of the kit price; a row without code anywhere in
// the bill leaves every component at its own price.
TEST(EsplosioneRigheKit, TheRestToTheLastKeepsTheBillPricesAndClosesOnTheLastRow)
{
    auto senzaCodice = [] { return componente("", 1, 5); };
    struct Caso {
        const char* nome;
        double prezzoKit;
        // A quantity of 0.01 makes a component a lump sum, whose price counts whole. As the last
        // one it takes the 4.00 left, not 4.00 / 0.01 = 400; as the first, priced 3, it uses 3.00
        // of 10 and leaves 7.00 / 2 = 3.50 for B.
        std::vector<TComponenteRigheKit> componenti;
        std::vector<double> prezzi;   // of the rows written
    };
    // First case: 6 and 5 leave 20 - 11 = 9 for C. Second: 3.333 becomes 3.33, two pieces use
    // 6.66, and B takes 13.34. Third: the rest is 4.004, less than half a cent from B's own 4, so
    // B keeps its price. With a row without code nothing is closed: 6 and 4 stay, though the kit
    // costs 20.
    const Caso casi[] = {
        {"rest to the last", 20, {componente("A", 1, 6), componente("B", 1, 5), componente("C", 1, 4)}, {6, 5, 9}},
        {"bill prices to the cent", 20, {componente("A", 2, 3.333), componente("B", 1, 4)}, {3.33, 13.34}},
        {"the last one's price closes within half a cent", 10.004, {componente("A", 1, 6), componente("B", 0.01, 4)},
         {6, 4}},
        {"the last one divides its rest", 20, {componente("A", 1, 5), componente("B", 3, 2)}, {5, 5}},
        {"a lump-sum last one takes the rest", 10, {componente("A", 1, 6), componente("B", 0.01, 1)}, {6, 4}},
        // 1,40 - 1,00 is 0,3999... in binary: the rest is rounded to the cent.
        {"a lump-sum last one takes the rest to the cent", 1.4, {componente("A", 1, 1), componente("B", 0.01, 0.1)},
         {1, 0.4}},
        {"a lump-sum one counts its price", 10, {componente("A", 0.01, 3), componente("B", 2, 1)}, {3, 3.5}},
        {"a row without code in the middle", 20, {componente("A", 1, 6), senzaCodice(), componente("B", 1, 4)}, {6, 4}},
        {"a row without code at the end", 20, {componente("A", 1, 6), componente("B", 1, 4), senzaCodice()}, {6, 4}},
    };
    for (const Caso& caso : casi) {
        SCOPED_TRACE(caso.nome);
        // Two kits are typed, yet the expected prices are those of one: the quantity of the kit
        // multiplies the rows, not their prices.
        TKitInRiga k = kit(2);
        k.PrezzoKit = caso.prezzoKit;
        // Without this setting the proportional spread of the earlier tests applies.
        k.Ripartizione = TRipartizioneKit::RestoAllUltimo;
        for (TModoRigheKit modo : {TModoRigheKit::SenzaPrezziNoScarico, TModoRigheKit::ConPrezziNoScarico}) {
            const auto righe = EsplodiRigheKit(modo, k, caso.componenti, false);
            // Counted on the expected prices and not on the components, since a row without code
            // is not written.
            ASSERT_EQ(righe.size(), caso.prezzi.size() + 3);
            // Exactly the number of the cents, as every price of a row.
            for (size_t i = 0; i < caso.prezzi.size(); ++i) EXPECT_EQ(prezzo(righe[i + 1]), caso.prezzi[i]) << i;
        }
    }
    // A sub-kit keeps its band prices whatever the rule.
    std::vector<TComponenteRigheKit> c{componente("A", 1, 7), componente("B", 1, 8)};
    // Only A gets a band price; B, whose band is left at its default, shows its stored 8.
    c[0].PrezzoFascia = 12.5;
    TKitInRiga k = kit(1);
    k.Ripartizione = TRipartizioneKit::RestoAllUltimo;
    // The last argument marks a sub-kit. Its prices are not closed on the kit price: 12.5 + 8 =
    // 20.5 stays, though the kit costs 20.
    const auto righe = EsplodiRigheKit(TModoRigheKit::SenzaPrezziNoScarico, k, c, true);
    EXPECT_EQ(prezzo(righe[1]), 12.5);
    EXPECT_EQ(prezzo(righe[2]), 8);
}

TEST(EsplosioneRigheKit, SubKitComponentsTakeTheBandPriceOrTheirStoredOne)
{
    std::vector<TComponenteRigheKit> c{componente("A", 1, 7), componente("B", 1, 8), componente("C", 1, 9)};
    c[0].PrezzoFascia = 12.5;
    // Zero and negative both mean no band price, so B and C fall back to their stored 8 and 9.
    c[1].PrezzoFascia = 0;
    c[2].PrezzoFascia = -1;
    const auto righe = EsplodiRigheKit(TModoRigheKit::SenzaPrezziNoScarico, kit(1), c, true);
    EXPECT_EQ(prezzo(righe[1]), 12.5);
    EXPECT_EQ(prezzo(righe[2]), 8);
    EXPECT_EQ(prezzo(righe[3]), 9);
}

TEST(EsplosioneRigheKit, BandOfTheKitNotes)
{
    struct Caso {
        const char* note;
        const char* fascia;
    };
    // A tag whose value is not a number and notes without tag both give "0". When another tag
    // comes first the result is an empty text, so callers must be ready for a band that is neither
    // a number nor "0".
    const Caso casi[] = {
        {"<FasciaRiferimento=3>", "3"},
        {"testo <FasciaRiferimento=12> altro", "12"},
        {"<Altro=1><FasciaRiferimento=3>", ""},
        {"<FasciaRiferimento=tre>", "0"},
        {"nessun tag", "0"},
    };
    for (const Caso& c : casi)
        EXPECT_EQ(FasciaRiferimento(QString::fromLatin1(c.note)), QString::fromLatin1(c.fascia)) << c.note;
}

TEST(EsplosioneRigheKit, DialogTexts)
{
    EXPECT_EQ(ModoRigheKitDaScelta(QStringLiteral("SOLO IMPIANTO")), TModoRigheKit::SoloImpianto);
    EXPECT_EQ(ModoRigheKitDaScelta(QStringLiteral("CON PREZZI NO SCARICO ESPL")), TModoRigheKit::ConPrezziNoScarico);
    // CANCEL and a null text give the mode that writes no rows, whereas ModoDaScelta turns the
    // same texts into mode 1. The two functions cannot be swapped.
    EXPECT_EQ(ModoRigheKitDaScelta(QStringLiteral("CANCEL")), TModoRigheKit::Annulla);
    EXPECT_EQ(ModoRigheKitDaScelta(QString()), TModoRigheKit::Annulla);
}
