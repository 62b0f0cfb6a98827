#pragma once
// What some work left in an archive, read from the engine's own
// database-level statistics before and after it: the attachments made, the
// transactions started and, per table, the rows inserted, updated and
// deleted. The archive stays attached through the work (the bench's own
// connection), so the engine keeps one set of statistics for all the
// attachments the work opens and closes.
#include <QCryptographicHash>
#include <QDateTime>
#include <QElapsedTimer>
#include <QString>
#include <QStringList>
#include <QVariant>
#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <initializer_list>
#include <map>
#include <memory>
#include <tuple>
#include <vector>

#include "bench/Banco.h"
#include "platform/db/Database.h"
#include "platform/db/Statement.h"

namespace banco {

struct RigheScritte {
    qint64 Inserite = 0, Aggiornate = 0, Cancellate = 0;
    bool vuote() const { return Inserite == 0 && Aggiornate == 0 && Cancellate == 0; }
};

struct Impronta {
    qint64 Attacchi = 0, Transazioni = 0;
    // The database's page reads, writes and fetches (every attachment's,
    // the engine's collector's too, and this reading's own few).
    qint64 PagineLette = 0, PagineScritte = 0, PagineAccedute = 0;
    std::map<QString, RigheScritte> Tabelle;   // user tables only
};

// The archive's figures now, each read on a transaction of its own (the
// engine's monitoring snapshot is taken once per transaction).
inline Impronta LeggiImpronta(plat::Database& db)
{
    Impronta i;
    {
        // Attachment numbers are given in sequence: a new one's tells how
        // many were made before it.
        plat::Database nuovo;
        nuovo.databaseName = db.databaseName;
        nuovo.params = db.params;
        nuovo.connect();
        plat::Transaction tr(&nuovo);
        tr.start();
        plat::Statement s(&nuovo, &tr);
        s.setSql(QStringLiteral("SELECT CURRENT_CONNECTION FROM RDB$DATABASE"));
        s.execQuery();
        i.Attacchi = s.field(0).asInt64();
        s.close();
        tr.rollback();
        nuovo.disconnect();
    }
    plat::Transaction tr(&db);
    tr.params = {QStringLiteral("read"), QStringLiteral("read_committed"), QStringLiteral("rec_version")};
    tr.start();
    plat::Statement s(&db, &tr);
    s.setSql(QStringLiteral("SELECT MON$NEXT_TRANSACTION FROM MON$DATABASE"));
    s.execQuery();
    i.Transazioni = s.field(0).asInt64();
    s.close();
    s.setSql(QStringLiteral("SELECT MON$PAGE_READS, MON$PAGE_WRITES, MON$PAGE_FETCHES FROM MON$IO_STATS WHERE "
                            "MON$STAT_GROUP = 0"));
    s.execQuery();
    if (!s.eof()) {
        i.PagineLette = s.field(0).asInt64();
        i.PagineScritte = s.field(1).asInt64();
        i.PagineAccedute = s.field(2).asInt64();
    }
    s.close();
    s.setSql(QStringLiteral("SELECT TRIM(T.MON$TABLE_NAME), R.MON$RECORD_INSERTS, R.MON$RECORD_UPDATES, "
                            "R.MON$RECORD_DELETES FROM MON$TABLE_STATS T JOIN MON$RECORD_STATS R ON "
                            "R.MON$STAT_ID = T.MON$RECORD_STAT_ID WHERE T.MON$STAT_GROUP = 0 AND "
                            "T.MON$TABLE_NAME NOT STARTING WITH 'RDB$' AND T.MON$TABLE_NAME NOT STARTING WITH "
                            "'MON$'"));
    for (s.execQuery(); !s.eof(); s.next())
        i.Tabelle[s.field(0).asString()] = {s.field(1).asInt64(), s.field(2).asInt64(), s.field(3).asInt64()};
    tr.rollback();
    return i;
}

// The first column of the first row of `sql`, in its own transaction.
inline QString PrimoValore(plat::Database& db, const QString& sql)
{
    plat::Transaction tr(&db);
    tr.start();
    plat::Statement st(&db, &tr);
    st.setSql(sql);
    st.execQuery();
    const QString v = st.eof() ? QString() : st.field(0).asString();
    st.close();
    tr.commit();
    return v;
}

// Banco::Raccogli on `db`: each reading on a transaction of its own.
inline void Raccogli(plat::Database& db, std::initializer_list<const char*> tabelle)
{
    Banco::Raccogli([&db](const QString& sql) { return PrimoValore(db, sql); }, tabelle);
}

// The database's pages read, written and fetched so far (every
// attachment's, the engine's collector's too), on a transaction of its own.
struct Pagine {
    qint64 Lette = 0, Scritte = 0, Accedute = 0;
};
inline Pagine LeggiPagine(plat::Database& db)
{
    plat::Transaction tr(&db);
    tr.params = {QStringLiteral("read"), QStringLiteral("read_committed"), QStringLiteral("rec_version")};
    tr.start();
    plat::Statement s(&db, &tr);
    s.setSql(QStringLiteral("SELECT MON$PAGE_READS, MON$PAGE_WRITES, MON$PAGE_FETCHES FROM MON$IO_STATS WHERE "
                            "MON$STAT_GROUP = 0"));
    s.execQuery();
    Pagine p;
    if (!s.eof()) p = {s.field(0).asInt64(), s.field(1).asInt64(), s.field(2).asInt64()};
    s.close();
    tr.rollback();
    return p;
}

// What the engine did with row versions for one attachment (`db`'s own)
// and, beside it, for the whole database (every attachment's and the
// engine's collector thread's), each read on a transaction of its own: a
// run that reads rows still holding versions nobody needs collects them in
// its own thread (backouts, purges, expunges), one that meets versions it
// must step over reads them (back-version and fragment reads); beside them
// the rows read, updated, and the pages fetched and marked.
struct Versioni {
    enum { Sequenziali, Indice, Aggiornate, Backout, Purge, Expunge, Indietro, Frammenti, Accessi, Segnate, N };
    qint64 Attacco[N] = {}, Database[N] = {};

    static Versioni Leggi(plat::Database& db)
    {
        Versioni v;
        plat::Transaction tr(&db);
        tr.params = {QStringLiteral("read"), QStringLiteral("read_committed"), QStringLiteral("rec_version")};
        tr.start();
        plat::Statement s(&db, &tr);
        auto leggi = [&](const QString& da, const QString& dove, qint64* in) {
            s.setSql(QStringLiteral("SELECT R.MON$RECORD_SEQ_READS, R.MON$RECORD_IDX_READS, R.MON$RECORD_UPDATES, "
                                    "R.MON$RECORD_BACKOUTS, R.MON$RECORD_PURGES, R.MON$RECORD_EXPUNGES, "
                                    "R.MON$BACKVERSION_READS, R.MON$FRAGMENT_READS, I.MON$PAGE_FETCHES, I.MON$PAGE_MARKS "
                                    "FROM ") +
                     da +
                     QStringLiteral(" JOIN MON$RECORD_STATS R ON R.MON$STAT_ID = A.MON$STAT_ID JOIN MON$IO_STATS I ON "
                                    "I.MON$STAT_ID = A.MON$STAT_ID") +
                     dove);
            s.execQuery();
            if (!s.eof())
                for (int k = 0; k < N; ++k) in[k] = s.field(k).asInt64();
            s.close();
        };
        leggi(QStringLiteral("MON$ATTACHMENTS A"), QStringLiteral(" WHERE A.MON$ATTACHMENT_ID = CURRENT_CONNECTION"), v.Attacco);
        leggi(QStringLiteral("MON$DATABASE A"), QString(), v.Database);
        tr.rollback();
        return v;
    }
};

// With WARF_BENCH_RISORSE, what one timed run did with row versions
// (Versioni), said on the error stream: Inizio right before the clock
// starts, Fine right after it stops, each reading outside the time.
class VersioniCorsa {
public:
    explicit VersioniCorsa(plat::Database& db) : db_(db) {}
    void Inizio()
    {
        if (Risorse::Attive()) prima_ = Versioni::Leggi(db_);
    }
    void Fine(const char* lato)
    {
        if (!Risorse::Attive()) return;
        const Versioni dopo = Versioni::Leggi(db_);
        auto riga = [](const qint64* d, const qint64* p) {
            QString t;
            const char* nomi[Versioni::N] = {"seq", "idx", "upd", "backout", "purge", "expunge", "backver", "fragm", "fetch", "mark"};
            for (int k = 0; k < Versioni::N; ++k)
                t += QStringLiteral("%1%2 %3").arg(k ? QStringLiteral(" ") : QString(), QLatin1String(nomi[k])).arg(d[k] - p[k]);
            return t;
        };
        Banco::Dettaglio("versioni %s: attacco %s; database %s", lato, qPrintable(riga(dopo.Attacco, prima_.Attacco)),
                         qPrintable(riga(dopo.Database, prima_.Database)));
    }

private:
    plat::Database& db_;
    Versioni prima_;
};

// With WARF_BENCH_OGNI_CORSA, the pages one timed run read, wrote and
// fetched, said on the error stream beside the runs' times: made right
// before the clock starts, Fine right after it stops, each reading outside
// the time (the collector's writes of the run's pages may fall in the next).
class PagineCorsa {
public:
    PagineCorsa(plat::Database& db, const char* cosa) : db_(db), cosa_(cosa)
    {
        if (Banco::OgniCorsa()) prima_ = LeggiPagine(db_);
    }
    void Fine()
    {
        if (!Banco::OgniCorsa() || finita_) return;
        finita_ = true;
        const Pagine dopo = LeggiPagine(db_);
        Banco::Dettaglio("%s: pages read %lld, written %lld, fetched %lld", cosa_,
                         static_cast<long long>(dopo.Lette - prima_.Lette), static_cast<long long>(dopo.Scritte - prima_.Scritte),
                         static_cast<long long>(dopo.Accedute - prima_.Accedute));
    }

private:
    plat::Database& db_;
    const char* cosa_;
    Pagine prima_;
    bool finita_ = false;
};

// Before a run of either side of a figure whose runs write `tabelle`
// (Banco::PrimaDiOgniCorsa), outside every time: the row versions the runs
// before left there collected (Raccogli) and the pages the collection
// changed written (Banco::AttendiScritture), pass after pass until one
// collects nothing, in any attachment or the engine's collector, and its
// writes stop within the harness's wait (a minute at most): what a pass
// leaves, the next run of either side pays. With WARF_BENCH_RISORSE each
// pass says on the error stream what it collected (backouts, purges and
// expunges: the whole database's, and this attachment's own), the pages
// marked and written meanwhile, its two waits, the oldest transaction
// then active, the archive's pages and the process's resident memory.
inline void Riposo(plat::Database& db, std::initializer_list<const char*> tabelle)
{
    const auto leggi = [&](const QString& sql) { return PrimoValore(db, sql); };
    const auto residente = [] {
        long long kib = -1;
        if (FILE* f = std::fopen("/proc/self/status", "r")) {
            char riga[128];
            while (std::fgets(riga, sizeof riga, f))
                if (!std::strncmp(riga, "VmRSS:", 6)) kib = std::atoll(riga + 6);
            std::fclose(f);
        }
        return kib;
    };
    QElapsedTimer tutto;
    tutto.start();
    for (int passo = 1;; ++passo) {
        const Versioni v0 = Versioni::Leggi(db);
        const Pagine p0 = LeggiPagine(db);
        QElapsedTimer t;
        t.start();
        Banco::Raccogli(leggi, tabelle);
        const qint64 raccolta = t.elapsed();
        Banco::AttendiScritture();
        const qint64 attesa = t.elapsed() - raccolta;
        const Versioni v1 = Versioni::Leggi(db);
        const Pagine p1 = LeggiPagine(db);
        const auto d = [](const qint64* dopo, const qint64* prima, std::initializer_list<int> k) {
            long long n = 0;
            for (int i : k) n += dopo[i] - prima[i];
            return n;
        };
        const long long raccolte = d(v1.Database, v0.Database, {Versioni::Backout, Versioni::Purge, Versioni::Expunge});
        if (Risorse::Attive())
            Banco::Dettaglio(
                "riposo pass %d: collected %lld (backouts %lld, purges %lld, expunges %lld; this attachment %lld), pages "
                "marked %lld, written %lld; collection %lld ms, writes waited %lld ms; oldest active %s; archive of %s "
                "pages; resident %lld MiB",
                passo, raccolte, d(v1.Database, v0.Database, {Versioni::Backout}),
                d(v1.Database, v0.Database, {Versioni::Purge}), d(v1.Database, v0.Database, {Versioni::Expunge}),
                d(v1.Attacco, v0.Attacco, {Versioni::Backout, Versioni::Purge, Versioni::Expunge}),
                d(v1.Database, v0.Database, {Versioni::Segnate}), static_cast<long long>(p1.Scritte - p0.Scritte),
                static_cast<long long>(raccolta), static_cast<long long>(attesa),
                qPrintable(leggi(QStringLiteral(
                    "SELECT COALESCE((SELECT FIRST 1 'transaction ' || T.MON$TRANSACTION_ID || ' of attachment ' || "
                    "T.MON$ATTACHMENT_ID || IIF(T.MON$ATTACHMENT_ID = CURRENT_CONNECTION, ' (this one)', '') || "
                    "', isolation ' || T.MON$ISOLATION_MODE || IIF(T.MON$READ_ONLY = 1, ' read only', '') FROM "
                    "MON$TRANSACTIONS T WHERE T.MON$TRANSACTION_ID = D.MON$OLDEST_ACTIVE), 'none') || ' (next ' || "
                    "D.MON$NEXT_TRANSACTION || ')' FROM MON$DATABASE D"))),
                qPrintable(leggi(QStringLiteral("SELECT MON$PAGES FROM MON$DATABASE"))), residente() / 1024);
        if (raccolte == 0 && attesa < 1900) return;
        if (tutto.elapsed() > 60000) {
            Banco::Dettaglio("riposo: still collecting after %d passes and %lld ms; the run starts all the same", passo,
                             static_cast<long long>(tutto.elapsed()));
            return;
        }
    }
}

// What happened between `prima` and `dopo`, without this reading's own
// transaction; tables nobody wrote are left out.
inline Impronta Differenza(const Impronta& dopo, const Impronta& prima)
{
    Impronta d;
    d.Attacchi = dopo.Attacchi - prima.Attacchi - 1;
    d.Transazioni = dopo.Transazioni - prima.Transazioni - 2;
    d.PagineLette = dopo.PagineLette - prima.PagineLette;
    d.PagineScritte = dopo.PagineScritte - prima.PagineScritte;
    d.PagineAccedute = dopo.PagineAccedute - prima.PagineAccedute;
    for (const auto& [tabella, r] : dopo.Tabelle) {
        const auto p = prima.Tabelle.find(tabella);
        const RigheScritte z = p == prima.Tabelle.end() ? RigheScritte{} : p->second;
        const RigheScritte w{r.Inserite - z.Inserite, r.Aggiornate - z.Aggiornate, r.Cancellate - z.Cancellate};
        if (!w.vuote()) d.Tabelle[tabella] = w;
    }
    return d;
}

// A digest of the rows a run wrote (inserted or updated by transactions
// from `dalla` on) in the tables of `misurata`, timestamps left out: the
// same digest before and after a change of the work shows that it writes
// the same rows. Rows are compared as sorted texts, so the order the
// engine keeps them in does not count.
inline QString SommaScritture(plat::Database& db, const Impronta& misurata, qint64 dalla)
{
    QCryptographicHash h(QCryptographicHash::Sha1);
    plat::Transaction tr(&db);
    tr.start();
    for (const auto& [t, r] : misurata.Tabelle) {
        plat::Statement s(&db, &tr);
        s.setSql(QStringLiteral("SELECT * FROM %1 WHERE RDB$RECORD_VERSION >= %2").arg(t).arg(dalla));
        QStringList righe;
        for (s.execQuery(); !s.eof(); s.next()) {
            QStringList campi;
            for (int i = 0; i < s.fieldCount(); ++i) {
                const QVariant v = s.field(i).v;
                const bool tempo = v.typeId() == QMetaType::QDateTime || v.typeId() == QMetaType::QTime;
                campi << (tempo ? QStringLiteral("<ora>") : v.isNull() ? QStringLiteral("<null>") : v.toString());
            }
            righe << campi.join(QLatin1Char('|'));
        }
        righe.sort();
        h.addData(t.toUtf8());
        h.addData(righe.join(QLatin1Char('\n')).toUtf8());
    }
    tr.rollback();
    return QString::fromLatin1(h.result().toHex().left(16));
}

// The least work a chain's result needs as the robot is made to do it:
// the attachments it opens (each archive attached and detached as many
// times), then the rows it writes in every table (as counted by Impronta)
// written by prepared statements, committed in as many transactions as the
// chain must commit. Each commit carries the tables a plan gives it, in
// order (a table's inserts, updates and deletions may go to different
// commits, and a kind of write be shared among commits that each name how
// many rows they carry); a write the chain made that no commit names, or
// that two commits name without their shares, fails the preparation. A row
// is inserted as a copy of the table's last row, read when the floor is
// made (right after the measured run: one the chain wrote), each unique key
// told apart by one column, so that a copied row keeps the document it
// belongs to; an update sets a column to itself, and a deletion removes, a
// copy inserted and committed before the time; the floor's own rows are
// removed after its time, by their record version. On the caller's
// attachment its statements are prepared at the first run and kept across
// runs, as a work keeps its own.
class PavimentoCatena {
public:
    struct Archivio {
        plat::Database* Db;     // kept attached by the bench
        qint64 Attacchi;        // the chain's attachments of the same file
    };
    PavimentoCatena(plat::Database& scritture, const Impronta& misurata, std::vector<QStringList> commit,
                    std::vector<Archivio> archivi)
        : db_(scritture), misurata_(misurata), commit_(std::move(commit)), archivi_(std::move(archivi))
    {
        modelli();
    }
    // The same, each commit made on the attachment the chain makes it on:
    // `attacchi[c]` numbers, from 0, the written archive's attachments as
    // the chain opens them (-1 the bench's own, the caller's context). Each
    // attachment is opened when the run starts and kept to its end, and
    // prepares each of its statements once, as a fresh attachment must: a
    // statement's first preparation on an attachment reads the metadata of
    // its table for it.
    PavimentoCatena(plat::Database& scritture, const Impronta& misurata, std::vector<QStringList> commit,
                    std::vector<Archivio> archivi, std::vector<int> attacchi)
        : PavimentoCatena(scritture, misurata, std::move(commit), std::move(archivi))
    {
        attacchiCommit_ = std::move(attacchi);
    }

    // What the plan misses, empty when every row written has its commits:
    // one commit naming all of a table's writes of a kind, or several each
    // naming how many of them it carries, together all of them.
    QString Controlla() const
    {
        for (const auto& [t, r] : misurata_.Tabelle)
            for (const auto& [op, n] : {std::pair{'I', r.Inserite}, std::pair{'U', r.Aggiornate}, std::pair{'D', r.Cancellate}}) {
                if (n == 0) continue;
                qint64 volte = 0, contate = 0, righe = 0;
                for (const QStringList& l : commit_)
                    for (const QString& e : l) {
                        const Voce v = voce(e);
                        if (v.Nome != t || !v.Operazioni.contains(QLatin1Char(op))) continue;
                        ++volte;
                        if (v.Righe >= 0) {
                            ++contate;
                            righe += v.Righe;
                        }
                    }
                if (volte == 0) return QStringLiteral("the chain wrote %1 (%2), which no commit of the floor names").arg(t).arg(QLatin1Char(op));
                // Named twice without its share, the writes would be made twice.
                if (volte > 1 && contate < volte)
                    return QStringLiteral("%1 (%2) is named by %3 commits of the floor").arg(t).arg(QLatin1Char(op)).arg(volte);
                if (contate > 0 && righe != n)
                    return QStringLiteral("%1 (%2): the floor's commits carry %3 rows of the %4 written").arg(t).arg(QLatin1Char(op)).arg(righe).arg(n);
            }
        return {};
    }

    // The plan in one line: commits with their tables and counts.
    QString Descrizione() const
    {
        QStringList c;
        for (size_t k = 0; k < commit_.size(); ++k) {
            const QStringList& l = commit_[k];
            QStringList t;
            for (const QString& e : l) {
                const Voce v = voce(e);
                const auto r = misurata_.Tabelle.find(v.Nome);
                if (r == misurata_.Tabelle.end()) continue;
                QStringList x;
                for (const auto& [op, segno, n] : {std::tuple{'I', '+', r->second.Inserite}, std::tuple{'U', '~', r->second.Aggiornate},
                                                   std::tuple{'D', '-', r->second.Cancellate}})
                    if (v.Operazioni.contains(QLatin1Char(op)) && n)
                        x << QLatin1Char(segno) + QString::number(v.Quante(n)) + (v.Ancora && op == 'U' ? QStringLiteral(" again") : QString());
                if (!x.isEmpty()) t << v.Nome + QLatin1Char(' ') + x.join(QLatin1Char(' '));
            }
            const QString sul = k < attacchiCommit_.size() ? QStringLiteral("@%1 ").arg(attacchiCommit_[k]) : QString();
            c << sul + t.join(QStringLiteral(", "));
        }
        QStringList a;
        for (const Archivio& x : archivi_) a << QStringLiteral("%1 x %2").arg(x.Attacchi).arg(x.Db->databaseName.section(QLatin1Char('/'), -1));
        const QString attacchi = a.isEmpty() ? QString()
                                 : QString::fromLatin1(attacchiCommit_.empty() ? "attach and detach %1; "
                                                                            : "attach %1 (those of the written archive kept to the end); ")
                                       .arg(a.join(QStringLiteral(", ")));
        const QString sugli = attacchiCommit_.empty()
                                  ? QStringLiteral(" on the caller's attachment, each statement prepared once and kept "
                                                   "across runs")
                                  : QStringLiteral(" each on the attachment the chain makes it on (@n, -1 the caller's), "
                                                   "each statement prepared once per attachment");
        return QStringLiteral("%1%2 commits of rows inserted (+), updated (~), deleted (-) by prepared statements%4: [%3]")
            .arg(attacchi)
            .arg(commit_.size())
            .arg(c.join(QStringLiteral("] [")), sugli);
    }

    // The milliseconds of the last run's attachments.
    double Attacchi = 0;

    // One run: its milliseconds.
    double Esegui()
    {
        prepara();
        if (!attacchiCommit_.empty()) return eseguiSugliAttacchi();
        std::vector<std::unique_ptr<plat::Transaction>> tr;
        QElapsedTimer t;
        t.start();
        // Counted as a region of its own (its few reads of the transaction
        // numbers in it), for the floor's instruction count.
        BANCO_CONTA_INIZIO();
        for (const Archivio& x : archivi_)
            for (qint64 i = 0; i < x.Attacchi; ++i) {
                plat::Database d;
                d.databaseName = x.Db->databaseName;
                d.params = x.Db->params;
                d.connect();
                d.disconnect();
            }
        Attacchi = double(t.nsecsElapsed()) / 1e6;
        // The transactions are started inside the time, as the job starts
        // its own (each start writes the database's header page); their
        // numbers, which the clean-up finds the rows by, are read outside it.
        for (size_t i = 0; i < commit_.size(); ++i) {
            tr.push_back(std::make_unique<plat::Transaction>(&db_));
            // Read committed: the document lock's check then reads the lock
            // row in the writer's own transaction, its cheapest path.
            tr.back()->params = {QStringLiteral("read_committed"), QStringLiteral("rec_version")};
            tr.back()->start();
        }
        double ms = double(t.nsecsElapsed()) / 1e6;
        QStringList numeri;
        for (const auto& x : tr) {
            plat::Statement s(&db_, x.get());
            s.setSql(QStringLiteral("SELECT CURRENT_TRANSACTION FROM RDB$DATABASE"));
            s.execQuery();
            numeri << s.field(0).asString();
        }
        t.restart();
        Scrittura w;
        for (size_t c = 0; c < commit_.size(); ++c) {
            scrivi(c, db_, *tr[c], w, &tenute_);
            tr[c]->commit();
        }
        ms += double(t.nsecsElapsed()) / 1e6;
        BANCO_CONTA_FINE("-pavimento-catena");
        pulisci(QStringLiteral("IN (%1)").arg(numeri.join(QLatin1Char(','))));
        return ms;
    }

private:
    // Where a run is: the copies numbered so far, and the copies to update
    // and to delete already used by earlier commits, by table.
    struct Scrittura {
        qint64 chiave = 0;
        std::map<QString, std::pair<size_t, size_t>> usate;
        // The copies the table's last update took, from and to.
        std::map<QString, std::pair<size_t, size_t>> ultime;
    };
    // The statements an attachment keeps through a run, by text.
    using Istruzioni = std::map<QString, std::unique_ptr<plat::Statement>>;

    // The writes of commit `c` in `tr` on `db`, not committed; with
    // `kept`, each statement is prepared once on the attachment and kept.
    void scrivi(size_t c, plat::Database& db, plat::Transaction& tr, Scrittura& w, Istruzioni* kept)
    {
        qint64& chiave = w.chiave;
        auto& usate = w.usate;
        auto& ultime = w.ultime;
        std::unique_ptr<plat::Statement> propria;
        auto istruzione = [&](const QString& sql) -> plat::Statement& {
            std::unique_ptr<plat::Statement>& st = kept ? (*kept)[sql] : propria;
            if (!st || !kept) {
                st = std::make_unique<plat::Statement>(&db, &tr);
                st->setSql(sql);
            }
            st->setTransaction(&tr);
            st->prepare();
            return *st;
        };
        {
            for (const QString& e : commit_[c]) {
                const Voce v = voce(e);
                const QString& n = v.Nome;
                const QString& ops = v.Operazioni;
                const auto r = misurata_.Tabelle.find(n);
                if (r == misurata_.Tabelle.end()) continue;
                Tabella& tab = tabelle_[n];
                if (r->second.Inserite > 0 && ops.contains(QLatin1Char('I'))) {
                    plat::Statement& ins = istruzione(tab.Inserisci);
                    for (qint64 i = 0; i < v.Quante(r->second.Inserite); ++i) {
                        ++chiave;
                        for (int k = 0; k < int(tab.Modello.size()); ++k) ins.setParamAt(k, valore(tab, k, chiave));
                        ins.execute();
                    }
                }
                for (const auto& [sql, chiavi, op, prima] : {std::tuple{tab.Aggiorna, &tab.DaAggiornare, 'U', &usate[n].first},
                                                              std::tuple{tab.Cancella, &tab.DaCancellare, 'D', &usate[n].second}}) {
                    if (chiavi->empty() || !ops.contains(QLatin1Char(op))) continue;
                    plat::Statement& st = istruzione(sql);
                    const size_t quante = size_t(v.Quante(qint64(chiavi->size())));
                    // Again: the rows the last update before this one took.
                    const bool ancora = v.Ancora && op == 'U';
                    const size_t da = ancora ? ultime[n].first : *prima;
                    const size_t fine = std::min(chiavi->size(), da + quante);
                    for (size_t k = da; k < fine; ++k) {
                        st.setParamAt(0, (*chiavi)[k]);
                        st.execute();
                    }
                    if (op == 'U') ultime[n] = {da, fine};
                    if (!ancora) *prima = fine;
                }
            }
        }
    }

    // One run with each commit on its attachment (attacchiCommit_).
    double eseguiSugliAttacchi()
    {
        // The floor's transactions are those after this one.
        const QString prima = [&] {
            plat::Transaction tr(&db_);
            tr.start();
            plat::Statement s(&db_, &tr);
            s.setSql(QStringLiteral("SELECT CURRENT_TRANSACTION FROM RDB$DATABASE"));
            s.execQuery();
            const QString n = s.field(0).asString();
            s.close();
            tr.commit();
            return n;
        }();
        QElapsedTimer t;
        t.start();
        double attacchi = 0;
        auto nuovo = [&](const plat::Database& come) {
            QElapsedTimer a;
            a.start();
            auto d = std::make_unique<plat::Database>();
            d->databaseName = come.databaseName;
            d->params = come.params;
            d->connect();
            attacchi += double(a.nsecsElapsed()) / 1e6;
            return d;
        };
        struct Attacco {
            std::unique_ptr<plat::Database> Db;
            Istruzioni Kept;
        };
        std::vector<Attacco> scritti;
        for (const Archivio& x : archivi_) {
            if (x.Db->databaseName == db_.databaseName) {
                for (qint64 i = 0; i < x.Attacchi; ++i) scritti.push_back({nuovo(db_), {}});
                continue;
            }
            for (qint64 i = 0; i < x.Attacchi; ++i) {
                auto d = nuovo(*x.Db);
                QElapsedTimer a;
                a.start();
                d->disconnect();
                attacchi += double(a.nsecsElapsed()) / 1e6;
            }
        }
        Istruzioni proprie;
        Scrittura w;
        for (size_t c = 0; c < commit_.size(); ++c) {
            const int k = attacchiCommit_[c];
            if (k >= int(scritti.size())) throw plat::DbError(QStringLiteral("commit %1 on attachment %2 of %3").arg(c).arg(k).arg(scritti.size()));
            plat::Database& db = k < 0 ? db_ : *scritti[size_t(k)].Db;
            plat::Transaction tr(&db);
            // Read committed, as the chain's writes go.
            tr.params = {QStringLiteral("read_committed"), QStringLiteral("rec_version")};
            tr.start();
            scrivi(c, db, tr, w, k < 0 ? &proprie : &scritti[size_t(k)].Kept);
            tr.commit();
        }
        proprie.clear();
        for (Attacco& a : scritti) {
            a.Kept.clear();
            QElapsedTimer d;
            d.start();
            a.Db->disconnect();
            attacchi += double(d.nsecsElapsed()) / 1e6;
        }
        const double ms = double(t.nsecsElapsed()) / 1e6;
        Attacchi = attacchi;
        pulisci(QStringLiteral("> ") + prima);
        return ms;
    }

    // A plan's entry: "TABLE" for all its writes, "TABLE:IU" for its
    // inserts and updates only (I, U, D), "TABLE:I#1" for one of its
    // inserts (the others go to other commits, each with its share);
    // "TABLE:U#300=" updates again the rows the table's previous update
    // updated (a row the chain updates in two commits: the second update
    // keeps the version the first committed, as the chain's does).
    struct Voce {
        QString Nome, Operazioni;
        qint64 Righe = -1;   // the rows of each kind named it carries; -1 all
        bool Ancora = false;
        qint64 Quante(qint64 tutte) const { return Righe < 0 ? tutte : std::min(Righe, tutte); }
    };
    static Voce voce(QString e)
    {
        Voce v;
        if (e.endsWith(QLatin1Char('='))) {
            v.Ancora = true;
            e.chop(1);
        }
        const qsizetype p = e.indexOf(QLatin1Char(':')), q = e.indexOf(QLatin1Char('#'));
        v.Nome = p < 0 ? e : e.left(p);
        v.Operazioni = p < 0 ? QStringLiteral("IUD") : e.mid(p + 1, q < 0 ? -1 : q - p - 1);
        if (q >= 0) v.Righe = e.mid(q + 1).toLongLong();
        return v;
    }

    struct Tabella {
        QString Inserisci, Aggiorna, Cancella;
        std::vector<QVariant> Modello;   // the copied row, column by column
        // The columns a copy changes to stay unique, one per unique index:
        // its last segment that can hold as many values as the copies need
        // (a copy keeps the rest, e.g. the document its row belongs to, as
        // the job's rows keep theirs); those of them that are numbers.
        QList<int> Unici, Numerici;
        std::map<int, int> Lunghezze;    // the characters of each text column
        // Key columns the model leaves empty (no row to copy), and the value
        // every copy gives them.
        std::map<int, QVariant> Vuote;
        std::vector<QByteArray> DaAggiornare, DaCancellare;
    };

    // The value of column `k` in the copy numbered `n` (from 1).
    static QVariant valore(const Tabella& tab, int k, qint64 n)
    {
        if (!tab.Unici.contains(k)) {
            const auto v = tab.Vuote.find(k);
            return v == tab.Vuote.end() ? tab.Modello[k] : v->second;
        }
        if (tab.Numerici.contains(k)) return -n;
        return unico(n, tab.Lunghezze.at(k));
    }

    // A text no code of ours is: `n` in lower-case letters, after a "~"
    // where the column has room.
    static QString unico(qint64 n, int lunghezza)
    {
        QString t;
        do {
            t.prepend(QChar(u'a' + int(n % 26)));
            n /= 26;
        } while (n > 0);
        return lunghezza > t.size() ? QLatin1Char('~') + t : t;
    }

    // The copies a run numbers: its inserts, then the copies it updates and
    // deletes, of every table.
    qint64 numerate() const
    {
        qint64 n = 0;
        for (const auto& [t, r] : misurata_.Tabelle) n += r.Inserite + aggiornate(t, r) + r.Cancellate;
        return n;
    }

    // The table's rows updated, each counted once: its updates but those
    // that update a row again.
    qint64 aggiornate(const QString& tabella, const RigheScritte& r) const
    {
        qint64 ancora = 0;
        for (const QStringList& l : commit_)
            for (const QString& e : l) {
                const Voce v = voce(e);
                if (v.Nome == tabella && v.Ancora && v.Operazioni.contains(QLatin1Char('U'))) ancora += v.Quante(r.Aggiornate);
            }
        return r.Aggiornate - ancora;
    }

    // The statements and the row to copy of every table, read once when
    // the floor is made (right after the measured run, whose rows are the
    // tables' last ones): the bench may clear what the run left before the
    // floor's first run.
    void modelli()
    {
        const qint64 copie = numerate();
        const int lettere = int(unico(copie, 0).size());   // of the largest copy number
        plat::Transaction tr(&db_);
        tr.start();
        for (const auto& [n, r] : misurata_.Tabelle) {
            Tabella& tab = tabelle_[n];
            plat::Statement s(&db_, &tr);
            s.setSql(QStringLiteral("SELECT TRIM(F.RDB$FIELD_NAME), D.RDB$FIELD_TYPE, D.RDB$CHARACTER_LENGTH FROM "
                                    "RDB$RELATION_FIELDS F JOIN RDB$FIELDS D ON D.RDB$FIELD_NAME = F.RDB$FIELD_SOURCE WHERE "
                                    "F.RDB$RELATION_NAME = :T AND D.RDB$COMPUTED_BLR IS NULL ORDER BY F.RDB$FIELD_POSITION"));
            s.setParam(QStringLiteral("T"), n);
            QStringList colonne;
            std::vector<qint64> tipi;
            for (s.execQuery(); !s.eof(); s.next()) {
                const int k = int(colonne.size());
                colonne << s.field(0).asString();
                tipi.push_back(s.field(1).asInt64());
                if (tipi.back() == 14 || tipi.back() == 37) tab.Lunghezze[k] = int(s.field(2).asInt64());
            }
            s.close();
            const auto numerica = [&](int k) {   // SMALLINT, INTEGER, BIGINT, DOUBLE
                return tipi[k] == 7 || tipi[k] == 8 || tipi[k] == 16 || tipi[k] == 27;
            };
            // Each unique index's segments, in order.
            s.setSql(QStringLiteral("SELECT TRIM(I.RDB$INDEX_NAME), TRIM(S.RDB$FIELD_NAME) FROM RDB$INDICES I JOIN "
                                    "RDB$INDEX_SEGMENTS S ON S.RDB$INDEX_NAME = I.RDB$INDEX_NAME WHERE I.RDB$RELATION_NAME = "
                                    ":T AND I.RDB$UNIQUE_FLAG = 1 ORDER BY I.RDB$INDEX_NAME, S.RDB$FIELD_POSITION"));
            s.setParam(QStringLiteral("T"), n);
            std::map<QString, QList<int>> indici;
            QList<int> chiavi;   // every column of a unique index
            for (s.execQuery(); !s.eof(); s.next()) {
                const int k = int(colonne.indexOf(s.field(1).asString()));
                if (k < 0) continue;
                indici[s.field(0).asString()] << k;
                if (!chiavi.contains(k)) chiavi << k;
            }
            s.close();
            for (const auto& [indice, segmenti] : indici) {
                int scelta = -1;
                for (qsizetype i = segmenti.size() - 1; i >= 0 && scelta < 0; --i) {
                    const int k = segmenti[i];
                    const auto l = tab.Lunghezze.find(k);
                    if (numerica(k) || (l != tab.Lunghezze.end() && l->second >= lettere)) scelta = k;
                }
                if (scelta < 0)
                    throw plat::DbError(QStringLiteral("%1: no column of %2 can tell %3 copies apart").arg(n, indice).arg(copie));
                if (!tab.Unici.contains(scelta)) tab.Unici << scelta;
                if (numerica(scelta) && !tab.Numerici.contains(scelta)) tab.Numerici << scelta;
            }
            QStringList segnaposti;
            for (int k = 0; k < colonne.size(); ++k) segnaposti << QStringLiteral(":P%1").arg(k);
            tab.Inserisci = QStringLiteral("INSERT INTO %1 (%2) VALUES (%3)").arg(n, colonne.join(QStringLiteral(", ")), segnaposti.join(QStringLiteral(", ")));
            // A column that is no key, set to itself.
            QString libera = colonne.value(0);
            for (int k = 0; k < colonne.size(); ++k)
                if (!chiavi.contains(k)) {
                    libera = colonne[k];
                    break;
                }
            tab.Aggiorna = QStringLiteral("UPDATE %1 SET %2 = %2 WHERE RDB$DB_KEY = :K").arg(n, libera);
            tab.Cancella = QStringLiteral("DELETE FROM %1 WHERE RDB$DB_KEY = :K").arg(n);
            s.setSql(QStringLiteral("SELECT FIRST 1 %1 FROM %2 ORDER BY RDB$DB_KEY DESC").arg(colonne.join(QStringLiteral(", ")), n));
            s.execQuery();
            for (int k = 0; k < colonne.size(); ++k) tab.Modello.push_back(s.eof() ? QVariant() : s.field(k).v);
            s.close();
            // A key column the model leaves empty gets a value of its type.
            for (int k : chiavi) {
                if (tab.Unici.contains(k) || (tab.Modello[k].isValid() && !tab.Modello[k].isNull())) continue;
                if (numerica(k)) tab.Vuote[k] = -1;
                else if (tab.Lunghezze.count(k)) tab.Vuote[k] = unico(0, tab.Lunghezze[k]).left(tab.Lunghezze[k]);
                else if (tipi[k] == 12) tab.Vuote[k] = QDate(2000, 1, 1);
                else if (tipi[k] == 13) tab.Vuote[k] = QTime(0, 0);
                else tab.Vuote[k] = QDateTime(QDate(2000, 1, 1), QTime(0, 0));
            }
        }
        tr.commit();
    }

    // The row copies, outside the time: the rows updated and the rows
    // deleted are copies inserted and committed now.
    void prepara()
    {
        // Numbered after the run's own inserts.
        qint64 numero = 0;
        for (const auto& [t, r] : misurata_.Tabelle) numero += r.Inserite;
        plat::Transaction tr(&db_);
        tr.start();
        for (const auto& [n, r] : misurata_.Tabelle) {
            Tabella& tab = tabelle_[n];
            // The copies to update, then those to delete.
            const qint64 copie = aggiornate(n, r) + r.Cancellate;
            if (copie == 0) continue;
            plat::Statement ins(&db_, &tr);
            ins.setSql(tab.Inserisci);
            ins.prepare();
            for (qint64 i = 0; i < copie; ++i) {
                ++numero;
                for (int k = 0; k < int(tab.Modello.size()); ++k) ins.setParamAt(k, valore(tab, k, numero));
                ins.execute();
            }
        }
        const QString versione = [&] {
            plat::Statement s(&db_, &tr);
            s.setSql(QStringLiteral("SELECT CURRENT_TRANSACTION FROM RDB$DATABASE"));
            s.execQuery();
            return s.field(0).asString();
        }();
        tr.commit();
        tr.start();
        for (const auto& [n, r] : misurata_.Tabelle) {
            Tabella& tab = tabelle_[n];
            tab.DaAggiornare.clear();
            tab.DaCancellare.clear();
            const qint64 daAggiornare = aggiornate(n, r);
            if (daAggiornare + r.Cancellate == 0) continue;
            plat::Statement s(&db_, &tr);
            s.decodeRows = false;
            s.setSql(QStringLiteral("SELECT CAST(RDB$DB_KEY AS VARCHAR(8) CHARACTER SET OCTETS) FROM %1 WHERE "
                                    "RDB$RECORD_VERSION = %2").arg(n, versione));
            for (s.execQuery(); !s.eof(); s.next())
                (qint64(tab.DaAggiornare.size()) < daAggiornare ? tab.DaAggiornare : tab.DaCancellare).push_back(s.textAt(0).toByteArray());
            if (qint64(tab.DaAggiornare.size() + tab.DaCancellare.size()) != daAggiornare + r.Cancellate)
                throw plat::DbError(QStringLiteral("%1: the floor's copies were not found").arg(n));
        }
        tr.commit();
    }

    // The floor's rows removed: those whose record version is `versioni`
    // ("IN (...)", "> n").
    void pulisci(const QString& versioni)
    {
        plat::Transaction tr(&db_);
        tr.start();
        for (const auto& [n, r] : misurata_.Tabelle) {
            if (r.Inserite + r.Aggiornate == 0) continue;
            // Its inserts and the copies it updated.
            const Tabella& tab = tabelle_[n];
            std::vector<QByteArray> proprie;
            plat::Statement s(&db_, &tr);
            s.decodeRows = false;
            s.setSql(QStringLiteral("SELECT CAST(RDB$DB_KEY AS VARCHAR(8) CHARACTER SET OCTETS) FROM %1 WHERE RDB$RECORD_VERSION %2").arg(n, versioni));
            for (s.execQuery(); !s.eof(); s.next()) proprie.push_back(s.textAt(0).toByteArray());
            if (qint64(proprie.size()) != r.Inserite + aggiornate(n, r))
                throw plat::DbError(QStringLiteral("%1: %2 rows of the floor found, %3 written").arg(n).arg(proprie.size()).arg(r.Inserite + aggiornate(n, r)));
            plat::Statement d(&db_, &tr);
            d.setSql(tab.Cancella);
            for (const QByteArray& k : proprie) {
                d.setParamAt(0, k);
                d.execute();
            }
        }
        tr.commit();
    }

    plat::Database& db_;
    Impronta misurata_;
    std::vector<QStringList> commit_;
    std::vector<Archivio> archivi_;
    std::map<QString, Tabella> tabelle_;
    std::vector<int> attacchiCommit_;
    // The statements the caller's attachment keeps across runs (the plain
    // path), as the works keep theirs: each prepared at the first run.
    Istruzioni tenute_;
};

} // namespace banco
