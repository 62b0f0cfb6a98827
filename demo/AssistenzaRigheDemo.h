#pragma once
// The demo's row assistance of the notes: a gift article with its VAT code,
// an article that needs a machine start-up cost below ten pieces, an
// article that travels with its deposit (linked article, taken in kg), a
// carton of assorted sizes and a processing for the production tags.
namespace plat {
class Database;
}

namespace warfdemo {

// Writes the articles, carton types and settings once; committed, running
// it again changes nothing.
void CaricaAssistenzaRigheDemo(plat::Database& ditta);

} // namespace warfdemo
