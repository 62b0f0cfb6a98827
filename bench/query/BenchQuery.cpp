// Query tool benchmark: a 100,000-row table with every field shown. Times
// "&Esegui Query" to the painted answer page and then to the last row after
// scrolling, beside a plain fetch of the same SELECT to the end (the floor),
// in one run.
#include <QApplication>
#include <QElapsedTimer>
#include <QPushButton>
#include <QScrollBar>
#include <QTableView>
#include <cstdio>

#include "bench/Banco.h"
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

    plat::ScriptedMessages messaggi;
    plat::Table t(&a.db(), &a.tr());
    t.setTableName(QStringLiteral("GRANDE"));
    t.open();
    warf::TIBLQueryForm f(nullptr, t, QString(), QString(), QStringLiteral("DITTA"), a.db());
    f.resize(900, 650);
    f.show();
    QApplication::processEvents();

    QElapsedTimer tm;
    tm.start();
    f.ButtonEsegui->click();
    f.GridRisposta->viewport()->repaint();
    QApplication::processEvents();
    const double pagina = tm.nsecsElapsed() / 1e6;
    const int righePagina = f.TabRispTmp.recordCount();
    while (!f.TabRispTmp.allFetched()) {
        f.GridRisposta->scrollToBottom();
        QApplication::processEvents();
    }
    f.GridRisposta->viewport()->repaint();
    const double ultima = tm.nsecsElapsed() / 1e6;
    const int righeTutte = f.TabRispTmp.recordCount();

    // The floor: the same SELECT fetched to the end with a plain statement.
    const QString sql = f.TabRispTmp.RigheSql().join(QLatin1Char('\n'));
    f.TabRispTmp.close();
    tm.restart();
    plat::Transaction tr(&a.db());
    tr.params = QStringList{QStringLiteral("read"), QStringLiteral("concurrency"), QStringLiteral("nowait")};
    tr.start();
    plat::Statement st(&a.db(), &tr);
    st.setSql(sql);
    st.execQuery();
    int n = 0;
    plat::Dataset::Row r;
    if (!st.eof()) ++n;
    while (st.fetchInto(r)) ++n;
    const double pavimento = tm.nsecsElapsed() / 1e6;
    tr.rollback();

    std::fprintf(stderr, "query answer page painted: %9.1f ms (%d rows fetched)\n", pagina, righePagina);
    std::fprintf(stderr, "query last row reached:    %9.1f ms (%d rows)\n", ultima, righeTutte);
    std::fprintf(stderr, "floor, plain fetch to end: %9.1f ms (%d rows)\n", pavimento, n);
    std::fprintf(stderr, "ratio last row / floor:    %9.2f\n", pavimento > 0 ? ultima / pavimento : 0.0);
    if (!(messaggi.texts().isEmpty())) b.Fallito(QStringLiteral("the work did not complete (see the error stream)"));
    b.Pavimento("bench_query", "the same SELECT fetched to its end by a plain statement");
    b.Rapporto("bench_query", ultima, pavimento, 3);
    return 0;
}
