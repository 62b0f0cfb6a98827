// The invoice print session: the tables, the paging of lines, note lines
// and filler lines, the lines' values, the header rows and the failures.
#include <gtest/gtest.h>

#include <QCheckBox>
#include <QFile>
#include <QSpinBox>

#include "framework/db/ErroreSql.h"
#include "platform/siblings/SiblingLibrary.h"
#include "printing/invoices/NoteFattura.h"
#include "printing/invoices/tests/StampaFattureProva.h"

using namespace warf;
using testing_support::StampaFattureProva;

// ---------------------------------------------------------------- texts, no archive

TEST(NoteFattura, CausaleERighe)
{
    // One note text cut at larghezza, with the causale and the lines it must give. Where text is
    // left to print, an empty line comes first and the text follows; where nothing is left, as for
    // an empty note or a tag standing alone, the list is empty and has no leading line either.
    struct Caso {
        const char* note;
        int larghezza;
        const char* causale;
        QStringList righe;
    };
    // 110 characters at a width of 50 give two full pieces and a remainder, 50 + 50 + 10, so both
    // the repeated cut and the short last piece are covered; with the leading empty line that
    // makes four lines.
    const QString cento10 = QString(110, QLatin1Char('x'));
    // The rows with line ends fix how breaks count: CR LF is one break, two CRs leave an empty
    // line between their neighbours, and a CR at the very end adds no line. The causale comes
    // without the blank that follows the colon.
    const Caso casi[] = {
        {"xy<XML.CAUSALE: tre parole qui>", 50, "tre parole qui", {QString(), QStringLiteral("xy")}},
        // Read in any letter case, removed only as written in capitals.
        {"ab<xml.causale: minuscole>", 50, "minuscole", {QString(), QStringLiteral("ab<xml.causale: minuscole>")}},
        // An open tag runs to the end.
        {"<XML.CAUSALE: aperta", 50, "aperta", {QString(), QStringLiteral("<XML.CAUSALE: aperta")}},
        {"alfa\r\nbeta", 50, "", {QString(), QStringLiteral("alfa"), QStringLiteral("beta")}},
        {"alfa\r\rbeta\r", 50, "", {QString(), QStringLiteral("alfa"), QString(), QStringLiteral("beta")}},
        {"", 50, "", {}},
        {"<XML.CAUSALE: sola>", 50, "sola", {}},
    };
    for (const Caso& c : casi) {
        const TNoteFattura n = DividiNoteFattura(QString::fromUtf8(c.note), c.larghezza);
        EXPECT_EQ(n.Causale, QString::fromUtf8(c.causale)) << c.note;
        EXPECT_EQ(n.Righe, c.righe) << c.note;
    }
    const TNoteFattura lunga = DividiNoteFattura(cento10, 50);
    // An assertion that stops the test, because the four indexes below would run past the end of a
    // shorter list.
    ASSERT_EQ(lunga.Righe.size(), 4);
    EXPECT_EQ(lunga.Righe[0], QString());
    EXPECT_EQ(lunga.Righe[1].size(), 50);
    EXPECT_EQ(lunga.Righe[2].size(), 50);
    EXPECT_EQ(lunga.Righe[3].size(), 10);
}

TEST(NoteFattura, LarghezzaEConsegna)
{
    // The width text counts when the first argument is not empty: "30" is ignored beside an empty
    // name and gives 50, but gives 30 beside "PERS". A text that is no number, or an empty one,
    // falls back to 50.
    EXPECT_EQ(LarghezzaNoteFattura(QString(), QStringLiteral("30")), 50);
    EXPECT_EQ(LarghezzaNoteFattura(QStringLiteral("PERS"), QStringLiteral("30")), 30);
    EXPECT_EQ(LarghezzaNoteFattura(QStringLiteral("PERS"), QStringLiteral("trenta")), 50);
    EXPECT_EQ(LarghezzaNoteFattura(QStringLiteral("PERS"), QString()), 50);
    // The cut is at the first backslash; later ones stay in the second part, so "Dado\ore\9" gives
    // "Dado" and "ore\9". Without a backslash the whole text is the first part. QString compares
    // null and empty as equal, so the last case accepts either for the second part.
    EXPECT_EQ(DividiConsegnaOraria(QStringLiteral("Dado\\ore 9")), std::make_pair(QStringLiteral("Dado"), QStringLiteral("ore 9")));
    EXPECT_EQ(DividiConsegnaOraria(QStringLiteral("Dado\\ore\\9")), std::make_pair(QStringLiteral("Dado"), QStringLiteral("ore\\9")));
    EXPECT_EQ(DividiConsegnaOraria(QStringLiteral("Dado")), std::make_pair(QStringLiteral("Dado"), QString()));
}

// ---------------------------------------------------------------- tables

class TabelleStampaFattureTest : public StampaFattureProva {
protected:
    // Asks the engine's own catalogue, so it gives 1 for a column that exists and 0 for one that
    // does not, or for a missing table, without an SQL error. The names must be passed in
    // capitals, as the engine stores identifiers written without quotes.
    int colonne(const QString& tabella, const QString& colonna)
    {
        return val(QStringLiteral("SELECT COUNT(*) FROM RDB$RELATION_FIELDS WHERE RDB$RELATION_NAME = '%1' "
                                  "AND RDB$FIELD_NAME = '%2'").arg(tabella, colonna)).toInt();
    }
};

TEST_F(TabelleStampaFattureTest, UnArchivioNuovoLeHaConRifDDT)
{
    // The columns are looked up before PreparaTabelleStampaFatture is called: they come from the
    // schema applied in SetUp, not from the preparation, which must then find nothing to do. The
    // names are a sample of each table's columns, not the full list.
    for (const char* c : {"RIFDDT", "FILEIMMAGINE", "TIPORIGA", "RIEMPIMENTO", "CLASSIFICAZIONE16"})
        EXPECT_EQ(colonne(QStringLiteral("ST_FT_R"), QString::fromLatin1(c)), 1) << c;
    for (const char* c : {"XMLCAUSALE", "IMPORTOSCAD5", "DESCRIZIONEVETTORE4", "ARROTONDAMENTO"})
        EXPECT_EQ(colonne(QStringLiteral("ST_FT_T"), QString::fromLatin1(c)), 1) << c;
    // Everything there: only the catalogue is asked, nothing changes.
    SchemaChanges c;
    EXPECT_EQ(PreparaTabelleStampaFatture(*contesto(utente), &c), TEsitoTabelleFatture::Pronte);
    EXPECT_TRUE(c.empty());
    EXPECT_TRUE(messaggi.texts().isEmpty());
}

TEST_F(TabelleStampaFattureTest, UnaTabellaRigheVecchiaPrendeLeColonneMancanti)
{
    // The current table is replaced by a narrow one with the same key and four columns, so that
    // the preparation has columns to add instead of a table to create.
    sql(QStringLiteral("DROP TABLE ST_FT_R"));
    sql(QStringLiteral("CREATE TABLE ST_FT_R (CODICESESSIONE INTEGER NOT NULL, NPAGINA INTEGER NOT NULL, "
                       "NRIGA INTEGER NOT NULL, DESCRIZIONE VARCHAR(100), CONSTRAINT ST_FT_R_PK PRIMARY KEY "
                       "(CODICESESSIONE, NPAGINA, NRIGA))"));
    // A row written before the columns are added. It has to survive the change, which shows that
    // the table is altered in place and not dropped and created again.
    sql(QStringLiteral("INSERT INTO ST_FT_R (CODICESESSIONE, NPAGINA, NRIGA, DESCRIZIONE) VALUES (1, 1, 1, 'vecchia')"));
    TStFattureForm& d = dialogo(testataFattura(false));
    EXPECT_TRUE(d.CreaTabelle());
    EXPECT_EQ(colonne(QStringLiteral("ST_FT_R"), QStringLiteral("FILEIMMAGINE")), 1);
    EXPECT_EQ(colonne(QStringLiteral("ST_FT_R"), QStringLiteral("RIFDDT")), 1);
    // The query has no WHERE because the old row is the table's single row. Each NULL is turned
    // into the text 'null', since joining a NULL would make the whole result NULL; "nullnull"
    // therefore means that both new columns are there and empty.
    EXPECT_EQ(val(QStringLiteral("SELECT COALESCE(FILEIMMAGINE, 'null') || COALESCE(RIFDDT, 'null') FROM ST_FT_R")),
              QStringLiteral("nullnull"));
    EXPECT_TRUE(messaggi.texts().isEmpty());
}

TEST_F(TabelleStampaFattureTest, UnaCreazioneFallitaLoDiceColTestoDelMotore)
{
    // Without the drop the table would be found in place and no creation would be tried.
    sql(QStringLiteral("DROP TABLE ST_FT_T"));
    // The key's name is taken: the creation cannot finish.
    sql(QStringLiteral("CREATE TABLE INTRUSA (X INTEGER)"));
    // Firebird backs a named primary key with an index of the same name, and index names are
    // unique in the whole database. An index on an unrelated table is thus enough to make the
    // creation of ST_FT_T fail, while the rest of the archive stays usable.
    sql(QStringLiteral("CREATE INDEX ST_FT_T_PK ON INTRUSA (X)"));
    EXPECT_EQ(PreparaTabelleStampaFatture(*contesto(utente)), TEsitoTabelleFatture::TestateFallita);
    // Stops the test before front() is called on an empty list. Exactly one message is allowed: a
    // second one, for the lines' table or from a further attempt, would fail here.
    ASSERT_EQ(messaggi.texts().size(), 1);
    const QString m = messaggi.texts().front();
    const QString testa = QStringLiteral("Errore interno durante la creazione della tabella di appoggio testate per la stampa:\n");
    EXPECT_TRUE(m.startsWith(testa)) << m.toStdString();
    // The engine's own wording is not compared, as it depends on the engine; it is enough that
    // some text follows the fixed heading.
    EXPECT_GT(m.size(), testa.size());
}

// ---------------------------------------------------------------- paging

class RiempimentoFattureTest : public StampaFattureProva {
protected:
    // An invoice with `righe` lines named "Riga 1", "Riga 2" and so on, each of quantity 1 at
    // price 10. noteSql is an SQL expression and not plain text: the caller writes the quotes, and
    // can add control characters with ASCII_CHAR. It must hold no %1-like marker, because the next
    // arg() fills the lowest marker left in the statement.
    qint64 fattura(int righe, const QString& noteSql = QStringLiteral("NULL"))
    {
        const qint64 id = testataFattura(false);
        for (int k = 1; k <= righe; ++k) rigaFattura(false, id, k, QStringLiteral("ART1"), QStringLiteral("Riga %1").arg(k), 1, 10);
        sql(QStringLiteral("UPDATE FATTURE SET NOTE = %1 WHERE ID = %2").arg(noteSql).arg(id));
        return id;
    }
};

TEST_F(RiempimentoFattureTest, OttoAPaginaConNoteERiempimento)
{
    // With 8 rows a page the 11 lines take page 1 and three rows of page 2. The note adds three
    // more, a blank line, "alfa" and "beta", which makes 14, and two filler lines complete the 16
    // rows of two pages.
    TStFattureForm& d = dialogo(fattura(11, QStringLiteral("'alfa' || ASCII_CHAR(13) || 'beta'")));
    ASSERT_TRUE(d.PopolaTabelle());
    QStringList attese;
    // The line number starts again at 1 on page 2 while the ID runs on from 9 to 16. TIPORIGA is 1
    // on note lines and 0 on both document and filler lines, so filler is told apart by
    // RIEMPIMENTO = 1, which is empty elsewhere.
    for (int k = 1; k <= 8; ++k) attese << QStringLiteral("1/%1:%1:0::Riga %1").arg(k);
    for (int k = 1; k <= 3; ++k) attese << QStringLiteral("2/%1:%2:0::Riga %2").arg(k).arg(k + 8);
    attese << QStringLiteral("2/4:12:1:: ") << QStringLiteral("2/5:13:1::alfa") << QStringLiteral("2/6:14:1::beta")
           << QStringLiteral("2/7:15:0:1: ") << QStringLiteral("2/8:16:0:1: ");
    EXPECT_EQ(righeSessione(d), attese);
    // Two header rows, equal but for the page.
    EXPECT_EQ(val(QStringLiteral("SELECT COUNT(*) FROM ST_FT_T WHERE CODICESESSIONE = ") + d.CodiceSessione), QStringLiteral("2"));
    // DISTINCT over the remaining columns collapses the two header rows into one if they agree on
    // all of them, whatever columns the table's declaration lists. NOTE1 is taken out as well as
    // the page, so a difference between the pages in NOTE1 would not show here.
    QStringList colonne = ColonneTabella(TabellaStFTTestate());
    colonne.removeAll(QStringLiteral("NPAGINA"));
    colonne.removeAll(QStringLiteral("NOTE1"));
    EXPECT_EQ(val(QStringLiteral("SELECT COUNT(*) FROM (SELECT DISTINCT %1 FROM ST_FT_T WHERE CODICESESSIONE = %2)")
                      .arg(colonne.join(QStringLiteral(", ")), d.CodiceSessione)),
              QStringLiteral("1"));
    EXPECT_EQ(campoT(d, QStringLiteral("NPAGINA"), 2), QStringLiteral("2"));
    EXPECT_EQ(campoT(d, QStringLiteral("COPIADEL")), QStringLiteral("COPIA"));
    EXPECT_TRUE(messaggi.texts().isEmpty()) << messaggi.texts().join(QLatin1Char('|')).toStdString();
}

TEST_F(RiempimentoFattureTest, RighePerPaginaZeroEDocumentiVuoti)
{
    // For an invoice of `righe` lines: the header rows written, the filler lines written, and the
    // highest page found among the lines, which is 0 when the session has no line at all. The last
    // case shows that a header row is written even then.
    struct Caso {
        int righe, perPagina;
        int pagine, riempimento, ultimaPagina;
    };
    const Caso casi[] = {
        {11, 0, 1, 0, 1},   // every document line on page 1
        {11, -1, 1, 0, 1},  // below 1 counts as 0
        {0, 8, 1, 8, 1},    // nothing to print: one page of filler
        {0, 0, 1, 0, 0},    // one page, no filler
    };
    for (const Caso& c : casi) {
        SCOPED_TRACE(testing::Message() << c.righe << " righe, " << c.perPagina << " a pagina");
        TStFattureForm& d = dialogo(fattura(c.righe), c.perPagina);
        ASSERT_TRUE(d.PopolaTabelle()) << c.righe << " " << c.perPagina;
        const QString s = d.CodiceSessione;
        EXPECT_EQ(val(QStringLiteral("SELECT COUNT(*) FROM ST_FT_T WHERE CODICESESSIONE = ") + s), QString::number(c.pagine));
        EXPECT_EQ(val(QStringLiteral("SELECT COUNT(*) FROM ST_FT_R WHERE CODICESESSIONE = %1 AND RIEMPIMENTO = 1").arg(s)),
                  QString::number(c.riempimento));
        // MAX over no rows is NULL, and COALESCE turns it into the 0 expected by the case that
        // writes no lines.
        EXPECT_EQ(val(QStringLiteral("SELECT COALESCE(MAX(NPAGINA), 0) FROM ST_FT_R WHERE CODICESESSIONE = ") + s),
                  QString::number(c.ultimaPagina));
        // Filler lines have TIPORIGA 0 too, so the condition on RIEMPIMENTO is needed to count the
        // document lines alone. With 0 lines and 8 a page it gives 0 although eight rows exist.
        EXPECT_EQ(val(QStringLiteral("SELECT COUNT(*) FROM ST_FT_R WHERE CODICESESSIONE = %1 AND TIPORIGA = 0 AND RIEMPIMENTO IS NULL").arg(s)),
                  QString::number(c.righe));
    }
}

// ---------------------------------------------------------------- lines

TEST_F(RiempimentoFattureTest, ValoriDelleRighe)
{
    // Delivery time split by the series' switch.
    sql(QStringLiteral("UPDATE LINEE SET ABILITADELIVERYTIME = '1' WHERE NOME = 'FT1'"));
    const qint64 id = testataFattura(false);
    // The backslash separates the description from the delivery time, and the quantity is a little
    // off a whole number on purpose: both are looked at below.
    rigaFattura(false, id, 1, QStringLiteral("ART1"), QStringLiteral("Dado\\ore 9"), 3.004, 10);
    rigaFattura(false, id, 2, QStringLiteral("ART1"), QStringLiteral("Vite"), 2, 5);
    rigaFattura(false, id, 3, QString(), QStringLiteral("Nascosta"), 1, 1);
    sql(QStringLiteral("UPDATE RIGHE SET UDM = 'PAIA' WHERE CODICEFATTURA = %1 AND NRIGA = 1").arg(id));
    sql(QStringLiteral("UPDATE RIGHE SET UDM = 'PZ' WHERE CODICEFATTURA = %1 AND NRIGA = 2").arg(id));
    // The mark is searched in the row's notes, with other text around it; the row has a
    // description and a quantity like the others, so nothing else sets it apart as hidden.
    sql(QStringLiteral("UPDATE RIGHE SET NOTE = 'x <NOSTAMPAFT>' WHERE CODICEFATTURA = %1 AND NRIGA = 3").arg(id));
    TStFattureForm& d = dialogo(id);
    ASSERT_TRUE(d.PopolaTabelle());
    EXPECT_EQ(campoR(d, QStringLiteral("DESCRIZIONE"), QStringLiteral("NRIGA = 1")), QStringLiteral("Dado"));
    EXPECT_EQ(campoR(d, QStringLiteral("DELIVERYTIME"), QStringLiteral("NRIGA = 1")), QStringLiteral("ore 9"));
    // A description without a backslash leaves the delivery time NULL, not an empty text: an empty
    // text would come back from COALESCE as it is.
    EXPECT_EQ(campoR(d, QStringLiteral("COALESCE(DELIVERYTIME, 'null')"), QStringLiteral("NRIGA = 2")), QStringLiteral("null"));
    // The plain source leaves the marked row out.
    EXPECT_EQ(contaR(d, QStringLiteral("DESCRIZIONE = 'Nascosta'")), QStringLiteral("0"));
    // 3.004 passes as a whole quantity, so a small remainder is tolerated, while the 1.5 written
    // further down does not pass.
    EXPECT_EQ(campoT(d, QStringLiteral("QUANTITAINTERA")), QStringLiteral("1"));
    // The total is the first row's 3.004, not 5.004: the 2 of the row measured in PZ does not
    // enter it. That row still counts for QUANTITAINTERA, as its change to 1.5 shows.
    EXPECT_DOUBLE_EQ(numero(QStringLiteral("SELECT QUANTITATOTALEDOC FROM ST_FT_T WHERE CODICESESSIONE = ") + d.CodiceSessione), 3.004);

    // 1,5 is not whole: every page says so.
    sql(QStringLiteral("UPDATE RIGHE SET QUANTITA = 1.5 WHERE CODICEFATTURA = %1 AND NRIGA = 2").arg(id));
    // One row a page, so the two printed rows fall on two pages. The page that holds the whole
    // quantity must carry the 0 as well: the flag belongs to the document and not to the page. The
    // second count, of all header rows, proves that the two flagged ones are all there are.
    TStFattureForm& d2 = dialogo(id, 1);
    ASSERT_TRUE(d2.PopolaTabelle());
    EXPECT_EQ(val(QStringLiteral("SELECT COUNT(*) FROM ST_FT_T WHERE CODICESESSIONE = %1 AND QUANTITAINTERA = 0").arg(d2.CodiceSessione)),
              QStringLiteral("2"));
    EXPECT_EQ(val(QStringLiteral("SELECT COUNT(*) FROM ST_FT_T WHERE CODICESESSIONE = ") + d2.CodiceSessione), QStringLiteral("2"));

    // The grouped source prints it.
    impostazione(QStringLiteral("AbilitaSerialiVirtuali"), QStringLiteral("1"));
    TStFattureForm& d3 = dialogo(id);
    // The box is ticked between the building of the dialog and the fill, as a user would do it;
    // the setting, instead, is written before the dialog is built.
    d3.CheckRaggruppaArticoli->setChecked(true);
    ASSERT_TRUE(d3.PopolaTabelle());
    EXPECT_EQ(contaR(d3, QStringLiteral("DESCRIZIONE = 'Nascosta'")), QStringLiteral("1"));
    EXPECT_TRUE(messaggi.texts().isEmpty()) << messaggi.texts().join(QLatin1Char('|')).toStdString();
}

// The customer's descriptions an invoice prints are those of its rows'
// articles whose customer, compared as COALESCE to '', is the invoice's:
// the same whether the customer's index serves the read or not (NULL,
// empty and blank customers, codes and extensions), and it serves it.
TEST_F(RiempimentoFattureTest, DescrizioniDelClienteLetteDallIndiceDelCliente)
{
    const qint64 id = testataFattura(false);
    // Article code and extension of each invoice row. The third row has no code, and still has to
    // find the description whose code is NULL.
    const char* const righe[][2] = {{"ART1", ""}, {"ART2", "X"}, {"", ""}, {"ART3", ""}};
    int n = 0;
    for (const auto& r : righe) {
        ++n;
        rigaFattura(false, id, n, QLatin1String(r[0]), QStringLiteral("Propria %1").arg(n), 1, 10);
        if (*r[1])
            sql(QStringLiteral("UPDATE RIGHE SET ESTENSIONECODICE = '%1' WHERE CODICEFATTURA = %2 AND NRIGA = %3")
                    .arg(QLatin1String(r[1]))
                    .arg(id)
                    .arg(n));
    }
    // The rows mix matches with near misses. For customer 1000, 'Due' has the right code but lacks
    // the extension X, and 'Non in fattura' belongs to an article that no row has. A customer of
    // NULL, '' or ' ' is the same empty customer, and '1000 ' is 1000, because the engine ignores
    // trailing blanks when it compares texts.
    for (const char* r : {"'ART1', NULL, '1000', 'Uno'", "'ART2', 'X', NULL, 'Due di nessuno'", "'ART1', NULL, '', 'Uno del vuoto'",
                          "'ART2', 'X', '1000', 'Due X'", "'ART2', NULL, '1000', 'Due'", "NULL, NULL, '1000', 'Senza codice'",
                          "'ART3', NULL, '1000 ', 'Tre'", "'ART3', NULL, ' ', 'Tre del blank'", "'ART1', NULL, '2000', 'Altro'",
                          "'ART9', NULL, '1000', 'Non in fattura'"})
        sql(QStringLiteral("INSERT INTO ANAMAGCLIENTI (CODICE, ESTENSIONE, CLIENTE, DESCRIZIONE1) VALUES (%1)").arg(QLatin1String(r)));
    // The reference read, written out with COALESCE on both sides, against which the statement
    // used by the print is compared. It gives "code/extension/description" for each match, sorted
    // and joined by a bar. The condition is copied before the replacement because replace()
    // changes the string it is called on.
    auto lette = [&](const QString& condizione, const QString& cliente) {
        return val(QStringLiteral("SELECT LIST(X, '|') FROM (SELECT COALESCE(AC.CODICE,'') || '/' || COALESCE(AC.ESTENSIONE,'') || '/' "
                                  "|| AC.DESCRIZIONE1 AS X FROM ANAMAGCLIENTI AC WHERE %1 AND EXISTS (SELECT 1 FROM RIGHE A "
                                  "WHERE A.CODICEFATTURA = %2 AND COALESCE(A.CODICEARTICOLO,'') = COALESCE(AC.CODICE,'') "
                                  "AND COALESCE(A.ESTENSIONECODICE,'') = COALESCE(AC.ESTENSIONE,'')) ORDER BY 1)")
                       .arg(QString(condizione).replace(QStringLiteral(":K"), cliente))
                       .arg(id));
    };
    // `lette` is what the read must find, sorted by text; `stampate` is what the session prints,
    // in row order, where a row without a customer's description keeps its own. For 2000 the read
    // finds one description, so the other three rows print "Propria 2" to "Propria 4". The two
    // adjacent literals in the first case form one text, beginning with the two slashes of an
    // empty code and extension.
    const struct {
        const char* cliente;
        const char* lette;
        const char* stampate;
    } casi[] = {
        {"1000", "/" "/Senza codice|ART1//Uno|ART2/X/Due X|ART3//Tre", "Uno|Due X|Senza codice|Tre"},
        {"", "ART1//Uno del vuoto|ART2/X/Due di nessuno|ART3//Tre del blank", "Uno del vuoto|Due di nessuno|Propria 3|Tre del blank"},
        {"2000", "ART1//Altro", "Altro|Propria 2|Propria 3|Propria 4"},
    };
    for (const auto& c : casi) {
        SCOPED_TRACE(c.cliente);
        const QString cliente = QStringLiteral("'%1'").arg(QLatin1String(c.cliente));
        const QString prima = lette(QStringLiteral("COALESCE(AC.CLIENTE,'') = :K"), cliente);
        EXPECT_EQ(prima, QLatin1String(c.lette));
        // The statement of the print, with its two parameters replaced by literals so that it can
        // be nested in another query. C and E must come out of it without NULLs: a NULL would make
        // the joined text NULL, and LIST skips those, so 'Senza codice' would be lost.
        EXPECT_EQ(val(QStringLiteral("SELECT LIST(X, '|') FROM (SELECT C || '/' || E || '/' || DESCRIZIONE1 AS X FROM (%1) ORDER BY 1)")
                          .arg(IstruzioneDescrizioniClienteFattura(QStringLiteral("RIGHE"))
                                   .replace(QStringLiteral(":K"), cliente)
                                   .replace(QStringLiteral(":ID"), QString::number(id)))),
                  prima);
        // The same invoice is given to another customer in each case; its rows stay as they are,
        // so the difference in the printed lines comes from the customer alone.
        sql(QStringLiteral("UPDATE FATTURE SET CODICECLIENTE = %1 WHERE ID = %2").arg(cliente).arg(id));
        TStFattureForm& d = dialogo(id);
        ASSERT_TRUE(d.PopolaTabelle());
        // Filler lines have a single blank as their description, and this condition drops them,
        // leaving the four lines of the invoice.
        EXPECT_EQ(val(QStringLiteral("SELECT LIST(DESCRIZIONE, '|') FROM (SELECT DESCRIZIONE FROM ST_FT_R WHERE CODICESESSIONE = %1 "
                                     "AND DESCRIZIONE <> ' ' ORDER BY NPAGINA, NRIGA)").arg(d.CodiceSessione)),
                  QLatin1String(c.stampate));
    }

    // The customer's index serves the read.
    TTabXForm* ctx = modulo()->Contesto();
    // A transaction of its own on the module's connection, rolled back at the end, since nothing
    // is written. The statement is asked for its plan and not run, so its parameters need no
    // values.
    plat::Transaction tr(&ctx->IBDatabase1);
    tr.start();
    plat::Statement st(&ctx->IBDatabase1, &tr);
    st.setSql(IstruzioneDescrizioniClienteFattura(QStringLiteral("RIGHE")));
    const QString piano = st.plan();
    // Two checks, because the index could be named for one part of the plan while another part
    // still reads the table in full: NATURAL after the alias AC is how the engine describes a scan
    // of all its rows.
    EXPECT_TRUE(piano.contains(QStringLiteral("ANAMAGCLIENTI_CLIENTE"))) << piano.toStdString();
    EXPECT_FALSE(piano.contains(QStringLiteral("AC NATURAL"))) << piano.toStdString();
    tr.rollback();
    EXPECT_TRUE(messaggi.texts().isEmpty()) << messaggi.texts().join(QLatin1Char('|')).toStdString();
}

// A row finds the customer's description the read found for it, as the
// engine compares texts: a code or an extension with trailing blanks on
// either side (the row's or the description's) is the same code.
TEST_F(RiempimentoFattureTest, UnCodiceConSpaziFinaliTrovaLaDescrizioneCheTrovaIlMotore)
{
    const qint64 id = testataFattura(false);
    sql(QStringLiteral("UPDATE FATTURE SET CODICECLIENTE = '1000' WHERE ID = %1").arg(id));
    // Code and extension of each row, and of the description of its article.
    const char* const casi[][4] = {
        {"ART1 ", "", "ART1", "NULL"},   {"ART2", "", "ART2  ", "NULL"}, {"ART3", "X ", "ART3", "'X'"},
        {"ART4", "X", "ART4", "'X  '"}, {"ART5", "  ", "ART5 ", "NULL"}, {" ART6", "", "ART6", "NULL"},
    };
    // n is both the row number and the number in the two descriptions, "Propria n" and "Cliente
    // n", so the printed list tells for each row which of the two was chosen.
    int n = 0;
    for (const auto& c : casi) {
        ++n;
        rigaFattura(false, id, n, QString::fromLatin1(c[0]), QStringLiteral("Propria %1").arg(n), 1, 10);
        // The extension in the case is plain text and is quoted here, with an empty one written as
        // NULL. The two blanks of the fifth case are not empty: they are stored as blanks and must
        // still match a description whose extension is NULL.
        sql(QStringLiteral("UPDATE RIGHE SET ESTENSIONECODICE = %1 WHERE CODICEFATTURA = %2 AND NRIGA = %3")
                .arg(*c[1] ? QStringLiteral("'%1'").arg(QLatin1String(c[1])) : QStringLiteral("NULL"))
                .arg(id)
                .arg(n));
        // The description's extension is already SQL, either NULL or a quoted text, so it goes in
        // without quotes, unlike the code beside it.
        sql(QStringLiteral("INSERT INTO ANAMAGCLIENTI (CODICE, ESTENSIONE, CLIENTE, DESCRIZIONE1) VALUES ('%1', %2, '1000', 'Cliente %3')")
                .arg(QLatin1String(c[2]), QLatin1String(c[3]))
                .arg(n));
    }
    TStFattureForm& d = dialogo(id);
    ASSERT_TRUE(d.PopolaTabelle());
    // A leading blank is part of the code: the sixth row keeps its own.
    EXPECT_EQ(val(QStringLiteral("SELECT LIST(DESCRIZIONE, '|') FROM (SELECT DESCRIZIONE FROM ST_FT_R WHERE CODICESESSIONE = %1 "
                                 "AND DESCRIZIONE <> ' ' ORDER BY NPAGINA, NRIGA)").arg(d.CodiceSessione)),
              QStringLiteral("Cliente 1|Cliente 2|Cliente 3|Cliente 4|Cliente 5|Propria 6"));
    EXPECT_TRUE(messaggi.texts().isEmpty()) << messaggi.texts().join(QLatin1Char('|')).toStdString();
}

TEST_F(RiempimentoFattureTest, ImportiIvatiPerUnoVirgolaUno)
{
    // The setting has to be in place before the dialog is built; the assertion on ImportiIvati
    // then separates a setting that was not read from a wrong calculation.
    impostazione(QStringLiteral("StImportiIvatiFATT"), QStringLiteral("1"));
    const qint64 id = fattura(1);
    TStFattureForm& d = dialogo(id);
    ASSERT_TRUE(d.ImportiIvati);
    ASSERT_TRUE(d.PopolaTabelle());
    const QString s = d.CodiceSessione;
    // Quantity 1 at price 10 must become 11 both as price and as amount, and the comparison allows
    // for binary rounding. NRIGA = 1 picks one row because the invoice has a single page.
    EXPECT_NEAR(numero(QStringLiteral("SELECT PREZZOUNITARIO FROM ST_FT_R WHERE NRIGA = 1 AND CODICESESSIONE = ") + s), 11, 1e-9);
    EXPECT_NEAR(numero(QStringLiteral("SELECT IMPORTO FROM ST_FT_R WHERE NRIGA = 1 AND CODICESESSIONE = ") + s), 11, 1e-9);
    // Filler lines keep NULL.
    EXPECT_EQ(val(QStringLiteral("SELECT COUNT(*) FROM ST_FT_R WHERE RIEMPIMENTO = 1 AND IMPORTO IS NOT NULL AND CODICESESSIONE = ") + s),
              QStringLiteral("0"));
}

TEST_F(RiempimentoFattureTest, UnInserimentoFallitoNonLasciaNulla)
{
    // The trigger breaks the insertion of the second line, after the first has already gone in. An
    // error on the very first insertion would not show whether earlier ones are undone.
    sql(QStringLiteral("CREATE EXCEPTION RIGA_ROTTA 'riga rotta'"));
    sql(QStringLiteral("CREATE TRIGGER ST_FT_R_ROTTA FOR ST_FT_R BEFORE INSERT AS BEGIN "
                       "IF (NEW.DESCRIZIONE = 'ROMPI') THEN EXCEPTION RIGA_ROTTA; END"));
    const qint64 id = testataFattura(false);
    rigaFattura(false, id, 1, QStringLiteral("ART1"), QStringLiteral("Buona"), 1, 1);
    rigaFattura(false, id, 2, QStringLiteral("ART1"), QStringLiteral("ROMPI"), 1, 1);
    // A file left by an earlier failure would satisfy the check on its existence, so it is removed
    // before the fill.
    QFile::remove(fileErrore());
    TStFattureForm& d = dialogo(id);
    EXPECT_FALSE(d.PopolaTabelle());
    // The whole list is compared: one message and no more, with the text matched character by
    // character, including its two blanks before "tabella".
    EXPECT_EQ(messaggi.texts(),
              QStringList{QStringLiteral("Errore interno durante il riversamento dei dati nella  tabella temporanea di stampa")});
    EXPECT_TRUE(QFile::exists(fileErrore()));
    QFile f(fileErrore());
    ASSERT_TRUE(f.open(QIODevice::ReadOnly));
    // The log must name the statement that failed, which the message shown to the user does not
    // contain.
    EXPECT_TRUE(QString::fromUtf8(f.readAll()).contains(QLatin1String("INSERT INTO ST_FT_R")));
    // The good first line and the header row must both be gone: the fill is kept whole or not at
    // all.
    EXPECT_EQ(val(QStringLiteral("SELECT COUNT(*) FROM ST_FT_R WHERE CODICESESSIONE = ") + d.CodiceSessione), QStringLiteral("0"));
    EXPECT_EQ(val(QStringLiteral("SELECT COUNT(*) FROM ST_FT_T WHERE CODICESESSIONE = ") + d.CodiceSessione), QStringLiteral("0"));
}

// ---------------------------------------------------------------- header rows

TEST_F(RiempimentoFattureTest, DestinazioneIdemOInteraERate)
{
    // Street and number are stored apart, while the printed address joins them: 'Via Po' and '3'
    // become "Via Po, 3". The destination's address is one field, so it has to be compared with
    // the joined form.
    sql(QStringLiteral("UPDATE CLIENTI SET INDIRIZZO = 'Via Po', NUMEROCIVICO = '3', CAP = '10100', CITTA = 'Torino', "
                       "PROVINCIA = 'TO' WHERE CODICE = '1000'"));
    // `destinazione` is the SET part of an UPDATE on the invoice, and the other two are the
    // expected name and address of the destination. "null" stands for a NULL column: when the name
    // is IDEM the address is left empty.
    struct Caso {
        const char* destinazione;
        const char* ragSocDest;
        const char* indirizzoDest;
    };
    const Caso casi[] = {
        {"RAGSOCDEST = NULL", "IDEM", "null"},
        {"RAGSOCDEST = 'Rossi Spa', INDIRIZZODEST = 'Via Po, 3', CAPDEST = '10100', CITTADEST = 'Torino', PROVINCIADEST = 'TO'",
         "IDEM", "null"},
        // A country on one side only: printed whole.
        {"RAGSOCDEST = 'Rossi Spa', INDIRIZZODEST = 'Via Po, 3', CAPDEST = '10100', CITTADEST = 'Torino', PROVINCIADEST = 'TO', "
         "NAZIONEDEST = 'IT'",
         "Rossi Spa", "Via Po, 3"},
        // The address without its number is another address.
        {"RAGSOCDEST = 'Rossi Spa', INDIRIZZODEST = 'Via Po', CAPDEST = '10100', CITTADEST = 'Torino', PROVINCIADEST = 'TO'",
         "Rossi Spa", "Via Po"},
    };
    for (const Caso& c : casi) {
        SCOPED_TRACE(c.destinazione);
        const qint64 id = testataFattura(false);
        sql(QStringLiteral("UPDATE FATTURE SET %1 WHERE ID = %2").arg(QString::fromLatin1(c.destinazione)).arg(id));
        TStFattureForm& d = dialogo(id);
        ASSERT_TRUE(d.PopolaTabelle());
        EXPECT_EQ(campoT(d, QStringLiteral("RAGSOCDEST")), QString::fromLatin1(c.ragSocDest));
        EXPECT_EQ(campoT(d, QStringLiteral("COALESCE(INDIRIZZODEST, 'null')")), QString::fromLatin1(c.indirizzoDest));
        // The customer's own address is printed in every case, whether or not the destination
        // repeats it.
        EXPECT_EQ(campoT(d, QStringLiteral("INDIRIZZO")), QStringLiteral("Via Po, 3"));
    }
}

TEST_F(RiempimentoFattureTest, RateProprieFinoACinque)
{
    // Makes sure that the setting written in SetUp is in force: with another value the instalments
    // would not be looked for in SCADCLI, the table filled below.
    ASSERT_EQ(val(QStringLiteral("SELECT TESTO FROM TABX WHERE NOME = 'ModoContabScad'")), QStringLiteral("1"));
    // Six instalments are more than the five the header has room for; three leave the last columns
    // empty.
    for (int rate : {6, 3}) {
        SCOPED_TRACE(rate);
        const QString numeroFt = QStringLiteral("000%1").arg(rate);
        // The instalments carry the document's date, number and series but no invoice ID. Each
        // invoice therefore gets a number of its own, 0006 and then 0003, so that the second does
        // not pick up the six of the first.
        const qint64 id = testataFattura(false, numeroFt, QDate(2024, 7, 1));
        sql(QStringLiteral("UPDATE FATTURE SET LINEA = 'FT1' WHERE ID = %1").arg(id));
        // Odd instalments fall due on 31 July and even ones on 31 August, two months that both
        // have a 31st. The amount is the instalment's number followed by .5, so the second is 2.5,
        // the value looked for below.
        for (int k = 1; k <= rate; ++k)
            sql(QStringLiteral("INSERT INTO SCADCLI (CODICEINTERNO, DATADOCUMENTO, NUMERODOCUMENTO, LINEADOCUMENTO, NUMERORATA, "
                               "DATASCADENZA, IMPORTORATA) VALUES (GEN_ID(CODICEINTERNOSCADCLICOUNTER, 1), '2024-07-01', "
                               "'%1', 'FT1', %2, '2024-%3-31', %2.5)")
                    .arg(numeroFt)
                    .arg(k)
                    .arg(k % 2 ? QStringLiteral("07") : QStringLiteral("08")));
        TStFattureForm& d = dialogo(id);
        ASSERT_TRUE(d.PopolaTabelle());
        EXPECT_EQ(campoT(d, QStringLiteral("DATASCADENZA1")), QStringLiteral("31/07/2024"));
        EXPECT_DOUBLE_EQ(numero(QStringLiteral("SELECT IMPORTOSCAD2 FROM ST_FT_T WHERE CODICESESSIONE = ") + d.CodiceSessione), 2.5);
        // Fourth date and fifth amount in one text: with three instalments both must be NULL. With
        // six, the check asks that they are not both missing.
        const QString quarta = campoT(d, QStringLiteral("COALESCE(DATASCADENZA4, 'null') || COALESCE(IMPORTOSCAD5, 'null')"));
        if (rate == 3) EXPECT_EQ(quarta, QStringLiteral("nullnull"));
        else EXPECT_NE(quarta, QStringLiteral("nullnull"));
    }
    EXPECT_TRUE(messaggi.texts().isEmpty()) << messaggi.texts().join(QLatin1Char('|')).toStdString();
}

TEST_F(RiempimentoFattureTest, RateDellaContabilitaEsterna)
{
    // An update, not an insertion, because SetUp has already written the setting as '1'. It comes
    // before the first dialog is built.
    sql(QStringLiteral("UPDATE TABX SET TESTO = '0' WHERE NOME = 'ModoContabScad'"));
    ASSERT_TRUE(inst.copyTestLibrary(QStringLiteral("VelmoPX.so")));
    // Held loaded: the answers set here and its record of the last call
    // outlive the fill's own loading and freeing.
    plat::SiblingLibrary px;
    ASSERT_TRUE(px.load(QStringLiteral("VelmoPX.dll"))) << px.errorText().toStdString();
    // Both functions live in the loaded library, so the pointers are good for as long as px holds
    // it. They are tested together before the first call, since calling a null one would crash the
    // test.
    const auto imposta = px.function<void (*)(int, const char*, const char*, const char*, int)>("VelmoPXImpostaRate");
    const auto ultima = px.function<const char* (*)()>("VelmoPXUltimaChiamata");
    ASSERT_TRUE(imposta && ultima);
    // `date` and `importi` are lists separated by semicolons, one item for each instalment, handed
    // to the library as they stand. Amounts are written the Italian way, so "12,50" must be stored
    // as 12.5, while a date is printed as the text it is, even "fine mese" or "1/9".
    struct Caso {
        int rate;
        const char* date;
        const char* importi;
        bool guasto;
        const char* data1;    // DATASCADENZA1, DATASCADENZA3, DATASCADENZA4 and IMPORTOSCAD5 joined
        double importo1;      // -1: NULL
        const char* ultimaChiamata;  // after the user, the invoice ID and the series
    };
    const Caso casi[] = {
        // Six instalments: five printed, the library's texts as they come.
        {6, "31/07/2024;31/08/2024;fine mese;30/10/2024;30/11/2024;31/12/2024", "12,50;7;1.000,5;;3;9", false,
         "31/07/2024|fine mese|30/10/2024|3.0000", 12.5, "Importo|5|0"},
        {3, "31/07/2024;31/08/2024;1/9", "1;2;3", false, "31/07/2024|1/9|null|null", 1, "Importo|3|0"},
        // The library fails: its message, the fill goes on without instalments.
        {4, "31/07/2024", "1", true, "null|null|null|null", -1, ""},
    };
    for (const Caso& c : casi) {
        SCOPED_TRACE(c.rate);
        // The answers must be set before the fill, which is what asks for them. The messages are
        // then cleared so that the counts below regard this case alone.
        imposta(c.rate, c.date, c.importi, "0", c.guasto ? 1 : 0);
        messaggi.clear();
        const qint64 id = testataFattura(false);
        sql(QStringLiteral("UPDATE FATTURE SET LINEA = 'FT1' WHERE ID = %1").arg(id));
        TStFattureForm& d = dialogo(id);
        // The fill succeeds in the failing case too: the missing instalments cost a message, not
        // the print.
        ASSERT_TRUE(d.PopolaTabelle());
        EXPECT_EQ(campoT(d, QStringLiteral("COALESCE(DATASCADENZA1, 'null') || '|' || COALESCE(DATASCADENZA3, 'null') || '|' || "
                                           "COALESCE(DATASCADENZA4, 'null') || '|' || COALESCE(IMPORTOSCAD5, 'null')")),
                  QString::fromLatin1(c.data1));
        EXPECT_DOUBLE_EQ(numero(QStringLiteral("SELECT COALESCE(IMPORTOSCAD1, -1) FROM ST_FT_T WHERE CODICESESSIONE = ") +
                                d.CodiceSessione),
                         c.importo1);
        if (c.guasto) {
            ASSERT_EQ(messaggi.texts().size(), 1);
            EXPECT_TRUE(messaggi.texts().front().startsWith(QStringLiteral("Errore nell'accesso alla DLL esterna per la decodifica "
                                                                           "scadenze:\n")))
                << messaggi.texts().front().toStdString();
        } else {
            EXPECT_TRUE(messaggi.texts().isEmpty()) << messaggi.texts().join(QLatin1Char('|')).toStdString();
            // The last question is the last instalment printed, never the sixth.
            const QStringList parti = QString::fromUtf8(ultima()).split(QLatin1Char('|'));
            // The record has six parts, indexed up to 5 below. The second is the user and is not
            // compared; the first, fifth and sixth are joined again and must read, for six
            // instalments, "Importo|5|0".
            ASSERT_EQ(parti.size(), 6);
            EXPECT_EQ(parti[2], QString::number(id));
            EXPECT_EQ(parti[3], QStringLiteral("FT1"));
            EXPECT_EQ(QStringList({parti[0], parti[4], parti[5]}).join(QLatin1Char('|')), QString::fromLatin1(c.ultimaChiamata));
        }
    }
}

// ---------------------------------------------------------------- KELV2012

TEST_F(RiempimentoFattureTest, Kelv2012PrezziETaglie)
{
    // Two rows of the same article, price and transport note, differing in extension, and a text
    // row without an article.
    const qint64 id = testataFattura(false);
    rigaFattura(false, id, 1, QStringLiteral("K1"), QStringLiteral("Scarpa"), 2, 10);
    rigaFattura(false, id, 2, QStringLiteral("K1"), QStringLiteral("Scarpa"), 3, 10);
    rigaFattura(false, id, 3, QString(), QStringLiteral("Testo"), 0, 0);
    sql(QStringLiteral("UPDATE RIGHE SET ESTENSIONECODICE = '38', RIFDDT = 7 WHERE CODICEFATTURA = %1 AND NRIGA = 1").arg(id));
    sql(QStringLiteral("UPDATE RIGHE SET ESTENSIONECODICE = '39', RIFDDT = 7 WHERE CODICEFATTURA = %1 AND NRIGA = 2").arg(id));
    {
        TStFattureForm& d = dialogo(id);
        // Set on the built dialog and before the fill, which reads it to choose how the rows are
        // gathered.
        d.ModelloPersonalizzazione = QStringLiteral("KELV2012");
        ASSERT_TRUE(d.PopolaTabelle());
        EXPECT_EQ(righeSessione(d).mid(0, 2), (QStringList{QStringLiteral("1/1:1:0::Scarpa"), QStringLiteral("1/2:2:0::Testo")}));
        EXPECT_DOUBLE_EQ(numero(QStringLiteral("SELECT QUANTITA FROM ST_FT_R WHERE NRIGA = 1 AND CODICESESSIONE = ") + d.CodiceSessione), 5);
        EXPECT_DOUBLE_EQ(numero(QStringLiteral("SELECT IMPORTO FROM ST_FT_R WHERE NRIGA = 1 AND CODICESESSIONE = ") + d.CodiceSessione), 50);
        EXPECT_EQ(campoR(d, QStringLiteral("COALESCE(ESTENSIONECODICE, 'null')"), QStringLiteral("NRIGA = 1")), QStringLiteral("null"));
        EXPECT_EQ(campoR(d, QStringLiteral("RIFDDT"), QStringLiteral("NRIGA = 1")), QStringLiteral("7"));
    }
    // Two prices on two notes print.
    sql(QStringLiteral("UPDATE RIGHE SET PREZZOUNITARIO = 11, RIFDDT = 8 WHERE CODICEFATTURA = %1 AND NRIGA = 2").arg(id));
    {
        TStFattureForm& d = dialogo(id);
        d.ModelloPersonalizzazione = QStringLiteral("KELV2012");
        ASSERT_TRUE(d.PopolaTabelle());
        EXPECT_EQ(contaR(d, QStringLiteral("CODICEARTICOLO = 'K1'")), QStringLiteral("2"));
    }
    EXPECT_TRUE(messaggi.texts().isEmpty()) << messaggi.texts().join(QLatin1Char('|')).toStdString();
    // Two prices on one note: the warning, no session.
    sql(QStringLiteral("UPDATE RIGHE SET RIFDDT = 7 WHERE CODICEFATTURA = %1").arg(id));
    // GEN_ID with a step of 0 reads the counter without moving it. The same value after the
    // refused fill means that the prices are checked before a session number is drawn.
    const QString prima = val(QStringLiteral("SELECT GEN_ID(KWELCOUNTER, 0) FROM RDB$DATABASE"));
    TStFattureForm& d = dialogo(id);
    d.ModelloPersonalizzazione = QStringLiteral("KELV2012");
    // Row 1 costs 10 and row 2 costs 11, now on the same note 7. One line could not show both
    // prices, so the fill is refused; with the notes apart, as just before, each row had its own
    // line.
    EXPECT_FALSE(d.PopolaTabelle());
    EXPECT_EQ(messaggi.texts(), QStringList{QStringLiteral("Attenzione: è attiva la funzionalità di sintesi ma a parità di product "
                                                           "code sono presenti prezzi differenti")});
    EXPECT_EQ(val(QStringLiteral("SELECT GEN_ID(KWELCOUNTER, 0) FROM RDB$DATABASE")), prima);
}

// ---------------------------------------------------------------- ZEPPOLINAKS

class ZeppolinaFattureTest : public RiempimentoFattureTest {
protected:
    // An order of ours (no customer reference) with the number given, one
    // movement of it, a note row on that movement and an invoice row of
    // the note on the same stock movement.
    void rigaDaOrdine(qint64 fattura, qint64 nota, int nriga, const QString& numeroOrdine, const QString& articolo,
                      double quantita, double prezzo)
    {
        const qint64 ordc = ordine(QStringLiteral("ORD"), numeroOrdine);
        // One ID serves as order movement and stock movement, taken from the row number: row 3
        // gives 300. A row number can therefore be used once in a test, even across different
        // orders or notes.
        const int mov = nriga * 100;
        sql(QStringLiteral("INSERT INTO MOVORD (ID, CAUSALE, CODICECLIENTE, RIFIDDOC, RIFLINEADOC, RIFNUMDOC, RIFDATADOC, "
                           "QUANTITAORDINATA, QUANTITAEVASA) VALUES (%1, 'ORC', '1000', %2, 'ORD', '%3', '2024-07-01', 5, 0)")
                .arg(mov)
                .arg(ordc)
                .arg(numeroOrdine));
        riga(false, nota, nriga, articolo, QStringLiteral("r"), quantita, prezzo);
        sql(QStringLiteral("UPDATE RIGHEDDT SET RIFMOVMAG = %1, RIFMOVORD = %1 WHERE CODICEDOCUMENTO = %2 AND NRIGA = %3")
                .arg(mov)
                .arg(nota)
                .arg(nriga));
        rigaFattura(false, fattura, nriga, articolo, QStringLiteral("r"), quantita, prezzo);
        // With this link the invoice row leads to its order: the note and the stock movement find
        // the row of RIGHEDDT, its RIFMOVORD finds the movement in MOVORD, and that one holds the
        // order's ID, number and date.
        sql(QStringLiteral("UPDATE RIGHE SET RIFDDT = %1, RIFMOVMAG = %2 WHERE CODICEFATTURA = %3 AND NRIGA = %4")
                .arg(nota)
                .arg(mov)
                .arg(fattura)
                .arg(nriga));
    }
    // The gathered rows as "line:description:quantity:discount", read one at a time because val
    // gives a single value. This table is keyed by user and not by session, hence the different
    // condition. A NULL quantity shows as nothing, as on headings and blank lines, and a NULL
    // discount as "null".
    QStringList sintesi()
    {
        QStringList l;
        const int n = val(QStringLiteral("SELECT COUNT(*) FROM ST_FT_R_ZEPPOLINAKS WHERE UTENTE = %1").arg(utente)).toInt();
        for (int k = 1; k <= n; ++k)
            l << val(QStringLiteral("SELECT NRIGA || ':' || COALESCE(DESCRIZIONE, '') || ':' || COALESCE(QUANTITA, '') || ':' || "
                                    "COALESCE(SCONTO, 'null') FROM ST_FT_R_ZEPPOLINAKS WHERE UTENTE = %1 ORDER BY NRIGA ROWS %2 TO %2")
                         .arg(utente)
                         .arg(k));
        return l;
    }
};

TEST_F(ZeppolinaFattureTest, SenzaNoteLeRigheRestanoComeSono)
{
    const qint64 id = testataFattura(false);
    // Row numbers with gaps, 5 and 9, must come out as 1 and 2. Without a note to lead to an order
    // there is no heading, and the descriptions are kept.
    rigaFattura(false, id, 5, QStringLiteral("ART1"), QStringLiteral("Uno"), 2, 3);
    rigaFattura(false, id, 9, QString(), QStringLiteral("Due"), 1, 1);
    TStFattureForm& d = dialogo(id);
    d.ModelloPersonalizzazione = QStringLiteral("ZEPPOLINAKS");
    ASSERT_TRUE(d.PopolaTabelle());
    EXPECT_EQ(sintesi(), (QStringList{QStringLiteral("1:Uno:2.00:null"), QStringLiteral("2:Due:1.00:null")}));
    EXPECT_EQ(righeSessione(d).mid(0, 2), (QStringList{QStringLiteral("1/1:1:0::Uno"), QStringLiteral("1/2:2:0::Due")}));
    EXPECT_TRUE(messaggi.texts().isEmpty()) << messaggi.texts().join(QLatin1Char('|')).toStdString();
}

TEST_F(ZeppolinaFattureTest, DueOrdiniDiUnaNota)
{
    const qint64 id = testataFattura(false);
    // The class name is needed: inside its own initializer the new variable `nota` already hides
    // the method of the same name.
    const qint64 nota = ArchivioNote::nota(false, QStringLiteral("4"));
    rigaDaOrdine(id, nota, 1, QStringLiteral("0011"), QStringLiteral("A07"), 2, 5);
    rigaDaOrdine(id, nota, 2, QStringLiteral("0011"), QStringLiteral("A07"), 3, 5);
    rigaDaOrdine(id, nota, 3, QStringLiteral("002222222222"), QStringLiteral("B01"), 1, 4);
    TStFattureForm& d = dialogo(id);
    d.ModelloPersonalizzazione = QStringLiteral("ZEPPOLINAKS");
    ASSERT_TRUE(d.PopolaTabelle()) << messaggi.texts().join(QLatin1Char('|')).toStdString();
    // Rows 1 and 2 share order number and article, so they print as one line of 2 + 3 = 5 under
    // one heading. A blank line parts them from the second order. The last heading is 23
    // characters of text, 12 of number, 5 for " del " and 10 of date, which is 50.
    EXPECT_EQ(sintesi(), (QStringList{QStringLiteral("1:Rif.to a Ordine Numero 0011 del 01/07/2024::null"),
                                      QStringLiteral("2:Tomaie in pelle tagliate articolo A07:5.00:null"),
                                      QStringLiteral("3:::null"),
                                      // the widest heading an order number gives: 50 characters
                                      QStringLiteral("4:Rif.to a Ordine Numero 002222222222 del 01/07/2024::null"),
                                      QStringLiteral("5:Tomaie in pelle tagliate articolo B01:1.00:null")}));
}

TEST_F(ZeppolinaFattureTest, UnIntestazioneOltreCinquantaEDTagliata)
{
    const qint64 id = testataFattura(false);
    const qint64 nota = ArchivioNote::nota(false, QStringLiteral("5"));
    rigaDaOrdine(id, nota, 1, QStringLiteral("0031"), QStringLiteral("C09"), 2, 5);
    // The customer's own reference: 20 characters of its number printed,
    // the heading then cut at 50.
    sql(QStringLiteral("UPDATE ORDC SET NUMEROORDINECLI = 'ABCDEFGHIJKLMNOPQRSTUVWXYZ', DATAORDINECLI = '2024-06-15'"));
    TStFattureForm& d = dialogo(id);
    d.ModelloPersonalizzazione = QStringLiteral("ZEPPOLINAKS");
    ASSERT_TRUE(d.PopolaTabelle()) << messaggi.texts().join(QLatin1Char('|')).toStdString();
    // 23 characters of text, 20 of the number and 5 for " del " make 48, so two characters of the
    // date 15/06/2024 remain: "15". The customer's number and date take the place of our 0031 and
    // its date.
    EXPECT_EQ(sintesi(), (QStringList{QStringLiteral("1:Rif.to a Ordine Numero ABCDEFGHIJKLMNOPQRST del 15::null"),
                                      QStringLiteral("2:Tomaie in pelle tagliate articolo C09:2.00:null")}));
}

// ---------------------------------------------------------------- kits

class DistinteFattureTest : public RiempimentoFattureTest {
protected:
    void SetUp() override
    {
        // The base class comes first, because it prepares the archive that the following
        // statements write to.
        RiempimentoFattureTest::SetUp();
        sql(QStringLiteral("INSERT INTO ANAMAG (ID, CODICE, ESTENSIONE, DESCRIZIONE1, UDM, CODIVA) VALUES "
                           "(GEN_ID(IDANAMAGCOUNTER, 1), 'TAVOLO', 'A01', 'Tavolo quadrato', 'NR', 22)"));
        impostazione(QStringLiteral("StampaDistinteDDT"), QStringLiteral("1"));
        // modulo() builds the data module on this first call, after the setting has been written.
        // The dialogs of the test share that module, so the switch holds for all of them until
        // TearDown releases it.
        modulo()->AbilitaTagSpecialiDistinte = true;
    }
    // The description that marks the head of a kit: three asterisks, the code padded with blanks
    // to 15, an asterisk, the extension, three asterisks and the quantity. For 3 it is
    // "***TAVOLO", nine blanks, "*A01***3". A row whose description is just "***" closes the kit.
    static QString testa(const QString& quantita)
    {
        return QStringLiteral("***") + QStringLiteral("TAVOLO").leftJustified(15) + QStringLiteral("*A01***") + quantita;
    }
};

TEST_F(DistinteFattureTest, Brivon2019)
{
    impostazione(QStringLiteral("StdFtBrivon2019"), QStringLiteral("1"));
    const qint64 id = testataFattura(false);
    rigaFattura(false, id, 1, QStringLiteral("TAVOLO"), testa(QStringLiteral("3")), 3, 0);
    rigaFattura(false, id, 2, QStringLiteral("GAMBA"), QStringLiteral("Gamba"), 6, 10);
    rigaFattura(false, id, 3, QStringLiteral("PIANO"), QStringLiteral("Piano"), 3, 10);
    rigaFattura(false, id, 4, QString(), QStringLiteral("***"), 0, 0);
    // VAT and discount go on the components, not on the head or the closing row. The amounts below
    // are written by hand: 48 + 32 = 80 after the 20% discount, so 100 before it. Quantity times
    // price would give 60 + 30 = 90, so the totals expected further down show that the amounts are
    // what is added up.
    sql(QStringLiteral("UPDATE RIGHE SET CODIVA = 22, SCONTO = 20 WHERE CODICEFATTURA = %1 AND NRIGA IN (2, 3)").arg(id));
    sql(QStringLiteral("UPDATE RIGHE SET IMPORTO = 48 WHERE CODICEFATTURA = %1 AND NRIGA = 2").arg(id));
    sql(QStringLiteral("UPDATE RIGHE SET IMPORTO = 32 WHERE CODICEFATTURA = %1 AND NRIGA = 3").arg(id));
    sql(QStringLiteral("UPDATE RIGHE SET RIFDDT = 9 WHERE CODICEFATTURA = %1 AND NRIGA = 1").arg(id));
    TStFattureForm& d = dialogo(id);
    ASSERT_TRUE(d.StdFtBrivon2019);
    ASSERT_TRUE(d.PopolaTabelle()) << messaggi.texts().join(QLatin1Char('|')).toStdString();
    // Four rows become six lines. The head takes the article's own description and its 3 pieces,
    // each component shows its quantity for one piece, 6 / 3 = 2 and 3 / 3 = 1, and the closing
    // row turns into three lines of totals.
    EXPECT_EQ(righeSessione(d).mid(0, 6),
              (QStringList{QStringLiteral("1/1:1:0::Tavolo quadrato PZ: 3"), QStringLiteral("1/2:2:0::2 Gamba"),
                           QStringLiteral("1/3:3:0::1 Piano"), QStringLiteral("1/4:4:0::VALORE COMPONENTI CON IVA 22%"),
                           QStringLiteral("1/5:5:0::TOTALE IMPONIBILE DA SCONTARE: 100,00"),
                           QStringLiteral("1/6:6:0::TOTALE IMPONIBILE DEL PRODOTTO: 80,00")}));
    const QString s = d.CodiceSessione;
    auto riga = [&](int n, const char* colonne) {
        return val(QStringLiteral("SELECT %1 FROM ST_FT_R WHERE NRIGA = %2 AND CODICESESSIONE = %3").arg(QLatin1String(colonne)).arg(n).arg(s));
    };
    const char* valori = "COALESCE(QUANTITA, 'null') || ':' || COALESCE(PREZZOUNITARIO, 'null') || ':' || COALESCE(IMPORTO, 'null')";
    EXPECT_EQ(riga(1, valori), QStringLiteral("null:null:null"));
    EXPECT_EQ(riga(2, valori), QStringLiteral("6.0000:0.000000:0.0000"));
    EXPECT_EQ(riga(4, valori), QStringLiteral("1.0000:80.000000:80.0000"));
    // Every line of the kit carries its head's transport note.
    EXPECT_EQ(val(QStringLiteral("SELECT COUNT(*) FROM ST_FT_R WHERE RIFDDT = 9 AND CODICESESSIONE = ") + s), QStringLiteral("6"));
}

TEST_F(DistinteFattureTest, SenzaKitOttoRigheOttoAPagina)
{
    // The customer's own code and description for ART1. They have to reach the printed lines with
    // the kits switched on too, although this invoice contains no kit.
    sql(QStringLiteral("INSERT INTO TRANSCAD (CODICECLIENTE, CODICEARTICOLO, CODICEARTICOLOALT, DESCRIZIONEALT, APPLICASOLOCONSCONTI) "
                       "VALUES ('1000', 'ART1', 'C-1', 'Del cliente', '0')"));
    const qint64 id = fattura(8);
    sql(QStringLiteral("UPDATE RIGHE SET RIFDDT = 7 WHERE CODICEFATTURA = %1").arg(id));
    TStFattureForm& d = dialogo(id, 8);
    ASSERT_TRUE(d.PopolaTabelle()) << messaggi.texts().join(QLatin1Char('|')).toStdString();
    EXPECT_EQ(d.TotRighe, 8);
    EXPECT_EQ(d.TotPagine, 1);
    EXPECT_EQ(d.RigheRiempimento, 0);
    EXPECT_EQ(std::make_pair(d.PaginaCorrente, d.RigaCorrente), std::make_pair(2, 1));
    const QString s = d.CodiceSessione;
    EXPECT_EQ(contaR(d, QStringLiteral("NPAGINA = 1 AND CODICEARTICOLO = 'C-1' AND DESCRIZIONE = 'Del cliente' AND RIFDDT = 7")),
              QStringLiteral("8"));
    EXPECT_EQ(val(QStringLiteral("SELECT COUNT(*) FROM ST_FT_R WHERE CODICESESSIONE = ") + s), QStringLiteral("8"));
    EXPECT_EQ(val(QStringLiteral("SELECT COUNT(*) FROM ST_FT_T WHERE CODICESESSIONE = ") + s), QStringLiteral("1"));
}

TEST_F(DistinteFattureTest, UnaFatturaDAcquistoNonPortaRifDDT)
{
    const qint64 id = testataFattura(true);
    // A kit of one piece, so the component's 4 stays 4 for each piece: "4 Gamba". The closing row
    // prints the components' total for the VAT rate, 4 x 5 = 20,00, and the row after it is
    // outside the kit and keeps its description.
    rigaFattura(true, id, 1, QStringLiteral("TAVOLO"), testa(QStringLiteral("1")), 1, 0);
    rigaFattura(true, id, 2, QStringLiteral("ART1"), QStringLiteral("Gamba"), 4, 5);
    rigaFattura(true, id, 3, QString(), QStringLiteral("***"), 0, 0);
    rigaFattura(true, id, 4, QStringLiteral("ART1"), QStringLiteral("Sciolta"), 1, 1);
    TStFattureForm& d = dialogo(id, 8, true);
    ASSERT_TRUE(d.PopolaTabelle()) << messaggi.texts().join(QLatin1Char('|')).toStdString();
    EXPECT_EQ(righeSessione(d).mid(0, 4), (QStringList{QStringLiteral("1/1:1:0::Tavolo quadrato"), QStringLiteral("1/2:2:0::4 Gamba"),
                                                       QStringLiteral("1/3:3:0::Tot.Imp. Iva 22%      20,00"),
                                                       QStringLiteral("1/4:4:0::Sciolta")}));
    // The count covers the filler lines too: on a purchase invoice no line of the session carries
    // a transport note.
    EXPECT_EQ(contaR(d, QStringLiteral("RIFDDT IS NOT NULL")), QStringLiteral("0"));
}
