#pragma once
// The administrator's article label queue: three articles waiting for
// their labels, queued as the label window queues them.
namespace plat {
class Database;
}

namespace warfdemo {

// Queues the first three articles of the register for user 1 when nobody
// has a queue yet.
void CaricaCodaStEticDemo(plat::Database& ditta);

} // namespace warfdemo
