// The warehouse year closing on a generated archive: by default 100,000
// articles with 10 stock movements each (1,000,000) in 2024. Prints, in one
// run, the floor (one aggregate statement over the same movements grouped
// by article), the closing of 31/12/2024 into 01/01/2025 through the
// closing window, its undo, and each against the floor, with the time of
// each phase of the two runs (from the window's log); then, beside them,
// the engine's own time for the closing's work: its one read of the
// warehouse for both periods, and each of the closing's writes run alone
// (the same statements, the rows stored by one prepared statement) in a
// transaction rolled back.
//
// Usage: bench_chiusure [articles] (default 100000).
#include <sys/resource.h>

#include <QElapsedTimer>
#include <QObject>
#include <QPlainTextEdit>
#include <QTextBlock>
#include <cstdio>
#include <vector>

#include "bench/magazzino/ArchivioMagazzino.h"
#include "inventory/windows/ChiusureForm.h"
#include "inventory/windows/StoricoAperture.h"
#include "platform/db/Statement.h"
#include "platform/format/Format.h"
#include "platform/ui/Messages.h"
#include "warehouse/recalc/RicalcoloProgMag.h"

namespace {

// The lines of a run's log as they arrive, each with the seconds from the
// start of the run: a phase lasts until the next line.
class Fasi {
public:
    explicit Fasi(QPlainTextEdit* log) : log_(log)
    {
        // A line is written as a new block and then its text: the time of a
        // line is the first change that shows its block.
        QObject::connect(log, &QPlainTextEdit::textChanged, log, [this] {
            const int n = log_->document()->isEmpty() ? 0 : log_->document()->blockCount();
            while (int(volte_.size()) < n) volte_.push_back(t_.elapsed());
        });
    }
    void Avvia()
    {
        volte_.clear();
        t_.restart();
    }
    // Every line with its length (until the next line, the last until the
    // end of the run); the time before the first line is the analysis (and
    // the question) ahead of the run.
    void Stampa(qint64 totale) const
    {
        std::printf("    %8.3f s  (before the first log line)\n", double(volte_.empty() ? totale : volte_[0]) / 1000.0);
        for (size_t i = 0; i < volte_.size(); ++i) {
            const qint64 fine = i + 1 < volte_.size() ? volte_[i + 1] : totale;
            std::printf("    %8.3f s  %s\n", double(fine - volte_[i]) / 1000.0,
                        qPrintable(log_->document()->findBlockByNumber(int(i)).text()));
        }
    }

private:
    QPlainTextEdit* log_;
    QElapsedTimer t_;
    std::vector<qint64> volte_;
};

// One statement on `tr` (on warehouse 1 and opening 1 where it names
// them), timed; its rows.
qint64 esegui(plat::Transaction& tr, const QString& sql, double& secondi)
{
    plat::Statement st(tr.database(), &tr);
    st.setSql(sql);
    st.setParam(QStringLiteral("MAG"), 1);
    st.setParam(QStringLiteral("IDAP"), 1);
    QElapsedTimer t;
    t.start();
    st.execQuery();
    const qint64 righe = st.rowsAffected();
    st.close();
    secondi = double(t.elapsed()) / 1000.0;
    return righe;
}

} // namespace

int main(int argc, char** argv)
{
    const archivio_magazzino::Avvio avvio(argc, argv);
    const int articoli = avvio.articoli;

    testing_support::TestInstallation inst;
    // An opening movement, loads and sales every five weeks, and the
    // article's row of opening 1.
    archivio_magazzino::GeneraArchivio(inst, {articoli, QStringLiteral("2024-01-01"), false, true}, true);
    archivio_magazzino::Contesto contesto(inst);
    auto* modulo = contesto.modulo;

    QElapsedTimer t;
    auto pavimento = [&] { return archivio_magazzino::pavimento(contesto.ctx, t); };

    plat::ScriptedMessages messaggi;
    {
        warf::TChiusureForm f(modulo);
        Fasi fasi(f.MemoRiepilogo);
        const double floor1 = pavimento();
        f.EditDataChiusura->setText(QStringLiteral("31/12/2024"));
        f.EditDataApertura->setText(QStringLiteral("01/01/2025"));
        messaggi.answer(plat::mrYes);
        t.restart();
        fasi.Avvia();
        f.ButtonCreaChiusuraRiaperturaClick();
        const qint64 msChiusura = t.elapsed();
        const double chiusura = double(msChiusura) / 1000.0;
        const bool ok1 = messaggi.contains(QStringLiteral("Elaborazione completata"));
        std::printf("closing and re-opening, by phase:\n");
        fasi.Stampa(msChiusura);
        messaggi.clear();
        const double floor2 = pavimento();
        messaggi.answer(plat::mrYes);
        t.restart();
        fasi.Avvia();
        f.ButtonEliminaChiusuraRiaperturaClick();
        const qint64 msUndo = t.elapsed();
        const double undo = double(msUndo) / 1000.0;
        const bool ok2 = messaggi.contains(QStringLiteral("Elaborazione completata"));
        std::printf("undo, by phase:\n");
        fasi.Stampa(msUndo);
        std::printf("floor, one aggregate statement over the movements: %.3f s (before the undo %.3f s)\n", floor1, floor2);
        std::printf("closing and re-opening: %.3f s (%.2f times the floor)%s\n", chiusura, chiusura / floor1,
                    ok1 ? "" : "  NOT COMPLETED");
        std::printf("undo of the closing:    %.3f s (%.2f times the floor)%s\n", undo, undo / floor2,
                    ok2 ? "" : "  NOT COMPLETED");

        // Beside them, the engine alone on the same archive (as it is after
        // the undo, as before the closing): the read of both periods, then
        // the closing's writes one by one, rolled back.
        warf::TTabXForm* ctx = contesto.ctx;
        const double floor3 = pavimento();
        plat::Transaction tr(&ctx->IBDatabase1);
        tr.params = QStringList{QStringLiteral("isc_tpb_concurrency"), QStringLiteral("isc_tpb_nowait")};
        tr.start();
        double lettura = 0;
        {
            warf::TRicalcoloProgMag motore(nullptr, ctx, &tr);
            warf::TRicalcoloProgMag::Passaggio passaggio(motore);
            auto periodo = [](int id, const QDate& inizio, const QDate& fine) {
                warf::ricalcolo::Periodo p;
                p.magazzino = 1;
                p.idApertura = id;
                p.inizio = QDateTime(inizio, QTime(0, 0));
                p.fine = QDateTime(fine, QTime(0, 0));
                return p;
            };
            passaggio.AggiungiPeriodo(periodo(1, QDate(2024, 1, 1), QDate(2024, 12, 31)), {});
            passaggio.AggiungiPeriodo(periodo(2, QDate(2025, 1, 1), QDate::currentDate()), {});
            t.restart();
            passaggio.Leggi();
            lettura = double(t.elapsed()) / 1000.0;
        }
        const QString movimenti = QStringLiteral(
            "INSERT INTO MOVMAG (ID, MAGAZZINO, CAUSALE, DATA, NOMEOPERAZIONE, CODICEARTICOLO, ESTENSIONECODICEART, "
            "QUANTITA, PREZZO) SELECT GEN_ID(IDMOVMAGCOUNTER, 1), 1, '%1', DATE '%2', '%3', CODICE, ESTENSIONE, "
            "QUANTITAPRESENTE, PREZZOMEDIO FROM PROGMAG WHERE MAGAZZINO = 1 AND IDAPERTURA = 1 AND ABS(QUANTITAPRESENTE) "
            "> 0 ORDER BY CODICE, ESTENSIONE");
        double azzeramento = 0, chiusure = 0, aperture = 0, nuove = 0;
        esegui(tr, warf::TestoAzzeramentoProgressivi(), azzeramento);
        const double righeChiuse = archivio_magazzino::memorizzaRighe(tr, 1, 0.25);
        const qint64 n = esegui(tr, movimenti.arg(QStringLiteral("CH"), QStringLiteral("2024-12-31"),
                                                  QStringLiteral("CHIUSURA 31/12/2024")),
                                chiusure);
        esegui(tr, movimenti.arg(QStringLiteral("GI"), QStringLiteral("2025-01-01"), QStringLiteral("APERTURA 01/01/2025")),
               aperture);
        esegui(tr, QStringLiteral("INSERT INTO PROGMAG (ID, MAGAZZINO, IDAPERTURA, CODICE, ESTENSIONE, GIACENZAINIZIALE, "
                                  "PREZZOMEDIOINIZIALE, DATAAPERTURA, SCORTAMINIMA, QUANTITADIRIPRISTINO, UBICAZIONE, "
                                  "GIACENZAINIZIALEDIF) SELECT GEN_ID(IDPROGMAGCOUNTER, 1), 1, 2, CODICE, ESTENSIONE, "
                                  "QUANTITAPRESENTE, PREZZOMEDIO, DATE '2025-01-01', SCORTAMINIMA, QUANTITADIRIPRISTINO, "
                                  "UBICAZIONE, QUANTITADIFETT FROM PROGMAG WHERE MAGAZZINO = 1 AND IDAPERTURA = 1 AND "
                                  "ABS(QUANTITAPRESENTE) > 0 ORDER BY CODICE, ESTENSIONE"),
               nuove);
        const double righeNuove = archivio_magazzino::memorizzaRighe(tr, 2, 0.25);
        tr.rollback();
        const double scritture = azzeramento + righeChiuse + chiusure + aperture + nuove + righeNuove;
        auto riga = [&](const char* nome, double sec) {
            std::printf("  %-62s %8.3f s %6.2f\n", nome, sec, sec / floor3);
        };
        std::printf("the engine alone on the same work (seconds, times the floor of %.3f s measured before it):\n", floor3);
        riga("one read of the warehouse for both periods", lettura);
        riga("zeroing of the closed period's rows (one statement)", azzeramento);
        riga("the closed period's rows stored (one prepared statement)", righeChiuse);
        std::printf("  %-62s %8.3f s %6.2f   (%lld movements)\n", "closing movements (one INSERT ... SELECT)", chiusure,
                    chiusure / floor3, static_cast<long long>(n));
        riga("opening movements (one INSERT ... SELECT)", aperture);
        riga("the new opening's rows (one INSERT ... SELECT)", nuove);
        riga("the new period's rows stored (one prepared statement)", righeNuove);
        riga("the closing's writes alone", scritture);
        riga("the closing's reads and writes alone", scritture + lettura);
        std::printf("closing and re-opening less its writes alone: %.2f times the floor\n", (chiusura - scritture) / floor1);
        rusage r{};
        getrusage(RUSAGE_SELF, &r);
        std::printf("peak memory of the process: %.1f MiB\n", double(r.ru_maxrss) / 1024.0);
        std::printf("RATIO bench_chiusure_undo %.2f goal 2\n", undo / floor2);
        std::printf("RATIO bench_chiusure %.2f goal 2\n", chiusura / floor1);
    }
    return 0;
}
