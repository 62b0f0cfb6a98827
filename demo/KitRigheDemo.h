#pragma once
// The demo of kits typed on document rows: the kit "KIT05" whose three
// components spread its price to the cent and whose notes give two of them
// an alternative name, the kit "KIT05S" holding only KIT05 and naming the
// band its components are priced by, a customer whose band lists special
// discounts for KIT05, and the gift phrase put after gift rows.
namespace plat {
class Database;
}

namespace warfdemo {

// Loads what is missing, in one transaction (committed; nothing is kept
// when a statement fails, and plat::DbError is raised). Needs the demo's
// articles, parties and price bands.
void CaricaKitRigheDemo(plat::Database& ditta);

} // namespace warfdemo
