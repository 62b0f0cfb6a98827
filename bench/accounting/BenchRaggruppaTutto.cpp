// "Ragruppa tutto" on an editing session of 5,000 instalments of 500
// customers (ten each, on two due dates: 1,000 groups of five): the plan
// and its preview (CaricaAnteprima: the session read, the groups planned,
// the preview filled, the message window shown), beside, in the same run,
// the floor: a plain fetch of the session rows to the last, alternated.
//
// Usage: bench_raggruppa_tutto [instalments] (default 5000).
#include <QApplication>
#include <QElapsedTimer>
#include <algorithm>
#include <stdexcept>
#include <cstdio>

#include "bench/Banco.h"
#include "accounting/instalments/DMScadPag.h"
#include "accounting/instalments/RaggTuttoForm.h"
#include "framework/context/TabXForm.h"
#include "platform/db/Statement.h"
#include "platform/format/Format.h"
#include "testing/accounting/ArchivioContabilita.h"

namespace {

double secondi(const QElapsedTimer& t) { return double(t.nsecsElapsed()) / 1e9; }

} // namespace

int main(int argc, char** argv)
{
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    banco::Banco b("bench_raggruppa_tutto");
    plat::setLibraryFormats();
    const int rate = argc > 1 ? std::max(10, atoi(argv[1])) : 5000;
    const int clienti = std::max(1, rate / 10);

    testing_support::ArchivioContabilita a;
    a.sql(QStringLiteral("ALTER SEQUENCE CODICEINTERNOSCADCLICOUNTER RESTART WITH 10000000"));
    warf::TTabXForm** slot = a.contesto(a.utente);
    warf::TTabXForm& ctx = **slot;
    warf::TDataModuleScadPagF modulo(slot);
    warf::TDataModuleScadPagF* cella = &modulo;
    const qint64 sessione = ctx.ValoreGeneratore(QStringLiteral("CODICESESSIONEEDITASCACOUNTER")).toLongLong();
    // Instalment I of customer MOD(I, clienti): documents in key order, due
    // on one of two dates, open, our bank 1.
    a.sql(QStringLiteral("EXECUTE BLOCK AS DECLARE I INTEGER = 1; BEGIN WHILE (I <= %1) DO BEGIN "
                         "INSERT INTO EDITASCA (CODICESESSIONE, CODICEINTERNO, NRIGA, DATADOCUMENTO, NUMERODOCUMENTO, "
                         "LINEADOCUMENTO, NUMERORATA, TOTALERATE, CODICEPERSONA, DATASCADENZA, IMPORTORATA, "
                         "IMPORTODOCUMENTO, TIPOPAGAMENTO, CODICENSBANCA, CODICEBANCAAPPOGGIO, DESCRIZIONEBANCA, "
                         "EMESSARICHIESTAPAGAMENTO, PAGATO, CONTABILIZZATO, TIPODOC, RAGGRUPPATO, CODICEINTRAGGRUPP) "
                         "VALUES (%2, :I, :I, DATEADD(:I / 50 DAY TO DATE '2025-01-01'), LPAD(:I, 8, '0'), 'FT1', 1, 1, "
                         "'C' || MOD(:I, %3), DATEADD(MOD(:I / %3, 2) MONTH TO DATE '2025-06-30'), 10 + MOD(:I, 97) * 1.37, "
                         "100, 2, 1, 5, 'Banca del cliente', 0, 0, 0, 0, 0, 0); I = I + 1; END END")
              .arg(rate)
              .arg(sessione)
              .arg(clienti));

    const auto pavimento = [&] {
        QElapsedTimer t;
        t.start();
        plat::Transaction tr(&ctx.IBDatabase1);
        tr.start();
        plat::Statement s(&ctx.IBDatabase1, &tr);
        s.setSql(QStringLiteral("SELECT * FROM EDITASCA WHERE CODICESESSIONE = :S ORDER BY NRIGA"));
        s.setParam(QStringLiteral("S"), sessione);
        qint64 n = 0;
        for (s.execQuery(); !s.eof(); s.next()) n += s.fieldByName(QStringLiteral("CODICEINTERNO")).asInt64();
        s.close();
        tr.commit();
        return n > 0 ? secondi(t) : -1.0;
    };
    int gruppi = 0, righe = 0;
    const auto piano = [&] {
        QElapsedTimer t;
        t.start();
        warf::TRaggTuttoForm d(nullptr, &cella);
        const bool trovati = d.CaricaAnteprima(qint32(sessione), 0);
        const double s = secondi(t);
        gruppi = int(d.Raggruppamenti.size());
        righe = d.TabAnteprima.recordCount();
        return trovati ? s : -1.0;
    };
    const auto ms = [](double s) { return s < 0 ? throw std::runtime_error("nothing read") : 1000 * s; };
    b.Figura(
        "bench_raggruppa_tutto", 3, "the session's rows fetched by one plain statement", 5,
        [&] { return ms(pavimento()); }, [&] { return ms(piano()); },
        [&]() -> QString {
            if (gruppi == clienti * 2 && righe == gruppi) return {};
            return QStringLiteral("%1 groups planned, %2 previewed, of %3").arg(gruppi).arg(righe).arg(clienti * 2);
        });
    banco::Banco::Dettaglio("%d instalments of %d customers in %d groups", rate, clienti, gruppi);
    return 0;
}
