#include <gtest/gtest.h>

#include "documents/core/rows/ImportiRighe.h"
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
    EXPECT_DOUBLE_EQ(Arrotonda(DecimaliPerData(3, 2, QDate(2024, 7, 1), QDate(2024, 7, 1)), grezzo), 0.38);
}

TEST(TotaliDaGruppi, ChargesGoToTheLowestRateGroup)
{
    struct Caso {
        const char* nome;
        std::vector<TGruppoIva> gruppi;
        double trasporto, imballo;
        double ivato, documento, quantita;
    } casi[] = {
        {"two rates with transport", {{200, 22, 2}, {100, 4, 1}}, 20, 0, 348.0, 368.8, 3},
        {"transport and packing on one rate", {{100, 22, 1}}, 10, 5, 122.0, 140.3, 1},
        {"rows without a rate count 0", {{100, 22, 1}, {50, 0, 4}}, 10, 0, 172.0, 182.0, 5},
        {"no rows: the charges have no group to go to", {}, 20, 0, 0, 0, 0},
    };
    for (const Caso& c : casi) {
        const TTotaliDocumento t = TotaliDaGruppi(c.gruppi, c.trasporto, c.imballo);
        EXPECT_NEAR(t.TotaleIvato, c.ivato, 1e-9) << c.nome;
        EXPECT_NEAR(t.TotaleDocumento, c.documento, 1e-9) << c.nome;
        EXPECT_NEAR(t.Quantita, c.quantita, 1e-9) << c.nome;
    }
}

TEST(ImportiIvati, ShownWithTenPercentStoredWithout)
{
    EXPECT_DOUBLE_EQ(ImportoIvatoDaMemorizzato(10), 11.0);
    EXPECT_DOUBLE_EQ(ImportoIvatoDaMemorizzato(1.2345), 1.36);   // rounded to 2 on load
    EXPECT_NEAR(ImportoMemorizzatoDaIvato(11), 10.0, 1e-12);
    EXPECT_NEAR(ImportoMemorizzatoDaIvato(1), 0.9090909090909, 1e-12);   // unrounded on store
    EXPECT_DOUBLE_EQ(ImportoIvatoDaMemorizzato(ImportoMemorizzatoDaIvato(11)), 11.0);
}
