#pragma once
// What a timed region spent beside its instructions: its wall time and the
// calling thread's processor time (the rest is waiting: a synchronous
// write, a lock, the processor taken by others), the process's page
// faults, its context switches (a voluntary one is a wait) and its write
// calls, from getrusage and /proc/self/io. A bench reads them at the start and the end
// of a region and tells the difference, so that a time two sides of equal
// instructions do not share can be named.
#include <QByteArray>
#include <QFile>
#include <sys/resource.h>
#include <time.h>

#include "bench/Banco.h"

namespace banco {

struct Risorse {
    long Faults = 0, Volontari = 0, Involontari = 0;
    qint64 Scritture = 0;
    // The calling thread's processor time and the wall clock, microseconds.
    qint64 Processore = 0, Orologio = 0;

    static Risorse Ora()
    {
        Risorse c;
        rusage r{};
        getrusage(RUSAGE_SELF, &r);
        c.Faults = r.ru_minflt + r.ru_majflt;
        c.Volontari = r.ru_nvcsw;
        c.Involontari = r.ru_nivcsw;
        timespec t{};
        clock_gettime(CLOCK_THREAD_CPUTIME_ID, &t);
        c.Processore = qint64(t.tv_sec) * 1000000 + t.tv_nsec / 1000;
        clock_gettime(CLOCK_MONOTONIC, &t);
        c.Orologio = qint64(t.tv_sec) * 1000000 + t.tv_nsec / 1000;
        QFile f(QStringLiteral("/proc/self/io"));
        if (f.open(QIODevice::ReadOnly))
            for (const QByteArray& l : f.readAll().split('\n'))
                if (l.startsWith("syscw:")) c.Scritture = l.mid(6).trimmed().toLongLong();
        return c;
    }
    // The line of region `nome` from `inizio` to now, with the engine's
    // page writes of the region when known (negative: not read).
    static void Dettaglio(const char* nome, const Risorse& inizio, qint64 pagine = -1)
    {
        const Risorse c = Ora();
        Banco::Dettaglio("%s: %.2f ms, of which the thread's processor %.2f ms; page faults %ld, context switches %ld "
                         "voluntary %ld involuntary, write calls %lld, engine page writes %lld",
                         nome, double(c.Orologio - inizio.Orologio) / 1000, double(c.Processore - inizio.Processore) / 1000,
                         c.Faults - inizio.Faults, c.Volontari - inizio.Volontari, c.Involontari - inizio.Involontari,
                         c.Scritture - inizio.Scritture, pagine);
    }
};

} // namespace banco
