// The stock unload of a large transport note: a note of 500 rows over 500
// articles, in a warehouse with the progressives of 20,000 more, unloaded by the processing module (movements written, rows
// linked, progressives recalculated, header marked, one commit), beside a
// plain INSERT of the same 500 movement rows, every column as the work
// filled it, in one transaction in the same run, kept for information (INFO:
// the result needs more than its movements); the goal, 2, stands beside the
// least writes of the whole result (_scritture). The unload is cancelled
// between runs.
//
// Usage: bench_scarico_ddt [rows] [runs] (default 500, 5).
#include <QApplication>
#include <algorithm>
#include <cstdio>

#include "bench/documents/MisureDocumenti.h"
#include "documents/elab/DMVelmoElab.h"
#include "framework/context/TabXForm.h"
#include "platform/db/Statement.h"
#include "platform/format/Format.h"
#include "platform/ui/Messages.h"
#include "testing/elab/ArchivioMovimenti.h"

namespace {

using misure_documenti::mediana;

struct Archivio : testing_support::ArchivioMovimenti {
    void TestBody() override {}
    using ArchivioMovimenti::SetUp;
    using ArchivioMovimenti::TearDown;
    using ArchivioMovimenti::elab;
    using ArchivioMovimenti::nota;
    using ArchivioMovimenti::sql;
    using ArchivioMovimenti::val;
};

} // namespace

int main(int argc, char** argv)
{
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    banco::Banco b("bench_scarico_ddt");
    plat::setLibraryFormats();
    const auto [righe, volte] = misure_documenti::RigheEVolte(argc, argv, 500, 5);
    Archivio a;
    a.SetUp();
    a.sql(misure_documenti::ArticoliNumerati(righe));
    // The warehouse holds the progressives of 20,000 other articles, the
    // size of a real one: a look-up of a progressive row that is not keyed
    // shows.
    a.sql(QStringLiteral("EXECUTE BLOCK AS DECLARE I INTEGER = 1; BEGIN WHILE (I <= 20000) DO BEGIN "
                         "INSERT INTO PROGMAG (ID, MAGAZZINO, IDAPERTURA, CODICE, QUANTITAPRESENTE) VALUES "
                         "(GEN_ID(IDPROGMAGCOUNTER, 1), 12, 0, 'Z' || :I, 1); I = I + 1; END END"));
    const qint64 id = a.nota(false);
    a.sql(misure_documenti::RigheNumerate(QStringLiteral("RIGHEDDT"), id, righe));
    warf::TDataModuleVelmoElab& elab = a.elab();
    warf::TTabXForm& ctx = *elab.Contesto();

    // Both sides start clean: the versions the floor's cleanup and the
    // work's undo left are collected outside the time.
    const auto conta = [&a](const QString& sql) { return a.val(sql); };
    // ... and the engine's writes of the pages collected waited for, so that
    // no run of either side writes them.
    const auto raccogli = [&] {
        banco::Banco::Raccogli(conta, {"DDT", "RIGHEDDT", "PROGMAG", "MOVMAG"});
        banco::Banco::AttendiScritture();
    };
    // The floor: the rows the first run of the work wrote (every column it
    // filled, read back once), written again by one prepared INSERT, one
    // commit.
    misure_documenti::RigheScritte scritte;
    auto pavimento = [&] {
        b.Richiedi("bench_scarico_ddt", !scritte.Valori.empty(), QStringLiteral("the work wrote no rows to write again"));
        return misure_documenti::RiscritturaPreparata(
            ctx.IBDatabase1, QStringLiteral("MOVMAG"), QStringLiteral("IDMOVMAGCOUNTER"), scritte, QStringLiteral("RIFIDDOC"),
            [&] {
                a.sql(QStringLiteral("DELETE FROM MOVMAG WHERE RIFIDDOC = -1"));
                banco::Banco::Raccogli(conta, {"MOVMAG"});
                banco::Banco::AttendiScritture();
            });
    };

    // The work checked complete; the first run also reads back what it wrote.
    const auto verifica = [&]() -> QString {
        const int n = a.val(QStringLiteral("SELECT COUNT(*) FROM MOVMAG WHERE RIFIDDOC = %1").arg(id)).toInt();
        if (scritte.Valori.empty())
            scritte = misure_documenti::LeggiRigheScritte(ctx.IBDatabase1, QStringLiteral("MOVMAG"),
                                                          QStringLiteral("RIFIDDOC = %1").arg(id));
        return n == righe ? QString() : QStringLiteral("%1 movements written of %2").arg(n).arg(righe);
    };
    misure_documenti::FasiMisurate fasi;
    misure_documenti::FiguraElaborazione(
        b, "bench_scarico_ddt", misure_documenti::SoloInformazione, "the same movements, every column the work filled, by one prepared INSERT in one transaction", volte, fasi, pavimento,
        [&] { return elab.ScaricaArticoliDDTC(QString::number(id)); },
        verifica,
        [&] { return elab.AnnullaScaricaArticoliDDTC(QString::number(id)); },
        raccogli);
    fasi.stampa();
    // Beside it, against the least writes of its whole result.
    misure_documenti::FiguraScrittureElaborazione(
        b, "bench_scarico_ddt", 2, ctx.IBDatabase1, volte, [&] { return elab.ScaricaArticoliDDTC(QString::number(id)); }, verifica,
        [&] { return elab.AnnullaScaricaArticoliDDTC(QString::number(id)); }, raccogli);
    a.TearDown();
    return 0;
}
