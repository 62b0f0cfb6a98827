// The validity checks of an invoice's stored rows, each switched on alone
// and all together, on sales and purchase invoices, and the warning that
// asks whether to go on.
#include <gtest/gtest.h>

#include "documents/core/controlli/ControlliRigheDocumento.h"
#include "documents/invoices/rows/ControlliRigheFatture.h"
#include "documents/invoices/rows/tests/RigheFattureProva.h"
#include "platform/ui/Form.h"

#include <functional>
#include <vector>

using namespace warf;

namespace {

// The expected messages hold accented letters, so they are decoded as UTF-8; read as Latin-1,
// "quantità" would not match.
QString q(const char* s) { return QString::fromUtf8(s); }

// Starts from the invoice fixture, adds two articles that each name a linked article, and sets the
// eight ControlloTestoDoc settings to off, so that a test turns on just the checks it is about.
class ControlliRigheFatture : public testing_support::RigheFattureProva {
protected:
    // An invoice of the mode whose rows fail every check: an unknown
    // article, an article without quantity (and a price), a quantity
    // without price, a price without VAT code, prices without agent and
    // commission, a linked article at another quantity and one missing.
    qint64 fatturaCheFallisce(bool acquisto)
    {
        const qint64 id = testataFattura(acquisto);
        // The numbers after the description are quantity and price, then the VAT code where it is
        // given. Row 2 has quantity 0 and price 5, so it serves both the check on articles and the
        // one on prices without quantity; row 4 passes VAT code 0 explicitly.
        rigaFattura(acquisto, id, 1, QStringLiteral("NOART"), QStringLiteral("Inesistente"), 1, 10);
        rigaFattura(acquisto, id, 2, QStringLiteral("ART1"), QStringLiteral("Senza quantità"), 0, 5);
        rigaFattura(acquisto, id, 3, QString(), QStringLiteral("Senza prezzo"), 2, 0);
        rigaFattura(acquisto, id, 4, QString(), QStringLiteral("Senza IVA"), 1, 7, 0);
        // KIT1 is linked to ART1, which row 2 carries at quantity 0 against the 3 asked for here,
        // hence the difference. KIT2 is linked to ART9, which none of the rows has, hence the
        // missing article.
        rigaFattura(acquisto, id, 5, QStringLiteral("KIT1"), QStringLiteral("Collegato diverso"), 3, 1);
        rigaFattura(acquisto, id, 6, QStringLiteral("KIT2"), QStringLiteral("Collegato mancante"), 1, 1);
        const QString righe = acquisto ? QStringLiteral("RIGHEFATTURECAR") : QStringLiteral("RIGHE");
        // The two kits are registered under extensions A and B, so their rows must carry the same
        // extension to be matched with the register; the expected messages name it too.
        sql(QStringLiteral("UPDATE %1 SET ESTENSIONECODICE = 'A' WHERE CODICEFATTURA = %2 AND NRIGA = 5").arg(righe).arg(id));
        sql(QStringLiteral("UPDATE %1 SET ESTENSIONECODICE = 'B' WHERE CODICEFATTURA = %2 AND NRIGA = 6").arg(righe).arg(id));
        return id;
    }
    void SetUp() override
    {
        // The base set-up runs first, because the articles and settings added below go into the
        // archive it prepares.
        RigheFattureProva::SetUp();
        articolo(QStringLiteral("KIT1"), QStringLiteral("A"), QStringLiteral("CODICEARTCOLL"), QStringLiteral("'ART1'"));
        articolo(QStringLiteral("KIT2"), QStringLiteral("B"), QStringLiteral("CODICEARTCOLL"), QStringLiteral("'ART9'"));
        for (int n = 1; n <= 8; ++n) impostazione(QStringLiteral("ControlloTestoDoc%1").arg(n), QStringLiteral("0"));
    }
    // Only the checks listed are on.
    void accesi(std::initializer_list<int> controlli)
    {
        // Everything goes off before the listed checks go on, so calls do not add up: after
        // accesi({1}) and then accesi({2}), only check 2 is on.
        sql(QStringLiteral("UPDATE TABX SET TESTO = '0' WHERE NOME STARTING WITH 'ControlloTestoDoc'"));
        for (int n : controlli)
            sql(QStringLiteral("UPDATE TABX SET TESTO = '1' WHERE NOME = 'ControlloTestoDoc%1'").arg(n));
        // The settings were changed straight in the table, so they are read again here; otherwise
        // a check could still go by values read earlier.
        modulo();
        rileggiImpostazioni();
    }
    // The kind must match the invoice behind the id: sales and purchase rows sit in different
    // tables, and the policy decides which of them is read.
    QString problemi(bool acquisto, qint64 id)
    {
        return ProblemiTestoDocumento((*slot)->IBDatabase1, *dm, PoliticaControlliFatture(acquisto), id);
    }
};

// Indexed by check number minus one, in the order the report prints them. The last entry has no
// comma between its two literals, so they join into the two lines of check 8, with the missing
// article before the differing quantity even though KIT2's row comes after KIT1's.
const char* const kRighe[] = {
    "- Inseriti degli articoli inesistenti\r\n",
    "- Inseriti degli articoli senza quantità\r\n",
    "- Inseriti dei prezzi senza quantità\r\n",
    "- Inserite delle quantità senza prezzi\r\n",
    "- Inseriti dei prezzi senza codici IVA\r\n",
    "- Inseriti dei prezzi senza agente\r\n",
    "- Inseriti dei prezzi senza percentuale provvigione\r\n",
    "- Mancano gli articoli collegati a: \"KIT2 B\"\r\n"
    "- Differenza di quantità negli articoli collegati a: \"KIT1 A\"\r\n",
};

TEST_F(ControlliRigheFatture, EachCheckGivesItsLineAndPurchasesSkipAgentAndCommission)
{
    // Both invoices are made once and used for all the settings below, since the checks are run on
    // stored rows and change just with the switches.
    const qint64 vendita = fatturaCheFallisce(false), acquisto = fatturaCheFallisce(true);
    for (int n = 1; n <= 8; ++n) {
        SCOPED_TRACE(n);
        accesi({n});
        EXPECT_EQ(problemi(false, vendita), q(kRighe[n - 1]));
        // Checks 6 and 7 must stay silent on a purchase even when switched on, although its rows
        // have neither agent nor commission.
        EXPECT_EQ(problemi(true, acquisto), n == 6 || n == 7 ? QString() : q(kRighe[n - 1]));
    }
    // With all eight on, the report must be the single lines put one after the other in check
    // order, with nothing between them.
    accesi({1, 2, 3, 4, 5, 6, 7, 8});
    QString tutte, senzaAgenti;
    for (int n = 1; n <= 8; ++n) {
        tutte += q(kRighe[n - 1]);
        if (n != 6 && n != 7) senzaAgenti += q(kRighe[n - 1]);
    }
    EXPECT_EQ(problemi(false, vendita), tutte);
    EXPECT_EQ(problemi(true, acquisto), senzaAgenti);

    // A zero price is no price, and a row with all it needs fails nothing.
    const qint64 pulita = testataFattura(false);
    // A row of pure description: quantity, price and VAT code are 0, and none of the checks may
    // take it for an incomplete article row.
    rigaFattura(false, pulita, 1, QString(), QStringLiteral("Testo"), 0, 0, 0);
    sql(QStringLiteral("INSERT INTO AGENTI (CODICE, DESCRIZIONE) VALUES ('A1', 'Agente uno')"));
    rigaFattura(false, pulita, 2, QStringLiteral("ART1"), QStringLiteral("Completa"), 1, 10);
    // The update names no row number, so the description row gets the agent and commission as
    // well.
    sql(QStringLiteral("UPDATE RIGHE SET AGENTE = 'A1', PERCPROVVIGIONE = 5 WHERE CODICEFATTURA = %1").arg(pulita));
    EXPECT_EQ(problemi(false, pulita), QString());
}

// The read of the rows with their linked articles tells the checks' seven
// conditions from each row's own columns: row by row as the engine tells
// them in the read of the checks alone (texts compared without their
// trailing blanks, a null number as 0, a price or quantity present when
// not null or, as the invoices count them, when not 0), case by case.
TEST_F(ControlliRigheFatture, TheRowsReadWithTheLinkedArticlesTellsTheConditionsAsTheEngine)
{
    // One stored row and the checks it must fail. The columns are kept as SQL text so that a case
    // can give NULL, an empty string or trailing blanks exactly as the table will hold them.
    struct Caso {
        const char* nome;
        // The row's columns as SQL literals: code, quantity, price, VAT
        // code, agent, commission.
        const char *codice, *quantita, *prezzo, *iva, *agente, *provvigione;
        const char* falliti;   // the checks failed, as the invoices count presence
    };
    // Some cases traced: a code of three blanks counts as no code, so quantity 0 with price 10
    // fails check 3 but neither 1 nor 2. NOART with a null quantity and price 10 fails 1, 2 and 3
    // together. Without a price only check 4 speaks, and VAT code, agent and commission are not
    // asked for. Agent '0  ' counts as none, while ' 0' counts as an agent, because blanks are
    // ignored at the end and not at the start.
    const Caso casi[] = {
        {"a complete row", "'ART1'", "1", "10", "22", "'A1'", "5", ""},
        {"a code of blanks is no code", "'   '", "0", "10", "22", "'A1'", "5", "3"},
        {"a code with a blank before it is no article", "' ART1'", "1", "10", "22", "'A1'", "5", "1"},
        {"blanks after the code still find the article", "'ART1  '", "1", "10", "22", "'A1'", "5", ""},
        {"an unknown article without quantity", "'NOART'", "NULL", "10", "22", "'A1'", "5", "123"},
        {"no price: the agent and commission are not asked", "'ART1'", "2", "NULL", "NULL", "NULL", "NULL", "4"},
        {"a zero price", "'ART1'", "2", "0", "0", "'0'", "0", "4"},
        {"agent 0 with blanks after it", "'ART1'", "1", "10", "22", "'0  '", "5", "6"},
        {"agent 0 with a blank before it", "'ART1'", "1", "10", "22", "' 0'", "5", ""},
        {"agent of blanks", "'ART1'", "1", "10", "22", "'   '", "5", "6"},
        {"agent empty, commission null", "'ART1'", "1", "10", "22", "''", "NULL", "67"},
        {"agent null, VAT code 0", "'ART1'", "1", "10", "0", "NULL", "5", "56"},
        {"a negative price without quantity", "NULL", "0", "-3.5", "22", "'A1'", "0.0001", "3"},
        {"decimals only", "'ART1'", "0.0001", "0.0001", "22", "'A1'", "0.0001", ""},
    };
    accesi({1, 2, 3, 4, 5, 6, 7});
    for (const Caso& c : casi) {
        SCOPED_TRACE(c.nome);
        // A new invoice for each case keeps the rows of the earlier ones out of its report.
        const qint64 id = testataFattura(false);
        sql(QStringLiteral("INSERT INTO RIGHE (CODICEFATTURA, NRIGA, CODICEARTICOLO, DESCRIZIONE, QUANTITA, PREZZOUNITARIO, "
                           "CODIVA, AGENTE, PERCPROVVIGIONE) VALUES (%1, 1, %2, 'Riga', %3, %4, %5, %6, %7)")
                .arg(id)
                .arg(QString::fromLatin1(c.codice), QString::fromLatin1(c.quantita), QString::fromLatin1(c.prezzo),
                     QString::fromLatin1(c.iva), QString::fromLatin1(c.agente), QString::fromLatin1(c.provvigione)));
        QString attese;
        // Each character is a check number turned into an index: '6' minus '1' is 5, the line
        // about the agent. The digits must be in rising order, as the report is.
        for (const char* n = c.falliti; *n; ++n) attese += q(kRighe[*n - '1']);
        // The second turn counts a zero as present, so the expectation written for the invoices'
        // way of counting is not applied to it; there, the two ways of reading are compared just
        // with each other.
        for (const bool diversoDaZero : {true, false}) {
            SCOPED_TRACE(diversoDaZero);
            TPoliticaControlliTesto p = PoliticaControlliFatture(false);
            p.PresenteSeDiversoDaZero = diversoDaZero;
            accesi({1, 2, 3, 4, 5, 6, 7});
            const QString soli = ProblemiTestoDocumento((*slot)->IBDatabase1, *dm, p, id);
            // Adding check 8 brings in the read with the linked articles. That check has no line
            // of its own to give for these rows, so the report must be identical to the one made
            // without it.
            accesi({1, 2, 3, 4, 5, 6, 7, 8});
            EXPECT_EQ(ProblemiTestoDocumento((*slot)->IBDatabase1, *dm, p, id).toStdString(), soli.toStdString());
            if (diversoDaZero) EXPECT_EQ(soli.toStdString(), attese.toStdString());
        }
    }
}

// Rows whose agent is a number (the customer orders' rows) leave the
// conditions to the engine, read with the linked articles as without them:
// a missing agent is told, an agent set is refused by the engine's
// comparison with a text.
TEST_F(ControlliRigheFatture, ANumericAgentLeavesTheConditionsToTheEngine)
{
    // Built by hand instead of taken from the invoices' policy, because the rows tested here are
    // in another table.
    TPoliticaControlliTesto p;
    p.TabellaRighe = QStringLiteral("RIGHEORDC");
    p.FineRiga = QStringLiteral("\r\n");
    // The row is complete except for the agent. Check 5 is on below as well and must say nothing,
    // since the price comes with VAT code 22.
    sql("INSERT INTO RIGHEORDC (CODICEDOCUMENTO, NRIGA, CODICEARTICOLO, DESCRIZIONE, QUANTITAINCIFRE, PREZZOUNITARIO, "
        "CODIVA, AGENTE, PERCPROVVIGIONE) VALUES (77, 1, 'ART1', 'Riga', 1, 10, 22, NULL, 5)");
    // The first turn reads the rows alone, the second with check 8 on and so with the linked
    // articles; both must behave the same.
    for (const bool collegati : {false, true}) {
        SCOPED_TRACE(collegati);
        accesi(collegati ? std::initializer_list<int>{5, 6, 8} : std::initializer_list<int>{5, 6});
        // The agent goes back to null at the start of each turn, because the turn before left it
        // at 3.
        sql("UPDATE RIGHEORDC SET AGENTE = NULL WHERE CODICEDOCUMENTO = 77");
        EXPECT_EQ(ProblemiTestoDocumento((*slot)->IBDatabase1, *dm, p, 77), q(kRighe[5]));
        sql("UPDATE RIGHEORDC SET AGENTE = 3 WHERE CODICEDOCUMENTO = 77");
        EXPECT_THROW(ProblemiTestoDocumento((*slot)->IBDatabase1, *dm, p, 77), plat::DbError);
    }
}

TEST_F(ControlliRigheFatture, TheFrameAsksWhetherToGoOnWhenChecksFail)
{
    const qint64 id = fatturaCheFallisce(false);
    // Row 2 of the failing invoice is enough for both checks: it has an article and a price but
    // quantity 0.
    accesi({2, 3});
    apri(id);
    const QString sid = QString::number(id);
    // With false as second argument the frame reports the failure through its result alone.
    EXPECT_FALSE(frame->ControlliTestoDoc(sid, false));
    EXPECT_TRUE(messaggi.shown().empty()) << "nothing asked without asking";

    // The answer is set before the call, because the question is asked and answered inside it.
    messaggi.answer(plat::mrNo);
    EXPECT_FALSE(frame->ControlliTestoDoc(sid, true));
    // Counted from the start of the test, so it also confirms that the silent call above left no
    // message.
    ASSERT_EQ(messaggi.shown().size(), 1u);
    EXPECT_EQ(messaggi.texts().first(), q("Attenzione. Il testo non supera i controlli di validità:\r\n") + q(kRighe[1]) +
                                            q(kRighe[2]) + QStringLiteral("\r\nProcedere lo stesso?"));
    // The checks still fail here; it is the user's yes that turns the result into true.
    messaggi.answer(plat::mrYes);
    EXPECT_TRUE(frame->ControlliTestoDoc(sid, true));

    accesi({});
    // Drops the two questions asked so far, so the empty list below speaks for the last call
    // alone.
    messaggi.clear();
    EXPECT_TRUE(frame->ControlliTestoDoc(sid, true));
    EXPECT_TRUE(messaggi.shown().empty());
}

// The negative-stock check's totals as the validity checks' read of the
// rows finds them, against the check's own grouped read, case by case: the
// same articles, totals, stock and order, the header's wish alike. With
// every validity check off nothing is read ahead: the check reads on its
// own and still asks.
TEST_F(ControlliRigheFatture, TheValidityReadFindsTheNegativeStockAsTheChecksOwnRead)
{
    sql("UPDATE LINEE SET SEGNALAZIONENEGATIVI = 1 WHERE NOME = 'FT1'");
    for (const char* c : {"N1", "N2", "N3"}) articolo(QString::fromLatin1(c), QString());
    // N3 is put in class ESCL, one of the two named in the setting below, so that a case which
    // leaves classes out has an article to leave out.
    sql("UPDATE ANAMAG SET CLASSIFICAZIONE1 = 'ESCL' WHERE CODICE = 'N3'");
    impostazione(QStringLiteral("Class1EsclSegnalazNeg"), QStringLiteral("ESCL;ALTRA"));
    // A stock row of the warehouse (extension "-": none).
    auto scorta = [this](const char* codice, const char* estensione, const char* quantita, int magazzino = 1) {
        // Null and empty extensions are written as different values, because several cases turn on
        // that difference. Quantities are inserted as text, so a decimal such as 0.3 reaches the
        // archive without passing through a double.
        sql(QStringLiteral("INSERT INTO PROGMAG (ID, MAGAZZINO, IDAPERTURA, CODICE, ESTENSIONE, QUANTITAPRESENTE) VALUES "
                           "(GEN_ID(IDPROGMAGCOUNTER, 1), %1, 0, '%2', %3, %4)")
                .arg(magazzino)
                .arg(QString::fromLatin1(codice),
                     QString::fromLatin1(estensione) == QLatin1String("-") ? QStringLiteral("NULL")
                                                                          : QStringLiteral("'%1'").arg(QString::fromLatin1(estensione)),
                     QString::fromLatin1(quantita)));
    };
    struct Riga {
        const char* codice;
        const char* estensione;   // "-": null
        const char* quantita;
    };
    // The stock is prepared by a function and not held as data, since some cases also register an
    // article a second time.
    struct Caso {
        const char* nome;
        std::vector<Riga> righe;
        std::function<void()> prepara;
        QString atteso;   // the articles over stock, as "code/extension total>stock; ..."
        bool escludiClassi = false;
        const char* acc = "1";
    };
    // The expected text comes from adding up rows by article: in the first case 2 and 3 make 5
    // against a stock of 4, giving "N1/ 5>4". An article whose total equals its stock is not
    // listed, nor is one with no stock row in the document's warehouse.
    const std::vector<Caso> casi = {
        {"two rows of one article together over its stock", {{"N1", "", "2"}, {"N1", "", "3"}}, [&] { scorta("N1", "", "4"); },
         QStringLiteral("N1/ 5>4")},
        {"decimals summed exactly", {{"N1", "", "0.1"}, {"N1", "", "0.2"}, {"N2", "", "0.1"}, {"N2", "", "0.2001"}},
         [&] {
             // Added as doubles, 0.1 and 0.2 come out slightly above 0.3 and N1 would be reported.
             // Summed exactly it equals its stock, and just N2, at 0.3001, is over.
             scorta("N1", "", "0.3");
             scorta("N2", "", "0.3");
         },
         QStringLiteral("N2/ 0.3001>0.3")},
        {"stock of another warehouse only, a row without article", {{"N1", "", "5"}, {"", "", "9"}},
         [&] { scorta("N1", "", "1", 2); }, QString()},
        {"two stock rows of one article (no extension and an empty one)", {{"N1", "", "5"}}, [&] {
             // The row has an empty extension and is measured against the stock of 1 kept under
             // the same one, not against the 10 under a null extension nor the 11 of both.
             scorta("N1", "", "1");
             scorta("N1", "-", "10");
         },
         QStringLiteral("N1/ 5>1")},
        {"no extension apart from an empty one, blanks at the end, the articles in order",
         {{"N2", "", "3"}, {"N1", "-", "2"}, {"N1 ", "", "3"}, {"N1", "", "1"}},
         [&] {
             // The row with a null extension is reported on its own with total 2, while "N1 " and
             // "N1" with an empty extension are one article, 3 plus 1 making 4. Both are held
             // against the stock of 1. N2 comes last although its row is the first of the
             // document.
             scorta("N1", "", "1");
             scorta("N2", "", "1");
         },
         QStringLiteral("N1/ 2>1; N1/ 4>1; N2/ 3>1")},
        {"an article registered twice, without classifications left out", {{"N1", "", "5"}},
         [&] {
             // A second registration of N1. With classes not left out it does not touch the total:
             // 5 stays under the stock of 6 and nothing is reported.
             sql("INSERT INTO ANAMAG (ID, CODICE, DESCRIZIONE1, UDM, CODIVA) VALUES (GEN_ID(IDANAMAGCOUNTER, 1), 'N1', 'Di "
                 "nuovo', 'PZ', 22)");
             scorta("N1", "", "6");
         },
         QString()},
        {"an article registered twice, classifications left out", {{"N1", "", "5"}, {"N3", "", "9"}},
         [&] {
             sql("INSERT INTO ANAMAG (ID, CODICE, DESCRIZIONE1, UDM, CODIVA) VALUES (GEN_ID(IDANAMAGCOUNTER, 1), 'N1', 'Di "
                 "nuovo', 'PZ', 22)");
             // Here the two registrations of N1 count its row twice, so 10 stands against 6 and is
             // reported. N3, 9 over a stock of 1, is absent from the result because its class is
             // left out.
             scorta("N1", "", "6");
             scorta("N3", "", "1");
         },
         QStringLiteral("N1/ 10>6"), true},
        {"a document that does not move the goods", {{"N1", "", "5"}}, [&] { scorta("N1", "", "1"); }, QString(), false, "0"},
    };
    // One validity check has to be on for the rows to be read, and it is this read that fills the
    // prepared negative-stock result.
    accesi({1});
    for (const Caso& c : casi) {
        SCOPED_TRACE(c.nome);
        // Stock and second registrations of the case before are removed; the description 'Di
        // nuovo' is what marks those registrations.
        sql("DELETE FROM PROGMAG");
        sql("DELETE FROM ANAMAG WHERE DESCRIZIONE1 = 'Di nuovo'");
        const qint64 id = testataFattura(false);
        sql(QStringLiteral("UPDATE FATTURE SET ACC = '%1' WHERE ID = %2").arg(QString::fromLatin1(c.acc)).arg(id));
        int n = 0;
        for (const Riga& r : c.righe) {
            rigaFattura(false, id, ++n, QString::fromLatin1(r.codice), QStringLiteral("Riga"), 1, 10);
            // The row is inserted with stand-by values and then updated with SQL literals, so null
            // codes, null extensions and decimals like 0.2001 are stored exactly as the case
            // writes them.
            sql(QStringLiteral("UPDATE RIGHE SET CODICEARTICOLO = %1, ESTENSIONECODICE = %2, QUANTITA = %3 WHERE "
                               "CODICEFATTURA = %4 AND NRIGA = %5")
                    .arg(*r.codice ? QStringLiteral("'%1'").arg(QString::fromLatin1(r.codice)) : QStringLiteral("NULL"),
                         QString::fromLatin1(r.estensione) == QLatin1String("-")
                             ? QStringLiteral("NULL")
                             : QStringLiteral("'%1'").arg(QString::fromLatin1(r.estensione)),
                         QString::fromLatin1(r.quantita))
                    .arg(id)
                    .arg(n));
        }
        // The case's stock goes in after the clean-up at the top of the loop, which would
        // otherwise delete it.
        c.prepara();
        rileggiImpostazioni();
        TPoliticaNegativita politica;
        politica.Tabelle = {QStringLiteral("FATTURE"), QStringLiteral("RIGHE"), QStringLiteral("CODICEFATTURA"),
                            QStringLiteral("QUANTITA")};
        // With this on, the check concerns the invoice only when its ACC is '1', which the last
        // case uses to expect no article at all.
        politica.SoloAccompagnatori = true;
        politica.EscludiClassi = c.escludiClassi;
        // Flattens a result into one text, header facts first and articles after the first ": ",
        // so a single comparison covers both and a failure prints them in full.
        auto scritti = [](const TNegativitaDocumento& d) {
            QStringList a;
            for (const TArticoloNegativo& x : d.Articoli)
                a << QStringLiteral("%1/%2 %3>%4").arg(x.Codice, x.Estensione).arg(x.Totale).arg(x.Presente);
            return QStringLiteral("%1 %2 %3 %4 %5: ").arg(d.DaVerificare).arg(d.Linea, d.Tipo, d.Data, d.Numero) +
                   a.join(QStringLiteral("; "));
        };
        const TNegativitaDocumento propria = LeggiNegativita((*slot)->IBDatabase1, *dm, politica, id);
        // Prepared with the same policy as the check's own read, then passed to the validity
        // checks, which fill it while they read the rows.
        TNegativitaPreparata letta = PreparaNegativita(politica);
        ProblemiTestoDocumento((*slot)->IBDatabase1, *dm, PoliticaControlliFatture(false), id, nullptr, &letta);
        // Stops the test at once if nothing was read ahead, since the comparisons below would then
        // say nothing about that read.
        ASSERT_TRUE(letta.Letta);
        EXPECT_EQ(letta.Errore, QString());
        EXPECT_EQ(scritti(letta.Esito).toStdString(), scritti(propria).toStdString());
        // The two readings could agree on a wrong result, so the articles, taken from after the
        // header facts, are also held against the case's own expectation.
        EXPECT_EQ(scritti(propria).section(QStringLiteral(": "), 1).toStdString(), c.atteso.toStdString());
        EXPECT_EQ(propria.DaVerificare, QString::fromLatin1(c.acc) == QLatin1String("1"));
    }

    // Nothing read ahead with every validity check off: the check reads on
    // its own and asks for the article over stock.
    accesi({});
    sql("DELETE FROM PROGMAG");
    const qint64 id = testataFattura(false);
    sql(QStringLiteral("UPDATE FATTURE SET ACC = '1' WHERE ID = %1").arg(id));
    rigaFattura(false, id, 1, QStringLiteral("N1"), QStringLiteral("Riga"), 5, 10);
    scorta("N1", "", "1");
    rileggiImpostazioni();
    TPoliticaNegativita politica;
    politica.Tabelle = {QStringLiteral("FATTURE"), QStringLiteral("RIGHE"), QStringLiteral("CODICEFATTURA"),
                        QStringLiteral("QUANTITA")};
    politica.SoloAccompagnatori = true;
    TNegativitaPreparata letta = PreparaNegativita(politica);
    // An empty report is expected because no check is on; the line below proves that the prepared
    // result was not filled either.
    EXPECT_EQ(ProblemiTestoDocumento((*slot)->IBDatabase1, *dm, PoliticaControlliFatture(false), id, nullptr, &letta), QString());
    EXPECT_FALSE(letta.Letta);
    messaggi.clear();
    // The answer no is what makes the check return false below.
    messaggi.answer(plat::mrNo);
    // The check takes the address of a module pointer, so the module's pointer is copied into a
    // local variable that has one.
    TDataModuleLert* cella = dm.get();
    // Closes a form the check may open modally, so the test does not wait for a user.
    plat::ModalDriver d([](plat::Form& w) { w.close(); });
    // Given an unread prepared result, the check must still find N1 at 5 over a stock of 1 and ask
    // its question.
    EXPECT_FALSE(VerificaNegativitaDocumento(nullptr, &cella, (*slot)->IBDatabase1, politica, id,
                                             TModoVerificaNegativita::Domanda, &letta));
    ASSERT_EQ(messaggi.texts().size(), 1);
    // N1 has an empty extension and is followed by two blanks in the message; the text is compared
    // to the character.
    EXPECT_EQ(messaggi.texts().first(),
              q("Attenzione: l'articolo N1  non è autorizzato per quantità negative.\r\nContinuare lo stesso?"));
}

} // namespace
