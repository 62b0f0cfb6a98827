/*
 * Runs the check and the execution of a production order row cancellation against a seeded
 * database and reads the outcome back with SQL. The fixture builds one order with its movements,
 * portal session, virtual order and simulation, linked by shared ids and serials. A test normally
 * alters that archive first, then creates the object, calls Controlla and passes on to Esegui with
 * the same object, since the execution works from what the check recorded. Refusals and failures
 * are judged by comparing a text image of the tables taken before and after.
 */
#include "documents/core/ordprod/AnnullaRigheOrdProd.h"
#include "documents/core/seriali/tests/ArchivioSeriali.h"
#include "framework/context/TabXForm.h"
#include "warehouse/data/PresaMagazzino.h"

namespace {

class AnnullaRighe : public ArchivioSeriali {
protected:
    // Production order 300 (line PROD, committed) makes S1-S4 (rows 1-4,
    // amounts 10-40) with their order movements 601-604; it confirms portal
    // session 9 (scans 11-14); virtual order 400 (line VIRT) exported rows
    // 1-4 to that session; simulation 50 assigned them (rows 71-74) and
    // made order summary 80.
    void SetUp() override
    {
        ArchivioSeriali::SetUp();
        // The last argument sets the order type: 0 makes PROD a production line and 1 makes VIRT a
        // simulation line. PRODX leaves it to the helper's default, and the first refusal case
        // relies on that not being the simulation type.
        linea(QStringLiteral("PROD"), QStringLiteral("ORDC"), QStringLiteral("1"), QStringLiteral("0"));
        linea(QStringLiteral("PRODX"), QStringLiteral("ORDC"), QStringLiteral("1"));
        linea(QStringLiteral("VIRT"), QStringLiteral("ORDC"), QStringLiteral("1"), QStringLiteral("1"));
        // The row log keeps the row's own columns beside its log columns.
        sql("ALTER TABLE LOGELIMINAZRIGORDCLI ADD NRIGA INTEGER, ADD CODICEARTICOLO VARCHAR(30), ADD SERIALE VARCHAR(30), "
            "ADD IMPORTO DECIMAL(15,4)");
        // SCARICATO = 1 makes the order a committed one, so its movements take part. The total of
        // 100 is the sum of the four row amounts, 10 + 20 + 30 + 40, and must stay so for the
        // remaining total to be checked.
        sql("INSERT INTO ORDC (ID, LINEA, DATADOCUMENTO, NDOCUMENTO, TIPODOCUMENTO, CODICECLIENTE, OPERATORE, SCARICATO, "
            "FATTURATO, TOTALEIMPONIBILE) VALUES (300, 'PROD', '2024-04-02', '12', 'OPR', 'C1', 3, 1, 0, 100)");
        // Customer, INFO1, date and customer order number are repeated in summary 80 below.
        // Neither insert carries the other's id, so a change to one of these values must be made
        // in both.
        sql("INSERT INTO ORDC (ID, LINEA, DATADOCUMENTO, CODICECLIENTE, INFO1, NUMEROORDINECLI) VALUES "
            "(400, 'VIRT', '2024-04-01', 'C1', 'DOC1', 'N7')");
        sql("INSERT INTO P_STOSESSION (ID) VALUES (9)");
        sql("INSERT INTO P_ORDINI (IDSESSIONE, STATUS, MAGAZZINO, RIFIDORDCONFERMA) VALUES (9, 'AUTORIZZATO', 1, 300)");
        sql("INSERT INTO SIMULAEVASIONIAT (ID, STATUS, STATUS2) VALUES (50, 'DEFINITIVO', 'ELABORATO')");
        // The four counters start at different values, so that a single concatenated result shows
        // what happened to each one.
        sql("INSERT INTO SIMULAEVASIONIORD (ID, IDSIMULA, CODICECLIENTE, DOCUMENTO, NUMERORDINE, DATADOC, EXPORTAVVENUTO, "
            "NUMERCOLLIORDINE, NUMEROCOLLISIMULA, NUMEROCOLLIORIGINALE, NCOLLIPASSATIINPROD) VALUES "
            "(80, 50, 'C1', 'DOC1', 'N7', '2024-04-01', 1, 5, 6, 7, 8)");
        // The index ties the tables together: for i = 2, serial S2 is on row 2 of both orders,
        // with amount 20, movement 602, scan 12 and simulation row 72.
        for (int i = 1; i <= 4; ++i) {
            const QString s = QStringLiteral("S%1").arg(i);
            sql(QStringLiteral("INSERT INTO RIGHEORDC (CODICEDOCUMENTO, NRIGA, CODICEARTICOLO, ESTENSIONECODICE, "
                               "QUANTITAINCIFRE, IMPORTO, SERIALE) VALUES (300, %1, 'ART1', 'M', 1, %2, '%3')")
                    .arg(i).arg(i * 10).arg(s));
            sql(QStringLiteral("INSERT INTO MOVORD (ID, MAGAZZINO, CODICEARTICOLO, ESTENSIONECODICEART, QUANTITAORDINATA, "
                               "NUMEROSERIALE, RIFIDDOC, RIFLINEADOC, RIFNRIGADOC, DATA) VALUES (%1, 1, 'ART1', 'M', 1, "
                               "'%2', 300, 'PROD', %3, '2024-04-02')")
                    .arg(600 + i).arg(s).arg(i));
            // Every reference starts with a non-zero value, so a zero read after the cancellation
            // proves that it was cleared.
            sql(QStringLiteral("INSERT INTO ANASERMAG (CODICESERIALE, CODICEBARCODE, RIFIDORDWEB, RIFIDORDIMPEGNO, RIFNRIGAORDIMPEGNO, "
                               "IMPEGNATOSIMULA, ID_ORD_ASSEGNAZIONEBOX) VALUES (GEN_ID(CODICEANASERMAGCOUNTER, 1), '%1', 9, 300, %2, 1, 80)").arg(s).arg(i));
            sql(QStringLiteral("INSERT INTO P_STOINSCAR (IDINSERIMENTO, IDSESSIONE, CODICEBARCODE, STATUS) VALUES (%1, 9, "
                               "'%2', 1)").arg(10 + i).arg(s));
            // A virtual row holds only the serial and the session it was exported to. Article,
            // size and quantity are on the simulation row, and there they equal those of the
            // production row.
            sql(QStringLiteral("INSERT INTO RIGHEORDC (CODICEDOCUMENTO, NRIGA, SERIALE, ID_SESS_ORD_EXP) VALUES (400, %1, "
                               "'%2', 9)").arg(i).arg(s));
            sql(QStringLiteral("INSERT INTO SIMULAEVASIONIAR (ID, IDSIMULAZIONE, ORDCID, ORDCNRIGA, BARCODECONSERIALE, "
                               "CODICEPRODOTTO, TAGLIA, QTA) VALUES (%1, 50, 400, %2, '%3', 'ART1', 'M', 1)")
                    .arg(70 + i).arg(i).arg(s));
        }
    }

    // Each call gives a new object with nothing recorded. It has no Qt parent, so the unique_ptr
    // is its only owner.
    std::unique_ptr<warf::TAnnullaRigheOrdProd> annulla()
    {
        return std::make_unique<warf::TAnnullaRigheOrdProd>(nullptr, modulo().Contesto());
    }
    // One string with the contents or row counts of the tables the cancellation touches, both logs
    // included, so that equal strings before and after mean nothing in them was left changed.
    QString stato()
    {
        QStringList r;
        // Concatenating a NULL gives NULL, and LIST skips NULL values. Without COALESCE on the
        // nullable columns, a blanked row would vanish from the text instead of showing as blank.
        for (const char* q : {"SELECT LIST(CODICEDOCUMENTO || '/' || NRIGA || '=' || COALESCE(SERIALE, '-') || ':' || "
                              "COALESCE(ID_SESS_ORD_EXP, 0), ' ') FROM RIGHEORDC",
                              "SELECT LIST(ID || '/' || COALESCE(TOTALEIMPONIBILE, 0), ' ') FROM ORDC",
                              "SELECT LIST(ID, ' ') FROM MOVORD", "SELECT LIST(IDINSERIMENTO, ' ') FROM P_STOINSCAR",
                              "SELECT COUNT(*) FROM P_ORDINI", "SELECT COUNT(*) FROM P_STOSESSION",
                              "SELECT LIST(ID, ' ') FROM SIMULAEVASIONIAR",
                              "SELECT LIST(ID || '/' || NUMERCOLLIORDINE, ' ') FROM SIMULAEVASIONIORD",
                              "SELECT COUNT(*) FROM LOGELIMINAZRIGORDCLI", "SELECT COUNT(*) FROM LOGCANCDOC",
                              "SELECT LIST(CODICEBARCODE || COALESCE(RIFIDORDIMPEGNO, 0) || IMPEGNATOSIMULA, ' ') FROM ANASERMAG"})
            r << val(QString::fromLatin1(q));
        return r.join(QStringLiteral(" | "));
    }
    // These serials cover the whole order, while the shorter list below leaves S4 behind, which
    // keeps the headers alive.
    const QStringList tutti{"S1", "S2", "S3", "S4"};
    const QStringList tre{"S1", "S2", "S3"};
};

TEST_F(AnnullaRighe, EveryPieceOfAWholeOrderGoesWithBothLogs)
{
    auto a = annulla();
    QString msg;
    ASSERT_EQ(a->Controlla(300, tutti, msg), 0) << msg.toStdString();
    a->RifID = QStringLiteral("77");
    // Four references for four rows, so each log row takes the one at its own position.
    a->RifNRighe = {"1", "2", "3", "4"};
    a->RifNote = QStringLiteral("da DDT");
    ASSERT_TRUE(a->Esegui(msg)) << msg.toStdString();
    EXPECT_EQ(conta("RIGHEORDC WHERE CODICEDOCUMENTO = 300"), 0);
    EXPECT_EQ(conta("ORDC WHERE ID = 300"), 0);
    EXPECT_EQ(conta("MOVORD"), 0);
    EXPECT_EQ(conta("P_STOINSCAR"), 0);
    EXPECT_EQ(conta("P_ORDINI"), 0);
    EXPECT_EQ(conta("P_STOSESSION"), 0);
    EXPECT_EQ(conta("SIMULAEVASIONIAR"), 0);
    EXPECT_EQ(conta("SIMULAEVASIONIORD"), 0);
    // A NULL in any of these columns would drop the whole entry from LIST, so the match also
    // proves that all are filled. The inner ORDER BY fixes the row order, and arg replaces each %1
    // with the same user.
    EXPECT_EQ(val("SELECT LIST(NRIGA || ':' || SERIALE || ':' || CODICEARTICOLO || ':' || IMPORTO || ':' || CAUANN || ':' "
                  "|| OPANN || ':' || IDDOCUMENTO || ':' || RIF_ID || ':' || RIF_NR || ':' || RIF_NOTE, ' ') FROM "
                  "(SELECT * FROM LOGELIMINAZRIGORDCLI ORDER BY NRIGA)"),
              QStringLiteral("1:S1:ART1:10.0000:WRF:%1:300:77:1:da DDT 2:S2:ART1:20.0000:WRF:%1:300:77:2:da DDT "
                             "3:S3:ART1:30.0000:WRF:%1:300:77:3:da DDT 4:S4:ART1:40.0000:WRF:%1:300:77:4:da DDT")
                  .arg(utente));
    // The values come from the header seeded as order 300, which is already deleted here, so the
    // log is the only place left to read them.
    EXPECT_EQ(val("SELECT TABELLA || ':' || IDRECORDELIMINATO || ':' || LINEA || ':' || TIPODOC || ':' || NUMDOC || ':' || "
                  "CODICECLIENTE || ':' || OPERATORECREAZIONE || ':' || CAUANN FROM LOGCANCDOC"),
              "ORDC:300:PROD:OPR:12:C1:3:WRF");
    // Each group of four zeros is one serial: order commitment, portal order, simulation flag and
    // box assignment.
    EXPECT_EQ(val("SELECT LIST(COALESCE(RIFIDORDIMPEGNO, 0) || COALESCE(RIFIDORDWEB, 0) || IMPEGNATOSIMULA || "
                  "COALESCE(ID_ORD_ASSEGNAZIONEBOX, 0), ' ') FROM ANASERMAG"),
              "0000 0000 0000 0000");
    // Unlike the production order, the virtual order keeps its rows and loses only their serial
    // and session.
    EXPECT_EQ(val("SELECT COUNT(*) FROM RIGHEORDC WHERE CODICEDOCUMENTO = 400 AND SERIALE IS NULL AND ID_SESS_ORD_EXP IS NULL"), "4");
    // The recalculation ran in the same transaction: the order movements
    // no longer count in the progressive.
    EXPECT_EQ(numero("SELECT ORDINICLI FROM PROGMAG WHERE CODICE = 'ART1' AND ESTENSIONE = 'M'"), 0);
}

// S4 stays, so the order survives: the cancelled rows are blanked in place and keep their row
// numbers instead of being deleted.
TEST_F(AnnullaRighe, SomeSerialsBlankTheirRowsAndLowerTheCountersOnce)
{
    auto a = annulla();
    QString msg;
    ASSERT_EQ(a->Controlla(300, tre, msg), 0) << msg.toStdString();
    a->RifNRighe = {"1", "2"};  // not one per row: no row reference
    ASSERT_TRUE(a->Esegui(msg)) << msg.toStdString();
    // The fields are joined without separators: "1=--0.0000" is row 1 with no serial, no article
    // and amount 0, and "4=S4ART140.0000" is S4, ART1 and 40.0000.
    EXPECT_EQ(val("SELECT LIST(NRIGA || '=' || COALESCE(SERIALE, '-') || COALESCE(CODICEARTICOLO, '-') || "
                  "COALESCE(IMPORTO, 0), ' ') FROM (SELECT * FROM RIGHEORDC WHERE CODICEDOCUMENTO = 300 ORDER BY NRIGA)")
                  .toStdString(),
              "1=--0.0000 2=--0.0000 3=--0.0000 4=S4ART140.0000");
    // 100 less the cancelled 10, 20 and 30.
    EXPECT_EQ(numero("SELECT TOTALEIMPONIBILE FROM ORDC WHERE ID = 300"), 40);
    // Scan 14 is still in the session, which is why the portal order and the session remain.
    EXPECT_EQ(val("SELECT LIST(IDINSERIMENTO) FROM P_STOINSCAR"), "14");
    EXPECT_EQ(conta("P_ORDINI"), 1);
    EXPECT_EQ(conta("P_STOSESSION"), 1);
    EXPECT_EQ(val("SELECT LIST(ID) FROM MOVORD"), "604");
    EXPECT_EQ(val("SELECT LIST(ID) FROM SIMULAEVASIONIAR"), "74");
    // 5, 6, 7 and 8 become 4, 5, 6 and 7: one less for the whole run, not one for each of the
    // three serials.
    EXPECT_EQ(val("SELECT NUMERCOLLIORDINE || NUMEROCOLLISIMULA || NUMEROCOLLIORIGINALE || NCOLLIPASSATIINPROD FROM "
                  "SIMULAEVASIONIORD"),
              "4567");
    EXPECT_EQ(conta("LOGELIMINAZRIGORDCLI WHERE RIF_NR IS NULL AND RIF_ID IS NULL AND RIF_NOTE IS NULL"), 3);
    EXPECT_EQ(conta("LOGCANCDOC"), 0);
}

TEST_F(AnnullaRighe, UncommittedOrderNeedsNoMovements)
{
    sql("UPDATE ORDC SET SCARICATO = 0 WHERE ID = 300");
    // Rows 1 and 2 now have no movement, and the check must still pass. Movement 603 belongs to
    // the cancelled S3 and is expected to survive, which shows that movements are left alone when
    // the order is not committed.
    sql("DELETE FROM MOVORD WHERE ID IN (601, 602)");
    auto a = annulla();
    QString msg;
    ASSERT_EQ(a->Controlla(300, tre, msg), 0) << msg.toStdString();
    ASSERT_TRUE(a->Esegui(msg)) << msg.toStdString();
    EXPECT_EQ(val("SELECT LIST(ID) FROM (SELECT ID FROM MOVORD ORDER BY ID)"), "603,604");
    EXPECT_EQ(conta("PROGMAG"), 0);
}

TEST_F(AnnullaRighe, ChecksThatRefuse)
{
    // The preparation holds zero or more statements separated by "; ", so that sequence must not
    // occur inside a statement.
    struct Caso {
        const char* nome;
        const char* preparazione;
        QStringList seriali;
        const char* messaggio;
    };
    const Caso casi[] = {
        {"virtual on a production line", "UPDATE ORDC SET LINEA = 'PRODX' WHERE ID = 400", tre,
         "Ordine virtuale ID 400 appartenente a linea \"PRODX\" che non è di tipo simulazione"},
        {"one more active scan", "INSERT INTO P_STOINSCAR (IDINSERIMENTO, IDSESSIONE, CODICEBARCODE, STATUS) VALUES (15, 9, 'SX', 1)",
         tre, "Rilevata discrepanza tra i seriali coinvolti nell'ordine produzione e quelli coinvolti nell'ordine web"},
        {"not a production line", "UPDATE ORDC SET LINEA = 'VIRT' WHERE ID = 300", tre,
         "Ordine appartenente a linea \"VIRT\" che non è di tipo produzione"},
        {"serial not in the order", "", {"S9"}, "Riga seriale \"S9\" non trovata nell'ordine produzione"},
        {"movement of another serial", "UPDATE MOVORD SET NUMEROSERIALE = 'SZ' WHERE ID = 602", tre,
         "Riga ordine produzione 2 riporta il seriale \"S2\" ma il mov.ord. collegato riporta \"SZ\""},
        {"serial given twice", "", {"S1", "S1"}, "Seriale \"S1\" indicato più volte"},
        {"serial on two production rows", "INSERT INTO RIGHEORDC (CODICEDOCUMENTO, NRIGA, SERIALE) VALUES (300, 5, 'S2')",
         tre, "Seriale \"S2\" presente in più righe dell'ordine produzione"},
        {"serial on two virtual rows", "INSERT INTO RIGHEORDC (CODICEDOCUMENTO, NRIGA, SERIALE) VALUES (400, 5, 'S3')", tre,
         "Seriale \"S3\" presente in più righe dell'ordine virtuale"},
        {"two simulations", "INSERT INTO SIMULAEVASIONIAT (ID, STATUS, STATUS2) VALUES (51, 'DEFINITIVO', 'ELABORATO'); "
                            "UPDATE SIMULAEVASIONIAR SET IDSIMULAZIONE = 51 WHERE ID = 72", tre,
         "L'ordine virt. 400 contiene dei riferimenti multipli di simulazioni massive (almeno 50 e 51)"},
    };
    for (const Caso& c : casi) {
        SCOPED_TRACE(c.nome);
        // Taken before the preparation, so the comparison at the end proves both that the refused
        // calls wrote nothing and that the archive was put back.
        const QString prima = stato();
        // Splitting an empty text still yields one empty element, which would be run as a
        // statement.
        if (*c.preparazione)
            for (const QString& q : QString::fromUtf8(c.preparazione).split(QStringLiteral("; "))) sql(q);
        // Its snapshot starts here: it sees the case's archive.
        auto a = annulla();
        QString msg;
        EXPECT_EQ(a->Controlla(300, c.seriali, msg), -1);
        EXPECT_EQ(msg.toStdString(), c.messaggio);
        EXPECT_FALSE(a->Esegui(msg));
        // Refused before the order was recorded, or after.
        EXPECT_EQ(msg, c.nome == std::string("not a production line") || c.nome == std::string("serial given twice")
                           ? "Check non effettuato"
                           : "Check non superato");
        // Put the archive back for the next case.
        sql("UPDATE ORDC SET LINEA = 'VIRT' WHERE ID = 400");
        // These statements run after every case, whichever one it was, so a new case that alters
        // something else needs its own restoring statement here.
        sql("UPDATE ORDC SET LINEA = 'PROD' WHERE ID = 300");
        sql("DELETE FROM P_STOINSCAR WHERE IDINSERIMENTO = 15");
        sql("UPDATE MOVORD SET NUMEROSERIALE = 'S2' WHERE ID = 602");
        sql("UPDATE SIMULAEVASIONIAR SET IDSIMULAZIONE = 50 WHERE ID = 72");
        // Row 5 exists only in the two duplicate serial cases, so the row number alone is enough
        // for either order.
        sql("DELETE FROM RIGHEORDC WHERE NRIGA = 5");
        EXPECT_EQ(stato(), prima);
    }
}

TEST_F(AnnullaRighe, SimulationSerialsDifferButTheDetailAgrees)
{
    // S4 is not among the serials passed, yet the difference counts: the comparison covers the
    // whole order. Both sides still hold four pieces of ART1 in size M, hence result 1 and not a
    // refusal.
    sql("UPDATE SIMULAEVASIONIAR SET BARCODECONSERIALE = 'S5' WHERE ID = 74");
    auto a = annulla();
    QString msg;
    EXPECT_EQ(a->Controlla(300, tre, msg), 1);
    EXPECT_EQ(msg, "Rilevata discrepanza tra i seriali coinvolti nell'ordine produzione e quelli coinvolti nella "
                   "simulazione massiva.\rIl dettaglio articoli/taglia/q.tà è però congruo");
    // The simulation now adds up to five pieces against the order's four, so the detail disagrees
    // as well.
    sql("UPDATE SIMULAEVASIONIAR SET QTA = 2 WHERE ID = 74");
    EXPECT_EQ(annulla()->Controlla(300, tre, msg), -1);
    EXPECT_TRUE(msg.endsWith("\rNemmeno il dettaglio articoli/taglia/q.tà è congruo"));
    // Without any simulation reference the check passes and E6 is skipped.
    sql("DELETE FROM SIMULAEVASIONIAR");
    auto b = annulla();
    ASSERT_EQ(b->Controlla(300, tre, msg), 0) << msg.toStdString();
    ASSERT_TRUE(b->Esegui(msg)) << msg.toStdString();
    // The summary still exists, but with no simulation rows leading to it its counter stays at 5.
    EXPECT_EQ(val("SELECT NUMERCOLLIORDINE FROM SIMULAEVASIONIORD"), "5");
}

TEST_F(AnnullaRighe, ExecuteNeedsAPassedCheckAndAFailingStepUndoesEverything)
{
    QString msg;
    EXPECT_FALSE(annulla()->Esegui(msg));
    EXPECT_EQ(msg, "Check non effettuato");
    {
        // No portal order confirms order 300 any more. The check fails after recording the order,
        // so Esegui answers differently from the object that was never checked.
        sql("UPDATE P_ORDINI SET RIFIDORDCONFERMA = 999");
        auto a = annulla();
        EXPECT_EQ(a->Controlla(300, tre, msg), -1);
        EXPECT_EQ(msg, "Ordine web non trovato");
        EXPECT_FALSE(a->Esegui(msg));
        EXPECT_EQ(msg, "Check non superato");
        sql("UPDATE P_ORDINI SET RIFIDORDCONFERMA = 300");
    }

    sql("CREATE EXCEPTION PORTALE_VIETATO 'scansione bloccata'");
    // Blocks the deletion of the scan of S2 only, so the check passes and the failure arises
    // inside the execution.
    sql("CREATE TRIGGER P_STOINSCAR_PROVA FOR P_STOINSCAR BEFORE DELETE AS BEGIN IF (OLD.IDINSERIMENTO = 12) THEN "
        "EXCEPTION PORTALE_VIETATO; END");
    const QString prima = stato();
    auto a = annulla();
    ASSERT_EQ(a->Controlla(300, tre, msg), 0) << msg.toStdString();
    EXPECT_FALSE(a->Esegui(msg));
    // The message names the scan that failed, followed by the database's own error text.
    EXPECT_TRUE(msg.startsWith("Errore durante la cancellazione riga 12(ID ins.) ordine web \r")) << msg.toStdString();
    EXPECT_TRUE(msg.contains("scansione bloccata"));
    EXPECT_EQ(stato(), prima);
}

TEST_F(AnnullaRighe, ACommittedOrderWaitsForTheClosingOfItsWarehouse)
{
    QString msg;
    const QString prima = stato();
    // The closing is held on a second context for warehouse 1, the one the order movements belong
    // to, and lasts as long as this object lives.
    auto chiusura = std::make_unique<warf::TPresaChiusura>((*inst.openContext(2))->IBDatabase1, 1);
    auto a = annulla();
    // The check passes while the closing is held; only the execution is refused.
    ASSERT_EQ(a->Controlla(300, tre, msg), 0) << msg.toStdString();
    EXPECT_FALSE(a->Esegui(msg));
    EXPECT_EQ(msg, warf::TestoChiusuraInCorso());
    EXPECT_EQ(stato(), prima);
    // Once the closing is over the same cancellation goes through.
    chiusura.reset();
    // No new Controlla is needed: the refused run left the recorded check valid, and the object
    // can simply try again.
    EXPECT_TRUE(a->Esegui(msg)) << msg.toStdString();
    EXPECT_EQ(conta("MOVORD"), 1);
}

} // namespace
