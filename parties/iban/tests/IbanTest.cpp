/*
 * Tests the IBAN check alone with a table of numbers, then the dialog that uses it. The dialog
 * tests put text straight into the boxes and call ConfermaIban or click Ok, while ScriptedMessages
 * collects the messages and supplies the answers.
 */
#include <gtest/gtest.h>

#include <QLineEdit>
#include <QPushButton>

#include "framework/util/CodiciFiscali.h"
#include "parties/iban/IbanForm.h"
#include "platform/ui/Messages.h"
#include "testing/core/Schermate.h"

using namespace warf;

namespace {

// Read from the left: country IT, check digits 60, CIN X, ABI 05428, CAB 11101 and a 12-character
// account number, 27 characters in all.
const QString kItaliano = QStringLiteral("IT60X0542811101000000123456");

// One IBAN with the expected outcome. An empty messaggio stands for a valid number; for a refused
// one the three parts must be empty too.
struct Caso {
    const char* iban;
    const char* messaggio;
    const char* abi;
    const char* cab;
    const char* cin;
};

} // namespace

TEST(IbanCheck, CountriesLengthsRemainderAndParts)
{
    // The refused rows each fail for one reason: a changed last digit breaks the remainder, a
    // dropped digit the length, and US is no known country. Lower-case "it" is refused because the
    // function does not convert case; the dialog does that beforehand. The row with the hyphen
    // still has 27 characters, so it gets past the length check.
    const Caso casi[] = {
        {"IT60X0542811101000000123456", "", "05428", "11101", "X"},
        {"IT60X0542811101000000123457", "Codice non valido", "", "", ""},
        {"IT60X054281110100000012345", "Non rispettata la lunghezza corretta (27)", "", "", ""},
        {"DE89370400440532013000", "", "37040044", "", ""},
        {"GB29NWBK60161331926819", "", "NWBK", "601613", ""},
        {"FR1420041010050500013M02606", "", "20041", "01005", ""},
        {"AL47212110090000000235698741", "", "212", "1100", "9"},
        {"BE68539007547034", "", "539", "", ""},
        {"US64SVBKUS6S3300958879", "Non riconosciuta la sigla nazione", "", "", ""},
        {"it60X0542811101000000123456", "Non riconosciuta la sigla nazione", "", "", ""},
        {"IT60X05428111010000001234-6", "Codice non valido", "", "", ""},
    };
    for (const Caso& c : casi) {
        SCOPED_TRACE(c.iban);
        QString msg;
        PartiIban p;
        EXPECT_EQ(VerificaIbanNazione(QString::fromLatin1(c.iban), msg, p), *c.messaggio == 0);
        EXPECT_EQ(msg, QString::fromUtf8(c.messaggio));
        EXPECT_EQ(p.Banca, QLatin1String(c.abi));
        EXPECT_EQ(p.Sportello, QLatin1String(c.cab));
        EXPECT_EQ(p.Controllo, QLatin1String(c.cin));
    }
}

TEST(IbanForm, BlanksRemovedAndPartsFilledOnOk)
{
    plat::ScriptedMessages msg;
    TIbanForm f;
    f.show();
    // Six blanks are mixed in; the compact form must come back in the box.
    f.EditCodIBAN->setText(QStringLiteral("IT60 X054 2811 1010 0000 0123 456"));
    f.ButtonOk->click();
    EXPECT_TRUE(msg.texts().isEmpty());
    EXPECT_EQ(f.modalResult(), plat::mrOk);
    EXPECT_EQ(f.EditCodIBAN->text(), kItaliano);
    EXPECT_EQ(f.EditCIN->text(), QStringLiteral("X"));
    EXPECT_EQ(f.EditCodiceBancaABI->text(), QStringLiteral("05428"));
    EXPECT_EQ(f.EditCodiceSportelloCAB->text(), QStringLiteral("11101"));
    testing_support::saveScreenshot(&f, QStringLiteral("TIbanForm"));
}

// Two refusals in one dialog: an empty box is passed over silently, a wrong number gives one
// message and fills nothing.
TEST(IbanForm, RefusalsKeepTheDialogOpen)
{
    plat::ScriptedMessages msg;
    TIbanForm f;
    f.show();
    f.ButtonOk->click();  // empty box: nothing happens
    EXPECT_EQ(f.modalResult(), plat::mrNone);
    EXPECT_TRUE(msg.texts().isEmpty());

    f.EditCodIBAN->setText(QStringLiteral("IT60X0542811101000000123457"));
    f.ButtonOk->click();
    EXPECT_EQ(msg.texts(), QStringList{QStringLiteral("Codice non valido")});
    EXPECT_EQ(f.modalResult(), plat::mrNone);
    EXPECT_TRUE(f.EditCodiceBancaABI->text().isEmpty());
}

// The German number has an 8-digit bank code and yields no branch or check character, so it shows
// both the widened ABI box and the emptied ones.
TEST(IbanForm, GermanIbanFillsTheLongBankCodeAndEmptiesTheRest)
{
    plat::ScriptedMessages msg;
    TIbanForm f;
    f.EditCodiceSportelloCAB->setText(QString());
    f.EditCodIBAN->setText(QStringLiteral("DE89370400440532013000"));
    EXPECT_TRUE(f.ConfermaIban());
    EXPECT_EQ(f.EditCodiceBancaABI->text(), QStringLiteral("37040044"));
    EXPECT_TRUE(f.EditCodiceSportelloCAB->text().isEmpty());
    EXPECT_TRUE(f.EditCIN->text().isEmpty());
}

TEST(IbanForm, AnotherBankInTheAbiBoxAsksBeforeReplacing)
{
    {
        plat::ScriptedMessages msg;
        // The answer must be queued before ConfermaIban asks. The enclosing block ends this
        // message script before the second one begins.
        msg.answer(plat::mrNo);
        TIbanForm f;
        f.EditCodiceBancaABI->setText(QStringLiteral("03069"));
        f.EditCodIBAN->setText(kItaliano);
        EXPECT_FALSE(f.ConfermaIban());
        EXPECT_EQ(msg.texts(), QStringList{QStringLiteral(
                                   "Vuoi sostituire i dati di ABI, CAB e CIN ricavati dal codice IBAN inserito?")});
        EXPECT_TRUE(f.EditCodIBAN->text().isEmpty());
        EXPECT_EQ(f.EditCodiceBancaABI->text(), QStringLiteral("03069"));
    }
    plat::ScriptedMessages msg;
    msg.answer(plat::mrYes);
    TIbanForm f;
    f.EditCodiceBancaABI->setText(QStringLiteral("03069"));
    f.EditCodIBAN->setText(kItaliano);
    EXPECT_TRUE(f.ConfermaIban());
    EXPECT_EQ(f.EditCodiceBancaABI->text(), QStringLiteral("05428"));
    // The same bank already in the boxes asks nothing.
    msg.clear();
    // The ABI box now holds 05428, equal to the derived code, so nothing differs.
    EXPECT_TRUE(f.ConfermaIban());
    EXPECT_TRUE(msg.texts().isEmpty());
}
