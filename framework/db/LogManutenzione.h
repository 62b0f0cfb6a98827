#pragma once
// The archive's maintenance log: one row for each repair or structural
// change the module made on its own (rows merged by an upgrade, a key made
// plain because the stored rows repeat it), so that support can read later
// what was done and when.
#include <QString>

namespace plat {
class Database;
}

namespace warf {

// Appends a line for `oggetto` (a table or a job) in a transaction of its
// own; the table is created on first use.
void ScriviLogManutenzione(plat::Database& db, const QString& oggetto, const QString& testo);

} // namespace warf
