// Saving the packing list of a large invoice.
//
// 500 check rows, each article with one carton entry (dimensions and
// weight) over 5 cartons, saved as the packing page saves them: the old
// contents deleted and every entry inserted in one transaction, one
// commit. Beside it the floor: as many plain inserts into the contents
// table by one prepared statement in one transaction. The goal is the save
// within 3 times the floor. Before every run of either side the contents
// the last run deleted (the save's former contents, the floor's rows) are
// collected and the pages the collection changed written, outside the
// times: the save's delete walks the cartons' contents and would otherwise
// collect the floor's rows, and its own last save's, inside its time.
//
// Every figure is the median of several runs (the machine may be busy).
//
// Usage: bench_packing_list [rows] [runs] (default 500, 7).
#include <QApplication>
#include <QElapsedTimer>
#include <algorithm>
#include <cstdio>

#include "bench/Banco.h"
#include "bench/Impronta.h"
#include "bench/documents/MisureDocumenti.h"
#include "documents/core/colli/PackingList.h"
#include "framework/context/TabXForm.h"
#include "framework/db/Schema.h"
#include "picking/data/SchemaPicking.h"
#include "platform/format/Format.h"

using namespace misure_documenti;

int main(int argc, char** argv)
{
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    banco::Banco b("bench_packing_list");
    plat::setLibraryFormats();
    const int righe = argc > 1 ? std::max(1, atoi(argv[1])) : 500;
    const int volte = argc > 2 ? std::max(1, atoi(argv[2])) : 7;
    Archivio a;
    a.SetUp();
    a.preparaFatture();
    {
        warf::Schema s;
        warf::DichiaraSchemaPicking(s);
        a.inst.applyCompanySchema(s);
    }
    const qint64 id = a.testataFattura(false, QStringLiteral("0001"));
    constexpr int kColli = 5;
    for (int c = 1; c <= kColli; ++c)
        a.sql(QStringLiteral("INSERT INTO PKLISTCOLLI (ID, CODICE, LINEADOC, IDDOC, PROGINCOLLIDOC) VALUES "
                             "(%1, 'PK%1', 'FT1', %2, %1)")
                  .arg(c)
                  .arg(id));
    std::vector<warf::TArticoloPkList> articoli;
    for (int i = 0; i < righe; ++i)
        articoli.push_back({QStringLiteral("A%1").arg(i, 5, 10, QLatin1Char('0')), QString(),
                            QStringLiteral("%1=%2;D=40x30x20;P=1,5;").arg(i % kColli + 1).arg(i % 7 + 1)});

    warf::TTabXForm* ctx = *a.contesto(a.utente);
    plat::Transaction tr(&ctx->IBDatabase1);
    tr.params = {QStringLiteral("isc_tpb_concurrency"), QStringLiteral("isc_tpb_nowait")};
    int salvati = 0;
    bool riuscito = false;
    b.PrimaDiOgniCorsa([&] {
        banco::Banco::Raccogli([&a](const QString& sql) { return a.val(sql); }, {"PKLISTARTICOLI"});
        banco::Banco::AttendiScritture();
    });
    banco::NomeConta = "bench_packing_list";
    auto salva = [&] {
        banco::PagineCorsa pagine(ctx->IBDatabase1, "bench_packing_list work");
        QElapsedTimer t;
        t.start();
        BANCO_CONTA_INIZIO();
        riuscito = warf::SalvaContenutoPackingList(ctx, tr, QString::number(id), QStringLiteral("FT1"), articoli, salvati);
        BANCO_CONTA_FINE("-lavoro");
        const double ms = millisecondi(t);
        pagine.Fine();
        return ms;
    };
    auto pavimento = [&] {
        return InserimentoPreparato(ctx->IBDatabase1,
                                    QStringLiteral("INSERT INTO PKLISTARTICOLI (ID, IDCOLLO, ARTICOLO, QUANTITA, DIMENSIONI, "
                                                   "PESO) VALUES (100000 + :N, 1, :C, 1, '40x30x20', 1.5)"),
                                    righe, [&] { a.sql(QStringLiteral("DELETE FROM PKLISTARTICOLI WHERE ID > 99999")); });
    };
    b.Figura("bench_packing_list", 3, "the same contents by one prepared INSERT in one transaction", volte, pavimento, salva,
             [&]() -> QString {
                 const QString conteggio = a.val(QStringLiteral("SELECT COUNT(*) FROM PKLISTARTICOLI"));
                 if (riuscito && salvati == righe && conteggio == QString::number(righe)) return QString();
                 return QStringLiteral("%1 contents saved, %2 rows stored of %3").arg(salvati).arg(conteggio).arg(righe);
             });
    if (tr.inTransaction()) tr.forceEnd();
    a.TearDown();
    return 0;
}
