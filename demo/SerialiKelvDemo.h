#pragma once
// What the serial tools of the customer group work on in the demo: the
// inventory note of the article KELVINV/M counting KV01, KV02 (shipped on
// an outgoing note) and KV03, while KV04 is in stock and not counted; the
// article size KELV/0001/042 whose moved notes, orders and authorised
// portal rows agree, and the size 044 whose note is not moved yet.
namespace plat {
class Database;
}

namespace warfdemo {

// In one transaction (committed); once: a demo that has the article
// KELVINV is left as it is.
void CaricaSerialiKelvDemo(plat::Database& ditta);

} // namespace warfdemo
