// The reorder calculation: the proposal rule as a table of cases, the
// month and causal rules, and the three phases on an archive with articles,
// progressives, order and stock movements (monitoring window, first-order
// date, replacements, filters, blocked articles, cancel and failure).
#include <gtest/gtest.h>

#include <QDate>
#include <QDir>
#include <QFile>
#include <QWidget>

#include "articles/data/SchemaArticoli.h"
#include "framework/context/TabXForm.h"
#include "framework/db/ErroreSql.h"
#include "framework/db/Schema.h"
#include "platform/format/Format.h"
#include "platform/ui/Messages.h"
#include "reorder/calcolo/CalcoloRiordino.h"
#include "reorder/data/SchemaRiordino.h"
#include "testing/core/AttaccoProva.h"
#include "testing/magazzino/ArchivioStoricoMagazzino.h"
#include "warehouse/data/RiversaListino.h"
#include "warehouse/data/DMWarf.h"

// Checks the reorder calculation in two ways: the rule functions on plain values, and whole runs
// on a test archive whose RIORDIN rows are read back as text. The Calcolo fixture creates the
// tables, writes articles, movements and settings, then runs a calculation with the fixed date
// kOggi, so every period edge is known in advance. CalcoloVorna builds on it with previous codes,
// alternative suppliers and settings stored in the TESTO column. Settings and movements must be in
// place before the run, since a run reads them from the archive. The function here makes a failed
// comparison of QString values print readable text.
inline void PrintTo(const QString& s, std::ostream* os) { *os << '"' << s.toStdString() << '"'; }

using testing_support::ArchivioStoricoMagazzino;
using testing_support::MovimentoStorico;
using testing_support::OrdineStorico;
using namespace warf;

namespace {

// ------------------------------------------------------------------ rules

TEST(RegolaRiordino, ProposalFromQuantitiesAndMonthsOfCover)
{
    // The first four fields are the inputs, the rest the expected result. The rows follow TP = QV2
    // / nAut / QM * 100 - 100 and PR = nAut * QM * (1 + TC / 100) - QT, rounded and never below 0.
    // For 36, 9, 0, 2: QM = 3, TP = 4.5 / 3 * 100 - 100 = 50, class B, TC 10, PR = 6 * 1.1 = 6.6,
    // so 7. The class alone does not decide TC: A has TC 0 at TP 0 and TC 10 at TP 20.
    struct Caso {
        double q12, qv2, qt;
        int nAut;
        double qm, tp;
        const char* classe;
        double tc, pr;
    } casi[] = {
        {36, 6, 1, 2, 3, 0, "A", 0, 5},          // regular trend
        {36, 9, 0, 2, 3, 50, "B", 10, 7},        // round(6.6)
        {36, 7.8, 0, 2, 3, 30, "B", 10, 7},      // 20 < TP <= 50
        {36, 7.26, 0, 2, 3, 21, "B", 10, 7},
        {36, 7.2, 0, 2, 3, 20, "A", 10, 7},      // TP 20 is still A: TC = 10, PR = round(6.6)
        {36, 12, 0, 2, 3, 100, "C", 10, 7},      // 100 is C
        {36, 12.06, 0, 2, 3, 101, "D", 0, 6},    // above 100: D, TC 0
        {120, 24.1, 0, 2, 10, 20.5, "B", 10, 22},   // 20,5 is above 20: B
        {36, 3.6, 0, 2, 3, -40, "X", -20, 5},    // decrease: TC = TP / 2, round(4.8)
        {36, 6, 3.5, 2, 3, 0, "A", 0, 2},        // 2.5 goes to the even 2
        {36, 6, 2.5, 2, 3, 0, "A", 0, 4},        // 3.5 goes to 4
        {36, 6, 10, 2, 3, 0, "A", 0, 0},         // negative: 0
        {12, 3, 0, 3, 1, 0, "A", 0, 3},          // nAut 3 in TP, TC and PR
        {10, 0, 0, 2, 0.83, -100, "X", -50, 1},  // QM rounded before the trend: 1.66 * 0.5
    };
    // The trace names the inputs of the failing row, because the line numbers of the checks are
    // the same for the whole table.
    for (const Caso& c : casi) {
        const TPropostaRiordino p = CalcolaPropostaRiordino(c.q12, c.qv2, c.qt, c.nAut);
        SCOPED_TRACE(testing::Message() << c.q12 << " " << c.qv2 << " " << c.qt << " " << c.nAut);
        EXPECT_DOUBLE_EQ(p.QM, c.qm);
        // A fatal check, because the next line dereferences the optional and must not be reached
        // when it is empty.
        ASSERT_TRUE(p.TP.has_value());
        EXPECT_DOUBLE_EQ(*p.TP, c.tp);
        EXPECT_EQ(p.Classe, QString::fromLatin1(c.classe));
        EXPECT_DOUBLE_EQ(p.TC, c.tc);
        EXPECT_DOUBLE_EQ(p.PR, c.pr);
    }
    // A twelve-month quantity under 0.06 rounds to a zero average: no trend,
    // no proposal, no division by zero.
    const TPropostaRiordino zero = CalcolaPropostaRiordino(0.05, 1, 0, 2);
    // 0.05 / 12 is about 0.004, which is 0 at two decimals. The trend divides by this average, so
    // the rule has to stop here and leave TP empty instead of giving a number.
    EXPECT_EQ(zero.QM, 0);
    EXPECT_FALSE(zero.TP.has_value());
}

// Pins the fallbacks that let a run start from a badly filled inquiry or setting. A month count
// ends as 2 when it is "0", not a number or empty, so the rule never divides by zero months for
// these texts.
TEST(RegolaRiordino, MonthsAndCausalLists)
{
    EXPECT_EQ(MesiRiordino(QStringLiteral("0")), 2);
    EXPECT_EQ(MesiRiordino(QStringLiteral("x")), 2);
    EXPECT_EQ(MesiRiordino(QString()), 2);
    EXPECT_EQ(MesiRiordino(QStringLiteral("12")), 12);
    EXPECT_EQ(ListaCausaliRiordino(QStringLiteral("OC,O2;O3")), (QStringList{"OC", "O2", "O3"}));
    // The two commas give an empty code in the middle, which is kept, while the final ";" closes
    // O2 and adds nothing after it. The result has three codes, not two or four.
    EXPECT_EQ(ListaCausaliRiordino(QStringLiteral("OC,,O2;")), (QStringList{"OC", "", "O2"}));
    // An empty setting must give an empty list, not a list with one empty code, so that a caller
    // can tell that no causals are set.
    EXPECT_TRUE(ListaCausaliRiordino(QString()).isEmpty());
    EXPECT_EQ(SignificatoClasseTrend(QStringLiteral("D")), QStringLiteral("anomalo"));
    EXPECT_EQ(SignificatoClasseTrend(QStringLiteral("Z")), QString());
    // Splitting at CR LF proves both the separator and the number of lines. A line added to or
    // taken from the help text needs this count changed too.
    EXPECT_EQ(TestoAiutoRiordino().split(QStringLiteral("\r\n")).size(), 33);
}

// ------------------------------------------------------------------ the phases

const QDate kOggi(2026, 6, 15);

// Shared ground of the database tests: helpers that write articles, progressives, movements and
// settings, one call that runs the default criterion, and one that turns the proposal table into
// comparable text. Tests that need another criterion build the calculation themselves on the same
// archive.
class Calcolo : public ::testing::Test {
protected:
    void SetUp() override
    {
        plat::setLibraryFormats();
        a.PassoModello(QStringLiteral("ArchivioRiordino"), [&] {
            Schema s;
            DichiaraSchemaArticoli(s);
            DichiaraSchemaRiordino(s);
            a.inst.applyCompanySchema(s);
        });
        // The tests start with "OC" as the order causal, since a run without order causals refuses
        // to begin. It comes after the schema step because it writes to TABX.
        memo(QStringLiteral("CauOrdRiordino"), QStringLiteral("OC"));
    }
    // Deletes by name before inserting, so a second call in the same test replaces the setting
    // instead of leaving two rows. The delete looks at the name alone, so it also removes a row of
    // that name whose value is in the TESTO column.
    void memo(const QString& nome, const QString& testo)
    {
        a.esegui(QStringLiteral("DELETE FROM TABX WHERE NOME = :N"), {{"N", nome}});
        a.esegui(QStringLiteral("INSERT INTO TABX (CODICE, NOME, MEMO) VALUES (GEN_ID(CODICETABXCOUNTER, 1), :N, :M)"),
                 {{"N", nome}, {"M", testo}});
    }
    // The tests fill this by position, so the order of the fields matters: {"X", "", "", "Y"}
    // names Y as replacement, and the seventh value is the status. A field added in the middle
    // would silently shift the existing calls.
    struct Articolo {
        QString codice, estensione, fornitore, sostituente, estSostituente, classificazione1;
        int stato = 0;
    };
    // Description and second code are built from the article's code. A proposal row therefore
    // shows which article its descriptive columns were taken from, which the replacement tests
    // rely on.
    void articolo(const Articolo& x)
    {
        a.esegui(QStringLiteral("INSERT INTO ANAMAG (ID, CODICE, ESTENSIONE, DESCRIZIONE1, CODICE2, FORNITORE, STATUS, "
                                "CODICESOSTITUENTE, ESTCODICESOSTITUENTE, CLASSIFICAZIONE1) VALUES "
                                "(GEN_ID(IDANAMAGCOUNTER, 1), :C, :E, :D, :C2, :F, :S, :SO, :ESO, :CL1)"),
                 {{"C", x.codice},
                  {"E", nulla(x.estensione)},
                  {"D", QStringLiteral("Articolo ") + x.codice},
                  {"C2", x.codice + QStringLiteral("-2")},
                  {"F", nulla(x.fornitore)},
                  {"S", x.stato},
                  {"SO", nulla(x.sostituente)},
                  {"ESO", nulla(x.estSostituente)},
                  {"CL1", nulla(x.classificazione1)}});
    }
    // Writes the stock figures behind the theoretical availability, QT = QP + QF - QC - QD. Note
    // the order of the arguments: customer orders (qc) come before supplier orders (qf). Without
    // the last argument QUANTITADIFETT stays NULL, which the calculation counts as 0: 1, 0, 0
    // gives a QT of 1.
    void progressivo(const QString& codice, double qp, double qc, double qf, QVariant qd = QVariant())
    {
        a.esegui(QStringLiteral("INSERT INTO PROGMAG (ID, MAGAZZINO, IDAPERTURA, CODICE, QUANTITAPRESENTE, ORDINICLI, "
                                "ORDINIFOR, QUANTITADIFETT) VALUES (GEN_ID(IDPROGMAGCOUNTER, 1), 1, 0, :C, :QP, :QC, :QF, :QD)"),
                 {{"C", codice}, {"QP", qp}, {"QC", qc}, {"QF", qf}, {"QD", qd}});
    }
    // Stores an empty text as NULL, so that an article without extension, supplier or replacement
    // has no value in that column rather than an empty string. The expected rows show such an
    // extension as <null>.
    static QVariant nulla(const QString& t) { return t.isEmpty() ? QVariant() : QVariant(t); }
    // The default causal is the one SetUp puts in the setting, so an order written without naming
    // a causal counts. A test passes another causal to get a movement that must be skipped, or one
    // that it adds to the setting itself.
    void ordine(const QString& art, const QDate& d, double q, const QString& cau = QStringLiteral("OC"),
                const QString& est = QString())
    {
        a.ordine(OrdineStorico{art, cau, d, q, 0, est});
    }
    // The causal matters only once "CauMagRiordino" is set: without that setting the default
    // criterion reads stock movements of other causals as well, as the "RN" sale of A2 shows.
    void vendita(const QString& art, const QDate& d, double q, const QString& cau = QStringLiteral("SV"))
    {
        a.movimento(MovimentoStorico{art, cau, d, q});
    }
    // Each call makes a new calculation without a progress window and with the fixed date. The
    // callback, when given, is called after each row read and cancels the run by answering false.
    bool calcola(const TInchiestaRiordino& i = {}, std::function<bool(int, qint64)> dopo = {})
    {
        TCalcoloRiordino c(*static_cast<TDataModuleWarf*>(*a.Modulo()), nullptr);
        c.DopoRiga = std::move(dopo);
        const bool ok = c.Calcola(i, kOggi);
        // Copied on success and on failure alike, because the calculation object ends with this
        // function and the test looks at the date afterwards.
        primoOrdine = c.DataPrimoOrdine();
        return ok;
    }
    // Every proposal row, a line each: code/extension and the columns asked.
    std::string proposte(const QString& colonne = QStringLiteral(
                             "QVENDUTAULTIMI2MESI, QORDMEDIAULTIMI12MESI, TRENDPERC, CLASSETREND, TRENDCALCOLI, "
                             "PROPOSTARIORDINO"))
    {
        // The ORDER BY keeps the lines in a stable sequence and the COALESCE makes a missing
        // extension visible. In the resulting text the columns stand in alphabetical order,
        // whatever their order in the SELECT, so expected strings must be written that way too.
        return ArchivioStoricoMagazzino::Testo(a.Leggi(
            QStringLiteral("SELECT CODICE, COALESCE(ESTENSIONECODICE, '<null>') EST, ") + colonne +
            QStringLiteral(" FROM RIORDIN ORDER BY CODICE, ESTENSIONECODICE")));
    }

    ArchivioStoricoMagazzino a{false};
    plat::ScriptedMessages messaggi;
    QDate primoOrdine;
};

// Puts one order on each side of the period edges, with a different quantity for each so that a
// wrong edge shows in the sums. The twelve months give 10 + 6 + 20 = 36 and the monitoring window
// 6. Had the window included its first day, 15 April, QV2 would be 16; had the year begun a day
// earlier, the total would be 135.
TEST_F(Calcolo, MonitoringWindowTwelveMonthsAndTheProposal)
{
    articolo({"A1"});
    progressivo(QStringLiteral("A1"), 4, 2, 1, 2);   // QT = 4 + 1 - 2 - 2 = 1
    ordine("A1", kOggi.addMonths(-2), 10);           // exactly two months ago: twelve months only
    ordine("A1", kOggi.addMonths(-2).addDays(1), 6); // a day later: both
    ordine("A1", kOggi.addMonths(-12), 20);          // first day of the twelve months
    ordine("A1", kOggi.addMonths(-12).addDays(-1), 99);   // before them
    ordine("A1", kOggi, 0);                           // today counts
    ordine("A1", kOggi.addDays(-5), 50, QStringLiteral("OF"));   // not an order causal
    ASSERT_TRUE(calcola()) << messaggi.texts().join(QStringLiteral(" | ")).toStdString();
    // QM = 36 / 12 = 3, QV2 6: TP 0, class A, PR = 2 * 3 - 1 = 5.
    EXPECT_EQ(proposte(QStringLiteral("QVENDUTAULTIMI2MESI, QORDMEDIAULTIMI12MESI, TRENDPERC, CLASSETREND, TRENDCALCOLI, "
                                      "PROPOSTARIORDINO, QUANTITAPRESENTE, ORDINATOAFORNITORE, ORDINATODACLIENTE, "
                                      "QUANTITADIFETTOSA, DISPONIBILITATEORICA, DESCRIZIONE, CODICEARTICOLO2, BLOCCATO")),
              "BLOCCATO=0;CLASSETREND=A;CODICE=A1;CODICEARTICOLO2=A1-2;DESCRIZIONE=Articolo A1;DISPONIBILITATEORICA=1;"
              "EST=<null>;ORDINATOAFORNITORE=1;ORDINATODACLIENTE=2;PROPOSTARIORDINO=5;QORDMEDIAULTIMI12MESI=3;"
              "QUANTITADIFETTOSA=2;QUANTITAPRESENTE=4;QVENDUTAULTIMI2MESI=6;TRENDCALCOLI=0;TRENDPERC=0;\n");
    // The order of 99, a day before the twelve months, must not move this date either: an order
    // outside the period is not met at all.
    EXPECT_EQ(primoOrdine, kOggi.addMonths(-12));
}

// The monitoring window is stretched to the whole year, so both orders count in it and the column
// QVENDUTAULTIMI2MESI holds twelve months despite its name. The trend divides the window by the
// months of cover, 1 here, not by the 12 months of monitoring, which is why it reaches 1100.
TEST_F(Calcolo, MonitoringMonthsOfTheInquiry)
{
    articolo({"A1"});
    ordine("A1", kOggi.addMonths(-11), 12);
    ordine("A1", kOggi.addMonths(-1), 12);
    TInchiestaRiordino i;
    i.MesiMonitoraggio = 12;
    i.MesiAutonomia = 1;
    ASSERT_TRUE(calcola(i));
    // QV2 24, QM 2, nAut 1: TP = 24 / 2 * 100 - 100 = 1100, class D, PR = 2.
    EXPECT_EQ(proposte(), "CLASSETREND=D;CODICE=A1;EST=<null>;PROPOSTARIORDINO=2;QORDMEDIAULTIMI12MESI=2;"
                          "QVENDUTAULTIMI2MESI=24;TRENDCALCOLI=0;TRENDPERC=1100;\n");
}

// The limit for stock movements is the earliest order of the whole run, not of each article: A2
// has no orders and is still read up to 15 March 2026. A1 gets 12 + 6 = 18, an average of 1.5.
// With nothing in the last two months TC is -50, so its proposal is 3 * 0.5 = 1.5, rounded to the
// even 2.
TEST_F(Calcolo, StockMovementsBeforeTheFirstOrderAndNoProgressive)
{
    articolo({"A1"});
    articolo({"A2"});
    ordine("A1", QDate(2026, 3, 15), 12);
    vendita("A1", QDate(2026, 3, 15), 6);   // on the first-order date: counted
    vendita("A1", QDate(2026, 3, 16), 50);  // after it: not
    vendita("A2", QDate(2025, 9, 1), 24, QStringLiteral("RN"));
    ASSERT_TRUE(calcola());
    EXPECT_EQ(primoOrdine, QDate(2026, 3, 15));
    // A2 has no progressive row: QP, QF, QC NULL, QD 0, QT 0; QM 2 -> PR 4 * 0.5.
    EXPECT_EQ(proposte(QStringLiteral("QORDMEDIAULTIMI12MESI, PROPOSTARIORDINO, QUANTITAPRESENTE, QUANTITADIFETTOSA, "
                                      "DISPONIBILITATEORICA")),
              "CODICE=A1;DISPONIBILITATEORICA=0;EST=<null>;PROPOSTARIORDINO=2;QORDMEDIAULTIMI12MESI=1,5;"
              "QUANTITADIFETTOSA=0;QUANTITAPRESENTE=NULL;\n"
              "CODICE=A2;DISPONIBILITATEORICA=0;EST=<null>;PROPOSTARIORDINO=2;QORDMEDIAULTIMI12MESI=2;"
              "QUANTITADIFETTOSA=0;QUANTITAPRESENTE=NULL;\n");

    // Stock causals set: only those are read.
    memo(QStringLiteral("CauMagRiordino"), QStringLiteral("SV"));
    // The second run starts from an empty table: the row of A2, whose only movement is "RN", is
    // gone, and A1 shows 1,5 again instead of adding to its earlier figure.
    ASSERT_TRUE(calcola());
    EXPECT_EQ(proposte(QStringLiteral("QORDMEDIAULTIMI12MESI")), "CODICE=A1;EST=<null>;QORDMEDIAULTIMI12MESI=1,5;\n");
}

// With no order found the limit becomes today, so the two sales on the first and last day of the
// twelve months both count: 24 / 12 = 2.
TEST_F(Calcolo, NoOrderMovementReadsTheStockMovementsOfTheWholeYear)
{
    articolo({"A1"});
    vendita("A1", kOggi.addMonths(-12), 12);
    vendita("A1", kOggi, 12);
    ASSERT_TRUE(calcola());
    EXPECT_EQ(primoOrdine, kOggi);
    EXPECT_EQ(proposte(QStringLiteral("QORDMEDIAULTIMI12MESI")), "CODICE=A1;EST=<null>;QORDMEDIAULTIMI12MESI=2;\n");
}

// Checks where a replaced article's quantity goes and which article describes the row. X and W get
// no row of their own. V takes its description from W, the only article with movements credited to
// it. The two extensions of T are separate articles, each with its own quantity and blocked mark.
TEST_F(Calcolo, ReplacedArticlesFeedTheirReplacementAndExtensionsStayApart)
{
    articolo({"Y"});
    articolo({"X", "", "", "Y"});
    articolo({"W", "", "", "V"});   // V has no movements of its own
    articolo({"V"});
    articolo({"T", "M"});
    articolo({"T", "S", "", "", "", "", 3});   // blocked
    // X's order is written before Y's and has the same date, yet the row must carry Y's
    // description. This holds because the credited article's own movements are read before those
    // of the articles it replaces.
    ordine("X", kOggi.addDays(-3), 12);
    ordine("Y", kOggi.addDays(-3), 12);
    ordine("W", kOggi.addDays(-3), 12);
    ordine("T", kOggi.addDays(-3), 12, QStringLiteral("OC"), QStringLiteral("M"));
    ordine("T", kOggi.addDays(-3), 24, QStringLiteral("OC"), QStringLiteral("S"));
    ASSERT_TRUE(calcola());
    EXPECT_EQ(proposte(QStringLiteral("QVENDUTAULTIMI2MESI, DESCRIZIONE, BLOCCATO")),
              "BLOCCATO=0;CODICE=T;DESCRIZIONE=Articolo T;EST=M;QVENDUTAULTIMI2MESI=12;\n"
              "BLOCCATO=1;CODICE=T;DESCRIZIONE=Articolo T;EST=S;QVENDUTAULTIMI2MESI=24;\n"
              "BLOCCATO=0;CODICE=V;DESCRIZIONE=Articolo W;EST=<null>;QVENDUTAULTIMI2MESI=12;\n"
              "BLOCCATO=0;CODICE=Y;DESCRIZIONE=Articolo Y;EST=<null>;QVENDUTAULTIMI2MESI=24;\n");
}

// The filters narrow the selection together: supplier F1 leaves A1 and A3, and adding the
// classification leaves A3. The quote in C'2 must reach the database as part of the value; placed
// bare in a statement, it would end the text early and make the run fail.
TEST_F(Calcolo, FiltersOfTheInquiryAndQuotesInValues)
{
    articolo({"A1", "", "F1", "", "", "C1"});
    articolo({"A2", "", "F2", "", "", "C1"});
    articolo({"A3", "", "F1", "", "", "C'2"});
    for (const char* c : {"A1", "A2", "A3"}) ordine(QString::fromLatin1(c), kOggi, 12);
    TInchiestaRiordino i;
    i.Fornitore = QStringLiteral("F1");
    ASSERT_TRUE(calcola(i));
    EXPECT_EQ(proposte(QStringLiteral("CODICEFORNITORE")),
              "CODICE=A1;CODICEFORNITORE=F1;EST=<null>;\nCODICE=A3;CODICEFORNITORE=F1;EST=<null>;\n");
    i.Classificazione1 = QStringLiteral("C'2");
    ASSERT_TRUE(calcola(i));
    EXPECT_EQ(proposte(QStringLiteral("CODICEFORNITORE")), "CODICE=A3;CODICEFORNITORE=F1;EST=<null>;\n");
}

// The causals have to be checked before the table is emptied. The row VECCHIA stands for the
// result of an earlier run, which must survive a run that cannot start.
TEST_F(Calcolo, MissingOrderCausalsChangeNothing)
{
    articolo({"A1"});
    a.esegui(QStringLiteral("INSERT INTO RIORDIN (CODICE) VALUES ('VECCHIA')"));
    memo(QStringLiteral("CauOrdRiordino"), QString());
    EXPECT_FALSE(calcola());
    EXPECT_EQ(messaggi.texts(),
              QStringList{"Attenzione: vanno impostate le causali da considerare per i movimenti ordini"});
    EXPECT_EQ(a.scalare(QStringLiteral("SELECT COUNT(*) FROM RIORDIN")), QStringLiteral("1"));
}

// ------------------------------------------------------------------ the extended inquiry

// The extended calculation: months fixed at 2 whatever the inquiry says,
// each movement on its own article (no replacement), only status 1 blocked,
// the proposal rule of the default criterion.
TEST_F(Calcolo, TheExtendedInquiryFixesTheMonthsAndCreditsEachArticleItself)
{
    // The quantities are chosen so that the fixed two months show. A has 4 in the window and 24 in
    // the year; with the inquiry's 6 months its older order, five months back, would also fall in
    // the window and QV2 would be 24.
    articolo({"A"});     // total 24, QV2 4, QT 1: TP 0, "A", PR 3
    progressivo(QStringLiteral("A"), 1, 0, 0);
    articolo({"B"});     // QV2 0, QM 2, QT 0: TP -100, "X", TC -50, PR 2
    articolo({"Y"});
    articolo({"X", "", "", "Y", "", "", 3});   // replaced by Y: still its own row, not blocked
    articolo({"S", "", "", "", "", "", 1});
    ordine("A", kOggi.addDays(-10), 4);
    ordine("A", kOggi.addMonths(-5), 20);
    ordine("B", kOggi.addMonths(-4), 24);
    ordine("X", kOggi.addMonths(-3), 12);
    ordine("Y", kOggi.addMonths(-3), 12);
    // The one status that blocks under this criterion, on an article with all its quantity in the
    // window: QM = 6 / 12 = 0.5, TP = 3 / 0.5 * 100 - 100 = 500, class D, TC 0, PR = 2 * 0.5 = 1.
    // Being blocked does not stop the proposal from being worked out.
    ordine("S", kOggi.addDays(-3), 6);
    TInchiestaRiordino i;
    i.MesiMonitoraggio = i.MesiAutonomia = 6;
    TCalcoloRiordino c(*static_cast<TDataModuleWarf*>(*a.Modulo()), nullptr);
    ASSERT_TRUE(c.CalcolaEsteso(i, kOggi)) << messaggi.texts().join(QLatin1Char('|')).toStdString();
    EXPECT_EQ(proposte(QStringLiteral("QVENDUTAULTIMI2MESI, QORDMEDIAULTIMI12MESI, TRENDPERC, CLASSETREND, TRENDCALCOLI, "
                                      "PROPOSTARIORDINO, BLOCCATO")),
              "BLOCCATO=0;CLASSETREND=A;CODICE=A;EST=<null>;PROPOSTARIORDINO=3;QORDMEDIAULTIMI12MESI=2;"
              "QVENDUTAULTIMI2MESI=4;TRENDCALCOLI=0;TRENDPERC=0;\n"
              "BLOCCATO=0;CLASSETREND=X;CODICE=B;EST=<null>;PROPOSTARIORDINO=2;QORDMEDIAULTIMI12MESI=2;"
              "QVENDUTAULTIMI2MESI=0;TRENDCALCOLI=-50;TRENDPERC=-100;\n"
              "BLOCCATO=1;CLASSETREND=D;CODICE=S;EST=<null>;PROPOSTARIORDINO=1;QORDMEDIAULTIMI12MESI=0,5;"
              "QVENDUTAULTIMI2MESI=6;TRENDCALCOLI=0;TRENDPERC=500;\n"
              "BLOCCATO=0;CLASSETREND=X;CODICE=X;EST=<null>;PROPOSTARIORDINO=1;QORDMEDIAULTIMI12MESI=1;"
              "QVENDUTAULTIMI2MESI=0;TRENDCALCOLI=-50;TRENDPERC=-100;\n"
              "BLOCCATO=0;CLASSETREND=X;CODICE=Y;EST=<null>;PROPOSTARIORDINO=1;QORDMEDIAULTIMI12MESI=1;"
              "QVENDUTAULTIMI2MESI=0;TRENDCALCOLI=-50;TRENDPERC=-100;\n");
    // The reading statements as the phases ran them.
    QFile q1(QDir(CartellaErroreSql()).filePath(QStringLiteral("Query1.sql")));
    // Each reading phase leaves its own file in the folder of the SQL error file. The second one
    // is expected even though this test writes no stock movement, so the statement is written
    // whether or not it finds rows.
    ASSERT_TRUE(q1.open(QIODevice::ReadOnly));
    const QString testo1 = QString::fromUtf8(q1.readAll());
    EXPECT_TRUE(testo1.contains(QStringLiteral("FROM MOVORD A"))) << testo1.toStdString();
    QFile q2(QDir(CartellaErroreSql()).filePath(QStringLiteral("Query2.sql")));
    ASSERT_TRUE(q2.open(QIODevice::ReadOnly));
    EXPECT_TRUE(QString::fromUtf8(q2.readAll()).contains(QStringLiteral("FROM MOVMAG A")));
}

// The analysis kinds: 1 keeps the articles with a stock movement between
// the dates, 2 those with an "OC" order movement between them; an article
// left out still moves the first order date. The display and exposure
// kinds: the supplier list of every article works out no proposal.
TEST_F(Calcolo, TheExtendedInquiryAnalysesTheArticlesMovedBetweenItsDates)
{
    // A and B have the same order and differ in the date of their sale: A's lies between the
    // analysis dates, B's a month before them. C has no sale, and its order has a causal other
    // than "OC", so neither analysis kind keeps it.
    for (const char* c : {"A", "B", "C"}) articolo({QString::fromLatin1(c)});
    ordine("A", kOggi.addDays(-5), 12);
    ordine("B", kOggi.addDays(-5), 12);
    ordine("C", kOggi.addMonths(-11), 12, QStringLiteral("O2"));
    vendita("A", kOggi.addMonths(-1), 2);
    vendita("B", kOggi.addMonths(-3), 2);
    // Both causals are needed here: C's order must count as an order for kind 0 and for the first
    // order date, while kind 2 goes on looking for "OC" alone.
    memo(QStringLiteral("CauOrdRiordino"), QStringLiteral("OC,O2"));
    TInchiestaRiordino i;
    i.TipoAnalisi = 1;
    i.InizioAnalisi = kOggi.addMonths(-2);
    i.FineAnalisi = kOggi;
    struct Caso {
        int tipo, esposizione, visualizzazione;
        const char* righe;
    } casi[] = {
        {1, 0, 0, "CLASSETREND=D;CODICE=A;EST=<null>;\n"},
        {2, 0, 0, "CLASSETREND=D;CODICE=A;EST=<null>;\nCLASSETREND=D;CODICE=B;EST=<null>;\n"},
        {0, 0, 1, "CLASSETREND=NULL;CODICE=A;EST=<null>;\nCLASSETREND=NULL;CODICE=B;EST=<null>;\n"
                  "CLASSETREND=NULL;CODICE=C;EST=<null>;\n"},
        {0, 1, 1, "CLASSETREND=D;CODICE=A;EST=<null>;\nCLASSETREND=D;CODICE=B;EST=<null>;\n"
                  "CLASSETREND=X;CODICE=C;EST=<null>;\n"},
    };
    for (const Caso& k : casi) {
        // Packs the three kinds into one number for the failure message: 100 is analysis kind 1 by
        // itself, 11 is exposure 1 with display 1.
        SCOPED_TRACE(k.tipo * 100 + k.esposizione * 10 + k.visualizzazione);
        i.TipoAnalisi = k.tipo;
        i.TipoEsposizione = k.esposizione;
        i.TipoVisualizzazione = k.visualizzazione;
        TCalcoloRiordino c(*static_cast<TDataModuleWarf*>(*a.Modulo()), nullptr);
        ASSERT_TRUE(c.CalcolaEsteso(i, kOggi)) << messaggi.texts().join(QLatin1Char('|')).toStdString();
        // A NULL class means that the proposal phase did not run, as with display 1 and exposure
        // 0. With exposure 1 the same articles get their classes: A and B have 12 in the window
        // against an average of 1, so TP is 500 and D; C has nothing there, so X.
        EXPECT_EQ(proposte(QStringLiteral("CLASSETREND")), k.righe);
        // C's order, left out by both kinds, is the first order met.
        EXPECT_EQ(c.DataPrimoOrdine(), kOggi.addMonths(-11));
    }
}

// The cancel comes on the second stock row, after one row has already been read in that phase.
// Rolling the phase back whole leaves no row for A2, and A1 stays at 36 instead of 60. The column
// QORDMEDIAULTIMI12MESI still holds the total, because it becomes an average only in the proposal
// phase.
TEST_F(Calcolo, CancelInPhaseTwoKeepsPhaseOne)
{
    articolo({"A1"});
    articolo({"A2"});
    ordine("A1", kOggi, 36);
    vendita("A2", kOggi.addMonths(-6), 24);
    vendita("A1", kOggi.addMonths(-6), 24);
    EXPECT_FALSE(calcola({}, [](int fase, qint64 righe) { return !(fase == 2 && righe == 2); }));
    // Phase 1 committed with the twelve-month total, no proposals.
    EXPECT_EQ(proposte(QStringLiteral("QORDMEDIAULTIMI12MESI, PROPOSTARIORDINO")),
              "CODICE=A1;EST=<null>;PROPOSTARIORDINO=NULL;QORDMEDIAULTIMI12MESI=36;\n");
}

// The check constraint refuses any row for A2, so a statement fails inside the run. No row of A1
// may remain, and the count of 0 also shows that the failure was not committed in part.
TEST_F(Calcolo, FailingPhaseIsRolledBackAndReported)
{
    articolo({"A1"});
    articolo({"A2"});
    ordine("A1", kOggi, 36);
    ordine("A2", kOggi, 36);
    // The second proposal cannot be written: the first goes with it.
    a.esegui(QStringLiteral("ALTER TABLE RIORDIN ADD CONSTRAINT RIORDIN_CONTROLLO CHECK (CODICE <> 'A2')"));
    EXPECT_FALSE(calcola());
    ASSERT_FALSE(messaggi.texts().isEmpty());
    // The message shown has to open with the fixed text and also carry the database's own error,
    // recognised here by the constraint's name, so that the cause can be found from the message.
    EXPECT_TRUE(messaggi.texts().back().startsWith(
        QStringLiteral("Errore interno durante il popolamento della tabella RIORDIN")));
    EXPECT_TRUE(messaggi.texts().back().contains(QStringLiteral("RIORDIN_CONTROLLO")))
        << messaggi.texts().back().toStdString();
    EXPECT_EQ(a.scalare(QStringLiteral("SELECT COUNT(*) FROM RIORDIN")), QStringLiteral("0"));
}

// Drops columns from both tables to imitate an older archive, then upgrades it. The total is
// counted after the drops, so a rise of exactly 3 proves that the missing columns came back and
// nothing else was added.
TEST_F(Calcolo, UpgradeAddsOnlyMissingColumns)
{
    // Three of the upgrades' columns missing: exactly those come back.
    a.esegui(QStringLiteral("ALTER TABLE RIORDIN DROP PRFORN2"));
    a.esegui(QStringLiteral("ALTER TABLE RIORDIN DROP PRFORN3"));
    a.esegui(QStringLiteral("ALTER TABLE INTRIO DROP LIVELLO"));
    const QString colonne = QStringLiteral("SELECT COUNT(*) FROM RDB$RELATION_FIELDS WHERE RDB$RELATION_NAME IN "
                                           "('RIORDIN', 'INTRIO')");
    const int prima = a.scalare(colonne).toInt();
    plat::Database& db = a.Connessione();
    EXPECT_TRUE(AggiornaSchemaRiordino(db));
    EXPECT_EQ(a.scalare(QStringLiteral("SELECT COUNT(*) FROM RDB$RELATION_FIELDS WHERE RDB$RELATION_NAME = 'RIORDIN' "
                                       "AND RDB$FIELD_NAME IN ('PRFORN2', 'PRFORN3')")),
              QStringLiteral("2"));
    EXPECT_EQ(a.scalare(QStringLiteral("SELECT COUNT(*) FROM RDB$RELATION_FIELDS WHERE RDB$RELATION_NAME = 'INTRIO' "
                                       "AND RDB$FIELD_NAME = 'LIVELLO'")),
              QStringLiteral("1"));
    EXPECT_EQ(a.scalare(colonne).toInt(), prima + 3);
    // Run again on a complete archive: nothing to do, nothing shown.
    EXPECT_TRUE(AggiornaSchemaRiordino(db));
    // Covers both upgrade calls: neither the one that added columns nor the one that found nothing
    // to do may show a message.
    EXPECT_TRUE(messaggi.texts().isEmpty());
}

// Works out the expected table by a second route, one grouped statement plus the rule function,
// and compares it with what the three phases wrote row by row. The data mix the cases of the tests
// above, so that errors that show only in combination come out.
TEST_F(Calcolo, EveryProposalEqualsTheMovementsSummedByOneStatementThroughTheRule)
{
    articolo({"A1"});
    progressivo(QStringLiteral("A1"), 4, 2, 1, 2);
    ordine("A1", kOggi.addMonths(-2), 10);            // the monitoring window's edge: twelve months only
    ordine("A1", kOggi.addMonths(-2).addDays(1), 6);
    // This is the earliest order of all the articles, so it sets the stock limit at 15 October
    // 2025 for Z as well. The sales nine and ten months back count, those seven months and one
    // month back do not. A1 adds up to 10 + 6 + 20 + 6 = 42.
    ordine("A1", kOggi.addMonths(-8), 20);            // the first order: stock movements up to it
    ordine("A1", kOggi.addDays(-5), 50, QStringLiteral("OF"));
    vendita("A1", kOggi.addMonths(-9), 6);
    vendita("A1", kOggi.addMonths(-7), 99);
    articolo({"Y"});
    progressivo(QStringLiteral("Y"), 1, 0, 0);
    articolo({"X", "", "", "Y"});
    ordine("X", kOggi.addDays(-3), 12);
    ordine("Y", kOggi.addDays(-20), 5);
    articolo({"W", "", "", "V"});
    articolo({"V"});
    ordine("W", kOggi.addMonths(-1), 9);
    articolo({"T", "M"});
    articolo({"T", "S", "", "", "", "", 3});
    ordine("T", kOggi.addDays(-3), 12, QStringLiteral("OC"), QStringLiteral("M"));
    ordine("T", kOggi.addMonths(-4), 24, QStringLiteral("OC"), QStringLiteral("S"));
    articolo({"Z"});
    vendita("Z", kOggi.addMonths(-10), 24);
    vendita("Z", kOggi.addMonths(-1), 50);
    articolo({"Q"});
    // 0.05 / 12 rounds to 0, so this article must keep its row with an average of 0 while trend,
    // class and proposal stay NULL.
    ordine("Q", kOggi.addDays(-1), 0.05);              // an average that rounds to 0
    ASSERT_TRUE(calcola()) << messaggi.texts().join(QStringLiteral(" | ")).toStdString();

    // The same quantities by one statement: the order movements of twelve
    // months and the stock movements up to the first of them, credited to
    // the replacement, grouped by credited article.
    const ArchivioStoricoMagazzino::Righe somme = a.Leggi(QStringLiteral(
        "WITH O AS (SELECT A.DATA, A.QUANTITAORDINATA Q, IIF(B.CODICESOSTITUENTE <> '', B.CODICESOSTITUENTE, "
        "A.CODICEARTICOLO) CODICE, IIF(B.ESTCODICESOSTITUENTE <> '', B.ESTCODICESOSTITUENTE, A.ESTENSIONECODICEART) EST "
        "FROM MOVORD A JOIN ANAMAG B ON A.CODICEARTICOLO = B.CODICE AND COALESCE(A.ESTENSIONECODICEART, '0') = "
        "COALESCE(B.ESTENSIONE, '0') WHERE A.MAGAZZINO = 1 AND A.CAUSALE = 'OC' AND A.DATA BETWEEN :DAL AND :OGGI), "
        "M AS (SELECT A.DATA, A.QUANTITA Q, IIF(B.CODICESOSTITUENTE <> '', B.CODICESOSTITUENTE, A.CODICEARTICOLO) "
        "CODICE, IIF(B.ESTCODICESOSTITUENTE <> '', B.ESTCODICESOSTITUENTE, A.ESTENSIONECODICEART) EST FROM MOVMAG A "
        "JOIN ANAMAG B ON A.CODICEARTICOLO = B.CODICE AND COALESCE(A.ESTENSIONECODICEART, '0') = "
        "COALESCE(B.ESTENSIONE, '0') WHERE A.MAGAZZINO = 1 AND A.DATA >= :DAL AND A.DATA <= "
        "COALESCE((SELECT MIN(DATA) FROM O), :OGGI)) "
        "SELECT K.CODICE, COALESCE(K.EST, '') EST, SUM(IIF(K.DATA > :MON, K.Q, 0)) QV2, SUM(K.Q) Q12, "
        "(SELECT R.DISPONIBILITATEORICA FROM RIORDIN R WHERE R.CODICE = K.CODICE AND COALESCE(R.ESTENSIONECODICE, '') "
        "= COALESCE(K.EST, '')) QT FROM (SELECT * FROM O UNION ALL SELECT * FROM M) K GROUP BY 1, 2 ORDER BY 1, 2"),
        {{"DAL", kOggi.addMonths(-12)}, {"OGGI", kOggi}, {"MON", kOggi.addMonths(-2)}});
    // Turns the database text into a number: the decimal comma becomes a point, and "NULL" counts
    // as 0, as an article without an availability needs.
    auto numero = [](const QString& t) { return t == QLatin1String("NULL") ? 0.0 : QString(t).replace(',', '.').toDouble(); };
    auto testo = [](double v) { return plat::floatToStr(v); };
    ArchivioStoricoMagazzino::Righe attese;
    for (const auto& g : somme) {
        // QV2 and Q12 are summed from the movements, while QT is taken from the written row
        // because the statement does not rebuild it from the progressives.
        const double qv2 = numero(g.at("QV2")), q12 = numero(g.at("Q12"));
        const TPropostaRiordino p = CalcolaPropostaRiordino(q12, qv2, numero(g.at("QT")), 2);
        // When the rule gives no trend, the four columns that depend on it are expected as NULL,
        // not 0; the average is expected in every case.
        attese.push_back({{"CODICE", g.at("CODICE")},
                          {"EST", g.at("EST")},
                          {"QV2", testo(qv2)},
                          {"QM", testo(p.QM)},
                          {"TP", p.TP ? testo(*p.TP) : QStringLiteral("NULL")},
                          {"CL", p.TP ? p.Classe : QStringLiteral("NULL")},
                          {"TC", p.TP ? testo(p.TC) : QStringLiteral("NULL")},
                          {"PR", p.TP ? testo(p.PR) : QStringLiteral("NULL")}});
    }
    ArchivioStoricoMagazzino::Righe scritte;
    for (const auto& r : a.Leggi(QStringLiteral(
             "SELECT CODICE, COALESCE(ESTENSIONECODICE, '') EST, QVENDUTAULTIMI2MESI QV2, QORDMEDIAULTIMI12MESI QM, "
             "TRENDPERC TP, CLASSETREND CL, TRENDCALCOLI TC, PROPOSTARIORDINO PR FROM RIORDIN ORDER BY 1, 2"))) {
        ArchivioStoricoMagazzino::Riga x = r;
        // Passes the written numbers through the same conversion as the expected ones, so that two
        // spellings of one value do not count as a difference. NULL is left alone, because it must
        // stay distinct from 0.
        for (const char* c : {"QV2", "QM", "TP", "TC", "PR"})
            if (x.at(c) != QLatin1String("NULL")) x[c] = testo(numero(x.at(c)));
        scritte.push_back(x);
    }
    ASSERT_EQ(scritte.size(), 7u);   // A1, Q, T/M, T/S, V, Y, Z and nothing else
    EXPECT_EQ(ArchivioStoricoMagazzino::Differenza(scritte, attese), "") << ArchivioStoricoMagazzino::Testo(scritte);
}

// ------------------------------------------------------------------ criterion with code mapping

TEST(RegolaRiordino, PriceCausalsSplitAtCommasAndBlanks)
{
    // Unlike the list of reorder causals, a comma followed by blanks is one separator here and
    // gives no empty code. The double quotes keep the blank inside "A B" and are themselves
    // removed.
    EXPECT_EQ(ListaCausaliPrezzo(QStringLiteral("AC, AF  \"A B\",X")),
              (QStringList{"AC", "AF", "A B", "X"}));
    EXPECT_TRUE(ListaCausaliPrezzo(QStringLiteral(" , ")).isEmpty());
}

// Ground for the criterion with code mapping. It adds articles with a previous code and
// alternative suppliers, settings in the TESTO column and a way to stop before the proposals;
// movements and the reading of the table come from the base fixture.
class CalcoloVorna : public Calcolo {
protected:
    void SetUp() override
    {
        // The base step goes first because it creates TABX, where the purchase causal is then
        // stored.
        Calcolo::SetUp();
        testo(QStringLiteral("CauMagFornRiordino"), QStringLiteral("AC"));
    }
    // The counterpart of memo for settings that are read from the TESTO column. It also deletes by
    // name first, so the two helpers replace each other's row for the same setting.
    void testo(const QString& nome, const QString& t)
    {
        a.esegui(QStringLiteral("DELETE FROM TABX WHERE NOME = :N"), {{"N", nome}});
        a.esegui(QStringLiteral("INSERT INTO TABX (CODICE, NOME, TESTO) VALUES (GEN_ID(CODICETABXCOUNTER, 1), :N, :T)"),
                 {{"N", nome}, {"T", t}});
    }
    // An article with its previous code, status, main and alternative suppliers.
    void anagrafica(const QString& codice, const QString& precedente = {}, int stato = 0, const QString& sostituente = {},
                    const QString& fornitore = {}, const QStringList& alternativi = {})
    {
        // Asking the list for a position past its end gives an empty text, stored as NULL. A short
        // list is therefore enough: {"", "F1"} fills the second alternative supplier and leaves
        // the first and third without a value.
        a.esegui(QStringLiteral("INSERT INTO ANAMAG (ID, CODICE, DESCRIZIONE1, STATUS, CODICEPRECEDENTE, "
                                "CODICESOSTITUENTE, FORNITORE, INFO1, INFO2, INFO3) VALUES (GEN_ID(IDANAMAGCOUNTER, 1), "
                                ":C, :D, :S, :P, :SO, :F, :I1, :I2, :I3)"),
                 {{"C", codice},
                  {"D", QStringLiteral("Articolo ") + codice},
                  {"S", stato},
                  {"P", nulla(precedente)},
                  {"SO", nulla(sostituente)},
                  {"F", nulla(fornitore)},
                  {"I1", nulla(alternativi.value(0))},
                  {"I2", nulla(alternativi.value(1))},
                  {"I3", nulla(alternativi.value(2))}});
    }
    bool calcolaVorna(const TInchiestaRiordino& i = {}, std::function<bool(int, qint64)> dopo = {})
    {
        TCalcoloRiordino c(*static_cast<TDataModuleWarf*>(*a.Modulo()), nullptr);
        c.DopoRiga = std::move(dopo);
        return c.CalcolaVORNA(i, kOggi);
    }
    // The run stopped before the proposal rule: the table as phase 2 left it.
    bool finoAllaFaseDue(const TInchiestaRiordino& i = {})
    {
        // Cancels on the first row of the proposal phase, whose work is rolled back while the
        // first two phases are already committed. The run therefore answers false, and the callers
        // expect that.
        return calcolaVorna(i, [](int fase, qint64) { return fase != 3; });
    }
};

TEST_F(CalcoloVorna, MovementsGoToTheArticleNamingThemAsPreviousAndTheLargerQuantityCounts)
{
    // B names A as its previous code, so A's movements belong to B: orders 12 + 12 = 24 against a
    // stock figure of 2. D and E have equal orders of 10 and differ in the stock, 14 and 6, so
    // that each side of the comparison wins once. C has no stock movement at all.
    anagrafica("A");
    anagrafica("B", "A");
    anagrafica("C");
    anagrafica("D");
    anagrafica("E");
    ordine("A", kOggi.addDays(-3), 12);
    ordine("A", kOggi.addDays(-2), 0);
    ordine("B", kOggi.addDays(-3), 12);   // B's own movement gives its row
    // This sale is later than the first order, six months back, so the default criterion would
    // skip it. Here it is read and appears as 2 in the TMP columns, which hold the stock figures
    // beside the chosen quantities.
    vendita("A", kOggi.addDays(-4), 2);
    ordine("C", kOggi.addMonths(-6), 5);
    ordine("D", kOggi.addMonths(-6), 10);
    vendita("D", kOggi.addMonths(-6), 14);   // stock larger: it counts
    ordine("E", kOggi.addMonths(-6), 10);
    vendita("E", kOggi.addMonths(-11), 6);   // smaller: the orders count
    vendita("E", kOggi.addDays(-1), 0);
    EXPECT_FALSE(finoAllaFaseDue());
    EXPECT_EQ(proposte(QStringLiteral("QVENDUTAULTIMI2MESI, QORDMEDIAULTIMI12MESI, QVENDUTAULTIMI2MESITMP, "
                                      "QORDMEDIAULTIMI12MESITMP, DESCRIZIONE")),
              "CODICE=B;DESCRIZIONE=Articolo B;EST=<null>;QORDMEDIAULTIMI12MESI=24;QORDMEDIAULTIMI12MESITMP=2;"
              "QVENDUTAULTIMI2MESI=24;QVENDUTAULTIMI2MESITMP=2;\n"
              "CODICE=C;DESCRIZIONE=Articolo C;EST=<null>;QORDMEDIAULTIMI12MESI=5;QORDMEDIAULTIMI12MESITMP=NULL;"
              "QVENDUTAULTIMI2MESI=0;QVENDUTAULTIMI2MESITMP=NULL;\n"
              "CODICE=D;DESCRIZIONE=Articolo D;EST=<null>;QORDMEDIAULTIMI12MESI=14;QORDMEDIAULTIMI12MESITMP=14;"
              "QVENDUTAULTIMI2MESI=0;QVENDUTAULTIMI2MESITMP=0;\n"
              "CODICE=E;DESCRIZIONE=Articolo E;EST=<null>;QORDMEDIAULTIMI12MESI=10;QORDMEDIAULTIMI12MESITMP=6;"
              "QVENDUTAULTIMI2MESI=0;QVENDUTAULTIMI2MESITMP=0;\n");
    // The mapping is stored on every movement, each article's own when nobody replaced it.
    const QString mappa = QStringLiteral(
        "SELECT CODICEARTICOLO, RIORDINOCODICEARTICOLO, COUNT(*) N FROM %1 GROUP BY 1, 2 ORDER BY 1");
    // The order of quantity 0 is mapped as well, which gives A its count of 2.
    EXPECT_EQ(ArchivioStoricoMagazzino::Testo(a.Leggi(mappa.arg(QStringLiteral("MOVORD")))),
              "CODICEARTICOLO=A;N=2;RIORDINOCODICEARTICOLO=B;\nCODICEARTICOLO=B;N=1;RIORDINOCODICEARTICOLO=B;\n"
              "CODICEARTICOLO=C;N=1;RIORDINOCODICEARTICOLO=C;\nCODICEARTICOLO=D;N=1;RIORDINOCODICEARTICOLO=D;\n"
              "CODICEARTICOLO=E;N=1;RIORDINOCODICEARTICOLO=E;\n");
    EXPECT_EQ(a.scalare(QStringLiteral("SELECT RIORDINOCODICEARTICOLO FROM MOVMAG WHERE CODICEARTICOLO = 'A'")),
              QStringLiteral("B"));

    // A later replacement remaps the movements already mapped; the whole run
    // then ends with the proposals.
    a.esegui(QStringLiteral("UPDATE ANAMAG SET CODICEPRECEDENTE = 'C' WHERE CODICE = 'E'"));
    // The movements of C were mapped to C itself by the first run. This run has to renew mappings
    // that are already filled, not just complete the empty ones, or E would miss the 5 ordered
    // under the old code.
    ASSERT_TRUE(calcolaVorna()) << messaggi.texts().join(QStringLiteral(" | ")).toStdString();
    EXPECT_EQ(a.scalare(QStringLiteral("SELECT RIORDINOCODICEARTICOLO FROM MOVORD WHERE CODICEARTICOLO = 'C'")),
              QStringLiteral("E"));
    // E: orders 10 + 5 against stock 6: QM = 15 / 12 = 1.25.
    EXPECT_EQ(a.scalare(QStringLiteral("SELECT QORDMEDIAULTIMI12MESI FROM RIORDIN WHERE CODICE = 'E'")),
              QStringLiteral("1,25"));
}

TEST_F(CalcoloVorna, BlockedArticlesAndSupplierLevels)
{
    // Three articles test the status and four the supplier filter, with F1 as main supplier, then
    // as first, second and third alternative. Without a supplier filter, status alone decides
    // which ones are read.
    anagrafica("S1", "", 1);                  // blocked, not replaced: left out
    anagrafica("S2", "", 1, "NUOVO");         // blocked but replaced: read, blocked
    anagrafica("S3", "", 3);                  // out of production: left out
    anagrafica("F0", "", 0, "", "F1");
    anagrafica("F1A", "", 0, "", "X", {"F1"});
    anagrafica("F2A", "", 0, "", "X", {"", "F1"});
    anagrafica("F3A", "", 0, "", "X", {"", "", "F1"});
    for (const char* c : {"S1", "S2", "S3", "F0", "F1A", "F2A", "F3A"}) ordine(QString::fromLatin1(c), kOggi, 12);
    ASSERT_TRUE(calcolaVorna());
    EXPECT_EQ(a.scalare(QStringLiteral("SELECT LIST(CODICE || ':' || BLOCCATO, ' ') FROM (SELECT CODICE, BLOCCATO "
                                       "FROM RIORDIN ORDER BY CODICE)")),
              QStringLiteral("F0:0 F1A:0 F2A:0 F3A:0 S2:1"));
    TInchiestaRiordino i;
    i.Fornitore = QStringLiteral("F1");
    // Level 2 extends the filter to the first two alternative suppliers. F3A has F1 only in third
    // place and drops out, and S2 has no supplier to match.
    i.Livello = 2;
    ASSERT_TRUE(calcolaVorna(i));
    EXPECT_EQ(proposte(QStringLiteral("CODICEFORNITORE, FORN1, FORN2, FORN3")),
              "CODICE=F0;CODICEFORNITORE=F1;EST=<null>;FORN1=NULL;FORN2=NULL;FORN3=NULL;\n"
              "CODICE=F1A;CODICEFORNITORE=X;EST=<null>;FORN1=F1;FORN2=NULL;FORN3=NULL;\n"
              "CODICE=F2A;CODICEFORNITORE=X;EST=<null>;FORN1=NULL;FORN2=F1;FORN3=NULL;\n");
}

TEST_F(CalcoloVorna, SupplierPricesFromTheNewestPurchase)
{
    anagrafica("P1", "", 0, "", "F1", {"F2"});
    ordine("P1", kOggi, 12);
    // Writes a purchase and then sets its supplier on the movement with the highest ID, which is
    // the one just inserted. The two statements must stay together in this order, or the supplier
    // would land on another movement.
    auto acquisto = [&](const QDate& d, double prezzo, const QString& fornitore, const QString& causale) {
        a.movimento(MovimentoStorico{QStringLiteral("P1"), causale, d, 1, prezzo});
        a.esegui(QStringLiteral("UPDATE MOVMAG SET CODICEFORNITORE = :F WHERE ID = (SELECT MAX(ID) FROM MOVMAG)"),
                 {{"F", fornitore}});
    };
    acquisto(kOggi.addMonths(-3), 3.5, QStringLiteral("F1"), QStringLiteral("AC"));
    // The price expected for F1: newer than the 3.5 and the last one that has both the right
    // supplier and the causal "AC". The two later movements each fail one of those conditions.
    acquisto(kOggi.addMonths(-1), 4.25, QStringLiteral("F1"), QStringLiteral("AC"));
    acquisto(kOggi.addDays(-1), 9, QStringLiteral("F1"), QStringLiteral("RN"));   // not a purchase causal
    acquisto(kOggi.addDays(-1), 7, QStringLiteral("F9"), QStringLiteral("AC"));   // another supplier
    memo(QStringLiteral("CauMagRiordino"), QString());
    // Must follow the memo call above, since either helper deletes the other's row of this name.
    // No movement has the causal "XX", so the average comes from the order alone: 12 / 12 = 1.
    testo(QStringLiteral("CauMagRiordino"), QStringLiteral("XX"));   // no stock movement counts
    TInchiestaRiordino i;
    for (bool& m : i.MostraPrezzo) m = true;
    ASSERT_TRUE(calcolaVorna(i)) << messaggi.texts().join(QStringLiteral(" | ")).toStdString();
    // F2 bought nothing and no price list is open: 0; no third supplier: NULL and 0.
    EXPECT_EQ(proposte(QStringLiteral("PRFORN, FORN1, PRFORN1, FORN2, PRFORN2, QORDMEDIAULTIMI12MESI")),
              "CODICE=P1;EST=<null>;FORN1=F2;FORN2=NULL;PRFORN=4,25;PRFORN1=0;PRFORN2=0;QORDMEDIAULTIMI12MESI=1;\n");

    // No purchase causals: the message, and the phase leaves nothing behind.
    testo(QStringLiteral("CauMagFornRiordino"), QString());
    // With prices asked for and no purchase causals the run stops with a message instead of
    // storing zeros, and the rows already written in that phase are rolled back.
    EXPECT_FALSE(calcolaVorna(i));
    EXPECT_EQ(messaggi.texts().back(), QStringLiteral("CauMagFornRiordino non impostato"));
    EXPECT_EQ(a.scalare(QStringLiteral("SELECT COUNT(*) FROM RIORDIN")), QStringLiteral("0"));
    // With a price list open: the list price where no purchase has one, the
    // purchase first, neither: 0.
    testo(QStringLiteral("CauMagFornRiordino"), QStringLiteral("AC"));
    plat::Database lis;
    lis.databaseName = a.inst.companyFolder() + QStringLiteral("listino_riordino.fdb");
    lis.params = testing_support::ParametriArchivioProva();
    lis.create();
    {
        Schema sl;
        DichiaraSchemaListinoFornitori(sl);
        applySchema(lis, sl);
        plat::Transaction tl(&lis);
        tl.start();
        plat::Statement st(&lis, &tl);
        st.setSql(QStringLiteral("INSERT INTO LISTINO (ID, CODICE, CODICEFORN, PRLISTINO) VALUES (1, 'P1', 'F2', 6.5)"));
        st.execQuery();
        st.close();
        // The commit is needed before the price lookup, because the context reads this archive
        // through its own connection and would not see an uncommitted row.
        tl.commit();
    }
    TDataModuleWarf& dm = *static_cast<TDataModuleWarf*>(*a.Modulo());
    TTabXForm* ctx = dm.Contesto();
    // The price list is looked up on the context's second database, so that is the one pointed at
    // the new archive. It is opened just for the four lookups below and closed again before the
    // last run.
    ctx->IBDatabase2.databaseName = lis.databaseName;
    ctx->IBDatabase2.params = lis.params;
    ctx->IBDatabase2.connect();
    // F2 has no purchase of P1, so the list price is used. The next three cases are no supplier at
    // all, a supplier with purchases, and one with neither a purchase nor a list row.
    EXPECT_EQ(TCalcoloRiordino(dm, nullptr).PrezzoFornitore(QStringLiteral("F2"), QStringLiteral("P1"), QString()), 6.5);
    EXPECT_EQ(TCalcoloRiordino(dm, nullptr).PrezzoFornitore(QString(), QStringLiteral("P1"), QString()), 0);
    EXPECT_EQ(TCalcoloRiordino(dm, nullptr).PrezzoFornitore(QStringLiteral("F1"), QStringLiteral("P1"), QString()), 4.25);
    EXPECT_EQ(TCalcoloRiordino(dm, nullptr).PrezzoFornitore(QStringLiteral("F3"), QStringLiteral("P1"), QString()), 0);
    ctx->IBDatabase2.disconnect();

    // Prices not asked for: the setting is not needed.
    ASSERT_TRUE(calcolaVorna());
    // Prices that were not asked for are stored as 0, not left NULL, although F1 does have
    // purchases of this article.
    EXPECT_EQ(proposte(QStringLiteral("PRFORN, PRFORN1")), "CODICE=P1;EST=<null>;PRFORN=0;PRFORN1=0;\n");
}

} // namespace
