// The print session of a large transport note: the standard filler of a
// 500-row note (session, header rows, lines, blank lines, totals) beside,
// in the same run, a plain read of the same rows and 500 prepared inserts of
// as many print lines in one transaction (the floor of what the fill must
// do at least). Every figure is the median of several runs.
//
// Usage: bench_stampa_ddt [rows] [runs] (default 500, 7).
#include <QApplication>
#include <QElapsedTimer>
#include <cstdio>

#include "bench/documents/MisureDocumenti.h"
#include "documents/core/lert/DMLert.h"
#include "framework/context/TabXForm.h"
#include "platform/format/Format.h"
#include "platform/siblings/SiblingLibrary.h"
#include "platform/ui/Messages.h"
#include "printing/notes/StDDTForm.h"
#include "warehouse/data/DMWarf.h"

using namespace misure_documenti;

int main(int argc, char** argv)
{
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    plat::setLibraryFormats();
    const auto [righe, volte] = RigheEVolte(argc, argv, 500, 7);
    Archivio a;
    a.SetUp();
    plat::setProgramFolder(a.inst.programFolder());
    plat::ScriptedMessages messaggi;
    const qint64 id = NotaConRighe(a, righe);
    warf::TTabXForm** slot = a.contesto(a.utente);
    plat::Database& db = (*slot)->IBDatabase1;
    warf::TDataModuleLert dm(slot);
    dm.ModuloMagazzino->MagazzinoCorrente = QStringLiteral("1");
    dm.ModuloMagazzino->IDAperturaCorrente = QStringLiteral("0");
    warf::TStDDTForm f(nullptr, false, QString::number(id), &dm);

    const double lettura =
        PavimentoLettura(db, QStringLiteral("SELECT * FROM RIGHEDDT WHERE CODICEDOCUMENTO = :ID ORDER BY NRIGA"), id, volte);
    const double inserimenti = mediana(volte, [&] {
        return InserimentoPreparato(db,
                                    QStringLiteral("INSERT INTO ST_DDT_R (CODICESESSIONE, NPAGINA, NRIGA, CODICEARTICOLO, DESCRIZIONE, "
                                                   "UDM, QUANTITAINCIFRE, PREZZOUNITARIO, IMPORTO, CODIVA, NOTE2) VALUES "
                                                   "(-1, 1, :N, :C, 'Riga numero', 'PZ', 2, 10.5, 21, 22, 'Nota della riga')"),
                                    righe, [&] { a.sql(QStringLiteral("DELETE FROM ST_DDT_R WHERE CODICESESSIONE = -1")); });
    });
    bool ok = true;
    const double riempimento = mediana(volte, [&] {
        QElapsedTimer t;
        t.start();
        ok = f.PopolaTabelle() && ok;
        const double ms = millisecondi(t);
        f.EliminaSessioneStampa();
        return ms;
    });
    const double pavimento = lettura + inserimenti;
    std::printf("righe %d, %d misure (mediane)\n", righe, volte);
    std::printf("lettura righe          %8.1f ms\n", lettura);
    std::printf("%d inserimenti preparati %8.1f ms\n", righe, inserimenti);
    std::printf("pavimento (somma)      %8.1f ms\n", pavimento);
    std::printf("riempimento sessione   %8.1f ms  (%.2f volte il pavimento)%s\n", riempimento, riempimento / pavimento,
                ok ? "" : "  RIEMPIMENTO FALLITO");
    a.TearDown();
    return ok ? 0 : 1;
}
