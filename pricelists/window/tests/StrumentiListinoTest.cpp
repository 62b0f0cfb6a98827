// The price-list tools: the regularisation of LISTINO (extensions, doubled
// open rows) and the article prices brought in line with the list, with
// their price histories; both opened by their exports.
#include <gtest/gtest.h>

#include <QApplication>
#include <QDate>
#include <QFileInfo>
#include <dlfcn.h>

#include "framework/context/TabXForm.h"
#include "framework/ui/dialogs/ElaborazioneFasi.h"
#include "framework/ui/dialogs/InfoElabForm.h"
#include "framework/ui/register/Registro.h"
#include "platform/format/Format.h"
#include "platform/ui/Messages.h"
#include "pricelists/window/AggAnaMagDaLisForm.h"
#include "pricelists/window/RegoLisForm.h"
#include "testing/articles/ArticoliProva.h"
#include "testing/core/Schermate.h"
#include "testing/core/TempDir.h"

// Checks the two price-list tools against real archives, from the arithmetic up to the exported
// functions. RegoLis covers clearing extensions and ending doubled open rows; AggAnaMag covers
// copying or recomputing article prices from the list, with the price histories. ValoriAggAnaMag
// is also tested alone, without a window. The fixtures script the message boxes, so an answer has
// to be queued before the click that asks, and the shown texts pile up until msg.clear().
extern "C" int32_t ShowRegoLisFormX(int32_t utente, int32_t idFinestra);
extern "C" int32_t ShowAggAnaMagDaLisFormX(int32_t utente, int32_t idFinestra);

using namespace warf;

namespace {

// Gives yyyy-MM-dd, the same form as the 2020-01-01 that fini reads back, so the two texts compare
// directly.
QString oggi() { return QDate::currentDate().toString(Qt::ISODate); }

// Twelve rows, of which only two groups count as doubled: A with F1 (10, 11, 12) and B with F1
// (20, 21). The others are near misses: 30 and 31 have no code, 40 and 41 no supplier, 51 is
// already ended and so leaves 50 alone, and 60 has another supplier.
class RegoLis : public ::testing::Test {
protected:
    RegoLis()
    {
        a.creaListino();
        // The texts carry their own SQL quotes, so that NULL can go into the statement as a
        // keyword and '' stays an empty text.
        struct R {
            int id;
            const char *codice, *est, *forn, *fine;
        } righe[] = {
            {10, "'A'", "NULL", "'F1'", "NULL"},  {11, "'A'", "''", "'F1'", "NULL"}, {12, "'A'", "NULL", "'F1'", "NULL"},
            {20, "'B'", "'001'", "'F1'", "NULL"}, {21, "'B'", "NULL", "'F1'", "NULL"},
            {30, "NULL", "NULL", "'F1'", "NULL"}, {31, "NULL", "NULL", "'F1'", "NULL"},
            {40, "'C'", "NULL", "NULL", "NULL"},  {41, "'C'", "NULL", "NULL", "NULL"},
            {50, "'D'", "NULL", "'F1'", "NULL"},  {51, "'D'", "NULL", "'F1'", "'2020-01-01'"},
            {60, "'A'", "NULL", "'F2'", "NULL"},
        };
        // The id takes %1 first; the call with four texts then fills %2 to %5 in one pass, so a
        // value is not searched for markers again.
        for (const R& r : righe)
            a.execListino(QStringLiteral("INSERT INTO LISTINO (ID, CODICE, ESTENSIONE, CODICEFORN, DATAFINEVALIDITA) "
                                         "VALUES (%1, %2, %3, %4, %5)")
                              .arg(r.id)
                              .arg(r.codice, r.est, r.forn, r.fine));
    }
    // End dates of all rows in id order, a dash standing for an open row. Without the COALESCE a
    // NULL date would drop the row from the list.
    QString fini()
    {
        return a.sqlListino(
            "SELECT LIST(ID || ':' || COALESCE(DATAFINEVALIDITA, '-'), ' ') FROM (SELECT * FROM LISTINO ORDER BY ID)");
    }
    // The text fini should return. Only 10, 11 and 20 may change, so they are the parameters; the
    // rest is fixed. With three dashes it is the state left by the constructor.
    QString attese(const QString& oggi10, const QString& oggi11, const QString& oggi20)
    {
        return QStringLiteral("10:%1 11:%2 12:- 20:%3 21:- 30:- 31:- 40:- 41:- 50:- 51:2020-01-01 60:-")
            .arg(oggi10, oggi11, oggi20);
    }
    testing_support::ArticoliProva a{false};
    testing_support::TempStateHome stato;
    plat::ScriptedMessages msg;
};

} // namespace

TEST_F(RegoLis, CountsAndClearsTheExtensionsAfterTheConfirmation)
{
    TRegoLisForm f(a.modulo());
    EXPECT_EQ(f.caption(), "Regolarizza listino - Utente: mario - Ditta: " + f.Contesto()->Ditta);
    // The two are row 11, whose extension is an empty text, and row 20 with 001. Firebird keeps ''
    // distinct from NULL, so the empty one counts.
    f.ButtonTrovaArticoli->click();
    EXPECT_EQ(msg.texts(), QStringList{"Articoli con estensione non NULL: 2"});
    msg.clear();
    // After the No, the question must be the only message and the count must still be 2.
    msg.answer(plat::mrNo);
    f.ButtonRegolarizza->click();
    EXPECT_EQ(msg.texts(), QStringList{"Regolarizzare l'estensione degli articoli nel listino?"});
    EXPECT_EQ(a.sqlListino("SELECT COUNT(*) FROM LISTINO WHERE ESTENSIONE IS NOT NULL"), "2");
    msg.clear();
    msg.answer(plat::mrYes);
    f.ButtonRegolarizza->click();
    EXPECT_EQ(msg.texts(), (QStringList{"Regolarizzare l'estensione degli articoli nel listino?", "Elaborazione effettuata"}));
    // "001" and the empty text alike.
    EXPECT_EQ(a.sqlListino("SELECT COUNT(*) FROM LISTINO WHERE ESTENSIONE IS NOT NULL"), "0");
}

TEST_F(RegoLis, EndsTheDoubledOpenRowsTodayKeepingTheHighestIdOpen)
{
    TRegoLisForm f(a.modulo());
    msg.answer(plat::mrYes);
    // In group A/F1 rows 10 and 11 are ended and 12 stays; in B/F1 row 20 is ended and 21 stays.
    // The 2 in the question counts groups, not the three rows that get a date.
    f.ButtonCessaValidita->click();
    EXPECT_EQ(msg.texts(), (QStringList{"Sono stati rilevati 2 articoli da normalizzare: avviare l'elaborazione?",
                                        "Elaborazione completata"}));
    // Extensions play no part; a NULL code or supplier never doubles.
    EXPECT_EQ(fini(), attese(oggi(), oggi(), oggi()));
    // No answer is queued here: each group now has one open row, so the command reports that there
    // is nothing to do and asks nothing.
    msg.clear();
    f.ButtonCessaValidita->click();
    EXPECT_EQ(msg.texts(), QStringList{"Nessun articolo da normalizzare"});
}

TEST_F(RegoLis, ANoOrACancelKeepsTheRestAndAFailedUpdateUndoesTheWholeRun)
{
    TRegoLisForm f(a.modulo());
    msg.answer(plat::mrNo);
    f.ButtonCessaValidita->click();
    EXPECT_EQ(fini(), attese("-", "-", "-"));

    // Cancelled before the second group: the first one stays done.
    msg.clear();
    msg.answer(plat::mrYes);
    int chiamate = 0;
    // The first call lets group A/F1 through, which ends 10 and 11. The second sets Annullato
    // before B/F1 is written, so 20 stays open.
    f.OnAvanza = [&](TElaborazioneFasi& run) {
        if (++chiamate == 2) run.Info().Annullato = true;
    };
    f.ButtonCessaValidita->click();
    // value(1) gives an empty text when there is no second message, where an index would run past
    // the end. A cancelled run still closes with the completion message.
    EXPECT_EQ(msg.texts().value(1), "Elaborazione completata");
    EXPECT_EQ(fini(), attese(oggi(), oggi(), "-"));
    // Reopens the two ended rows so that the failing run starts from the original state. The
    // commit after it ends the form's own transaction, and its next reads start in a new one.
    a.execListino("UPDATE LISTINO SET DATAFINEVALIDITA = NULL WHERE ID IN (10, 11)");
    f.Contesto()->IBTransaction2.commit();

    a.execListino("CREATE EXCEPTION E_LISTINO_PROVA 'riga bloccata dalla prova'");
    // Only row 20 raises the exception. Group A/F1 comes first, so 10 and 11 have been updated by
    // the time the run fails; finding them open afterwards proves the rollback covers the whole
    // run.
    a.execListino("CREATE TRIGGER T_LISTINO_PROVA FOR LISTINO BEFORE UPDATE AS BEGIN IF (NEW.ID = 20) THEN "
                  "EXCEPTION E_LISTINO_PROVA; END");
    // Removes the hook, leaving the trigger as the only thing that can stop this run.
    f.OnAvanza = {};
    msg.clear();
    msg.answer(plat::mrYes);
    f.ButtonCessaValidita->click();
    // The question and then the error. ASSERT, because texts()[1] is read below.
    ASSERT_EQ(msg.texts().size(), 2u);
    EXPECT_TRUE(msg.texts()[1].startsWith("Errore interno durante l'elaborazione")) << msg.texts()[1].toStdString();
    EXPECT_TRUE(msg.texts()[1].contains("riga bloccata dalla prova"));
    f.Contesto()->IBTransaction2.commit();
    EXPECT_EQ(fini(), attese("-", "-", "-"));
    // The failure also leaves an Errore.sql in the temporary state folder of the fixture.
    EXPECT_TRUE(QFileInfo::exists(stato.file("Errore.sql")));
}

// ---------------------------------------------------------------- article prices

TEST(AggAnaMagDaLisValori, TheThreeOperationsComputeAndRoundAsTheListSays)
{
    // Turns the column and value pairs into a map, so the comparisons do not depend on the order
    // in which the columns are returned.
    auto mappa = [](const std::vector<std::pair<QString, double>>& v) {
        std::map<QString, double> m(v.begin(), v.end());
        return m;
    };
    TPrezziArticolo art;
    art.Sconto1 = 10;
    art.Sconto2 = 5;
    art.PercOneri = 2;
    art.PercRicarico = 50;
    TPrezziRigaListino l;
    l.PrListino = 100;
    // The discounts come from the article: 100 less 10 % is 90, less 5 % is 85.50. Charges of 2 %
    // make 87.21, and a markup of 50 % makes 130.815, rounded to 130.82.
    auto m = mappa(ValoriAggAnaMag(OperazioneAggAnaMag::RicalcolaDaListino, art, l, 2));
    EXPECT_EQ(m, (std::map<QString, double>{{"PREZZOLISTINOFORNITORE", 100}, {"PREZZOACQUISTONETTO", 85.5},
                                            {"NETTOPIUONERI", 87.21}, {"PREZZOVENDITA", 130.82}}));

    TPrezziArticolo b;
    b.PrezzoListino = 200;
    b.PrezzoVendita = 300;
    TPrezziRigaListino n;
    n.PrAcqNetto = 150;
    // Works backwards from the net price: 150 against 200 is a discount of 25 %, held in SCONTO1
    // while the other two go to 0. With no charges the cost stays 150, and a sale price of 300 is
    // a markup of 100 %.
    m = mappa(ValoriAggAnaMag(OperazioneAggAnaMag::RicalcolaDaNetto, b, n, 2));
    EXPECT_EQ(m, (std::map<QString, double>{{"PREZZOACQUISTONETTO", 150}, {"SCONTO1", 25}, {"SCONTO2", 0}, {"SCONTO3", 0},
                                            {"NETTOPIUONERI", 150}, {"PERCRICARICOVENDITA", 100}}));
    // No list price, or no net: that percentage is left alone.
    b.PrezzoListino = 0;
    m = mappa(ValoriAggAnaMag(OperazioneAggAnaMag::RicalcolaDaNetto, b, n, 2));
    EXPECT_EQ(m.count("SCONTO1"), 0u);
    EXPECT_EQ(m.at("PERCRICARICOVENDITA"), 100);
    // A net of 0 against 200 is a discount of 100 %, but a markup on a cost of 0 would divide by
    // zero, so that column is left out of the result.
    n.PrAcqNetto = 0;
    b.PrezzoListino = 200;
    m = mappa(ValoriAggAnaMag(OperazioneAggAnaMag::RicalcolaDaNetto, b, n, 2));
    EXPECT_EQ(m.count("PERCRICARICOVENDITA"), 0u);
    EXPECT_EQ(m.at("SCONTO1"), 100);

    TPrezziRigaListino c;
    c.PrListino = 12.3456;
    c.Sconto1 = 3.333;
    c.PrezzoVen = 20.005;
    // The last argument sets the decimals of prices, not of discounts: with 3, 12.3456 becomes
    // 12.346 and 20.005 stays whole, while the discount 3.333 still goes to two places. A discount
    // not set is returned as 0 and not omitted, so all nine columns are there.
    m = mappa(ValoriAggAnaMag(OperazioneAggAnaMag::CopiaPrezzi, art, c, 3));
    EXPECT_DOUBLE_EQ(m.at("PREZZOLISTINOFORNITORE"), 12.346);
    EXPECT_DOUBLE_EQ(m.at("SCONTO1"), 3.33);
    EXPECT_DOUBLE_EQ(m.at("SCONTO2"), 0);
    EXPECT_DOUBLE_EQ(m.at("PREZZOVENDITA"), 20.005);
    EXPECT_EQ(m.size(), 9u);
}

namespace {

// Articles and list rows are added by each test, since the matching between them is what changes
// from case to case. Only the empty price list is common.
class AggAnaMag : public ::testing::Test {
protected:
    AggAnaMag() { a.creaListino(); }
    // Gives the article starting values unlike those in the rows, so an untouched one is
    // recognised: list price 200, discounts 10 and 7, net 0, sale price 300. An empty supplier
    // becomes NULL. The text in altri goes in straight after the last assignment and so has to
    // begin with a comma.
    void articolo(const QString& codice, const QString& fornitore, const QString& altri = QString())
    {
        const int id = a.aggiungiArticolo(codice, QString(), "C", codice);
        a.exec(QStringLiteral("UPDATE ANAMAG SET FORNITORE = %1, SCONTO1 = 10, SCONTO2 = 7, SCONTO3 = 0, PERCONERI = 2, "
                              "PERCRICARICOVENDITA = 50, PREZZOLISTINOFORNITORE = 200, PREZZOACQUISTONETTO = 0, PREZZOVENDITA = 300 %2 WHERE ID = %3")
                   .arg(fornitore.isEmpty() ? QStringLiteral("NULL") : "'" + fornitore + "'", altri)
                   .arg(id));
    }
    // The codes and the supplier arrive already quoted, or as NULL. The text in prezzi holds five
    // values in the order of the columns: list price, two discounts, net, sale price.
    void riga(int id, const QString& codice, const QString& codice2, const QString& forn, const QString& prezzi)
    {
        a.execListino(QStringLiteral("INSERT INTO LISTINO (ID, CODICE, CODICEART2, CODICEFORN, PRLISTINO, SCONTO1, SCONTO2, "
                                     "PRACQNETTO, PREZZOVEN) VALUES (%1, %2, %3, %4, %5)")
                          .arg(id)
                          .arg(codice, codice2, forn, prezzi));
    }
    // List price, two discounts, net and sale price joined by bars, as in
    // "10.00|1.00|0.00|9.00|15.00". The casts fix two decimals, so the comparison does not depend
    // on how the columns are stored. One NULL column would make the whole text NULL.
    QString prezzi(const QString& codice)
    {
        return a.sql(QStringLiteral("SELECT CAST(PREZZOLISTINOFORNITORE AS DECIMAL(15,2)) || '|' || CAST(SCONTO1 AS "
                                    "DECIMAL(15,2)) || '|' || CAST(SCONTO2 AS DECIMAL(15,2)) || '|' || "
                                    "CAST(PREZZOACQUISTONETTO AS DECIMAL(15,2)) || '|' || CAST(PREZZOVENDITA AS "
                                    "DECIMAL(15,2)) FROM ANAMAG WHERE CODICE = '%1'")
                         .arg(codice));
    }
    // Settings the window reads while it is built, such as the history lists, must be stored
    // before this call. The caller owns the window, which as a local is destroyed before the
    // fixture members it works on.
    std::unique_ptr<TFormAggAnaMagDaLis> finestra()
    {
        return std::make_unique<TFormAggAnaMagDaLis>(a.modulo(), nullptr);
    }
    testing_support::ArticoliProva a{false};
    testing_support::TempStateHome stato;
    plat::ScriptedMessages msg;
};

} // namespace

TEST_F(AggAnaMag, WithoutASupplierEveryArticleTakesTheRowOfItsOwnSupplier)
{
    articolo("A1", "F1");
    articolo("A2", "F2");
    articolo("A3", "");
    riga(1, "'A1'", "NULL", "'F1'", "10, 1, NULL, 9, 15");
    // Right code but another supplier: had the supplier been ignored, A1 could have taken the 99s.
    riga(2, "'A1'", "NULL", "'F2'", "99, 1, 1, 99, 99");
    riga(3, "'A2'", "NULL", "'F2'", "20, 2, 3, 18, 25");
    // Code and supplier look alike on both sides, but in SQL NULL = NULL is not true, so A3 keeps
    // its starting values.
    riga(4, "'A3'", "NULL", "NULL", "30, 3, 3, 30, 30");
    auto f = finestra();
    EXPECT_TRUE(f->Label1->text().isEmpty());
    f->SpeedButtonEsegui->click();
    EXPECT_EQ(msg.texts(), QStringList{"Aggiornamento completato"});
    // A NULL discount of the list becomes 0.
    EXPECT_EQ(prezzi("A1"), "10.00|1.00|0.00|9.00|15.00");
    EXPECT_EQ(prezzi("A2"), "20.00|2.00|3.00|18.00|25.00");
    EXPECT_EQ(prezzi("A3"), "200.00|10.00|7.00|0.00|300.00") << "an article without supplier finds no row";
    EXPECT_EQ(f->Aggiornati, 2);
    // The supplier filter: only F2's articles.
    a.execListino("UPDATE LISTINO SET PRLISTINO = 11 WHERE ID = 1");
    a.execListino("UPDATE LISTINO SET PRLISTINO = 21 WHERE ID = 3");
    f->Contesto()->IBTransaction2.commit();
    // Stands in for the search window. The answer is split at the semicolon: F2 goes to
    // StaticIDFornitore and the name to StaticFornitore.
    TFinestraRegistro::RicercaUniversale() = [](const QString& richiesta, int, QString& risposta) {
        EXPECT_TRUE(richiesta.contains("FORNITO"));
        risposta = "F2;Bulloneria Sud";
        return true;
    };
    f->ButtonFornitore->click();
    // The hook is reached through a static function and outlives this test. Left in place, it
    // would answer searches made by later ones.
    TFinestraRegistro::RicercaUniversale() = nullptr;
    EXPECT_EQ(f->StaticIDFornitore->text(), "F2");
    EXPECT_EQ(f->StaticFornitore->text(), "Bulloneria Sud");
    f->SpeedButtonEsegui->click();
    EXPECT_EQ(prezzi("A1").left(5), "10.00");
    EXPECT_EQ(prezzi("A2").left(5), "21.00");
}

TEST_F(AggAnaMag, Code2MatchesAnEmptyTextAndOperations1And2RecomputeFromTheArticlesOwnPercentages)
{
    articolo("B1", "F1");   // CODICE2 NULL
    // The code ALTRO matches no article, so the row can be found only through the second code,
    // where an empty text has to meet the NULL of the article.
    riga(1, "'ALTRO'", "''", "'F1'", "100, 0, 0, 150, 40");
    auto f = finestra();
    f->GruppoCodice->button(1)->setChecked(true);
    f->GruppoOperazione->button(1)->setChecked(true);
    f->SpeedButtonEsegui->click();
    // 100 less 10 % and 7 %, plus 2 %, plus 50 %.
    EXPECT_EQ(prezzi("B1"), "100.00|10.00|7.00|83.70|128.06");
    f->GruppoOperazione->button(2)->setChecked(true);
    // Sets up round figures for the run from the net price. The 150 of the row against 200 gives a
    // discount of 25 %; 150 plus 2 % is 153, and 306 is twice that, a markup of 100 %.
    a.exec("UPDATE ANAMAG SET PREZZOLISTINOFORNITORE = 200, PREZZOVENDITA = 306");
    f->SpeedButtonEsegui->click();
    EXPECT_EQ(prezzi("B1"), "200.00|25.00|0.00|150.00|306.00");
    EXPECT_EQ(a.sql("SELECT CAST(NETTOPIUONERI AS DECIMAL(15,2)) || '|' || CAST(PERCRICARICOVENDITA AS DECIMAL(15,2)) "
                    "FROM ANAMAG WHERE CODICE = 'B1'"),
              "153.00|100.00");
    // A stored list price of 0: the discount is left as it was.
    a.exec("UPDATE ANAMAG SET PREZZOLISTINOFORNITORE = 0, SCONTO1 = 4");
    f->SpeedButtonEsegui->click();
    EXPECT_EQ(prezzi("B1"), "0.00|4.00|0.00|150.00|306.00");
    // One message for each of the three runs, as the script was not cleared in between.
    EXPECT_EQ(msg.texts(), (QStringList{"Aggiornamento completato", "Aggiornamento completato", "Aggiornamento completato"}))
        << msg.texts().join('|').toStdString();
}

TEST_F(AggAnaMag, WritesTheSalePriceHistoryUnderEveryOperationAndStopsWhenItFails)
{
    // Stored before finestra(), because both labels are checked as soon as the window exists.
    a.tabx("IDListStoPrVen", "5");
    a.tabx("IDListStoPrPubl", "6");
    a.tabx("AbilitaScoBasePrVendita", "1");
    articolo("H1", "F1");
    riga(1, "'H1'", "NULL", "'F1'", "100, 0, 0, 80, 40");
    auto f = finestra();
    EXPECT_EQ(f->Label1->text(),
              "ATTENZIONE: tuti gli aggiornamenti PREZZI VENDITA verranno storicizzati nel listino 5 PREZZI VENDITA");
    EXPECT_EQ(f->Label2->text(),
              "ATTENZIONE: tuti gli aggiornamenti PREZZI LISTINO verranno storicizzati nel listino 6 PREZZI AL PUBBLICO");
    testing_support::saveScreenshot(f.get(), "AggAnaMagDaLisForm");
    f->GruppoOperazione->button(1)->setChecked(true);
    f->SpeedButtonEsegui->click();
    EXPECT_EQ(msg.texts(), QStringList{"Aggiornamento completato"}) << msg.texts().join('|').toStdString();
    // One history row for each list: list 5 receives the 40 of the row's PREZZOVEN and list 6 the
    // 100 of its PRLISTINO.
    EXPECT_EQ(a.sql("SELECT LIST(IDLISTSC || ':' || CAST(PREZZO AS DECIMAL(15,2)), ' ') FROM (SELECT * FROM LISTSCDTNET "
                    "ORDER BY IDLISTSC)"),
              "5:40.00 6:100.00");

    // A history that cannot be written ends the run, without the final message.
    a.exec("CREATE EXCEPTION E_STORICO_PROVA 'storico bloccato dalla prova'");
    // Every insert into the history now fails. The old history rows are deleted and the sale price
    // is set to 1, so the next run again has a different price to write.
    a.exec("CREATE TRIGGER T_STORICO_PROVA FOR LISTSCDTNET BEFORE INSERT AS BEGIN EXCEPTION E_STORICO_PROVA; END");
    a.exec("DELETE FROM LISTSCDTNET");
    a.exec("UPDATE ANAMAG SET PREZZOVENDITA = 1");
    msg.clear();
    f->SpeedButtonEsegui->click();
    // The flag tells this ending from a normal one; the completion message must be missing as
    // well.
    EXPECT_TRUE(f->InterrottaDaStorico);
    EXPECT_FALSE(msg.contains("Aggiornamento completato")) << msg.texts().join('|').toStdString();
}

// ---------------------------------------------------------------- exports

TEST(StrumentiListinoEsportazioni, TheExportsOpenTheirWindowsOnBothArchives)
{
    const QString bin = qEnvironmentVariable("WARF_BIN_DIR");
    const QString file = bin + QStringLiteral("/libWarf.so");
    // The check on the built library runs only when WARF_BIN_DIR is set and the file is there.
    // Otherwise the test goes on with the functions linked into it.
    if (!bin.isEmpty() && QFileInfo::exists(file)) {
        // RTLD_NOW resolves every function at loading, so an unresolved one fails here and not at
        // a later call. RTLD_LOCAL keeps the symbols of the library apart from those the test is
        // linked with.
        void* lib = dlopen(QFile::encodeName(file).constData(), RTLD_NOW | RTLD_LOCAL);
        ASSERT_NE(lib, nullptr) << dlerror();
        for (const char* n : {"ShowRegoLisFormX", "ShowAggAnaMagDaLisFormX"}) EXPECT_NE(dlsym(lib, n), nullptr) << n;
    }
    testing_support::ArticoliProva a(false);
    a.creaListino();
    // The exports get no module from the test, so the path of the price-list archive has to be
    // stored for the user before the first window is opened.
    a.inst.setUserParameter(a.utente, "DITTA", "Directory listino", a.inst.companyFolder() + "listino.fdb");
    plat::ScriptedMessages msg;
    struct Caso {
        const char* funzione;
        int32_t (*esporta)(int32_t, int32_t);
        const char* finestra;
        QString titolo;
    };
    const std::vector<Caso> casi{
        {"ShowRegoLisFormX", ShowRegoLisFormX, "TRegoLisForm", "Regolarizza listino - Utente: mario - Ditta: DITTA"},
        {"ShowAggAnaMagDaLisFormX", ShowAggAnaMagDaLisFormX, "TFormAggAnaMagDaLis",
         "Aggiornamento anagrafica magazzino da listino - Utente: mario - Ditta: DITTA - Magazzino: 1 (Sede)"},
    };
    for (const Caso& c : casi) {
        // The export expects the id of a window log entry, so one is written for each call under
        // the name of the function.
        const int id = a.inst.addWindowLog(a.utente, QString::fromLatin1(c.funzione));
        EXPECT_EQ(c.esporta(a.utente, id), 0);
        QWidget* w = nullptr;
        // The export returns a status and not the window, which is therefore looked up by object
        // name among the visible top-level widgets.
        for (QWidget* t : QApplication::topLevelWidgets())
            if (t->objectName() == QLatin1String(c.finestra) && t->isVisible()) w = t;
        ASSERT_NE(w, nullptr) << c.funzione << msg.texts().join('|').toStdString();
        EXPECT_EQ(w->windowTitle(), c.titolo);
        // The price-list archive is connected: the count answers.
        if (auto* r = qobject_cast<TRegoLisForm*>(w)) {
            r->ButtonTrovaArticoli->click();
            EXPECT_EQ(msg.texts().value(0), "Articoli con estensione non NULL: 0");
        }
        w->close();
        // Delivers the events queued by the close before the next export opens its window.
        for (int i = 0; i < 3; ++i) QApplication::processEvents();
    }
}
