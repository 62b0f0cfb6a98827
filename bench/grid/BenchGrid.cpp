// Opens a grid on a 100,000-row table and measures the time to the first
// painted rows and to the last row, beside two floors on the same archive:
// the plain fetch of the same statement to the end, and of its first page
// (as many rows as the grid fetched for its first paint), so that both the
// first-paint and the last-row ratio can be read.
#include <QApplication>
#include <QElapsedTimer>
#include <QTemporaryDir>
#include <cstdio>
#include <utility>

#include "framework/context/SchemaFramework.h"
#include "framework/db/Schema.h"
#include "framework/ui/grid/ZynGrid.h"
#include "platform/db/Database.h"
#include "platform/db/Query.h"
#include "platform/db/Statement.h"

namespace {

void esegui(plat::Database& db, const QString& sql)
{
    plat::Transaction tr(&db);
    plat::Statement st(&db, &tr);
    st.setSql(sql);
    st.execQuery();
    st.close();
    tr.commit();
}

} // namespace

int main(int argc, char** argv)
{
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    QTemporaryDir dir;
    plat::Database db;
    db.databaseName = dir.filePath(QStringLiteral("bench.fdb"));
    db.params = QStringList{QStringLiteral("user_name=SYSDBA")};
    db.create(4096);
    warf::Schema s;
    warf::DichiaraSchemaFramework(s);
    warf::applySchema(db, s);
    esegui(db, QStringLiteral("CREATE TABLE ARTICOLI (CODICE VARCHAR(20) NOT NULL PRIMARY KEY, DESCRIZIONE VARCHAR(60), "
                              "PREZZO DOUBLE PRECISION)"));
    esegui(db, QStringLiteral("EXECUTE BLOCK AS DECLARE I INTEGER = 0; BEGIN WHILE (I < 100000) DO BEGIN "
                              "INSERT INTO ARTICOLI VALUES (LPAD(:I, 8, '0'), 'Articolo ' || :I, :I * 1.5); "
                              "I = I + 1; END END"));
    const QString sql = QStringLiteral("SELECT ARTICOLI.CODICE, ARTICOLI.DESCRIZIONE, ARTICOLI.PREZZO FROM ARTICOLI");

    // Floor: the same statement, ordered as the grid orders it, fetched to
    // the end, or its first `righe` rows only.
    auto fetch = [&](qint64 righe) {
        QElapsedTimer f;
        f.start();
        plat::Transaction tr(&db);
        plat::Statement st(&db, &tr);
        st.setSql(sql + QStringLiteral("\nORDER BY ARTICOLI.CODICE"));
        st.execQuery();
        qint64 n = 0;
        while (!st.eof() && (righe < 0 || n < righe)) {
            ++n;
            st.next();
        }
        st.close();
        tr.commit();
        return std::make_pair(f.nsecsElapsed() / 1e6, n);
    };
    const auto [msTutte, tutte] = fetch(-1);
    std::printf("plain fetch:       %8.1f ms (%lld rows)\n", msTutte, static_cast<long long>(tutte));
    QElapsedTimer t;
    plat::Transaction tr(&db);
    plat::Query q(&db, &tr);
    warf::TZynGrid grid;
    grid.resize(800, 600);
    q.beforeOpen = [&](plat::Dataset&) {
        q.setSql(sql);
        grid.SQLIniziale = QStringList{sql};
        grid.CaricaAspettoGriglia();
    };
    grid.CodiceProgetto = 200;
    grid.SetSituazione(1);
    grid.Utente = 1;
    grid.NomeTabella = QStringLiteral("ARTICOLI");
    grid.SetSorgenteDati(&q);
    grid.TabellaPiccola = true;
    t.start();
    q.open();
    grid.show();
    grid.grab();
    const double msPrimo = t.nsecsElapsed() / 1e6;
    const int primaPagina = q.recordCount();
    std::printf("grid first paint:  %8.1f ms (%d rows fetched)\n", msPrimo, primaPagina);
    const auto [msPagina, pagina] = fetch(primaPagina);
    std::printf("plain first page:  %8.1f ms (%lld rows; first paint %.1f times it)\n", msPagina,
                static_cast<long long>(pagina), msPagina > 0 ? msPrimo / msPagina : 0.0);
    t.restart();
    while (!q.allFetched()) {
        grid.scrollToBottom();
        QApplication::processEvents();
    }
    grid.grab();
    const double msUltima = t.nsecsElapsed() / 1e6;
    std::printf("grid last row:     %8.1f ms (%d rows; %.1f times the plain fetch)\n", msUltima, q.recordCount(),
                msTutte > 0 ? msUltima / msTutte : 0.0);
    std::printf("RATIO bench_grid %.2f goal 3\n", msTutte > 0 ? msUltima / msTutte : 0.0);
    q.close();
    tr.commit();
    db.disconnect();
    return 0;
}
