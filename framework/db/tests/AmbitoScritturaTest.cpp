/*
 * Checks how a write scope ends its transaction, how a failing statement is reported and how
 * statement texts are composed. The fixture gives a test a temporary archive with one small table
 * and a transaction that outlives the scopes opened on it. A scope does its closing work in its
 * destructor, so the inner braces decide when a commit or rollback has happened and the checks
 * after them can be made. Row counts are read outside the test's transaction and so show committed
 * work, while the failure tests read back the statement file left in a temporary folder.
 */
#include <gtest/gtest.h>

#include "framework/db/tests/PrintQt.h"

#include <QFile>

#include "framework/db/AmbitoScrittura.h"
#include "testing/core/TempArchive.h"
#include "testing/core/TempDir.h"

using testing_support::TempArchive;
using testing_support::TempStateHome;
using warf::ErroreScrittura;
using warf::TAmbitoScrittura;

namespace {

// A file that cannot be opened reads as an empty text, so a statement file never written fails the
// content checks of the caller.
QString leggi(const QString& percorso)
{
    QFile f(percorso);
    if (!f.open(QIODevice::ReadOnly)) return QString();
    return QString::fromUtf8(f.readAll());
}

struct ArchivioAmbito : ::testing::Test {
    void SetUp() override
    {
        // Both ways to fail come from this table: a repeated ID breaks the primary key, and
        // 'troppo lungo', 12 characters, does not fit the 5 of NOME.
        a.exec(QStringLiteral("CREATE TABLE T (ID INTEGER NOT NULL PRIMARY KEY, NOME VARCHAR(5))"));
        tr.setDatabase(&a.db());
    }
    // Does not see what `tr` has written and not yet committed: the test of the parts counts 0
    // while row 1 is still pending.
    int righe() { return a.scalar(QStringLiteral("SELECT COUNT(*) FROM T")).toInt(); }
    // Members are destroyed in reverse order, so the transaction goes before the archive it is
    // attached to, and the archive before the state folder.
    TempStateHome stato;
    TempArchive a;
    plat::Transaction tr;
};

} // namespace

TEST_F(ArchivioAmbito, ConfirmedScopeCommitsAndKeepsTheTransactionOpen)
{
    {
        TAmbitoScrittura ambito(a.db(), tr);
        EXPECT_TRUE(tr.inTransaction()) << "the scope starts the transaction";
        EXPECT_EQ(ambito.Esegui(QStringLiteral("INSERT INTO T (ID, NOME) VALUES (:ID, :NOME)"),
                                {{QStringLiteral("ID"), 1}, {QStringLiteral("NOME"), QStringLiteral("uno")}}),
                  1);
        ambito.Conferma();
    }
    EXPECT_TRUE(tr.inTransaction()) << "commit retaining";
    EXPECT_EQ(righe(), 1);
}

TEST_F(ArchivioAmbito, UnconfirmedScopeRollsBackWhatItWrote)
{
    // Already started here, while in the test above the scope has to start it: a scope accepts
    // both.
    tr.start();
    {
        TAmbitoScrittura ambito(a.db(), tr);
        ambito.Esegui(QStringLiteral("INSERT INTO T (ID) VALUES (:ID)"), {{QStringLiteral("ID"), 1}});
    }
    EXPECT_TRUE(tr.inTransaction()) << "rollback retaining";
    EXPECT_EQ(righe(), 0);
    // The transaction goes on working after the rollback.
    {
        TAmbitoScrittura ambito(a.db(), tr);
        ambito.Esegui(QStringLiteral("INSERT INTO T (ID) VALUES (:ID)"), {{QStringLiteral("ID"), 2}});
        ambito.Conferma();
    }
    EXPECT_EQ(righe(), 1);
}

// A part of a run: a confirmed part stays for the run's own commit, a
// failed one undoes only its own rows, and nothing is committed by either.
TEST_F(ArchivioAmbito, APartKeepsOrUndoesOnlyItsOwnWorkAndCommitsNothing)
{
    using Chiusura = TAmbitoScrittura::Chiusura;
    tr.start();
    auto inserisci = [&](TAmbitoScrittura& ambito, int id) {
        ambito.Esegui(QStringLiteral("INSERT INTO T (ID) VALUES (:ID)"), {{QStringLiteral("ID"), id}});
    };
    {
        TAmbitoScrittura prima(a.db(), tr, QString(), QString(), Chiusura::Parte);
        inserisci(prima, 1);
        prima.Conferma();
    }
    {
        // Left without Conferma: row 2 goes in, the repeated key 1 raises, and the end of the
        // block undoes row 2 but not row 1 of the confirmed part.
        TAmbitoScrittura seconda(a.db(), tr, QString(), QString(), Chiusura::Parte);
        inserisci(seconda, 2);
        EXPECT_THROW(inserisci(seconda, 1), ErroreScrittura);
    }
    EXPECT_EQ(righe(), 0) << "nothing committed yet";
    // Row 1 becomes visible only with this commit; had the second part been kept, the list below
    // would also hold 2.
    tr.commit();
    EXPECT_EQ(a.scalar(QStringLiteral("SELECT LIST(ID) FROM T")), QStringLiteral("1"));
}

TEST_F(ArchivioAmbito, FailedStatementIsWrittenWithItsValuesAndRaisedTyped)
{
    const QString sql = QStringLiteral("INSERT INTO T (ID, NOME) VALUES (:ID, :NOME)");
    try {
        TAmbitoScrittura ambito(a.db(), tr);
        ambito.Esegui(sql, {{QStringLiteral("ID"), 1}, {QStringLiteral("NOME"), QStringLiteral("a")}});
        ambito.Esegui(sql, {{QStringLiteral("ID"), 1}, {QStringLiteral("NOME"), QStringLiteral("b")}});
        ADD_FAILURE() << "a duplicate key must fail";
    } catch (const ErroreScrittura& e) {
        EXPECT_FALSE(e.testo().isEmpty());
        EXPECT_EQ(e.testo(), e.erroreDb().text());
        EXPECT_EQ(e.sql(), sql);
    }
    // The scope was destroyed while the error left the try block, so its rollback is already done
    // here.
    EXPECT_EQ(righe(), 0) << "the first insert went with the rollback";
    const QString file = leggi(stato.file(QStringLiteral("Errore.sql")));
    EXPECT_TRUE(file.startsWith(sql)) << file.toStdString();
    // The value b belongs to the second insert, the one that failed; the first had a.
    EXPECT_TRUE(file.contains(QStringLiteral("-- :NOME = b"))) << file.toStdString();
}

TEST_F(ArchivioAmbito, AFailedStatementWritesBytesAsTheEnginesBinaryLiteral)
{
    const QString sql = QStringLiteral("UPDATE T SET NOME = :NOME WHERE RDB$DB_KEY = :K");
    // The length is passed because the first byte is zero: measured as a C string, the array would
    // be empty.
    const QByteArray chiave("\x00\x81\x01\xff\x0a\x00\x00\x02", 8);
    EXPECT_THROW(
        {
            TAmbitoScrittura ambito(a.db(), tr);
            ambito.Esegui(sql, {{QStringLiteral("NOME"), QStringLiteral("troppo lungo")}, {QStringLiteral("K"), chiave}});
        },
        ErroreScrittura);
    const QString file = leggi(stato.file(QStringLiteral("Errore.sql")));
    EXPECT_TRUE(file.contains(QStringLiteral("-- :K = X'008101FF0A000002'\n"))) << file.toStdString();
}

TEST_F(ArchivioAmbito, FeatureFileNameAndFolderAreHonoured)
{
    testing_support::TempFolder cartella;
    EXPECT_THROW(
        {
            TAmbitoScrittura ambito(a.db(), tr, QStringLiteral("errore.sql"), cartella.path());
            ambito.Esegui(QStringLiteral("INSERT INTO T (ID, NOME) VALUES (:ID, :NOME)"),
                          {{QStringLiteral("ID"), 1}, {QStringLiteral("NOME"), QStringLiteral("troppo lungo")}});
        },
        ErroreScrittura);
    EXPECT_TRUE(leggi(cartella.file(QStringLiteral("errore.sql"))).contains(QStringLiteral("troppo lungo")));
    // A file named by the feature replaces the default one, it is not written beside it.
    EXPECT_FALSE(QFile::exists(stato.file(QStringLiteral("Errore.sql"))));
}

TEST(TestiIstruzione, ComposedFromNamesWithBoundValuesOnly)
{
    EXPECT_EQ(warf::TestoInserimento(QStringLiteral("T"), {QStringLiteral("ID"), QStringLiteral("NOME")}),
              QStringLiteral("INSERT INTO T (ID, NOME) VALUES (:ID, :NOME)"));
    EXPECT_EQ(warf::TestoAggiornamento(QStringLiteral("T"), {QStringLiteral("NOME"), QStringLiteral("X")},
                                       {QStringLiteral("ID")}),
              QStringLiteral("UPDATE T SET NOME = :NOME, X = :X WHERE ID = :ID"));
    // Names become part of the statement text and cannot be bound as values, so a name that is not
    // a plain identifier must raise before any text is returned.
    EXPECT_THROW(warf::TestoInserimento(QStringLiteral("T; DROP TABLE T"), {QStringLiteral("ID")}), plat::DbError);
    EXPECT_THROW(warf::TestoAggiornamento(QStringLiteral("T"), {QStringLiteral("A = 1 --")}, {QStringLiteral("ID")}),
                 plat::DbError);
}
