// Account balances from the journal movements: the totals of a date range,
// the balance since the last closing with its side, and the closings.
#include <gtest/gtest.h>

#include <memory>

#include "accounting/contab/DMContabF.h"
#include "framework/context/TabXForm.h"
#include "testing/accounting/ArchivioContabilita.h"

using namespace warf;

namespace {

// googletest builds a new fixture for each test, so the archive starts afresh and the counter goes
// back to 0.
class Saldi : public ::testing::Test {
protected:
    // One registration dated `data` with one movement on the account.
    void movimento(const char* data, const char* segno, double importo, const char* iva = "NULL", double imposta = 0)
    {
        // The counter serves as internal code and as number within the day, so two movements on
        // one date still get different registration numbers.
        ++codice;
        a.sql(QStringLiteral("INSERT INTO PNOTA (CODICEINTERNO, DATAREGISTRAZIONE, NREGISTRAZIONE, ESERCIZIO) "
                             "VALUES (%1, '%2', %1, 'C')")
                  .arg(codice)
                  .arg(QLatin1String(data)));
        // The VAT code goes into the SQL without quotes: the default text becomes a real NULL and
        // "22" a number.
        a.sql(QStringLiteral("INSERT INTO PNOTAMOV (CODICEREGISTRAZIONE, NRIGA, CONTO, DAREAVERE, IMPORTOTOTALE, "
                             "CODICEIVA, IMPOSTA) VALUES (%1, 1, '01002000001', '%2', %3, %4, %5)")
                  .arg(codice)
                  .arg(QLatin1String(segno))
                  .arg(importo)
                  .arg(QLatin1String(iva))
                  .arg(imposta));
    }
    std::unique_ptr<TDataModuleContabF> modulo() { return std::make_unique<TDataModuleContabF>(a.contesto(a.utente)); }

    testing_support::ArchivioContabilita a;
    int codice = 0;
};

TEST_F(Saldi, TheBalanceSinceTheLastClosingOnTheSideTheSettingNames)
{
    a.sql(QStringLiteral("INSERT INTO LOGCHIUAPECONT (DATACHIUSURA, DATAAPERTURA) VALUES ('2023-12-31', '2024-01-01')"));
    a.sql(QStringLiteral("INSERT INTO LOGCHIUAPECONT (DATACHIUSURA, DATAAPERTURA) VALUES ('2024-12-31', NULL)"));
    movimento("2024-12-31", "D", 1000);   // on the closing day: before the balance
    movimento("2025-01-01", "D", 100);
    movimento("2025-01-02", "A", 40);
    movimento("2025-01-03", "X", 999);    // neither side
    // Both cases expect 100 - 40 = 60; the setting changes the letter returned, not the amount.
    const struct {
        const char* colonna;
        const char* segno;
    } casi[] = {{"", "A"}, {"1", "D"}};
    for (const auto& c : casi) {
        // Removing the row first lets the empty case run with no setting at all.
        a.sql(QStringLiteral("DELETE FROM TABX WHERE NOME = 'ColonnaRiportoSaldo'"));
        if (*c.colonna) a.impostazione(QStringLiteral("ColonnaRiportoSaldo"), QLatin1String(c.colonna));
        auto m = modulo();
        double saldo = 0;
        QString segno;
        m->CalcolaSaldo(QStringLiteral("01002000001"), saldo, segno);
        EXPECT_EQ(saldo, 60);
        EXPECT_EQ(segno, QLatin1String(c.segno)) << c.colonna;
    }

    auto m = modulo();
    TDateChiusura d;
    m->LeggiUltimaChiusura(d);
    EXPECT_EQ(d.Chiusura, QDate(2024, 12, 31));
    EXPECT_FALSE(d.Apertura.isValid());
    // The limit is strict: a closing on the given day does not count, so 2024-12-31 finds the one
    // of 2023, and 2023-12-31 finds none and gives an invalid date.
    m->LeggiUltimaChiusura(d, QDate(2024, 12, 31));
    EXPECT_EQ(d.Chiusura, QDate(2023, 12, 31)) << "the closing before the given date";
    EXPECT_EQ(d.Apertura, QDate(2024, 1, 1));
    EXPECT_FALSE(m->DataUltimaChiusuraPrima(QDate(2023, 12, 31)).isValid());
}

TEST_F(Saldi, TotalsCountTheTaxOfAKnownVatCodeAndEqualTotalsGiveNoBalance)
{
    // The debit side is 22 + 50 = 72, equal to the credit below. Counting the full 122 of the
    // first movement would give 172.
    movimento("2025-01-01", "D", 122, "22", 22);    // a VAT code of CODIVA: its tax
    movimento("2025-01-02", "D", 50, "999", 9);     // not in CODIVA: its total
    movimento("2025-01-03", "A", 72);
    auto m = modulo();
    TCalcoloProgrPConti c(m.get());
    TProgrPConti p;
    p.Conto = QStringLiteral("01002000001");
    c.Calcola(p);
    EXPECT_EQ(p.TotDare, 72);
    EXPECT_EQ(p.TotAvere, 72);
    EXPECT_EQ(p.SaldoDare, 0);
    EXPECT_EQ(p.SaldoAvere, 0);
    // Start values that cannot be the result show that both outputs are written even when there is
    // no balance.
    double saldo = 1;
    QString segno = QStringLiteral("?");
    m->CalcolaSaldo(p.Conto, saldo, segno);
    EXPECT_EQ(saldo, 0);
    EXPECT_TRUE(segno.isEmpty());

    // Both ends of the range are included, so one day leaves the movement of 50. The record is
    // used again, and its earlier 72 must not be added in.
    c.Calcola(p, QDate(2025, 1, 2), QDate(2025, 1, 2));
    EXPECT_EQ(p.TotDare, 50);
    EXPECT_EQ(p.SaldoDare, 50);
    EXPECT_EQ(p.SaldoAvere, 0);
}

} // namespace
