#pragma once
// The warehouse catalogue of the demo: its two layouts, the report types
// that name them, two saved inquiries (the plain article catalogue, and the
// size grid of two shoe models and the jacket with a customer's prices),
// and the shoes in stock in the main warehouse.
#include <QString>

namespace plat {
class Database;
}

namespace warfdemo {

// Writes the layouts that are missing; the rows only into an archive that
// holds no report type yet (committed; plat::DbError raised when a
// statement fails).
void CaricaCatalogoDemo(plat::Database& ditta, const QString& cartellaBin);

} // namespace warfdemo
