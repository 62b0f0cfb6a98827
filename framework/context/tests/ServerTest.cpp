/*
 * Runs the opening through dati.ini against a live server: the archive is created remotely,
 * written, reached again by a second attachment and finally refused with a wrong password. The
 * port and password come from files in the folder named by WARF_FBSERVER_DIR, and without that
 * variable the test is skipped. The password then goes through Warf.ini, so the settings have to
 * be written before each opening that depends on them.
 */
#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QTextStream>

#include "framework/context/Installazione.h"
#include "framework/db/Connessione.h"
#include "platform/db/Statement.h"
#include "platform/ini/IniFile.h"
#include "platform/siblings/SiblingLibrary.h"
#include "platform/ui/Messages.h"
#include "testing/core/TempDir.h"

using namespace warf;

namespace {
// A file that cannot be opened gives an empty string, which the check on the port then catches.
// Trimming removes the line end that would otherwise become part of the address or password.
QString leggi(const QString& file)
{
    QFile f(file);
    if (!f.open(QIODevice::ReadOnly)) return QString();
    return QString::fromUtf8(f.readAll()).trimmed();
}
} // namespace

// The remote path against a real server started on loopback by the test
// command: the archive named in dati.ini is created on the server and
// reached again, logging in as the administrator with the password of the
// installation's settings.
TEST(Server, CreatesAttachesWritesAndReadsThroughTheServer)
{
    const QString dir = qEnvironmentVariable("WARF_FBSERVER_DIR");
    if (dir.isEmpty()) GTEST_SKIP() << "no test server (WARF_FBSERVER_DIR not set)";
    const QString porta = leggi(dir + QStringLiteral("/port"));
    const QString password = leggi(dir + QStringLiteral("/sysdba.password"));
    ASSERT_FALSE(porta.isEmpty());

    testing_support::TempFolder installazione;
    plat::setProgramFolder(installazione.path());
    // Cleared so that the password has to come from the Warf.ini written next.
    qunsetenv("WARF_SYSDBA_PASSWORD");
    plat::IniFile(installazione.file(QStringLiteral("Warf.ini")))
        .writeString(QStringLiteral("Database"), QStringLiteral("PasswordAmministratore"), password);
    ASSERT_EQ(PasswordAmministratore(), password);

    // The archive's folder holds a dati.ini naming the server and the path
    // of the archive on it.
    testing_support::TempFolder archivi;
    // The server process creates the archive file itself and may run as another system user, so
    // others need to enter, read and write this folder.
    QFile::setPermissions(archivi.path(), QFile::permissions(archivi.path()) | QFileDevice::WriteOther |
                                              QFileDevice::ExeOther | QFileDevice::ReadOther);
    const QString cartella = archivi.path() + QLatin1Char('/');
    plat::IniFile dati(cartella + QStringLiteral("dati.ini"));
    dati.writeString(QStringLiteral("CONFIG"), QStringLiteral("Nome Server"), QStringLiteral("127.0.0.1/") + porta);
    dati.writeString(QStringLiteral("CONFIG"), QStringLiteral("Alias"), cartella + QStringLiteral("remoto.fdb"));

    {
        plat::Database db;
        plat::ScriptedMessages msgs;
        ASSERT_TRUE(ApriDatabaseDaIni(db, cartella, QStringLiteral("remoto.fdb"))) << UltimiTentativiConnessione().join(QLatin1Char('|')).toStdString();
        EXPECT_EQ(UltimiTentativiConnessione().first(), QStringLiteral("127.0.0.1/") + porta + QLatin1Char(':') + cartella + QStringLiteral("remoto.fdb"));
        EXPECT_EQ(msgs.texts(), QStringList{QStringLiteral("Effettuata creazione data base")});
        plat::Transaction tr(&db);
        plat::Statement st(&db, &tr);
        st.setSql(QStringLiteral("CREATE TABLE T (A VARCHAR(20))"));
        st.execQuery();
        // The INSERT can only be prepared once the table is committed.
        tr.commit();
        st.setSql(QStringLiteral("INSERT INTO T (A) VALUES (:A)"));
        // Accented letters passed as a parameter show, when they are read back below, that the
        // character set survives both directions.
        st.setParam(QStringLiteral("A"), QStringLiteral("perché ´sì´"));
        st.execQuery();
        tr.commit();
        // The engine reports a protocol here only for attachments over the network, so this tells
        // the server path apart from a file opened directly.
        st.setSql(QStringLiteral("SELECT MON$REMOTE_PROTOCOL FROM MON$ATTACHMENTS WHERE MON$ATTACHMENT_ID = CURRENT_CONNECTION"));
        st.execQuery();
        EXPECT_TRUE(st.field(0).asString().startsWith(QStringLiteral("TCP"))) << "reached through the server";
        st.close();
        tr.commit();
    }
    {
        plat::Database db;
        plat::ScriptedMessages msgs;
        ASSERT_TRUE(ApriDatabaseDaIni(db, cartella, QStringLiteral("remoto.fdb")));
        // Silence shows that the archive was attached and not created anew; the row read below
        // confirms it.
        EXPECT_TRUE(msgs.texts().isEmpty());
        plat::Transaction tr(&db);
        plat::Statement st(&db, &tr);
        st.setSql(QStringLiteral("SELECT A FROM T"));
        st.execQuery();
        ASSERT_FALSE(st.eof());
        EXPECT_EQ(st.field(0).asString(), QStringLiteral("perché ´sì´"));
        st.close();
        tr.commit();
    }
    // A wrong password is refused by the server: nothing is created then.
    plat::IniFile(installazione.file(QStringLiteral("Warf.ini")))
        .writeString(QStringLiteral("Database"), QStringLiteral("PasswordAmministratore"), QStringLiteral("sbagliata"));
    // The changed setting has to count for this opening, so the password may not be remembered
    // from the earlier ones.
    plat::Database db;
    EXPECT_FALSE(AttaccaOCreaDatabase(db, QStringLiteral("127.0.0.1/") + porta + QLatin1Char(':') + cartella + QStringLiteral("remoto.fdb"),
                                      QString(), QString(), QString(), QString()));
    plat::setProgramFolder(QString());
}
