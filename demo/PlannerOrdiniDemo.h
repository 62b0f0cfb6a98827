#pragma once
// The demo's data for the order list's tools: the contacts planner's lines,
// classifications and recipients, and the company's exemption VAT code.
namespace plat {
class Database;
}

namespace warfdemo {

// Written once (the contact lines are looked for); committed.
void CaricaPlannerOrdiniDemo(plat::Database& ditta);

} // namespace warfdemo
