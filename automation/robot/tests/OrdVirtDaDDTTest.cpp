// The robot's action 3 on a temporary archive: its destination check, the
// matching of a shipped note's pieces to open production rows, the virtual
// order that mirrors the note and the release of the matched rows.
#include <gtest/gtest.h>

#include "automation/robot/TAzimoAzione_03.h"
#include "automation/robot/tests/ArchivioFashion.h"
#include "documents/core/ordprod/AnnullaRigheOrdProd.h"

using namespace warf;

namespace {

// The tests follow the action's chain: verifica fills the lines, CercaRigheOrdProd pairs note rows
// with production rows, CreaOrdineVirtuale writes the mirror order and LiberaSeriali releases the
// paired rows. Each step takes the result of an earlier one, so a test has to run them in that
// order.
class OrdVirtDaDDT : public ArchivioFashion {
protected:
    // OVI is the type of the virtual order, OVC the complementary type named when no production
    // row is found. The subject and the customer code that follow are changed by the test on
    // customers.
    TConfigOrdVirt config{QStringLiteral("OVI"), QStringLiteral("OVC"), 1, QString()};

    // The series as the portal's order reception chooses it, on the
    // destination.
    TCalcolaLineaProd serie() { return CalcolaLineaPortale(*destinazione().Contesto()); }
    // The next access to either side opens a new module, which sees what has been written to the
    // archive since. A module opened earlier may keep reading its old snapshot.
    void nuoveViste()
    {
        origine_.reset();
        destinazione_.reset();
    }

    bool verifica(TLineeOrdVirt& linee, QString& msg)
    {
        return VerificaDestinazioneOrdVirt(destinazione(), config, serie(), linee, msg);
    }
    // The destination check, then the matching of the note.
    bool abbina(qint64 idDDT, TAbbinamentoOrdProd& a, QString& msg)
    {
        // The matching is reached only when the check passes, so a message from abbina can come
        // from either step.
        TLineeOrdVirt linee;
        if (!verifica(linee, msg)) return false;
        return CercaRigheOrdProd(*origine().Contesto(), *destinazione().Contesto(), idDDT, linee, config, a, msg);
    }
    // The match is held in three parallel lists, joined here by index: "4=N2@12" says that row 4
    // of the note took serial N2 from order 12. An unserialised row shows nothing between the two
    // signs.
    static std::string elenco(const TAbbinamentoOrdProd& a)
    {
        QStringList r;
        for (int i = 0; i < a.Seriali.size(); ++i)
            r << a.RigheDDT[i] + QLatin1Char('=') + a.Seriali[i] + QLatin1Char('@') + QString::number(a.OrdineSeriale[size_t(i)]);
        return r.join(QLatin1Char(' ')).toStdString();
    }
};

TEST_F(OrdVirtDaDDT, ChecksThatStopTheChainBeforeAnythingIsWritten)
{
    struct Caso {
        const char* nome;
        const char* preparazione;
        QStringList righe;
        std::string messaggio;
    };
    // The order of the checks shows in the messages: missing types or series are told by the
    // destination check, the others by the matching. In the third case the first piece uses up the
    // only production row. The second is named as row 3, because the descriptive row between them
    // counts in the numbering.
    const Caso casi[] = {
        {"a piece of three", "", {"ART1/M 1 50", "ART1/L 3 50"},
         "Tutte le righe del DDT che riportano un codice articolo devono avere quantità 1 per poter essere riportate in "
         "un ordine di simulazione. Questa condizione non è rispettata nel documento"},
        {"descriptive rows only", "", {"-"},
         "Non è stata trovata nessuna riga DDT con cod. art. assegnato e quantità 1"},
        {"two pieces, one production row", "", {"ART1/M 1 50", "-", "ART1/M 1 50"},
         "Riga DDT N° 3 senza target (\"ART1\", \"M\")\rVerificare disponibilità di ordini di produzione (anche "
         "impegnati, ma non evasi) nella linea \"PROD\", tipo doc. \"OVC\""},
        {"the production order is fulfilled", "UPDATE ORDC SET FATTURATO = 1 WHERE LINEA = 'PROD'", {"ART1/M 1 50"},
         "Riga DDT N° 1 senza target (\"ART1\", \"M\")\rVerificare disponibilità di ordini di produzione (anche "
         "impegnati, ma non evasi) nella linea \"PROD\", tipo doc. \"OVC\""},
        {"the destination type is missing", "UPDATE TIPIDOC SET TIPODOCUMENTO = 'OVX' WHERE TIPODOCUMENTO = 'OVI'",
         {"ART1/M 1 50"}, "Tipo doc. \"OVI\" non trovato in destinazione"},
        {"no series for the simulation line", "DELETE FROM LINEEORDINI", {"ART1/M 1 50"},
         "Non trovata in destinazione la linea di produzione di competenza per la linea di simulazione \"VIRT\" "
         "(tabella LINEEORDINI)"},
    };
    // One order with a single row of size M serves all the cases, so one piece of M can be matched
    // and a second cannot.
    const qint64 prod = ordineProduzione(QDate(2024, 5, 2), QStringLiteral("M"), {QStringLiteral("S1")});
    for (const Caso& c : casi) {
        SCOPED_TRACE(c.nome);
        // What earlier cases changed is put back before the case's own preparation; the other way
        // round, these lines would undo it.
        sql(QStringLiteral("UPDATE ORDC SET FATTURATO = 0 WHERE ID = %1").arg(prod));
        sql("UPDATE TIPIDOC SET TIPODOCUMENTO = 'OVI' WHERE TIPODOCUMENTO = 'OVX'");
        sql("DELETE FROM LINEEORDINI");
        sql("INSERT INTO LINEEORDINI (LINEA, TIPODOC, MAGAZZINO, LINEAORIGINE) VALUES ('PROD', 'OPR', 1, 'VIRT')");
        if (*c.preparazione) sql(QString::fromUtf8(c.preparazione));
        const qint64 id = notaConRighe(c.righe);
        // Each case reads on fresh snapshots.
        nuoveViste();
        TAbbinamentoOrdProd a;
        QString msg;
        EXPECT_FALSE(abbina(id, a, msg));
        EXPECT_EQ(msg.toStdString(), c.messaggio);
    }
}

TEST_F(OrdVirtDaDDT, TheComplementaryWarehouseAndTheNumberingDigits)
{
    // The complementary type's line has no warehouse: the destination's
    // current one counts, and one that is not a number is none.
    sql("INSERT INTO LINEE (NOME, TIPO, NCIFRENUMDOC) VALUES ('SIMX', 'ORDC', 3)");
    sql("UPDATE TIPIDOC SET LINEA = 'SIMX' WHERE TIPODOCUMENTO = 'OVC'");
    sql("UPDATE LINEE SET NCIFRENUMDOC = 3 WHERE NOME = 'VIRT'");
    TLineeOrdVirt linee;
    QString msg;
    destinazione().ModuloMagazzino->MagazzinoCorrente = QStringLiteral("x");
    EXPECT_FALSE(verifica(linee, msg));
    EXPECT_EQ(msg.toStdString(), "Non riconosciuto il magazzino di riferimento nel tipo documento complementare \"OVC\"");
    // The line asks for 3 digits and 4 come back. The width and the destination line are filled in
    // even though the check has failed.
    EXPECT_EQ(linee.NCifre, 4);
    EXPECT_EQ(linee.LineaDest, "VIRT");

    // Warehouse 1 as the current one: the series of warehouse 1 for SIMX.
    sql("UPDATE LINEEORDINI SET LINEAORIGINE = 'SIMX'");
    nuoveViste();
    destinazione().ModuloMagazzino->MagazzinoCorrente = QStringLiteral("1");
    EXPECT_TRUE(verifica(linee, msg)) << msg.toStdString();
    EXPECT_EQ(linee.LineaProd + QLatin1Char('/') + linee.TipoDocProd, "PROD/OPR");

    // A destination line missing from LINEE is told, but the check goes on.
    sql("UPDATE TIPIDOC SET LINEA = 'VIRT' WHERE TIPODOCUMENTO = 'OVC'");
    // The type exists but its line does not, a case apart from a missing type, and it has its own
    // message.
    sql("INSERT INTO TIPIDOC (TIPODOCUMENTO, LINEA) VALUES ('OVN', 'NONC')");
    config.TipoDocumentoDest = QStringLiteral("OVN");
    sql("UPDATE LINEEORDINI SET LINEAORIGINE = 'VIRT'");
    nuoveViste();
    EXPECT_FALSE(verifica(linee, msg));
    EXPECT_EQ(msg.toStdString(), "Tipo doc. \"OVN\" destinazione collegato a linea \"NONC\" non codificata");
    EXPECT_EQ(linee.LineaProd, "PROD");
    // Without a line to read the width from, it is 4 digits.
    EXPECT_EQ(linee.NCifre, 4);
}

TEST_F(OrdVirtDaDDT, TheOldestOrderGivesItsLastRowsFirstAndEachSerialOnce)
{
    // The newer order is written first: its lower ID must not put it first.
    const qint64 nuovo = ordineProduzione(QDate(2024, 5, 9), QStringLiteral("M"), {QStringLiteral("N1"), QStringLiteral("N2")});
    const qint64 vecchio =
        ordineProduzione(QDate(2024, 5, 2), QStringLiteral("M"), {QStringLiteral("V1"), QStringLiteral("V2")});
    // A row of size L without serial is matched once, as an empty serial.
    const qint64 altro = ordineProduzione(QDate(2024, 5, 1), QStringLiteral("L"), {QString(), QStringLiteral("L2")});
    // The three pieces of M take V2 and V1 from the order of 2 May, then N2 from that of 9 May,
    // and N1 stays free. The two pieces of L take L2 and then the row without a serial.
    const qint64 id = notaConRighe({"ART1/M 1 50", "ART1/M 1 50", "-", "ART1/M 1 50", "ART1/L 1 60", "ART1/L 1 60"});
    TAbbinamentoOrdProd a;
    QString msg;
    ASSERT_TRUE(abbina(id, a, msg)) << msg.toStdString();
    EXPECT_EQ(elenco(a), QStringLiteral("1=V2@%1 2=V1@%1 4=N2@%2 5=L2@%3 6=@%3").arg(vecchio).arg(nuovo).arg(altro).toStdString());
    // The orders are listed in the order the note first reaches them, not by date: the one for
    // size L is the oldest and still comes last, because its pieces do.
    EXPECT_EQ(a.Ordini, (std::vector<qint64>{vecchio, nuovo, altro}));
    EXPECT_EQ(a.SerialiOrdine(vecchio), (QStringList{"V2", "V1"}));
}

TEST_F(OrdVirtDaDDT, TheVirtualOrderMirrorsThePricedPiecesOfTheNote)
{
    // Of the three rows only the first and the third are pieces. Their prices of 50 and 80 arrive
    // in the order as 45 and 72, a tenth less.
    const qint64 id = notaConRighe({"ART1/M 1 50", "-", "ART1/L 1 80"});
    sql(QStringLiteral("UPDATE DDT SET VETTORE = 'V1', NOTE = 'Consegna al mattino', GENERARENOTEESENZIONE = '1' "
                       "WHERE ID = %1").arg(id));
    TLineeOrdVirt linee;
    QString msg;
    ASSERT_TRUE(verifica(linee, msg)) << msg.toStdString();
    qint64 creato = 0;
    QString lineaDDT;
    ASSERT_TRUE(CreaOrdineVirtuale(origine(), destinazione(), id, linee, config, creato, lineaDDT, msg)) << msg.toStdString();
    // CreaOrdineVirtuale leaves the commit to its caller, so that the order can be kept or dropped
    // with the rest of the action. Without this commit the reads below, made outside that
    // transaction, would not find the order.
    destinazione().Contesto()->IBTransaction1.commitRetaining();
    EXPECT_EQ(lineaDDT, "DDT1");
    // Both dates are the note's. Its number 0001 is kept as the customer's order number, and as
    // the plain number 1 in INFO1. The total is 45 + 72 = 117.00.
    EXPECT_EQ(val(QStringLiteral("SELECT LINEA || '|' || TIPODOCUMENTO || '|' || DATADOCUMENTO || '|' || DATACONSEGNA || '|' "
                                 "|| NDOCUMENTO || '|' || NUMEROORDINECLI || '|' || INFO1 || '|' || SERDOC || '|' || "
                                 "CODICECLIENTE || '|' || GENERARENOTEESENZIONE || '|' || VETTORE || '|' || NOTE || '|' || "
                                 "TOTALEIMPONIBILE || '|' || FATTURATO || SCARICATO || '|' || OPERATORE FROM ORDC WHERE ID = %1")
                      .arg(creato))
                  .toStdString(),
              QStringLiteral("VIRT|OVI|2024-05-20|2024-05-20|0001|0001|1|VIRT%1|1000|1|V1|Consegna al mattino|117.00|00|%2")
                  .arg(creato, 5, 10, QLatin1Char('0'))
                  .arg(utente)
                  .toStdString());
    // The descriptive row is left out and the pieces are numbered anew, so row 3 of the note
    // becomes row 2. No serial is set on the new rows.
    EXPECT_EQ(val(QStringLiteral("SELECT LIST(R, ' ') FROM (SELECT NRIGA || ':' || CODICEARTICOLO || '/' || "
                                 "ESTENSIONECODICE || ':' || QUANTITAINCIFRE || ':' || IMPORTO || ':' || "
                                 "COALESCE(SERIALE, '-') AS R FROM RIGHEORDC WHERE CODICEDOCUMENTO = %1 ORDER BY NRIGA)")
                      .arg(creato))
                  .toStdString(),
              "1:ART1/M:1.0000:45.0000:- 2:ART1/L:1.0000:72.0000:-");

    // Another customer by configuration, none for a supplier's.
    config.SoggettoDest = 3;
    config.CodCliDest = QStringLiteral("1500");
    ASSERT_TRUE(CreaOrdineVirtuale(origine(), destinazione(), id, linee, config, creato, lineaDDT, msg)) << msg.toStdString();
    config.SoggettoDest = 2;
    // A second variable keeps the ID of the order made before, so that both can be read after one
    // commit.
    qint64 senza = 0;
    ASSERT_TRUE(CreaOrdineVirtuale(origine(), destinazione(), id, linee, config, senza, lineaDDT, msg)) << msg.toStdString();
    destinazione().Contesto()->IBTransaction1.commitRetaining();
    // The exemption flag is set on the note, yet it does not follow to an order for another
    // customer: it stays NULL for 1500, while the order for the note's own customer had it.
    EXPECT_EQ(val(QStringLiteral("SELECT CODICECLIENTE || '/' || COALESCE(GENERARENOTEESENZIONE, '-') FROM ORDC WHERE ID = %1")
                      .arg(creato)),
              "1500/-");
    EXPECT_EQ(val(QStringLiteral("SELECT COALESCE(CODICECLIENTE, '-') FROM ORDC WHERE ID = %1").arg(senza)), "-");
}

TEST_F(OrdVirtDaDDT, Info1IsTheNumbersLeadingDigits)
{
    struct Caso {
        const char* numero;
        int cifre;
        qint64 atteso;
    };
    // At most the given width is read: "0012/A" with 4 gives 12, and the suffix does no harm. A
    // number that begins with a letter gives 0, as does an empty one, and one shorter than the
    // width is read whole.
    for (const Caso& c : {Caso{"0012", 4, 12}, Caso{"0012/A", 4, 12}, Caso{"A012", 4, 0}, Caso{"12", 4, 12},
                          Caso{"", 4, 0}, Caso{"00123", 5, 123}})
        EXPECT_EQ(Info1DaNumero(QString::fromLatin1(c.numero), c.cifre), c.atteso) << c.numero;
}

TEST_F(OrdVirtDaDDT, AFailedRowLeavesNoHeaderInTheTransaction)
{
    const qint64 id = notaConRighe({"ART1/M 1 50"});
    // A description the order row cannot hold.
    sql(QStringLiteral("UPDATE RIGHEDDT SET UDM = 'UNITA' WHERE CODICEDOCUMENTO = %1").arg(id));
    // The unit of five characters breaks this rule on the order's rows and not on the header. The
    // header is therefore already written when the row fails.
    sql("ALTER TABLE RIGHEORDC ADD CONSTRAINT UDM_CORTA CHECK (CHAR_LENGTH(UDM) <= 2)");
    TLineeOrdVirt linee;
    QString msg;
    ASSERT_TRUE(verifica(linee, msg)) << msg.toStdString();
    qint64 creato = 0;
    QString lineaDDT;
    EXPECT_FALSE(CreaOrdineVirtuale(origine(), destinazione(), id, linee, config, creato, lineaDDT, msg));
    EXPECT_TRUE(msg.startsWith(QStringLiteral("Passaggio creazione righe ord.virt.\r"))) << msg.toStdString();
    // The commit after the failure is deliberate: had the header stayed in the transaction, it
    // would now become visible and the count below would find it.
    destinazione().Contesto()->IBTransaction1.commitRetaining();
    EXPECT_EQ(conta(QStringLiteral("ORDC WHERE LINEA = 'VIRT'")), 0);
}

TEST_F(OrdVirtDaDDT, ANoteOfManyArticlesFindsTheRowsOfEachOfThem)
{
    // More articles than one read of the production rows takes.
    QStringList seriali, righe;
    std::string atteso;
    // Rows and serials are built in step, so that row 5 of the note asks for A05 and must be given
    // S5. The zero padding keeps the codes at two digits.
    for (int i = 1; i <= 51; ++i) {
        seriali << QStringLiteral("S%1").arg(i);
        righe << QStringLiteral("A%1/M 1 50").arg(i, 2, 10, QLatin1Char('0'));
    }
    const qint64 prod = ordineProduzione(QDate(2024, 5, 2), QStringLiteral("M"), seriali);
    // The helper writes the rows with one article, so they are renamed by row number: row 7
    // becomes A07, the code that the note's row 7 asks for.
    sql(QStringLiteral("UPDATE RIGHEORDC SET CODICEARTICOLO = 'A' || LPAD(NRIGA, 2, '0') WHERE CODICEDOCUMENTO = %1").arg(prod));
    for (int i = 1; i <= 51; ++i) atteso += (i > 1 ? " " : "") + std::to_string(i) + "=S" + std::to_string(i) + "@" + std::to_string(prod);
    const qint64 id = notaConRighe(righe);
    TAbbinamentoOrdProd a;
    QString msg;
    ASSERT_TRUE(abbina(id, a, msg)) << msg.toStdString();
    EXPECT_EQ(elenco(a), atteso);
}

TEST_F(OrdVirtDaDDT, TheMatchedRowsAreCancelledWithTheNoteInTheLog)
{
    const qint64 prod = ordineProduzione(QDate(2024, 5, 2), QStringLiteral("M"),
                                         {QStringLiteral("S1"), QStringLiteral("S2"), QStringLiteral("S3")});
    // The two pieces are rows 2 and 3 of the note. Matched from the end of the order, they take S3
    // and S2, so S1 is the one left.
    const qint64 id = notaConRighe({"-", "ART1/M 1 50", "ART1/M 1 50"});
    TAbbinamentoOrdProd a;
    QString msg;
    ASSERT_TRUE(abbina(id, a, msg)) << msg.toStdString();
    // The check comes first and changes nothing, so a refusal can still be told before the release
    // starts to write.
    ASSERT_TRUE(ControllaLiberazione(*destinazione().Contesto(), a, msg)) << msg.toStdString();
    ASSERT_TRUE(LiberaSeriali(*destinazione().Contesto(), a, id, QStringLiteral("DDT1"), msg)) << msg.toStdString();
    // A released row stays in the order and loses only its serial.
    EXPECT_EQ(val(QStringLiteral("SELECT LIST(NRIGA || '=' || COALESCE(SERIALE, '-'), ' ') FROM (SELECT * FROM RIGHEORDC "
                                 "WHERE CODICEDOCUMENTO = %1 ORDER BY NRIGA)")
                      .arg(prod))
                  .toStdString(),
              "1=S1 2=- 3=-");
    // Each log entry names the note's ID, the note's row and the line passed in. The numbers 2 and
    // 3 are thus rows of the note, though here the released order rows have the same numbers.
    EXPECT_EQ(val("SELECT LIST(RIF_ID || ':' || RIF_NR || ':' || RIF_NOTE, ' ') FROM (SELECT * FROM LOGELIMINAZRIGORDCLI "
                  "ORDER BY RIF_NR)")
                  .toStdString(),
              QStringLiteral("%1:2:DDT1 %1:3:DDT1").arg(id).toStdString());

    // A release refused by the cancellation says which order and why.
    sql(QStringLiteral("UPDATE LINEE SET TIPOORDINE = 1 WHERE NOME = 'PROD'"));
    nuoveViste();
    EXPECT_FALSE(ControllaLiberazione(*destinazione().Contesto(), a, msg));
    EXPECT_EQ(msg.toStdString(), "Operazione non consentita\rOrdine appartenente a linea \"PROD\" che non è di tipo produzione");
    // The release repeats the check on its own, so it refuses even when a caller goes on after a
    // failed one.
    EXPECT_FALSE(LiberaSeriali(*destinazione().Contesto(), a, id, QStringLiteral("DDT1"), msg));
    EXPECT_TRUE(msg.startsWith(QStringLiteral("Operazione non consentita\r"))) << msg.toStdString();
}


TEST_F(OrdVirtDaDDT, ACancellationKeptFromTheCheckToTheRunSeesWhatWasCommittedInBetween)
{
    const qint64 prod = ordineProduzione(QDate(2024, 5, 2), QStringLiteral("M"), {QStringLiteral("S1"), QStringLiteral("S2")});
    const qint64 id = notaConRighe({"ART1/M 1 50"});
    TAbbinamentoOrdProd a;
    QString msg;
    ASSERT_TRUE(abbina(id, a, msg)) << msg.toStdString();
    // One cancellation object serves both the check and the release. The test asks whether it
    // looks at the order again each time or trusts what it read at the first call.
    TAnnullaRigheOrdProd kept(nullptr, destinazione().Contesto());
    ASSERT_TRUE(ControllaLiberazione(*destinazione().Contesto(), a, msg, &kept)) << msg.toStdString();
    // Another user fulfils the order after the check: the run refuses it.
    sql(QStringLiteral("UPDATE ORDC SET FATTURATO = 1 WHERE ID = %1").arg(prod));
    // The order was open at the check and is fulfilled now. The release must go by the present
    // state, and both serials must still be there afterwards.
    EXPECT_FALSE(LiberaSeriali(*destinazione().Contesto(), a, id, QStringLiteral("DDT1"), msg, &kept));
    EXPECT_EQ(msg.toStdString(), "Operazione non consentita\rOrdine evaso");
    EXPECT_EQ(val(QStringLiteral("SELECT COUNT(*) FROM RIGHEORDC WHERE CODICEDOCUMENTO = %1 AND SERIALE IS NOT NULL").arg(prod))
                  .toStdString(),
              "2");
    // Open again, the same object releases the row it checks.
    sql(QStringLiteral("UPDATE ORDC SET FATTURATO = 0 WHERE ID = %1").arg(prod));
    // The earlier refusal leaves nothing behind in the object: once the order is open again the
    // same match goes through, and one serial of the two remains.
    ASSERT_TRUE(LiberaSeriali(*destinazione().Contesto(), a, id, QStringLiteral("DDT1"), msg, &kept)) << msg.toStdString();
    EXPECT_EQ(val(QStringLiteral("SELECT COUNT(*) FROM RIGHEORDC WHERE CODICEDOCUMENTO = %1 AND SERIALE IS NOT NULL").arg(prod))
                  .toStdString(),
              "1");
}

} // namespace
