#pragma once
// The archive's maintenance log: one row for each repair or structural
// change the module made on its own (rows merged by an upgrade, a key made
// plain because the stored rows repeat it), so that support can read later
// what was done and when.
#include <QString>

namespace plat {
class Database;
class Transaction;
}

namespace warf {

// Appends a line for `oggetto` (a table or a job) in a transaction of its
// own; the table is created on first use.
void ScriviLogManutenzione(plat::Database& db, const QString& oggetto, const QString& testo);

// The same line written in the caller's transaction, so that it stands or
// falls with the repair it tells of; PreparaLogManutenzione must have run
// before that transaction started.
void ScriviLogManutenzione(plat::Database& db, plat::Transaction& tr, const QString& oggetto, const QString& testo);
// Creates the log table when it is missing.
void PreparaLogManutenzione(plat::Database& db);

} // namespace warf
