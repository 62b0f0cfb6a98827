#pragma once
// The transactions active on an attachment as the engine counts them (the
// one that counts left out): for tests of work that must leave none started
// behind it, or one. A transaction started and ended inside the work is not
// seen; one that ends when idle is, until control is back in the event loop.
// (The engine's own numbering of transactions would count the background
// garbage collector's too.)
#include <QString>

#include "platform/db/Database.h"
#include "platform/db/Statement.h"

namespace testing_support {

inline int TransazioniAttive(plat::Database& db)
{
    plat::Transaction tr(&db);
    tr.params = plat::readOnlyCommittedParams();
    tr.start();
    plat::Statement st(&db, &tr);
    st.setSql(QStringLiteral("SELECT COUNT(*) FROM MON$TRANSACTIONS WHERE MON$ATTACHMENT_ID = CURRENT_CONNECTION"));
    st.execQuery();
    const int n = int(st.field(0).asInt64());
    st.close();
    tr.commit();
    return n - 1;
}

} // namespace testing_support
