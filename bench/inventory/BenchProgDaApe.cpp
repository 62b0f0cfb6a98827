// The forced first opening on a generated archive: by default a warehouse
// without history of 100,000 articles with 10 stock movements each
// (1,000,000): an opening movement on 01/07/2021, then loads and sales
// every five weeks. Prints, in one run, the floor (one aggregate statement
// over the same movements grouped by article) and the forced opening of
// 01/07/2021 through its window, side by side.
//
// Usage: bench_prog_da_ape [articles] (default 100000).
#include <QElapsedTimer>
#include <cstdio>

#include "bench/Banco.h"
#include "bench/magazzino/ArchivioMagazzino.h"
#include "inventory/windows/ProgDaApeForm.h"
#include "platform/db/Statement.h"
#include "platform/format/Format.h"
#include "platform/ui/Messages.h"

int main(int argc, char** argv)
{
    const archivio_magazzino::Avvio avvio(argc, argv);
    banco::Banco b("bench_prog_da_ape");
    const int articoli = avvio.articoli;

    testing_support::TestInstallation inst;
    // The opening movement, loads and sales every five weeks, and the
    // article's row of opening 0 (the warehouse has no opening).
    archivio_magazzino::GeneraArchivio(inst, {articoli, QStringLiteral("2021-07-01"), false, false}, true);
    archivio_magazzino::Contesto contesto(inst);
    auto* modulo = contesto.modulo;

    QElapsedTimer t;
    auto pavimento = [&] { return archivio_magazzino::pavimento(contesto.ctx, t); };

    plat::ScriptedMessages messaggi;
    {
        warf::TProgDaApeForm f(modulo);
        const double floor = pavimento();
        f.EditDataApertura->setText(QStringLiteral("01/07/2021"));
        messaggi.answer(plat::mrYes);
        t.restart();
        f.ButtonForzaAperturaClick();
        const double forzata = double(t.elapsed()) / 1000.0;
        const bool ok = messaggi.contains(QStringLiteral("Elaborazione completata"));
        std::fprintf(stderr, "floor, one aggregate statement over the movements: %.3f s\n", floor);
        std::fprintf(stderr, "forced first opening:                               %.3f s (%.2f times the floor)%s\n", forzata,
                    forzata / floor, ok ? "" : "  NOT COMPLETED");
        if (!ok) std::fprintf(stderr, "messages: %s\n", messaggi.texts().join(QStringLiteral(" | ")).toUtf8().constData());
        if (!ok) b.Fallito(QStringLiteral("NOT COMPLETED: ") + messaggi.texts().join(QStringLiteral(" | ")));
        b.Pavimento("bench_prog_da_ape", "one aggregate over the warehouse's movements by article");
        b.Rapporto("bench_prog_da_ape", 1000 * forzata, 1000 * floor, 3);
    }
    return 0;
}
