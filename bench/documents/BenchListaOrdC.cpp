// The customer-order list on a large archive: 100,000 orders over 2,000
// customers, nine in ten on the line "ORD". Measures, in one run, the floor
// (a plain fetch of the first page of the list statement the window
// composes, on a fresh query of the same connection) and the time from
// creating the order window on that line to the first painted rows of its
// list grid.
//
// Every figure is the median of several runs (the machine may be busy).
//
// Usage: bench_lista_ordc [orders] [customers] [runs] (default 100000, 2000, 7).
#include <QApplication>
#include <QElapsedTimer>
#include <QTableView>
#include <algorithm>
#include <cstdio>
#include <functional>
#include <vector>

#include "bench/Banco.h"
#include "bench/FinestraNuda.h"
#include "documents/customer_orders/editor/OrdCForm.h"
#include "framework/context/TabXForm.h"
#include "framework/ui/grid/ZynGrid.h"
#include "platform/db/Query.h"
#include "platform/format/Format.h"
#include "platform/ui/Messages.h"
#include "bench/documents/MisureDocumenti.h"

namespace {

using misure_documenti::Archivio;
using misure_documenti::mediana;
using misure_documenti::millisecondi;

} // namespace

int main(int argc, char** argv)
{
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    banco::Banco b("bench_lista_ordc");
    plat::setLibraryFormats();
    const int ordini = argc > 1 ? std::max(1, atoi(argv[1])) : 100000;
    const int clienti = argc > 2 ? std::max(1, atoi(argv[2])) : 2000;
    const int volte = argc > 3 ? std::max(1, atoi(argv[3])) : 7;

    Archivio a;
    a.SetUp();
    a.inst.setUserParameter(a.utente, QStringLiteral("DITTA"), QStringLiteral("UltimaLineaORDC"), QStringLiteral("ORD"));
    QElapsedTimer g;
    g.start();
    a.sql(QStringLiteral("EXECUTE BLOCK AS DECLARE I INTEGER = 1; BEGIN WHILE (I <= %1) DO BEGIN "
                         "INSERT INTO CLIENTI (CODICE, RAGSOC, CODIVAABITUALE) VALUES ('B' || LPAD(:I, 6, '0'), "
                         "'Cliente numero ' || :I, '22'); I = I + 1; END END")
              .arg(clienti));
    a.sql(QStringLiteral("EXECUTE BLOCK AS DECLARE I INTEGER = 1; DECLARE L VARCHAR(10); BEGIN WHILE (I <= %1) DO BEGIN "
                         "L = IIF(MOD(:I, 10) = 0, 'ORD2', 'ORD'); "
                         "INSERT INTO ORDC (ID, LINEA, DATADOCUMENTO, NDOCUMENTO, TIPODOCUMENTO, CODICECLIENTE, FATTURATO, "
                         "STAMPATO, SCARICATO, OPERATORE, SERDOC, TOTALEIMPONIBILE) VALUES (GEN_ID(IDORDCCOUNTER, 1), :L, "
                         "DATEADD(-MOD(:I, 700) DAY TO DATE '2024-12-31'), LPAD(:I, 6, '0'), IIF(:L = 'ORD', 'ORDV', 'ORD2V'), "
                         "'B' || LPAD(MOD(:I, %2) + 1, 6, '0'), 0, '0', MOD(:I, 3), 1, :L || LPAD(:I, 5, '0'), 100); "
                         "I = I + 1; END END")
              .arg(ordini)
              .arg(clienti));
    std::fprintf(stderr, "archivio: %d ordini su %d clienti generati in %.1f s\n", ordini, clienti, double(g.elapsed()) / 1000.0);

    warf::TTabXForm** slot = a.contesto(a.utente);
    plat::Database& db = (*slot)->IBDatabase1;

    // One opening: from the window's creation to its list's first painted
    // rows, beside the floor of the list statement the window composed.
    const misure_documenti::TempiLista m =
        misure_documenti::MisuraAperturaLista(db, volte, [slot] { return new warf::TOrdCForm(nullptr, slot); });
    if (!m.Aperta)
        b.Fallito(QStringLiteral("la lista non si è aperta"));
    const QString& istruzione = m.Istruzione;
    const int pagina = m.Pagina;
    const double pavimento = m.Pavimento, apertura = m.Apertura, costruzione = m.Costruzione;

    // Where the opening goes: on a shown window, the list reopened to its
    // rows painted again.
    double riapertura = 0, soloApertura = 0, pittura = 0;
    {
        warf::TOrdCForm f(nullptr, slot);
        f.resize(1200, 800);
        f.show();
        app.processEvents();
        riapertura = mediana(volte, [&] {
            QElapsedTimer t;
            t.start();
            f.AggiornaLista();
            f.GridLista->viewport()->repaint();
            return millisecondi(t);
        });
        // The query closed and opened again (the window's handlers of the
        // new current order included), and one paint of the grid.
        soloApertura = mediana(volte, [&] {
            QElapsedTimer t;
            t.start();
            f.QueryLista.close();
            f.QueryLista.open();
            return millisecondi(t);
        });
        pittura = mediana(volte, [&] {
            QElapsedTimer t;
            t.start();
            f.GridLista->viewport()->repaint();
            return millisecondi(t);
        });
        f.close();
    }

    std::fprintf(stderr, "istruzione della lista:\n%s\n", qPrintable(istruzione));
    std::fprintf(stderr, "Pavimento (istruzione della lista, prima pagina di %d righe): %.2f ms\n", pagina, pavimento);
    std::fprintf(stderr, "Dalla creazione della finestra alle prime righe dipinte: %.2f ms (%.2f volte il pavimento)\n", apertura,
                pavimento > 0 ? apertura / pavimento : 0.0);
    std::fprintf(stderr, "  di cui costruzione della finestra (lista aperta, non ancora mostrata) %.2f ms\n", costruzione);
    std::fprintf(stderr, "  lista riaperta sulla finestra mostrata fino alle righe dipinte: %.2f ms (%.2f volte il pavimento)\n",
                riapertura, pavimento > 0 ? riapertura / pavimento : 0.0);
    std::fprintf(stderr, "  di cui chiusura e apertura della query della lista %.2f ms, una pittura della griglia %.2f ms\n",
                soloApertura, pittura);
    banco::DettaglioFinestraNuda("bench_lista_ordc", m.Pagina, m.Colonne, QSize(1200, 800), m.Pavimento);
    b.Controlla("bench_lista_ordc", 0);   // a message the opening showed ends the bench
    banco::FiguraFinestra(b, "bench_lista_ordc", "the list statement's first page read by a fresh query", m.Copia, m.Corse, 1.5,
                          true);
    a.TearDown();
    return 0;
}
