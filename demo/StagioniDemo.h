#pragma once
// What the season tools of the demo work on: two seasons (1 "PE" and 2
// "AI") with two tiers and one, their delivery windows, three standard
// windows, season orders of the customer C0001 (5521 of two rows and
// 5522 parked, 5523 sent) and two parked store orders of the portal user 7.
namespace plat {
class Database;
}

namespace warfdemo {

// In one transaction (committed); once: a demo that has the seasons is
// left as it is.
void CaricaStagioniDemo(plat::Database& ditta);

} // namespace warfdemo
