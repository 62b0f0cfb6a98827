#pragma once
// Another firm's reorder proposals in the demo: an archive of its own
// ("quasso.fdb" beside the company archive) with open proposals of the
// demo supplier F0001 and of F0002, the admin's settings that show the
// list's "Acq. da Quasso" and name that archive, and an open supplier
// order of F0001 on the second line with two rows of one article at one
// price (to group) besides another, reached from the line's list.
#include <QDate>

namespace plat {
class Database;
}

namespace warfdemo {

// Once: nothing is written when the company already names the archive.
void CaricaProposteQuassoDemo(plat::Database& ditta, const QDate& data);

} // namespace warfdemo
