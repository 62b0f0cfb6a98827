// The receipt list on a large archive: 100,000 receipts over 2,000
// customers, nine in ten on the line "CO1". Measures, in one run, the floor
// (a plain fetch of the first page of the list statement the window
// composes, on a fresh query of the same connection) and the time from
// creating the receipt window on that line to the first painted rows of its
// list grid.
//
// Every figure is the median of several runs (the machine may be busy).
//
// Usage: bench_lista_corrisp [receipts] [customers] [runs] (default 100000, 2000, 7).
#include <QApplication>
#include <algorithm>
#include <cstdio>

#include "bench/Banco.h"
#include "bench/FinestraNuda.h"
#include "bench/documents/MisureDocumenti.h"
#include "documents/receipts/data/SchemaCorrisp.h"
#include "documents/receipts/editor/CorrispForm.h"
#include "framework/context/TabXForm.h"
#include "framework/db/Schema.h"
#include "platform/format/Format.h"
#include "platform/ui/Messages.h"

int main(int argc, char** argv)
{
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    banco::Banco b("bench_lista_corrisp");
    plat::setLibraryFormats();
    const int corrispettivi = argc > 1 ? std::max(1, atoi(argv[1])) : 100000;
    const int clienti = argc > 2 ? std::max(1, atoi(argv[2])) : 2000;
    const int volte = argc > 3 ? std::max(1, atoi(argv[3])) : 7;

    misure_documenti::Archivio a;
    a.SetUp();
    {
        warf::Schema s;
        warf::DichiaraSchemaCorrisp(s);
        a.inst.applyCompanySchema(s);
    }
    for (const char* l : {"CO1", "CO2"}) {
        a.sql(QStringLiteral("INSERT INTO LINEE (NOME, TIPO, TIPODOCDEF, NCIFRENUMDOC) VALUES ('%1', 'CORR', '%1V', 6)")
                  .arg(QLatin1String(l)));
        a.sql(QStringLiteral("INSERT INTO TIPIDOC (TIPODOCUMENTO, LINEA, DESCRIZIONE, COLLEGATOACLIOFOR, ATTIVO) "
                             "VALUES ('%1V', '%1', 'Corrispettivo', 'C', '1')")
                  .arg(QLatin1String(l)));
    }
    a.inst.setUserParameter(a.utente, QStringLiteral("DITTA"), QStringLiteral("UltimaLineaCorrisp"), QStringLiteral("CO1"));
    QElapsedTimer g;
    g.start();
    a.sql(QStringLiteral("EXECUTE BLOCK AS DECLARE I INTEGER = 1; BEGIN WHILE (I <= %1) DO BEGIN "
                         "INSERT INTO CLIENTI (CODICE, RAGSOC, CODIVAABITUALE, INTESTATARIOFATTURA) VALUES ('C' || LPAD(:I, 6, '0'), "
                         "'Cliente numero ' || :I, '22', IIF(MOD(:I, 5) = 0, '1600', NULL)); I = I + 1; END END")
              .arg(clienti));
    a.sql(QStringLiteral("EXECUTE BLOCK AS DECLARE I INTEGER = 1; DECLARE L VARCHAR(10); BEGIN WHILE (I <= %1) DO BEGIN "
                         "L = IIF(MOD(:I, 10) = 0, 'CO2', 'CO1'); "
                         "INSERT INTO CORRISP (ID, LINEA, DATADOCUMENTO, NDOCUMENTO, TIPODOCUMENTO, CODICECLIENTE, FATTURATO, "
                         "STAMPATO, SCARICATO, OPERATORE, TOTALEIMPONIBILE, TOTALEIVATO, CODICEPAGAMENTO, RAGSOCDEST, "
                         "CODICELOTTERIASCONTRINI) VALUES (GEN_ID(IDCORRISPCOUNTER, 1), :L, "
                         "DATEADD(-MOD(:I, 700) DAY TO DATE '2024-12-31'), LPAD(:I, 6, '0'), :L || 'V', "
                         "IIF(MOD(:I, 4) = 0, NULL, 'C' || LPAD(MOD(:I, %2) + 1, 6, '0')), 0, '0', MOD(:I, 2), 1, 100, 122, "
                         "MOD(:I, 3) + 1, 'Destinazione ' || :I, 'LOT' || :I); "
                         "I = I + 1; END END")
              .arg(corrispettivi)
              .arg(clienti));
    std::fprintf(stderr, "archivio: %d corrispettivi su %d clienti generati in %.1f s\n", corrispettivi, clienti,
                double(g.elapsed()) / 1000.0);

    warf::TTabXForm** slot = a.contesto(a.utente);
    const misure_documenti::TempiLista m = misure_documenti::MisuraAperturaLista(
        (*slot)->IBDatabase1, volte, [slot] { return new warf::TCorrispForm(nullptr, slot); });
    if (!m.Aperta)
        b.Fallito(QStringLiteral("la lista non si è aperta"));
    const double rapporto = m.Pavimento > 0 ? m.Apertura / m.Pavimento : 0.0;
    std::fprintf(stderr, "istruzione della lista:\n%s\n", qPrintable(m.Istruzione));
    std::fprintf(stderr, "Pavimento (istruzione della lista, prima pagina di %d righe): %.2f ms\n", m.Pagina, m.Pavimento);
    std::fprintf(stderr, "Dalla creazione della finestra alle prime righe dipinte: %.2f ms (%.2f volte il pavimento)\n", m.Apertura,
                rapporto);
    std::fprintf(stderr, "  di cui costruzione della finestra (lista aperta, non ancora mostrata) %.2f ms\n", m.Costruzione);
    banco::DettaglioFinestraNuda("bench_lista_corrisp", m.Pagina, m.Colonne, QSize(1200, 800), m.Pavimento);
    b.Controlla("bench_lista_corrisp", 0);   // a message the opening showed ends the bench
    banco::FiguraFinestra(b, "bench_lista_corrisp", "the list statement's first page read by a fresh query", m.Copia, m.Corse, 1.5,
                          true);
    a.TearDown();
    return 0;
}
