// The production of a launched kit: the components it unloads and the
// product it loads with their commitments and work steps, all or nothing;
// its cancellation; the resize of the launch. After each, the progressive
// rows of the articles touched are those a full recalculation gives.
#include <gtest/gtest.h>

#include "articles/bom/TagDistintaDescrizione.h"
#include "documents/core/lert/DMLert.h"
#include "documents/elab/DMVelmoElab.h"
#include "platform/ui/Messages.h"
#include "testing/elab/ArchivioRiporto.h"
#include "warehouse/data/DMWarf.h"

namespace {

using warf::distinta::ComponiTestataKit;
using warf::distinta::TipoTestataKit;

// The name has to begin with PROD, because movimenti() picks out the productions by that prefix.
// The opening stock is loaded as CARICO and so stays out of those lists.
const QString kOperazione = QStringLiteral("PROD. 0401");
const QString kDiscrepanzaDistinta = QStringLiteral(
    "Discrepanza tra la distinta in anagrafica e la distinta rilevata nel testo dell'ordine. Impossibile continuare");

// Kit PROD (sale price 40,50; no extension) of CMPA (2 per kit, price 3)
// and CMPB (0,5 per kit, price 1,25), with 20 CMPA and 1 CMPB in stock;
// order 0401 launching 6,5 of it, committed by the launch commitment, with
// two work steps of which the second is terminal.
class Produzione : public testing_support::ArchivioRiporto {
protected:
    void SetUp() override
    {
        ArchivioRiporto::SetUp();
        inst.companyStep(QStringLiteral("ProduzioneKitLanciati"), [&] {
            // SP lowers the present quantity and CP raises it. The opening stock uses CP too, so
            // CMPB goes from 1 to -1 when 2 are unloaded.
            sql(QStringLiteral("INSERT INTO CAUMAG1 (CODICE, DESCRIZIONE, MOVIMENTAQPRESENTE) VALUES ('SP', 'Scarico prod.', -1)"));
            sql(QStringLiteral("INSERT INTO CAUMAG1 (CODICE, DESCRIZIONE, MOVIMENTAQPRESENTE) VALUES ('CP', 'Carico prod.', 1)"));
            sql(QStringLiteral("UPDATE LINEE SET MAGAZZINOCOLLEGATO = NULL WHERE NOME = 'OCE'"));
            sql(QStringLiteral("UPDATE CAUORD SET INCORDCLICONQORD = 1 WHERE CODICE = 'OCL'"));
            sql(QStringLiteral("INSERT INTO ANAMAG (ID, CODICE, DESCRIZIONE1, UDM, CODIVA, TIPOARTICOLO, PREZZOVENDITA) "
                               "VALUES (GEN_ID(IDANAMAGCOUNTER, 1), 'PROD', 'Prodotto', 'PZ', 22, 'K', 40.5)"));
            // The components get no sale price here. The 3 and 1.25 expected on their unloads can
            // come only from the bill rows below, since the order rows and the opening stock both
            // carry price 1.
            for (const char* c : {"CMPA", "CMPB"})
                sql(QStringLiteral("INSERT INTO ANAMAG (ID, CODICE, DESCRIZIONE1, UDM, CODIVA) "
                                   "VALUES (GEN_ID(IDANAMAGCOUNTER, 1), '%1', 'Componente', 'NR', 22)")
                        .arg(QLatin1String(c)));
            // The bill is filed under extension '0', while produci() passes an empty extension for
            // the same article. The tests therefore rely on the two meaning the same thing.
            sql(QStringLiteral("INSERT INTO DISTINT (CODICEARTICOLO, ESTENSIONECODICE, NRIGA, CODICECOMPONENTE, "
                               "QUANTITACOMPONENTE, PREZZO) VALUES ('PROD', '0', 1, 'CMPA', 2, 3)"));
            sql(QStringLiteral("INSERT INTO DISTINT (CODICEARTICOLO, ESTENSIONECODICE, NRIGA, CODICECOMPONENTE, "
                               "QUANTITACOMPONENTE, PREZZO) VALUES ('PROD', '0', 2, 'CMPB', 0.5, 1.25)"));
            // The quantities are chosen around a production of 4: it needs 8 CMPA, well within 20,
            // and 2 CMPB, one more than there is. That gives exactly one component to warn about.
            for (const auto& [c, q] : {std::pair{"CMPA", 20}, std::pair{"CMPB", 1}})
                sql(QStringLiteral("INSERT INTO MOVMAG (ID, MAGAZZINO, CAUSALE, DATA, NOMEOPERAZIONE, CODICEARTICOLO, "
                                   "QUANTITA, PREZZO) VALUES (GEN_ID(IDMOVMAGCOUNTER, 1), 1, 'CP', '2024-06-05', "
                                   "'CARICO', '%1', %2, 1)")
                        .arg(QLatin1String(c))
                        .arg(q));
        });
        // These settings name the causals a production writes with: SP for the components it
        // unloads and CP for the product it loads.
        impostazione(QStringLiteral("CauMagScaricoProd"), QStringLiteral("SP"));
        impostazione(QStringLiteral("CauMagCaricoProd"), QStringLiteral("CP"));
        ordine = ordineCliente(QStringLiteral("0401"), QDate(2024, 7, 10));
        // The head row has no article code and quantity 0. What was launched is held in its
        // description, where the quantity is written with a decimal comma, so the production must
        // read 6,5 back from text.
        riga(1, QString(), ComponiTestataKit(TipoTestataKit::SenzaPrezzi, QStringLiteral("PROD"), QStringLiteral("0"),
                                             QStringLiteral("6,5")),
             0);
        // Component rows hold the bill quantity times the launched one: 2 x 6.5 = 13 here and 0.5
        // x 6.5 = 3.25 on the next row. The production checks them against the bill.
        riga(2, QStringLiteral("CMPA"), QStringLiteral("Componente A"), 13);
        riga(3, QStringLiteral("CMPB"), QStringLiteral("Componente B"), 3.25);
        // A bare *** closes the block opened by the head row. Without it the production refuses
        // with the bill discrepancy, as one of the failure cases shows.
        riga(4, QString(), QStringLiteral("***"), 0);
        // The result is dropped, so the call is made for its effect alone. The recalculation that
        // follows reads documenti directly and does not go through elab().
        elab();
        // The stock was inserted with plain SQL, so the progressive rows are brought in line with
        // it before the commitment and the tests build on them.
        ricalcola({"CMPA", "CMPB", "PROD"});
        ASSERT_TRUE(elab().ImpegnoArticoliOrdCLancio(QString::number(ordine)));
        // Two launches and two work steps of the same size. Just the second step is terminal,
        // which lets the tests tell a change to the terminal step from a change to both.
        for (int i = 1; i <= 2; ++i) {
            sql(QStringLiteral("INSERT INTO LANCI (ID, ORDINE, CODICEARTICOLO, QUANTITA) VALUES (%1, %2, 'PROD', 6.5)")
                    .arg(i)
                    .arg(ordine));
            sql(QStringLiteral("INSERT INTO BARCODEUNICILAV (IDLAVORAZIONE, ORDINE, CODICEARTICOLO, QUANTITA, TERMINALE) "
                               "VALUES (%1, %2, 'PROD', 6.5, %3)")
                    .arg(i)
                    .arg(ordine)
                    .arg(i == 2 ? 1 : 0));
        }
        // Another order of the same number and date keeps its commitments.
        altro = ordineCliente(QStringLiteral("0401"), QDate(2024, 7, 10));
        // The row is already fulfilled, 5 of 5, and carries the same order number in its operation
        // name. A cancellation that matched by name instead of by RIFIDDOC would set it back to 0.
        sql(QStringLiteral("INSERT INTO MOVORD (ID, MAGAZZINO, CAUSALE, DATA, NOMEOPERAZIONE, CODICEARTICOLO, "
                           "QUANTITAORDINATA, QUANTITAEVASA, RIFIDDOC, RIFNRIGADOC) VALUES (GEN_ID(IDMOVORDCOUNTER, 1), "
                           "1, 'OCL', '2024-07-10', '*ORD.C. 0401', 'CMPA', 5, 5, %1, 1)")
                .arg(altro));
    }

    // Adds a row to the order under test. An empty code is stored as NULL, as the head and closing
    // rows need, and any other code is quoted. The unit price is fixed at 1 so that it can't be
    // mistaken for a bill price.
    void riga(int nriga, const QString& codice, const QString& descrizione, double quantita)
    {
        sql(QStringLiteral("INSERT INTO RIGHEORDC (CODICEDOCUMENTO, NRIGA, CODICEARTICOLO, DESCRIZIONE, QUANTITAINCIFRE, "
                           "PREZZOUNITARIO, CODIVA) VALUES (%1, %2, %3, '%4', %5, 1, 22)")
                .arg(ordine)
                .arg(nriga)
                .arg(codice.isEmpty() ? QStringLiteral("NULL") : QLatin1Char('\'') + codice + QLatin1Char('\''), descrizione)
                .arg(quantita));
    }

    // The full recalculation of the articles over the current opening, on
    // a snapshot that sees what was committed so far.
    void ricalcola(std::initializer_list<const char*> articoli)
    {
        nuovaVista();
        warf::TDataModuleWarf* m = documenti->ModuloMagazzino;
        for (const char* a : articoli) {
            // A fresh text for each article, so that a failed assertion prints the message of the
            // article that caused it.
            QString messaggio;
            ASSERT_TRUE(m->RicalcoloProgMag(QStringLiteral("1"), m->IDAperturaCorrente, QString(),
                                            QDate::currentDate().toString(QStringLiteral("dd/MM/yyyy")),
                                            QString::fromLatin1(a), QString(), messaggio))
                << messaggio.toStdString();
        }
    }
    QString progressivi()
    {
        // One text for all rows of warehouse 1, as code:present/ordered by customers/average
        // price, with NULL read as 0. The opening is fixed at 3, while ricalcola() works on the
        // current one, so the fixture's current opening must be 3 for the comparison to mean
        // anything.
        return val(QStringLiteral("SELECT LIST(R, ' ; ') FROM (SELECT CODICE || ':' || COALESCE(QUANTITAPRESENTE, 0) || '/' "
                                  "|| COALESCE(ORDINICLI, 0) || '/' || COALESCE(PREZZOMEDIO, 0) AS R FROM PROGMAG WHERE "
                                  "MAGAZZINO = 1 AND IDAPERTURA = 3 ORDER BY CODICE)"));
    }
    // The progressive rows are those a full recalculation gives.
    void invariante()
    {
        // The rows are read before the recalculation, which overwrites them; read afterwards, the
        // two texts would always agree. As a side effect the articles are left recalculated for
        // whatever the test does next.
        const QString dopo = progressivi();
        ricalcola({"CMPA", "CMPB", "PROD"});
        EXPECT_EQ(dopo, progressivi());
    }

    bool produci(double quantita, const QString& operazione = kOperazione)
    {
        // The 1 is the number of the head row, and the order date is passed as day/month/year
        // text. The last date is that of the movements, so the two dates can be told apart in
        // movimenti().
        return elab().ProduciArticolo(QString::number(ordine), 1, QStringLiteral("PROD"), QString(), QStringLiteral("OCL"),
                                      QStringLiteral("0401"), QStringLiteral("10/07/2024"), QStringLiteral("OCE"),
                                      operazione, QStringLiteral("1000"), quantita, QDate(2024, 7, 15));
    }
    // Movements of the production (causal, code, quantity, price, row),
    // commitments of the order (code, ordered, fulfilled), the terminal
    // step's AGGMAGPROD.
    QString movimenti()
    {
        // Ordering by ID shows the order of writing: components first, then the product. The
        // fields are joined without COALESCE, so a movement with one of them NULL would drop out
        // of LIST; a match therefore also proves that they are all filled in.
        return val(QStringLiteral("SELECT LIST(R, ' ; ') FROM (SELECT CAUSALE || ' ' || CODICEARTICOLO || ' ' || "
                                  "QUANTITA || ' ' || PREZZO || ' ' || RIFNRIGADOC || ' ' || RIFIDDOC || '/' || RIFLINEADOC "
                                  "|| '/' || RIFNUMDOC || '/' || RIFDATADOC || '/' || DATA || '/' || CODICECLIENTE AS R "
                                  "FROM MOVMAG WHERE NOMEOPERAZIONE STARTING WITH 'PROD' ORDER BY ID)"));
    }
    // A default argument can't name a member, so 0 stands for the order under test. Passing altro
    // reads the other order instead.
    QString impegni(qint64 o = 0)
    {
        return val(QStringLiteral("SELECT LIST(R, ' ; ') FROM (SELECT RIFNRIGADOC || ' ' || CODICEARTICOLO || ' ' || "
                                  "QUANTITAORDINATA || ' ' || QUANTITAEVASA AS R FROM MOVORD WHERE RIFIDDOC = %1 ORDER BY "
                                  "RIFNRIGADOC)")
                       .arg(o ? o : ordine));
    }
    QString lavorazioni()
    {
        // The fixture leaves AGGMAGPROD unset, and it is shown as 0 so that an untouched step and
        // one set back to zero read the same.
        return val(QStringLiteral("SELECT LIST(R, ' ; ') FROM (SELECT IDLAVORAZIONE || ' ' || QUANTITA || ' ' || "
                                  "COALESCE(AGGMAGPROD, 0) AS R FROM BARCODEUNICILAV ORDER BY IDLAVORAZIONE)"));
    }
    QString testoOrdine()
    {
        return val(QStringLiteral("SELECT LIST(R, ' ; ') FROM (SELECT NRIGA || ' ' || COALESCE(CODICEARTICOLO, '-') || ' ' "
                                  "|| QUANTITAINCIFRE || ' ' || DESCRIZIONE AS R FROM RIGHEORDC WHERE CODICEDOCUMENTO = %1 "
                                  "ORDER BY NRIGA)")
                       .arg(ordine));
    }
    // Everything a failed operation must leave as it was.
    QString stato()
    {
        // The progressive rows are taken as they stand, with no recalculation, so a failed
        // operation that had already changed them would show up here.
        return movimenti() + QStringLiteral(" | ") + impegni() + QStringLiteral(" | ") + lavorazioni() +
               QStringLiteral(" | ") + testoOrdine() + QStringLiteral(" | ") + progressivi() + QStringLiteral(" | ") +
               val(QStringLiteral("SELECT LIST(QUANTITA) FROM LANCI"));
    }

    qint64 ordine = 0, altro = 0;
};

TEST_F(Produzione, MovesComponentsAndProductWithTheirCommitmentsAndSteps)
{
    // CMPB: 1 in stock, 2 to unload.
    plat::ScriptedMessages messaggi;
    ASSERT_TRUE(produci(4));
    // Just CMPB is named: 20 - 8 leaves 12 CMPA, but 1 - 2 leaves -1. The shortage is a warning
    // and the production still goes through.
    ASSERT_EQ(messaggi.texts().size(), 1);
    EXPECT_EQ(messaggi.texts().front(), QStringLiteral("Attenzione\r\rI seguenti componenti andranno in negativo:\rCMPB"));
    const QString rif = QString::number(ordine) + QStringLiteral("/OCE/0401/2024-07-10/2024-07-15/1000");
    // Four kits unload 4 x 2 = 8 CMPA and 4 x 0.5 = 2 CMPB at the bill prices and load 4 PROD at
    // its sale price. Each movement refers to its own order row: 2 and 3 for the components, 1 for
    // the head.
    EXPECT_EQ(movimenti(), QStringLiteral("SP CMPA 8.000 3.0000 2 %1 ; SP CMPB 2.000 1.2500 3 %1 ; CP PROD 4.000 40.5000 1 %1")
                               .arg(rif));
    // The fulfilled quantities grow by what was unloaded. The commitment of the product itself
    // stays at zero ordered and zero fulfilled.
    EXPECT_EQ(impegni(), QStringLiteral("1 PROD 0.000 0.000 ; 2 CMPA 13.000 8.000 ; 3 CMPB 3.250 2.000"));
    EXPECT_EQ(lavorazioni(), QStringLiteral("1 6.500 0.000 ; 2 6.500 4.000"));
    invariante();
    EXPECT_EQ(val(QStringLiteral("SELECT QUANTITAPRESENTE FROM PROGMAG WHERE CODICE = 'CMPB' AND IDAPERTURA = 3")),
              QStringLiteral("-1"));

    // A second production under the same name and one under another: the
    // sums per name, with what another connection committed.
    ASSERT_TRUE(produci(1));
    // The two productions add up, 4 + 1 = 5, while a name that has produced nothing gives 0 and
    // not an error.
    EXPECT_DOUBLE_EQ(elab().CalcolaQuantitaProdotta(QStringLiteral("PROD"), QString(), QStringLiteral("CP"), kOperazione), 5);
    EXPECT_DOUBLE_EQ(elab().CalcolaQuantitaProdotta(QStringLiteral("PROD"), QString(), QStringLiteral("CP"),
                                                    QStringLiteral("PROD. ALTRA")),
                     0);
    sql(QStringLiteral("INSERT INTO MOVMAG (ID, MAGAZZINO, CAUSALE, DATA, NOMEOPERAZIONE, CODICEARTICOLO, QUANTITA) "
                       "VALUES (GEN_ID(IDMOVMAGCOUNTER, 1), 1, 'CP', '2024-07-16', 'PROD. ALTRA', 'PROD', 2)"));
    EXPECT_DOUBLE_EQ(elab().CalcolaQuantitaProdotta(QStringLiteral("PROD"), QString(), QStringLiteral("CP"),
                                                    QStringLiteral("PROD. ALTRA")),
                     2);
}

TEST_F(Produzione, AFulfilledCommitmentStaysAndItsComponentIsStillUnloaded)
{
    // Row 2 is closed by hand at 13 of 13, leaving nothing of its commitment to fulfil.
    sql(QStringLiteral("UPDATE MOVORD SET QUANTITAEVASA = QUANTITAORDINATA WHERE RIFIDDOC = %1 AND RIFNRIGADOC = 2").arg(ordine));
    plat::ScriptedMessages messaggi;
    ASSERT_TRUE(produci(2));
    // CMPA stays at 13 and does not go on to 17, although 4 pieces are unloaded. CMPB, still open,
    // takes its 2 x 0.5 = 1 as usual.
    EXPECT_EQ(impegni(), QStringLiteral("1 PROD 0.000 0.000 ; 2 CMPA 13.000 13.000 ; 3 CMPB 3.250 1.000"));
    EXPECT_TRUE(movimenti().startsWith(QStringLiteral("SP CMPA 4.000")));
    invariante();
}

// A row with a second commitment of its own (a later one): the production
// fulfils the row's first, as the block's check read it.
TEST_F(Produzione, ARowsFirstCommitmentIsTheOneFulfilled)
{
    // The generator gives this row a higher ID than the launch's commitment, which makes it the
    // later of the two on order row 2.
    sql(QStringLiteral("INSERT INTO MOVORD (ID, MAGAZZINO, CAUSALE, DATA, NOMEOPERAZIONE, CODICEARTICOLO, "
                       "QUANTITAORDINATA, QUANTITAEVASA, RIFIDDOC, RIFNRIGADOC) VALUES (GEN_ID(IDMOVORDCOUNTER, 1), "
                       "1, 'OCL', '2024-07-10', '*ORD.C. 0401', 'CMPA', 7, 0, %1, 2)")
            .arg(ordine));
    plat::ScriptedMessages messaggi;
    ASSERT_TRUE(produci(4));
    // Sorted by ID, the launch's commitment comes first with all 8 pieces. Nothing spills over to
    // the second one, which stays at 0 of 7.
    EXPECT_EQ(val(QStringLiteral("SELECT LIST(R, ' ; ') FROM (SELECT QUANTITAORDINATA || ' ' || QUANTITAEVASA AS R FROM "
                                 "MOVORD WHERE RIFIDDOC = %1 AND RIFNRIGADOC = 2 ORDER BY ID)")
                      .arg(ordine)),
              QStringLiteral("13.000 8.000 ; 7.000 0.000"));
    EXPECT_TRUE(movimenti().startsWith(QStringLiteral("SP CMPA 8.000")));
}

// A discrepancy found at any component, or a failure at any write, leaves
// everything as it was.
TEST_F(Produzione, ARefusalOrAFailureWritesNothing)
{
    // An empty messaggio means the production must succeed; otherwise it is the beginning of the
    // last message shown. The tolerance is tested from both sides of 3.25: 3.26 is off by 0.01 and
    // passes, 3.3 is off by 0.05 and is refused.
    struct Caso {
        const char* nome;
        const char* preparazione;
        QString messaggio;
    } casi[] = {
        {"quantity within 0.01 passes", "UPDATE RIGHEORDC SET QUANTITAINCIFRE = 3.26 WHERE NRIGA = 3", QString()},
        {"quantity off by more than 0.01", "UPDATE RIGHEORDC SET QUANTITAINCIFRE = 3.3 WHERE NRIGA = 3", kDiscrepanzaDistinta},
        {"component not in the bill", "UPDATE RIGHEORDC SET CODICEARTICOLO = 'ART1' WHERE NRIGA = 3", kDiscrepanzaDistinta},
        {"head without closing row", "DELETE FROM RIGHEORDC WHERE NRIGA = 4", kDiscrepanzaDistinta},
        {"head quantity not a number", "UPDATE RIGHEORDC SET DESCRIZIONE = '***PROD           *0  ***sei' WHERE NRIGA = 1",
         kDiscrepanzaDistinta},
        {"row without commitment", "DELETE FROM MOVORD WHERE RIFNRIGADOC = 3",
         QStringLiteral("Discrepanza tra il testo dell'ordine ed i movimenti ordini. Impossibile continuare")},
        {"product load fails",
         "CREATE TRIGGER T_PROVA FOR MOVMAG BEFORE INSERT AS BEGIN IF (NEW.CAUSALE = 'CP') THEN EXCEPTION E_PROVA; END",
         QStringLiteral("Errore interno durante il carico del prodotto")},
        {"work steps fail",
         "CREATE TRIGGER T_PROVA FOR BARCODEUNICILAV BEFORE UPDATE AS BEGIN EXCEPTION E_PROVA; END",
         QStringLiteral("Errore interno l'aggiornamento delle lavorazioni\r")},
    };
    // Created once, ahead of the loop, because the triggers of the last two cases refer to it by
    // name.
    sql(QStringLiteral("CREATE EXCEPTION E_PROVA 'guasto di prova'"));
    for (const Caso& c : casi) {
        SCOPED_TRACE(c.nome);
        sql(QString::fromLatin1(c.preparazione));
        // The order rows as the launch wrote them, whatever the case changed.
        const QString prima = stato();
        plat::ScriptedMessages messaggi;
        const bool esito = produci(4);
        EXPECT_EQ(esito, c.messaggio.isEmpty());
        if (c.messaggio.isEmpty()) {
            sql(QStringLiteral("DELETE FROM MOVMAG WHERE NOMEOPERAZIONE = '%1'").arg(kOperazione));
            // The update has no filter, so the other order's 5 also becomes 0. This does no harm
            // here, as every later case takes its own snapshot before producing.
            sql(QStringLiteral("UPDATE MOVORD SET QUANTITAEVASA = 0"));
            sql(QStringLiteral("UPDATE BARCODEUNICILAV SET AGGMAGPROD = 0"));
            // The success was undone with plain SQL, which leaves the progressive rows still
            // counting the deleted movements until they are recalculated.
            ricalcola({"CMPA", "CMPB", "PROD"});
        } else {
            ASSERT_FALSE(messaggi.texts().empty());
            // The last message is the one compared, because the warning about CMPB going negative
            // can come before the error. Just its beginning is matched, since further text may
            // follow.
            EXPECT_TRUE(messaggi.texts().back().startsWith(c.messaggio)) << messaggi.texts().back().toStdString();
            // In the two trigger cases the failure comes after earlier writes of the same
            // production, so equality here shows that those were rolled back too.
            EXPECT_EQ(stato(), prima);
        }
        // Rows 3 and 1 are put back after every case, whether or not it changed them. This must
        // come before the commitment is made again below, which reads the order rows.
        sql(QStringLiteral("UPDATE RIGHEORDC SET QUANTITAINCIFRE = 3.25, CODICEARTICOLO = 'CMPB' WHERE NRIGA = 3"));
        sql(QStringLiteral("UPDATE RIGHEORDC SET DESCRIZIONE = '%1' WHERE NRIGA = 1")
                .arg(ComponiTestataKit(TipoTestataKit::SenzaPrezzi, QStringLiteral("PROD"), QStringLiteral("0"),
                                       QStringLiteral("6,5"))));
        // The closing row is inserted again only if the case deleted it; otherwise the order would
        // end up with two rows numbered 4.
        if (QString::fromLatin1(c.preparazione).startsWith(QLatin1String("DELETE FROM RIGHEORDC"))) riga(4, QString(), QStringLiteral("***"), 0);
        // The trigger has to go before the next case, which would otherwise fail for the wrong
        // reason or clash with it on the same name.
        if (QString::fromLatin1(c.preparazione).startsWith(QLatin1String("CREATE TRIGGER"))) sql(QStringLiteral("DROP TRIGGER T_PROVA"));
        if (QString::fromLatin1(c.preparazione).startsWith(QLatin1String("DELETE FROM MOVORD"))) {
            // The case removed just the commitments of row 3. The rest are removed as well and the
            // order's SCARICATO is cleared, so that the whole order is committed afresh without
            // doubling rows 1 and 2.
            sql(QStringLiteral("DELETE FROM MOVORD WHERE RIFIDDOC = %1").arg(ordine));
            sql(QStringLiteral("UPDATE ORDC SET SCARICATO = 0 WHERE ID = %1").arg(ordine));
            ASSERT_TRUE(elab().ImpegnoArticoliOrdCLancio(QString::number(ordine)));
        }
    }
}

TEST_F(Produzione, ADateThatIsNoDateIsRefusedBeforeAnyWrite)
{
    plat::ScriptedMessages messaggi;
    const QString prima = stato();
    // 31/02/2024 has the right form but is no day of the calendar; the cancellation below gets a
    // text of the wrong form. One kit needs 0.5 CMPB of the 1 in stock, so no shortage warning can
    // mix with the expected messages.
    EXPECT_FALSE(elab().ProduciArticolo(QString::number(ordine), 1, QStringLiteral("PROD"), QString(), QStringLiteral("OCL"),
                                        QStringLiteral("0401"), QStringLiteral("31/02/2024"), QStringLiteral("OCE"),
                                        kOperazione, QString(), 1, QDate(2024, 7, 15)));
    EXPECT_FALSE(elab().AnnullaProduzioneOrdine(QString::number(ordine), QStringLiteral("OCL"), QStringLiteral("0401"),
                                                QStringLiteral("10-07"), kOperazione));
    EXPECT_EQ(messaggi.texts(), (QStringList{QStringLiteral("Attenzione: data non valida\r31/02/2024"),
                                             QStringLiteral("Attenzione: data non valida\r10-07")}));
    EXPECT_EQ(stato(), prima);
}

TEST_F(Produzione, CancellingTakesBackTheProductionsOfTheOperation)
{
    plat::ScriptedMessages messaggi;
    ASSERT_TRUE(produci(4));
    ASSERT_TRUE(produci(1));
    // One call takes back both productions made under the name, so fulfilled quantities of 10 CMPA
    // and 2.5 CMPB return to 0 together.
    ASSERT_TRUE(elab().AnnullaProduzioneOrdine(QString::number(ordine), QStringLiteral("OCL"), QStringLiteral("0401"),
                                               QStringLiteral("10/07/2024"), kOperazione));
    EXPECT_EQ(movimenti(), QString());
    EXPECT_EQ(impegni(), QStringLiteral("1 PROD 0.000 0.000 ; 2 CMPA 13.000 0.000 ; 3 CMPB 3.250 0.000"));
    // The order with the same number and date keeps its 5 of 5, so the commitments are chosen by
    // order ID.
    EXPECT_EQ(impegni(altro), QStringLiteral("1 CMPA 5.000 5.000"));
    EXPECT_EQ(lavorazioni(), QStringLiteral("1 6.500 0.000 ; 2 6.500 0.000"));
    invariante();

    // A name without movements still sets the order back.
    sql(QStringLiteral("UPDATE MOVORD SET QUANTITAEVASA = 1 WHERE RIFIDDOC = %1").arg(ordine));
    sql(QStringLiteral("UPDATE BARCODEUNICILAV SET AGGMAGPROD = 3"));
    // Brings the progressive rows in line with the quantities just set by hand, so that the final
    // check concerns the cancellation alone.
    ricalcola({"CMPA", "CMPB", "PROD"});
    ASSERT_TRUE(elab().AnnullaProduzioneOrdine(QString::number(ordine), QStringLiteral("OCL"), QStringLiteral("0401"),
                                               QStringLiteral("10/07/2024"), QStringLiteral("NESSUNA")));
    // There was no movement to subtract, yet 1 became 0 on every row: the fulfilled quantity is
    // set to zero, not reduced by what is found.
    EXPECT_EQ(impegni(), QStringLiteral("1 PROD 0.000 0.000 ; 2 CMPA 13.000 0.000 ; 3 CMPB 3.250 0.000"));
    // Both steps were set to 3 and just the terminal one is cleared, so a cancellation leaves the
    // other steps as they are.
    EXPECT_EQ(lavorazioni(), QStringLiteral("1 6.500 3.000 ; 2 6.500 0.000"));
    invariante();
}

TEST_F(Produzione, ResizingRewritesTheLaunchEverywhereOrNowhere)
{
    plat::ScriptedMessages messaggi;
    const QString prima = stato();
    // The last argument is the quantity to take away, not the new size: 7 is more than the 6.5
    // launched and is refused before anything changes.
    EXPECT_FALSE(elab().RidimensionaLancio(QString::number(ordine), 1, QStringLiteral("PROD"), QString(),
                                           QStringLiteral("OCL"), 7));
    EXPECT_EQ(messaggi.texts(), QStringList{QStringLiteral("Attenzione: la quantità da togliere supera la quantità lanciata")});
    EXPECT_EQ(stato(), prima);

    sql(QStringLiteral("CREATE EXCEPTION E_PROVA 'guasto di prova'"));
    // Makes the update of the work steps fail, to show that whatever the resize wrote elsewhere is
    // undone with it.
    sql(QStringLiteral("CREATE TRIGGER T_PROVA FOR BARCODEUNICILAV BEFORE UPDATE AS BEGIN EXCEPTION E_PROVA; END"));
    EXPECT_FALSE(elab().RidimensionaLancio(QString::number(ordine), 1, QStringLiteral("PROD"), QString(),
                                           QStringLiteral("OCL"), 2));
    EXPECT_EQ(messaggi.texts().back(), QStringLiteral("Errore interno durante l'aggiornamento della lavorazione"));
    EXPECT_EQ(stato(), prima);
    sql(QStringLiteral("DROP TRIGGER T_PROVA"));

    ASSERT_TRUE(elab().RidimensionaLancio(QString::number(ordine), 1, QStringLiteral("PROD"), QString(),
                                          QStringLiteral("OCL"), 2));
    // Taking 2 from 6.5 leaves 4.5, written back into the head text with its comma. The component
    // rows follow the bill: 4.5 x 2 = 9 and 4.5 x 0.5 = 2.25.
    EXPECT_EQ(testoOrdine(), QStringLiteral("1 - 0.0000 ***PROD           *0  ***4,5 ; 2 CMPA 9.0000 Componente A ; "
                                            "3 CMPB 2.2500 Componente B ; 4 - 0.0000 ***"));
    // The product's commitment now holds the new launched quantity, 4.5, where the other tests
    // show it at 0 after the launch. It is therefore set to the new size and not lowered by 2.
    EXPECT_EQ(impegni(), QStringLiteral("1 PROD 4.500 0.000 ; 2 CMPA 9.000 0.000 ; 3 CMPB 2.250 0.000"));
    // Unlike a production, a resize changes both steps, terminal or not, and the next check finds
    // both launches changed too.
    EXPECT_EQ(lavorazioni(), QStringLiteral("1 4.500 0.000 ; 2 4.500 0.000"));
    EXPECT_EQ(val(QStringLiteral("SELECT LIST(QUANTITA) FROM LANCI")), QStringLiteral("4.500,4.500"));
    invariante();
}

} // namespace
