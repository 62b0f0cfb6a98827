// The receipt search page's "Testo contiene" on a large archive: 100,000
// receipts of five rows each, one receipt in a thousand with a row whose
// description holds the text searched. Measures, in one run, the floor (a
// plain CONTAINING select over the four row columns of every row, fetched
// whole) and the window's "Attiva Selez." with that text, from the click
// to the list reopened on the receipts found.
//
// Every figure is the median of several runs (the machine may be busy).
//
// Usage: bench_ricerche_corrisp [receipts] [runs] (default 100000, 7).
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
    const auto [corrispettivi, volte] = misure_documenti::RigheEVolte(argc, argv, 100000, 7);
    plat::ScriptedMessages messaggi;   // any message is answered at once, and listed at the end

    misure_documenti::Archivio a;
    a.SetUp();
    {
        warf::Schema s;
        warf::DichiaraSchemaCorrisp(s);
        a.inst.applyCompanySchema(s);
    }
    a.sql(QStringLiteral("INSERT INTO LINEE (NOME, TIPO, TIPODOCDEF, NCIFRENUMDOC) VALUES ('CO1', 'CORR', 'CO1V', 6)"));
    a.sql(QStringLiteral("INSERT INTO TIPIDOC (TIPODOCUMENTO, LINEA, DESCRIZIONE, COLLEGATOACLIOFOR, ATTIVO) "
                         "VALUES ('CO1V', 'CO1', 'Corrispettivo', 'C', '1')"));
    a.inst.setUserParameter(a.utente, QStringLiteral("DITTA"), QStringLiteral("UltimaLineaCorrisp"), QStringLiteral("CO1"));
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

    int trovate = 0;
    const double pavimento = misure_documenti::mediana(volte, [&] {
        plat::Transaction tr(&db);
        tr.start();
        plat::Query q(&db, &tr);
        q.setSql(QStringLiteral("SELECT CODICEDOCUMENTO FROM RCORRISP WHERE DESCRIZIONE CONTAINING :T OR "
                                "CODICEARTICOLO CONTAINING :T OR CODICEARTICOLOCLIFOR CONTAINING :T OR SERIALE CONTAINING :T"));
        q.setParam(QStringLiteral("T"), testo);
        QElapsedTimer t;
        t.start();
        q.open();
        q.fetchAll();
        const double ms = misure_documenti::millisecondi(t);
        trovate = q.recordCount();
        q.close();
        tr.commit();
        return ms;
    });

    auto* f = new warf::TCorrispForm(nullptr, slot);
    f->resize(1200, 800);
    f->show();
    QCoreApplication::processEvents();
    warf::TFrameCorrispRicerche* r = f->FrameCorrispRicerche1;
    f->MostraPagina(warf::TEditorDocumento::PaginaRicerche);
    r->EditTestoContenuto->setText(testo);
    int elencate = 0;
    auto cerca = [&] {
        QElapsedTimer t;
        t.start();
        r->ButtonAttivaSel->click();
        const double ms = misure_documenti::millisecondi(t);
        elencate = f->QueryLista.recordCount();
        f->AnnullaSelezioneClick();
        f->MostraPagina(warf::TEditorDocumento::PaginaRicerche);
        r->EditTestoContenuto->setText(testo);
        return ms;
    };
    cerca();   // warm-up
    const double ricerca = misure_documenti::mediana(volte, cerca);
    f->close();
    delete f;

    const double rapporto = pavimento > 0 ? ricerca / pavimento : 0.0;
    std::fprintf(stderr, "Pavimento (CONTAINING sulle quattro colonne di tutte le righe, %d righe trovate): %.2f ms\n", trovate,
                pavimento);
    std::fprintf(stderr, "Attiva Selez. con \"Testo contiene\" fino alla lista riaperta (%d corrispettivi): %.2f ms "
                "(%.2f volte il pavimento)\n",
                elencate, ricerca, rapporto);
    for (const QString& t : messaggi.texts()) std::fprintf(stderr, "messaggio: %s\n", qPrintable(t));
    b.Pavimento("bench_ricerche_corrisp", "the same receipts read by one plain statement");
    b.Rapporto("bench_ricerche_corrisp", rapporto, 3);
    a.TearDown();
    return 0;
}
