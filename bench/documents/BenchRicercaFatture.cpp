// The invoice search page's "Testo contenuto" on a large archive: 20,000
// sales invoices of 10 rows each (200,000 rows), one row in 2,000 carrying
// the serial looked for. Measures, in one run, the floor (the EXISTS
// statement of the criterion alone: the invoices whose rows hold the text,
// fetched to the end) beside the window's whole list statement with the
// criterion (its columns, joins, line filter and bound values) fetched to
// the end, and beside "Attiva Selez." to the list reopened on its first
// page.
//
// Every figure is the median of several runs (the machine may be busy).
//
// Usage: bench_ricerca_fatture [invoices] [runs] (default 20000, 7).
#include <QApplication>
#include <QElapsedTimer>
#include <QLineEdit>
#include <QPushButton>
#include <algorithm>
#include <cstdio>
#include <memory>

#include "bench/documents/MisureDocumenti.h"
#include "documents/invoices/editor/FattureForm.h"
#include "documents/invoices/search/FrameFattureRicerche.h"
#include "framework/context/TabXForm.h"
#include "platform/db/Query.h"
#include "platform/format/Format.h"
#include "platform/ui/Messages.h"

namespace {

using misure_documenti::Archivio;
using misure_documenti::mediana;
using misure_documenti::millisecondi;

const QString kTesto = QStringLiteral("lotto-3");

// `sql` with its values opened on a fresh transaction and fetched to the
// end: the milliseconds and the rows.
std::pair<double, int> leggiTutto(plat::Database& db, const QString& sql, const std::vector<std::pair<QString, QVariant>>& par)
{
    plat::Transaction tr(&db);
    tr.start();
    plat::Query q(&db, &tr);
    q.setSql(sql);
    for (const auto& [n, v] : par) q.setParam(n, v);
    QElapsedTimer t;
    t.start();
    q.open();
    q.fetchAll();
    const double ms = millisecondi(t);
    const int righe = q.recordCount();
    q.close();
    tr.commit();
    return {ms, righe};
}

} // namespace

int main(int argc, char** argv)
{
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    plat::setLibraryFormats();
    const int fatture = argc > 1 ? std::max(1, atoi(argv[1])) : 20000;
    const int volte = argc > 2 ? std::max(1, atoi(argv[2])) : 7;
    plat::ScriptedMessages messaggi;   // any message is answered at once, and listed at the end

    Archivio a;
    a.SetUp();
    a.preparaFatture();
    QElapsedTimer g;
    g.start();
    a.sql(QStringLiteral("EXECUTE BLOCK AS DECLARE I INTEGER = 1; DECLARE N INTEGER; BEGIN WHILE (I <= %1) DO BEGIN "
                         "INSERT INTO FATTURE (ID, LINEA, DATADOCUMENTO, NDOCUMENTO, TIPODOCUMENTO, CODICECLIENTE, SCARICATO, "
                         "PAGATO, STAMPATO, REGISTRATO) VALUES (:I, 'FT1', DATEADD(-MOD(:I, 700) DAY TO DATE '2024-12-31'), "
                         "LPAD(:I, 6, '0'), 'FTV', '1000', 0, '0', '0', '0'); N = 1; WHILE (N <= 10) DO BEGIN "
                         "INSERT INTO RIGHE (CODICEFATTURA, NRIGA, CODICEARTICOLO, CODICEARTICOLOCLIFOR, DESCRIZIONE, SERIALE, "
                         "QUANTITA, PREZZOUNITARIO, IMPORTO, CODIVA) VALUES (:I, :N, 'ART' || :N, 'C' || :I, "
                         "'Articolo numero ' || :N || ' della fattura ' || :I, IIF(MOD(:I * 10 + :N, 2000) = 0, "
                         "'LOTTO-3-' || :I, 'S' || :I || '-' || :N), 1, 10, 10, 22); N = N + 1; END I = I + 1; END END")
              .arg(fatture));
    a.sql(QStringLiteral("SET GENERATOR IDFATTURECOUNTER TO %1").arg(fatture));
    std::printf("archive: %d invoices, %d rows, built in %.1f s\n", fatture, fatture * 10, g.elapsed() / 1000.0);

    warf::TTabXForm** slot = a.contesto(a.utente);
    plat::Database& db = (*slot)->IBDatabase1;
    const QString esiste = QStringLiteral(
        "SELECT T.ID FROM FATTURE T WHERE EXISTS (SELECT 1 FROM RIGHE R WHERE R.CODICEFATTURA = T.ID AND "
        "(R.DESCRIZIONE CONTAINING :X OR R.CODICEARTICOLO CONTAINING :X OR R.CODICEARTICOLOCLIFOR CONTAINING :X OR "
        "R.SERIALE CONTAINING :X))");
    leggiTutto(db, esiste, {{QStringLiteral("X"), kTesto}});   // warm-up
    int trovate = 0;
    const double pavimento = mediana(volte, [&] {
        const auto [ms, righe] = leggiTutto(db, esiste, {{QStringLiteral("X"), kTesto}});
        trovate = righe;
        return ms;
    });

    auto f = std::make_unique<warf::TFattureForm>(nullptr, slot, false);
    warf::TFrameFattureRicerche& r = *f->FrameFattureRicerche1;
    f->MostraPagina(warf::TEditorDocumento::PaginaRicerche);
    r.EditTestoContenuto->setText(kTesto);
    r.ButtonAttivaSel->click();
    const QString istruzione = f->QueryLista.sql();
    std::vector<std::pair<QString, QVariant>> parametri;
    for (const QString& p : f->QueryLista.paramNames()) parametri.emplace_back(p, f->QueryLista.param(p));
    int elencate = 0;
    const double lista = mediana(volte, [&] {
        const auto [ms, righe] = leggiTutto(db, istruzione, parametri);
        elencate = righe;
        return ms;
    });
    const double attiva = mediana(volte, [&] {
        r.ButtonAnnullaSel->click();
        r.EditTestoContenuto->setText(kTesto);
        QElapsedTimer t;
        t.start();
        r.ButtonAttivaSel->click();
        return millisecondi(t);
    });
    const QString selezione = f->EditSelezione->text();
    f.reset();

    std::printf("invoices found: %d by the EXISTS statement, %d by the list (summary \"%s\")\n", trovate, elencate,
                selezione.toUtf8().constData());
    std::printf("floor (the EXISTS statement alone, to the end):             %8.1f ms\n", pavimento);
    std::printf("the list statement with \"Testo contenuto\", to the end:      %8.1f ms  (%.2f x the floor)\n", lista,
                lista / pavimento);
    std::printf("\"Attiva Selez.\" to the list reopened (first page):          %8.1f ms  (%.2f x the floor)\n", attiva,
                attiva / pavimento);
    std::printf("target: the list within 1.5 x the floor: %s\n", lista <= 1.5 * pavimento ? "met" : "NOT met");
    if (!messaggi.texts().isEmpty())
        std::printf("messages: %s\n", messaggi.texts().join(QStringLiteral(" | ")).toUtf8().constData());
    a.TearDown();
    return 0;
}
