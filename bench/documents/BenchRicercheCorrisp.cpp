// The receipt search page's "Testo contiene" on a large archive: 100,000
// receipts of five rows each, one receipt in a thousand with a row whose
// description holds the text searched. The window's "Attiva Selez." with
// that text, from the click to the list reopened on the receipts found,
// alternated with its floor: the list's own statement run plainly, as many
// rows read as the list holds. The search is that statement's scan and
// little more: the median of 15 runs, as fewer read either side ahead by a
// busy machine's noise.
//
// Usage: bench_ricerche_corrisp [receipts] [runs] (default 100000, 15).
#include <QApplication>
#include <QLineEdit>
#include <QPushButton>
#include <algorithm>
#include <cstdio>

#include "bench/Banco.h"
#include "bench/documents/MisureDocumenti.h"
#include "documents/receipts/data/SchemaCorrisp.h"
#include "documents/receipts/editor/CorrispForm.h"
#include "documents/receipts/list/FrameCorrispRicerche.h"
#include "framework/context/TabXForm.h"
#include "framework/db/Schema.h"
#include "platform/format/Format.h"
#include "platform/ui/Messages.h"

int main(int argc, char** argv)
{
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    banco::Banco b("bench_ricerche_corrisp");
    plat::setLibraryFormats();
    const auto [corrispettivi, volte] = misure_documenti::RigheEVolte(argc, argv, 100000, 15);

    misure_documenti::Archivio a;
    a.SetUp();
    a.preparaCorrispettivi();
    QElapsedTimer g;
    g.start();
    a.sql(QStringLiteral("EXECUTE BLOCK AS DECLARE I INTEGER = 1; DECLARE R INTEGER; DECLARE ID BIGINT; BEGIN "
                         "WHILE (I <= %1) DO BEGIN ID = GEN_ID(IDCORRISPCOUNTER, 1); "
                         "INSERT INTO CORRISP (ID, LINEA, DATADOCUMENTO, NDOCUMENTO, TIPODOCUMENTO, FATTURATO, STAMPATO, "
                         "SCARICATO) VALUES (:ID, 'CO1', DATEADD(-MOD(:I, 700) DAY TO DATE '2024-12-31'), LPAD(:I, 6, '0'), "
                         "'CO1V', 0, '0', 0); R = 1; WHILE (R <= 5) DO BEGIN "
                         "INSERT INTO RCORRISP (CODICEDOCUMENTO, NRIGA, CODICEARTICOLO, CODICEARTICOLOCLIFOR, DESCRIZIONE, "
                         "SERIALE) VALUES (:ID, :R, 'ART' || MOD(:I * 5 + :R, 3000), 'CF' || MOD(:I, 997), "
                         "IIF(MOD(:I, 1000) = 0 AND :R = 3, 'Vite-77 zincata', 'Articolo da banco ' || :R), "
                         "'SN' || (:I * 10 + :R)); R = R + 1; END I = I + 1; END END")
              .arg(corrispettivi));
    std::fprintf(stderr, "archivio: %d corrispettivi di 5 righe generati in %.1f s\n", corrispettivi, double(g.elapsed()) / 1000.0);

    warf::TTabXForm** slot = a.contesto(a.utente);
    plat::Database& db = (*slot)->IBDatabase1;
    const QString testo = QStringLiteral("vite-77");

    auto* f = new warf::TCorrispForm(nullptr, slot);
    f->resize(1200, 800);
    f->show();
    QCoreApplication::processEvents();
    warf::TFrameCorrispRicerche* r = f->FrameCorrispRicerche1;
    f->MostraPagina(warf::TEditorDocumento::PaginaRicerche);
    r->EditTestoContenuto->setText(testo);
    // The list's statement and the rows it read, kept from each search.
    QString sqlLista;
    std::vector<std::pair<QString, QVariant>> parametriLista;
    int elencate = 0;
    auto cerca = [&] {
        QElapsedTimer t;
        t.start();
        r->ButtonAttivaSel->click();
        const double ms = misure_documenti::millisecondi(t);
        elencate = f->QueryLista.recordCount();
        sqlLista = f->QueryLista.sql();
        parametriLista.clear();
        for (const QString& n : f->QueryLista.paramNames()) parametriLista.emplace_back(n, f->QueryLista.param(n));
        f->AnnullaSelezioneClick();
        f->MostraPagina(warf::TEditorDocumento::PaginaRicerche);
        r->EditTestoContenuto->setText(testo);
        return ms;
    };
    const int conTesto = a.val(QStringLiteral("SELECT COUNT(*) FROM CORRISP C WHERE EXISTS (SELECT 1 FROM RCORRISP R WHERE "
                                              "R.CODICEDOCUMENTO = C.ID AND R.DESCRIZIONE CONTAINING '%1')")
                                   .arg(testo))
                             .toInt();
    int primaRicerca = -1;
    // The floor: the list's own statement with its values, its rows read
    // up to as many as the list holds, on a transaction of its own.
    auto pavimento = [&] {
        plat::Transaction tr(&db);
        tr.start();
        plat::Statement st(&db, &tr);
        st.setSql(sqlLista);
        for (const auto& [n, v] : parametriLista) st.setParam(n, v);
        QElapsedTimer t;
        t.start();
        st.execQuery();
        int letti = 0;
        for (; !st.eof() && letti < elencate; st.next()) ++letti;
        const double ms = misure_documenti::millisecondi(t);
        st.close();
        tr.commit();
        if (letti != elencate) b.Fallito("bench_ricerche_corrisp", QStringLiteral("the floor read %1 rows of %2").arg(letti).arg(elencate));
        return ms;
    };
    b.Figura("bench_ricerche_corrisp", 3, "the list's own statement with the text searched, as many rows read by one plain statement",
             volte, pavimento, cerca,
             [&]() -> QString {
                 // Every search lists what the first listed: the receipts
                 // holding the text, or the list's first page of them.
                 if (primaRicerca < 0) primaRicerca = elencate;
                 if (elencate > 0 && elencate <= conTesto && elencate == primaRicerca) return QString();
                 return QStringLiteral("%1 receipts listed, the first search %2, %3 hold the text")
                     .arg(elencate)
                     .arg(primaRicerca)
                     .arg(conTesto);
             });
    f->close();
    delete f;
    a.TearDown();
    return 0;
}
