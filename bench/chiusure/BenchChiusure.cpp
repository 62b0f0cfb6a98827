// The warehouse year closing on a generated archive: by default 100,000
// articles with 10 stock movements each (1,000,000) in 2024. The closing of
// 31/12/2024 into 01/01/2025 through the closing window and its undo,
// alternated, each beside its floor: one aggregate statement over the same
// movements grouped by article, then the rows the closing writes by one
// INSERT ... SELECT each (for the undo, as many rows removed by one DELETE
// each). The closed period's rows are not in it: no movement of this
// archive follows the closing date, so their figures at that date are those
// they hold, and the closing, which writes only the rows whose figures
// change, writes none of them: before the runs they are recalculated once
// and written whole, as a recalculation leaves them, and before each run of
// each side the versions the last one left are collected to the end, so
// that every run starts from the same archive.
// The first run's phases are shown (from the window's log); then, beside them,
// the engine's own time for the closing's work: its one read of the
// warehouse for both periods, and each of the closing's writes run alone
// (the same statements, the rows stored by one prepared statement) in a
// transaction rolled back.
//
// Under callgrind (--collect-atstart=no) each side's timed part is a region
// of its own (bench_chiusure-pavimento, -chiusura, -pavimento-annullo,
// -annullo), and each line of the run's log ends a part of the closing's
// and of the undo's region: the part before it is dumped as
// "-chiusura-riga<n>" (n the line's number, 0 for what comes before the
// first line), the region's own dump holds what follows the last line.
//
// Usage: bench_chiusure [articles] [runs] (default 100000, 5).
#include <sys/resource.h>

#include <QElapsedTimer>
#include <QObject>
#include <QPlainTextEdit>
#include <QTextBlock>
#include <cstdio>
#include <functional>
#include <string>
#include <vector>

#include "bench/Banco.h"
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
            while (int(volte_.size()) < n) {
#if __has_include(<valgrind/callgrind.h>)
                if (attivo_ && banco::RegioniAperte > 0) {
                    const std::string parte = banco::NomeConta + regione_ + "-riga" + std::to_string(volte_.size());
                    CALLGRIND_DUMP_STATS_AT(parte.c_str());
                }
#endif
                volte_.push_back(t_.elapsed());
            }
        });
    }
    // A run begins, in the region named by `regione` (its suffix).
    void Avvia(const char* regione)
    {
        regione_ = regione;
        attivo_ = true;
        volte_.clear();
        t_.restart();
    }
    // The run just ended (of `totale` ms): each line's length kept beside
    // those of the runs before.
    void Fine(qint64 totale)
    {
        attivo_ = false;
        for (size_t i = 0; i < volte_.size(); ++i) {
            const qint64 fine = i + 1 < volte_.size() ? volte_[i + 1] : totale;
            if (durate_.size() <= i) {
                durate_.emplace_back();
                QString testo = log_->document()->findBlockByNumber(int(i)).text();
                // The clock lines without their time.
                if (testo.startsWith(QLatin1String("Ora "))) testo = testo.section(QLatin1Char(':'), 0, 0);
                testi_.push_back(testo);
            }
            durate_[i].push_back(double(fine - volte_[i]));
        }
        prima_.push_back(double(volte_.empty() ? totale : volte_[0]));
    }
    // The median length of every line over the runs ended so far.
    void StampaMediane() const
    {
        std::fprintf(stderr, "    %8.3f s  (before the first log line)\n", banco::Mediana(prima_) / 1000.0);
        for (size_t i = 0; i < durate_.size(); ++i)
            std::fprintf(stderr, "    %8.3f s  %s\n", banco::Mediana(durate_[i]) / 1000.0, qPrintable(testi_[i]));
    }
    // Every line with its length (until the next line, the last until the
    // end of the run); the time before the first line is the analysis (and
    // the question) ahead of the run.
    void Stampa(qint64 totale) const
    {
        std::fprintf(stderr, "    %8.3f s  (before the first log line)\n", double(volte_.empty() ? totale : volte_[0]) / 1000.0);
        for (size_t i = 0; i < volte_.size(); ++i) {
            const qint64 fine = i + 1 < volte_.size() ? volte_[i + 1] : totale;
            std::fprintf(stderr, "    %8.3f s  %s\n", double(fine - volte_[i]) / 1000.0,
                        qPrintable(log_->document()->findBlockByNumber(int(i)).text()));
        }
    }

private:
    QPlainTextEdit* log_;
    QElapsedTimer t_;
    std::vector<qint64> volte_;
    std::vector<std::vector<double>> durate_;
    std::vector<QString> testi_;
    std::vector<double> prima_;
    std::string regione_;
    bool attivo_ = false;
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
    banco::Banco b("bench_chiusure");
    banco::NomeConta = "bench_chiusure";
    const int articoli = avvio.articoli;

    testing_support::TestInstallation inst;
    // An opening movement, loads and sales every five weeks, and the
    // article's row of opening 1.
    archivio_magazzino::GeneraArchivio(inst, {articoli, QStringLiteral("2024-01-01"), false, true}, true);
    archivio_magazzino::Contesto contesto(inst);
    auto* modulo = contesto.modulo;

    QElapsedTimer t;
    warf::TTabXForm* ctx = contesto.ctx;
    // The rows of opening 1 as a recalculation leaves them, born whole
    // (archivio_magazzino::RicalcolaIntere), before the runs: every run of
    // each side finds them so (the first floors otherwise found the rows
    // bare, with no stock to close, and wrote nothing, and the first
    // closing recalculated and grew every row).
    bool ricalcolate = false;
    archivio_magazzino::RicalcolaIntere(ctx, 1, QDate(2024, 1, 1), ricalcolate);
    if (!ricalcolate) b.Fallito(QStringLiteral("the rows of opening 1 were not recalculated and written whole before the runs"));
    const QString movimenti = QStringLiteral(
        "INSERT INTO MOVMAG (ID, MAGAZZINO, CAUSALE, DATA, NOMEOPERAZIONE, CODICEARTICOLO, ESTENSIONECODICEART, "
        "QUANTITA, PREZZO) SELECT GEN_ID(IDMOVMAGCOUNTER, 1), 1, '%1', DATE '%2', '%3', CODICE, ESTENSIONE, "
        "QUANTITAPRESENTE, PREZZOMEDIO FROM PROGMAG WHERE MAGAZZINO = 1 AND IDAPERTURA = 1 AND ABS(QUANTITAPRESENTE) "
        "> 0 ORDER BY CODICE, ESTENSIONE");
    const QString nuoveRighe = QStringLiteral(
        "INSERT INTO PROGMAG (ID, MAGAZZINO, IDAPERTURA, CODICE, ESTENSIONE, GIACENZAINIZIALE, PREZZOMEDIOINIZIALE, "
        "DATAAPERTURA, SCORTAMINIMA, QUANTITADIRIPRISTINO, UBICAZIONE, GIACENZAINIZIALEDIF) SELECT "
        "GEN_ID(IDPROGMAGCOUNTER, 1), 1, %1, CODICE, ESTENSIONE, QUANTITAPRESENTE, PREZZOMEDIO, DATE '2025-01-01', "
        "SCORTAMINIMA, QUANTITADIRIPRISTINO, UBICAZIONE, QUANTITADIFETT FROM PROGMAG WHERE MAGAZZINO = 1 AND IDAPERTURA "
        "= 1 AND ABS(QUANTITAPRESENTE) > 0 ORDER BY CODICE, ESTENSIONE");
    // Before every run of each of the four sides, outside the time: the
    // versions the run before left (an undo's, a floor's deletions)
    // collected and the pages the collection changed written, to the end
    // (banco::Riposo), so that every run starts from the same
    // archive, not from what the run before it left to the engine.
    // The window back waiting for its user first: control in the event
    // loop, where what a use leaves ends (a moment at most). The context's
    // transaction still open then is the window's fault: it fails the bench.
    auto riposo = [&] {
        QElapsedTimer attesa;
        attesa.start();
        do {
            banco::Banco::Pausa();
        } while (ctx->IBTransaction1.inTransaction() && attesa.elapsed() < 1000);
        if (ctx->IBTransaction1.inTransaction()) {
            ctx->IBTransaction1.commit();
            b.Fallito(QStringLiteral("the context's transaction was still open with the window back waiting for its user"));
        }
        banco::Riposo(ctx->IBDatabase1, {"MOVMAG", "PROGMAG", "APERTUREMAG"});
    };
    // With WARF_BENCH_RISORSE, what each run of a side did with row
    // versions, and with WARF_BENCH_OGNI_CORSA its pages, read outside its
    // time.
    banco::VersioniCorsa versioni(ctx->IBDatabase1);
    auto lato = [&](const char* nome, const std::function<double()>& corsa) {
        riposo();
        versioni.Inizio();
        banco::PagineCorsa pagine(ctx->IBDatabase1, nome);
        const double ms = corsa();
        pagine.Fine();
        versioni.Fine(nome);
        return ms;
    };
    // The floor of the closing: one aggregate over the movements by
    // article, then the rows the closing writes: the closing and the
    // opening movements and the new opening's rows, each set by one INSERT
    // ... SELECT (under a name and an opening of their own), committed.
    auto pavimentoChiusura = [&] {
        plat::Transaction tr(&ctx->IBDatabase1);
        tr.start();
        BANCO_CONTA_INIZIO();
        double secondi = archivio_magazzino::pavimento(tr, t);
        double s1 = 0, s2 = 0, s3 = 0;
        esegui(tr, movimenti.arg(QStringLiteral("CH"), QStringLiteral("2024-12-31"), QStringLiteral("PAVIMENTO")), s1);
        esegui(tr, movimenti.arg(QStringLiteral("GI"), QStringLiteral("2025-01-01"), QStringLiteral("PAVIMENTO")), s2);
        esegui(tr, nuoveRighe.arg(9), s3);
        t.restart();
        tr.commit();
        const double ms = 1000 * (secondi + s1 + s2 + s3 + double(t.elapsed()) / 1000.0);
        BANCO_CONTA_FINE("-pavimento");
        return ms;
    };
    // The floor of the undo: the same aggregate, then as many rows removed
    // by one DELETE each (those the closing's floor wrote), committed. On
    // this archive no movement follows the closing date: the period opened
    // again already holds today's figures, and the undo, which writes only
    // the rows that change, writes none of them.
    auto pavimentoAnnullo = [&] {
        plat::Transaction tr(&ctx->IBDatabase1);
        tr.start();
        BANCO_CONTA_INIZIO();
        double secondi = archivio_magazzino::pavimento(tr, t);
        double s1 = 0, s2 = 0;
        esegui(tr, QStringLiteral("DELETE FROM MOVMAG WHERE NOMEOPERAZIONE = 'PAVIMENTO'"), s1);
        esegui(tr, QStringLiteral("DELETE FROM PROGMAG WHERE IDAPERTURA = 9"), s2);
        t.restart();
        tr.commit();
        secondi += s1 + s2 + double(t.elapsed()) / 1000.0;
        BANCO_CONTA_FINE("-pavimento-annullo");
        return 1000 * secondi;
    };

    b.Risposta(QStringLiteral("Effettuare la chiusura e la riapertura del magazzino?"), plat::mrYes);
    b.Risposta(QStringLiteral("annullerà l'ultima chiusura e riapertura"), plat::mrYes);
    b.Atteso(QStringLiteral("Elaborazione completata"));
    warf::TChiusureForm f(modulo);
    Fasi fasi(f.MemoRiepilogo), fasiUndo(f.MemoRiepilogo);
    size_t primo = 0;
    // What a closing leaves, and its undo takes away: a closing movement on
    // 31/12/2024 and an opening one on 01/01/2025 for every row of the
    // closed period with stock, and as many rows of the new opening (the
    // floors' own rows are gone by then). The first closing says how many
    // (its period is recalculated first); every closing leaves as many, and
    // every undo none.
    const QString lasciati = QStringLiteral(
        "SELECT (SELECT COUNT(*) FROM MOVMAG WHERE MAGAZZINO = 1 AND DATA = DATE '2024-12-31' AND NOMEOPERAZIONE "
        "STARTING WITH 'CHIUSURA') || '|' || (SELECT COUNT(*) FROM MOVMAG WHERE MAGAZZINO = 1 AND DATA = DATE "
        "'2025-01-01' AND NOMEOPERAZIONE STARTING WITH 'APERTURA') || '|' || (SELECT COUNT(*) FROM PROGMAG WHERE "
        "MAGAZZINO = 1 AND DATAAPERTURA = DATE '2025-01-01') FROM RDB$DATABASE");
    QString primaChiusura;
    auto esito = [&](bool chiusura) -> QString {
        bool fine = false;
        for (size_t i = primo; i < b.Messaggi().shown().size(); ++i)
            fine = fine || b.Messaggi().shown()[i].text == QLatin1String("Elaborazione completata");
        if (!fine) return QStringLiteral("NOT COMPLETED: no \"Elaborazione completata\"");
        const QString visto = archivio_magazzino::valore(ctx->IBDatabase1, lasciati);
        if (chiusura && primaChiusura.isEmpty()) {
            const QStringList n = visto.split(QLatin1Char('|'));
            if (n.size() == 3 && n[0].toInt() > 0 && n[1] == n[0] && n[2] == n[0]) primaChiusura = visto;
            else return QStringLiteral("closing movements|opening movements|new opening's rows %1, not as many of each").arg(visto);
        }
        const QString atteso = chiusura ? primaChiusura : QStringLiteral("0|0|0");
        return visto == atteso ? QString()
                               : QStringLiteral("closing movements|opening movements|new opening's rows %1, not %2")
                                     .arg(visto, atteso);
    };
    auto chiusa = [&] { return esito(true); };
    auto annullata = [&] { return esito(false); };
    qint64 msChiusura = 0, msUndo = 0;
    auto chiusura = [&] {
        f.EditDataChiusura->setText(QStringLiteral("31/12/2024"));
        f.EditDataApertura->setText(QStringLiteral("01/01/2025"));
        primo = b.Messaggi().shown().size();
        t.restart();
        fasi.Avvia("-chiusura");
        BANCO_CONTA_INIZIO();
        f.ButtonCreaChiusuraRiaperturaClick();
        msChiusura = t.elapsed();
        BANCO_CONTA_FINE("-chiusura");
        fasi.Fine(msChiusura);
        return double(msChiusura);
    };
    auto annullo = [&] {
        primo = b.Messaggi().shown().size();
        t.restart();
        fasiUndo.Avvia("-annullo");
        BANCO_CONTA_INIZIO();
        f.ButtonEliminaChiusuraRiaperturaClick();
        msUndo = t.elapsed();
        BANCO_CONTA_FINE("-annullo");
        fasiUndo.Fine(msUndo);
        return double(msUndo);
    };
    // Closings and undos alternate with their floors: both floors first
    // (the undo's takes the closing's floor rows away), then the two runs.
    std::vector<double> pc, lc, pu, lu;
    for (int i = 0; i < banco::Banco::Volte(avvio.volte); ++i) {
        pc.push_back(lato("closing's floor", pavimentoChiusura));
        pu.push_back(lato("undo's floor", pavimentoAnnullo));
        lc.push_back(lato("closing", chiusura));
        b.Controlla("bench_chiusure", primo, chiusa);
        if (i == 0) {
            std::fprintf(stderr, "closing and re-opening, by phase:\n");
            fasi.Stampa(msChiusura);
        }
        lu.push_back(lato("undo", annullo));
        b.Controlla("bench_chiusure_undo", primo, annullata);
        if (i == 0) {
            std::fprintf(stderr, "undo, by phase:\n");
            fasiUndo.Stampa(msUndo);
        }
        if (banco::Banco::OgniCorsa()) {
            banco::Banco::Dettaglio("bench_chiusure run %d: floor %.2f ms, work %.2f ms", i + 1, pc.back(), lc.back());
            banco::Banco::Dettaglio("bench_chiusure_undo run %d: floor %.2f ms, work %.2f ms", i + 1, pu.back(), lu.back());
        }
    }
    std::fprintf(stderr, "closing and re-opening, median by phase over the runs:\n");
    fasi.StampaMediane();
    std::fprintf(stderr, "undo, median by phase over the runs:\n");
    fasiUndo.StampaMediane();
    b.Pavimento("bench_chiusure", "one aggregate over the movements by article, then the closing and opening movements "
                                  "and the new opening's rows by one INSERT ... SELECT each (the closed period's rows "
                                  "keep their figures), one transaction");
    b.Rapporto("bench_chiusure", lc, pc, 1.5);
    b.Pavimento("bench_chiusure_undo", "one aggregate over the movements by article, then as many movements and opening "
                                       "rows as the closing wrote removed by one DELETE each, one transaction");
    b.Rapporto("bench_chiusure_undo", lu, pu, 2);
    {
        // Beside them, the engine alone on the same archive (as it is after
        // the undo, as before the closing): the read of both periods, then
        // the closing's writes one by one, rolled back.
        const double floor3 = archivio_magazzino::pavimento(ctx, t);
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
        double azzeramento = 0, chiusure = 0, aperture = 0, nuove = 0;
        esegui(tr, warf::TestoAzzeramentoProgressivi(), azzeramento);
        const double righeChiuse = archivio_magazzino::memorizzaRighe(tr, 1, 0.25);
        const qint64 n = esegui(tr, movimenti.arg(QStringLiteral("CH"), QStringLiteral("2024-12-31"),
                                                  QStringLiteral("CHIUSURA 31/12/2024")),
                                chiusure);
        esegui(tr, movimenti.arg(QStringLiteral("GI"), QStringLiteral("2025-01-01"), QStringLiteral("APERTURA 01/01/2025")),
               aperture);
        esegui(tr, nuoveRighe.arg(2), nuove);
        const double righeNuove = archivio_magazzino::memorizzaRighe(tr, 2, 0.25);
        tr.rollback();
        // The closed period's rows keep their figures here: their zeroing and
        // their store are shown apart, as what writing them all would cost.
        const double scritture = chiusure + aperture + nuove + righeNuove;
        auto riga = [&](const char* nome, double sec) {
            std::fprintf(stderr, "  %-62s %8.3f s %6.2f\n", nome, sec, sec / floor3);
        };
        std::fprintf(stderr, "the engine alone on the same work (seconds, times the aggregate of %.3f s measured before it):\n",
                     floor3);
        riga("one read of the warehouse for both periods", lettura);
        riga("(not written) zeroing of the closed period's rows (one statement)", azzeramento);
        riga("(not written) the closed period's rows stored (one prepared statement)", righeChiuse);
        std::fprintf(stderr, "  %-62s %8.3f s %6.2f   (%lld movements)\n", "closing movements (one INSERT ... SELECT)",
                     chiusure, chiusure / floor3, static_cast<long long>(n));
        riga("opening movements (one INSERT ... SELECT)", aperture);
        riga("the new opening's rows (one INSERT ... SELECT)", nuove);
        riga("the new period's rows stored (one prepared statement)", righeNuove);
        riga("the closing's writes alone", scritture);
        riga("the closing's reads and writes alone", scritture + lettura);
        rusage r{};
        getrusage(RUSAGE_SELF, &r);
        banco::Banco::Dettaglio("peak memory of the process: %.1f MiB", double(r.ru_maxrss) / 1024.0);
    }
    return 0;
}
