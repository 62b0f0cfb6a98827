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

TEST(TestoFTE, CutsTheNormalisedTextWithoutSplittingAReference)
{
    const QString e = QStringLiteral("\u00E8");
    EXPECT_EQ(TestoFTE(QString(54, 'a') + e, 60), QString(54, 'a') + "&#232;");   // the reference counts six
    EXPECT_EQ(TestoFTE(QString(55, 'a') + e + "b", 60), QString(55, 'a'));        // left out, with what follows
    EXPECT_EQ(TestoFTE(QString(70, 'a'), 60), QString(60, 'a'));
    EXPECT_EQ(TestoFTE(QStringLiteral("l\u00B4uomo"), 60), "l'uomo");
    EXPECT_EQ(TestoFTE(QStringLiteral("abc"), 0), QString());
    EXPECT_EQ(TestoFTE(QStringLiteral("abc"), -1), QString());

    // At every limit the result is a whole-reference prefix within the limit.
    const QString testo = QStringLiteral("\u00E0x\u00E8&<\u20ACz");
    const QString intero = NormalizzaTestoFTE(testo);
    for (int limite = 0; limite <= intero.length(); ++limite) {
        const QString r = TestoFTE(testo, limite);
        EXPECT_LE(r.length(), limite);
        EXPECT_TRUE(intero.startsWith(r)) << limite;
        const qsizetype amp = r.lastIndexOf(QLatin1Char('&'));
        EXPECT_TRUE(amp < 0 || r.indexOf(QLatin1Char(';'), amp) > amp) << "ends inside a reference at " << limite;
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
        {QStringLiteral("&nbsp;&#129;&#255;&#65;&foo"), QStringLiteral("&nbsp;&#129;&#255;&#65;&foo")},
        {QStringLiteral(" \t x y \r\n"), QStringLiteral("x y")},
        {QStringLiteral("&#32;a&#32;"), QStringLiteral("&#32;a&#32;")},
        {QString(), QString()},
    };
    for (const Caso& c : casi) EXPECT_EQ(DecodificaTestoFTE(c.testo), c.atteso) << c.testo.toStdString();

    // Every character written as a reference reads back as itself.
    QString tutti;
    for (int c = 33; c <= 254; ++c) {
        const QString s = QString::fromLatin1(QByteArray(1, char(c)));
        if (NormalizzaTestoFTE(s).startsWith(QLatin1String("&#"))) tutti += s;
    }
    tutti += QStringLiteral("\u20AC\u0160\u0152\u017D\u02DC\u2122\u0161\u0153\u017E\u0178");
    EXPECT_EQ(DecodificaTestoFTE(NormalizzaTestoFTE(tutti)), tutti);
}
