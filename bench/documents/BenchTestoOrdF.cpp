// The rows of a large supplier order: an order of 500 rows loaded into the
// rows frame to its painted rows grid, beside a plain fetch of the same rows
// (the floor, goal within 1,5 times), and the store of those rows (every
// row written again with the order's total in one transaction), beside one
// prepared INSERT run for as many rows in one transaction (the floor of a
// write per row, goal within 3 times).
//
// Every figure is the median of several runs (the machine may be busy).
//
// Usage: bench_testo_ordf [rows] [runs] (default 500, 7).
#include <QApplication>
#include <QElapsedTimer>
#include <QTableView>
#include <algorithm>
#include <cstdio>

#include "bench/documents/MisureDocumenti.h"
#include "documents/core/editor/StatoEditor.h"
#include "documents/core/lert/DMLert.h"
#include "documents/supplier_orders/rows/FrameOrdFTestoEdit.h"
#include "framework/context/TabXForm.h"
#include "platform/format/Format.h"

using namespace misure_documenti;

namespace {

// The using-declaration makes ordineFornitore, inherited from ArchivioNote, public here, so that
// main can call it directly to create its two orders.
struct ArchivioOrdF : Archivio {
    using ArchivioNote::ordineFornitore;
};

} // namespace

// Both floors are measured before the frame exists, the store's one on a second order, so the
// order under test keeps its rows untouched until the frame stores them. The ratios are printed at
// the end as work over floor; the exit code is 0 whatever they are.
int main(int argc, char** argv)
{
    // Qt picks its platform plugin when QApplication is constructed, so the default must be set
    // before that line. A platform already set in the environment is kept.
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    plat::setLibraryFormats();
    // atoi gives 0 for text that is not a number, which the max turns into 1, not into the
    // default; the default applies when the argument is absent.
    const int righe = argc > 1 ? std::max(1, atoi(argv[1])) : 500;
    const int volte = argc > 2 ? std::max(1, atoi(argv[2])) : 7;
    ArchivioOrdF a;
    a.SetUp();
    a.ordiniFornitori();
    const qint64 id = a.ordineFornitore(QStringLiteral("OFB"), QStringLiteral("0500"), QDate(2026, 3, 2));
    // The rows are numbered 1 to righe and differ in number, supplier code and description. Their
    // amount agrees with their other columns: 2 pieces at 10.5 make 21, less the 10 per cent
    // discount 18.9.
    a.sql(QStringLiteral("EXECUTE BLOCK AS DECLARE I INTEGER = 1; BEGIN WHILE (I <= %1) DO BEGIN "
                         "INSERT INTO RIGHEORDF (CODICEDOCUMENTO, NRIGA, CODICEARTICOLO, CODICEARTICOLOCLIFOR, "
                         "DESCRIZIONE, UDM, QUANTITAINCIFRE, PREZZOUNITARIO, SCONTO, IMPORTO, CODIVA, NOTE, "
                         "DATACONSEGNA) VALUES (%2, :I, 'ART1', 'F-' || :I, 'Riga numero ' || :I, 'PZ', 2, 10.5, 10, "
                         "18.9, 22, 'Nota della riga', DATE '2026-03-05'); I = I + 1; END END")
              .arg(righe)
              .arg(id));

    warf::TTabXForm** slot = a.contesto(a.utente);
    plat::Database& db = (*slot)->IBDatabase1;
    const double pavimentoLettura = PavimentoLettura(
        db, QStringLiteral("SELECT * FROM RIGHEORDF WHERE CODICEDOCUMENTO = :ID ORDER BY NRIGA"), id, volte);
    // The same rows' columns through one prepared INSERT, on another order.
    const qint64 altro = a.ordineFornitore(QStringLiteral("OFB"), QStringLiteral("0501"), QDate(2026, 3, 2));
    // The order number is written into the statement's text, while :N and :C stay parameters, so
    // one prepared statement can serve every row. The last lambda deletes this order's rows, so
    // that repeated runs do not pile them up.
    const double pavimentoScrittura = mediana(volte, [&] {
        return InserimentoPreparato(
            db,
            QStringLiteral("INSERT INTO RIGHEORDF (CODICEDOCUMENTO, NRIGA, CODICEARTICOLO, CODICEARTICOLOCLIFOR, "
                           "DESCRIZIONE, UDM, QUANTITAINCIFRE, PREZZOUNITARIO, SCONTO, IMPORTO, CODIVA, NOTE, "
                           "DATACONSEGNA) VALUES (%1, :N, :C, 'F-1', 'Riga numero', 'PZ', 2, 10.5, 10, 18.9, 22, "
                           "'Nota della riga', DATE '2026-03-05')")
                .arg(altro),
            righe, [&] { a.sql(QStringLiteral("DELETE FROM RIGHEORDF WHERE CODICEDOCUMENTO = %1").arg(altro)); });
    });

    // Declared outside the block because the ratios are worked out after the frame and the grid
    // are gone.
    double lettura = 0, memorizzazione = 0;
    {
        // The declaration order matters: stato and dm are handed to the frame and so must outlive
        // it, and locals are destroyed in reverse. The grid, declared last, goes first, and all of
        // them are gone before TearDown.
        warf::TStatoEditor stato;
        warf::TDataModuleLert dm(slot);
        warf::TFrameOrdFTestoEdit frame;
        frame.ModuloDocumenti = &dm;
        frame.Inizializza(db, (*slot)->IBTransaction1, stato);
        QTableView griglia;
        griglia.resize(1200, 600);
        frame.PersonalizzaGriglia(griglia);
        griglia.show();
        // Handles the events left by showing the window now, so that the first timed run does not
        // pay for them.
        app.processEvents();
        const QString sid = QString::number(id);
        lettura = mediana(volte, [&] {
            QElapsedTimer t;
            t.start();
            // The observer must exist before the load, as the grid may be painted while rows are
            // still arriving. It shares the timer t, so its ms_ counts from the same start as the
            // load.
            PrimoDisegno disegno(griglia.viewport(), t);
            stato.CaricamentoRighe = true;
            frame.Carica(sid);
            stato.CaricamentoRighe = false;
            // repaint draws at once, without waiting for the event loop, so a paint falls inside
            // the run even if the load only scheduled one.
            griglia.viewport()->repaint();
            // A negative ms_ means that no paint was recorded; the run then counts the whole time
            // up to here.
            return disegno.ms_ >= 0 ? disegno.ms_ : millisecondi(t);
        });
        // Where the load goes: the rows into the in-memory table, one paint.
        const double nucleo = mediana(volte, [&] {
            QElapsedTimer t;
            t.start();
            stato.CaricamentoRighe = true;
            frame.Testo()->Righe().Carica(sid);
            stato.CaricamentoRighe = false;
            return millisecondi(t);
        });
        // As its printed label says, this figure takes in the header and totals together with the
        // rows, so it overlaps the previous one and the two must not be added up.
        const double testo = mediana(volte, [&] {
            QElapsedTimer t;
            t.start();
            stato.CaricamentoRighe = true;
            frame.Testo()->CaricaTesto(sid);
            stato.CaricamentoRighe = false;
            return millisecondi(t);
        });
        // Works on the rows that the runs above left loaded in the frame.
        const double eliminate = mediana(volte, [&] {
            QElapsedTimer t;
            t.start();
            frame.CheckRigheEliminate();
            return millisecondi(t);
        });
        const double pittura = mediana(volte, [&] {
            QElapsedTimer t;
            t.start();
            griglia.viewport()->repaint();
            return millisecondi(t);
        });
        std::printf("  di cui righe nel nucleo %.2f ms, testata e totali con le righe %.2f ms, conteggio righe "
                    "eliminate %.2f ms, una pittura %.2f ms\n",
                    nucleo, testo, eliminate, pittura);
        // Stores what the frame holds from the loads above, so this measure has to follow them. A
        // store that returns false is reported on stderr, and its time still enters the median.
        memorizzazione = mediana(volte, [&] {
            QElapsedTimer t;
            t.start();
            // The commit belongs to the measured time. Its retaining form keeps the transaction's
            // context open, so the next run can go on using the same transaction.
            if (!frame.Memorizza(sid)) std::fprintf(stderr, "memorizzazione non riuscita\n");
            (*slot)->IBTransaction1.commitRetaining();
            return millisecondi(t);
        });
        // Prints the frame's row count beside the count in the table for the reader to compare; no
        // code here checks that they match.
        std::printf("Righe memorizzate: %d (in archivio %s)\n", frame.Righe().recordCount(),
                    qPrintable(a.val(QStringLiteral("SELECT COUNT(*) FROM RIGHEORDF WHERE CODICEDOCUMENTO = %1").arg(id))));
    }
    std::printf("Righe dell'ordine: %d\n", righe);
    std::printf("Lettura: pavimento (SELECT delle righe letta fino all'ultima) %.2f ms, righe caricate e dipinte "
                "%.2f ms (%.2f volte, limite 1,5)\n",
                pavimentoLettura, lettura, lettura / pavimentoLettura);
    std::printf("Memorizzazione: pavimento (INSERT preparata, una transazione) %.2f ms, tutte le righe %.2f ms "
                "(%.2f volte, limite 3)\n",
                pavimentoScrittura, memorizzazione, memorizzazione / pavimentoScrittura);
    // One line per figure with its name, ratio and goal: a load of 14 ms over a floor of 10 ms
    // prints 1.40, within the goal of 1.5.
    std::printf("RATIO bench_testo_ordf %.2f goal 1.5\n", lettura / pavimentoLettura);
    std::printf("RATIO bench_testo_ordf_memorizza %.2f goal 3\n", memorizzazione / pavimentoScrittura);
    a.TearDown();
    return 0;
}
