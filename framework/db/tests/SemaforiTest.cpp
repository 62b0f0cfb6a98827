/*
 * Checks row locks and named semaphores on temporary Firebird archives, with one archive or more
 * made afresh in each test. Rivalry for a row comes from a second attachment opened by
 * attachAgain, or from a second object on the same attachment. The outcome of an attempt is read
 * in three places: the return value of Occupa, the id kept by the object, and the rows of
 * SEMAFORI_LOG, which logRows turns into one comparable text. CreaTabelle has to run before Occupa
 * can succeed. Everything runs in one thread, so a lock that waited for its holder would never
 * return.
 */
#include <gtest/gtest.h>

#include "framework/db/tests/PrintQt.h"

#include <QElapsedTimer>
#include <QFile>
#include <cstdio>

#include "framework/db/Semafori.h"
#include "framework/db/StrutturaDB.h"
#include "platform/db/Statement.h"
#include "testing/core/TempArchive.h"

using testing_support::TempArchive;

namespace {

// The inner ORDER BY ID puts the attempts in the order they were made. A row with a null operator,
// name, detail or flag would turn the whole concatenation null and drop out of LIST, so it would
// show up as a missing entry in the comparison. So would a row without DATAORA.
QString logRows(TempArchive& a)
{
    // One entry per attempt with its time: operator, name, detail, busy
    // flag, released (L) or not (-).
    return a.scalar(QStringLiteral(
        "SELECT LIST(R, ' | ') FROM (SELECT OPERATORE || ',' || SITUAZIONE || ',' || DETTAGLIOSITUAZIONE || ',' || "
        "SITUAZIONEOCCUPATA || ',' || IIF(DATAORALIBERAZIONE IS NULL, '-', 'L') AS R "
        "FROM SEMAFORI_LOG WHERE DATAORA IS NOT NULL ORDER BY ID)"));
}

} // namespace

// Blocca answers with a code: 2 when the row is now held, 1 when the lock is refused or the
// statement fails, 0 when no row has the key. The test meets each of them on a table with a
// two-column key.
TEST(TDBRecordLocker, LocksByKeyWithoutWaiting)
{
    TempArchive a;
    a.exec(QStringLiteral("CREATE TABLE RIGHE (DOC INTEGER NOT NULL, NRIGA INTEGER NOT NULL, Q INTEGER, "
                          "PRIMARY KEY (DOC, NRIGA))"));
    a.exec(QStringLiteral("INSERT INTO RIGHE VALUES (1, 1, 0)"));
    a.exec(QStringLiteral("INSERT INTO RIGHE VALUES (1, 2, 0)"));

    // NuovaTransazioneNoWait hands back a transaction that is not started, and nothing here starts
    // it: that happens on the way through Blocca.
    std::unique_ptr<plat::Transaction> tr = NuovaTransazioneNoWait(a.db());
    TDBRecordLocker locker;
    locker.Tabella = QStringLiteral("RIGHE");
    locker.Chiavi = QStringList{QStringLiteral("DOC"), QStringLiteral("NRIGA")};
    locker.ImpostaTransazione(tr.get());
    EXPECT_EQ(locker.Database, &a.db()) << "the database follows the transaction";
    // Setting each key column to itself makes the engine lock the row while its values stay as
    // they were. The names in Chiavi fill both the SET list and the WHERE conditions, in their
    // order.
    EXPECT_EQ(locker.TestoIstruzione(),
              QStringLiteral("UPDATE RIGHE SET\nDOC=DOC\n,\nNRIGA=NRIGA\nWHERE\nDOC=:DOC\nAND\nNRIGA=:NRIGA"));

    locker.Parametro(QStringLiteral("DOC")) = 1;
    locker.Parametro(QStringLiteral("nriga")) = 3;
    EXPECT_EQ(locker.Blocca(), 0) << "both conditions hold: no row has (1, 3)";
    locker.Parametro(QStringLiteral("NRIGA")) = 2;
    EXPECT_EQ(locker.Blocca(), 2);

    auto other = a.attachAgain();
    std::unique_ptr<plat::Transaction> otherTr = NuovaTransazioneNoWait(*other);
    TDBRecordLocker second;
    second.Tabella = QStringLiteral("RIGHE");
    second.Chiavi = locker.Chiavi;
    second.ImpostaTransazione(otherTr.get());
    second.Parametro(QStringLiteral("DOC")) = 1;
    second.Parametro(QStringLiteral("NRIGA")) = 2;
    // The holder's transaction ends further down in this same thread, so a waiting update would
    // hang here. The limit of 3000 ms only leaves room for a slow machine.
    QElapsedTimer t;
    t.start();
    EXPECT_EQ(second.Blocca(), 1);
    EXPECT_LT(t.elapsed(), 3000) << "a held row is refused at once";
    second.Parametro(QStringLiteral("NRIGA")) = 1;
    EXPECT_EQ(second.Blocca(), 2) << "another row of the same table is free";

    // After both rollbacks nothing is held, and the next Blocca on (1, 2) gets 2 where it got 1
    // before. It is also the first use of otherTr after its end, again without an explicit start.
    tr->rollback();  // the lock ends with its transaction
    otherTr->rollback();
    second.Parametro(QStringLiteral("NRIGA")) = 2;
    EXPECT_EQ(second.Blocca(), 2);
    otherTr->rollback();

    // A table name carrying more SQL and a table that does not exist both come back as 1. No
    // exception leaves Blocca, so a caller has only the code to look at.
    TDBRecordLocker bad;
    bad.ImpostaTransazione(otherTr.get());
    bad.Tabella = QStringLiteral("RIGHE WHERE 1=1 --");
    bad.Chiavi = QStringList{QStringLiteral("DOC")};
    EXPECT_EQ(bad.Blocca(), 1);
    bad.Tabella = QStringLiteral("NONCE");
    EXPECT_EQ(bad.Blocca(), 1);
    TDBRecordLocker none;
    EXPECT_EQ(none.Blocca(), 1) << "no transaction";
}

// Reads the new tables back through the catalogue functions, so the expected texts are column
// definitions as DefinizioneSQLCampo writes them. The column order counts as well.
TEST(TSemaforiSituazioni, CreatesItsTablesWhenMissing)
{
    TempArchive a;
    TSemaforiSituazioni s(nullptr, &a.db(), 3);
    // Starts with a text in it, to show that a successful call empties the message.
    QString msg = QStringLiteral("old");
    ASSERT_TRUE(s.CreaTabelle(msg)) << msg.toStdString();
    EXPECT_TRUE(msg.isEmpty());
    EXPECT_TRUE(EsisteGeneratore(QStringLiteral("ID_SEMAFORI_LOG_COUNTER"), a.db()));
    std::unique_ptr<TIBTableDef> sem = CaricaDefinizioneTabella(a.db(), QStringLiteral("SEMAFORI_SITUAZIONI"));
    ASSERT_NE(sem, nullptr);
    QString def;
    DefinizioneSQLCampo(*sem->Campi[0], def);
    EXPECT_EQ(def, QStringLiteral("NOMESITUAZIONE VARCHAR(30)"));
    EXPECT_EQ(sem->Chiavi.Count(), 1);
    QStringList cols;
    std::unique_ptr<TIBTableDef> log = CaricaDefinizioneTabella(a.db(), QStringLiteral("SEMAFORI_LOG"));
    ASSERT_NE(log, nullptr);
    // DefinizioneSQLCampo replaces the content of def at each call, so one variable serves for all
    // the columns.
    for (int i = 0; i < log->Campi.Count(); ++i) {
        DefinizioneSQLCampo(*log->Campi[i], def);
        cols << def;
    }
    EXPECT_EQ(cols, (QStringList{QStringLiteral("ID INTEGER"), QStringLiteral("DATAORA TIMESTAMP"),
                                 QStringLiteral("OPERATORE SMALLINT"), QStringLiteral("SITUAZIONE VARCHAR(30)"),
                                 QStringLiteral("DETTAGLIOSITUAZIONE VARCHAR(30)"),
                                 QStringLiteral("SITUAZIONEOCCUPATA SMALLINT"),
                                 QStringLiteral("DATAORALIBERAZIONE TIMESTAMP")}));
    // System names are padded with blanks, hence the TRIM. The inner ORDER BY fixes the order in
    // which LIST joins the two names, with its default comma between them.
    EXPECT_EQ(a.scalar(QStringLiteral("SELECT LIST(TRIM(RDB$CONSTRAINT_NAME)) FROM (SELECT RDB$CONSTRAINT_NAME FROM "
                                      "RDB$RELATION_CONSTRAINTS WHERE RDB$CONSTRAINT_TYPE = 'PRIMARY KEY' AND "
                                      "RDB$RELATION_NAME STARTING 'SEMAFORI' ORDER BY 1)")),
              QStringLiteral("SEMAFORI_LOG_PK,SEMAFORI_SITUAZIONI_PK"));
    // With both tables and the generator already there, a second call still succeeds.
    EXPECT_TRUE(s.CreaTabelle(msg));
}

TEST(TSemaforiSituazioni, AFailedCreationNamesTheTableAndKeepsWhatWasDone)
{
    TempArchive a;
    // A procedure of the log table's name is no relation, so the table is
    // missing, but the engine refuses to create it.
    a.exec(QStringLiteral("CREATE PROCEDURE SEMAFORI_LOG AS BEGIN END"));
    // The three checks at the end show the order of the work: SEMAFORI_SITUAZIONI is made first
    // and stays after the failure, then SEMAFORI_LOG fails, and the generator is not reached.
    TSemaforiSituazioni s(nullptr, &a.db(), 1);
    QString msg;
    EXPECT_FALSE(s.CreaTabelle(msg));
    EXPECT_TRUE(msg.startsWith(QStringLiteral("Fallita creazione tabella SEMAFORI_LOG\r"))) << msg.toStdString();
    EXPECT_GT(msg.size(), QStringLiteral("Fallita creazione tabella SEMAFORI_LOG\r").size()) << "with the engine's text";
    EXPECT_TRUE(EsisteTabella(QStringLiteral("SEMAFORI_SITUAZIONI"), a.db()));
    EXPECT_FALSE(EsisteGeneratore(QStringLiteral("ID_SEMAFORI_LOG_COUNTER"), a.db()));
}

// Three objects compete for one name: 7 and 9 on the same attachment, 8 on another. The last
// argument of the constructor is the operator written in the log.
TEST(TSemaforiSituazioni, SecondHolderIsRefusedAtOnceAndEveryAttemptIsLogged)
{
    TempArchive a;
    QString msg;
    {
        TSemaforiSituazioni setup(nullptr, &a.db(), 0);
        ASSERT_TRUE(setup.CreaTabelle(msg));
    }
    auto other = a.attachAgain();
    TSemaforiSituazioni first(nullptr, &a.db(), 7);
    TSemaforiSituazioni second(nullptr, other.get(), 8);
    TSemaforiSituazioni sameClient(nullptr, &a.db(), 9);

    EXPECT_EQ(first.IdLog(), 0);
    ASSERT_TRUE(first.Occupa(QStringLiteral("MAG"), QStringLiteral("SIMULARAPIDOSIMULA")));
    EXPECT_TRUE(first.Occupato());
    EXPECT_GT(first.IdLog(), 0);
    EXPECT_EQ(a.scalar(QStringLiteral("SELECT COUNT(*) FROM SEMAFORI_SITUAZIONI WHERE NOMESITUAZIONE = 'MAG'")),
              QStringLiteral("1")) << "the first use of a name adds its row";

    QElapsedTimer t;
    t.start();
    EXPECT_FALSE(second.Occupa(QStringLiteral("MAG"), QStringLiteral("SIMULARAPIDOIMPEGNA")));
    EXPECT_LT(t.elapsed(), 3000);
    EXPECT_FALSE(second.Occupato());
    EXPECT_EQ(second.IdLog(), 0) << "a refusal keeps no id";
    // Sharing the holder's attachment gives no right to its semaphore: the refusal is the same as
    // for the other attachment.
    EXPECT_FALSE(sameClient.Occupa(QStringLiteral("MAG"), QStringLiteral("X")));
    EXPECT_TRUE(second.Occupa(QStringLiteral("QUERY_SUCC_0008"), QStringLiteral("QUERY_SUCC_0008")))
        << "another name is free";

    // Four attempts give four rows, refusals included. Only the flag tells them apart at this
    // point: 0 for the two that were taken, 1 for the two refused, and '-' for all because nothing
    // has been released yet.
    EXPECT_EQ(logRows(a), QStringLiteral("7,MAG,SIMULARAPIDOSIMULA,0,- | 8,MAG,SIMULARAPIDOIMPEGNA,1,- | "
                                         "9,MAG,X,1,- | 8,QUERY_SUCC_0008,QUERY_SUCC_0008,0,-"));

    // The id outlives the release, so it can still be used below to find the row that Libera
    // stamped.
    const qint64 firstId = first.IdLog();
    first.Libera();
    EXPECT_FALSE(first.Occupato());
    EXPECT_EQ(first.IdLog(), firstId);
    // A null release time makes the comparison unknown and IIF answers 'no', so this also fails
    // when the stamp is missing.
    EXPECT_EQ(a.scalar(QStringLiteral("SELECT IIF(DATAORALIBERAZIONE >= DATAORA, 'ok', 'no') FROM SEMAFORI_LOG WHERE ID = ") +
                       QString::number(firstId)),
              QStringLiteral("ok"));
    EXPECT_EQ(a.scalar(QStringLiteral("SELECT COUNT(*) FROM SEMAFORI_LOG WHERE DATAORALIBERAZIONE IS NOT NULL")),
              QStringLiteral("1")) << "only the released attempt is stamped";

    // Released: the other client takes it; a refused attempt leaves the
    // last id in place.
    EXPECT_TRUE(sameClient.Occupa(QStringLiteral("MAG"), QStringLiteral("Y")));
    // The id stays at firstId because this object had a successful attempt before. The refused
    // object above had none, which is why its id was 0.
    EXPECT_FALSE(first.Occupa(QStringLiteral("MAG"), QStringLiteral("Z")));
    EXPECT_EQ(first.IdLog(), firstId);
}

// Follows one holder through taking its own name twice, releasing twice and being destroyed. The
// second attachment is opened outside the inner block so that it outlives the rival that uses it.
TEST(TSemaforiSituazioni, TakingAgainReleasingAndDestroying)
{
    TempArchive a;
    QString msg;
    auto other = a.attachAgain();
    {
        TSemaforiSituazioni s(nullptr, &a.db(), 1);
        ASSERT_TRUE(s.CreaTabelle(msg));
        s.Libera();  // nothing held, nothing written
        EXPECT_EQ(a.scalar(QStringLiteral("SELECT COUNT(*) FROM SEMAFORI_LOG")), QStringLiteral("0"));

        ASSERT_TRUE(s.Occupa(QStringLiteral("MAG"), QStringLiteral("A")));
        const qint64 firstId = s.IdLog();
        // The first row gets its release time and a new row is written for B, so one object never
        // has two open rows for the semaphore.
        ASSERT_TRUE(s.Occupa(QStringLiteral("MAG"), QStringLiteral("B"))) << "its own semaphore is released and taken again";
        EXPECT_NE(s.IdLog(), firstId);
        EXPECT_EQ(logRows(a), QStringLiteral("1,MAG,A,0,L | 1,MAG,B,0,-"));

        // Declared after s, so it is destroyed before it at the end of the block. By then rival
        // holds MAG with detail D, and s holds nothing.
        TSemaforiSituazioni rival(nullptr, other.get(), 2);
        EXPECT_FALSE(rival.Occupa(QStringLiteral("MAG"), QStringLiteral("C")));
        s.Libera();
        s.Libera();  // the same row is stamped again
        // Rows A and B carry a release time, the second one stamped twice without adding a row.
        // Only the refused C is left without one.
        EXPECT_EQ(a.scalar(QStringLiteral("SELECT COUNT(*) FROM SEMAFORI_LOG WHERE DATAORALIBERAZIONE IS NULL")),
                  QStringLiteral("1")) << "only the refused attempt has no release time";
        ASSERT_TRUE(rival.Occupa(QStringLiteral("MAG"), QStringLiteral("D")));
        EXPECT_FALSE(s.Occupa(QStringLiteral("MAG"), QStringLiteral("E")));
    }  // destroying the holder ends its transaction
    TSemaforiSituazioni after(nullptr, &a.db(), 3);
    // Succeeds only if the destructor of rival has let go of MAG, as nobody called Libera for D.
    EXPECT_TRUE(after.Occupa(QStringLiteral("MAG"), QStringLiteral("F")));
    EXPECT_EQ(a.scalar(QStringLiteral("SELECT IIF(DATAORALIBERAZIONE IS NULL, '-', 'L') FROM SEMAFORI_LOG "
                                      "WHERE DETTAGLIOSITUAZIONE = 'D'")),
              QStringLiteral("L")) << "a holder destroyed while holding stamps its release";
}

// The holder keeps its log statements from one use to the next: on a new
// attachment of its archive they are prepared again, and a log table that
// went missing refuses the attempt without losing the holder.
TEST(TSemaforiSituazioni, TheLogIsWrittenAcrossANewAttachmentAndAfterAFailedLine)
{
    TempArchive a;
    QString msg;
    TSemaforiSituazioni s(nullptr, &a.db(), 1);
    ASSERT_TRUE(s.CreaTabelle(msg));
    ASSERT_TRUE(s.Occupa(QStringLiteral("MAG"), QStringLiteral("A")));
    const qint64 primo = s.IdLog();
    s.Libera();
    // Closing the attachment invalidates the statements prepared on it. The same object s is used
    // again after the reconnection, without being told of it.
    a.db().disconnect();
    a.db().connect();
    ASSERT_TRUE(s.Occupa(QStringLiteral("MAG"), QStringLiteral("B")));
    EXPECT_GT(s.IdLog(), primo);
    s.Libera();
    EXPECT_EQ(logRows(a), QStringLiteral("1,MAG,A,0,L | 1,MAG,B,0,L"));

    // A line that cannot be written: the semaphore is still taken and let
    // go, with no log id; the next line is written again.
    a.db().disconnect();
    a.db().connect();
    // The ids are positive, so the constraint turns away every new line. Rows already stored do
    // not hinder it, since the engine applies a CHECK only to rows written from then on.
    a.exec(QStringLiteral("ALTER TABLE SEMAFORI_LOG ADD CONSTRAINT SEMAFORI_LOG_NESSUNA CHECK (ID < 0)"));
    ASSERT_TRUE(s.Occupa(QStringLiteral("MAG"), QStringLiteral("C")));
    // The id goes to 0 instead of keeping that of B: the semaphore is held, but there is no row to
    // point to, and the Libera that follows has nothing to stamp.
    EXPECT_EQ(s.IdLog(), 0);
    s.Libera();
    a.db().disconnect();
    a.db().connect();
    a.exec(QStringLiteral("ALTER TABLE SEMAFORI_LOG DROP CONSTRAINT SEMAFORI_LOG_NESSUNA"));
    ASSERT_TRUE(s.Occupa(QStringLiteral("MAG"), QStringLiteral("D")));
    EXPECT_GT(s.IdLog(), primo);
    s.Libera();
    // C is missing from the text although its semaphore was taken and released; D shows that the
    // log works again.
    EXPECT_EQ(logRows(a), QStringLiteral("1,MAG,A,0,L | 1,MAG,B,0,L | 1,MAG,D,0,L"));
}

// A missing table shows as a plain refusal, not as an exception, and Libera on an object that
// never held anything must not raise either.
TEST(TSemaforiSituazioni, WithoutTablesEveryAttemptIsRefused)
{
    TempArchive a;
    TSemaforiSituazioni s(nullptr, &a.db(), 1);
    EXPECT_FALSE(s.Occupa(QStringLiteral("MAG"), QStringLiteral("A")));
    EXPECT_FALSE(s.Occupato());
    s.Libera();
}

// The mark that AccertatoSuArchivio reads must belong to the file and not merely to its path. If
// it held for the path alone, CreaTabelle could skip its work on a replaced archive and Occupa
// would then be refused.
TEST(TSemaforiSituazioni, TheTablesAreMadeSureOfOncePerArchiveFileAndAgainForAFilePutInItsPlace)
{
    TempArchive a;
    TempArchive vuoto(QStringLiteral("vuoto.fdb"));
    QString msg;
    {
        TSemaforiSituazioni s(nullptr, &a.db(), 1);
        ASSERT_TRUE(s.CreaTabelle(msg)) << msg.toStdString();
    }
    EXPECT_TRUE(AccertatoSuArchivio(a.db(), QStringLiteral("SEMAFORI")));
    // An archive without the tables restored under the same name.
    a.db().disconnect();
    // Both archives are closed before their files are touched, so that the copy is complete and no
    // attachment still works on the file being replaced.
    vuoto.db().disconnect();
    const QString copia = a.path() + QStringLiteral(".nuovo");
    ASSERT_TRUE(QFile::copy(vuoto.path(), copia));
    // The copy goes beside the archive first because QFile::copy does not overwrite an existing
    // file. The C rename then puts it over the old one in a single step, within the same
    // directory.
    ASSERT_EQ(::rename(QFile::encodeName(copia).constData(), QFile::encodeName(a.path()).constData()), 0);
    a.db().connect();
    // Same path and same Database object as before, yet the answer has turned to false because the
    // file is another one.
    EXPECT_FALSE(AccertatoSuArchivio(a.db(), QStringLiteral("SEMAFORI")));
    TSemaforiSituazioni s(nullptr, &a.db(), 1);
    ASSERT_TRUE(s.CreaTabelle(msg)) << msg.toStdString();
    EXPECT_TRUE(EsisteTabella(QStringLiteral("SEMAFORI_LOG"), a.db()));
    EXPECT_TRUE(s.Occupa(QStringLiteral("NUMDOC_PROVA"), QStringLiteral("PROVA")));
}
