// The rows of a large receipt: a receipt of 500 rows loaded into the rows
// frame to its painted rows grid, beside a plain fetch of the same rows
// (the floor, goal within 3 times), and the store of those rows (every row
// deleted and written again with the header totals in one transaction),
// beside one prepared INSERT run for as many rows in one transaction.
//
// Every figure is the median of several runs (the machine may be busy).
//
// Usage: bench_testo_corrisp [rows] [runs] (default 500, 7).
#include <QApplication>
#include <QElapsedTimer>
#include <QTableView>
#include <algorithm>
#include <cstdio>

#include "bench/documents/MisureDocumenti.h"
#include "documents/core/editor/StatoEditor.h"
#include "documents/core/lert/DMLert.h"
#include "documents/receipts/data/SchemaCorrisp.h"
#include "documents/core/rows/ModelloRighe.h"
#include "documents/receipts/rows/FrameCorrispTestoEdit.h"
#include "framework/context/TabXForm.h"
#include "framework/db/Schema.h"
#include "platform/format/Format.h"

using namespace misure_documenti;

int main(int argc, char** argv)
{
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    plat::setLibraryFormats();
    const int righe = argc > 1 ? std::max(1, atoi(argv[1])) : 500;
    const int volte = argc > 2 ? std::max(1, atoi(argv[2])) : 7;
    Archivio a;
    a.SetUp();
    {
        warf::Schema s;
        warf::DichiaraSchemaCorrisp(s);
        a.inst.applyCompanySchema(s);
    }
    a.sql(QStringLiteral("INSERT INTO CORRISP (ID, LINEA, DATADOCUMENTO, NDOCUMENTO, CODICECLIENTE, FATTURATO, STAMPATO, "
                         "SCARICATO) VALUES (1, 'CO1', '2026-03-02', '0500', '1000', 0, '0', 0)"));
    a.sql(QStringLiteral("INSERT INTO CORRISP (ID, LINEA, DATADOCUMENTO, NDOCUMENTO, CODICECLIENTE, FATTURATO, STAMPATO, "
                         "SCARICATO) VALUES (2, 'CO1', '2026-03-02', '0501', '1000', 0, '0', 0)"));
    a.sql(QStringLiteral("EXECUTE BLOCK AS DECLARE I INTEGER = 1; BEGIN WHILE (I <= %1) DO BEGIN "
                         "INSERT INTO RCORRISP (CODICEDOCUMENTO, NRIGA, CODICEARTICOLO, DESCRIZIONE, UDM, "
                         "QUANTITAINCIFRE, PREZZOUNITARIO, SCONTO, IMPORTO, CODIVA, NOTE) VALUES (1, :I, 'ART1', "
                         "'Riga numero ' || :I, 'PZ', 2, 10.5, 10, 18.9, IIF(MOD(:I, 2) = 0, 22, 4), 'Nota della riga'); "
                         "I = I + 1; END END")
              .arg(righe));

    warf::TTabXForm** slot = a.contesto(a.utente);
    plat::Database& db = (*slot)->IBDatabase1;
    const double pavimentoLettura =
        PavimentoLettura(db, QStringLiteral("SELECT * FROM RCORRISP WHERE CODICEDOCUMENTO = :ID ORDER BY NRIGA"), 1, volte);
    const double pavimentoScrittura = mediana(volte, [&] {
        return InserimentoPreparato(
            db,
            QStringLiteral("INSERT INTO RCORRISP (CODICEDOCUMENTO, NRIGA, CODICEARTICOLO, DESCRIZIONE, UDM, "
                           "QUANTITAINCIFRE, PREZZOUNITARIO, SCONTO, IMPORTO, CODIVA, NOTE) VALUES (2, :N, :C, "
                           "'Riga numero', 'PZ', 2, 10.5, 10, 18.9, 22, 'Nota della riga')"),
            righe, [&] { a.sql(QStringLiteral("DELETE FROM RCORRISP WHERE CODICEDOCUMENTO = 2")); });
    });

    double lettura = 0, memorizzazione = 0;
    {
        warf::TStatoEditor stato;
        warf::TDataModuleLert dm(slot);
        warf::TFrameCorrispTestoEdit frame;
        frame.ModuloDocumenti = &dm;
        frame.Inizializza(db, (*slot)->IBTransaction1, stato);
        QTableView griglia;
        griglia.resize(1200, 600);
        griglia.setModel(frame.ModelloGriglia());
        frame.PersonalizzaGriglia(griglia);
        griglia.show();
        app.processEvents();
        const QString sid = QStringLiteral("1");
        lettura = mediana(volte, [&] {
            QElapsedTimer t;
            t.start();
            PrimoDisegno disegno(griglia.viewport(), t);
            stato.CaricamentoRighe = true;
            frame.Carica(sid);
            stato.CaricamentoRighe = false;
            griglia.viewport()->repaint();
            return disegno.ms_ >= 0 ? disegno.ms_ : millisecondi(t);
        });
        memorizzazione = mediana(volte, [&] {
            QElapsedTimer t;
            t.start();
            if (!frame.Memorizza(sid)) std::fprintf(stderr, "memorizzazione non riuscita\n");
            return millisecondi(t);
        });
        std::printf("Righe memorizzate: %d (in archivio %s), totale ivato in testata %s\n", frame.Righe().recordCount(),
                    qPrintable(a.val(QStringLiteral("SELECT COUNT(*) FROM RCORRISP WHERE CODICEDOCUMENTO = 1"))),
                    qPrintable(a.val(QStringLiteral("SELECT TOTALEIVATO FROM CORRISP WHERE ID = 1"))));
    }
    std::printf("Righe del corrispettivo: %d\n", righe);
    std::printf("Lettura: pavimento (SELECT delle righe letta fino all'ultima) %.2f ms, righe caricate e dipinte "
                "%.2f ms (%.2f volte, limite 3)\n",
                pavimentoLettura, lettura, lettura / pavimentoLettura);
    std::printf("Memorizzazione: pavimento (INSERT preparata, una transazione) %.2f ms, eliminazione, tutte le righe e "
                "totali %.2f ms (%.2f volte)\n",
                pavimentoScrittura, memorizzazione, memorizzazione / pavimentoScrittura);
    std::printf("RATIO bench_testo_corrisp %.2f goal 3\n", lettura / pavimentoLettura);
    std::printf("RATIO bench_testo_corrisp_memorizza %.2f\n", memorizzazione / pavimentoScrittura);
    a.TearDown();
    return 0;
}
