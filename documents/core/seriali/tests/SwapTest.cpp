/*
 * Tests the swap of a reserved serial, P1, with a shipped one, E1, between two delivery notes. The
 * swap exchanges the two in note rows, customer-order rows, order movements, portal scans and the
 * serial register, and writes a log row with where each stood before. The tests load one known set
 * of rows, call the module and read the tables back, with messages captured instead of shown. They
 * also cover a shipped serial missing from some tables, a failure halfway, a failed commit of the
 * main transaction, the statement files and the checks made before a swap.
 */
#include <QDir>
#include <QFile>

#include "documents/core/seriali/tests/ArchivioSeriali.h"
#include "framework/db/ErroreSql.h"
#include "platform/db/Statement.h"
#include "platform/ui/Messages.h"
#include "testing/core/TempDir.h"

namespace {

class Swap : public ArchivioSeriali {
protected:
    // P1 stands on row 1 of note 100 (0041/A, warehouse 1), fulfilling order
    // movement 500 of row 1 of customer order 200, scanned as insertion 1 of
    // the authorised portal session 9. E1 stands on row 3 of note 101,
    // fulfilling movement 501 of order row 2, scanned as insertion 2.
    void SetUp() override
    {
        ArchivioSeriali::SetUp();
        linea(QStringLiteral("DDT1"), QStringLiteral("DDT"), QStringLiteral("1"));
        // A series of type DDT like the others; only its code marks it as a picking list, the case
        // tried in WhereTheShippedSerialIsFound.
        linea(QStringLiteral("dlista"), QStringLiteral("DDT"), QStringLiteral("1"));
        linea(QStringLiteral("DDT2"), QStringLiteral("DDT"), QStringLiteral("2"));
        linea(QStringLiteral("ORDC1"), QStringLiteral("ORDC"), QStringLiteral("1"));
        // The two incoming series differ in warehouse, 1 and 2. P1 came in through the first and
        // E1 through the second, which is what SwappingMagCorretto() compares.
        linea(QStringLiteral("DCAR1"), QStringLiteral("DCAR"), QStringLiteral("1"));
        linea(QStringLiteral("DCAR2"), QStringLiteral("DCAR"), QStringLiteral("2"));
        dati();
    }

    // Empties the tables before filling them, so that a test can call it again to undo an earlier
    // swap. The log is emptied too.
    void dati()
    {
        for (const char* t : {"DDT", "RIGHEDDT", "ORDC", "RIGHEORDC", "MOVORD", "P_ORDINI", "P_STOINSCAR", "ANASERMAG", "LOGSWAP"})
            sql(QStringLiteral("DELETE FROM ") + QLatin1String(t));
        sql("INSERT INTO DDT (ID, LINEA, DATADOCUMENTO, NDOCUMENTO, SCARICATO) VALUES (100, 'DDT1', '2024-03-05', '0041/A', 0)");
        sql("INSERT INTO DDT (ID, LINEA, DATADOCUMENTO, NDOCUMENTO, SCARICATO) VALUES (101, 'DDT1', '2024-03-06', '42', 0)");
        sql("INSERT INTO RIGHEDDT (CODICEDOCUMENTO, NRIGA, CODICEARTICOLO, SERIALE, RIFMOVORD) VALUES (100, 1, 'ART1', 'P1', 500)");
        sql("INSERT INTO RIGHEDDT (CODICEDOCUMENTO, NRIGA, CODICEARTICOLO, SERIALE, RIFMOVORD) VALUES (101, 3, 'ART1', 'E1', 501)");
        sql("INSERT INTO ORDC (ID, LINEA, DATADOCUMENTO, NDOCUMENTO) VALUES (200, 'ORDC1', '2024-02-01', '7')");
        sql("INSERT INTO RIGHEORDC (CODICEDOCUMENTO, NRIGA, SERIALE) VALUES (200, 1, 'P1')");
        sql("INSERT INTO RIGHEORDC (CODICEDOCUMENTO, NRIGA, SERIALE) VALUES (200, 2, 'E1')");
        // Both movements point to order 200 and differ in the row, 1 for P1 and 2 for E1: the
        // order row can be reached from the movement.
        for (const auto& [id, ser, riga] : {std::tuple{500, "P1", 1}, std::tuple{501, "E1", 2}})
            sql(QStringLiteral("INSERT INTO MOVORD (ID, MAGAZZINO, NUMEROSERIALE, RIFIDDOC, RIFLINEADOC, RIFDATADOC, "
                               "RIFNUMDOC, RIFNRIGADOC) VALUES (%1, 1, '%2', 200, 'ORDC1', '2024-02-01', '7', %3)")
                    .arg(id)
                    .arg(QLatin1String(ser))
                    .arg(riga));
        sql("INSERT INTO P_ORDINI (IDSESSIONE, STATUS, MAGAZZINO) VALUES (9, 'AUTORIZZATO', 1)");
        sql("INSERT INTO P_STOINSCAR (IDINSERIMENTO, IDSESSIONE, CODICEBARCODE, STATUS) VALUES (1, 9, 'P1', 1)");
        sql("INSERT INTO P_STOINSCAR (IDINSERIMENTO, IDSESSIONE, CODICEBARCODE, STATUS) VALUES (2, 9, 'E1', 1)");
        // P1 and E1 differ in status, presence, order row and note, and only E1 has a web order. A
        // column left out of the exchange therefore shows up in registro().
        sql("INSERT INTO ANASERMAG (CODICESERIALE, CODICEBARCODE, CODICEARTICOLO, ESTENSIONECODICE, STATUS, PRESENTE, RIFIDORDIMPEGNO, "
            "RIFNRIGAORDIMPEGNO, RIFLINEADOCUSCITA, RIFIDDOCUSCITA, RIFNRIGADOCUSCITA, RIFLINEADOCINGRESSO) VALUES "
            "(GEN_ID(CODICEANASERMAGCOUNTER, 1), 'P1', 'ART1', 'XL', 1, 0, 200, 1, 'DDT1', 100, 1, 'DCAR1')");
        sql("INSERT INTO ANASERMAG (CODICESERIALE, CODICEBARCODE, CODICEARTICOLO, ESTENSIONECODICE, STATUS, PRESENTE, RIFIDORDWEB, "
            "RIFNRIGAORDWEB, RIFIDORDIMPEGNO, RIFNRIGAORDIMPEGNO, RIFLINEADOCUSCITA, RIFIDDOCUSCITA, RIFNRIGADOCUSCITA, "
            "RIFLINEADOCINGRESSO) VALUES (GEN_ID(CODICEANASERMAGCOUNTER, 1), 'E1', 'ART1', 'XL', 2, 1, 9, 3, 200, 2, 'DDT1', 101, 3, 'DCAR2')");
    }

    QString serialeRigaDDT(int id, int nRiga)
    {
        return val(QStringLiteral("SELECT SERIALE FROM RIGHEDDT WHERE CODICEDOCUMENTO = %1 AND NRIGA = %2").arg(id).arg(nRiga));
    }
    QString serialeRigaOrdine(int nRiga)
    {
        return val(QStringLiteral("SELECT SERIALE FROM RIGHEORDC WHERE CODICEDOCUMENTO = 200 AND NRIGA = %1").arg(nRiga));
    }
    QString movimento(int id) { return val(QStringLiteral("SELECT NUMEROSERIALE FROM MOVORD WHERE ID = %1").arg(id)); }
    QString scansione(int id)
    {
        return val(QStringLiteral("SELECT CODICEBARCODE FROM P_STOINSCAR WHERE IDINSERIMENTO = %1").arg(id));
    }
    // The register's state of one serial as a single text: status, presence, web order and row,
    // customer order and row, then series, id and row of the outgoing note. E1 starts as
    // 2;1;9;3;200;2;DDT1;101;3. In SQL a NULL makes the whole concatenation NULL, so only the web
    // columns, empty for P1, are protected; the others must be filled when this is called.
    QString registro(const char* seriale)
    {
        return val(QStringLiteral("SELECT STATUS || ';' || PRESENTE || ';' || COALESCE(RIFIDORDWEB, '') || ';' || "
                                  "COALESCE(RIFNRIGAORDWEB, '') || ';' || RIFIDORDIMPEGNO || ';' || RIFNRIGAORDIMPEGNO || "
                                  "';' || RIFLINEADOCUSCITA || ';' || RIFIDDOCUSCITA || ';' || RIFNRIGADOCUSCITA FROM "
                                  "ANASERMAG WHERE CODICEBARCODE = '%1'")
                       .arg(QLatin1String(seriale)));
    }
    // Every table the swap may write, as one text.
    QString stato()
    {
        // Note headers are not part of this text, so a test that touches DDT has to check it
        // separately.
        QStringList r;
        for (const char* q : {"SELECT LIST(CODICEDOCUMENTO || '/' || NRIGA || '=' || SERIALE, ' ') FROM RIGHEDDT",
                              "SELECT LIST(NRIGA || '=' || COALESCE(SERIALE, '-'), ' ') FROM RIGHEORDC",
                              "SELECT LIST(ID || '=' || NUMEROSERIALE, ' ') FROM MOVORD",
                              "SELECT LIST(IDINSERIMENTO || '=' || CODICEBARCODE, ' ') FROM P_STOINSCAR",
                              "SELECT COUNT(*) FROM LOGSWAP"})
            r << val(QString::fromLatin1(q));
        r << registro("P1") << registro("E1");
        return r.join(QStringLiteral(" | "));
    }
};

TEST_F(Swap, BothSidesExchangeEverywhereAndTheLogHoldsBoth)
{
    warf::TDataModuleLert& m = modulo();
    // Has to exist before the swap, so that a message raised by it is captured here.
    plat::ScriptedMessages msgs;
    ASSERT_TRUE(m.SwapSerialiDDT(QStringLiteral("100"), QStringLiteral("P1"), QStringLiteral("E1")));
    EXPECT_TRUE(msgs.shown().empty()) << msgs.texts().join('|').toStdString();
    EXPECT_EQ(serialeRigaDDT(100, 1), "E1");
    EXPECT_EQ(serialeRigaDDT(101, 3), "P1");
    EXPECT_EQ(movimento(500), "E1");
    EXPECT_EQ(movimento(501), "P1");
    EXPECT_EQ(serialeRigaOrdine(1), "E1");
    EXPECT_EQ(serialeRigaOrdine(2), "P1");
    EXPECT_EQ(scansione(1), "E1");
    EXPECT_EQ(scansione(2), "P1");
    // P1 now has exactly the values E1 started with, and E1 those of P1, down to the empty web
    // order. The barcode is what stays with its row.
    EXPECT_EQ(registro("P1"), "2;1;9;3;200;2;DDT1;101;3");
    EXPECT_EQ(registro("E1"), "1;0;;;200;1;DDT1;100;1");
    EXPECT_EQ(val("SELECT CODICEARTICOLO || ' ' || ESTENSIONEARTICOLO || ' ' || CODICESERIALEPRENOTATO || ' ' || "
                  "CODICESERIALEEVASO || ' ' || OPERATORE FROM LOGSWAP"),
              QStringLiteral("ART1 XL P1 E1 %1").arg(utente));
    // The columns starting with P describe where the reserved serial stood before the swap: note
    // 0041/A row 1, movement 500, order 7 row 1, insertion 1. Those starting with E do the same
    // for the shipped one.
    EXPECT_EQ(val("SELECT PLINEADDT || ' ' || PNUMERODDT || ' ' || PNRIGADDT || ' ' || PRIFMOVORD || ' ' || PLINEAORD || "
                  "' ' || PNUMEROORD || ' ' || PNRIGAORD || ' ' || PIDINSP_STOINSCAR || ' ' || PDATADDT FROM LOGSWAP"),
              "DDT1 0041/A 1 500 ORDC1 7 1 1 2024-03-05");
    EXPECT_EQ(val("SELECT ELINEADDT || ' ' || ENUMERODDT || ' ' || ENRIGADDT || ' ' || ERIFMOVORD || ' ' || ELINEAORD || "
                  "' ' || ENUMEROORD || ' ' || ENRIGAORD || ' ' || EIDINSP_STOINSCAR FROM LOGSWAP"),
              "DDT1 42 3 501 ORDC1 7 2 2");
}

TEST_F(Swap, WhereTheShippedSerialIsFound)
{
    struct Caso {
        const char* nome;
        const char* preparazione;
        int movimentoE;        // the order movement that takes P1, 0 none
        int rigaOrdineE;       // the order row that takes P1, 0 none
        const char* rigaNota;  // E1's note row after the swap
    };
    // Each case removes or disguises one more place where E1 could be found, and tells which rows
    // must still receive P1.
    const Caso casi[] = {
        // Not shipped yet: only its order movement (and through it its order row).
        {"movement", "DELETE FROM RIGHEDDT WHERE CODICEDOCUMENTO = 101", 501, 2, ""},
        // Only on a customer-order row.
        {"order row", "DELETE FROM RIGHEDDT WHERE CODICEDOCUMENTO = 101; DELETE FROM MOVORD WHERE ID = 501", 0, 2, ""},
        // A picking-list series is not E1's note: its movement is.
        {"picking list", "UPDATE DDT SET LINEA = 'dlista' WHERE ID = 101", 501, 2, "E1"},
    };
    for (const Caso& c : casi) {
        SCOPED_TRACE(c.nome);
        // Each case starts again from the full data, since the one before has swapped the serials.
        dati();
        // The statements of a case are separated by "; " and are run one at a time.
        for (const QString& q : QString::fromLatin1(c.preparazione).split(QStringLiteral("; "))) sql(q);
        warf::TDataModuleLert& m = modulo();
        plat::ScriptedMessages msgs;
        ASSERT_TRUE(m.SwapSerialiDDT(QStringLiteral("100"), QStringLiteral("P1"), QStringLiteral("E1")));
        EXPECT_EQ(serialeRigaDDT(100, 1), "E1");
        EXPECT_EQ(movimento(500), "E1");
        // With 0 the movement has been deleted, so there is nothing to read.
        if (c.movimentoE) {
            EXPECT_EQ(movimento(c.movimentoE), "P1");
        }
        EXPECT_EQ(serialeRigaOrdine(2), c.rigaOrdineE ? "P1" : "E1");
        // Empty when the case deleted the row. In the picking-list case the row is still there and
        // must keep E1, because the swap does not write to it.
        EXPECT_EQ(val("SELECT SERIALE FROM RIGHEDDT WHERE CODICEDOCUMENTO = 101"), QString::fromLatin1(c.rigaNota));
        // The register is exchanged from its own values: P1 takes note 101 row 3 even where that
        // row no longer exists.
        EXPECT_EQ(registro("P1"), "2;1;9;3;200;2;DDT1;101;3");
    }
}

TEST_F(Swap, ShippedSerialFoundNowhereOnlyMovesTheReservedSide)
{
    // E2 is known to the register alone: no note, order, movement or scan names it.
    sql("INSERT INTO ANASERMAG (CODICESERIALE, CODICEBARCODE, STATUS, PRESENTE) VALUES (GEN_ID(CODICEANASERMAGCOUNTER, 1), 'E2', 0, 1)");
    warf::TDataModuleLert& m = modulo();
    plat::ScriptedMessages msgs;
    ASSERT_TRUE(m.SwapSerialiDDT(QStringLiteral("100"), QStringLiteral("P1"), QStringLiteral("E2")));
    EXPECT_EQ(serialeRigaDDT(100, 1), "E2");
    EXPECT_EQ(movimento(500), "E2");
    EXPECT_EQ(serialeRigaOrdine(1), "E2");
    EXPECT_EQ(scansione(1), "E2");
    // E1 takes no part in this swap, so its note row, movement and order row must not change.
    EXPECT_EQ(serialeRigaDDT(101, 3), "E1");
    EXPECT_EQ(movimento(501), "E1");
    EXPECT_EQ(serialeRigaOrdine(2), "E1");
    // P1 takes the free state E2 had, with no outgoing note. registro() would give NULL here, so
    // the columns are read on their own.
    EXPECT_EQ(val("SELECT STATUS || ';' || PRESENTE || ';' || COALESCE(RIFIDDOCUSCITA, 'NULL') FROM ANASERMAG WHERE "
                  "CODICEBARCODE = 'P1'"),
              "0;1;NULL");
    EXPECT_EQ(val("SELECT RIFIDDOCUSCITA FROM ANASERMAG WHERE CODICEBARCODE = 'E2'"), "100");
    // With no place found for E2, the log leaves its side NULL instead of writing empty texts or
    // zeros.
    EXPECT_EQ(val("SELECT COALESCE(ELINEADDT, 'NULL') || COALESCE(ERIFMOVORD, 'NULL') FROM LOGSWAP"), "NULLNULL");
}

TEST_F(Swap, FailureAtTheShippedNoteRowRollsEverythingBack)
{
    sql("CREATE EXCEPTION SWAP_VIETATO 'riga bloccata'");
    // Fails only when a note row is about to receive P1. Row 1 of note 100 receives E1 and passes,
    // so the error comes at the row of note 101.
    sql("CREATE TRIGGER RIGHEDDT_PROVA FOR RIGHEDDT BEFORE UPDATE AS BEGIN IF (NEW.SERIALE = 'P1') THEN "
        "EXCEPTION SWAP_VIETATO; END");
    const QString prima = stato();
    warf::TDataModuleLert& m = modulo();
    // Something the window left pending on the main transaction goes too.
    {
        // The change is executed but not committed, so it is still open on the main transaction
        // when the swap starts.
        plat::Statement s(&m.Contesto()->IBDatabase1, &m.Contesto()->IBTransaction1);
        m.Contesto()->IBTransaction1.startIfNeeded();
        s.setSql(QStringLiteral("UPDATE DDT SET NDOCUMENTO = 'X' WHERE ID = 100"));
        s.execute();
    }
    plat::ScriptedMessages msgs;
    EXPECT_FALSE(m.SwapSerialiDDT(QStringLiteral("100"), QStringLiteral("P1"), QStringLiteral("E1")));
    // One message for the whole failure, and of the error type.
    ASSERT_EQ(msgs.shown().size(), 1u);
    EXPECT_EQ(msgs.shown()[0].text, "Errore interno durante lo swap nel DDT del seriale evaso con quello prenotato");
    EXPECT_EQ(msgs.shown()[0].type, plat::MsgType::Error);
    EXPECT_EQ(stato(), prima);
    // stato() does not read the note headers, so the pending number 'X' needs its own check.
    EXPECT_EQ(val("SELECT NDOCUMENTO FROM DDT WHERE ID = 100"), "0041/A");
    EXPECT_TRUE(QFile::exists(QDir(warf::CartellaErroreSql()).filePath(QStringLiteral("Errore.sql"))));
}

TEST_F(Swap, FailedMainCommitIsReportedNamingWhatWasStored)
{
    // The main transaction's commit fails when it carries the mark.
    sql("CREATE EXCEPTION COMMIT_VIETATO 'commit rifiutato'");
    // A trigger on commit fires for each transaction of the database. The variable belongs to the
    // single transaction that sets it, so the others, which the swap also needs, can commit.
    sql("CREATE TRIGGER COMMIT_PROVA ON TRANSACTION COMMIT AS BEGIN IF (RDB$GET_CONTEXT('USER_TRANSACTION', 'NO') = "
        "'1') THEN EXCEPTION COMMIT_VIETATO; END");
    warf::TDataModuleLert& m = modulo();
    {
        // Sets the mark inside the main transaction and leaves it open: the swap must go on in
        // this same transaction for its commit to fail.
        plat::Statement s(&m.Contesto()->IBDatabase1, &m.Contesto()->IBTransaction1);
        m.Contesto()->IBTransaction1.startIfNeeded();
        s.setSql(QStringLiteral("SELECT RDB$SET_CONTEXT('USER_TRANSACTION', 'NO', '1') FROM RDB$DATABASE"));
        s.execQuery();
        s.close();
    }
    plat::ScriptedMessages msgs;
    EXPECT_FALSE(m.SwapSerialiDDT(QStringLiteral("100"), QStringLiteral("P1"), QStringLiteral("E1")));
    ASSERT_EQ(msgs.shown().size(), 1u);
    // Only the text up to the \r is compared; what follows it is left free. The message has to
    // name the row to correct by hand, since the rest is already stored.
    EXPECT_TRUE(msgs.shown()[0].text.startsWith(
        "Swap seriali incompleto: il registro seriali, gli ordini, i movimenti ordine, il portale e il log dello swap "
        "sono stati memorizzati con il seriale evaso E1, ma la riga n° 1 del DDT DDT1 0041/A riporta ancora il "
        "seriale prenotato P1: correggerla a mano\r"))
        << msgs.shown()[0].text.toStdString();
    // The two sides now disagree: the note row still has P1, while the movement and the log are
    // stored. Those were therefore committed before the main transaction, and its failure cannot
    // undo them.
    EXPECT_EQ(serialeRigaDDT(100, 1), "P1");
    EXPECT_EQ(movimento(500), "E1");
    EXPECT_EQ(conta(QStringLiteral("LOGSWAP")), 1);
}

TEST_F(Swap, StatementFilesUnderACleanedNoteFolder)
{
    // This setting turns on the writing of the statement files.
    impostazione(QStringLiteral("StoFileSwap"), QStringLiteral("1"));
    testing_support::TempFolder bin;
    warf::TDataModuleLert& m = modulo();
    // The files go under this folder, so it must be set before the swap.
    m.Contesto()->SettaParametro(QStringLiteral("Directory bin"), bin.path());
    plat::ScriptedMessages msgs;
    ASSERT_TRUE(m.SwapSerialiDDT(QStringLiteral("100"), QStringLiteral("P1"), QStringLiteral("E1")));
    // The folder is named from the series, number and date of the note, with the row number below
    // it. The slash of 0041/A becomes "--", or it would split the name into two folders.
    const QDir riga(bin.path() + QStringLiteral("/StoSwap/DDT1 0041--A 05 03 2024/1"));
    ASSERT_TRUE(riga.exists());
    for (const char* f : {"LOGSWAP.SQL", "Evaso/RIGHEORDC.SQL", "Evaso/RIGHEDDT.SQL", "Evaso/MOVORD.SQL",
                          "Evaso/P_STOINSCAR.SQL", "Evaso/ANASERMAG.SQL", "Prenotato/RIGHEORDC.SQL",
                          "Prenotato/RIGHEDDT.SQL", "Prenotato/MOVORD.SQL", "Prenotato/P_STOINSCAR.SQL",
                          "Prenotato/ANASERMAG.SQL"})
        EXPECT_TRUE(QFile::exists(riga.filePath(QString::fromLatin1(f)))) << f;
    QFile f(riga.filePath(QStringLiteral("Evaso/RIGHEDDT.SQL")));
    ASSERT_TRUE(f.open(QIODevice::ReadOnly));
    // "Evaso" holds the statements that write the shipped serial, so its note-row file puts E1 on
    // the row P1 had, not on E1's own.
    EXPECT_EQ(QString::fromUtf8(f.readAll()),
              "UPDATE RIGHEDDT SET SERIALE = 'E1' WHERE CODICEDOCUMENTO = 100 AND NRIGA = 1");
    QFile log(riga.filePath(QStringLiteral("LOGSWAP.SQL")));
    ASSERT_TRUE(log.open(QIODevice::ReadOnly));
    // The statement has the month first, so 5 March is 03/05/2024, while the folder name above has
    // the day first.
    EXPECT_TRUE(QString::fromUtf8(log.readAll()).contains(QStringLiteral("'03/05/2024'")));
}

TEST_F(Swap, Preconditions)
{
    warf::TDataModuleLert& m = modulo();
    {
        const QString prima = stato();
        plat::ScriptedMessages msgs;
        // The same serial on both sides is refused with a message, and no table changes.
        EXPECT_FALSE(m.SwapSerialiDDT(QStringLiteral("100"), QStringLiteral("P1"), QStringLiteral("P1")));
        EXPECT_TRUE(msgs.contains(QStringLiteral("Indicare due seriali diversi per lo swap")));
        EXPECT_EQ(stato(), prima);
    }
    QString msg;
    EXPECT_TRUE(m.SwappingConsentito(QStringLiteral("P1"), QStringLiteral("1"), msg));
    EXPECT_TRUE(msg.isEmpty());
    // A serial found on no note is allowed.
    EXPECT_TRUE(m.SwappingConsentito(QStringLiteral("NESSUNO"), QStringLiteral("1"), msg));
    // The same call for P1 was allowed while this flag was 0; the unloaded note is what now blocks
    // it.
    sql("UPDATE DDT SET SCARICATO = 1 WHERE ID = 100");
    EXPECT_FALSE(m.SwappingConsentito(QStringLiteral("P1"), QStringLiteral("1"), msg));
    EXPECT_EQ(msg, "Seriale P1 associato ad un DDT già scaricato");
    // Another warehouse's notes do not count.
    EXPECT_TRUE(m.SwappingConsentito(QStringLiteral("P1"), QStringLiteral("2"), msg));

    // The warehouse is the one of the series each serial came in with: DCAR2 gives 2 for E1, DCAR1
    // gives 1 for P1.
    EXPECT_FALSE(m.SwappingMagCorretto(QStringLiteral("E1"), QStringLiteral("P1"), msg));
    EXPECT_EQ(msg, "Il seriale evaso E1 fa riferimento al magazzino 2, mentre il seriale prenotato P1 fa riferimento al "
                   "magazzino 1");
    // Without an incoming series there is no warehouse to compare, and the swap is allowed. The
    // message left by the refusal above must be emptied as well.
    sql("UPDATE ANASERMAG SET RIFLINEADOCINGRESSO = NULL");
    EXPECT_TRUE(m.SwappingMagCorretto(QStringLiteral("E1"), QStringLiteral("P1"), msg));
    EXPECT_TRUE(msg.isEmpty());
}

} // namespace
