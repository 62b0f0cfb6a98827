// "Raggruppa articoli" on a large supplier order: 2,000 rows in 500 sets of
// four rows of one article and price (the first row of each set kept with
// the set's quantity, the three others deleted, the kept rows numbered
// again), beside the floor: the grouping statement, one DELETE of the merged
// rows and 500 keyed updates of the kept ones in one transaction (goal
// within 3 times). Each run is rolled back, so that every run merges the
// same rows, and its row versions are collected before the next.
//
// Usage: bench_raggruppa_ordf [rows] [runs] (default 2000, 5).
#include <QApplication>
#include <QElapsedTimer>
#include <cstdio>

#include "bench/Banco.h"
#include "bench/Impronta.h"
#include "bench/documents/MisureDocumenti.h"
#include "documents/supplier_orders/rows/StrumentiRigheOrdF.h"
#include "framework/context/TabXForm.h"
#include "platform/db/Statement.h"
#include "platform/format/Format.h"

using namespace misure_documenti;

int main(int argc, char** argv)
{
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    plat::setLibraryFormats();
    banco::Banco b("bench_raggruppa_ordf");
    const auto [righe, volte] = RigheEVolte(argc, argv, 2000, 5);
    Archivio a;
    a.SetUp();
    a.ordiniFornitori();
    const qint64 id = a.ordineFornitore(QStringLiteral("OFB"), QStringLiteral("0700"), QDate(2026, 3, 2));
    // Rows 4k+1 .. 4k+4 of the article A<k>, at 10 with a discount of 5 %.
    a.sql(QStringLiteral("EXECUTE BLOCK AS DECLARE I INTEGER = 0; BEGIN WHILE (I < %1) DO BEGIN "
                         "INSERT INTO RIGHEORDF (CODICEDOCUMENTO, NRIGA, CODICEARTICOLO, DESCRIZIONE, UDM, "
                         "QUANTITAINCIFRE, PREZZOUNITARIO, SCONTO, IMPORTO, CODIVA) VALUES (%2, :I + 1, "
                         "'A' || (:I / 4), 'Riga ' || :I, 'PZ', 2, 10, 5, 19, 22); I = I + 1; END END")
              .arg(righe)
              .arg(id));

    warf::TTabXForm** slot = a.contesto(a.utente);
    plat::Database& db = (*slot)->IBDatabase1;
    plat::Transaction& tr = (*slot)->IBTransaction1;
    int gruppi = 0, rimaste = 0;
    // Each run is undone and leaves its row versions: they are collected,
    // and the pages collected written, before every run of either side, as
    // the engine collects them between two clicks; a run that met them would
    // pay for the other side's last run.
    b.PrimaDiOgniCorsa([&] {
        banco::Banco::Raccogli([&a](const QString& sql) { return a.val(sql); }, {"RIGHEORDF"});
        banco::Banco::AttendiScritture();
    });
    banco::NomeConta = "bench_raggruppa_ordf";
    auto raggruppa = [&] {
        tr.startIfNeeded();
        banco::PagineCorsa pagine(db, "bench_raggruppa_ordf work");
        QElapsedTimer t;
        t.start();
        BANCO_CONTA_INIZIO();
        const auto g = warf::GruppiRaggruppabiliOrdF(db, tr, id);
        warf::RaggruppaRigheOrdF(db, tr, id, g);
        BANCO_CONTA_FINE("-lavoro");
        const double ms = millisecondi(t);
        pagine.Fine();
        gruppi = int(g.size());
        plat::Statement st(&db, &tr);
        st.setSql(QStringLiteral("SELECT COUNT(*) FROM RIGHEORDF WHERE CODICEDOCUMENTO = %1").arg(id));
        st.execQuery();
        rimaste = int(st.field(0).asInt64());
        st.close();
        tr.rollback();
        return ms;
    };
    // The floor: the groups read by one statement, the merged rows deleted
    // by one statement, each kept row's quantity and number written by its
    // key; rolled back as the work is.
    auto pavimento = [&] {
        tr.startIfNeeded();
        banco::PagineCorsa pagine(db, "bench_raggruppa_ordf floor");
        QElapsedTimer t;
        t.start();
        BANCO_CONTA_INIZIO();
        plat::Statement st(&db, &tr);
        st.setSql(QStringLiteral("SELECT MIN(NRIGA), CODICEARTICOLO, ESTENSIONECODICE, SUM(QUANTITAINCIFRE), "
                                 "PREZZOUNITARIO FROM RIGHEORDF WHERE CODICEDOCUMENTO = :ID AND CODICEARTICOLO IS NOT "
                                 "NULL AND CODICEARTICOLO <> '' GROUP BY CODICEARTICOLO, ESTENSIONECODICE, "
                                 "PREZZOUNITARIO HAVING COUNT(*) > 1 ORDER BY 1"));
        st.setParam(QStringLiteral("ID"), id);
        std::vector<std::pair<int, double>> tenute;
        for (st.execQuery(); !st.eof(); st.next()) tenute.emplace_back(st.field(0).asInteger(), st.field(3).asFloat());
        st.close();
        st.setSql(QStringLiteral("DELETE FROM RIGHEORDF WHERE CODICEDOCUMENTO = :ID AND MOD(NRIGA - 1, 4) <> 0"));
        st.setParam(QStringLiteral("ID"), id);
        st.execQuery();
        st.close();
        st.setSql(QStringLiteral("UPDATE RIGHEORDF SET QUANTITAINCIFRE = :Q, NRIGA = :NUOVA WHERE CODICEDOCUMENTO = :ID "
                                 "AND NRIGA = :N"));
        st.prepare();
        int nuova = 0;
        for (const auto& [n, q] : tenute) {
            st.setParam(QStringLiteral("Q"), q);
            st.setParam(QStringLiteral("NUOVA"), ++nuova);
            st.setParam(QStringLiteral("ID"), id);
            st.setParam(QStringLiteral("N"), n);
            st.execQuery();
            st.close();
        }
        BANCO_CONTA_FINE("-pavimento");
        const double ms = millisecondi(t);
        pagine.Fine();
        tr.rollback();
        return ms;
    };
    b.Figura("bench_raggruppa_ordf", 3,
             "the groups read by one statement, the merged rows removed by one DELETE and each kept row's quantity and "
             "number updated by its key, one transaction",
             volte, pavimento, raggruppa, [&]() -> QString {
                 if (gruppi == righe / 4 && rimaste == righe / 4) return QString();
                 return QStringLiteral("%1 groups, %2 rows left, of %3").arg(gruppi).arg(rimaste).arg(righe / 4);
             });
    a.TearDown();
    return 0;
}
