#pragma once
// The demo's whole-note checks of the transport notes: an article short of
// stock on a line that warns about negatives, an article with a second
// unit the line requires, the administrative charge of small notes, and a
// pre-note notice waiting to be processed.
namespace plat {
class Database;
}

namespace warfdemo {

// Writes the settings, articles, types and notes once (they are looked for
// by the charge setting); committed, running it again changes nothing.
void CaricaControlliNoteDemo(plat::Database& ditta);

} // namespace warfdemo
