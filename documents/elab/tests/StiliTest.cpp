// The write scopes of the processing module's operations and the files
// where a failed statement is saved.
#include <gtest/gtest.h>

#include <QFile>

#include "documents/elab/DMVelmoElab.h"
#include "documents/elab/StiliElab.h"
#include "framework/context/TabXForm.h"
#include "framework/db/ErroreSql.h"
#include "testing/elab/ArchivioElab.h"

namespace {

class WriteScopes : public testing_support::ArchivioElab {};

TEST_F(WriteScopes, EachStyleCommitsOnlyWhenConfirmed)
{
    using warf::StileTransazione;
    const StileTransazione stili[] = {StileTransazione::Principale, StileTransazione::Proprio, StileTransazione::Modulo};
    int n = 0;
    for (StileTransazione stile : stili) {
        SCOPED_TRACE(int(stile));
        // The first initialiser is complete before the second starts, so C1 pairs with A1, C2 with
        // A2. New codes in each round keep one style's rows out of another's counts.
        const QString confermato = QStringLiteral("C%1").arg(++n), annullato = QStringLiteral("A%1").arg(n);
        const QString sql = "INSERT INTO AGENTI (CODICE, DESCRIZIONE) VALUES (:CODICE, 'prova')";
        {
            warf::TAmbitoElab ambito(elab(), stile, warf::FileIstruzioni::DMVelmoElab);
            EXPECT_EQ(ambito.Esegui(sql, {{"CODICE", confermato}}), 1);
            ambito.Conferma();
        }
        {
            warf::TAmbitoElab ambito(elab(), stile, warf::FileIstruzioni::DMVelmoElab);
            ambito.Esegui(sql, {{"CODICE", annullato}});
        }
        // Whatever stays pending on the module's transactions is committed
        // now: the unconfirmed insert must already be undone.
        (*elab().SlotContesto)->IBTransaction1.commitRetaining();
        elab().Transazione2.commitRetaining();
        EXPECT_EQ(val(QStringLiteral("SELECT COUNT(*) FROM AGENTI WHERE CODICE = '%1'").arg(confermato)), "1");
        EXPECT_EQ(val(QStringLiteral("SELECT COUNT(*) FROM AGENTI WHERE CODICE = '%1'").arg(annullato)), "0");
    }
}

TEST_F(WriteScopes, AFailedStatementGoesToTheFileOfItsOperation)
{
    warf::TTabXForm& ctx = **elab().SlotContesto;
    struct Caso {
        warf::FileIstruzioni file;
        QString percorso;
    };
    // The last two names differ only in the case of the first letter and share one file where the
    // file system ignores case. The check holds there too, as each failure must leave the same
    // full text.
    const Caso casi[] = {
        {warf::FileIstruzioni::DMVelmoElab, cartellaBin() + "/DMVelmoElab.sql"},
        {warf::FileIstruzioni::ErroreInternoSql, warf::CartellaErroreSql() + "/erroreinternosql.txt"},
        {warf::FileIstruzioni::ErroreAnaSerMag, warf::CartellaErroreSql() + "/erroreAnaSerMag.sql"},
        {warf::FileIstruzioni::ErroreSql, warf::CartellaErroreSql() + "/Errore.sql"},
        {warf::FileIstruzioni::ErroreMinuscolo, warf::CartellaErroreSql() + "/errore.sql"},
    };
    for (const Caso& c : casi) {
        SCOPED_TRACE(c.percorso.toStdString());
        EXPECT_EQ(warf::PercorsoFileIstruzioni(ctx, c.file), c.percorso);
        warf::TAmbitoElab ambito(elab(), warf::StileTransazione::Proprio, c.file);
        // The table does not exist, so the statement is bound to fail. The scope is still alive
        // when the file is read, which means the text is saved at the failure and not at the
        // scope's end.
        EXPECT_THROW(ambito.Esegui("UPDATE TABELLA_MANCANTE SET X = :X", {{"X", 1}}), warf::ErroreScrittura);
        QFile f(c.percorso);
        ASSERT_TRUE(f.open(QIODevice::ReadOnly));
        // The whole content is compared: the statement keeps its placeholder, and each parameter
        // follows as an SQL comment. Text appended to an older failure would not match.
        EXPECT_EQ(QString::fromUtf8(f.readAll()), "UPDATE TABELLA_MANCANTE SET X = :X\n-- :X = 1\n");
    }

    // A folder given with its separator is not doubled.
    inst.setUserParameter(utente, "DITTA", "Directory bin", cartellaBin() + "/");
    EXPECT_EQ(warf::PercorsoFileIstruzioni(ctx, warf::FileIstruzioni::DMVelmoElab), cartellaBin() + "/DMVelmoElab.sql");
    // The message joins the description and the ID as given, so the blank before "3" comes from
    // the caller's text.
    EXPECT_EQ(warf::MessaggioErroreIstruzione(ctx, "la prova del documento ID ", "3"),
              "Errore interno durante la prova del documento ID 3. Controllare il file " + cartellaBin() +
                  "/DMVelmoElab.sql");
}

} // namespace
