// An editing session of 10,000 customer instalments: opened (the rows of a
// saved query copied into the work table, numbered in the query's order,
// and locked on the live table) and merged back (the one MERGE), beside, in
// alternation with the floor: a plain INSERT ... SELECT of the same rows
// into the work table and one MERGE of them back, one commit.
//
// Usage: bench_sessione_scadenze [rows] (default 10000).
#include <QApplication>
#include <QElapsedTimer>
#include <algorithm>
#include <cstdio>
#include <vector>

#include "bench/Banco.h"
#include "accounting/instalments/ComposizioneScadenze.h"
#include "accounting/instalments/DMScadPag.h"
#include "accounting/instalments/SessioneScadenze.h"
#include "framework/context/TabXForm.h"
#include "platform/db/Statement.h"
#include "platform/format/Format.h"
#include "testing/accounting/ArchivioContabilita.h"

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
    // Each run copies under a code of its own: deleting the rows would leave
    // the next copy to collect their garbage.
    int codicePavimento = 0;
    const auto pavimento = [&] {
        const int codice = --codicePavimento;
        plat::Transaction tr(&db);
        tr.start();
        QElapsedTimer t;
        t.start();
        plat::Statement s(&db, &tr);
        s.setSql(QStringLiteral("INSERT INTO EDITASCA (CODICESESSIONE, NRIGA, %1) SELECT %2, CODICEINTERNO, %1 FROM SCADCLI")
                     .arg(colonne)
                     .arg(codice));
        s.execQuery();
        s.close();
        s.setSql(QStringLiteral("MERGE INTO SCADCLI S USING (SELECT NRIGA, PAGATO, NOTE FROM EDITASCA WHERE CODICESESSIONE = "
                                "%1) E ON S.CODICEINTERNO = E.NRIGA WHEN MATCHED THEN UPDATE SET PAGATO = E.PAGATO, NOTE = "
                                "E.NOTE")
                     .arg(codice));
        s.execQuery();
        s.close();
        tr.commit();
        return banco::Millisecondi(t);
    };

    // The session opened, its rows marked paid outside the measure, merged
    // back; the instalments are open again after the check.
    warf::TDataModuleScadPagF modulo(slot);
    warf::TSessioneScadenze sessione(modulo, 0);
    qint64 copiate = 0;
    bool bloccate = false;
    std::vector<double> copie, aperture, sblocchi, fusioni;
    const auto lavoro = [&] {
        QElapsedTimer t;
        t.start();
        const qint64 codice = sessione.NuovaSessione();
        sessione.Azzera(codice);
        copiate = sessione.Inizializza(codice, composizione.Sql(), composizione.Parametri);
        copie.push_back(banco::Millisecondi(t));
        bloccate = modulo.CheckLockEditaScaCli(QString::number(codice), true);
        const double apertura = banco::Millisecondi(t);
        aperture.push_back(apertura);
        a.sql(QStringLiteral("UPDATE EDITASCA SET PAGATO = 1, NOTE = 'pagata' WHERE CODICESESSIONE = %1").arg(codice));
        t.restart();
        sessione.RilasciaBlocco(codice, true);
        sblocchi.push_back(banco::Millisecondi(t));
        sessione.Salva(codice);
        const double fusione = banco::Millisecondi(t);
        fusioni.push_back(fusione);
        return apertura + fusione;
    };
    const auto verifica = [&]() -> QString {
        const int pagate = a.val(QStringLiteral("SELECT COUNT(*) FROM SCADCLI WHERE PAGATO = 1 AND NOTE = 'pagata'")).toInt();
        a.sql(QStringLiteral("UPDATE SCADCLI SET PAGATO = 0, NOTE = NULL"));
        if (copiate == righe && bloccate && pagate == righe) return {};
        return QStringLiteral("%1 copied, %2 merged back paid of %3%4")
            .arg(copiate)
            .arg(pagate)
            .arg(righe)
            .arg(bloccate ? QString() : QStringLiteral(", not locked"));
    };
    b.Figura("bench_sessione_scadenze", 3, "the same rows copied by one INSERT ... SELECT and merged back by one MERGE", 5,
             pavimento, lavoro, verifica);
    banco::Banco::Dettaglio("session opened (copy in the query's order and lock): %.1f ms, of which the copy %.1f ms",
                            banco::Mediana(aperture), banco::Mediana(copie));
    banco::Banco::Dettaglio("session merged back (lock released, one MERGE): %.1f ms, of which the release %.1f ms",
                            banco::Mediana(fusioni), banco::Mediana(sblocchi));
    return 0;
}
