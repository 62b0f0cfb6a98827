/*
 * Keeps a log table in the archive, declared through the schema applier and filled with rows
 * numbered by a sequence. The overload without a transaction prepares the table, opens its own
 * transaction and calls the other overload in it.
 */
#include "framework/db/LogManutenzione.h"

#include "framework/db/Schema.h"
#include "platform/db/Database.h"
#include "platform/db/Statement.h"

namespace warf {

void PreparaLogManutenzione(plat::Database& db)
{
    Schema s;
    TableDecl& t = s.table(QStringLiteral("LOGMANUTENZIONE"));
    t.columns = {Colonna("ID", "INTEGER", true), Colonna("DATAORA", "TIMESTAMP"), Colonna("OGGETTO", "VARCHAR(63)"),
                 Colonna("TESTO", "VARCHAR(2000)")};
    t.primaryKey = {QStringLiteral("ID")};
    s.generator(QStringLiteral("GEN_LOGMANUTENZIONE"));
    applySchema(db, s);
}

void ScriviLogManutenzione(plat::Database& db, plat::Transaction& tr, const QString& oggetto, const QString& testo)
{
    plat::Statement st(&db, &tr);
    st.setSql(QStringLiteral("INSERT INTO LOGMANUTENZIONE (ID, DATAORA, OGGETTO, TESTO) "
                             "VALUES (NEXT VALUE FOR GEN_LOGMANUTENZIONE, CURRENT_TIMESTAMP, :OGGETTO, :TESTO)"));
    // Both texts are cut to the lengths declared for their columns, because a longer value would
    // make the insert fail.
    st.setParam(QStringLiteral("OGGETTO"), oggetto.left(63));
    st.setParam(QStringLiteral("TESTO"), testo.left(2000));
    st.execQuery();
    st.close();
}

void ScriviLogManutenzione(plat::Database& db, const QString& oggetto, const QString& testo)
{
    PreparaLogManutenzione(db);
    plat::Transaction tr(&db);
    tr.start();
    try {
        ScriviLogManutenzione(db, tr, oggetto, testo);
        tr.commit();
    } catch (...) {
        // The transaction is ended before the exception goes on to the caller.
        tr.forceEnd();
        throw;
    }
}

} // namespace warf
