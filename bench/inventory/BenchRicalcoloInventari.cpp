// The warehouse recalculation of the moved articles ("Ricalcola &Mag.") and
// a computed inventory at a date, on a generated archive: by default
// 100,000 articles of the register with 10 stock movements each
// (1,000,000) in one warehouse. Prints, in one run, the floor (one
// aggregate statement over the same movements grouped by article), the two
// runs, and each against the floor.
//
// Usage: bench_ricalcolo_inventari [articles] (default 100000).
#include <QElapsedTimer>
#include <cstdio>

#include "articles/data/SchemaArticoli.h"
#include "bench/magazzino/ArchivioMagazzino.h"
#include "inventory/data/SchemaInventario.h"
#include "inventory/windows/InventariForm.h"
#include "inventory/windows/RicProgMagForm.h"
#include "platform/db/Statement.h"
#include "platform/format/Format.h"
#include "platform/ui/Messages.h"
#include "warehouse/recalc/RicalcoloProgMag.h"

int main(int argc, char** argv)
{
    const archivio_magazzino::Avvio avvio(argc, argv);
    const int articoli = avvio.articoli;

    testing_support::TestInstallation inst;
    // Per article: its register row, an opening movement, loads and sales
    // every five weeks, and its row of opening 1.
    archivio_magazzino::GeneraArchivio(inst, {articoli, QStringLiteral("2024-01-01"), true, true}, false,
                                       [](warf::Schema& s) {
                                           warf::DichiaraSchemaArticoli(s);
                                           warf::DichiaraSchemaInventario(s);
                                       });
    archivio_magazzino::Contesto contesto(inst);
    auto* modulo = contesto.modulo;
    warf::TTabXForm* ctx = contesto.ctx;

    QElapsedTimer t;
    auto pavimento = [&] { return archivio_magazzino::pavimento(contesto.ctx, t); };

    plat::ScriptedMessages messaggi;
    const double floor1 = pavimento();
    double ricalcolo = 0, inventario = 0;
    bool ok1 = false, ok2 = false;
    {
        warf::TRicProgMagForm f(modulo);
        messaggi.answer(plat::mrYes);
        t.restart();
        f.ButtonRicalcolaMagClick();
        ricalcolo = double(t.elapsed()) / 1000.0;
        ok1 = messaggi.contains(QStringLiteral("Elaborazione completata"));
    }
    messaggi.clear();
    const double floor2 = pavimento();
    {
        warf::TInventariForm f(modulo);
        t.restart();
        ok2 = f.Calcola(1, QDate(2025, 12, 31), QStringLiteral("31/12/2025"), nullptr);
        inventario = double(t.elapsed()) / 1000.0;
    }
    // The engine alone on the same articles, figures handed back and not
    // stored: what the two runs add to it is their own reading and writing.
    double motoreSolo = 0;
    {
        plat::Transaction tr(&ctx->IBDatabase1);
        tr.start();
        QStringList codici, estensioni;
        {
            plat::Statement st(&ctx->IBDatabase1, &tr);
            st.setSql("SELECT CODICE FROM ANAMAG ORDER BY CODICE");
            for (st.execQuery(); !st.eof(); st.next()) codici << st.field(0).asString();
            st.close();
        }
        for (qsizetype i = 0; i < codici.size(); ++i) estensioni << QString();
        warf::TRicalcoloProgMag motore(nullptr, ctx, &tr);
        motore.ImpostaPeriodo(1, 1, QDateTime(QDate(2024, 1, 1), QTime(0, 0)), QDateTime(QDate(2025, 12, 31), QTime(0, 0)));
        warf::TRicalcoloProgMag::Lotto lotto;
        lotto.memorizza = false;
        t.restart();
        motore.CalcolaArticoli(codici, estensioni, lotto, warf::TRicalcoloProgMag::Percorso::Insieme);
        motoreSolo = double(t.elapsed()) / 1000.0;
        tr.rollback();
    }
    const double floor = std::min(floor1, floor2);
    std::printf("%-44s %10s %10s\n", "", "seconds", "x floor");
    std::printf("%-44s %10.3f %10s   (runs: %.3f, %.3f)\n", "floor: one aggregate over the movements", floor, "1.00",
                floor1, floor2);
    std::printf("%-44s %10.3f %10.2f%s\n", "Ricalcola Mag. (moved articles)", ricalcolo, ricalcolo / floor,
                ok1 ? "" : "  NOT COMPLETED");
    std::printf("%-44s %10.3f %10.2f%s\n", "computed inventory at 31/12/2025", inventario, inventario / floor,
                ok2 ? "" : "  NOT COMPLETED");
    std::printf("%-44s %10.3f %10.2f\n", "(the engine's set path alone, nothing stored)", motoreSolo, motoreSolo / floor);
    return 0;
}
