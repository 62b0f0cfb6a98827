// The posting of a large sales invoice: an invoice of 3,000 rows over 60
// revenue accounts and 12 bank receipts, posted as one click of
// "Contabilizza" on the invoice window posts it once confirmed: a posting
// engine built and set for sales invoices, the preparation, the document
// registration with the invoice mark, the effects registration with the
// instalment marks, the engine gone. The window keeps the engine's
// statements, each prepared at its first run: the figure is of the clicks
// after the window's first, which is timed once and said apart. Beside it,
// in the same run, the floor: the one aggregate over its rows that gives the
// accounts' totals, plus a plain INSERT, prepared in its time, of as many
// movement rows as the two registrations hold, in one transaction (INFO
// bench_contabilizzazione: it writes neither the registrations' headers nor
// the marks, nor commits twice); the goal, bench_contabilizzazione_scritture,
// stands on the same aggregate and the rows one click writes written again
// by prepared statements in the click's two commits (bench/Impronta.h). The
// marks and registrations are taken away between runs.
//
// The figure is the median of the runs' own ratios, the two sides run back
// to back in either order in turn (Banco::OrdineAlterno). Each side takes a
// few milliseconds: 31 runs by default, so that the median holds on a busy
// machine, where five pairs read 1.8 to 3.3. Before every run the row
// versions the last run's cleanup left are collected outside every time
// (Banco::PrimaDiOgniCorsa), so that each run of either side meets the
// same archive: without it the floor, run after the work's cleanup,
// collected the work's deleted movements in its own time (3.9-4.2 ms
// against 3.4-3.5). The click is three regions in a row for callgrind
// (BANCO_CONTA_INIZIO): "-motore" (the engine built and set),
// "-preparazione", "-scritture" (both writes and the engine's end).
//
// Usage: bench_contabilizzazione [rows] [runs] (default 3000, 31).
#include <QApplication>
#include <QElapsedTimer>
#include <algorithm>
#include <cstdio>
#include <functional>
#include <memory>
#include <vector>

#include "bench/Banco.h"
#include "bench/Impronta.h"
#include "accounting/posting/ContabilizzazioneDoc.h"
#include "framework/context/TabXForm.h"
#include "platform/db/Statement.h"
#include "platform/format/Format.h"
#include "platform/ui/Messages.h"
#include "testing/accounting/ArchivioContabilita.h"

namespace {

constexpr int kFattura = 10;
constexpr int kConti = 60;
constexpr int kRate = 12;

double millisecondi(const QElapsedTimer& t) { return double(t.nsecsElapsed()) / 1e6; }

} // namespace

int main(int argc, char** argv)
{
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    banco::Banco b("bench_contabilizzazione");
    banco::NomeConta = "bench_contabilizzazione";
    plat::setLibraryFormats();
    const int righe = argc > 1 ? std::max(kConti, atoi(argv[1])) : 3000;
    const int volte = argc > 2 ? std::max(1, atoi(argv[2])) : 31;

    testing_support::ArchivioContabilita a;
    // 60 revenue accounts; the invoice's rows spread over them, 10,00 each.
    a.sql(QStringLiteral("EXECUTE BLOCK AS DECLARE I INTEGER = 1; BEGIN WHILE (I <= %1) DO BEGIN "
                         "INSERT INTO PCONTI (CODICE, DESCRIZIONE, TIPO, MASTRO, CONTO, SOTTOCONTO, NATURA) VALUES "
                         "('04002' || LPAD(:I, 6, '0'), 'Ricavi ' || :I, 3, '04', '002', LPAD(:I, 6, '0'), 'ER'); "
                         "I = I + 1; END END")
              .arg(kConti));
    a.sql(QStringLiteral("EXECUTE BLOCK AS DECLARE I INTEGER = 1; BEGIN WHILE (I <= %1) DO BEGIN "
                         "INSERT INTO RIGHE (CODICEFATTURA, NRIGA, CONTO, IMPORTO) VALUES (%2, :I, "
                         "'04002' || LPAD(MOD(:I, %3) + 1, 6, '0'), 10); I = I + 1; END END")
              .arg(righe)
              .arg(kFattura)
              .arg(kConti));
    const double merce = 10.0 * righe, iva = merce * 0.22, totale = merce + iva;
    a.sql(QStringLiteral("INSERT INTO FATTURE (ID, LINEA, TIPODOCUMENTO, DATADOCUMENTO, NDOCUMENTO, CODICECLIENTE, "
                         "PAGAMENTO, TOTALEMERCE, TOTALEIMPONIBILE, IMPONIBILE1, CODIVA1, IMPOSTA1, TOTALEIVA, "
                         "TOTALEDOCUMENTO, TOTNETTODAPAGARE, REGISTRATO) VALUES (%1, 'FT1', 'FTV', '2025-02-10', '0100', "
                         "'1000', '2', %2, %2, %2, 22, %3, %3, %4, %4, '0')")
              .arg(kFattura)
              .arg(merce, 0, 'f', 2)
              .arg(iva, 0, 'f', 2)
              .arg(totale, 0, 'f', 2));
    const double rata = totale / kRate;
    for (int n = 1; n <= kRate; ++n)
        a.sql(QStringLiteral("INSERT INTO SCADCLI (CODICEINTERNO, DATADOCUMENTO, NUMERODOCUMENTO, LINEADOCUMENTO, "
                             "NUMERORATA, IDDOCUMENTO, CODICEPERSONA, TOTALERATE, DATASCADENZA, IMPORTORATA, "
                             "CODICEPAGAMENTO, TIPOPAGAMENTO, CODICENSBANCA, PAGATO, CONTABILIZZATO, TIPODOC, RAGGRUPPATO, "
                             "CODICEINTRAGGRUPP) VALUES (GEN_ID(CODICEINTERNOSCADCLICOUNTER, 1), '2025-02-10', '0100', "
                             "'FT1', %1, %2, '1000', %3, DATEADD(%1 MONTH TO DATE '2025-02-28'), %4, 2, 2, 1, 0, 0, 0, "
                             "0, 0)")
                  .arg(n)
                  .arg(kFattura)
                  .arg(kRate)
                  .arg(rata, 0, 'f', 10));
    warf::TTabXForm** slot = a.contesto(a.utente);
    plat::Database& db = (*slot)->IBDatabase1;
    auto pulisci = [&] {
        a.sql(QStringLiteral("DELETE FROM PNOTAMOV"));
        a.sql(QStringLiteral("DELETE FROM PNOTA"));
        a.sql(QStringLiteral("UPDATE FATTURE SET REGISTRATO = '0', IDPNOTA = NULL WHERE ID = %1").arg(kFattura));
        a.sql(QStringLiteral("UPDATE SCADCLI SET CONTABILIZZATO = 0, ID_CONTABILIZZATO = NULL WHERE IDDOCUMENTO = %1")
                  .arg(kFattura));
    };

    // What either side's cleanup left (the movements and registrations
    // deleted, the marks taken away) collected before every run.
    const auto valore = [&a](const QString& sql) { return a.val(sql); };
    b.PrimaDiOgniCorsa([&] {
        banco::Banco::Raccogli(valore, {"PNOTAMOV", "PNOTA", "FATTURE", "SCADCLI"});
        banco::Banco::AttendiScritture();
    });
    b.OrdineAlterno();

    // The posting, from the engine built to its end after the last commit.
    int movimenti = 0, movimentiDocumento = 0;
    bool pulire = true;   // the run's rows taken away after it (all but the one the least writes copy)
    QString esito;   // what the last run left short, empty when complete
    QStringList errori, avvisi;
    std::vector<double> fMotore, fPrep, fDoc, fEff;
    // The invoice window, which keeps the engine's statements from one click
    // to the next.
    QObject finestra;
    auto misuraLavoroContabilizzazione = [&] {
        QElapsedTimer t;
        t.start();
        double motore = 0, prep = 0, doc = 0;
        {
            // What one click of "Contabilizza" on the invoice window does
            // once the user confirmed, in its order: the engine built and
            // set for sales invoices, the preparation, both writes, the
            // engine gone.
            BANCO_CONTA_INIZIO();
            warf::TContabilizzazioneDoc m(nullptr, slot, &finestra);
            m.SquadraturaBloccante = false;
            m.ControlloTotaleRate = true;
            m.ImpostaTipoDocumento(warf::TContabilizzazioneDoc::tfVendita);
            m.ImpostaTipoContabilizzazione(warf::TContabilizzazioneDoc::tcDocumentiEdEffetti);
            BANCO_CONTA_FINE("-motore");
            motore = millisecondi(t);
            warf::TInfoAnteprima info;
            BANCO_CONTA_INIZIO();
            m.PreparaRegistrazioni(QString::number(kFattura), errori, avvisi, info);
            BANCO_CONTA_FINE("-preparazione");
            if (!errori.isEmpty()) {
                std::fprintf(stderr, "posting refused: %s\n", qPrintable(errori.join(QStringLiteral(" | "))));
                b.Fallito(QStringLiteral("the work did not complete (see the error stream)"));
            }
            prep = millisecondi(t);
            BANCO_CONTA_INIZIO();
            m.ScriviRegistrazioneDocumento(m.RegistrazioneDocumento, QString::number(kFattura));
            doc = millisecondi(t);
            if (!m.RegistrazioneEffetti.Movimenti.empty())
                m.ScriviRegistrazioneEffetti(m.RegistrazioneEffetti, m.ScadenzeEffetti, info.TipoEffetti == 2);
            movimentiDocumento = int(m.RegistrazioneDocumento.Movimenti.size());
            movimenti = int(m.RegistrazioneDocumento.Movimenti.size() + m.RegistrazioneEffetti.Movimenti.size());
        }
        BANCO_CONTA_FINE("-scritture");
        const double ms = millisecondi(t);
        fMotore.push_back(motore);
        fPrep.push_back(prep - motore);
        fDoc.push_back(doc - prep);
        fEff.push_back(ms - doc);
        // What the run left, read before it is taken away: every movement
        // prepared stored, the invoice and each instalment marked.
        esito.clear();
        const int scritti = a.val(QStringLiteral("SELECT COUNT(*) FROM PNOTAMOV")).toInt();
        const QString fattura =
            a.val(QStringLiteral("SELECT REGISTRATO || '/' || COALESCE(IDPNOTA, 0) FROM FATTURE WHERE ID = %1").arg(kFattura));
        const int rate = a.val(QStringLiteral("SELECT COUNT(*) FROM SCADCLI WHERE IDDOCUMENTO = %1 AND CONTABILIZZATO = 1")
                                   .arg(kFattura))
                             .toInt();
        if (movimenti == 0 || scritti != movimenti)
            esito = QStringLiteral("%1 movements stored of %2 prepared").arg(scritti).arg(movimenti);
        else if (!fattura.startsWith(QLatin1String("1/")) || fattura == QLatin1String("1/0"))
            esito = QStringLiteral("the invoice is not marked as posted (%1)").arg(fattura);
        else if (rate != kRate)
            esito = QStringLiteral("%1 instalments marked as posted of %2").arg(rate).arg(kRate);
        if (pulire) pulisci();
        return ms;
    };

    // The accounts' totals of the invoice's rows, as one aggregate gives
    // them, fetched on `tr`.
    auto aggregato = [&](plat::Transaction& tr) {
        plat::Statement s(&db, &tr);
        s.setSql(QStringLiteral("SELECT CONTO, SUM(IMPORTO) FROM RIGHE WHERE CODICEFATTURA = :ID AND CONTO IS NOT "
                                "NULL GROUP BY CONTO ORDER BY CONTO"));
        s.setParam(QStringLiteral("ID"), kFattura);
        for (s.execQuery(); !s.eof(); s.next()) {
        }
        s.close();
    };
    // The floor: the aggregate over the rows, then the movements inserted
    // by one prepared statement, one commit.
    auto misuraPavimentoContabilizzazione = [&] {
        plat::Transaction tr(&db);
        tr.start();
        QElapsedTimer t;
        t.start();
        {
            aggregato(tr);
            plat::Statement ins(&db, &tr);
            ins.setSql(QStringLiteral("INSERT INTO PNOTAMOV (CODICEREGISTRAZIONE, NRIGA, CONTO, DAREAVERE, IMPONIBILE, "
                                      "IMPOSTA, IMPORTOTOTALE) VALUES (-1, :N, '04002000001', 'A', 0, 0, 10)"));
            ins.prepare();
            for (int n = 1; n <= movimenti; ++n) {
                ins.setParam(QStringLiteral("N"), n);
                ins.execQuery();
                ins.close();
            }
        }
        tr.commit();
        const double ms = millisecondi(t);
        a.sql(QStringLiteral("DELETE FROM PNOTAMOV WHERE CODICEREGISTRAZIONE = -1"));
        return ms;
    };
    // The window's first click, which prepares the statements the next
    // ones find prepared: said, outside the figure.
    const double primoClic = misuraLavoroContabilizzazione();
    if (!esito.isEmpty()) b.Fallito(QStringLiteral("the first click: ") + esito);
    fMotore.clear();
    fPrep.clear();
    fDoc.clear();
    fEff.clear();
    // That floor writes the movements alone: the click writes the two
    // registrations' headers too and marks the invoice and its instalments,
    // in the two registrations' commits, each a synchronous write of the
    // pages it changed (on a loaded machine, whose disk is busy, the click
    // read 2.8 to 3.3 times that floor against 2.2 to 2.4 quiet). Kept for
    // information; the goal stands on the least writes of the same result:
    // the same aggregate, then the rows one click writes, as the engine
    // counts them, written again by prepared statements in the same two
    // commits (bench/Impronta.h).
    const banco::Banco::Esito figuraContabilizzazione =
        b.Informazione("bench_contabilizzazione",
                       "one aggregate over the invoice's rows and its movements by one prepared INSERT, one transaction",
                       volte, misuraPavimentoContabilizzazione, misuraLavoroContabilizzazione, [&] { return esito; });
    const double contabilizzazione = figuraContabilizzazione.Lavoro, pavimento = figuraContabilizzazione.Pavimento;

    // One click counted by the engine, its rows kept for the copies.
    pulire = false;
    const banco::Impronta prima = banco::LeggiImpronta(db);
    misuraLavoroContabilizzazione();
    const banco::Impronta scritte = banco::Differenza(banco::LeggiImpronta(db), prima);
    pulire = true;
    if (!esito.isEmpty()) b.Fallito("bench_contabilizzazione_scritture", esito);
    const int movimentiEffetti = movimenti - movimentiDocumento;
    banco::Banco::Dettaglio("one click made %lld transactions and wrote rows digested %s",
                            static_cast<long long>(scritte.Transazioni),
                            qPrintable(banco::SommaScritture(db, scritte, prima.Transazioni)));
    // The document's registration (its header, its movements, the
    // invoice's mark), then the effects' (theirs, the instalments' marks).
    banco::PavimentoCatena scritture(
        db, scritte,
        {{QStringLiteral("PNOTA:I#1"), QStringLiteral("PNOTAMOV:I#%1").arg(movimentiDocumento), QStringLiteral("FATTURE:U")},
         {QStringLiteral("PNOTA:I#1"), QStringLiteral("PNOTAMOV:I#%1").arg(movimentiEffetti), QStringLiteral("SCADCLI:U")}},
        {});
    pulisci();
    if (const QString manca = scritture.Controlla(); !manca.isEmpty()) b.Fallito("bench_contabilizzazione_scritture", manca);
    const QByteArray floorScritture =
        QStringLiteral("the same aggregate over the invoice's rows, then the rows one click writes, as the engine counts "
                       "them, written again by prepared statements: %1")
            .arg(scritture.Descrizione())
            .toUtf8();
    auto misuraScritture = [&] {
        QElapsedTimer t;
        t.start();
        {
            plat::Transaction tr(&db);
            tr.params = {QStringLiteral("read"), QStringLiteral("read_committed"), QStringLiteral("rec_version")};
            tr.start();
            aggregato(tr);
            tr.commit();
        }
        const double lettura = millisecondi(t);
        return lettura + scritture.Esegui();
    };
    b.Figura("bench_contabilizzazione_scritture", 3, floorScritture.constData(), volte, misuraScritture,
             misuraLavoroContabilizzazione, [&] { return esito; });

    std::fprintf(stderr, "rows %d on %d accounts, %d instalments, runs %d (medians)\n", righe, kConti, kRate, volte);
    std::fprintf(stderr, "aggregate over the rows + plain INSERT of %d movements, one transaction: %8.1f ms\n", movimenti,
                pavimento);
    std::fprintf(stderr, "posting (engine built and set, PreparaRegistrazioni, both writes): %8.1f ms  (%.2f x the floor)\n",
                contabilizzazione, contabilizzazione / pavimento);
    std::fprintf(stderr, "  the window's first click (prepares its statements): %.1f ms\n", primoClic);
    auto med = [](std::vector<double> v) {
        std::sort(v.begin(), v.end());
        return v[v.size() / 2];
    };
    std::fprintf(stderr,
                "  phases: engine %.1f ms, preparation %.1f ms, document registration %.1f ms, effects registration "
                "%.1f ms\n",
                med(fMotore), med(fPrep), med(fDoc), med(fEff));
    return 0;
}
