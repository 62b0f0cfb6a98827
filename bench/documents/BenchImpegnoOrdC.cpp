// The commitment of a large customer order: an order of 500 rows over 500
// articles committed by the processing module (order movements written,
// progressives recalculated, header marked, one commit), beside a plain
// INSERT of the same 500 order-movement rows in one transaction in the same
// run (the floor). The commitment is cancelled between runs.
//
// Usage: bench_impegno_ordc [rows] [runs] (default 500, 5).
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
    plat::setLibraryFormats();
    const auto [righe, volte] = misure_documenti::RigheEVolte(argc, argv, 500, 5);
    Archivio a;
    a.SetUp();
    a.sql(misure_documenti::ArticoliNumerati(righe));
    const qint64 id = a.ordineCliente(QStringLiteral("0900"), QDate(2024, 7, 1));
    a.sql(misure_documenti::RigheNumerate(QStringLiteral("RIGHEORDC"), id, righe));
    warf::TDataModuleVelmoElab& elab = a.elab();
    warf::TTabXForm& ctx = *elab.Contesto();
    banco::Banco b("bench_impegno_ordc");

    // The floor: the same order-movement rows, one prepared INSERT, one commit.
    auto pavimento = [&] {
        return misure_documenti::InserimentoPreparato(
            ctx.IBDatabase1,
            QStringLiteral("INSERT INTO MOVORD (ID, MAGAZZINO, CAUSALE, DATA, NOMEOPERAZIONE, RIFIDDOC, RIFLINEADOC, "
                           "RIFNRIGADOC, CODICECLIENTE, CODICEARTICOLO, QUANTITAORDINATA, QUANTITAEVASA, "
                           "QUANTITAANNULLATA, PREZZO, DATAREGISTRAZIONE) VALUES (GEN_ID(IDMOVORDCOUNTER, 1), 2, "
                           "'OCL', '2024-07-01', 'ORD.C. 0900', -1, 'OCE', :N, '1000', :C, 2, 0, 0, 9.45, "
                           "CURRENT_DATE)"),
            righe, [&] { a.sql(QStringLiteral("DELETE FROM MOVORD WHERE RIFIDDOC = -1")); });
    };

    misure_documenti::FasiMisurate fasi;
    misure_documenti::FiguraElaborazione(
        b, "bench_impegno_ordc", 2, "the same order movements by one prepared INSERT in one transaction", volte, fasi, pavimento,
        [&] { return elab.ImpegnoArticoliOrdC(QString::number(id)); },
        [&]() -> QString {
            const int n = a.val(QStringLiteral("SELECT COUNT(*) FROM MOVORD WHERE RIFIDDOC = %1").arg(id)).toInt();
            return n == righe ? QString() : QStringLiteral("%1 order movements written of %2").arg(n).arg(righe);
        },
        [&] { return elab.AnnullaImpegnoArticoliOrdC(QString::number(id)); });
    fasi.stampa();
    a.TearDown();
    return 0;
}
