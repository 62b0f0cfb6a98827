#pragma once
// The order rows' locations and vehicle work: stock by location in the
// order warehouse for the articles of the demo orders (the jumper and the
// shirt placed in full, the shoes short of their order, so that the
// proposal both places and stops), picking weights on the location classes,
// location management on, vehicles off (a choice of the company), and two
// vehicles, one of them with priced work items in two groupings.
namespace plat {
class Database;
}

namespace warfdemo {

// In one transaction (committed; nothing kept and plat::DbError raised when
// a statement fails). What exists is kept; an archive without the demo
// locations of warehouse 1 gets no stock by location.
void CaricaLavorazioniOrdiniDemo(plat::Database& ditta);

} // namespace warfdemo
