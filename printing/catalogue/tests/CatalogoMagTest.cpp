// The warehouse catalogue: the size columns of a model as a table of cases,
// then the two work tables filled on a real archive (plain catalogue and
// size grid, with stock, free serial units and prices), and the window
// offscreen: inquiries stored, linked classifications, and the print run.
#include <QApplication>
#include <gtest/gtest.h>

#include "framework/context/TabXForm.h"
#include "framework/db/Schema.h"
#include "platform/db/Statement.h"
#include "platform/format/Format.h"
#include "platform/ui/Messages.h"
#include "printing/catalogue/CatalogoMag.h"
#include "printing/catalogue/StampaCatMagForm.h"
#include "articles/codes/CatenaClassificazioni.h"
#include "testing/articles/ArticoliProva.h"
#include "testing/core/AttaccoProva.h"
#include "testing/magazzino/EsportazioniFinestre.h"
#include "warehouse/data/DMWarf.h"

// Tests the catalogue in three layers: the function that lays out a model's size columns, the two
// builders that fill a work table, and the window that stores inquiries and prints them. The
// Catalogo fixture prepares a company archive, and its helpers insert articles, supply the
// environment the builders take and read tables back as one line of text. FinestraCatalogo adds to
// it a replacement report sender, which records the request and counts the work table's rows while
// the print is still running. Messages are collected in a shared list, so a test can check both
// the wording and the absence of complaints.
inline void PrintTo(const QString& s, std::ostream* os) { *os << '"' << s.toStdString() << '"'; }

using namespace warf;

namespace {

// ------------------------------------------------------------------ size columns

QString etichette(const TGrigliaModello& g, int quante)
{
    // Renders a column as label=extension, with "-" for a column that has no extension, so that an
    // absent extension differs visibly from an empty one. The caller must not ask for more columns
    // than the grid holds, because the index is not checked.
    QStringList l;
    for (int k = 0; k < quante; ++k)
        l << g.Colonne[size_t(k)].Etichetta + QLatin1Char('=') + g.Colonne[size_t(k)].Estensione.value_or(QStringLiteral("-"));
    return l.join(QLatin1Char(' '));
}

// The function under test gets all its input as arguments, so no archive is needed. The model code
// is M throughout because the expected warnings quote it.
TEST(ColonneTaglie, NumericExplicitAndFixedSets)
{
    const std::vector<TTagliaOperativa> sei = {{"S", "001"}, {"M", "002"}, {"L", "003"},
                                               {"XL", "004"}, {"XXL", "005"}, {"3XL", "006"}};
    // Thirty sizes are more than the 24 columns can take. Labels are plain numbers while
    // extensions are padded to three digits, so size 7 becomes label "7" with extension "007".
    std::vector<TTagliaOperativa> trenta;
    for (int i = 0; i < 30; ++i) trenta.push_back({QString::number(i), QStringLiteral("%1").arg(i, 3, 10, QLatin1Char('0'))});
    const QString troppa = QStringLiteral("Attenzione: l'articolo M ha troppa differenza tra la taglia minima e massima quindi "
                                          "non comparirà interamente nel report!");
    const QString disomogenea = QStringLiteral("Attenzione: l'articolo M ha una taglia operativa non omogenea per tutte le taglie");
    // One row of the table: cl5 lists the size set codes found on the model's articles, taglie the
    // rows of the set, prime4 the first four columns as etichette writes them, and prezzo the
    // extension the price is asked for. The name is printed when a check fails.
    struct Caso {
        const char* nome;
        QString minima, massima;
        QStringList cl5;
        std::vector<TTagliaOperativa> taglie;
        QString prime4, prezzo;
        QStringList avvisi;
    };
    // On the numeric grid an extension is ten times the size and columns advance by 5 from a whole
    // size. Smallest 375 therefore starts at 370, which is also the price extension. From 360 the
    // 24th column is 360 + 23 * 5 = 475, so a largest extension of 475 fits and 480 brings the
    // warning. With a size set the price extension is that of its first size. A repeated set code
    // is no conflict, two different codes are.
    const Caso casi[] = {
        {"a half size starts on the whole size below", "375", "410", {}, {}, "37=370 1/2=375 38=380 1/2=385", "370", {}},
        {"36 1/2 starts at 36", "365", "420", {}, {}, "36=360 1/2=365 37=370 1/2=375", "360", {}},
        {"up to 47 1/2 fits", "360", "475", {}, {}, "36=360 1/2=365 37=370 1/2=375", "360", {}},
        {"48 is beyond the 24th column", "360", "480", {}, {}, "36=360 1/2=365 37=370 1/2=375", "360", {troppa}},
        {"no smallest extension starts at 36", "", "400", {}, {}, "36=360 1/2=365 37=370 1/2=375", "360", {}},
        {"a size set fills its columns", "001", "006", {"SET6", "SET6"}, sei, "S=001 M=002 L=003 XL=004", "001", {}},
        {"two sets warn and use the first", "001", "006", {"SET6", "ALTRO"}, sei, "S=001 M=002 L=003 XL=004", "001",
         {disomogenea}},
        {"a set without rows falls back to numbers", "360", "370", {"VUOTO"}, {}, "36=360 1/2=365 37=370 1/2=375", "360", {}},
        {"a letter extension takes the fixed grid", "360", "XL", {}, {}, "36=360 1/2=365 37=370 1/2=375", "", {}},
        {"a set of 30 prints its first 24", "000", "029", {"SET30"}, trenta, "0=000 1=001 2=002 3=003", "000", {troppa}},
    };
    for (const Caso& c : casi) {
        const TGrigliaModello g = ColonneTaglieModello(QStringLiteral("M"), c.minima, c.massima, c.cl5, c.taglie);
        EXPECT_EQ(etichette(g, 4), c.prime4) << c.nome;
        EXPECT_EQ(g.EstensionePrezzo, c.prezzo) << c.nome;
        EXPECT_EQ(g.Avvisi, c.avvisi) << c.nome;
    }
    // The explicit set leaves the columns after its last size empty; the
    // numeric one runs to its 24th column; 30 sizes keep their 24th.
    const TGrigliaModello set = ColonneTaglieModello(QStringLiteral("M"), "001", "006", {"SET6"}, sei);
    // The set has six sizes, so index 5 holds the last one and the loop below starts at index 6.
    // An unused column must have both an empty label and no extension.
    EXPECT_EQ(set.Colonne[5].Etichetta, QStringLiteral("3XL"));
    for (int k = 6; k < kColonneTaglia; ++k) {
        EXPECT_TRUE(set.Colonne[size_t(k)].Etichetta.isEmpty());
        EXPECT_FALSE(set.Colonne[size_t(k)].Estensione.has_value());
    }
    // Splitting at blanks works because no label or extension here contains one; section 23 is the
    // 24th entry, counting from 0.
    EXPECT_EQ(etichette(ColonneTaglieModello(QStringLiteral("M"), "360", "400", {}, {}), 24).section(' ', 23),
              QStringLiteral("1/2=475"));
    // Extensions count from 000, so the 24th column carries 023 and the sizes 024 to 029 are the
    // ones left out.
    EXPECT_EQ(ColonneTaglieModello(QStringLiteral("M"), "000", "029", {"SET30"}, trenta).Colonne[23].Estensione,
              QStringLiteral("023"));
    // A set whose first size is above the model's smallest extension.
    EXPECT_EQ(ColonneTaglieModello(QStringLiteral("M"), "360", "400", {"S"}, {{"38", "380"}, {"39", "390"}}).Avvisi,
              QStringList{"Attenzione: l'articolo M ha una taglia operativa minima impostata più grande della taglia "
                          "minima da stampare"});
}

// ------------------------------------------------------------------ archive

class Catalogo : public ::testing::Test {
protected:
    void SetUp() override
    {
        // The formats are set before anything else in the fixture, so the archive and the texts
        // compared later are handled under the same settings.
        plat::setLibraryFormats();
        a.inst.companyStep(QStringLiteral("Catalogo"), [&] {
            auto c = [](const char* n, const char* t) { return ColumnDecl{QString::fromLatin1(n), QString::fromLatin1(t)}; };
            Schema s;
            // The catalogue declares its own schema here; the calls after it add the columns of
            // the other tables the tests fill. The whole must be applied before the inserts at the
            // end of this step, which need those tables.
            DichiaraSchemaCatalogoMag(s);
            s.addColumns(QStringLiteral("CLIENTI"), {c("CODICE", "VARCHAR(10)"), c("RAGSOC", "VARCHAR(64)"),
                                                      c("TIPOPREZZO", "VARCHAR(10)")});
            // A serial unit gets its warehouse through this table: the unit's RIFLINEADOCINGRESSO
            // names a line, and the line's MAGAZZINOCOLLEGATO is the warehouse.
            s.addColumns(QStringLiteral("LINEE"), {c("NOME", "VARCHAR(10)"), c("MAGAZZINOCOLLEGATO", "INTEGER")});
            s.addColumns(QStringLiteral("ANASERMAG"), {c("CODICEBARCODE", "VARCHAR(40)"), c("CODICEARTICOLO", "VARCHAR(30)"),
                                                        c("ESTENSIONECODICE", "VARCHAR(3)"), c("PRESENTE", "SMALLINT"),
                                                        c("RIFLINEADOCINGRESSO", "VARCHAR(10)")});
            // A portal session is split in two: this table holds its state, warehouse and time,
            // P_STOINSCAR the barcodes it has taken. IDSESSIONE ties them together.
            s.addColumns(QStringLiteral("P_ORDINI"), {c("IDSESSIONE", "INTEGER"), c("STATUS", "VARCHAR(20)"),
                                                       c("MAGAZZINO", "INTEGER"), c("DATAORAORDINE", "TIMESTAMP")});
            s.addColumns(QStringLiteral("P_STOINSCAR"), {c("IDSESSIONE", "INTEGER"), c("CODICEBARCODE", "VARCHAR(40)"),
                                                          c("STATUS", "SMALLINT")});
            // The price procedure answers what it was asked: band x 100 +
            // quantity x 10 + 1 for today + 0.5 for extension 370; -5 for
            // article NEG.
            s.procedure(QStringLiteral("TROVAPREZZICONSCONTI"),
                        QStringLiteral("CREATE PROCEDURE TROVAPREZZICONSCONTI (FASCIA INTEGER, ARTICOLO VARCHAR(30), "
                                       "ESTENSIONE VARCHAR(3), QUANTITA DECIMAL(15,3), DATA DATE) RETURNS (PREZZOSCONTATO "
                                       "DECIMAL(15,4)) AS BEGIN PREZZOSCONTATO = IIF(ARTICOLO = 'NEG', -5, FASCIA * 100 + "
                                       "QUANTITA * 10 + IIF(DATA = CURRENT_DATE, 1, 0) + IIF(ESTENSIONE = '370', 0.5, 0)); "
                                       "SUSPEND; END"));
            a.inst.applyCompanySchema(s);
            // The file name comes back at the end of the report path in the print request, so the
            // print test depends on this row.
            a.exec(QStringLiteral("INSERT INTO TIPIRPTCATMAG (CODICE, DESCRIZIONE, NOMEFILE) VALUES (1, 'Catalogo', 'CatMag.LST')"));
            // Price band 2 is what the customer's price test relies on: the procedure above then
            // answers 2 * 100 plus the rest.
            a.exec(QStringLiteral("INSERT INTO CLIENTI (CODICE, RAGSOC, TIPOPREZZO) VALUES ('C1', 'Rossi', '2')"));
            a.exec(QStringLiteral("INSERT INTO LINEE (NOME, MAGAZZINOCOLLEGATO) VALUES ('DDT1', 1)"));
        });
    }

    // An article with its stock row in warehouse 1, opening 1 (none when
    // `presente` is empty).
    void articolo(int id, const QString& codice, const QString& est, const QString& descr,
                  const QVariant& presente = QVariant(), const QVariant& ordinicli = QVariant(), const QString& cl5 = QString())
    {
        // A null extension is written as NULL, while an empty but non-null one would become ''.
        // Values are pasted between quotes unescaped, so codes and descriptions passed here must
        // contain no apostrophe. The four texts go in with a single arg call, which keeps a
        // percent sign inside one of them from being taken for a placeholder.
        a.exec(QStringLiteral("INSERT INTO ANAMAG (ID, CODICE, ESTENSIONE, DESCRIZIONE1, CLASSIFICAZIONE5) VALUES "
                              "(%1, '%2', %3, '%4', %5)")
                   .arg(id)
                   .arg(codice, est.isNull() ? QStringLiteral("NULL") : QLatin1Char('\'') + est + QLatin1Char('\''), descr,
                        cl5.isEmpty() ? QStringLiteral("NULL") : QLatin1Char('\'') + cl5 + QLatin1Char('\'')));
        // Leaving the stock row out is different from a stock of 0: the builders show empty
        // quantities in the first case and 0 in the second, and the tests need both.
        if (presente.isNull()) return;
        // The stock row takes the article's id, and its opening 1 must agree with the IdApertura
        // that ambiente() sets, or the builders would be asked about another opening.
        a.exec(QStringLiteral("INSERT INTO PROGMAG (ID, MAGAZZINO, IDAPERTURA, CODICE, ESTENSIONE, QUANTITAPRESENTE, "
                              "ORDINICLI) VALUES (%1, 1, 1, '%2', %3, %4, %5)")
                   .arg(id)
                   .arg(codice, est.isNull() ? QStringLiteral("NULL") : QLatin1Char('\'') + est + QLatin1Char('\''),
                        presente.toString(), ordinicli.isNull() ? QStringLiteral("NULL") : ordinicli.toString()));
    }

    TAmbienteCatalogo ambiente()
    {
        // The data module is obtained at the first call and kept, so the builders and righe() work
        // on the same database and transaction for the whole test.
        if (!slot_) slot_ = a.modulo();
        TTabXForm* ctx = (*slot_)->Contesto();
        TAmbienteCatalogo amb;
        amb.Db = &ctx->IBDatabase1;
        amb.Tr = &ctx->IBTransaction1;
        amb.IdApertura = 1;
        // The picture name is this folder followed by the article code and .JPG, for example
        // /img/V1.JPG; the extension plays no part in it.
        amb.PercorsoImmagini = QStringLiteral("/img/");
        return amb;
    }

    // The rows of a select, "A|B|C" each, joined by " ; ".
    QString righe(const QString& sql)
    {
        TAmbienteCatalogo amb = ambiente();
        // The statement below needs a running transaction. It is the one the builders were given,
        // so their rows are read in the same context they were written in.
        amb.Tr->startIfNeeded();
        plat::Statement st(amb.Db, amb.Tr);
        st.setSql(sql);
        QStringList r;
        for (st.execQuery(); !st.eof(); st.next()) {
            QStringList c;
            // NULL becomes "-" and an empty text stays empty, which lets the expected strings tell
            // them apart: "M|6||-" is a column with a blank label and no quantity. Trimming
            // removes blanks at either end of a value.
            for (int i = 0; i < st.fieldCount(); ++i) c << (st.field(i).isNull() ? QStringLiteral("-") : st.field(i).asString().trimmed());
            r << c.join(QLatin1Char('|'));
        }
        // A select without rows gives an empty string, so a caller that splits the result has to
        // skip empty parts.
        return r.join(QStringLiteral(" ; "));
    }

    testing_support::ArticoliProva a{false};
    // Collects the texts the code under test would show. They pile up until clear() is called,
    // which matters in tests that check messages more than once.
    plat::ScriptedMessages messaggi;
    TDataModuleBase** slot_ = nullptr;
};

// The five articles are chosen so that the filters separate them: V1 has two extensions, V2 has no
// stock row, A0 has negative stock, and the word "vite" appears in different cases and positions.
// The expected text gives the ids in the order the rows come out, so a case checks selection and
// sorting together.
TEST_F(Catalogo, PlainCatalogueKeepsTheArticlesEveryFieldAsks)
{
    articolo(1, "V1", "A", "VITE TCEI", 20, 10);
    articolo(2, "V1", "B", "Brugola a vite", 5);
    articolo(3, "D1", "B", "Dado", 13, 2);
    articolo(4, "V2", "C", "vite senza stock");
    articolo(5, "A0", "A", "Vite prima", -3);
    struct Caso {
        const char* nome;
        std::function<void(TInterrogazioneCatMag&)> imposta;
        const char* attesi;
    };
    const Caso casi[] = {
        {"every article, by ID", [](auto& q) { q.Ordinamento = TOrdinamentoCat::Inserimento; }, "1 2 3 4 5"},
        {"the description in any case, anywhere",
         [](auto& q) {
             // Matches VITE TCEI, Brugola a vite, vite senza stock and Vite prima; only Dado drops
             // out.
             q.Descrizione = QStringLiteral("vite");
             q.Ordinamento = TOrdinamentoCat::Inserimento;
         },
         "1 2 4 5"},
        {"the start extension limits every code",
         [](auto& q) {
             // The extension limit applies to the article on its own, not to the pair of code and
             // extension: V1/A is dropped although its code is higher than D1's. What remains is
             // sorted by code as D1, V1, V2.
             q.EstensioneInizio = QStringLiteral("B");
             q.Ordinamento = TOrdinamentoCat::Codice;
         },
         "3 2 4"},
        {"from code D1 includes D1",
         [](auto& q) {
             q.CodiceInizio = QStringLiteral("D1");
             q.Ordinamento = TOrdinamentoCat::Inserimento;
         },
         "1 2 3 4"},
        {"up to code D1 includes D1",
         [](auto& q) {
             q.CodiceFine = QStringLiteral("D1");
             q.Ordinamento = TOrdinamentoCat::Inserimento;
         },
         "3 5"},
        {"a code range, by extension",
         [](auto& q) {
             // Code and extension limits must both hold. D1/B and V1/B pass the code range but
             // exceed extension A, which leaves V1/A.
             q.CodiceInizio = QStringLiteral("D1");
             q.CodiceFine = QStringLiteral("V1");
             q.EstensioneFine = QStringLiteral("A");
         },
         "1"},
        {"positive stock leaves out an article without a stock row",
         [](auto& q) {
             // Articles 1, 2 and 3 have 20, 5 and 13 pieces. Article 5 has -3, and article 4 has
             // no quantity to compare, so it is not treated as positive.
             q.Quantita = TCondizioneQta::Positiva;
             q.Ordinamento = TOrdinamentoCat::Inserimento;
         },
         "1 2 3"},
        {"negative stock", [](auto& q) { q.Quantita = TCondizioneQta::Negativa; }, "5"},
        {"above 12 on the present stock",
         [](auto& q) {
             q.Quantita = TCondizioneQta::OltreIndicata;
             q.QuantitaIndicata = 12;
             q.Ordinamento = TOrdinamentoCat::Inserimento;
         },
         "1 3"},
        {"above 12 on the present stock less customer orders",
         [](auto& q) {
             // The threshold in this case is 9. Article 1 has 20 - 10 = 10 and article 3 has 13 -
             // 2 = 11, so both pass; article 2 has 5 pieces and stays out.
             q.Quantita = TCondizioneQta::OltreIndicata;
             q.QuantitaIndicata = 9;
             q.Base = TBaseQta::MenoOrdiniClienti;
             q.Ordinamento = TOrdinamentoCat::Inserimento;
         },
         "1 3"},
        {"the other warehouse holds no stock", [](auto& q) {
             // articolo() writes stock to warehouse 1 only, so warehouse 2 leaves no article with
             // a positive quantity.
             q.Magazzino = 2;
             q.Quantita = TCondizioneQta::Positiva;
         }, ""},
        {"a quote in the description is only text", [](auto& q) { q.Descrizione = QStringLiteral("' OR 1=1 --"); }, ""},
    };
    int n = 0;
    for (const Caso& c : casi) {
        // A fresh inquiry for each case, so that a setting made by one does not leak into the next
        // and unset fields keep their defaults.
        TInterrogazioneCatMag q;
        c.imposta(q);
        // The number gives each case its own table. The check after the loop reads the table
        // ending in _1, so the case that lists all the articles has to stay first.
        const QString nome = QStringLiteral("TMP_ST_USER1_%1").arg(++n);
        ASSERT_TRUE(CreaPopolaTabella(ambiente(), nome, q)) << c.nome;
        // The select has no ORDER BY on purpose: the ids are compared in the order in which the
        // table was filled.
        QStringList ids;
        for (const QString& r : righe(QStringLiteral("SELECT ID FROM ") + nome).split(QStringLiteral(" ; "), Qt::SkipEmptyParts))
            ids << r;
        EXPECT_EQ(ids.join(QLatin1Char(' ')), QString::fromLatin1(c.attesi)) << c.nome;
    }
    EXPECT_TRUE(messaggi.texts().isEmpty()) << messaggi.texts().join(QStringLiteral(" | ")).toStdString();
    // An article without a stock row is listed with empty quantities; the
    // picture name, the hidden-quantity switch and the stock columns.
    EXPECT_EQ(righe(QStringLiteral("SELECT ID, NOMEIMMAGINE, QUANTITAPRESENTE, ORDINICLI, NASCONDIQUANTITA FROM "
                                   "TMP_ST_USER1_1 WHERE ID IN (1, 4) ORDER BY ID")),
              QStringLiteral("1|/img/V1.JPG|20|10|0 ; 4|/img/V2.JPG|-|-|0"));
}

TEST_F(Catalogo, InquiryRowWithoutWarehouseReadsWarehouseOne)
{
    // The row leaves out the warehouse and the report type. The warehouse then reads as 1 and the
    // missing displayed quantity as the present stock, while the report type stays null. The
    // stored numbers 3 and 1 read as "above the given quantity" and as the size grid.
    a.exec(QStringLiteral("INSERT INTO STOINTCATMAG (CODICE, QUANTITA, QUANTITAESPOSTA, ORDINAMENTO) VALUES (1, 3, NULL, 1)"));
    TAmbienteCatalogo amb = ambiente();
    amb.Tr->startIfNeeded();
    plat::Query q;
    q.setDatabase(amb.Db);
    q.setTransaction(amb.Tr);
    q.setSql(QStringLiteral("SELECT * FROM STOINTCATMAG"));
    q.open();
    const TInterrogazioneCatMag i = LeggiInterrogazioneCatMag(q);
    EXPECT_EQ(i.Magazzino, 1);
    EXPECT_EQ(i.Base, TBaseQta::Presente);
    EXPECT_EQ(i.Quantita, TCondizioneQta::OltreIndicata);
    EXPECT_EQ(i.Ordinamento, TOrdinamentoCat::TagliaOperativa);
    EXPECT_TRUE(i.TipoReport.isNull());
}

// The leading letters run against the expected order, so sorting by the whole code would fail
// here. CCCCCC0001XXXX precedes BBBBBB0001YYYY because both have 0001 and XXXX comes before YYYY;
// AAAAAA0002ZZZZ follows with 0002. NEG is too short to have those characters and comes first.
TEST_F(Catalogo, SizeGridRowsFollowTheModelOrderAndCloseWithTheTotal)
{
    // Models ordered by characters 7-10, then 11-14 of the code.
    articolo(1, "AAAAAA0002ZZZZ", "360", "Scarpa due", 2);
    // A stock row with 0 pieces must show as 0 in column 37, unlike the sizes without an article,
    // which stay NULL.
    articolo(2, "AAAAAA0002ZZZZ", "370", "Scarpa due", 0);
    // The smallest extension 375 starts the grid at 370. Column 37 is therefore empty, the 4
    // pieces stand under the first 1/2, and the price is asked for 370. The customer order of 1 is
    // not deducted, as the default base is the present stock.
    articolo(3, "BBBBBB0001YYYY", "375", "Scarpa uno", 4, 1);
    articolo(4, "CCCCCC0001XXXX", "400", "Scarpa zero");
    // The procedure answers -5 for this article, and the grid must print a price of 0 instead.
    articolo(5, "NEG", "360", "Negativa", 1);
    TInterrogazioneCatMag q;
    q.Ordinamento = TOrdinamentoCat::TagliaOperativa;
    ASSERT_TRUE(CreaPopolaTabellaTaglieOperative(ambiente(), QStringLiteral("TMP_ST_USER1_9"), q));
    EXPECT_TRUE(messaggi.texts().isEmpty()) << messaggi.texts().join(QStringLiteral(" | ")).toStdString();
    // Prices are read in hundredths to keep the comparison free of decimal formatting. Without a
    // customer the band is 0: a quantity of one gives 10, today adds 1, so 11.00 reads as 1100,
    // and extension 370 adds 0.5 for 1150. Model rows have an empty customer code, the closing row
    // a NULL one. Its document total is 1 + 4 + 2 = 7, and model rows carry 0 there.
    EXPECT_EQ(righe(QStringLiteral("SELECT ID, TIPORIGA, CODICE, TAGLIA01, T01, TAGLIA02, T02, TAGLIA03, T03, TOTALEPEZZI, "
                                   "CAST(PREZZO * 100 AS INTEGER), IIF(CODICECLIENTE = '', 'vuoto', CODICECLIENTE), "
                                   "TOTALEPEZZIDOC FROM TMP_ST_USER1_9")),
              QStringLiteral("0|0|NEG|36|1|1/2|-|37|-|1|0|vuoto|0 ; "
                             "1|0|CCCCCC0001XXXX|40|-|1/2|-|41|-|-|1100|vuoto|0 ; "
                             "2|0|BBBBBB0001YYYY|37|-|1/2|4|38|-|4|1150|vuoto|0 ; "
                             "3|0|AAAAAA0002ZZZZ|36|2|1/2|-|37|0|2|1100|vuoto|0 ; "
                             "4|1|-|-|-|-|-|-|-|-|-|-|7"));
}

TEST_F(Catalogo, SizeGridPriceIsTheCustomersBandForOneToday)
{
    articolo(1, "M1", "360", "Modello", 3);
    TInterrogazioneCatMag q;
    q.Ordinamento = TOrdinamentoCat::TagliaOperativa;
    q.CodiceCliente = QStringLiteral("C1");
    q.NascondiQuantita = true;
    ASSERT_TRUE(CreaPopolaTabellaTaglieOperative(ambiente(), QStringLiteral("TMP_ST_USER1_1"), q));
    // Band 2, one piece and today's date give 200 + 10 + 1 = 211.00, read as 21100. The quantity
    // is one although 3 pieces are in stock. The switch that hides quantities is also set on the
    // closing row, which has neither price nor customer.
    EXPECT_EQ(righe(QStringLiteral("SELECT CAST(PREZZO * 100 AS INTEGER), CODICECLIENTE, NASCONDIQUANTITA, NOMEIMMAGINE FROM TMP_ST_USER1_1 "
                                   "ORDER BY ID")),
              QStringLiteral("21100|C1|1|/img/M1.JPG ; -|-|1|-"));
}

TEST_F(Catalogo, SizeGridAboveAThresholdNeedsAPieceInEveryLabelledSize)
{
    // In a size set DESCRIZIONE1 is the column label and DESCRIZIONE2 the article extension it
    // stands for; NRIGA numbers the sizes within the set.
    a.exec(QStringLiteral("INSERT INTO TAGLIEOPERATIVE (ID, CODICE, NRIGA, DESCRIZIONE1, DESCRIZIONE2) VALUES (1, 'SML', 1, "
                          "'S', '001')"));
    a.exec(QStringLiteral("INSERT INTO TAGLIEOPERATIVE (ID, CODICE, NRIGA, DESCRIZIONE1, DESCRIZIONE2) VALUES (2, 'SML', 2, "
                          "'M', '002')"));
    // Full: every size of its set. Holed: many pieces, one size empty. Few:
    // every size, too few pieces.
    articolo(1, "FULL", "001", "Pieno", 6, QVariant(), "SML");
    // Six pieces a size are below the threshold of 10, but the model's total of 12 is above it, so
    // the comparison is on the total.
    articolo(2, "FULL", "002", "Pieno", 6, QVariant(), "SML");
    articolo(3, "HOLED", "001", "Bucato", 30, QVariant(), "SML");
    // With 30 pieces in the other size the total would pass, but the 0 here excludes the whole
    // model.
    articolo(4, "HOLED", "002", "Bucato", 0, QVariant(), "SML");
    articolo(5, "FEW", "001", "Poco", 1, QVariant(), "SML");
    articolo(6, "FEW", "002", "Poco", 1, QVariant(), "SML");
    TInterrogazioneCatMag q;
    q.Ordinamento = TOrdinamentoCat::TagliaOperativa;
    q.Quantita = TCondizioneQta::OltreIndicata;
    q.QuantitaIndicata = 10;
    ASSERT_TRUE(CreaPopolaTabellaTaglieOperative(ambiente(), QStringLiteral("TMP_ST_USER1_1"), q));
    // Rows are numbered from 0 over the printed models, so the closing row gets 1. The set ends at
    // the second column, hence a blank label and no quantity in the third. The closing total of 12
    // counts FULL alone and leaves out the 30 pieces of HOLED and the 2 of FEW.
    EXPECT_EQ(righe(QStringLiteral("SELECT ID, CODICE, TAGLIA01, T01, TAGLIA02, T02, TAGLIA03, T03, TOTALEPEZZIDOC FROM "
                                   "TMP_ST_USER1_1 ORDER BY ID")),
              QStringLiteral("0|FULL|S|6|M|6||-|0 ; 1|-|-|-|-|-|-|-|12"));
}

TEST_F(Catalogo, FreeSerialUnitsLeaveOutWhatALivePortalSessionHolds)
{
    // None of the three models has a stock row, so the quantities below can come only from the
    // serial units.
    articolo(1, "M1", "360", "Con seriali");
    articolo(2, "M2", "360", "Tutto prenotato");
    articolo(3, "M3", "360", "Niente");
    // Session dates are relative to today because a parked session holds its units for the current
    // day only.
    const QDate oggi = QDate::currentDate();
    auto seriale = [&](const char* b, const char* art) {
        a.exec(QStringLiteral("INSERT INTO ANASERMAG (CODICEBARCODE, CODICEARTICOLO, ESTENSIONECODICE, PRESENTE, "
                              "RIFLINEADOCINGRESSO) VALUES ('%1', '%2', '360', 1, 'DDT1')")
                   .arg(QString::fromLatin1(b), QString::fromLatin1(art)));
    };
    // Writes a session and the one barcode it has taken. The order row alone would hold nothing,
    // as the unit is named only in the second insert.
    auto sessione = [&](int id, const char* stato, const QDate& giorno, const char* barcode) {
        a.exec(QStringLiteral("INSERT INTO P_ORDINI (IDSESSIONE, STATUS, MAGAZZINO, DATAORAORDINE) VALUES (%1, '%2', 1, '%3 "
                              "10:00')")
                   .arg(id)
                   .arg(QString::fromLatin1(stato), giorno.toString(Qt::ISODate)));
        a.exec(QStringLiteral("INSERT INTO P_STOINSCAR (IDSESSIONE, CODICEBARCODE, STATUS) VALUES (%1, '%2', 1)")
                   .arg(id)
                   .arg(QString::fromLatin1(barcode)));
    };
    seriale("B1", "M1");   // free
    seriale("B2", "M1");   // parked yesterday: free again
    seriale("B3", "M1");   // authorised: held
    seriale("B4", "M2");   // parked today: held
    sessione(1, "PARCHEGGIATO", oggi.addDays(-1), "B2");
    // Ten days old and still holding its unit: unlike a parked session, an authorised one does not
    // lapse overnight.
    sessione(2, "AUTORIZZATO", oggi.addDays(-10), "B3");
    sessione(3, "PARCHEGGIATO", oggi, "B4");
    // A unit out of stock and one entered on a line of another warehouse.
    a.exec(QStringLiteral("INSERT INTO ANASERMAG (CODICEBARCODE, CODICEARTICOLO, ESTENSIONECODICE, PRESENTE, "
                          "RIFLINEADOCINGRESSO) VALUES ('B5', 'M1', '360', 0, 'DDT1')"));
    // Unit B6 is present and belongs to no session, but its line leads to warehouse 2, while the
    // inquiry asks for warehouse 1.
    a.exec(QStringLiteral("INSERT INTO LINEE (NOME, MAGAZZINOCOLLEGATO) VALUES ('DDT2', 2)"));
    a.exec(QStringLiteral("INSERT INTO ANASERMAG (CODICEBARCODE, CODICEARTICOLO, ESTENSIONECODICE, PRESENTE, "
                          "RIFLINEADOCINGRESSO) VALUES ('B6', 'M1', '360', 1, 'DDT2')"));
    TInterrogazioneCatMag q;
    q.Ordinamento = TOrdinamentoCat::TagliaOperativa;
    q.Base = TBaseQta::Seriali;
    ASSERT_TRUE(CreaPopolaTabellaTaglieOperative(ambiente(), QStringLiteral("TMP_ST_USER1_1"), q));
    // M1 counts B1 and B2; B3 is held, B5 is not present and B6 belongs to the other warehouse. On
    // this base a size without units reads 0, where the stock base leaves it NULL.
    EXPECT_EQ(righe(QStringLiteral("SELECT CODICE, T01, T02, TOTALEPEZZI, TOTALEPEZZIDOC FROM TMP_ST_USER1_1 ORDER BY ID")),
              QStringLiteral("M1|2|0|2|0 ; M2|0|0|0|0 ; M3|0|0|0|0 ; -|-|-|-|2"));
    // Free units only: the models without one go, the closing row adds the rest.
    q.Quantita = TCondizioneQta::Positiva;
    // The first table still exists, so the second run needs another name.
    ASSERT_TRUE(CreaPopolaTabellaTaglieOperative(ambiente(), QStringLiteral("TMP_ST_USER1_2"), q));
    EXPECT_EQ(righe(QStringLiteral("SELECT ID, CODICE, TOTALEPEZZI, TOTALEPEZZIDOC FROM TMP_ST_USER1_2 ORDER BY ID")),
              QStringLiteral("0|M1|2|0 ; 1|-|-|2"));
}

// ------------------------------------------------------------------ window

class FinestraCatalogo : public Catalogo {
protected:
    void SetUp() override
    {
        Catalogo::SetUp();
        // InviaRichiesta() returns a reference to one function shared by all windows. The previous
        // one is saved because the replacement refers to this fixture and must not outlive it.
        precedente_ = TStampaCatMagForm::InviaRichiesta();
        TStampaCatMagForm::InviaRichiesta() = [this](int, const QString& r) {
            richieste << r;
            // Cuts the table name out of the request: what follows the first "SELECT * FROM ", up
            // to the "<" that opens the closing tag.
            const QString tabella = r.section(QStringLiteral("SELECT * FROM "), 1).section(QLatin1Char('<'), 0, 0);
            // The report library reads on an attachment of its own, gone
            // when it returns.
            righeStampate << aParte(QStringLiteral("SELECT COUNT(*) FROM ") + tabella);
        };
    }
    void TearDown() override { TStampaCatMagForm::InviaRichiesta() = precedente_; }
    // A statement on an attachment that ends with it; the first column of
    // its first row, if any.
    QString aParte(const QString& sql)
    {
        plat::Database db;
        db.databaseName = a.inst.companyArchive();
        db.params = testing_support::ParametriArchivioProva();
        db.connect();
        QString r;
        {
            // The inner block ends the statement and the transaction before the disconnect below,
            // which needs both gone.
            plat::Transaction tr(&db);
            tr.start();
            plat::Statement st(&db, &tr);
            st.setSql(sql);
            // The test is on the literal upper case word, so a query written in lower case would
            // be executed without returning its value.
            if (sql.startsWith(QLatin1String("SELECT"))) {
                st.execQuery();
                r = st.field(0).asString();
                st.close();
            } else {
                st.execute();
            }
            // The commit is what makes a table created or dropped here visible to the window's own
            // connection.
            tr.commit();
        }
        db.disconnect();
        return r;
    }
    std::unique_ptr<TStampaCatMagForm> finestra()
    {
        auto f = std::make_unique<TStampaCatMagForm>(a.modulo());
        f->ApplicaDirittiUtente();
        return f;
    }
    QStringList richieste, righeStampate;
    TStampaCatMagForm::FunzioneStampa precedente_;
};

TEST_F(FinestraCatalogo, FirstOpeningCreatesTheTableLaterOpeningsKeepIt)
{
    // A second archive is used because the fixture's own has already received the catalogue
    // schema; here the window itself must create the table.
    testing_support::ArticoliProva nuovo{false};
    const QString tabella = QStringLiteral("SELECT COUNT(*) FROM RDB$RELATIONS WHERE RDB$RELATION_NAME = 'STOINTCATMAG'");
    ASSERT_EQ(nuovo.sql(tabella), QStringLiteral("0"));
    {
        // The window lives in a block of its own, so the table is looked up after it has closed
        // and must have outlasted it.
        TStampaCatMagForm f(nuovo.modulo());
        EXPECT_TRUE(f.windowTitle().startsWith(QStringLiteral("Stampa catalogo da magazzino - Utente: mario - Ditta: ")));
    }
    EXPECT_EQ(nuovo.sql(tabella), QStringLiteral("1"));
    EXPECT_EQ(nuovo.sql(QStringLiteral("SELECT COUNT(*) FROM RDB$RELATION_FIELDS WHERE RDB$RELATION_NAME = 'STOINTCATMAG'")),
              QStringLiteral("21"));
    EXPECT_EQ(nuovo.sql(QStringLiteral("SELECT COUNT(*) FROM RDB$GENERATORS WHERE RDB$GENERATOR_NAME = "
                                       "'CODICESTOINTCATMAGCOUNTER'")),
              QStringLiteral("1"));
    // The row shows whether the second opening rebuilds the table: if it did, the title would be
    // lost.
    nuovo.exec(QStringLiteral("INSERT INTO STOINTCATMAG (CODICE, TITOLO) VALUES (7, 'Resta')"));
    {
        TStampaCatMagForm f(nuovo.modulo());
    }
    EXPECT_EQ(nuovo.sql(QStringLiteral("SELECT TITOLO FROM STOINTCATMAG")), QStringLiteral("Resta"));
    EXPECT_TRUE(messaggi.texts().isEmpty()) << messaggi.texts().join(QStringLiteral(" | ")).toStdString();
}

TEST_F(FinestraCatalogo, NewInquiryIsStoredAtOnceAndNeedsReportTypeAndWarehouse)
{
    auto f = finestra();
    TCampiStampaCatMag* c = f->FrameStampaCatMagEdit21->Campi;
    f->NuovoClick();
    ASSERT_EQ(f->Modo, 1) << messaggi.texts().join(QStringLiteral(" | ")).toStdString();
    const QString codice = c->EditCodice->text();
    // Read before anything is memorized, so the values are those the new inquiry was inserted
    // with: stock condition 0 and warehouse 1.
    EXPECT_EQ(a.sql(QStringLiteral("SELECT QUANTITA || '/' || MAGAZZINO FROM STOINTCATMAG WHERE CODICE = ") + codice),
              QStringLiteral("0/1"));
    c->EditTitolo->setText(QStringLiteral("Catalogo d'estate"));
    // Both missing choices are reported in one attempt, the warehouse too although the stored row
    // already has 1. The window must stay in insert mode on the same page, so the user can
    // complete the entry.
    f->FrameStampaCatMagEdit21->ButtonMemorizza->click();
    EXPECT_EQ(messaggi.texts(), (QStringList{"Specificare un tipo report", "Specificare un magazzino"}));
    EXPECT_EQ(f->Modo, 1);
    EXPECT_EQ(f->PaginaCorrente(), QStringLiteral("Inserimento"));
    // Closing while the inquiry is open is refused.
    messaggi.clear();
    EXPECT_FALSE(f->close());
    EXPECT_EQ(messaggi.texts(), QStringList{"Memorizzare o annullare le modifiche in corso prima di chiudere la finestra"});
    messaggi.clear();
    // Entries and codes differ: the second warehouse of the list has code 2 and the first report
    // type code 1, and the codes are what the row must contain.
    c->ComboMagazzino->setCurrentIndex(1);
    c->ComboTipoReport->setCurrentIndex(0);
    c->RadioGroupQuantita->SetItemIndex(3);
    c->SpinQtaIndicata->setValue(12);
    c->RadioOrdinamento->SetItemIndex(1);
    c->RadioGroupQuantitaEsposta->SetItemIndex(2);
    // Setting the text is enough to look up the customer's name; no button is pressed.
    c->EditCodCliente->setText(QStringLiteral("C1"));
    EXPECT_EQ(c->LabelRagSoc->text(), QStringLiteral("Rossi"));
    c->CheckNascondiQuantita->setChecked(true);
    f->FrameStampaCatMagEdit21->ButtonMemorizza->click();
    EXPECT_TRUE(messaggi.texts().isEmpty()) << messaggi.texts().join(QStringLiteral(" | ")).toStdString();
    EXPECT_EQ(f->Modo, 0);
    // The apostrophe typed in the title is stored as an acute accent. A classification left blank
    // is stored as NULL, not as an empty text.
    EXPECT_EQ(righe(QStringLiteral("SELECT TITOLO, MAGAZZINO, TIPOREPORT, QUANTITA, QUANTITAINDICATA, ORDINAMENTO, "
                                   "QUANTITAESPOSTA, CODCLIENTE, NASCONDIQUANTITA, CLASSIFICAZIONE1 FROM STOINTCATMAG")),
              QStringLiteral("Catalogo d´estate|2|1|3|12|1|2|C1|1|-"));
    EXPECT_EQ(f->FrameStampaCatMagEdit11->Campi->EditMagazzino->text(), QStringLiteral("Deposito"));
    // A new inquiry given up leaves nothing.
    f->NuovoClick();
    ASSERT_EQ(f->Modo, 1);
    // The row was inserted when the inquiry was opened, so cancelling has to delete it again; the
    // count below must still be 1.
    f->FrameStampaCatMagEdit21->ButtonAnnulla->click();
    EXPECT_EQ(f->Modo, 0);
    EXPECT_EQ(a.sql(QStringLiteral("SELECT COUNT(*) FROM STOINTCATMAG")), QStringLiteral("1"));
}

TEST_F(FinestraCatalogo, AnInquiryAnotherUserEditsIsRefused)
{
    // Two windows compete for this single row. The first takes the lock on entering the edit, and
    // the second must be refused at once with a message and stay in browse mode.
    a.exec(QStringLiteral("INSERT INTO STOINTCATMAG (CODICE, TITOLO, MAGAZZINO, TIPOREPORT) VALUES (1, 'Uno', 1, 1)"));
    auto primo = finestra();
    auto secondo = finestra();
    primo->EditClick();
    ASSERT_EQ(primo->Modo, 2) << messaggi.texts().join(QStringLiteral(" | ")).toStdString();
    EXPECT_EQ(primo->FrameStampaCatMagEdit21->Campi->ComboMagazzino->currentText(), QStringLiteral("Sede"));
    secondo->EditClick();
    EXPECT_EQ(messaggi.texts(), QStringList{"Attenzione: l'interrogazione corrente è in uso da un'altro utente"});
    EXPECT_EQ(secondo->Modo, 0);
}

TEST_F(FinestraCatalogo, LinkedLevelsLockTheLevelAboveAndAValueGoneIsKept)
{
    // Links level 2 to level 3: a row of level 3 then belongs to the level 2 row whose CODICE it
    // has in CODICECOLLEGAMENTO, here CAMICIA to UOMO and GONNA to DONNA.
    a.tabx(QStringLiteral("CollegaClass2"), QStringLiteral("1"));
    a.exec(QStringLiteral("INSERT INTO CLASSIFICAZIONE2 (CODICE, DESCRIZIONE, DESCRIZIONE1) VALUES (1, 'UOMO', 'Uomo')"));
    a.exec(QStringLiteral("INSERT INTO CLASSIFICAZIONE2 (CODICE, DESCRIZIONE, DESCRIZIONE1) VALUES (2, 'DONNA', 'Donna')"));
    a.exec(QStringLiteral("INSERT INTO CLASSIFICAZIONE3 (CODICE, DESCRIZIONE, DESCRIZIONE1, CODICECOLLEGAMENTO) VALUES "
                          "(1, 'CAMICIA', 'Camicia', '1')"));
    a.exec(QStringLiteral("INSERT INTO CLASSIFICAZIONE3 (CODICE, DESCRIZIONE, DESCRIZIONE1, CODICECOLLEGAMENTO) VALUES "
                          "(2, 'GONNA', 'Gonna', '2')"));
    // SPARITA is in no classification list, so it stands for a value deleted after the inquiry was
    // saved.
    a.exec(QStringLiteral("INSERT INTO STOINTCATMAG (CODICE, MAGAZZINO, TIPOREPORT, CLASSIFICAZIONE1, CLASSIFICAZIONE2, "
                          "CLASSIFICAZIONE3) VALUES (1, 1, 1, 'SPARITA', 'UOMO', 'CAMICIA')"));
    auto f = finestra();
    TCampiStampaCatMag* c = f->FrameStampaCatMagEdit21->Campi;
    TCatenaClassificazioni* cl = f->FrameStampaCatMagEdit21->Classificazioni;
    f->EditClick();
    ASSERT_EQ(f->Modo, 2);
    // The stored level 3 stands among the children of level 2, which it locks.
    EXPECT_EQ(c->ComboClassificazione[3]->count(), 2);
    // The list has two entries, the blank one and CAMICIA; GONNA is left out because it belongs to
    // DONNA.
    EXPECT_EQ(cl->Scelta(3)->Descrizione, QStringLiteral("CAMICIA"));
    EXPECT_FALSE(c->ComboClassificazione[2]->isEnabled());
    EXPECT_FALSE(c->ButtonClassificazione[2]->isEnabled());
    // A value its list lacks is shown as such, and kept.
    EXPECT_EQ(cl->Scelta(1)->Descrizione, QStringLiteral("SPARITA"));
    EXPECT_TRUE(c->ComboClassificazione[1]->currentText().contains(TestoValoreFuoriLista()));
    // Blanking level 3 frees level 2; another choice there rebuilds level 3.
    c->ComboClassificazione[3]->setCurrentIndex(0);
    // After changing an index the test calls Selezione with that level, which passes the choice on
    // to the linked levels. The checks that follow depend on that call.
    cl->Selezione(3);
    EXPECT_TRUE(c->ComboClassificazione[2]->isEnabled());
    c->ComboClassificazione[2]->setCurrentIndex(c->ComboClassificazione[2]->findText(QStringLiteral("DONNA"), Qt::MatchStartsWith));
    cl->Selezione(2);
    // The rebuilt list again has two entries, the blank one and now GONNA, so the child of the
    // former choice is gone.
    ASSERT_EQ(c->ComboClassificazione[3]->count(), 2);
    EXPECT_TRUE(c->ComboClassificazione[3]->itemText(1).startsWith(QStringLiteral("GONNA")));
    c->ComboClassificazione[3]->setCurrentIndex(1);
    cl->Selezione(3);
    EXPECT_FALSE(c->ComboClassificazione[2]->isEnabled());
    f->FrameStampaCatMagEdit21->ButtonMemorizza->click();
    EXPECT_EQ(f->Modo, 0) << messaggi.texts().join(QStringLiteral(" | ")).toStdString();
    // Level 1 was never touched, and saving must write SPARITA back unchanged rather than blank
    // it.
    EXPECT_EQ(righe(QStringLiteral("SELECT CLASSIFICAZIONE1, CLASSIFICAZIONE2, CLASSIFICAZIONE3 FROM STOINTCATMAG")),
              QStringLiteral("SPARITA|DONNA|GONNA"));
}

TEST_F(FinestraCatalogo, EachPrintHasItsOwnWorkTableAndLeavesNone)
{
    articolo(1, "V1", "A", "Vite", 3);
    articolo(2, "V2", "A", "Vite", 4);
    // Ordering 2 is not the size grid, so the plain table is printed: one row for each of the two
    // articles and no closing row, which is why 2 rows are expected in each print.
    a.exec(QStringLiteral("INSERT INTO STOINTCATMAG (CODICE, MAGAZZINO, TIPOREPORT, ORDINAMENTO) VALUES (1, 1, 1, 2)"));
    const QString tabelle = QStringLiteral("SELECT COUNT(*) FROM RDB$RELATIONS WHERE RDB$RELATION_NAME STARTING WITH 'TMP_ST_USER'");
    auto f = finestra();
    f->FrameStampaCatMagEdit11->ButtonStampa->click();
    // Kept here because the next print overwrites UltimaTabella.
    const QString prima = f->UltimaTabella;
    f->FrameStampaCatMagEdit11->ButtonStampa->click();
    EXPECT_TRUE(messaggi.texts().isEmpty()) << messaggi.texts().join(QStringLiteral(" | ")).toStdString();
    ASSERT_EQ(richieste.size(), 2);
    EXPECT_NE(prima, f->UltimaTabella);
    EXPECT_TRUE(prima.startsWith(QStringLiteral("TMP_ST_USER%1_").arg(a.utente))) << prima.toStdString();
    // The rows were counted from inside the sender, when the table had to exist and be visible to
    // another connection. The check after this one finds no table left once the print has
    // returned.
    EXPECT_EQ(righeStampate, (QStringList{"2", "2"}));
    EXPECT_EQ(a.sql(tabelle), QStringLiteral("0"));
    // The request holds a full path, so the expected one is built by the same rule: a slash is
    // added only if the folder is set and lacks one.
    QString bin = (*a.modulo())->Contesto()->GetV(QStringLiteral("BinDir"));
    if (!bin.isEmpty() && !bin.endsWith(QLatin1Char('/'))) bin += QLatin1Char('/');
    // The request is compared as a whole, so the order of the tags and the presence of the empty
    // ones are part of what is checked.
    EXPECT_EQ(richieste.at(1), QStringLiteral("<ZynForm><SQLStampa>SELECT * FROM ") + f->UltimaTabella +
                                   QStringLiteral("</SQLStampa><TitoloStampa>Stampa Catalogo Magazzino</TitoloStampa>"
                                                  "<NomeReport>") +
                                   bin + QStringLiteral("Report/CatMag.LST</NomeReport><OggettoMail></OggettoMail><CorpoMail>"
                                                        "</CorpoMail><CampoVariazioniSaltoPagina></CampoVariazioniSaltoPagina>"
                                                        "<UsaApplicativoMailDiDefault></UsaApplicativoMailDiDefault>"
                                                        "<PercorsoTemporaneo></PercorsoTemporaneo><EditaReport></EditaReport>"
                                                        "<NascondiOpzioniPrint></NascondiOpzioniPrint><NascondiForm>"
                                                        "</NascondiForm></ZynForm>"));

    // A work table that cannot be made sends nothing to print, and is
    // still dropped.
    const QString prossima = QStringLiteral("TMP_ST_USER%1_%2")
                                 .arg(a.utente)
                                 .arg(a.sql(QStringLiteral("SELECT GEN_ID(KWELCOUNTER, 0) + 1 FROM RDB$DATABASE")).toInt());
    // GEN_ID with a step of 0 reads the counter without moving it, so the value plus one is the
    // number the next print will draw. Creating a table of that name beforehand makes the print's
    // own creation fail.
    aParte(QStringLiteral("CREATE TABLE ") + prossima + QStringLiteral(" (X INTEGER)"));
    f->FrameStampaCatMagEdit11->ButtonStampa->click();
    EXPECT_EQ(f->UltimaTabella, prossima);
    // Still the two requests of the earlier prints: nothing was sent after the failure. The last
    // check also shows that the table made by hand under that name has been dropped.
    EXPECT_EQ(richieste.size(), 2);
    ASSERT_EQ(messaggi.texts().size(), 1) << messaggi.texts().join(QStringLiteral(" | ")).toStdString();
    EXPECT_TRUE(messaggi.texts().at(0).startsWith(QStringLiteral("È avvenuto un errore durante la creazione della tabella di "
                                                                 "stampa")));
    EXPECT_EQ(a.sql(tabelle), QStringLiteral("0"));
}

// Another user's print makes and drops its work table while this window
// is open: this window's print still makes its own, and its list stays on
// screen while the report library shows the print.
TEST_F(FinestraCatalogo, AWorkTableAnotherUserMadeMeanwhileDoesNotStopThePrint)
{
    articolo(1, "V1", "A", "Vite", 3);
    a.exec(QStringLiteral("INSERT INTO STOINTCATMAG (CODICE, MAGAZZINO, TIPOREPORT, ORDINAMENTO) VALUES (1, 1, 1, 2)"));
    auto f = finestra();
    QList<int> lista;
    // A copy of the fixture's sender, called from the new one so that requests and row counts are
    // still recorded.
    const TStampaCatMagForm::FunzioneStampa invia = TStampaCatMagForm::InviaRichiesta();
    TStampaCatMagForm::InviaRichiesta() = [&](int utente, const QString& r) {
        // Runs while the print is in progress. A closed list counts as 0, so the expected 1 means
        // that the list was open and still showed its one inquiry.
        lista << (f->QueryLista.active() ? f->QueryLista.recordCount() : 0);
        invia(utente, r);
    };
    f->FrameStampaCatMagEdit11->ButtonStampa->click();
    // Both statements are committed on another connection between the two prints, so the second
    // print meets an archive whose tables have changed since the window opened.
    aParte(QStringLiteral("CREATE TABLE TMP_ST_USER99_1 (X INTEGER)"));
    aParte(QStringLiteral("DROP TABLE TMP_ST_USER99_1"));
    f->FrameStampaCatMagEdit11->ButtonStampa->click();
    EXPECT_TRUE(messaggi.texts().isEmpty()) << messaggi.texts().join(QStringLiteral(" | ")).toStdString();
    EXPECT_EQ(righeStampate, (QStringList{"1", "1"}));
    EXPECT_EQ(lista, (QList<int>{1, 1}));
}

} // namespace

// Declared by hand with C linkage, so the linker matches the name alone; the parameter types must
// be kept equal to those of the definition.
extern "C" int32_t ShowStampaCatMagFormX(int32_t utente, int32_t idFinestra);

namespace {

TEST(StampaCatMagEsportazione, TheExportOpensTheWindowWithItsCaption)
{
    testing_support::ArticoliProva a(false);
    a.creaListino();
    // The user's price list path is set before the window is opened, and points to the list just
    // created in the company folder.
    a.inst.setUserParameter(a.utente, "DITTA", "Directory listino", a.inst.companyFolder() + "listino.fdb");
    // Opens the window through the exported function and compares its class name and caption,
    // which must include the user and the company.
    testing_support::VerificaFinestreEsportate(
        a.inst, a.utente,
        {{"ShowStampaCatMagFormX", ShowStampaCatMagFormX, "TStampaCatMagForm",
          QStringLiteral("Stampa catalogo da magazzino - Utente: mario - Ditta: DITTA")}});
}

} // namespace
