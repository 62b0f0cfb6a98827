// The commitment of a large customer order: an order of 500 rows over 500
// articles committed by the processing module (order movements written,
// progressives recalculated, header marked, one commit), beside a plain
// INSERT of the same 500 order-movement rows, every column as the work
// filled it, in one transaction in the same run, kept for information (INFO:
// the result needs more than its movements); the goal, 2, stands beside the
// least writes of the whole result (_scritture). The commitment is
// cancelled between runs, and what the undo and the floor's cleanup left is
// collected outside every time, so that each run of either side meets the
// same archive.
//
// Each side takes some tens of milliseconds: 15 runs of each figure by
// default, the two sides in either order in turn (Banco::OrdineAlterno),
// so that the median of the runs' ratios holds on a busy machine, where
// five pairs read 0.91 against 1.54 quiet.
//
// Usage: bench_impegno_ordc [rows] [runs] (default 500, 15).
#include <QApplication>
#include <algorithm>
#include <cstdio>

#include "bench/documents/MisureDocumenti.h"
#include "documents/elab/DMVelmoElab.h"
#include "framework/context/TabXForm.h"
#include "platform/db/Statement.h"
#include "platform/format/Format.h"
#include "platform/ui/Messages.h"
#include "testing/elab/ArchivioElab.h"

namespace {

using misure_documenti::mediana;

struct Archivio : testing_support::ArchivioElab {
    void TestBody() override {}
    using ArchivioElab::SetUp;
    using ArchivioElab::TearDown;
    using ArchivioElab::elab;
    using ArchivioElab::ordineCliente;
    using ArchivioElab::sql;
    using ArchivioElab::val;
};

} // namespace

int main(int argc, char** argv)
{
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    banco::Banco b("bench_impegno_ordc");
    plat::setLibraryFormats();
    const auto [righe, volte] = misure_documenti::RigheEVolte(argc, argv, 500, 15);
    b.OrdineAlterno();
    Archivio a;
    a.SetUp();
    a.sql(misure_documenti::ArticoliNumerati(righe));
    const qint64 id = a.ordineCliente(QStringLiteral("0900"), QDate(2024, 7, 1));
    a.sql(misure_documenti::RigheNumerate(QStringLiteral("RIGHEORDC"), id, righe));
    warf::TDataModuleVelmoElab& elab = a.elab();
    warf::TTabXForm& ctx = *elab.Contesto();

    // Both sides start clean: the versions the floor's cleanup and the
    // work's undo left are collected outside the time.
    const auto conta = [&a](const QString& sql) { return a.val(sql); };
    // ... and the engine's writes of the pages collected waited for, so that
    // no run of either side writes them.
    const auto raccogli = [&] {
        banco::Banco::Raccogli(conta, {"ORDC", "RIGHEORDC", "PROGMAG", "MOVORD"});
        banco::Banco::AttendiScritture();
    };
    // The floor: the rows the first run of the work wrote (every column it
    // filled, read back once), written again by one prepared INSERT, one
    // commit.
    misure_documenti::RigheScritte scritte;
    auto pavimento = [&] {
        b.Richiedi("bench_impegno_ordc", !scritte.Valori.empty(), QStringLiteral("the work wrote no rows to write again"));
        return misure_documenti::RiscritturaPreparata(
            ctx.IBDatabase1, QStringLiteral("MOVORD"), QStringLiteral("IDMOVORDCOUNTER"), scritte, QStringLiteral("RIFIDDOC"),
            [&] {
                a.sql(QStringLiteral("DELETE FROM MOVORD WHERE RIFIDDOC = -1"));
                banco::Banco::Raccogli(conta, {"MOVORD"});
                banco::Banco::AttendiScritture();
            });
    };

    // The work checked complete; the first run also reads back what it wrote.
    const auto verifica = [&]() -> QString {
        const int n = a.val(QStringLiteral("SELECT COUNT(*) FROM MOVORD WHERE RIFIDDOC = %1").arg(id)).toInt();
        if (scritte.Valori.empty())
            scritte = misure_documenti::LeggiRigheScritte(ctx.IBDatabase1, QStringLiteral("MOVORD"),
                                                          QStringLiteral("RIFIDDOC = %1").arg(id));
        return n == righe ? QString() : QStringLiteral("%1 order movements written of %2").arg(n).arg(righe);
    };
    misure_documenti::FasiMisurate fasi;
    misure_documenti::FiguraElaborazione(
        b, "bench_impegno_ordc", misure_documenti::SoloInformazione, "the same order movements, every column the work filled, by one prepared INSERT in one transaction", volte, fasi, pavimento,
        [&] { return elab.ImpegnoArticoliOrdC(QString::number(id)); },
        verifica,
        [&] { return elab.AnnullaImpegnoArticoliOrdC(QString::number(id)); },
        raccogli);
    fasi.stampa();
    // Beside it, against the least writes of its whole result.
    misure_documenti::FiguraScrittureElaborazione(
        b, "bench_impegno_ordc", 2, ctx.IBDatabase1, volte, [&] { return elab.ImpegnoArticoliOrdC(QString::number(id)); }, verifica,
        [&] { return elab.AnnullaImpegnoArticoliOrdC(QString::number(id)); }, raccogli);
    a.TearDown();
    return 0;
}
