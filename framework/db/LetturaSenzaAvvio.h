#pragma once
// Reads that start no transaction: a window's look-ups at a step it repeats
// (a document's rows opened) run on the transaction of its own work while
// that is active, else on the attachment's read transaction.
#include "platform/db/Database.h"

namespace warf {

// `propria` while it is active (what it has written and not committed yet
// is read with it), else the attachment's read transaction (read only, read
// committed, kept open), which reads what is committed now, as `propria`
// started for the read would, with no transaction started: a read-write
// start writes the archive's header page, at once where writes are forced.
inline plat::Transaction& LetturaSenzaAvvio(plat::Transaction& propria)
{
    return propria.inTransaction() ? propria : propria.database()->readTransaction();
}

} // namespace warf
