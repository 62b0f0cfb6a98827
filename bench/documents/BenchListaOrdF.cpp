// The supplier-order list on a large archive: 100,000 orders over 2,000
// suppliers, nine in ten on the line "OFB". Measures, in one run, the floor
// (a plain fetch of the first page of the list statement the window
// composes, on a fresh query of the same connection) and the time from
// creating the order window on that line to the first painted rows of its
// list grid.
//
// Every figure is the median of several runs (the machine may be busy).
//
// Usage: bench_lista_ordf [orders] [suppliers] [runs] (default 100000, 2000, 7).
#include <QApplication>
#include <algorithm>
#include <cstdio>

#include "bench/Banco.h"
#include "bench/FinestraNuda.h"
#include "bench/documents/MisureDocumenti.h"
#include "documents/supplier_orders/editor/OrdFForm.h"
#include "framework/context/TabXForm.h"
#include "platform/format/Format.h"
#include "platform/ui/Messages.h"

int main(int argc, char** argv)
{
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    banco::Banco b("bench_lista_ordf");
    plat::setLibraryFormats();
    const int ordini = argc > 1 ? std::max(1, atoi(argv[1])) : 100000;
    const int fornitori = argc > 2 ? std::max(1, atoi(argv[2])) : 2000;
    const int volte = argc > 3 ? std::max(1, atoi(argv[3])) : 7;

    misure_documenti::Archivio a;
    a.SetUp();
    a.ordiniFornitori();
    a.inst.setUserParameter(a.utente, QStringLiteral("DITTA"), QStringLiteral("UltimaLineaORDF"), QStringLiteral("OFB"));
    QElapsedTimer g;
    g.start();
    a.sql(QStringLiteral("EXECUTE BLOCK AS DECLARE I INTEGER = 1; BEGIN WHILE (I <= %1) DO BEGIN "
                         "INSERT INTO FORNITO (CODICE, RAGSOC, CODIVAABITUALE) VALUES ('F' || LPAD(:I, 6, '0'), "
                         "'Fornitore numero ' || :I, '22'); I = I + 1; END END")
              .arg(fornitori));
    a.sql(QStringLiteral("EXECUTE BLOCK AS DECLARE I INTEGER = 1; DECLARE L VARCHAR(10); BEGIN WHILE (I <= %1) DO BEGIN "
                         "L = IIF(MOD(:I, 10) = 0, 'OFA', 'OFB'); "
                         "INSERT INTO ORDF (ID, LINEA, DATADOCUMENTO, NDOCUMENTO, TIPODOCUMENTO, CODICECLIENTE, FATTURATO, "
                         "STAMPATO, SCARICATO, OPERATORE, SERDOC, TOTALEIMPONIBILE) VALUES (GEN_ID(IDORDFCOUNTER, 1), :L, "
                         "DATEADD(-MOD(:I, 700) DAY TO DATE '2024-12-31'), LPAD(:I, 6, '0'), :L || 'V', "
                         "'F' || LPAD(MOD(:I, %2) + 1, 6, '0'), 0, '0', MOD(:I, 3), 1, :L || LPAD(:I, 5, '0'), 100); "
                         "I = I + 1; END END")
              .arg(ordini)
              .arg(fornitori));
    std::fprintf(stderr, "archivio: %d ordini su %d fornitori generati in %.1f s\n", ordini, fornitori, double(g.elapsed()) / 1000.0);

    warf::TTabXForm** slot = a.contesto(a.utente);
    const misure_documenti::TempiLista m = misure_documenti::MisuraAperturaLista(
        (*slot)->IBDatabase1, volte, [slot] { return new warf::TOrdFForm(nullptr, slot); });
    if (!m.Aperta)
        b.Fallito(QStringLiteral("la lista non si è aperta"));
    const double rapporto = m.Pavimento > 0 ? m.Apertura / m.Pavimento : 0.0;
    std::fprintf(stderr, "istruzione della lista:\n%s\n", qPrintable(m.Istruzione));
    std::fprintf(stderr, "Pavimento (istruzione della lista, prima pagina di %d righe): %.2f ms\n", m.Pagina, m.Pavimento);
    std::fprintf(stderr, "Dalla creazione della finestra alle prime righe dipinte: %.2f ms (%.2f volte il pavimento)\n", m.Apertura,
                rapporto);
    std::fprintf(stderr, "  di cui costruzione della finestra (lista aperta, non ancora mostrata) %.2f ms\n", m.Costruzione);
    std::fprintf(stderr, "  tempo di processore del thread principale fino alle righe dipinte %.2f ms\n", m.Processore);
    banco::DettaglioFinestraNuda("bench_lista_ordf", m.Pagina, m.Colonne, QSize(1200, 800), m.Pavimento);
    b.Controlla("bench_lista_ordf", 0);   // a message the opening showed ends the bench
    banco::FiguraFinestra(b, "bench_lista_ordf", "the list statement's first page read by a fresh query", m.Copia, m.Corse, 1.5,
                          true);
    a.TearDown();
    return 0;
}
