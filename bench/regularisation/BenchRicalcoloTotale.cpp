// "Ricalcolo totale PROGMAG" on a generated archive: by default 100,000
// articles with 10 stock movements each (1,000,000) over 2024, and three
// openings of warehouse 1 in PROGMAG (0 before 2024, 1 from 01/01/2024, 2
// from 01/07/2024 after a closing on 30/06/2024), each holding every
// article's row. The total recalculation through the regularisation window,
// its question answered, beside the floor: for each opening, one aggregate
// over the movements by article, and the openings' rows stored. Before the
// runs the rows are recalculated once and written again whole, as a
// recalculation's stored rows are born, so that every
// run of either side starts from the same archive; with
// WARF_BENCH_OGNI_CORSA each run says the pages it read and wrote, with
// WARF_BENCH_RISORSE its row versions and what the collection before it did.
//
// Usage: bench_ricalcolo_totale [articles] [runs] (default 100000, 5).
#include <QElapsedTimer>
#include <cstdio>

#include "bench/Banco.h"
#include "bench/magazzino/ArchivioMagazzino.h"
#include "inventory/regularisation/RegoMagForm.h"
#include "platform/db/Statement.h"
#include "platform/ui/Messages.h"

int main(int argc, char** argv)
{
    const archivio_magazzino::Avvio avvio(argc, argv);
    banco::Banco b("bench_ricalcolo_totale");
    testing_support::TestInstallation inst;
    archivio_magazzino::GeneraArchivio(inst, {avvio.articoli, QStringLiteral("2024-01-01"), false, true}, true);
    {
        plat::Database db;
        archivio_magazzino::apri(db, inst);
        archivio_magazzino::esegui(db, "INSERT INTO APERTUREMAG (MAGAZZINO, IDAPERTURA, DATAAPERTURA, "
                                       "DATACHIUSURACOLLEGATA) VALUES (1, 2, '2024-07-01', '2024-06-30')");
        for (const char* id : {"0", "2"})
            archivio_magazzino::esegui(
                db, QStringLiteral("INSERT INTO PROGMAG (ID, MAGAZZINO, IDAPERTURA, CODICE) SELECT GEN_ID(IDPROGMAGCOUNTER, "
                                   "1), 1, %1, CODICE FROM PROGMAG WHERE MAGAZZINO = 1 AND IDAPERTURA = 1")
                        .arg(QLatin1String(id)));
        db.disconnect();
    }
    archivio_magazzino::Contesto contesto(inst);
    b.Risposta(QStringLiteral("Avviare l'elaborazione?"), plat::mrYes);
    b.Atteso(QStringLiteral("Elaborazione completata"));
    warf::TRegoMagForm f(contesto.modulo);
    plat::Database& db = contesto.ctx->IBDatabase1;
    // The rows as a recalculation leaves them, born whole: recalculated
    // once, outside every run, then written again
    // (archivio_magazzino::RiscriviRigheIntere): rows generated bare and
    // filled by the first recalculation made each run of either side write
    // more pages than the one before for the same rows (the floor 19,456,
    // 24,829, 39,544 and 106,821 pages in its first four runs).
    {
        const size_t prima = b.Messaggi().shown().size();
        f.ButtonRicalcoloProgMagClick();
        bool fine = false;
        for (size_t i = prima; i < b.Messaggi().shown().size(); ++i)
            fine = fine || b.Messaggi().shown()[i].text == QLatin1String("Elaborazione completata");
        b.Richiedi("bench_ricalcolo_totale", fine, QStringLiteral("the recalculation before the runs did not complete"));
        if (contesto.ctx->IBTransaction1.inTransaction()) contesto.ctx->IBTransaction1.commit();
        b.Richiedi("bench_ricalcolo_totale",
                   archivio_magazzino::RiscriviRigheIntere(db, archivio_magazzino::LeggiRigheIntere(db)),
                   QStringLiteral("the progressive rows were not all written again"));
    }
    // Before every run of either side, outside the time, every row's stock
    // is moved by one, so that each run finds every row of the three
    // openings wrong; the versions that leaves are collected and the pages
    // the collection changed written first, to the end (banco::Riposo).
    b.PrimaDiOgniCorsa([&] {
        archivio_magazzino::esegui(db, "UPDATE PROGMAG SET QUANTITAPRESENTE = QUANTITAPRESENTE + 1 WHERE MAGAZZINO = 1");
        if (contesto.ctx->IBTransaction1.inTransaction()) {
            if (banco::Risorse::Attive()) banco::Banco::Dettaglio("the context's transaction was open: committed");
            contesto.ctx->IBTransaction1.commit();
        }
        banco::Riposo(db, {"PROGMAG"});
    });
    // With WARF_BENCH_RISORSE, what each run of either side did with row
    // versions, and with WARF_BENCH_OGNI_CORSA its pages, read outside its
    // time.
    banco::VersioniCorsa versioni(db);
    // The three openings' rows as the first recalculation left them: what
    // the floor writes again.
    std::vector<archivio_magazzino::RigaProgressivo> ricalcolati[3];
    // The floor: what the three openings need read by one aggregate each,
    // then every row of the three openings stored by one prepared statement
    // as the engine stores it, every value as the recalculation leaves it
    // (rows of other values are records of another size, written at another
    // cost), in one transaction committed once.
    auto pavimento = [&] {
        if (ricalcolati[1].empty()) b.Fallito("bench_ricalcolo_totale", QStringLiteral("no recalculated rows to write again"));
        QElapsedTimer t;
        versioni.Inizio();
        banco::PagineCorsa pagine(db, "floor");
        plat::Transaction tr(&db);
        tr.params = QStringList{QStringLiteral("isc_tpb_concurrency"), QStringLiteral("isc_tpb_nowait")};
        tr.start();
        double ms = 1000 * 3 * archivio_magazzino::pavimento(tr, t);
        for (int apertura : {0, 1, 2})
            ms += 1000 * archivio_magazzino::memorizzaRighe(tr, apertura, ricalcolati[apertura]);
        t.restart();
        tr.commit();
        ms += banco::Millisecondi(t);
        pagine.Fine();
        versioni.Fine("floor");
        return ms;
    };
    size_t primo = 0;
    auto totale = [&] {
        primo = b.Messaggi().shown().size();
        versioni.Inizio();
        banco::PagineCorsa pagine(db, "work");
        const double ms = banco::Cronometra([&] { f.ButtonRicalcoloProgMagClick(); });
        pagine.Fine();
        versioni.Fine("work");
        return ms;
    };
    // Every run finds every row moved by one: each must leave them all as
    // the first run left them.
    QString ricalcolate;
    auto completata = [&]() -> QString {
        bool fine = false;
        for (size_t i = primo; i < b.Messaggi().shown().size(); ++i)
            fine = fine || b.Messaggi().shown()[i].text == QLatin1String("Elaborazione completata");
        if (!fine) return QStringLiteral("NOT COMPLETED: no \"Elaborazione completata\"");
        const QString ora = archivio_magazzino::ImprontaProgressivi(db);
        if (ricalcolate.isEmpty()) {
            ricalcolate = ora;
            for (int apertura : {0, 1, 2}) ricalcolati[apertura] = archivio_magazzino::LeggiProgressivi(db, apertura);
        }
        return ora == ricalcolate ? QString()
                                  : QStringLiteral("the progressive rows hold %1, the first recalculation left %2").arg(ora, ricalcolate);
    };
    b.Figura("bench_ricalcolo_totale", 3,
             "for each of the three openings, one aggregate over the movements by article, then every row of the three "
             "openings stored as the recalculation leaves it by one prepared statement, one commit",
             avvio.volte, pavimento, totale, completata);
    return 0;
}
