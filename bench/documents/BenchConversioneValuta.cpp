// The currency conversion of an invoice's second page: the header, the
// prices and amounts of 500 rows and the totals, written in one
// transaction, beside the floor of 3 x 500 bound updates of those rows in
// one transaction. The conversion goes there and back each run, so every
// run converts the same prices.
//
// Every time is the median of several runs (the machine may be busy).
//
// Usage: bench_conversione_valuta [rows] [runs] (default 500, 5).
#include <QApplication>
#include <QElapsedTimer>
#include <algorithm>
#include <cstdio>

#include "bench/documents/MisureDocumenti.h"
#include "documents/core/lert/DMLert.h"
#include "documents/invoices/dialogs/Pagina2FT.h"
#include "framework/context/TabXForm.h"
#include "platform/format/Format.h"
#include "platform/ui/Messages.h"

using namespace misure_documenti;

int main(int argc, char** argv)
{
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    plat::setLibraryFormats();
    const int righe = argc > 1 ? std::max(1, atoi(argv[1])) : 500;
    const int volte = argc > 2 ? std::max(1, atoi(argv[2])) : 5;
    Archivio a;
    a.SetUp();
    a.preparaFatture();
    const qint64 id = a.testataFattura(false);
    a.sql(QStringLiteral("EXECUTE BLOCK AS DECLARE I INTEGER = 1; BEGIN WHILE (I <= %1) DO BEGIN "
                         "INSERT INTO RIGHE (CODICEFATTURA, NRIGA, DESCRIZIONE, QUANTITA, PREZZOUNITARIO, IMPORTO, CODIVA) "
                         "VALUES (%2, :I, 'Riga ' || :I, 2, 8, 16, 22); I = I + 1; END END")
              .arg(righe)
              .arg(id));
    warf::TTabXForm** slot = a.contesto(a.utente);
    (*slot)->CartellaProgramma = a.inst.programFolder();
    warf::TDataModuleLert dm(slot);
    plat::ScriptedMessages messaggi;
    plat::Database& db = (*slot)->IBDatabase1;

    // The floor: three bound updates per row, one transaction.
    const double msPavimento = mediana(volte, [&] {
        // On the context's own transaction, as the conversion writes.
        plat::Transaction& tr = (*slot)->IBTransaction1;
        tr.startIfNeeded();
        plat::Statement s(&db, &tr);
        s.setSql(QStringLiteral("UPDATE RIGHE SET PREZZOUNITARIO = :P, IMPORTO = :I WHERE CODICEFATTURA = :ID AND NRIGA = :N"));
        QElapsedTimer t;
        t.start();
        for (int volta = 0; volta < 3; ++volta)
            for (int n = 1; n <= righe; ++n) {
                s.setParam(QStringLiteral("P"), 8.0);
                s.setParam(QStringLiteral("I"), 16.0);
                s.setParam(QStringLiteral("ID"), id);
                s.setParam(QStringLiteral("N"), n);
                s.execute();
            }
        tr.commitRetaining();
        return millisecondi(t);
    });

    const warf::ParametriSql colonne = {{QStringLiteral("MOSTRAINVALUTA"), QStringLiteral("1")}};
    int riuscite = 0;
    const double msConversione = mediana(volte, [&] {
        QElapsedTimer t;
        t.start();
        riuscite += warf::SalvaPagina2Fattura(&dm, QString::number(id), false, colonne, warf::TConversioneValuta{1.25, true});
        const double ms = millisecondi(t);
        riuscite += warf::SalvaPagina2Fattura(&dm, QString::number(id), false, colonne, warf::TConversioneValuta{1.25, false});
        return ms;
    });
    std::printf("Conversioni riuscite: %d su %d, messaggi %d %s\n", riuscite, 2 * volte, int(messaggi.texts().size()),
                qPrintable(messaggi.texts().value(0)));
    std::printf("Pavimento (3 x %d update legati, una transazione): %.2f ms; conversione di %d righe con testata e totali: "
                "%.2f ms\n",
                righe, msPavimento, righe, msConversione);
    std::printf("RATIO bench_conversione_valuta %.2f goal 1\n", msConversione / msPavimento);
    a.TearDown();
    return 0;
}
