#pragma once
// The harness every benchmark runs on. A figure is the work beside its
// floor, the least the engine needs for the same result (the same rows read
// by one statement, written by prepared INSERTs or one INSERT ... SELECT,
// keyed reads by their key, in one transaction), both on the same archive in
// the same run: one warm-up of each (the work first: a floor may read what
// it learnt), then at least five iterations, each the floor and the work
// back to back, under the same load. The figure is the median of the
// iterations' own ratios, work over floor (on a loaded machine the two
// sides' medians may come from iterations under different load: their
// ratio, beside the figure on the error stream with each side's spread and
// its wait for a processor, Banco::DettaglioCorse, is for information). A
// third side a figure bounds the work with (a window's bare copy:
// bench/FinestraNuda.h) runs in the same iterations, after the work (see
// Seguito), and its bound is taken iteration by iteration too. Every
// message the work shows is answered by a rule the bench gives or is one
// it expects; after each run of the work the bench's check says what is
// missing. The output is one line per figure,
//   RATIO <name> <median of the iterations' work/floor> goal <goal>
// a goal that holds; a floor kept for information only (a lower bound the
// result's own required work exceeds, shown beside the least work that
// holds the goal) prints
//   INFO <name> <work/floor>
// and, when the work did not complete,
//   FAILED <name> <reason>
// and the program ends with a non-zero status. Every name starts with the
// program's. Each floor is said in one line, and the phases a bench adds,
// on the error stream.
//
// The archive templates the fixtures build (testing/core/TempArchive.h) go
// to a temporary folder of the run, removed at its end, unless
// WARF_MODELLI_ARCHIVIO names one.
#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QElapsedTimer>
#include <QString>
#include <QStringList>
#include <QTemporaryDir>
#include <QThread>
#include <algorithm>
#include <cstdarg>
#include <cstdio>
#include <cstdlib>
#include <exception>
#include <functional>
#include <initializer_list>
#include <memory>
#include <string>
#include <vector>

#include <fcntl.h>
#include <ibase.h>
#include <sys/resource.h>
#include <time.h>
#include <unistd.h>
#include <cstring>

#include "platform/ui/Messages.h"

// The instruction count of a timed region, the figure that holds on a
// loaded machine: run under valgrind --tool=callgrind --collect-atstart=no,
// BANCO_CONTA_INIZIO() and BANCO_CONTA_FINE("-suffix") collect that region
// alone and dump it as a part of its own named banco::NomeConta and the
// suffix (its "desc: Trigger: Client Request:" line, its "summary:" the
// count). Outside valgrind each costs a few instructions.
//
// With WARF_BENCH_RISORSE set, each such region also says on the error
// stream what of its time was no instruction of the main thread: its wall
// time beside the main thread's and the process's user and system time
// (the engine's own threads are the difference), its page faults, its
// context switches (voluntary: a wait for a disk, a lock, another thread),
// and its read and write calls (/proc/self/io), and the main thread's wait
// for a processor while it was runnable (its run-queue delay, from
// /proc/thread-self/schedstat: the wait a loaded machine puts in a wall
// time, beside the involuntary switches that began it). The region's two
// ends on the monotonic clock (seconds) join it to a scheduler trace
// (perf record -k mono -e sched:sched_switch). Its two ends are written to
// no file ("banco+" and "banco-" and the region's name), so that a system
// call trace (strace -e trace=write,...) shows where each region starts and
// ends. A region may hold another: each says its own resources (an end
// closes the last region begun), while callgrind collects and dumps the
// outermost alone, the inner ones' instructions in its count (a dump
// resets the counts, and collection is one switch).
#if __has_include(<valgrind/callgrind.h>)
#include <valgrind/callgrind.h>
#define BANCO_CONTA_INIZIO() \
    do { \
        banco::RisorseInizio(); \
        if (banco::RegioniAperte++ == 0) { \
            CALLGRIND_ZERO_STATS; \
            CALLGRIND_TOGGLE_COLLECT; \
        } \
    } while (0)
#define BANCO_CONTA_FINE(suffisso) \
    do { \
        if (banco::RegioniAperte > 0 && --banco::RegioniAperte == 0) { \
            CALLGRIND_TOGGLE_COLLECT; \
            const std::string parte_ = banco::NomeConta + (suffisso); \
            CALLGRIND_DUMP_STATS_AT(parte_.c_str()); \
        } \
        banco::RisorseFine(banco::NomeConta + (suffisso)); \
    } while (0)
#else
#define BANCO_CONTA_INIZIO() \
    do { \
        banco::RisorseInizio(); \
    } while (0)
#define BANCO_CONTA_FINE(suffisso) \
    do { \
        banco::RisorseFine(banco::NomeConta + (suffisso)); \
    } while (0)
#endif

namespace banco {

// The name of the regions BANCO_CONTA_FINE dumps, set by the bench.
inline std::string NomeConta;
// The regions begun and not yet ended: callgrind collects from the
// outermost one's start to its end, the inner ones' instructions in it.
inline int RegioniAperte = 0;

// What BANCO_CONTA_INIZIO and BANCO_CONTA_FINE read with WARF_BENCH_RISORSE
// set: the region's clocks, faults, switches and calls.
struct Risorse {
    timespec Muro{}, Filo{};
    rusage DelFilo{}, DelProcesso{};
    long long Letture = 0, Scritture = 0;
    long long Coda = -1;   // the thread's run-queue delay so far, in nanoseconds (-1 when unknown)

    static bool Attive()
    {
        static const bool si = qEnvironmentVariableIsSet("WARF_BENCH_RISORSE");
        return si;
    }
    // The figures now, `inizio` for a region's start: the clocks and the
    // run-queue delay read next to the region's own code (last at its
    // start, first at its end), the wall clock outermost (first at the
    // start, last at the end): the thread's time and its wait then fall
    // within the wall's span. The run-queue delay grows when the thread is
    // given the processor again, so a wait that began after the wall's
    // start and ended before the delay's read counts in neither, never in
    // the delay alone.
    static Risorse Ora(bool inizio)
    {
        Risorse r;
        auto tempi = [&] {
            if (inizio) clock_gettime(CLOCK_MONOTONIC, &r.Muro);
            if (inizio) clock_gettime(CLOCK_THREAD_CPUTIME_ID, &r.Filo);
            r.Coda = RitardoInCoda();
            if (!inizio) clock_gettime(CLOCK_THREAD_CPUTIME_ID, &r.Filo);
            if (!inizio) clock_gettime(CLOCK_MONOTONIC, &r.Muro);
        };
        if (!inizio) tempi();
        getrusage(RUSAGE_THREAD, &r.DelFilo);
        getrusage(RUSAGE_SELF, &r.DelProcesso);
        if (FILE* f = std::fopen("/proc/self/io", "r")) {
            char riga[128];
            while (std::fgets(riga, sizeof riga, f)) {
                if (!std::strncmp(riga, "syscr:", 6)) r.Letture = std::atoll(riga + 6);
                if (!std::strncmp(riga, "syscw:", 6)) r.Scritture = std::atoll(riga + 6);
            }
            std::fclose(f);
        }
        if (inizio) tempi();
        return r;
    }
    // The calling thread's run-queue delay so far in nanoseconds, -1 when
    // the system does not say it (its file kept open by each thread: a
    // read is then a few microseconds).
    static long long RitardoInCoda()
    {
        static thread_local const int fd = ::open("/proc/thread-self/schedstat", O_RDONLY | O_CLOEXEC);
        char testo[96];
        const ssize_t n = fd >= 0 ? ::pread(fd, testo, sizeof testo - 1, 0) : -1;
        if (n <= 0) return -1;
        testo[n] = 0;
        unsigned long long inCpu = 0, inCoda = 0;
        return std::sscanf(testo, "%llu %llu", &inCpu, &inCoda) == 2 ? (long long)inCoda : -1;
    }
    static void Segna(const char* capo, const std::string& parte)
    {
        const std::string s = std::string(capo) + parte;
        [[maybe_unused]] const ssize_t n = ::write(-1, s.data(), s.size());
    }
};
inline std::vector<Risorse> RisorseAllInizio;   // the regions begun and not ended, the last one on top
inline void RisorseInizio()
{
    if (!Risorse::Attive()) return;
    Risorse::Segna("banco+ ", NomeConta);
    RisorseAllInizio.push_back(Risorse::Ora(true));
}
inline void RisorseFine(const std::string& parte)
{
    if (!Risorse::Attive() || RisorseAllInizio.empty()) return;
    const Risorse f = Risorse::Ora(false), i = RisorseAllInizio.back();
    RisorseAllInizio.pop_back();
    Risorse::Segna("banco- ", parte);
    auto ms = [](const timespec& a, const timespec& b) {
        return double(b.tv_sec - a.tv_sec) * 1e3 + double(b.tv_nsec - a.tv_nsec) / 1e6;
    };
    auto tv = [](const timeval& a, const timeval& b) {
        return double(b.tv_sec - a.tv_sec) * 1e3 + double(b.tv_usec - a.tv_usec) / 1e3;
    };
    std::fprintf(stderr,
                 "  risorse %s: muro %.3f ms, filo %.3f ms (utente %.3f, sistema %.3f), processo utente %.3f sistema "
                 "%.3f ms, faults %ld/%ld, cambi volontari %ld involontari %ld, letture %lld scritture %lld, in coda "
                 "%.3f ms, dal %.6f al %.6f s\n",
                 parte.c_str(), ms(i.Muro, f.Muro), ms(i.Filo, f.Filo), tv(i.DelFilo.ru_utime, f.DelFilo.ru_utime),
                 tv(i.DelFilo.ru_stime, f.DelFilo.ru_stime), tv(i.DelProcesso.ru_utime, f.DelProcesso.ru_utime),
                 tv(i.DelProcesso.ru_stime, f.DelProcesso.ru_stime), f.DelFilo.ru_minflt - i.DelFilo.ru_minflt,
                 f.DelFilo.ru_majflt - i.DelFilo.ru_majflt, f.DelFilo.ru_nvcsw - i.DelFilo.ru_nvcsw,
                 f.DelFilo.ru_nivcsw - i.DelFilo.ru_nivcsw, f.Letture - i.Letture, f.Scritture - i.Scritture,
                 f.Coda >= 0 && i.Coda >= 0 ? double(f.Coda - i.Coda) / 1e6 : -1.0,
                 double(i.Muro.tv_sec) + double(i.Muro.tv_nsec) / 1e9, double(f.Muro.tv_sec) + double(f.Muro.tv_nsec) / 1e9);
}

inline double Millisecondi(const QElapsedTimer& t) { return double(t.nsecsElapsed()) / 1e6; }

inline double Mediana(std::vector<double> v)
{
    if (v.empty()) return 0;
    std::sort(v.begin(), v.end());
    return v[v.size() / 2];
}

// The median of the iterations' own ratios, `lavoro[i]` over
// `pavimento[i]`, the two sides of each iteration run back to back under
// the same load (the iterations whose floor took no time left out; 0 when
// none is left or the two sides hold a different number of runs).
inline double MedianaAppaiata(const std::vector<double>& lavoro, const std::vector<double>& pavimento)
{
    if (lavoro.size() != pavimento.size()) return 0;
    std::vector<double> rapporti;
    for (size_t i = 0; i < lavoro.size(); ++i)
        if (pavimento[i] > 0) rapporti.push_back(lavoro[i] / pavimento[i]);
    return Mediana(rapporti);
}

// One iteration of a figure (Banco::Misure): each side's milliseconds and
// its main thread's wait for a processor while it ran (the run-queue
// delay over the side's call, its untimed parts inside it included; -1
// when the system does not say it).
struct Corsa {
    double Pavimento = 0, Lavoro = 0;
    double CodaPavimento = -1, CodaLavoro = -1;
};

// The spread of a side's runs: its interquartile range over its median
// (0 when fewer than four runs or no time).
inline double Dispersione(std::vector<double> v)
{
    if (v.size() < 4) return 0;
    std::sort(v.begin(), v.end());
    const double m = v[v.size() / 2];
    return m > 0 ? (v[(3 * v.size()) / 4] - v[v.size() / 4]) / m : 0;
}

// What a figure's runs say: the median of each iteration's own ratio (the
// figure: its floor and work run back to back, under the same load), beside
// the two medians and their ratio, each side's spread, and the median of
// each side's wait for a processor (negative when not known at every run).
struct LetturaCorse {
    double Pavimento = 0, Lavoro = 0, Rapporto = 0, MedianaDeiRapporti = 0;
    double DispersionePavimento = 0, DispersioneLavoro = 0;
    double CodaPavimento = -1, CodaLavoro = -1;
};
inline LetturaCorse LeggiCorse(const std::vector<Corsa>& corse)
{
    LetturaCorse r;
    std::vector<double> p, l, cp, cl;
    for (const Corsa& c : corse) {
        p.push_back(c.Pavimento);
        l.push_back(c.Lavoro);
        if (c.CodaPavimento >= 0) cp.push_back(c.CodaPavimento);
        if (c.CodaLavoro >= 0) cl.push_back(c.CodaLavoro);
    }
    r.Pavimento = Mediana(p);
    r.Lavoro = Mediana(l);
    r.Rapporto = r.Pavimento > 0 ? r.Lavoro / r.Pavimento : 0;
    r.MedianaDeiRapporti = MedianaAppaiata(l, p);
    r.DispersionePavimento = Dispersione(p);
    r.DispersioneLavoro = Dispersione(l);
    if (!corse.empty() && cp.size() == corse.size()) r.CodaPavimento = Mediana(cp);
    if (!corse.empty() && cl.size() == corse.size()) r.CodaLavoro = Mediana(cl);
    return r;
}

// The milliseconds of one call of `f`.
inline double Cronometra(const std::function<void()>& f)
{
    QElapsedTimer t;
    t.start();
    f();
    return Millisecondi(t);
}

// The archive templates' folder of the run: made, and named to the
// fixtures, before main (the fixtures read it at their first template),
// removed at the program's end or at a failure.
class CartellaModelli {
public:
    CartellaModelli()
    {
        if (qEnvironmentVariableIsSet("WARF_MODELLI_ARCHIVIO")) return;
        cartella_ = std::make_unique<QTemporaryDir>(QDir::tempPath() + QStringLiteral("/warf-bench-modelli-XXXXXX"));
        if (cartella_->isValid()) qputenv("WARF_MODELLI_ARCHIVIO", QFile::encodeName(cartella_->path()));
    }
    static void Rimuovi()
    {
        if (unica.cartella_) unica.cartella_->remove();
    }

private:
    std::unique_ptr<QTemporaryDir> cartella_;
    static CartellaModelli unica;
};
inline CartellaModelli CartellaModelli::unica;

class Banco {
public:
    using Misura = std::function<double()>;     // one run, its milliseconds
    using Verifica = std::function<QString()>;  // what the work left undone, empty when complete

    // `programma` names the failures that come before any figure.
    explicit Banco(const char* programma) : programma_(programma)
    {
        // A run stopped from outside (SIGTERM, SIGINT: a time limit, a
        // Ctrl-C) is told as such: the engine catches those signals and
        // shuts every attachment down, and the statement running would
        // otherwise fail with "connection shutdown", as if the work or its
        // floor had.
        corrente_ = this;
        ISC_STATUS_ARRAY stato;
        fb_shutdown_callback(stato, &Banco::Fermato, fb_shut_confirmation, nullptr);
    }
    ~Banco()
    {
        if (corrente_ == this) corrente_ = nullptr;
    }
    Banco(const Banco&) = delete;
    Banco& operator=(const Banco&) = delete;

    // The runs of each side: what was asked, never fewer than five.
    static int Volte(int richieste) { return std::max(5, richieste); }

    // Every message containing `parte` is answered with `esito` (a
    // plat::ModalResult); a message that matches no rule and no expected
    // text ends the bench.
    void Risposta(const QString& parte, int esito)
    {
        messaggi_.answerWhen(parte, esito);
        ammessi_ << parte;
    }
    // With `si`, Misure runs the two sides of its iterations in turn in
    // either order (the floor first in the odd ones, the work first in the
    // even ones) rather than the floor always first: whatever a side leaves
    // to the side after it (the pages its way back wrote, the disk's queue,
    // the caches of the code they share) falls on each side in half the
    // iterations. Off by default.
    void OrdineAlterno(bool si = true) { ordineAlterno_ = si; }
    // A message the work shows on success (answered by its default button).
    void Atteso(const QString& parte) { ammessi_ << parte; }
    // `f` runs before every run of the work and of the floor (the warm-ups
    // too), outside every time: what the last run of either side left to
    // the engine (deleted rows to collect) is not paid by the next.
    void PrimaDiOgniCorsa(std::function<void()> f) { primaDiOgniCorsa_ = std::move(f); }
    // The messages the work showed. A bench keeps no answering object of
    // its own: one made later would take the messages from these checks.
    plat::ScriptedMessages& Messaggi() { return messaggi_; }

    // A side that runs after every run of the work, in the same
    // iterations (a window's bare copy, bench/FinestraNuda.h, whose time
    // bounds the work's): given `prima`, what came before the work's own
    // timed part (the floor, run once more outside every time, then what
    // comes between two runs), to run before its own timed part, and
    // whether this run counts (false for the warm-up's). Its times are its
    // own to keep.
    using Seguito = std::function<void(const std::function<void()>& prima, bool contata)>;

    // The figure `nome`: `pavimento` (said by `floor`) and `lavoro`
    // alternated; `verifica` runs after every run of the work, outside its
    // time; `dopo`, when given, after it (Seguito). Prints the RATIO line,
    // the median of the iterations' own ratios, and returns the runs.
    // Esito: the two sides' medians (a caller composing a figure of its own
    // from them, say a ratio of medians beside it), the median of the
    // iterations' own ratios (Appaiato, the figure), and each counted
    // iteration's times in their order, for a figure composed iteration by
    // iteration (a bound's parts taken from the same iteration).
    // PavimentoConAvvio: the floor's fetch timed from just before its
    // transaction's start (LetturaConAvvio), the median of the same runs;
    // negative when the floor did not tell it at every run; ConAvvio the
    // same by iteration (-1 where not told).
    struct Esito {
        double Pavimento = 0, Lavoro = 0, PavimentoConAvvio = -1;
        double Appaiato = 0;
        std::vector<double> Pavimenti, Lavori, ConAvvio;
    };
    Esito Figura(const char* nome, double goal, const char* floor, int volte, const Misura& pavimento,
                 const Misura& lavoro, const Verifica& verifica = {}, bool riscaldamento = true, const Seguito& dopo = {})
    {
        const Esito e = Misure(nome, floor, volte, pavimento, lavoro, verifica, riscaldamento, dopo);
        Rapporto(nome, e, goal);
        return e;
    }
    // The same runs beside a floor kept for information: prints the INFO
    // line.
    Esito Informazione(const char* nome, const char* floor, int volte, const Misura& pavimento, const Misura& lavoro,
                       const Verifica& verifica = {}, bool riscaldamento = true, const Seguito& dopo = {})
    {
        const Esito e = Misure(nome, floor, volte, pavimento, lavoro, verifica, riscaldamento, dopo);
        Informazione(nome, e);
        return e;
    }
    // The runs of `pavimento` and `lavoro` alternated, as Figura runs them
    // (Esito), printing nothing but the floor's line and, on the error
    // stream, what the runs say (DettaglioCorse). Each iteration is
    // the floor (timed), the work (timed; with OrdineAlterno, before the
    // floor in every other iteration), then `dopo`: the floor once more
    // outside every time, so that `dopo`'s timed part, like the work's,
    // comes after the engine's code and the same pause between runs, never
    // hot from a run of its own just before (Seguito). The warm-up is one
    // of each, in that order.
    Esito Misure(const char* nome, const char* floor, int volte, const Misura& pavimento, const Misura& lavoro,
                 const Verifica& verifica = {}, bool riscaldamento = true, const Seguito& dopo = {})
    {
        Pavimento(nome, floor);
        // A statement that fails ends the bench as a failure of its figure.
        // `coda`, when given, takes the main thread's wait for a processor
        // over the side's call.
        auto protetto = [&](const Misura& m, const char* cosa, double* coda = nullptr) {
            Pausa();
            if (primaDiOgniCorsa_) primaDiOgniCorsa_();
            try {
                const long long prima = coda ? Risorse::RitardoInCoda() : -1;
                const double ms = m();
                const long long dopo = coda ? Risorse::RitardoInCoda() : -1;
                if (coda) *coda = prima >= 0 && dopo >= 0 ? double(dopo - prima) / 1e6 : -1.0;
                return ms;
            } catch (const std::exception& e) {
                Fallito(nome, QStringLiteral("%1 raised: %2").arg(QLatin1String(cosa), QString::fromUtf8(e.what())));
            }
        };
        auto eseguiLavoro = [&](double* coda = nullptr) {
            const size_t primo = messaggi_.shown().size();
            const double ms = protetto(lavoro, "the work", coda);
            Controlla(nome, primo, verifica);
            return ms;
        };
        // What the work's timed part comes after: the floor, then the
        // pause and the collection before every run.
        const std::function<void()> comeIlLavoro = [&] {
            protetto(pavimento, "the floor");
            Pausa();
            if (primaDiOgniCorsa_) primaDiOgniCorsa_();
        };
        if (riscaldamento) {
            eseguiLavoro();
            protetto(pavimento, "the floor");
            if (dopo) dopo(comeIlLavoro, false);
        }
        std::vector<Corsa> corse;
        std::vector<double> a, perCorsa;
        for (int i = 0; i < Volte(volte); ++i) {
            conAvvio_ = -1;
            Corsa c;
            const bool lavoroPrima = ordineAlterno_ && i % 2 == 1;
            // The iteration counted while its two timed sides run (what
            // they tell by it: PerCorsa), none around them.
            corsaContata_ = i;
            if (lavoroPrima) c.Lavoro = eseguiLavoro(&c.CodaLavoro);
            c.Pavimento = protetto(pavimento, "the floor", &c.CodaPavimento);
            const double avvio = conAvvio_;
            if (!lavoroPrima) c.Lavoro = eseguiLavoro(&c.CodaLavoro);
            corsaContata_ = -1;
            if (avvio >= 0) a.push_back(avvio);
            perCorsa.push_back(avvio >= 0 ? avvio : -1.0);
            corse.push_back(c);
            if (dopo) dopo(comeIlLavoro, true);
            if (OgniCorsa())
                Dettaglio("%s run %d: floor %.2f ms, work %.2f ms (waiting for a processor %.2f and %.2f ms)%s", nome, i + 1,
                          c.Pavimento, c.Lavoro, c.CodaPavimento, c.CodaLavoro, lavoroPrima ? ", the work first" : "");
        }
        const LetturaCorse r = LeggiCorse(corse);
        DettaglioCorse(nome, r, int(corse.size()));
        Esito e;
        e.Pavimento = r.Pavimento;
        e.Lavoro = r.Lavoro;
        e.PavimentoConAvvio = a.size() == corse.size() ? Mediana(a) : -1.0;
        e.Appaiato = r.MedianaDeiRapporti;
        for (const Corsa& c : corse) {
            e.Pavimenti.push_back(c.Pavimento);
            e.Lavori.push_back(c.Lavoro);
        }
        e.ConAvvio = std::move(perCorsa);
        return e;
    }

    // The counted iteration (from 0) whose floor or work is running now,
    // in Misure; -1 outside them (the warm-up, the floor run again before a
    // Seguito, the Seguito itself, outside Misure).
    static int CorsaContata() { return corsaContata_; }

    // What the runs of `nome` say, on the error stream: the median of the
    // runs' own ratios (the figure printed), beside the ratio of the two
    // sides' medians, each side's spread and its wait for a processor (a
    // loaded machine's share of each side's time, which the user waits for
    // too: told apart, never taken out).
    static void DettaglioCorse(const char* nome, const LetturaCorse& r, int corse)
    {
        Dettaglio("%s: %d runs, median of the runs' ratios %.2f (the figure), ratio of the medians %.2f; spread "
                  "(interquartile over median) floor %.0f %%, work %.0f %%; waiting for a processor (median of the runs, "
                  "over each side's call) floor %.2f ms, work %.2f ms",
                  nome, corse, r.MedianaDeiRapporti, r.Rapporto, 100 * r.DispersionePavimento, 100 * r.DispersioneLavoro,
                  r.CodaPavimento, r.CodaLavoro);
    }

    // Told by a floor in its run: its fetch timed from just before its
    // transaction's start to the fetch's end, beside the plain fetch it
    // returns (timed on the transaction already started). A window that
    // reads starts a transaction inside its time, and so does the least
    // work of its result: a window line's bound takes this one
    // (bench/FinestraNuda.h), its INFO line the plain fetch. Misure keeps
    // it from the runs it counts (Esito::PavimentoConAvvio).
    static void LetturaConAvvio(double ms) { conAvvio_ = ms; }

    // With WARF_BENCH_OGNI_CORSA set, every run's two times go to the error
    // stream beside the medians.
    static bool OgniCorsa()
    {
        static const bool si = qEnvironmentVariableIsSet("WARF_BENCH_OGNI_CORSA");
        return si;
    }

    // What happens between two clicks, outside every time: control back in
    // the event loop runs what waits there (the transactions that end once
    // a use is done among it).
    static void Pausa()
    {
        if (QCoreApplication::instance()) QCoreApplication::processEvents();
    }

    // The row versions a run or its undo left in `tabelle` (our constants)
    // collected outside every time, as the engine's own collection does
    // between two clicks: control back in the event loop until no
    // transaction older than a new one is active (those a use leaves end
    // there, some a moment later; two seconds at most), then each table
    // read whole. `valore` reads the first column of a statement on a
    // transaction of its own. Without it the next run's first read of a
    // changed row pays for its collection, written page by page.
    static void Raccogli(const std::function<QString(const QString&)>& valore, std::initializer_list<const char*> tabelle)
    {
        QElapsedTimer attesa;
        attesa.start();
        for (;;) {
            Pausa();
            const QStringList t = valore(QStringLiteral("SELECT MON$OLDEST_ACTIVE || ' ' || CURRENT_TRANSACTION FROM "
                                                        "MON$DATABASE"))
                                      .split(QLatin1Char(' '));
            if (t.size() != 2 || t[0].toLongLong() >= t[1].toLongLong() || attesa.elapsed() > 2000) break;
            QThread::msleep(10);
        }
        for (const char* t : tabelle) valore(QStringLiteral("SELECT COUNT(*) FROM ") + QLatin1String(t));
    }

    // Waits, outside every time, until the process has made no write for
    // 30 ms (two seconds at most): the pages an engine of this process
    // (an embedded archive) changed in collecting row versions are written
    // by its collector thread after the reads of Raccogli, one synchronous
    // write each; a run started meanwhile, writing the same pages, waits
    // for them, by as much as the run's own time on a quiet machine.
    static void AttendiScritture()
    {
        auto scritture = [] {
            QFile f(QStringLiteral("/proc/self/io"));
            if (!f.open(QIODevice::ReadOnly)) return qint64(-1);
            for (const QByteArray& l : f.readAll().split('\n'))
                if (l.startsWith("syscw:")) return l.mid(6).trimmed().toLongLong();
            return qint64(-1);
        };
        QElapsedTimer attesa;
        attesa.start();
        qint64 prima = scritture();
        for (int ferme = 0; ferme < 3 && prima >= 0 && attesa.elapsed() < 2000;) {
            QThread::msleep(10);
            const qint64 ora = scritture();
            ferme = ora == prima ? ferme + 1 : 0;
            prima = ora;
        }
    }

    // The RATIO line of figures a bench measured itself whose sides are
    // not paired by iteration (each already the median of alternated
    // runs); FAILED when the floor took no time.
    void Rapporto(const char* nome, double lavoro, double pavimento, double goal)
    {
        if (!(pavimento > 0)) Fallito(nome, QStringLiteral("the floor took no measurable time"));
        std::printf("RATIO %s %.2f goal %g\n", nome, lavoro / pavimento, goal);
        std::fflush(stdout);
        std::fprintf(stderr, "  %s: work %.2f ms, floor %.2f ms\n", nome, lavoro, pavimento);
    }
    // The INFO line of figures a bench measured itself, not paired by
    // iteration.
    void Informazione(const char* nome, double lavoro, double pavimento)
    {
        if (!(pavimento > 0)) Fallito(nome, QStringLiteral("the floor took no measurable time"));
        std::printf("INFO %s %.2f\n", nome, lavoro / pavimento);
        std::fflush(stdout);
        std::fprintf(stderr, "  %s: work %.2f ms, floor %.2f ms\n", nome, lavoro, pavimento);
    }
    // The RATIO line of sides a bench measured in the same iterations,
    // `lavoro[i]` beside `pavimento[i]`: the median of the iterations' own
    // ratios, the ratio of the two medians beside it on the error stream
    // (for a floor made of parts, a bound, `delleMediane`, when given, is
    // the bound made of the parts' medians: the ratio of the work's median
    // to it). FAILED when the floor took no time or the sides hold a
    // different number of runs (they are not paired).
    void Rapporto(const char* nome, const std::vector<double>& lavoro, const std::vector<double>& pavimento, double goal,
                  double delleMediane = -1)
    {
        const double r = Appaiati(nome, lavoro, pavimento);
        std::printf("RATIO %s %.2f goal %g\n", nome, r, goal);
        std::fflush(stdout);
        DettaglioAppaiati(nome, lavoro, pavimento, delleMediane);
    }
    // The INFO line of sides measured in the same iterations, as above.
    void Informazione(const char* nome, const std::vector<double>& lavoro, const std::vector<double>& pavimento,
                      double delleMediane = -1)
    {
        const double r = Appaiati(nome, lavoro, pavimento);
        std::printf("INFO %s %.2f\n", nome, r);
        std::fflush(stdout);
        DettaglioAppaiati(nome, lavoro, pavimento, delleMediane);
    }
    // The lines of the runs of Misure.
    void Rapporto(const char* nome, const Esito& e, double goal) { Rapporto(nome, e.Lavori, e.Pavimenti, goal); }
    void Informazione(const char* nome, const Esito& e) { Informazione(nome, e.Lavori, e.Pavimenti); }
    // The RATIO line of a ratio a bench composed itself.
    void Rapporto(const char* nome, double rapporto, double goal)
    {
        if (!(rapporto > 0) || rapporto != rapporto) Fallito(nome, QStringLiteral("no ratio was measured"));
        std::printf("RATIO %s %.2f goal %g\n", nome, rapporto, goal);
        std::fflush(stdout);
    }
    // The line that says the floor of `nome`.
    void Pavimento(const char* nome, const char* floor) { std::fprintf(stderr, "floor %s: %s\n", nome, floor); }

    // Ends the bench: the work `nome` (or the program) did not complete.
    [[noreturn]] void Fallito(const char* nome, const QString& motivo)
    {
        QString riga = motivo.simplified();
        std::printf("FAILED %s %s\n", nome ? nome : programma_, qPrintable(riga));
        std::fflush(stdout);
        std::fflush(stderr);
        CartellaModelli::Rimuovi();
        // Straight out: windows, transactions and attachments of a run cut
        // short are left to the system rather than closed in a state the
        // work did not expect.
        std::_Exit(1);
    }
    [[noreturn]] void Fallito(const QString& motivo) { Fallito(programma_, motivo); }
    // Fails `nome` unless `condizione` holds.
    void Richiedi(const char* nome, bool condizione, const QString& motivo)
    {
        if (!condizione) Fallito(nome, motivo);
    }
    // Fails `nome` when a message shown from the `primo`-th on is neither
    // answered nor expected, or when `verifica` finds work left undone.
    void Controlla(const char* nome, size_t primo, const Verifica& verifica = {})
    {
        const auto& shown = messaggi_.shown();
        for (size_t i = primo; i < shown.size(); ++i) {
            const bool ammesso = std::any_of(ammessi_.begin(), ammessi_.end(),
                                             [&](const QString& p) { return shown[i].text.contains(p); });
            if (!ammesso) Fallito(nome, QStringLiteral("message not answered: ") + shown[i].text);
        }
        if (verifica) {
            const QString mancante = verifica();
            if (!mancante.isEmpty()) Fallito(nome, mancante);
        }
    }
    // A phase or a size, on the error stream.
    static void Dettaglio(const char* formato, ...)
    {
        va_list args;
        va_start(args, formato);
        std::fputs("  ", stderr);
        std::vfprintf(stderr, formato, args);
        std::fputc('\n', stderr);
        va_end(args);
    }

private:
    double Appaiati(const char* nome, const std::vector<double>& lavoro, const std::vector<double>& pavimento)
    {
        if (lavoro.empty() || lavoro.size() != pavimento.size())
            Fallito(nome, QStringLiteral("the work's %1 runs are not paired with the floor's %2")
                              .arg(lavoro.size())
                              .arg(pavimento.size()));
        if (!(Mediana(pavimento) > 0)) Fallito(nome, QStringLiteral("the floor took no measurable time"));
        const double r = MedianaAppaiata(lavoro, pavimento);
        if (!(r > 0)) Fallito(nome, QStringLiteral("no ratio was measured"));
        return r;
    }
    static void DettaglioAppaiati(const char* nome, const std::vector<double>& lavoro, const std::vector<double>& pavimento,
                                  double delleMediane)
    {
        const double l = Mediana(lavoro), p = delleMediane >= 0 ? delleMediane : Mediana(pavimento);
        std::fprintf(stderr,
                     "  %s: median of the %d runs' ratios %.2f (the figure); work %.2f ms, floor %.2f ms (%s), "
                     "ratio of the medians %.2f\n",
                     nome, int(lavoro.size()), MedianaAppaiata(lavoro, pavimento), l, p,
                     delleMediane >= 0 ? "the bound of its parts' medians" : "medians", p > 0 ? l / p : 0.0);
    }
    static int Fermato(const int motivo, const int, void*)
    {
        if (motivo == fb_shutrsn_signal && corrente_)
            corrente_->Fallito(QStringLiteral("stopped by a signal (SIGTERM or SIGINT) before its end; nothing failed, "
                                              "nothing was measured to the end"));
        return 0;
    }
    static inline Banco* corrente_ = nullptr;
    static inline double conAvvio_ = -1;   // LetturaConAvvio's, for the floor's run under way
    static inline int corsaContata_ = -1;  // CorsaContata's
    const char* programma_;
    std::function<void()> primaDiOgniCorsa_;
    bool ordineAlterno_ = false;
    plat::ScriptedMessages messaggi_;
    QStringList ammessi_;
};

// A part of a side's time, or a side of a figure, that a bench times
// itself inside the runs of Misure (a paint after a fetch, the writes
// alone): kept by the counted iteration it was told in (Banco::
// CorsaContata), nothing from the warm-up or from the untimed runs, so that
// it pairs with that iteration's times in Banco::Esito. Where two values
// are told in one iteration, the last is kept.
class PerCorsa {
public:
    void Segna(double ms)
    {
        const int i = Banco::CorsaContata();
        if (i < 0) return;
        if (v_.size() <= size_t(i)) v_.resize(size_t(i) + 1, -1.0);
        v_[size_t(i)] = ms;
    }
    // By iteration, -1 where none was told.
    const std::vector<double>& Valori() const { return v_; }
    double Mediana() const { return banco::Mediana(v_); }
    void Svuota() { v_.clear(); }

private:
    std::vector<double> v_;
};

// `a[i] + b[i]`, by iteration: a figure's bound made of parts taken in the
// same iterations (empty when they hold a different number of runs).
inline std::vector<double> Somma(const std::vector<double>& a, const std::vector<double>& b)
{
    std::vector<double> s;
    if (a.size() != b.size()) return s;
    for (size_t i = 0; i < a.size(); ++i) s.push_back(a[i] + b[i]);
    return s;
}

} // namespace banco
