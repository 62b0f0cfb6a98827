// The print session of a large transport note: the standard filler of a
// 500-row note (session, header rows, lines, blank lines, totals) beside,
// in the same run, a plain read of the same rows and 500 prepared inserts of
// as many print lines in one transaction (the floor of what the fill must
// do at least).
//
// Usage: bench_stampa_ddt [rows] [runs] (default 500, 7).
#include <QApplication>
#include <QElapsedTimer>
#include <cstdio>

#include "bench/Banco.h"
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
    banco::Banco b("bench_stampa_ddt");
    const auto [righe, volte] = RigheEVolte(argc, argv, 500, 7);
    Archivio a;
    a.SetUp();
    plat::setProgramFolder(a.inst.programFolder());
    const qint64 id = NotaConRighe(a, righe);
    warf::TTabXForm** slot = a.contesto(a.utente);
    plat::Database& db = (*slot)->IBDatabase1;
    warf::TDataModuleLert dm(slot);
    dm.ModuloMagazzino->MagazzinoCorrente = QStringLiteral("1");
    dm.ModuloMagazzino->IDAperturaCorrente = QStringLiteral("0");
    warf::TStDDTForm f(nullptr, false, QString::number(id), &dm);

    const QString selezione = QStringLiteral("SELECT * FROM RIGHEDDT WHERE CODICEDOCUMENTO = :ID ORDER BY NRIGA");
    const QString inserimento = QStringLiteral("INSERT INTO ST_DDT_R (CODICESESSIONE, NPAGINA, NRIGA, CODICEARTICOLO, DESCRIZIONE, "
                                               "UDM, QUANTITAINCIFRE, PREZZOUNITARIO, IMPORTO, CODIVA, NOTE2) VALUES "
                                               "(-1, 1, :N, :C, 'Riga numero', 'PZ', 2, 10.5, 21, 22, 'Nota della riga')");
    auto pavimento = [&] {
        return LetturaEInserimenti(db, selezione, id, inserimento, righe,
                                   [&] { a.sql(QStringLiteral("DELETE FROM ST_DDT_R WHERE CODICESESSIONE = -1")); });
    };
    bool ok = true;
    int linee = 0;
    auto riempimento = [&] {
        QElapsedTimer t;
        t.start();
        ok = f.PopolaTabelle();
        const double ms = millisecondi(t);
        linee = a.val(QStringLiteral("SELECT COUNT(*) FROM ST_DDT_R WHERE CODICEARTICOLO = 'ART1' AND CODICESESSIONE = ") +
                      f.CodiceSessione)
                    .toInt();
        f.EliminaSessioneStampa();
        return ms;
    };
    auto verifica = [&]() -> QString {
        if (!ok) return QStringLiteral("the fill reported a failure");
        return linee == righe ? QString() : QStringLiteral("%1 article lines printed of %2").arg(linee).arg(righe);
    };
    b.Figura("bench_stampa_ddt", 3, "the note's rows read by one statement and as many print lines by one prepared INSERT, one transaction",
             volte, pavimento, riempimento, verifica);
    a.TearDown();
    return 0;
}
