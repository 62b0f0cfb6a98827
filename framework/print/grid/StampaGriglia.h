#pragma once
// The "Stampa" entry of a query grid's popup menu: fills a print job from
// the grid and shows the print dialog on it modally, with the grid's font.
// The grid has already checked that it shows a query and stored its layout
// (the print reads the stored layout).
namespace warf {

class TZynGrid;

void StampaGriglia(TZynGrid& griglia);

} // namespace warf
