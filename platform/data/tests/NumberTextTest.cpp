/*
 * Runs number texts through checkNumberText for several column types and compares both the verdict
 * and the canonical text with a table of expected results. It also checks isNumericType and the
 * range text given by wholeNumberRange.
 */
#include <gtest/gtest.h>

#include "platform/data/NumberText.h"

using namespace plat;

namespace {

TEST(NumberText, TextsCheckedForTheirColumn)
{
    using C = NumberTextCheck;
    struct Case { const char* text; FieldType type; int scale; C expected; const char* canonical; };
    // Comma and point both count as the decimal mark, and the canonical text uses the point.
    // "1,50" passes at scale 1 with its trailing zero kept, while "1,555" at scale 2 is refused.
    const Case cases[] = {
        {"12", FieldType::Integer, 0, C::Ok, "12"},
        {" -7 ", FieldType::SmallInt, 0, C::Ok, "-7"},
        {"+3", FieldType::BigInt, 0, C::Ok, "3"},
        {"abc", FieldType::Integer, 0, C::NotANumber, ""},
        {"1,5", FieldType::Integer, 0, C::NotWhole, ""},
        {"1.5", FieldType::Integer, 0, C::NotWhole, ""},
        {"1e3", FieldType::Integer, 0, C::NotANumber, ""},
        {"32768", FieldType::SmallInt, 0, C::OutOfRange, ""},
        {"-32768", FieldType::SmallInt, 0, C::Ok, "-32768"},
        {"2147483648", FieldType::Integer, 0, C::OutOfRange, ""},
        {"99999999999999999999", FieldType::BigInt, 0, C::OutOfRange, ""},
        {"1,5", FieldType::Numeric, 0, C::NotWhole, ""},
        {"1,5", FieldType::Numeric, 2, C::Ok, "1.5"},
        {"1,50", FieldType::Numeric, 1, C::Ok, "1.50"},
        {"1,555", FieldType::Numeric, 2, C::TooManyDecimals, ""},
        {"1e3", FieldType::Numeric, 2, C::NotANumber, ""},
        {"abc", FieldType::Numeric, 2, C::NotANumber, ""},
        {"1,5", FieldType::Double, 0, C::Ok, "1.5"},
        {"2.", FieldType::Double, 0, C::Ok, "2"},
        {"1e300", FieldType::Float, 0, C::OutOfRange, ""},
        {"1,2,3", FieldType::Double, 0, C::NotANumber, ""},
        {"", FieldType::Integer, 0, C::NotANumber, ""},
    };
    for (const Case& c : cases) {
        // A fresh string for each case, so that a refused text is seen to leave it empty.
        QString canonical;
        EXPECT_EQ(checkNumberText(QString::fromUtf8(c.text), c.type, c.scale, canonical), c.expected) << c.text;
        EXPECT_EQ(canonical, QString::fromUtf8(c.canonical)) << c.text;
    }
    EXPECT_TRUE(isNumericType(FieldType::Numeric));
    EXPECT_FALSE(isNumericType(FieldType::Text));
    // Sixteen signed bits: -2^15 to 2^15 - 1.
    EXPECT_EQ(wholeNumberRange(FieldType::SmallInt, 0), QStringLiteral("-32768 - 32767"));
}

} // namespace
