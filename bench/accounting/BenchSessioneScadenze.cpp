// An editing session of 10,000 customer instalments: opened (the rows of a
// saved query copied into the work table, numbered in the query's order,
// and locked on the live table) and merged back (the one MERGE), beside, in
// the same run, the floor: a plain INSERT ... SELECT of the same rows into
// the work table and one MERGE of them back, one commit.
//
// Usage: bench_sessione_scadenze [rows] (default 10000).
#include <QApplication>
#include <QElapsedTimer>
#include <algorithm>
#include <cstdio>

#include "bench/Banco.h"
#include "accounting/instalments/ComposizioneScadenze.h"
#include "accounting/instalments/DMScadPag.h"
#include "accounting/instalments/SessioneScadenze.h"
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
    banco::Banco b("bench_sessione_scadenze");
    plat::setLibraryFormats();
    const int righe = argc > 1 ? std::max(1, atoi(argv[1])) : 10000;

    testing_support::ArchivioContabilita a;
    a.sql(QStringLiteral("DELETE FROM SCADCLI"));
    a.sql(QStringLiteral("EXECUTE BLOCK AS DECLARE I INTEGER = 1; BEGIN WHILE (I <= %1) DO BEGIN "
                         "INSERT INTO SCADCLI (CODICEINTERNO, DATADOCUMENTO, NUMERODOCUMENTO, LINEADOCUMENTO, NUMERORATA, "
                         "CODICEPERSONA, TOTALERATE, DATASCADENZA, IMPORTORATA, IMPORTODOCUMENTO, CODICEPAGAMENTO, "
                         "TIPOPAGAMENTO, DESCRIZIONEBANCA, CODICEBANCAABI, CODICESPORTELLOCAB, CODICENSBANCA, "
                         "EMESSARICHIESTAPAGAMENTO, PAGATO, CONTABILIZZATO, TIPODOC, RAGGRUPPATO) VALUES (:I, "
                         "DATEADD(MOD(:I, 365) DAY TO DATE '2025-01-01'), 'N' || :I, 'FT1', 1, "
                         "IIF(MOD(:I, 2) = 0, '1000', '1001'), 1, DATEADD(MOD(:I * 7, 365) DAY TO DATE '2025-02-01'), "
                         "100 + MOD(:I, 50), 500, 2, 2, 'Banca di prova', '01234', '05678', 1, 0, 0, 0, 0, 0); "
                         "I = I + 1; END END")
              .arg(righe));
    a.sql(QStringLiteral("INSERT INTO INTSCAC (ID, TITOLO, TIPOREPORT, SELEZIONE, SELEZIONE1, ORDINAMENTO, NOTECREDITODETR) "
                         "VALUES (1, 'Tutte', 1, 4, 2, 0, 0)"));
    warf::TTabXForm** slot = a.contesto(a.utente);
    warf::TTabXForm& ctx = **slot;
    plat::Database& db = ctx.IBDatabase1;
    warf::TFiltriInterrogazione filtri;
    warf::TFiltriInterrogazione::Leggi(db, QStringLiteral("INTSCAC"), 1, filtri);
    const warf::TComposizione composizione = warf::ComponiSQLInterrogazione(0, false, filtri);
    const QString colonne = warf::ColonneSessione(0).join(QStringLiteral(", "));

    // The floor: the same rows copied plainly and merged back by one MERGE.
    double pavimento = 0;
    {
        plat::Transaction tr(&db);
        tr.start();
        QElapsedTimer t;
        t.start();
        plat::Statement s(&db, &tr);
        s.setSql(QStringLiteral("INSERT INTO EDITASCA (CODICESESSIONE, NRIGA, %1) SELECT -1, CODICEINTERNO, %1 FROM SCADCLI")
                     .arg(colonne));
        s.execQuery();
        s.close();
        s.setSql(QStringLiteral("MERGE INTO SCADCLI S USING (SELECT NRIGA, PAGATO, NOTE FROM EDITASCA WHERE CODICESESSIONE = "
                                "-1) E ON S.CODICEINTERNO = E.NRIGA WHEN MATCHED THEN UPDATE SET PAGATO = E.PAGATO, NOTE = "
                                "E.NOTE"));
        s.execQuery();
        s.close();
        tr.commit();
        pavimento = secondi(t);
    }
    // The floor's rows stay under their own code: deleting them would leave
    // the session's copy to collect their garbage.

    warf::TDataModuleScadPagF modulo(slot);
    warf::TSessioneScadenze sessione(modulo, 0);
    QElapsedTimer t;
    t.start();
    const qint64 codice = sessione.NuovaSessione();
    sessione.Azzera(codice);
    const qint64 copiate = sessione.Inizializza(codice, composizione.Sql(), composizione.Parametri);
    const double copia = secondi(t);
    const bool bloccate = modulo.CheckLockEditaScaCli(QString::number(codice), true);
    const double apertura = secondi(t);
    a.sql(QStringLiteral("UPDATE EDITASCA SET PAGATO = 1, NOTE = 'pagata' WHERE CODICESESSIONE = %1").arg(codice));
    QElapsedTimer tm;
    tm.start();
    sessione.RilasciaBlocco(codice, true);
    const double sblocco = secondi(tm);
    sessione.Salva(codice);
    const double fusione = secondi(tm);
    const double totale = apertura + fusione;

    const int pagate = a.val(QStringLiteral("SELECT COUNT(*) FROM SCADCLI WHERE PAGATO = 1 AND NOTE = 'pagata'")).toInt();
    const bool ok = copiate == righe && bloccate && pagate == righe;
    std::fprintf(stderr, "floor, %d instalments copied by one INSERT ... SELECT, one commit: %.3f s\n", righe, pavimento);
    std::fprintf(stderr, "session opened (copy in the query's order and lock): %.3f s, of which the copy %.3f s\n", apertura,
                copia);
    std::fprintf(stderr, "session merged back (lock released, one MERGE): %.3f s, of which the release %.3f s\n", fusione,
                sblocco);
    std::fprintf(stderr, "open and merge: %.3f s (%.2f times the floor)%s\n", totale, totale / pavimento, ok ? "" : "  NOT COMPLETED");
    if (!(ok)) b.Fallito(QStringLiteral("the work did not complete (see the error stream)"));
    b.Pavimento("bench_sessione_scadenze", "the same rows copied by one INSERT ... SELECT and merged back by one MERGE");
    b.Rapporto("bench_sessione_scadenze", totale, pavimento, 3);
    return 0;
}
