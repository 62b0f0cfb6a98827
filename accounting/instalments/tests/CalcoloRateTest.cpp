// The instalments a payment term gives, computed without an archive.
#include <gtest/gtest.h>

#include <functional>
#include <vector>

#include "accounting/instalments/Scadenza.h"
#include "framework/util/Avviso.h"

using namespace warf;

namespace {

struct Rata {
    QDate data;
    double importo;
};

// One row of the table: termine sets only the fields the case is about, totale includes iva, and
// attese lists the instalments in order.
struct Caso {
    const char* nome;
    std::function<void(TPagamento&)> termine;
    double totale, iva;
    QDate decorrenza;
    std::vector<Rata> attese;
};

// The callback runs last, so a case can override the start rule set here; fields it leaves alone
// keep the defaults of TPagamento.
TPagamento base(std::function<void(TPagamento&)> f)
{
    TPagamento p;
    p.CODICE = 7;
    p.DECORRENZA = 0;
    f(p);
    return p;
}

} // namespace

// The date rows fix the month rules: 60 days take 15 January to 15 March, two calendar months,
// while 45 are counted singly, from 31 January 2024 over 29 February to 16 March. Exclusions are
// tried once in slot order: 20 August with 8 then 9 goes on to 20 October, but with 9 then 8 it
// stops at 20 September.
TEST(CalcoloRate, TermsGiveTheirInstalments)
{
    // The minimum lowers the count to the whole part of total over minimum, with at least one
    // instalment: 1220 over 500 is 2.44, so two of 610, while 2000 over 500 is exactly 4 and keeps
    // four. The rounding difference goes on the first: three times 66.67 is 0.01 above 200, so the
    // first is 66.66.
    const Caso casi[] = {
        {"end of month, VAT on the first, 30 days, monthly",
         [](TPagamento& p) {
             // The net 500 gives two of 250, and the VAT of 110 raises the first to 360. The
             // second date is 31 March and not the 28th, because a month-end start stays at month
             // ends.
             p.NUMERORATE = 2, p.DECORRENZA = 1, p.DIFFGGRATA1DADECORR = 30, p.INTERVALLOMESITRARATE = 1;
             p.IVASUPRIMARATA = true;
         },
         610, 110, QDate(2025, 1, 31), {{QDate(2025, 2, 28), 360}, {QDate(2025, 3, 31), 250}}},
        {"an excluded month moves one due date, not the chain",
         [](TPagamento& p) {
             // The net 1000 in three is 333.33 with 0.01 over, so the first is 333.34 + 220 =
             // 553.34. The second would fall on 31 August and moves to 10 September; the third is
             // still 30 September, reckoned from the unmoved date.
             p.NUMERORATE = 3, p.DECORRENZA = 1, p.DIFFGGRATA1DADECORR = 30, p.INTERVALLOMESITRARATE = 1;
             p.IVASUPRIMARATA = true, p.MESEESCLUSO1 = 8, p.TIPOESCLUSIONE1 = 1, p.GIORNOPOSTICIPO1 = 10;
         },
         1220, 220, QDate(2024, 6, 30),
         {{QDate(2024, 7, 31), 553.34}, {QDate(2024, 9, 10), 333.33}, {QDate(2024, 9, 30), 333.33}}},
        {"the first instalment the VAT alone",
         [](TPagamento& p) {
             // The VAT of 220 takes the first instalment, so the net 1000 is shared by the other
             // two.
             p.NUMERORATE = 3, p.DECORRENZA = 1, p.DIFFGGRATA1DADECORR = 30, p.INTERVALLOMESITRARATE = 1;
             p.PRIMARATASOLOIVA = true;
         },
         1220, 220, QDate(2024, 6, 30), {{QDate(2024, 7, 31), 220}, {QDate(2024, 8, 31), 500}, {QDate(2024, 9, 30), 500}}},
        {"a negative remainder on the first",
         [](TPagamento& p) { p.NUMERORATE = 3, p.INTERVALLOMESITRARATE = 1; }, 200, 0, QDate(2024, 1, 10),
         {{QDate(2024, 1, 10), 66.66}, {QDate(2024, 2, 10), 66.67}, {QDate(2024, 3, 10), 66.67}}},
        {"the minimum amount lowers the count",
         [](TPagamento& p) { p.NUMERORATE = 3, p.VALOREMINIMORATA = 250, p.INTERVALLOMESITRARATE = 1; }, 600, 0,
         QDate(2024, 1, 10), {{QDate(2024, 1, 10), 300}, {QDate(2024, 2, 10), 300}}},
        {"the minimum truncates the count",
         [](TPagamento& p) { p.NUMERORATE = 4, p.VALOREMINIMORATA = 500, p.INTERVALLOMESITRARATE = 1; }, 1220, 0,
         QDate(2024, 1, 10), {{QDate(2024, 1, 10), 610}, {QDate(2024, 2, 10), 610}}},
        {"exactly the minimum keeps the count",
         [](TPagamento& p) { p.NUMERORATE = 4, p.VALOREMINIMORATA = 500, p.INTERVALLOMESITRARATE = 1; }, 2000, 0,
         QDate(2024, 1, 10),
         {{QDate(2024, 1, 10), 500}, {QDate(2024, 2, 10), 500}, {QDate(2024, 3, 10), 500}, {QDate(2024, 4, 10), 500}}},
        {"a total below the minimum: one",
         [](TPagamento& p) { p.NUMERORATE = 3, p.VALOREMINIMORATA = 500; }, 300, 0, QDate(2024, 1, 10),
         {{QDate(2024, 1, 10), 300}}},
        {"no count and no minimum: one with the whole total", [](TPagamento&) {}, 122, 22, QDate(2024, 1, 10),
         {{QDate(2024, 1, 10), 122}}},
        {"a count below 1 with a minimum counts 1",
         [](TPagamento& p) { p.NUMERORATE = -2, p.VALOREMINIMORATA = 100; }, 500, 0, QDate(2024, 1, 10),
         {{QDate(2024, 1, 10), 500}}},
        {"a negative total with a minimum counts 1",
         [](TPagamento& p) { p.NUMERORATE = 3, p.VALOREMINIMORATA = 100; }, -500, -90, QDate(2024, 1, 10),
         {{QDate(2024, 1, 10), -500}}},
        {"VAT alone on the first and a single instalment: the whole total",
         [](TPagamento& p) { p.NUMERORATE = 1, p.PRIMARATASOLOIVA = true; }, 122, 22, QDate(2024, 1, 10),
         {{QDate(2024, 1, 10), 122}}},
        {"45 days count as days",
         [](TPagamento& p) { p.NUMERORATE = 1, p.DIFFGGRATA1DADECORR = 45; }, 100, 0, QDate(2024, 1, 31),
         {{QDate(2024, 3, 16), 100}}},
        {"45 days from a month end with start rule 1 end at the month's end",
         [](TPagamento& p) { p.NUMERORATE = 1, p.DECORRENZA = 1, p.DIFFGGRATA1DADECORR = 45; }, 100, 0,
         QDate(2024, 1, 31), {{QDate(2024, 3, 31), 100}}},
        {"60 days are two calendar months",
         [](TPagamento& p) { p.NUMERORATE = 1, p.DIFFGGRATA1DADECORR = 60; }, 100, 0, QDate(2024, 1, 15),
         {{QDate(2024, 3, 15), 100}}},
        {"start rule 1 from a day that is no month end keeps the day",
         [](TPagamento& p) { p.NUMERORATE = 1, p.DECORRENZA = 1, p.DIFFGGRATA1DADECORR = 30; }, 100, 0,
         QDate(2024, 1, 15), {{QDate(2024, 2, 15), 100}}},
        {"excluded 8 then 9, both a month on: two moves",
         [](TPagamento& p) { p.NUMERORATE = 1, p.MESEESCLUSO1 = 8, p.MESEESCLUSO2 = 9; }, 100, 0, QDate(2024, 8, 20),
         {{QDate(2024, 10, 20), 100}}},
        {"excluded 9 then 8: one move",
         [](TPagamento& p) { p.NUMERORATE = 1, p.MESEESCLUSO1 = 9, p.MESEESCLUSO2 = 8; }, 100, 0, QDate(2024, 8, 20),
         {{QDate(2024, 9, 20), 100}}},
        {"a month on from a month-end start ends at the month's end",
         [](TPagamento& p) { p.NUMERORATE = 1, p.MESEESCLUSO1 = 4; }, 100, 0, QDate(2024, 4, 30),
         {{QDate(2024, 5, 31), 100}}},
        {"exclusion type 2 moves within the month",
         [](TPagamento& p) { p.NUMERORATE = 1, p.MESEESCLUSO3 = 8, p.TIPOESCLUSIONE3 = 2, p.GIORNOPOSTICIPO3 = 25; },
         100, 0, QDate(2024, 8, 5), {{QDate(2024, 8, 25), 100}}},
    };
    for (const Caso& c : casi) {
        SCOPED_TRACE(c.nome);
        const ArrayOfScadenze r = CalcolaRate(base(c.termine), 4, c.totale, c.iva, c.decorrenza);
        // ASSERT and not EXPECT, since a differing count could make the indexing of attese run out
        // of range. It leaves the whole test, so the rows after it are not run.
        ASSERT_EQ(r.size(), qsizetype(c.attese.size()));
        double somma = 0;
        for (qsizetype i = 0; i < r.size(); ++i) {
            EXPECT_EQ(r[i].NUMERORATA, i + 1);
            EXPECT_EQ(r[i].DATASCADENZA, c.attese[size_t(i)].data) << "instalment " << i + 1;
            // The tolerance absorbs floating-point noise only; a cent astray still fails.
            EXPECT_NEAR(r[i].IMPORTORATA, c.attese[size_t(i)].importo, 1e-9) << "instalment " << i + 1;
            // The 4 is the second argument given to CalcolaRate above, expected on each
            // instalment.
            EXPECT_EQ(r[i].CODICENSBANCA, 4);
            EXPECT_EQ(r[i].CODICEINTERNO, 0);
            somma += r[i].IMPORTORATA;
        }
        // However the cents are spread, the instalments must add up to the total.
        EXPECT_NEAR(somma, c.totale, 1e-9);
    }
}

// Rule 2 takes the given day in the document's month, or the month's end for day 0. That day may
// lie before the document: 25 February with day 10 gives 10 February. Rules 3 and -1 give an
// invalid date, which compares equal to QDate().
TEST(CalcoloRate, StartDateByRule)
{
    const struct {
        int regola, giorno;
        QDate documento, attesa;
    } casi[] = {
        {0, 0, QDate(2024, 2, 14), QDate(2024, 2, 14)},
        {1, 0, QDate(2024, 2, 14), QDate(2024, 2, 29)},
        {2, 0, QDate(2024, 2, 14), QDate(2024, 2, 29)},
        {2, 10, QDate(2024, 2, 25), QDate(2024, 2, 10)},
        {3, 0, QDate(2024, 2, 14), QDate()},
        {-1, 0, QDate(2024, 2, 14), QDate()},
    };
    for (const auto& c : casi) {
        TPagamento p;
        p.DECORRENZA = qint16(c.regola);
        p.GIORNODECORRENZA = qint16(c.giorno);
        EXPECT_EQ(DecorrenzaPagamento(p, c.documento), c.attesa) << "rule " << c.regola << " day " << c.giorno;
    }
}

// A day the month does not have stops the computation with the term and
// the date named.
TEST(CalcoloRate, ImpossibleDayNamesTermAndDate)
{
    TPagamento p;
    p.CODICE = 7;
    // Rule 2 with day 31 and a document of 3 April asks for 31 April.
    p.DECORRENZA = 2;
    p.GIORNODECORRENZA = 31;
    try {
        DecorrenzaPagamento(p, QDate(2025, 4, 3));
        // Reached only when nothing was thrown; an exception of another type passes the handler
        // below and fails the test as well.
        ADD_FAILURE() << "30 April is the last day";
    } catch (const EAvviso& e) {
        EXPECT_EQ(e.text(), QStringLiteral("Pagamento 7: la data 31/04/2025 non esiste; correggere i giorni del pagamento."));
    }
    // The same term with rule 0, so that the impossible day now comes from the exclusion. The
    // second instalment falls on 15 February, month 2 is excluded, and type 1 moves it to day 0 of
    // March.
    p.DECORRENZA = 0;
    p.NUMERORATE = 2;
    p.INTERVALLOMESITRARATE = 1;
    p.MESEESCLUSO1 = 2;
    p.TIPOESCLUSIONE1 = 1;
    p.GIORNOPOSTICIPO1 = 0;
    try {
        CalcolaRate(p, 0, 100, 0, QDate(2025, 1, 15));
        ADD_FAILURE() << "day 0 does not exist";
    } catch (const EAvviso& e) {
        // A QDate cannot hold day 0, so the text has to be made from the separate day, month and
        // year.
        EXPECT_EQ(e.text(), QStringLiteral("Pagamento 7: la data 00/03/2025 non esiste; correggere i giorni del pagamento."));
    }
}
