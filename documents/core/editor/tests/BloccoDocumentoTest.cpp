// The lock of a document in work on a temporary archive: who else is
// refused while it is held, what a refused or failed lock leaves held, and
// the one prepared statement kept from one lock to the next (another
// document, another kind, another attachment).
#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QEventLoop>
#include <QFile>
#include <functional>

#include "documents/core/editor/BloccoDocumento.h"
#include "documents/core/editor/DescrittoreDocumento.h"
#include "framework/context/TabXForm.h"
#include "framework/db/Schema.h"
#include "platform/db/Database.h"
#include "platform/db/IdleEnd.h"
#include "platform/db/Statement.h"
#include "testing/core/AttaccoProva.h"
#include "testing/core/TempDir.h"
#include "testing/documents/ArchivioNote.h"

using namespace warf;

namespace {

TDescrittoreDocumento descrittore(bool carico)
{
    TDescrittoreDocumento d;
    d.TabellaTestata = carico ? QStringLiteral("DDTCAR") : QStringLiteral("DDT");
    d.TabellaRighe = carico ? QStringLiteral("RIGHEDDTCAR") : QStringLiteral("RIGHEDDT");
    d.ColonnaDocumento = QStringLiteral("CODICEDOCUMENTO");
    return d;
}

class BloccoDocumentoTest : public testing_support::ArchivioNote {
protected:
    void SetUp() override
    {
        ArchivioNote::SetUp();
        db = &(*contesto(utente))->IBDatabase1;
        altroDb = &(*contesto(secondoUtente))->IBDatabase1;
        tr = nuova(*db);
        altro = nuova(*altroDb);
    }
    void TearDown() override
    {
        tr.reset();
        altro.reset();
        ArchivioNote::TearDown();
    }
    static std::unique_ptr<plat::Transaction> nuova(plat::Database& d)
    {
        auto t = std::make_unique<plat::Transaction>(&d);
        t->params = QStringList{QStringLiteral("isc_tpb_concurrency"), QStringLiteral("isc_tpb_nowait")};
        return t;
    }
    // A note of the kind with `righe` rows; its ID.
    qint64 notaConRighe(bool carico, int righe, const QString& numero)
    {
        const qint64 id = nota(carico, numero);
        for (int n = 1; n <= righe; ++n) riga(carico, id, n, QStringLiteral("ART1"), QStringLiteral("Riga"), 1, 10);
        return id;
    }
    // Whether the second user's transaction `t` can run `sql` (our text).
    static bool scrive(plat::Transaction& t, const QString& sql)
    {
        try {
            t.restart();
            plat::Statement st(t.database(), &t);
            st.setSql(sql);
            st.execQuery();
            st.close();
            t.rollback();
            return true;
        } catch (const plat::DbError& e) {
            EXPECT_TRUE(e.isLockConflict()) << e.text().toStdString();
            t.forceEnd();
            return false;
        }
    }
    static qint64 corrente(plat::Transaction& t)
    {
        plat::Statement st(t.database(), &t);
        st.setSql(QStringLiteral("SELECT CURRENT_TRANSACTION FROM RDB$DATABASE"));
        st.execQuery();
        return st.field(0).asInt64();
    }
    plat::Database* db = nullptr;
    plat::Database* altroDb = nullptr;
    std::unique_ptr<plat::Transaction> tr, altro;
};

TEST_F(BloccoDocumentoTest, AHeldNoteRefusesTheOtherUserOnItsHeaderAndOnEveryRowUntilLetGo)
{
    const qint64 id = notaConRighe(false, 3, QStringLiteral("1"));
    const qint64 vicina = notaConRighe(false, 2, QStringLiteral("2"));
    TBloccoDocumento blocco;
    const TRisultatoBlocco r = blocco.Blocca(*tr, descrittore(false), QString::number(id));
    ASSERT_TRUE(r.Riuscito()) << r.Errore.toStdString();
    EXPECT_EQ(r.Transazione, corrente(*tr));
    EXPECT_TRUE(blocco.Tenuto(*tr, r));

    struct Caso {
        const char* nome;
        QString sql;
        bool rifiutato;
    };
    const Caso casi[] = {
        {"the header", QStringLiteral("UPDATE DDT SET NOTE = 'x' WHERE ID = %1").arg(id), true},
        {"its first row", QStringLiteral("UPDATE RIGHEDDT SET NOTE = 'x' WHERE CODICEDOCUMENTO = %1 AND NRIGA = 1").arg(id), true},
        {"its last row deleted", QStringLiteral("DELETE FROM RIGHEDDT WHERE CODICEDOCUMENTO = %1 AND NRIGA = 3").arg(id), true},
        {"another note's row", QStringLiteral("UPDATE RIGHEDDT SET NOTE = 'x' WHERE CODICEDOCUMENTO = %1").arg(vicina), false},
    };
    for (const Caso& c : casi) {
        SCOPED_TRACE(c.nome);
        EXPECT_EQ(!scrive(*altro, c.sql), c.rifiutato);
    }
    // The second user's own lock of it is refused as a conflict, naming nobody.
    TBloccoDocumento suo;
    const TRisultatoBlocco rifiuto = suo.Blocca(*altro, descrittore(false), QString::number(id));
    EXPECT_EQ(rifiuto.Esito, TEsitoBlocco::Conflitto);
    EXPECT_TRUE(rifiuto.Errore.isEmpty()) << rifiuto.Errore.toStdString();
    EXPECT_FALSE(suo.Tenuto(*altro, rifiuto));

    // Taking the next note lets this one go, on the same prepared statement.
    ASSERT_TRUE(blocco.Blocca(*tr, descrittore(false), QString::number(vicina)).Riuscito());
    EXPECT_TRUE(scrive(*altro, casi[1].sql));
    EXPECT_FALSE(scrive(*altro, casi[3].sql));
    EXPECT_FALSE(blocco.Tenuto(*tr, r));
}

// An editor's lock transaction ends by itself when idle if it only read:
// the lock, a write, keeps it across the event loop until let go.
TEST_F(BloccoDocumentoTest, TheLockOutlastsTheReturnToTheEventLoop)
{
    const qint64 id = notaConRighe(false, 2, QStringLiteral("1"));
    plat::setEndWhenIdle(*tr);
    TBloccoDocumento blocco;
    const TRisultatoBlocco r = blocco.Blocca(*tr, descrittore(false), QString::number(id));
    ASSERT_TRUE(r.Riuscito()) << r.Errore.toStdString();
    QElapsedTimer t;
    t.start();
    while (t.elapsed() < 250) QCoreApplication::processEvents(QEventLoop::AllEvents, 20);
    EXPECT_TRUE(blocco.Tenuto(*tr, r));
    EXPECT_FALSE(scrive(*altro, QStringLiteral("UPDATE RIGHEDDT SET NOTE = 'x' WHERE CODICEDOCUMENTO = %1").arg(id)));
    EXPECT_FALSE(scrive(*altro, QStringLiteral("UPDATE DDT SET NOTE = 'x' WHERE ID = %1").arg(id)));
}

TEST_F(BloccoDocumentoTest, AHeaderOrASingleRowHeldElsewhereRefusesTheLockAndLeavesNothingHeld)
{
    const qint64 id = notaConRighe(false, 3, QStringLiteral("1"));
    struct Caso {
        const char* nome;
        QString sql;
    };
    const Caso casi[] = {
        {"header", QStringLiteral("UPDATE DDT SET NOTE = 'altrove' WHERE ID = %1").arg(id)},
        {"middle row", QStringLiteral("UPDATE RIGHEDDT SET NOTE = 'altrove' WHERE CODICEDOCUMENTO = %1 AND NRIGA = 2").arg(id)},
        {"last row deleted", QStringLiteral("DELETE FROM RIGHEDDT WHERE CODICEDOCUMENTO = %1 AND NRIGA = 3").arg(id)},
        {"a row added", QStringLiteral("INSERT INTO RIGHEDDT (CODICEDOCUMENTO, NRIGA, CODICEARTICOLO, DESCRIZIONE) "
                                       "VALUES (%1, 4, 'ART1', 'Aggiunta')")
                            .arg(id)},
    };
    for (const Caso& c : casi) {
        SCOPED_TRACE(c.nome);
        altro->restart();
        plat::Statement st(altroDb, altro.get());
        st.setSql(c.sql);
        st.execQuery();
        st.close();
        TBloccoDocumento blocco;
        const TRisultatoBlocco r = blocco.Blocca(*tr, descrittore(false), QString::number(id));
        EXPECT_EQ(r.Esito, TEsitoBlocco::Conflitto) << r.Errore.toStdString();
        EXPECT_EQ(r.Transazione, 0);
        altro->rollback();
        // The refused lock kept no row of the note: the other user writes
        // every one of them.
        EXPECT_TRUE(scrive(*altro, QStringLiteral("UPDATE RIGHEDDT SET NOTE = 'y' WHERE CODICEDOCUMENTO = %1").arg(id)));
        EXPECT_TRUE(scrive(*altro, QStringLiteral("UPDATE DDT SET NOTE = 'y' WHERE ID = %1").arg(id)));
    }
}

TEST_F(BloccoDocumentoTest, OneHolderServesBothKindsANewAttachmentAndRefusesWhatItCannotLock)
{
    const qint64 nota1 = notaConRighe(false, 2, QStringLiteral("1"));
    const qint64 carico = notaConRighe(true, 2, QStringLiteral("1"));
    const qint64 senzaRighe = nota(false, QStringLiteral("3"));
    TBloccoDocumento blocco;
    auto tenuta = [&](bool k, qint64 id) {
        const TRisultatoBlocco r = blocco.Blocca(*tr, descrittore(k), QString::number(id));
        EXPECT_TRUE(r.Riuscito()) << r.Errore.toStdString();
        return r.Riuscito() && r.Transazione == corrente(*tr);
    };
    EXPECT_TRUE(tenuta(false, nota1));
    EXPECT_TRUE(tenuta(true, carico));
    EXPECT_FALSE(scrive(*altro, QStringLiteral("UPDATE RIGHEDDTCAR SET NOTE = 'x' WHERE CODICEDOCUMENTO = %1").arg(carico)));
    EXPECT_TRUE(tenuta(false, senzaRighe));
    // The archive detached and attached again under the holder: its
    // statement is prepared again on the new attachment.
    tr->forceEnd();
    db->disconnect();
    db->connect();
    EXPECT_TRUE(tenuta(false, nota1));
    EXPECT_FALSE(scrive(*altro, QStringLiteral("UPDATE RIGHEDDT SET NOTE = 'x' WHERE CODICEDOCUMENTO = %1").arg(nota1)));

    struct Rifiuto {
        const char* nome;
        TDescrittoreDocumento d;
        QString id;
    };
    TDescrittoreDocumento senzaTabella = descrittore(false);
    senzaTabella.TabellaRighe = QStringLiteral("RIGHENONCE");
    TDescrittoreDocumento nomeStrano = descrittore(false);
    nomeStrano.ColonnaDocumento = QStringLiteral("CODICEDOCUMENTO = 0 OR 1");
    const Rifiuto rifiuti[] = {
        {"an ID that is no number", descrittore(false), QStringLiteral("12a")},
        {"a rows table the archive lacks", senzaTabella, QString::number(nota1)},
        {"a column that is no plain name", nomeStrano, QString::number(nota1)},
    };
    for (const Rifiuto& c : rifiuti) {
        SCOPED_TRACE(c.nome);
        const TRisultatoBlocco r = blocco.Blocca(*tr, c.d, c.id);
        EXPECT_EQ(r.Esito, TEsitoBlocco::Errore);
        EXPECT_FALSE(r.Errore.isEmpty());
        // The lock held before is let go whatever the failure.
        EXPECT_TRUE(scrive(*altro, QStringLiteral("UPDATE RIGHEDDT SET NOTE = 'x' WHERE CODICEDOCUMENTO = %1").arg(nota1)));
    }
    EXPECT_TRUE(tenuta(false, nota1));
}

// The lock is a row, not an open write: while held, the engine's oldest
// snapshot moves on past the lock transaction as others commit. A holder
// whose attachment ends without letting go (a killed process) leaves its
// row behind, and the note is free all the same.
TEST_F(BloccoDocumentoTest, TheLockHoldsBackNoSnapshotAndAHolderGoneLeavesTheNoteFree)
{
    const qint64 id = notaConRighe(false, 2, QStringLiteral("1"));
    const qint64 vicina = notaConRighe(false, 1, QStringLiteral("2"));
    plat::Database morto;
    testing_support::ApriArchivioProva(morto, inst.companyArchive());
    auto suo = nuova(morto);
    TBloccoDocumento blocco;
    const TRisultatoBlocco r = blocco.Blocca(*suo, descrittore(false), QString::number(id));
    ASSERT_TRUE(r.Riuscito()) << r.Errore.toStdString();
    for (int n = 0; n < 5; ++n) sql(QStringLiteral("UPDATE DDT SET NOTE = 'giro %1' WHERE ID = %2").arg(n).arg(vicina));
    EXPECT_GT(val(QStringLiteral("SELECT MON$OLDEST_SNAPSHOT FROM MON$DATABASE")).toLongLong(), r.Transazione);
    const QString riga = QStringLiteral("UPDATE RIGHEDDT SET NOTE = 'x' WHERE CODICEDOCUMENTO = %1").arg(id);
    EXPECT_FALSE(scrive(*altro, riga));
    // A read-committed writer refused once, in the same transaction after
    // the holder's end: it learns the holder is gone.
    plat::Transaction insiste(altroDb);
    insiste.params = {QStringLiteral("isc_tpb_read_committed"), QStringLiteral("isc_tpb_rec_version"), QStringLiteral("isc_tpb_nowait")};
    insiste.start();
    const auto nellaStessa = [&] {
        plat::Statement st(altroDb, &insiste);
        st.setSql(riga);
        st.execQuery();
    };
    EXPECT_THROW(nellaStessa(), plat::DbError);

    morto.disconnect();
    EXPECT_EQ(val(QStringLiteral("SELECT COUNT(*) FROM BLOCCHIDOCUMENTI WHERE IDDOCUMENTO = %1").arg(id)), QStringLiteral("1"));
    EXPECT_NO_THROW(nellaStessa());
    insiste.rollback();
    EXPECT_TRUE(scrive(*altro, riga));
    TBloccoDocumento mio;
    EXPECT_TRUE(mio.Blocca(*tr, descrittore(false), QString::number(id)).Riuscito());
    EXPECT_FALSE(scrive(*altro, riga));
}

// Every transaction but the lock's is refused: one whose snapshot is older
// than the lock, and another window's on the holder's own attachment.
TEST_F(BloccoDocumentoTest, AnOlderSnapshotAndAnotherWindowOfTheSameUserAreRefusedToo)
{
    const qint64 id = notaConRighe(false, 2, QStringLiteral("1"));
    altro->start();
    EXPECT_GT(corrente(*altro), 0);  // its snapshot taken
    TBloccoDocumento blocco;
    ASSERT_TRUE(blocco.Blocca(*tr, descrittore(false), QString::number(id)).Riuscito());
    try {
        plat::Statement st(altroDb, altro.get());
        st.setSql(QStringLiteral("UPDATE RIGHEDDT SET NOTE = 'vecchia' WHERE CODICEDOCUMENTO = %1").arg(id));
        st.execQuery();
        ADD_FAILURE() << "a snapshot older than the lock wrote its rows";
    } catch (const plat::DbError& e) {
        EXPECT_TRUE(e.isLockConflict()) << e.text().toStdString();
    }
    altro->forceEnd();

    auto finestra = nuova(*db);
    TBloccoDocumento seconda;
    EXPECT_EQ(seconda.Blocca(*finestra, descrittore(false), QString::number(id)).Esito, TEsitoBlocco::Conflitto);
    EXPECT_FALSE(scrive(*finestra, QStringLiteral("UPDATE DDT SET NOTE = 'x' WHERE ID = %1").arg(id)));
    // The first window lets go: the second takes it.
    tr->restart();
    EXPECT_TRUE(seconda.Blocca(*finestra, descrittore(false), QString::number(id)).Riuscito());
    // The first window's own lock, let go, no longer names the row: taking
    // the note again it meets the second's, still held, and is refused; once
    // the second lets go, it takes the note again, and again after letting
    // it go itself, each time refusing the other user.
    const QString riga = QStringLiteral("UPDATE RIGHEDDT SET NOTE = 'x' WHERE CODICEDOCUMENTO = %1").arg(id);
    EXPECT_EQ(blocco.Blocca(*tr, descrittore(false), QString::number(id)).Esito, TEsitoBlocco::Conflitto);
    EXPECT_FALSE(scrive(*altro, riga));
    finestra->restart();
    for (int volta = 0; volta < 2; ++volta) {
        SCOPED_TRACE(volta);
        const TRisultatoBlocco r = blocco.Blocca(*tr, descrittore(false), QString::number(id));
        ASSERT_TRUE(r.Riuscito()) << r.Errore.toStdString();
        EXPECT_EQ(r.Transazione, corrente(*tr));
        EXPECT_FALSE(scrive(*altro, riga));
        EXPECT_EQ(seconda.Blocca(*finestra, descrittore(false), QString::number(id)).Esito, TEsitoBlocco::Conflitto);
    }
}

// A writer that found a note free and then committed or rolled back
// retaining goes on in a new transaction whose earlier writes no longer
// stand in a locker's way: a lock taken in between refuses its next write
// of the same note, header or rows.
TEST_F(BloccoDocumentoTest, AWriterGoingOnAfterARetainingEndIsRefusedOnANoteHeldMeanwhile)
{
    const qint64 id = notaConRighe(false, 2, QStringLiteral("1"));
    const QString intestazione = QStringLiteral("UPDATE DDT SET NOTE = 'x' WHERE ID = %1").arg(id);
    const QString righe = QStringLiteral("UPDATE RIGHEDDT SET NOTE = 'x' WHERE CODICEDOCUMENTO = %1").arg(id);
    struct Caso {
        const char* nome;
        void (plat::Transaction::*fine)();
        QString dopo;
    };
    for (const Caso& c : {Caso{"committed retaining, then the header", &plat::Transaction::commitRetaining, intestazione},
                          Caso{"committed retaining, then the rows", &plat::Transaction::commitRetaining, righe},
                          Caso{"rolled back retaining, then the header", &plat::Transaction::rollbackRetaining, intestazione}}) {
        SCOPED_TRACE(c.nome);
        altro->restart();
        plat::Statement st(altroDb, altro.get());
        st.setSql(intestazione);
        st.execQuery();
        st.close();
        ((*altro).*c.fine)();
        TBloccoDocumento blocco;
        ASSERT_TRUE(blocco.Blocca(*tr, descrittore(false), QString::number(id)).Riuscito());
        try {
            st.setSql(c.dopo);
            st.execQuery();
            ADD_FAILURE() << "a held note written";
        } catch (const plat::DbError& e) {
            EXPECT_TRUE(e.isLockConflict()) << e.text().toStdString();
        }
        altro->forceEnd();
        tr->restart();
    }
}

// Through a server, as the users of one archive share it: the holder's
// lock transaction is seen alive from another attachment, and gone once
// the holder's attachment ends.
TEST(BloccoDocumentoServer, AnotherAttachmentIsRefusedUntilTheHoldersOneEnds)
{
    const QString server = qEnvironmentVariable("WARF_FBSERVER_DIR");
    if (server.isEmpty()) GTEST_SKIP() << "no test server (WARF_FBSERVER_DIR not set)";
    const auto leggi = [](const QString& file) {
        QFile f(file);
        return f.open(QIODevice::ReadOnly) ? QString::fromUtf8(f.readAll()).trimmed() : QString();
    };
    testing_support::TempFolder cartella;
    QFile::setPermissions(cartella.path(), QFile::permissions(cartella.path()) | QFileDevice::WriteOther |
                                               QFileDevice::ExeOther | QFileDevice::ReadOther);
    const QString nome = QStringLiteral("127.0.0.1/") + leggi(server + QStringLiteral("/port")) + QLatin1Char(':') +
                         cartella.file(QStringLiteral("blocco.fdb"));
    const QStringList accesso{QStringLiteral("user_name=SYSDBA"),
                              QStringLiteral("password=") + leggi(server + QStringLiteral("/sysdba.password"))};
    auto attacca = [&](plat::Database& d, bool crea) {
        d.databaseName = nome;
        d.params = accesso;
        if (crea) d.create();
        else d.connect();
    };
    plat::Database suo, mio;
    attacca(suo, true);
    Schema s;
    s.table(QStringLiteral("DDT")).columns = {{QStringLiteral("ID"), QStringLiteral("INTEGER"), true, {}},
                                              {QStringLiteral("NOTE"), QStringLiteral("VARCHAR(20)"), false, {}}};
    s.table(QStringLiteral("DDT")).primaryKey = {QStringLiteral("ID")};
    s.table(QStringLiteral("RIGHEDDT")).columns = {{QStringLiteral("CODICEDOCUMENTO"), QStringLiteral("INTEGER"), false, {}},
                                                   {QStringLiteral("NOTE"), QStringLiteral("VARCHAR(20)"), false, {}}};
    DichiaraBloccoDocumenti(s);
    applySchema(suo, s);
    attacca(mio, false);
    const auto esegui = [](plat::Database& d, const QString& sql) {
        plat::Transaction t(&d);
        t.start();
        try {
            plat::Statement st(&d, &t);
            st.setSql(sql);
            st.execQuery();
            st.close();
            t.commit();
            return true;
        } catch (const plat::DbError& e) {
            EXPECT_TRUE(e.isLockConflict()) << e.text().toStdString();
            t.forceEnd();
            return false;
        }
    };
    ASSERT_TRUE(esegui(mio, QStringLiteral("INSERT INTO DDT (ID) VALUES (1)")));
    ASSERT_TRUE(esegui(mio, QStringLiteral("INSERT INTO RIGHEDDT (CODICEDOCUMENTO) VALUES (1)")));

    plat::Transaction tiene(&suo);
    TBloccoDocumento blocco;
    ASSERT_TRUE(blocco.Blocca(tiene, descrittore(false), QStringLiteral("1")).Riuscito());
    const QString riga = QStringLiteral("UPDATE RIGHEDDT SET NOTE = 'x' WHERE CODICEDOCUMENTO = 1");
    EXPECT_FALSE(esegui(mio, riga));
    plat::Transaction vuole(&mio);
    TBloccoDocumento secondo;
    EXPECT_EQ(secondo.Blocca(vuole, descrittore(false), QStringLiteral("1")).Esito, TEsitoBlocco::Conflitto);

    suo.disconnect();
    EXPECT_TRUE(esegui(mio, riga));
    EXPECT_TRUE(secondo.Blocca(vuole, descrittore(false), QStringLiteral("1")).Riuscito());
    vuole.forceEnd();
}

} // namespace
