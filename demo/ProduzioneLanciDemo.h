#pragma once
// The demo's production launches: an incoming note of DCAR1 (a line allowed
// to produce) whose rows carry ART, SER, LAV and FIN tags, ready for the
// note list's "Produzione"; the articles it names with their bills of
// materials; a manual launch of the finished jacket; and the production
// causals "CPR" and "SPR" the launches move stock with.
namespace plat {
class Database;
}

namespace warfdemo {

// Written once (the finished article is looked for); committed, running it
// again changes nothing.
void CaricaProduzioneLanciDemo(plat::Database& ditta);

} // namespace warfdemo
