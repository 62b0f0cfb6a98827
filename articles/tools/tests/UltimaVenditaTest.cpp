// The last-sale date: threshold arithmetic, the causal list, the article
// matched with its extension (NULL for none), no statement without causals.
#include <gtest/gtest.h>

#include "articles/tools/UltimaVendita.h"
#include "testing/articles/ArticoliProva.h"

using namespace warf;

TEST(UltimaVendita, ThresholdAndCausalList)
{
    // Six months before 31 August would be 31 February: the day falls back to 28, or to 29 in the
    // leap year 2024.
    EXPECT_EQ(TUltimaVendita::Soglia(QDate(2026, 8, 31), 6), QDate(2026, 2, 28));
    EXPECT_EQ(TUltimaVendita::Soglia(QDate(2024, 8, 31), 6), QDate(2024, 2, 29));
    EXPECT_FALSE(TUltimaVendita::Soglia(QDate(2026, 8, 31), 0).isValid());
    const QStringList attese = {"V1", "V2", "V3"};
    // Semicolons, commas, doubled blanks and mixtures of them all give the same three causals,
    // with no empty entry between adjacent separators.
    for (const char* t : {"V1;V2;V3", "V1,V2,V3", "V1 V2  V3", "V1; V2 ,V3"}) EXPECT_EQ(TUltimaVendita::ElencoCausali(t), attese) << t;
}

TEST(UltimaVendita, LastSaleOfTheArticleWithItsExtension)
{
    testing_support::ArticoliProva a;
    // A null est writes SQL NULL and not an empty string, the form an article without extension is
    // looked up by.
    auto mov = [&](int id, const char* causale, const char* data, const char* codice, const char* est) {
        a.exec(QStringLiteral("INSERT INTO MOVMAG (ID, MAGAZZINO, CAUSALE, DATA, CODICEARTICOLO, ESTENSIONECODICEART) "
                              "VALUES (%1, 1, '%2', '%3', '%4', %5)")
                   .arg(id)
                   .arg(causale, data, codice, est ? QStringLiteral("'%1'").arg(est) : QStringLiteral("NULL")));
    };
    mov(1, "V1", "2026-03-01", "MAGLIA", nullptr);
    mov(2, "V2", "2026-04-01", "MAGLIA", "S");
    // The newest movement without extension has a causal that is not listed, so it must not win.
    mov(3, "C1", "2026-05-01", "MAGLIA", nullptr);
    // Inserted last but dated earliest: the date decides, not the order of insertion.
    mov(4, "V2", "2026-02-01", "MAGLIA", nullptr);
    {
        // Without causals: no date and no statement.
        TUltimaVendita u(a.modulo());
        EXPECT_FALSE(u.DataUltimaVendita("MAGLIA", "").isValid());
        EXPECT_EQ(u.Esecuzioni, 0);
        EXPECT_FALSE(u.DataSoglia.isValid());
    }
    // The settings are read in the constructor, so these rows must exist before the next object is
    // created.
    a.exec("INSERT INTO TABX (CODICE, NOME, TESTO) VALUES (1, 'UltimaVendita_Causali', 'V1;V2')");
    a.exec("INSERT INTO TABX (CODICE, NOME, TESTO) VALUES (2, 'UltimaVendita_MesiSoglia', '6')");
    TUltimaVendita u(a.modulo());
    EXPECT_TRUE(u.DataSoglia.isValid());
    EXPECT_EQ(u.DataUltimaVendita("MAGLIA", ""), QDate(2026, 3, 1));
    EXPECT_EQ(u.DataUltimaVendita("MAGLIA", "S"), QDate(2026, 4, 1));
    // An extension without movements gives a null date and does not fall back to the article's
    // other rows.
    EXPECT_FALSE(u.DataUltimaVendita("MAGLIA", "M").isValid());
    // A movement committed since is seen by the next call.
    mov(5, "V1", "2026-06-01", "MAGLIA", nullptr);
    // The same object is asked again, which exercises the reuse of the prepared statement in a new
    // transaction.
    EXPECT_EQ(u.DataUltimaVendita("MAGLIA", ""), QDate(2026, 6, 1));
}
