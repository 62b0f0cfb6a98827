// Text, number and date helpers.
#include "framework/util/Testo.h"

#include <QLocale>
#include <cfenv>
#include <cmath>
#include <vector>

#include <gtest/gtest.h>

namespace {

// The plain forms pad and cut, so their result has exactly the length asked for, and a length of 0
// or less gives the empty text. The forms ending in Con take the fill character and only pad:
// "ABCDEF" at 3 comes back whole. The cut drops the tail in the left-padding forms too, so "1234"
// at 3 gives "123", not "234".
TEST(Riempimento, PadsAndCutsToTheLength)
{
    struct Caso { QString ottenuto, atteso; };
    const Caso casi[] = {
        {RiempiDestra("ABC", 5), "ABC  "},
        {RiempiDestra("ABC", 2), "AB"},
        {RiempiDestra("ABC", 0), ""},
        {RiempiSinistra("ABC", 5), "  ABC"},
        {RiempiSinistra("ABC", 2), "AB"},
        {RiempiSinistra("ABC", -1), ""},
        {RiempiSinistraZeri("7", 3), "007"},
        {RiempiSinistraZeri("1234", 3), "123"},
        {RiempiSinistraCon("ABCDEF", 3, '*'), "ABCDEF"},
        {RiempiSinistraCon("42", 7, '0'), "0000042"},
        {RiempiSinistraCon("AB", 0, '*'), "AB"},
        {RiempiDestraCon("AB", 4, '-'), "AB--"},
        {RiempiDestraCon("ABCDEF", 3, '-'), "ABCDEF"},
    };
    for (const Caso& c : casi) EXPECT_EQ(c.ottenuto, c.atteso);
}

// A field number below 1 or past the last field gives the empty text, which is also what an empty
// field gives. The result alone therefore can't tell a missing field from an empty one: in "a;b;"
// field 3 is empty, and in "a;b;c" field 4 does not exist, yet both answer "".
TEST(Token, FieldsAreCountedFromOne)
{
    struct Caso { const char* testo; int n; const char* atteso; };
    const Caso casi[] = {
        {"a;b;c", 1, "a"}, {"a;b;c", 2, "b"}, {"a;b;c", 3, "c"}, {"a;b;c", 4, ""},
        {"a;b;c", 0, ""},  {";b", 1, ""},     {";b", 2, "b"},    {"a;;c", 2, ""},
        {"a;;c", 3, "c"},  {"abc", 1, "abc"}, {"abc", 2, ""},    {"a;b;", 3, ""},
    };
    for (const Caso& c : casi)
        EXPECT_EQ(EstraiToken(QString::fromUtf8(c.testo), c.n, ';'), QString::fromUtf8(c.atteso))
            << c.testo << " n=" << c.n;
    // Blanks inside a field are kept by EstraiToken, while EstraiTokenSenzaSpazi drops them
    // everywhere, not just at the ends: " y z " becomes "yz".
    EXPECT_EQ(EstraiToken("x|y z|w", 2, '|'), "y z");
    EXPECT_EQ(EstraiTokenSenzaSpazi("x| y z |w", 2, '|'), "yz");
}

// The value returned is the number of characters used up, counted from a position that starts at
// 0, and not the length of the line. In "ab cd ef" at width 5 the line "ab cd" has 5 characters,
// but the blank after it is used too, so the answer is 6 and the next call starts at 6, on the
// "e".
TEST(RigaInBuffer, BreaksAtBlanksWithinTheWidth)
{
    QString riga;
    EXPECT_EQ(EstraiRigaInBuffer("ab cd ef", riga, 0, 5), 6);
    EXPECT_EQ(riga, "ab cd");
    // The last line has no separator after it, so the count is just its own length.
    EXPECT_EQ(EstraiRigaInBuffer("ab cd ef", riga, 6, 5), 2);
    EXPECT_EQ(riga, "ef");
    // A word longer than the width is cut and goes on in the next line.
    EXPECT_EQ(EstraiRigaInBuffer("abcdefghijkl", riga, 0, 5), 5);
    EXPECT_EQ(riga, "abcde");
    // Position 5 goes on exactly where the cut fell; no character is skipped, and "kl" is still
    // left for a call at 10.
    EXPECT_EQ(EstraiRigaInBuffer("abcdefghijkl", riga, 5, 5), 5);
    EXPECT_EQ(riga, "fghij");
    // A CR LF ends the line and both characters are used.
    EXPECT_EQ(EstraiRigaInBuffer("ab\r\ncd", riga, 0, 10), 4);
    EXPECT_EQ(riga, "ab");
    // A lone CR loses nothing of the next line.
    EXPECT_EQ(EstraiRigaInBuffer("ab\rcd", riga, 0, 10), 3);
    // The CR at index 2 was used by the call before, so index 3 is already the "c".
    EXPECT_EQ(EstraiRigaInBuffer("ab\rcd", riga, 3, 10), 2);
    EXPECT_EQ(riga, "cd");
}

// This is the loop a caller writes: add each answer to the position until it reaches the length of
// the text.
TEST(RigaInBuffer, WalksATextLineByLine)
{
    const QString testo = "Mario Rossi e figli s.r.l.\r\nVia Roma 1";
    QStringList righe;
    int p = 0;
    // The limit of 20 turns makes a call that answers 0, and so never advances, fail the
    // comparison below instead of looping for ever.
    for (int giri = 0; p < testo.length() && giri < 20; ++giri) {
        QString riga;
        p += EstraiRigaInBuffer(testo, riga, p, 12);
        righe << riga;
        EXPECT_LE(riga.length(), 12);
    }
    // The steps are 12 ("Mario Rossi" and its blank), 8 ("e figli" and its blank) and 8 ("s.r.l."
    // with CR LF), so the last line starts at 28. "e figli s.r.l." would be 14 characters, over
    // the width of 12.
    EXPECT_EQ(righe, QStringList({"Mario Rossi", "e figli", "s.r.l.", "Via Roma 1"}));
    QString riga;
    // At the end of the text this form answers the mark 1025 in place of the count, which would be
    // 10 here; before the end it answers the plain count. A caller must test for the mark before
    // adding the answer to its position.
    EXPECT_EQ(EstraiRigaInBufferConFine(testo, riga, 28, 12), 1025);
    EXPECT_EQ(riga, "Via Roma 1");
    EXPECT_EQ(EstraiRigaInBufferConFine(testo, riga, 0, 12), 12);
}

// Here both the position and the answer count from one, so the next start is position + answer -
// 1. Adding the answer alone, as with the buffer form, would skip a character at each line.
TEST(Riga, StringFormIsStricterByItsCountFromOne)
{
    QString riga;
    // "ab" + blank + "cd" needs (1 + 2) + 3 < width: not with 5, yes with 7.
    EXPECT_EQ(EstraiRiga("ab cd", riga, 1, 5), 4);
    EXPECT_EQ(riga, "ab");
    // The first call started at 1 and answered 4, so the next line starts at 1 + 4 - 1 = 4, the
    // "c". This one answers 3, and 4 + 3 - 1 = 6 is past the 5 characters: the text is finished.
    EXPECT_EQ(EstraiRiga("ab cd", riga, 1 + 4 - 1, 5), 3);
    EXPECT_EQ(riga, "cd");
    EXPECT_EQ(EstraiRiga("ab cd", riga, 1, 7), 6);
    EXPECT_EQ(riga, "ab cd");
    // A word too long is cut at the full width, and the next start is 1 + 6 - 1 = 6, the "f".
    EXPECT_EQ(EstraiRiga("abcdefgh", riga, 1, 5), 6);
    EXPECT_EQ(riga, "abcde");
    // Both break characters are used: the answer 5 leads to 1 + 5 - 1 = 5, the "c" after CR LF.
    EXPECT_EQ(EstraiRiga("ab\r\ncd", riga, 1, 15), 5);
    EXPECT_EQ(riga, "ab");
    EXPECT_EQ(EstraiRiga("ab\r\ncd", riga, 5, 15), 3);
    EXPECT_EQ(riga, "cd");
}

// Accented letters do not count as letters. The empty text fails both SoloLettereECifre and
// SoloCifre, so a caller that accepts their true answer has at least one character.
TEST(Caratteri, ClassesAndCleaning)
{
    EXPECT_TRUE(ELettera('a'));
    EXPECT_TRUE(ELettera('Z'));
    EXPECT_FALSE(ELettera(QChar(0xE8)));  // è
    EXPECT_TRUE(ECifra('0'));
    EXPECT_FALSE(ECifra('a'));
    EXPECT_TRUE(SoloLettereECifre("Ab12"));
    EXPECT_FALSE(SoloLettereECifre(""));
    EXPECT_FALSE(SoloLettereECifre("Ab 12"));
    EXPECT_TRUE(SoloCifre("0123"));
    EXPECT_FALSE(SoloCifre(""));
    EXPECT_FALSE(SoloCifre("12a"));

    // Runs of blanks shrink to one, at the ends as well, but the ends are not trimmed.
    EXPECT_EQ(CompattaSpazi("  a   b c  "), " a b c ");
    EXPECT_EQ(TogliSpaziFinali(" a b   "), " a b");
    // Each CR and each LF becomes one blank, so the length stays the same and CR LF leaves two
    // blanks.
    EXPECT_EQ(ACapoInSpazi("a\r\nb\nc\rd"), "a  b c d");
    // CR LF counts as a single break here, as do a lone CR and a lone LF, but LF CR counts as two.
    // With the last argument true a break at the end of the text is dropped; with false it is
    // replaced like the others.
    EXPECT_EQ(SostituisciACapo("a\r\nb\r\n", "; ", true), "a; b");
    EXPECT_EQ(SostituisciACapo("a\r\nb\r\n", "; ", false), "a; b; ");
    EXPECT_EQ(SostituisciACapo("a\rb\n", "|", true), "a|b");
    EXPECT_EQ(SostituisciACapo("a\n\rb", "|", false), "a||b");
    EXPECT_EQ(SostituisciApici("l'aria d'oro", QString::fromUtf8("´")), QString::fromUtf8("l´aria d´oro"));
    // Each forbidden character is replaced by itself, so the parts of the name stay apart.
    EXPECT_EQ(SostituisciCaratteriNomeFile("a\\b/c:d*e?f\"g<h>i|j", "_"), "a_b_c_d_e_f_g_h_i_j");
}

// The comma is the decimal separator, and dots, letters, blanks and the minus sign are dropped:
// "-1.234,50 EUR" gives 1234.5 without its sign. More than one comma gives 0, as does text with no
// digits, so 0 does not prove that a zero was typed.
TEST(Numeri, TextToNumberKeepsDigitsAndDecimalSeparatorOnly)
{
    struct Caso { const char* testo; double atteso; };
    const Caso casi[] = {
        {"-1.234,50 EUR", 1234.5}, {"", 0}, {"1,2,3", 0}, {"abc", 0},
        {"12", 12}, {",5", 0.5}, {"  7,25  ", 7.25}, {"1.000.000", 1000000},
    };
    for (const Caso& c : casi) EXPECT_DOUBLE_EQ(TestoInNumero(QString::fromUtf8(c.testo)), c.atteso) << c.testo;
    // Thousands dots are skipped and reading stops at the first other character that is not a
    // digit. A leading minus therefore stops it at once and leaves the empty text.
    EXPECT_EQ(EstraiParteIntera("1.234,56"), "1234");
    EXPECT_EQ(EstraiParteIntera("12a3"), "12");
    EXPECT_EQ(EstraiParteIntera("-5"), "");
}

// The bias added before the cut is 0.5000001 and not 0.5, so that halves stored a little low still
// go up. The double 2.675 lies just under its decimal value: scaled it is 267.49999..., plus the
// bias 268.0000000..., cut to 268, giving 2.68. A true 100.49 stays at 100.
TEST(Arrotondamento, HalfAwayFromZeroWithTheExtendedBias)
{
    struct Caso { int decimali; long double valore; double atteso; };
    const Caso casi[] = {
        {2, 2.675, 2.68},   {2, -2.675, -2.68}, {2, 1.0049, 1.0},  {0, 0.5, 1},
        {0, 2.5, 3},        {0, -2.5, -3},      {3, 1.23456, 1.235}, {2, 1.005, 1.01},
        {2, 0.125, 0.13},   {-1, 7.5, 8},       {2, 0, 0},         {2, -0.001, 0},
        {9, 1.0000000005, 1.000000001}, {2, 1234567.891, 1234567.89}, {1, 0.05, 0.1},
    };
    for (const Caso& c : casi)
        EXPECT_EQ(Arrotonda(c.decimali, c.valore), c.atteso) << double(c.valore) << " / " << c.decimali;
    // The result is exactly the number the decimal text names.
    EXPECT_EQ(Arrotonda(2, 0.1 + 0.2), 0.3);
    // Nine is the highest number of decimals accepted. Above it the call throws, while a negative
    // number is taken as 0, as the row with -1 shows.
    EXPECT_THROW(Arrotonda(10, 1.0), std::invalid_argument);
}

// The rounded value is the double its decimal text names, for values
// over every scale: read back from that text here, digit by digit.
TEST(Arrotondamento, IsTheNumberOfItsDecimalTextOverEveryScale)
{
    // The fixed start gives the same values at each run, so a failure can be repeated. It must not
    // be zero: shifts and exclusive ors of zero give zero again.
    quint64 seme = 88172645463325252ull;
    auto casuale = [&seme] {
        seme ^= seme << 13;
        seme ^= seme >> 7;
        seme ^= seme << 17;
        return seme;
    };
    int confrontati = 0;
    for (int i = 0; i < 20000; ++i) {
        // The decimals run from 0 to 9, the range Arrotonda accepts. The scale runs from 10^-4 to
        // 10^11 and multiplies a number between -1000 and 1000 with six decimals.
        const int decimali = int(casuale() % 10);
        const long double scala = powl(10.0L, int(casuale() % 16) - 4);
        const long double valore = (long double)(qint64(casuale() % 2000000001ull) - 1000000000) / 1000000.0L * scala;
        long double m = 1;
        for (int d = 0; d < decimali; ++d) m *= 10;
        // The half is added away from zero, so its sign follows the value, and truncl then cuts
        // towards zero.
        const long double t = valore >= 0 ? truncl(valore * m + 0.5000001L) : truncl(valore * m - 0.5000001L);
        // Larger values would not fit the qint64 that the digits are taken from.
        if (fabsl(t) >= 9.0e18L) continue;
        QString cifre = QString::number(qint64(fabsl(t)));
        if (decimali > 0) {
            // Zeros are put in front until one digit is left before the point. With t = 5 and 2
            // decimals, "5" gets 2 - 1 + 1 = 2 zeros, and "005" becomes "0.05".
            if (cifre.size() <= decimali) cifre.prepend(QString(decimali - cifre.size() + 1, QLatin1Char('0')));
            cifre.insert(cifre.size() - decimali, QLatin1Char('.'));
        }
        // The digits come from the absolute value, so the sign is put back here. The C locale
        // reads the point as decimal separator whatever the system's settings.
        const double atteso = (t < 0 ? -1 : 1) * QLocale::c().toDouble(cifre);
        const double ottenuto = Arrotonda(decimali, valore);
        ASSERT_EQ(ottenuto, atteso == 0 ? 0.0 : atteso) << double(valore) << " / " << decimali;
        // Minus zero compares equal to zero, so the check above can't see it; only the sign bit
        // shows it.
        ASSERT_FALSE(std::signbit(ottenuto) && ottenuto == 0) << double(valore) << " / " << decimali;
        ++confrontati;
    }
    // Skipped values check nothing, so this makes sure that enough of the 20000 were really
    // compared.
    EXPECT_GT(confrontati, 15000);
}

// The whole part is taken in whatever rounding mode is in force (a library
// may leave another than the nearest): under each, the value is what its
// definition gives in that mode (the scaled value biased by the half, cut
// by truncl, which no mode moves, and scaled back), for values a step either
// side of a half and of a whole number, of both signs.
TEST(Arrotondamento, TheDefinitionsOwnValueUnderEveryRoundingMode)
{
    // The values are built once, before the mode is changed, so that each mode gets the same
    // inputs.
    std::vector<std::pair<int, long double>> valori;
    for (const long double base : {0.0L, 1.0L, 2.0L, 7.0L, 41.0L, 1e6L, 4503599627370495.0L})
        for (const long double parte : {0.0L, 0.4999999L, 0.5L, 0.5000001L, 0.9999999L})
            for (const long double passo : {-1e-12L, 0.0L, 1e-12L})
                for (const int decimali : {0, 2, 4, 9})
                    for (const long double segno : {1.0L, -1.0L}) {
                        long double m = 1;
                        for (int d = 0; d < decimali; ++d) m *= 10;
                        // Dividing by the scale lets the multiplication in the rounding bring the
                        // value back next to the half or whole number chosen here.
                        valori.push_back({decimali, segno * (base + parte + passo) / m});
                    }
    const int prima = std::fegetround();
    for (const int modo : {FE_TONEAREST, FE_UPWARD, FE_DOWNWARD, FE_TOWARDZERO}) {
        // Results are only collected while the mode is changed and compared after it is restored.
        // A failed ASSERT leaves the test at once, and would otherwise leave the changed mode to
        // the tests that follow.
        std::vector<std::pair<double, double>> esiti;  // obtained, expected
        ASSERT_EQ(std::fesetround(modo), 0);
        for (const auto& [decimali, valore] : valori) {
            long double m = 1;
            for (int d = 0; d < decimali; ++d) m *= 10;
            // The expected value is worked out in the mode under test, because the product and the
            // sum before truncl depend on it.
            const long double t = valore >= 0 ? truncl(valore * m + 0.5000001L) : truncl(valore * m - 0.5000001L);
            const double r = double(t) / double(m);
            esiti.push_back({Arrotonda(decimali, valore), r == 0 ? 0.0 : r});
        }
        std::fesetround(prima);
        for (size_t i = 0; i < valori.size(); ++i)
            ASSERT_EQ(esiti[i].first, esiti[i].second)
                << double(valori[i].second) << " / " << valori[i].first << ", mode " << modo;
    }
}

// An exact half goes to the even digit: 2.5 gives 2, 3.5 gives 4, and 0.125 gives 0.12 where
// Arrotonda gives 0.13. The half is judged on the decimal digits and not on the stored binary
// value: 2.675 is stored just below the half, yet it counts as one and goes to 2.68.
TEST(Arrotondamento, HalvesToEvenForSerialValues)
{
    struct Caso { int decimali; double valore; double atteso; };
    const Caso casi[] = {
        {2, 10.0 / 3, 3.33}, {2, 0.125, 0.12},  {2, 0.135, 0.14}, {2, 2.675, 2.68}, {2, 2.665, 2.66},
        {0, 2.5, 2},         {0, 3.5, 4},       {0, -2.5, -2},    {3, 8.5, 8.5},    {3, 1.0005, 1.0},
        {3, 1.0015, 1.002},  {2, -0.125, -0.12}, {2, 1.006, 1.01}, {2, 0, 0},
    };
    for (const Caso& c : casi)
        EXPECT_EQ(ArrotondaMetaPari(c.decimali, c.valore), c.atteso) << c.valore << " / " << c.decimali;
    EXPECT_THROW(ArrotondaMetaPari(10, 1.0), std::invalid_argument);
}

// FormattaDueDecimali and FormattaIntero leave a zero blank, while FormattaImporto writes "0,00".
// Only a value that is zero before rounding is blank: 0.004 gives "0,00". Rounding comes before
// grouping, so 999.995 carries into "1.000,00".
TEST(Formati, ThousandsAndDecimalsOfTheLibrary)
{
    struct Caso { QString ottenuto, atteso; };
    const Caso casi[] = {
        {FormattaDueDecimali(0), ""},
        {FormattaDueDecimali(1234.5), "1.234,50"},
        {FormattaDueDecimali(-1234567.891), "-1.234.567,89"},
        {FormattaDueDecimali(0.004), "0,00"},
        {FormattaDueDecimali(-0.004), "0,00"},
        {FormattaDueDecimali(999.995), "1.000,00"},
        {FormattaIntero(0), ""},
        {FormattaIntero(1234567), "1.234.567"},
        {FormattaIntero(2.5), "3"},
        {FormattaIntero(-999.6), "-1.000"},
        {FormattaIntero(12), "12"},
        {FormattaImporto(0), "0,00"},
        {FormattaImporto(12.346), "12,35"},
        {FormattaImporto(1234567.5), "1.234.567,50"},
    };
    for (const Caso& c : casi) EXPECT_EQ(c.ottenuto, c.atteso);
}

// A 0 in the pattern always prints a digit, a # only one that is needed: "#.##" turns 0.5 into
// ",5", and "#" turns 0 into nothing. Places after the point limit the decimals, but those before
// it never cut the number, so "00000" prints 123456 whole. The minus sign is not counted among the
// places.
TEST(Formati, NumberFormatPatterns)
{
    struct Caso { const char* formato; double valore; const char* atteso; };
    const Caso casi[] = {
        {"###,###,##0.##", 1234567.891, "1.234.567,89"},
        {"###,###,##0.##", 1234.5, "1.234,5"},
        {"###,###,##0.##", 18, "18"},
        {"###,###,##0.##", 0.004, "0"},
        {"###,###,##0.##", -1234.5, "-1.234,5"},
        {"##0.00", 22, "22,00"},
        {"##0.00", 2.675, "2,68"},           // rounded as Arrotonda rounds
        {"##0.00", -0.004, "0,00"},          // no minus sign on a zero
        {"0.00####", 1.1234567, "1,123457"},
        {"0.00####", 2.5, "2,50"},
        {"00000", 42, "00042"},
        {"00000", 123456, "123456"},
        {"00000", -5, "-00005"},
        {"#.##", 0.5, ",5"},
        {"#", 0, ""},
        {"0", 999.5, "1000"},
    };
    for (const Caso& c : casi)
        EXPECT_EQ(FormattaNumeroFormato(c.formato, c.valore), c.atteso) << c.formato << " " << c.valore;
    // The pattern keeps its own comma and point whatever the output uses; the last two arguments
    // set the decimal and the thousands separator of the result.
    EXPECT_EQ(FormattaNumeroFormato("#,##0.00", 1234.5, '.', ','), "1,234.50");
    EXPECT_THROW(FormattaNumeroFormato("0.0000000000", 1), std::invalid_argument);
}

// The empty text and an unreadable one give two different dates, one day apart, with DataNonValida
// the earlier. Both are real QDate values, since daysTo would answer 0 for an invalid one, so
// isValid() does not reveal them: DataImpostata is the test to use, and it also refuses a null
// QDate.
TEST(Date, TextToDateAndItsNoDateValues)
{
    EXPECT_EQ(TestoInData("05/03/2021"), QDate(2021, 3, 5));
    EXPECT_EQ(TestoInData("5/3/2021"), QDate(2021, 3, 5));
    EXPECT_EQ(TestoInData(""), DataZero());
    EXPECT_EQ(TestoInData("31/02/2020"), DataNonValida());
    EXPECT_EQ(TestoInData("abc"), DataNonValida());
    EXPECT_EQ(DataZero().daysTo(DataNonValida()), -1);
    EXPECT_FALSE(DataImpostata(TestoInData("31/02/2020")));
    EXPECT_FALSE(DataImpostata(TestoInData("")));
    EXPECT_FALSE(DataImpostata(QDate()));
    EXPECT_TRUE(DataImpostata(TestoInData("29/02/2020")));
}

// Only a whole day/month/year between quotes is changed, so divisions, paths and an unclosed quote
// stay as they are. Day and month change places as written, without added zeros, and the year
// keeps its two or four digits.
TEST(DateInSQL, QuotedDatesBecomeMonthDayYear)
{
    struct Caso { const char* sql; const char* atteso; };
    const Caso casi[] = {
        {"WHERE DATA >= '5/3/2021'", "WHERE DATA >= '3/5/2021'"},
        {"WHERE DATA >= '05/03/2021' AND A/B > 1", "WHERE DATA >= '03/05/2021' AND A/B > 1"},
        {"D1='31/12/21' AND D2='1/12/2021')", "D1='12/31/21' AND D2='12/1/2021')"},
        {"X = '15/1/99' OR Y='2/11/1999'", "X = '1/15/99' OR Y='11/2/1999'"},
        {"SELECT A/B, 'x/y' FROM T", "SELECT A/B, 'x/y' FROM T"},
        {"WHERE F='C:/dati/file.txt'", "WHERE F='C:/dati/file.txt'"},
        // A date at the very end of the text is converted too.
        {"WHERE D='5/3/21'", "WHERE D='3/5/21'"},
        {"'1/2", "'1/2"},
    };
    for (const Caso& c : casi) EXPECT_EQ(ConvertiDateInSQL(c.sql), QString(c.atteso)) << c.sql;
}

} // namespace

// A lone LF is dropped without a break, so "due" and "tre" join. A break at the end adds an empty
// last line, but the empty text gives no lines at all. Two words of 30 need 61 characters with
// their blank, too many for 50; "ab cd" fills a width of 5 exactly and stays whole.
TEST(DividiTesto, SplitsAtWordsBreaksAndWidth)
{
    const QString a30(30, QLatin1Char('a')), b30(30, QLatin1Char('b')), x120(120, QLatin1Char('x'));
    struct Caso {
        const char* nome;
        QString testo;
        int larghezza;
        QStringList righe;
    };
    const Caso casi[] = {
        {"two words that do not fit together", a30 + " " + b30, 50, {a30, b30}},
        {"a word longer than the width", x120, 50, {x120.left(50), x120.mid(50, 50), x120.right(20)}},
        {"CR LF separated lines", "uno\r\ndue\r\ntre", 50, {"uno", "due", "tre"}},
        {"a blank line in between", "uno\r\n\r\ndue", 50, {"uno", "", "due"}},
        {"a lone CR breaks, a lone LF joins", "uno\rdue\ntre", 50, {"uno", "duetre"}},
        {"a trailing break gives an empty last line", "uno\r\n", 50, {"uno", ""}},
        {"words that fit exactly share the line", "ab cd ef", 5, {"ab cd", "ef"}},
        {"the empty text", "", 50, {}},
    };
    for (const Caso& c : casi) EXPECT_EQ(DividiTesto(c.testo, c.larghezza), c.righe) << c.nome;
}

// The answer is the number of pieces, one more than the separators found, so the empty text gives
// one empty piece, where DividiTesto gives none. The separator is matched whole: with CR LF, a
// lone LF stays inside its piece.
TEST(DividiTestoInLista, CutsAtEachSeparatorKeepingTheEmptyPieces)
{
    struct Caso { QString sep, testo; QStringList pezzi; };
    const Caso casi[] = {
        {"\n", "TELAIO\nTIPOMOTORE", {"TELAIO", "TIPOMOTORE"}},
        {"\n", "TELAIO\n\nKM\n", {"TELAIO", "", "KM", ""}},
        {"\n", "", {""}},
        {"\n", "TARGA", {"TARGA"}},
        {"\r\n", "a\r\nb\nc", {"a", "b\nc"}},
    };
    for (const Caso& c : casi) {
        // The list starts with an old entry to show that the call replaces its contents and does
        // not add to them.
        QStringList pezzi{"resto"};
        EXPECT_EQ(DividiTestoInLista(pezzi, c.sep, c.testo), c.pezzi.size()) << c.testo.toStdString();
        EXPECT_EQ(pezzi, c.pezzi) << c.testo.toStdString();
    }
}

TEST(DividiTesto, LongTextsAreSplitWhole)
{
    // Far beyond the 1025 end mark of the buffer form.
    QString testo;
    // Each word takes 10 characters with its blank, so the text is 3000 characters long.
    for (int i = 0; i < 300; ++i) testo += QStringLiteral("parola%1 ").arg(i, 3, 10, QLatin1Char('0'));
    const QStringList righe = DividiTesto(testo, 50);
    // The blanks where lines break are not kept, so both sides are simplified: what is compared is
    // the words and their order.
    EXPECT_EQ(righe.join(QLatin1Char(' ')).simplified(), testo.simplified());
    for (const QString& r : righe) EXPECT_LE(r.length(), 50);
}
