// Query tool benchmark: a 100,000-row table with every field shown. Times
// "&Esegui Query" to the painted answer page and then to the last row after
// scrolling, alternated with a plain fetch of the same SELECT to the end
// (the floor). The answer page alone, on the window already shown, is a
// window line of its own (bench_query_pagina): INFO against the same
// SELECT's first page (as many rows as the page read) fetched by a plain
// statement, RATIO _nuda against that fetch plus the paint of the same
// widgets built bare (bench/FinestraNuda.h).
//
// Usage: bench_query [rows] [runs] (100000 rows and 5 runs unless given).
// Under callgrind (bench/Banco.h) the answer page's regions are counted:
// the click to its first painted rows (bench_query_pagina-lavoro), its
// floor's fetch (-pavimento) and the paint of its bare copy from its show
// (-pittura-copia), as the bound takes it.
#include <QApplication>
#include <QElapsedTimer>
#include <QPushButton>
#include <QScrollBar>
#include <QTableView>
#include <algorithm>
#include <cstdio>
#include <limits>
#include <memory>
#include <vector>

#include "bench/Banco.h"
#include "bench/FinestraNuda.h"
#include "platform/db/Statement.h"
#include "platform/db/Table.h"
#include "platform/ui/Messages.h"
#include "query/IBLQuery.h"
#include "testing/core/TempArchive.h"

int main(int argc, char** argv)
{
    qputenv("QT_QPA_PLATFORM", qgetenv("QT_QPA_PLATFORM").isEmpty() ? QByteArray("offscreen") : qgetenv("QT_QPA_PLATFORM"));
    QApplication app(argc, argv);
    const int tutte = argc > 1 ? std::max(1, QString::fromLatin1(argv[1]).toInt()) : 100000;
    const int volte = argc > 2 ? std::max(1, QString::fromLatin1(argv[2]).toInt()) : 5;
    banco::Banco b("bench_query");
    banco::NomeConta = "bench_query_pagina";
    testing_support::TempArchive a;
    a.exec(QStringLiteral("CREATE TABLE GRANDE (ID INTEGER NOT NULL PRIMARY KEY, CODICE VARCHAR(20), "
                          "DESCR VARCHAR(60), QTA DOUBLE PRECISION, DATA DATE)"));
    a.exec(QStringLiteral("EXECUTE BLOCK AS DECLARE I INTEGER = 0; BEGIN WHILE (I < %1) DO BEGIN "
                          "INSERT INTO GRANDE VALUES (:I, 'A' || :I, 'Descrizione articolo ' || :I, :I * 1.5, "
                          "DATEADD(MOD(:I, 3000) DAY TO DATE '2015-01-01')); I = I + 1; END END")
               .arg(tutte));

    plat::Table t(&a.db(), &a.tr());
    t.setTableName(QStringLiteral("GRANDE"));
    t.open();
    warf::TIBLQueryForm f(nullptr, t, QString(), QString(), QStringLiteral("DITTA"), a.db());
    f.resize(900, 650);
    f.show();
    QApplication::processEvents();

    // The work: the answer page painted, then the last row after scrolling
    // (the answer page's time and the rows are kept for the phases).
    std::vector<double> pagine;
    int righePagina = 0, righeTutte = 0, n = 0;
    QString sql;
    auto lavoro = [&] {
        QElapsedTimer tm;
        tm.start();
        f.ButtonEsegui->click();
        f.GridRisposta->viewport()->repaint();
        QApplication::processEvents();
        pagine.push_back(tm.nsecsElapsed() / 1e6);
        righePagina = f.TabRispTmp.recordCount();
        while (!f.TabRispTmp.allFetched()) {
            f.GridRisposta->scrollToBottom();
            QApplication::processEvents();
        }
        f.GridRisposta->viewport()->repaint();
        const double ultima = tm.nsecsElapsed() / 1e6;
        righeTutte = f.TabRispTmp.recordCount();
        sql = f.TabRispTmp.RigheSql().join(QLatin1Char('\n'));
        // Back to the query page for the next run, outside the time.
        f.ButtonRitorna->click();
        QApplication::processEvents();
        return ultima;
    };
    // The floor: the same SELECT fetched by a plain statement, to its end or
    // to `limite` rows; `letti` counts the rows fetched. Counted as the
    // page's floor when `conta`.
    auto letturaPiana = [&](int limite, int& letti, bool conta = false) {
        QElapsedTimer tm;
        if (conta) BANCO_CONTA_INIZIO();
        tm.start();
        plat::Transaction tr(&a.db());
        tr.params = QStringList{QStringLiteral("read"), QStringLiteral("concurrency"), QStringLiteral("nowait")};
        tr.start();
        plat::Statement st(&a.db(), &tr);
        st.setSql(sql);
        st.execQuery();
        letti = st.eof() ? 0 : 1;
        plat::Dataset::Row r;
        while (letti < limite && st.fetchInto(r)) ++letti;
        const double ms = tm.nsecsElapsed() / 1e6;
        if (conta) BANCO_CONTA_FINE("-pavimento");
        st.close();
        tr.rollback();
        return ms;
    };
    auto pavimento = [&] { return letturaPiana(std::numeric_limits<int>::max(), n); };
    b.Figura("bench_query", 3, "the same SELECT fetched to its end by a plain statement", volte, pavimento, lavoro,
             [&]() -> QString {
                 if (righeTutte != tutte)
                     return QStringLiteral("%1 rows reached of %2 (%3 on the page)").arg(righeTutte).arg(tutte).arg(righePagina);
                 return n == 0 || n == righeTutte ? QString() : QStringLiteral("the floor fetched %1 rows").arg(n);
             });
    // The answer page alone: from the click to its first painted rows.
    banco::Sagoma pagina;
    // The window is shown already: the bound is the paint of its copy, made
    // before the floor run that comes between the work and its show.
    banco::CopiaAlternata copia(pagina, banco::Limite::DallaMostra);
    int righeRisposta = -1;
    const banco::Banco::Esito risposta = b.Misure(
        "bench_query_pagina", "the same SELECT's first page (as many rows as the answer page read) fetched by a plain statement",
        volte,
        [&] {
            int letti = 0;
            return letturaPiana(righePagina, letti, true);
        },
        [&] {
            righeRisposta = -1;
            QElapsedTimer tm;
            BANCO_CONTA_INIZIO();
            tm.start();
            banco::PrimoDisegno disegno(f.GridRisposta->viewport(), tm);
            disegno.AlDisegno = [] { BANCO_CONTA_FINE("-lavoro"); };
            f.ButtonEsegui->click();
            while (disegno.ms_ < 0 && tm.elapsed() < 20000) QApplication::processEvents(QEventLoop::AllEvents, 50);
            righeRisposta = f.TabRispTmp.recordCount();
            pagina = banco::CalcoFinestra(&f);
            f.ButtonRitorna->click();
            QApplication::processEvents();
            return disegno.ms_;
        },
        [&]() -> QString {
            if (righeRisposta <= 0) return QStringLiteral("the answer page showed no row");
            return righeRisposta == righePagina ? QString()
                                                : QStringLiteral("%1 rows on the page, %2 before").arg(righeRisposta).arg(righePagina);
        },
        true, copia.Seguito());
    banco::FiguraFinestra(b, "bench_query_pagina",
                          "the same SELECT's first page (as many rows as the answer page read) fetched by a plain statement",
                          copia.Tempo(), risposta);
    // The bare copy's paint from its show, as the bound takes it, counted
    // (its time is the copy's line above): made, then shown to its table's
    // first paint.
    for (int i = 0; i < 3; ++i) {
        std::vector<QWidget*> viste, tutti;
        std::unique_ptr<QWidget> w(banco::dettaglio::Costruisci(pagina, nullptr, viste, tutti));
        if (viste.size() != 1) b.Fallito("bench_query_pagina_nuda", QStringLiteral("the answer page's copy holds %1 tables").arg(viste.size()));
        QElapsedTimer tm;
        tm.start();
        banco::PrimoDisegno disegno(viste.front(), tm);
        disegno.AlDisegno = [] { BANCO_CONTA_FINE("-pittura-copia"); };
        BANCO_CONTA_INIZIO();
        w->show();
        while (disegno.ms_ < 0 && tm.elapsed() < 20000) QApplication::processEvents(QEventLoop::AllEvents, 50);
    }
    banco::Banco::Dettaglio("query answer page painted: %.1f ms (%d rows fetched)", banco::Mediana(pagine), righePagina);
    return 0;
}
