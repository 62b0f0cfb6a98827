#pragma once
// The location import of the stock movements window ("Import &Ubicaz."):
// a text file of lines "warehouse|location|article|extension|quantity"
// (no header; a trailing "|" allowed) tells where goods loaded without a
// location were put away. Each line gives its location to the article's
// unlocated loads, newest first; a load of which only part went there is
// split: a copy of the movement keeps the rest without location. Quantities
// per article do not change, so no progressive is recalculated.
//
// Each line is committed on its own; a failed statement, a quantity or
// warehouse that is not a number, or a file that cannot be read stops the
// import with its message, the lines before staying stored.
#include <QString>

namespace warf {

class TTabXForm;

// "Il file da importare deve essere un csv ..." of the "?" button.
QString TestoTracciatoImportUbicazioni();

// Imports the file on the context's main transaction; true when every line
// was read and stored ("Importazione effettuata" shown).
bool ImportaUbicazioni(TTabXForm* ctx, const QString& file);

} // namespace warf
