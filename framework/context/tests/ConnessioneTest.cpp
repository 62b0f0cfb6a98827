/*
 * Opens archives through dati.ini in temporary folders and checks which paths were tried, in which
 * order, and what the user was told. Most tests write a dati.ini, call ApriDatabaseDaIni and then
 * read UltimiTentativiConnessione, which tells of the latest opening and so must be read before
 * the next one. ScriptedMessages collects the message texts and has to exist before the call that
 * may show one. The last tests use the opened archive itself, for generated statements and for a
 * second attachment.
 */
#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QLineEdit>

#include "framework/context/TabXForm.h"
#include "framework/db/Connessione.h"
#include "platform/db/Database.h"
#include "platform/db/Statement.h"
#include "platform/ini/IniFile.h"
#include "platform/siblings/SiblingLibrary.h"
#include "platform/ui/Form.h"
#include "platform/ui/Messages.h"
#include "testing/core/TempDir.h"

using namespace warf;

namespace {
// A server address that refuses at once, without any name lookup.
const QString kServerChiuso = QStringLiteral("127.0.0.1/1");

// Splits each line at its first equals sign: "Nome Server=SRV" stores SRV under the key "Nome
// Server", and further equals signs stay in the value. The folder must end with a slash, since the
// file name is appended as it is.
void scriviDati(const QString& cartella, const QStringList& righe)
{
    plat::IniFile ini(cartella + QStringLiteral("dati.ini"));
    for (const QString& r : righe) ini.writeString(QStringLiteral("CONFIG"), r.section(QLatin1Char('='), 0, 0), r.section(QLatin1Char('='), 1));
}
} // namespace

// The empty file name stands for archivio.fdb. The server address refuses, so the opening goes on
// to the folder and creates the archive there, with one message.
TEST(Connessione, ServerAndAliasFirstThenTheFolder)
{
    testing_support::TempFolder dir;
    const QString cartella = dir.path() + QLatin1Char('/');
    scriviDati(cartella, {QStringLiteral("Nome Server=") + kServerChiuso, QStringLiteral("Alias=DITTA1")});
    plat::Database db;
    plat::ScriptedMessages msgs;
    ASSERT_TRUE(ApriDatabaseDaIni(db, cartella, QString()));
    EXPECT_EQ(UltimiTentativiConnessione(),
              (QStringList{kServerChiuso + QStringLiteral(":DITTA1"), cartella + QStringLiteral("archivio.fdb")}));
    EXPECT_EQ(msgs.texts(), QStringList{QStringLiteral("Effettuata creazione data base")});
    EXPECT_TRUE(db.connected());
    // Detached first, so that the next opening really has to attach again to the file now on disk.
    db.disconnect();
    // Attaching again creates nothing and says nothing.
    msgs.clear();
    ASSERT_TRUE(ApriDatabaseDaIni(db, cartella, QStringLiteral("archivio.fdb")));
    EXPECT_TRUE(msgs.texts().isEmpty());
}

// Without an Alias the path is put together from server, PercorsoDatabase and the default file
// name, with the backslashes turned into slashes. The expected list has one entry: the local
// folder is not tried after the share.
TEST(Connessione, PercorsoDatabaseNamesTheServerShare)
{
    testing_support::TempFolder dir;
    const QString cartella = dir.path() + QLatin1Char('/');
    scriviDati(cartella, {QStringLiteral("Nome Server=SRV"), QStringLiteral("PercorsoDatabase=ARCHIVI\\DITTA1")});
    plat::Database db;
    plat::ScriptedMessages msgs;
    EXPECT_FALSE(ApriDatabaseDaIni(db, cartella, QString()));
    EXPECT_EQ(UltimiTentativiConnessione(), QStringList{QStringLiteral("//SRV/ARCHIVI/DITTA1/archivio.fdb")});
}

TEST(Connessione, SharePaths)
{
    struct Caso { QString cartella, nelServer, risultato; bool conNome, rinuncia; };
    const Caso casi[] = {
        {QStringLiteral("\\\\SRV\\D\\ARCHIVI\\"), QString(), QStringLiteral("SRV:D:\\ARCHIVI\\"), false, false},
        {QStringLiteral("//SRV/D/ARCHIVI/"), QString(), QStringLiteral("SRV:D:/ARCHIVI/"), false, false},
        {QStringLiteral("\\\\SRV\\DATI\\DITTA\\"), QStringLiteral("C:\\ARCHIVI\\"), QStringLiteral("SRV:C:\\ARCHIVI\\"), true, false},
        {QStringLiteral("\\\\SRV\\DATI\\DITTA\\"), QString(), QString(), true, true},
    };
    for (const Caso& c : casi) {
        plat::ScriptedMessages msgs;
        QString r;
        bool conNome = false;
        EXPECT_EQ(NormalizzaPercorsoRete(c.cartella, c.nelServer, r, conNome), c.rinuncia) << c.cartella.toStdString();
        EXPECT_EQ(conNome, c.conNome) << c.cartella.toStdString();
        // The result is compared only when there is one; conNome is set in the case that gives up
        // too.
        if (!c.rinuncia) EXPECT_EQ(r, c.risultato);
        EXPECT_EQ(msgs.shown().size(), c.rinuncia ? 1u : 0u);
    }
}

// The share is turned down before anything is tried, so the list of attempts has to be empty and
// not merely without success.
TEST(Connessione, NamedShareWithoutServerPathIsGivenUpWithoutAttempts)
{
    plat::Database db;
    plat::ScriptedMessages msgs;
    EXPECT_FALSE(ApriDatabaseDaIni(db, QStringLiteral("\\\\SRV\\DATI\\"), QString()));
    EXPECT_TRUE(UltimiTentativiConnessione().isEmpty());
    ASSERT_EQ(msgs.shown().size(), 1u);
    EXPECT_TRUE(msgs.texts()[0].contains(QStringLiteral("condiviso in rete con un nome - DATI - e non con la lettera")));
}

// The folder "sotto" is never made, so the local creation fails. The second attempt puts the
// server and a colon before the same path; the letter E changes nothing there, because the path
// has no drive letter to replace.
TEST(Connessione, FailedLocalFolderAsksTheServerFromDatiIni)
{
    testing_support::TempFolder dir;
    // A folder that exists (for dati.ini) but where no archive can be made.
    const QString cartella = dir.path() + QStringLiteral("/solalettura/");
    QDir().mkpath(cartella);
    scriviDati(cartella, {QStringLiteral("Nome Server=") + kServerChiuso, QStringLiteral("Lettera Disco Server=E")});
    plat::Database db;
    plat::ScriptedMessages msgs;
    EXPECT_FALSE(ApriDatabaseDaIni(db, cartella, QStringLiteral("sotto/archivio.fdb")));
    EXPECT_EQ(UltimiTentativiConnessione(),
              (QStringList{cartella + QStringLiteral("sotto/archivio.fdb"),
                           kServerChiuso + QStringLiteral(":") + cartella + QStringLiteral("sotto/archivio.fdb")}));
    EXPECT_TRUE(msgs.texts().isEmpty());

    // A Windows path keeps the text rule: its drive letter becomes the server's.
    EXPECT_FALSE(AttaccaOCreaDatabase(db, QStringLiteral("C:\\DATI\\archivio.fdb"), kServerChiuso, QStringLiteral("E"), QString(), QString()));
    // The name tried last stays in databaseName after a failure: C: became E: and the rest of the
    // path was kept.
    EXPECT_EQ(db.databaseName, kServerChiuso + QStringLiteral(":E:\\DATI\\archivio.fdb"));
}

// With no dati.ini there is no server to fall back on once the local attempt fails, so a form asks
// for it. The answer is written to a new dati.ini even though the server then refuses.
TEST(Connessione, NoServerInDatiIniAsksTheUserAndStoresTheAnswer)
{
    testing_support::TempFolder dir;
    const QString cartella = dir.path() + QStringLiteral("/vuota/");
    QDir().mkpath(cartella);
    plat::Database db;
    plat::ScriptedMessages msgs;
    // The driver answers the modal form in the user's place, so it has to be set up before the
    // opening that shows the form.
    plat::ModalDriver driver([](plat::Form& f) {
        auto* d = qobject_cast<TJovIn2Form*>(&f);
        ASSERT_NE(d, nullptr);
        EXPECT_EQ(d->caption(), QStringLiteral("Non trovato dati.ini"));
        EXPECT_TRUE(d->Edit1->text().isEmpty());
        d->Edit1->setText(QStringLiteral("127.0.0.1/1"));
        d->Edit2->setText(QStringLiteral("F"));
        d->OKBtnClick();
    });
    EXPECT_FALSE(ApriDatabaseDaIni(db, cartella, QStringLiteral("x/archivio.fdb")));
    EXPECT_EQ(msgs.texts(), QStringList{QStringLiteral("Non trovato dati.ini")});
    plat::IniFile ini(cartella + QStringLiteral("dati.ini"));
    EXPECT_EQ(ini.readString(QStringLiteral("CONFIG"), QStringLiteral("Nome Server"), QString()), QStringLiteral("127.0.0.1/1"));
    EXPECT_EQ(ini.readString(QStringLiteral("CONFIG"), QStringLiteral("Lettera Disco Server"), QString()), QStringLiteral("F"));
    EXPECT_EQ(UltimiTentativiConnessione().size(), 2);
}

// Neither an empty path nor one relative to the current folder may reach the engine: the attempts
// stay empty and no file appears.
TEST(Connessione, EmptyOrRelativeArchiveIsNeverCreated)
{
    testing_support::TempFolder dir;
    plat::setProgramFolder(dir.path());
    const QString cwd = QDir::currentPath();
    // A relative path would be resolved against the current folder. Moving that into the temporary
    // folder makes a file created by mistake land where the checks below look for it.
    QDir::setCurrent(dir.path());
    {
        plat::ScriptedMessages msgs;
        TTabXForm ctx(nullptr, 0);
        // Drops the message about the user database that building the context creates.
        msgs.clear();
        ctx.Inserisci(QStringLiteral("QRV"), QStringLiteral("Archivio"), QString(), QString(), QString(), QString(),
                      QString(), QString(), QStringLiteral("1"));
        ctx.Inserisci(QStringLiteral("QRV"), QStringLiteral("Relativo"), QString(), QStringLiteral("ditta/archivio.fdb"),
                      QString(), QString(), QString(), QString(), QStringLiteral("1"));
        EXPECT_FALSE(ctx.ConnettiDatabase1(QStringLiteral("Archivio")));
        EXPECT_FALSE(ctx.ConnettiDatabase2(QStringLiteral("Relativo")));
        EXPECT_EQ(msgs.texts(), (QStringList{QStringLiteral("Errore apertura archivio"), QStringLiteral("Errore apertura archivio")}));
        EXPECT_TRUE(UltimiTentativiConnessione().isEmpty());
    }
    EXPECT_FALSE(QFile::exists(dir.file(QStringLiteral("archivio.fdb"))));
    EXPECT_FALSE(QFile::exists(dir.file(QStringLiteral("ditta/archivio.fdb"))));
    // The current folder belongs to the whole process, so it is put back before the temporary
    // folder goes away and before other tests run.
    QDir::setCurrent(cwd);
    plat::setProgramFolder(QString());
}

// Dates are written month first and with their quotes: 31 December 2024 gives '12/31/2024'.
TEST(Connessione, DateTextAndUpdateStatements)
{
    EXPECT_EQ(DataSQL(QDate(2024, 12, 31)), QStringLiteral("'12/31/2024'"));
    testing_support::TempFolder dir;
    plat::Database db;
    plat::ScriptedMessages msgs;
    ASSERT_TRUE(ApriDatabaseDaIni(db, dir.path() + QLatin1Char('/'), QString()));
    plat::Transaction tr(&db);
    db.defaultTransaction = &tr;
    plat::Statement c(&db, &tr);
    c.setSql(QStringLiteral("CREATE TABLE T (A INTEGER, B VARCHAR(5))"));
    c.execQuery();
    // The new table has to be committed before other statements can be prepared on it.
    tr.commit();
    plat::Query q(&db, &tr);
    q.setSql(QStringLiteral("SELECT A, B FROM T"));
    plat::Query target(&db, &tr);
    // The column list comes from the SELECT of q. The kind is accepted in either case, and each
    // kind fills its own property of target, so the second call leaves modifySql as it was.
    CreaSQLAggiornamento(q, QStringLiteral("T"), QStringLiteral("update"), target);
    CreaSQLAggiornamento(q, QStringLiteral("T"), QStringLiteral("INSERT"), target);
    EXPECT_EQ(target.modifySql, QStringLiteral("UPDATE\"T\"\nSET\nA=:A,\nB=:B"));
    EXPECT_EQ(target.insertSql, QStringLiteral("INSERT INTO\"T\"\n(\nA,\nB\n)\nVALUES\n(\n:A,\n:B\n)"));
    // The statements run as written.
    plat::Query t2(&db, &tr);
    t2.setSql(QStringLiteral("SELECT A, B FROM T"));
    t2.insertSql = target.insertSql;
    t2.open();
    t2.append();
    t2.fieldByName(QStringLiteral("A")).setValue(1);
    t2.post();
    tr.commit();
}

// The product's attachments name their user, so a second one reads what the
// first created whoever runs the program; an attachment that named nobody
// would log in as the operating-system user (here one that owns nothing)
// and be refused.
TEST(Connessione, SecondAttachmentOfTheProductReadsWhatTheFirstCreated)
{
    testing_support::TempFolder dir;
    // Kept so that it can be restored at the end; a null value means the variable was not set,
    // which differs from set but empty.
    const QByteArray prima = qgetenv("ISC_USER");
    qputenv("ISC_USER", "WARF_NESSUNO");
    const QString archivio = dir.file(QStringLiteral("ditta.fdb"));
    {
        plat::ScriptedMessages msgs;
        plat::Database primo;
        ASSERT_TRUE(AttaccaOCreaDatabase(primo, archivio, QString(), QString(), QString(), QString()));
        plat::Transaction tr(&primo);
        tr.start();
        plat::Statement st(&primo, &tr);
        st.setSql(QStringLiteral("CREATE TABLE PROVA (CODICE INTEGER)"));
        st.execute();
        // Makes the table visible to the INSERT while the transaction goes on, with no new start
        // needed.
        tr.commitRetaining();
        st.setSql(QStringLiteral("INSERT INTO PROVA (CODICE) VALUES (7)"));
        st.execute();
        // Without this commit the second attachment would find the table but no row.
        tr.commit();

        plat::Database secondo;
        ASSERT_TRUE(AttaccaOCreaDatabase(secondo, archivio, QString(), QString(), QString(), QString()));
        plat::Transaction tr2(&secondo);
        tr2.start();
        plat::Statement let(&secondo, &tr2);
        let.setSql(QStringLiteral("SELECT CODICE FROM PROVA"));
        let.execQuery();
        ASSERT_FALSE(let.eof());
        EXPECT_EQ(let.fieldByName(QStringLiteral("CODICE")).asInt64(), 7);
        let.close();
        tr2.commit();

        // Attaches with no user among its parameters, so the name comes from ISC_USER. Connecting
        // succeeds; the refusal comes only when the table is read.
        plat::Database anonimo;
        anonimo.databaseName = archivio;
        anonimo.connect();
        plat::Transaction tr3(&anonimo);
        tr3.start();
        plat::Statement rifiutato(&anonimo, &tr3);
        rifiutato.setSql(QStringLiteral("SELECT CODICE FROM PROVA"));
        EXPECT_THROW(rifiutato.execQuery(), plat::DbError);
        tr3.rollback();
    }
    if (prima.isNull()) qunsetenv("ISC_USER");
    else qputenv("ISC_USER", prima);
}
