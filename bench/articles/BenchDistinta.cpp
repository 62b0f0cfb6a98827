// The multi-level bill grid on a large bill: an article with 20 rows, each
// a component whose own bill has 300 rows (6,020 nodes, 300 rows at level 2
// under each parent). Measures, in one run, the floor (a plain fetch of the
// first 100 rows of DISTINT), the composition of the grid (its totals by
// one aggregate over the explosion), the grid's first 100 rows, and the
// whole explosion read to its last row.
//
// Every figure is the median of several runs (the machine may be busy).
//
// Usage: bench_distinta [rows per sub-bill] [runs] (default 300, 7).
#include <QCoreApplication>
#include <QElapsedTimer>
#include <algorithm>
#include <cstdio>
#include <functional>
#include <vector>

#include "articles/bom/EsplosioneDistinta.h"
#include "framework/context/TabXForm.h"
#include "framework/entry/Apertura.h"
#include "platform/db/Query.h"
#include "testing/articles/ArticoliProva.h"

namespace {

double mediana(int volte, const std::function<double()>& misura)
{
    std::vector<double> v;
    for (int i = 0; i < volte; ++i) v.push_back(misura());
    std::sort(v.begin(), v.end());
    return v[v.size() / 2];
}

double secondi(const QElapsedTimer& t) { return double(t.nsecsElapsed()) / 1e9; }

} // namespace

int main(int argc, char** argv)
{
    QCoreApplication app(argc, argv);
    const int righe = argc > 1 ? std::max(1, atoi(argv[1])) : 300;
    const int volte = argc > 2 ? std::max(1, atoi(argv[2])) : 7;
    testing_support::ArticoliProva a(false);
    a.exec(QStringLiteral("EXECUTE BLOCK AS DECLARE I INTEGER = 1; DECLARE J INTEGER; BEGIN "
                          "WHILE (I <= 20) DO BEGIN "
                          "INSERT INTO DISTINT (CODICEARTICOLO, ESTENSIONECODICE, NRIGA, CODICECOMPONENTE, QUANTITACOMPONENTE) "
                          "VALUES ('GRANDE', '0', :I, 'SUB' || :I, 1); J = 1; "
                          "WHILE (J <= %1) DO BEGIN "
                          "INSERT INTO DISTINT (CODICEARTICOLO, ESTENSIONECODICE, NRIGA, CODICECOMPONENTE, QUANTITACOMPONENTE) "
                          "VALUES ('SUB' || :I, '0', :J, 'FOGLIA', 2); J = J + 1; END "
                          "I = I + 1; END END").arg(righe));
    warf::TTabXForm* ctx = (*a.modulo())->Contesto();
    plat::Database& db = ctx->IBDatabase1;
    plat::Transaction tr(&db);
    tr.start();

    const double pavimento = mediana(volte, [&] {
        QElapsedTimer t;
        t.start();
        plat::Query q(&db, &tr);
        q.setSql(QStringLiteral("SELECT * FROM DISTINT ORDER BY CODICEARTICOLO, ESTENSIONECODICE, NRIGA"));
        q.open();
        for (int i = 0; i < 100 && !q.eof(); ++i) q.next();
        return secondi(t);
    });
    warf::distinta::TTestoDistinta testo;
    const double composizione = mediana(volte, [&] {
        QElapsedTimer t;
        t.start();
        testo = warf::distinta::ComponiDistinta(db, tr, QStringLiteral("GRANDE"), QString(), 0, true);
        return secondi(t);
    });
    const double prime = mediana(volte, [&] {
        QElapsedTimer t;
        t.start();
        plat::Query q(&db, &tr);
        warf::ImpostaIstruzione(q, testo.Sql, testo.Parametri);
        q.open();
        for (int i = 0; i < 100 && !q.eof(); ++i) q.next();
        return secondi(t);
    });
    int lette = 0;
    const double tutte = mediana(volte, [&] {
        QElapsedTimer t;
        t.start();
        plat::Query q(&db, &tr);
        warf::ImpostaIstruzione(q, testo.Sql, testo.Parametri);
        q.open();
        lette = 0;
        for (; !q.eof(); q.next()) ++lette;
        return secondi(t);
    });
    std::printf("nodes %d, levels %d, statement %lld characters\n", testo.Righe, testo.Livelli, (long long)testo.Sql.size());
    std::printf("floor: first 100 rows of DISTINT      %8.4f s\n", pavimento);
    std::printf("grid text and totals                  %8.4f s  (%.1f x floor)\n", composizione, composizione / pavimento);
    std::printf("grid open, first 100 rows             %8.4f s  (%.1f x floor)\n", prime, prime / pavimento);
    std::printf("grid read to the last of %5d rows    %8.4f s  (%.1f x floor)\n", lette, tutte, tutte / pavimento);
    std::printf("RATIO bench_distinta %.2f goal 3\n", prime / pavimento);
    return 0;
}
