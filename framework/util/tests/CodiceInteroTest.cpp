// Typed codes of the tables keyed by a whole number.
#include "framework/util/CodiceIntero.h"

#include <gtest/gtest.h>

namespace {

TEST(CodiceIntero, DigitsAloneWithinA32BitKey)
{
    const struct {
        const char* testo;
        std::optional<int> atteso;
    } casi[] = {
        {"1", 1},
        {"007", 7},
        {" 12 ", 12},
        {"2147483647", 2147483647},
        {"000000000002147483647", 2147483647},
        {"2147483648", std::nullopt},
        {"99999999999999999999", std::nullopt},
        {"", std::nullopt},
        {"   ", std::nullopt},
        {"RD", std::nullopt},
        {"B01", std::nullopt},
        {"1a", std::nullopt},
        {"-1", std::nullopt},
        {"+1", std::nullopt},
        {"1.0", std::nullopt},
        {"1 2", std::nullopt},
        {"\xd9\xa3", std::nullopt},   // an Arabic-Indic three: a digit, not a decimal one
    };
    for (const auto& c : casi) EXPECT_EQ(CodiceIntero(QString::fromUtf8(c.testo)), c.atteso) << c.testo;
}

} // namespace
