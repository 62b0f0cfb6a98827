// The rebuild of the code-substitution chains on a generated archive: by
// default 100,000 articles, 30,000 of them in 10,000 chains of three, beside
// the floor: a plain fetch of the articles' six link columns plus a prepared
// insert of the same chain rows in one transaction.
//
// Usage: bench_catene [articles] [runs] (default 100000, 5).
#include <QElapsedTimer>
#include <cstdio>

#include "articles/bulk/ValorizzazioneCatene.h"
#include "articles/data/SchemaArticoli.h"
#include "bench/Banco.h"
#include "bench/magazzino/ArchivioMagazzino.h"
#include "platform/db/Statement.h"
#include "platform/format/Format.h"

using archivio_magazzino::esegui;

// Fills a new test installation with generated articles, then gives the bench two timed lambdas
// and a check. One lambda is the floor, which reads the link columns and inserts the expected
// chain rows itself; the other loads the articles through TArchivioCatene and has
// TValorizzazioneCatene write the chains. Both write to CATENECAMBICOD and are told apart by the
// sign of IDCATENA, negative for the floor. The rebuild leaves its outcome in `esito` and
// `scritte`, which the check reads together with the table itself.
int main(int argc, char** argv)
{
    const archivio_magazzino::Avvio avvio(argc, argv);
    banco::Banco b("bench_catene");
    const int articoli = avvio.articoli;
    // Integer division, so the count rounds down and the plain articles make up the difference: 25
    // articles give 2 chains, 6 linked articles and 25 - 6 = 19 plain ones.
    const int catene = articoli / 10;

    testing_support::TestInstallation inst;
    plat::Database db;
    archivio_magazzino::apri(db, inst, [](warf::Schema& s) {
        warf::DichiaraSchemaArticoli(s);
        s.addColumns(QStringLiteral("CATENECAMBICOD"),
                     {warf::Colonna("IDCATENA", "INTEGER"), warf::Colonna("DITTA", "VARCHAR(64)"),
                      warf::Colonna("CODICEARTICOLO", "VARCHAR(30)"), warf::Colonna("ESTENSIONE", "VARCHAR(3)"),
                      warf::Colonna("LIVELLO", "INTEGER")});
        s.addIndex(QStringLiteral("CATENECAMBICOD"), {QStringLiteral("CATENECAMBICOD_ARTICOLO"),
                                                      {QStringLiteral("CODICEARTICOLO"), QStringLiteral("ESTENSIONE")}});
    });
    // Chain k: C<k>A > C<k>B > C<k>C; the other articles have no links.
    esegui(db, QStringLiteral(
                   "EXECUTE BLOCK AS DECLARE n INTEGER = 0; DECLARE k VARCHAR(10); BEGIN WHILE (n < %1) DO BEGIN "
                   "k = 'C' || LPAD(n, 6, '0'); "
                   "INSERT INTO ANAMAG (ID, CODICE, CODICESOSTITUENTE) VALUES (GEN_ID(IDANAMAGCOUNTER, 1), :k || 'A', :k || 'B'); "
                   "INSERT INTO ANAMAG (ID, CODICE, CODICEPRECEDENTE, CODICESOSTITUENTE) VALUES (GEN_ID(IDANAMAGCOUNTER, 1), "
                   ":k || 'B', :k || 'A', :k || 'C'); "
                   "INSERT INTO ANAMAG (ID, CODICE, CODICEPRECEDENTE) VALUES (GEN_ID(IDANAMAGCOUNTER, 1), :k || 'C', :k || 'B'); "
                   "n = n + 1; END END")
                   .arg(catene));
    // Brings the archive to exactly `articoli` rows, the number the floor's read is held to. Even
    // numbers get a null ESTENSIONE and odd ones 'S', so both cases are among the rows read.
    esegui(db, QStringLiteral("EXECUTE BLOCK AS DECLARE n INTEGER = 0; BEGIN WHILE (n < %1) DO BEGIN "
                              "INSERT INTO ANAMAG (ID, CODICE, ESTENSIONE) VALUES (GEN_ID(IDANAMAGCOUNTER, 1), 'P' || "
                              "LPAD(:n, 7, '0'), IIF(MOD(:n, 2) = 0, NULL, 'S')); n = n + 1; END END")
                   .arg(articoli - 3 * catene));

    // The floor: the fetch of the six columns, then the same chain rows
    // inserted by one prepared statement, in one transaction; the rows
    // taken away outside the time.
    qint64 lette = 0;
    auto pavimento = [&] {
        QElapsedTimer t;
        t.start();
        plat::Transaction tr(&db);
        tr.params = QStringList{QStringLiteral("isc_tpb_concurrency"), QStringLiteral("isc_tpb_nowait")};
        tr.start();
        plat::Statement s(&db, &tr);
        // The loop below only asks whether the first column is null; no row value is used.
        s.decodeRows = false;
        s.setSql(QStringLiteral("SELECT CODICE, ESTENSIONE, CODICEPRECEDENTE, ESTCODICEPRECEDENTE, CODICESOSTITUENTE, "
                                "ESTCODICESOSTITUENTE FROM ANAMAG ORDER BY CODICE, ESTENSIONE"));
        // The counter lives outside the lambda, so without this reset a second run would add to
        // the first and fail the comparison below.
        lette = 0;
        for (s.execQuery(); !s.eof(); s.next()) lette += s.isNullAt(0) ? 0 : 1;
        s.close();
        b.Richiedi("bench_catene", lette == articoli, QStringLiteral("the floor read %1 articles of %2").arg(lette).arg(articoli));
        plat::Statement ins(&db, &tr);
        ins.setSql(QStringLiteral("INSERT INTO CATENECAMBICOD (IDCATENA, DITTA, CODICEARTICOLO, ESTENSIONE, LIVELLO) "
                                  "VALUES (:IDCATENA, :DITTA, :CODICE, :ESTENSIONE, :LIVELLO)"));
        // Prepared once before the loops; each of the 3 * catene rows then only sets its values
        // and executes.
        ins.prepare();
        for (int k = 0; k < catene; ++k)
            for (int l = 1; l <= 3; ++l) {
                // The + 1 keeps chain 0 below zero too: with plain -k its rows would have IDCATENA
                // 0, and the DELETE that ends this lambda would leave them in the table.
                ins.setParam(QStringLiteral("IDCATENA"), -(k + 1));
                ins.setParam(QStringLiteral("DITTA"), QStringLiteral("DITTA"));
                // Gives the same codes as the generating block: k = 12 and l = 2 make C000012B.
                ins.setParam(QStringLiteral("CODICE"),
                             QStringLiteral("C%1%2").arg(k, 6, 10, QLatin1Char('0')).arg(QLatin1Char(char('A' + l - 1))));
                ins.setParam(QStringLiteral("ESTENSIONE"), QStringLiteral("0"));
                ins.setParam(QStringLiteral("LIVELLO"), l);
                ins.execute();
            }
        ins.close();
        tr.commit();
        // Taken after the commit, so the floor pays for making its rows permanent, and before the
        // DELETE, which must stay out of the figure.
        const double ms = banco::Millisecondi(t);
        esegui(db, QStringLiteral("DELETE FROM CATENECAMBICOD WHERE IDCATENA < 0"));
        return ms;
    };

    warf::TValorizzazioneCatene::Esito esito{};
    int scritte = 0;
    auto ricostruzione = [&] {
        QElapsedTimer t;
        t.start();
        // Built anew in each run, so the load of the articles is part of each measured time.
        warf::TArchivioCatene archivio;
        {
            // The load has a transaction of its own, committed before the writing one is created.
            plat::Transaction tr(&db);
            tr.start();
            archivio.Carica(db, tr);
            tr.commit();
        }
        warf::TValorizzazioneCatene v;
        v.Ditta = QStringLiteral("DITTA");
        plat::Transaction tr(&db);
        // The same parameters as the floor's transaction, so both sides write under the same
        // isolation. It is handed to Esegui without being started here.
        tr.params = QStringList{QStringLiteral("isc_tpb_concurrency"), QStringLiteral("isc_tpb_nowait")};
        esito = v.Esegui(archivio, db, tr);
        scritte = v.CateneScritte;
        return banco::Millisecondi(t);
    };
    b.Figura("bench_catene", 3,
             "the articles' six link columns read by one statement and the chain rows by one prepared INSERT, one "
             "transaction",
             avvio.volte, pavimento, ricostruzione, [&]() -> QString {
                 // These values come from the latest rebuild; the table is queried only when they
                 // already agree.
                 if (esito != warf::TValorizzazioneCatene::Esito::Completata || scritte != catene)
                     return QStringLiteral("%1 chains written of %2").arg(scritte).arg(catene);
                 // In the table, every chain with its three levels.
                 const QString nellaTabella = archivio_magazzino::valore(
                     db, "SELECT COUNT(DISTINCT IDCATENA) || '/' || COUNT(*) FROM CATENECAMBICOD WHERE IDCATENA > 0");
                 // By default the expected text is 10000/30000. Rows left over from an earlier run
                 // would raise the second number, so this also shows that repeated rebuilds
                 // replace their rows.
                 return nellaTabella == QStringLiteral("%1/%2").arg(catene).arg(3 * catene)
                            ? QString()
                            : QStringLiteral("the chains' table holds chains/rows %1 of %2").arg(nellaTabella).arg(catene);
             });
    return 0;
}
