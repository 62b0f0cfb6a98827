#pragma once
// The transactions active on an attachment as the engine counts them (the
// one that counts left out): for tests of work that must leave none started
// behind it, or one. A transaction started and ended inside the work is not
// seen; one that ends when idle is, until control is back in the event loop.
// (The engine's own numbering of transactions would count the background
// garbage collector's too.) `istantanee`: only the snapshots (concurrency or
// consistency), what must never stay open while a window waits; the one that
// counts, read committed, is none of them.
#include <QString>

#include "platform/db/Database.h"
#include "platform/db/Statement.h"

namespace testing_support {

// Which to count: all; the snapshots only; or all but the read-only
// read-committed ones, which hold no snapshot and write nothing: the only
// kind a window may keep while it waits for the user.
enum class TransazioniContate { Tutte, Istantanee, NonSoloLettura };

inline int TransazioniAttive(plat::Database& db, TransazioniContate quali)
{
    plat::Transaction tr(&db);
    tr.params = plat::readOnlyCommittedParams();
    tr.start();
    plat::Statement st(&db, &tr);
    QString sql = QStringLiteral("SELECT COUNT(*) FROM MON$TRANSACTIONS WHERE MON$ATTACHMENT_ID = CURRENT_CONNECTION");
    if (quali == TransazioniContate::Istantanee) sql += QStringLiteral(" AND MON$ISOLATION_MODE IN (0, 1)");
    if (quali == TransazioniContate::NonSoloLettura)
        sql += QStringLiteral(" AND NOT (MON$READ_ONLY = 1 AND MON$ISOLATION_MODE IN (2, 3))");
    st.setSql(sql);
    st.execQuery();
    const int n = int(st.field(0).asInt64());
    st.close();
    tr.commit();
    return quali == TransazioniContate::Tutte ? n - 1 : n;
}

inline int TransazioniAttive(plat::Database& db, bool istantanee = false)
{
    return TransazioniAttive(db, istantanee ? TransazioniContate::Istantanee : TransazioniContate::Tutte);
}

} // namespace testing_support
