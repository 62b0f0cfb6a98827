// The consumption trend calculation on a generated archive: by default
// 20,000 articles of one supplier with their stock rows and five
// consumption movements each in the analysis period, beside its floor, the
// same movements summed per article by one aggregate statement read to the
// end and as many result rows written by one INSERT ... SELECT, in one
// transaction (goal within 3 times).
//
// Usage: bench_trend_consumi [articles] [runs] (default 20000, 5).
#include <QApplication>
#include <QElapsedTimer>
#include <algorithm>
#include <cstdio>

#include "bench/Banco.h"
#include "bench/Impronta.h"
#include "bench/magazzino/ArchivioMagazzino.h"
#include "articles/data/SchemaArticoli.h"
#include "reorder/consumi/Consumi.h"

int main(int argc, char** argv)
{
    archivio_magazzino::Avvio avvio(argc, argv);
    banco::Banco b("bench_trend_consumi");
    const int articoli = argc > 1 ? std::max(1, atoi(argv[1])) : 20000;
    testing_support::TestInstallation inst;
    {
        plat::Database db;
        archivio_magazzino::apri(db, inst, [](warf::Schema& s) {
            warf::DichiaraSchemaArticoli(s);
            warf::DichiaraSchemaConsumi(s);
        });
        QElapsedTimer t;
        t.start();
        archivio_magazzino::esegui(db, QStringLiteral("INSERT INTO MAGAZZINI (CODICE, DESCRIZIONE) VALUES (1, 'Sede')"));
        archivio_magazzino::esegui(
            db, QStringLiteral(
                    "EXECUTE BLOCK AS DECLARE A INTEGER = 0; DECLARE M INTEGER; DECLARE C VARCHAR(20); BEGIN WHILE (A < %1) DO BEGIN "
                    "C = 'ART' || LPAD(:A, 6, '0'); "
                    "INSERT INTO ANAMAG (ID, CODICE, FORNITORE) VALUES (GEN_ID(IDANAMAGCOUNTER, 1), :C, 'F1'); "
                    "INSERT INTO PROGMAG (ID, MAGAZZINO, IDAPERTURA, CODICE, QUANTITAPRESENTE, ORDINIFOR) VALUES "
                    "(GEN_ID(IDPROGMAGCOUNTER, 1), 1, 0, :C, MOD(:A, 40), MOD(:A, 3)); "
                    "M = 0; WHILE (M < 5) DO BEGIN INSERT INTO MOVMAG (ID, MAGAZZINO, CAUSALE, DATA, CODICEARTICOLO, QUANTITA, "
                    "CODICECLIENTE) VALUES (GEN_ID(IDMOVMAGCOUNTER, 1), 1, IIF(MOD(:M, 2) = 0, 'V1', 'V2'), "
                    "DATEADD(:M * 11 DAY TO DATE '2024-01-05'), :C, MOD(:A + :M, 7) + 1, 'C' || MOD(:A * 3 + :M, 50)); "
                    "M = M + 1; END A = A + 1; END END")
                    .arg(articoli));
        banco::Banco::Dettaglio("archive: %d articles, %d movements in %.1f s", articoli, articoli * 5,
                                double(t.elapsed()) / 1000.0);
        db.disconnect();
    }
    archivio_magazzino::Contesto c(inst);
    auto& dm = *static_cast<warf::TDataModuleWarf*>(*c.modulo);
    dm.MagazzinoCorrente = QStringLiteral("1");
    dm.IDAperturaCorrente = QStringLiteral("0");
    plat::Database& db = c.ctx->IBDatabase1;
    // The user's own settings of the analysis.
    for (const char* n : {"IntRio2CausaliDec|V1,V2", "IntRio2MesiConsegna|1", "IntRio2MesiAutonomiaDopoRio|2",
                          "IntRio2MesiRipOrdine|1"}) {
        const QStringList v = QString::fromLatin1(n).split(QLatin1Char('|'));
        c.ctx->SettaValoreTabX(v[0], v[1], true);
    }
    warf::TAnalisiConsumi analisi;
    analisi.Id = 1;
    analisi.Inizio = QDate(2024, 1, 1);
    analisi.Fine = QDate(2024, 3, 1);
    analisi.Fornitore = QStringLiteral("F1");
    analisi.Reset = true;
    b.Atteso(QStringLiteral("Completato"));
    // The versions the other side's rows left, collected before each run
    // outside its time: the first scan of RIORDMAG would pay for them.
    auto raccogli = [&] {
        if (c.ctx->IBTransaction1.inTransaction()) c.ctx->IBTransaction1.commit();
        banco::Raccogli(db, {"RIORDMAG"});
    };
    b.Figura(
        "bench_trend_consumi", 3,
        "the movements summed per article by one aggregate statement, and RIORDMAG emptied and given as many rows by "
        "one INSERT ... SELECT, one transaction",
        avvio.volte,
        [&] {
            raccogli();
            plat::Transaction tr(&db);
            tr.start();
            QElapsedTimer t;
            t.start();
            plat::Statement s(&db, &tr);
            s.setSql(QStringLiteral("DELETE FROM RIORDMAG"));
            s.execute();
            s.close();
            // The consumption of the period summed per article, read to the end.
            // Bound as the calculation binds it.
            s.setSql(QStringLiteral("SELECT CODICEARTICOLO, COALESCE(ESTENSIONECODICEART, ''), SUM(QUANTITA), "
                                    "COUNT(DISTINCT CODICECLIENTE) FROM MOVMAG WHERE MAGAZZINO = :MAG AND CAUSALE IN (:C0, :C1) "
                                    "AND DATA >= :DAL AND DATA <= :AL GROUP BY 1, 2"));
            s.setParams({{QStringLiteral("MAG"), 1},
                         {QStringLiteral("C0"), QStringLiteral("V1")},
                         {QStringLiteral("C1"), QStringLiteral("V2")},
                         {QStringLiteral("DAL"), analisi.Inizio},
                         {QStringLiteral("AL"), analisi.Fine}});
            qint64 letti = 0;
            for (s.execQuery(); !s.eof(); s.next()) letti += s.field(3).asInt64() >= 0;
            s.close();
            // The same number of result rows, one per article, written by one statement.
            s.setSql(QStringLiteral(
                "INSERT INTO RIORDMAG (ID, IDINTRIO2, CODICEARTICOLO, ESTENSIONECODICE, QUANTITAPRESENTE, QUANTITAUTILE, "
                "ORDINIFOR, CONSUMOPERIODOANALISI, CONSUMOMENSILE, QUANTITADIRIORDINO, QUANTITADARIORDINARE, NUMEROCLIENTI) "
                "SELECT GEN_ID(IDRIORDMAGCOUNTER, 1), 1, P.CODICE, P.ESTENSIONE, P.QUANTITAPRESENTE, P.QUANTITAPRESENTE, "
                "P.ORDINIFOR, 1, 1, 1, 1, 1 FROM PROGMAG P JOIN ANAMAG A ON A.CODICE = P.CODICE WHERE P.MAGAZZINO = 1 AND "
                "P.IDAPERTURA = 0 AND A.FORNITORE = 'F1'"));
            s.execute();
            s.close();
            if (letti == 0) b.Fallito("bench_trend_consumi", QStringLiteral("the floor read no movement"));
            tr.commit();
            return banco::Millisecondi(t);
        },
        [&] {
            raccogli();
            QElapsedTimer t;
            t.start();
            const int n = warf::TCalcoloConsumi(dm).CalcolaTrend(analisi);
            const double ms = banco::Millisecondi(t);
            if (n != articoli)
                b.Fallito("bench_trend_consumi", QStringLiteral("%1 rows of %2: ").arg(n).arg(articoli) +
                                                     b.Messaggi().texts().join(QLatin1Char('|')));
            return ms;
        });
    return 0;
}
