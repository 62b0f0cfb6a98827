// The serial register through load, commitment and their cancellations:
// what the checks ask and refuse, and what a load keeps when one of its
// rows fails.
#include <gtest/gtest.h>

#include "documents/elab/DMVelmoElab.h"
#include "documents/elab/SchemaElab.h"
#include "framework/db/Schema.h"
#include "platform/ui/Messages.h"
#include "testing/elab/ArchivioElab.h"

namespace {

// Fixture for the tests on ANASERMAG. Results are read back from the tables with SQL as well as
// from the answers of the calls, because a load may answer false and still have written some of
// its rows.
class SerialRegister : public testing_support::ArchivioElab {
protected:
    // The base fixture goes first, then the company schema, then the tables added by hand. CREATE
    // TABLE fails on a name that already exists, so a table created here must not also be declared
    // by DichiaraSchemaElab().
    void SetUp() override
    {
        ArchivioElab::SetUp();
        warf::Schema schema;
        warf::DichiaraSchemaElab(schema);
        inst.applyCompanySchema(schema);
        // The register as the picking subsystem declares it.
        sql("CREATE TABLE ANASERMAG (CODICEBARCODE VARCHAR(40) NOT NULL PRIMARY KEY, CODICESERIALE INTEGER, "
            "CODICEARTICOLO VARCHAR(30), ESTENSIONECODICE VARCHAR(3), DATACREAZIONE DATE, STATUS SMALLINT, PRESENTE "
            "SMALLINT, RIFLINEADOCINGRESSO VARCHAR(10), RIFIDDOCINGRESSO INTEGER, RIFNRIGADOCINGRESSO INTEGER, "
            "RIFIDORDWEB INTEGER, RIFNRIGAORDWEB INTEGER, RIFIDORDIMPEGNO INTEGER, RIFNRIGAORDIMPEGNO INTEGER, "
            "RIFLINEADOCUSCITA VARCHAR(10), RIFIDDOCUSCITA INTEGER, RIFNRIGADOCUSCITA INTEGER, MAGUBIC INTEGER, "
            "UBICAZIONE VARCHAR(20), SERIALEBOXINGRESSO VARCHAR(30))");
        sql("CREATE SEQUENCE CODICEANASERMAGCOUNTER");
        // The counter starts far above the codes given by codificato(), which are 100 plus a small
        // number. A code thus tells where a row comes from: 102 is a row that was there before the
        // load, 501 one that the load inserted.
        sql("ALTER SEQUENCE CODICEANASERMAGCOUNTER RESTART WITH 500");
        sql("CREATE TABLE P_STOINSCAR (IDINSERIMENTO INTEGER NOT NULL PRIMARY KEY, IDSESSIONE INTEGER, CODICEBARCODE "
            "VARCHAR(40), STATUS SMALLINT)");  // the first new code is 501
    }
    QString id(qint64 n) { return QString::number(n); }
    // A serial only coded in the register (code 100 + n).
    void codificato(const QString& seriale, int n)
    {
        // PRESENTE is 0 and the reference columns are left out, so they stay NULL until a load or
        // a commitment fills them.
        sql(QStringLiteral("INSERT INTO ANASERMAG (CODICEBARCODE, CODICESERIALE, CODICEARTICOLO, PRESENTE) VALUES "
                           "('%1', %2, 'ART1', 0)")
                .arg(seriale)
                .arg(100 + n));
    }
    // An incoming note with one row per serial.
    qint64 notaConSeriali(const QStringList& seriali)
    {
        // Rows are numbered from 1 in list order, so the third serial sits on row 3. An empty
        // string in the list gives an empty SERIALE, which the database keeps distinct from NULL.
        const qint64 n = nota(true, "31");
        int r = 0;
        for (const QString& s : seriali) {
            riga(true, n, ++r, "ART1", "Articolo uno", 1, 10);
            sql(QStringLiteral("UPDATE RIGHEDDTCAR SET SERIALE = '%1' WHERE CODICEDOCUMENTO = %2 AND NRIGA = %3")
                    .arg(s)
                    .arg(n)
                    .arg(r));
        }
        return n;
    }
    QString registro(const QString& seriale, const QString& colonna)
    {
        // The cast comes before COALESCE because integer columns are read here too, while the
        // default is text. A NULL column shows as "<NULL>" and so cannot be mistaken for an empty
        // string or a 0.
        return val(QStringLiteral("SELECT COALESCE(CAST(%1 AS VARCHAR(40)), '<NULL>') FROM ANASERMAG WHERE CODICEBARCODE = '%2'")
                       .arg(colonna, seriale));
    }
    // Counts the copies kept in ANASERMAGSTORESET. A load that replaces a register row leaves one
    // there, a load that updates it in place leaves none.
    int storico(const QString& seriale)
    {
        return val(QStringLiteral("SELECT COUNT(*) FROM ANASERMAGSTORESET WHERE CODICEBARCODE = '%1'").arg(seriale)).toInt();
    }
};

TEST_F(SerialRegister, OnlyCodedSerialsAreLoadedInPlaceAfterTheQuestion)
{
    // Codes 101 to 103 go to S1, S2 and S3. S4 is on the note but not in the register, so the
    // question below counts 3 and not 4.
    for (int i = 1; i <= 3; ++i) codificato("S" + QString::number(i), i);
    const qint64 n = notaConSeriali({"S1", "S2", "S3", "S4"});
    nuovaVista();
    plat::ScriptedMessages messaggi;
    // The answer is queued before the call that asks. With Yes the check returns 2, the same value
    // that is then passed to the load as its mode.
    messaggi.answer(plat::mrYes);
    EXPECT_EQ(elab().VerificaCaricaAnaSerMag(id(n), true), 2);
    EXPECT_EQ(messaggi.texts(), QStringList{"Nel documento sono presenti 3 seriali già codificati. Proseguire facendoli "
                                            "entrare?\r\r(Eventuali altri seriali non codificati verranno creati)"});
    messaggi.clear();

    // Mode 2 updates the serials that are already coded and inserts the others. The load asks
    // nothing itself: the question belongs to the check.
    ASSERT_TRUE(elab().CaricaSerialeAnaSerMag(id(n), true, 2));
    EXPECT_TRUE(messaggi.shown().empty()) << messaggi.texts().join("|").toStdString();
    // Updated in place: the same code, now loaded by the note's row.
    EXPECT_EQ(registro("S2", "CODICESERIALE"), "102");
    EXPECT_EQ(registro("S2", "PRESENTE"), "1");
    EXPECT_EQ(registro("S2", "RIFIDDOCINGRESSO"), id(n));
    EXPECT_EQ(registro("S2", "RIFNRIGADOCINGRESSO"), "2");
    EXPECT_EQ(registro("S2", "RIFLINEADOCINGRESSO"), "DCAR1");
    // S4 had no row to update, so it takes the first code of the counter, while S2 above keeps
    // 102.
    EXPECT_EQ(registro("S4", "CODICESERIALE"), "501");
    EXPECT_EQ(registro("S4", "RIFNRIGADOCINGRESSO"), "4");
    // An update in place replaces no row, so nothing goes to the history.
    EXPECT_EQ(storico("S2"), 0);

    // Any other mode writes nothing.
    EXPECT_FALSE(elab().CaricaSerialeAnaSerMag(id(n), true, 3));
    // Three coded serials plus the S4 created by the first load make 4, the same count as before
    // the refused call.
    EXPECT_EQ(val("SELECT COUNT(*) FROM ANASERMAG"), "4");
}

// Mode 1 copies the old register row to ANASERMAGSTORESET, deletes it and inserts a new one. The
// three steps stand or fall together for one serial: when the insert is refused, the copy and the
// deletion of that serial are undone, while the serials that went through stay replaced.
TEST_F(SerialRegister, ModeOneReplacesKnownSerialsAndAFailedRowKeepsItsOldRegisterRow)
{
    codificato("S1", 1);
    // S9 has to be coded before the trigger exists, since the trigger would refuse this insert as
    // well.
    codificato("S9", 9);
    // The register refuses a new row for S9.
    sql("CREATE EXCEPTION RIFIUTO 'rifiutato'");
    sql("CREATE TRIGGER ANASERMAG_RIFIUTO FOR ANASERMAG BEFORE INSERT AS BEGIN IF (NEW.CODICEBARCODE = 'S9') THEN "
        "EXCEPTION RIFIUTO; END");
    const qint64 n = notaConSeriali({"S1", "S9"});
    nuovaVista();
    plat::ScriptedMessages messaggi;
    // The answer is false as soon as one row fails, even though S1 has been loaded. A caller
    // cannot read false as "nothing was written".
    EXPECT_FALSE(elab().CaricaSerialeAnaSerMag(id(n), true, 1));
    ASSERT_EQ(messaggi.shown().size(), 1u);
    // The check stops at the fixed beginning of the text; what follows the line break is left
    // open.
    EXPECT_TRUE(messaggi.texts()[0].startsWith("Errore nel popolamento di ANASERMAG:\r")) << messaggi.texts()[0].toStdString();

    EXPECT_EQ(storico("S1"), 1);
    // The history row carries the id of the note whose load replaced the serial.
    EXPECT_EQ(val("SELECT IDDOCINGRESSO FROM ANASERMAGSTORESET WHERE CODICEBARCODE = 'S1'"), id(n));
    // S1 had code 101. The 501 shows that its row was inserted anew and not updated.
    EXPECT_EQ(registro("S1", "CODICESERIALE"), "501");
    EXPECT_EQ(registro("S1", "RIFIDDOCINGRESSO"), id(n));
    // S9: neither copied nor deleted.
    EXPECT_EQ(storico("S9"), 0);
    // 109 is the code from codificato(), 100 plus 9, so this is still the row from before the
    // load.
    EXPECT_EQ(registro("S9", "CODICESERIALE"), "109");
    EXPECT_EQ(registro("S9", "RIFIDDOCINGRESSO"), "<NULL>");
}

// Here the refused serial is a new one, with no old row to restore. It sits in the middle of the
// note, so the test covers a row loaded before the failure and one loaded after it.
TEST_F(SerialRegister, ANewSerialRefusedByTheRegisterLeavesTheRowsAroundItLoaded)
{
    sql("CREATE EXCEPTION RIFIUTO 'rifiutato'");
    // The trigger fires after the insert, so the row already exists when the exception is raised
    // and has to be undone.
    sql("CREATE TRIGGER ANASERMAG_RIFIUTO FOR ANASERMAG AFTER INSERT AS BEGIN IF (NEW.CODICEBARCODE = 'N2') THEN "
        "EXCEPTION RIFIUTO; END");
    const qint64 n = notaConSeriali({"N1", "N2", "N3"});
    nuovaVista();
    plat::ScriptedMessages messaggi;
    EXPECT_FALSE(elab().CaricaSerialeAnaSerMag(id(n), true, 1));
    ASSERT_EQ(messaggi.shown().size(), 1u);
    EXPECT_TRUE(messaggi.texts()[0].startsWith("Errore nel popolamento di ANASERMAG:\r")) << messaggi.texts()[0].toStdString();
    EXPECT_EQ(registro("N1", "RIFNRIGADOCINGRESSO"), "1");
    EXPECT_EQ(registro("N3", "RIFNRIGADOCINGRESSO"), "3");
    // The refused row was inserted before its trigger raised: nothing of it stays.
    EXPECT_EQ(val("SELECT COUNT(*) FROM ANASERMAG WHERE CODICEBARCODE = 'N2'"), "0");
    // N1 and N3 are the two rows, which also rules out a stray row under another barcode.
    EXPECT_EQ(val("SELECT COUNT(*) FROM ANASERMAG"), "2");
}

// Walks one serial through load, commitment, cancelled commitment and cancelled load. The order
// matters: while the commitment reference is set the load cannot be cancelled, and once it is
// cleared the register row may go.
TEST_F(SerialRegister, ACommittedSerialCannotBeUnloadedNorItsCommitmentCancelledWithoutWebOrder)
{
    const qint64 n = notaConSeriali({"S1"});
    nuovaVista();
    plat::ScriptedMessages messaggi;
    ASSERT_TRUE(elab().CaricaSerialeAnaSerMag(id(n), true, 1));

    const qint64 o = ordineCliente("0340", QDate(2024, 7, 10));
    rigaOrdine(o, 1, "ART1", "Articolo uno", 1, 10, 22, "S1");
    nuovaVista();
    // The check passes because S1 is in the register and has no commitment reference yet. It
    // writes nothing that would hinder the commitment on the next line.
    EXPECT_TRUE(elab().VerificaImpegnoAnaSerMag(id(o)));
    ASSERT_TRUE(elab().ImpegnoArticoliAnaSerMag(id(o)));
    EXPECT_EQ(registro("S1", "RIFIDORDIMPEGNO"), id(o));
    EXPECT_EQ(registro("S1", "RIFNRIGAORDIMPEGNO"), "1");
    EXPECT_TRUE(messaggi.shown().empty()) << messaggi.texts().join("|").toStdString();

    // The same check on the same order now fails, because the commitment has filled
    // RIFIDORDIMPEGNO. This is what keeps a serial from being committed twice.
    EXPECT_FALSE(elab().VerificaImpegnoAnaSerMag(id(o)));
    EXPECT_EQ(messaggi.texts(), QStringList{"Il seriale \"S1\" ha già il rif. ID ord. impegno"});
    messaggi.clear();
    // The order has no web reference, so RIFIDORDWEB of S1 is empty and this check refuses the
    // cancellation.
    EXPECT_FALSE(elab().VerificaAnnullaImpegnoAnaSerMag(id(o)));
    EXPECT_EQ(messaggi.texts(), QStringList{"Il seriale \"S1\" non ha il rif. ID ord. web"});
    messaggi.clear();

    // The refusal comes from the cancellation of the load itself, with no separate check before
    // it, and the register row stays as it was.
    EXPECT_FALSE(elab().AnnullaCaricaSerialeAnaSerMag(id(n), "DDTCAR"));
    EXPECT_EQ(messaggi.texts(),
              QStringList{"Impossibile rimuovere il seriale da AnaSerMag in quanto è già stato movimentato!"});
    EXPECT_EQ(val("SELECT COUNT(*) FROM ANASERMAG"), "1");
    messaggi.clear();

    // The cancellation goes through although its check refused above:
    // AnnullaImpegnoArticoliAnaSerMag() does not repeat that check, so a caller that wants it must
    // call it first.
    ASSERT_TRUE(elab().AnnullaImpegnoArticoliAnaSerMag(id(o)));
    EXPECT_EQ(registro("S1", "RIFIDORDIMPEGNO"), "<NULL>");
    ASSERT_TRUE(elab().AnnullaCaricaSerialeAnaSerMag(id(n), "DDTCAR"));
    EXPECT_EQ(val("SELECT COUNT(*) FROM ANASERMAG"), "0");
    // Only the loading documents' header tables are accepted.
    EXPECT_FALSE(elab().AnnullaCaricaSerialeAnaSerMag(id(n), "ANAMAG"));
    // The messages were last cleared before the two cancellations that succeeded, so the single
    // message also shows that those were silent.
    EXPECT_EQ(messaggi.shown().size(), 1u);
}

// The register is empty here, so the serial X7 of the order row has nothing to be matched with.
// The check answers false and names the serial.
TEST_F(SerialRegister, ASerialMissingFromTheRegisterStopsTheChecks)
{
    const qint64 o = ordineCliente("0341", QDate(2024, 7, 10));
    rigaOrdine(o, 1, "ART1", "Articolo uno", 1, 10, 22, "X7");
    nuovaVista();
    plat::ScriptedMessages messaggi;
    EXPECT_FALSE(elab().VerificaImpegnoAnaSerMag(id(o)));
    EXPECT_EQ(messaggi.texts(), QStringList{"Seriale \"X7\" non codificato in anagrafica seriali magazzino: impossibile "
                                            "procedere"});
}

// RiparaZur() looks for another serial of the register that is in no cart, then writes it both in
// the order row and in the cart row of the old serial. A log row is written whether or not a
// replacement is found.
TEST_F(SerialRegister, RiparaZurReplacesAServedSerialByAFreeOneAndLogsEveryAttempt)
{
    const qint64 n = notaConSeriali({"S1", "S2", "S3"});
    nuovaVista();
    plat::ScriptedMessages messaggi;
    ASSERT_TRUE(elab().CaricaSerialeAnaSerMag(id(n), true, 1));
    const qint64 o = ordineCliente("0342", QDate(2024, 7, 10));
    // 77 ties the order to its cart: it is also the IDSESSIONE of the P_STOINSCAR row inserted
    // below for S1.
    sql(QStringLiteral("UPDATE ORDC SET RIFIDWEB = '77' WHERE ID = %1").arg(o));
    rigaOrdine(o, 1, "ART1", "Articolo uno", 1, 10, 22, "S1");
    // S2 sits in another cart: S3 is the free one.
    sql("INSERT INTO P_STOINSCAR (IDINSERIMENTO, IDSESSIONE, CODICEBARCODE) VALUES (4, 77, 'S1')");
    sql("INSERT INTO P_STOINSCAR (IDINSERIMENTO, IDSESSIONE, CODICEBARCODE) VALUES (5, 78, 'S2')");
    nuovaVista();
    ASSERT_TRUE(elab().RiparaZur(id(o), "S1"));
    EXPECT_TRUE(messaggi.shown().empty()) << messaggi.texts().join("|").toStdString();
    EXPECT_EQ(val(QStringLiteral("SELECT SERIALE FROM RIGHEORDC WHERE CODICEDOCUMENTO = %1").arg(o)), "S3");
    EXPECT_EQ(val("SELECT CODICEBARCODE FROM P_STOINSCAR WHERE IDINSERIMENTO = 4"), "S3");
    // The parts are row number, old serial, new serial and cart row: order row 1 went from S1 to
    // S3 through cart row 4.
    EXPECT_EQ(val("SELECT NRIGA || '/' || SERIALEINIZIALE || '/' || SERIALEFINALE || '/' || IDPSTOINSCAR FROM LOGRIPARAQOL"),
              "1/S1/S3/4");

    // No free serial left: logged with an empty replacement, nothing changed.
    sql("DELETE FROM LOGRIPARAQOL");
    // The first repair took S1 out of the order and the cart, which would make it free again. With
    // PRESENTE at 0 it no longer counts, S2 is still in cart 78 and S3 is the one to be replaced,
    // so no candidate is left.
    sql("UPDATE ANASERMAG SET PRESENTE = 0 WHERE CODICEBARCODE = 'S1'");
    nuovaVista();
    EXPECT_FALSE(elab().RiparaZur(id(o), "S3"));
    // COALESCE is needed because a NULL in a concatenation makes the whole result NULL. Row number
    // and cart row are logged as 0 when nothing is replaced.
    EXPECT_EQ(val("SELECT NRIGA || '/' || SERIALEINIZIALE || '/' || COALESCE(SERIALEFINALE, '') || '/' || IDPSTOINSCAR FROM "
                  "LOGRIPARAQOL"),
              "0/S3//0");
    EXPECT_EQ(val(QStringLiteral("SELECT SERIALE FROM RIGHEORDC WHERE CODICEDOCUMENTO = %1").arg(o)), "S3");
}


// A refusal of the load names the rows it is about, one per line after its
// text: row number, article code with its extension (and the serial, when
// the serial is the reason).
TEST_F(SerialRegister, RefusalsOfTheLoadNameTheirRows)
{
    // ART1 and TAGLIA are given type F while ART2 is left as it is, which is why row 3, moved to
    // ART2 below, is not reported.
    sql("UPDATE ANAMAG SET TIPOARTICOLO = 'F' WHERE CODICE = 'ART1'");
    articolo("TAGLIA", "40", "TIPOARTICOLO", "'F'");
    impostazione("AbilitaSerialiVirtuali", "1");
    // Rows 2 (no serial), 4 (an empty one) and 5 (an extension) are
    // serial-managed and lack one; row 3 is of an article without serials.
    const qint64 n = notaConSeriali({"S1", "", "", ""});
    riga(true, n, 5, "TAGLIA", "Taglia 40", 1, 10);
    sql(QStringLiteral("UPDATE RIGHEDDTCAR SET ESTENSIONECODICE = '40' WHERE CODICEDOCUMENTO = %1 AND NRIGA = 5").arg(n));
    // Row 2 gets a NULL serial and row 4 keeps its empty string: both must count as missing.
    sql(QStringLiteral("UPDATE RIGHEDDTCAR SET SERIALE = NULL WHERE CODICEDOCUMENTO = %1 AND NRIGA = 2").arg(n));
    sql(QStringLiteral("UPDATE RIGHEDDTCAR SET CODICEARTICOLO = 'ART2' WHERE CODICEDOCUMENTO = %1 AND NRIGA = 3").arg(n));
    nuovaVista();
    plat::ScriptedMessages messaggi;
    // 0 is the refusal, against the 2 returned after a Yes. The count of 3 in the text is that of
    // rows 2, 4 and 5.
    EXPECT_EQ(elab().VerificaCaricaAnaSerMag(id(n), true), 0);
    EXPECT_EQ(messaggi.texts(), QStringList{"Sono presenti 3 articoli senza seriale specificato. Impossibile proseguire."
                                            "\rRiga 2: ART1\rRiga 4: ART1\rRiga 5: TAGLIA 40"});

    // Every row with its serial; S1 is present in the register and has not
    // gone out: only its row is named, not the rows of unknown serials.
    sql(QStringLiteral("UPDATE RIGHEDDTCAR SET SERIALE = 'N' || NRIGA WHERE CODICEDOCUMENTO = %1 AND NRIGA > 1").arg(n));
    // S1 is coded after the first check, so the earlier refusal cannot be due to it. The other
    // rows now carry N2 to N5, which the register does not know.
    codificato("S1", 1);
    sql("UPDATE ANASERMAG SET PRESENTE = 1 WHERE CODICEBARCODE = 'S1'");
    nuovaVista();
    messaggi.clear();
    EXPECT_EQ(elab().VerificaCaricaAnaSerMag(id(n), true), 0);
    EXPECT_EQ(messaggi.texts(), QStringList{"Attenzione: nel documento sono presenti dei seriali già codificati ma che non "
                                            "risultano usciti\rRiga 1: ART1 (seriale S1)"});
}

} // namespace
