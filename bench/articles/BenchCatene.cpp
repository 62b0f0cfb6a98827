// The rebuild of the code-substitution chains on a generated archive: by
// default 100,000 articles, 30,000 of them in 10,000 chains of three. Prints,
// in one run, the floor (a plain fetch of the articles' six link columns
// plus a bound insert of the same chain rows in one transaction), the
// rebuild, and the rebuild against the floor.
//
// Usage: bench_catene [articles] (default 100000).
#include <QElapsedTimer>
#include <cstdio>

#include "articles/bulk/ValorizzazioneCatene.h"
#include "articles/data/SchemaArticoli.h"
#include "bench/magazzino/ArchivioMagazzino.h"
#include "platform/db/Statement.h"
#include "platform/format/Format.h"

using archivio_magazzino::esegui;

int main(int argc, char** argv)
{
    const archivio_magazzino::Avvio avvio(argc, argv);
    const int articoli = avvio.articoli;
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
    esegui(db, QStringLiteral("EXECUTE BLOCK AS DECLARE n INTEGER = 0; BEGIN WHILE (n < %1) DO BEGIN "
                              "INSERT INTO ANAMAG (ID, CODICE, ESTENSIONE) VALUES (GEN_ID(IDANAMAGCOUNTER, 1), 'P' || "
                              "LPAD(:n, 7, '0'), IIF(MOD(:n, 2) = 0, NULL, 'S')); n = n + 1; END END")
                   .arg(articoli - 3 * catene));

    // The floor: the fetch of the six columns, then the same chain rows
    // inserted with one bound statement, in one transaction.
    QElapsedTimer t;
    t.start();
    {
        plat::Transaction tr(&db);
        tr.params = QStringList{QStringLiteral("isc_tpb_concurrency"), QStringLiteral("isc_tpb_nowait")};
        tr.start();
        plat::Statement s(&db, &tr);
        s.decodeRows = false;
        s.setSql(QStringLiteral("SELECT CODICE, ESTENSIONE, CODICEPRECEDENTE, ESTCODICEPRECEDENTE, CODICESOSTITUENTE, "
                                "ESTCODICESOSTITUENTE FROM ANAMAG ORDER BY CODICE, ESTENSIONE"));
        qint64 righe = 0;
        for (s.execQuery(); !s.eof(); s.next()) righe += s.isNullAt(0) ? 0 : 1;
        s.close();
        plat::Statement ins(&db, &tr);
        ins.setSql(QStringLiteral("INSERT INTO CATENECAMBICOD (IDCATENA, DITTA, CODICEARTICOLO, ESTENSIONE, LIVELLO) "
                                  "VALUES (:IDCATENA, :DITTA, :CODICE, :ESTENSIONE, :LIVELLO)"));
        for (int k = 0; k < catene; ++k)
            for (int l = 1; l <= 3; ++l) {
                ins.setParam(QStringLiteral("IDCATENA"), k + 1);
                ins.setParam(QStringLiteral("DITTA"), QStringLiteral("DITTA"));
                ins.setParam(QStringLiteral("CODICE"),
                             QStringLiteral("C%1%2").arg(k, 6, 10, QLatin1Char('0')).arg(QLatin1Char(char('A' + l - 1))));
                ins.setParam(QStringLiteral("ESTENSIONE"), QStringLiteral("0"));
                ins.setParam(QStringLiteral("LIVELLO"), l);
                ins.execute();
            }
        ins.close();
        tr.rollback();
        if (righe != articoli) std::printf("attenzione: lette %lld righe\n", righe);
    }
    const qint64 pavimento = t.elapsed();

    t.restart();
    warf::TArchivioCatene archivio;
    {
        plat::Transaction tr(&db);
        tr.start();
        archivio.Carica(db, tr);
        tr.commit();
    }
    warf::TValorizzazioneCatene v;
    v.Ditta = QStringLiteral("DITTA");
    plat::Transaction tr(&db);
    tr.params = QStringList{QStringLiteral("isc_tpb_concurrency"), QStringLiteral("isc_tpb_nowait")};
    const auto esito = v.Esegui(archivio, db, tr);
    const qint64 ricostruzione = t.elapsed();

    std::printf("articoli %d, catene attese %d\n", articoli, catene);
    std::printf("pavimento (lettura 6 colonne + inserimento righe): %lld ms\n", pavimento);
    std::printf("valorizzazione catene: %lld ms (%d catene, esito %s)\n", ricostruzione, v.CateneScritte,
                esito == warf::TValorizzazioneCatene::Esito::Completata ? "ok" : "errore");
    std::printf("rapporto: %.2f\n", pavimento > 0 ? double(ricostruzione) / double(pavimento) : 0.0);
    std::printf("RATIO bench_catene %.2f goal 3\n", pavimento > 0 ? double(ricostruzione) / double(pavimento) : 0.0);
    return esito == warf::TValorizzazioneCatene::Esito::Completata && v.CateneScritte == catene ? 0 : 1;
}
