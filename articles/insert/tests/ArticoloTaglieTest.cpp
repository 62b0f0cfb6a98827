// An article kept in sizes on a real archive: created with all its sizes
// or none, changed on every size in one transaction, and deleted whole
// after the checks of every size.
#include <gtest/gtest.h>

#include <QDate>
#include <functional>

#include "articles/insert/ArticoloTaglie.h"
#include "framework/context/TabXForm.h"
#include "platform/db/Database.h"
#include "testing/articles/ArticoliProva.h"
#include "testing/core/TempDir.h"
#include "warehouse/data/DMWarf.h"

using namespace warf;

namespace {

struct Taglie {
    Taglie() : a(false), ctx((*a.modulo())->Contesto()), lettura(&ctx->IBDatabase1)
    {
        lettura.params = {"isc_tpb_read_committed", "isc_tpb_rec_version", "isc_tpb_nowait"};
    }
    // GIACCA in sizes 44 .. 54 (six rows), without ANAMAG2 rows.
    bool giacca(bool pagina2, QString& errore)
    {
        TArticoloTaglie art{"GIACCA", {{"TIPOARTICOLO", "F"}, {"STATUS", 0}, {"DESCRIZIONE1", "Giacca"}}, {}};
        return InserisciArticoloTaglie(ctx->IBDatabase1, ctx->IBTransaction1, art, {"44", "46", "48", "50", "52", "54"},
                                       pagina2, ids, errore);
    }
    // Ends the main transaction, so that the next one sees what the
    // fixture wrote through its own connection.
    void nuovaSessione() { ctx->IBTransaction1.commit(); }
    QString q(const QString& s) { return a.sql(s); }
    testing_support::TempStateHome stato;
    testing_support::ArticoliProva a;
    TTabXForm* ctx;
    plat::Transaction lettura;
    std::vector<qint64> ids;
};

} // namespace

TEST(ArticoloTaglie, FiveSizesAreWrittenInOrderWithTheirSecondRows)
{
    Taglie t;
    TArticoloTaglie art{"MAGLIA´B", {{"TIPOARTICOLO", "C"}, {"STATUS", 0}, {"DATACREAZIONE", QDate::currentDate()}, {"PESO", 1.5}}, {}};
    QString errore;
    ASSERT_TRUE(InserisciArticoloTaglie(t.ctx->IBDatabase1, t.ctx->IBTransaction1, art, {"XS", "S", "M", "L", "XL"}, true, t.ids,
                                        errore))
        << errore.toStdString();
    ASSERT_EQ(t.ids.size(), 5u);
    EXPECT_EQ(t.q("SELECT LIST(ESTENSIONE,',') FROM (SELECT ESTENSIONE FROM ANAMAG WHERE CODICE='MAGLIA´B' ORDER BY ID)"),
              "XS,S,M,L,XL");
    EXPECT_EQ(t.q("SELECT COUNT(DISTINCT ID)||'|'||MIN(TIPOARTICOLO)||MAX(STATUS)||'|'||MAX(PESO)||'|'||"
                  "SUM(IIF(DATACREAZIONE=CURRENT_DATE,1,0)) FROM ANAMAG WHERE CODICE='MAGLIA´B'"),
              "5|C0|1.5000|5");
    EXPECT_EQ(t.q("SELECT COUNT(*) FROM ANAMAG2 a JOIN ANAMAG b ON a.ID=b.ID AND a.ESTENSIONE=b.ESTENSIONE WHERE a.CODICE='MAGLIA´B'"),
              "5");
}

TEST(ArticoloTaglie, AFailingThirdSecondRowLeavesNoRowOfTheArticle)
{
    Taglie t;
    t.a.exec("CREATE EXCEPTION E_PROVA 'riga rifiutata'");
    t.a.exec("CREATE TRIGGER T_PROVA FOR ANAMAG2 BEFORE INSERT AS BEGIN IF (NEW.ESTENSIONE='48') THEN EXCEPTION E_PROVA; END");
    QString errore;
    EXPECT_FALSE(t.giacca(true, errore));
    EXPECT_TRUE(errore.contains("riga rifiutata")) << errore.toStdString();
    EXPECT_EQ(t.q("SELECT COUNT(*) FROM ANAMAG WHERE CODICE='GIACCA'"), "0");
    EXPECT_EQ(t.q("SELECT COUNT(*) FROM ANAMAG2 WHERE CODICE='GIACCA'"), "0");
    EXPECT_TRUE(QFile::exists(t.stato.file("Errore.sql")));
}

// The inserts kept by the caller serve its next articles, one statement a
// table whatever the article; an article refused in between leaves nothing
// and the next one is written whole; sizes with columns of their own get
// each its own.
TEST(ArticoloTaglie, KeptInsertsServeTheNextArticles)
{
    Taglie t;
    // Made before the first insert: a statement prepared before a trigger
    // was made (by another attachment) does not run it.
    t.a.exec("CREATE EXCEPTION E_PROVA 'riga rifiutata'");
    t.a.exec("CREATE TRIGGER T_PROVA FOR ANAMAG2 BEFORE INSERT AS BEGIN IF (NEW.CODICE='ROTTO' AND NEW.ESTENSIONE='M') THEN "
             "EXCEPTION E_PROVA; END");
    plat::Database& db = t.ctx->IBDatabase1;
    TIstruzioniPerTesto tenute;
    QString errore;
    auto inserisci = [&](const QString& codice, const std::function<ParametriSql(int)>& perTaglia = {}) {
        const TArticoloTaglie art{codice, {{"TIPOARTICOLO", "F"}, {"STATUS", 0}, {"DESCRIZIONE1", codice}}, perTaglia};
        return InserisciArticoloTaglie(db, t.ctx->IBTransaction1, art, {"S", "M", "L"}, true, t.ids, errore, &tenute);
    };
    ASSERT_TRUE(inserisci("PRIMO")) << errore.toStdString();
    EXPECT_EQ(tenute.size(), 2);
    EXPECT_FALSE(inserisci("ROTTO"));
    EXPECT_TRUE(errore.contains("riga rifiutata")) << errore.toStdString();
    EXPECT_TRUE(t.ids.empty());
    ASSERT_TRUE(inserisci("TERZO")) << errore.toStdString();
    EXPECT_EQ(tenute.size(), 2);
    for (const auto& st : tenute) EXPECT_TRUE(st->prepared());
    ASSERT_TRUE(inserisci("QUARTO", [](int taglia) {
        return taglia == 1 ? ParametriSql{{"PESO", 2.5}} : ParametriSql{{"INFO1", QStringLiteral("t%1").arg(taglia)}};
    })) << errore.toStdString();
    EXPECT_EQ(t.q("SELECT LIST(CODICE||'/'||ESTENSIONE||'/'||DESCRIZIONE1||'/'||COALESCE(INFO1,'-')||'/'||COALESCE(PESO,'-'),' ') "
                  "FROM (SELECT * FROM ANAMAG ORDER BY ID)").toStdString(),
              "PRIMO/S/PRIMO/-/- PRIMO/M/PRIMO/-/- PRIMO/L/PRIMO/-/- TERZO/S/TERZO/-/- TERZO/M/TERZO/-/- TERZO/L/TERZO/-/- "
              "QUARTO/S/QUARTO/t0/- QUARTO/M/QUARTO/-/2.5000 QUARTO/L/QUARTO/t2/-");
    EXPECT_EQ(t.q("SELECT COUNT(*)||'|'||SUM(IIF(a.CODICE=b.CODICE AND a.ESTENSIONE=b.ESTENSIONE,1,0)) FROM ANAMAG2 a JOIN "
                  "ANAMAG b ON a.ID=b.ID"),
              "9|9");
}

TEST(ArticoloTaglie, ASaveReachesEverySizeOrNone)
{
    Taglie t;
    QString errore;
    ASSERT_TRUE(t.giacca(false, errore));
    // Two sizes have their second row already.
    t.a.exec(QStringLiteral("INSERT INTO ANAMAG2 (ID,CODICE,ESTENSIONE,INFO7) VALUES (%1,'GIACCA','44','vecchio')").arg(t.ids[0]));
    t.a.exec(QStringLiteral("INSERT INTO ANAMAG2 (ID,CODICE,ESTENSIONE) VALUES (%1,'GIACCA','46')").arg(t.ids[1]));
    t.nuovaSessione();
    ASSERT_TRUE(SalvaTutteLeTaglie(t.ctx->IBDatabase1, t.ctx->IBTransaction1, "GIACCA",
                                   {{"DESCRIZIONE1", "Giacca lana"}, {"PREZZOVENDITA", 80.0}}, {{"INFO7", "lana"}}, errore))
        << errore.toStdString();
    EXPECT_EQ(t.q("SELECT COUNT(*)||'|'||MIN(DESCRIZIONE1)||'|'||MAX(DESCRIZIONE1)||'|'||MIN(PREZZOVENDITA) FROM ANAMAG WHERE CODICE='GIACCA'"),
              "6|Giacca lana|Giacca lana|80.0000");
    EXPECT_EQ(t.q("SELECT COUNT(*)||'|'||MIN(INFO7)||'|'||MAX(INFO7) FROM ANAMAG2 a JOIN ANAMAG b ON a.ID=b.ID AND "
                  "a.ESTENSIONE=b.ESTENSIONE WHERE b.CODICE='GIACCA'"),
              "6|lana|lana");

    // A size refusing its second row keeps every size as it was.
    t.a.exec("CREATE EXCEPTION E_PROVA 'taglia rifiutata'");
    t.a.exec("CREATE TRIGGER T_PROVA FOR ANAMAG2 BEFORE UPDATE OR INSERT AS BEGIN IF (NEW.ESTENSIONE='52') THEN EXCEPTION E_PROVA; END");
    EXPECT_FALSE(SalvaTutteLeTaglie(t.ctx->IBDatabase1, t.ctx->IBTransaction1, "GIACCA", {{"DESCRIZIONE1", "Altro"}},
                                    {{"INFO7", "cotone"}}, errore));
    EXPECT_TRUE(errore.contains("taglia rifiutata"));
    EXPECT_EQ(t.q("SELECT COUNT(*) FROM ANAMAG WHERE CODICE='GIACCA' AND DESCRIZIONE1='Giacca lana'"), "6");
    EXPECT_EQ(t.q("SELECT COUNT(*) FROM ANAMAG2 WHERE CODICE='GIACCA' AND INFO7='lana'"), "6");
}

TEST(ArticoloTaglie, DeletionChecksEverySizeAndTakesThemAll)
{
    Taglie t;
    QString errore;
    ASSERT_TRUE(t.giacca(true, errore));
    plat::Database& db = t.ctx->IBDatabase1;
    bool listini = true;
    EXPECT_EQ(ImpedimentoEliminazioneTaglie(db, t.lettura, "GIACCA", listini), "");
    EXPECT_FALSE(listini);

    // A movement of one size refuses the whole article, orders likewise.
    struct Caso {
        const char* tabella;
        const char* messaggio;
    };
    for (const Caso& c : {Caso{"MOVMAG", "Attenzione: l'articolo corrente ha dei movimenti di magazzino collegati"},
                          Caso{"MOVORD", "Attenzione: l'articolo corrente ha dei movimenti ordini collegati"}}) {
        t.a.exec(QStringLiteral("INSERT INTO %1 (ID, CODICEARTICOLO, ESTENSIONECODICEART) VALUES (GEN_ID(IDMOVMAGCOUNTER,1), 'GIACCA', '50')")
                     .arg(c.tabella));
        EXPECT_EQ(ImpedimentoEliminazioneTaglie(db, t.lettura, "GIACCA", listini), c.messaggio);
        t.a.exec(QStringLiteral("DELETE FROM %1").arg(c.tabella));
    }

    t.a.exec("INSERT INTO LISTSCDTNET (IDLISTSC, CODICEARTICOLO, ESTCODICE) VALUES (1, 'GIACCA', '48')");
    t.nuovaSessione();
    EXPECT_EQ(ImpedimentoEliminazioneTaglie(db, t.lettura, "GIACCA", listini), "");
    EXPECT_TRUE(listini);
    // Kept by the choice "without cleaning the price list".
    ASSERT_TRUE(EliminaArticoloTaglie(db, t.ctx->IBTransaction1, "GIACCA", true, false, errore)) << errore.toStdString();
    EXPECT_EQ(t.q("SELECT (SELECT COUNT(*) FROM ANAMAG WHERE CODICE='GIACCA')||'|'||(SELECT COUNT(*) FROM ANAMAG2 WHERE "
                  "CODICE='GIACCA')||'|'||(SELECT COUNT(*) FROM LISTSCDTNET) FROM RDB$DATABASE"),
              "0|0|1");
    EXPECT_EQ(ImpedimentoEliminazioneTaglie(db, t.lettura, "GIACCA", listini),
              "L'articolo selezionato è già stato cancellato da un altro utente");

    // With the clean-up the price-list rows go with the article.
    ASSERT_TRUE(t.giacca(false, errore));
    t.nuovaSessione();
    ASSERT_TRUE(EliminaArticoloTaglie(db, t.ctx->IBTransaction1, "GIACCA", false, true, errore)) << errore.toStdString();
    EXPECT_EQ(t.q("SELECT COUNT(*) FROM LISTSCDTNET"), "0");
}
