/*
 * Checks what a print needs before it reaches paper: page and blank line counts, line numbering,
 * values fitted to their columns, the request text and the queue a job goes to. The calculations
 * run on plain values. The last test runs on a private print server with two queues and follows
 * one job from the chosen descriptor to the bytes on the right queue.
 */
#include <QDate>
#include <QPainter>
#include <QPrinter>
#include <QPrinterInfo>
#include <gtest/gtest.h>

#include "framework/print/PagineStampa.h"
#include "framework/print/RichiestaStampa.h"
#include "framework/print/SessioneStampa.h"
#include "framework/print/StampanteLavoro.h"
#include "platform/report/ReportEngine.h"
#include "platform/print/tests/CupsPrivato.h"

using namespace warf;

TEST(PagineStampa, PagesAndBlankLinesOfEachFiller)
{
    // Pages are the rows divided by the rows per page, rounded up and at least 1. 40 rows at 15
    // take 3 pages of 45 lines, so 5 blanks fill the last page and 4 leave one line free. A page
    // already full gets 0, not -1, and with no rows a whole page of 15 is blank.
    struct Caso {
        int righe, perPagina, pagine, unaMeno, piena;
    } casi[] = {
        {40, 15, 3, 4, 5},  {15, 15, 1, 0, 0}, {0, 15, 1, 14, 15}, {16, 15, 2, 13, 14},
        {30, 25, 2, 19, 20}, {1, 1, 1, 0, 0},  {5, 0, 5, 0, 0},     // rows per page below 1 count as 1
    };
    for (const Caso& c : casi) {
        // Names the row in any failure below, as the three checks share the same text for every
        // case.
        SCOPED_TRACE(testing::Message() << c.righe << " a " << c.perPagina);
        EXPECT_EQ(PagineStampa(c.righe, c.perPagina), c.pagine);
        EXPECT_EQ(RigheBianche(TRiempimento::UnaMenoDelPieno, c.righe, c.perPagina), c.unaMeno);
        EXPECT_EQ(RigheBianche(TRiempimento::PaginaPiena, c.righe, c.perPagina), c.piena);
    }
    // Here the last argument counts and not the rows: 15 - 11 leaves 4 blanks, while 16, already
    // past 15, gives 0 and not a negative number.
    EXPECT_EQ(RigheBianche(TRiempimento::FinoAPerPagina, 0, 15, 11), 4);
    EXPECT_EQ(RigheBianche(TRiempimento::FinoAPerPagina, 0, 15, 16), 0);
}

TEST(PagineStampa, TheCursorNumbersLinesFromOneOnEveryPage)
{
    TCursoreRighe c(3);
    std::vector<std::pair<int, int>> visti;
    // Seven lines at three per page end on the first line of page 3.
    for (int i = 0; i < 7; ++i) visti.push_back(c.Prossima());
    const std::vector<std::pair<int, int>> attesi{{1, 1}, {1, 2}, {1, 3}, {2, 1}, {2, 2}, {2, 3}, {3, 1}};
    EXPECT_EQ(visti, attesi);
    EXPECT_EQ(c.Pagina(), 3);
    EXPECT_EQ(c.Riga(), 2);
}

TEST(PagineStampa, ValuesAsAPrintColumnTakesThem)
{
    const ColumnDecl descr{QStringLiteral("DESCRIZIONE"), QStringLiteral("VARCHAR(50)")};
    const ColumnDecl ora{QStringLiteral("ORAINIZIOTRASP"), QStringLiteral("VARCHAR(5)")};
    const ColumnDecl agente{QStringLiteral("AGENTE"), QStringLiteral("INTEGER")};
    const ColumnDecl note{QStringLiteral("NOTE1"), QStringLiteral("BLOB")};
    const QString lunga(70, QLatin1Char('x'));
    // The declared length cuts the text from 70 to 50 characters; the BLOB column below has no
    // length and keeps it whole.
    EXPECT_EQ(ValoreStampa(lunga, descr, true).toString(), QString(50, QLatin1Char('x')));
    EXPECT_EQ(ValoreStampa(lunga, note, true).toString(), lunga);
    // An empty text and a null value both become null.
    EXPECT_TRUE(ValoreStampa(QString(), descr, true).isNull());
    EXPECT_TRUE(ValoreStampa(QVariant(), descr, true).isNull());
    // The last argument decides whether an apostrophe becomes an acute accent; with false it stays
    // as it is.
    EXPECT_EQ(ValoreStampa(QStringLiteral("l'anno"), descr, true).toString(), QStringLiteral("l´anno"));
    EXPECT_EQ(ValoreStampa(QStringLiteral("l'anno"), descr, false).toString(), QStringLiteral("l'anno"));
    // The seconds are dropped, so the time fits the column's five characters.
    EXPECT_EQ(ValoreStampa(QTime(9, 30, 15), ora, true).toString(), QStringLiteral("09:30"));
    // A code kept as text goes into a number column only when it is one.
    EXPECT_EQ(ValoreStampa(QStringLiteral("12"), agente, true).toInt(), 12);
    // Text that is not a number becomes null instead of a misleading 0.
    EXPECT_TRUE(ValoreStampa(QStringLiteral("A01"), agente, true).isNull());
    EXPECT_EQ(LunghezzaColonna(descr), 50);
    // 0 stands for a column without a length in its type.
    EXPECT_EQ(LunghezzaColonna(agente), 0);
}

TEST(RichiestaStampa, TheActionStandsWhereItsTagWasSet)
{
    TRichiestaStampa r;
    r.Imposta(QStringLiteral("NomeReport"), QStringLiteral("a.LST"));
    r.Imposta(QStringLiteral("AnteprimaDiretta"), QStringLiteral("1"));
    r.Imposta(QStringLiteral("CodiceSessione"), QStringLiteral("7"));
    // Tags are written in the order they were set.
    EXPECT_EQ(r.Testo(), QStringLiteral("<ZynForm><NomeReport>a.LST</NomeReport><AnteprimaDiretta>1</AnteprimaDiretta>"
                                        "<CodiceSessione>7</CodiceSessione></ZynForm>"));
    // Removing a tag leaves the others in their order.
    r.Togli(QStringLiteral("NomeReport"));
    EXPECT_EQ(r.Testo(), QStringLiteral("<ZynForm><AnteprimaDiretta>1</AnteprimaDiretta><CodiceSessione>7</CodiceSessione></ZynForm>"));
    // Choosing an action removes the tag of the previous one and adds its own at the end:
    // AnteprimaDiretta stood first, StampaDiretta comes after CodiceSessione.
    r.ImpostaAzione(TRichiestaStampa::TAzione::StampaDiretta);
    EXPECT_EQ(r.Testo(), QStringLiteral("<ZynForm><CodiceSessione>7</CodiceSessione><StampaDiretta>1</StampaDiretta></ZynForm>"));
}

// The job printer of the in-process engine: the chosen queue travels with
// the job (the request's "Stampante" tag, the engine's printer name); the
// user's default and the program's environment stay as they were, so a
// program started meanwhile prints where the user prints.
namespace rp = plat::report;

class StampanteLavoroTest : public testing_support::SuiteServerStampa {
protected:
    static void SetUpTestSuite() { AvviaServer({"predefinita", "documenti"}); }
};

TEST_F(StampanteLavoroTest, TheJobCarriesTheChosenQueueAndNothingElseChanges)
{
    // The default is the other queue, so output landing on the wrong one would be noticed.
    ASSERT_TRUE(plat::print::setDefaultPrinter(QStringLiteral("predefinita")));
    const QString prima = plat::print::defaultPrinter();
    // Cleared first, so that the checks below see only what TStampanteLavoro might set.
    qunsetenv("LPDEST");
    TStampanteLavoro s(QStringLiteral("documenti,Local Raw Printer,nastro:/x"));
    // The queue is the first field of the descriptor.
    EXPECT_EQ(s.Coda(), QStringLiteral("documenti"));
    EXPECT_FALSE(qEnvironmentVariableIsSet("LPDEST"));
    EXPECT_EQ(QPrinterInfo::defaultPrinterName(), QStringLiteral("predefinita"));

    TRichiestaStampa r;
    r.Imposta(QStringLiteral("Stampante"), s.Coda());
    EXPECT_EQ(r.Testo(), QStringLiteral("<ZynForm><Stampante>documenti</Stampante></ZynForm>"));

    // The engine prints the job on the queue it is given.
    rp::ReportLayout l;
    rp::ReportJob job;
    ASSERT_EQ(job.begin(l, rp::ProjectList, rp::DestPrinter, QStringLiteral("DDT 1")), rp::AnswerOk);
    // The queue is set after the job has begun and before end, which is when its output is
    // expected.
    job.setPrinterName(s.Coda());
    EXPECT_EQ(job.end(), rp::AnswerOk);
    EXPECT_GT(cups_->waitOutput(QStringLiteral("documenti"), 100).size(), 100);
    // Waits briefly for even one byte on the default queue and expects none.
    EXPECT_TRUE(cups_->waitOutput(QStringLiteral("predefinita"), 1, 500).isEmpty());
    EXPECT_EQ(plat::print::defaultPrinter(), prima);

    s.Ripristina();
    EXPECT_FALSE(s.Attiva());
    // An empty choice is accepted and simply leaves no queue.
    s.Imposta(QString());
    EXPECT_TRUE(s.Coda().isEmpty());
    EXPECT_FALSE(qEnvironmentVariableIsSet("LPDEST"));
}
