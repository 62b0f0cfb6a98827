#include <gtest/gtest.h>

#include <algorithm>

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
        // Every character 128-159 of the code page and "ÿ" become references;
        // the signs outside the table and what the code page lacks, "?".
        {QStringLiteral("\u2019\u201C\u2013\u2014\u2026\u2022\u2030\u201A\u00FF"),
         QStringLiteral("&#146;&#147;&#150;&#151;&#133;&#149;&#137;&#130;&#255;")},
        {QStringLiteral("\u00A0\u00A4\u00AC\u00AE\u0001\u007F\u0081"), QStringLiteral("???????")},
        {QStringLiteral("\u00A1\u00AB\u00B0\u00FE"), QStringLiteral("&#161;&#171;&#176;&#254;")},
        {QStringLiteral("\u4E2D\U0001F600x"), QStringLiteral("??x")},   // a surrogate pair is one character
        {QString(), QString()},
    };
    for (const Caso& c : casi) EXPECT_EQ(NormalizzaTestoFTE(c.testo), c.atteso) << c.testo.toStdString();
}

TEST(TestoFTE, CountsAReferenceAsOneCharacterAndCutsAtAWord)
{
    const QString e = QStringLiteral("\u00E8");
    struct Caso { QString testo; int limite; QString atteso; bool tagliato; };
    const Caso casi[] = {
        {QString(59, 'a') + e, 60, QString(59, 'a') + "&#232;", false},           // the reference counts one
        {e.repeated(60), 60, QStringLiteral("&#232;").repeated(60), false},
        {QStringLiteral("uno due tre quattro"), 12, QStringLiteral("uno due..."), true},
        {QStringLiteral("uno due    tre"), 12, QStringLiteral("uno due..."), true},   // the blanks before the cut go
        {QString(70, 'a'), 60, QString(57, 'a') + "...", true},                   // no blank: within the word
        {QStringLiteral("uno ") + e.repeated(10), 10, QStringLiteral("uno..."), true},   // never inside a reference
        {QStringLiteral("abcdef"), 3, QStringLiteral("abc"), true},
        {QStringLiteral("l\u00B4uomo"), 60, QStringLiteral("l'uomo"), false},
        {QStringLiteral("abc"), 0, QString(), true},
        {QStringLiteral("abc"), -1, QString(), true},
        {QString(), 0, QString(), false},
    };
    for (const Caso& c : casi) {
        bool tagliato = !c.tagliato;
        EXPECT_EQ(TestoFTE(c.testo, c.limite, &tagliato), c.atteso) << c.testo.toStdString() << " " << c.limite;
        EXPECT_EQ(tagliato, c.tagliato) << c.testo.toStdString() << " " << c.limite;
        EXPECT_LE(LunghezzaTestoFTE(c.atteso), std::max(0, c.limite));
    }
}

TEST(DecodificaTestoFTE, NamesThenReferencesThenTrim)
{
    struct Caso { QString testo; QString atteso; };
    const Caso casi[] = {
        {QStringLiteral("&amp;lt;"), QStringLiteral("<")},           // amp is replaced before lt
        {QStringLiteral("&amp;#60;"), QStringLiteral("<")},          // and names before references
        {QStringLiteral("l'uomo &#232; qui"), QStringLiteral("l'uomo \u00E8 qui")},
        {QStringLiteral("&euro; &#128; &trade; &OElig; &fnof;"), QStringLiteral("\u20AC \u20AC \u2122 \u0152 \u0192")},
        {QStringLiteral("&beta;&mu;&asymp;&yuml;"), QStringLiteral("\u00DF\u00B5\u02DC\u00FF")},
        {QStringLiteral("&percen;&exclamation;&quot;&apos;"), QStringLiteral("%!\"'")},
        // Outside the tables: left as they are.
        {QStringLiteral("&nbsp;&#129;&#65;&foo"), QStringLiteral("&nbsp;&#129;&#65;&foo")},
        {QStringLiteral("&#146;&#255;"), QStringLiteral("\u2019\u00FF")},
        {QStringLiteral(" \t x y \r\n"), QStringLiteral("x y")},
        {QStringLiteral("&#32;a&#32;"), QStringLiteral("&#32;a&#32;")},
        {QString(), QString()},
    };
    for (const Caso& c : casi) EXPECT_EQ(DecodificaTestoFTE(c.testo), c.atteso) << c.testo.toStdString();

    // Every character written as a reference reads back as itself.
    QString tutti;
    for (int c = 33; c <= 255; ++c) {
        const QString s = QString::fromLatin1(QByteArray(1, char(c)));
        if (NormalizzaTestoFTE(s).startsWith(QLatin1String("&#"))) tutti += s;
    }
    tutti += QStringLiteral("\u20AC\u0160\u0152\u017D\u02DC\u2122\u0161\u0153\u017E\u0178\u2019\u201C\u2026");
    EXPECT_EQ(DecodificaTestoFTE(NormalizzaTestoFTE(tutti)), tutti);
}
