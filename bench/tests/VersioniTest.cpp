#include <gtest/gtest.h>

#include "bench/Impronta.h"
#include "testing/core/TempArchive.h"

using namespace banco;

namespace {

// What happened between two readings, in the attachment's figures.
qint64 Di(const Versioni& dopo, const Versioni& prima, int k) { return dopo.Attacco[k] - prima.Attacco[k]; }

// The sum of the test rows' values, read in `tr`.
qint64 sommaRighe(plat::Database& db, plat::Transaction& tr)
{
    plat::Statement s(&db, &tr);
    s.setSql(QStringLiteral("SELECT SUM(V) FROM RIGHEPROVA"));
    s.execQuery();
    const qint64 v = s.field(0).asInt64();
    s.close();
    return v;
}

} // namespace

// Versioni counts the attachment's own row reads and versions, within the
// whole archive's: a snapshot older than an update reads every row's back
// version; once Raccogli has run after the update, a new read of the rows
// collects and steps over none.
TEST(Banco, VersioniTellsTheBackVersionsARunReadsAndRaccogliLeavesNone)
{
    testing_support::TempArchive t;
    t.exec(QStringLiteral("CREATE TABLE RIGHEPROVA (ID INTEGER NOT NULL PRIMARY KEY, V INTEGER)"));
    t.exec(QStringLiteral("EXECUTE BLOCK AS DECLARE I INTEGER = 1; BEGIN WHILE (I <= 300) DO BEGIN "
                          "INSERT INTO RIGHEPROVA VALUES (:I, 1); I = I + 1; END END"));
    plat::Database& db = t.db();
    auto somma = [&](plat::Transaction& tr) { return sommaRighe(db, tr); };

    // A snapshot taken before the update reads the rows as they were.
    plat::Transaction vecchia(&db);
    vecchia.start();
    EXPECT_EQ(somma(vecchia), 300);
    t.exec(QStringLiteral("UPDATE RIGHEPROVA SET V = V + 1"));
    Versioni prima = Versioni::Leggi(db);
    EXPECT_EQ(somma(vecchia), 300);
    Versioni dopo = Versioni::Leggi(db);
    vecchia.commit();
    EXPECT_EQ(Di(dopo, prima, Versioni::Sequenziali), 300);
    EXPECT_EQ(Di(dopo, prima, Versioni::Indietro), 300);
    EXPECT_EQ(Di(dopo, prima, Versioni::Purge) + Di(dopo, prima, Versioni::Expunge), 0);
    for (int k = 0; k < Versioni::N; ++k) EXPECT_GE(dopo.Database[k] - prima.Database[k], Di(dopo, prima, k)) << k;

    // The versions that snapshot held, and those of one more update,
    // collected before the run.
    t.exec(QStringLiteral("UPDATE RIGHEPROVA SET V = V + 1"));
    Raccogli(db, {"RIGHEPROVA"});
    prima = Versioni::Leggi(db);
    plat::Transaction nuova(&db);
    nuova.start();
    EXPECT_EQ(somma(nuova), 900);
    nuova.commit();
    dopo = Versioni::Leggi(db);
    EXPECT_EQ(Di(dopo, prima, Versioni::Sequenziali), 300);
    for (int k : {Versioni::Backout, Versioni::Purge, Versioni::Expunge, Versioni::Indietro, Versioni::Frammenti})
        EXPECT_EQ(Di(dopo, prima, k), 0) << k;
}

// Riposo before a run: the versions two updates of every row left are
// collected, in this attachment or by the engine's collector, before it
// returns, so that the next read of the rows collects and steps over none
// anywhere in the archive; while an older snapshot still needs them it
// cannot collect them, and returns all the same, the snapshot's rows
// unchanged, and once it has ended they are collected.
TEST(Banco, RiposoLeavesTheNextRunNoVersionToCollectAndReturnsWhileASnapshotHoldsThem)
{
    testing_support::TempArchive t;
    t.exec(QStringLiteral("CREATE TABLE RIGHEPROVA (ID INTEGER NOT NULL PRIMARY KEY, V INTEGER, T VARCHAR(40))"));
    t.exec(QStringLiteral("EXECUTE BLOCK AS DECLARE I INTEGER = 1; BEGIN WHILE (I <= 20000) DO BEGIN "
                          "INSERT INTO RIGHEPROVA VALUES (:I, 1, 'riga ' || :I); I = I + 1; END END"));
    plat::Database& db = t.db();
    auto somma = [&](plat::Transaction& tr) { return sommaRighe(db, tr); };
    t.exec(QStringLiteral("UPDATE RIGHEPROVA SET V = V + 1, T = T || 'x'"));
    t.exec(QStringLiteral("UPDATE RIGHEPROVA SET V = V + 1"));
    Riposo(db, {"RIGHEPROVA"});
    Versioni prima = Versioni::Leggi(db);
    plat::Transaction nuova(&db);
    nuova.start();
    EXPECT_EQ(somma(nuova), 60000);
    nuova.commit();
    Versioni dopo = Versioni::Leggi(db);
    EXPECT_EQ(Di(dopo, prima, Versioni::Sequenziali), 20000);
    for (int k : {Versioni::Backout, Versioni::Purge, Versioni::Expunge, Versioni::Indietro}) {
        EXPECT_EQ(Di(dopo, prima, k), 0) << k;
        EXPECT_EQ(dopo.Database[k] - prima.Database[k], 0) << k;
    }

    // A snapshot older than the next update holds its versions: nothing to
    // collect, and Riposo does not wait for it beyond its bounds.
    plat::Transaction vecchia(&db);
    vecchia.start();
    EXPECT_EQ(somma(vecchia), 60000);
    t.exec(QStringLiteral("UPDATE RIGHEPROVA SET V = V + 1"));
    QElapsedTimer attesa;
    attesa.start();
    Riposo(db, {"RIGHEPROVA"});
    EXPECT_LT(attesa.elapsed(), 10000);
    prima = Versioni::Leggi(db);
    EXPECT_EQ(somma(vecchia), 60000);
    dopo = Versioni::Leggi(db);
    EXPECT_EQ(Di(dopo, prima, Versioni::Indietro), 20000);
    vecchia.commit();

    // Once that snapshot has ended, the versions it held are collected.
    Riposo(db, {"RIGHEPROVA"});
    prima = Versioni::Leggi(db);
    nuova.start();
    EXPECT_EQ(somma(nuova), 80000);
    nuova.commit();
    dopo = Versioni::Leggi(db);
    for (int k : {Versioni::Backout, Versioni::Purge, Versioni::Expunge, Versioni::Indietro})
        EXPECT_EQ(dopo.Database[k] - prima.Database[k], 0) << k;
}
