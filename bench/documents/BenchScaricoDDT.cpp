// The stock unload of a large transport note: a note of 500 rows over 500
// articles unloaded by the processing module (movements written, rows
// linked, progressives recalculated, header marked, one commit), beside a
// plain INSERT of the same 500 movement rows in one transaction in the same
// run (the floor). The unload is cancelled between runs.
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
    plat::setLibraryFormats();
    const auto [righe, volte] = misure_documenti::RigheEVolte(argc, argv, 500, 5);
    Archivio a;
    a.SetUp();
    a.sql(misure_documenti::ArticoliNumerati(righe));
    const qint64 id = a.nota(false);
    a.sql(misure_documenti::RigheNumerate(QStringLiteral("RIGHEDDT"), id, righe));
    warf::TDataModuleVelmoElab& elab = a.elab();
    warf::TTabXForm& ctx = *elab.Contesto();
    banco::Banco b("bench_scarico_ddt");

    // The floor: the same movement rows, one prepared INSERT, one commit.
    auto pavimento = [&] {
        return misure_documenti::InserimentoPreparato(
            ctx.IBDatabase1,
            QStringLiteral("INSERT INTO MOVMAG (ID, MAGAZZINO, CAUSALE, DATA, NOMEOPERAZIONE, RIFIDDOC, RIFLINEADOC, "
                           "RIFNRIGADOC, CODICECLIENTE, CODICEARTICOLO, QUANTITA, PREZZO, DATAREGISTRAZIONE) VALUES "
                           "(GEN_ID(IDMOVMAGCOUNTER, 1), 12, 'VEN', '2024-07-01', 'DDT 1', -1, 'DDT1', :N, '1000', "
                           ":C, 2, 9.45, CURRENT_DATE)"),
            righe, [&] { a.sql(QStringLiteral("DELETE FROM MOVMAG WHERE RIFIDDOC = -1")); });
    };

    misure_documenti::FasiMisurate fasi;
    misure_documenti::FiguraElaborazione(
        b, "bench_scarico_ddt", 2, "the same movements by one prepared INSERT in one transaction", volte, fasi, pavimento,
        [&] { return elab.ScaricaArticoliDDTC(QString::number(id)); },
        [&]() -> QString {
            const int n = a.val(QStringLiteral("SELECT COUNT(*) FROM MOVMAG WHERE RIFIDDOC = %1").arg(id)).toInt();
            return n == righe ? QString() : QStringLiteral("%1 movements written of %2").arg(n).arg(righe);
        },
        [&] { return elab.AnnullaScaricaArticoliDDTC(QString::number(id)); });
    fasi.stampa();
    a.TearDown();
    return 0;
}
