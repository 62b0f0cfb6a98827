#pragma once
// Short transactions of their own: a few statements committed together
// (rolled back when one fails), a read-committed look-up transaction and
// a snapshot transaction, each ended with its scope.
#include <QVariant>
#include <functional>
#include <vector>

#include "framework/db/ErroreSql.h"
#include "platform/db/Database.h"
#include "platform/db/Statement.h"

namespace warf {

// One row of `sql` with its bound values, read on the attachment's read
// transaction (read-only, read committed: what is committed when it runs,
// no transaction started for it): false when there is none, otherwise
// `leggi` sees the row.
bool LeggiRiga(plat::Database& db, const QString& sql, const ParametriSql& parametri,
               const std::function<void(const plat::Statement&)>& leggi = {});
// Every row of `sql` read on the statement (or a statement of its own on
// `tr`), each a list of its values (null for NULL); the statement is closed
// after it and stays prepared for the next call with the same text.
std::vector<QVariantList> LeggiRighe(plat::Statement& s, const QString& sql, const ParametriSql& parametri = {});
std::vector<QVariantList> LeggiRighe(plat::Database& db, plat::Transaction& tr, const QString& sql,
                                     const ParametriSql& parametri = {});
// A column's text trimmed, empty for null.
QString TestoCampo(const plat::Statement& s, const char* nome);

// Runs `lavoro` with a statement on a new transaction of `db`, then
// commits; a failure rolls everything back and is raised again.
void EseguiInTransazione(plat::Database& db, const std::function<void(plat::Statement&)>& lavoro);

// A read-committed, no-wait transaction started at once and ended (rolled
// back) with the object: for look-ups that must see what others committed.
// With `soloLetture` it is read-only too (a write in it is refused): for
// look-ups that are only reads, as those of a window's every step, since a
// read-write transaction's start writes the archive's header page, at once
// where writes are forced, and a read-only one's writes nothing.
class TransazioneLettura {
public:
    explicit TransazioneLettura(plat::Database* db, bool soloLetture = false);
    ~TransazioneLettura() { tr_.forceEnd(); }
    TransazioneLettura(const TransazioneLettura&) = delete;
    TransazioneLettura& operator=(const TransazioneLettura&) = delete;
    plat::Transaction* get() { return &tr_; }

private:
    plat::Transaction tr_;
};

// A concurrency (one snapshot), no-wait transaction of its own, started at
// once and rolled back with the object unless committed through `tr`: for
// a few reads and writes that must see one state of the archive.
struct TransazionePropria {
    explicit TransazionePropria(plat::Database* db);
    ~TransazionePropria() { tr.forceEnd(); }
    TransazionePropria(const TransazionePropria&) = delete;
    TransazionePropria& operator=(const TransazionePropria&) = delete;
    plat::Transaction tr;
};

// Rolls back, when its scope ends, a transaction still open: an operation
// left by an error undoes what it had not committed. A transaction already
// committed or rolled back is left alone.
class FineTransazione {
public:
    explicit FineTransazione(plat::Transaction& tr) : tr_(tr) {}
    ~FineTransazione()
    {
        if (tr_.inTransaction()) tr_.forceEnd();
    }
    FineTransazione(const FineTransazione&) = delete;
    FineTransazione& operator=(const FineTransazione&) = delete;

private:
    plat::Transaction& tr_;
};

} // namespace warf
