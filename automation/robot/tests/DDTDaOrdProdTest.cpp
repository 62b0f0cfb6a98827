// The robot's action 5 on a temporary archive: the note that ships a
// committed production order, its reference row, customer and agent, the
// fulfilment with the recomputed progressives, and the note and the
// fulfilment kept or dropped together.
#include <gtest/gtest.h>

#include <QDateTime>

#include "automation/robot/TAzimoAzione_05.h"
#include "automation/robot/tests/ArchivioFashion.h"
#include "warehouse/recalc/RicalcolatoreProgressivi.h"

using namespace warf;

namespace {

// Each test builds its orders with the base's helpers, runs the action through spedisci and reads
// the archive back. The three readers fold tables into one string, so that a single comparison
// shows missing, extra or changed rows at once.
class DDTDaOrdProd : public ArchivioFashion {
protected:
    // The first two values come back as TIPODOCUMENTO and LINEA of the created note. The trailing
    // empty options are only a placeholder: spedisci fills them before each run.
    TConfigDDTDaOrdProd config{QStringLiteral("DDTV"), QStringLiteral("DDT1"), 1, QString(), {}};

    bool spedisci(qint64 ordine, qint64& creato, QString& msg)
    {
        // The options are read from the destination at each call, so a setting that a test writes
        // before spedisci counts for that run.
        config.Opzioni = LeggiOpzioniDDTDaOrdProd(*destinazione().Contesto());
        return SpedisciOrdineProduzione(origine(), destinazione(), ordine, config, creato, msg);
    }
    QString righe(qint64 nota)
    {
        // A row reads number:article/size:quantity:serial:amount:description. In SQL a NULL
        // operand makes the whole concatenation NULL, and LIST skips NULLs, so without the
        // COALESCE calls a descriptive row would vanish from the result instead of showing its
        // empty fields.
        return val(QStringLiteral("SELECT LIST(R, ' | ') FROM (SELECT NRIGA || ':' || COALESCE(CODICEARTICOLO || '/' || "
                                  "ESTENSIONECODICE, '') || ':' || COALESCE(QUANTITAINCIFRE, 0) || ':' || "
                                  "COALESCE(SERIALE, '') || ':' || COALESCE(IMPORTO, 0) || ':' || "
                                  "COALESCE(DESCRIZIONE, '') AS R FROM RIGHEDDT WHERE CODICEDOCUMENTO = %1 ORDER BY NRIGA)")
                       .arg(nota));
    }
    // The order's state: its fulfilment mark and its movements' fulfilled
    // quantities; the number of notes.
    QString stato(qint64 ordine)
    {
        // The four parts are parted by slashes, the last being the number of note rows. The two
        // counts take the whole tables and not only what belongs to this order, so the expected
        // figures hold for a test that ships a single note.
        return val(QStringLiteral("SELECT FATTURATO FROM ORDC WHERE ID = %1").arg(ordine)) + QLatin1Char('/') +
               val(QStringLiteral("SELECT LIST(QUANTITAEVASA, ' ') FROM MOVORD WHERE RIFIDDOC = %1").arg(ordine)) +
               QLatin1Char('/') + val("SELECT COUNT(*) FROM DDT") + QLatin1Char('/') + val("SELECT COUNT(*) FROM RIGHEDDT");
    }
    QString progressivi()
    {
        // Only ART1 is read, as warehouse:opening:article/size:ordered:present. The fixed sort
        // order makes two readings comparable as plain strings, which the comparison with the full
        // recalculation relies on.
        return val("SELECT LIST(R, ' ') FROM (SELECT MAGAZZINO || ':' || IDAPERTURA || ':' || CODICE || '/' || "
                   "COALESCE(ESTENSIONE, '') || ':' || COALESCE(ORDINICLI, 0) || ':' || COALESCE(QUANTITAPRESENTE, 0) AS R "
                   "FROM PROGMAG WHERE CODICE = 'ART1' ORDER BY MAGAZZINO, IDAPERTURA, CODICE, ESTENSIONE)");
    }
};

TEST_F(DDTDaOrdProd, AnOrderNotCommittedOrAlreadyFulfilledShipsNothing)
{
    // The last argument of ordineProduzione is left out here, and the order counts as not
    // committed; with true it is committed.
    const qint64 aperto = ordineProduzione(QDate(2024, 5, 2), QStringLiteral("M"), {QStringLiteral("S1")});
    const qint64 evaso = ordineProduzione(QDate(2024, 5, 3), QStringLiteral("M"), {QStringLiteral("S2")}, true);
    // This order is committed, so the commitment check lets it through and the fulfilment mark
    // alone must stop it.
    sql(QStringLiteral("UPDATE ORDC SET FATTURATO = 1 WHERE ID = %1").arg(evaso));
    for (const auto& [ordine, atteso] : {std::pair{aperto, "Ordine origine non impegnato"}, std::pair{evaso, "Ordine già evaso"}}) {
        // Starting from -1 shows that a refused run sets the ID to 0 itself, rather than leaving
        // the caller's value as it was.
        qint64 creato = -1;
        QString msg;
        EXPECT_FALSE(spedisci(ordine, creato, msg));
        EXPECT_EQ(msg.toStdString(), std::string("Fallita creazione DDT da ord. prod.\r") + atteso);
        EXPECT_EQ(creato, 0);
    }
    EXPECT_EQ(conta(QStringLiteral("DDT")), 0);
}

TEST_F(DDTDaOrdProd, TheNoteShipsEveryMovementAndTheOrderIsFulfilled)
{
    const qint64 ordine = ordineProduzione(QDate(2024, 5, 2), QStringLiteral("M"),
                                           {QStringLiteral("S1"), QStringLiteral("S2")}, true);
    // The doubled quote is SQL's escape for one apostrophe. The note is expected to carry an acute
    // accent in its place, as the comparison of the rows below shows.
    sql(QStringLiteral("UPDATE RIGHEORDC SET DESCRIZIONE = 'Giacca d''autunno' WHERE CODICEDOCUMENTO = %1 AND NRIGA = 2")
            .arg(ordine));
    // These three header fields must reach the note unchanged; they are read back together below.
    sql(QStringLiteral("UPDATE ORDC SET VETTORE = 'V1', NOTE = 'SIMULA RAPIDO', GENERARENOTEESENZIONE = '1' WHERE ID = %1")
            .arg(ordine));
    // The customer's agent, the order having none.
    sql("UPDATE CLIENTI SET AGENTE = '7' WHERE CODICE = '1000'");
    impostazione(QStringLiteral("AgganciaAgeOrdRiversamentoDDT"), QStringLiteral("1"));
    // The progressive as the commitment left it: two pieces ordered.
    sql("INSERT INTO PROGMAG (ID, MAGAZZINO, IDAPERTURA, CODICE, ESTENSIONE, ORDINICLI) VALUES "
        "(GEN_ID(IDPROGMAGCOUNTER, 1), 1, 3, 'ART1', 'M', 2)");
    qint64 creato = 0;
    QString msg;
    ASSERT_TRUE(spedisci(ordine, creato, msg)) << msg.toStdString();
    // The note takes the order's date, not the current day. Its total is two pieces at 10, so
    // 20.00, and the closing 00 is the fulfilled mark followed by the unloaded one, both unset.
    EXPECT_EQ(val(QStringLiteral("SELECT LINEA || '|' || TIPODOCUMENTO || '|' || DATADOCUMENTO || '|' || NDOCUMENTO || '|' "
                                 "|| SERDOC || '|' || CODICECLIENTE || '|' || AGENTE || '|' || GENERARENOTEESENZIONE || '|' "
                                 "|| VETTORE || '|' || NOTE || '|' || TOTALEIMPONIBILE || '|' || FATTURATO || SCARICATO "
                                 "FROM DDT WHERE ID = %1")
                      .arg(creato))
                  .toStdString(),
              QStringLiteral("DDT1|DDTV|2024-05-02|0001|DDT1%1|1000|7|1|V1|SIMULA RAPIDO|20.00|00")
                  .arg(creato, 5, 10, QLatin1Char('0'))
                  .toStdString());
    // The reference row takes number 1 and pushes the pieces down by one: row 1 of the order
    // becomes row 2 of the note, and row 2 becomes row 3.
    EXPECT_EQ(righe(creato).toStdString(),
              QStringLiteral("1::0.0000::0.0000:Rif.to a Ordine Numero %1 del 02/05/2024 | 2:ART1/M:1.0000:S1:10.0000:Giacca | "
                             "3:ART1/M:1.0000:S2:10.0000:Giacca d´autunno")
                  .arg(ordine)
                  .toStdString());
    // The join makes each difference 0, so what counts is how many zeros come back: two note rows
    // point to a movement, while the reference row has none and drops out.
    EXPECT_EQ(val(QStringLiteral("SELECT LIST(R.RIFMOVORD - M.ID, ' ') FROM RIGHEDDT R JOIN MOVORD M ON M.ID = R.RIFMOVORD "
                                 "WHERE R.CODICEDOCUMENTO = %1")
                      .arg(creato)),
              "0 0");
    // Read as: order fulfilled, two movements of one piece each fulfilled, one note, three rows
    // (the reference and two pieces).
    EXPECT_EQ(stato(ordine).toStdString(), "1/1.000 1.000/1/3");
    // The two pieces ordered before the run are down to 0.00, since both have been shipped.
    EXPECT_EQ(progressivi().toStdString(), "1:3:ART1/M:0.00:0.00");

    // The progressives equal those of a full recalculation afterwards.
    const QString dopo = progressivi();
    // The full recalculation works on a data module and transaction of its own, apart from the
    // ones the run used, so it has to arrive at the same figures from the stored data.
    auto verifica = std::make_unique<TDataModuleLert>(contesto(utente));
    TTabXForm& c = *verifica->Contesto();
    c.IBTransaction1.startIfNeeded();
    TRicalcolatoreProgressivi tutto(nullptr, &c, &c.IBTransaction1);
    tutto.ImpostaAperturaAllaData(1, QDateTime(QDate::currentDate(), QTime(0, 0)));
    tutto.AggiungiArticolo(QStringLiteral("ART1"), QStringLiteral("M"));
    tutto.EseguiRicalcolo(true);
    EXPECT_EQ(progressivi().toStdString(), dopo.toStdString());

    // A second run finds the order fulfilled.
    EXPECT_FALSE(spedisci(ordine, creato, msg));
    EXPECT_EQ(msg.toStdString(), "Fallita creazione DDT da ord. prod.\rOrdine già evaso");
}

TEST_F(DDTDaOrdProd, TheReferenceRowFollowsTheLineAndTheSettings)
{
    struct Caso {
        const char* nome;
        const char* modello;     // RIFINDOCDEST of line PROD
        const char* escludi;     // EscludiRifOrdInDDTFT
        const char* primaRiga;   // %1 the order's number
    };
    // With order 12 the first template must give "Vs. ordine 12/12", which fails if only the first
    // NUMERODOC is replaced. In the second case the piece itself becomes row 1, as there is no
    // reference row to push it down.
    const Caso casi[] = {
        {"the line's template, twice the number", "Vs. ordine NUMERODOC/NUMERODOC", "0",
         "1::0.0000::0.0000:Vs. ordine %1/%1"},
        {"no reference row", "", "1", "1:ART1/L:1.0000:T1:10.0000:Giacca"},
    };
    for (const Caso& c : casi) {
        SCOPED_TRACE(c.nome);
        sql(QStringLiteral("UPDATE LINEE SET RIFINDOCDEST = '%1' WHERE NOME = 'PROD'").arg(QString::fromUtf8(c.modello)));
        // The old setting goes first, so that the value of the previous case cannot stand beside
        // the new one.
        sql("DELETE FROM TABX WHERE NOME = 'EscludiRifOrdInDDTFT'");
        impostazione(QStringLiteral("EscludiRifOrdInDDTFT"), QString::fromUtf8(c.escludi));
        // Each case needs its own order, because the one before it is fulfilled by then and would
        // be refused.
        const qint64 ordine = ordineProduzione(QDate(2024, 5, 2), QStringLiteral("L"), {QStringLiteral("T1")}, true);
        // Dropping both modules makes the next access open new ones, which read the template and
        // the setting just written.
        origine_.reset();
        destinazione_.reset();
        qint64 creato = 0;
        QString msg;
        ASSERT_TRUE(spedisci(ordine, creato, msg)) << msg.toStdString();
        // Only the first row tells the cases apart, so the list is cut at its separator and the
        // rest is ignored.
        EXPECT_EQ(righe(creato).split(QStringLiteral(" | ")).front().toStdString(),
                  QString::fromUtf8(c.primaRiga).replace(QStringLiteral("%1"), QString::number(ordine)).toStdString());
    }
}

TEST_F(DDTDaOrdProd, AFailedRecalculationLeavesNeitherNoteNorFulfilment)
{
    const qint64 ordine = ordineProduzione(QDate(2024, 5, 2), QStringLiteral("M"), {QStringLiteral("S1")}, true);
    sql("CREATE EXCEPTION PROGRESSIVI_BLOCCATI 'progressivi bloccati'");
    // The trigger refuses each insert or update on PROGMAG. The run therefore fails in the
    // recalculation, after the fulfilment step has begun, which is the point where a half-done run
    // could be left behind.
    sql("CREATE TRIGGER PROGMAG_BLOCCO FOR PROGMAG BEFORE INSERT OR UPDATE AS BEGIN EXCEPTION PROGRESSIVI_BLOCCATI; END");
    const QString prima = stato(ordine);
    qint64 creato = 0;
    QString msg;
    EXPECT_FALSE(spedisci(ordine, creato, msg));
    // The message nests from the outside in, parted by carriage returns: the failed step, the
    // recalculation inside it, then the database's own text, checked separately because the driver
    // may wrap it.
    EXPECT_TRUE(msg.startsWith(QStringLiteral(
        "Fallito aggiornamento evasione\rErrore durante il ricalcolo progressivi magazzino (post-evasione)\r")))
        << msg.toStdString();
    EXPECT_TRUE(msg.contains(QStringLiteral("progressivi bloccati"))) << msg.toStdString();
    // Nothing of the run is left: no note, the order open and its
    // movements still to fulfil, so that the next run ships it once.
    EXPECT_EQ(stato(ordine), prima);
    EXPECT_EQ(prima.toStdString(), "0/0.000/0/0");
    sql("DROP TRIGGER PROGMAG_BLOCCO");
    // The retry starts on new modules, with nothing carried over from the failed run or from the
    // time the trigger existed.
    origine_.reset();
    destinazione_.reset();
    ASSERT_TRUE(spedisci(ordine, creato, msg)) << msg.toStdString();
    // One note and two rows, the reference and the piece: the failed attempt has added nothing to
    // the counts.
    EXPECT_EQ(stato(ordine).toStdString(), "1/1.000/1/2");
}

} // namespace
