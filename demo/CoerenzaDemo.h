#pragma once
// The last steps of the demo's data, after every loader: what makes the
// archive one a company could start from.
//  - Article extensions: NULL, never an empty text, in every column that
//    may hold NULL (the article register asks for a regularisation when it
//    finds an empty one); the key columns that may not stay as they are.
//  - The checks of the document rows as an installation sets them:
//    "ControlloTestoDoc1" to "ControlloTestoDoc5" on (unknown codes, codes
//    without quantity, prices without quantity, quantities without price,
//    prices without VAT code), unless the archive already names them.
//  - Every serial-managed row of the demo's incoming notes with a serial of
//    its own; the rows of a note already loaded have theirs in the serial
//    register as loaded by that row. Notes that were there before the run
//    are the user's and stay as they are.
//  - The stock progressives recalculated from the movements, every
//    warehouse and opening that has rows, as "Ricalcolo totale PROGMAG"
//    does: the register and the movements agree.
#include <QString>

namespace plat {
class Database;
}

namespace warfdemo {

// Extensions, row checks and (with `noteDellaDemo`, when this run wrote the
// notes) serials, in one transaction (committed; plat::DbError when a
// statement fails). Run again, it changes nothing.
void RendiCoerenteDemo(plat::Database& ditta, bool noteDellaDemo);

// The progressives of the company archive in `cartellaDitta` (the folder
// of its dati.ini) recalculated and committed; false with the reason in
// `errore`.
bool RicalcolaProgressiviDemo(const QString& cartellaDitta, QString& errore);

} // namespace warfdemo
