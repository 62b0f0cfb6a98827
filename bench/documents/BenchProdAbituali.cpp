// Usual products: the window of a supplier with 5,000 articles (of 20,000
// in the register) from its creation, as the menu opens it, to the grid's
// first paint, beside a plain fetch of the same articles' columns to the
// last row, measured in the same run. Each is run five times; the medians
// and their ratio are printed (goal: within 2 times the floor); and, as for
// every window, RATIO bench_prod_abituali_nuda against that fetch plus the
// same widgets built bare (bench/FinestraNuda.h), goal 1.5.
//
// Usage: bench_prod_abituali [articles of the supplier] (default 5000).
#include <QApplication>
#include <QTableView>
#include <cstdio>

#include "bench/Banco.h"
#include "bench/FinestraNuda.h"
#include "bench/documents/MisureDocumenti.h"
#include "documents/core/abituali/ProdAbitualiForm.h"

using namespace misure_documenti;

int main(int argc, char** argv)
{
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    banco::Banco b("bench_prod_abituali");
    const int articoli = argc > 1 ? QString::fromLatin1(argv[1]).toInt() : 5000;
    Archivio a;
    a.SetUp();
    a.sql(QStringLiteral("INSERT INTO FORNITO (CODICE, RAGSOC) VALUES ('FS1', 'Fornitore uno')"));
    // Four suppliers share the register; the bench's is every fourth
    // article, each with its packing tags.
    a.sql(QStringLiteral("EXECUTE BLOCK AS DECLARE i INTEGER = 0; BEGIN WHILE (i < %1) DO BEGIN "
                         "INSERT INTO ANAMAG (ID, CODICE, ESTENSIONE, DESCRIZIONE1, DESCRIZIONE2, FORNITORE, NOTE, "
                         "CLASSIFICAZIONE1) VALUES (GEN_ID(IDANAMAGCOUNTER, 1), 'P' || LPAD(:i, 6, '0'), "
                         "IIF(MOD(:i, 8) = 0, NULL, '0' || MOD(:i, 3)), 'Prodotto ' || :i, 'Seconda ' || :i, "
                         "'FS' || (MOD(:i, 4) + 1), '<PzPerImballo=' || MOD(:i, 12) || '><CtPerPallet=40>', 'C' || MOD(:i, 9)); "
                         "i = i + 1; END END")
              .arg(articoli * 4));
    warf::TTabXForm** slot = a.contesto(a.utente);
    warf::TTabXForm* ctx = *slot;
    warf::TDataModuleLert dm(slot);

    const QString selezione = QStringLiteral(
        "SELECT CODICE, ESTENSIONE, DESCRIZIONE1, NOTE, ID, DESCRIZIONE2, CODICE2, CODICE3, CLASSIFICAZIONE1, "
        "CLASSIFICAZIONE2, CLASSIFICAZIONE3, CLASSIFICAZIONE4, CLASSIFICAZIONE5, CLASSIFICAZIONE6 FROM ANAMAG "
        "WHERE FORNITORE = :CODICE ORDER BY CODICE, ESTENSIONE");
    int righe = 0;
    banco::Sagoma sagoma;   // the window as it shows the articles, for their bare copy
    // The same columns of the same articles, fetched to the last row.
    // The window starts a transaction inside its time: the same fetch timed
    // from just before its transaction's start is its _nuda bound's
    // (banco::Banco::LetturaConAvvio), the plain one its own line's.
    auto pavimento = [&] {
        plat::Transaction tr(&ctx->IBDatabase1);
        QElapsedTimer avvio;
        avvio.start();
        tr.start();
        QElapsedTimer t;
        t.start();
        plat::Statement st(&ctx->IBDatabase1, &tr);
        st.setSql(selezione);
        st.setParam(QStringLiteral("CODICE"), QStringLiteral("FS1"));
        int n = 0;
        for (st.execQuery(); !st.eof(); st.next()) ++n;
        const double ms = millisecondi(t);
        banco::Banco::LetturaConAvvio(millisecondi(avvio));
        if (n != articoli) b.Fallito("bench_prod_abituali", QStringLiteral("the floor read %1 articles of %2").arg(n).arg(articoli));
        st.close();
        tr.commit();
        return ms;
    };
    auto finestra = [&] {
        QElapsedTimer t;
        t.start();
        BANCO_CONTA_INIZIO();
        warf::TProdAbitualiForm f(nullptr, QStringLiteral("F"), QStringLiteral("FS1"), dm);
        PrimoDisegno disegno(f.GridAnteprima->viewport(), t);
        disegno.AlDisegno = [] { BANCO_CONTA_FINE("-lavoro"); };
        f.show();
        while (disegno.ms_ < 0) QCoreApplication::processEvents();
        righe = f.TabAnteprima.recordCount();
        sagoma = banco::CalcoFinestra(&f);
        return disegno.ms_;
    };
    // As every window: beside the fetch, the same widgets built bare, in
    // the same iterations.
    banco::CopiaAlternata copia(sagoma);
    const banco::Banco::Esito e =
        b.Figura("bench_prod_abituali", 2, "the supplier's articles fetched by one plain statement", 5, pavimento, finestra,
                 [&] {
                     return righe == articoli ? QString()
                                              : QStringLiteral("the grid shows %1 articles of %2").arg(righe).arg(articoli);
                 },
                 true, copia.Seguito());
    banco::RapportoNuda(b, "bench_prod_abituali", copia.Tempo(), e, 1.5, true);
    a.TearDown();
    return 0;
}
