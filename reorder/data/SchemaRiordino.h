#pragma once
// The reorder tables, declared as data: the saved inquiries (INTRIO, keyed
// by the generator CODICEINTRIOCOUNTER) and the proposals of the last
// calculation (RIORDIN, one row per article and extension, no key).
#include "framework/db/Schema.h"

namespace plat {
class Database;
}

namespace warf {

// The two tables and the generator as the company archive is delivered
// with them, and the columns that later versions added.
void DichiaraSchemaRiordino(Schema& schema);

// Only the columns that later versions added to the delivered tables (the
// months, the level, the price switches, the supplier prices and the two
// stock accumulators).
void DichiaraColonneAggiunteRiordino(Schema& schema);

// The columns of the extended inquiry (analysis kind and its two dates,
// exposure and display kinds).
void DichiaraColonneRiordinoEsteso(Schema& schema);
// Those columns, in the order the extended window adds them.
std::vector<ColumnDecl> ColonneRiordinoEsteso();

// Brings an archive's inquiry and proposal tables up to date when the
// reorder window opens: the added columns that are missing are created,
// existing ones are left as they are, nothing is shown. An archive that
// lacks the tables themselves is left alone. False when the archive could
// not be read or a column could not be added.
bool AggiornaSchemaRiordino(plat::Database& db);

} // namespace warf
