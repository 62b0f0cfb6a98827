// The multi-level bill grid on a large bill: an article with 20 rows, each
// a component whose own bill has 300 rows (6,020 nodes, 300 rows at level 2
// under each parent). The grid's first 100 rows and the whole explosion read
// to its last row, and the composition of the grid (its totals by one
// aggregate over the explosion), each beside the same rows read by their
// key: the bill's rows, then its sub-bills' in the grid's order.
//
// Usage: bench_distinta [rows per sub-bill] [runs] (default 300, 7).
#include <QCoreApplication>
#include <QElapsedTimer>
#include <algorithm>
#include <cstdio>
#include <functional>
#include <vector>

#include "articles/bom/EsplosioneDistinta.h"
#include "bench/Banco.h"
#include "framework/context/TabXForm.h"
#include "framework/entry/Apertura.h"
#include "platform/db/Query.h"
#include "testing/articles/ArticoliProva.h"

int main(int argc, char** argv)
{
    QCoreApplication app(argc, argv);
    banco::Banco b("bench_distinta");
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

    // The floor: the bill's rows read by their key, then the sub-bills' in
    // the grid's order, by one prepared keyed statement of the columns the
    // grid shows, up to `limite` rows in all.
    auto perChiave = [&](int limite) {
        QElapsedTimer t;
        t.start();
        plat::Query q(&db, &tr);
        q.setSql(QStringLiteral("SELECT NRIGA, CODICECOMPONENTE, ESTENSIONECODICECOMP, QUANTITACOMPONENTE, UDM, DESCRIZIONECOMPONENTE, PREZZO, "
                                "NOSTAMPAFT FROM DISTINT WHERE CODICEARTICOLO = :C AND ESTENSIONECODICE = '0' ORDER BY NRIGA"));
        q.prepare();
        int n = 0;
        QStringList figli;
        q.setParam(QStringLiteral("C"), QStringLiteral("GRANDE"));
        for (q.open(); !q.eof() && n < limite; q.next(), ++n) figli << q.fieldByName(QStringLiteral("CODICECOMPONENTE")).asString();
        q.close();
        for (const QString& figlio : figli) {
            if (n >= limite) break;
            q.setParam(QStringLiteral("C"), figlio);
            for (q.open(); !q.eof() && n < limite; q.next()) ++n;
            q.close();
        }
        return banco::Millisecondi(t);
    };
    warf::distinta::TTestoDistinta testo;
    auto composizione = [&] {
        return banco::Cronometra(
            [&] { testo = warf::distinta::ComponiDistinta(db, tr, QStringLiteral("GRANDE"), QString(), 0, true); });
    };
    composizione();
    const int nodi = 20 + 20 * righe;
    int lette = 0;
    auto griglia = [&](int limite) {
        QElapsedTimer t;
        t.start();
        plat::Query q(&db, &tr);
        warf::ImpostaIstruzione(q, testo.Sql, testo.Parametri);
        q.open();
        for (lette = 0; !q.eof() && lette < limite; q.next()) ++lette;
        return banco::Millisecondi(t);
    };
    auto righeLette = [&](int attese) {
        return [&, attese]() -> QString {
            return lette == attese ? QString() : QStringLiteral("%1 rows read of %2").arg(lette).arg(attese);
        };
    };
    b.Figura("bench_distinta", 3, "the same first 100 rows read by their keys (the bill's, then its first sub-bill's)", volte,
             [&] { return perChiave(100); }, [&] { return griglia(100); }, righeLette(100));
    b.Figura("bench_distinta_tutte", 3, "every node read by its key (the bill's rows, then each sub-bill's)", volte,
             [&] { return perChiave(nodi); }, [&] { return griglia(nodi + 1); }, righeLette(nodi));
    b.Figura("bench_distinta_composizione", 3, "every node read by its key (the bill's rows, then each sub-bill's)", volte,
             [&] { return perChiave(nodi); }, composizione, [&]() -> QString {
                 return testo.Righe == nodi ? QString() : QStringLiteral("%1 nodes of %2").arg(testo.Righe).arg(nodi);
             });
    banco::Banco::Dettaglio("nodes %d, levels %d, statement %lld characters", testo.Righe, testo.Livelli,
                            (long long)testo.Sql.size());
    return 0;
}
