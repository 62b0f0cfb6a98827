// Query tool benchmark: a 100,000-row table with every field shown. Times
// "&Esegui Query" to the painted answer page and then to the last row after
// scrolling, alternated with a plain fetch of the same SELECT to the end
// (the floor). The answer page alone, on the window already shown, is a
// window line of its own (bench_query_pagina): INFO against the same
// SELECT's first page (as many rows as the page read) fetched by a plain
// statement, RATIO _nuda against that fetch plus the paint of the same
// widgets built bare (bench/FinestraNuda.h).
#include <QApplication>
#include <QElapsedTimer>
#include <QPushButton>
#include <QScrollBar>
#include <QTableView>
#include <cstdio>
#include <limits>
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
    banco::Banco b("bench_query");
    testing_support::TempArchive a;
    a.exec(QStringLiteral("CREATE TABLE GRANDE (ID INTEGER NOT NULL PRIMARY KEY, CODICE VARCHAR(20), "
                          "DESCR VARCHAR(60), QTA DOUBLE PRECISION, DATA DATE)"));
    a.exec(QStringLiteral("EXECUTE BLOCK AS DECLARE I INTEGER = 0; BEGIN WHILE (I < 100000) DO BEGIN "
                          "INSERT INTO GRANDE VALUES (:I, 'A' || :I, 'Descrizione articolo ' || :I, :I * 1.5, "
                          "DATEADD(MOD(:I, 3000) DAY TO DATE '2015-01-01')); I = I + 1; END END"));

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
    // to `limite` rows; `letti` counts the rows fetched.
    auto letturaPiana = [&](int limite, int& letti) {
        QElapsedTimer tm;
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
        st.close();
        tr.rollback();
        return ms;
    };
    auto pavimento = [&] { return letturaPiana(std::numeric_limits<int>::max(), n); };
    b.Figura("bench_query", 3, "the same SELECT fetched to its end by a plain statement", 5, pavimento, lavoro,
             [&]() -> QString {
                 if (righeTutte != 100000)
                     return QStringLiteral("%1 rows reached of 100000 (%2 on the page)").arg(righeTutte).arg(righePagina);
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
        5,
        [&] {
            int letti = 0;
            return letturaPiana(righePagina, letti);
        },
        [&] {
            righeRisposta = -1;
            QElapsedTimer tm;
            tm.start();
            banco::PrimoDisegno disegno(f.GridRisposta->viewport(), tm);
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
                          copia.Tempo(), risposta.Pavimento, risposta.Lavoro);
    banco::Banco::Dettaglio("query answer page painted: %.1f ms (%d rows fetched)", banco::Mediana(pagine), righePagina);
    return 0;
}
