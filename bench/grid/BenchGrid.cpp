// Makes and opens a grid on a 100,000-row table and measures the time from
// its making to the first painted rows and to the last row, beside two floors
// on the same archive: the plain fetch of its first page (as many rows as
// the grid fetched for its first paint; INFO), and of the same statement
// to the end. The first page's goal stands on its fetch plus a bare window
// of the grid's size showing one table of the same rows and columns
// (bench_grid_prima_pagina_nuda).
#include <QApplication>
#include <QElapsedTimer>
#include <QTemporaryDir>
#include <cstdio>
#include <utility>

#include "bench/Banco.h"
#include "bench/FinestraNuda.h"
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
    banco::Banco b("bench_grid");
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
    // The grid opened on the statement: its first painted rows, or (from
    // the same start) the last row reached by scrolling, painted.
    int primaPagina = 0, ultime = 0, colonne = 0;
    auto griglia = [&](bool finoInFondo) {
        // From the grid's making, as the bare window is timed from its own.
        QElapsedTimer t;
        t.start();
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
        // As the bare window is timed: to the first paint of the rows, which
        // the window system asks for once the grid is shown.
        banco::PrimoDisegno disegno(grid.viewport(), t);
        q.open();
        grid.show();
        QElapsedTimer attesa;
        attesa.start();
        while (disegno.ms_ < 0 && attesa.elapsed() < 20000) QApplication::processEvents(QEventLoop::AllEvents, 50);
        primaPagina = disegno.ms_ < 0 ? 0 : q.recordCount();
        colonne = grid.model() ? grid.model()->columnCount() : 0;
        if (!finoInFondo) {
            q.close();
            tr.commit();
            return disegno.ms_;
        }
        while (!q.allFetched()) {
            grid.scrollToBottom();
            QApplication::processEvents();
        }
        grid.grab();
        const double ms = t.nsecsElapsed() / 1e6;
        ultime = q.recordCount();
        q.close();
        tr.commit();
        return ms;
    };
    griglia(false);
    const int pagina = primaPagina;
    // What Qt alone takes to show a table of that page in a window of the
    // grid's size: no grid shows its first page faster. The goal stands on
    // the fetch and that bare table, shown after each opening of the grid,
    // the floor between (bench/FinestraNuda.h).
    // Its sides take a millisecond or two: 21 runs, so that the median
    // holds on a busy machine (five read 0.82 to 1.21 at load 11 to 13,
    // against 1.05 quiet).
    banco::FinestraNudaAlternata nudaAlternata(pagina, colonne, QSize(800, 600));
    const banco::Banco::Esito prima = b.Informazione(
        "bench_grid_prima_pagina", "the same statement, ordered as the grid orders it, its first page fetched", 21,
        [&] { return fetch(pagina).first; }, [&] { return griglia(false); },
        [&]() -> QString {
            return primaPagina > 0 && primaPagina == pagina
                       ? QString()
                       : QStringLiteral("the grid painted %1 rows on its first page, the first opening %2").arg(primaPagina).arg(pagina);
        },
        true, nudaAlternata.Seguito());
    const double nuda = nudaAlternata.Ms();
    banco::DettaglioFinestraNuda("bench_grid_prima_pagina", pagina, colonne, QSize(800, 600), prima.Pavimento, nuda);
    b.Pavimento("bench_grid_prima_pagina_nuda",
                "the floor of its INFO line and a bare window of the grid's size with one table of the same rows and "
                "columns, to its first paint (bench/FinestraNuda.h), each from the same iteration");
    b.Rapporto("bench_grid_prima_pagina_nuda", prima.Lavori, banco::Somma(prima.Pavimenti, nudaAlternata.Corse()), 1.5,
               prima.Pavimento + nuda);
    b.Figura("bench_grid", 3, "the same statement, ordered as the grid orders it, fetched to the end", 5,
             [&] { return fetch(-1).first; }, [&] { return griglia(true); },
             [&]() -> QString { return ultime == 100000 ? QString() : QStringLiteral("the grid reached %1 rows").arg(ultime); });
    db.disconnect();
    return 0;
}
