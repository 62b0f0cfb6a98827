#pragma once
// The demo's article codes and pictures: the composition of a new article's
// code from a prefix, the customer, classifications 1 to 3 and the ID; the
// service classifications 7 to 11 with their abbreviations; a carton type
// of the carton code; the scanner and picture-history folders of the
// users 1 to 3 (two scanned pictures waiting, one a PNG), a watermark
// picture and its settings; the net price lists highlighted for every
// article and for the wooden ones; a numbered processing step for the
// finished-product wizard.
namespace plat {
class Database;
}

namespace warfdemo {

// In one transaction (committed; nothing kept and plat::DbError raised when
// a statement fails). Settings, rows and folders that exist are kept.
void CaricaCodiciArticoloDemo(plat::Database& ditta);

} // namespace warfdemo
