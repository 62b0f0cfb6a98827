// The query engine: the SQL of definition rows, compared line by line and
// run on a test archive; the post-processing of the answer; column codes.
#include <gtest/gtest.h>

#include <QPlainTextEdit>

#include "platform/db/Table.h"
#include "platform/ui/Messages.h"
#include "query/IBFQuer.h"
#include "query/tests/Archivio.h"

using namespace warf;

namespace {

// Expected when the database refuses the SQL or a field to sum is missing from the answer. The
// table of cases also checks that it stays away when a run succeeds.
const QString kSintassi = QStringLiteral("Si prega di verificare la sintassi delle condizioni o dei collegamenti");

// A case checks only what it fills in: an empty attese skips the full comparison, an empty
// contiene asks for no single line, and righeRisposta at -1 leaves the rows uncounted. esegue is
// compared in each case, so one that expects a refusal must set it to false.
struct Caso {
    const char* nome;
    std::vector<TRigaQuery> righe;
    QStringList attese;          // every line, when given
    QStringList contiene;        // lines that must be there
    bool esegue = true;          // the database accepts it
    int righeRisposta = -1;      // rows of the answer, when checked
    bool affiancata = false;
    int livello = 0;
};

// The expected SQL shows what mostra selects: 1 puts the field in the SELECT list, 0 uses only its
// condition, 9 opens a LEFT JOIN and 3 a RIGHT JOIN, 8 gives the link of the join opened before
// it, 7 closes a block, and 4 reads the table of the preceding level.
TRigaQuery R(const QString& nome, int mostra, const QString& cond = QString()) { return {0, nome, mostra, cond}; }

// The Calc wrapper is stripped from the SQL and the rest goes out with its letter case unchanged.
// Sum is an aggregate, so the shown plain columns must then appear in GROUP BY.
const QString kSomma = QStringLiteral("(Calc (Sum(QTA)) as Tot)");

// Row order matters: the link row A.CODICE follows the row that opens join A. CODICECLIENTE,
// DATADOC and QTAMINIMA have 0 and no condition, so they add no column and no filter;
// CODICECLIENTE still appears in ON because the link names it.
std::vector<TRigaQuery> esempio()
{
    return {R("CODICE", 1), R("DESCR", 1, "viti"), R("PREZZO", 0, "(PREZZO>10)"), R("QTA", 0, kSomma),
            R("CODICECLIENTE", 0), R("DATADOC", 0), R("QTAMINIMA", 0), R("CLIENTI = A", 9),
            R("A.CODICE", 8, "CODICECLIENTE"), R("A.RAGSOC", 1)};
}

TEST(Motore, SqlOfDefinitionRowsLineByLineAndRunOnTheArchive)
{
    prova_query::Archivio a;
    const QString lungo = QString(300, QLatin1Char('x'));
    a.archivio.exec(QStringLiteral("INSERT INTO NOTE (ID, TESTO) VALUES (1, '%1')").arg(lungo));
    a.archivio.exec(QStringLiteral("INSERT INTO NOTE (ID, TESTO) VALUES (2, 'breve')"));

    std::vector<Caso> casi;
    // Only order 1 passes both filters: orders 1 and 2 match viti, but their prices are 12.5 and
    // 7.9 and the second condition wants more than 10. Hence one row after grouping.
    casi.push_back({"worked example", esempio(),
                    {"SELECT", "XX.CODICE,", "XX.DESCR,", " (Sum(QTA)) as Tot,", "A.RAGSOC", "FROM ", "\"ORDINI\" XX ",
                     "LEFT JOIN \"CLIENTI\"  A", "ON ((A.CODICE=XX.CODICECLIENTE))", "WHERE ",
                     "((UPPER (CAST(XX.DESCR AS CHARACTER(256)) ) LIKE UPPER('%viti%'))) and", "((XX.PREZZO>10))",
                     "GROUP BY", "XX.CODICE,", "XX.DESCR,", "A.RAGSOC"},
                    {}, true, 1});
    // Each join but the last is wrapped together with all that stands before it, so three joins
    // open two brackets ahead of ORDINI and close one after each of the first two ON lines. The
    // second link goes through A.ZONA, which works only because A is already joined inside the
    // brackets. No row count is given, so the run only has to be accepted.
    casi.push_back({"three joins nest from the left",
                    {R("CODICE", 1), R("CODICECLIENTE", 0), R("CLIENTI = A", 9), R("A.CODICE", 8, "CODICECLIENTE"),
                     R("A.ZONA", 0), R("ZONE = B", 9), R("B.CODICE", 8, "A.ZONA"), R("B.DESCR", 1),
                     R("CLIENTI = C", 3), R("C.CODICE", 8, "CODICECLIENTE"), R("C.CITTA", 1)},
                    {"SELECT", "XX.CODICE,", "B.DESCR,", "C.CITTA", "FROM ", "((\"ORDINI\" XX ",
                     "LEFT JOIN \"CLIENTI\"  A", "ON ((A.CODICE=XX.CODICECLIENTE)))", "LEFT JOIN \"ZONE\"  B",
                     "ON ((B.CODICE=A.ZONA)))", "RIGHT JOIN \"CLIENTI\"  C", "ON ((C.CODICE=XX.CODICECLIENTE))"}});
    // With the filter inside ON, a LEFT JOIN keeps the orders whose client does not match and
    // leaves their A.RAGSOC null, so all 4 orders come back.
    casi.push_back({"a P join filters in ON",
                    {R("CODICE", 1), R("CLIENTI = A", 9, "P"), R("A.CODICE", 8, "CODICECLIENTE"),
                     R("A.RAGSOC", 1, "rossi")},
                    {"SELECT", "XX.CODICE,", "A.RAGSOC", "FROM ", "\"ORDINI\" XX ", "LEFT JOIN \"CLIENTI\"  A",
                     "ON ((A.CODICE=XX.CODICECLIENTE) AND ((UPPER (CAST(A.RAGSOC AS CHARACTER(256)) ) LIKE UPPER('%rossi%'))))"},
                    {}, true, 4});
    // WHERE acts after the join and drops the orders without a matching client, so the rows of the
    // case above fall from 4 to 2. The pair fails if the two placements are ever swapped.
    casi.push_back({"the same filter under a plain join goes into WHERE",
                    {R("CODICE", 1), R("CLIENTI = A", 9), R("A.CODICE", 8, "CODICECLIENTE"), R("A.RAGSOC", 1, "rossi")},
                    {},
                    {"WHERE ", "((UPPER (CAST(A.RAGSOC AS CHARACTER(256)) ) LIKE UPPER('%rossi%')))"},
                    true, 2});
    // Each 7 row closes a block, and the 9 row after the first one names the table of the second
    // block. The last 7 row writes no UNION, since no block follows it. The first block gives 2
    // rows and the second adds 1.
    casi.push_back({"two side-by-side blocks",
                    {R("CODICE", 1), R("DESCR", 1, "viti"), R("QUERY BLOCCATA", 7, "UNION"), R("ORDINI", 9, "UNION"),
                     R("CODICE", 1), R("DESCR", 1, "dadi"), R("QUERY BLOCCATA", 7, "UNION")},
                    {"SELECT", "XX.CODICE,", "XX.DESCR", "FROM ", "\"ORDINI\" XX ", "WHERE ",
                     "((UPPER (CAST(XX.DESCR AS CHARACTER(256)) ) LIKE UPPER('%viti%')))", "UNION", "SELECT",
                     "XX.CODICE,", "XX.DESCR", "FROM ", "\"ORDINI\" XX ", "WHERE ",
                     "((UPPER (CAST(XX.DESCR AS CHARACTER(256)) ) LIKE UPPER('%dadi%')))"},
                    {}, true, 3, true});
    // The 4 row replaces ORDINI in FROM, although ORDINI is still passed as the table. The name
    // holds the user and the level before this one, four digits each: user 7 and level 1 give 0007
    // and 0000.
    casi.push_back({"level 1 of user 7 reads its predecessor's table",
                    {R("QUERY PRECEDENTE", 4, "0"), R("CODICE", 1)},
                    {"SELECT", "XX.CODICE", "FROM ", "\"TMP_RSUCC0007_0000\" XX "}, {}, true, 1, false, 1});
    casi.push_back({"a search for calcio is a calculated column", {R("CODICE", 1), R("DESCR", 0, "calcio")},
                    {"SELECT", "XX.CODICE,", "io", "FROM ", "\"ORDINI\" XX "}, {}, false});
    casi.push_back({"an apostrophe is doubled in the pattern", {R("CODICE", 1), R("DESCR", 1, "D'ANGELO")},
                    {}, {"((UPPER (CAST(XX.DESCR AS CHARACTER(256)) ) LIKE UPPER('%D''ANGELO%')))"}, true, 1});
    // A row with 0 adds no column, so SELECT is left with an empty list, which the database
    // refuses.
    casi.push_back({"no shown field", {R("CODICE", 0)}, {"SELECT", "FROM ", "\"ORDINI\" XX "}, {}, false});
    // The name contains MIN. Matching aggregate words inside longer names would add a GROUP BY
    // here, and the full comparison would catch it because the SQL has to end at the table line.
    casi.push_back({"QTAMINIMA is no aggregate word", {R("CODICE", 1), R("QTAMINIMA", 0, "(CALC (QTAMINIMA*2) AS X)")},
                    {"SELECT", "XX.CODICE,", " (QTAMINIMA*2) AS X", "FROM ", "\"ORDINI\" XX "}, {}, true, 4});
    casi.push_back({"MINUTE is no aggregate word",
                    {R("CODICE", 1), R("DATADOC", 0, "(EXTRACT (MINUTE from CAST(DATADOC AS TIMESTAMP))) AS M")},
                    {"SELECT", "XX.CODICE,", "(EXTRACT (MINUTE FROM CAST(DATADOC AS TIMESTAMP))) AS M", "FROM ",
                     "\"ORDINI\" XX "}, {}, true, 4});
    // Only the bare DESCR is the column. An alias added inside the quotes would change the value
    // being searched for, and the one expected row would be lost.
    casi.push_back({"a quoted name gets no alias", {R("CODICE", 1), R("DESCR", 0, "(DESCR='DESCR')")},
                    {}, {"((XX.DESCR='DESCR'))"}, true, 1});
    // QTA also occurs at the start of QTAMINIMA. Replacing it without looking at word borders
    // would write XX.QTAMINIMA there by accident; only the whole word QTA is changed.
    casi.push_back({"a name inside a longer word gets no alias", {R("CODICE", 1), R("QTA", 0, "(QTAMINIMA>QTA)")},
                    {}, {"((QTAMINIMA>XX.QTA))"}, true, 2});
    // The point in 10.5 is enough to leave the condition as typed. The bare PREZZO is still clear
    // to the database because ORDINI is the only table here. Prices 12.5 and 20 pass, giving 2
    // rows.
    casi.push_back({"a raw condition with a point keeps its names", {R("CODICE", 1), R("PREZZO", 0, "(PREZZO>10.5)")},
                    {}, {"((PREZZO>10.5))"}, true, 2});
    // The user types day/month, while Firebird reads a date with slashes as month/day. 5/3/2021,
    // the fifth of March, must therefore become 3/5/2021.
    casi.push_back({"a quoted date is written month first", {R("CODICE", 1), R("DATADOC", 0, "(DATADOC='5/3/2021')")},
                    {}, {"((XX.DATADOC='3/5/2021'))"}, true, 1});
    // GROUP BY repeats the expression without its AS name. The extraction is put in upper case as
    // a whole, name included, while the Calc text keeps its own case.
    casi.push_back({"a month extraction with a sum is grouped by the month",
                    {R("DATADOC", 0, "(EXTRACT (MONTH from DATADOC)) AS Mese"), R("QTA", 0, kSomma)},
                    {"SELECT", "(EXTRACT (MONTH FROM DATADOC)) AS MESE,", " (Sum(QTA)) as Tot", "FROM ",
                     "\"ORDINI\" XX ", "GROUP BY", "(EXTRACT (MONTH FROM DATADOC))"},
                    {}, true, 2});
    casi.push_back({"an average groups the other shown columns",
                    {R("CODICECLIENTE", 1), R("PREZZO", 0, "(Calc (Avg(PREZZO)) as Media)")},
                    {"SELECT", "XX.CODICECLIENTE,", " (Avg(PREZZO)) as Media", "FROM ", "\"ORDINI\" XX ", "GROUP BY",
                     "XX.CODICECLIENTE"},
                    {}, true, 3});
    // SUMNOGROUP is replaced by a number worked out under the filters of the block. Orders 1 and 2
    // match viti and hold 3 and 5, so it is 8; over the whole archive it would be 3+5-2+0 = 6.
    casi.push_back({"SUMNOGROUP is the grand total of its block",
                    {R("CODICE", 1), R("QTA", 0, "(CALC (QTA*100/SUMNOGROUP(QTA)) AS PERC)"), R("DESCR", 0, "viti")},
                    {}, {" (QTA*100/8) AS PERC"}, true, 2});

    for (const Caso& c : casi) {
        SCOPED_TRACE(c.nome);
        // A new collector for each case keeps a message raised by one case from satisfying or
        // breaking the check of the next.
        plat::ScriptedMessages messaggi;
        prova_query::Motore m(a, c.righe);
        // The SQL is sent to the database only with copy mode off; with it on, the engine just
        // fills the memo.
        m.motore->ModalitaCopiaSql = false;
        const bool ok = m.motore->EseguiInterrogazione(c.livello, m.definizione, c.affiancata, QString(), m.risposta,
                                                       false, QStringLiteral("ORDINI"));
        // The lines are read whether or not the run succeeded, since the refused cases compare
        // their SQL too.
        const QStringList righe = m.risposta.RigheSql();
        if (!c.attese.isEmpty()) EXPECT_EQ(righe, c.attese) << righe.join(QLatin1Char('|')).toStdString();
        for (const QString& l : c.contiene) EXPECT_TRUE(righe.contains(l)) << l.toStdString() << "\n" << righe.join('\n').toStdString();
        EXPECT_EQ(ok, c.esegue) << righe.join('\n').toStdString();
        // This works in both directions: a refused query must tell the user, and an accepted one
        // must not show the message.
        EXPECT_EQ(messaggi.contains(kSintassi), !c.esegue);
        if (c.esegue && c.righeRisposta >= 0) {
            m.risposta.fetchAll();
            EXPECT_EQ(m.risposta.recordCount(), c.righeRisposta);
        }
    }
}

TEST(Motore, SearchOfALongTextAndOfAnApostrophe)
{
    prova_query::Archivio a;
    // The text is 299 x and one y, 300 characters, so xy occurs only in the last two positions. A
    // cast to 256 characters, as used for DESCR, would cut it off and the search would find
    // nothing.
    a.archivio.exec(QStringLiteral("INSERT INTO NOTE (ID, TESTO) VALUES (1, '%1y')").arg(QString(299, QLatin1Char('x'))));
    a.archivio.exec(QStringLiteral("INSERT INTO NOTE (ID, TESTO) VALUES (2, 'breve')"));
    plat::ScriptedMessages messaggi;
    prova_query::Motore m(a, {R("ID", 1), R("TESTO", 0, "xy")}, QStringLiteral("NOTE"));
    ASSERT_TRUE(m.esegui(QStringLiteral("NOTE")));
    EXPECT_TRUE(m.risposta.RigheSql().contains(
        QStringLiteral("((UPPER (CAST(XX.TESTO AS CHARACTER(300)) ) LIKE UPPER('%xy%')))")));
    m.risposta.fetchAll();
    ASSERT_EQ(m.risposta.recordCount(), 1);
    EXPECT_EQ(m.risposta.fieldByName("ID").asInteger(), 1);

    // Typed in lower case but stored otherwise, the text is found because both sides go through
    // UPPER. The apostrophe has to be doubled for the statement to parse at all.
    prova_query::Motore d(a, {R("CODICE", 1), R("DESCR", 0, "d'angelo")});
    ASSERT_TRUE(d.esegui());
    d.risposta.fetchAll();
    ASSERT_EQ(d.risposta.recordCount(), 1);
    EXPECT_EQ(d.risposta.fieldByName("CODICE").asString(), QStringLiteral("4"));
}

TEST(Motore, CopyModeRunsNothingAndDoublesApostrophes)
{
    prova_query::Archivio a;
    plat::ScriptedMessages messaggi;
    // NONESISTE stands for a column the database would refuse. Success without a message therefore
    // shows that the statement was written but not run.
    prova_query::Motore m(a, {R("CODICE", 1), R("DESCR", 1, "D'ANGELO"), R("NONESISTE", 1)});
    m.motore->ModalitaCopiaSql = true;
    ASSERT_TRUE(m.esegui());
    EXPECT_FALSE(m.risposta.active());
    const QString testo = m.motore->MemoPerClipboard->toPlainText();
    // Doubling happens twice: the pattern turns one apostrophe into two, then the copy doubles
    // each of those, giving four. The quotes around the pattern pass only the second step and
    // become two.
    EXPECT_TRUE(testo.contains(QStringLiteral("LIKE UPPER(''%D''''ANGELO%'')"))) << testo.toStdString();
    EXPECT_TRUE(testo.startsWith(QStringLiteral("SELECT\nXX.CODICE,")));
    EXPECT_TRUE(messaggi.texts().isEmpty());
}

TEST(Motore, RunningSumsAndWholeParts)
{
    prova_query::Archivio a;
    plat::ScriptedMessages messaggi;
    {
        // Two running sums follow the order of the second; negatives decrease.
        prova_query::Motore m(a, {R("CODICE", 1), R("QTA", 1, "(CALC (SOMMAPROG(QTA, CODICE)) AS P1)"),
                                  R("PREZZO", 1, "(CALC (SOMMAPROG(PREZZO, DESCR)) AS P2)")});
        ASSERT_TRUE(m.esegui());
        // The three shown fields keep their places and the calculated sums are appended, so P1 and
        // P2 stand at positions 3 and 4.
        ASSERT_EQ(m.risposta.fieldCount(), 5);
        EXPECT_EQ(m.risposta.fieldDef(3).name, QStringLiteral("P1"));
        EXPECT_EQ(m.risposta.fieldDef(4).name, QStringLiteral("P2"));
        m.risposta.fetchAll();
        std::vector<int> codici;
        std::vector<double> p1, p2;
        for (m.risposta.first(); !m.risposta.eof(); m.risposta.next()) {
            codici.push_back(m.risposta.fieldByName("CODICE").asInteger());
            p1.push_back(m.risposta.fieldByName("P1").asFloat());
            p2.push_back(m.risposta.fieldByName("P2").asFloat());
        }
        // DESCR, the order asked for by the second sum, decides the sequence for both. The CODICE
        // order of the first sum would have given 1, 2, 3, 4.
        EXPECT_EQ(codici, (std::vector<int>{4, 3, 2, 1}));
        // QTA 0, -2, 5, 3 in that order; PREZZO 20, 7.9, -7.9, 12.5.
        EXPECT_EQ(p1, (std::vector<double>{0, -2, 3, 6}));
        // The two prices of 7.9 have opposite signs and cancel out, so the last total is 20 + 12.5
        // = 32.5. They have no exact binary form, hence the tolerant comparison, while the whole
        // quantities above are compared exactly.
        EXPECT_DOUBLE_EQ(p2[3], 32.5);
        EXPECT_DOUBLE_EQ(p2[2], 20.0);
        EXPECT_TRUE(messaggi.texts().isEmpty());
    }
    {
        // Whole parts toward zero, after a running sum: both columns, the sum first.
        prova_query::Motore m(a, {R("CODICE", 1), R("PREZZO", 1, "(CALC (INTEROZYN(PREZZO)) AS INTERO)"),
                                  R("QTA", 1, "(CALC (SOMMAPROG(QTA, CODICE)) AS PROG)")});
        ASSERT_TRUE(m.esegui());
        // Three shown fields plus two calculated ones. The running sum takes position 3 although
        // its row comes after that of the whole part.
        ASSERT_EQ(m.risposta.fieldCount(), 5);
        EXPECT_EQ(m.risposta.fieldDef(3).name, QStringLiteral("PROG"));
        EXPECT_EQ(m.risposta.fieldDef(4).name, QStringLiteral("INTERO"));
        // Keyed by CODICE, so the checks below do not depend on the order of the rows.
        std::map<int, double> interi;
        for (m.risposta.first(); !m.risposta.eof(); m.risposta.next())
            interi[m.risposta.fieldByName("CODICE").asInteger()] = m.risposta.fieldByName("INTERO").asFloat();
        EXPECT_EQ(interi[2], 7);
        // -7.9 tells truncation from rounding down: toward zero it gives -7, while a floor would
        // give -8.
        EXPECT_EQ(interi[3], -7);
        EXPECT_EQ(interi[4], 20);
    }
    {
        // A wrong order: the message, and the sums in the answer's own order.
        prova_query::Motore m(a, {R("CODICE", 1), R("QTA", 1, "(CALC (SOMMAPROG(QTA, NONESISTE)) AS P)")});
        // An unknown order field is not fatal: the run still succeeds, with the ORDER BY left out
        // and the sum column P still added to the two shown fields.
        ASSERT_TRUE(m.esegui());
        EXPECT_TRUE(messaggi.contains(QStringLiteral("Errore impostazioni campi ordinamento! Verificare e correggere")));
        EXPECT_EQ(m.risposta.fieldCount(), 3);
        EXPECT_FALSE(m.risposta.RigheSql().contains(QStringLiteral("ORDER BY")));
        m.risposta.last();
        // The last running total is the full sum, 3+5-2+0 = 6, whatever the order of the rows, so
        // the check holds without an ORDER BY.
        EXPECT_DOUBLE_EQ(m.risposta.fieldByName("P").asFloat(), 6.0);
    }
    {
        // A field to sum that is not in the answer ends the run.
        messaggi.clear();
        // QTA has 0 here, so it is not a column of the answer and the sum has nothing to add up.
        // In the blocks above the summed field was shown with 1.
        prova_query::Motore m(a, {R("CODICE", 1), R("QTA", 0, "(CALC (SOMMAPROG(QTA)) AS P)")});
        EXPECT_FALSE(m.esegui());
        EXPECT_TRUE(messaggi.contains(kSintassi));
    }
}

TEST(Motore, ColumnCodes)
{
    prova_query::Archivio a;
    prova_query::Motore m(a, {R("CODICE", 1)});
    TIBFQuerForm& e = *m.motore;
    // The code packs its parts by digit: above 9999 means descending, the hundreds give the
    // position in the order, the tens ask for totals and the units hold the grouping type. 10111
    // is descending, position 1, with totals, type 1; 200 is ascending, position 2, no totals,
    // type 0.
    e.CodiciRaggruppa[0] = 10111;
    e.CodiciRaggruppa[1] = 200;
    EXPECT_GT(e.CodiciRaggruppa[0], 9999);                  // descending
    EXPECT_EQ(EstraiPosizioneOrdinamento(10111), 1);
    EXPECT_TRUE(e.ControlloSuTotali(0));
    EXPECT_EQ(e.TipoRaggruppamento(0), 1);
    EXPECT_LE(e.CodiciRaggruppa[1], 9999);                  // ascending
    EXPECT_EQ(EstraiPosizioneOrdinamento(200), 2);
    EXPECT_FALSE(e.ControlloSuTotali(1));
    EXPECT_EQ(e.TipoRaggruppamento(1), 0);
    std::vector<int> ciclo;
    for (int i = 0; i < 4; ++i) {
        // Only the units digit may change. The type goes 0, 1, 2 and back to 0, so 200 becomes
        // 201, 202, 200, 201, with the position kept.
        e.AggTipoRaggruppamento(1, (e.TipoRaggruppamento(1) + 1) % 3);
        ciclo.push_back(e.CodiciRaggruppa[1]);
    }
    EXPECT_EQ(ciclo, (std::vector<int>{201, 202, 200, 201}));
    // No code was set for column 300 here, and it reads as type 0.
    EXPECT_EQ(e.TipoRaggruppamento(300), 0);
}

TEST(Motore, ConditionReaders)
{
    QString e;
    // The outer bracket and the word CALC go, together with the closing bracket, but the blank
    // after CALC stays. That is why calculated columns start with a blank in the SQL lines
    // expected above.
    ASSERT_TRUE(EstraiCalc(QStringLiteral("(CALC (QTA*PREZZO) AS IMPORTO)"), e));
    EXPECT_EQ(e, QStringLiteral(" (QTA*PREZZO) AS IMPORTO"));
    ASSERT_TRUE(EstraiCalc(QStringLiteral("(Calc (Sum(QTA)) as Tot)"), e));
    EXPECT_EQ(e, QStringLiteral(" (Sum(QTA)) as Tot"));
    ASSERT_TRUE(EstraiExtract(QStringLiteral("(EXTRACT (MONTH from DATADOC)) AS Mese"), e));
    EXPECT_EQ(e, QStringLiteral("(EXTRACT (MONTH FROM DATADOC)) AS MESE"));
    // The aggregate must be a whole word in any letter case and outside quotes: count( qualifies,
    // while the MIN in QTAMINIMA and MINUTE and the quoted SUM do not.
    EXPECT_TRUE(TestGroupBy(QStringLiteral("(count(*))")));
    EXPECT_FALSE(TestGroupBy(QStringLiteral("(QTAMINIMA*2)")));
    EXPECT_FALSE(TestGroupBy(QStringLiteral("(EXTRACT(MINUTE FROM X))")));
    EXPECT_FALSE(TestGroupBy(QStringLiteral("('SUM')")));
    QString nome, ordine, campo;
    EXPECT_EQ(EstraiNomeCampoSommaProg(QStringLiteral(" (SOMMAPROG(QTA, DATADOC)) AS PROGR"), nome), QStringLiteral("PROGR"));
    // Without an AS part the sum still needs a column name, and this fixed one is used.
    EXPECT_EQ(EstraiNomeCampoSommaProg(QStringLiteral(" (SOMMAPROG(QTA))"), nome), QStringLiteral("XXXXXX"));
    // The first argument is the field to sum. The others become the order list, joined by commas
    // without blanks.
    EXPECT_EQ(EstraiNomeCampoDaSommare(QStringLiteral(" (SOMMAPROG(QTA, DATADOC, CODICE))"), ordine, campo), QStringLiteral("QTA"));
    EXPECT_EQ(ordine, QStringLiteral("DATADOC,CODICE"));
    EXPECT_EQ(NomeTabellaSuccessiva(7, 1), QStringLiteral("TMP_RSUCC0007_0000"));
}

} // namespace

// A condition or a calculated column that would step a generator is refused
// before anything runs, naming its field: no rollback of the read-only answer
// would give the numbers back. Blanks and comments between the words, quotes
// inside comments and mixed case hide nothing; the words inside a quoted
// text, a quoted name or a comment are harmless.
TEST(Motore, TextsThatStepAGeneratorAreRefusedNamingTheField)
{
    prova_query::Archivio a;
    a.archivio.exec(QStringLiteral("CREATE SEQUENCE G_PROVA"));
    // A known starting value lets the final check notice a step in either direction; the
    // conditions below use positive and negative steps.
    a.archivio.exec(QStringLiteral("ALTER SEQUENCE G_PROVA RESTART WITH 100"));
    // campo chooses the row that receives the condition and is also the name the refusal has to
    // show.
    struct Rifiuto {
        const char* nome;
        const char* campo;
        const char* condizione;
    } rifiuti[] = {
        {"calculated column", "QTA", "(CALC (GEN_ID(G_PROVA, 1)) AS N)"},
        {"raw condition", "QTA", "(QTA < next  value\tFOR G_PROVA)"},
        {"lower case with a space", "CODICE", "(CODICE <> gen_id (G_PROVA, 5))"},
        {"empty comment before the bracket", "QTA", "(QTA <> GEN_ID/**/(G_PROVA, -1))"},
        {"quote inside a comment before the call", "QTA", "(QTA <> 0 /* l'ordine */ AND QTA <> GEN_ID(G_PROVA, -1) /* ' */)"},
        {"comment between NEXT and VALUE", "QTA", "(QTA <> NEXT/**/VALUE FOR G_PROVA)"},
        {"calculated column with a comment", "QTA", "(CALC (GEN_ID/* x */(G_PROVA, -4)) AS N)"},
        {"newline before the bracket", "QTA", "(QTA <> GEN_ID\n(G_PROVA, -1))"},
        {"tab before the bracket", "QTA", "(QTA <> GEN_ID\t(G_PROVA, -1))"},
        {"mixed case", "QTA", "(QTA <> Gen_Id(G_PROVA, -1) OR QTA = nExT vAlUe FoR G_PROVA)"},
        {"nested quotes in a comment", "QTA", "(QTA <> 0 /* \"a 'b\" '' */ AND QTA <> GEN_ID(G_PROVA, -1))"},
        {"quote in a line comment", "QTA", "(QTA <> 0 -- l'ordine\n AND QTA <> GEN_ID(G_PROVA, -1))"},
    };
    for (const Rifiuto& r : rifiuti) {
        SCOPED_TRACE(r.nome);
        const QString campo = QString::fromLatin1(r.campo);
        std::vector<TRigaQuery> righe{R(QStringLiteral("CODICE"), 1), R(QStringLiteral("QTA"), 1)};
        for (TRigaQuery& riga : righe)
            if (riga.Nome == campo) riga.Condizione = QString::fromLatin1(r.condizione);
        plat::ScriptedMessages messaggi;
        prova_query::Motore m(a, righe);
        m.motore->ModalitaCopiaSql = false;
        EXPECT_FALSE(m.motore->EseguiInterrogazione(0, m.definizione, false, QString(), m.risposta, false,
                                                    QStringLiteral("ORDINI")));
        // Exactly one message means the refusal was not followed by a syntax error from the
        // database. ASSERT is needed because the next check reads the first element.
        ASSERT_EQ(messaggi.shown().size(), 1u);
        EXPECT_TRUE(messaggi.shown()[0].text.contains(QStringLiteral("campo %1 usa GEN_ID").arg(campo)))
            << messaggi.shown()[0].text.toStdString();
        EXPECT_FALSE(m.risposta.active());
    }
    // A step of 0 reads the generator without moving it. One reading after the loop covers all the
    // refused texts.
    EXPECT_EQ(a.archivio.scalar(QStringLiteral("SELECT GEN_ID(G_PROVA, 0) FROM RDB$DATABASE")), QStringLiteral("100"));

    // Each text mentions the words where they call nothing: in quotes, also with a doubled
    // apostrophe or the q'{ }' form, in a quoted name, in a comment, or as part of a longer
    // identifier such as QTA_GEN_ID or NEXT_VALUE.
    for (const char* t : {"(DESCR = 'GEN_ID(X,1)')", "(DESCR LIKE '%NEXT VALUE FOR%')", "(QTA_GEN_ID (1) > 0)",
                          "(DESCR = 'l''ordine GEN_ID(G, 1)')", "(DESCR = q'{GEN_ID(G, 1)}')",
                          "(\"GEN_ID\" > 0 /* GEN_ID(G, 1) */)", "(QTA > 0 -- NEXT VALUE FOR G\n)",
                          "(NEXT_VALUE FOR_X)"})
        EXPECT_FALSE(MuoveGeneratore(QString::fromLatin1(t))) << t;

    // A mention inside a quoted text runs as any other condition.
    plat::ScriptedMessages messaggi;
    prova_query::Motore m(a, {R(QStringLiteral("CODICE"), 1), R(QStringLiteral("DESCR"), 1, "(DESCR <> 'gen_id(G_PROVA, -1)')")});
    m.motore->ModalitaCopiaSql = false;
    EXPECT_TRUE(m.motore->EseguiInterrogazione(0, m.definizione, false, QString(), m.risposta, false,
                                               QStringLiteral("ORDINI")));
    EXPECT_TRUE(messaggi.shown().empty());
    EXPECT_TRUE(m.risposta.active());
    EXPECT_EQ(a.archivio.scalar(QStringLiteral("SELECT GEN_ID(G_PROVA, 0) FROM RDB$DATABASE")), QStringLiteral("100"));
}

// A selectable procedure that steps a generator, called directly or through
// another procedure, is refused as GEN_ID typed in the condition is; one
// that only reads runs.
TEST(Motore, ProceduresThatStepAGeneratorAreRefusedByName)
{
    prova_query::Archivio a;
    a.archivio.exec(QStringLiteral("CREATE SEQUENCE G_PROVA"));
    a.archivio.exec(QStringLiteral("ALTER SEQUENCE G_PROVA RESTART WITH 100"));
    a.archivio.exec(QStringLiteral("CREATE PROCEDURE P_NUMERO RETURNS (N BIGINT) AS BEGIN N = GEN_ID(G_PROVA, 1); SUSPEND; END"));
    // This one steps the generator only through P_NUMERO, so its own text holds no GEN_ID. It is
    // created second because it refers to P_NUMERO.
    a.archivio.exec(QStringLiteral("CREATE PROCEDURE P_ESTERNA RETURNS (N BIGINT) AS BEGIN "
                                   "FOR SELECT N FROM P_NUMERO INTO :N DO SUSPEND; END"));
    // It returns a single row, as a subquery compared with <> requires, so the accepted case can
    // really run.
    a.archivio.exec(QStringLiteral("CREATE PROCEDURE P_LETTURA RETURNS (N BIGINT) AS BEGIN N = 0; SUSPEND; END"));
    // Inside this test the local type hides the Caso of the table of SQL cases.
    struct Caso {
        const char* condizione;
        const char* rifiutato;  // the name in the refusal, "" when it runs
    } casi[] = {
        {"(QTA <> (SELECT N FROM P_NUMERO))", "P_NUMERO"},
        {"(QTA <> (SELECT N FROM p_esterna))", "P_ESTERNA"},
        {"(QTA <> (SELECT N FROM \"P_ESTERNA\"))", "P_ESTERNA"},
        {"(QTA <> (SELECT N FROM P_LETTURA))", ""},
        {"(DESCR <> 'P_NUMERO')", ""},
    };
    for (const Caso& c : casi) {
        SCOPED_TRACE(c.condizione);
        plat::ScriptedMessages messaggi;
        // Unquoted names are folded to upper case, so p_esterna and the quoted P_ESTERNA mean the
        // same procedure. The refusal names the one written in the condition, not the P_NUMERO it
        // calls.
        prova_query::Motore m(a, {R(QStringLiteral("CODICE"), 1), R(QStringLiteral("QTA"), 1, c.condizione),
                                  R(QStringLiteral("DESCR"), 1)});
        m.motore->ModalitaCopiaSql = false;
        const bool eseguita = m.motore->EseguiInterrogazione(0, m.definizione, false, QString(), m.risposta, false,
                                                             QStringLiteral("ORDINI"));
        // An empty name has the terminator as its first character, which counts as false and
        // selects the branch that expects a run.
        if (*c.rifiutato) {
            EXPECT_FALSE(eseguita);
            ASSERT_EQ(messaggi.shown().size(), 1u) << messaggi.texts().join(" | ").toStdString();
            EXPECT_TRUE(messaggi.shown()[0].text.startsWith(QStringLiteral("L'interrogazione usa %1,").arg(c.rifiutato)))
                << messaggi.shown()[0].text.toStdString();
        } else {
            EXPECT_TRUE(eseguita);
            EXPECT_TRUE(messaggi.shown().empty()) << messaggi.texts().join(" | ").toStdString();
        }
    }
    EXPECT_EQ(a.archivio.scalar(QStringLiteral("SELECT GEN_ID(G_PROVA, 0) FROM RDB$DATABASE")), QStringLiteral("100"));
}
