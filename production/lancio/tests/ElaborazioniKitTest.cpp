// The kit elaborations: serials from component loads (all or none, never
// twice), kits and consumptions from production movements with their
// cancel, and the analysis of the production loads' prices.
#include <gtest/gtest.h>

#include "framework/context/TabXForm.h"
#include "platform/db/Database.h"
#include "production/lancio/ElaborazioniKit.h"
#include "production/lancio/tests/ArchivioProduzione.h"
#include "testing/documents/ArchivioSerialiRighe.h"
#include "warehouse/data/DMWarf.h"

using namespace warf;

namespace {

// Drives TElaborazioniKit directly, without the window, on elaboration record 5. Tests for the
// other kinds change that record's TIPO before they run. A and B are components (C) and P is a kit
// (K), which decides the loads each run picks up.
class Elaborazione : public testing_support::ConProduzione<testing_support::ArchivioSerialiRighe> {
protected:
    void SetUp() override
    {
        ConProduzione::SetUp();
        ctx = *contesto(utente);
        // CAR is the causal whose loads are serialised, CPR the load of produced kits, SPR the
        // unload of their components. The signs in CAUMAG1 make SPR lower the stock and CPR raise
        // it, which the stock recalculation in the price test relies on.
        impostazione(QStringLiteral("CausaliSerializzazione"), QStringLiteral("CAR"));
        impostazione(QStringLiteral("CausaleCaricoProduzione"), QStringLiteral("CPR"));
        impostazione(QStringLiteral("CausaleScaricoProduzione"), QStringLiteral("SPR"));
        sql(QStringLiteral("INSERT INTO CAUMAG1 (CODICE, MOVIMENTAQPRESENTE) VALUES ('SPR', -1)"));
        sql(QStringLiteral("INSERT INTO CAUMAG1 (CODICE, MOVIMENTAQPRESENTE) VALUES ('CPR', 1)"));
        sql(QStringLiteral("UPDATE ANAMAG SET TIPOARTICOLO = 'C' WHERE CODICE IN ('A', 'B')"));
        sql(QStringLiteral("UPDATE ANAMAG SET TIPOARTICOLO = 'K' WHERE CODICE = 'P'"));
        sql(QStringLiteral("INSERT INTO STOKIT (CODICE, DATA, TIPO) VALUES (5, '2024-07-01', 'SERIALIZZA DA CARICHI')"));
        tr.setDatabase(&ctx->IBDatabase1);
        // Snapshot isolation gives a run one consistent view of the data, and nowait makes a lock
        // conflict fail at once instead of hanging the test.
        tr.params = {QStringLiteral("isc_tpb_concurrency"), QStringLiteral("isc_tpb_nowait")};
    }
    void TearDown() override
    {
        // Ends whatever transaction a test left open before the base takes the archive down.
        tr.forceEnd();
        ConProduzione::TearDown();
    }
    qint64 movimento(const char* causale, const char* articolo, double q, double prezzo, const char* data = "2024-07-01")
    {
        // The id is drawn from the generator first, so that it can be returned and a test can tie
        // serials to this movement or look up its price later.
        const qint64 id = val(QStringLiteral("SELECT GEN_ID(IDMOVMAGCOUNTER, 1) FROM RDB$DATABASE")).toLongLong();
        // The operation name holds an apostrophe on purpose, doubled for SQL. The serialisation
        // test checks how it arrives in the serial's movement.
        sql(QStringLiteral("INSERT INTO MOVMAG (ID, MAGAZZINO, CAUSALE, DATA, NOMEOPERAZIONE, CODICEARTICOLO, QUANTITA, PREZZO) "
                           "VALUES (%1, 1, '%2', '%3', 'Carico d''inizio', '%4', %5, %6)")
                .arg(id)
                .arg(QString::fromLatin1(causale), QString::fromLatin1(data), QString::fromLatin1(articolo))
                .arg(q)
                .arg(prezzo));
        return id;
    }
    // Builds a fresh object at each call, while all of them append to the same log. Tests with
    // several runs therefore look at the end of the log or clear it in between.
    TElaborazioniKit elaborazione()
    {
        TElaborazioniKit e(ctx, ctx->IBDatabase1, tr, 1, 5);
        e.Log = [this](const QString& l) { log << l; };
        return e;
    }
    QString totali() { return val(QStringLiteral("SELECT STATUS || ' ' || TOTCOMPCREATI || ' ' || TOTCOMPMOVIMENTATI FROM STOKIT")); }
    TTabXForm* ctx = nullptr;
    plat::Transaction tr;
    QStringList log;
};

TEST_F(Elaborazione, LoadsAreSerialisedOnceUnitByUnitAtTheirPrice)
{
    // One load of 3 units must give 3 serials, each with quantity 1. The next two movements are
    // there to be ignored, one for its article and one for its causal.
    const qint64 id = movimento("CAR", "A", 3, 4.5);
    movimento("CAR", "P", 2, 1);   // a kit: not a component load
    movimento("SCA", "A", 1, 1);   // not a serialising causal
    TElaborazioniKit::Esito e = elaborazione().SerializzaDaCarichi();
    ASSERT_TRUE(e.Ok) << e.Messaggio.toStdString();
    // Each entry reads as article, type and presence, purchase price, movement amount, id of the
    // source load, elaboration code and operation name. Thus "A C1 4.50 4.50" is a present
    // component A bought at 4.50. The apostrophe of the source name has become an acute accent.
    EXPECT_EQ(val(QStringLiteral("SELECT LIST(X, ' | ') FROM (SELECT A.CODICEARTICOLO || ' ' || A.TIPOARTICOLO || A.PRESENTE || "
                                 "' ' || CAST(A.PREZZOACQUISTO AS NUMERIC(9,2)) || ' ' || CAST(M.IMPORTO AS NUMERIC(9,2)) || ' ' || "
                                 "M.CODMOVAGGREGATO || ' ' || A.CODICEELABCREAZ || ' ' || M.NOMEOPERAZIONE X FROM ANASERMAG A JOIN "
                                 "MOVSERMAG M ON M.CODICESERIALE = A.CODICESERIALE ORDER BY A.CODICESERIALE)"))
                  .toStdString(),
              QStringLiteral("A C1 4.50 4.50 %1 5 Carico d´inizio | A C1 4.50 4.50 %1 5 Carico d´inizio | "
                             "A C1 4.50 4.50 %1 5 Carico d´inizio")
                  .arg(id)
                  .toStdString());
    EXPECT_TRUE(log.contains(QStringLiteral("Movimenti da serializzare: 1")));
    EXPECT_TRUE(log.contains(QStringLiteral("Seriali generati: 3")));
    EXPECT_EQ(totali(), "ESEGUITA 3 3");
    // Again: nothing new, the totals 0.
    e = elaborazione().SerializzaDaCarichi();
    ASSERT_TRUE(e.Ok);
    EXPECT_EQ(val(QStringLiteral("SELECT COUNT(*) FROM ANASERMAG")), "3");
    // The totals describe the latest run and do not add up: a second run that finds nothing to do
    // turns 3 3 into 0 0, yet still ends as ESEGUITA.
    EXPECT_EQ(totali(), "ESEGUITA 0 0");
}

TEST_F(Elaborazione, AFailureAtTheLastUnitLeavesNoSerialOfTheRun)
{
    movimento("CAR", "A", 3, 4.5);
    // The exception has to exist before the trigger that names it.
    sql(QStringLiteral("CREATE EXCEPTION E_TERZO 'terzo rifiutato'"));
    // Lets two serial movements in and rejects the third, since it fires when 2 are already there.
    // The failure thus comes after the run has really written something, which is the case worth
    // testing.
    sql(QStringLiteral("CREATE TRIGGER T_TERZO FOR MOVSERMAG BEFORE INSERT AS BEGIN IF ((SELECT COUNT(*) FROM MOVSERMAG) = 2) "
                       "THEN EXCEPTION E_TERZO; END"));
    const TElaborazioniKit::Esito e = elaborazione().SerializzaDaCarichi();
    EXPECT_FALSE(e.Ok);
    EXPECT_EQ(e.Messaggio, QStringLiteral("Elaborazione interrotta"));
    EXPECT_TRUE(log.contains(QStringLiteral("Errore interno di INSERT:")));
    // Whatever the window's transaction commits next carries nothing of the run.
    tr.commit();
    EXPECT_EQ(val(QStringLiteral("SELECT COUNT(*) FROM ANASERMAG")), "0");
    EXPECT_EQ(val(QStringLiteral("SELECT COUNT(*) FROM MOVSERMAG")), "0");
    EXPECT_EQ(val(QStringLiteral("SELECT COALESCE(STATUS, '-') FROM STOKIT")), "-");
}

TEST_F(Elaborazione, KitLoadsGetKitsFromTheirComponentsAndTheCancelGivesThemBack)
{
    // One unit of A makes one P, so the 2 kits loaded below need 2 of the 3 units of A.
    sql(QStringLiteral("INSERT INTO DISTINT (CODICEARTICOLO, ESTENSIONECODICE, NRIGA, CODICECOMPONENTE, QUANTITACOMPONENTE) "
                       "VALUES ('P', '0', 1, 'A', 1)"));
    impostazione(QStringLiteral("CausaliAltriScarichi"), QStringLiteral("SCA"));
    // Dated a month before the production, so the components are in stock when the kits consume
    // them.
    movimento("CAR", "A", 3, 4, "2024-06-01");
    ASSERT_TRUE(elaborazione().SerializzaDaCarichi().Ok);
    movimento("CPR", "P", 2, 8);
    // Without the components' unload on its date the kit load stops the run
    // before anything is written.
    sql(QStringLiteral("UPDATE STOKIT SET TIPO = 'SERIALIZZA DA SCAR E PROD' WHERE CODICE = 5"));
    const TElaborazioniKit::Esito fermo = elaborazione().SerializzaDaScarichiProduzioni();
    EXPECT_FALSE(fermo.Ok);
    // A stop at the preliminary check is told through the log and leaves Messaggio empty, unlike
    // the interrupted run of the previous test.
    EXPECT_TRUE(fermo.Messaggio.isEmpty());
    // Only the last two lines count here, because the log still begins with those of the
    // serialisation run.
    EXPECT_EQ(log.mid(log.size() - 2), QStringList({QStringLiteral("Movimento di carico (CPR) Kit P  del 01/07/2024: manca "
                                                                   "movimento di scarico (SPR) del componente A "),
                                                    QStringLiteral("Verifica preliminare terminata")}));
    EXPECT_EQ(val(QStringLiteral("SELECT COUNT(*) FROM ANASERMAG WHERE TIPOARTICOLO = 'K'")), "0");
    // Takes the default date, the same as the kit load, and supplies exactly the unload whose
    // absence stopped the first attempt.
    movimento("SPR", "A", 2, 0);
    movimento("SCA", "A", 1, 0, "2024-07-02");   // another unload
    TElaborazioniKit::Esito e = elaborazione().SerializzaDaScarichiProduzioni();
    ASSERT_TRUE(e.Ok) << e.Messaggio.toStdString();
    // 2 kits created and 3 components moved: 2 built into the kits and 1 taken by the other
    // unload.
    EXPECT_EQ(val(QStringLiteral("SELECT STATUS || ' ' || TOTKITCREATI || ' ' || TOTCOMPMOVIMENTATI FROM STOKIT")),
              "ESEGUITA 2 3");
    // Each entry is article, presence, status and price. The two A01 went into kits, A00 left with
    // the other unload, and the two P11 are the kits in stock. A kit costs 4.00, the price of its
    // single component, not the 8 written on its load.
    EXPECT_EQ(val(QStringLiteral("SELECT LIST(CODICEARTICOLO || PRESENTE || COALESCE(STATUS, 0) || ' ' || "
                                 "CAST(PREZZOACQUISTO AS NUMERIC(9,2)), ' | ') FROM (SELECT * FROM ANASERMAG ORDER BY "
                                 "CODICESERIALE)")),
              "A01 4.00 | A01 4.00 | A00 4.00 | P11 4.00 | P11 4.00");
    // The 5 movements are 2 kit loads plus 3 component unloads.
    EXPECT_EQ(elaborazione().DomandaAnnullamento(TipoElabKit::ScarichiProduzioni),
              QStringLiteral("Annullare 5 movimenti e 2 seriali kit?"));
    e = elaborazione().Annulla(TipoElabKit::ScarichiProduzioni);
    ASSERT_TRUE(e.Ok) << e.Messaggio.toStdString();
    // The components are back and free, the other unload's consumption is
    // gone with them, the kits are gone; the loads' serials stay.
    EXPECT_EQ(val(QStringLiteral("SELECT LIST(CODICEARTICOLO || PRESENTE || COALESCE(STATUS, 0) || COALESCE(CODICEKIT, '-'), "
                                 "' ') FROM (SELECT * FROM ANASERMAG ORDER BY CODICESERIALE)")),
              "A10- A10- A10-");
    // Of 8 serial movements (3 loads, 2 kits, 3 unloads) the cancel removes its 5 and leaves those
    // of the original loads.
    EXPECT_EQ(val(QStringLiteral("SELECT COUNT(*) FROM MOVSERMAG")), "3");
    EXPECT_EQ(val(QStringLiteral("SELECT STATUS FROM STOKIT")), "ANNULLATA");
}

TEST_F(Elaborazione, APriceMoreThanACentFromItsKitsCostIsLoggedAndCorrected)
{
    sql(QStringLiteral("UPDATE STOKIT SET TIPO = 'ANALIZZA IMPORTI MOV'"));
    // Three loads for three outcomes: 10.005 against a kit cost of 10 is off by half a cent and
    // passes; 10 against kits of 10 and 12 is off by 1 from their mean of 11; the last has no
    // serials to compare with and is not reported.
    const qint64 giusto = movimento("CPR", "P", 1, 10.005);
    const qint64 sbagliato = movimento("CPR", "P", 2, 10);
    const qint64 senzaSeriali = movimento("CPR", "P", 1, 3);
    (void)senzaSeriali;
    int n = 0;
    // Every entry becomes one kit serial with its cost, so the wrong load gets two serials for its
    // quantity of 2. The counter n serves as both serial code and movement code, and
    // CODMOVAGGREGATO links back to the load.
    for (const auto& [mov, costo] : std::vector<std::pair<qint64, double>>{{giusto, 10}, {sbagliato, 10}, {sbagliato, 12}}) {
        sql(QStringLiteral("INSERT INTO ANASERMAG (CODICESERIALE, CODICEARTICOLO, TIPOARTICOLO, PRESENTE, PREZZOACQUISTO) "
                           "VALUES (%1, 'P', 'K', 1, %2)")
                .arg(++n)
                .arg(costo));
        sql(QStringLiteral("INSERT INTO MOVSERMAG (CODICEMOVIMENTO, CODICESERIALE, CAUSALE, CODMOVAGGREGATO) VALUES (%1, %1, "
                           "'CPR', %2)")
                .arg(n)
                .arg(mov));
    }
    TElaborazioniKit e = elaborazione();
    // The corrected article's stock recalculated as the kit window does it.
    TDataModuleWarf* magazzino = modulo().ModuloMagazzino;
    e.Ricalcola = [magazzino](const QString& c, const QString& est, QString& m) {
        return magazzino->RicalcoloProgMag(QStringLiteral("1"), QStringLiteral("0"), QString(),
                                           QDate::currentDate().toString(QStringLiteral("dd/MM/yyyy")), c, est, m);
    };
    ASSERT_TRUE(e.AnalizzaImportiMovimenti(false).Ok);
    EXPECT_EQ(log.mid(0, 2), QStringList({QStringLiteral("Inizio analisi importi movimenti di carico"),
                                          QStringLiteral("Data mov. |Codice                  |Quantità|Prezzo      |Valore kit")}));
    // The line shows the load's price 10 beside the mean kit value, (10 + 12) / 2 = 11. With false
    // the difference is reported and the stored price stays 10.00.
    EXPECT_EQ(log.mid(2), QStringList({QStringLiteral("01/07/2024|P                       |2       |10          |11"),
                                       QStringLiteral("Elaborazione completata"),
                                       QStringLiteral("Trovati 1 movimenti con importi non corretti")}));
    EXPECT_EQ(val(QStringLiteral("SELECT CAST(CAST(PREZZO AS NUMERIC(9,2)) AS VARCHAR(20)) FROM MOVMAG WHERE ID = %1").arg(sbagliato)), "10.00");
    // Cleared so that the second pass is judged by its own lines.
    log.clear();
    ASSERT_TRUE(e.AnalizzaImportiMovimenti(true).Ok);
    EXPECT_EQ(log.last(), QStringLiteral("Trovati e corretti 1 movimenti con importi non corretti"));
    EXPECT_EQ(val(QStringLiteral("SELECT CAST(CAST(PREZZO AS NUMERIC(9,2)) AS VARCHAR(20)) FROM MOVMAG WHERE ID = %1").arg(sbagliato)), "11.00");
    // The stock shows that the recalculation ran: the three CPR loads of 1, 2 and 1 add up to 4,
    // including the load that has no serials.
    EXPECT_EQ(val(QStringLiteral("SELECT CAST(CAST(QUANTITAPRESENTE AS NUMERIC(9,2)) AS VARCHAR(20)) FROM PROGMAG WHERE "
                                 "MAGAZZINO = 1 AND CODICE = 'P'")),
              "4.00");
    EXPECT_EQ(val(QStringLiteral("SELECT STATUS FROM STOKIT")), "ESEGUITA");
}

// The kit loads an elaboration reads: one of quantity 0 or none is left
// out, and with a serial-exclusion date a load dated that very day is
// taken, one of the day before is not.
TEST_F(Elaborazione, KitLoadsWithoutQuantityOrBeforeTheExclusionDateAreLeftOut)
{
    sql(QStringLiteral("UPDATE STOKIT SET TIPO = 'ANALIZZA IMPORTI MOV'"));
    // The setting is written day first, while the movements' dates are given as year-month-day.
    impostazione(QStringLiteral("DataEsclSerAltriSca"), QStringLiteral("01/07/2024"));
    const qint64 zero = movimento("CPR", "P", 0, 10);
    const qint64 nulla = movimento("CPR", "P", 1, 10);
    // The helper takes a double and cannot insert a null quantity, so it is set afterwards.
    sql(QStringLiteral("UPDATE MOVMAG SET QUANTITA = NULL WHERE ID = %1").arg(nulla));
    const qint64 vigilia = movimento("CPR", "P", 1, 10, "2024-06-30");
    const qint64 giorno = movimento("CPR", "P", 1, 10, "2024-07-01");
    // Each with one kit serial of cost 12: a wrong price wherever it is read.
    int n = 0;
    // Every load is given the same mismatch, price 10 against cost 12, so a load that is wrongly
    // read would show up as an extra line and a higher count.
    for (const qint64 mov : {zero, nulla, vigilia, giorno}) {
        sql(QStringLiteral("INSERT INTO ANASERMAG (CODICESERIALE, CODICEARTICOLO, TIPOARTICOLO, PRESENTE, PREZZOACQUISTO) "
                           "VALUES (%1, 'P', 'K', 1, 12)")
                .arg(++n));
        sql(QStringLiteral("INSERT INTO MOVSERMAG (CODICEMOVIMENTO, CODICESERIALE, CAUSALE, CODMOVAGGREGATO) VALUES (%1, %1, "
                           "'CPR', %2)")
                .arg(n)
                .arg(mov));
    }
    ASSERT_TRUE(elaborazione().AnalizzaImportiMovimenti(false).Ok);
    // Skips the two heading lines. One load remains, the one dated on the exclusion day itself,
    // which shows that the limit is inclusive.
    EXPECT_EQ(log.mid(2), QStringList({QStringLiteral("01/07/2024|P                       |1       |10          |12"),
                                       QStringLiteral("Elaborazione completata"),
                                       QStringLiteral("Trovati 1 movimenti con importi non corretti")}));
}

} // namespace
