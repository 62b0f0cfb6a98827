// The rows of a large customer order: an order of 500 rows loaded into the
// row editor to its painted rows grid, beside a plain fetch of the same rows
// (INFO: the rows must be painted too) and beside the least the loaded rows
// need (_nuda, goal within 1,5 times): the same fetch and the paint of the
// same grid built bare (bench/FinestraNuda.h), the fetch on a transaction
// started outside its time, as the load reads on the attachment's read
// transaction open already and starts none; and the store of those rows
// (every row written again with the order's total in one transaction),
// beside another order's rows deleted and written again by one prepared
// INSERT in one transaction.
//
// Usage: bench_testo_ordc [rows] [runs] (default 500, 7).
#include <QApplication>
#include <QElapsedTimer>
#include <QTableView>
#include <algorithm>
#include <cstdio>

#include "bench/Banco.h"
#include "bench/documents/MisureDocumenti.h"
#include "documents/core/editor/StatoEditor.h"
#include "documents/core/lert/DMLert.h"
#include "documents/customer_orders/rows/FrameOrdCTestoEdit.h"
#include "framework/context/TabXForm.h"
#include "platform/db/Query.h"
#include "platform/format/Format.h"

using namespace misure_documenti;

int main(int argc, char** argv)
{
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    banco::Banco b("bench_testo_ordc");
    banco::NomeConta = "bench_testo_ordc";
    plat::setLibraryFormats();
    const int righe = argc > 1 ? std::max(1, atoi(argv[1])) : 500;
    const int volte = argc > 2 ? std::max(1, atoi(argv[2])) : 7;
    Archivio a;
    a.SetUp();
    const qint64 id = a.ordine();
    a.sql(QStringLiteral("EXECUTE BLOCK AS DECLARE I INTEGER = 1; BEGIN WHILE (I <= %1) DO BEGIN "
                         "INSERT INTO RIGHEORDC (CODICEDOCUMENTO, NRIGA, CODICEARTICOLO, DESCRIZIONE, UDM, "
                         "QUANTITAINCIFRE, PREZZOUNITARIO, SCONTO, IMPORTO, CODIVA, NOTE, DATACONSEGNA) VALUES "
                         "(%2, :I, 'ART1', 'Riga numero ' || :I, 'PZ', 2, 10.5, 10, 18.9, 22, 'Nota della riga', "
                         "DATE '2024-03-05'); I = I + 1; END END")
              .arg(righe)
              .arg(id));

    warf::TTabXForm** slot = a.contesto(a.utente);
    plat::Database& db = (*slot)->IBDatabase1;
    const QString selezione = QStringLiteral("SELECT * FROM RIGHEORDC WHERE CODICEDOCUMENTO = :ID ORDER BY NRIGA");
    // The store's floor works on another order holding as many rows.
    const qint64 altro = a.ordine();
    a.sql(QStringLiteral("INSERT INTO RIGHEORDC (CODICEDOCUMENTO, NRIGA, CODICEARTICOLO, DESCRIZIONE, UDM, QUANTITAINCIFRE, "
                         "PREZZOUNITARIO, IMPORTO, CODIVA, NOTE) SELECT %1, NRIGA, CODICEARTICOLO, DESCRIZIONE, UDM, "
                         "QUANTITAINCIFRE, PREZZOUNITARIO, IMPORTO, CODIVA, NOTE FROM RIGHEORDC WHERE CODICEDOCUMENTO = %2")
              .arg(altro)
              .arg(id));

    {
        warf::TStatoEditor stato;
        warf::TDataModuleLert dm(slot);
        warf::TFrameOrdCTestoEdit frame;
        frame.ModuloDocumenti = &dm;
        frame.Inizializza(db, (*slot)->IBTransaction1, stato);
        QTableView griglia;
        griglia.resize(1200, 600);
        frame.PersonalizzaGriglia(griglia);
        griglia.show();
        app.processEvents();
        const QString sid = QString::number(id);
        // The rows page reads on the attachment's read transaction, open
        // already (the rows' CaricaSenzaAvvio): the load starts no
        // transaction inside its time (none started in the work's counted
        // region), so the bound is the plain fetch with the bare grid.
        RigheDipinteENude(b, "bench_testo_ordc", "the order's rows fetched by one plain statement (INFO)", frame, stato,
                          griglia, db, selezione, id, righe, volte, false);
        // Where the load goes: the rows into the in-memory table, the totals
        // of the rows read, one paint of the grid.
        const double nucleo = mediana(volte, [&] {
            QElapsedTimer t;
            t.start();
            stato.CaricamentoRighe = true;
            frame.Testo()->Righe().Carica(sid);
            stato.CaricamentoRighe = false;
            return millisecondi(t);
        });
        const double testo = TempoCaricaTesto(frame, stato, sid, volte);
        std::fprintf(stderr, "  testata e totali con le righe %.2f ms\n", testo);
        const double totali = mediana(volte, [&] {
            QElapsedTimer t;
            t.start();
            frame.Testo()->RicalcolaTotaleIvato(sid);
            return millisecondi(t);
        });
        // The totals a load shows come from the rows it read (and the rates).
        const double totaliCaricate = mediana(volte, [&] {
            QElapsedTimer t;
            t.start();
            (void)frame.Testo()->Righe().TotaliDopoCaricamento(sid, 0, 0);
            return millisecondi(t);
        });
        const double pittura = mediana(volte, [&] {
            QElapsedTimer t;
            t.start();
            griglia.viewport()->repaint();
            return millisecondi(t);
        });
        std::fprintf(stderr, "  righe mostrate %s, imponibile %.2f, totale ivato %.2f\n",
                     qPrintable(ImprontaGriglia(*griglia.model())), frame.Testo()->TotaleImponibile,
                     frame.Testo()->Totali.Totali.TotaleIvato);
        std::fprintf(stderr, "  di cui righe nel nucleo %.2f ms, totali delle righe caricate %.2f ms (rilette dall'archivio "
                    "%.2f ms), una pittura %.2f ms\n",
                    nucleo, totaliCaricate, totali, pittura);
        bool memorizzate = false;
        b.Figura("bench_testo_ordc_memorizza", 3,
                 "an order's rows deleted and written again by one prepared INSERT, one transaction", volte,
                 [&] { return RiscritturaRighe(db, QStringLiteral("RIGHEORDC"), altro, righe); },
                 [&] {
                     return banco::Cronometra([&] {
                         memorizzate = frame.Memorizza(sid);
                     });
                 },
                 [&]() -> QString {
                     const int n = a.val(QStringLiteral("SELECT COUNT(*) FROM RIGHEORDC WHERE CODICEDOCUMENTO = %1").arg(id)).toInt();
                     return memorizzate && n == righe ? QString() : QStringLiteral("%1 rows stored of %2").arg(n).arg(righe);
                 });
    }
    a.TearDown();
    return 0;
}
