// The pieces the kit writer of every print session is made of, as tables
// of cases: the head reader, the marks, the five VAT slots, the price
// share, the taxable before discounts, the texts; and the whole-quantity
// test of the printed quantities. No archive, no window.
#include <gtest/gtest.h>

#include "printing/core/DistinteStampa.h"
#include "printing/core/ValoriStampa.h"

using namespace warf;

namespace {

QString testa(const QString& codice, const QString& estensione, const QString& marca, const QString& quantita,
              const QString& apertura = QStringLiteral("***"))
{
    return apertura + codice.leftJustified(15, QLatin1Char(' '), true) + QLatin1Char('*') +
           estensione.leftJustified(3, QLatin1Char(' '), true) + marca + quantita;
}

} // namespace

TEST(DistinteStampa, LetturaDellaTestata)
{
    struct Caso {
        QString descrizione;
        bool fattura;
        bool testata;
        const char* codice;
        const char* estensione;
        double quantita;   // -1: not a valid quantity
    };
    const Caso casi[] = {
        {testa("TAVOLO", "A01", "***", "3"), false, true, "TAVOLO", "A01", 3},
        {testa("TAVOLO", "A01", "***", "2,5"), false, true, "TAVOLO", "A01", 2.5},
        {testa("TAVOLO", "", "###", "12"), true, true, "TAVOLO", "", 12},
        {testa("SEDIA", "", "**>", "4", QStringLiteral("<**")), true, true, "SEDIA", "", 4},
        // Not a number, or nothing to divide by: read, but not printable.
        {testa("TAVOLO", "A01", "***", "tre"), false, true, "TAVOLO", "A01", -1},
        {testa("TAVOLO", "A01", "***", "0"), false, true, "TAVOLO", "A01", -1},
        {testa("TAVOLO", "A01", "***", ""), false, true, "TAVOLO", "A01", -1},
        // Closings and transport-note references of an invoice are no heads.
        {QStringLiteral("***"), false, false, "", "", -1},
        {QStringLiteral("<*>"), true, false, "", "", -1},
        {QStringLiteral("***D.D.T n. 12 del 01/07/2024"), true, false, "", "", -1},
        {QStringLiteral("***D.D.T n. 12 del 01/07/2024"), false, true, "D.D.T n. 12 del", "01/", 2024},
        {QStringLiteral("Scarpa in pelle"), false, false, "", "", -1},
    };
    for (const Caso& c : casi) {
        SCOPED_TRACE(c.descrizione.toStdString());
        const TTestataDistinta t = LeggiTestataDistinta(c.descrizione, c.fattura);
        EXPECT_EQ(t.Testata, c.testata);
        if (!c.testata) continue;
        EXPECT_EQ(t.Codice, QString::fromLatin1(c.codice));
        EXPECT_EQ(t.Estensione, QString::fromLatin1(c.estensione));
        EXPECT_EQ(t.QuantitaValida, c.quantita >= 0);
        if (c.quantita >= 0) EXPECT_DOUBLE_EQ(t.Quantita, c.quantita);
    }
}

TEST(DistinteStampa, Marche)
{
    struct Caso {
        QString descrizione;
        bool soloImpianto, soloPrezzo;
    };
    const Caso casi[] = {
        {testa("TAVOLO", "A01", "---", "3"), true, false},
        {testa("TAVOLO", "A01", "###", "3"), false, true},
        {testa("TAVOLO", "A01", "***", "3"), false, false},
        // Shorter than 25 characters: no mark read.
        {QStringLiteral("***TAVOLO         *A01--"), false, false},
    };
    for (const Caso& c : casi) {
        TMarcheDistinta m;
        AggiornaMarche(m, c.descrizione);
        EXPECT_EQ(m.SoloImpianto, c.soloImpianto) << c.descrizione.toStdString();
        EXPECT_EQ(m.SoloImpiantoPrezzo, c.soloPrezzo) << c.descrizione.toStdString();
        EXPECT_EQ(m.Componenti(), !c.soloImpianto && !c.soloPrezzo);
    }
    // A mark stays until the kit closes, whatever follows.
    TMarcheDistinta m;
    AggiornaMarche(m, testa("TAVOLO", "A01", "---", "3"));
    AggiornaMarche(m, QStringLiteral("componente"));
    EXPECT_TRUE(m.SoloImpianto);
}

TEST(DistinteStampa, CinqueCaselleIva)
{
    TDatiArticoloComposto d;
    IniDatiArticoloComposto(d);
    for (const TSlotIva& s : d.CastellettoIva) {
        EXPECT_EQ(s.CodIva, -1);
        EXPECT_EQ(s.Aliquota, -1);
    }
    // Codes 22, 10, 22, 4, 5, 0, 21: the first slot holding the code or free;
    // the sixth code (21) reaches the kit's amount only.
    const std::pair<int, double> componenti[] = {{22, 10}, {10, 5}, {22, 2.5}, {4, 1}, {5, 1}, {0, 3}, {21, 100}};
    for (const auto& [codice, importo] : componenti) AssegnaTotali(d, codice, importo / 2, importo, 1);
    const int codici[] = {22, 10, 4, 5, 0};
    const double imponibili[] = {12.5, 5, 1, 1, 3};
    for (size_t k = 0; k < 5; ++k) {
        EXPECT_EQ(d.CastellettoIva[k].CodIva, codici[k]) << k;
        EXPECT_DOUBLE_EQ(d.CastellettoIva[k].Imponibile, imponibili[k]) << k;
    }
    EXPECT_DOUBLE_EQ(d.Importo, 122.5);
    EXPECT_DOUBLE_EQ(d.Prezzo, 61.25);
}

TEST(DistinteStampa, QuotaLordoETesti)
{
    // 12 at 2 and 3 at 5 in a kit of 3: 8 + 5 = 13 a kit.
    EXPECT_DOUBLE_EQ(QuotaPrezzoComponente(2, 12, 3) + QuotaPrezzoComponente(5, 3, 3), 13);
    EXPECT_DOUBLE_EQ(QuotaPrezzoComponente(5, 3, 0), 0);

    struct Lordo {
        double s1, s2, s3, imponibile, lordo;
    };
    const Lordo lordi[] = {{20, 0, 0, 80, 100}, {10, 0, 0, 90, 100}, {50, 50, 0, 25, 100}, {0, 0, 0, 80, 80}, {0, 20, 0, 80, 100}};
    for (const Lordo& l : lordi) {
        TDatiArticoloComposto d;
        d.Sconto1 = l.s1;
        d.Sconto2 = l.s2;
        d.Sconto3 = l.s3;
        d.CastellettoIva[0] = {22, QString(), l.imponibile * 3 / 4, 22};
        d.CastellettoIva[1] = {10, QString(), l.imponibile / 4, 10};
        EXPECT_NEAR(ImponibileLordo(d), l.lordo, 1e-9) << l.s1 << " " << l.s2;
    }

    EXPECT_EQ(DescrizioneTotaleImponibile({10, QStringLiteral("IVA 10%"), 39, 10}), QStringLiteral("Tot.Imp. IVA 10%      39,00"));
    EXPECT_EQ(DescrizioneTotaleImponibile({22, QStringLiteral("Aliquota ordinaria"), 1234.5, 22}),
              QStringLiteral("Tot.Imp. Aliquota ord 1.234,50"));
    EXPECT_EQ(NumeroInTesto(22), QStringLiteral("22"));
    EXPECT_EQ(NumeroInTesto(2.5), QStringLiteral("2,5"));
    EXPECT_EQ(DescrizioneConPezzi(QStringLiteral("Tavolo"), 3), QStringLiteral("Tavolo PZ: 3"));
    // 48 characters and " PZ: 12": shortened by 7 first.
    const QString lunga = QString(48, QLatin1Char('x'));
    EXPECT_EQ(DescrizioneConPezzi(lunga, 12), QString(41, QLatin1Char('x')) + QStringLiteral(" PZ: 12"));
}

TEST(ValoriStampa, QuantitaIntera)
{
    // Rounded to two decimals, then within 0,01 of a whole number.
    const std::pair<double, bool> casi[] = {{3, true},      {3.004, true},  {2.011, true},  {2.016, false}, {1.5, false},
                                            {0.996, true},  {-2.011, true}, {-2.02, false}, {0, true},      {2.0149, true}};
    for (const auto& [q, intera] : casi) EXPECT_EQ(QuantitaIntera(q), intera) << q;
}
