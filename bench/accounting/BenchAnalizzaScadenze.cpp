// "Analizza scadenze" of the collection window for a customer with 20,000
// open instalments (and the test archive's three), among 60,000 of two
// customers (the customer's other 20,000 posted, grouped or unpaid bills):
// - the click to the painted list (the count, the list opened, its total);
// - the click with every listed row fetched, as a walk to the last row does;
// beside a plain fetch of the same 20,000 rows of SCADCLI, every column read.
// The instalments are built once by one EXECUTE BLOCK and kept as an archive
// template when templates are on.
//
// Every figure is the median of several runs (the machine may be busy).
//
// Usage: bench_analizza_scadenze [runs] (default 5).
#include <QApplication>
#include <QCheckBox>
#include <QElapsedTimer>
#include <QLabel>
#include <QLineEdit>
#include <QTableView>
#include <algorithm>
#include <cstdio>
#include <functional>
#include <memory>
#include <vector>

#include "bench/Banco.h"
#include "accounting/contab/DMContabF.h"
#include "accounting/payments/IncCliPagForForm.h"
#include "framework/context/TabXForm.h"
#include "platform/db/Statement.h"
#include "platform/format/Format.h"
#include "platform/ui/Messages.h"
#include "testing/accounting/ArchivioContabilita.h"

namespace {

constexpr int kAperte = 20000;

double mediana(int volte, const std::function<double()>& misura)
{
    std::vector<double> v;
    for (int i = 0; i < volte; ++i) v.push_back(misura());
    std::sort(v.begin(), v.end());
    return v[v.size() / 2];
}

double millisecondi(const QElapsedTimer& t) { return double(t.nsecsElapsed()) / 1e6; }

int recupera(plat::Database& db, const QString& sql, const QString& codice)
{
    plat::Transaction tr(&db);
    tr.params = QStringList{QStringLiteral("isc_tpb_concurrency"), QStringLiteral("isc_tpb_nowait")};
    tr.start();
    int n = 0;
    {
        plat::Statement s(&db, &tr);
        s.setSql(sql);
        s.setParam(QStringLiteral("CODICE"), codice);
        for (s.execQuery(); !s.eof(); s.next()) {
            for (int i = 0; i < s.fieldCount(); ++i) (void)s.field(i).asString();
            ++n;
        }
        s.close();
    }
    tr.commit();
    return n;
}

} // namespace

int main(int argc, char** argv)
{
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    banco::Banco b("bench_analizza_scadenze");
    plat::setLibraryFormats();
    const int volte = argc > 1 ? std::max(1, atoi(argv[1])) : 5;
    plat::ScriptedMessages& messaggi = b.Messaggi();

    testing_support::ArchivioContabilita a;
    QElapsedTimer costruzione;
    costruzione.start();
    a.inst.companyStep(QStringLiteral("ScadenzeAperte"), [&] {
        // Three instalments in turn: customer 1000 open (one in five a credit
        // note, half of them paid), then 1001, then 1000 again but posted,
        // grouped or an unpaid bill, which the list leaves out.
        a.sql(QStringLiteral(
                  "EXECUTE BLOCK AS DECLARE I INTEGER = 1; DECLARE K INTEGER; DECLARE P VARCHAR(10); BEGIN "
                  "WHILE (I <= %1) DO BEGIN K = MOD(I, 3); "
                  "P = CASE WHEN K = 2 THEN '1001' ELSE '1000' END; "
                  "INSERT INTO SCADCLI (CODICEINTERNO, DATADOCUMENTO, NUMERODOCUMENTO, LINEADOCUMENTO, NUMERORATA, "
                  "IDDOCUMENTO, CODICEPERSONA, TOTALERATE, DATASCADENZA, IMPORTORATA, IMPORTODOCUMENTO, "
                  "CODICEPAGAMENTO, TIPOPAGAMENTO, PAGATO, CONTABILIZZATO, TIPODOC, RAGGRUPPATO, NOTE) VALUES "
                  "(:I + 100, DATEADD((:I / 30) DAY TO DATE '2020-01-01'), :I / 3, 'FT1', MOD(:I, 2) + 1, :I / 3, :P, 2, "
                  "DATEADD((:I / 30 + 30) DAY TO DATE '2020-01-01'), 100 + MOD(:I, 97), 200, 2, 2, "
                  "CASE WHEN :K = 0 THEN MOD(:I / 3, 4) ELSE MOD(:I / 3, 2) END, "
                  "CASE WHEN :K = 0 AND MOD(:I / 3, 4) = 1 THEN 1 ELSE 0 END, "
                  "CASE WHEN MOD(:I, 5) = 0 THEN 1 ELSE 0 END, "
                  "CASE WHEN :K = 0 AND MOD(:I / 3, 4) = 0 THEN 1 ELSE 0 END, "
                  "CASE WHEN MOD(:I, 7) = 0 THEN 'Nota ' || :I END); "
                  "I = I + 1; END END")
                  .arg(3 * kAperte));
        a.sql(QStringLiteral("SET GENERATOR CODICEINTERNOSCADCLICOUNTER TO %1").arg(3 * kAperte + 100));
    });
    const double msCostruzione = millisecondi(costruzione);
    const QString condizione = QStringLiteral(
        "CODICEPERSONA = :CODICE AND COALESCE(CONTABILIZZATO, 0) = 0 AND COALESCE(PAGATO, 0) < 2 AND "
        "COALESCE(RAGGRUPPATO, 0) = 0");
    const int aperte = a.val(QStringLiteral("SELECT COUNT(*) FROM SCADCLI WHERE ") +
                             QString(condizione).replace(QStringLiteral(":CODICE"), QStringLiteral("'1000'")))
                           .toInt();
    const int tutte = a.val(QStringLiteral("SELECT COUNT(*) FROM SCADCLI")).toInt();

    warf::TTabXForm** slot = a.contesto(a.utente);
    warf::TDataModuleContabF dm(slot);
    warf::TDataModuleContabF* cella = &dm;
    plat::Database& db = (*slot)->IBDatabase1;
    warf::TIncCliPagForForm f(nullptr, &cella, warf::TSoggettoPagamento::Cliente);
    f.CheckNoteCreditoDetr->setChecked(true);
    f.EditSoggetto->setText(QStringLiteral("1000"));
    f.show();
    QApplication::processEvents();

    int elencate = 0;
    const double dipinta = mediana(volte, [&] {
        QElapsedTimer t;
        t.start();
        f.ButtonAnalizzaScadenzeClick();
        f.GridAntep->viewport()->repaint();
        return millisecondi(t);
    });
    auto misuraLavoroTutta = [&] {
        QElapsedTimer t;
        t.start();
        f.ButtonAnalizzaScadenzeClick();
        f.QueryAntep.fetchAll();
        f.GridAntep->viewport()->repaint();
        const double ms = millisecondi(t);
        elencate = f.QueryAntep.recordCount();
        return ms;
    };
    auto misuraPavimentoTutta = [&] {
        QElapsedTimer t;
        t.start();
        recupera(db, QStringLiteral("SELECT * FROM SCADCLI WHERE ") + condizione, QStringLiteral("1000"));
        return millisecondi(t);
    };
    const banco::Banco::Esito figuraTutta =
        b.Figura("bench_analizza_scadenze", 3,
                 "the customer's open instalments fetched by one plain statement",
                 volte, misuraPavimentoTutta, misuraLavoroTutta, [&]() -> QString {
                     return elencate == aperte ? QString()
                                               : QStringLiteral("the analysis listed %1 of %2 rows").arg(elencate).arg(aperte);
                 });
    const double tutta = figuraTutta.Lavoro, pavimento = figuraTutta.Pavimento;
    if (!messaggi.texts().isEmpty() || elencate != aperte) {
        std::fprintf(stderr, "analysis listed %d of %d rows: %s\n", elencate, aperte,
                     qPrintable(messaggi.texts().join(QStringLiteral(" | "))));
        b.Fallito(QStringLiteral("the work did not complete (see the error stream)"));
    }
    f.close();

    std::fprintf(stderr, "instalments: %d, %d open of customer 1000 (built or taken in %.0f ms); runs %d (medians)\n", tutte,
                aperte, msCostruzione, volte);
    std::fprintf(stderr, "plain fetch of the %d open instalments:          %8.1f ms\n", aperte, pavimento);
    std::fprintf(stderr, "\"Analizza scadenze\" to the painted list:            %8.1f ms  (%.2f x the floor)\n", dipinta,
                dipinta / pavimento);
    std::fprintf(stderr, "\"Analizza scadenze\" with every row fetched (%d): %8.1f ms  (%.2f x the floor; total %s)\n", elencate,
                tutta, tutta / pavimento, qPrintable(f.LabelImportoTot->text()));
    return 0;
}
