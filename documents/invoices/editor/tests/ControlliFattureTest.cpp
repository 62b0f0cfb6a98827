// The checks of an invoice before a view or print on a temporary archive:
// the administration fee of a small sales invoice (one row after the
// highest number, the totals with it, never twice) and the stamp mark of
// an invoice with article 15 expenses.
#include <gtest/gtest.h>

#include "documents/invoices/editor/tests/ComandiFattureProva.h"

using namespace warf;

namespace {

// Every test starts with a threshold of 30, a fee of 2,50 and the article SPAMM that the fee row
// uses. The helpers build an invoice with a chosen goods total and read back its fee rows, so each
// test compares the archive before and after the check.
class ControlliFattureTest : public testing_support::ComandiFattureProva {
protected:
    void SetUp() override
    {
        // The base prepares the archive that the settings and the article below are written to, so
        // it must run first.
        ComandiFattureProva::SetUp();
        regola(QStringLiteral("SogliaSpeseAmm"), QStringLiteral("30"));
        regola(QStringLiteral("CodArtSpeseAmm"), QStringLiteral("SPAMM"));
        regola(QStringLiteral("SupplSpeseAmm"), QStringLiteral("2,50"));
        // The fee needs its article in the archive; without it no row is added, as the last case
        // of the second test shows.
        articolo(QStringLiteral("SPAMM"), QString());
    }
    // A sales invoice of rows 1, 2 and 5 whose goods total `totale`.
    qint64 fattura(double totale, const QString& cliente = QStringLiteral("1000"))
    {
        const qint64 id = testataFattura(false);
        rigaFattura(false, id, 1, QStringLiteral("ART1"), QStringLiteral("Uno"), 1, 10);
        rigaFattura(false, id, 2, QStringLiteral("ART1"), QStringLiteral("Due"), 1, 10);
        // The last row takes what is left of the total: 9.99 for 29.99, or -10 for 10. Its number
        // leaves a gap, so a fee numbered 6 shows that the highest number counts, not the number
        // of rows, which would give 4.
        rigaFattura(false, id, 5, QStringLiteral("ART1"), QStringLiteral("Cinque"), 1, totale - 20);
        // The total is written straight to the header, since the check is compared against a known
        // stored value.
        sql(QStringLiteral("UPDATE FATTURE SET TOTALEMERCE = %1, CODICECLIENTE = '%2' WHERE ID = %3")
                .arg(QString::number(totale, 'f', 2), cliente)
                .arg(id));
        return id;
    }
    QString spese(qint64 id)
    {
        return val(QStringLiteral("SELECT LIST(NRIGA || '@' || CAST(IMPORTO AS DECIMAL(15,2))) FROM RIGHE WHERE CODICEFATTURA = %1 AND "
                                  "CODICEARTICOLO = 'SPAMM'")
                       .arg(id));
    }
};

TEST_F(ControlliFattureTest, TheFeeIsOneRowAfterTheHighestNumberWithTheTotalsAndNeverTwice)
{
    // One cent below the threshold of 30, the nearest total that still pays the fee.
    const qint64 id = fattura(29.99);
    TFattureForm& f = su(id);
    messaggi.clear();
    EXPECT_TRUE(f.CheckSpeseAmministrative());
    EXPECT_EQ(messaggi.texts(), QStringList{QStringLiteral("Al documento corrente verranno addebitate le spese amministrative")});
    EXPECT_EQ(spese(id), QStringLiteral("6@2.50"));
    // 29.99 of goods plus the fee of 2.50.
    EXPECT_EQ(campo(false, id, QStringLiteral("TOTALEMERCE")), QStringLiteral("32,49")) << "the totals count the fee row";
    messaggi.clear();
    EXPECT_FALSE(f.CheckSpeseAmministrative()) << "a second print adds nothing";
    EXPECT_TRUE(messaggi.texts().isEmpty());
    EXPECT_EQ(spese(id), QStringLiteral("6@2.50"));
}

TEST_F(ControlliFattureTest, NoFeeAtTheThresholdForAnExemptCustomerOrWithoutTheArticle)
{
    // The value 1 in INFO4 is what exempts this customer from the fee.
    cliente(QStringLiteral("1900"), QStringLiteral("INFO4"), QStringLiteral("1"));
    struct Caso {
        const char* nome;
        double totale;
        QString cliente;
        bool senzaArticolo;
        int messaggi;
    };
    // The missing article comes last because its deletion is not undone for later cases. At
    // exactly 30 nothing is charged, and only the missing article produces messages.
    const Caso casi[] = {
        {"at the threshold", 30, QStringLiteral("1000"), false, 0},
        {"exempt customer", 10, QStringLiteral("1900"), false, 0},
        {"fee article missing", 10, QStringLiteral("1000"), true, 2},
    };
    for (const Caso& c : casi) {
        SCOPED_TRACE(c.nome);
        if (c.senzaArticolo) sql("DELETE FROM ANAMAG WHERE CODICE = 'SPAMM'");
        const qint64 id = fattura(c.totale, c.cliente);
        TFattureForm& f = su(id);
        messaggi.clear();
        EXPECT_FALSE(f.CheckSpeseAmministrative());
        EXPECT_EQ(messaggi.texts().size(), c.messaggi) << messaggi.texts().join(" | ").toStdString();
        EXPECT_EQ(spese(id), QString());
        // A refused fee must leave the stored total untouched as well as the rows.
        EXPECT_DOUBLE_EQ(numero(QStringLiteral("SELECT TOTALEMERCE FROM FATTURE WHERE ID = %1").arg(id)), c.totale);
    }
}

TEST_F(ControlliFattureTest, ArticleFifteenExpensesMarkAnEmptyStampOnly)
{
    struct Caso {
        const char* nome;
        bool acquisto;
        // The first two are put into the statement as SQL, so a text carries its own quotes and
        // NULL has none; `atteso` is the plain text expected back.
        const char *art15b, *bollo, *atteso;
    };
    const Caso casi[] = {
        {"sales, empty stamp", false, "1", "NULL", "Bollo"},
        {"purchase, empty stamp", true, "1", "NULL", "Bollo"},
        {"stamp text kept", false, "1", "'Esente'", "Esente"},
        {"no expenses", false, "0", "NULL", ""},
    };
    for (const Caso& c : casi) {
        SCOPED_TRACE(c.nome);
        const qint64 id = testataFattura(c.acquisto);
        // Sales and purchase invoices live in different tables, and the same check must work on
        // both.
        sql(QStringLiteral("UPDATE %1 SET ARTICOLO15B = %2, BOLLO = %3 WHERE ID = %4")
                .arg(c.acquisto ? "FATTURECAR" : "FATTURE", c.art15b, c.bollo)
                .arg(id));
        TFattureForm& f = su(id, c.acquisto);
        f.CheckBollo();
        // COALESCE lets a stamp left NULL compare equal to the empty text of the last case.
        EXPECT_EQ(campo(c.acquisto, id, QStringLiteral("COALESCE(BOLLO, '')")), QString::fromLatin1(c.atteso));
    }
    // Checked once after all the cases: the stamp is set without telling the user.
    EXPECT_TRUE(messaggi.texts().isEmpty()) << messaggi.texts().join(" | ").toStdString();
}

} // namespace
