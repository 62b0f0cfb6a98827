// The price exceptions of a document: which exceptions hold for an article,
// the window that lists them and the opener the article page reaches.
#include <gtest/gtest.h>

#include <QDate>
#include <memory>

#include "articles/detail/FrameMagEdit1.h"
#include "articles/register/MagForm.h"
#include "documents/core/RegistraDocumenti.h"
#include "documents/core/eccezioni/Eccezioni.h"
#include "documents/core/eccezioni/IntEccezDocForm.h"
#include "documents/core/lert/DMLert.h"
#include "documents/core/rows/RiepilogoEccezioni.h"
#include "framework/context/TabXForm.h"
#include "framework/db/Schema.h"
#include "framework/ui/grid/ZynGrid.h"
#include "framework/ui/register/ApriFinestre.h"
#include "platform/data/MemTable.h"
#include "platform/db/Database.h"
#include "platform/ui/Clipboard.h"
#include "platform/ui/Messages.h"
#include "testing/core/Schermate.h"
#include "testing/documents/ArchivioNote.h"
#include "warehouse/data/DMWarf.h"

using namespace warf;

namespace {

// The same day as the text 10/07/2024 passed to the windows, so that the direct count and the
// window's count can be compared.
const QDate kGiorno(2024, 7, 10);

// One exception row; nullptr stands for NULL.
struct Ecc {
    // The order of the fields matters, since the tests fill them by position: {"E1", "ART1",
    // nullptr, nullptr, nullptr, "1000", "3"} is an exception on ART1 for person 1000 and model 3,
    // and the fields left out keep their defaults.
    const char* codice;
    const char* articolo = nullptr;
    const char* estensione = nullptr;
    const char* c1 = nullptr;
    const char* c2 = nullptr;
    const char* persona = nullptr;
    const char* modello = nullptr;
    const char* inizio = nullptr;  // "MM/dd/yyyy"
    const char* fine = nullptr;
    // Rows are active unless a case says "0", so a case that does not mention it tests something
    // else.
    const char* attiva = "1";
};

// Gives NULL without quotes for nullptr and 'ART1' for "ART1". Quotes inside a value are not
// doubled, so test data must not contain them.
QString letterale(const char* v)
{
    return v ? QStringLiteral("'%1'").arg(QString::fromUtf8(v)) : QStringLiteral("NULL");
}

// Adds to the note archive the articles, classifications, customer and price model that the
// exception rules tell apart. Tests write their exceptions with eccezioni() and read them through
// conta(), through the window or through the code that opens it.
class Eccezioni : public testing_support::ArchivioNote {
protected:
    void SetUp() override
    {
        ArchivioNote::SetUp();
        // The price models, kept by the warehouse's price tables.
        Schema s;
        TableDecl& t = s.table(QStringLiteral("FASCESC"));
        t.columns = {Colonna("ID", "INTEGER", true), Colonna("NOME", "VARCHAR(60)")};
        inst.applyCompanySchema(s);
        // The four articles cover the combinations of classification: ART1 has both, NUDO none,
        // SOLOC1 the first and SOLOC2 the second. Customer 3000 has price model 3, which FASCESC
        // names Rivenditori, so a test can follow the model from the customer to its description.
        for (const char* s : {
                 "UPDATE ANAMAG SET CLASSIFICAZIONE1 = 'VITI', CLASSIFICAZIONE2 = 'INOX' WHERE CODICE = 'ART1'",
                 "INSERT INTO ANAMAG (ID, CODICE, ESTENSIONE, DESCRIZIONE1) VALUES (GEN_ID(IDANAMAGCOUNTER, 1), 'NUDO', "
                 "'', 'Senza classi')",
                 "INSERT INTO ANAMAG (ID, CODICE, DESCRIZIONE1, CLASSIFICAZIONE2) VALUES (GEN_ID(IDANAMAGCOUNTER, 1), "
                 "'SOLOC2', 'Solo gruppo', 'INOX')",
                 "INSERT INTO ANAMAG (ID, CODICE, DESCRIZIONE1, CLASSIFICAZIONE1) VALUES (GEN_ID(IDANAMAGCOUNTER, 1), "
                 "'SOLOC1', 'Solo classe', 'VITI')",
                 "INSERT INTO CLIENTI (CODICE, RAGSOC, TIPOPREZZO) VALUES ('3000', 'Grossisti Spa', '3')",
                 "INSERT INTO FASCESC (ID, NOME) VALUES (3, 'Rivenditori')",
                 "INSERT INTO CLASSIFICAZIONE1 (CODICE, DESCRIZIONE, DESCRIZIONE1) VALUES (1, 'VITI', 'Viteria')",
             })
            sql(QString::fromUtf8(s));
        ctx = *contesto(utente);
    }

    // Replaces the whole content of one exception table, so a second call for the same table
    // discards the first set. The exclusion tables are not touched; a test that fills them more
    // than once has to empty them itself.
    void eccezioni(const std::vector<Ecc>& righe, const char* tabella = "ECCEZIONI",
                   const char* colonnaPersona = "CODICECLIENTE")
    {
        sql(QStringLiteral("DELETE FROM %1").arg(QLatin1String(tabella)));
        int id = 0;
        // IDs run from 1 in the order of the list. The arguments go to the lowest open place
        // markers: table and column take %1 and %2, the ID %3, the next eight values %4 to %11,
        // and the end date and the active flag %12 and %13.
        for (const Ecc& e : righe)
            sql(QStringLiteral("INSERT INTO %1 (ID, CODICE, CODICEARTICOLO, ESTENSIONEARTICOLO, CLASSIFICAZIONE1, "
                               "CLASSIFICAZIONE2, %2, MODELLOPREZZO, DATAINIZIOVALIDITA, DATAFINEVALIDITA, ATTIVA, "
                               "DESCRIZIONE) VALUES (%3, %4, %5, %6, %7, %8, %9, %10, %11, %12, %13, 'Sconto')")
                    .arg(QLatin1String(tabella), QLatin1String(colonnaPersona))
                    .arg(++id)
                    .arg(letterale(e.codice), letterale(e.articolo), letterale(e.estensione), letterale(e.c1),
                         letterale(e.c2), letterale(e.persona), letterale(e.modello), letterale(e.inizio))
                    .arg(letterale(e.fine), letterale(e.attiva)));
    }

    // The count on a fresh transaction of the user's context, so that it
    // sees what the test has just written.
    int conta(const QString& articolo, const QString& persona, const QString& modello, const QDate& data = kGiorno,
              const QString& estensione = QString())
    {
        plat::Transaction tr(&ctx->IBDatabase1);
        tr.start();
        TFiltroEccezioni f{persona, modello, data};
        // Calls the rule directly, without a window, so a failure here points to the statement and
        // not to the counting done by the form.
        const int n = ContaEccezioniArticolo(ctx->IBDatabase1, tr, TipoEccezioni(QStringLiteral("C")), f, articolo,
                                             estensione);
        tr.commit();
        return n;
    }

    // Call it after the test data is written. An open transaction of the context might still show
    // the archive as it was before; committing it makes the window start a new one that sees the
    // rows.
    std::unique_ptr<TDataModuleLert> modulo()
    {
        if (ctx->IBTransaction1.inTransaction()) ctx->IBTransaction1.commit();
        return std::make_unique<TDataModuleLert>(contesto(utente));
    }

    TTabXForm* ctx = nullptr;
    plat::ScriptedMessages msg;
};

// Each case is checked twice: by the direct count and by three counts of one window, which
// together go through both of its ways of handling exclusions.
TEST_F(Eccezioni, RuleTable)
{
    const struct {
        const char* caso;
        std::vector<Ecc> righe;
        // The sign decides the table: E2|1000 keeps person 1000 out of E2, while E2#3 keeps price
        // model 3 out of it.
        std::vector<const char*> esclusi;  // "exception code|person" of ECCESCL, "exception code#model" of ECCFASCEESCL
        const char* articolo;
        const char* persona;
        const char* modello;
        // In "both classes" ART1 is VITI and INOX: E2, E3 and E4 match on both or on one, E1 has
        // no classification, and E5 and E6 name another one, which leaves 3. In "no classes" it is
        // the other way round: NUDO gets the classless E1 and its own E2, which makes 2.
        int attese;
        // Comes last with a default so that the cases can leave it out; "other extension" alone
        // sets it, asking for S where the exception names XL.
        const char* estensione = "";
    } casi[] = {
        // Classifications of an article with both: a classification exception
        // without classifications does not hold, the three matching forms do.
        {"both classes", {{"E1"}, {"E2", nullptr, nullptr, "VITI", "INOX"}, {"E3", nullptr, nullptr, "VITI"},
                          {"E4", nullptr, nullptr, nullptr, "INOX"}, {"E5", nullptr, nullptr, "VITI", "OTTONE"},
                          {"E6", nullptr, nullptr, "BULL"}}, {}, "ART1", "", "", 3},
        // Without classifications: only the classless exceptions and its own.
        {"no classes", {{"E1"}, {"E2", "NUDO"}, {"E3", nullptr, nullptr, "VITI"}, {"E4", nullptr, nullptr, nullptr, "INOX"}},
         {}, "NUDO", "", "", 2},
        {"missing article", {{"E1"}, {"E3", nullptr, nullptr, "VITI"}, {"E9", "IGNOTO"}}, {}, "IGNOTO", "", "", 2},
        {"only class 2", {{"E1"}, {"E2", nullptr, nullptr, nullptr, "INOX"}, {"E3", nullptr, nullptr, "VITI", "INOX"}},
         {}, "SOLOC2", "", "", 1},
        {"only class 1", {{"E1"}, {"E2", nullptr, nullptr, "VITI"}, {"E3", nullptr, nullptr, "VITI", "INOX"}},
         {}, "SOLOC1", "", "", 1},
        // The extension of an article exception is not compared.
        {"other extension", {{"E1", "ART1", "XL"}}, {}, "ART1", "", "", 1, "S"},
        // Another customer's exception on the customer's price model holds.
        {"model target", {{"E1", "ART1", nullptr, nullptr, nullptr, "1000", "3"}, {"E2", "ART1", nullptr, nullptr, nullptr, "1000"}},
         {}, "ART1", "3000", "3", 1},
        {"person target", {{"E1", "ART1", nullptr, nullptr, nullptr, "3000"}}, {}, "ART1", "3000", "", 1},
        // Excluded persons win over an exception naming the person.
        {"excluded person", {{"E1", "ART1", nullptr, nullptr, nullptr, "3000"}, {"E2", "ART1"}},
         {"E1|3000", "E2|3000"}, "ART1", "3000", "3", 0},
        {"other excluded", {{"E2", "ART1"}}, {"E2|1000"}, "ART1", "3000", "", 1},
        // An empty model looks at neither model exclusions nor model targets.
        {"empty model", {{"E1", "ART1", nullptr, nullptr, nullptr, nullptr, "3"}, {"E2", "ART1"}}, {"E2#3"}, "ART1", "",
         "", 1},
        {"model excluded", {{"E1", "ART1", nullptr, nullptr, nullptr, nullptr, "3"}, {"E2", "ART1"}}, {"E2#3", "E1#4"},
         "ART1", "", "3", 1},
        // Validity around the document date.
        {"ends that day", {{"E1", "ART1", nullptr, nullptr, nullptr, nullptr, nullptr, nullptr, "07/10/2024"}}, {}, "ART1",
         "", "", 1},
        {"validity", {{"E1", "ART1", nullptr, nullptr, nullptr, nullptr, nullptr, nullptr, "07/09/2024"},
                      {"E2", "ART1", nullptr, nullptr, nullptr, nullptr, nullptr, "07/11/2024"},
                      {"E3", "ART1", nullptr, nullptr, nullptr, nullptr, nullptr, "07/10/2024", "07/10/2024"},
                      {"E4", "ART1", nullptr, nullptr, nullptr, nullptr, nullptr, "01/01/2024"}},
         {}, "ART1", "", "", 2},
        {"inactive", {{"E1", "ART1", nullptr, nullptr, nullptr, nullptr, nullptr, nullptr, nullptr, "0"}}, {}, "ART1", "",
         "", 0},
        // An article exception whose classifications match too counts once.
        {"counted once", {{"E1", "ART1", nullptr, "VITI", "INOX"}}, {}, "ART1", "", "", 1},
        // Classification exceptions excluded for the person or the model.
        {"excluded classes", {{"E1", nullptr, nullptr, "VITI", "INOX"}, {"E2", nullptr, nullptr, "VITI"},
                              {"E3", nullptr, nullptr, nullptr, "INOX"}, {"E4", nullptr, nullptr, "VITI", "OTTONE"}},
         {"E1|3000", "E3#3", "E4|3000"}, "ART1", "3000", "3", 1},
        {"excluded classless", {{"E1"}, {"E2"}, {"E3", "NUDO"}}, {"E2#3"}, "NUDO", "", "3", 2},
        // Trailing blanks do not count where texts meet.
        {"trailing blanks", {{"E1", "ART1  "}, {"E2", nullptr, nullptr, "VITI ", "INOX"}, {"E3", "ART1"}},
         {"E1|3000", "E2|3000"}, "ART1", "3000", "", 1},
    };
    // In "validity" the day is 10 July: E1 ended on the 9th and E2 begins on the 11th, while E3
    // covers just that day and E4 began in January without an end, so 2 hold. Both limits are
    // therefore included.
    for (const auto& c : casi) {
        eccezioni(c.righe);
        // The exclusions of the previous case must go, since the codes E1, E2 and so on are used
        // again and would be excluded by mistake.
        sql(QStringLiteral("DELETE FROM ECCESCL"));
        sql(QStringLiteral("DELETE FROM ECCFASCEESCL"));
        // Splits "E1|3000" into code E1 and person 3000. The price model goes into the statement
        // without quotes, so after # there must be a number.
        for (const char* x : c.esclusi) {
            const QString t = QString::fromLatin1(x);
            if (t.contains(QLatin1Char('|')))
                sql(QStringLiteral("INSERT INTO ECCESCL (CODICEECCEZIONE, CODICECLIENTE) VALUES ('%1', '%2')")
                        .arg(t.section(QLatin1Char('|'), 0, 0), t.section(QLatin1Char('|'), 1)));
            else
                sql(QStringLiteral("INSERT INTO ECCFASCEESCL (CODICEECCEZIONE, IDFASCIA) VALUES ('%1', %2)")
                        .arg(t.section(QLatin1Char('#'), 0, 0), t.section(QLatin1Char('#'), 1)));
        }
        EXPECT_EQ(conta(QString::fromLatin1(c.articolo), QString::fromLatin1(c.persona), QString::fromLatin1(c.modello),
                        kGiorno, QString::fromLatin1(c.estensione)),
                  c.attese)
            << c.caso;
        // The window's count, as a document's summary calls it again and
        // again under one filter: from the second call the exclusions are
        // read once and taken away.
        auto dm = modulo();
        TIntEccezDocForm f(nullptr, *dm, QString::fromLatin1(c.persona), QStringLiteral("10/07/2024"), QStringLiteral("C"));
        // The constructor has already put the customer's own model in this edit, 3 for person
        // 3000. The case's model must replace it, even when it is empty as in "person target", or
        // the two counts would use different filters.
        f.EditModelloPrezzoQ->setText(QString::fromLatin1(c.modello));
        // The first round leaves the exclusions to the statement, the second loads them and the
        // third uses them again. In "excluded classes" E1, E2 and E3 match ART1 and E1 and E3 are
        // excluded, giving 1; E4 is excluded too but does not match, and subtracting it as well
        // would give 0.
        for (int volta = 1; volta <= 3; ++volta)
            EXPECT_EQ(f.ContaEccezioni(QString::fromLatin1(c.articolo), QString::fromLatin1(c.estensione)), c.attese)
                << c.caso << ", count " << volta;
    }
    // A model that is not a number neither fails nor matches a price band.
    eccezioni({{"E1", "ART1"}});
    // The last case also left E1 excluded for person 3000, which has no effect here because the
    // counts below name no person.
    sql(QStringLiteral("INSERT INTO ECCFASCEESCL (CODICEECCEZIONE, IDFASCIA) VALUES ('E1', 3)"));
    EXPECT_EQ(conta(QStringLiteral("ART1"), QString(), QStringLiteral("BASE")), 1);
    // Without a date nothing holds, not even an exception without validity.
    EXPECT_EQ(conta(QStringLiteral("ART1"), QString(), QString(), QDate()), 0);
}

// An unusable date must lead to zero exceptions and an empty list, without an error message. Both
// exceptions used here would hold for ART1 on a valid day if their conditions allowed, so the
// article alone does not explain the empty result.
TEST_F(Eccezioni, DocumentDateTextEmptyOrInvalidListsNothing)
{
    // The texts are empty, a day that does not exist, the year-first order, and a short year with
    // a character left over.
    for (const char* t : {"", "31/02/2024", "2024-07-10", "10/07/24x"}) EXPECT_FALSE(DataFiltroEccezioni(QString::fromLatin1(t)).isValid()) << t;
    EXPECT_EQ(DataFiltroEccezioni(QStringLiteral("10/07/2024")), kGiorno);

    eccezioni({{"E1", "ART1"}, {"E2"}});
    auto dm = modulo();
    for (const char* t : {"", "31/02/2024"}) {
        TIntEccezDocForm f(nullptr, *dm, QStringLiteral("1000"), QString::fromLatin1(t), QStringLiteral("C"));
        EXPECT_EQ(f.ContaEccezioni(QStringLiteral("ART1"), QString()), 0) << t;
        // The article is added although its count is 0: with an empty article list the timer
        // handler would return before opening the query, and the statement would not be tried with
        // an invalid date.
        f.AggiungiArticoloInMemoria(QStringLiteral("ART1"), QString(), 2);
        f.TimerEccezioniTimer();
        // Open and empty is the expected state, which shows that the statement ran and found
        // nothing.
        EXPECT_TRUE(f.QueryEccez.active()) << t;
        EXPECT_TRUE(f.QueryEccez.isEmpty()) << t;
    }
    EXPECT_TRUE(msg.texts().isEmpty()) << msg.texts().join(QLatin1Char('|')).toStdString();
}

// Follows a caller from the counts to the list, then the user from one exception and one article
// to the next. The timer handlers are called directly, so the test does not wait for the half
// seconds.
TEST_F(Eccezioni, CustomerWindowListsTheArticlesExceptionsWithDetails)
{
    // ART1 gets E1 through the person, E2 through its classifications and E3 through the price
    // model, so each comes by a different route; E4 belongs to NUDO.
    eccezioni({{"E1", "ART1", nullptr, nullptr, nullptr, "3000"}, {"E2", nullptr, nullptr, "VITI", "INOX"},
               {"E3", "ART1", nullptr, nullptr, nullptr, nullptr, "3"}, {"E4", "NUDO"}});
    auto dm = modulo();
    TIntEccezDocForm f(nullptr, *dm, QStringLiteral("3000"), QStringLiteral("10/07/2024"), QStringLiteral("C"));
    ASSERT_FALSE(ctx->Ditta.isEmpty());
    EXPECT_EQ(f.caption(), QStringLiteral("Riepilogo eccezioni collegate - Ditta:") + dm->Contesto()->Ditta);
    EXPECT_FALSE(f.DisabilitaEccezioni);
    EXPECT_EQ(f.EditPersonaQ->text(), QStringLiteral("3000"));
    // Nobody passed this model: the constructor read it from the TIPOPREZZO of customer 3000.
    EXPECT_EQ(f.EditModelloPrezzoQ->text(), QStringLiteral("3"));
    EXPECT_EQ(f.EditDataDocQ->text(), QStringLiteral("10/07/2024"));
    EXPECT_EQ(f.LabelPersonaQ->text(), QStringLiteral("Cli."));
    EXPECT_EQ(f.GridEccez->Situazione(), 0);
    EXPECT_EQ(f.GridEccez->CodiceProgetto, 202);
    EXPECT_EQ(f.GridEccez->NomeTabella, QStringLiteral("ECCEZIONI"));
    EXPECT_TRUE(f.GridEccez->TabellaPiccola);
    EXPECT_EQ(f.EditPersona->dataField(), QStringLiteral("CODICECLIENTE"));
    EXPECT_TRUE(f.ButtonDisabilitaEccezioni->isHidden());

    // The callers' protocol: count each document row, add those with
    // exceptions; the same article on two rows is listed twice.
    for (const char* a : {"ART1", "NUDO", "ART1", "TAVOLO"}) {
        // ART1 counts 3 both times, NUDO counts 1 and TAVOLO 0, so three rows are added. The
        // second call already works with the exclusions read in advance.
        const int n = f.ContaEccezioni(QString::fromLatin1(a), QString());
        if (n > 0) f.AggiungiArticoloInMemoria(QString::fromLatin1(a), QString(), n);
    }
    ASSERT_EQ(f.TabArt.recordCount(), 3);
    // Adding rows leaves the last one current, so the test goes back to the first before it reads
    // the bound edits.
    f.TabArt.first();
    EXPECT_EQ(f.TabArt.fieldByName(QStringLiteral("NECCEZ")).asInteger(), 3);
    EXPECT_EQ(f.EditClasseQ->text(), QStringLiteral("VITI"));
    EXPECT_EQ(f.EditGruppoQ->text(), QStringLiteral("INOX"));
    EXPECT_EQ(f.GridArt->model()->columnCount(), 3);
    f.EditArtQChange();
    EXPECT_TRUE(f.TimerEccezioni.isActive());
    f.TimerEccezioniTimer();
    EXPECT_FALSE(f.TimerEccezioni.isActive());
    ASSERT_TRUE(f.QueryEccez.active());
    QStringList codici;
    for (f.QueryEccez.first(); !f.QueryEccez.eof(); f.QueryEccez.next())
        codici << f.QueryEccez.fieldByName(QStringLiteral("CODICE")).asString();
    // The order of the rows is not part of what is tested, so the codes are sorted before the
    // comparison.
    codici.sort();
    EXPECT_EQ(codici, (QStringList{"E1", "E2", "E3"}));
    EXPECT_EQ(f.GridEccez->SQLIniziale.join(QLatin1Char('\n')), f.SQLEccezioni);

    // The details: the person and its name, the article's description.
    ASSERT_TRUE(f.QueryEccez.locate(QStringLiteral("CODICE"), QStringLiteral("E1")));
    // This edit is bound to the query and follows the row at once, whereas the name beside it
    // waits for TimerRitardoTimer.
    EXPECT_EQ(f.EditPersona->text(), QStringLiteral("3000"));
    f.TimerRitardoTimer();
    EXPECT_EQ(f.EditDescPersona->text(), QStringLiteral("Grossisti Spa"));
    EXPECT_EQ(f.EditDescArticolo->text(), QStringLiteral("Articolo uno"));
    // E1 has no price model of its own. The 3 in the filter does not count here, because the
    // description belongs to the exception and not to the customer.
    EXPECT_TRUE(f.EditDescModelloPrezzo->text().isEmpty());
    ASSERT_TRUE(f.QueryEccez.locate(QStringLiteral("CODICE"), QStringLiteral("E3")));
    // Moving from E1 to E3 changes the ID, which starts the timer. The person goes from 3000 to
    // blank, which clears its name even before the timer runs.
    EXPECT_TRUE(f.TimerRitardo.isActive());
    EXPECT_TRUE(f.EditDescPersona->text().isEmpty());
    f.TimerRitardoTimer();
    EXPECT_EQ(f.EditDescModelloPrezzo->text(), QStringLiteral("Rivenditori"));

    // The second row: NUDO lists only its own exception.
    f.TabArt.moveTo(1);
    // The table counts rows from 0, so row 1 is NUDO. Changing the row is enough: the bound edit
    // takes the new code and its textChanged starts the refresh without a call to EditArtQChange.
    EXPECT_EQ(f.EditArtQ->text(), QStringLiteral("NUDO"));
    EXPECT_TRUE(f.TimerEccezioni.isActive());
    f.TimerEccezioniTimer();
    EXPECT_EQ(f.QueryEccez.recordCount(), 1);

    f.ButtonCopiaSQLClick();
    EXPECT_EQ(plat::clipboardText(), f.SQLEccezioni);
    // The line break belongs to the check: it tells ECCEZIONI from ECCEZIONIF, which begins with
    // the same letters.
    EXPECT_TRUE(f.SQLEccezioni.contains(QStringLiteral("FROM ECCEZIONI\n")));
    EXPECT_EQ(msg.texts(), QStringList{QStringLiteral("SQL copiato nel ClipBoard")});
    EXPECT_EQ(msg.shown().back().type, plat::MsgType::Information);
    testing_support::saveScreenshot(&f, QStringLiteral("IntEccezDocForm"));
}

// Customer 9999 is not in CLIENTI, so the lookup finds no row and the window must open without a
// model instead of failing.
TEST_F(Eccezioni, MissingCustomerLeavesTheModelEmpty)
{
    auto dm = modulo();
    TIntEccezDocForm f(nullptr, *dm, QStringLiteral("9999"), QStringLiteral("10/07/2024"), QStringLiteral("C"));
    EXPECT_TRUE(f.EditModelloPrezzoQ->text().isEmpty());
}

// With a type other than C the window must use the supplier tables and columns for exceptions,
// exclusions and names, and must not look for a price model.
TEST_F(Eccezioni, SupplierKindReadsItsOwnTables)
{
    eccezioni({{"F1", "ART1", nullptr, nullptr, nullptr, "2000"}, {"F2", "ART1", nullptr, nullptr, nullptr, "2001"}},
              "ECCEZIONIF", "CODICEFORNITORE");
    // This customer exception on the same article is a trap: reading ECCEZIONI by mistake would
    // change the counts below.
    eccezioni({{"E1", "ART1"}});
    sql(QStringLiteral("INSERT INTO ECCESCLF (CODICEECCEZIONE, CODICEFORNITORE) VALUES ('F1', '2001')"));
    auto dm = modulo();
    TIntEccezDocForm f(nullptr, *dm, QStringLiteral("2000"), QStringLiteral("10/07/2024"), QStringLiteral("F"));
    EXPECT_EQ(f.LabelPersonaQ->text(), QStringLiteral("For."));
    EXPECT_EQ(f.GridEccez->Situazione(), 112);
    EXPECT_EQ(f.GridEccez->NomeTabella, QStringLiteral("ECCEZIONIF"));
    EXPECT_EQ(f.EditPersona->dataField(), QStringLiteral("CODICEFORNITORE"));
    EXPECT_TRUE(f.EditModelloPrezzoQ->text().isEmpty());
    // For person 2000 only F1 holds, since F2 names 2001 and the exclusion of F1 concerns 2001.
    EXPECT_EQ(f.ContaEccezioni(QStringLiteral("ART1"), QString()), 1);
    // A new person changes the filter key, so the next count starts again as the first one under
    // its filter and looks up the exclusions in its own statement.
    f.EditPersonaQ->setText(QStringLiteral("2001"));
    EXPECT_EQ(f.ContaEccezioni(QStringLiteral("ART1"), QString()), 1);   // F2 only: excluded from F1 anyway
    f.AggiungiArticoloInMemoria(QStringLiteral("ART1"), QString(), 1);
    f.TimerEccezioniTimer();
    ASSERT_EQ(f.QueryEccez.recordCount(), 1);
    EXPECT_EQ(f.QueryEccez.fieldByName(QStringLiteral("CODICE")).asString(), QStringLiteral("F2"));
    f.TimerRitardoTimer();
    EXPECT_TRUE(f.EditDescPersona->text().isEmpty());   // 2001 is not a supplier of the archive
    // Back with 2000 the list holds F1, whose supplier is in the archive, so this time the name is
    // found.
    f.EditPersonaQ->setText(QStringLiteral("2000"));
    f.TimerEccezioniTimer();
    f.TimerRitardoTimer();
    EXPECT_EQ(f.EditDescPersona->text(), QStringLiteral("Fornitori Srl"));
}

// Runs the window once with each button, to show that the flag comes from the disable button and
// not from closing as such.
TEST_F(Eccezioni, DisableButtonSetsTheFlagAndCloses)
{
    eccezioni({{"E1", "ART1"}});
    auto dm = modulo();
    for (bool disabilita : {true, false}) {
        TIntEccezDocForm f(nullptr, *dm, QString(), QStringLiteral("10/07/2024"), QStringLiteral("C"));
        f.AggiungiArticoloInMemoria(QStringLiteral("ART1"), QString(), 1);
        // Sets the window up as for a single document row: no article list, and the disable
        // button, hidden by the constructor, made visible.
        f.GridArt->hide();
        f.LabelElencoArt->hide();
        f.ButtonDisabilitaEccezioni->show();
        f.EditArtQChange();
        bool chiusa = false;
        // showModal does not return until the window closes, so the clicks have to come from this
        // callback, which runs while the window is shown.
        plat::ModalDriver d([&](plat::Form& w) {
            auto& g = static_cast<TIntEccezDocForm&>(w);
            g.TimerEccezioniTimer();
            EXPECT_EQ(g.QueryEccez.recordCount(), 1);
            if (disabilita) testing_support::saveScreenshot(&g, QStringLiteral("IntEccezDocForm_RigaDocumento"));
            (disabilita ? g.ButtonDisabilitaEccezioni : g.ButtonChiudi)->click();
            chiusa = !g.isVisible();
        });
        f.showModal();
        EXPECT_TRUE(chiusa) << disabilita;
        // The flag is read after the window has closed, as a caller would do; with ButtonChiudi it
        // keeps its initial false.
        EXPECT_EQ(f.DisabilitaEccezioni, disabilita);
    }
}

// Covers the opener registered for other modules, which counts or shows the exceptions of one
// article for today without naming a person.
TEST_F(Eccezioni, ArticlePageOpenerCountsTodayAndShowsTheWindow)
{
    // The opener uses today's date, so the rows must give the same result on whatever day the test
    // runs: E1 and E2 have no validity limits and E4 ended in 2000. E3 drops out because it names
    // person 1000.
    eccezioni({{"E1", "ART1"}, {"E2", nullptr, nullptr, "VITI"}, {"E3", "ART1", nullptr, nullptr, nullptr, "1000"},
               {"E4", "ART1", nullptr, nullptr, nullptr, nullptr, nullptr, nullptr, "01/01/2000"}});
    RegistraModuloDocumenti();
    TTabXForm** slot = contesto(utente);
    if (ctx->IBTransaction1.inTransaction()) ctx->IBTransaction1.commit();
    // Returns the request after the call, because the opener puts its answer in Valori, where the
    // count is then read.
    auto richiesta = [&](const char* modo, const char* codice) {
        TRichiestaApertura r;
        r.SlotContesto = slot;
        r.Modo = QString::fromLatin1(modo);
        r.Codice = QString::fromLatin1(codice);
        EXPECT_TRUE(ApriFinestra(Finestre::EccezioniPrezzi, r));
        return r;
    };
    EXPECT_EQ(richiesta("ContaEccezioni", "ART1").Valori["Eccezioni"].toInt(), 2);
    EXPECT_EQ(richiesta("ContaEccezioni", "NUDO").Valori["Eccezioni"].toInt(), 0);
    {
        // This driver must fail the test if a window appears. Its block ends before the next
        // request, so it is gone when a window is expected.
        plat::ModalDriver d([](plat::Form&) { ADD_FAILURE() << "shown without exceptions"; });
        richiesta("MostraEccezioni", "NUDO");
    }
    QStringList elencate;
    plat::ModalDriver d([&](plat::Form& w) {
        auto& g = static_cast<TIntEccezDocForm&>(w);
        EXPECT_TRUE(g.GridArt->isHidden());
        EXPECT_TRUE(g.EditPersonaQ->text().isEmpty());
        EXPECT_EQ(g.EditDataDocQ->text(), QDate::currentDate().toString(QStringLiteral("dd/MM/yyyy")));
        g.TimerEccezioniTimer();
        for (g.QueryEccez.first(); !g.QueryEccez.eof(); g.QueryEccez.next())
            elencate << g.QueryEccez.fieldByName(QStringLiteral("CODICE")).asString();
    });
    richiesta("MostraEccezioni", "ART1");
    EXPECT_EQ(d.driven(), 1);
    elencate.sort();
    EXPECT_EQ(elencate, (QStringList{"E1", "E2"}));
    // The registration outlives the test, so it is replaced by an empty opener for the tests that
    // follow.
    RegistraApertura(Finestre::EccezioniPrezzi, {});
}

} // namespace

namespace {

// Goes through the article register itself: the button must appear for an article with exceptions,
// stay hidden for one without, and open the window on the current article.
TEST_F(Eccezioni, ArticlePageFlagsTheArticleAndOpensItsExceptions)
{
    // E2 is inactive and must not be listed, although it names ART1; E3 reaches ART1 through both
    // classifications.
    eccezioni({{"E1", "ART1"}, {"E2", "ART1", nullptr, nullptr, nullptr, nullptr, nullptr, nullptr, nullptr, "0"},
               {"E3", nullptr, nullptr, "VITI", "INOX"}});
    impostazione(QStringLiteral("AbilitaSegnEcc"), QStringLiteral("1"));
    RegistraModuloDocumenti();
    TTabXForm** cella = contesto(utente);
    if ((*cella)->IBTransaction1.inTransaction()) (*cella)->IBTransaction1.commit();
    // Declared before the form so that it also outlives it: the form works with this module and is
    // destroyed first.
    auto magazzino = std::make_unique<TDataModuleWarf>(cella);
    TDataModuleBase* modulo = magazzino.get();
    std::unique_ptr<TMagForm> f(TMagForm::CreateConModulo(&modulo));
    TFrameMagEdit1& fr = *f->FrameMagEdit1_1;
    ASSERT_TRUE(f->QueryMag.locate(QStringLiteral("CODICE"), QStringLiteral("NUDO")));
    // Stands in for the page's own delay after a change of article, in the same way as the
    // window's timer handlers are called directly.
    fr.TimerIDTimer();
    EXPECT_TRUE(fr.ButtonEccezioni->isHidden());
    ASSERT_TRUE(f->QueryMag.locate(QStringLiteral("CODICE"), QStringLiteral("ART1")));
    fr.TimerIDTimer();
    ASSERT_FALSE(fr.ButtonEccezioni->isHidden());
    EXPECT_EQ(fr.ButtonEccezioni->text(), QStringLiteral("Eccezioni"));

    QStringList elencate;
    plat::ModalDriver d([&](plat::Form& w) {
        auto& g = static_cast<TIntEccezDocForm&>(w);
        EXPECT_EQ(g.EditArtQ->text(), QStringLiteral("ART1"));
        g.TimerEccezioniTimer();
        for (g.QueryEccez.first(); !g.QueryEccez.eof(); g.QueryEccez.next())
            elencate << g.QueryEccez.fieldByName(QStringLiteral("CODICE")).asString();
        // The loop has left the query past its last row, so it returns to the first before the
        // details are filled in.
        g.QueryEccez.first();
        g.TimerRitardoTimer();
        testing_support::saveScreenshot(&g, QStringLiteral("IntEccezDocForm_PaginaArticolo"));
        g.ButtonChiudi->click();
    });
    fr.ButtonEccezioniClick();
    EXPECT_EQ(d.captions().size(), 1);
    elencate.sort();
    EXPECT_EQ(elencate, (QStringList{"E1", "E3"}));
    // The form goes before the opener is unregistered and before the module it uses.
    f.reset();
    RegistraApertura(Finestre::EccezioniPrezzi, {});
    // The archive has no current warehouse, which the register tells; no
    // other message.
    EXPECT_EQ(msg.find(QStringLiteral("Errore")), -1) << msg.texts().join(QLatin1Char('|')).toStdString();
}

} // namespace

namespace {

// The summary of a document's rows opens only when one of their articles
// has exceptions, lists each such article once, and leaves the rows on the
// row they stood on.
TEST_F(Eccezioni, DocumentSummaryOpensOnlyWithSomethingToShow)
{
    // For person 1000 both exceptions hold on ART1, the general one and the one naming the person,
    // hence the 2 expected in the window.
    eccezioni({{"E1", "ART1"}, {"E2", "ART1", nullptr, nullptr, nullptr, "1000"}});
    const struct {
        const char* caso;
        // SOLOC1 has a classification, but no exception here names one, so it counts as an article
        // without exceptions.
        std::vector<const char*> codici;
        bool mostrato;
    } casi[] = {
        {"no rows", {}, false},
        {"articles without exceptions and a blank row", {"NUDO", "", "SOLOC1"}, false},
        {"one article with exceptions, twice", {"NUDO", "ART1", "ART1"}, true},
    };
    auto dm = modulo();
    for (const auto& c : casi) {
        SCOPED_TRACE(c.caso);
        plat::MemTable righe;
        righe.addField(QStringLiteral("CODICEARTICOLO"), plat::FieldType::Text, 30);
        righe.addField(QStringLiteral("ESTENSIONECODICE"), plat::FieldType::Text, 3);
        righe.open();
        for (const char* codice : c.codici) {
            righe.append();
            righe.fieldByName(QStringLiteral("CODICEARTICOLO")).setValue(QString::fromLatin1(codice));
            righe.post();
        }
        // Puts the rows on the second one, counted from 0, and not on the first or the last, where
        // a summary that simply went through them might end up by chance.
        if (!righe.isEmpty()) righe.moveTo(1);
        QStringList articoli;
        int eccezioniElencate = 0;
        plat::ModalDriver d([&](plat::Form& w) {
            auto& g = static_cast<TIntEccezDocForm&>(w);
            // Reads the articles the summary added before any refresh. ART1 stands on two document
            // rows and must appear once, although the window itself would accept it twice.
            for (g.TabArt.first(); !g.TabArt.eof(); g.TabArt.next())
                articoli << g.TabArt.fieldByName(QStringLiteral("ARTICOLO")).asString();
            g.TimerEccezioniTimer();
            for (g.QueryEccez.first(); !g.QueryEccez.eof(); g.QueryEccez.next()) ++eccezioniElencate;
        });
        bool disabilitate = false;
        EXPECT_EQ(RiepilogoEccezioniRighe(nullptr, *dm, righe, QStringLiteral("1000"), QStringLiteral("10/07/2024"),
                                          QStringLiteral("C"), disabilitate),
                  c.mostrato);
        // Without exceptions no window may open, not even an empty one.
        EXPECT_EQ(d.driven(), c.mostrato ? 1 : 0);
        if (c.mostrato) {
            EXPECT_EQ(articoli, QStringList{QStringLiteral("ART1")});
            EXPECT_EQ(eccezioniElencate, 2) << "the window shows what it counted";
        }
        // The summary has to walk the caller's rows to count them, so it must put them back where
        // they stood; the case without rows has no position to check.
        if (!righe.isEmpty()) EXPECT_EQ(righe.recNo(), 1);
        // Nobody pressed the disable button, so the caller's flag must stay false even after the
        // window was shown.
        EXPECT_FALSE(disabilitate);
    }
}

} // namespace
