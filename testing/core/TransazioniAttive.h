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

inline int TransazioniAttive(plat::Database& db, bool istantanee = false)
{
    plat::Transaction tr(&db);
    tr.params = plat::readOnlyCommittedParams();
    tr.start();
    plat::Statement st(&db, &tr);
    st.setSql(QStringLiteral("SELECT COUNT(*) FROM MON$TRANSACTIONS WHERE MON$ATTACHMENT_ID = CURRENT_CONNECTION") +
              (istantanee ? QStringLiteral(" AND MON$ISOLATION_MODE IN (0, 1)") : QString()));
    st.execQuery();
    const int n = int(st.field(0).asInt64());
    st.close();
    tr.commit();
    return istantanee ? n : n - 1;
}

} // namespace testing_support
