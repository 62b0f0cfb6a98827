// The rules of the invoice header page without an archive: the digits of a
// number, the stamp duty of the amounts, the discount and letter steps of
// the hook, what the instalments forbid, the values the store binds.
#include <gtest/gtest.h>

#include "documents/invoices/header/RegoleTestataFattura.h"
#include "platform/format/Format.h"

using namespace warf;

namespace {

TEST(RegoleTestataFattura, LeadingDigitsAndStampDuty)
{
    // Counting stops at the first character that is not a digit and does not resume: "123456-X"
    // gives 6 and "A12" gives 0 although digits follow the letter. Leading zeros count like other
    // digits, so "0012A" gives 4.
    const std::pair<const char*, int> numeri[] = {{"00045", 5}, {"123456-X", 6}, {"0012A", 4}, {"12345/B", 5},
                                                  {"A12", 0},   {"", 0}};
    for (const auto& [n, cifre] : numeri) EXPECT_EQ(CifreIniziali(QString::fromLatin1(n)), cifre) << n;

    struct Caso {
        const char *bollo, *a15a, *a15b, *atteso;
    };
    // One positive amount in either field is enough to turn an empty stamp text into "Bollo".
    // Zero, a negative amount and unreadable text such as "x" all leave it empty instead of
    // failing. A text already present wins: "No Bollo" stays even with an amount of 2.
    const Caso casi[] = {
        {"", "", "1,50", "Bollo"},  {"", "2", "", "Bollo"},        {"", "0", "0", ""},
        {"", "x", "", ""},          {"No Bollo", "2", "", "No Bollo"}, {"", "-2", "", ""},
    };
    for (const Caso& c : casi)
        EXPECT_EQ(BolloDaImporti(QString::fromLatin1(c.bollo), QString::fromLatin1(c.a15a), QString::fromLatin1(c.a15b)),
                  QString::fromLatin1(c.atteso))
            << c.bollo << "|" << c.a15a << "|" << c.a15b;
}

TEST(RegoleTestataFattura, DiscountAndLetterStepsOfTheHook)
{
    struct Caso {
        double sconto;
        const char* testata;
        bool righe;
        TPassoSconto passo;
    };
    // With no rows, a header discount that is empty, zero or unreadable is replaced without
    // asking, while a different number such as 4 against 6.9 raises a question. An equal value
    // needs no step, and "6,9" must be read with a decimal comma to count as equal. Once rows
    // exist the result is a notice instead of a replacement. An incoming discount of 0 does
    // nothing, even with 4 in the header and rows present.
    const Caso casi[] = {
        {6.9, "", false, TPassoSconto::Sostituisci},     {6.9, "0", false, TPassoSconto::Sostituisci},
        {6.9, "abc", false, TPassoSconto::Sostituisci},  {6.9, "4", false, TPassoSconto::Domanda},
        {6.9, "6,9", false, TPassoSconto::Nessuno},      {6.9, "", true, TPassoSconto::AvvisoTesto},
        {0, "4", true, TPassoSconto::Nessuno},
    };
    for (const Caso& c : casi)
        EXPECT_EQ(PassoSconto(c.sconto, QString::fromLatin1(c.testata), c.righe), c.passo) << c.sconto << c.testata << c.righe;
    // The texts expected below carry a decimal comma, so the formats are set before they are
    // built.
    plat::setLibraryFormats();
    EXPECT_EQ(TestoSconto(6.9), QStringLiteral("6,9"));
    // Discounts of 2, 5 and 3 percent are chained, not added: 0.98 * 0.95 * 0.97 leaves 90.307 of
    // 100, hence 9.693 and not 10. The text must also hide the small binary error of the double
    // arithmetic.
    EXPECT_EQ(TestoSconto(100.0 - 0.98 * 0.95 * 0.97 * 100), QStringLiteral("9,693"));

    // With the first argument false the text is left alone, unless the third is true, which
    // empties it with a notice. With the first true, "ab" leads to a question while "abc" is
    // accepted, and the third argument then decides whether the protocol is replaced.
    EXPECT_EQ(PassoLettera(false, QStringLiteral("abc"), false), TPassoLettera::Nessuno);
    EXPECT_EQ(PassoLettera(false, QStringLiteral("abc"), true), TPassoLettera::SvuotaConAvviso);
    EXPECT_EQ(PassoLettera(true, QStringLiteral("ab"), false), TPassoLettera::Domanda);
    EXPECT_EQ(PassoLettera(true, QStringLiteral("abc"), false), TPassoLettera::Nessuno);
    EXPECT_EQ(PassoLettera(true, QStringLiteral("abc"), true), TPassoLettera::SostituisciProtocollo);
}

// The first difference under instalments names what may not change; a
// discount counts as an amount, an empty start date on the page is none.
TEST(RegoleTestataFattura, InstalmentsForbidPartyBankPaymentStartAndAmounts)
{
    // The stored state that each case starts from. The braces fill the members by position, so
    // reordering the fields of the struct would silently move these values. The cases below reach
    // into the bank data by index: 1 is the bank name, 4 the account "123".
    const TConfrontoScadenze m{QStringLiteral("1000"),
                               {QStringLiteral("B1"), QStringLiteral("Banca d´Italia"), QStringLiteral("01005"),
                                QStringLiteral("03200"), QStringLiteral("123")},
                               QStringLiteral("RB30"),
                               QStringLiteral("01/07/2024"),
                               QStringLiteral("5"),
                               QStringLiteral("122")};
    const QString importi = QStringLiteral("Per poter cambiare importi è necessario azzerare prima le scadenze");
    struct Caso {
        const char* nome;
        std::function<void(TConfrontoScadenze&)> cambia;
        QString motivo;
    };
    // An empty reason means the change is allowed. The acute accent and the apostrophe in the bank
    // name count as the same character, and totals are compared as numbers, so "122" equals
    // "122,00" while "121,99" differs. A total that is no number, such as "(Memorizza)", counts as
    // a changed amount.
    const std::vector<Caso> casi = {
        {"nothing", [](TConfrontoScadenze&) {}, QString()},
        {"quote as accent", [](TConfrontoScadenze& p) { p.Banca[1] = QStringLiteral("Banca d'Italia"); }, QString()},
        {"empty start", [](TConfrontoScadenze& p) { p.Decorrenza.clear(); }, QString()},
        {"same total written otherwise", [](TConfrontoScadenze& p) { p.Totale = QStringLiteral("122,00"); }, QString()},
        {"customer", [](TConfrontoScadenze& p) { p.CodicePersona = QStringLiteral("1001"); },
         QStringLiteral("Per poter cambiare cliente è necessario azzerare prima le scadenze")},
        {"account", [](TConfrontoScadenze& p) { p.Banca[4] = QStringLiteral("124"); },
         QStringLiteral("Per poter cambiare riferimenti bancari è necessario azzerare prima le scadenze")},
        {"payment", [](TConfrontoScadenze& p) { p.Pagamento = QStringLiteral("RD"); },
         QStringLiteral("Per poter cambiare il pagamento è necessario azzerare prima le scadenze")},
        {"start", [](TConfrontoScadenze& p) { p.Decorrenza = QStringLiteral("02/07/2024"); },
         QStringLiteral("Per poter cambiare la decorrenza pagamento è necessario azzerare prima le scadenze")},
        {"discount", [](TConfrontoScadenze& p) { p.PercSconto = QStringLiteral("6"); }, importi},
        {"discount emptied", [](TConfrontoScadenze& p) { p.PercSconto.clear(); }, importi},
        {"charge pending", [](TConfrontoScadenze& p) { p.Totale = QStringLiteral("(Memorizza)"); }, importi},
        {"total", [](TConfrontoScadenze& p) { p.Totale = QStringLiteral("121,99"); }, importi},
        // The party comes first.
        {"party and payment",
         [](TConfrontoScadenze& p) {
             // The payment is edited before the party, so the expected text proves that the order
             // of the checks decides, not the order of the edits.
             p.Pagamento = QStringLiteral("RD");
             p.CodicePersona = QStringLiteral("2000");
         },
         QStringLiteral("Per poter cambiare cliente è necessario azzerare prima le scadenze")},
    };
    plat::setLibraryFormats();
    for (const Caso& c : casi) {
        // A fresh copy for each case keeps one edit from leaking into the next.
        TConfrontoScadenze p = m;
        c.cambia(p);
        EXPECT_EQ(DifferenzaConScadenze(m, p, false), c.motivo) << c.nome;
    }
    TConfrontoScadenze p = m;
    p.CodicePersona = QStringLiteral("2001");
    // The last argument only swaps the noun here: the same kind of party change is reported for a
    // "fornitore" instead of a "cliente".
    EXPECT_EQ(DifferenzaConScadenze(m, p, true),
              QStringLiteral("Per poter cambiare fornitore è necessario azzerare prima le scadenze"));
}

TEST(RegoleTestataFattura, ValuesAreBoundAsTheirColumnTakesThem)
{
    plat::setLibraryFormats();
    EXPECT_TRUE(TestoTalQuale(QString()).isNull());
    // The quotes come back unchanged and undoubled, because the text is meant to be bound as a
    // parameter, not pasted into a statement.
    EXPECT_EQ(TestoTalQuale(QStringLiteral("1' OR '1")).toString(), QStringLiteral("1' OR '1"));
    EXPECT_DOUBLE_EQ(NumeroONull(QStringLiteral("1,50")).toDouble(), 1.5);
    // Blank text and a number with trailing characters both become null: "1,5x" must yield neither
    // 0 nor 1.5.
    EXPECT_TRUE(NumeroONull(QStringLiteral(" ")).isNull());
    EXPECT_TRUE(NumeroONull(QStringLiteral("1,5x")).isNull());
    EXPECT_DOUBLE_EQ(NumeroONull(QStringLiteral("1,0835"), true).toDouble(), 1.0835);
    EXPECT_EQ(DataONull(QStringLiteral("03/02/2024")).toDate(), QDate(2024, 2, 3));
    // Dates are read day first, so 03/02/2024 above is 3 February. A day that does not exist gives
    // null and is not rolled over into March.
    EXPECT_TRUE(DataONull(QStringLiteral("31/02/2024")).isNull());

    // The third argument is returned only when the first is true, the second is filled and the
    // third is an accepted code. Each of the refusals below breaks one of these conditions.
    // QString compares null and empty as equal, so these checks do not tell the two apart.
    EXPECT_EQ(TipoSoggettoMerce(true, QStringLiteral("VEN"), QStringLiteral("CLI")), QStringLiteral("CLI"));
    EXPECT_EQ(TipoSoggettoMerce(true, QString(), QStringLiteral("FOR")), QString());
    EXPECT_EQ(TipoSoggettoMerce(false, QStringLiteral("VEN"), QStringLiteral("FOR")), QString());
    EXPECT_EQ(TipoSoggettoMerce(true, QStringLiteral("VEN"), QStringLiteral("MAG")), QString());
}

} // namespace
