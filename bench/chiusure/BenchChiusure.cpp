// The warehouse year closing on a generated archive: by default 100,000
// articles with 10 stock movements each (1,000,000), over 2024 and 2025.
// Prints, in one run, the floor (one aggregate statement over the same
// movements grouped by article), the closing of 31/12/2024 into 01/01/2025
// through the closing window, its undo, and each against the floor.
//
// Usage: bench_chiusure [articles] (default 100000).
#include <QElapsedTimer>
#include <cstdio>

#include "bench/magazzino/ArchivioMagazzino.h"
#include "inventory/windows/ChiusureForm.h"
#include "platform/db/Statement.h"
#include "platform/format/Format.h"
#include "platform/ui/Messages.h"

int main(int argc, char** argv)
{
    const archivio_magazzino::Avvio avvio(argc, argv);
    const int articoli = avvio.articoli;

    testing_support::TestInstallation inst;
    // An opening movement, loads and sales every five weeks (the last two in
    // 2025), and the article's row of opening 1.
    archivio_magazzino::GeneraArchivio(inst, {articoli, QStringLiteral("2024-01-01"), false, true}, true);
    archivio_magazzino::Contesto contesto(inst);
    auto* modulo = contesto.modulo;

    QElapsedTimer t;
    auto pavimento = [&] { return archivio_magazzino::pavimento(contesto.ctx, t); };

    plat::ScriptedMessages messaggi;
    {
        warf::TChiusureForm f(modulo);
        const double floor1 = pavimento();
        f.EditDataChiusura->setText(QStringLiteral("31/12/2024"));
        f.EditDataApertura->setText(QStringLiteral("01/01/2025"));
        messaggi.answer(plat::mrYes);
        t.restart();
        f.ButtonCreaChiusuraRiaperturaClick();
        const double chiusura = double(t.elapsed()) / 1000.0;
        const bool ok1 = messaggi.contains(QStringLiteral("Elaborazione completata"));
        messaggi.clear();
        const double floor2 = pavimento();
        messaggi.answer(plat::mrYes);
        t.restart();
        f.ButtonEliminaChiusuraRiaperturaClick();
        const double undo = double(t.elapsed()) / 1000.0;
        const bool ok2 = messaggi.contains(QStringLiteral("Elaborazione completata"));
        std::printf("floor, one aggregate statement over the movements: %.3f s (before the undo %.3f s)\n", floor1, floor2);
        std::printf("closing and re-opening: %.3f s (%.2f times the floor)%s\n", chiusura, chiusura / floor1,
                    ok1 ? "" : "  NOT COMPLETED");
        std::printf("undo of the closing:    %.3f s (%.2f times the floor)%s\n", undo, undo / floor2,
                    ok2 ? "" : "  NOT COMPLETED");
    }
    return 0;
}
