#pragma once
// The demo's order to carry into a note: a committed order of a customer
// whose technical notes name explosion mode 7, with a plain row and a kit
// row, each with its order movement, and the switches that let the
// transfer explode kits.
namespace plat
{
class Database;
}

namespace warfdemo
{

// The customer "C0007" (mode 7 in its notes), the settings
// "AbilitaTagSpecialiDistinte" and "DisabilitaDistinteOrdini" at "1" when
// absent, and the order "RIP1" on line "ORDC1": one "MAGL001", one
// "KIT001", committed to warehouse 1, delivered to a destination of its
// own (the customer's shop in Torino) with transport and packing costs and
// notes, ready to become a note. In one transaction (committed;
// nothing is kept when a statement fails, and plat::DbError is raised).
// Needs the demo articles and the kit; does nothing when the kit is
// missing or the order is already there.
void CaricaRiportoDemo(plat::Database& ditta);

} // namespace warfdemo
