// "Ricalcolo totale PROGMAG" on a generated archive: by default 100,000
// articles with 10 stock movements each (1,000,000) over 2024, and three
// openings of warehouse 1 in PROGMAG (0 before 2024, 1 from 01/01/2024, 2
// from 01/07/2024 after a closing on 30/06/2024), each holding every
// article's row. Prints, in one run, the floor (one aggregate statement over
// the same movements grouped by article) and the total recalculation through
// the regularisation window against it.
//
// Usage: bench_ricalcolo_totale [articles] (default 100000).
#include <QElapsedTimer>
#include <cstdio>

#include "bench/magazzino/ArchivioMagazzino.h"
#include "inventory/regularisation/RegoMagForm.h"
#include "platform/db/Statement.h"
#include "platform/ui/Messages.h"

int main(int argc, char** argv)
{
    const archivio_magazzino::Avvio avvio(argc, argv);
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
    QElapsedTimer t;
    plat::ScriptedMessages messaggi;
    warf::TRegoMagForm f(contesto.modulo);
    const double floor = archivio_magazzino::pavimento(contesto.ctx, t);
    t.restart();
    f.ButtonRicalcoloProgMagClick();
    const double totale = double(t.elapsed()) / 1000.0;
    const bool ok = messaggi.contains(QStringLiteral("Elaborazione completata")) && messaggi.texts().size() == 2;
    std::printf("floor, one aggregate statement over the movements: %.3f s\n", floor);
    std::printf("total progressive recalculation, 3 openings:  %.3f s (%.2f times the floor)%s\n", totale,
                totale / floor, ok ? "" : "  NOT COMPLETED");
    if (!ok) std::printf("%s\n", qPrintable(messaggi.texts().join(QStringLiteral(" | "))));
    std::printf("RATIO bench_ricalcolo_totale %.2f goal 3\n", totale / floor);
    return 0;
}
