#pragma once
// The demo's in-house ledger: the company posts to its own accounts
// ("ModoContabScad" "1"), with the sales VAT register, the causals of the
// sales invoice and its collections, the demo invoice type configured for
// posting, and one invoice to the first customer posted through the
// posting engine, so that the customer's "Saldo contabile" includes it.

namespace plat {
class Database;
}

namespace warfdemo {

// Loads what the ledger needs where the archive has no causals yet and
// posts the demo invoice; an archive that has causals is the user's and is
// left alone. Raises plat::DbError when a statement or the posting fails.
void CaricaContabilitaDemo(plat::Database& ditta);

} // namespace warfdemo
