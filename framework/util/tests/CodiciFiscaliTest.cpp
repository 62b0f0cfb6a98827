// VAT number, tax code and IBAN checks with their exact messages.
#include "framework/util/CodiciFiscali.h"

#include <gtest/gtest.h>

namespace {

// One row of a table: the text passed in, the verdict expected and the exact message expected with
// it. The texts are read as UTF-8, so a change of wording, accent or spacing in a message makes
// its row fail.
struct Caso {
    const char* codice;
    bool valido;
    const char* messaggio;
};

TEST(PartitaIva, EachStepWithItsMessage)
{
    // The rows single out one rule at a time. 12345670017 ends in office code 001 and control
    // digit 7: the odd places add up to 16, the even ones, doubled and with 9 taken off above 9,
    // to 17, and 33 needs 7 to reach 40. In 12345670009 the control digit 9 is right for its sum
    // of 31, so office code 000 alone makes it fail. In 00000000018 both are right, and the seven
    // leading zeros are what is refused.
    const Caso casi[] = {
        {"12345670017", true, "OK"},
        {"00000011205", true, "OK"},
        {"1234567001", false, "Errore: la partita iva ha lunghezza diversa da 11 caratteri"},
        {"123456700170", false, "Errore: la partita iva ha lunghezza diversa da 11 caratteri"},
        {"", false, "Errore: la partita iva ha lunghezza diversa da 11 caratteri"},
        {"12345670010", false, "Errore: c'è una cifra errata nella partita iva"},
        // Office codes: 001 to 100, 120, 121, 888 and 999.
        {"12345671007", true, "OK"},
        {"12345671205", true, "OK"},
        {"12345671213", true, "OK"},
        {"12345678887", true, "OK"},
        {"12345679992", true, "OK"},
        {"12345670009", false, "C'è un errore nelle ultime quattro cifre della partita iva"},
        {"12345671015", false, "C'è un errore nelle ultime quattro cifre della partita iva"},
        {"00000000000", false, "C'è un errore nelle ultime quattro cifre della partita iva"},
        {"00000000018", false, "Errore: verificare le cifre della partita iva"},
        // Two wrong characters: the second one is reported.
        {"1234A67B001", false, "Errore: il carattere 'B' non è corretto nella partita iva."},
        {"1234567 001", false, "Errore: il carattere ' ' non è corretto nella partita iva."},
    };
    for (const Caso& c : casi) {
        QString msg;
        EXPECT_EQ(VerificaPartitaIva(QString::fromUtf8(c.codice), msg), c.valido) << c.codice;
        EXPECT_EQ(msg, QString::fromUtf8(c.messaggio)) << c.codice;
    }
}

TEST(CodiceFiscale, PersonalCodeWithItsControlCharacter)
{
    // In the all lower-case row the message names 'h', the twelfth character, although the 'u' in
    // sixteenth place is lower case too: the closing control character is not the one named. The
    // row ending in A has allowed characters throughout and fails only because the control
    // character worked out for it is U.
    const Caso casi[] = {
        {"RSSMRA80A01H501U", true, "OK"},
        {"MRTMTT91D08F205J", true, "OK"},
        // Letters in place of digits (codes given to avoid clashes).
        {"RSSMRALPALMHLMRI", true, "OK"},
        {"RSSMRA80A01H501A", false, "Errore: c'è un carattere errato nel codice fiscale"},
        {"RSSMRA80A01H501", false, "Errore: il codice fiscale ha lunghezza diversa da 16 caratteri"},
        // Every wrong character is looked at: the last one is reported.
        {"rssmra80a01h501u", false, "Errore: nel codice fiscale il carattere 'h' è errato"},
        {"rSSMRA80A01H501U", false, "Errore: nel codice fiscale il carattere 'r' è errato"},
    };
    for (const Caso& c : casi) {
        QString msg;
        EXPECT_EQ(VerificaCodiceFiscale(QString::fromUtf8(c.codice), true, msg), c.valido) << c.codice;
        EXPECT_EQ(msg, QString::fromUtf8(c.messaggio)) << c.codice;
    }
}

TEST(CodiceFiscale, CompanyCodeIsCheckedAsVatNumber)
{
    QString msg;
    EXPECT_TRUE(VerificaCodiceFiscale("12345670017", false, msg));
    EXPECT_EQ(msg, "OK");
    // The same variable goes through the three calls, so each must overwrite the text left by the
    // one before. Whether the control digit or the length is wrong, the caller gets one message
    // about the tax code, not the detailed one of the VAT check.
    EXPECT_FALSE(VerificaCodiceFiscale("12345670010", false, msg));
    EXPECT_EQ(msg, QString::fromUtf8("Errore: il codice fiscale interpretato come partita iva è errato"));
    EXPECT_FALSE(VerificaCodiceFiscale("RSSMRA80A01H501U", false, msg));
    EXPECT_EQ(msg, QString::fromUtf8("Errore: il codice fiscale interpretato come partita iva è errato"));
}

TEST(Iban, OnlyTheFirstFailureIsReported)
{
    // "IT6$" is both too short and holds a wrong character; the length message shows which test
    // comes first. Lower case is accepted, but spaces between groups are not removed.
    const Caso casi[] = {
        {"IT60X0542811101000000123456", true, ""},
        {"it60x0542811101000000123456", true, ""},
        {"GB82WEST12345698765432", true, ""},
        {"IT61X0542811101000000123456", false, "Codice IBAN errato"},
        {"IT60 X054 2811 1010 0000 0123 456", false,
         "Codice IBAN errato: il carattere \" \" non èvalido"},
        {"IT6$", false, "Codice IBAN errato: la lunghezza minima è di 5 caratteri"},
        {"", false, "Codice IBAN errato: la lunghezza minima è di 5 caratteri"},
        {"1T60X0542811101000000123456", false,
         "Codice IBAN errato: i primi 2 caratteri devono essere lettere"},
        {"ITX0X0542811101000000123456", false,
         "Codice IBAN errato: i caratteri 3 e 4 devono essere numeri"},
    };
    for (const Caso& c : casi) {
        // Starts with an old text because a valid IBAN must leave the message empty, where the
        // other two checks write "OK".
        QString msg = "vecchio";
        EXPECT_EQ(VerificaIban(QString::fromUtf8(c.codice), msg), c.valido) << c.codice;
        EXPECT_EQ(msg, QString::fromUtf8(c.messaggio)) << c.codice;
    }
}

} // namespace
