// "Ricalcolo totale PROGMAG" on a generated archive: by default 100,000
// articles with 10 stock movements each (1,000,000) over 2024, and three
// openings of warehouse 1 in PROGMAG (0 before 2024, 1 from 01/01/2024, 2
// from 01/07/2024 after a closing on 30/06/2024), each holding every
// article's row. The total recalculation through the regularisation window,
// its question answered, beside the floor: for each opening, one aggregate
// over the movements by article, and the openings' rows stored.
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
    // The floor: what the three openings need read by one aggregate each,
    // then every row of the three openings stored by one prepared statement
    // as the engine stores it, in one transaction committed once.
    auto pavimento = [&] {
        QElapsedTimer t;
        double ms = 1000 * 3 * archivio_magazzino::pavimento(contesto.ctx, t);
        plat::Transaction tr(&contesto.ctx->IBDatabase1);
        tr.params = QStringList{QStringLiteral("isc_tpb_concurrency"), QStringLiteral("isc_tpb_nowait")};
        tr.start();
        for (int apertura : {0, 1, 2}) ms += 1000 * archivio_magazzino::memorizzaRighe(tr, apertura, 0.5);
        t.restart();
        tr.commit();
        return ms + banco::Millisecondi(t);
    };
    size_t primo = 0;
    auto totale = [&] {
        primo = b.Messaggi().shown().size();
        return banco::Cronometra([&] { f.ButtonRicalcoloProgMagClick(); });
    };
    auto completata = [&]() -> QString {
        for (size_t i = primo; i < b.Messaggi().shown().size(); ++i)
            if (b.Messaggi().shown()[i].text == QLatin1String("Elaborazione completata")) return QString();
        return QStringLiteral("NOT COMPLETED: no \"Elaborazione completata\"");
    };
    b.Figura("bench_ricalcolo_totale", 3,
             "for each of the three openings, one aggregate over the movements by article, then every row of the three "
             "openings stored by one prepared statement, one commit",
             avvio.volte, pavimento, totale, completata);
    return 0;
}
