#pragma once
// The demo's production launch of the note list: the "Produzione" button
// shown, the outgoing line DDT1 not allowed to produce (its refusal) and
// the incoming line DCAR1 allowed, with a note already launched.
namespace plat {
class Database;
}

namespace warfdemo {

// Writes the settings and the launch once (the setting is looked for);
// committed, running it again changes nothing.
void CaricaProduzioneNoteDemo(plat::Database& ditta);

} // namespace warfdemo
