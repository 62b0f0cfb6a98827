// The robot's action 4 on a temporary archive: the free serials given to
// the pieces of a virtual order, the portal session and the production
// order made of them, all or nothing, and the situation lock.
#include <gtest/gtest.h>

#include "automation/robot/TAzimoAzione_04.h"
#include "automation/robot/tests/ArchivioFashion.h"
#include "framework/db/Semafori.h"

using namespace warf;

namespace {

// A run has two steps that share state: verifica fills the destination data and may leave a lock
// in semaforo_, then PassaInProduzione uses both. The helpers create serials and portal sessions
// in the states that decide whether a serial is free.
class OrdProdDaOrdVirt : public ArchivioFashion {
protected:
    // The base prepares the archive first, as these inserts need its tables. The two lines belong
    // to warehouses 1 and 2; a serial names the line it came in on, and that is how a test puts it
    // in one warehouse or the other.
    void SetUp() override
    {
        ArchivioFashion::SetUp();
        inst.companyStep(QStringLiteral("SerialiFashion"), [&] {
            sql("INSERT INTO LINEE (NOME, TIPO, MAGAZZINOCOLLEGATO) VALUES ('ENTRA', 'DDTF', 1)");
            sql("INSERT INTO LINEE (NOME, TIPO, MAGAZZINOCOLLEGATO) VALUES ('ENTRA2', 'DDTF', 2)");
        });
    }

    // Production orders of type OPR for agent 7. The second value is SoggettoDest, which the tests
    // change to decide whether the customer is carried over.
    TConfigOrdProd config{QStringLiteral("OPR"), 1, QString(), 7};

    // A serial of ART1 in the size, loaded on the line, in stock.
    void seriale(const QString& barcode, const QString& taglia = QStringLiteral("M"),
                 const QString& linea = QStringLiteral("ENTRA"), int presente = 1, int impegnato = 0)
    {
        // The two-string arg fills %1 and %2 in one pass, and each later arg fills the lowest
        // marker left: %3 is the stock mark, %4 the simulation mark, %5 the line. Changing the
        // order of the calls would swap the values without an error.
        sql(QStringLiteral("INSERT INTO ANASERMAG (CODICESERIALE, CODICEBARCODE, CODICEARTICOLO, ESTENSIONECODICE, PRESENTE, "
                           "IMPEGNATOSIMULA, RIFLINEADOCINGRESSO) VALUES (GEN_ID(CODICEANASERMAGCOUNTER, 1), '%1', 'ART1', "
                           "'%2', %3, %4, '%5')")
                .arg(barcode, taglia)
                .arg(presente)
                .arg(impegnato)
                .arg(linea));
    }
    // A portal session of warehouse 1 holding the barcode.
    void inSessione(const QString& barcode, const QString& stato, const QDate& giorno)
    {
        // The session number is drawn before the inserts because the session's order and its scan
        // must both carry it. RDB$DATABASE has a single row, so the generator advances once.
        const qint64 s = val("SELECT GEN_ID(P_STOSESSIONGEN, 1) FROM RDB$DATABASE").toLongLong();
        sql(QStringLiteral("INSERT INTO P_ORDINI (IDSESSIONE, STATUS, MAGAZZINO, DATAORAORDINE) VALUES (%1, '%2', 1, '%3 10:00')")
                .arg(s)
                .arg(stato, giorno.toString(QStringLiteral("yyyy-MM-dd"))));
        // The scan gets status 1, the same status the action gives its own scans, so it counts as
        // a live one.
        sql(QStringLiteral("INSERT INTO P_STOINSCAR (IDINSERIMENTO, IDSESSIONE, CODICEBARCODE, STATUS) VALUES "
                           "(GEN_ID(P_STOINSCAR, 1), %1, '%2', 1)")
                .arg(s)
                .arg(barcode));
    }
    QString serialiRighe(qint64 id)
    {
        // A row without a serial shows as a dash, so "2=-" means that the row exists and was given
        // nothing.
        return val(QStringLiteral("SELECT LIST(R, ' ') FROM (SELECT NRIGA || '=' || COALESCE(SERIALE, '-') AS R FROM "
                                  "RIGHEORDC WHERE CODICEDOCUMENTO = %1 ORDER BY NRIGA)")
                       .arg(id));
    }
    bool verifica(TDestinazioneOrdProd& dest, QString& msg)
    {
        // The lock goes into a member and not into a local, because it must outlive the check and
        // still be held when the run starts.
        return VerificaDestinazioneOrdProd(origine(), destinazione(), config, dest, semaforo_, msg);
    }
    // The run with the library's commitment recorded.
    bool passa(qint64 virt, qint64& creato, QString& msg)
    {
        TDestinazioneOrdProd dest;
        if (!verifica(dest, msg)) return false;
        // The last argument replaces the real commitment: it notes the order's ID and reports
        // success. An empty impegnati after a run thus means that the commitment was never
        // reached.
        return PassaInProduzione(origine(), destinazione(), virt, config, dest, semaforo_.get(), creato, msg,
                                 [&](qint64 id, QString&) {
                                     impegnati << id;
                                     return true;
                                 });
    }
    void TearDown() override
    {
        // The lock works on a database connection, so it is released before the base takes the
        // archive down.
        semaforo_.reset();
        ArchivioFashion::TearDown();
    }
    std::unique_ptr<TSemaforiSituazioni> semaforo_;
    QList<qint64> impegnati;
};

TEST_F(OrdProdDaOrdVirt, OnlyFreeSerialsOfTheWarehouseAreGivenAndAShortageStopsTheRun)
{
    // Parking is judged against the current day, so the dates are counted from today instead of
    // being fixed.
    const QDate oggi = QDate::currentDate();
    seriale(QStringLiteral("A01"));
    seriale(QStringLiteral("A02"));
    inSessione(QStringLiteral("A02"), QStringLiteral("PARCHEGGIATO"), oggi.addDays(-1));  // parked yesterday: free
    seriale(QStringLiteral("A03"));
    inSessione(QStringLiteral("A03"), QStringLiteral("PARCHEGGIATO"), oggi);  // parked today
    seriale(QStringLiteral("A04"));
    // Thirty days old and still not free: unlike a parked session, one in this state holds its
    // serial whatever its age.
    inSessione(QStringLiteral("A04"), QStringLiteral("CONFERMA AGE"), oggi.addDays(-30));
    seriale(QStringLiteral("A05"));
    // This order only serves to hold A05. It must be written before the order under test, because
    // the update below has no order number and would give A05 to that order's pieces too.
    ordineVirtuale({"ART1/M 1 50"});
    sql("UPDATE RIGHEORDC SET SERIALE = 'A05' WHERE SERIALE IS NULL AND CODICEARTICOLO = 'ART1'");  // another virtual order
    seriale(QStringLiteral("A06"), QStringLiteral("M"), QStringLiteral("ENTRA"), 1, 1);   // held by a simulation
    seriale(QStringLiteral("A07"), QStringLiteral("M"), QStringLiteral("ENTRA"), 0);      // not in stock
    seriale(QStringLiteral("A08"), QStringLiteral("L"));                                   // another size
    // By barcode A00 comes before A01, so it would be an early choice if the warehouse were not
    // looked at.
    seriale(QStringLiteral("A00"), QStringLiteral("M"), QStringLiteral("ENTRA2"));         // another warehouse
    // Rows 1, 4 and 5 ask for one piece each, row 2 is descriptive and row 3 asks for two. Three
    // serials are needed and only A01 and A02 are free, so the run falls one short.
    const qint64 virt = ordineVirtuale({"ART1/M 1 50", "-", "ART1/M 2 50", "ART1/M 1 50", "ART1/M 1 50"});
    qint64 creato = 0;
    QString msg;
    EXPECT_FALSE(passa(virt, creato, msg));
    EXPECT_EQ(msg.toStdString(), QStringLiteral("Fallita simulazione ord. virt. ID %1\rDisponibilità seriali non sufficiente "
                                                "a coprire la richiesta dell'ordine")
                                     .arg(virt)
                                     .toStdString());
    // The serials given stay on the first pieces; a piece of two takes none.
    EXPECT_EQ(serialiRighe(virt).toStdString(), "1=A01 2=- 3=- 4=A02 5=-");
    // The shortage is found before the production order is made, so neither an order nor a
    // commitment follows.
    EXPECT_EQ(conta(QStringLiteral("ORDC WHERE LINEA = 'PROD'")), 0);
    EXPECT_TRUE(impegnati.isEmpty());

    // One more free serial: the last piece gets it, the others keep theirs.
    seriale(QStringLiteral("A09"));
    // The same order is run again. Rows 1 and 4 already have their serials, so only row 5 needs
    // one and a single new serial is enough.
    ASSERT_TRUE(passa(virt, creato, msg)) << msg.toStdString();
    EXPECT_EQ(serialiRighe(virt).toStdString(), "1=A01 2=- 3=- 4=A02 5=A09");
}

TEST_F(OrdProdDaOrdVirt, TheSessionAndTheProductionOrderOfTheVirtualPieces)
{
    // Four serials serve two cases of two pieces each. The first case uses up S1 and S2, so the
    // second must get S3 and S4; the expected values below depend on that order.
    for (const char* s : {"S1", "S2", "S3", "S4"}) seriale(QString::fromLatin1(s));
    struct Caso {
        const char* nome;
        int soggetto;
        const char* nota;
        std::string cliente;     // session's CODDEST/CODCLIENTE_SAP/CODICEPAGAMENTO, order's CODICECLIENTE/CODICEPAGAMENTO
        std::string notaVirtuale;
    };
    // The customer text is cut at its space: the part before it is compared with the session, the
    // part after it with the production order. A dash stands for NULL.
    const Caso casi[] = {
        {"the origin's customer", 1, "", "1000/1000/3 1000/3", "<PASSATO IN PRODUZIONE>"},
        {"a supplier's: no customer", 2, "Urgente", "-/-/- -/-", "<PASSATO IN PRODUZIONE>\r\nUrgente"},
    };
    for (const Caso& c : casi) {
        SCOPED_TRACE(c.nome);
        // Subject 1 carries customer 1000 and payment 3 to both session and order; subject 2
        // leaves them NULL.
        config.SoggettoDest = c.soggetto;
        const qint64 virt = ordineVirtuale({"ART1/M 1 50", "-", "ART1/M 1 60"}, QString::fromUtf8(c.nota));
        // The list is emptied so that the check below sees this case's commitment only: exactly
        // one, for the order just created.
        impegnati.clear();
        qint64 creato = 0;
        QString msg;
        ASSERT_TRUE(passa(virt, creato, msg)) << msg.toStdString();
        EXPECT_EQ(impegnati, QList<qint64>{creato});
        // The production order keeps the session's number in RIFIDWEB, and the test finds the
        // session through it.
        const QString sessione = val(QStringLiteral("SELECT RIFIDWEB FROM ORDC WHERE ID = %1").arg(creato));
        EXPECT_EQ(val(QStringLiteral("SELECT IDUTENTE FROM P_STOSESSION WHERE ID = %1").arg(sessione)), "agente7");
        // The session points both ways: ID_RIF_ORIG holds the virtual order it came from and
        // RIFIDORDCONFERMA the production order made of it. The virtual order's ID also appears in
        // the notes, so %1 stands twice and one arg fills both.
        EXPECT_EQ(val(QStringLiteral("SELECT STATUS || '|' || NOTEORDINE || '|' || IDAGENTE || '|' || MAGAZZINO || '|' || "
                                     "NATURA || '|' || ID_RIF_ORIG || '|' || RIFIDORDCONFERMA || '|' || COALESCE(CODDEST, "
                                     "'-') || '/' || COALESCE(CODCLIENTE_SAP, '-') || '/' || COALESCE(CODICEPAGAMENTO, '-') "
                                     "FROM P_ORDINI WHERE IDSESSIONE = %1")
                          .arg(sessione))
                      .toStdString(),
                  QStringLiteral("AUTORIZZATO|SIMULA RAPIDO RIF. ORD. ID %1|7|1|SIMULA RAPIDO|%1|%2|")
                          .arg(virt)
                          .arg(creato)
                          .toStdString() +
                      c.cliente.substr(0, c.cliente.find(' ')));
        // A scan per row of the virtual order, the descriptive row's empty.
        EXPECT_EQ(val(QStringLiteral("SELECT LIST(CODICEBARCODE || ':' || QUANTITA || ':' || STATUS, ' ') FROM (SELECT * "
                                     "FROM P_STOINSCAR WHERE IDSESSIONE = %1 ORDER BY IDINSERIMENTO)")
                          .arg(sessione))
                      .toStdString(),
                  c.soggetto == 1 ? "S1:1.0000:1 :1.0000:1 S2:1.0000:1" : "S3:1.0000:1 :1.0000:1 S4:1.0000:1");
        // The total is 50 + 60 = 110.00. Both cases write to the same archive, so the second order
        // takes the next number, 0002.
        EXPECT_EQ(val(QStringLiteral("SELECT LINEA || '|' || TIPODOCUMENTO || '|' || NDOCUMENTO || '|' || AGENTE || '|' || "
                                     "NUMEROORDINECLI || '|' || NOTE || '|' || TOTALEIMPONIBILE || '|' || "
                                     "COALESCE(CODICECLIENTE, '-') || '/' || COALESCE(CODICEPAGAMENTO, '-') FROM ORDC "
                                     "WHERE ID = %1")
                          .arg(creato))
                      .toStdString(),
                  QStringLiteral("PROD|OPR|%1|7|C-77|SIMULA RAPIDO RIF. ORD. ID %2|110.00|")
                          .arg(c.soggetto == 1 ? QStringLiteral("0001") : QStringLiteral("0002"))
                          .arg(virt)
                          .toStdString() +
                      c.cliente.substr(c.cliente.find(' ') + 1));
        // Unlike the session, the production order holds the pieces alone and numbers them anew:
        // row 3 of the virtual order becomes row 2 here.
        EXPECT_EQ(val(QStringLiteral("SELECT LIST(NRIGA || ':' || SERIALE || ':' || IMPORTO, ' ') FROM (SELECT * FROM "
                                     "RIGHEORDC WHERE CODICEDOCUMENTO = %1 ORDER BY NRIGA)")
                          .arg(creato))
                      .toStdString(),
                  c.soggetto == 1 ? "1:S1:50.0000 2:S2:60.0000" : "1:S3:50.0000 2:S4:60.0000");
        // The virtual order has three rows, and two of them are marked with the session that took
        // them.
        EXPECT_EQ(val(QStringLiteral("SELECT COUNT(*) FROM RIGHEORDC WHERE CODICEDOCUMENTO = %1 AND ID_SESS_ORD_EXP = %2")
                          .arg(virt)
                          .arg(sessione)),
                  "2");
        // The mark goes in front of the note. With an empty note it stands alone; with "Urgente" a
        // line break parts the two, so the user's text is kept.
        EXPECT_EQ(val(QStringLiteral("SELECT NOTE FROM ORDC WHERE ID = %1").arg(virt)).toStdString(), c.notaVirtuale);
    }
}

TEST_F(OrdProdDaOrdVirt, AFailingProductionRowLeavesNeitherSessionNorOrderNorMarks)
{
    for (const char* s : {"S1", "S2"}) seriale(QString::fromLatin1(s));
    const qint64 virt = ordineVirtuale({"ART1/M 1 50", "ART1/M 1 60"});
    sql("CREATE EXCEPTION RIGA_RIFIUTATA 'riga rifiutata'");
    // The trigger looks up the row's header and refuses only rows of the line PROD. The failure
    // thus comes late, when the session and the production header have already been written and
    // must be undone.
    sql("CREATE TRIGGER RIGHEORDC_PROD FOR RIGHEORDC BEFORE INSERT AS BEGIN IF (EXISTS (SELECT 1 FROM ORDC WHERE ID = "
        "NEW.CODICEDOCUMENTO AND LINEA = 'PROD')) THEN EXCEPTION RIGA_RIFIUTATA; END");
    qint64 creato = 0;
    QString msg;
    EXPECT_FALSE(passa(virt, creato, msg));
    // The text is compared only up to the session's number, which the test does not know
    // beforehand. The rest is looked for piece by piece.
    EXPECT_TRUE(msg.startsWith(QStringLiteral("Fallita generazione ord. prod. da ord. virt. ID %1 (ID sessione web ").arg(virt)))
        << msg.toStdString();
    EXPECT_TRUE(msg.contains(QStringLiteral(")\rErrore durante inserimento righe\r"))) << msg.toStdString();
    EXPECT_TRUE(msg.contains(QStringLiteral("riga rifiutata"))) << msg.toStdString();
    // Session, portal order, scans, production order and the marks on the virtual order stand or
    // fall together. One leftover among them would point to an order that does not exist.
    EXPECT_EQ(conta(QStringLiteral("P_STOSESSION")), 0);
    EXPECT_EQ(conta(QStringLiteral("P_ORDINI")), 0);
    EXPECT_EQ(conta(QStringLiteral("P_STOINSCAR")), 0);
    EXPECT_EQ(conta(QStringLiteral("ORDC WHERE LINEA = 'PROD'")), 0);
    EXPECT_EQ(conta(QStringLiteral("RIGHEORDC WHERE ID_SESS_ORD_EXP IS NOT NULL")), 0);
    EXPECT_EQ(val(QStringLiteral("SELECT COALESCE(NOTE, '-') FROM ORDC WHERE ID = %1").arg(virt)), "-");
    // The serials were committed before the session: they stay.
    EXPECT_EQ(serialiRighe(virt).toStdString(), "1=S1 2=S2");
    // The commitment comes after the rows are stored, so a failed row must keep it from being
    // called.
    EXPECT_TRUE(impegnati.isEmpty());
}

TEST_F(OrdProdDaOrdVirt, DestinationChecks)
{
    struct Caso {
        const char* nome;
        const char* preparazione;
        qint16 agente;
        std::string messaggio;
    };
    // The first and third cases end in the same message by different ways: a line without a
    // warehouse, and a type whose line is not in LINEE. Both fall back on the current warehouse,
    // which is no number here.
    const Caso casi[] = {
        {"no warehouse: the current one, not a number", "UPDATE LINEE SET MAGAZZINOCOLLEGATO = NULL WHERE NOME = 'PROD'", 7,
         "Non riconosciuto il magazzino di riferimento nel tipo documento destinazione \"OPR\""},
        {"an agent the destination lacks", "", 9, "Agente \"9\" non trovato in destinazione"},
        {"the type's line missing", "UPDATE TIPIDOC SET LINEA = 'NONC' WHERE TIPODOCUMENTO = 'OPR'", 7,
         "Non riconosciuto il magazzino di riferimento nel tipo documento destinazione \"OPR\""},
    };
    for (const Caso& c : casi) {
        SCOPED_TRACE(c.nome);
        // The cases share one archive, so both rows are put back before the next preparation;
        // otherwise the changes of an earlier case would decide the result of a later one.
        sql("UPDATE LINEE SET MAGAZZINOCOLLEGATO = 1 WHERE NOME = 'PROD'");
        sql("UPDATE TIPIDOC SET LINEA = 'PROD' WHERE TIPODOCUMENTO = 'OPR'");
        if (*c.preparazione) sql(QString::fromUtf8(c.preparazione));
        origine_.reset();
        destinazione_.reset();
        // The value is set after the reset, because it belongs to the module and would be lost
        // with the old one. In the agent's case the line has warehouse 1, so this value does not
        // stop the check before the agent is looked up.
        destinazione().ModuloMagazzino->MagazzinoCorrente = QStringLiteral("x");
        config.Agente = c.agente;
        TDestinazioneOrdProd dest;
        QString msg;
        EXPECT_FALSE(verifica(dest, msg));
        EXPECT_EQ(msg.toStdString(), c.messaggio);
    }
}

TEST_F(OrdProdDaOrdVirt, TheSituationLockHeldElsewhereRefusesTheCheck)
{
    // The test switches the lock on through this setting before either side tries to take it.
    impostazione(QStringLiteral("AbilitaSemaforiSituazioni"), QStringLiteral("1"));
    // A second user on a module and connection of its own plays the other session.
    auto altro = std::make_unique<TDataModuleLert>(contesto(secondoUtente));
    TSemaforiSituazioni tenuto(nullptr, &altro->Contesto()->IBDatabase1, qint16(secondoUtente));
    QString m;
    // The lock's tables must exist before it can be taken, so they are created here first.
    ASSERT_TRUE(tenuto.CreaTabelle(m)) << m.toStdString();
    // These two names must be the ones the action locks. With another pair the two sides would not
    // meet and the check below would pass unhindered.
    ASSERT_TRUE(tenuto.Occupa(QStringLiteral("MAG"), QStringLiteral("SIMULARAPIDOSIMULA")));
    TDestinazioneOrdProd dest;
    QString msg;
    EXPECT_FALSE(verifica(dest, msg));
    EXPECT_EQ(msg.toStdString(), "Sono in corso operazioni critiche in altre sessioni");
    // Free again, the check takes it; the run gives it back once the
    // serials are stored.
    tenuto.Libera();
    ASSERT_TRUE(verifica(dest, msg)) << msg.toStdString();
    // The check returns with the lock still held, so no other session can take the same serials
    // between the check and the run. The refused attempt below proves it from the other side.
    ASSERT_TRUE(semaforo_ && semaforo_->Occupato());
    EXPECT_FALSE(tenuto.Occupa(QStringLiteral("MAG"), QStringLiteral("SIMULARAPIDOSIMULA")));
    seriale(QStringLiteral("S1"));
    const qint64 virt = ordineVirtuale({"ART1/M 1 50"});
    qint64 creato = 0;
    // No commitment function is given here, and the run still succeeds.
    ASSERT_TRUE(PassaInProduzione(origine(), destinazione(), virt, config, dest, semaforo_.get(), creato, msg, {}))
        << msg.toStdString();
    // The run gives the lock back itself, without waiting for the member to be destroyed. Both
    // sides are asked: the holder reports it free, and the other session can take it.
    EXPECT_FALSE(semaforo_->Occupato());
    EXPECT_TRUE(tenuto.Occupa(QStringLiteral("MAG"), QStringLiteral("SIMULARAPIDOSIMULA")));
    tenuto.Libera();
}

} // namespace
