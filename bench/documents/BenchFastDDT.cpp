// The fast transport note at the terminal: 300 scans, one of each article of
// a committed order of 300 rows, each through the article field's handler
// (the checks, one unit added to the note's row with its movement, total and
// progressive in one transaction, the article list and the proposal read
// again), beside the floor: 300 plain UPDATEs of the same note rows and of
// their movements plus the engine's recalculation of those 300 articles, in
// one transaction, in the same run. Every article is in the note before the
// runs, so that each scan tops up a row as the floor updates one.
//
// Usage: bench_fast_ddt [rows] [runs] [other orders] (default 300, 5, 0).
// With other orders, the archive also holds that many fulfilled orders of
// every article in the same warehouse (the order movements an article's
// progressive has to account for).
#include <QApplication>
#include <QDateTime>
#include <QLineEdit>

#include "bench/documents/MisureDocumenti.h"
#include "documents/elab/DMVelmoElab.h"
#include "framework/context/TabXForm.h"
#include "picking/finestre/FastDDTForm.h"
#include "platform/db/Statement.h"
#include "platform/format/Format.h"
#include "platform/ui/Messages.h"
#include "testing/elab/ArchivioElab.h"
#include "warehouse/data/DMWarf.h"
#include "warehouse/recalc/RicalcoloProgMag.h"

namespace {

struct Archivio : testing_support::ArchivioElab {
    void TestBody() override {}
    using ArchivioElab::SetUp;
    using ArchivioElab::TearDown;
    using ArchivioElab::contesto;
    using ArchivioElab::elab;
    using ArchivioElab::impostazione;
    using ArchivioElab::inst;
    using ArchivioElab::nuovaVista;
    using ArchivioElab::ordineCliente;
    using ArchivioElab::sql;
    using ArchivioElab::utente;
    using ArchivioElab::val;
};

} // namespace

int main(int argc, char** argv)
{
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    banco::Banco b("bench_fast_ddt");
    plat::setLibraryFormats();
    const auto [righe, volte] = misure_documenti::RigheEVolte(argc, argv, 300, 5);
    const int altriOrdini = argc > 3 ? std::max(0, atoi(argv[3])) : 0;
    Archivio a;
    a.SetUp();
    const char* nome = "bench_fast_ddt_300_scansioni";

    a.inst.setUserParameter(a.utente, QStringLiteral("DITTA"), QStringLiteral("MagazzinoCorrente"), QStringLiteral("2"));
    a.sql(QStringLiteral("UPDATE CAUORD SET INCORDCLICONQORD = 1, DECORDCLICONQEV = 1 WHERE CODICE = 'OCL'"));
    a.sql(QStringLiteral("UPDATE CLIENTI SET DRAGSOC1 = 'Rossi Spa' WHERE CODICE = '1000'"));
    a.sql(misure_documenti::ArticoliNumerati(righe));
    const qint64 ordine = a.ordineCliente(QStringLiteral("0300"), QDate(2024, 7, 1));
    // Enough units for every run to scan each article once more.
    a.sql(misure_documenti::RigheNumerate(QStringLiteral("RIGHEORDC"), ordine, righe));
    a.sql(QStringLiteral("UPDATE RIGHEORDC SET QUANTITAINCIFRE = 1000 WHERE CODICEDOCUMENTO = %1").arg(ordine));
    {
        plat::ScriptedMessages muto;
        b.Richiedi(nome, a.elab().ImpegnoArticoliOrdC(QString::number(ordine)), QStringLiteral("order not committed"));
    }
    if (altriOrdini > 0) {
        a.sql(QStringLiteral("EXECUTE BLOCK AS DECLARE I INTEGER = 0; BEGIN WHILE (I < %2) DO BEGIN INSERT INTO MOVORD (ID, "
                             "CODICEARTICOLO, CAUSALE, MAGAZZINO, DATA, QUANTITAORDINATA, QUANTITAEVASA, RIFLINEADOC, "
                             "RIFIDDOC, RIFNRIGADOC) SELECT GEN_ID(IDMOVORDCOUNTER, 1), CODICEARTICOLO, CAUSALE, MAGAZZINO, "
                             "DATA, 5, 5, RIFLINEADOC, %1 + 1 + :I, RIFNRIGADOC FROM MOVORD WHERE RIFIDDOC = %1; "
                             "I = I + 1; END END")
                  .arg(ordine)
                  .arg(altriOrdini));
        a.sql(QStringLiteral("EXECUTE BLOCK AS DECLARE N VARCHAR(63); BEGIN FOR SELECT TRIM(RDB$INDEX_NAME) FROM "
                             "RDB$INDICES WHERE RDB$RELATION_NAME = 'MOVORD' INTO :N DO "
                             "EXECUTE STATEMENT 'SET STATISTICS INDEX ' || N; END"));
        banco::Banco::Dettaglio("%d fulfilled orders of every article besides", altriOrdini);
    }
    a.nuovaVista();

    auto slot = std::make_unique<warf::TDataModuleBase*>(new warf::TDataModuleWarf(a.contesto(a.utente)));
    warf::TFastDDTForm w(slot.get());
    w.show();
    w.Ordine_EditBarcode->setText(a.val(QStringLiteral("SELECT SERDOC FROM ORDC WHERE ID = %1").arg(ordine)));
    emit w.Ordine_EditBarcode->returnPressed();
    b.Richiedi(nome, w.Pagina == 1, QStringLiteral("the order scan did not reach the article page"));
    const QString idDDT = w.IdDDT;
    QStringList codici;
    for (int i = 1; i <= righe; ++i) codici << QStringLiteral("B%1").arg(i);
    auto scansioni = [&] {
        BANCO_CONTA_INIZIO();
        for (const QString& c : codici) {
            w.Articolo_EditBarcode->setText(c);
            emit w.Articolo_EditBarcode->returnPressed();
        }
        BANCO_CONTA_FINE("-lavoro");
    };
    scansioni();
    int giro = 1;
    auto quantita = [&] {
        return a.val(QStringLiteral("SELECT CAST(SUM(QUANTITAINCIFRE) AS INTEGER) FROM RIGHEDDT WHERE CODICEDOCUMENTO = %1 "
                                    "AND CODICEARTICOLO IS NOT NULL")
                         .arg(idDDT))
            .toLongLong();
    };
    b.Richiedi(nome, quantita() == righe, QStringLiteral("the first scans did not place every article"));
    banco::Banco::Dettaglio("order of %d rows, note %s", righe, qPrintable(idDDT));

    warf::TTabXForm& ctx = **a.contesto(a.utente);
    const QString righeNota =
        QStringLiteral("SELECT R.NRIGA, R.RIFMOVORD, R.CODICEARTICOLO FROM RIGHEDDT R WHERE R.CODICEDOCUMENTO = %1 AND R.RIFMOVORD IS NOT NULL "
                       "ORDER BY R.NRIGA")
            .arg(idDDT);
    // The floor: what the same 300 committed scans need at least, each its
    // own transaction as a scan is: the note row and its movement updated,
    // the article's progressive recalculated by the engine, the commit.
    // The engine and the statements are prepared once, as the window's are.
    plat::Transaction t(&ctx.IBDatabase1);
    t.params = {QStringLiteral("isc_tpb_concurrency"), QStringLiteral("isc_tpb_nowait")};
    plat::Statement leggi(&ctx.IBDatabase1, &t), riga(&ctx.IBDatabase1, &t), mov(&ctx.IBDatabase1, &t);
    leggi.setSql(righeNota);
    riga.setSql(QStringLiteral("UPDATE RIGHEDDT SET QUANTITAINCIFRE = QUANTITAINCIFRE WHERE CODICEDOCUMENTO = :DDT "
                               "AND NRIGA = :NRIGA"));
    mov.setSql(QStringLiteral("UPDATE MOVORD SET QUANTITAEVASA = QUANTITAEVASA WHERE ID = :ID"));
    struct Chiave {
        int nriga;
        qint64 movimento;
        QString codice;
    };
    std::vector<Chiave> chiavi;
    t.start();
    for (leggi.execQuery(); !leggi.eof(); leggi.next())
        chiavi.push_back({leggi.field(0).asInteger(), leggi.field(1).asInt64(), leggi.field(2).asString()});
    leggi.close();
    t.commit();
    b.Richiedi(nome, int(chiavi.size()) == righe, QStringLiteral("the note does not hold one row per article"));
    warf::TRicalcoloProgMag motore(nullptr, &ctx, &t);
    const QDateTime oggi(QDate::currentDate(), QTime(0, 0));
    auto aggiorna = [&](const Chiave& c) {
        riga.setParam(QStringLiteral("DDT"), idDDT.toLongLong());
        riga.setParam(QStringLiteral("NRIGA"), c.nriga);
        riga.execute();
        mov.setParam(QStringLiteral("ID"), c.movimento);
        mov.execute();
    };
    auto pavimento = [&] {
        return banco::Cronometra([&] {
            BANCO_CONTA_INIZIO();
            for (const Chiave& c : chiavi) {
                t.start();
                aggiorna(c);
                motore.ImpostaAperturaAllaData(2, oggi);
                motore.CaricaArticolo(c.codice, QString());
                motore.CalcolaEMemorizza(false);
                t.commit();
            }
            BANCO_CONTA_FINE("-pavimento");
        });
    };
    // For the record: the same updates and the engine's set recalculation of
    // the 300 articles in a single transaction (one commit for all, which
    // the scans cannot share).
    {
        std::vector<double> v;
        for (int i = 0; i < 5; ++i)
            v.push_back(banco::Cronometra([&] {
                t.start();
                for (const Chiave& c : chiavi) aggiorna(c);
                motore.ImpostaAperturaAllaData(2, oggi);
                motore.CalcolaEMemorizzaArticoli(codici, QStringList(codici.size(), QString()));
                t.commit();
            }));
        banco::Banco::Dettaglio("one transaction for all 300, set recalculation: %.2f ms", banco::Mediana(v));
    }
    b.Figura(nome, 3, "300 transactions, each an UPDATE of the note row and of its movement, the engine's recalculation "
                      "of the article and the commit",
             volte, pavimento,
             [&] {
                 const double ms = banco::Cronometra(scansioni);
                 ++giro;
                 return ms;
             },
             [&]() -> QString {
                 const qint64 q = quantita();
                 return q == qint64(righe) * giro ? QString()
                                                  : QStringLiteral("%1 units in the note, %2 expected").arg(q).arg(righe * giro);
             });
    w.close();
    a.TearDown();
    return 0;
}
