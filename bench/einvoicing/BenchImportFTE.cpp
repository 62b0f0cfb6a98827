// Import of a received electronic invoice: ImportFTE of a 1,000-line
// invoice (header, rows through one prepared statement, totals, three
// instalments, one commit) beside the floor measured in the same run, a
// plain prepared INSERT of as many rows as it writes (the lines and their
// continuations) in one transaction; each run writes a new invoice.
//
// Usage: bench_import_fte [lines] [runs] (default 1000, 7).
#include <QApplication>
#include <QElapsedTimer>
#include <cstdio>

#include "bench/Banco.h"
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
    banco::Banco b("bench_import_fte");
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
    const int scritte = righe + righe / 5;   // with the continuation rows

    warf::TDataModuleLert dm(slot);
    int numero = 0, id = 0;
    auto import = [&] {
        d.Numero = QStringLiteral("B-%1").arg(++numero);
        QElapsedTimer t;
        t.start();
        id = warf::ImportFTE(dm, d, QStringLiteral("2000"), QStringLiteral("FTA"));
        return millisecondi(t);
    };
    auto verifica = [&]() -> QString {
        if (id <= 0) return QStringLiteral("the invoice was not imported");
        const int n = a.val(QStringLiteral("SELECT COUNT(*) FROM RIGHEFATTURECAR WHERE CODICEFATTURA = %1").arg(id)).toInt();
        return n == scritte ? QString() : QStringLiteral("%1 rows written of %2").arg(n).arg(scritte);
    };
    b.Figura("bench_import_fte", 3, "the same number of invoice rows by one prepared INSERT in one transaction", volte,
             [&] { return InserimentoPreparato(db, inserimento, scritte, pulizia); }, import, verifica);
    a.TearDown();
    return 0;
}
