#pragma once
// What a transaction tells its clients beyond its end (Database.h).
#include "platform/db/Database.h"

namespace plat::client_detail {

// `t` is being destroyed with `c` still among its clients (ending it did
// not take it off, as when a query's close raised): `c` forgets `t`, so
// that it never leaves it later.
void transactionGone(Transaction* t, TransactionClient* c);

} // namespace plat::client_detail
