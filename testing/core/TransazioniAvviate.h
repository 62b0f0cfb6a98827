#pragma once
// How many transactions the engine started on an attachment while a piece of
// work ran: its own number of a transaction started before and after the
// work (those two left out). For tests of work that must start none, or one.
#include <QString>
#include <functional>

#include "platform/db/Database.h"
#include "platform/db/Statement.h"

namespace testing_support {

// The engine's number of a read-only transaction started now on `db`.
inline qint64 NumeroTransazione(plat::Database& db)
{
    plat::Transaction tr(&db);
    tr.params = plat::readOnlyCommittedParams();
    tr.start();
    plat::Statement st(&db, &tr);
    st.setSql(QStringLiteral("SELECT CURRENT_TRANSACTION FROM RDB$DATABASE"));
    st.execQuery();
    const qint64 n = st.field(0).asInt64();
    st.close();
    tr.commit();
    return n;
}

inline int TransazioniAvviate(plat::Database& db, const std::function<void()>& lavoro)
{
    const qint64 prima = NumeroTransazione(db);
    lavoro();
    return int(NumeroTransazione(db) - prima - 1);
}

} // namespace testing_support
