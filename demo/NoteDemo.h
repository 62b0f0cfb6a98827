#pragma once
// The demo's transport notes: sales notes of the demo customers and
// purchase notes of a demo supplier with their rows, the notes already
// moved with their stock movements and the progressive rows brought up to
// date; and the mending of the document types that earlier demo versions
// stored.
#include <QDate>

namespace plat {
class Database;
}

namespace warfdemo {

// The document types as the readers want them: the partner kind "0"
// becomes "C" (customer) and "1" becomes "F" (supplier); the sales and
// purchase note types without a stock causal get the demo's sale and
// purchase causals, when the archive holds them. Committed; running it
// again changes nothing.
void CorreggiTipiDocumentoDemo(plat::Database& ditta);

// Writes the demo notes dated `data`, numbered on their lines after the
// notes of that year, in one transaction (committed; nothing is kept when a
// statement fails, and plat::DbError is raised). Rows take code,
// description, unit, price and VAT code from the articles; an article the
// archive lacks leaves its row out. The caller calls it only on an archive
// without note rows.
void CaricaNoteDemo(plat::Database& ditta, const QDate& data);

} // namespace warfdemo
