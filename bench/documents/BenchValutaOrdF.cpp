// The currency conversion of a supplier order's transport data on a
// 2,000-row order: every priced row converted with the rate, its amount
// recomputed and written, then the order's taxable total, all in the main
// transaction. Beside it, in the same run, the floor: 2,000 updates of the
// same rows' price and amount through one prepared statement bound by
// position, and the header's total, in one transaction. Both are rolled
// back after each run, and every run of either side starts on rows whose
// earlier runs are collected.
//
// Every figure is the median of several runs (the machine may be busy).
//
// Usage: bench_valuta_ordf [rows] [runs] (default 2000, 7).
#include <QApplication>
#include <algorithm>
#include <cstdio>

#include "bench/Banco.h"
#include "bench/Impronta.h"
#include "bench/documents/MisureDocumenti.h"
#include "documents/core/lert/DMLert.h"
#include "documents/supplier_orders/editor/OrdFForm.h"
#include "documents/supplier_orders/trasporto/DatiTrasOrdF.h"
#include "framework/context/TabXForm.h"
#include "framework/db/AmbitoScrittura.h"
#include "platform/format/Format.h"
#include "platform/ui/Messages.h"

namespace {

struct ArchivioValuta : misure_documenti::Archivio {
    using ArchivioNote::ordineFornitore;
};

} // namespace

int main(int argc, char** argv)
{
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    banco::Banco b("bench_valuta_ordf");
    plat::setLibraryFormats();
    const int righe = argc > 1 ? std::max(1, atoi(argv[1])) : 2000;
    const int volte = argc > 2 ? std::max(1, atoi(argv[2])) : 7;

    ArchivioValuta a;
    a.SetUp();
    a.ordiniFornitori();
    a.inst.setUserParameter(a.utente, QStringLiteral("DITTA"), QStringLiteral("UltimaLineaORDF"), QStringLiteral("OFB"));
    const qint64 id = a.ordineFornitore(QStringLiteral("OFB"), QStringLiteral("0900"), QDate(2025, 5, 2));
    a.sql(QStringLiteral("EXECUTE BLOCK AS DECLARE I INTEGER = 1; BEGIN WHILE (I <= %1) DO BEGIN "
                         "INSERT INTO RIGHEORDF (CODICEDOCUMENTO, NRIGA, CODICEARTICOLO, DESCRIZIONE, QUANTITAINCIFRE, "
                         "PREZZOUNITARIO, SCONTO, SCONTO2, IMPORTO, CODIVA) VALUES (%2, :I, 'ART1', 'Riga ' || :I, "
                         "MOD(:I, 7) + 1, 10 + MOD(:I, 13), 10, 5, 0, 22); I = I + 1; END END")
              .arg(righe)
              .arg(id));

    warf::TTabXForm** slot = a.contesto(a.utente);
    warf::TTabXForm* ctx = *slot;
    warf::TOrdFForm finestra(nullptr, slot);
    warf::TDataModuleLert& dm = *finestra.ModuloDocumenti();

    // The floor: the same number of prepared updates bound by position and
    // the header's total, in one transaction.
    auto pavimento = [&] {
        plat::Transaction tr(&ctx->IBDatabase1);
        tr.start();
        plat::Statement st(&ctx->IBDatabase1, &tr), testata(&ctx->IBDatabase1, &tr);
        st.setSql(QStringLiteral("UPDATE RIGHEORDF SET PREZZOUNITARIO = :PREZZO, IMPORTO = :IMPORTO WHERE "
                                 "CODICEDOCUMENTO = :ID AND NRIGA = :NRIGA"));
        banco::PagineCorsa pagine(ctx->IBDatabase1, "bench_valuta_ordf floor");
        QElapsedTimer t;
        t.start();
        BANCO_CONTA_INIZIO();
        st.prepare();
        st.setParamAt(2, id);
        for (int n = 1; n <= righe; ++n) {
            st.setParamAt(0, 8.0 + n % 13);
            st.setParamAt(1, 12.5);
            st.setParamAt(3, n);
            st.execQuery();
            st.close();
        }
        testata.setSql(QStringLiteral("UPDATE ORDF SET TOTALEIMPONIBILE = :T WHERE ID = :ID"));
        testata.setParam(QStringLiteral("T"), 12.5 * righe);
        testata.setParam(QStringLiteral("ID"), id);
        testata.execute();
        BANCO_CONTA_FINE("-pavimento");
        const double ms = misure_documenti::millisecondi(t);
        pagine.Fine();
        tr.rollback();
        return ms;
    };

    // The conversion as the dialog's store runs it, rolled back by its scope
    // and its transaction ended, outside the time.
    double totale = 0;
    int nonConvertite = -1;
    auto conversione = [&] {
        ctx->IBTransaction1.startIfNeeded();
        double ms = 0;
        {
            warf::TAmbitoScrittura ambito(ctx->IBDatabase1, ctx->IBTransaction1);
            banco::PagineCorsa pagine(ctx->IBDatabase1, "bench_valuta_ordf work");
            QElapsedTimer t;
            t.start();
            BANCO_CONTA_INIZIO();
            totale = warf::ConvertiRigheOrdF(dm, ambito, QString::number(id), 0.8, warf::TVersoCambio::InValuta);
            BANCO_CONTA_FINE("-lavoro");
            ms = misure_documenti::millisecondi(t);
            pagine.Fine();
            // Before the scope's undo, outside the time: the rows left at
            // their first price (10 + their number modulo 13) or without an
            // amount.
            plat::Statement st(&ctx->IBDatabase1, &ctx->IBTransaction1);
            st.setSql(QStringLiteral("SELECT COUNT(*) FROM RIGHEORDF WHERE CODICEDOCUMENTO = :ID AND (PREZZOUNITARIO = 10 + "
                                     "MOD(NRIGA, 13) OR IMPORTO = 0)"));
            st.setParam(QStringLiteral("ID"), id);
            st.execQuery();
            nonConvertite = st.field(0).asInteger();
            st.close();
        }
        ctx->IBTransaction1.rollback();
        return ms;
    };
    banco::NomeConta = "bench_valuta_ordf";
    // Before every run of either side, outside the time, the row versions
    // the last run and its undo left are collected and the pages the
    // collection changed written: the next run of either side would
    // otherwise read them again and write the pages it collected, paying
    // for the other side's last run.
    b.PrimaDiOgniCorsa([&] {
        banco::Banco::Raccogli([&a](const QString& sql) { return a.val(sql); }, {"RIGHEORDF", "ORDF"});
        banco::Banco::AttendiScritture();
    });
    // Every run converts every row, to the total the first run made.
    double primoTotale = -1;
    auto convertite = [&]() -> QString {
        if (primoTotale < 0) primoTotale = totale;
        if (nonConvertite == 0 && totale > 0 && totale == primoTotale) return QString();
        return QStringLiteral("%1 rows not converted, total %2 (the first run's %3)")
            .arg(nonConvertite)
            .arg(totale, 0, 'f', 2)
            .arg(primoTotale, 0, 'f', 2);
    };
    const banco::Banco::Esito e =
        b.Figura("bench_valuta_ordf", 2.0, "one prepared UPDATE per row by its key and one of the header, one transaction", volte,
                 pavimento, conversione, convertite);
    banco::Banco::Dettaglio("conversion of the order of %d rows (total %.2f): %.2f ms", righe, totale, e.Lavoro);
    a.TearDown();
    return 0;
}
