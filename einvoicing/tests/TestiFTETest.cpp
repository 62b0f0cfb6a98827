// The file name, the number and date forms of the file, the readers of a
// received file's values and the check of the intermediary's replies.
#include "einvoicing/model/ErroreFTE.h"
#include "einvoicing/model/TestiFTE.h"

#include <gtest/gtest.h>

#include <QDomDocument>
#include <QJsonDocument>

// The progressive is padded with zeros to five digits and not cut beyond them: 42 becomes 00042,
// while 123456 keeps its six digits. The code after "IT" goes in as it is, so "X" gives ITX.
TEST(NomeFileFTE, ProgressiveWithAtLeastFiveDigits)
{
    EXPECT_EQ(ComponiNomeFileFTE("01234567890", 42), "IT01234567890_00042Zyn.xml");
    EXPECT_EQ(ComponiNomeFileFTE("01234567890", 123456), "IT01234567890_123456Zyn.xml");
    EXPECT_EQ(ComponiNomeFileFTE("01234567890", 0), "IT01234567890_00000Zyn.xml");
    EXPECT_EQ(ComponiNomeFileFTE("X", 99999), "ITX_99999Zyn.xml");
}

// In a pattern "0" is a digit that is written in any case and "#" one that is dropped when it is a
// trailing zero, so 2.5 gives "2.50" under "0.00####". The point is the decimal separator and no
// thousands separator appears.
TEST(NumeriFTE, FormatsOfTheFile)
{
    struct Caso { const char* formato; double valore; const char* atteso; };
    // Halves round away from zero on the decimal value: the double nearest to 2.675 lies just
    // below it, yet "2.68" is due, and 2.5 gives "3", not the even "2".
    const Caso casi[] = {
        {"###########0.00", 2.675, "2.68"},
        {"###########0.00", -2.675, "-2.68"},
        {"###########0.00", 1234567.5, "1234567.50"},
        {"###########0.00", 0, "0.00"},
        {"###########0.00", -0.004, "0.00"},          // never "-0.00"
        {"###########0.00", -0.0000001, "0.00"},
        {"###########0.00", 0.005, "0.01"},
        {"##0.00", 22, "22.00"},
        {"##0.00", 4.5, "4.50"},
        {"###########0.00####", 2.5, "2.50"},
        {"###########0.00####", 1.1234567, "1.123457"},
        {"###########0.00####", 1.12345649, "1.123456"},
        {"###########0.00####", 0.1 + 0.2, "0.30"},
        {"###########0.00####", -3.1000001, "-3.10"},
        {"#############0.00####", 1234.0000005, "1234.000001"},
        {"#########0", 2.5, "3"},
        {"###0", -7.4, "-7"},
        {"###0", 0, "0"},
    };
    for (const Caso& c : casi)
        EXPECT_EQ(FormattaNumeroFTE(c.formato, c.valore), c.atteso) << c.formato << " " << c.valore;
}

// A null date is written as empty text, and text that is no date reads back as a null QDate. Two
// null QDates compare equal, which is what the rejected cases rely on.
TEST(DateFTE, WrittenAndRead)
{
    EXPECT_EQ(FormattaDataFTE(QDate(2024, 3, 5)), "2024-03-05");
    EXPECT_EQ(FormattaDataFTE(QDate()), QString());

    struct Caso { const char* testo; QDate attesa; };
    // The shape is strict and the calendar is checked: "2021-1-5" fails for its missing zeros and
    // 30 February fails as a day, while 29 February 2024 passes because the year is a leap year.
    const Caso casi[] = {
        {"2024-03-05", QDate(2024, 3, 5)},
        {"2024-02-29", QDate(2024, 2, 29)},
        {"2021-02-30", QDate()},
        {"2021-13-01", QDate()},
        {"2021-1-5", QDate()},
        {"abcd-ef-gh", QDate()},
        {"", QDate()},
        {"2024-03-05T10:00:00", QDate(2024, 3, 5)},   // only the first ten characters count
    };
    for (const Caso& c : casi) EXPECT_EQ(LeggiDataFTE(c.testo), c.attesa) << c.testo;
}

// The whole text must be a number: "12a" gives 0, not 12. A caller therefore cannot tell an
// unreadable value from a real zero.
TEST(NumeriFTE, Readers)
{
    struct Caso { const char* testo; double atteso; };
    const Caso casi[] = {
        {"1234.50", 1234.5}, {"-0.5", -0.5}, {"22", 22}, {"abc", 0}, {"", 0}, {"1.234.50", 0}, {"12a", 0},
    };
    for (const Caso& c : casi) EXPECT_DOUBLE_EQ(LeggiNumeroFTE(c.testo), c.atteso) << c.testo;
    EXPECT_EQ(LeggiInteroFTE("42"), 42);
    EXPECT_EQ(LeggiInteroFTE("-3"), -3);
    // A decimal is not truncated to 4: it counts as unreadable for the integer reader.
    EXPECT_EQ(LeggiInteroFTE("4.2"), 0);
    EXPECT_EQ(LeggiInteroFTE("x"), 0);
}

TEST(NodiFTE, ElementTextsAreDecoded)
{
    QDomDocument doc;
    // A failed parse ends the test here, since the lookups below would otherwise work on null
    // elements.
    ASSERT_TRUE(doc.setContent(QStringLiteral(
        "<r><Descrizione>  Rossi &amp;amp;lt; Figli &#232; </Descrizione>"
        "<Numero>12.50</Numero><Data>2024-03-05</Data><Linea>7</Linea>"
        "<Vuoto/><Gruppo><Primo>uno</Primo><Secondo>due</Secondo></Gruppo></r>")));
    const QDomElement r = doc.documentElement();
    // The parser resolves "&amp;" and "&#232;"; the decoding then takes "&lt;".
    EXPECT_EQ(TestoNodo(r.firstChildElement("Descrizione")), QString::fromUtf8("Rossi < Figli è"));
    EXPECT_DOUBLE_EQ(NumeroNodo(r.firstChildElement("Numero")), 12.5);
    EXPECT_EQ(DataNodo(r.firstChildElement("Data")), QDate(2024, 3, 5));
    EXPECT_EQ(InteroNodo(r.firstChildElement("Linea")), 7);
    EXPECT_EQ(TestoNodo(r.firstChildElement("Vuoto")), QString());
    // An element with element children gives the text of its first child.
    EXPECT_EQ(TestoNodo(r.firstChildElement("Gruppo")), "uno");
    // firstChildElement returns a null element for a name that is absent, so this case lets
    // callers read optional elements without testing for them first.
    EXPECT_EQ(TestoNodo(QDomElement()), QString());
}

// Both cases count, as "0123x" shows, but letters outside the ASCII range do not: "è" leaves the
// answer false.
TEST(ContieneLettere, AnyLetterAToZ)
{
    EXPECT_TRUE(ContieneLettere("RSSMRA80A01H501U"));
    EXPECT_TRUE(ContieneLettere("0123x"));
    EXPECT_FALSE(ContieneLettere("01234567890"));
    EXPECT_FALSE(ContieneLettere(QString::fromUtf8("0123 è")));
    EXPECT_FALSE(ContieneLettere(QString()));
}

namespace {

// The text VerificaRispostaBlueNext raises for a reply, empty when it returns.
QString esito(const char* json)
{
    // Text that is not valid JSON would give an empty object here, and so be judged like the "{}"
    // case.
    const QJsonObject o = QJsonDocument::fromJson(json).object();
    try {
        VerificaRispostaBlueNext(o);
    } catch (const ErroreFTE& e) {
        // Only ErroreFTE is turned into text; an exception of another type leaves the helper and
        // fails the test.
        return e.text();
    }
    return QString();
}

} // namespace

// The flag is accepted as "success" or "Success", and when it is true the error object is ignored.
// Otherwise "Error" must be an object; each non-empty text in it, code first and description
// second, adds a line ending in a newline. An object with neither text gets the fallback message.
TEST(RispostaBlueNext, SuccessOrTheErrorTexts)
{
    struct Caso { const char* json; const char* atteso; };
    const Caso casi[] = {
        {R"({"success": true})", ""},
        {R"({"Success": true, "Error": {"error": "x"}})", ""},
        {R"({"success": false})", "Risposta non riconosciuta"},
        {R"({"success": false, "Error": "testo"})", "Risposta non riconosciuta"},
        {R"({"esito": true})", "Risposta non riconosciuta"},
        {R"({})", "Risposta non riconosciuta"},
        {R"({"success": false, "Error": {"error": "invalid_grant", "error_description": "Password errata"}})",
         "invalid_grant\nPassword errata\n"},
        {R"({"Success": false, "Error": {"error_description": "Scaduto"}})", "Scaduto\n"},
        {R"({"success": false, "Error": {"error": "", "altro": 1}})",
         "Nessuna descrizione dell'errore riconosciuta nella risposta del server BlueNext"},
    };
    for (const Caso& c : casi) EXPECT_EQ(esito(c.json), c.atteso) << c.json;
}
