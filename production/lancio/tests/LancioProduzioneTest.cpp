// The producibility check and the launch of a production into stock: the
// requirements added up per component, the statuses, the movements and the
// progressives of one unit, nothing written on a refusal or a failure.
#include <gtest/gtest.h>

#include <QDateTime>

#include "framework/context/ImpostazioniProtette.h"
#include "framework/context/TabXForm.h"
#include "platform/db/Database.h"
#include "platform/db/Statement.h"
#include "production/lancio/LancioProduzione.h"
#include "production/lancio/tests/ArchivioProduzione.h"
#include "testing/documents/ArchivioSerialiRighe.h"
#include "warehouse/data/PresaMagazzino.h"
#include "warehouse/recalc/RicalcolatoreProgressivi.h"

using namespace warf;

namespace {

// Runs the verification, launch and cancel of productions against a real archive and checks the
// rows they leave behind. The fixture seeds causes, settings and zero stock; a test then writes
// bills and a launch, lets PopolaVerifica and VerificaProduzione fill a VerificaLancio, and hands
// that to LanciaProduzione. AnnullaProduzione works from the launch code alone. Results are read
// back as one line of text per table, and the progressives are compared with a fresh
// recalculation. Two derived fixtures repeat the cycle with materials taken from the launch's list
// and with kits built from serialised units.
class Lancio : public testing_support::ConProduzione<testing_support::ArchivioSerialiRighe> {
protected:
    void SetUp() override
    {
        // The base set-up has to come first, because the context and the SQL below work on the
        // archive it prepares.
        ConProduzione::SetUp();
        ctx = *contesto(utente);
        // The signs drive the expected stock: SPR takes its quantity from the quantity present and
        // adds it to the other unloads, while CPR adds to the quantity present and to the other
        // loads. A launch of 3 P at 2 A each therefore ends with A at -6 and P at 3.
        sql(QStringLiteral("INSERT INTO CAUMAG1 (CODICE, MOVIMENTAQPRESENTE, MOVIMENTAQALTRISCARICHI) VALUES ('SPR', -1, 1)"));
        sql(QStringLiteral("INSERT INTO CAUMAG1 (CODICE, MOVIMENTAQPRESENTE, MOVIMENTAQALTRICARICHI) VALUES ('CPR', 1, 1)"));
        impostazione(QStringLiteral("CausaleScaricoProduzione"), QStringLiteral("SPR"));
        impostazione(QStringLiteral("CausaleCaricoProduzione"), QStringLiteral("CPR"));
        // Each article starts with a zero row in opening 0, so stock is short unless a test raises
        // it or passes the negative flag. These rows also explain the "0.00" entries of untouched
        // articles in the expected texts.
        for (const char* a : {"P", "A", "B", "C", "C1", "C2"})
            sql(QStringLiteral("INSERT INTO PROGMAG (ID, MAGAZZINO, IDAPERTURA, CODICE, QUANTITAPRESENTE) VALUES "
                               "(GEN_ID(IDPROGMAGCOUNTER, 1), 1, 0, '%1', 0)")
                    .arg(QString::fromLatin1(a)));
        articolo(QStringLiteral("C"), QString());
    }
    // A launch of warehouse 1 on 1 July 2024 with its products (code, quantity).
    void lancio(qint64 codice, const std::vector<std::pair<const char*, double>>& prodotti, double valore = 7)
    {
        // Status '0' means not launched. A successful launch turns it into 1 and a cancel brings
        // it back to 0, which is what the tests read to tell whether a call took effect.
        sql(QStringLiteral("INSERT INTO STOPRODUZ (CODICE, DATA, TITOLO, MAGAZZINO, STATUS) VALUES (%1, '2024-07-01', 'L', 1, "
                           "'0')")
                .arg(codice));
        // Rows are numbered from 1 in the order of the list; the verification's product table and
        // the movements are expected in that same order.
        int n = 0;
        for (const auto& [a, q] : prodotti)
            sql(QStringLiteral("INSERT INTO RSTOPRODUZ (CODICEPRODUZ, NRIGA, ARTICOLO, QUANTITARICHIESTA, "
                               "VALORE_UNITARIO_DA_COMANDA) VALUES (%1, %2, '%3', %4, %5)")
                    .arg(codice)
                    .arg(++n)
                    .arg(QString::fromLatin1(a))
                    .arg(q)
                    .arg(valore));
    }
    // Fills the request before calling the two steps, since PopolaVerifica works from its code,
    // warehouse, date and mode, and VerificaProduzione then judges what was collected. With
    // negativo set, products short of stock still come out ready. IdApertura is not set here; a
    // test that depends on the opening sets it on the result.
    VerificaLancio verifica(qint64 codice, bool negativo = false, ModoProduzione modo = {})
    {
        VerificaLancio v;
        v.Modo = modo;
        v.Codice = codice;
        v.Magazzino = 1;
        v.Data = QDate(2024, 7, 1);
        // The caller supplies the stock figure: the quantity present of the article in warehouse
        // 1, added over its openings, and 0 when it has no row. The second argument is ignored.
        PopolaVerifica(ctx, v, [&](const QString& c, const QString&) {
            return numero(QStringLiteral("SELECT COALESCE(SUM(QUANTITAPRESENTE), 0) FROM PROGMAG WHERE MAGAZZINO = 1 AND "
                                         "CODICE = '%1'")
                              .arg(c));
        });
        VerificaProduzione(ctx, v, negativo);
        return v;
    }
    QString progressivi(int apertura = 0)
    {
        // The inner query sorts by code so that LIST gives a stable text, and the cast fixes two
        // decimals, as in "A -6.00 | B -1.50". Articles starting with ART are left out, here and
        // in the recalculation, because their stock would not match their movements.
        return val(QStringLiteral("SELECT LIST(CODICE || ' ' || CAST(COALESCE(QUANTITAPRESENTE, 0) AS NUMERIC(9,2)), ' | ') "
                                  "FROM (SELECT * FROM PROGMAG WHERE MAGAZZINO = 1 AND IDAPERTURA = %1 AND CODICE NOT LIKE "
                                  "'ART%' ORDER BY CODICE)")
                       .arg(apertura));
    }
    // The progressives of the opening equal a recalculation of every article
    // from the movements (the archive's ART3 and ART4 have stock rows
    // without any).
    void comeRicalcolo(int apertura = 0)
    {
        // The text must be taken before the recalculation overwrites the rows. Had a launch moved
        // 6 A but left the progressive at -4.00, the recalculation would write -6.00 and the two
        // texts would differ. The recalculated values are committed, so whatever the test does
        // next starts from them.
        const QString prima = progressivi(apertura);
        plat::Transaction tr(&ctx->IBDatabase1);
        tr.start();
        TRicalcolatoreProgressivi r(nullptr, ctx, &tr);
        r.ImpostaApertura(1, apertura, QDateTime(QDate::currentDate(), QTime(0, 0)));
        for (const QString& c : val(QStringLiteral("SELECT LIST(CODICE, ',') FROM PROGMAG WHERE MAGAZZINO = 1 AND IDAPERTURA = "
                                                   "%1 AND CODICE NOT LIKE 'ART%'")
                                        .arg(apertura))
                                    .split(','))
            r.AggiungiArticolo(c, QString());
        r.EseguiRicalcolo(true);
        tr.commit();
        EXPECT_EQ(progressivi(apertura).toStdString(), prima.toStdString());
    }
    // Another user's attachment to the archive (the closing's).
    plat::Database& altroUtente()
    {
        // Connects on first use and returns the same attachment afterwards. It is a member, so it
        // stays open until the fixture is destroyed and can outlive several holds on the warehouse
        // within one test.
        if (!altro_.connected()) {
            altro_.databaseName = inst.companyArchive();
            altro_.params = QStringList{QStringLiteral("user_name=SYSDBA")};
            altro_.connect();
        }
        return altro_;
    }
    plat::Database altro_;
    QString movimenti()
    {
        // One entry per movement in ID order: cause, article, quantity, price, operation and
        // reference. A missing price shows as '-'; without COALESCE the whole entry would be null
        // and LIST would skip it. For the same reason a movement is listed only if its operation
        // and INFO1 are filled.
        return val(QStringLiteral("SELECT LIST(X, ' | ') FROM (SELECT CAUSALE || ' ' || CODICEARTICOLO || ' ' || "
                                  "CAST(QUANTITA AS NUMERIC(9,2)) || ' ' || COALESCE(CAST(PREZZO AS NUMERIC(9,2)), '-') || ' ' "
                                  "|| NOMEOPERAZIONE || '/' || INFO1 X FROM MOVMAG ORDER BY ID)"));
    }
    TTabXForm* ctx = nullptr;
};

TEST_F(Lancio, RequirementsAddUpPerComponentAndProductsWithoutBillAreSetAside)
{
    // Three A at 2 C each and five B at 1 C each give the single requirement of 11 C checked
    // below, rather than two rows of 6 and 5. P gets no bill on purpose.
    distinta("A", 1, "C", 2);
    distinta("B", 1, "C", 1);
    lancio(10, {{"A", 3}, {"B", 5}, {"P", 1}});
    VerificaLancio v = verifica(10);
    ASSERT_EQ(v.TabMemArticoli.size(), 1u);
    EXPECT_EQ(v.TabMemArticoli[0].Articolo, "C");
    EXPECT_DOUBLE_EQ(v.TabMemArticoli[0].QRich, 11);
    ASSERT_EQ(v.TabMemDaElim.size(), 1u);
    EXPECT_EQ(v.TabMemDaElim[0].Articolo, "P");
    // C is short: A and B not ready, P (no bill) ready; the negative box
    // leaves them ready.
    ASSERT_EQ(v.TabProduz.size(), 3u);
    EXPECT_EQ(v.TabProduz[0].Status, 2);
    EXPECT_EQ(v.TabProduz[1].Status, 2);
    EXPECT_EQ(v.TabProduz[2].Status, 1);
    // Two entries while C is short, one for each product that is not ready; the table is empty
    // again once the stock covers the requirement.
    EXPECT_EQ(v.TabMemArtBase.size(), 2u);
    QString m;
    // A verification holding products with status 2 is refused as a whole: P is ready, yet its
    // load is not written either.
    EXPECT_FALSE(LanciaProduzione(ctx, v, m));
    EXPECT_EQ(m, QStringLiteral("Non è possibile lanciare la produzione"));
    EXPECT_EQ(val(QStringLiteral("SELECT COUNT(*) FROM MOVMAG")), "0");
    v = verifica(10, true);
    EXPECT_EQ(v.TabProduz[0].Status, 1);
    EXPECT_EQ(v.TabProduz[1].Status, 1);
    // Stock exactly the requirement is enough.
    sql(QStringLiteral("UPDATE PROGMAG SET QUANTITAPRESENTE = 11 WHERE CODICE = 'C'"));
    // The verification is a snapshot, so the new stock counts only after running it again. The
    // negative flag is off here, which makes 11 against 11 the boundary case.
    v = verifica(10);
    EXPECT_EQ(v.TabProduz[0].Status, 1);
    EXPECT_EQ(v.TabProduz[1].Status, 1);
    EXPECT_TRUE(v.TabMemArtBase.empty());
    // The product without a bill is launched with its load only.
    ASSERT_TRUE(LanciaProduzione(ctx, v, m)) << m.toStdString();
    // Each product's unloads come just before its own load, in row order, and the component is not
    // merged across products: C leaves as 6 and 5, not as 11. Loads carry the row's unit value, 7
    // by default, while the unloads have no price.
    EXPECT_EQ(movimenti().toStdString(), "SPR C 6.00 - GIRO A A/RIFL10 | CPR A 3.00 7.00 GIRO PER KIT /RIFL10 | "
                                         "SPR C 5.00 - GIRO A B/RIFL10 | CPR B 5.00 7.00 GIRO PER KIT /RIFL10 | "
                                         "CPR P 1.00 7.00 GIRO PER KIT /RIFL10");
    // The 11 C were written straight into the progressives with no movement behind them. The
    // comparison therefore holds only if the launch leaves C at what its movements give, -6 and
    // -5, and not at 11 less 11.
    comeRicalcolo();
}

TEST_F(Lancio, LaunchUnloadsTheBillLoadsTheProductAndMarksTheLaunchAsOneUnit)
{
    distinta("P", 1, "A", 2);
    distinta("P", 2, "B", 0.5);
    lancio(10, {{"P", 3}});
    // Stock is zero, so the negative flag is needed for P to be ready.
    VerificaLancio v = verifica(10, true);
    QString m;
    ASSERT_TRUE(LanciaProduzione(ctx, v, m)) << m.toStdString();
    // Three P need 3 x 2 = 6 A and 3 x 0.5 = 1.5 B, which also checks that fractional bill
    // quantities are kept.
    EXPECT_EQ(movimenti().toStdString(), std::string("SPR A 6.00 - GIRO A P/RIFL10 | SPR B 1.50 - GIRO A P/RIFL10 | "
                                          "CPR P 3.00 7.00 GIRO PER KIT /RIFL10"));
    EXPECT_EQ(val(QStringLiteral("SELECT STATUS FROM STOPRODUZ WHERE CODICE = 10")), "1");
    EXPECT_EQ(progressivi().toStdString(), "A -6.00 | B -1.50 | C 0.00 | C1 0.00 | C2 0.00 | P 3.00");
    comeRicalcolo();
    // Launched already: refused, nothing more written.
    EXPECT_FALSE(LanciaProduzione(ctx, v, m));
    // The same verification still says ready, so the refusal has to come from the state stored in
    // the archive. The count stays at the two unloads and one load of the first launch.
    EXPECT_EQ(val(QStringLiteral("SELECT COUNT(*) FROM MOVMAG")), "3");
}

TEST_F(Lancio, AFailingLoadOrAHeldLaunchLeavesNothingWritten)
{
    distinta("P", 1, "A", 2);
    lancio(10, {{"P", 3}});
    VerificaLancio v = verifica(10, true);
    sql(QStringLiteral("CREATE EXCEPTION E_CARICO 'carico rifiutato'"));
    // The trigger rejects only loads. The unload of A comes before the load of P, so finding no
    // movement afterwards shows that the earlier insert was undone too, and not merely that the
    // failing one was missing.
    sql(QStringLiteral("CREATE TRIGGER T_CARICO FOR MOVMAG BEFORE INSERT AS BEGIN IF (NEW.CAUSALE = 'CPR') THEN "
                       "EXCEPTION E_CARICO; END"));
    QString m;
    EXPECT_FALSE(LanciaProduzione(ctx, v, m));
    EXPECT_TRUE(m.startsWith(QStringLiteral("Errore interno durante il carico per produzione"))) << m.toStdString();
    EXPECT_EQ(val(QStringLiteral("SELECT COUNT(*) FROM MOVMAG")), "0");
    EXPECT_EQ(val(QStringLiteral("SELECT STATUS FROM STOPRODUZ WHERE CODICE = 10")), "0");
    comeRicalcolo();
    // The trigger must go before the next attempts, or the final launch would fail on its load
    // again.
    sql(QStringLiteral("DROP TRIGGER T_CARICO"));
    // Another user holds the launch row.
    plat::Transaction altro(&ctx->IBDatabase1);
    // A second transaction on the same attachment is enough to stand in for the other user: its
    // uncommitted update keeps the row locked until the rollback, which also discards the changed
    // title.
    altro.start();
    plat::Statement s(&ctx->IBDatabase1, &altro);
    s.setSql(QStringLiteral("UPDATE STOPRODUZ SET TITOLO = 'altro' WHERE CODICE = 10"));
    s.execQuery();
    EXPECT_FALSE(LanciaProduzione(ctx, v, m));
    EXPECT_EQ(m, QStringLiteral("Attenzione: il record corrente è in uso da un'altro utente"));
    altro.rollback();
    EXPECT_EQ(val(QStringLiteral("SELECT COUNT(*) FROM MOVMAG")), "0");
    // The verification survives both failed attempts, and the launch goes through with it as soon
    // as the row is free.
    EXPECT_TRUE(LanciaProduzione(ctx, v, m)) << m.toStdString();
}

} // namespace

namespace {

TEST_F(Lancio, CancelTakesTheLatestLaunchedAndRestoresStock)
{
    distinta("P", 1, "A", 2);
    lancio(10, {{"P", 1}});
    lancio(11, {{"P", 2}});
    lancio(12, {{"P", 3}});
    QString m;
    // Launch 11 is left unverified and unlaunched between two launched ones, so that both its
    // refusal and its being passed over by the search for the latest launch can be checked.
    VerificaLancio v10 = verifica(10, true), v12 = verifica(12, true);
    ASSERT_TRUE(LanciaProduzione(ctx, v10, m)) << m.toStdString();
    ASSERT_TRUE(LanciaProduzione(ctx, v12, m)) << m.toStdString();
    // Lot and serial are set by hand because these launches do not produce them; the cancel must
    // empty both fields, which the "0--" below shows together with the status.
    sql(QStringLiteral("UPDATE RSTOPRODUZ SET LOTTO = 'K7', SERIALE = 'S1' WHERE CODICEPRODUZ = 12"));
    EXPECT_FALSE(AnnullaProduzione(ctx, 11, true, m));
    EXPECT_EQ(m, QStringLiteral("La produzione selezionata non è stata lanciata"));
    ASSERT_EQ(UltimoLancioEffettuato(ctx), 12);
    ASSERT_TRUE(AnnullaProduzione(ctx, 12, true, m)) << m.toStdString();
    EXPECT_EQ(val(QStringLiteral("SELECT COUNT(*) FROM MOVMAG WHERE INFO1 = 'RIFL12'")), "0");
    EXPECT_EQ(val(QStringLiteral("SELECT STATUS || COALESCE(LOTTO, '-') || COALESCE(R.SERIALE, '-') FROM STOPRODUZ S JOIN "
                                 "RSTOPRODUZ R ON R.CODICEPRODUZ = S.CODICE WHERE S.CODICE = 12")),
              "0--");
    // Launches 10 and 12 together took 2 + 6 = 8 A and made 1 + 3 = 4 P. Cancelling 12 gives back
    // its 6 A and removes its 3 P, leaving -2 and 1.
    EXPECT_EQ(progressivi().toStdString(), "A -2.00 | B 0.00 | C 0.00 | C1 0.00 | C2 0.00 | P 1.00");
    comeRicalcolo();
    // With 12 cancelled the latest is 10, since 11 was not launched. The function returns 0 when
    // no launched production is left.
    ASSERT_EQ(UltimoLancioEffettuato(ctx), 10);
    ASSERT_TRUE(AnnullaProduzione(ctx, 10, true, m)) << m.toStdString();
    EXPECT_EQ(UltimoLancioEffettuato(ctx), 0);
    EXPECT_EQ(val(QStringLiteral("SELECT COUNT(*) FROM MOVMAG")), "0");
    comeRicalcolo();
}

TEST_F(Lancio, AFailingCancelLeavesTheLaunchLaunchedAndWhole)
{
    distinta("P", 1, "A", 2);
    lancio(10, {{"P", 3}});
    QString m;
    VerificaLancio v = verifica(10, true);
    ASSERT_TRUE(LanciaProduzione(ctx, v, m)) << m.toStdString();
    sql(QStringLiteral("CREATE EXCEPTION E_STATO 'stato rifiutato'"));
    // Created after the launch, which has to update the same table to set its status. From here on
    // every update of a launch row fails, so the cancel breaks while setting the status.
    sql(QStringLiteral("CREATE TRIGGER T_STATO FOR STOPRODUZ BEFORE UPDATE AS BEGIN EXCEPTION E_STATO; END"));
    EXPECT_FALSE(AnnullaProduzione(ctx, 10, true, m));
    EXPECT_TRUE(m.startsWith(QStringLiteral("Errore interno durante il settaggio dello status del lancio"))) << m.toStdString();
    // One unload of A and one load of P are still there, so whatever the cancel had removed before
    // the failing step came back with it.
    EXPECT_EQ(val(QStringLiteral("SELECT COUNT(*) FROM MOVMAG WHERE INFO1 = 'RIFL10'")), "2");
    EXPECT_EQ(val(QStringLiteral("SELECT STATUS FROM STOPRODUZ WHERE CODICE = 10")), "1");
    comeRicalcolo();
    EXPECT_EQ(progressivi().toStdString(), "A -6.00 | B 0.00 | C 0.00 | C1 0.00 | C2 0.00 | P 3.00");
}

// While another user's closing holds the warehouse neither the launch nor
// its cancel writes, and both say so with the closing's text; a launch
// verified before a new opening of the warehouse asks for the verification
// again, and verified anew it writes into that opening.
TEST_F(Lancio, LaunchAndCancelHoldTheWarehouseAndAnOpeningSinceTheVerificationAsksForItAgain)
{
    distinta("P", 1, "A", 2);
    lancio(10, {{"P", 3}});
    VerificaLancio v = verifica(10, true);
    QString m;
    {
        // The hold lasts for the enclosing block and is released by the destructor. It has to be
        // taken through the other attachment, to act as a closing run by someone else.
        TPresaChiusura chiusura(altroUtente(), 1);
        EXPECT_FALSE(LanciaProduzione(ctx, v, m));
        EXPECT_EQ(m, TestoChiusuraInCorso());
        EXPECT_EQ(val(QStringLiteral("SELECT COUNT(*) FROM MOVMAG")), "0");
        EXPECT_EQ(val(QStringLiteral("SELECT STATUS FROM STOPRODUZ WHERE CODICE = 10")), "0");
    }
    // The refusal did not use up the verification: the same one launches as soon as the closing is
    // over.
    ASSERT_TRUE(LanciaProduzione(ctx, v, m)) << m.toStdString();
    {
        TPresaChiusura chiusura(altroUtente(), 1);
        EXPECT_FALSE(AnnullaProduzione(ctx, 10, true, m));
        EXPECT_EQ(m, TestoChiusuraInCorso());
        EXPECT_EQ(val(QStringLiteral("SELECT COUNT(*) FROM MOVMAG WHERE INFO1 = 'RIFL10'")), "2");
        EXPECT_EQ(val(QStringLiteral("SELECT STATUS FROM STOPRODUZ WHERE CODICE = 10")), "1");
    }
    // Neither keeps the warehouse once done: a closing may start.
    ASSERT_TRUE(AnnullaProduzione(ctx, 10, true, m)) << m.toStdString();
    // The temporary takes the warehouse and releases it at the end of the expression; an exception
    // would mean that the launch or the cancel had kept its hold.
    EXPECT_NO_THROW(TPresaChiusura(altroUtente(), 1));

    // Verified in opening 0, then the other user's closing opens 1.
    v = verifica(10, true);
    // The opening in force is recorded on the verification by the caller. The launch compares it
    // with the one it finds, so a test that skipped this step would not exercise the check.
    v.IdApertura = DeterminaApeRif(ctx, 1);
    ASSERT_EQ(v.IdApertura, 0);
    {
        // The new opening is committed while the hold is still in place, as the transaction is
        // declared after it. Its date, 1 June, lies before the launch date of 1 July, so opening 1
        // becomes the one in force for warehouse 1.
        TPresaChiusura chiusura(altroUtente(), 1);
        plat::Transaction tr(&altroUtente());
        tr.start();
        plat::Statement s(&altroUtente(), &tr);
        s.setSql(QStringLiteral("INSERT INTO APERTUREMAG (MAGAZZINO, IDAPERTURA, DATAAPERTURA) VALUES (1, 1, '2024-06-01')"));
        s.execQuery();
        s.close();
        tr.commit();
    }
    // Kept to show later that a launch into opening 1 leaves the progressives of opening 0
    // untouched.
    const QString apertura0 = progressivi(0);
    EXPECT_FALSE(LanciaProduzione(ctx, v, m));
    EXPECT_EQ(m, TestoAperturaCambiata());
    EXPECT_EQ(val(QStringLiteral("SELECT COUNT(*) FROM MOVMAG")), "0");
    v = verifica(10, true);
    v.IdApertura = DeterminaApeRif(ctx, 1);
    ASSERT_EQ(v.IdApertura, 1);
    ASSERT_TRUE(LanciaProduzione(ctx, v, m)) << m.toStdString();
    // The test wrote no progressive rows for opening 1, so those of A and P appear through the
    // launch, and articles it does not touch are absent. After the cancel the two rows remain, at
    // zero.
    EXPECT_EQ(progressivi(1).toStdString(), "A -6.00 | P 3.00");
    EXPECT_EQ(progressivi(0), apertura0);
    comeRicalcolo(1);
    // The cancel recalculates the opening in force.
    ASSERT_TRUE(AnnullaProduzione(ctx, 10, true, m)) << m.toStdString();
    EXPECT_EQ(progressivi(1).toStdString(), "A 0.00 | P 0.00");
    comeRicalcolo(1);
}

} // namespace

namespace {

// Materials from the launch's list, with product serials and lots.
class LancioDaLista : public Lancio {
protected:
    void SetUp() override
    {
        Lancio::SetUp();
        sql(QStringLiteral("CREATE SEQUENCE SERIALE_COUNTER"));
        impostazione(QStringLiteral("TipoPrefissoSeriale"), QStringLiteral("2"));
        // Five digits for the running part of a serial: with lot K7P2M the products below receive
        // K7P2M00001 and K7P2M00002.
        impostazione(QStringLiteral("CifreSeriali"), QStringLiteral("5"));
    }
    // A material row of the group.
    void materiale(qint64 gruppo, const char* codice, double q, const char* lotto = nullptr, const char* seriale = nullptr)
    {
        // IDLANCIO holds the group number, which a product row refers to through IDLANCIOMATER; it
        // need not be the launch code. A null lot or serial pointer becomes SQL NULL and not a
        // quoted text, because the lot rules tell rows with a lot from rows without one.
        sql(QStringLiteral("INSERT INTO STOPRODUZMATER (ID, IDLANCIO, CODICEMATER, QUANTITA, LOTTO, SERIALE) VALUES "
                           "(GEN_ID(IDSTOPRODUZMATERCOUNTER, 1), %1, '%2', %3, %4, %5)")
                .arg(gruppo)
                .arg(QString::fromLatin1(codice))
                .arg(q)
                .arg(lotto ? QStringLiteral("'%1'").arg(QString::fromLatin1(lotto)) : QStringLiteral("NULL"))
                .arg(seriale ? QStringLiteral("'%1'").arg(QString::fromLatin1(seriale)) : QStringLiteral("NULL")));
    }
    // Passes the launch a generator that returns the next serial for a prefix. The launches of the
    // other tests omit it, as their modes do not create serials for the products.
    bool lancia(const VerificaLancio& v, QString& m)
    {
        TDataModuleLert& dm = modulo();
        return LanciaProduzione(ctx, v, m, [&](const QString& prefisso) {
            QString s;
            return dm.GeneraSeriale(prefisso, s);
        });
    }
    QString materiali() { return val(QStringLiteral("SELECT COUNT(*) FROM STOPRODUZMATER")); }
};

TEST_F(LancioDaLista, TheFirstVerificationCopiesTheBillsAndASecondInsertsNothing)
{
    distinta("P", 1, "A", 2);
    distinta("P", 2, "B", 0.5);
    lancio(10, {{"P", 3}, {"P", 1}});
    QString m;
    // The three flags of the mode are, in order, materials from the list, serials by lot, and
    // kits. Here the list is empty, so the check fills it from the bill.
    ASSERT_TRUE(CheckStoProduzMater(ctx, 10, {true, false, false}, m)) << m.toStdString();
    // Each product row gets its own group: row 1 with 3 P takes 6 A and 1.5 B, row 2 with 1 P
    // takes 2 A and 0.5 B. Joining on IDLANCIOMATER proves that the product rows were linked to
    // the groups as well.
    EXPECT_EQ(val(QStringLiteral("SELECT LIST(R.NRIGA || ':' || M.CODICEMATER || ' ' || CAST(M.QUANTITA AS NUMERIC(9,2)) || "
                                 "' ' || M.CLASSIFICAZIONE, ' | ') FROM (SELECT * FROM STOPRODUZMATER ORDER BY ID) M JOIN "
                                 "RSTOPRODUZ R ON R.IDLANCIOMATER = M.IDLANCIO"))
                  .toStdString(),
              "1:A 6.00 DISTINTA | 1:B 1.50 DISTINTA | 2:A 2.00 DISTINTA | 2:B 0.50 DISTINTA");
    ASSERT_TRUE(CheckStoProduzMater(ctx, 10, {true, false, false}, m)) << m.toStdString();
    EXPECT_EQ(materiali(), "4");
    // Verified and launched from the list: each product moves its group's rows.
    VerificaLancio v = verifica(10, true, {true, false, false});
    // Requirements still add up per component across groups: 6 + 2 makes the 8 A checked next, and
    // B is the second row.
    ASSERT_EQ(v.TabMemArticoli.size(), 2u);
    EXPECT_DOUBLE_EQ(v.TabMemArticoli[0].QRich, 8);
    ASSERT_TRUE(LanciaProduzione(ctx, v, m)) << m.toStdString();
    EXPECT_EQ(val(QStringLiteral("SELECT COUNT(DISTINCT IDLANCIO) FROM MOVMAG WHERE CAUSALE = 'SPR'")), "2");
    comeRicalcolo();
}

TEST_F(LancioDaLista, SerialModeRefusesProductsWithoutOneLotAndWritesNothing)
{
    distinta("P", 1, "A", 2);
    struct Caso {
        std::vector<std::pair<const char*, const char*>> righe;   // material, lot
        const char* messaggio;
    };
    // Exactly one material row of the group must carry a lot. The last case repeats K1 on both
    // rows and is still refused, so rows with a lot are counted and not distinct lots; a row
    // without a lot does no harm as long as another one has it.
    const std::vector<Caso> casi = {
        {{}, "Attenzione: la produzione della riga 1 non presenta dati in STOPRODUZMATER (lotto richiesto)"},
        {{{"A", nullptr}}, "Attenzione: la produzione della riga 1 non presenta nessun lotto in STOPRODUZMATER"},
        {{{"A", "K1"}, {"B", "K1"}}, "Attenzione: la produzione della riga 1 presenta più di un lotto in STOPRODUZMATER"},
    };
    qint64 codice = 20;
    for (const Caso& c : casi) {
        lancio(++codice, {{"P", 1}});
        // The launch code doubles as the group number, which keeps the cases apart. The first case
        // stays without a group: P has a bill, yet in this mode it is refused and the unchanged
        // row count shows that nothing was copied from it.
        if (!c.righe.empty())
            sql(QStringLiteral("UPDATE RSTOPRODUZ SET IDLANCIOMATER = %1 WHERE CODICEPRODUZ = %1").arg(codice));
        for (const auto& [a, l] : c.righe) materiale(codice, a, 1, l);
        // Counted anew for each case, because the material rows of earlier cases stay in the
        // table.
        const QString prima = materiali();
        QString m;
        EXPECT_FALSE(CheckStoProduzMater(ctx, codice, {true, true, false}, m));
        EXPECT_EQ(m.toStdString(), c.messaggio);
        EXPECT_EQ(materiali(), prima);
    }
}

TEST_F(LancioDaLista, TwoProductsOfAGroupUnloadItsMaterialsOnceAndTakeSerialsOfTheirLot)
{
    articolo(QStringLiteral("ART1"), QString());
    sql(QStringLiteral("INSERT INTO LOTTI (ID, CODICEARTICOLO, CODICELOTTO) VALUES (GEN_ID(IDLOTTICOUNTER, 5), 'A', 'K7P2M')"));
    sql(QStringLiteral("INSERT INTO STOPRODUZ (CODICE, DATA, TITOLO, MAGAZZINO, STATUS, LINEADOC, IDDOC) VALUES "
                       "(10, '2024-07-01', 'L', 1, '0', 'DDT1', 44)"));
    // Both product rows point to group 500. The row number is used for NRIGADOC too, so that each
    // serial can be traced to its own document row further down.
    for (int n : {1, 2})
        sql(QStringLiteral("INSERT INTO RSTOPRODUZ (CODICEPRODUZ, NRIGA, ARTICOLO, QUANTITARICHIESTA, IDLANCIOMATER, NRIGADOC, "
                           "VALORE_UNITARIO_DA_COMANDA) VALUES (10, %1, 'P', 1, 500, %1, 4)")
                .arg(n));
    // A carries the group's single lot and B has none, which satisfies the one-lot rule. The lot
    // of the component becomes the lot of the finished products.
    materiale(500, "A", 2, "K7P2M", "SA1");
    materiale(500, "B", 3);
    QString m;
    ASSERT_TRUE(CheckStoProduzMater(ctx, 10, {true, true, false}, m)) << m.toStdString();
    VerificaLancio v = verifica(10, true, {true, true, false});
    ASSERT_TRUE(lancia(v, m)) << m.toStdString();
    // The group's quantities are moved as they stand, 2 A and 3 B, and not once per product, while
    // the loads stay separate so that each can carry its own serial.
    EXPECT_EQ(movimenti().toStdString(), "SPR A 2.00 - GIRO A P/RIFL10 | SPR B 3.00 - GIRO A P/RIFL10 | "
                                         "CPR P 1.00 4.00 GIRO PER KIT /RIFL10 | CPR P 1.00 4.00 GIRO PER KIT /RIFL10");
    // The unload of A keeps the serial of its material row, B has none, and each load has a newly
    // generated one. All four movements carry the group number.
    EXPECT_EQ(val(QStringLiteral("SELECT LIST(COALESCE(NUMEROSERIALE, '-') || '/' || IDLANCIO, ' ') FROM (SELECT * FROM "
                                 "MOVMAG ORDER BY ID)")),
              "SA1/500 -/500 K7P2M00001/500 K7P2M00002/500");
    // The inner joins make this a check of existence too: a product whose serial or lot was not
    // registered would drop out of the list. Document type and number come from the launch, the
    // row from NRIGADOC and the initial value from the row's unit value of 4.
    EXPECT_EQ(val(QStringLiteral("SELECT LIST(R.LOTTO || ' ' || R.SERIALE || ' ' || S.LINEACREAZIONE || ' ' || S.IDDOCCREAZIONE "
                                 "|| ' ' || S.NRIGACREAZIONE || ' ' || L.CODICELOTTO || ' ' || CAST(S.VALORE_INIZIALE AS "
                                 "NUMERIC(9,2)), ' | ') FROM (SELECT * FROM RSTOPRODUZ ORDER BY NRIGA) R JOIN SERIALI S ON "
                                 "S.SERIALE = R.SERIALE JOIN LOTTI L ON L.ID = S.IDLOTTO"))
                  .toStdString(),
              "K7P2M K7P2M00001 DDT1 44 1 K7P2M 4.00 | K7P2M K7P2M00002 DDT1 44 2 K7P2M 4.00");
    comeRicalcolo();
    // The cancel takes the serials away before the products forget them.
    ASSERT_TRUE(AnnullaProduzione(ctx, 10, true, m)) << m.toStdString();
    EXPECT_EQ(val(QStringLiteral("SELECT COUNT(*) FROM SERIALI WHERE SERIALE STARTING WITH 'K7P2M'")), "0");
    EXPECT_EQ(val(QStringLiteral("SELECT COUNT(*) FROM RSTOPRODUZ WHERE LOTTO IS NOT NULL OR SERIALE IS NOT NULL")), "0");
    EXPECT_EQ(val(QStringLiteral("SELECT COUNT(*) FROM MOVMAG")), "0");
    comeRicalcolo();
}

TEST_F(LancioDaLista, AFailingSerialLeavesNothingWritten)
{
    sql(QStringLiteral("INSERT INTO STOPRODUZ (CODICE, DATA, TITOLO, MAGAZZINO, STATUS) VALUES (10, '2024-07-01', 'L', 1, '0')"));
    sql(QStringLiteral("INSERT INTO RSTOPRODUZ (CODICEPRODUZ, NRIGA, ARTICOLO, QUANTITARICHIESTA, IDLANCIOMATER) VALUES "
                       "(10, 1, 'P', 1, 500)"));
    materiale(500, "A", 2, "K7");
    // The verification runs before the trigger exists and the group is already filled by hand, so
    // the failure can only occur while the launch registers the serial.
    VerificaLancio v = verifica(10, true, {true, true, false});
    sql(QStringLiteral("CREATE EXCEPTION E_SER 'seriale rifiutato'"));
    sql(QStringLiteral("CREATE TRIGGER T_SER FOR SERIALI BEFORE INSERT AS BEGIN EXCEPTION E_SER; END"));
    QString m;
    EXPECT_FALSE(lancia(v, m));
    EXPECT_TRUE(m.startsWith(QStringLiteral("Errore interno durante la creazione del seriale per il prodotto \"P\"")))
        << m.toStdString();
    EXPECT_EQ(val(QStringLiteral("SELECT COUNT(*) FROM MOVMAG")), "0");
    EXPECT_EQ(val(QStringLiteral("SELECT STATUS FROM STOPRODUZ WHERE CODICE = 10")), "0");
    comeRicalcolo();
}

} // namespace

namespace {

// Kit mode: the components are serialised units of the register.
class LancioKit : public Lancio {
protected:
    void SetUp() override
    {
        Lancio::SetUp();
        impostazione(QStringLiteral("AbilitaSerialiKit"), QStringLiteral("1"));
        distinta("P", 1, "A", 1);
        distinta("P", 2, "B", 2);
        // The units cover exactly three kits: 3 x 1 A and 3 x 2 B. A kit costs 2 + 2 x 1.5 = 5,
        // the price expected on the loads. Changing these numbers means changing registroIniziale
        // and the shortage tests as well.
        unita("A", 3, 2);
        unita("B", 6, 1.5);
    }
    void unita(const char* articolo, int quante, double prezzo)
    {
        // One row per physical unit, with codes from a rising counter. Code order is thus creation
        // order, and the highest code is the newest unit, which the tests below rely on when they
        // remove one.
        for (int i = 0; i < quante; ++i)
            sql(QStringLiteral("INSERT INTO ANASERMAG (CODICESERIALE, CODICEARTICOLO, DATACREAZIONE, TIPOARTICOLO, PRESENTE, "
                               "PREZZOACQUISTO) VALUES (GEN_ID(CODICEANASERMAGCOUNTER, 1), '%1', '2024-06-01', 'C', 1, %2)")
                    .arg(QString::fromLatin1(articolo))
                    .arg(prezzo));
    }
    VerificaLancio verificaKit(qint64 codice, QStringList* avvisi = nullptr)
    {
        VerificaLancio v;
        v.Modo = {false, false, true};
        v.Codice = codice;
        v.Magazzino = 1;
        v.Data = QDate(2024, 7, 1);
        // The stock figure is a constant 100, well above what the launches need, so a shortage
        // reported here stems from the count of units in the register and not from the
        // progressives.
        PopolaVerifica(ctx, v, [](const QString&, const QString&) { return 100.0; }, avvisi);
        VerificaProduzione(ctx, v, false, avvisi);
        return v;
    }
    QString registro()
    {
        // The middle group reads type, presence and status without separators: "C10" is a
        // component in stock with status 0, "C01" one that was consumed, "K11" a finished kit in
        // stock. The 'k' marks a unit assigned to a kit. A null status shows as 0.
        return val(QStringLiteral("SELECT LIST(X, ' | ') FROM (SELECT CODICEARTICOLO || ' ' || COALESCE(TIPOARTICOLO, '-') || "
                                  "PRESENTE || COALESCE(STATUS, 0) || ' ' || IIF(CODICEKIT IS NULL, '-', 'k') || ' ' || "
                                  "COALESCE(CAST(PREZZOACQUISTO AS NUMERIC(9,2)), '-') X FROM ANASERMAG ORDER BY CODICESERIALE)"));
    }
    // The register as SetUp leaves it; tests compare with it to show that a failure or a cancel
    // restored every unit in full, and not just the totals.
    QString registroIniziale()
    {
        return "A C10 - 2.00 | A C10 - 2.00 | A C10 - 2.00 | B C10 - 1.50 | B C10 - 1.50 | B C10 - 1.50 | B C10 - 1.50 | "
               "B C10 - 1.50 | B C10 - 1.50";
    }
};

TEST_F(LancioKit, KitsAreBuiltFromTheOldestUnitsAndPricedByTheirComponents)
{
    lancio(10, {{"P", 3}});
    VerificaLancio v = verificaKit(10);
    ASSERT_EQ(v.TabProduz[0].Status, 1);
    QString m;
    ASSERT_TRUE(LanciaProduzione(ctx, v, m)) << m.toStdString();
    // Unlike the plain launch, unloads have a price here, taken from the units consumed, and the
    // load is valued at the 5.00 those units add up to instead of the 7 written on the product
    // row.
    EXPECT_EQ(movimenti().toStdString(), "SPR A 3.00 2.00 GIRO A P/RIFL10 | SPR B 6.00 1.50 GIRO A P/RIFL10 | "
                                         "CPR P 3.00 5.00 GIRO PER KIT /RIFL10");
    EXPECT_EQ(registro().toStdString(),
              "A C01 k 2.00 | A C01 k 2.00 | A C01 k 2.00 | B C01 k 1.50 | B C01 k 1.50 | B C01 k 1.50 | B C01 k 1.50 | "
              "B C01 k 1.50 | B C01 k 1.50 | P K11 - 5.00 | P K11 - 5.00 | P K11 - 5.00");
    // Each kit's load carries the sum of its components' consumption amounts.
    EXPECT_EQ(val(QStringLiteral("SELECT LIST(CAST(IMPORTO AS NUMERIC(9,2)), ' ') FROM MOVSERMAG WHERE CAUSALE = 'CPR'")),
              "5.00 5.00 5.00");
    EXPECT_EQ(val(QStringLiteral("SELECT COUNT(*) FROM ANASERMAG WHERE RIFLCREAZIONE = 10 AND CODICEELABSCAR = 0")), "3");
    comeRicalcolo();
}

// The other unloads of the components: counted by the verification, which
// writes nothing, and served by the launch in its own transaction, so that a
// failed launch leaves every unit as it was; the cancel gives them back.
TEST_F(LancioKit, OtherUnloadsAreServedByTheLaunchAloneAndUndoneWithIt)
{
    sql(QStringLiteral("INSERT INTO CAUMAG1 (CODICE, MOVIMENTAQPRESENTE, MOVIMENTAQALTRISCARICHI) VALUES ('ALT', -1, 1)"));
    impostazione(QStringLiteral("CausaliAltriScarichi"), QStringLiteral("ALT"));
    // An unload of one A with no serial movement behind it, so it still claims a unit. Against
    // three units, three kits ask for 1 + 3 = 4 and fail, while the two kits of launch 11 ask for
    // 1 + 2 = 3 and just fit.
    sql(QStringLiteral("INSERT INTO MOVMAG (ID, MAGAZZINO, CAUSALE, DATA, CODICEARTICOLO, QUANTITA, INFO1) VALUES "
                       "(GEN_ID(IDMOVMAGCOUNTER, 1), 1, 'ALT', '2024-06-15', 'A', 1, 'ALTRO')"));
    // Three units of A: the other unload and three kits are too many.
    lancio(10, {{"P", 3}});
    QStringList avvisi;
    VerificaLancio v = verificaKit(10, &avvisi);
    EXPECT_EQ(v.TabProduz[0].Status, 2);
    EXPECT_TRUE(avvisi.contains(QStringLiteral("Non c'è sufficiente disponibilità di seriali per il componente A ")))
        << avvisi.join('|').toStdString();
    EXPECT_EQ(registro().toStdString(), registroIniziale().toStdString());
    EXPECT_EQ(val(QStringLiteral("SELECT COUNT(*) FROM MOVSERMAG")), "0");

    lancio(11, {{"P", 2}});
    v = verificaKit(11);
    ASSERT_EQ(v.TabProduz[0].Status, 1);
    EXPECT_EQ(registro().toStdString(), registroIniziale().toStdString());
    sql(QStringLiteral("CREATE EXCEPTION E_CARICO 'carico rifiutato'"));
    sql(QStringLiteral("CREATE TRIGGER T_CARICO FOR MOVMAG BEFORE INSERT AS BEGIN IF (NEW.CAUSALE = 'CPR') THEN "
                       "EXCEPTION E_CARICO; END"));
    QString m;
    // The load is refused after the units have been taken, so an unchanged register shows that the
    // service of the other unload was undone along with the kits.
    EXPECT_FALSE(LanciaProduzione(ctx, v, m));
    EXPECT_EQ(registro().toStdString(), registroIniziale().toStdString());
    EXPECT_EQ(val(QStringLiteral("SELECT COUNT(*) FROM MOVSERMAG")), "0");
    sql(QStringLiteral("DROP TRIGGER T_CARICO"));

    ASSERT_TRUE(LanciaProduzione(ctx, v, m)) << m.toStdString();
    // The launch has now tied one unit to the earlier unload. Together with the two used by the
    // kits, the three units of A are gone.
    EXPECT_EQ(val(QStringLiteral("SELECT COUNT(*) FROM MOVSERMAG S JOIN MOVMAG M ON M.ID = S.CODMOVAGGREGATO WHERE "
                                 "M.INFO1 = 'ALTRO'")),
              "1");
    EXPECT_EQ(val(QStringLiteral("SELECT COUNT(*) FROM ANASERMAG WHERE CODICEARTICOLO = 'A' AND PRESENTE = 0")), "3");
    comeRicalcolo();
    ASSERT_TRUE(AnnullaProduzione(ctx, 11, true, m)) << m.toStdString();
    EXPECT_EQ(registro().toStdString(), registroIniziale().toStdString());
    // Also the serial movement written for the other unload is removed, although that unload does
    // not belong to launch 11.
    EXPECT_EQ(val(QStringLiteral("SELECT COUNT(*) FROM MOVSERMAG")), "0");
    comeRicalcolo();
}

TEST_F(LancioKit, AShortKitCountAsksTheForcedCancelPasswordAndAnExtraKitIsOnlyTold)
{
    lancio(10, {{"P", 3}});
    QString m;
    ASSERT_TRUE(LanciaProduzione(ctx, verificaKit(10), m)) << m.toStdString();
    // The kits are created after the components, so the highest code is a kit: two are left for
    // the three requested.
    sql(QStringLiteral("DELETE FROM ANASERMAG WHERE CODICESERIALE = (SELECT MAX(CODICESERIALE) FROM ANASERMAG)"));
    const QString dopoLancio = registro();
    QString domanda, risposta;
    bool si = false;
    DialogoAnnullamento d;
    // The handler captures its variables by reference, so the test changes the user's answer
    // between calls without building a new dialog. Returning false means that the user declined.
    d.chiediPassword = [&](const QString& t, QString& password) {
        domanda = t;
        password = risposta;
        return si;
    };
    // No password set: nobody is asked, the cancel is refused and says how
    // to go on.
    EXPECT_FALSE(AnnullaProduzione(ctx, 10, true, m, d));
    EXPECT_TRUE(domanda.isEmpty());
    EXPECT_TRUE(m.endsWith(QStringLiteral("non è impostata: farla impostare nell'impostazione PasswordAnnullaKit e riprovare")))
        << m.toStdString();
    EXPECT_EQ(registro(), dopoLancio);
    ASSERT_TRUE(SettaValoreTabXProtetto(ctx, QStringLiteral("PasswordAnnullaKit"), QStringLiteral("Sblocco-42")));
    EXPECT_NE(val(QStringLiteral("SELECT MAX(TESTO) FROM TABX WHERE NOME = 'PasswordAnnullaKit'")), QStringLiteral("Sblocco-42"))
        << "the password is not stored in the clear";
    EXPECT_FALSE(AnnullaProduzione(ctx, 10, true, m, d));
    EXPECT_TRUE(domanda.startsWith(QStringLiteral("Attenzione: sono stati rilevati 2 kit prodotti a fronte di 3 richiesti")))
        << domanda.toStdString();
    EXPECT_TRUE(domanda.endsWith(QStringLiteral("Procedere lo stesso inserendo la password?")));
    // Declining the question is a choice and not an error: the cancel returns false with an empty
    // message, whereas a wrong password gives one.
    EXPECT_TRUE(m.isEmpty());
    si = true;
    risposta = QStringLiteral("sbagliata");
    EXPECT_FALSE(AnnullaProduzione(ctx, 10, true, m, d));
    EXPECT_EQ(m, QStringLiteral("Password errata"));
    EXPECT_EQ(registro(), dopoLancio);
    EXPECT_EQ(val(QStringLiteral("SELECT STATUS FROM STOPRODUZ WHERE CODICE = 10")), "1");
    risposta = QStringLiteral("Sblocco-42");
    ASSERT_TRUE(AnnullaProduzione(ctx, 10, true, m, d)) << m.toStdString();
    // Every unit the launch consumed is in stock and free again, also those
    // of the kit that went missing; no serial movement of the launch is left.
    EXPECT_EQ(registro().toStdString(), registroIniziale().toStdString());
    EXPECT_EQ(val(QStringLiteral("SELECT COUNT(*) FROM MOVSERMAG")), "0");
    EXPECT_EQ(val(QStringLiteral("SELECT COUNT(*) FROM MOVMAG")), "0");
    comeRicalcolo();

    // Four kits for three: told, and the cancel goes on.
    ASSERT_TRUE(LanciaProduzione(ctx, verificaKit(10), m)) << m.toStdString();
    // RIFLCREAZIONE links a kit to the launch that made it, so this added row is counted as a
    // fourth kit of launch 10.
    sql(QStringLiteral("INSERT INTO ANASERMAG (CODICESERIALE, CODICEARTICOLO, DATACREAZIONE, TIPOARTICOLO, PRESENTE, "
                       "RIFLCREAZIONE) VALUES (GEN_ID(CODICEANASERMAGCOUNTER, 1), 'P', '2024-07-01', 'K', 1, 10)"));
    QString avviso;
    d.avvisa = [&](const QString& t) { avviso = t; };
    // No password handler is left, so the cancel can succeed only if a surplus is announced
    // through avvisa without asking for the password.
    d.chiediPassword = nullptr;
    ASSERT_TRUE(AnnullaProduzione(ctx, 10, true, m, d)) << m.toStdString();
    EXPECT_TRUE(avviso.endsWith(QStringLiteral("L'elaborazione verrà comunque effettuata"))) << avviso.toStdString();
    // The added kit is gone as well: the cancel clears what is linked to the launch, not just the
    // requested number.
    EXPECT_EQ(registro().toStdString(), registroIniziale().toStdString());
    comeRicalcolo();
}

TEST_F(LancioKit, TooFewUnitsStopTheVerificationAndAUnitGoneBeforeTheLaunchLeavesNothing)
{
    lancio(10, {{"P", 4}});
    QStringList avvisi;
    VerificaLancio v = verificaKit(10, &avvisi);
    EXPECT_EQ(v.TabProduz[0].Status, 2);
    // Four kits need 4 A and 8 B against 3 and 6 in the register. Both shortages are reported, one
    // warning per component in bill order, rather than stopping at the first.
    ASSERT_EQ(avvisi.size(), 2);
    EXPECT_EQ(avvisi[0], QStringLiteral("Non c'è sufficiente disponibilità di seriali per il componente A "));
    ASSERT_EQ(v.TabMemArtBase2.size(), 2u);
    // Enough at the check, one B unit gone before "Ok": the launch stops at
    // the sixth unit and nothing of it stays.
    lancio(11, {{"P", 3}});
    v = verificaKit(11);
    ASSERT_EQ(v.TabProduz[0].Status, 1);
    // No kit exists yet, so the highest code is the last B unit, leaving five for the six needed.
    sql(QStringLiteral("UPDATE ANASERMAG SET PRESENTE = 0 WHERE CODICESERIALE = (SELECT MAX(CODICESERIALE) FROM ANASERMAG)"));
    QString m;
    EXPECT_FALSE(LanciaProduzione(ctx, v, m));
    EXPECT_TRUE(m.startsWith(QStringLiteral("Elaborazione fallita: non è possibile trovare un seriale compatibile con lo "
                                            "scarico del componente B")))
        << m.toStdString();
    EXPECT_EQ(val(QStringLiteral("SELECT COUNT(*) FROM MOVMAG")), "0");
    EXPECT_EQ(val(QStringLiteral("SELECT COUNT(*) FROM MOVSERMAG")), "0");
    // Nine units less the one removed by hand: the three A and five B that the launch may have
    // taken before failing are in stock again.
    EXPECT_EQ(val(QStringLiteral("SELECT COUNT(*) FROM ANASERMAG WHERE PRESENTE = 1")), "8");
    EXPECT_EQ(val(QStringLiteral("SELECT STATUS FROM STOPRODUZ WHERE CODICE = 11")), "0");
    comeRicalcolo();
}

} // namespace
