// The bank-receipt file of 5,000 bills: the query's instalments copied into
// a session, the bills collected and checked (bank codes, fiscal
// identifiers, credit notes, differences from the customers' banks), their
// records composed and the file written; alternated with the floor: the
// same instalments copied into a session by one INSERT ... SELECT, fetched
// back with their customers, and as many lines of 120 characters written.
//
// Usage: bench_riba [bills] (default 5000).
#include <QApplication>
#include <QElapsedTimer>
#include <QFile>
#include <QTemporaryDir>
#include <algorithm>
#include <cstdio>
#include <vector>

#include "bench/Banco.h"
#include "accounting/instalments/ComposizioneScadenze.h"
#include "accounting/instalments/DMScadPag.h"
#include "accounting/instalments/EsportaRiba.h"
#include "accounting/instalments/RecordRiba.h"
#include "accounting/instalments/SessioneScadenze.h"
#include "framework/context/TabXForm.h"
#include "platform/db/Statement.h"
#include "platform/format/Format.h"
#include "testing/accounting/ArchivioContabilita.h"

namespace {

// Seeds a scratch archive with customers, bills, a saved query and settings, then hands two timed
// lambdas to the bench: a floor and the real work, each returning milliseconds. The work also
// leaves its phase times in `tempi` and its verdict in `mancante`, both shared by reference with
// the code after it. The check passed to the bench returns that verdict, and the closing lines
// take medians over `tempi`, so they must come after the runs. Seeding comes before the query is
// read and composed, since both lambdas draw on the seeded rows.
double secondi(const QElapsedTimer& t) { return double(t.nsecsElapsed()) / 1e9; }

} // namespace

int main(int argc, char** argv)
{
    // Set before QApplication is built, because its constructor picks the platform plugin; a value
    // already in the environment is kept.
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    banco::Banco b("bench_riba");
    plat::setLibraryFormats();
    // Text that is not a number gives 0 from atoi and is raised to 1, so at least one bill exists.
    const int effetti = argc > 1 ? std::max(1, atoi(argv[1])) : 5000;
    QTemporaryDir cartella;

    testing_support::ArchivioContabilita a;
    // The floor copies SCADCLI without a filter and the work expects exactly `effetti` bills, so
    // other rows would upset both.
    a.sql(QStringLiteral("DELETE FROM SCADCLI"));
    a.sql(QStringLiteral("UPDATE BANCHE SET CODICEBANCAABI = '05034', CODICESPORTELLOCAB = '11101', CODICECIN = 'K', "
                         "NSNUMCONTOCORRENTE = '000012345678' WHERE CODICE = 1"));
    // 100 customers with their bank, and the bills spread over them.
    a.sql(QStringLiteral("EXECUTE BLOCK AS DECLARE I INTEGER = 1; BEGIN WHILE (I <= 100) DO BEGIN "
                         "INSERT INTO CLIENTI (CODICE, RAGSOC, PI, INDIRIZZO, CAP, CITTA, PROVINCIA, DESCRIZIONEBANCA, "
                         "CODICEBANCAABI, CODICESPORTELLOCAB) VALUES ('C' || :I, 'Cliente numero ' || :I || ' Srl', "
                         "LPAD(:I, 11, '0'), 'Via del Commercio ' || :I, '20100', 'Milano', 'MI', 'Banca Intesa Milano', "
                         "'03069', '09606'); I = I + 1; END END"));
    // Customer codes run from C1 to C100 to match the rows above: bill 99 goes to C100, bill 100
    // to C1. Due dates cycle over 60 days, and amounts restart every 997 bills: bill 1 is 11.37,
    // bill 996 is 1374.52, bill 997 is 10 again. Bank name and codes equal those given to the
    // customers.
    a.sql(QStringLiteral("EXECUTE BLOCK AS DECLARE I INTEGER = 1; BEGIN WHILE (I <= %1) DO BEGIN "
                         "INSERT INTO SCADCLI (CODICEINTERNO, DATADOCUMENTO, NUMERODOCUMENTO, LINEADOCUMENTO, NUMERORATA, "
                         "CODICEPERSONA, DATASCADENZA, IMPORTORATA, TIPOPAGAMENTO, CODICENSBANCA, DESCRIZIONEBANCA, "
                         "CODICEBANCAABI, CODICESPORTELLOCAB, NCONTOCORRENTE, NOTE, EMESSARICHIESTAPAGAMENTO, PAGATO, "
                         "TIPODOC, RAGGRUPPATO, CODICEINTRAGGRUPP) VALUES (:I, '2025-03-31', 'F' || :I, 'FT1', 1, "
                         "'C' || (MOD(:I, 100) + 1), DATEADD(MOD(:I, 60) DAY TO DATE '2025-04-30'), 10 + MOD(:I, 997) * 1.37, "
                         "2, 1, 'Banca Intesa Milano', '03069', '09606', '1000/' || :I, 'Rata di prova', 0, 0, 0, 0, 0); "
                         "I = I + 1; END END")
              .arg(effetti));
    // Its ID is the 1 that Leggi asks for below, so the row must exist before that call.
    a.sql(QStringLiteral("INSERT INTO INTSCAC (ID, TITOLO, CODICENSBANCA, SELEZIONE, SELEZIONE1, ORDINAMENTO) "
                         "VALUES (1, 'Ri.Ba. di aprile', 1, 4, 2, 0)"));
    for (const char* p : {"FTE_RagSocCedente", "FTE_IndirizzoCedente", "FTE_CapCedente", "FTE_CittaCedente",
                          "FTE_ProvinciaCedente", "FTE_PICedente", "RIBA_CodiceSIACliente", "RIBA_NomeSupporto"})
        a.impostazione(QLatin1String(p), QStringLiteral("Ditta di prova 01"));
    warf::TTabXForm** slot = a.contesto(a.utente);
    warf::TTabXForm& ctx = **slot;
    warf::TDataModuleScadPagF modulo(slot);
    warf::TFiltriInterrogazione filtri;
    if (!warf::TFiltriInterrogazione::Leggi(ctx.IBDatabase1, QStringLiteral("INTSCAC"), 1, filtri)) b.Fallito(QStringLiteral("the work did not complete (see the error stream)"));
    // Composed once, outside both clocks: the runs share the same SQL and parameters, and
    // composing is not measured.
    const warf::TComposizione composizione = warf::ComponiSQLInterrogazione(0, false, filtri);

    // Fills both column lists of the floor's INSERT ... SELECT, which keeps target and source
    // columns in the same order.
    const QString colonne = warf::ColonneSessione(0).join(QStringLiteral(", "));
    warf::TSessioneScadenze sessioni(modulo, 0);
    // Seconds. Only `sessione`, `controlli`, `record` and `file` add up to a run; `checkRiba` and
    // `discrepanze` lie inside `controlli`, and `lettura` inside `record`, so adding them would
    // count that time twice.
    struct Tempi {
        double sessione = 0, controlli = 0, checkRiba = 0, discrepanze = 0, lettura = 0, record = 0, file = 0;
    };
    std::vector<Tempi> tempi;
    // Empty means the latest run passed.
    QString mancante;

    // The command's work, phase by phase; the session is emptied after each
    // run, outside its time.
    auto lavoro = [&] {
        Tempi f;
        QElapsedTimer t;
        t.start();
        const qint64 sessione = sessioni.NuovaSessione();
        sessioni.Inizializza(sessione, composizione.Sql(), composizione.Parametri);
        f.sessione = secondi(t);
        t.restart();
        // One list of keys feeds the checks and the reading, and its size is later compared with
        // `effetti`.
        const warf::ArrayOfInteger chiavi = warf::EffettiSessioneRiba(ctx, sessione);
        warf::ArrayOfSegnalazioniScad segnalazioni;
        // A second clock inside the phase, while `t` keeps running. Collecting the keys and
        // checking credit notes therefore count in `controlli` but in neither partial figure.
        QElapsedTimer tm;
        tm.start();
        modulo.CheckRiBa(1, qint32(sessione), chiavi, segnalazioni);
        f.checkRiba = secondi(tm);
        warf::CheckNoteCreditoRiba(ctx, sessione, chiavi, segnalazioni);
        tm.restart();
        // Kept apart from `segnalazioni`, so differences found here do not enter the verdict.
        warf::ArrayOfSegnalazioniScad differenze;
        modulo.CheckDiscrepanzeDatiBancari(qint32(sessione), chiavi, differenze);
        f.discrepanze = secondi(tm);
        f.controlli = secondi(t);
        t.restart();
        warf::TBanca banca;
        modulo.DecodificaBanca(1, banca);
        const QList<warf::TEffettoRiba> letti = warf::LeggiEffettiRiba(ctx, sessione, chiavi);
        f.lettura = secondi(t);
        // `t` is not restarted after the reading, so `record` is cumulative: 0.2 s of reading and
        // 0.3 s of composing give `lettura` 0.2 and `record` 0.5.
        const QStringList record = warf::RecordRiba(letti, banca, warf::LeggiImpostazioniRiba(ctx), QDate::currentDate());
        f.record = secondi(t);
        t.restart();
        QFile file(cartella.filePath(QStringLiteral("riba.txt")));
        const bool scritto = file.open(QIODevice::WriteOnly) && file.write(warf::TestoFileRiba(record)) > 0;
        // Closed before the clock is read, so flushing the buffered bytes is part of the file
        // phase.
        file.close();
        f.file = secondi(t);
        tempi.push_back(f);
        sessioni.Azzera(sessione);
        // Cleared so that an earlier run's failure does not stick. The first failing test gives
        // the message; the record count expected is seven per bill plus two, 35,002 for 5,000
        // bills.
        mancante.clear();
        if (!scritto) mancante = QStringLiteral("the file was not written");
        else if (chiavi.size() != effetti) mancante = QStringLiteral("%1 bills of %2").arg(chiavi.size()).arg(effetti);
        else if (record.size() != 7 * effetti + 2) mancante = QStringLiteral("%1 records").arg(record.size());
        else if (!segnalazioni.isEmpty()) mancante = QStringLiteral("%1 warnings").arg(segnalazioni.size());
        return 1000 * (f.sessione + f.controlli + f.record + f.file);
    };

    // The floor: the same instalments copied into a session by one INSERT
    // ... SELECT and fetched back with their customers, as many lines
    // written; its rows are removed after, outside its time.
    auto pavimento = [&] {
        QElapsedTimer tp;
        tp.start();
        plat::Transaction tr(&ctx.IBDatabase1);
        tr.start();
        plat::Statement s(&ctx.IBDatabase1, &tr);
        s.setSql(QStringLiteral("INSERT INTO EDITASCA (CODICESESSIONE, NRIGA, %1) SELECT -1, CODICEINTERNO, %1 FROM SCADCLI")
                     .arg(colonne));
        s.execQuery();
        s.close();
        tr.commit();
        // The copy is committed first and the same transaction object started again for the
        // reading.
        tr.start();
        s.setSql(QStringLiteral("SELECT E.*, C.RAGSOC, C.PI, C.INDIRIZZO, C.CAP, C.CITTA, C.PROVINCIA FROM EDITASCA E "
                                "LEFT JOIN CLIENTI C ON C.CODICE = E.CODICEPERSONA WHERE E.CODICESESSIONE = -1 ORDER BY E.NRIGA"));
        s.execQuery();
        qint64 n = 0;
        // Adding up the keys makes the loop fetch each row to the last. Keys start at 1, so a sum
        // of 0 means nothing was read: three bills give 6.
        for (; !s.eof(); s.next()) n += s.fieldByName(QStringLiteral("CODICEINTERNO")).asInt64();
        s.close();
        tr.commit();
        QFile f(cartella.filePath(QStringLiteral("righe.txt")));
        if (!f.open(QIODevice::WriteOnly)) b.Fallito("bench_riba", QStringLiteral("the floor's file could not be written"));
        // 122 bytes with the line end, written as many times as the work must produce records.
        const QByteArray riga = QByteArray(120, 'x') + "\r\n";
        for (int i = 0; i < 7 * effetti + 2; ++i) f.write(riga);
        f.close();
        // Read after the close, to include the flush, and before the DELETE.
        const double ms = banco::Millisecondi(tp);
        if (n == 0) b.Fallito("bench_riba", QStringLiteral("the floor read no rows"));
        a.sql(QStringLiteral("DELETE FROM EDITASCA WHERE CODICESESSIONE = -1"));
        return ms;
    };

    b.Figura("bench_riba", 3,
             "the same instalments copied into a session by one INSERT ... SELECT, fetched back with their customers "
             "by one statement, and as many file lines written",
             5, pavimento, lavoro, [&] { return mancante; });
    // Takes a pointer to member, so one lambda serves each phase. Each median is taken on its own
    // and may come from a different run, so the printed phases need not add up to the median of
    // the whole.
    auto mediana = [&](double Tempi::*campo) {
        std::vector<double> v;
        for (const Tempi& f : tempi) v.push_back(f.*campo);
        return banco::Mediana(v);
    };
    banco::Banco::Dettaglio("session of %d instalments: %.3f s", effetti, mediana(&Tempi::sessione));
    banco::Banco::Dettaglio("bills and checks: %.3f s (of which the module's bank checks %.3f s and bank differences %.3f s)",
                            mediana(&Tempi::controlli), mediana(&Tempi::checkRiba), mediana(&Tempi::discrepanze));
    banco::Banco::Dettaglio("bills read: %.3f s, records (with the reading): %.3f s, file: %.3f s", mediana(&Tempi::lettura),
                            mediana(&Tempi::record), mediana(&Tempi::file));
    return 0;
}
