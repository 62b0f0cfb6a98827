#include <gtest/gtest.h>

#include "warehouse/data/quantita/tests/ArchivioMovimenti.h"

using namespace quantita_test;

namespace {

// Warehouse 1 opened on 1 January 2024 with the opening causal APE and the
// closing causal CHI. ART1 opens with 9 at 5 and a movement of quantity 0
// at 15 (weighing 1: opening price 6), then loses 4 by a causal that does
// not feed the average, sells 3, loads 6 at 8 and 5 at 100 by a causal that
// does not feed the average; a closing movement and an ignored causal's
// movement would spoil every figure if they counted.
class PrezzoMedio : public ArchivioMovimenti {
protected:
    void SetUp() override
    {
        ArchivioMovimenti::SetUp();
        apertura(1, 1, QStringLiteral("2024-01-01"));
        tabx(QStringLiteral("CausaleApertura"), QStringLiteral("APE"));
        tabx(QStringLiteral("CausaleChiusura"), QStringLiteral("CHI"));
        causale(QStringLiteral("APE"), QStringLiteral("MOVIMENTAQPRESENTE=1;AGGIORNAPREZZOMEDIO='1'"));
        causale(QStringLiteral("CAR"), QStringLiteral("MOVIMENTAQPRESENTE=1;AGGIORNAPREZZOMEDIO='1'"));
        causale(QStringLiteral("VEN"), QStringLiteral("MOVIMENTAQPRESENTE=-1;AGGIORNAPREZZOMEDIO='1'"));
        causale(QStringLiteral("SCN"), QStringLiteral("MOVIMENTAQPRESENTE=-1;AGGIORNAPREZZOMEDIO='0'"));
        causale(QStringLiteral("CNA"), QStringLiteral("MOVIMENTAQPRESENTE=1;AGGIORNAPREZZOMEDIO='0'"));
        causale(QStringLiteral("CHI"), QStringLiteral("MOVIMENTAQPRESENTE=1;AGGIORNAPREZZOMEDIO='1'"));
        causale(QStringLiteral("NUL"), QStringLiteral("MOVIMENTAQPRESENTE=1;AGGIORNAPREZZOMEDIO='1';NESSUNAOPERAZIONE='1'"));

        movimento({.causale = "CAR", .data = "2023-12-01", .quantita = "50", .prezzo = "1"});
        movimento({.causale = "APE", .data = "2024-01-01", .quantita = "9", .prezzo = "5"});
        movimento({.causale = "APE", .data = "2024-01-01", .quantita = "0", .prezzo = "15"});
        movimento({.causale = "SCN", .data = "2024-02-01", .quantita = "4"});
        movimento({.causale = "VEN", .data = "2024-02-15", .quantita = "3"});
        movimento({.causale = "CAR", .data = "2024-03-01", .quantita = "6", .prezzo = "8"});
        movimento({.causale = "CNA", .data = "2024-03-10", .quantita = "5", .prezzo = "100"});
        movimento({.causale = "CHI", .data = "2024-03-20", .quantita = "100", .prezzo = "1000"});
        movimento({.causale = "NUL", .data = "2024-03-21", .quantita = "100", .prezzo = "1000"});
        movimento({.causale = "CAR", .data = "2024-03-01", .quantita = "70", .prezzo = "1000", .estensione = QStringLiteral("X")});

        // ART2: negative at the opening. ART3: goes negative, then back.
        // ART4, ART6: tiny loads. ART5: no opening, loads of 0.01 units in all.
        movimento({.causale = "APE", .data = "2024-01-01", .quantita = "-2", .prezzo = "3", .articolo = "ART2"});
        movimento({.causale = "CAR", .data = "2024-02-01", .quantita = "5", .prezzo = "9", .articolo = "ART2"});
        movimento({.causale = "APE", .data = "2024-01-01", .quantita = "2", .prezzo = "5", .articolo = "ART3"});
        movimento({.causale = "VEN", .data = "2024-02-01", .quantita = "5", .articolo = "ART3"});
        movimento({.causale = "CAR", .data = "2024-03-01", .quantita = "10", .prezzo = "7", .articolo = "ART3"});
        movimento({.causale = "APE", .data = "2024-01-01", .quantita = "10", .prezzo = "5", .articolo = "ART4"});
        movimento({.causale = "CAR", .data = "2024-02-01", .quantita = "0.005", .prezzo = "1000", .articolo = "ART4"});
        movimento({.causale = "APE", .data = "2024-01-01", .quantita = "10", .prezzo = "5", .articolo = "ART6"});
        movimento({.causale = "CAR", .data = "2024-02-01", .quantita = "0.01", .prezzo = "1000", .articolo = "ART6"});
        movimento({.causale = "CAR", .data = "2024-02-01", .quantita = "0.004", .prezzo = "7", .articolo = "ART5"});
        movimento({.causale = "CAR", .data = "2024-02-02", .quantita = "0.006", .prezzo = "7", .articolo = "ART5"});
    }
};

} // namespace

// The two methods on the same movements: the period average takes only
// the loads that feed the average, the moving average follows the stock
// through the sale; with its criteria it also counts the causals that do
// not feed the average.
TEST_F(PrezzoMedio, PeriodAndMovingAverageDiffer)
{
    warf::TDataModuleWarf& dm = modulo();
    const QString art = QStringLiteral("ART1");
    bool neg = true;
    EXPECT_NEAR(dm.PrezzoMedioPerPeriodo("1", "1", "", "31/12/2024", art, "", neg), 102.0 / 15, 1e-9);
    EXPECT_FALSE(neg);
    neg = true;
    EXPECT_NEAR(dm.PrezzoMedioPerMovimento("1", "1", "", "31/12/2024", art, "", neg, false), 7.0, 1e-9);
    EXPECT_FALSE(neg);
    // 9 - 4 - 3 = 2 at 6, + 6 at 8 = 8 at 7.5, + 5 at 100.
    EXPECT_NEAR(dm.PrezzoMedioPerMovimento("1", "1", "", "31/12/2024", art, "", neg, true), 560.0 / 13, 1e-9);
    // An empty end date is today: every movement of 2024 counts.
    EXPECT_NEAR(dm.PrezzoMedioPerMovimento("1", "1", "", "", art, "", neg, false), 7.0, 1e-9);
    // The period ends before the load.
    EXPECT_NEAR(dm.PrezzoMedioPerPeriodo("1", "1", "", "29/02/2024", art, "", neg), 6.0, 1e-9);
    // The opening price: each opening movement weighs its quantity, or 1.
    EXPECT_DOUBLE_EQ(dm.DecodificaPrezzoMedioIniziale(art, "", "1", "1", ""), 6.0);
    EXPECT_DOUBLE_EQ(dm.DecodificaPrezzoMedioIniziale(art, "", "1", "0", ""), 0.0);
    EXPECT_DOUBLE_EQ(dm.DecodificaPrezzoMedioIniziale(art, "X", "1", "1", ""), 0.0);

    // The company's method: the period average unless set to "1".
    EXPECT_NEAR(dm.CalcolaPrezzoMedioProdotto("1", "1", "", "31/12/2024", art, "", neg), 102.0 / 15, 1e-9);
    tabx(QStringLiteral("MetodoCalcoloPrezzoMedio"), QStringLiteral("1"));
    tabx(QStringLiteral("CriteriCalcoloPrMedPonderato"), QStringLiteral("1"));
    warf::TDataModuleWarf& mobile = modulo();
    EXPECT_NEAR(mobile.CalcolaPrezzoMedioProdotto("1", "1", "", "31/12/2024", art, "", neg), 7.0, 1e-9);
    // With the criteria setting on, only the causals that feed the average.
    EXPECT_NEAR(mobile.PrezzoMedioPerMovimento("1", "1", "", "31/12/2024", art, "", neg, true), 7.0, 1e-9);
}

// The negative flag: the period average raises it only for a negative
// opening; the moving average also when the stock goes below zero, and
// takes the price of the load that brings it back.
TEST_F(PrezzoMedio, NegativeStockFlag)
{
    warf::TDataModuleWarf& dm = modulo();
    struct Caso {
        const char* articolo;
        double periodo;
        bool negPeriodo;
        double mobile;
        bool negMobile;
    } casi[] = {
        {"ART2", 39.0 / 3, true, 9.0, true},
        {"ART3", 80.0 / 12, false, 7.0, true},
        {"ART4", 55.0 / 10.005, false, 5.0, false},   // the tiny load leaves the moving average alone
        {"ART6", 60.0 / 10.01, false, 5.0, false},    // exactly 0.01 units is not above the threshold
        {"ART9", 0.0, false, 0.0, false},
    };
    for (const Caso& c : casi) {
        bool neg = !c.negPeriodo;
        EXPECT_NEAR(dm.PrezzoMedioPerPeriodo("1", "1", "", "31/12/2024", c.articolo, "", neg), c.periodo, 1e-9) << c.articolo;
        EXPECT_EQ(neg, c.negPeriodo) << c.articolo;
        neg = !c.negMobile;
        EXPECT_NEAR(dm.PrezzoMedioPerMovimento("1", "1", "", "31/12/2024", c.articolo, "", neg, false), c.mobile, 1e-9)
            << c.articolo;
        EXPECT_EQ(neg, c.negMobile) << c.articolo;
    }
    // Without an opening, loads of 0.01 units in all give no period average.
    bool neg = true;
    EXPECT_DOUBLE_EQ(dm.PrezzoMedioPerPeriodo("1", "0", "", "31/12/2024", "ART5", "", neg), 0.0);
    EXPECT_FALSE(neg);
    EXPECT_NEAR(dm.PrezzoMedioPerMovimento("1", "0", "", "31/12/2024", "ART5", "", neg, false), 0.0, 1e-9);
}
