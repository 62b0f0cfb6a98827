#include <gtest/gtest.h>

#include "framework/util/TestoFTE.h"

TEST(NormalizzaTestoFTE, Casi)
{
    struct Caso { QString testo; QString atteso; };
    const Caso casi[] = {
        {QStringLiteral("l\u00B4uomo \u00E8 qui"), QStringLiteral("l'uomo &#232; qui")},
        {QStringLiteral("a<b"), QStringLiteral("a&#60;b")},
        {QStringLiteral("Rossi & Figli"), QStringLiteral("Rossi &#38; Figli")},
        {QStringLiteral("a\tb"), QStringLiteral("a?b")},
        {QStringLiteral("a\r\nb"), QStringLiteral("a b")},
        {QStringLiteral("a\n\rb"), QStringLiteral("a  b")},     // LF then CR: two blanks
        {QStringLiteral("a\r\r\nb\n"), QStringLiteral("a  b ")},
        // The copied set, unchanged (the apostrophe and "!" too).
        {QStringLiteral("Az09 ,.-;:_\\/()[]=!?^*+@#|%{}'"), QStringLiteral("Az09 ,.-;:_\\/()[]=!?^*+@#|%{}'")},
        // The other ASCII signs become references.
        {QStringLiteral("\"$&<>`~"), QStringLiteral("&#34;&#36;&#38;&#60;&#62;&#96;&#126;")},
        // Windows-1252 values of characters outside Latin-1.
        {QStringLiteral("\u20AC \u0160\u0152\u017D\u02DC\u2122\u0161\u0153\u017E\u0178"),
         QStringLiteral("&#128; &#138;&#140;&#142;&#152;&#153;&#154;&#156;&#158;&#159;")},
        // Characters of the code page that are not in the table, and ones
        // it does not have at all.
        {QStringLiteral("\u2019\u201C\u2013\u00A0\u00A4\u00AC\u00AE\u00FF\u0001\u007F"), QStringLiteral("??????????")},
        {QStringLiteral("\u00A1\u00AB\u00B0\u00FE"), QStringLiteral("&#161;&#171;&#176;&#254;")},
        {QStringLiteral("\u4E2D\U0001F600x"), QStringLiteral("??x")},   // a surrogate pair is one character
        {QString(), QString()},
    };
    for (const Caso& c : casi) EXPECT_EQ(NormalizzaTestoFTE(c.testo), c.atteso) << c.testo.toStdString();
}
