/*
 * Runs a table of company and customer names through the override and checks which model results
 * and whether it counts as Kelv.
 */
#include <gtest/gtest.h>

#include "documents/core/modello/ModelloPersonalizzazioni.h"

using warf::TModelloPers;

TEST(TModelloPers, ExactNamesAndCustomerOverride)
{
    struct Caso {
        const char* azienda;
        const char* cliente;
        bool kelv;
        const char* nome;
    };
    const Caso casi[] = {
        {"", "", false, ""},
        {"KELV2012", "", true, "KELV2012"},
        {"kelv2012", "", false, "kelv2012"},   // names are compared as written
        {"KELV2012 ", "", false, "KELV2012 "},
        {"BASE", "KELV2012", true, "KELV2012"},  // the customer's model wins
        {"KELV2012", "ALTRO", false, "ALTRO"},
    };
    for (const Caso& c : casi) {
        const TModelloPers m = TModelloPers(QString::fromLatin1(c.azienda)).Per(QString::fromLatin1(c.cliente));
        EXPECT_EQ(m.Kelv(), c.kelv) << c.azienda << "/" << c.cliente;
        EXPECT_EQ(m.Nome(), QString::fromLatin1(c.nome)) << c.azienda << "/" << c.cliente;
    }
    // E refuses an empty stored name before comparing, so a company without a model does not match
    // even an empty name.
    EXPECT_FALSE(TModelloPers().E(QString()));
}
