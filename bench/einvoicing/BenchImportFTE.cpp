// Import of a received electronic invoice: ImportFTE of a 1,000-line
// invoice (header, rows through one prepared statement, totals, three
// instalments, one commit) beside the floor measured in the same run, a
// plain prepared INSERT of those 1,000 rows in one transaction. Every
// figure is the median of several runs (the machine may be busy); each run
// writes a new invoice.
//
// Usage: bench_import_fte [lines] [runs] (default 1000, 7).
#include <QApplication>
#include <QElapsedTimer>
#include <cstdio>

#include "bench/einvoicing/ArchivioRicevuteBench.h"
#include "documents/core/lert/DMLert.h"
#include "einvoicing/ricevute/ImportFTE.h"
#include "framework/context/TabXForm.h"
#include "platform/format/Format.h"
#include "platform/ui/Messages.h"

using namespace misure_documenti;

int main(int argc, char** argv)
{
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    plat::setLibraryFormats();
    plat::ScriptedMessages messaggi;
    const auto [righe, volte] = RigheEVolte(argc, argv, 1000, 7);

    Archivio a;
    misure_ricevute::PreparaArchivio(a);

    // Every fifth line has a description of two rows.
    TFTE_Documento d;
    d.Data = QDate(2025, 3, 10);
    double totale = 0;
    for (int i = 1; i <= righe; ++i) {
        TFTE_Riga r;
        r.CodiceValore = QStringLiteral("ART%1").arg(i);
        r.Descrizione = i % 5 == 0 ? QStringLiteral("Riga %1 con una descrizione lunga che continua sulla riga dopo").arg(i)
                                   : QStringLiteral("Riga %1").arg(i);
        r.Quantita = 3;
        r.PrezzoUnitario = 7 + i % 13;
        r.PrezzoTotale = r.Quantita * r.PrezzoUnitario;
        r.AliquotaIVA = 22;
        r.CodiceIVA = 22;
        d.AggiungiRiga(r);
        totale += r.PrezzoTotale * 1.22;
    }
    d.ImportoTotaleDocumento = totale;
    for (int n = 1; n <= 3; ++n) {
        warf::TScadenza s;
        s.NUMERORATA = qint16(n);
        s.DATASCADENZA = d.Data.addDays(30 * n);
        s.IMPORTORATA = totale / 3;
        d.Scadenze.append(s);
    }

    warf::TTabXForm** slot = a.contesto(a.utente);
    plat::Database& db = (*slot)->IBDatabase1;
    const QString inserimento = QStringLiteral(
        "INSERT INTO RIGHEFATTURECAR (CODICEFATTURA, NRIGA, CODICEARTICOLO, DESCRIZIONE, UDM, QUANTITA, PREZZOUNITARIO, "
        "SCONTO, SCONTO2, SCONTO3, IMPORTO, CODIVA, CONTO) VALUES (-1, :N, :C, 'Riga', NULL, 3, 10, NULL, NULL, NULL, "
        "30, 22, NULL)");
    auto pulizia = [&] { a.sql(QStringLiteral("DELETE FROM RIGHEFATTURECAR WHERE CODICEFATTURA = -1")); };
    InserimentoPreparato(db, inserimento, righe, pulizia);   // warm-up
    const double floor = mediana(volte, [&] { return InserimentoPreparato(db, inserimento, righe, pulizia); });

    warf::TDataModuleLert dm(slot);
    int numero = 0, fallite = 0;
    const double import = mediana(volte + 1, [&] {
        d.Numero = QStringLiteral("B-%1").arg(++numero);
        QElapsedTimer t;
        t.start();
        const int id = warf::ImportFTE(dm, d, QStringLiteral("2000"), QStringLiteral("FTA"));
        const double ms = millisecondi(t);
        fallite += id <= 0;
        return ms;
    });
    if (fallite > 0) {
        std::fprintf(stderr, "import non riuscito: %s\n", qPrintable(messaggi.texts().join(QStringLiteral(" / "))));
        return 1;
    }

    std::printf("Import di una fattura ricevuta di %d linee (%d righe scritte con le continuazioni), mediana di %d:\n",
                righe, righe + righe / 5, volte);
    std::printf("  pavimento (INSERT preparato di %d righe, un commit):  %8.1f ms\n", righe, floor);
    std::printf("  ImportFTE (testata, righe, totali, 3 rate, commit):  %8.1f ms  (%.2f x pavimento)\n", import,
                import / floor);
    a.TearDown();
    return 0;
}
