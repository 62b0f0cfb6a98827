// The article list: its statement for each window state, run on a real
// archive; column lists from the catalogue; the CODICE cell colours.
#include <gtest/gtest.h>

#include "articles/data/Articolo.h"
#include "articles/register/ListaMag.h"
#include "framework/db/ErroreSql.h"
#include "platform/db/Database.h"
#include "platform/db/Query.h"
#include "testing/articles/ArticoliProva.h"

using namespace warf;

namespace {

// The fixture writes through its own calls while the list is read through db and tr, so rows
// written after tr started stay unseen until rinfresca(). prova is declared first because its
// archive must exist before db connects to it, and must outlast the connection when the members
// are destroyed.
struct Archivio {
    testing_support::ArticoliProva prova;
    plat::Database db;
    plat::Transaction tr;
    Archivio()
    {
        db.databaseName = prova.inst.companyArchive();
        db.params = QStringList{QStringLiteral("user_name=SYSDBA")};
        db.connect();
        tr.setDatabase(&db);
        tr.start();
    }
    ~Archivio()
    {
        // The guard covers a test that stops between a commit and the next start, when there is
        // nothing to roll back. The transaction has to end before the connection closes.
        if (tr.inTransaction()) tr.rollback();
        db.disconnect();
    }
    // A new snapshot, seeing what the fixture wrote since.
    void rinfresca()
    {
        // Ending the transaction gives up the old snapshot; the start that follows takes one that
        // includes the rows committed in between.
        tr.commit();
        tr.start();
    }
    TStatoListaMag stato()
    {
        // The plain starting state: no filter, no search mode, warehouse 1. The column lists are
        // read from the catalogue at each call, so a state made before an ALTER TABLE keeps the
        // old columns.
        TStatoListaMag s;
        s.CampiAnaMag = CampiTabella(db, tr, QStringLiteral("ANAMAG"));
        s.CampiProgMag = CampiTabella(db, tr, QStringLiteral("PROGMAG"));
        s.Magazzino = QStringLiteral("1");
        s.IDApertura = QStringLiteral("1");
        return s;
    }
    // "CODICE/EST" of the listed rows, ordered by ID.
    QStringList righe(const TStatoListaMag& s)
    {
        const TFrammentoSql f = ComponiSqlMag(s);
        plat::Query q(&db, &tr);
        // The list text is wrapped as a derived table so that the order can be imposed from
        // outside. This also requires the list's column names to be distinct, since Firebird
        // rejects a derived table with a repeated name.
        ImpostaIstruzione(q, QStringLiteral("SELECT * FROM (") + f.Testo + QStringLiteral(") ORDER BY ID"), f.Parametri);
        q.open();
        QStringList r;
        for (; !q.eof(); q.next()) {
            QString c = q.fieldByName(QStringLiteral("CODICE")).asString();
            const QString e = q.fieldByName(QStringLiteral("ESTENSIONE")).asString();
            // MAGLIA with extension S becomes "MAGLIA/S"; an article without extension keeps its
            // bare code, as "TAVOLO".
            if (!e.isEmpty()) c += QLatin1Char('/') + e;
            r << c;
        }
        return r;
    }
};

} // namespace

TEST(ListaMag, WindowStatesGiveTheirListText)
{
    Archivio a;
    // In ascending ID order, as righe() returns them; the comparisons below depend on the order as
    // well as on the content.
    const QStringList tutti = {"VITE M6", "DADO M6", "TAVOLO", "KIT1", "SEMI1", "MONTAGGIO", "MAGLIA/S", "MAGLIA/M", "SCATOLA", "SEDIA"};
    struct Caso {
        const char* nome;
        std::function<void(TStatoListaMag&)> imposta;
        QStringList attese;
    };
    const std::vector<Caso> casi = {
        {"plain", [](TStatoListaMag&) {}, tutti},
        {"second page", [](TStatoListaMag& s) { s.Pag2AnaMag = true; }, tutti},
        {"standing filter", [](TStatoListaMag& s) {
             // The filter value names what is left out, not what is kept: with "C" the component
             // VITE M6 disappears and TAVOLO stays.
             s.FiltroAttivo = true;
             s.CampoFiltro = "TIPOARTICOLO";
             s.ValoreFiltro = "C";
         }, {"TAVOLO", "KIT1", "SEMI1", "MONTAGGIO", "SCATOLA", "SEDIA"}},
        {"filter column ANAMAG lacks", [](TStatoListaMag& s) {
             // A column missing from CampiAnaMag must produce no condition at all; put into the
             // statement, it would make the query fail.
             s.FiltroAttivo = true;
             s.CampoFiltro = "NONCE";
             s.ValoreFiltro = "C";
         }, tutti},
        {"inactive hidden", [](TStatoListaMag& s) { s.NascondiNonAttivi = true; },
         {"VITE M6", "TAVOLO", "KIT1", "SEMI1", "MONTAGGIO", "MAGLIA/S", "MAGLIA/M", "SCATOLA", "SEDIA"}},
        {"service", [](TStatoListaMag& s) { s.RicercaServizio = true; }, {"MONTAGGIO"}},
        {"service of a customer", [](TStatoListaMag& s) {
             // The same service search as above, narrowed to one customer: MONTAGGIO is no longer
             // listed and the result is empty.
             s.RicercaServizio = true;
             s.TipoPersonaServizio = "C";
             s.CodicePersonaServizio = "C1";
         }, {}},
        {"fashion without second page", [](TStatoListaMag& s) {
             // The classification searched here is in ANAMAG2, yet Pag2AnaMag stays false: the
             // search has to bring that table in by itself.
             s.RicercaComponenteFashion = true;
             s.Classificazione7Fashion = "LANA";
         }, {"MAGLIA/S"}},
        {"selection", [](TStatoListaMag& s) {
             // The criterion starts with AND, so it continues a condition already in the list
             // text, and its value travels apart as the parameter CR1. Both MAGLIA extensions
             // match.
             s.Criteri = TFrammentoSql{"AND(UPPER(ANAMAG.CODICE) LIKE :CR1)", {{"CR1", "%MAGLIA%"}}, "UPPER(CODICE) LIKE %MAGLIA%;"};
         }, {"MAGLIA/S", "MAGLIA/M"}},
    };
    // This row is what makes MAGLIA/S match "LANA" in the fashion case. It must be written before
    // rinfresca(), or the list's transaction would not see it.
    a.prova.exec("INSERT INTO ANAMAG2 (ID, CODICE, ESTENSIONE, CLASSIFICAZIONE7) VALUES (7, 'MAGLIA', 'S', 'LANA')");
    a.rinfresca();
    for (const Caso& c : casi) {
        // A new state for each case, so that no setting carries over to the next one.
        TStatoListaMag s = a.stato();
        c.imposta(s);
        EXPECT_EQ(a.righe(s), c.attese) << c.nome;
    }
    TStatoListaMag s = a.stato();
    // A summary without any condition: it must come out of the composition unchanged, apostrophe
    // included.
    s.Criteri = TFrammentoSql{QString(), {}, "UPPER(CODICE) LIKE %AB'C%;"};
    EXPECT_EQ(ComponiSqlMag(s).Riepilogo, "UPPER(CODICE) LIKE %AB'C%;");
}

TEST(ListaMag, StockAndBillCountOfTheCurrentWarehouse)
{
    Archivio a;
    TStatoListaMag s = a.stato();
    const TFrammentoSql f = ComponiSqlMag(s);
    plat::Query q(&a.db, &a.tr);
    ImpostaIstruzione(q, QStringLiteral("SELECT * FROM (") + f.Testo + QStringLiteral(") ORDER BY ID"), f.Parametri);
    q.open();
    ASSERT_FALSE(q.eof());
    EXPECT_EQ(q.fieldByName("QUANTITAPRESENTE").asFloat(), 100.0);   // warehouse 1, not 2's 33
    // The rows stand in ID order, so two steps from VITE M6 pass DADO M6 and reach TAVOLO. Its
    // bill count is 2, and the KIT1 row after it has 0.
    q.next();
    q.next();
    EXPECT_EQ(q.fieldByName("CODICE").asString(), "TAVOLO");
    EXPECT_EQ(q.fieldByName("DISTINTA").asInteger(), 2);
    q.next();
    EXPECT_EQ(q.fieldByName("DISTINTA").asInteger(), 0);
    // A warehouse text that is not a number matches no stock row.
    s.Magazzino = QStringLiteral("1) OR (1=1");
    // The warehouse decides the stock figures, not which articles are listed, so all ten remain,
    // once each. A text that widened the match could pair an article with the stock rows of
    // several warehouses and change the count.
    EXPECT_EQ(a.righe(s).size(), 10);
}

TEST(ListaMag, StandingFilterOnAClassificationKeepsNulls)
{
    Archivio a;
    // Two articles get X and one gets Y; the filter on X must leave 10 - 2 = 8. In SQL a
    // comparison of NULL with 'X' is unknown, not true, so a bare inequality would also lose the
    // articles without a classification.
    a.prova.exec("UPDATE ANAMAG SET CLASSIFICAZIONE1 = 'X' WHERE ID IN (1, 3)");
    a.prova.exec("UPDATE ANAMAG SET CLASSIFICAZIONE1 = 'Y' WHERE ID = 4");
    a.rinfresca();
    TStatoListaMag s = a.stato();
    s.FiltroAttivo = true;
    s.CampoFiltro = "CLASSIFICAZIONE1";
    s.ValoreFiltro = "X";
    EXPECT_EQ(a.righe(s).size(), 8);
}

TEST(ListaMag, ColumnListsFollowTheCatalogueAndMode102)
{
    Archivio a;
    TStatoListaMag s = a.stato();
    EXPECT_TRUE(ListaCampiAnaMag(s.CampiAnaMag, false).startsWith("ANAMAG.ID,ANAMAG.CODICE,"));
    const QString prog = ListaCampiProgMag(s.CampiProgMag, false);
    // Both tables have an ID and a CODICE, and the two lists end up in one select, so the PROGMAG
    // list must leave its own out. The comma after a name keeps the check from matching a longer
    // name that begins the same way.
    EXPECT_FALSE(prog.contains("PROGMAG.ID,") || prog.startsWith("PROGMAG.ID") || prog.contains("PROGMAG.CODICE") ||
                 prog.contains("GIACENZAINIZIALE,") || prog.contains("PREZZOMEDIOINIZIALE"));
    EXPECT_TRUE(prog.contains("PROGMAG.PREZZOMEDIO"));
    const QString a102 = ListaCampiAnaMag(s.CampiAnaMag, true) + ListaCampiProgMag(s.CampiProgMag, true);
    for (const QString& c : CampiCostoAnaMag()) EXPECT_FALSE(a102.contains("ANAMAG." + c)) << c.toStdString();
    // The name is looked for with a comma after it or at the very end, because one column name can
    // be the beginning of another, as PREZZOMEDIO is of PREZZOMEDIOINIZIALE.
    for (const QString& c : CampiCostoProgMag()) EXPECT_FALSE(a102.contains("PROGMAG." + c + ",") || a102.endsWith("PROGMAG." + c)) << c.toStdString();
    EXPECT_TRUE(a102.contains("ANAMAG.PREZZOVENDITA"));
    // A column added to ANAMAG is listed at the next reading.
    a.tr.commit();
    // The table is altered between two transactions of the list: one left open could keep ANAMAG
    // in use, and its snapshot would not show the new column.
    a.prova.exec("ALTER TABLE ANAMAG ADD NUOVACOLONNA VARCHAR(5)");
    a.tr.start();
    // The state is built again because the earlier one still holds the column list read before the
    // change.
    s = a.stato();
    EXPECT_TRUE(ComponiSqlMag(s).Testo.contains("ANAMAG.NUOVACOLONNA"));
    EXPECT_EQ(a.righe(s).size(), 10);
}

TEST(ListaMag, CodeCellColours)
{
    struct Caso {
        QString tipo;
        qint64 distinta;
        std::optional<QColor> colore;
    };
    // A bill count above zero wins over the type: L is pink at 0 and green at 1, and an article
    // without type is green at 3. Type B or no type, without a bill, gives no colour at all.
    const std::vector<Caso> casi = {
        {"C", 0, QColor(255, 255, 0)},      {"F", 0, QColor(0, 255, 255)},   {"K", 0, QColor(0, 255, 255)},
        {"S", 0, QColor(255, 181, 106)},    {"L", 0, QColor(255, 213, 234)}, {"L", 1, QColor(0, 255, 0)},
        {"", 3, QColor(0, 255, 0)},         {"B", 0, std::nullopt},          {"", 0, std::nullopt},
    };
    for (const Caso& c : casi) EXPECT_EQ(ColoreCodiceMag(c.tipo, c.distinta), c.colore) << c.tipo.toStdString();
}

TEST(Articolo, ExtensionAndTextConventions)
{
    using articolo::TabellaEstensione;
    // The tables store a missing extension in three ways: NULL in ANAMAG, "0" in DISTINT and
    // LISTSCDTNET, and an empty string that is not NULL in UBICAZIONIGIACENZE. A value prepared
    // for one table would not find the row in another.
    EXPECT_TRUE(articolo::Estensione(TabellaEstensione::Anamag, "").isNull());
    EXPECT_EQ(articolo::Estensione(TabellaEstensione::Distint, "").toString(), "0");
    EXPECT_EQ(articolo::Estensione(TabellaEstensione::ListScdtNet, "").toString(), "0");
    const QVariant vuota = articolo::Estensione(TabellaEstensione::UbicazioniGiacenze, "");
    EXPECT_FALSE(vuota.isNull());
    EXPECT_EQ(vuota.toString(), "");
    EXPECT_EQ(articolo::Estensione(TabellaEstensione::Distint, "M").toString(), "M");
    // Shared by the three conditions below. The two for an empty extension are written out in the
    // text and bind nothing; "S" adds the one parameter counted afterwards.
    ParametriSql p;
    EXPECT_EQ(articolo::CondizioneEstensione(TabellaEstensione::Anamag, "ESTENSIONE", "", p), "ESTENSIONE IS NULL");
    EXPECT_EQ(articolo::CondizioneEstensione(TabellaEstensione::Distint, "ESTENSIONECODICE", "", p), "ESTENSIONECODICE = '0'");
    EXPECT_EQ(articolo::CondizioneEstensione(TabellaEstensione::Anamag, "ESTENSIONE", "S", p), "ESTENSIONE = :EST");
    ASSERT_EQ(p.size(), 1u);
    // COALESCE makes NULL and the empty string compare as equal, where a plain equality between
    // two NULLs would not be true.
    EXPECT_EQ(articolo::UguaglianzaEstensioni("A.E", "B.E"), "COALESCE(A.E,'')=COALESCE(B.E,'')");
    // The apostrophe is turned into an acute accent, so a search for such a text has to convert
    // its value in the same way.
    EXPECT_EQ(articolo::Testo("l'asse").toString(), QString::fromUtf8("l´asse"));
    EXPECT_TRUE(articolo::Testo("").isNull());
    bool ok = false;
    // The point separates thousands and the comma decimals, so "1.234,5" is 1234.5. An empty text
    // is valid and gives NULL with ok true; "12a" sets ok to false.
    EXPECT_DOUBLE_EQ(articolo::Decimale("1.234,5", ok).toDouble(), 1234.5);
    EXPECT_TRUE(ok);
    EXPECT_TRUE(articolo::Decimale("", ok).isNull());
    EXPECT_TRUE(ok);
    articolo::Decimale("12a", ok);
    EXPECT_FALSE(ok);
}
