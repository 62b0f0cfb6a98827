#pragma once
// Empty-text extensions made NULL in the article register and the stock
// progressives, so that an empty and a missing extension name the same
// article everywhere afterwards. On the caller's transaction, which keeps
// the change until it commits (a rollback undoes it).
namespace plat {
class Transaction;
}

namespace warf {

// Raises plat::DbError on a failed statement.
void RegolarizzaEstensioneV2(plat::Transaction& transazione);

} // namespace warf
