// The invoice search page's "Testo contenuto" on a large archive: 20,000
// sales invoices of 10 rows each (200,000 rows), one row in 2,000 carrying
// the serial looked for. Measures, in one run, the floor (the EXISTS
// statement of the criterion alone: the invoices whose rows hold the text,
// fetched to the end) beside the window's whole list statement with the
// criterion (its columns, joins, line filter and bound values) fetched to
// the end, and beside "Attiva Selez." to the list reopened on its first
// page.
//
// Usage: bench_ricerca_fatture [invoices] [runs] (default 20000, 7).
#include <QApplication>
#include <QElapsedTimer>
#include <QLineEdit>
#include <QPushButton>
#include <algorithm>
#include <cstdio>
#include <memory>

#include "bench/Banco.h"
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
// end, or to its first `pagina` rows: the milliseconds and the rows.
std::pair<double, int> leggiTutto(plat::Database& db, const QString& sql, const std::vector<std::pair<QString, QVariant>>& par,
                                  int pagina = 0)
{
    plat::Transaction tr(&db);
    tr.start();
    plat::Query q(&db, &tr);
    q.setSql(sql);
    for (const auto& [n, v] : par) q.setParam(n, v);
    if (pagina > 0) q.openFetch = pagina;
    QElapsedTimer t;
    t.start();
    q.open();
    if (pagina > 0)
        for (int i = 1; i < pagina && !q.eof(); ++i) q.next();
    else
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
    banco::Banco b("bench_ricerca_fatture");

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
    banco::Banco::Dettaglio("archive: %d invoices, %d rows, built in %.1f s", fatture, fatture * 10, g.elapsed() / 1000.0);

    warf::TTabXForm** slot = a.contesto(a.utente);
    plat::Database& db = (*slot)->IBDatabase1;
    const QString esiste = QStringLiteral(
        "SELECT T.ID FROM FATTURE T WHERE EXISTS (SELECT 1 FROM RIGHE R WHERE R.CODICEFATTURA = T.ID AND "
        "(R.DESCRIZIONE CONTAINING :X OR R.CODICEARTICOLO CONTAINING :X OR R.CODICEARTICOLOCLIFOR CONTAINING :X OR "
        "R.SERIALE CONTAINING :X))");
    const int trovate = leggiTutto(db, esiste, {{QStringLiteral("X"), kTesto}}).second;
    b.Richiedi("bench_ricerca_fatture", trovate > 0, QStringLiteral("no invoice holds the text"));
    auto pavimento = [&] { return leggiTutto(db, esiste, {{QStringLiteral("X"), kTesto}}).first; };

    auto f = std::make_unique<warf::TFattureForm>(nullptr, slot, false);
    warf::TFrameFattureRicerche& r = *f->FrameFattureRicerche1;
    f->MostraPagina(warf::TEditorDocumento::PaginaRicerche);
    r.EditTestoContenuto->setText(kTesto);
    r.ButtonAttivaSel->click();
    const QString istruzione = f->QueryLista.sql();
    std::vector<std::pair<QString, QVariant>> parametri;
    for (const QString& p : f->QueryLista.paramNames()) parametri.emplace_back(p, f->QueryLista.param(p));
    int elencate = 0;
    auto trovateTutte = [&]() -> QString {
        return elencate == trovate ? QString() : QStringLiteral("%1 invoices listed of %2").arg(elencate).arg(trovate);
    };
    b.Figura("bench_ricerca_fatture", 1.5, "the EXISTS statement of the criterion alone, fetched to its end", volte, pavimento,
             [&] {
                 const auto [ms, righe] = leggiTutto(db, istruzione, parametri);
                 elencate = righe;
                 return ms;
             },
             trovateTutte);
    // The page "Attiva Selez." shows: the rows its list fetched.
    r.ButtonAnnullaSel->click();
    r.EditTestoContenuto->setText(kTesto);
    r.ButtonAttivaSel->click();
    const int pagina = std::max(1, f->QueryLista.recordCount());
    banco::Banco::Dettaglio("\"Attiva Selez.\" shows a first page of %d invoices", pagina);
    b.Figura("bench_ricerca_fatture_attiva", 3, "the EXISTS statement of the criterion alone, to the list's first page", volte,
             [&] { return leggiTutto(db, esiste, {{QStringLiteral("X"), kTesto}}, pagina).first; },
             [&] {
                 r.ButtonAnnullaSel->click();
                 r.EditTestoContenuto->setText(kTesto);
                 QElapsedTimer t;
                 t.start();
                 r.ButtonAttivaSel->click();
                 const double ms = millisecondi(t);
                 elencate = f->QueryLista.recordCount();
                 return ms;
             },
             [&]() -> QString {
                 return elencate == std::min(pagina, trovate)
                            ? QString()
                            : QStringLiteral("the list shows %1 invoices on its first page, not %2")
                                  .arg(elencate)
                                  .arg(std::min(pagina, trovate));
             });
    f.reset();
    a.TearDown();
    return 0;
}
