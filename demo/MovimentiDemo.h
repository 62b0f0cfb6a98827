#pragma once
// What the stock movements of the demo notes need beside the causals of
// the note types (CorreggiTipiDocumentoDemo): every note line linked to the
// main warehouse, so that the processing library moves a demo note where
// its movements already stand.
namespace plat {
class Database;
}

namespace warfdemo {

// Lines of notes without a linked warehouse get warehouse 1 (when the
// archive holds it). Committed; running it again changes nothing.
void PreparaMovimentiDemo(plat::Database& ditta);

} // namespace warfdemo
